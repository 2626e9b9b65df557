#include "treasury/listings/frmFiltroProveedores.h"

#include "controls/ItemCombo.h"
#include "controls/numberBox.h"
#include "forms/Func_NalvoCombos.h"
#include "forms/Func_NalvoConsultas.h"
#include "forms/SeleccionarRegistro.h"
#include "lookups/Func_NalvoInvocaciones.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/Globales.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace FiltrosBeneficiarios {

QGridLayout* ArmarVentana(VentanaFiltro& v, const QString& titulo) {
  v.setWindowTitle(titulo);
  auto* principal = new QVBoxLayout(&v);
  auto* filas = new QGridLayout;
  principal->addLayout(filas);
  auto* botones = new QHBoxLayout;
  botones->addStretch(1);
  for (const char* nombre : {"CmdConsultar", "CmdAceptar", "CmdCancelar"}) {
    auto* b = new QPushButton(&v);
    b->setObjectName(QString::fromLatin1(nombre));
    botones->addWidget(b);
  }
  principal->addLayout(botones);
  principal->addWidget(v.BarradeEstado());
  return filas;
}

}  // namespace FiltrosBeneficiarios

namespace {

// A row of the grid: its check box, then its controls.
QCheckBox* Fila(VentanaFiltro& v, QGridLayout& g, const QString& titulo, std::initializer_list<QWidget*> controles,
                QLabel* entre = nullptr) {
  const int r = g.rowCount();
  auto* check = new QCheckBox(titulo, &v);
  g.addWidget(check, r, 0);
  int c = 1;
  for (QWidget* w : controles) {
    g.addWidget(w, r, c++);
    if (c == 2 && entre) g.addWidget(entre, r, c++);
  }
  return check;
}

}  // namespace

frmFiltroProveedores::frmFiltroProveedores(QWidget* padre)
    : VentanaFiltro(padre),
      CodigoDesde(new controles::numberBox(this)),
      CodigoHasta(new controles::numberBox(this)),
      RazonSocial(new QLineEdit(this)),
      Tipo(new QComboBox(this)),
      Categoria(new QComboBox(this)),
      Cuit(new QLineEdit(this)),
      cRazonSocial_(RazonSocial),
      cTipo_(Tipo),
      cCategoria_(Categoria),
      cCuit_(Cuit) {
  setObjectName(QStringLiteral("frmFiltroProveedores"));
  QGridLayout* g = FiltrosBeneficiarios::ArmarVentana(*this, QStringLiteral("Filtro de Proveedores"));
  auto* al = new QLabel(QStringLiteral("al"), this);
  QCheckBox* chkCodigo = Fila(*this, *g, QStringLiteral("&Código"), {CodigoDesde, CodigoHasta}, al);
  QCheckBox* chkRazon = Fila(*this, *g, QStringLiteral("&Razón Social"), {RazonSocial});
  QCheckBox* chkTipo = Fila(*this, *g, QStringLiteral("&Tipo de Proveedor"), {Tipo});
  QCheckBox* chkCategoria = Fila(*this, *g, QStringLiteral("C&ategoría"), {Categoria});
  QCheckBox* chkCuit = Fila(*this, *g, QStringLiteral("C.&U.I.T."), {Cuit});
  Func_NalvoGeneral::CargarComboDesdeTablaOQuery(*Tipo, QStringLiteral("tipos_proveedores"), false);
  // The category's description is its code here: the row compares it.
  Func_NalvoGeneral::CargarComboDesdeTablaOQuery(
      *Categoria, {}, false,
      QStringLiteral("SELECT descripcion, descripcion FROM %1 ORDER BY descripcion")
          .arg(Func_NalvoOwner::CalificarConOwner(QStringLiteral("cat_agrup"))));

  sNomTablaPrincipal = Func_NalvoOwner::CalificarConOwner(QStringLiteral("proveedores")) + QStringLiteral(" P");
  sNomTablaPrincipalLogico = QStringLiteral("Proveedores");
  AgregarFiltro(sNomTablaPrincipal, QStringLiteral("P.cod_prov"), chkCodigo, CodigoDesde, CodigoHasta, false, {}, al);
  AgregarFiltro(sNomTablaPrincipal, QStringLiteral("razon_social"), chkRazon, &cRazonSocial_);
  AgregarFiltro(sNomTablaPrincipal, QStringLiteral("Tipo_prov"), chkTipo, &cTipo_);
  AgregarFiltro(Func_NalvoOwner::CalificarConOwner(QStringLiteral("cat_agrup")), QStringLiteral("descripcion"),
                chkCategoria, &cCategoria_);
  AgregarFiltro(sNomTablaPrincipal, QStringLiteral("cuit"), chkCuit, &cCuit_);
  SetTabIndexControlesFiltro();
  // F3 on a code lists the suppliers of the window's origin.
  for (controles::numberBox* caja : {CodigoDesde, CodigoHasta})
    AgregarConsulta(caja, [this]() -> std::optional<QString> {
      Func_NalvoGeneral::ListaSeleccion lista;
      lista.consulta = Func_NalvoInvocaciones::ConsultaProveedores(Sistema.isEmpty() ? QStringLiteral("QMB") : Sistema,
                                                                   EjercicioActual, {});
      lista.orden = QStringLiteral("P.cod_prov");
      lista.nombreLogico = QStringLiteral("Proveedores");
      lista.columnas = {{QStringLiteral("Código"), 5}, {QStringLiteral("Razón Social"), 31},
                        {QStringLiteral("Tipo de Proveedor"), 10}, {QStringLiteral("C.U.I.T."), 9}};
      const auto fila = Func_NalvoGeneral::EjecutarListaSeleccion(lista);
      if (!fila) return std::nullopt;
      return fila->value(0);
    });
  TerminarCarga();
}
