#pragma once
// The recording of a new cancellation of any kind: what the cancellation
// windows (payment orders, devolutions, regularisations) share between the
// savepoint of their "Grabar" and its COMMIT. The caller holds the
// savepoint and the QMB_CHEQUES lock; every statement runs in its
// transaction, and a false return means the caller rolls back to its
// savepoint (nothing of the numbering stays).

#include <QString>
#include <QVariant>
#include <functional>

namespace Glob_QMB {
struct VectoresCheque;
}

namespace AltaCancelacion {

// The orders of one kind: their table (owner-qualified) and the columns of
// their number and their state.
struct TablaOrdenes {
  QString tabla;
  QString numero;
  QString estado;
};

struct Datos {
  int anio = 0;                 // the year of the rows (the working year)
  int anioDominio = 0;          // the year of the numbering and the entry (the window's)
  long long provisorio = 0;     // the number the entry was written under
  QString tipo;                 // the kind letter of egresos.tipo_cance
  QString sufijo;               // the kind as the entry routine names it ("", "EA", "Devol", ...)
  TablaOrdenes ordenes;
  QString observaciones;        // bound; at most 250 characters
  QVariant din;                 // the internal-debt income document (null: none)
  bool asiento = true;          // false: the special case, recorded without its entry
};

// Numbers the entry with the next "CANC_OP\<year>" and "REPA\<year>"
// (a busy or failed read, "-1", or a failed increment fails the save),
// moves this user's orders to 'C' (every one taken, while still payable),
// and the vouchers, the DIN and the header from the provisional number to
// the new one; then Agregar_Cancelacion, the entry, the work list deleted,
// `registrarPagado(number)` (may be empty), the last cheque numbers and the
// domain incremented. `numero` receives the number on success.
bool Grabar(const Datos& d, Glob_QMB::VectoresCheque& vectores,
            const std::function<bool(const QString&)>& registrarPagado, QString& numero);

}  // namespace AltaCancelacion
