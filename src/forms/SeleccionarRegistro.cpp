#include "forms/SeleccionarRegistro.h"

#include "forms/ClaseForm.h"
#include "forms/Func_NalvoGeneral.h"
#include "forms/frmSeleccion.h"
#include "platform/Formularios.h"
#include "startup/Func_NalvoOwner.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QPointer>
#include <QTimer>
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

// The window made ahead for the next pick list; never shown before it is taken.
QPointer<frmSeleccion>& ventanaSiguiente() {
  static QPointer<frmSeleccion> ventana;
  return ventana;
}

// The window made ahead, loaded for the program from now on as a window
// made now would be; or a new one when there is none.
frmSeleccion* tomarVentana() {
  frmSeleccion* ventana = ventanaSiguiente().data();
  ventanaSiguiente().clear();
  if (!ventana) return new frmSeleccion;
  plataforma::registrarFormulario(*ventana);
  return ventana;
}
}  // namespace

void PrepararVentanaSeleccion() {
  if (ventanaSiguiente() || !qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  auto* ventana = new frmSeleccion;
  // Not one of the program's loaded windows until a list takes it.
  plataforma::retirarFormulario(*ventana);
  // What its first show would do before painting: the style and fonts
  // applied to every control, the controls laid out in the window.
  ventana->ensurePolished();
  if (QLayout* l = ventana->layout()) l->activate();
  ventanaSiguiente() = ventana;
}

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
  auto* ventana = tomarVentana();
  // The run dresses the window's buttons; the list's own changes come after.
  if (lista.prepararVentana) new AlMostrar(*ventana, lista.prepararVentana);
  cl->EjecutarSeleccion(ventana, titulos);
  // The next list's window, once the program is back waiting for the user.
  QTimer::singleShot(0, qApp, [] { PrepararVentanaSeleccion(); });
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
