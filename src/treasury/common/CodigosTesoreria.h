#pragma once
// The short codes every movement of money carries (currency, origin type,
// payee kind, document type, status), fixed once for every treasury
// window, and the list of origin types a paying account may use.

#include <QString>
#include <QStringList>

class QComboBox;
class QWidget;

namespace controles {
class CajaTextoBase;
}

namespace Glob_QMB {

// Currencies of treasury accounts (a NULL currency reads as 1).
inline constexpr int kMonedaPesos = 1;
inline constexpr int kMonedaPatacones = 9;
inline constexpr int kMonedaLecop = 10;
inline constexpr int kMonedaBocanoba = 11;
inline constexpr int kMonedaBonos55 = 55;
inline constexpr int kMonedaBonos99 = 99;
// The only currencies an account of the treasury may have.
bool EsMonedaTesoreria(int moneda);
// The suffix a currency adds to the stems "CA", "CM", "OB" and "IN": "P",
// "L", "B", "BONO", "NBOC"; empty for 1 and any other code.
QString SufijoMoneda(int moneda);

// Origin types the system itself names.
inline const QString kOrigenEfectivo = QStringLiteral("EFP");
inline const QString kOrigenEfectivoCaja = QStringLiteral("PEF");
inline const QString kPrefijoChequeAutomatico = QStringLiteral("CA");
inline const QString kPrefijoChequeManual = QStringLiteral("CM");
inline const QString kPrefijoTransferencia = QStringLiteral("OB");
inline const QString kPrefijoTransitoria = QStringLiteral("IN");
// Whether an origin type is a cheque (begins "CM" or "CA").
bool EsCheque(const QString& origenTipo);
// Whether it is an automatic cheque (begins "CA"), which this program does
// not print.
bool EsChequeAutomatico(const QString& origenTipo);
// A voucher about to be saved with `origenTipo`, unless it is the voucher's
// own origin as it was read (`elMismo`): an automatic cheque is refused
// with the message that says why (this program prints none, and one never
// printed can be neither registered as paid nor annulled), the focus on
// `foco`. True when the voucher may be saved with it.
bool OrigenQueSeTermina(const QString& origenTipo, bool elMismo, QWidget* foco);
inline constexpr int kMensajeChequeAutomaticoSinEmision = 9021;

// Payee kinds of a payment voucher (tipo_ben) with the short texts of the
// voucher windows' combo, in their order: "E" Emb, "D" Di, "R" Cre, "C" Cob,
// and with `conCri` (the voucher-annulment window) "I" Cri after them.
struct TipoBeneficiario {
  QString codigo;
  QString texto;
};
QList<TipoBeneficiario> TiposBeneficiario(bool conCri);
void CargarTiposBeneficiario(QComboBox& combo, bool conCri);

// Fills `combo` with the origin types the paying account `cuenta` of the
// working year may use (description and code, ordered by description):
// - not a bank or transitory account of the year: "La cuenta ingresada no
//   es Bancaria o de Movimientos Transitorios." and HayError true, nothing
//   else touched; with HayError already true only that check runs;
// - a transitory account (11128...): exactly "IN" + suffix (paying types
//   only), selected; the number box is left alone;
// - any other account: the paying types of its currency but "IN" + suffix
//   and the cheque kind it does not issue (automatic accounts "CA", the
//   others "CM"); with ListaReducida only its cheque kind, "EFP", "BONO",
//   "NO" and its transfer ("OB" + suffix); with SinCheques no cheque type.
//   The number box is emptied and, with SeleccionarItem, the item that
//   IndiceOrigenPropuesto gives is selected, or with PreferirTransferencia
//   the transfer of its currency (none when the list has none).
// An empty account changes nothing.
void CargarTiposOrigen(QComboBox& combo, const QString& cuenta, controles::CajaTextoBase& txtNumero,
                       bool ListaReducida, bool SeleccionarItem, bool SinCheques, bool& HayError,
                       bool PreferirTransferencia);
// The item of a filled origin list that a payment (a new voucher, or the
// replacement of an annulled one) is proposed: the first, unless it is an
// automatic cheque; then `transferencia` (the account's transfer) when
// listed, else the first item that is no automatic cheque; -1 when none.
int IndiceOrigenPropuesto(const QComboBox& combo, const QString& transferencia);

}  // namespace Glob_QMB
