#pragma once
// Numbered messages from the message table and the mapping of database
// errors to them.

#include "platform/Conexion.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace Func_NalvoErrores {

// Shows message `codigo` of errores_vb with its "@" filled in order; returns
// the pressed button (1..7), or -1 when the message cannot be shown.
int MostrarMensaje(int codigo, const QStringList& parametros = {});
// Shows a literal text in the same box, one "Aceptar" button, critical icon.
int MostrarMensajeError(const QString& mensaje, const QString& titulo);
// Shows the message mapped from the connection's last error (or from
// `numero`), sets UltimoErrorNativo and clears the connection's error. The
// "@" of the message of an application error (SQLSTATE QA...) take the
// values its DETAIL carries, separated by "|".
void TratarErrorBase(plataforma::Conexion* conexion = nullptr, std::optional<int> numero = std::nullopt);
// A connection that is gone (server or network not answering, session
// ended): the first time, one message and the program's orderly end (what
// FijarFinPorConexionPerdida set); afterwards nothing more is shown. True
// when `conexion` is lost.
bool AvisarSiConexionPerdida(plataforma::Conexion& conexion);
bool ConexionPerdida();
void FijarFinPorConexionPerdida(std::function<void()> fin);
void ReiniciarConexionPerdida();  // for tests
// Reports why a connection could not be opened.
void TratarErrorConexion(plataforma::Conexion& conexion);
// The message code for a native error and its "@" value; nullopt if unmapped.
std::optional<std::pair<int, QString>> CodigoMensajeDeError(int nativo);
// Whether the record on the screen is still in `tabla` exactly as it was
// read: its key condition and its unchanged-data condition (empty: none),
// both without the word WHERE, as the window's controller gives them.
bool ExisteRegistroSinCambios(const QString& tabla, const QString& condicionClave,
                              const QString& condicionNoModificados);

}  // namespace Func_NalvoErrores
