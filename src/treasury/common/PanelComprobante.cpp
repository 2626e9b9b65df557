/*
 * Builds the controls that show one voucher and ties them to the window's edit controller. Two
 * tables read by position give each column its name and the index of its control, so the SELECT
 * text, the controller's field array and the registration share one order. The constructor creates
 * the controls in focus order and places them in grids. From then on the event filter asks for the
 * controller at each event it receives; if there is one, the focused control becomes its current
 * one, and Enter outside the text boxes moves on.
 */
#include "treasury/common/PanelComprobante.h"

#include "controls/AdaptadorComboBox.h"
#include "controls/ComboTextBox.h"
#include "controls/DateTimeBox.h"
#include "controls/ItemCombo.h"
#include "controls/MyTextBox.h"
#include "controls/numberBox.h"
#include "forms/ArmadoVentana.h"
#include "forms/ClaseForm.h"

#include <QComboBox>
#include <algorithm>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>

namespace Glob_QMB {

namespace {

// The columns of the voucher and the index of the control that shows each
// (the document type and number, and the origin type and number, sit at
// other indexes than their columns).
constexpr const char* kNombres[20] = {"Ejercicio", "nro_cance",   "Nro_Orden",   "fecha_de_registro", "Tipo_Ben",
                                      "Cod_Ben",   "Cod_Emb",     "Cod_Ces",     "Cuenta",            "Banco",
                                      "Sucursal",  "Cuenta_Ban",  "Docu_Tipo",   "Docu_Nro",          "Origen_Tipo",
                                      "Origen_Nro", "fecha",      "Importe",     "cod_bce_item",      "estado"};
// Only positions 12 to 15 differ from their index: column 12, Docu_Tipo, is shown by control 14,
// and column 14, Origen_Tipo, by control 12. This table, kNombres and CamposSelect are matched by
// position, so a change of order in one must be made in all three.
constexpr int kControles[20] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 15, 12, 13, 16, 17, 18, 19};

}  // namespace

const QString& PanelComprobante::CamposSelect() {
  static const QString campos = QStringLiteral(
      " Ejercicio,nro_cance,Nro_Orden,Fecha_De_Registro,  tipo_ben,Cod_Ben,Cod_Emb,Cod_Ces, Cuenta,Banco,Sucursal,"
      "Cuenta_Ban,Docu_Tipo, Docu_Nro,Origen_Tipo,Origen_Nro,fecha,Importe,cod_bce_item,estado");
  return campos;
}

// The table name goes into the text as given; the three key values are integers and need no
// quotes.
QString PanelComprobante::ConsultaComprobante(const QString& tabla, int ejercicio, long long cancelacion,
                                              long long orden) {
  return QStringLiteral(" SELECT ") + CamposSelect() + QStringLiteral(" FROM ") + tabla +
         QStringLiteral(" WHERE Ejercicio=") + QString::number(ejercicio) + QStringLiteral(" AND nro_cance =") +
         QString::number(cancelacion) + QStringLiteral(" AND Nro_Orden=") + QString::number(orden);
}

// The position indexes the table directly, so the caller must keep it within 0 to 19.
QString PanelComprobante::NombreColumna(int pos) { return QString::fromLatin1(kNombres[pos]); }
int PanelComprobante::IndiceControl(int pos) { return kControles[pos]; }

// Qt's default tab order is the order of creation, so moving a statement that creates a control
// changes how the keyboard walks the panel. Each control receives its final parent here, and the
// grids only place it.
PanelComprobante::PanelComprobante(QWidget* padre, std::function<ClaseForm*()> controlador, Tabulacion orden)
    : QGroupBox(padre), controlador_(std::move(controlador)) {
  setObjectName(QStringLiteral("RecDatos"));
  auto caja = [this](int i, QWidget* dentro) {
    auto* c = new controles::MyTextBox(dentro);
    c->setObjectName(QStringLiteral("Mtb%1").arg(i));
    Mtb[size_t(i)] = c;
    return c;
  };
  // A plain QComboBox is not a ControlEdicion, the type the controller works with, so each list
  // gets an adapter. The panel owns the adapter through adaptadores_, while the combo box belongs
  // to its Qt parent.
  auto lista = [this](int i, QWidget* dentro) {
    auto* c = new QComboBox(dentro);
    c->setObjectName(QStringLiteral("Cbo%1").arg(i));
    Cbo[size_t(i)] = c;
    adaptadores_[size_t(i)] = std::make_unique<controles::AdaptadorComboBox>(c);
    return c;
  };
  using ArmadoVentana::EtiquetarControl;

  auto* beneficiario = new QGroupBox(QStringLiteral("Beneficiario"), this);
  auto* gb = new QGridLayout(beneficiario);
  EtiquetarControl(gb, 4, QStringLiteral("Tipo:"), lista(4, beneficiario), 0);
  auto* codigos = new QWidget(beneficiario);
  auto* filaCodigos = new QHBoxLayout(codigos);
  filaCodigos->setContentsMargins(0, 0, 0, 0);
  for (int i : {5, 6, 7}) filaCodigos->addWidget(caja(i, codigos));
  EtiquetarControl(gb, 5, QStringLiteral("Número:"), codigos, 0, 2);
  TextfieldsDesc5 = new controles::MyTextBox(beneficiario);
  TextfieldsDesc5->setObjectName(QStringLiteral("TextfieldsDesc5"));
  gb->addWidget(TextfieldsDesc5, 1, 0, 1, 4);
  gb->setColumnStretch(3, 1);

  auto* origen = new QGroupBox(QStringLiteral("Origen"), this);
  rejillaOrigen_ = new QGridLayout(origen);
  EtiquetarControl(rejillaOrigen_, 12, QStringLiteral("Tipo:"), lista(12, origen), 0);
  EtiquetarControl(rejillaOrigen_, 13, QStringLiteral("Número:"), caja(13, origen), 0, 2);
  Cbo[12]->setMinimumContentsLength(28);
  // The width comes from the 28 characters set above instead of the longest item, so a long origin
  // description does not widen the panel.
  Cbo[12]->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);

  auto* documento = new QGroupBox(QStringLiteral("Documento"), this);
  auto* gd = new QGridLayout(documento);
  EtiquetarControl(gd, 14, QStringLiteral("Tipo:"), lista(14, documento), 0);
  EtiquetarControl(gd, 15, QStringLiteral("Número:"), caja(15, documento), 0, 2);

  // Both dates are created after the three frames, so they follow them in the tab order even
  // though date 3 is placed in the top row.
  for (int i : {3, 16}) {
    Dtb[size_t(i)] = new controles::DateTimeBox(this);
    Dtb[size_t(i)]->setObjectName(QStringLiteral("Dtb%1").arg(i));
  }
  auto banco = [this](int i) {
    Ctb[size_t(i)] = new controles::ComboTextBox(this);
    Ctb[size_t(i)]->setObjectName(QStringLiteral("Ctb%1").arg(i));
  };
  auto importe = [this] {
    Nbx17 = new controles::numberBox(this);
    Nbx17->setObjectName(QStringLiteral("Nbx17"));
    Nbx17->setDecimales(2);
  };
  auto nombreCuenta = [this] {
    TextfieldsDesc8 = new controles::MyTextBox(this);
    TextfieldsDesc8->setObjectName(QStringLiteral("TextfieldsDesc8"));
  };
  // Both branches create the same six controls and differ only in the tab order; the grid below
  // places them alike. One of the branches must run first, because the grid uses Mtb[8],
  // TextfieldsDesc8, both Ctb entries, Mtb[11] and Nbx17.
  if (orden == Tabulacion::ComoSeLee) {
    caja(8, this);
    nombreCuenta();
    banco(9);
    banco(10);
    caja(11, this);
    importe();
  } else {
    banco(9);
    banco(10);
    importe();
    nombreCuenta();
    caja(8, this);
    caja(11, this);
  }
  caja(18, this);

  auto* g = new QGridLayout(this);
  EtiquetarControl(g, 3, QStringLiteral("Fecha de registro:"), Dtb[3], 0);
  g->addWidget(beneficiario, 1, 0, 1, 4);
  EtiquetarControl(g, 8, QStringLiteral("Cuenta:"), Mtb[8], 2);
  g->addWidget(TextfieldsDesc8, 2, 2, 1, 2);
  EtiquetarControl(g, 9, QStringLiteral("Banco:"), Ctb[9], 3, 0, 3);
  EtiquetarControl(g, 10, QStringLiteral("Sucursal:"), Ctb[10], 4, 0, 3);
  EtiquetarControl(g, 11, QStringLiteral("Cuenta Bancaria:"), Mtb[11], 5);
  g->addWidget(origen, 6, 0, 1, 4);
  g->addWidget(documento, 7, 0, 1, 4);
  EtiquetarControl(g, 16, QStringLiteral("Fecha:"), Dtb[16], 8);
  EtiquetarControl(g, 17, QStringLiteral("Importe:"), Nbx17, 8, 2);
  EtiquetarControl(g, 18, QStringLiteral("Número:"), Mtb[18], 9);
  // The key, the state and a spare box travel with the row, never shown.
  for (int i : {0, 1, 2, 19, 20}) caja(i, this)->hide();
  g->setColumnStretch(3, 1);

  // Mtb is indexed by control number, so the numbers that belong to lists, dates, bank boxes and
  // the amount are null here. The two name boxes are outside the array and get no filter, so
  // focusing them does not change the current control.
  for (controles::MyTextBox* c : Mtb)
    if (c) c->installEventFilter(this);
  for (QWidget* w : {static_cast<QWidget*>(Cbo[4]), static_cast<QWidget*>(Cbo[12]), static_cast<QWidget*>(Cbo[14]),
                     static_cast<QWidget*>(Dtb[3]), static_cast<QWidget*>(Dtb[16]), static_cast<QWidget*>(Nbx17),
                     static_cast<QWidget*>(Ctb[9]), static_cast<QWidget*>(Ctb[10])})
    w->installEventFilter(this);
}

// Defined here because the header only forward-declares AdaptadorComboBox, and unique_ptr needs
// the complete type to delete it. The adapters go before the base class deletes the combo boxes
// they point to.
PanelComprobante::~PanelComprobante() = default;

// The array is sized before it is filled, and positions 0 to 19 are always written, so cantidad
// must be at least 20. A larger value leaves room for fields of the window's own.
void PanelComprobante::NombrarCampos(ClaseForm& cl, int cantidad) const {
  cl.pfiCantCamposTabla = cantidad;
  cl.ReDimArray(kArrayCampos, cantidad, false);
  for (int pos = 0; pos < 20; ++pos) cl.SetItemArray(kArrayCampos, pos, NombreColumna(pos));
}

void PanelComprobante::RegistrarControles(ClaseForm& cl, const std::array<int, 20>& clases,
                                          const std::array<bool, 20>& claves) {
  // clases and claves are read by column position, not by control index. At position 12, for
  // example, the adapter of Cbo[14] is registered with clases[12] and claves[12].
  for (int pos = 0; pos < 20; ++pos)
    cl.AgregaControl(*Control(kControles[pos]), clases[size_t(pos)], pos, claves[size_t(pos)], -1, kControles[pos]);
}

// Finds the control by elimination, since each index from 0 to 20 lives in just one array. The
// bounds on Ctb and Dtb guard arrays shorter than Mtb. Index 12 is null in Mtb, too high for Ctb,
// null in Dtb and not 17, so it ends at its adapter.
controles::ControlEdicion* PanelComprobante::Control(int indice) {
  if (Mtb[size_t(indice)]) return Mtb[size_t(indice)];
  if (indice < 11 && Ctb[size_t(indice)]) return Ctb[size_t(indice)];
  if (indice < 17 && Dtb[size_t(indice)]) return Dtb[size_t(indice)];
  if (indice == 17) return Nbx17;
  return adaptadores_[size_t(indice)].get();
}

QString PanelComprobante::CodigoCombo(int indice) const {
  const QComboBox* c = Cbo[size_t(indice)];
  return c && c->currentIndex() >= 0 ? controles::codigoItemCombo(*c, c->currentIndex()) : QString();
}

bool PanelComprobante::eventFilter(QObject* objeto, QEvent* evento) {
  ClaseForm* cl = controlador_ ? controlador_() : nullptr;
  if (!cl) return QGroupBox::eventFilter(objeto, evento);
  if (evento->type() == QEvent::FocusIn) {
    for (int i = 0; i < 21; ++i)
      if (objeto == Mtb[size_t(i)]) {
        // When the window diverts the focus, the filter stops before touching the controller, so
        // neither the current control nor the F3 target is set to this box.
        if (DesviarFoco && DesviarFoco(i)) return QGroupBox::eventFilter(objeto, evento);
        cl->SetControlEditableActual(*Mtb[size_t(i)]);
        if (std::find(cajasAConsultar_.begin(), cajasAConsultar_.end(), i) != cajasAConsultar_.end())
          cl->pfControlConsultar = Mtb[size_t(i)];
      }
    // The controller is handed the adapter, the same object that RegistrarControles gave it for
    // this list.
    for (int i : {4, 12, 14})
      if (objeto == Cbo[size_t(i)]) cl->SetControlEditableActual(*adaptadores_[size_t(i)]);
    for (int i : {3, 16})
      if (objeto == Dtb[size_t(i)]) cl->SetControlEditableActual(*Dtb[size_t(i)]);
    if (objeto == Nbx17) cl->SetControlEditableActual(*Nbx17);
    for (int i : {9, 10})
      if (objeto == Ctb[size_t(i)]) {
        cl->SetControlEditableActual(*Ctb[size_t(i)]);
        cl->pfControlConsultar = Ctb[size_t(i)];
      }
  } else if (evento->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(evento);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    // The text boxes handle their own Enter (KeyPress of the window).
    const bool caja = std::find(Mtb.begin(), Mtb.end(), objeto) != Mtb.end();
    // Returning true consumes the key, so the focused widget does not also act on it after the
    // controller has moved on.
    if (enter && !caja) {
      cl->ProximoControlEditable(true, false);
      return true;
    }
  }
  return QGroupBox::eventFilter(objeto, evento);
}

}  // namespace Glob_QMB
