/*
 * Shows one voucher in a modal window and, when it is opened for editing, records the day it was
 * withdrawn. ProcesaItem does the whole job for each voucher: it creates a controller, loads the
 * record into the controls, runs the window and then discards the controller, so cl is only set
 * while the window is in use. The controls are tied to the fields by an index from 0 to 16, which
 * has to agree between the field list, the constructor and control(). CmdGrabar_Click writes the
 * date inside the transaction that the parent window opened, and neither commits nor rolls back.
 */
#include "treasury/refunds/frmRetiroComprobItems.h"

#include "controls/AdaptadorComboBox.h"
#include "controls/ComboTextBox.h"
#include "controls/DateTimeBox.h"
#include "controls/ItemCombo.h"
#include "controls/MyTextBox.h"
#include "controls/numberBox.h"
#include "forms/ArmadoVentana.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoABM.h"
#include "forms/Func_NalvoCombos.h"
#include "forms/Func_NalvoGeneral.h"
#include "platform/Interaccion.h"
#include "platform/LiteralSQL.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/Func_NalvoSQL.h"
#include "startup/FyG_Nalvo.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QShowEvent>
#include <QVBoxLayout>

using controles::ComboTextBox;
using controles::DateTimeBox;
using controles::MyTextBox;
namespace G = Func_NalvoGeneral;

namespace {

// The order is the control index: place 5 is Fecha_de_Retiro and goes with Dtb[5], place 7 is
// Banco and goes with Ctb[7]. A field inserted in the middle would shift every control after it.
const char* const kCampos[] = {"Origen_Tipo", "Origen_Nro", "Importe",    "Fecha",     "Fecha_de_Registro",
                               "Fecha_de_Retiro", "Cuenta", "Banco",      "CodSuc",    "DescSuc",
                               "Cuenta_Ban", "Docu_Tipo",  "Docu_Nro",   "Nro_Orden", "Ejercicio",
                               "Origen",     "Documento"};

QString tabla(const char* nombre) { return Func_NalvoOwner::CalificarConOwner(QString::fromLatin1(nombre)); }

}  // namespace

frmRetiroComprobItems::frmRetiroComprobItems(QWidget* padre) : VentanaABM(padre) {
  setObjectName(QStringLiteral("frmRetiroComprobItems"));
  setWindowTitle(QStringLiteral("Retiro de Comprobantes"));
  setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
  QHBoxLayout* barra = ArmadoVentana::BotonesDeItem(*this);

  RecDatos = new QGroupBox(this);
  RecDatos->setObjectName(QStringLiteral("RecDatos"));
  auto* datos = new QVBoxLayout(RecDatos);
  auto marco = [&](const QString& titulo) {
    auto* m = new QGroupBox(titulo, RecDatos);
    datos->addWidget(m);
    auto* g = new QGridLayout(m);
    g->setColumnStretch(1, 1);
    return g;
  };
  auto texto = [&](QGridLayout* g, int i, const QString& e, int fila, int columna = 0) {
    MyTextBox* c = ArmadoVentana::CrearControl(Mtb, i, QStringLiteral("Mtb(%1)").arg(i), g->parentWidget());
    // With an empty label the control is created but not placed. The caller then puts it in the
    // grid itself, as with number 9, or hides it.
    if (!e.isEmpty()) ArmadoVentana::EtiquetarControl(g, i, e, c, fila, columna);
    return c;
  };
  auto fecha = [&](QGridLayout* g, int i, const QString& e, int fila) {
    DateTimeBox* c = ArmadoVentana::CrearControl(Dtb, i, QStringLiteral("Dtb(%1)").arg(i), g->parentWidget());
    ArmadoVentana::EtiquetarControl(g, i, e, c, fila);
    return c;
  };
  auto lista = [&](QGridLayout* g, int i, const QString& e, int fila) {
    auto* c = new QComboBox(g->parentWidget());
    c->setObjectName(QStringLiteral("Cbo(%1)").arg(i));
    Cbo[i] = c;
    ArmadoVentana::EtiquetarControl(g, i, e, c, fila);
  };
  auto codigo = [&](QGridLayout* g, int i, const QString& e, int fila) {
    ComboTextBox* c = ArmadoVentana::CrearControl(Ctb, i, QStringLiteral("Ctb(%1)").arg(i), g->parentWidget());
    ArmadoVentana::EtiquetarControl(g, i, e, c, fila);
  };

  QGridLayout* origen = marco(QStringLiteral("Origen"));
  lista(origen, 0, QStringLiteral("Tipo:"), 0);
  texto(origen, 1, QStringLiteral("Número:"), 1);
  QGridLayout* comprobante = marco(QString());
  Nbx2 = new controles::numberBox(RecDatos);
  Nbx2->setObjectName(QStringLiteral("Nbx(2)"));
  ArmadoVentana::EtiquetarControl(comprobante, 2, QStringLiteral("Importe:"), Nbx2, 0);
  fecha(comprobante, 3, QStringLiteral("Fecha del Comprobante:"), 1);
  fecha(comprobante, 4, QStringLiteral("Fecha de Registro:"), 2);
  DateTimeBox* retiro = fecha(comprobante, 5, QStringLiteral("Fecha de Retiro:"), 3);
  // The check box lets the date stand for "not withdrawn yet", which a plain date could not show.
  retiro->setCheckBox(true);
  texto(comprobante, 6, QStringLiteral("Cuenta:"), 4);
  TextfieldsDesc6 = new MyTextBox(RecDatos);
  TextfieldsDesc6->setObjectName(QStringLiteral("TextfieldsDesc(6)"));
  comprobante->addWidget(TextfieldsDesc6, 5, 1);
  codigo(comprobante, 7, QStringLiteral("Banco:"), 6);
  codigo(comprobante, 8, QStringLiteral("Sucursal:"), 7);
  texto(comprobante, 9, QString(), 0);
  comprobante->addWidget(Mtb[9], 8, 1);
  texto(comprobante, 10, QStringLiteral("Cuenta Bancaria:"), 9);
  QGridLayout* documento = marco(QStringLiteral("Documento"));
  lista(documento, 11, QStringLiteral("Tipo:"), 0);
  texto(documento, 12, QStringLiteral("Número:"), 1);
  // The key and the grid's texts are kept, never shown.
  for (int i : {13, 14, 15, 16}) texto(documento, i, QString(), 0)->hide();
  // The adapters give the plain combo boxes the editing interface the controller works with. Their
  // places 0 and 1 stand for controls 0 and 11.
  listas_[0] = std::make_unique<controles::AdaptadorComboBox>(Cbo[0]);
  listas_[1] = std::make_unique<controles::AdaptadorComboBox>(Cbo[11]);

  ArmadoVentana::ArmarItem(*this, RecDatos, barra, [] {}, true);
  resize(560, 560);

  // Enter moves on; typing keeps the withdrawal window's edit alive.
  for (MyTextBox* c : Mtb) {
    connect(c, &MyTextBox::Change, this, [this] {
      // Each pointer is tested because the boxes also change when no voucher is loaded or when the
      // window has no parent of the right kind.
      if (cl && cl->FormMaestro && cl->FormMaestro->cl) cl->FormMaestro->cl->ControlDeTimer();
    });
  }
  connect(Mtb[6], &MyTextBox::Change, this, [this] {
    // The account's name is not among the fields read; it is looked up again each time the account
    // code changes, including when a record is loaded.
    TextfieldsDesc6->setText(Func_NalvoSQL::DenominacionCuenta(Mtb[6]->Text(), QStringLiteral("N")));
  });
  ArmadoVentana::EnterPasaAlSiguiente(*this, retiro, false);
}

// cl points into controlador_, which is destroyed before the base class's destructor runs.
// Clearing it here keeps the base from seeing a dangling pointer.
frmRetiroComprobItems::~frmRetiroComprobItems() { cl = nullptr; }

// Turns an index into its control, whatever its kind. Each index lives in one place only, so the
// order of the tests does not matter: 7 is found in Ctb, 2 is the amount, and 11 is the second
// combo adapter. An index outside 0 to 16 gives null.
controles::ControlEdicion* frmRetiroComprobItems::control(int indice) const {
  if (auto* c = Mtb.value(indice)) return c;
  if (auto* c = Ctb.value(indice)) return c;
  if (auto* c = Dtb.value(indice)) return c;
  if (indice == 2) return Nbx2;
  if (indice == 0) return listas_[0].get();
  if (indice == 11) return listas_[1].get();
  return nullptr;
}

bool frmRetiroComprobItems::ProcesaItem(int Ejercicio, long long Orden, bool Editable) {
  ejercicio_ = Ejercicio;
  orden_ = Orden;
  editable_ = Editable;
  activado_ = false;
  // A new controller for each voucher means that no state is carried over from the last one,
  // although the window itself is reused.
  controlador_ = std::make_unique<ClaseForm>();
  cl = controlador_.get();
  cl->pfbCargandoForm = true;
  cl->SetTipoDeClase(kFormABM);
  cl->setForm(this);
  cl->SetCodigoErrorAlCancelar(false);
  cl->FormDetalle = this;
  // Gives null if the parent is not a VentanaABM, which is why the typing handler tests
  // FormMaestro before using it.
  cl->FormMaestro = qobject_cast<VentanaABM*>(parentWidget());
  cl->pfbRefrescarDatosABM = false;
  cl->pfTipoBlanqueoControl = 0;
  cl->Version = 2;
  cl->pfsNomLogicoTabla = QStringLiteral("Retiro de Comprobantes");
  cl->pfsNomFisicoTabla = tabla("QMB_VIS_RETIROCOMPROB");
  setWindowTitle(cl->pfsNomLogicoTabla);
  // The lists are filled before the record is shown, so that its codes already have an entry to
  // match.
  CargarCombosRetiro();
  SetVariablesABMLocal();
  QStringList campos;
  for (const char* c : kCampos) campos << QString::fromLatin1(c);
  cl->pfsCamposSELECT = campos.join(u',');
  cl->pfsQuery = QStringLiteral(" SELECT %1 FROM %2 WHERE  Nro_Orden=%3")
                     .arg(cl->pfsCamposSELECT, cl->pfsNomFisicoTabla, plataforma::literalNumero(Orden));
  cl->AbrirRecordsetPrincipal();
  CargarControlesLocal();
  RecDatos->setEnabled(Editable);
  boton(BotonEstandar::CmdConsultar)->setEnabled(false);
  ArmadoVentana::AbrirItem(*this, Editable);
  cl->VisualizarDatosViaControles();
  cl->DesHabControles(false);
  // The withdrawal date is the only control the clerk reaches.
  G::HabilitarControl(*Mtb[1], false);
  // Comes after DesHabControles, which would otherwise undo it; when the window only shows the
  // voucher, the date stays disabled too.
  G::HabilitarControl(*Dtb[5], Editable);
  const plataforma::Recordset* rs = cl->pfrecPrincipal();
  // No recordset, no row and a null date are all treated as not withdrawn. Null must be permitted
  // before the empty date is set, since CargarControlesLocal has just forbidden it. A voucher that
  // already has a date keeps null forbidden.
  const bool sinRetiro = !rs || rs->RecordCount() == 0 || rs->campo(QStringLiteral("fecha_de_retiro")).esNulo();
  Dtb[5]->setPermiteValueNull(sinRetiro);
  if (sinRetiro) Dtb[5]->setValue(QDate());
  G::CentrarForm(*this);
  plataforma::interaccion().ejecutarModal(*this);
  cl->setPfrecPrincipal(nullptr);
  // Cleared before the controller is destroyed, so a handler that runs later finds null and
  // returns.
  cl = nullptr;
  controlador_.reset();
  return false;
}

void frmRetiroComprobItems::SetVariablesABMLocal() {
  cl->pfbHayGrilla = false;
  cl->Version = 2;
  cl->pfiCantCamposTabla = 18;
  cl->pfiCantControlesEditables = 1;
  G::HabilitarControl(*Mtb[9], false);
  G::HabilitarControl(*TextfieldsDesc6, false);
  G::HabilitarControl(*Mtb[1], false);
}

void frmRetiroComprobItems::CargarCombosRetiro() {
  G::CargarComboDesdeTablaOQuery(*Ctb[7], QString(), false,
                                 QStringLiteral("SELECT CODIGO, descripcion FROM ") + tabla("ENT_BANCARIAS"));
  G::CargarComboDesdeTablaOQuery(*Ctb[8], QString(), false,
                                 QStringLiteral("SELECT num_sucursal, nom_sucursal as descripcion FROM ") +
                                     tabla("SUC_BANCARIAS"));
  // Only the origins marked as outgoing are offered; the code serves as its own description.
  G::CargarComboDesdeTablaOQuery(*Cbo[0], QString(), false,
                                 QStringLiteral("SELECT codigo,codigo as descripcion FROM ") +
                                     tabla("Tipo_De_Origenes") + QStringLiteral(" WHERE egreso='S'"));
  // This runs for every voucher opened, so without the clear the single entry would be added again
  // each time.
  Cbo[11]->clear();
  controles::agregarItemCombo(*Cbo[11], QStringLiteral("Recibo de Pago"), QStringLiteral("REPA"));
}

void frmRetiroComprobItems::CargarControlesLocal() {
  for (int i = 0; i < 17; ++i) {
    // Only index 5 can be edited. Indexes 9 and 13 to 16 get the invisible class, and the rest,
    // such as 4 or 10, are write-only.
    const int clase = i == 5 ? int(kAltaYModificacion) : (i == 9 || i >= 13) ? int(kInvisible) : int(kSoloEscritura);
    // control(i) is dereferenced without a test, so each index from 0 to 16 must have its control
    // by now. The flag that is true for 13 and 14 marks the key.
    cl->AgregaControl(*control(i), clase, i, i == 13 || i == 14, -1, i);
  }
  Dtb[5]->setPermiteValueNull(false);
  cl->GetCamposINSERT();
}

void frmRetiroComprobItems::showEvent(QShowEvent* evento) {
  VentanaABM::showEvent(evento);
  if (!cl) return;
  if (activado_ || !editable_) {
    Mtb[13]->setText(QString::number(ejercicio_));
    Mtb[14]->setText(QString::number(orden_));
    setWindowTitle(QStringLiteral("Detalle de ") + cl->pfsNomLogicoTabla);
  }
  activado_ = true;
  cl->pfbCargandoForm = false;
  // The date is the one control the clerk can use, so the focus goes straight to it.
  if (editable_) G::DarFoco(Dtb[5]);
}

// Accepts a date up to and including hoy: if hoy is 10/05, then 10/05 passes and 11/05 is refused
// with message 184. An invalid date is refused first, so saving can never clear a withdrawal date.
// The day is passed in by the caller, which takes it from the server and not from the clerk's
// machine.
bool frmRetiroComprobItems::ValidarFechaRetiro(const QDate& fecha, const QDate& hoy) {
  if (!fecha.isValid()) {
    Func_NalvoErrores::MostrarMensaje(169, {QStringLiteral("la Fecha de Retiro")});
    return false;
  }
  if (fecha > hoy) {
    Func_NalvoErrores::MostrarMensaje(
        184, {QStringLiteral("Fecha de Retiro"), QStringLiteral(" la del día ") + hoy.toString(QStringLiteral("dd/MM/yyyy"))});
    return false;
  }
  return true;
}

void frmRetiroComprobItems::CmdGrabar_Click() {
  // Opened only for viewing, the window has nothing to save and simply closes.
  if (!cl || !RecDatos->isEnabled()) {
    hide();
    return;
  }
  // A date left unticked has no value; it becomes an invalid QDate, which the check below refuses.
  const QDate fecha = Dtb[5]->Value().value_or(QDate());
  if (!ValidarFechaRetiro(fecha, G::FechaServidor(false).date())) {
    hide();
    return;
  }
  // Not committed: the withdrawal window commits every date of its edit.
  const QString sql = QStringLiteral("UPDATE %1 SET Fecha_De_Retiro=%2 WHERE Nro_Orden=%3")
                          .arg(tabla("COMPROBANTES"), plataforma::literalFecha(fecha),
                               plataforma::literalNumero(orden_));
  if (!FyG_Nalvo::EjecutarSQL(sql)) {
    hide();
    return;
  }
  // The audit detail is written only once the UPDATE has worked.
  cl->GrabarAuditoriaDetallada(false);
  hide();
}

std::optional<bool> frmRetiroComprobItems::CancelarDatosABMLocal(bool MostrarCartel) {
  // Without a controller there is nothing to ask about, so the window just hides. There is no
  // rollback here, because it would also undo the dates already entered for other vouchers and
  // release their locks; that belongs to the parent window.
  if (cl && !Func_NalvoABM::CancelarDatosABM(*cl, MostrarCartel, false, cl->pfEstadoABM)) return false;
  hide();
  return true;
}

void frmRetiroComprobItems::closeEvent(QCloseEvent* evento) {
  // An edit is left only by saving or cancelling.
  if (isVisible() && !boton(BotonEstandar::CmdCerrar)->isEnabled()) {
    evento->ignore();
    return;
  }
  VentanaABM::closeEvent(evento);
}
