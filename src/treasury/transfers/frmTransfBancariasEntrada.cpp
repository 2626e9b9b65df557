// The entry of a new transfer voucher: its start, its defaults and
// suggested number, the paying account with its bank data and its origin
// types, the cheque or origin number, the field checks, the cancel and the
// save.

#include "controls/ComboTextBox.h"
#include "controls/DateTimeBox.h"
#include "controls/ItemCombo.h"
#include "controls/MyTextBox.h"
#include "controls/numberBox.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoGeneral.h"
#include "lookups/Func_NalvoCalend.h"
#include "platform/Interaccion.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Globales.h"
#include "treasury/common/CodigosTesoreria.h"
#include "treasury/common/GuardasCancelacion.h"
#include "treasury/common/ValidacionCuentas.h"
#include "treasury/transfers/ComprobantesTransferencia.h"
#include "treasury/transfers/frmTransfBancarias.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace G = Func_NalvoGeneral;
namespace T = ComprobantesTransferencia;
using B = BotonEstandar;

namespace {

// Codes beginning with CA or CM take their number from the account's own cheques through
// ProximoNroCheque; other codes get theirs from SugerirNroOrigen. CP does not match here, which is
// why LimpiarDatosBancarios tests for it separately.
bool esChequeDeLaCuenta(const QString& codigo) {
  return codigo.startsWith(QLatin1String("CA")) || codigo.startsWith(QLatin1String("CM"));
}

}  // namespace

// Starts a new voucher only from the browsing state, and only after the date check and the two
// cancellation guards have passed, so a refusal leaves the window as it was.
void frmTransfBancarias::CmdAgregar_Click() {
  if (!cl || !cl->IsBuscando()) return;
  QDate hoy = G::FechaServidor(false).date();
  if (!Func_NalvoCalend::FechaValidaParaTarea(hoy, Mtb[0]->Text().toInt(), QStringLiteral("CORREC_RECUR"), true))
    return;
  if (!Glob_QMB::SinOtroUsuarioCancelando() || !Glob_QMB::SinCancelacionGuardada()) return;
  // Cbo11_Click returns at once while cargando_ is set, so control changes made by AccionAgregar
  // cannot ask for a cheque or origin number.
  cargando_ = true;
  const bool agregando = cl->AccionAgregar();
  cargando_ = false;
  if (!agregando) return;
  EstadoPosAgregar();
  BloquearObservaciones(false);
  // The dates are set after EstadoPosAgregar because its loop blanks controls 0 to 18, and these
  // two are among them.
  Dtb[1]->setValue(hoy);
  Dtb[10]->setValue(hoy);
}

void frmTransfBancarias::EstadoPosAgregar() {
  cargando_ = true;
  for (int i = 0; i < 19; ++i) G::BlanquearControl(*control(i), 0);
  TextfieldsDesc4->setText(QString());
  TextfieldsDesc5->setText(QString());
  Cbo[13]->setCurrentIndex(0);
  // The year must be in place before SugerirNroDocumento runs, as that method reads it back from
  // this box.
  Mtb[0]->setText(QString::number(EjercicioActual));
  Cbo[2]->setCurrentIndex(0);
  G::HabilitarControl(*control(2), false);
  {
    const QSignalBlocker silencio(Cbo[11]);
    Cbo[11]->setCurrentIndex(-1);
  }
  // Amount, number and date start closed, like the origin type below. EnterEnCuenta opens amount,
  // date and type once the account is accepted; the origin number opens only for a manual cheque.
  for (controles::ControlEdicion* c : {static_cast<controles::ControlEdicion*>(Mtb[12]),
                                       static_cast<controles::ControlEdicion*>(Nbx9),
                                       static_cast<controles::ControlEdicion*>(Dtb[10])})
    G::HabilitarControl(*c, false);
  G::HabilitarControl(*control(11), false);
  EsChequeDeCuenta = false;
  cargando_ = false;
  SugerirNroDocumento();
  G::DarFoco(Mtb[3]);
}

// Does nothing unless a voucher is being added. It lowers cargando_ on its way out, so a caller
// that needs the flag up must raise it again.
void frmTransfBancarias::SugerirNroDocumento() {
  if (!cl || !cl->IsAgregando()) return;
  const long long n = T::SugerirNroDocumento(Mtb[0]->Text().toInt());
  cargando_ = true;
  // A result of 0 or less means there is no number to offer, and the box is left empty rather than
  // showing it.
  Mtb[3]->setText(n > 0 ? QString::number(n) : QString());
  cargando_ = false;
}

// Empties the bank data of an account that no longer holds. The origin type and number go with it
// only when they depend on the account (CP, CA..., CM...); another type keeps its selection and
// number. EnterEnCuenta raises cargando_ around the call, since this method does not.
void frmTransfBancarias::LimpiarDatosBancarios() {
  Ctb[6]->setText(QString());
  Ctb[7]->setText(QString());
  Mtb[8]->setText(QString());
  TextfieldsDesc5->setText(QString());
  const QString tipo = codigoCombo(11);
  if (tipo == QLatin1String("CP") || esChequeDeLaCuenta(tipo)) {
    const QSignalBlocker silencio(Cbo[11]);
    Cbo[11]->setCurrentIndex(-1);
    Mtb[12]->setText(QString());
    G::HabilitarControl(*Mtb[12], false);
    EsChequeDeCuenta = false;
  }
}

// Checks the account typed in Mtb[5] and, if it is good, refreshes bank, branch, account number
// and name from the lookup. On failure the boxes keep their old contents, so clearing them is left
// to the caller. Success leaves cargando_ false whatever it was before.
bool frmTransfBancarias::CuentaValida(bool mostrarMensaje) {
  QString banco, sucursal, nroCuenta, deno;
  bool automatico = false;
  if (!Glob_QMB::ValidarCuenta(Mtb[5]->Text(), banco, sucursal, nroCuenta, deno, mostrarMensaje, true, false,
                               Glob_QMB::kModoListaMonedas, QString(), automatico))
    return false;
  cargando_ = true;
  Ctb[6]->setText(banco);
  Ctb[7]->setText(sucursal);
  Mtb[8]->setText(nroCuenta);
  TextfieldsDesc5->setText(deno);
  cargando_ = false;
  return true;
}

// Refills the origin type list for the current account with its signals blocked, so that loading
// does not count as a choice. ElegirTipoOrigen makes the choice afterwards.
void frmTransfBancarias::TiposOrigenDeCuenta() {
  bool error = false;
  const QSignalBlocker silencio(Cbo[11]);
  Glob_QMB::CargarTiposOrigen(*Cbo[11], Mtb[5]->Text(), *Mtb[12], true, false, false, error, false);
}

// Qt's currentIndexChanged fires only when the index really changes. Blocking it and calling
// Cbo11_Click directly runs the choice exactly once, even if `indice` was already selected. With
// an empty list, index 0 is not below the count of 0 and nothing happens.
void frmTransfBancarias::ElegirTipoOrigen(int indice) {
  if (indice >= Cbo[11]->count()) return;
  {
    const QSignalBlocker silencio(Cbo[11]);
    Cbo[11]->setCurrentIndex(indice);
  }
  Cbo11_Click();
}

void frmTransfBancarias::EnterEnCuenta() {
  if (!CuentaValida(true)) {
    cargando_ = true;
    LimpiarDatosBancarios();
    cargando_ = false;
    G::HabilitarControl(*control(11), false);
    G::HabilitarControl(*Mtb[12], false);
    G::DarFoco(Mtb[5]);
    return;
  }
  // The list has to be filled before its first entry can be chosen, and choosing it also fills in
  // the origin number.
  TiposOrigenDeCuenta();
  G::HabilitarControl(*control(11), true);
  ElegirTipoOrigen(0);
  cl->SetControlEditableActual(*Mtb[5]);
  cl->ProximoControlEditable(true, false);
  G::HabilitarControl(*Nbx9, true);
  G::HabilitarControl(*Dtb[10], true);
}

// Runs the choice of an origin type: it checks the account again without messages, then finds the
// number that suits the type. Numbers are looked up only while adding.
void frmTransfBancarias::Cbo11_Click() {
  if (!cl || cargando_ || cl->pfbCargandoForm) return;
  const QString codigo = codigoCombo(11);
  if (!CuentaValida(false)) {
    if (Cbo[11]->currentIndex() >= 0) {
      Func_NalvoErrores::MostrarMensaje(169, {QStringLiteral("una cuenta válida")});
      const QSignalBlocker silencio(Cbo[11]);
      Cbo[11]->setCurrentIndex(-1);
      cargando_ = true;
      Ctb[6]->setText(QString());
      Ctb[7]->setText(QString());
      Mtb[8]->setText(QString());
      TextfieldsDesc5->setText(QString());
      cargando_ = false;
    }
  } else if (cl->IsAgregando() && !codigo.isEmpty()) {
    if (esChequeDeLaCuenta(codigo)) {
      const QString nro = Glob_QMB::ProximoNroCheque(codigo, Mtb[5]->Text(), vectoresCheque, false);
      // Without a cheque number the choice is undone: the list returns to its first entry and the
      // number stays empty and closed. The blocked signal keeps that return from starting another
      // search, and the early return skips the enabling rule at the end.
      if (nro.isEmpty()) {
        EsChequeDeCuenta = false;
        Mtb[12]->setText(QString());
        const QSignalBlocker silencio(Cbo[11]);
        if (Cbo[11]->count() > 0) Cbo[11]->setCurrentIndex(0);
        G::HabilitarControl(*Mtb[12], false);
        return;
      }
      Mtb[12]->setText(nro);
      EsChequeDeCuenta = true;
    } else {
      QString tipo = codigo;
      Mtb[12]->setText(Glob_QMB::SugerirNroOrigen(EjercicioActual, tipo));
      EsChequeDeCuenta = false;
    }
  }
  // Only a manual cheque's number may be corrected by hand.
  G::HabilitarControl(*Mtb[12], cl->IsAgregando() && codigoCombo(11).startsWith(QLatin1String("CM")) &&
                                    !Mtb[12]->Text().isEmpty());
}

// Checks the fields that have rules of their own here: 3, 4 and 9. The rest are accepted, so a
// rule for another field needs its own case.
std::optional<bool> frmTransfBancarias::DatoValidoLocal(int Index) {
  switch (Index) {
    case 3:
      if (Mtb[3]->Text().trimmed() == QLatin1String("0")) {
        Func_NalvoErrores::MostrarMensajeError(QStringLiteral("El Nro. de Documento no puede ser cero"),
                                               QStringLiteral("Error"));
        G::DarFoco(Mtb[3]);
        return false;
      }
      return true;
    case 4:
      // The beneficiary is judged by the name shown beside the code, so a code with no name counts
      // as missing.
      if (TextfieldsDesc4->Text().trimmed().isEmpty()) {
        Func_NalvoErrores::MostrarMensaje(190, {QStringLiteral("Beneficiario")});
        G::DarFoco(Mtb[4]);
        return false;
      }
      return true;
    case 9:
      // A negative amount is refused here as zero is, never first by the table.
      if (Nbx9->esNulo() || Nbx9->Value() <= plataforma::Decimal()) {
        Func_NalvoErrores::MostrarMensaje(169, {QStringLiteral("un Importe mayor que cero")});
        // The amount stays disabled until an account has been accepted, and focus is moved to it
        // only when it can take it.
        if (Nbx9->isEnabled()) G::DarFoco(Nbx9);
        return false;
      }
      return true;
    default:
      return true;
  }
}

std::optional<bool> frmTransfBancarias::DatosValidosLocal() { return cl->ValidacionDeControles(); }

std::optional<bool> frmTransfBancarias::CancelarDatosABMLocal(bool MostrarCartel) {
  if (!cl) return false;
  if (!cl->AccionCancelarEdicion(MostrarCartel, true, &cl->sesion())) return false;
  // Asks for a voucher numbered -1 with the not-found message turned off, so leaving the entry
  // does not bring up message 279.
  CargarTransferencia(QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("-1"), false);
  BloquearObservaciones(true);
  return true;
}

void frmTransfBancarias::CmdCancel_Click() {
  if (!cl || !cl->IsEditando()) return;
  // The numbers handed out stay until the cancel is confirmed: a "No"
  // keeps the entry and every number already shown in it.
  if (CancelarDatosABMLocal(true).value_or(false)) vectoresCheque.Vaciar();
}

void frmTransfBancarias::CmdGrabar_Click() {
  if (!cl || !cl->IsAgregando()) return;
  QDate hoy = G::FechaServidor(false).date();
  if (!Func_NalvoCalend::FechaValidaParaTarea(hoy, Mtb[0]->Text().toInt(), QStringLiteral("CORREC_RECUR"), true))
    return;
  // No answer counts as valid here, so only an explicit false stops the save.
  if (!DatosValidosLocal().value_or(true)) return;
  T::Transferencia t;
  t.ejercicio = Mtb[0]->Text().toInt();
  t.docuNro = Mtb[3]->Text().toLongLong();
  t.codBen = Mtb[4]->Text().toLongLong();
  t.cuenta = Mtb[5]->Text().trimmed();
  t.banco = Ctb[6]->Text().trimmed();
  t.sucursal = Ctb[7]->Text().trimmed();
  t.cuentaBan = Mtb[8]->Text().trimmed();
  t.importe = Nbx9->Value();
  // An empty date falls back to the server's date read above.
  t.fecha = Dtb[10]->Value().value_or(hoy);
  t.origenTipo = codigoCombo(11);
  t.origenNro = Mtb[12]->Text().trimmed();
  t.observaciones = Mtb[18]->Text();
  t.esChequeDeCuenta = EsChequeDeCuenta;
  // DatoValidoLocal has no case for the origin type, so a missing one is stopped here, before
  // anything is registered.
  if (t.origenTipo.isEmpty()) {
    Func_NalvoErrores::MostrarMensaje(169, {QStringLiteral("un Tipo de Origen")});
    return;
  }
  // SinCambios leaves the entry as it is, and Deshecha leaves it open with fresh numbers where
  // offered. Any other result is treated as saved and goes on to close the entry.
  const T::ResultadoGrabacion r = T::Grabar(t, hoy);
  if (r.resultado == T::Resultado::SinCambios) return;
  if (r.resultado == T::Resultado::Deshecha) {
    // The entry stays; a used number gives way to the next.
    if (!r.nroSugerido.isEmpty()) Mtb[12]->setText(r.nroSugerido);
    if (!r.nroDocumentoSugerido.isEmpty()) Mtb[3]->setText(r.nroDocumentoSugerido);
    return;
  }
  vectoresCheque.Vaciar();
  cl->RegistrarAltaEnAuditoria();
  cargando_ = true;
  cl->SetEstadoABM(kBuscando, true, true);
  cargando_ = false;
  BloquearObservaciones(true);
  // Shows the voucher just saved by the key kept in `t`, which does not depend on what the boxes
  // hold after the change of state.
  CargarTransferencia(QString::number(t.ejercicio), QStringLiteral("TRAN"), QString::number(t.docuNro), true);
  Func_NalvoErrores::MostrarMensaje(414, {r.asiento});
}
