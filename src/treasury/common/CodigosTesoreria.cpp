/*
 * Maps currencies to code suffixes, classifies origin types by their first letters and fills the
 * payee and origin combos. CargarTiposOrigen is the centre: it checks the account, reads its
 * currency, builds the currency's codes with SufijoMoneda, queries the matching origin types and
 * lets IndiceOrigenPropuesto pick the selection. OrigenQueSeTermina applies the same rule on
 * automatic cheques when a voucher is about to be saved, so the proposal and the check must agree
 * on what EsChequeAutomatico accepts.
 */
#include "treasury/common/CodigosTesoreria.h"

#include "controls/CajaTextoBase.h"
#include "controls/ItemCombo.h"
#include "forms/Func_NalvoCombos.h"
#include "forms/Func_NalvoGeneral.h"
#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/Globales.h"
#include "treasury/common/ValidacionCuentas.h"

#include <QComboBox>

namespace Glob_QMB {

using Func_NalvoOwner::CalificarConOwner;
using plataforma::literalTexto;

bool EsMonedaTesoreria(int moneda) {
  switch (moneda) {
    case kMonedaPesos:
    case kMonedaPatacones:
    case kMonedaLecop:
    case kMonedaBocanoba:
    case kMonedaBonos55:
    case kMonedaBonos99:
      return true;
    default:
      return false;
  }
}

// The result is joined to a stem to make a full code: currency 9 turns "OB" into "OBP" and 55
// turns it into "OBBONO", while currency 1 leaves "OB" as it is.
QString SufijoMoneda(int moneda) {
  switch (moneda) {
    case kMonedaPatacones:
      return QStringLiteral("P");
    case kMonedaLecop:
      return QStringLiteral("L");
    case kMonedaBocanoba:
      return QStringLiteral("B");
    case kMonedaBonos55:
      return QStringLiteral("BONO");
    case kMonedaBonos99:
      return QStringLiteral("NBOC");
    default:
      return {};
  }
}

// Only the beginning is compared, so codes with a currency suffix such as "CMP" or "CABONO" are
// cheques as well.
bool EsCheque(const QString& origenTipo) {
  return origenTipo.startsWith(kPrefijoChequeManual) || origenTipo.startsWith(kPrefijoChequeAutomatico);
}

QList<TipoBeneficiario> TiposBeneficiario(bool conCri) {
  QList<TipoBeneficiario> tipos = {{QStringLiteral("E"), QStringLiteral("Emb")},
                                   {QStringLiteral("D"), QStringLiteral("Di")},
                                   {QStringLiteral("R"), QStringLiteral("Cre")},
                                   {QStringLiteral("C"), QStringLiteral("Cob")}};
  if (conCri) tipos.append({QStringLiteral("I"), QStringLiteral("Cri")});
  return tipos;
}

void CargarTiposBeneficiario(QComboBox& combo, bool conCri) {
  // Emptied first so that a second call does not list the kinds twice.
  combo.clear();
  for (const TipoBeneficiario& t : TiposBeneficiario(conCri)) controles::agregarItemCombo(combo, t.texto, t.codigo);
}

void CargarTiposOrigen(QComboBox& combo, const QString& cuenta, controles::CajaTextoBase& txtNumero,
                       bool ListaReducida, bool SeleccionarItem, bool SinCheques, bool& HayError,
                       bool PreferirTransferencia) {
  if (cuenta.isEmpty()) return;
  const QString anio = QString::number(EjercicioActual);
  const QString condicionCuenta =
      QStringLiteral(" WHERE ejercicio=") + anio + QStringLiteral(" AND cuenta=") + literalTexto(cuenta);
  const plataforma::Valor banco = Func_NalvoGeneral::ObtenerValorSQL(
      QStringLiteral(" SELECT cta_banco FROM ") + CalificarConOwner(QStringLiteral("lup_cuentas")) + condicionCuenta);
  // Anything but "S" is refused, including an account with no row in the working year if its value
  // reads as empty text.
  if (banco.texto() != QLatin1String("S")) {
    Func_NalvoErrores::MostrarMensajeError(
        QStringLiteral("La cuenta ingresada no es Bancaria o de Movimientos Transitorios."), QStringLiteral("Error"));
    HayError = true;
  }
  // HayError is both input and output and is never set back to false here, so a caller that reuses
  // the variable must clear it before each call.
  if (HayError) return;

  const plataforma::Valor moneda = Func_NalvoGeneral::ObtenerValorSQL(
      QStringLiteral(" SELECT coalesce(moneda,1) FROM ") + CalificarConOwner(QStringLiteral("LUP_CUENTAS")) +
      condicionCuenta);
  const QString sufijo = SufijoMoneda(int(moneda.entero(0)));
  const QString base = QStringLiteral("SELECT TDO.codigo,ATR.descripcion  FROM ") +
                       CalificarConOwner(QStringLiteral("tipo_de_origenes")) + QStringLiteral(" TDO,") +
                       CalificarConOwner(QStringLiteral("asien_tipo_ref")) + QStringLiteral(" ATR");
  const QString orden = QStringLiteral(" ORDER BY ATR.descripcion");
  // Turns a stem into the quoted code for this account's currency; with currency 10, "CM" becomes
  // 'CML'. It holds sufijo by reference and so must not outlive this call.
  auto codigo = [&sufijo](const QString& tallo) { return literalTexto(tallo + sufijo); };

  // This must come before the general query, whose full list leaves out the very "IN" code that is
  // the only one wanted here.
  if (EsCuentaTransitoria(cuenta)) {
    combo.clear();
    Func_NalvoGeneral::CargarComboDesdeTablaOQuery(
        combo, QString(), false,
        base + QStringLiteral(" WHERE TDO.codigo=") + codigo(kPrefijoTransitoria) +
            QStringLiteral(" AND  egreso='S' AND TDO.codigo=ATR.codigo") + orden);
    if (combo.count() > 0) combo.setCurrentIndex(0);
    return;
  }

  // The flag is read from vis_lup_cuentas by cuenta_hijo, not by cuenta as above. Any value other
  // than "S" makes the account a manual one, which offers "CM" cheques.
  const bool automatica =
      Func_NalvoGeneral::ObtenerValorSQL(QStringLiteral("SELECT automatico FROM ") +
                                         CalificarConOwner(QStringLiteral("vis_lup_cuentas")) +
                                         QStringLiteral(" WHERE ejercicio=") + anio +
                                         QStringLiteral(" AND cuenta_hijo=") + literalTexto(cuenta))
          .texto() == QLatin1String("S");
  combo.clear();
  QString sql = base;
  // The parentheses around the OR list are needed because more AND conditions follow; without them
  // the cheque, currency and join conditions would bind to the last alternative only. The full
  // list works the other way round, by exclusion: an automatic account of currency 9 loses 'INP'
  // and 'CMP' and keeps 'CAP'.
  if (ListaReducida)
    sql += QStringLiteral(" WHERE (TDO.codigo=") + codigo(automatica ? kPrefijoChequeAutomatico : kPrefijoChequeManual) +
           QStringLiteral(" OR TDO.codigo='EFP' OR TDO.codigo='BONO' OR TDO.codigo='NO' OR TDO.codigo=") +
           codigo(kPrefijoTransferencia) + QStringLiteral(") ");
  else
    sql += QStringLiteral(" WHERE TDO.codigo<>") + codigo(kPrefijoTransitoria) + QStringLiteral(" AND  egreso='S' AND ") +
           QStringLiteral("TDO.codigo<>") + codigo(automatica ? kPrefijoChequeManual : kPrefijoChequeAutomatico);
  if (SinCheques) sql += QStringLiteral(" AND coalesce(TDO.cheque,'N')='N'");
  // An origin type with no currency counts as 1, as the account does, so the two match. The join
  // with asien_tipo_ref closes both forms of the WHERE.
  sql += QStringLiteral(" AND coalesce(TDO.moneda,1)=") + QString::number(moneda.entero(1)) +
         QStringLiteral(" AND TDO.codigo=ATR.codigo") + orden;
  Func_NalvoGeneral::CargarComboDesdeTablaOQuery(combo, QString(), false, sql);
  txtNumero.setText(QString());
  // A filled list has nothing chosen until the caller asks for an item.
  if (!SeleccionarItem)
    combo.setCurrentIndex(-1);
  else if (PreferirTransferencia)
    combo.setCurrentIndex(controles::indiceComboPorCodigo(combo, kPrefijoTransferencia + sufijo));
  else
    combo.setCurrentIndex(IndiceOrigenPropuesto(combo, kPrefijoTransferencia + sufijo));
}

bool EsChequeAutomatico(const QString& origenTipo) { return origenTipo.startsWith(kPrefijoChequeAutomatico); }

bool OrigenQueSeTermina(const QString& origenTipo, bool elMismo, QWidget* foco) {
  // The voucher's own origin passes before its type is looked at, so an existing voucher that
  // already carries a "CA" type can be saved again unchanged.
  if (elMismo || !EsChequeAutomatico(origenTipo)) return true;
  Func_NalvoErrores::MostrarMensaje(kMensajeChequeAutomaticoSinEmision);
  if (foco) Func_NalvoGeneral::DarFoco(foco);
  return false;
}

// With the items CA, EFP, OB and the transfer "OB", item 0 is an automatic cheque, so 2 is
// returned; without OB in the list the loop gives 1, the EFP. The transfer is preferred only when
// the first item is an automatic cheque: EFP, CA, OB gives 0.
int IndiceOrigenPropuesto(const QComboBox& combo, const QString& transferencia) {
  if (combo.count() == 0) return -1;
  if (!EsChequeAutomatico(controles::codigoItemCombo(combo, 0))) return 0;
  // This program prints no automatic cheque, and one never printed can be
  // neither annulled nor registered as paid: the account's transfer, else
  // the first kind it can carry to the end.
  const int transf = controles::indiceComboPorCodigo(combo, transferencia);
  if (transf >= 0) return transf;
  for (int i = 0; i < combo.count(); ++i)
    if (!EsChequeAutomatico(controles::codigoItemCombo(combo, i))) return i;
  // Only automatic cheques are listed; -1 leaves the combo with nothing selected.
  return -1;
}

}  // namespace Glob_QMB
