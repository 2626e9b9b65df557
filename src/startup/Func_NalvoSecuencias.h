#pragma once
// Numbering domains: document and master-record numbers are rows of
// Secuencias, read (normally locked) inside the caller's transaction, used,
// and then advanced by one in that same transaction.

#include "platform/Conexion.h"

#include <QString>
#include <optional>

namespace plataforma {
class Recordset;
}

namespace Func_NalvoSecuencias {

// How the domain's row is read. One value in place of two flags, because
// callers disagree on the sense of the wait flag. The locking modes hold the
// row until the transaction ends, as FOR UPDATE would; they take it with an
// update that leaves the value as it is.
enum class ModoLectura {
  SinBloqueo,               // a plain read
  ParaActualizarConEspera,  // waits while another session holds the row
  ParaActualizarSinEspera,  // NOWAIT: a busy row gives "-1" (message 59) at once
};

// First value and description of a domain created on first use.
struct AltaDominio {
  long long valorInicial = 1;
  QString descripcion;
};

// The domain's current value, trimmed, or "-1" when there is no number to
// use: a missing domain without `alta` (after "No existe Numeración para el
// Ejercicio ..."), a failed or busy read (shown by the SQL layer), or a
// stored value that is not a whole number above zero. Every statement runs
// on `conexion` (the main connection by default); the caller increments on
// the same one before its transaction ends.
QString ObtenerSecuencia(const QString& dominio, ModoLectura modo,
                         const std::optional<AltaDominio>& alta = std::nullopt,
                         plataforma::Conexion* conexion = nullptr);

// Adds one to the domain. A failed statement is shown (followed by
// "Actualización de Valor Dominio de Secuencia Incorrecto "); a domain that
// does not exist updates nothing and shows nothing. True when exactly one
// domain row advanced. After a read with a lock on the same connection,
// with nothing of the transaction undone since, the update cannot fail and
// goes with the connection's next statement (the COMMIT, usually).
bool IncrementarSecuencia(const QString& dominio, plataforma::Conexion* conexion = nullptr);

// Whether a text is a whole number above zero: what ObtenerSecuencia gives
// when it has a number. Callers stop when it is not.
bool EsNumeroValido(const QString& numero);

// The temporary key of a record being added, before its real number: minus
// the user's code, or, for a key column, ten raised to the column's display
// width minus the user's code (widths above 18 count as 18).
long long NumeroProvisorio();
long long NumeroProvisorio(const plataforma::Recordset& rs, int campo);

}  // namespace Func_NalvoSecuencias
