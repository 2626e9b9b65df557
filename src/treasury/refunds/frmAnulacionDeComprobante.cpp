#include "treasury/refunds/frmAnulacionDeComprobante.h"

#include "controls/AdaptadorComboBox.h"
#include "controls/ComboTextBox.h"
#include "controls/DateTimeBox.h"
#include "controls/MyTextBox.h"
#include "controls/numberBox.h"
#include "forms/ArmadoVentana.h"
#include "forms/ClaseControles.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoABM.h"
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
#include "treasury/common/PanelComprobante.h"
#include "treasury/common/ReglasComprobante.h"

#include <QComboBox>

using controles::numberBox;
using Func_NalvoOwner::CalificarConOwner;

namespace {

// The edit class of each column of the voucher and the key columns: only
// the account, the origin type and the date change (and the payee code,
// which the window opens to the user by its kind); the key is not shown.
constexpr std::array<int, 20> kClases = {
    kInvisible,    kInvisible,    kInvisible,    kSoloEscritura, kSoloEscritura,     kSoloAlta,     kSoloEscritura,
    kSoloEscritura, kAltaYModificacion, kSoloEscritura, kSoloEscritura, kSoloEscritura, kSoloEscritura,
    kSoloEscritura, kAltaYModificacion, kSoloEscritura, kAltaYModificacion, kSoloEscritura, kSoloEscritura,
    kSoloEscritura};
constexpr std::array<bool, 20> kClaves = {true,  false, true,  false, false, false, false, false, false, false,
                                          false, false, false, false, false, false, false, false, false, false};

// The caller's transaction holds what the caller did before opening the
// window; the window's work starts here and "Cancelar" goes back to it.
const QString kSavepointVentana = QStringLiteral("ANULACION_COMPROBANTE");

}  // namespace

frmAnulacionDeComprobante::frmAnulacionDeComprobante(QWidget* padre)
    : ItemComprobante(padre, Glob_QMB::PanelComprobante::Tabulacion::BancoPrimero) {
  setObjectName(QStringLiteral("frmAnulacionDeComprobante"));
  setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
  setWindowTitle(QStringLiteral("Anulación de Comprobantes"));

  ArmarVentana(21);
  connect(Cbo[12], &QComboBox::currentIndexChanged, this, [this] { Cbo12_Click(); });
  connect(Cbo[4], &QComboBox::currentIndexChanged, this, [this] { Cbo4_Click(); });
  connect(Nbx17, &numberBox::Change, this, [this] { ControlDeTimerMaestro(); });
  for (int i : {5, 7, 8}) ConectarControlAConsultar(Mtb[size_t(i)]);
  for (int i : {9, 10}) ConectarControlAConsultar(Ctb[size_t(i)]);

  setKeyPreview(true);
}

frmAnulacionDeComprobante::~frmAnulacionDeComprobante() { cl = nullptr; }

// ---------------------------------------------------------------------------
// The caller, reached by name: either cancellation window may be it.

bool frmAnulacionDeComprobante::ProveedorInternoMaestro() const {
  return Glob_QMB::MaestroConProveedorInterno(maestro_.data());
}

void frmAnulacionDeComprobante::ControlDeTimerMaestro() { Glob_QMB::ControlDeTimerDelMaestro(maestro_.data()); }

void frmAnulacionDeComprobante::CopiarVectorAlMaestro() {
  Glob_QMB::DevolverVectoresAlMaestro(maestro_.data(), vectoresCheque);
}

// ---------------------------------------------------------------------------
// Opening

void frmAnulacionDeComprobante::ProcesaItem(int Ejercicio, qlonglong Cancelacion, qlonglong Orden, bool Editable,
                                            const QStringList& aCuentas, const QStringList& aNros, int tam,
                                            QWidget* frmMaestro, qlonglong codProveedor, qlonglong nroDocumento) {
  iEjercicio = Ejercicio;
  lCancelacion = Cancelacion;
  lOrden = Orden;
  bEditable = Editable;
  CodProv = codProveedor;
  vectoresCheque.aCuentas = aCuentas.isEmpty() ? QStringList{QString()} : aCuentas;
  vectoresCheque.aNros = aNros.isEmpty() ? QStringList{QString()} : aNros;
  vectoresCheque.iCant = std::max(
      0, std::min(tam, int(std::min(vectoresCheque.aCuentas.size(), vectoresCheque.aNros.size())) - 1));
  maestro_ = frmMaestro;
  bBloqueado = false;
  bAnulado = false;
  bHayDocumento = false;

  // Only what the window does is undone by "Cancelar" (or by closing a
  // read-only window, whose proposed numbers are not kept either); the
  // caller's own uncommitted work stays.
  bEnSavepoint = FyG_Nalvo::EjecutarSQL(QStringLiteral("SAVEPOINT ") + kSavepointVentana);

  controlador_ = std::make_unique<ClaseForm>();
  cl = controlador_.get();
  cl->pfbCargandoForm = true;
  cl->setForm(this);
  cl->FormDetalle = this;
  cl->FormMaestro = qobject_cast<VentanaABM*>(frmMaestro);
  // Leaving the last editable control asks 339 (adding) or 340 (modifying).
  cl->SetCodigoErrorAlCancelar(false);
  cl->pfbRefrescarDatosABM = false;
  cl->pfTipoBlanqueoControl = 0;
  cl->Version = 2;
  cl->pfsNomFisicoTabla = CalificarConOwner(QStringLiteral("Comprobantes"));
  cl->pfsNomLogicoTabla = QStringLiteral("Comprobantes");

  CargarListas();
  SetVariablesABMLocal();
  cl->pfsCamposSELECT = Glob_QMB::PanelComprobante::CamposSelect();
  cl->pfsQuery =
      Glob_QMB::PanelComprobante::ConsultaComprobante(cl->pfsNomFisicoTabla, iEjercicio, lCancelacion, lOrden);
  auto rs = std::make_shared<plataforma::Recordset>();
  FyG_Nalvo::CargarRecordset(*rs, cl->pfsQuery);
  cl->setPfrecPrincipal(rs);
  CargarControlesLocal();

  ArmadoVentana::AbrirItem(*this, bEditable, RecDatos);

  const bool hayFila = rs->abierto() && rs->RecordCount() > 0;
  if (hayFila) {
    const plataforma::Valor cuenta = rs->campo(QStringLiteral("cuenta"));
    Mtb[8]->setText(cuenta.esNulo() ? QString() : cuenta.texto());
    CargarTiposOrigenCuenta(false);
    Mtb[13]->setText(QString());
  }
  {
    // The origin type shown is handled once, below, not by its display.
    QSignalBlocker silencio(Cbo[12]);
    cl->VisualizarDatosViaControles();
  }
  // The replacement is proposed the voucher's own kind when the program can
  // carry it to the end on that account; an automatic cheque (or a kind the
  // account no longer lists) gives way to what a new payment is proposed.
  if (hayFila && (Cbo[12]->currentIndex() < 0 || Glob_QMB::EsChequeAutomatico(CodigoCombo(12))))
    ProponerTipoOrigen();
  else
    Cbo12_Click();
  Mtb[0]->setText(QString::number(iEjercicio));

  QDate registro = Func_NalvoGeneral::FechaServidor(false).date();
  const bool abrir = Func_NalvoCalend::FechaValidaParaTarea(
      registro, int(Func_NalvoGeneral::NvlNumero(Mtb[0]->Text(), QString::number(iEjercicio)).toLongLong()),
      QStringLiteral("CANCE_OOPP"), true);
  if (abrir) {
    Dtb[3]->setValue(registro);
    if (nroDocumento > 0) Mtb[15]->setText(QString::number(nroDocumento));
    bHayDocumento = !Mtb[15]->Text().trimmed().isEmpty();
    Mtb[2]->setText(QString::number(lOrden));

    MostrarModal();
  }
  // Whatever the window did without registering the annulment (a refused
  // opening, the numbers it proposed, the voucher's lock) goes; a
  // registered annulment stays for the caller.
  if (bEnSavepoint) {
    if (!bAnulado) FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK TO SAVEPOINT ") + kSavepointVentana);
    FyG_Nalvo::EjecutarSQL(QStringLiteral("RELEASE SAVEPOINT ") + kSavepointVentana);
  }
  bEnSavepoint = false;

  cl->setPfrecPrincipal(nullptr);
  cl = nullptr;
  Func_NalvoGeneral::LiberarClaseForm(controlador_);
}

void frmAnulacionDeComprobante::SetVariablesABMLocal() {
  cl->pfbHayGrilla = false;
  cl->Version = 2;
  RecDatos->NombrarCampos(*cl, 21);
  TextfieldsDesc8->setEnabled(false);
}

void frmAnulacionDeComprobante::CargarControlesLocal() {
  RecDatos->RegistrarControles(*cl, kClases, kClaves);
  // The beneficiary may be left out only when the supplier is not internal.
  ValidarControles(kAutomaticaYVentana, kValidacionVentana, !ProveedorInternoMaestro());
  cl->GetCamposINSERT();
  Mtb[8]->setKeysValidos(QStringLiteral("0123456789"));
  TextfieldsDesc5->setEnabled(false);
}

std::optional<QString> frmAnulacionDeComprobante::ClavePrimariaRegistroLocal() {
  return QStringLiteral("Ejercicio = ") + QString::number(EjercicioActual) + QStringLiteral(" AND nro_cance = ") +
         plataforma::literalNumeroTexto(Mtb[1]->Text()) + QStringLiteral(" AND Nro_Orden = ") +
         plataforma::literalNumeroTexto(Mtb[2]->Text());
}

void frmAnulacionDeComprobante::CargarListas() {
  Glob_QMB::CargarListasComprobante(*Ctb[9], *Ctb[10], *Cbo[12], *Cbo[14], *Cbo[4], false, true);
}

// ---------------------------------------------------------------------------
// Activation

void frmAnulacionDeComprobante::Form_Activate() {
  if (!cl || !isVisible()) return;
  const bool primera = activacionPendiente_ && cl->pfbCargandoForm;
  activacionPendiente_ = false;
  if (primera && bEditable) {
    // Entering the modifying state checks that nobody changed the voucher
    // since it was read and locks it until the caller's transaction ends.
    if (EstadoABMOriginal == kModificando && cl->SetEstadoABM(kModificando, true, true)) {
      bBloqueado = true;
      cl->RegistrarAuditoriaDetallada();
    }
    AjustarTipoBeneficiario();
  } else {
    MostrarClaveComprobante();
  }
  if (!primera) return;
  const QString codigo = CodigoCombo(12);
  bEsCheque = Glob_QMB::EsCheque(codigo);
  Func_NalvoGeneral::HabilitarControl(
      *Mtb[13], bEditable && (codigo.startsWith(QLatin1String("EB")) ||
                              codigo.startsWith(Glob_QMB::kPrefijoChequeManual)));
  setWindowTitle(QStringLiteral("Anulación de Comprobantes"));
  cl->pfbCargandoForm = false;
}

void frmAnulacionDeComprobante::MostrarClaveComprobante() {
  Mtb[0]->setText(QString::number(iEjercicio));
  Mtb[1]->setText(QString::number(lCancelacion));
  Mtb[2]->setText(QString::number(lOrden));
  if (!Mtb[5]->isEnabled() && Mtb[8]->isEnabled()) Func_NalvoGeneral::DarFoco(Mtb[8]);
  setWindowTitle(QStringLiteral("Anulación de ") + cl->pfsNomLogicoTabla);
}

// ---------------------------------------------------------------------------
// Closing

std::optional<bool> frmAnulacionDeComprobante::CancelarDatosABMLocal(bool MostrarCartel) {
  if (cl && !Func_NalvoABM::CancelarDatosABM(*cl, MostrarCartel, false)) return false;
  // Back to where the window started: the annulment attempts and the lock
  // of the voucher go, the caller's own work stays.
  if (bEnSavepoint) FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK TO SAVEPOINT ") + kSavepointVentana);
  hide();
  return true;
}
