#pragma once
// The manual reconciliation without its screen: the vouchers of a bank
// account listed into the user's work rows, the two grids' queries, the
// pair check and the marks. The marks are written only by the routines of
// db/schema 6200 (qmb_conciliar_comprobante, qmb_conciliar_linea), which
// reconcile only rows still unreconciled, annul only reconciled ones, and
// refuse with the reason when a row is not as it was listed. None of these
// calls ends the transaction: the window commits or rolls back each command.

#include "platform/Recordset.h"

#include <QDate>
#include <QString>

class QWidget;
#include <optional>
#include <vector>

namespace ConciliacionManual {

// What the filter of the window says.
struct Filtro {
  QDate desde, hasta;
  QString cuentaBancaria;      // empty: every account
  bool fechaRegistro = false;  // the period on the registration date (else the document date)
  bool emitidos = false;       // "Incluye Comprobantes Emitidos"
  bool pagado = false;         // "Pagado", between pagadoDesde and pagadoHasta
  QDate pagadoDesde, pagadoHasta;
  bool conciliados = true;     // "Incluye Movimientos Conciliados"
};

// The user's work rows filled for the filter (QMB_COMPROBANTES_CONCILMANU_V2,
// every value bound). Its error is shown; false when it failed. The window
// commits them at once.
bool CargarComprobantes(const Filtro& f);
// The vouchers grid: the user's work rows in the order of the date kind
// (`vaciar`: none). False when the query failed (shown).
bool AbrirComprobantes(plataforma::Recordset& rs, const Filtro& f, bool vaciar);
// The statement lines of the account in the period, by line date.
bool AbrirLineas(plataforma::Recordset& rs, const Filtro& f, bool vaciar);
// A query whose "?" are bound to `valores` in order (nullopt is NULL), on
// the main connection; its error is shown. False (closed) when it failed.
bool AbrirConValores(plataforma::Recordset& rs, const QString& sql, const std::vector<plataforma::Parametro>& valores);
// The order of the vouchers grid for the date kind.
QString OrdenComprobantes(bool fechaRegistro);

// A voucher row of the grid and a statement line, as the marks need them.
struct Comprobante {
  QString docuTipo, ejercicio, docuNro, cuenta, origenTipo, origenNro;
  std::optional<QString> ingreso, egreso;
};
struct Linea {
  QString numero, orden;
};
Comprobante ComprobanteDe(const plataforma::Recordset& rs);
Linea LineaDe(const plataforma::Recordset& rs);

// Whether the two may be paired: the line's statement is of the voucher's
// bank account, a relation between the line's voucher type and the
// voucher's origin type, and equal amounts on the sides the line's voucher
// type names (the line read as stored).
bool ParValido(const Comprobante& c, const Linea& l);

// The mark on the voucher (and the user's work row): 'A' with the date and
// statement `resumen`, 'M' with the date, 'N' cleared (`resumen` given: the
// statement it must be linked to). The refusal is shown; false then.
bool MarcarComprobante(const Comprobante& c, QChar marca, const QDate& fecha, const std::optional<QString>& resumen);
// Annulling either side of a pair ('A') annuls the other with it (the
// routines do it in the same call); a lone 'M' is annulled alone.
// The pair of `c` and `l` annulled: both must be linked to each other.
bool AnularPar(const Comprobante& c, const Linea& l);
// The mark on the line: 'A' with the date and the voucher's origin (the
// voucher marked first), 'M' with the date, 'N' cleared (`origen` given:
// the voucher it must be paired with).
bool MarcarLinea(const Linea& l, QChar marca, const QDate& fecha, const std::optional<Comprobante>& origen);

// A bank account chosen for a reconciliation: its number at the bank, its
// ledger account, bank, branch and the ledger account's name.
struct CuentaElegida {
  QString nro, cuenta, banco, sucursal, denominacion;
};
// The bank account typed: by its number at the bank (`porNumero`; with
// `cualquierEjercicio` an account of any year's chart, else a physical bank
// account of the working year) or by its ledger account. nullopt when it is
// none.
std::optional<CuentaElegida> CuentaTipeada(const QString& nro, const QString& cuenta, bool porNumero,
                                           bool cualquierEjercicio);
// The bank account chosen in the tree of ledger accounts of the working
// year (starting from `texto`); nullopt when none was chosen. A node without
// bank data gives empty texts.
std::optional<CuentaElegida> CuentaDelArbol(QWidget* padre, const QString& texto);

}  // namespace ConciliacionManual
