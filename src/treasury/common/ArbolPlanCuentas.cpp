#include "treasury/common/ArbolPlanCuentas.h"

#include "lookups/CargaArbol.h"
#include "lookups/Func_NalvoArbol.h"
#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"

#include <QTreeWidget>
#include <vector>

namespace Glob_QMB {

QColor ColorCuentaPlan(const QString& cuenta) {
  // Retentions to deposit: the rubro blue, its accounts black.
  if (cuenta.startsWith(QLatin1String("21149")))
    return cuenta.mid(5, 4) == QLatin1String("0000") ? kAzul : Func_NalvoArbol::kNegro;
  // Banks: each bank's rubro and its level-6 groups (not the transit ones)
  // blue, the accounts below black.
  if (cuenta.startsWith(QLatin1String("1112")) && cuenta.mid(4, 1) != QLatin1String("0")) {
    const bool rubro = cuenta.mid(5) == QLatin1String("0000");
    const bool grupo = cuenta.left(5) != QLatin1String("11128") && cuenta.mid(5, 2) != QLatin1String("00") &&
                       cuenta.mid(7, 2) == QLatin1String("00");
    return rubro || grupo ? kAzul : Func_NalvoArbol::kNegro;
  }
  return Func_NalvoArbol::kGrisClaro;
}

bool CuentaSiempreVisible(const QString& cuenta) {
  static const QStringList kEncabezados = {QStringLiteral("1000"), QStringLiteral("1100"), QStringLiteral("1110"),
                                           QStringLiteral("1112"), QStringLiteral("2000"), QStringLiteral("2100"),
                                           QStringLiteral("2110"), QStringLiteral("2114")};
  return kEncabezados.contains(cuenta.left(4));
}

QString SQLArbolPlanCuentas(const QString& prefijo) {
  QString sql = QStringLiteral("SELECT cuenta, denominacion, cta_fisica FROM ") +
                Func_NalvoOwner::CalificarConOwner(QStringLiteral("LUP_CUENTAS")) +
                QStringLiteral("  WHERE Ejercicio=") + QString::number(EjercicioActual);
  if (!prefijo.isEmpty())
    sql += QStringLiteral(" AND cuenta like ") + plataforma::literalTexto(prefijo + QLatin1Char('%'));
  return sql + QStringLiteral(" ORDER BY Ejercicio,Cuenta");
}

void CargarArbolPlanCuentas(QTreeWidget& Arbol, const QString& prefijo) {
  plataforma::Recordset rs;
  FyG_Nalvo::CargarRecordset(rs, SQLArbolPlanCuentas(prefijo));
  const int desplazamiento = prefijo.isEmpty() ? 0 : int(prefijo.size()) - 1;
  std::vector<QTreeWidgetItem*> visibles;
  // A bank's accounts may hang from the rubro itself, without a level-6
  // group: such a node goes under the nearest level above that has one.
  Func_NalvoArbol::CargaPorNiveles carga(Arbol, true);
  const int filas = rs.abierto() ? rs.RecordCount() : 0;
  for (int i = 0; i < filas; ++i) {
    const QString cuenta = rs.valor(i, 0).texto();
    QTreeWidgetItem* nodo =
        carga.Agregar(Func_NalvoArbol::TextoNodo(cuenta, rs.valor(i, 1).texto()),
                      Func_NalvoArbol::NivelCuenta(cuenta) - desplazamiento, ColorCuentaPlan(cuenta));
    if (!nodo) continue;
    Func_NalvoArbol::FijarTagNodo(*nodo, rs.valor(i, 2).texto());
    if (CuentaSiempreVisible(cuenta)) visibles.push_back(nodo);
  }
  carga.Terminar(0);
  for (QTreeWidgetItem* nodo : visibles)
    for (QTreeWidgetItem* p = nodo->parent(); p && !p->isExpanded(); p = p->parent()) p->setExpanded(true);
  if (QTreeWidgetItem* primero = Arbol.topLevelItem(0)) {
    primero->setExpanded(false);
    primero->setExpanded(true);
  }
}

QString CuentaDeNodo(const QTreeWidgetItem* nodo) { return nodo ? nodo->text(0).left(9) : QString(); }

}  // namespace Glob_QMB
