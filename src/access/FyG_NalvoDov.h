#pragma once
// Access control against the administration system's tables: the login
// checks, the rights on a task and its password, the access audit and the
// other sessions of the same user.

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

class QWidget;

namespace plataforma {
class Conexion;
class Recordset;
}  // namespace plataforma

namespace FyG_NalvoDov {

// ---- Login

// Resolves the owner and the start parameters, then checks the user in
// this system. Shows its own messages.
bool ValidarUsuario(const QString& usuario);
// The user exists, is enabled ('N') and has a menu in `sistema`; sets CodUsuario.
bool VerificarUsuarioSistema(const QString& usuario, const QString& sistema);

// ---- Rights and task passwords

struct Permisos {
  bool acceso = false;
  bool alta = false;
  bool baja = false;
  bool modi = false;
  bool completos() const { return acceso && alta && baja && modi; }
};

// What a task window's controller keeps of the rights.
struct PermisosABM {
  bool acbPermisoAlta = true;
  bool acbPermisoModi = true;
  bool acbPermisoBaja = true;
};

// The user's rights on a task; an unknown task shows message 85 and grants none.
Permisos ObtenerPermisosTarea(const QString& sistema, const QString& usuario, const QString& tarea);
// Without access answers false and touches nothing; with it shows the
// form's CmdAgregar, CmdModificar and CmdBorrar by the rights, and
// CmdConfirmar, CmdAnular and CmdRegistrar only with every right (each
// looked up by name and skipped when missing), and fills the controller's flags.
bool AplicarPermisosForm(QWidget& form, const QString& usuario, const QString& sistema, const QString& tarea,
                         PermisosABM* cl = nullptr);
bool TienePermisosCompletos(const QString& sistema, const QString& usuario, const QString& tarea);

struct DatosTarea {
  bool existe = false;
  bool hayClave = false;
  QString descripcion;
  int nivelAuditoria = 0;  // 0 audited, 1 audited in detail, 2 not audited
};
// `datos` keeps what the caller set for whatever the task does not give.
void ObtenerDatosTarea(const QString& sistema, const QString& tarea, DatosTarea& datos);
// tipo_auditoria to level: NULL and "N" 0, "D" 1, "S" 2; nullopt for any other.
std::optional<int> NivelAuditoriaDe(const QString& tipoAuditoria, bool nulo);

// Asks for the task's password when it has one. A refusal closes the audit
// row with state "R" (unless the task is not audited).
bool SolicitarClaveTarea(bool hayClave, const QString& sistema, const QString& tarea, int nivelAuditoria,
                         const QString& rowidAuditoria, const QString& titulo);
// Whether `clave` is the task's password. The typed text travels only
// ciphered with a one-time key, so no statement, bound value, trace or log
// (the server's included) holds it. The try is committed on the audit
// connection before its outcome is read: the schema counts the wrong ones
// and refuses tries for a while after three (native error 20160, shown).
bool ClaveTareaCorrecta(const QString& sistema, const QString& tarea, const QString& clave);
constexpr int kNativoClaveBloqueada = 20160;
// The same for a password of the configuration (sistema, parameter name),
// kept as a hash that no program user may read; wrong tries count and
// block as a task's do.
bool ClaveConfigCorrecta(const QString& sistema, const QString& parametro, const QString& clave);
// Whether the configuration has a password set for the parameter.
bool HayClaveConfig(const QString& sistema, const QString& parametro);

// A one-time key of the schema (PedirLlaveClave) to send a password with:
// for a task's password, or with neither system nor task for the user's
// new database password.
struct LlaveClave {
  QString id;
  QByteArray llave;  // 32 bytes
};
std::optional<LlaveClave> PedirLlaveClave(plataforma::Conexion& c, const std::optional<QString>& sistema,
                                          const std::optional<QString>& tarea);
// The text ciphered for the schema with `llave`, in hex: byte i XOR byte
// i mod 32 of SHA-256(llave || i / 32 as four bytes, big-endian).
QString CifrarConLlave(const QByteArray& llave, const QString& claro);

// ---- Access audit

// Opens a row for the task on the audit connection (the schema stamps the
// session's user and the time); its id, or "" when it could not be opened.
QString RegistrarEntradaAuditoria(const QString& sistema, const QString& tarea, const QString& usuario);
// Closes one of the user's rows with its counters and state ("N" when none
// is given); refused ("R") and abandoned rows are never changed. An empty
// id writes nothing.
void RegistrarSalidaAuditoria(const QString& rowid, int altas, int bajas, int modis, int impres,
                              const QString& estado = {});
// Marks "A" the rows this user left open from this OS account.
void CerrarAuditoriasPendientes(const QString& usuario, const QString& usuarioWindows);

// ---- Other sessions of the same user

// True when the start-up must stop: another session of the user remains
// (on another computer, or on this one and the user chose not to end it).
bool ExisteOtraSesion(const QString& usuario);
// Ends every session of `sesiones` (fields sid and serial), on a
// connection of its own.
void FinalizarSesiones(plataforma::Recordset& sesiones, const QString& usuario);
// A new connection as `cuenta`; null (after the connection's message) when it fails.
std::unique_ptr<plataforma::Conexion> AbrirConexionVerificador(const QString& cuenta, const QString& clave);
void CerrarConexionVerificador(std::unique_ptr<plataforma::Conexion>& conexion);

// The condition that leaves out this run's own sessions, from the process
// identification of its session: "nro_proceso <> 'P'", or for "A:B" every
// identification beginning with "A:".
QString CondicionProcesoPropio(const QString& proceso);
// The text of message 208 for one session.
QString TextoSesion(const QString& usuario, const QString& usuarioSO, const QString& terminal,
                    const QString& programa);
// This computer as its sessions publish it (what vis_conecciones shows as terminal).
QString TerminalPropia();

}  // namespace FyG_NalvoDov
