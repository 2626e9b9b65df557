// The paying account and the payee of a voucher: the account typed or
// picked in the tree fills its bank data and the origin types it allows;
// the payee code finds the payee's name and tells whether he has a bank
// account in the paying account's currency.

#include "treasury/payments/frmComprOrdenPagoItems.h"

#include "controls/AdaptadorComboBox.h"
#include "controls/ComboTextBox.h"
#include "controls/DateTimeBox.h"
#include "controls/MyTextBox.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoGeneral.h"
#include "lookups/Func_NalvoCalend.h"
#include "lookups/Func_NalvoInvocaciones.h"
#include "lookups/frmCtasContables.h"
#include "platform/LiteralSQL.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/Globales.h"
#include "treasury/common/CodigosTesoreria.h"
#include "treasury/common/ReglasComprobante.h"
#include "treasury/common/ValidacionCuentas.h"

#include <QComboBox>
#include <QLabel>

using Func_NalvoGeneral::NvlNumero;
using Func_NalvoGeneral::ObtenerValorSQL;
using Func_NalvoOwner::CalificarConOwner;

namespace {

// Passes the paying account in Mtb[8] through ChequearCuenta and spreads the answer over the
// voucher's bank boxes, then over the origin types in Cbo[12]. Enter, the tree and the loading of
// a voucher all take this path. BlanquearDatosCuenta undoes it, emptying the type list and the
// origin number too. On the payee's side a code gives a name in TextfieldsDesc5 and the flag
// bTieneCuentaBancaria, which depends on the paying account's currency, so the account should be
// known first. Cbo[12] is filled with its signals blocked, and Cbo_Click is called by hand
// afterwards where a number must be proposed.
const QString kNoBancaria = QStringLiteral("La cuenta ingresada no es Bancaria o de Movimientos Transitorios.");

}  // namespace

// Only a cancellation of type "P" asks the calendar; the others get false without a query. The day
// tested is the server's, not the workstation's. Enter and the tree both use this answer, so they
// judge an account by the same rule.
bool frmComprOrdenPagoItems::prorrogaSegunTipoCance() const {
  if (sTipoCance != QLatin1String("P")) return false;
  return Func_NalvoCalend::EsFechaProrroga(QStringLiteral("LUP"), EjercicioActual,
                                           Func_NalvoGeneral::FechaServidor(false).date());
}

// Reads the account from Mtb[8] itself, so a caller with a new account must write it there first.
// The four results come back through the references; mostrarMensaje is handed on to ValidarCuenta.
bool frmComprOrdenPagoItems::ChequearCuenta(bool mostrarMensaje, QString& banco, QString& sucursal,
                                            QString& nroCuenta, QString& deno) {
  // Needed only to complete the call; its value is not read afterwards.
  bool automatico = false;
  const bool prorroga = prorrogaSegunTipoCance();
  return Glob_QMB::ValidarCuenta(Mtb[8]->Text(), banco, sucursal, nroCuenta, deno, mostrarMensaje, true, prorroga,
                                 Glob_QMB::kModoListaMonedas, QString(), automatico);
}

// Writes the four descriptive boxes and nothing else. Cbo_Click passes four empty strings to clear
// them while keeping the type list, which BlanquearDatosCuenta would empty.
void frmComprOrdenPagoItems::MostrarDatosCuenta(const QString& banco, const QString& sucursal, const QString& nroCuenta,
                                                const QString& deno) {
  Ctb[9]->setText(banco);
  Ctb[10]->setText(sucursal);
  Mtb[11]->setText(nroCuenta);
  TextfieldsDesc8->setText(deno);
}

void frmComprOrdenPagoItems::Mtb_KeyPress(int Index, int& tecla) {
  if (Index == 13) {
    // The password guard comes before anything else. If it sets the key to 0 the key is swallowed,
    // and the steps below must not see it.
    Mtb13_KeyPress(tecla);
    if (tecla == 0) return;
  }
  // Here 13 is the Enter key, while the 13 above is the index of the origin number's box. Other
  // keys go on unchanged to the control.
  if (tecla != 13 || !cl) return;
  tecla = 0;
  if (Index == 8) {
    EnterEnCuenta();
  } else if (Index == 5) {
    // The name is looked up here as well because MostrarCuentaBeneficiario leaves it alone for
    // type "I".
    BuscarNombreBeneficiario();
    MostrarCuentaBeneficiario();
  }
  // EnterEnCuenta already moves the focus on, so the account's box is left out; otherwise Enter
  // would advance twice.
  if (Index != 8) {
    cl->SetControlEditableActual(*Mtb[size_t(Index)]);
    cl->ProximoControlEditable(true, false);
  }
}

void frmComprOrdenPagoItems::EnterEnCuenta() {
  QString banco, sucursal, nroCuenta, deno;
  if (!ChequearCuenta(false, banco, sucursal, nroCuenta, deno)) {
    BlanquearDatosCuenta();
    Func_NalvoGeneral::DarFoco(Mtb[8]);
  } else {
    MostrarDatosCuenta(banco, sucursal, nroCuenta, deno);
    Func_NalvoGeneral::HabilitarControl(RecDatos->Adaptador(12), true);
    // Index -1 means no type is chosen, and only then is the list loaded. With a type already
    // selected, Enter keeps both the type and its number.
    if (Cbo[12]->currentIndex() < 0) {
      bool error = false;
      {
        // Filling a combo box can change its current index. The blocker keeps that from being
        // announced while the list is incomplete, and its scope ends before Cbo_Click runs.
        QSignalBlocker silencio(Cbo[12]);
        Glob_QMB::CargarTiposOrigen(*Cbo[12], Mtb[8]->Text(), *Mtb[13], false, true, sTipoCance == QLatin1String("R"),
                                    error, false);
      }
      if (error) {
        BlanquearDatosCuenta();
        // BlanquearDatosCuenta leaves the account code standing, so it is cleared separately here.
        Func_NalvoGeneral::BlanquearControl(*Mtb[8]);
        Func_NalvoGeneral::DarFoco(Mtb[8]);
      } else {
        // Called by hand because the change of selection was silenced; this is what proposes the
        // origin number.
        Cbo_Click(12);
      }
    }
  }
  cl->SetControlEditableActual(*Mtb[8]);
  cl->ProximoControlEditable(true, false);
}

void frmComprOrdenPagoItems::CmdConsultar_Click() {
  if (!cl) return;
  QWidget* control = cl->pfControlConsultar.data();
  if (control == Mtb[5]) {
    const int codigo = Func_NalvoInvocaciones::SeleccionarBeneficiarioDeProveedor(QString::number(CodProv),
                                                                                QStringLiteral("Beneficiarios"));
    // Zero means that nobody was picked, and the present payee stays.
    if (codigo == 0) return;
    Mtb[5]->setText(QString::number(codigo));
    // The code must already be in Mtb[5], because this method reads it from the box.
    MostrarCuentaBeneficiario();
    // Looks the name up by code alone and replaces whatever name the previous call has shown.
    TextfieldsDesc5->setText(ObtenerValorSQL(QStringLiteral("SELECT apynom FROM ") +
                                             CalificarConOwner(QStringLiteral("beneficiarios")) +
                                             QStringLiteral(" WHERE cod_ben=") + QString::number(codigo))
                                 .texto());
    cl->SetControlEditableActual(*Mtb[5]);
    cl->ProximoControlEditable(true, false);
  } else if (control == Mtb[8]) {
    const bool prorroga = prorrogaSegunTipoCance();
    const QString elegida = Func_NalvoInvocaciones::SeleccionarCuentaBancariaEnArbol(
        new frmCtasContables(this), Mtb[8]->Text(), QString(), true, prorroga, 0, QString());
    if (!elegida.isEmpty()) {
      // The account code is the first nine characters of what the tree returns; a shorter text is
      // taken whole.
      const QString cuenta = elegida.left(9);
      const QString banco = ObtenerValorSQL(QStringLiteral(" SELECT cta_banco FROM ") +
                                            CalificarConOwner(QStringLiteral("lup_cuentas")) +
                                            QStringLiteral(" WHERE ejercicio= ") + QString::number(EjercicioActual) +
                                            QStringLiteral(" AND cuenta = ") + plataforma::literalTextoSiempre(cuenta))
                                .texto();
      // Anything but "S" in cta_banco is refused before Mtb[8] is touched, so the earlier account
      // remains.
      if (banco != QLatin1String("S")) {
        Func_NalvoErrores::MostrarMensajeError(kNoBancaria, QStringLiteral("Error"));
      } else {
        Mtb[8]->setText(cuenta);
        QString b, s, n, d;
        if (ChequearCuenta(true, b, s, n, d)) {
          MostrarDatosCuenta(b, s, n, d);
          Func_NalvoGeneral::HabilitarControl(RecDatos->Adaptador(12), true);
          bool error = false;
          {
            QSignalBlocker silencio(Cbo[12]);
            // Unlike Enter, a pick in the tree reloads the types even when one was already
            // selected.
            Glob_QMB::CargarTiposOrigen(*Cbo[12], cuenta, *Mtb[13], false, true, sTipoCance == QLatin1String("R"),
                                        error, bTieneCuentaBancaria);
          }
          Cbo_Click(12);
          cl->SetControlEditableActual(*Mtb[8]);
          cl->ProximoControlEditable(true, false);
        } else {
          BlanquearDatosCuenta();
          Func_NalvoGeneral::DarFoco(Mtb[8]);
        }
      }
    }
    // Stands outside the test for a pick, so it also runs when the tree returns nothing.
    renovarFechaComprobante();
  }
}

void frmComprOrdenPagoItems::renovarFechaComprobante() {
  QDate hoy = Func_NalvoGeneral::FechaServidor(false).date();
  // The year comes from Mtb[0], with EjercicioActual as the fallback when that box has no number.
  // If the calendar refuses the day, Dtb[16] keeps its date.
  const int anio = int(NvlNumero(Mtb[0]->Text(), QString::number(EjercicioActual)).toLongLong());
  if (Func_NalvoCalend::FechaValidaParaTarea(hoy, anio, QStringLiteral("CANCE_OOPP"), true)) Dtb[16]->setValue(hoy);
}

void frmComprOrdenPagoItems::Mtb_Change(int Index) {
  ControlDeTimerMaestro();
  if (!cl) return;
  if (Index == 8) {
    const QString texto = Mtb[8]->Text();
    // While the form loads, a complete code of nine characters gets its name straight from the
    // chart of accounts, without the full check of the account.
    if (cl->pfbCargandoForm && texto.size() == 9)
      TextfieldsDesc8->setText(
          ObtenerValorSQL(QStringLiteral("SELECT Denominacion FROM ") + CalificarConOwner(QStringLiteral("lup_cuentas")) +
                          QStringLiteral(" WHERE ejercicio=") + QString::number(EjercicioActual) +
                          QStringLiteral(" AND cuenta=") + plataforma::literalTextoSiempre(texto) +
                          QStringLiteral(" AND totalizadora='N'"))
              .texto());
    // An incomplete account makes its derived data stale. With a maximum length of 9, deleting one
    // character leaves 8 and clears them. That empties Mtb[13] too, so further keystrokes do not
    // repeat the work.
    if (texto.size() != Mtb[8]->MaxLength() && !Mtb[13]->Text().isEmpty()) BlanquearDatosCuenta();
  } else if (Index == 5) {
    BuscarNombreBeneficiario();
  }
}

void frmComprOrdenPagoItems::CargarCuentaPagadora() {
  // Marks the whole load. No return stands between here and the reset below, so keep it that way
  // or the flag would remain set.
  bCargandoCuenta = true;
  if (!Mtb[8]->Text().isEmpty()) {
    QString banco, sucursal, nroCuenta, deno;
    if (ChequearCuenta(false, banco, sucursal, nroCuenta, deno)) {
      MostrarDatosCuenta(banco, sucursal, nroCuenta, deno);
      bool error = false;
      {
        QSignalBlocker silencio(Cbo[12]);
        Glob_QMB::CargarTiposOrigen(*Cbo[12], Mtb[8]->Text(), *Mtb[13], false, true, sTipoCance == QLatin1String("R"),
                                    error, false);
      }
      // Only a cheque has its number worked out again on loading; other types do not go through
      // Cbo_Click here.
      if (Glob_QMB::EsCheque(CodigoCombo(12))) Cbo_Click(12);
      Func_NalvoGeneral::DarFoco(Mtb[5]);
    } else {
      BlanquearDatosCuenta();
      Func_NalvoGeneral::DarFoco(Mtb[8]);
    }
  }
  bCargandoCuenta = false;
  Func_NalvoGeneral::DarFoco(Mtb[5]);
}

void frmComprOrdenPagoItems::BlanquearDatosCuenta() {
  // The casts give the text and combo boxes one common base type, which the braced list needs to
  // be iterated.
  for (controles::ControlEdicion* c : {static_cast<controles::ControlEdicion*>(Ctb[9]),
                                       static_cast<controles::ControlEdicion*>(Ctb[10]),
                                       static_cast<controles::ControlEdicion*>(Mtb[11]),
                                       static_cast<controles::ControlEdicion*>(TextfieldsDesc8)})
    Func_NalvoGeneral::BlanquearControl(*c);
  {
    QSignalBlocker silencio(Cbo[12]);
    Cbo[12]->clear();
  }
  Func_NalvoGeneral::BlanquearControl(*Mtb[13]);
  // The number's box stays locked until Cbo_Click finds a type whose number may be edited.
  Func_NalvoGeneral::HabilitarControl(*Mtb[13], false);
}

void frmComprOrdenPagoItems::BuscarNombreBeneficiario() {
  // Without internal debt and without a supplier nothing is asked: the
  // name stays empty, which the save refuses.
  if (!bDeudaInterna && CodProv == 0) {
    TextfieldsDesc5->setText(QString());
    return;
  }
  // An empty code is searched as 0, and only payees in Situacion 'H' count. An empty name is later
  // refused by BeneficiarioValido.
  QString sql = QStringLiteral("SELECT apynom FROM ") + CalificarConOwner(QStringLiteral("beneficiarios")) +
                QStringLiteral(" WHERE cod_ben=") + NvlNumero(Mtb[5]->Text(), QStringLiteral("0")) +
                QStringLiteral("   AND Situacion='H' ");
  // Internal debt accepts any such beneficiary. Otherwise he must belong to the supplier: code 7
  // under supplier 40 asks for cod_ben=7 and cod_prov=40.
  if (!bDeudaInterna) sql += QStringLiteral("   AND cod_prov=") + QString::number(CodProv);
  TextfieldsDesc5->setText(ObtenerValorSQL(sql).texto());
}

QString frmComprOrdenPagoItems::monedaCuenta() const { return Glob_QMB::MonedaCuenta(Mtb[8]->Text()); }

void frmComprOrdenPagoItems::MostrarCuentaBeneficiario() {
  const QString moneda = monedaCuenta();
  // The internal debt's payee is a beneficiary; the kinds this editor
  // offers are those four.
  const QString tipo = CodigoCombo(4);
  // Type "I" has no class here, so the boxes, the name and the flag stay as they are and only the
  // label is written again.
  const std::optional<Glob_QMB::ClaseBeneficiario> clase =
      tipo == QLatin1String("I") ? std::nullopt : Glob_QMB::ClaseDeBeneficiario(tipo);
  if (clase) {
    // Exactly the box of the payee's class remains visible: with caja 6, boxes 5 and 7 are hidden.
    for (int i : {5, 6, 7}) Mtb[size_t(i)]->setVisible(i == clase->caja);
    const QString codigo = Mtb[size_t(clase->caja)]->Text().trimmed();
    if (codigo.isEmpty()) {
      TextfieldsDesc5->setText(QString());
    } else {
      const QString numero = NvlNumero(codigo, QStringLiteral("0"));
      if (clase->caja == 5)
        BuscarNombreBeneficiario();
      else
        TextfieldsDesc5->setText(Glob_QMB::NombrePagador(*clase, numero));
      // An account stored without a currency counts as currency 1. A paying account in currency 1
      // therefore matches 1 and null, while one in currency 2 matches only 2. The default "0"
      // stands for no account.
      const QString cuenta =
          ObtenerValorSQL(QStringLiteral("SELECT num_cuenta FROM ") +
                              CalificarConOwner(clase->tablaCuentas) +
                              QStringLiteral(" WHERE cod_bce=") + numero + QStringLiteral("   AND coalesce(moneda,1)=") +
                              plataforma::literalNumeroTexto(moneda) + QStringLiteral("   AND estado='A'"),
                          plataforma::Valor(QStringLiteral("0")))
              .texto();
      bTieneCuentaBancaria = !cuenta.isEmpty() && cuenta != QLatin1String("0");
      sTituloBeneficiario = clase->palabra;
    }
  }
  // Until a payee class has set its word, the label speaks of a "Beneficiario".
  const QString palabra = sTituloBeneficiario.isEmpty() ? QStringLiteral("Beneficiario") : sTituloBeneficiario;
  lblInformaCuenta->setText(QStringLiteral("El ") + palabra +
                            (bTieneCuentaBancaria ? QStringLiteral(" posee cuenta bancaria.")
                                                  : QStringLiteral(" no posee cuenta bancaria.")));
}
