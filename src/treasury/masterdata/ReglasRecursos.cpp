/*
 * These rules work on the code text alone: the first group that reads as zero gives an item's
 * level, and that level decides where a child's number is written.
 */
#include "treasury/masterdata/ReglasRecursos.h"

namespace ReglasRecursos {

// Text that is missing or not a number also reads as zero, so a short code stops at the level
// above.
int NivelDeCodigo(const QString& codigo) {
  if (codigo.mid(2, 1).toInt() == 0) return 1;
  if (codigo.mid(3, 2).toInt() == 0) return 2;
  if (codigo.mid(5, 2).toInt() == 0) return 3;
  return 4;
}

Botones BotonesSegunItem(int nivel, bool totalizadora, bool tieneHijos, bool usadoEnPresupuesto) {
  if (usadoEnPresupuesto) return {};
  switch (nivel) {
    case 2: return {true, !totalizadora, false};
    case 3:
      if (!totalizadora) return {true, true, !tieneHijos};
      if (tieneHijos) return {true, true, false};
      return {};
    case 4: return {false, true, true};
    default: return {};
  }
}

int ProximoNumeroLibre(const QVector<int>& usados) {
  for (int n = 1; n <= 99; ++n)
    if (!usados.contains(n)) return n;
  return 0;
}

QString CodigoHijo(const QString& padre, int n) {
  const QString numero = QString::number(n).rightJustified(2, u'0');
  // Child 7 of 1120000 becomes 1120700, and child 7 of 1120700 becomes 1120707.
  return NivelDeCodigo(padre) == 2 ? padre.left(3) + numero + QStringLiteral("00") : padre.left(5) + numero;
}

}  // namespace ReglasRecursos
