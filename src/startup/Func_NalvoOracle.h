#pragma once
// Password transformation and row locks.

#include "platform/Conexion.h"
#include "startup/ClaveBase.h"

#include <QString>

namespace Func_NalvoOracle {

// The password the database knows for a typed one: prefix, the text, the text reversed.
QString ArmarClaveBase(const QString& clave);
QString InvertirTexto(const QString& texto);

// What a row lock came to.
enum class ResultadoBloqueo {
  Bloqueadas,  // the rows are ours until the transaction ends (also when none matched)
  Ocupadas,    // another session holds them
  Fallida,     // any other error, already shown and logged
};

// What the record lock is for. A change that keeps the key takes the rows
// FOR NO KEY UPDATE: a second change, or a deletion, is refused at once,
// while another clerk's save that names the row (a foreign key's check
// takes it FOR KEY SHARE) goes through. A deletion, or a change of the key,
// takes FOR UPDATE, which keeps those references out too.
enum class ModoRegistro {
  Cambio,  // FOR NO KEY UPDATE NOWAIT
  Baja,    // FOR UPDATE NOWAIT
};

// Locks the rows of "SELECT campos FROM tabla WHERE condicion FOR UPDATE
// NOWAIT" (FOR NO KEY UPDATE NOWAIT for a change that keeps the key) on
// `conexion` (the main one by default) without waiting. tabla
// comes owner-qualified; campos and condicion are SQL text whose values the
// caller has escaped. Busy rows show nothing of their own; any other error
// shows its mapped message and is logged; with MostrarCartel any failure is
// followed by message 59. A failure undoes only the lock statement: the
// caller's transaction goes on.
ResultadoBloqueo BloquearFilas(const QString& tabla, const QString& campos, const QString& condicion,
                               bool MostrarCartel, plataforma::Conexion* conexion = nullptr,
                               ModoRegistro modo = ModoRegistro::Baja);

// The family's row lock, with its inverted answer: true when the rows could
// NOT be locked (the caller abandons its operation), false when they are
// locked now.
inline bool BloquearTabla(const QString& tabla, const QString& campos, const QString& condicion,
                          bool MostrarCartel, plataforma::Conexion* conexion = nullptr,
                          ModoRegistro modo = ModoRegistro::Baja) {
  return BloquearFilas(tabla, campos, condicion, MostrarCartel, conexion, modo) != ResultadoBloqueo::Bloqueadas;
}

}  // namespace Func_NalvoOracle
