/*
 * Carries one voucher through opening, activation and closing. ProcesaItem copies the caller's
 * arguments, sets two controllers over the same controls, one for Comprobantes and one for its
 * backup table, fills combos and boxes, and waits in the modal window. Form_Activate completes the
 * set-up at the first activation according to EstadoABMOriginal, which must be set before
 * ProcesaItem; pfbCargandoForm stays up until then. Hiding the window ends the wait, and the
 * controllers are then released.
 */
#include "treasury/payments/frmComprOrdenPagoItems.h"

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
#include "lookups/Func_NalvoCalend.h"
#include "platform/Interaccion.h"
#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "treasury/common/CodigosTesoreria.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

using controles::MyTextBox;
using controles::numberBox;
using Func_NalvoOwner::CalificarConOwner;

namespace {

// The edit class of each column of the voucher, and its key columns in the
// voucher's controller and in the backup's.
constexpr std::array<int, 20> kClases = {
    kInvisible,     kInvisible,     kInvisible,         kSoloEscritura,     kSoloEscritura,     kAltaYModificacion,
    kSoloEscritura, kSoloEscritura, kAltaYModificacion, kSoloEscritura,     kSoloEscritura,     kSoloEscritura,
    kSoloEscritura, kSoloEscritura, kAltaYModificacion, kSoloEscritura,     kAltaYModificacion, kAltaYModificacion,
    kSoloEscritura, kSoloEscritura};
// Positions 0 and 2 are the year and the voucher's order number, the same pair that
// ClavePrimariaRegistroLocal puts in its condition.
constexpr std::array<bool, 20> kClaves = {true,  false, true,  false, false, false, false, false, false, false,
                                          false, false, false, false, false, false, false, false, false, false};
constexpr std::array<bool, 20> kClavesAux = {true,  true,  false, true,  true,  false, false, false, false, false,
                                             false, false, false, false, false, false, false, true,  false, false};

}  // namespace

frmComprOrdenPagoItems::frmComprOrdenPagoItems(QWidget* padre)
    : ItemComprobante(padre, Glob_QMB::PanelComprobante::Tabulacion::ComoSeLee) {
  setObjectName(QStringLiteral("frmComprOrdenPagoItems"));
  setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
  setWindowTitle(QStringLiteral("Detalle de Comprobantes"));

  RecDatos->CajasAConsultar({5, 8});
  // While the paying account loads, the focus waits on the beneficiary.
  RecDatos->DesviarFoco = [this](int indice) {
    // Box 5 itself is let through, being the target of the diversion. Returning true reports that
    // the focus has been placed here.
    if (!bCargandoCuenta || indice == 5) return false;
    Func_NalvoGeneral::DarFoco(Mtb[5]);
    return true;
  };
  lblInformaCuenta = new QLabel(QStringLiteral("El Beneficiario no posee cuenta bancaria"),
                                RecDatos->RejillaOrigen()->parentWidget());
  lblInformaCuenta->setObjectName(QStringLiteral("lblInformaCuenta"));
  RecDatos->RejillaOrigen()->addWidget(lblInformaCuenta, 1, 0, 1, 4);

  // The same 20 columns as in kClases and in NombrarCampos; a change in the number has to reach
  // all of them.
  ArmarVentana(20);

  connect(Cbo[12], &QComboBox::currentIndexChanged, this, [this] { Cbo_Click(12); });
  connect(Mtb[13], &MyTextBox::KeyDown, this, [this](int& tecla, int) { Mtb13_KeyDown(tecla); });
  connect(Nbx17, &numberBox::Change, this, [this] { ControlDeTimerMaestro(); });
  for (int i : {5, 8}) ConectarControlAConsultar(Mtb[size_t(i)]);

  setKeyPreview(true);
}

// These are plain pointers to objects owned by the unique_ptr members, which die after this body.
// Cleared first, they cannot be followed by anything that runs during the rest of the destruction.
frmComprOrdenPagoItems::~frmComprOrdenPagoItems() {
  cl = nullptr;
  clAux = nullptr;
}

// ---------------------------------------------------------------------------
// The master, reached by name: any cancellation window may be it.

bool frmComprOrdenPagoItems::ProveedorInternoMaestro() const {
  return maestro_ && maestro_->property("bProveedorInterno").toBool();
}

// Hands the window's copy of the cheque vectors back. The direct connection makes the call finish
// before this returns, so the master's vectors are up to date for the next statement. The name and
// the argument types must match the master's invokable exactly, since they are resolved only at
// run time.
void frmComprOrdenPagoItems::CopiarVectorAlMaestro() {
  if (!maestro_) return;
  QMetaObject::invokeMethod(maestro_.data(), "CopiarVector", Qt::DirectConnection,
                            Q_ARG(QStringList, vectoresCheque.aCuentas), Q_ARG(QStringList, vectoresCheque.aNros),
                            Q_ARG(int, vectoresCheque.iCant));
}

// Runs at each change of the amount, also while the window is loading, when the master may be
// absent or without a controller.
void frmComprOrdenPagoItems::ControlDeTimerMaestro() {
  if (maestro_ && maestro_->cl) maestro_->cl->ControlDeTimer();
}

// ---------------------------------------------------------------------------
// Opening

void frmComprOrdenPagoItems::ProcesaItem(int Ejercicio, long long Cancelacion, long long Orden, bool Editable,
                                         const QStringList& aCuentas, const QStringList& aNros, int tam,
                                         VentanaABM* frmMaestro, long long codProveedor, long long nroDocumento,
                                         bool dInterna, const QVariant& Cuenta, double origenNroAnt,
                                         const QString& TipoCance, bool bCasoEspecialOP) {
  // The window may be opened again for another voucher, so what belongs to the previous one is
  // overwritten here before anything is loaded.
  iEjercicio = Ejercicio;
  lCancelacion = Cancelacion;
  lOrden = Orden;
  bEditable = Editable;
  sTipoCance = TipoCance;
  dOrigenNroAnterior = origenNroAnt;
  // An empty list becomes one empty element, which keeps index 0 present and unused.
  vectoresCheque.aCuentas = aCuentas.isEmpty() ? QStringList{QString()} : aCuentas;
  vectoresCheque.aNros = aNros.isEmpty() ? QStringList{QString()} : aNros;
  // The count cannot go past what both lists really hold after index 0. With tam 3, four accounts
  // and three numbers, the smaller size is 3, less one gives 2, and iCant is 2.
  vectoresCheque.iCant = std::min(tam, int(std::min(vectoresCheque.aCuentas.size(), vectoresCheque.aNros.size())) - 1);
  CodProv = codProveedor;
  CuentaInterna = Cuenta;
  bDeudaInterna = dInterna;
  bCasoEspecialOPInterno = bCasoEspecialOP;
  // A password accepted for one voucher does not carry over to the next.
  bClaveChequeAutoValidada = false;
  maestro_ = frmMaestro;

  controlador_ = std::make_unique<ClaseForm>();
  controladorAux_ = std::make_unique<ClaseForm>();
  cl = controlador_.get();
  clAux = controladorAux_.get();
  // Up before any control is filled, and lowered by Form_Activate. Its first-time work depends on
  // finding it raised.
  cl->pfbCargandoForm = true;
  for (ClaseForm* c : {cl, clAux}) {
    c->setForm(this);
    c->FormDetalle = this;
    c->FormMaestro = frmMaestro;
    c->pfbRefrescarDatosABM = false;
    c->Version = 2;
  }
  // Leaving the last editable control asks 339 (adding) or 340 (modifying).
  cl->SetCodigoErrorAlCancelar(false);
  cl->pfTipoBlanqueoControl = 0;
  cl->pfsNomFisicoTabla = CalificarConOwner(QStringLiteral("Comprobantes"));
  clAux->pfsNomFisicoTabla = CalificarConOwner(QStringLiteral("Tmp_Qmb_Comprobantes"));
  cl->pfsNomLogicoTabla = QStringLiteral("Comprobantes");

  CargarCombosComprobante();
  SetVariablesABMLocal();
  // Both controllers read the same row from Comprobantes; clAux differs only in its table name and
  // keys. Each gets a recordset of its own, so they do not share a position or edits.
  const QString query =
      Glob_QMB::PanelComprobante::ConsultaComprobante(cl->pfsNomFisicoTabla, iEjercicio, lCancelacion, lOrden);
  for (ClaseForm* c : {cl, clAux}) {
    c->pfsCamposSELECT = Glob_QMB::PanelComprobante::CamposSelect();
    c->pfsQuery = query;
    auto rs = std::make_shared<plataforma::Recordset>();
    FyG_Nalvo::CargarRecordset(*rs, query);
    c->setPfrecPrincipal(rs);
  }
  CargarControlesLocal();

  ArmadoVentana::AbrirItem(*this, bEditable, RecDatos);

  const plataforma::Recordset* rs = cl->pfrecPrincipal();
  const bool hayFila = rs && rs->abierto() && rs->RecordCount() > 0;
  // The origin types depend on the row's account, so the list has to be in the combo before the
  // row is displayed over it.
  if (hayFila) cargarTiposOrigenFila();
  cl->VisualizarDatosViaControles();
  MostrarCuentaBeneficiario();
  // The caller's receipt number wins over the one in the row. With -1 or 0 the row's own number
  // stays, and if there is one it still counts as received in the next lines: a row with 120 gives
  // bDocuNroRecibido true and iDocuNro 120.
  if (nroDocumento > 0) Mtb[15]->setText(QString::number(nroDocumento));
  bDocuNroRecibido = !Mtb[15]->Text().trimmed().isEmpty();
  if (bDocuNroRecibido) iDocuNro = Func_NalvoGeneral::NvlNumero(Mtb[15]->Text(), QStringLiteral("0")).toLongLong();
  // Taken after the row is displayed, so it is the stored amount before the user touches it.
  dImporteOriginal = Nbx17->Value();
  // Set after the display so that the box agrees with the caller. When adding this is 0 until
  // InicializarNuevoComprobante draws a number.
  Mtb[2]->setText(QString::number(lOrden));

  MostrarModal();

  // Reached once the window is hidden. The recordsets are let go and the pointers cleared before
  // the controllers are freed, so a late activation finds cl null and returns.
  cl->setPfrecPrincipal(nullptr);
  clAux->setPfrecPrincipal(nullptr);
  cl = nullptr;
  clAux = nullptr;
  Func_NalvoGeneral::LiberarClaseForm(controlador_);
  Func_NalvoGeneral::LiberarClaseForm(controladorAux_);
}

void frmComprOrdenPagoItems::SetVariablesABMLocal() {
  cl->pfbHayGrilla = false;
  cl->Version = 2;
  for (ClaseForm* c : {cl, clAux}) RecDatos->NombrarCampos(*c, 20);
  TextfieldsDesc8->setEnabled(false);
}

// The same controls are registered with both controllers, under different key columns. The field
// lists for the INSERT are built last because they rest on this registration.
void frmComprOrdenPagoItems::CargarControlesLocal() {
  RecDatos->RegistrarControles(*cl, kClases, kClaves);
  RecDatos->RegistrarControles(*clAux, kClases, kClavesAux);
  // The beneficiary may be left out only when the supplier is not internal.
  ValidarControles(kVentanaYAutomatica, kAutomaticaYVentana, !ProveedorInternoMaestro());
  for (ClaseForm* c : {cl, clAux}) c->GetCamposINSERT();
  Mtb[8]->setKeysValidos(QStringLiteral("0123456789"));
  if (EstadoABMOriginal == 1) Mtb[5]->raise();
  TextfieldsDesc5->setEnabled(false);
}

void frmComprOrdenPagoItems::PosCargarFormLocal() { CargarCombosComprobante(); }

// Box 2 holds the stored order number when modifying and the freshly drawn one when adding, so
// this must not be asked before one of them is in place.
std::optional<QString> frmComprOrdenPagoItems::ClavePrimariaRegistroLocal() {
  return QStringLiteral("Ejercicio = ") + QString::number(EjercicioActual) + QStringLiteral(" AND Nro_Orden = ") +
         plataforma::literalNumeroTexto(Mtb[2]->Text());
}

void frmComprOrdenPagoItems::CargarCombosComprobante() {
  using Func_NalvoGeneral::CargarComboDesdeTablaOQuery;
  CargarComboDesdeTablaOQuery(*Ctb[9], QString(), false,
                              QStringLiteral("SELECT * FROM ") + CalificarConOwner(QStringLiteral("ENT_BANCARIAS")) +
                                  QStringLiteral(" ORDER BY Descripcion"));
  CargarComboDesdeTablaOQuery(*Ctb[10], QString(), false,
                              QStringLiteral("SELECT num_sucursal, nom_sucursal as descripcion FROM ") +
                                  CalificarConOwner(QStringLiteral("SUC_BANCARIAS")));
  {
    // Clearing and filling would otherwise fire currentIndexChanged and run Cbo_Click(12) as if
    // the user had chosen. The same index, -1, is left at the end so that nothing is preselected.
    QSignalBlocker silencio(Cbo[12]);
    Cbo[12]->clear();
    // Internal debt can be paid only by manual or automatic cheque; otherwise the list comes from
    // the origin types marked for outgoing payments.
    if (bDeudaInterna) {
      controles::agregarItemCombo(*Cbo[12], QStringLiteral("Cheque Manual"), QStringLiteral("CM"));
      controles::agregarItemCombo(*Cbo[12], QStringLiteral("Cheque Automático"), QStringLiteral("CA"));
    } else {
      CargarComboDesdeTablaOQuery(*Cbo[12], QString(), false,
                                  QStringLiteral("SELECT TDO.codigo,ATR.descripcion  FROM ") +
                                      CalificarConOwner(QStringLiteral("tipo_de_origenes")) + QStringLiteral(" TDO,") +
                                      CalificarConOwner(QStringLiteral("asien_tipo_ref")) +
                                      QStringLiteral(" ATR WHERE egreso='S' AND TDO.codigo=ATR.codigo"));
    }
    Cbo[12]->setCurrentIndex(-1);
  }
  {
    QSignalBlocker silencio(Cbo[14]);
    Cbo[14]->clear();
    controles::agregarItemCombo(*Cbo[14], QStringLiteral("Recibo de Pago"), QStringLiteral("REPA"));
    Cbo[14]->setCurrentIndex(-1);
  }
  {
    QSignalBlocker silencio(Cbo[4]);
    Cbo[4]->clear();
    for (const Glob_QMB::TipoBeneficiario& t : Glob_QMB::TiposBeneficiario(false))
      controles::agregarItemCombo(*Cbo[4], t.texto, t.codigo);
    Cbo[4]->setCurrentIndex(-1);
  }
}

// A sequence does not go back when the transaction is rolled back, so a voucher that is drawn and
// then cancelled leaves a gap in the numbers.
long long frmComprOrdenPagoItems::ObtenerNroOrdenComprobante() {
  return Func_NalvoGeneral::ObtenerValorSQL(QStringLiteral("SELECT nextval(") +
                                            plataforma::literalTextoSiempre(
                                                CalificarConOwner(QStringLiteral("nroorden_comprobantes"))) +
                                            QStringLiteral(")"))
      .entero();
}

// Needs an open recordset with a row; ProcesaItem checks that before calling. A null account is
// passed on as empty text.
void frmComprOrdenPagoItems::cargarTiposOrigenFila() {
  const plataforma::Recordset* rs = cl->pfrecPrincipal();
  const plataforma::Valor cuenta = rs->campo(QStringLiteral("cuenta"));
  bool error = false;
  QSignalBlocker silencio(Cbo[12]);
  Glob_QMB::CargarTiposOrigen(*Cbo[12], cuenta.esNulo() ? QString() : cuenta.texto(), *Mtb[13], false, true,
                              sTipoCance == QLatin1String("R"), error, false);
}

// ---------------------------------------------------------------------------
// Activation

void frmComprOrdenPagoItems::Form_Activate() {
  if (!cl) return;
  // The pending mark is consumed before any work, so an activation caused by a message shown below
  // does not start the set-up again.
  const bool primera = activacionPendiente_;
  activacionPendiente_ = false;
  if (!isVisible() || !bEditable || !cl->pfbCargandoForm || !primera) {
    if (isVisible()) setWindowTitle(QStringLiteral("Detalle de ") + cl->pfsNomLogicoTabla);
    if (!primera || !cl->pfbCargandoForm) return;
  } else if (EstadoABMOriginal == 2) {
    if (!cl->SetEstadoABM(kModificando, true, true)) {
      // Hiding ends the modal wait, so a refused state returns the caller to its window without an
      // editor.
      hide();
      return;
    }
    cl->RegistrarAuditoriaDetallada();
    const std::optional<QDate> pago = Dtb[16]->Value();
    // A stored payment date that the calendar accepts is kept. Only a missing or refused one is
    // replaced by today's, and then only if today passes its own check.
    if (!pago || !Func_NalvoCalend::FechaHabilitadaCalendario(*pago, EjercicioActual, false, true)) {
      QDate hoy = Func_NalvoGeneral::FechaServidor(false).date();
      const int anio = int(Func_NalvoGeneral::NvlNumero(Mtb[0]->Text(), QString::number(EjercicioActual)).toLongLong());
      // A failed check ends the loading: the next activation does not ask
      // again, the user cancels or saves what is shown.
      if (!Func_NalvoCalend::FechaValidaParaTarea(hoy, anio, QStringLiteral("CANCE_OOPP"), true)) {
        cl->pfbCargandoForm = false;
        return;
      }
      Dtb[16]->setValue(hoy);
    }
    // The account handed over by the master fills a gap; an account already saved in the voucher
    // is never replaced.
    if (Mtb[8]->Text().isEmpty() && !CuentaInterna.isNull() && !CuentaInterna.toString().isEmpty()) {
      Mtb[8]->setText(CuentaInterna.toString());
      EnterEnCuenta();
    }
    const QString tipo = CodigoCombo(4);
    // For these three beneficiary types the beneficiary's code may not be edited; for the others
    // the box stays as the controller left it.
    if (tipo == QLatin1String("R") || tipo == QLatin1String("E") || tipo == QLatin1String("D"))
      Func_NalvoGeneral::HabilitarControl(*Mtb[5], false);
  } else if (EstadoABMOriginal == 1) {
    if (!cl->SetEstadoABM(kAgregando, true, true)) {
      hide();
      return;
    }
    CompletarDatosCancelacion();
    InicializarNuevoComprobante();
  }
  // The steps above may already have ended the loading; the closing steps must then not run again.
  if (!cl->pfbCargandoForm) return;
  const QString codigo = CodigoCombo(12);
  bNroChequePropuesto = Glob_QMB::EsCheque(codigo);
  // The number box opens only for an editable voucher whose origin type is a cheque. The origin
  // type itself starts locked in all cases.
  Func_NalvoGeneral::HabilitarControl(*Mtb[13], bEditable && bNroChequePropuesto);
  Func_NalvoGeneral::HabilitarControl(RecDatos->Adaptador(12), false);
  cl->pfbCargandoForm = false;
  // For a new voucher the account is loaded a second time, now with the loading flag down, unlike
  // the call in CompletarDatosCancelacion.
  if (EstadoABMOriginal == 1) CargarCuentaPagadora();
}

void frmComprOrdenPagoItems::CompletarDatosCancelacion() {
  // Kept aside and put back, so whatever loading the paying account does to the number does not
  // survive.
  const QString numero = Mtb[13]->Text();
  CargarCuentaPagadora();
  Mtb[13]->setText(numero);
  Mtb[0]->setText(QString::number(iEjercicio));
  Mtb[1]->setText(QString::number(lCancelacion));
  Dtb[16]->setValue(Func_NalvoGeneral::FechaServidor(false).date());
  if (!Mtb[5]->isEnabled() && Mtb[8]->isEnabled()) Func_NalvoGeneral::DarFoco(Mtb[8]);
}

// Fills the starting values of a new voucher. A refused date returns before an order number is
// drawn, so no number of the sequence is spent on it.
void frmComprOrdenPagoItems::InicializarNuevoComprobante() {
  Mtb[0]->setText(QString::number(iEjercicio));
  QDate hoy = Func_NalvoGeneral::FechaServidor(false).date();
  if (!Func_NalvoCalend::FechaValidaParaTarea(hoy, int(Mtb[0]->Text().toLongLong()), QStringLiteral("CANCE_OOPP"), true))
    return;
  TextfieldsDesc8->setText(QString());
  Cbo[4]->setCurrentIndex(controles::indiceComboPorCodigo(*Cbo[4], QStringLiteral("C")));
  Mtb[2]->setText(QString::number(ObtenerNroOrdenComprobante()));
  Mtb[19]->setText(QStringLiteral("1"));
  Dtb[3]->setValue(hoy);
  Dtb[16]->setValue(hoy);
  // All vouchers of a cancellation share the receipt number, so one already known is proposed
  // again. Index 0 is the only entry of that combo, the payment receipt.
  if (bDocuNroRecibido) {
    Mtb[15]->setText(QString::number(iDocuNro));
    Cbo[14]->setCurrentIndex(0);
  }
  Func_NalvoGeneral::DarFoco(Mtb[5]);
  // Comes last, after the defaults, so that entering the account works on a voucher that already
  // has its type, number and dates.
  if (!CuentaInterna.isNull() && !CuentaInterna.toString().isEmpty()) {
    Mtb[8]->setText(CuentaInterna.toString());
    EnterEnCuenta();
  }
}

// ---------------------------------------------------------------------------
// Closing

std::optional<bool> frmComprOrdenPagoItems::CancelarDatosABMLocal(bool MostrarCartel) {
  // Without a controller there is nothing to undo and the window is just hidden. A cancellation
  // the controller refuses returns false and leaves the window open; hiding lets ProcesaItem go on
  // and release everything.
  if (cl && !Func_NalvoABM::CancelarDatosABM(*cl, MostrarCartel, false)) return false;
  hide();
  return true;
}
