// The rules of a payment voucher: the checks before it is saved (date,
// payee, the payee's bank account for transfers, the amount and its
// limits), what choosing an origin type proposes (cheque, origin and
// receipt numbers) and the password that guards the number of an
// automatic cheque.

#include "treasury/payments/frmComprOrdenPagoItems.h"

#include "access/FyG_NalvoDov.h"
#include "controls/AdaptadorComboBox.h"
#include "controls/CodigosTecla.h"
#include "controls/ComboTextBox.h"
#include "controls/DateTimeBox.h"
#include "controls/MyTextBox.h"
#include "controls/numberBox.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoGeneral.h"
#include "lookups/Func_NalvoCalend.h"
#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/Globales.h"
#include "treasury/common/CodigosTesoreria.h"
#include "treasury/common/ParametrosTesoreria.h"
#include "treasury/common/ReglasComprobante.h"
#include "treasury/common/ValidacionCuentas.h"
#include "treasury/payments/frmClaveChequeAuto.h"

#include <QComboBox>

using Func_NalvoGeneral::NvlNumero;
using Func_NalvoGeneral::ObtenerValorSQL;
using Func_NalvoOwner::CalificarConOwner;
using plataforma::Decimal;

namespace {

// Judges the voucher's controls before saving and works out the numbers that go with an origin
// type. DatoValidoLocal sends a control's index to its check, which answers true or false.
// Cbo_Click acts earlier, when a type is chosen: it fills Mtb[13] and sets bNroChequePropuesto,
// which decides in PasoNumero how the number is recorded. validarOrigen is more than a test, since
// it leaves the payee's account item in Mtb[18]. For an automatic cheque the key handlers of
// Mtb[13] ask PuedeCambiarNroChequeAuto first, and bClaveChequeAutoValidada remembers an accepted
// password.
constexpr int kMensajeDebeIngresar = 169;
constexpr int kMensajeBeneficiario = 408;
constexpr int kMensajeCuentaActiva = 388;
constexpr int kMensajeDocumento = 178;
constexpr int kMensajeCasoEspecial = 9005;
// One name serves both the question whether a password is set and the dialog that asks for it, so
// the two cannot drift apart.
const QString kParametroClave = QStringLiteral("PASSWORD_CH_AUTO");

// Always answers false, so that a check can tell the user, place the focus and refuse in a single
// return.
bool falla(QWidget* foco, int mensaje, const QStringList& parametros) {
  Func_NalvoErrores::MostrarMensaje(mensaje, parametros);
  Func_NalvoGeneral::DarFoco(foco);
  return false;
}

}  // namespace

// The answer is never an empty optional: an index without a rule of its own counts as valid.
std::optional<bool> frmComprOrdenPagoItems::DatoValidoLocal(int Index) {
  switch (Index) {
    case 5: return BeneficiarioValido();
    case 12: return validarOrigen();
    case 16: return validarFecha();
    case 17: return validarImporte();
    default: return true;
  }
}

// Needs both boxes because the voucher's date in Dtb[16] is judged together with the registration
// date in Dtb[3].
bool frmComprOrdenPagoItems::validarFecha() { return Glob_QMB::FechaComprobanteValida(*Dtb[16], *Dtb[3]); }

// Goes by the name that was found, not by the code. A code typed without a matching payee leaves
// the name empty and is refused, so the lookup must have run before this check.
bool frmComprOrdenPagoItems::BeneficiarioValido() {
  if (!TextfieldsDesc5->Text().trimmed().isEmpty()) return true;
  return falla(Mtb[5], kMensajeBeneficiario, {QStringLiteral("El beneficiario ingresado"), QStringLiteral("el proveedor")});
}

bool frmComprOrdenPagoItems::validarOrigen() {
  // A voucher kept as it was read (its kind, account and number) is not
  // a new choice of its kind.
  const plataforma::Recordset* leido = cl ? cl->pfrecPrincipal() : nullptr;
  // The tests for an open recordset with a row come first, because the fields are read only after
  // them. Numbers are compared by value, with an empty one as 0: "0012" and "12" are the same
  // voucher number.
  const bool elMismo = EstadoABMOriginal == 2 && leido && leido->abierto() && leido->RecordCount() > 0 &&
                       leido->campo(QStringLiteral("origen_tipo")).texto() == CodigoCombo(12) &&
                       leido->campo(QStringLiteral("cuenta")).texto() == Mtb[8]->Text().trimmed() &&
                       NvlNumero(leido->campo(QStringLiteral("origen_nro")).texto(), QStringLiteral("0")).toDouble() ==
                           NvlNumero(Mtb[13]->Text().trimmed(), QStringLiteral("0")).toDouble();
  if (!Glob_QMB::OrigenQueSeTermina(CodigoCombo(12), elMismo, Cbo[12])) return false;
  // Two characters are enough to tell the family, so "OBP" is treated as "OB". Types outside "OB"
  // and "BS" need no account of the payee and are accepted here.
  const QString prefijo = CodigoCombo(12).left(2);
  if (prefijo != QLatin1String("OB") && prefijo != QLatin1String("BS")) return true;
  const QString tipo = CodigoCombo(4);
  int caja = 0;
  QString tabla, palabra;
  // The payee's kind decides the box that holds his code, the table of his accounts and the word
  // used in messages: "C" takes box 5, "E" box 6 and "R" box 7. Any other kind ends in the
  // internal error below.
  if (tipo == QLatin1String("C")) {
    caja = 5, tabla = QStringLiteral("cuentas_beneficiarios"), palabra = QStringLiteral("beneficiario");
  } else if (tipo == QLatin1String("E")) {
    caja = 6, tabla = QStringLiteral("cuentas_embargos"), palabra = QStringLiteral("embargo");
  } else if (tipo == QLatin1String("R")) {
    caja = 7, tabla = QStringLiteral("cuentas_cesionarios"), palabra = QStringLiteral("cesionario");
  } else {
    Func_NalvoErrores::MostrarMensajeError(QStringLiteral("Error interno. tipo de origen erroneo"), QStringLiteral("Error"));
    return false;
  }
  const QString moneda = monedaCuenta();
  // A transfer without a payee code has no account to go to.
  const QString codigo = Mtb[size_t(caja)]->Text().trimmed();
  // An empty code gives a null value without a query, so the single test below covers both a
  // missing payee and a payee with no active account in this currency.
  const plataforma::Valor item =
      codigo.isEmpty() ? plataforma::Valor()
                       : ObtenerValorSQL(QStringLiteral(" SELECT cod_bce_item FROM ") + CalificarConOwner(tabla) +
                                         QStringLiteral(" WHERE cod_bce= ") + plataforma::literalNumeroTexto(codigo) +
                                         QStringLiteral("   AND coalesce(moneda,1)=") + plataforma::literalNumeroTexto(moneda) +
                                         QStringLiteral(" AND estado='A'"));
  if (item.esNulo()) {
    // Emptied so that the account item of a payee chosen before does not stay with this voucher.
    Mtb[18]->setText(QString());
    Func_NalvoErrores::MostrarMensaje(kMensajeCuentaActiva,
                                      {QStringLiteral("cuentas activas para el ") + palabra + QStringLiteral(" seleccionado")});
    return false;
  }
  Mtb[18]->setText(item.texto());
  // Only the "OB" family also requires an identity number; "BS" is complete once the account is
  // found.
  if (prefijo == QLatin1String("OB")) {
    // An empty code becomes the word NULL, which the two lookups below test for in order to skip
    // their queries.
    const QString beneficiario = plataforma::literalNumeroTexto(Mtb[5]->Text().trimmed());
    const QString tabBen = CalificarConOwner(QStringLiteral("beneficiarios"));
    const long long documento =
        beneficiario == QLatin1String("NULL")
            ? 0
            : ObtenerValorSQL(QStringLiteral(" SELECT coalesce(num_doc21,0) FROM ") + tabBen +
                              QStringLiteral(" WHERE cod_ben=") + beneficiario)
                  .entero();
    // The CUIT's digits without its dashes, 0 when there is none.
    const QString cuit = beneficiario == QLatin1String("NULL")
                             ? QString()
                             : ObtenerValorSQL(QStringLiteral(" SELECT substr(num_doc11,1,2) || substr(num_doc11,4,8) || "
                                                              "substr(num_doc11,13,1) FROM ") +
                                               tabBen + QStringLiteral(" WHERE cod_ben=") + beneficiario)
                                   .texto();
    // The pieces taken are characters 1-2, 4-11 and 13. A value such as 30-12345678-9 becomes
    // 30123456789, and an empty text becomes 0.
    const long long digitos = Decimal::desdeTextoOCero(cuit.trimmed()).parteEntera();
    // One of the two numbers is enough; the voucher is refused only when both are 0.
    if (documento == 0 && digitos == 0) {
      Func_NalvoErrores::MostrarMensaje(
          kMensajeDocumento, {QStringLiteral(" el CUIT (empresa) o el Tipo y Nro. de Documento (persona física) del ") +
                              palabra + QStringLiteral(" seleccionado.")});
      return false;
    }
  }
  return true;
}

bool frmComprOrdenPagoItems::validarImporte() {
  const QString moneda = monedaCuenta();
  const Decimal importe = Nbx17->Value();
  const QString codigo = CodigoCombo(12);
  const bool especial = bCasoEspecialOPInterno;
  // The text returned is the verdict as well: empty means accepted, anything else completes the
  // message shown below. Each row ties a group of origin types to a currency code, the setting for
  // cents and the name to show.
  QString regla = Glob_QMB::ReglaImporteComprobante(
      importe, codigo, moneda, !especial,
      {{{QStringLiteral("OBP"), QStringLiteral("CAP"), QStringLiteral("CMP")}, QStringLiteral("9"),
        Glob_QMB::PermiteCentavosPatacones, QStringLiteral("Patacones")},
       {{QStringLiteral("CAL"), QStringLiteral("CML")}, QStringLiteral("10"), Glob_QMB::PermiteCentavosLecop,
        QStringLiteral("LECOP")},
       {{QStringLiteral("CAB"), QStringLiteral("CMB")}, QStringLiteral("11"), Glob_QMB::PermiteCentavosBocanoba,
        QStringLiteral("BOCANOBA")}});
  // The general limits are tried only while no rule is broken, so at most one is reported. The
  // special case skips them.
  if (regla.isEmpty() && !especial) {
    // A missing maximum has been told (message 360) and sets no limit.
    const std::optional<Decimal> maximo = Glob_QMB::MaxMontoComprobante();
    // The maximum itself is allowed: with a limit of 1000, an amount of 1000 passes and 1000.01
    // does not.
    if (maximo && *maximo < importe) {
      regla = QStringLiteral("un importe menor que el máximo permitido para un comprobante (") +
              maximo->redondeado(0).aTextoPantalla(0, false) + QStringLiteral(")");
    } else if (importe > dImporteOriginal && (CodigoCombo(4) == QLatin1String("D") || !ProveedorInternoMaestro())) {
      // An amount equal to the original passes. The same condition on kind and supplier governs
      // the remainder voucher in Grabar: on a modification, lowering 100 to 70 leaves 30 for
      // another voucher, while raising it is refused here.
      regla = QStringLiteral("un importe menor que el original");
    }
  }
  bool valido = true;
  if (!regla.isEmpty()) {
    Func_NalvoErrores::MostrarMensaje(kMensajeDebeIngresar, {regla});
    // Does not return yet, because the special case below still has to be judged.
    valido = false;
  }
  Func_NalvoGeneral::DarFoco(Nbx17);
  // The special case demands a transitory account and an amount of zero, both together. Its
  // refusal comes after the focus went to the amount, so the focus ends on the account.
  if (especial && (!Glob_QMB::EsCuentaTransitoria(Mtb[8]->Text()) || !importe.esCero()))
    return falla(Mtb[8], kMensajeCasoEspecial, {});
  return valido;
}

// ---------------------------------------------------------------------------
// Choosing an origin type

void frmComprOrdenPagoItems::Cbo_Click(int Index) {
  // Only the origin type matters here, and the form object must exist because the stored row is
  // read through it.
  if (Index != 12 || !cl) return;
  const QString codigo = CodigoCombo(12);
  const QString prefijo = codigo.left(2);
  // While the form loads, nothing is proposed and no stored number is replaced; only the locking
  // of the number's box at the end applies.
  if (!cl->pfbCargandoForm) {
    QString banco, sucursal, nroCuenta, deno;
    if (!ChequearCuenta(false, banco, sucursal, nroCuenta, deno)) {
      // With nothing selected there is no choice to undo, so the user is not bothered with a
      // message.
      if (Cbo[12]->currentIndex() >= 0) {
        Func_NalvoErrores::MostrarMensaje(kMensajeDebeIngresar, {QStringLiteral("una cuenta válida")});
        // Taking the selection back would otherwise announce a change and could bring control here
        // again.
        QSignalBlocker silencio(Cbo[12]);
        Cbo[12]->setCurrentIndex(-1);
        MostrarDatosCuenta(QString(), QString(), QString(), QString());
      }
    } else {
      MostrarDatosCuenta(banco, sucursal, nroCuenta, deno);
      const plataforma::Recordset* rs = cl->pfrecPrincipal();
      const bool hayFila = rs && rs->abierto() && rs->RecordCount() > 0;
      // The stored number may be reused only when an existing voucher keeps its type and has a
      // number. The row is tested before its fields are read.
      const bool mismoTipoGuardado = !cl->IsAgregando() && hayFila &&
                                     rs->campo(QStringLiteral("origen_tipo")).texto() == codigo &&
                                     !rs->campo(QStringLiteral("origen_nro")).esNulo();
      if (Glob_QMB::EsCheque(codigo)) {
        // Cheque numbers belong to an account, so the account must match as well. Choosing the
        // type again on the same account restores the saved cheque; another account gets its next
        // number.
        if (mismoTipoGuardado && rs->campo(QStringLiteral("cuenta")).texto() == Mtb[8]->Text())
          Mtb[13]->setText(rs->campo(QStringLiteral("origen_nro")).texto());
        else
          Mtb[13]->setText(Glob_QMB::ProximoNroCheque(codigo, Mtb[8]->Text(), vectoresCheque, true));
        if (Mtb[13]->Text().isEmpty()) {
          bNroChequePropuesto = false;
          // The other kind of cheque is offered once; a second refusal
          // leaves the choice to the user.
          if (!movidoTrasRechazo_) {
            // Raised around the change of index because the selection's signal can lead back into
            // this method. A second refusal then finds the flag set and does not swap back, which
            // would go on without end.
            movidoTrasRechazo_ = true;
            // From the automatic cheque the other kind is looked for at position 0, and from any
            // other cheque at position 1. This relies on the list's order.
            const int otro = prefijo == Glob_QMB::kPrefijoChequeAutomatico ? 0 : 1;
            // A list with a single entry has no position 1, and selecting the current position
            // again would change nothing.
            if (otro < Cbo[12]->count() && otro != Cbo[12]->currentIndex()) Cbo[12]->setCurrentIndex(otro);
            movidoTrasRechazo_ = false;
          }
          // Leaves before the receipt and the locking of the box, since this type ended without a
          // number.
          return;
        }
        // Tells PasoNumero to record the number against the account's cheques; when false, it
        // updates the sequence of the origin type instead.
        bNroChequePropuesto = true;
      } else {
        if (mismoTipoGuardado) {
          Mtb[13]->setText(rs->campo(QStringLiteral("origen_nro")).texto());
        } else {
          // The call gets a copy, so codigo remains the chosen type for the test that closes the
          // method.
          QString tipo = codigo;
          Mtb[13]->setText(codigo.isEmpty() ? QString() : Glob_QMB::SugerirNroOrigen(EjercicioActual, tipo));
        }
        bNroChequePropuesto = false;
      }
      proponerDocumento();
    }
  }
  // An empty number is read as -1, which lets 0 count as a number. Only "EB" and cheques can then
  // be edited, and only in an editable window.
  const bool conNumero = NvlNumero(Mtb[13]->Text(), QStringLiteral("-1")) != QLatin1String("-1");
  Func_NalvoGeneral::HabilitarControl(
      *Mtb[13], conNumero && bEditable && (codigo == QLatin1String("EB") || Glob_QMB::EsCheque(codigo)));
}

void frmComprOrdenPagoItems::proponerDocumento() {
  // A receipt number that was handed in is not replaced by a proposal; Grabar leaves such a number
  // alone too.
  if (bDocuNroRecibido) return;
  Cbo[14]->setCurrentIndex(0);
  // The receipt the cancellation's vouchers already carry is kept: a saved
  // cancellation's REPA number is never replaced by a new one. Only a
  // cancellation without one gets the next number of the year proposed.
  const plataforma::Valor propio = ObtenerValorSQL(
      QStringLiteral("SELECT max(docu_nro) FROM ") + CalificarConOwner(QStringLiteral("comprobantes")) +
      QStringLiteral(" WHERE ejercicio=") + QString::number(iEjercicio) + QStringLiteral(" AND nro_cance=") +
      QString::number(lCancelacion) + QStringLiteral(" AND docu_nro IS NOT NULL"));
  // In SQL the maximum of no rows is null, so a cancellation without a receipt falls through to
  // the proposal.
  if (!propio.esNulo() && !propio.texto().isEmpty()) {
    Mtb[15]->setText(propio.texto());
    return;
  }
  // If the highest receipt of the year is 41, this proposes 42; a year with none starts at 1.
  Mtb[15]->setText(ObtenerValorSQL(QStringLiteral("SELECT coalesce(max(docu_nro),0) + 1  FROM ") +
                                   CalificarConOwner(QStringLiteral("comprobantes")) +
                                   QStringLiteral(" WHERE Ejercicio = ") + QString::number(EjercicioActual))
                       .texto());
}

// ---------------------------------------------------------------------------
// The automatic cheque's number

void frmComprOrdenPagoItems::Mtb13_KeyDown(int& tecla) {
  // Delete is caught on key down, while typed characters are caught in Mtb13_KeyPress. Setting the
  // key to 0 cancels it, so the number stays whole.
  if (tecla != controles::kTeclaSuprimir || CodigoCombo(12) != Glob_QMB::kPrefijoChequeAutomatico) return;
  if (!PuedeCambiarNroChequeAuto()) tecla = 0;
}

void frmComprOrdenPagoItems::Mtb13_KeyPress(int& tecla) {
  // Enter is let through without a password because it only moves to the next control and leaves
  // the number unchanged.
  if (tecla == controles::kTeclaEnter || CodigoCombo(12) != Glob_QMB::kPrefijoChequeAutomatico) return;
  if (!PuedeCambiarNroChequeAuto()) tecla = 0;
}

// The server is asked whether a password is set before the remembered answer is used, so without
// one the change is refused even after an earlier success.
bool frmComprOrdenPagoItems::PuedeCambiarNroChequeAuto() {
  // The password is a hash on the server; the program only asks whether
  // one is set and lets the server judge what is typed.
  if (!FyG_NalvoDov::HayClaveConfig(QStringLiteral("Quimbalda"), kParametroClave)) {
    Func_NalvoErrores::MostrarMensajeError(
        QStringLiteral("No tiene la Password para poder cambiar el nro de un cheque automático."), QStringLiteral("Error"));
    return false;
  }
  // A password accepted once is not asked for again while this flag stays set; otherwise the
  // dialog would open at every keystroke.
  if (bClaveChequeAutoValidada) return true;
  frmClaveChequeAuto clave(this);
  clave.ProcesaItems(kParametroClave);
  // The result is read after ProcesaItems has returned. A refusal leaves the flag unset, so the
  // next key asks again.
  if (!clave.ClaveCorrecta) return false;
  bClaveChequeAutoValidada = true;
  return true;
}
