#include "forms/SeleccionarRegistro.h"

#include "forms/ClaseForm.h"
#include "forms/Func_NalvoGeneral.h"
#include "forms/frmSeleccion.h"
#include "startup/Func_NalvoOwner.h"

#include <QEvent>
#include <memory>

namespace Func_NalvoGeneral {

namespace {
// Runs a change on a window the first time it is shown, then goes.
class AlMostrar : public QObject {
 public:
  AlMostrar(frmSeleccion& v, std::function<void(frmSeleccion&)> f) : QObject(&v), v_(v), f_(std::move(f)) {
    v.installEventFilter(this);
  }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == &v_ && e->type() == QEvent::Show) {
      v_.removeEventFilter(this);
      f_(v_);
      deleteLater();
    }
    return false;
  }

 private:
  frmSeleccion& v_;
  std::function<void(frmSeleccion&)> f_;
};
}  // namespace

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

std::optional<QStringList> EjecutarListaSeleccion(const ListaSeleccion& lista) {
  auto cl = std::make_unique<ClaseForm>();
  cl->pfsQuery = lista.consulta;
  cl->pfsCampoOrden = lista.orden;
  cl->pfsNomLogicoTabla = lista.nombreLogico;
  cl->pfsTitForm = lista.tituloFijo;
  const int n = int(lista.columnas.size());
  QStringList titulos;
  cl->ReDimArray(kArrayAnchosTexto, n, false);
  for (int i = 0; i < n; ++i) {
    titulos << lista.columnas[size_t(i)].titulo;
    cl->SetItemArray(kArrayAnchosTexto, i, QString::number(lista.columnas[size_t(i)].ancho));
  }
  auto* ventana = new frmSeleccion;
  // The run dresses the window's buttons; the list's own changes come after.
  if (lista.prepararVentana) new AlMostrar(*ventana, lista.prepararVentana);
  cl->EjecutarSeleccion(ventana, titulos);
  std::optional<QStringList> fila;
  if (cl->HayFilaElegida()) {
    fila.emplace();
    for (int j = 0; j < n; ++j) *fila << cl->GetItemArray(kArraySalida, j).toString();
  }
  LiberarClaseForm(cl);
  return fila;
}

QVariant SeleccionarRegistro(const QString& titulo, QString& tablas, const QString& orden, int columnaResultado,
                             const QVariant& porDefecto, bool distinct, const QString& condicion, int ejercicio,
                             const std::vector<ColumnaSeleccion>& columnas) {
  bool conDestinos = false;
  for (const ColumnaSeleccion& c : columnas) conDestinos = conDestinos || c.destino;
  if (!tablas.contains(u'.')) tablas = Func_NalvoOwner::CalificarConOwner(tablas);

  ListaSeleccion lista;
  lista.consulta = ConsultaSeleccion(tablas, columnas, distinct, condicion, ejercicio);
  lista.orden = orden;
  lista.nombreLogico = titulo;
  for (const ColumnaSeleccion& c : columnas) lista.columnas.push_back({c.titulo, c.ancho});
  const std::optional<QStringList> fila = EjecutarListaSeleccion(lista);
  // The values are taken as they came: a value holding an apostrophe stays whole.
  const bool elegida = fila.has_value();
  for (size_t j = 0; j < columnas.size(); ++j)
    if (columnas[j].destino) *columnas[j].destino = elegida ? fila->value(int(j)) : QString();
  const QString valor = elegida ? fila->value(columnaResultado) : porDefecto.toString();
  if (conDestinos) return elegida;
  return valor;
}

}  // namespace Func_NalvoGeneral
