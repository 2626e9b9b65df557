#pragma once
// The rules a payment voucher of a cancellation obeys wherever it is
// entered: in the voucher editor of the cancellation and in the annulment
// window that replaces a voucher by another. Who the payee of each kind is
// and where his bank accounts are, the voucher date, the amount limits, the
// paying account's currency, the lock taken before a cheque number of an
// account is recorded and the payee's row a save takes before it reads him
// again.

#include "platform/Decimal.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class QComboBox;
class QObject;

namespace controles {
class ComboTextBox;
class DateTimeBox;
}

namespace Glob_QMB {
struct VectoresCheque;
}

namespace Glob_QMB {

// A payee kind of a voucher (tipo_ben): the index of the code box that
// holds the payee's code in the voucher windows, the payee's table with its
// key and name columns, the table of his bank accounts and the word the
// messages name him by. "C", "D" and "I" are beneficiaries, "E"
// garnishments, "R" assignees.
struct ClaseBeneficiario {
  int caja;
  QString tabla;
  QString columnaCodigo;
  QString columnaNombre;
  QString tablaCuentas;
  QString palabra;  // capitalised: "Beneficiario", "Embargo", "Cesionario"
};
std::optional<ClaseBeneficiario> ClaseDeBeneficiario(const QString& tipoBen);

// The name of payee `codigo` (digits; empty or not a number finds nothing)
// in the table of his kind; empty when there is none.
QString NombrePagador(const ClaseBeneficiario& clase, const QString& codigo);

// Takes the row of payee `codigo` (key column `columnaCodigo` of `tabla`)
// as a foreign key to it does (FOR KEY SHARE), waiting for whoever changes
// it under the row's lock (the payee windows' edit and deactivation, his
// bank accounts' edit) and keeping them out until the transaction ends;
// payments may still update his amounts. What is read after it is what
// they committed. An empty code takes nothing; false, with the error
// shown, when the lock could not be taken.
bool TomarPagador(const QString& tabla, const QString& columnaCodigo, const QString& codigo);

// The currency of `cuenta` in the working year's chart of accounts ("1" when
// it has none or is not there).
QString MonedaCuenta(const QString& cuenta);

// The voucher date: open in the accounting calendar of the working year
// (the calendar's own message) and not later than the registration date
// (message 169, the focus back on the date).
bool FechaComprobanteValida(controles::DateTimeBox& fecha, const controles::DateTimeBox& registro);

// An amount that must carry no cents: the origin types it applies to, the
// account currency and whether the configuration allows cents there, and
// the currency's name for the message.
struct ImporteSinCentavos {
  QStringList tipos;
  QString moneda;
  bool permite;
  QString nombre;
};
// The first amount rule a voucher breaks, as the text of message 169, or
// empty: more than zero (when `exigirPositivo`), cash (`efectivo`: "PEF"
// for payment vouchers, "EFP" for retention vouchers) no more than the
// configured largest cash amount, no cents where `sinCentavos` says so.
QString ReglaImporteComprobante(const plataforma::Decimal& importe, const QString& origenTipo,
                                const QString& moneda, bool exigirPositivo,
                                const std::vector<ImporteSinCentavos>& sinCentavos,
                                const QString& efectivo = QStringLiteral("PEF"));

// Locks the chart-of-accounts row of the paying account `cuenta` of the
// working year, NOWAIT, until the caller's transaction ends, so that one
// user at a time records cheque numbers on it. Busy: message 502, false;
// another failure has been shown, false.
bool BloquearCuentaCheques(const QString& cuenta);

// The lists of a voucher window: the banks and their branches, the paying
// origin types (only the two cheques with `soloCheques`), the one document
// type "REPA" and the payee kinds (with "Cri" when `conCri`); nothing chosen.
void CargarListasComprobante(controles::ComboTextBox& bancos, controles::ComboTextBox& sucursales,
                             QComboBox& origenes, QComboBox& documentos, QComboBox& tipos, bool soloCheques,
                             bool conCri);

// The number of a new voucher, from the sequence nroorden_comprobantes (a
// number drawn is never given back).
long long ProximoNroOrdenComprobante();

// The cancellation window a voucher window works for, reached by name, as
// either cancellation window may be it: whether its supplier is internal
// (its property bProveedorInterno), the cheque-number vectors handed back
// to it (its invokable CopiarVector) and its edit-inactivity timer kept
// from expiring while the user types (its controller's ControlDeTimer).
bool MaestroConProveedorInterno(const QObject* maestro);
void DevolverVectoresAlMaestro(QObject* maestro, const VectoresCheque& vectores);
void ControlDeTimerDelMaestro(QObject* maestro);

}  // namespace Glob_QMB
