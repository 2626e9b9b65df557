#include "forms/SeleccionarRegistro.h"

#include "forms/ClaseForm.h"
#include "forms/Func_NalvoGeneral.h"
#include "forms/frmSeleccion.h"
#include "startup/Func_NalvoOwner.h"

#include <QStringList>
#include <memory>

namespace Func_NalvoGeneral {

QString ConsultaSeleccion(const QString& tablas, const std::vector<ColumnaSeleccion>& columnas, bool distinct,
                          const QString& condicion, int ejercicio) {
  QStringList expresiones;
  for (const ColumnaSeleccion& c : columnas) expresiones << c.expresion;
  QString sql = (distinct ? QStringLiteral(" SELECT DISTINCT ") : QStringLiteral(" SELECT ")) +
                expresiones.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + tablas;
  if (!condicion.isEmpty()) sql += QStringLiteral(" WHERE ") + condicion + ' ';
  // A year alone still needs its WHERE.
  if (ejercicio != 0)
    sql += (condicion.isEmpty() ? QStringLiteral(" WHERE Ejercicio=") : QStringLiteral(" AND Ejercicio=")) +
           QString::number(ejercicio);
  return sql;
}

QVariant SeleccionarRegistro(const QString& titulo, QString& tablas, const QString& orden, int columnaResultado,
                             const QVariant& porDefecto, bool distinct, const QString& condicion, int ejercicio,
                             const std::vector<ColumnaSeleccion>& columnas) {
  bool conDestinos = false;
  for (const ColumnaSeleccion& c : columnas) conDestinos = conDestinos || c.destino;
  if (!tablas.contains(u'.')) tablas = Func_NalvoOwner::CalificarConOwner(tablas);

  auto cl = std::make_unique<ClaseForm>();
  cl->pfsQuery = ConsultaSeleccion(tablas, columnas, distinct, condicion, ejercicio);
  cl->pfsCampoOrden = orden;
  cl->pfsNomLogicoTabla = titulo;
  const int n = int(columnas.size());
  QStringList titulos;
  cl->ReDimArray(kArrayAnchosTexto, n, false);
  for (int i = 0; i < n; ++i) {
    titulos << columnas[size_t(i)].titulo;
    cl->SetItemArray(kArrayAnchosTexto, i, QString::number(columnas[size_t(i)].ancho));
  }
  cl->EjecutarSeleccion(new frmSeleccion, titulos);
  // The values are taken as they came: a value holding an apostrophe stays whole.
  const bool elegida = cl->HayFilaElegida();
  for (int j = 0; j < n; ++j)
    if (columnas[size_t(j)].destino)
      *columnas[size_t(j)].destino = elegida ? cl->GetItemArray(kArraySalida, j).toString() : QString();
  const QString valor = elegida ? cl->GetItemArray(kArraySalida, columnaResultado).toString() : porDefecto.toString();
  LiberarClaseForm(cl);
  if (conDestinos) return elegida;
  return valor;
}

}  // namespace Func_NalvoGeneral
