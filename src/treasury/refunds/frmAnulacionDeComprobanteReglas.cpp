// What shapes the replacement voucher while the user edits it: the payee
// of its kind, the paying account and its bank data, the origin type with
// the number it proposes, the receipt; and the checks the registry asks the
// window for before "Grabar" registers it.

#include "treasury/refunds/frmAnulacionDeComprobante.h"

#include "controls/AdaptadorComboBox.h"
#include "controls/ComboTextBox.h"
#include "controls/DateTimeBox.h"
#include "controls/ItemCombo.h"
#include "controls/MyTextBox.h"
#include "controls/numberBox.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoGeneral.h"
#include "lookups/Func_NalvoInvocaciones.h"
#include "lookups/frmCtasContables.h"
#include "platform/LiteralSQL.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/Func_NalvoSQL.h"
#include "startup/Globales.h"
#include "treasury/common/CodigosTesoreria.h"
#include "treasury/common/PanelComprobante.h"
#include "treasury/common/ParametrosTesoreria.h"
#include "treasury/common/ReglasComprobante.h"
#include "treasury/common/ValidacionCuentas.h"

#include <QComboBox>

using Func_NalvoGeneral::NvlNumero;
using Func_NalvoGeneral::ObtenerValorSQL;
using Func_NalvoOwner::CalificarConOwner;

namespace {

constexpr int kMensajeDebeIngresar = 169;
constexpr int kMensajeSinCuentaActiva = 388;
constexpr int kMensajeNoEncontrado = 408;

bool esInterno(const QString& tipoBen) { return tipoBen == QLatin1String("D") || tipoBen == QLatin1String("I"); }

// The origin number of a box: its digits, or "-1" when it is empty or not a number.
QString numeroDe(const controles::MyTextBox& caja) { return NvlNumero(caja.Text().trimmed(), QStringLiteral("-1")); }

}  // namespace

// ---------------------------------------------------------------------------
// The payee

void frmAnulacionDeComprobante::AjustarTipoBeneficiario() {
  const QString tipo = CodigoCombo(4);
  // Boxes 5, 6 and 7 share the role of payee, one per group of kinds, so showing one hides the
  // other two. A kind that no branch below names leaves the boxes as they were.
  auto mostrar = [this](int visible) {
    for (int i : {5, 6, 7}) Mtb[size_t(i)]->setVisible(i == visible);
  };
  if (tipo == QLatin1String("E")) {
    mostrar(6);
  } else if (tipo == QLatin1String("C") || tipo == QLatin1String("D")) {
    mostrar(5);
    Func_NalvoGeneral::HabilitarControl(*Mtb[5], true);
  } else if (tipo == QLatin1String("R")) {
    // An assignee's voucher may be redirected to a beneficiary of an
    // internal supplier: only those two kinds are offered.
    {
      // Refilling the list must not run the handlers of the combo on half-built contents. The
      // index is left at -1, so that selecting "R" after the blocker is gone counts as a real
      // change and is signalled.
      QSignalBlocker silencio(Cbo[4]);
      Cbo[4]->clear();
      for (const Glob_QMB::TipoBeneficiario& t : Glob_QMB::TiposBeneficiario(true))
        if (t.codigo == QLatin1String("R") || t.codigo == QLatin1String("I"))
          controles::agregarItemCombo(*Cbo[4], t.texto, t.codigo);
      Cbo[4]->setCurrentIndex(-1);
    }
    mostrar(7);
    Cbo[4]->setCurrentIndex(controles::indiceComboPorCodigo(*Cbo[4], QStringLiteral("R")));
    Func_NalvoGeneral::HabilitarControl(RecDatos->Adaptador(4), true);
  }
  MostrarNombreBeneficiario();
}

// Switching between assignee and internal beneficiary only swaps the visible box. The hidden one
// keeps its text, and the name shown follows the box of the kind now chosen.
void frmAnulacionDeComprobante::Cbo4_Click() {
  const QString tipo = CodigoCombo(4);
  if (tipo == QLatin1String("R")) {
    for (int i : {5, 6, 7}) Mtb[size_t(i)]->setVisible(i == 7);
  } else if (tipo == QLatin1String("I")) {
    for (int i : {5, 6, 7}) Mtb[size_t(i)]->setVisible(i == 5);
    Func_NalvoGeneral::HabilitarControl(*Mtb[5], true);
  }
  MostrarNombreBeneficiario();
}

void frmAnulacionDeComprobante::MostrarNombreBeneficiario() {
  // The kind decides which box holds the payee through `caja`; a kind without a class empties the
  // name instead of leaving the previous one.
  const std::optional<Glob_QMB::ClaseBeneficiario> clase = Glob_QMB::ClaseDeBeneficiario(CodigoCombo(4));
  TextfieldsDesc5->setText(clase ? Glob_QMB::NombrePagador(*clase, Mtb[size_t(clase->caja)]->Text()) : QString());
}

bool frmAnulacionDeComprobante::BeneficiarioDelProveedor() {
  const QString codigo = plataforma::literalNumeroTexto(Mtb[5]->Text().trimmed());
  // A box without a number is accepted: this check judges only a code that was entered. An
  // internal kind is then searched among suppliers of tipo_prov 3, whatever CodProv is; other
  // kinds must belong to CodProv. With CodProv 120 and payee 45 of kind C, a row with cod_prov 120
  // and cod_ben 45 is needed.
  if (codigo == QLatin1String("NULL")) return true;
  const bool interno = esInterno(CodigoCombo(4));
  const QString sql =
      interno ? QStringLiteral("SELECT count(1) FROM ") + CalificarConOwner(QStringLiteral("proveedores")) +
                    QStringLiteral(" P,") + CalificarConOwner(QStringLiteral("beneficiarios")) +
                    QStringLiteral(" B WHERE P.tipo_prov=3  AND P.cod_prov=B.cod_prov AND B.cod_ben=") + codigo
              : QStringLiteral("SELECT count(1) FROM ") + CalificarConOwner(QStringLiteral("beneficiarios")) +
                    QStringLiteral(" WHERE cod_prov=") + QString::number(CodProv) + QStringLiteral(" AND cod_ben=") +
                    codigo;
  if (ObtenerValorSQL(sql, plataforma::Valor(QStringLiteral("0"))).entero() > 0) return true;
  Func_NalvoErrores::MostrarMensaje(kMensajeNoEncontrado,
                                    {QStringLiteral("El beneficiario ingresado"),
                                     interno ? QStringLiteral("los proveedores internos") : QStringLiteral("el proveedor")});
  Func_NalvoGeneral::DarFoco(Mtb[5]);
  return false;
}

// ---------------------------------------------------------------------------
// The paying account

bool frmAnulacionDeComprobante::ValidarCuentaPagadora(bool mostrarMensaje) {
  QString banco, sucursal, nroCuenta, deno;
  bool automatico = false;
  if (!Glob_QMB::ValidarCuenta(Mtb[8]->Text(), banco, sucursal, nroCuenta, deno, mostrarMensaje, true, false,
                               Glob_QMB::kModoListaMonedas, QString(), automatico))
    return false;
  // The bank data are written only once the account is accepted. After a refusal the boxes keep
  // their old contents, and it is the caller that blanks them.
  Ctb[9]->setText(banco);
  Ctb[10]->setText(sucursal);
  Mtb[11]->setText(nroCuenta);
  TextfieldsDesc8->setText(deno);
  return true;
}

// Empties all that was derived from the account, so that no bank, origin type or number of a
// previous account stays beside a new one. The number box stays disabled until Cbo12_Click decides
// again.
void frmAnulacionDeComprobante::BlanquearDatosCuenta() {
  for (controles::ControlEdicion* c :
       {static_cast<controles::ControlEdicion*>(Ctb[9]), static_cast<controles::ControlEdicion*>(Ctb[10]),
        static_cast<controles::ControlEdicion*>(Mtb[11]), static_cast<controles::ControlEdicion*>(TextfieldsDesc8),
        static_cast<controles::ControlEdicion*>(Mtb[13])})
    Func_NalvoGeneral::BlanquearControl(*c);
  {
    // Without the blocker, clearing the list would signal a change of origin type and could start
    // Cbo12_Click in the middle of the blanking.
    QSignalBlocker silencio(Cbo[12]);
    Cbo[12]->clear();
  }
  Func_NalvoGeneral::HabilitarControl(*Mtb[13], false);
}

void frmAnulacionDeComprobante::CargarTiposOrigenCuenta(bool proponer) {
  bool error = false;
  // The selection made while loading is not signalled, so a caller that wants it acted on has to
  // run Cbo12_Click itself, as ProponerTipoOrigen does.
  QSignalBlocker silencio(Cbo[12]);
  Glob_QMB::CargarTiposOrigen(*Cbo[12], Mtb[8]->Text(), *Mtb[13], false, proponer, false, error, false);
}

// The account's list with what a payment from it is proposed, handled as
// if the clerk had chosen it.
void frmAnulacionDeComprobante::ProponerTipoOrigen() {
  CargarTiposOrigenCuenta(true);
  Cbo12_Click();
}

void frmAnulacionDeComprobante::EnterEnCuenta() {
  // Enter checks the account without a message; a refusal shows as blanked bank data.
  if (ValidarCuentaPagadora(false)) {
    ProponerTipoOrigen();
  } else {
    BlanquearDatosCuenta();
    Func_NalvoGeneral::DarFoco(Mtb[8]);
  }
  // Both branches come through here: the account box is set as the current control first, because
  // the next one is sought from it.
  cl->SetControlEditableActual(*Mtb[8]);
  cl->ProximoControlEditable(true, false);
}

void frmAnulacionDeComprobante::CmdConsultar_Click() {
  if (!cl) return;
  QWidget* control = cl->pfControlConsultar.data();
  if (control == Mtb[5]) {
    const QString tipo = CodigoCombo(4);
    int codigo = 0;
    if (esInterno(tipo))
      codigo = Func_NalvoInvocaciones::SeleccionarBeneficiarioPorProveedor(QStringLiteral("Proveedores Internos"));
    else if (tipo == QLatin1String("C"))
      codigo = Func_NalvoInvocaciones::SeleccionarBeneficiarioDeProveedor(QString::number(CodProv),
                                                                        QStringLiteral("Beneficiarios del proveedor"));
    if (codigo != 0) Mtb[5]->setText(QString::number(codigo));
    AjustarTipoBeneficiario();
  } else if (control == Mtb[8]) {
    const QString elegida = Func_NalvoInvocaciones::SeleccionarCuentaBancariaEnArbol(
        new frmCtasContables(this), Mtb[8]->Text(), QString(), true, false, 0, QString());
    // Leaving the tree without a choice changes nothing, neither the account nor its data.
    if (elegida.isEmpty()) return;
    // Only the first nine characters are kept as the account: "123456789012" becomes "123456789".
    // A changed text also reaches Mtb_Change, which blanks the old account's data, so the
    // validation has to come after this line.
    Mtb[8]->setText(elegida.left(9));
    if (ValidarCuentaPagadora(true)) {
      // ProponerTipoOrigen ends in Cbo12_Click, which validates the account again and rewrites or
      // blanks this description. The text from the first validation is therefore kept and put
      // back.
      const QString deno = TextfieldsDesc8->Text();
      ProponerTipoOrigen();
      TextfieldsDesc8->setText(deno);
    } else {
      BlanquearDatosCuenta();
      Func_NalvoGeneral::DarFoco(Mtb[8]);
    }
  }
}

void frmAnulacionDeComprobante::Mtb_Change(int Index) {
  ControlDeTimerMaestro();
  if (!cl) return;
  if (Index == 8) {
    // While the form loads, the bank data and origin type come from the voucher, so only the
    // description is looked up. Once loaded, any edit of the account makes those data stale and
    // they are blanked until it is validated again.
    if (cl->pfbCargandoForm)
      TextfieldsDesc8->setText(Func_NalvoSQL::DenominacionCuenta(Mtb[8]->Text(), QStringLiteral("N")));
    else
      BlanquearDatosCuenta();
  } else if (Index >= 5 && Index <= 7) {
    MostrarNombreBeneficiario();
  }
}

void frmAnulacionDeComprobante::Mtb_KeyPress(int Index, int& tecla) {
  if (tecla != 13 || !cl) return;
  // Zeroing the key, received by reference, consumes the Enter. The account box then leaves
  // through EnterEnCuenta, which advances by itself, hence the early return.
  tecla = 0;
  if (Index == 8) {
    EnterEnCuenta();
    return;
  }
  cl->SetControlEditableActual(*Mtb[size_t(Index)]);
  cl->ProximoControlEditable(true, false);
}

// ---------------------------------------------------------------------------
// The origin type

void frmAnulacionDeComprobante::Cbo12_Click() {
  // Works out the number that goes with the chosen type. The account is validated first, since a
  // cheque number depends on it and on the window's cheque vectors; other types take theirs from
  // the numbering of the current year.
  if (!cl) return;
  const QString codigo = CodigoCombo(12);
  if (ValidarCuentaPagadora(false)) {
    if (Glob_QMB::EsCheque(codigo)) {
      Mtb[13]->setText(Glob_QMB::ProximoNroCheque(codigo, Mtb[8]->Text(), vectoresCheque, true));
      if (Mtb[13]->Text().isEmpty()) {
        // The account issues the other kind of cheque: the list moves once
        // to the first item (for an automatic cheque) or the second.
        bEsCheque = false;
        const int otro = codigo.startsWith(Glob_QMB::kPrefijoChequeAutomatico) ? 0 : 1;
        // The move needs a list long enough and a position that is not already the current one. A
        // refused automatic cheque at position 1 goes to 0; at position 0 it stays, with the
        // number empty.
        if (!movidoTrasRechazo_ && otro < Cbo[12]->count() && otro != Cbo[12]->currentIndex()) {
          // Changing the index runs this handler again. The flag stops that inner run from moving
          // back if it is refused too, which would bounce between the two kinds without end. The
          // inner run sets number and editability itself, so the outer one just returns.
          movidoTrasRechazo_ = true;
          Cbo[12]->setCurrentIndex(otro);
          movidoTrasRechazo_ = false;
        }
        return;
      }
      bEsCheque = true;
    } else {
      // The call gets a copy, so `codigo` still holds the chosen type for the test at the end.
      QString tipo = codigo;
      Mtb[13]->setText(codigo.isEmpty() ? QString() : Glob_QMB::SugerirNroOrigen(EjercicioActual, tipo));
      bEsCheque = false;
    }
    ProponerDocumento();
  } else if (Cbo[12]->currentIndex() >= 0) {
    Func_NalvoErrores::MostrarMensaje(kMensajeDebeIngresar, {QStringLiteral("una cuenta válida")});
    {
      // Deselecting without a signal keeps the refusal from starting this handler a second time.
      QSignalBlocker silencio(Cbo[12]);
      Cbo[12]->setCurrentIndex(-1);
    }
    for (controles::ControlEdicion* c :
         {static_cast<controles::ControlEdicion*>(Ctb[9]), static_cast<controles::ControlEdicion*>(Ctb[10]),
          static_cast<controles::ControlEdicion*>(Mtb[11]), static_cast<controles::ControlEdicion*>(TextfieldsDesc8)})
      Func_NalvoGeneral::BlanquearControl(*c);
  }
  // The number can be typed only in an editable window, when one was proposed and the type is a
  // manual cheque or starts with "EB". An automatic cheque with number 15 proposed shows it
  // disabled.
  const bool conNumero = numeroDe(*Mtb[13]) != QLatin1String("-1");
  Func_NalvoGeneral::HabilitarControl(
      *Mtb[13], bEditable && conNumero &&
                    (codigo.startsWith(Glob_QMB::kPrefijoChequeManual) || codigo.startsWith(QLatin1String("EB"))));
}

void frmAnulacionDeComprobante::ProponerDocumento() {
  if (bHayDocumento) return;
  Cbo[14]->setCurrentIndex(0);
  // Takes the highest receipt number of the current year plus one: after 41 comes 42, and a year
  // without vouchers starts at 1.
  Mtb[15]->setText(ObtenerValorSQL(QStringLiteral("SELECT coalesce(max(docu_nro),0) + 1  FROM ") +
                                   CalificarConOwner(QStringLiteral("comprobantes")) +
                                   QStringLiteral(" WHERE Ejercicio = ") + QString::number(EjercicioActual))
                       .texto());
}

// ---------------------------------------------------------------------------
// The checks of the registry's hook

std::optional<bool> frmAnulacionDeComprobante::DatoValidoLocal(int Index) {
  // The index is that of the control being checked; controls not listed are accepted without a
  // check.
  switch (Index) {
    case 5: return BeneficiarioDelProveedor();
    case 12: return ValidarOrigen();
    case 16: return Glob_QMB::FechaComprobanteValida(*Dtb[16], *Dtb[3]);
    case 17: return ValidarImporte();
    default: return true;
  }
}

bool frmAnulacionDeComprobante::ValidarOrigen() {
  // The replacement is always a new voucher.
  if (!Glob_QMB::OrigenQueSeTermina(CodigoCombo(12), false, Cbo[12])) return false;
  // Only a transfer needs a payee account, so any other type is settled once its origin is
  // accepted. A payee kind without a class also passes.
  if (CodigoCombo(12) != Glob_QMB::kPrefijoTransferencia) return true;
  const std::optional<Glob_QMB::ClaseBeneficiario> clase = Glob_QMB::ClaseDeBeneficiario(CodigoCombo(4));
  if (!clase) return true;
  // The payee's lowest active account, so that the same one is taken every time.
  const QString codigo = plataforma::literalNumeroTexto(Mtb[size_t(clase->caja)]->Text().trimmed());
  // A payee without a number gives a null item with no query and ends in the same refusal as one
  // without active accounts. With items 2 and 5 active and 1 inactive, the result is 2.
  const plataforma::Valor item =
      codigo == QLatin1String("NULL")
          ? plataforma::Valor()
          : ObtenerValorSQL(QStringLiteral("SELECT min(cod_bce_item) FROM ") + CalificarConOwner(clase->tablaCuentas) +
                            QStringLiteral(" WHERE cod_bce= ") + codigo + QStringLiteral(" AND  estado='A'"));
  if (item.esNulo() || item.texto().isEmpty()) {
    // The item of an earlier payee must not stay in the box after a refusal.
    Mtb[18]->setText(QString());
    Func_NalvoErrores::MostrarMensaje(kMensajeSinCuentaActiva, {QStringLiteral("cuentas activas para el ") +
                                                                    clase->palabra.toLower() +
                                                                    QStringLiteral(" seleccionado")});
    return false;
  }
  Mtb[18]->setText(item.texto());
  return true;
}

bool frmAnulacionDeComprobante::ValidarImporte() {
  // The rule depends on the origin type and on the currency of the paying account. It answers with
  // the text of what must be entered, which goes straight into the message; an empty text means
  // the amount is accepted.
  const QString regla = Glob_QMB::ReglaImporteComprobante(
      Nbx17->Value(), CodigoCombo(12), Glob_QMB::MonedaCuenta(Mtb[8]->Text()), true,
      {{{QStringLiteral("CAP"), QStringLiteral("CMP")}, QStringLiteral("9"), Glob_QMB::PermiteCentavosPatacones,
        QStringLiteral("Patacones")}});
  if (regla.isEmpty()) return true;
  Func_NalvoErrores::MostrarMensaje(kMensajeDebeIngresar, {regla});
  return false;
}
