/*
 * Shows one deduction row in a modal window and lets its account be changed. ProcesaItem stores
 * the row's key, builds a form controller, opens the row, registers the six controls and then
 * waits in the modal run. During that run showEvent leads to Form_Activate, which sets the editing
 * state and ends the loading phase, and the save and cancel handlers hide the window when they
 * succeed. The controller lives only as long as that run, so most handlers test cl first.
 * TextfieldsDesc5 doubles as the sign that the account was found: an empty name blocks saving.
 */
#include "treasury/payments/frmOrdenPagoDeduc.h"

#include "controls/MyTextBox.h"
#include "controls/numberBox.h"
#include "forms/ArmadoVentana.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoABM.h"
#include "forms/Func_NalvoBarraTeclas.h"
#include "forms/Func_NalvoGeneral.h"
#include "lookups/Func_NalvoInvocaciones.h"
#include "lookups/frmCtasContables.h"
#include "platform/Interaccion.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/Func_NalvoSQL.h"
#include "treasury/common/ValidacionCuentas.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QShowEvent>

using controles::MyTextBox;

namespace {

constexpr int kDeducDebeIngresar = 169;
// Index of "cuenta" in kCamposDeduccion and of its box in Mtb; the two must move together.
constexpr int kPosCuenta = 5;

// The six fields of the row, in registry order, with their edit class.
struct CampoDeduccion {
  const char* nombre;
  int clase;
};
// The position ties a field to its control: entry 5 is edited in Mtb[5], but entry 4 in Nbx4,
// because Mtb[4] stays null. A new order here also has to be carried into the constructor, the
// loops that special-case 4 and pfsCamposSELECT.
constexpr CampoDeduccion kCamposDeduccion[6] = {{"Ejercicio", kInvisible},     {"nro_op", kSoloEscritura},
                                       {"codigo_deduc", kSoloEscritura}, {"comprob_deduc", kSoloEscritura},
                                       {"importe_reten", kSoloEscritura}, {"cuenta", kAltaYModificacion}};

}  // namespace

frmOrdenPagoDeduc::frmOrdenPagoDeduc(VentanaABM* maestro) : VentanaABM(maestro), maestro_(maestro) {
  setObjectName(QStringLiteral("frmOrdenPagoDeduc"));
  setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);

  RecDatos = new QGroupBox(this);
  RecDatos->setObjectName(QStringLiteral("RecDatos"));
  auto* grilla = new QGridLayout(RecDatos);
  for (int i = 0; i < 6; ++i) {
    // The amount gets a number box instead, so Mtb[4] remains null and loops over Mtb must allow
    // for it.
    if (i == 4) continue;
    Mtb[size_t(i)] = new MyTextBox(RecDatos);
    Mtb[size_t(i)]->setObjectName(QStringLiteral("Mtb%1").arg(i));
  }
  Nbx4 = new controles::numberBox(RecDatos);
  Nbx4->setObjectName(QStringLiteral("Nbx4"));
  Nbx4->setDecimales(2);
  TextfieldsDesc2 = new MyTextBox(RecDatos);
  TextfieldsDesc2->setObjectName(QStringLiteral("TextfieldsDesc2"));
  TextfieldsDesc5 = new MyTextBox(RecDatos);
  TextfieldsDesc5->setObjectName(QStringLiteral("TextfieldsDesc5"));
  // The year is hidden rather than left out: it is registered as field 0 and mostrarCabecera
  // writes to it.
  Mtb[0]->hide();
  auto fila = [&](int f, const QString& texto, QWidget* control, QWidget* descripcion = nullptr) {
    ArmadoVentana::EtiquetarControl(grilla, QString(), texto, control, f);
    if (descripcion) grilla->addWidget(descripcion, f, 2);
  };
  fila(0, QStringLiteral("Nro de Orden de Pago:"), Mtb[1]);
  fila(1, QStringLiteral("Deducción:"), Mtb[2], TextfieldsDesc2);
  fila(2, QStringLiteral("Comprobante:"), Mtb[3]);
  fila(3, QStringLiteral("Importe:"), Nbx4);
  fila(4, QStringLiteral("Cuenta:"), Mtb[5], TextfieldsDesc5);
  grilla->setColumnStretch(2, 1);

  ArmadoVentana::ArmarItem(*this, RecDatos, ArmadoVentana::BotonesDeItem(*this), [this] { CmdConsultar_Click(); },
                           true);

  // Any change restarts the cancellation's edit-inactivity count.
  auto timerMaestro = [this] {
    // maestro_ may be null, since the constructor's parameter defaults to it, and its controller
    // may be absent.
    if (maestro_ && maestro_->cl) maestro_->cl->ControlDeTimer();
  };
  for (MyTextBox* c : Mtb) {
    if (!c) continue;
    connect(c, &MyTextBox::Change, this, timerMaestro);
    connect(c, &MyTextBox::KeyPress, this, [this, c](int& tecla) {
      if (tecla != 13) return;
      // The key arrives by reference, so zeroing it here marks Enter as used up. Focus then moves
      // on whatever the account check found; an account without a name is stopped later by
      // DatoValidoLocal.
      tecla = 0;
      if (c == Mtb[kPosCuenta]) ValidarCuentaIngresada(false);
      siguienteControl();
    });
  }
  connect(Nbx4, &controles::numberBox::Change, this, timerMaestro);
  connect(Nbx4, &controles::numberBox::KeyDown, this, [this](int& tecla, int) {
    if (tecla == 13) siguienteControl();
  });
  connect(Mtb[kPosCuenta], &MyTextBox::Change, this, [this] {
    // Acts only during loading, from ProcesaItem until the end of Form_Activate, so that the
    // stored account gets its name. Afterwards typing does not query the database on each change;
    // Enter or the consult button fetches the name.
    if (cl && cl->pfbCargandoForm)
      TextfieldsDesc5->setText(Func_NalvoSQL::DenominacionCuenta(Mtb[kPosCuenta]->Text(), QStringLiteral("N")));
  });
  connect(Mtb[kPosCuenta], &MyTextBox::KeyDown, this, [this](int& tecla, int shift) {
    // An edited account no longer matches the name shown. Clearing the name makes DatoValidoLocal
    // refuse the row until the account is looked up again; Enter is left out because its own
    // handler does that lookup.
    if (tecla != 13 && Func_NalvoGeneral::EsTeclaDeEdicion(tecla, QString(), Qt::KeyboardModifiers(shift)))
      TextfieldsDesc5->setText(QString());
  });
  ConectarControlAConsultar(Mtb[kPosCuenta]);
  setKeyPreview(true);
}

// controlador_ is destroyed before the VentanaABM base, so cl is cleared first to keep the base
// from holding a pointer to a freed controller.
frmOrdenPagoDeduc::~frmOrdenPagoDeduc() { cl = nullptr; }

bool frmOrdenPagoDeduc::ProcesaItem(int& Ejercicio, int& nroOp, int& codigoDeduc, const QString& descDeduc,
                                    const QString& NomTabla, bool Editable) {
  ejercicio_ = Ejercicio;
  nroOp_ = nroOp;
  codigoDeduc_ = codigoDeduc;
  descDeduc_ = descDeduc;
  Editable_ = Editable;
  TextfieldsDesc2->setText(descDeduc_);

  controlador_ = std::make_unique<ClaseForm>();
  cl = controlador_.get();
  // Must be set before the window is shown: Form_Activate enters the editing state only while this
  // flag is on.
  cl->pfbCargandoForm = true;
  cl->setForm(this);
  cl->FormDetalle = this;
  cl->FormMaestro = maestro_;
  cl->pfsNomFisicoTabla = Func_NalvoOwner::CalificarConOwner(NomTabla);
  // Comes after cl is assigned, which it dereferences without a test, and before the query, which
  // uses the column list it sets.
  SetVariablesABMLocal();
  // Year, order and deduction code together pick the row: order 15 with deduction 2 gives "nro_op
  // =15 AND codigo_deduc=2".
  cl->pfsQuery = QStringLiteral(" SELECT ") + cl->pfsCamposSELECT + QStringLiteral(" FROM ") + cl->pfsNomFisicoTabla +
                 QStringLiteral(" WHERE Ejercicio=") + QString::number(ejercicio_) + QStringLiteral(" AND nro_op =") +
                 QString::number(nroOp_) + QStringLiteral(" AND codigo_deduc=") + QString::number(codigoDeduc_);
  cl->AbrirRecordsetPrincipal();

  for (int i = 0; i < 6; ++i) {
    controles::ControlEdicion* c = i == 4 ? static_cast<controles::ControlEdicion*>(Nbx4)
                                          : static_cast<controles::ControlEdicion*>(Mtb[size_t(i)]);
    // i <= 2 holds for the year, order and deduction code, the same three fields as in the WHERE
    // clause above.
    cl->AgregaControl(*c, kCamposDeduccion[i].clase, i, i <= 2, -1, i);
  }
  cl->Controles->SetItemArrayValidacion(*Mtb[kPosCuenta], kAutomaticaYVentana);
  cl->GetCamposINSERT();
  Mtb[kPosCuenta]->setKeysValidos(QStringLiteral("0123456789"));
  for (MyTextBox* d : {TextfieldsDesc2, TextfieldsDesc5}) Func_NalvoGeneral::HabilitarControl(*d, false);

  ArmadoVentana::AbrirItem(*this, Editable_, RecDatos);

  cl->VisualizarDatosViaControles();
  Func_NalvoGeneral::CentrarForm(*this);
  plataforma::interaccion().ejecutarModal(*this);

  // The editing is over once the modal run returns. cl is cleared before its owner frees the
  // controller, so later events find null and return early.
  cl = nullptr;
  controlador_.reset();
  return false;
}

void frmOrdenPagoDeduc::SetVariablesABMLocal() {
  cl->pfbHayGrilla = false;
  cl->Version = 2;
  cl->pfiCantCamposTabla = 6;
  cl->ReDimArray(kArrayCampos, 6, false);
  for (int i = 0; i < 6; ++i) cl->SetItemArray(kArrayCampos, i, QString::fromLatin1(kCamposDeduccion[i].nombre));
  cl->pfbRefrescarDatosABM = false;
  cl->pfTipoBlanqueoControl = 0;
  cl->pfsNomLogicoTabla = QStringLiteral("Deducciones de las órdenes de pago");
  // The columns follow the order of kCamposDeduccion, which also numbers the controls.
  cl->pfsCamposSELECT = QStringLiteral(" Ejercicio,nro_op,codigo_deduc,comprob_deduc, ") + QStringLiteral(" importe_reten,Cuenta");
  cl->SetCodigoErrorAlCancelar(false);
}

void frmOrdenPagoDeduc::showEvent(QShowEvent* evento) {
  VentanaABM::showEvent(evento);
  Form_Activate();
}

void frmOrdenPagoDeduc::mostrarCabecera() {
  Mtb[0]->setText(QString::number(ejercicio_));
  TextfieldsDesc2->setText(descDeduc_);
  // In a read-only view the account box may be disabled, and focus then stays where it is.
  if (Mtb[kPosCuenta]->isVisible() && Mtb[kPosCuenta]->isEnabled()) Func_NalvoGeneral::DarFoco(Mtb[kPosCuenta]);
  if (cl) setWindowTitle(QStringLiteral("Detalle de ") + cl->pfsNomLogicoTabla);
}

// Chooses what a showing of the window does. If the row is not editable or loading has already
// ended, just the heading is refreshed. On the first editable showing EstadoABMOriginal decides
// between modifying and adding, so the caller must have set it by then.
void frmOrdenPagoDeduc::Form_Activate() {
  if (!cl) return;
  if (!(isVisible() && Editable_) || !cl->pfbCargandoForm) {
    if (isVisible()) mostrarCabecera();
  } else if (EstadoABMOriginal == kModificando) {
    // The row is compared with the database and locked until the
    // cancellation's transaction ends.
    if (cl->SetEstadoABM(kModificando, true, true)) cl->RegistrarAuditoriaDetallada();
    mostrarCabecera();
  } else if (EstadoABMOriginal == kAgregando) {
    cl->SetEstadoABM(kAgregando, true, true);
    mostrarCabecera();
    TextfieldsDesc5->setText(QString());
  }
  // Cleared last, so that texts set while entering the state above still count as loading.
  cl->pfbCargandoForm = false;
}

void frmOrdenPagoDeduc::siguienteControl() {
  if (!cl || !cl->IsEditando()) return;
  QWidget* foco = focusWidget();
  for (int i = 0; i < 6; ++i) {
    controles::ControlEdicion* c = i == 4 ? static_cast<controles::ControlEdicion*>(Nbx4)
                                          : static_cast<controles::ControlEdicion*>(Mtb[size_t(i)]);
    // The focus may sit on an inner widget of a composite control, hence the ancestor test. The
    // controller's current control is brought in line with the real focus before moving on;
    // otherwise the step could start from a stale position.
    if (c->widget() == foco || c->widget()->isAncestorOf(foco)) cl->SetControlEditableActual(*c);
  }
  cl->ProximoControlEditable(true, false);
}

// The outcome is left in TextfieldsDesc5 rather than returned: the account's name if it is valid,
// blank if not, with focus back on the account. The bank, branch and bank account outputs are not
// used.
void frmOrdenPagoDeduc::ValidarCuentaIngresada(bool conMensaje) {
  QString banco, sucursal, cuentaBanco, denominacion;
  bool automatico = false;
  if (Glob_QMB::ValidarCuenta(Mtb[kPosCuenta]->Text(), banco, sucursal, cuentaBanco, denominacion, conMensaje, true, false,
                              0, QString(), automatico)) {
    TextfieldsDesc5->setText(denominacion);
    return;
  }
  Func_NalvoGeneral::BlanquearControl(*TextfieldsDesc5);
  Func_NalvoGeneral::DarFoco(Mtb[kPosCuenta]);
}

void frmOrdenPagoDeduc::CmdConsultar_Click() {
  if (!cl || !Editable_) return;
  // Only the account has a lookup.
  if (focusWidget() != Mtb[kPosCuenta] && cl->pfControlConsultar != Mtb[kPosCuenta] &&
      ControlConsultar != Mtb[kPosCuenta])
    return;
  frmCtasContables arbol(this);
  const QString elegida = Func_NalvoInvocaciones::SeleccionarCuentaBancariaEnArbol(
      &arbol, Mtb[kPosCuenta]->Text(), QString(), true, false, 0, QString());
  // Leaving the tree without a choice keeps the previous account and its name.
  if (elegida.isEmpty()) return;
  // At most nine characters are kept: "1234567890" becomes "123456789".
  Mtb[kPosCuenta]->setText(elegida.left(9));
  QString banco, sucursal, cuentaBanco, denominacion;
  bool automatico = false;
  // Setting the text does not fetch the name once loading is over, so the chosen account is
  // validated explicitly here.
  if (Glob_QMB::ValidarCuenta(Mtb[kPosCuenta]->Text(), banco, sucursal, cuentaBanco, denominacion, true, true, false, 0,
                              QString(), automatico)) {
    TextfieldsDesc5->setText(denominacion);
    siguienteControl();
  } else {
    Func_NalvoGeneral::BlanquearControl(*TextfieldsDesc5);
    Func_NalvoGeneral::DarFoco(Mtb[kPosCuenta]);
  }
}

std::optional<bool> frmOrdenPagoDeduc::DatoValidoLocal(int Index) {
  if (Index != kPosCuenta) return true;
  // An account whose name was never found cannot be saved.
  if (!TextfieldsDesc5->Text().trimmed().isEmpty()) return true;
  Func_NalvoErrores::MostrarMensaje(kDeducDebeIngresar, {QStringLiteral("una cuenta válida")});
  return false;
}

void frmOrdenPagoDeduc::CmdGrabar_Click() {
  // With the data box disabled there is nothing to save, and the button just closes the window.
  if (!RecDatos->isEnabled()) {
    hide();
    return;
  }
  if (!cl || !cl->ValidacionDeControles()) return;
  if (cl->IsAgregando()) {
    // The window is hidden only if the insert succeeds; after a failure it stays open with the
    // typed data.
    if (Func_NalvoABM::AgregarDatosABM(*cl, false)) hide();
    return;
  }
  if (cl->IsModificando() && Func_NalvoABM::ModificarDatosABM(*cl, false, true)) {
    // The audit record follows a successful update, so a failed one leaves no trace of a change.
    cl->GrabarAuditoriaDetallada(false);
    hide();
  }
}

std::optional<bool> frmOrdenPagoDeduc::CancelarDatosABMLocal(bool) {
  // Without a controller no edit is pending, which counts as cancelled. A false result below means
  // the cancel did not go through, and the window stays.
  if (!cl) return true;
  if (!Func_NalvoABM::CancelarDatosABM(*cl, false, false)) return false;
  hide();
  return true;
}

void frmOrdenPagoDeduc::closeEvent(QCloseEvent* evento) {
  // While the row is being edited only the window's own buttons close it.
  if (isVisible() && !boton(BotonEstandar::CmdCerrar)->isEnabled()) {
    evento->ignore();
    return;
  }
  QDialog::closeEvent(evento);
}
