#pragma once
// Saving an income document: the numbering of a new document (the DIN
// domain of the year, or the number a collection receipt carries under the
// lock row of its family), the move of the document and its lines from the
// provisional number to the final one, the mark on a regularised document,
// the accounting registration, the observation row and the commit. Each
// step works on the main connection inside the open edit; only the save's
// last step commits, and a failed step rolls the whole edit back.

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

namespace Ingresos {

// The document as users name it: year, type ("DIN", "REDO") and number.
struct ClaveIngreso {
  int ejercicio = 0;
  QString tipo;
  long long nro = 0;

  // "ejercicio='<year>' AND docu_tipo='<type>' AND docu_nro='<number>'", the
  // condition the income windows key their rows with (values escaped).
  QString condicion() const;
};

// The internal number of a new document, from the sequence (0 when it
// cannot be read).
long long NuevoNroOrdenIngreso();

// Whether the document exists; `consulta` receives the count's text (the
// trace and the error log write it).
bool ExisteDocumento(const ClaveIngreso& clave, QString* consulta = nullptr);

// Whether the document has its observation row.
bool ExisteObservacion(const ClaveIngreso& clave);
// Writes the observation as the save needs it: adding (1) inserts a text
// that is not empty; modifying (2) updates, inserts or deletes the row to
// match the text. True when nothing applied or the statement ran.
bool GrabarObservaciones(const ClaveIngreso& clave, const QString& texto, int tipoOperacion);

// The accounting registration of the document: 'A' added, 'M' modified,
// 'B' annulled, as of `fecha`. False after the routine's error was shown.
bool RegistrarIngreso(const ClaveIngreso& clave, QChar operacion, const QDate& fecha);

// Moves a document written under its provisional number (`provisorio`,
// whose internal number is `nroOrden`) to `numero`: a copy of the master row
// under the final number, its clearing lines (keyed by the internal number)
// and its resource lines follow it, and the provisional row is deleted; all
// or none.
// `camposMaestro` is the master's full column list in table order (the
// controller's pfsCamposINSERTTodos; empty is an internal error).
bool CopiarCodigoAuxiliarPorValorSecuenciaLocal(const ClaveIngreso& provisorio, long long nroOrden, long long numero,
                                                 const QString& camposMaestro);

// Marks the regularised document as regularised by `regulador` (state 'R'
// and the regulator's type and number). False, after "No se puede
// actualizar el estado del documento a regularizar", when the update fails
// or finds no document in force.
bool ActualizarDocumentoRegularizado(const ClaveIngreso& regulado, const ClaveIngreso& regulador);

// What a save needs of the window.
struct PedidoGrabacion {
  ClaveIngreso clave;       // the provisional number when adding, the document's when modifying
  long long nroOrden = 0;   // the document's internal number
  bool alta = false;        // adding a new document (else modifying)
  long long nroTipeado = 0; // collection receipt being added: the number the user typed
  QString camposMaestro;    // the master's full column list (controller's pfsCamposINSERTTodos)
  std::optional<ClaveIngreso> regulado;  // a regularising DIN being added: the document it regularises
  QString observacion;      // the observation text as typed
  QDate fecha;              // the save date
  // The DIN of a cancellation: it lives inside the cancellation's open
  // transaction, so nothing is committed and a failed step goes back to the
  // cancellation's "SAVEPOINT DIN" instead of ending the transaction. It
  // keeps no observation.
  bool enCancelacion = false;
  // Writes the window's fields into the master row (the controller's
  // update, without commit); true when it did.
  std::function<bool()> actualizarMaestro;
};

enum class ResultadoGrabacion {
  Grabada,        // committed under `numero`
  Detenida,       // refused before anything was undone: the edit goes on (message shown)
  NumeroUsado,    // collection receipt: the typed number exists; back to the lock's savepoint
  Deshecha,       // a step failed and the whole edit was rolled back
};

struct Grabacion {
  ResultadoGrabacion resultado = ResultadoGrabacion::Detenida;
  long long numero = 0;  // the document's number after a saved one
  bool maestroFallido = false;  // the master update was the step that failed
};

// Saves an other-income document (DIN): a new one takes the next number of
// "QMB\DIN\<working year>" (read without waiting; a busy or unusable domain
// stops the save with the edit intact), moves to it, marks the document it
// regularises, and both are registered ('A' or 'M'), the observation
// written, the domain advanced (a failed advance undoes the save) and the
// whole committed.
// With `enCancelacion` the same steps run without the observation and
// without the commit, and a failed one rolls back to "DIN".
Grabacion GrabarDIN(const PedidoGrabacion& pedido);

// Saves a collection receipt (REDO) under "SAVEPOINT SEMAFORO" and the lock
// row QMB_INGRESOS_REDO: a new one must carry a typed number that no
// document of the year and type has (message 1, back to the savepoint);
// then it moves to it with its catalogue rows, is registered, its
// observation written and the whole committed. A lock held elsewhere stops
// it (message 59) with the edit intact.
Grabacion GrabarREDO(const PedidoGrabacion& pedido);

// The text of the last existence check of a collection receipt's save.
QString ConsultaSeguimiento();

}  // namespace Ingresos
