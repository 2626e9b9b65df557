/*
 * Decides whether a user gets in and what a task lets them do, and keeps the access audit. Login
 * goes through the configuration, the user's row and the count of menus. Rights come from
 * comparing a task's required levels with the user's. Task and configuration passwords are tried
 * on the server with a one-time key, on the connection that also carries the audit writes. Other
 * sessions of the user are found through vis_conecciones and ended over a separate connection. The
 * functions share global state such as CodUsuario, UsuarioWindows and the open connections.
 */
#include "access/FyG_NalvoDov.h"

#include "access/frmClaveTarea.h"
#include "platform/Entorno.h"
#include "platform/Formularios.h"
#include "platform/Interaccion.h"
#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"

#include <QCryptographicHash>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <utility>

namespace FyG_NalvoDov {

using Func_NalvoErrores::MostrarMensaje;
using Func_NalvoOwner::CalificarConOwner;
using FyG_Nalvo::Cargar_Recordset;
using FyG_Nalvo::CargarRecordset;
using plataforma::literalTextoSiempre;
using plataforma::Recordset;

namespace {

QString texto(const QString& valor) { return literalTextoSiempre(valor); }

// A number that came back from the database, checked before it goes into SQL text.
QString numero(const QString& valor) { return plataforma::literalNumeroTexto(valor); }

}  // namespace

// ---- Login

bool ValidarUsuario(const QString& usuario) {
  if (!Func_NalvoOwner::CargarConfiguracionInicial(usuario)) {
    MostrarMensaje(37);
    return false;
  }
  return VerificarUsuarioSistema(usuario, kSistema);
}

bool VerificarUsuarioSistema(const QString& usuario, const QString& sistema) {
  // The user's row and the count of its menus of this system, in one query.
  Recordset rs;
  Cargar_Recordset(QStringLiteral("SELECT estado_usuario,cod_usuario,(SELECT COUNT(*) FROM ") +
                       CalificarConOwner("usuario_menu") + QStringLiteral(" WHERE usuario=") + texto(usuario) +
                       QStringLiteral(" AND sistema=") + texto(sistema) + QStringLiteral(") FROM ") +
                       CalificarConOwner("usuarios") + QStringLiteral(" WHERE usuario=") + texto(usuario),
                   rs);
  if (!rs.abierto()) return false;
  if (rs.Eof()) {
    MostrarMensaje(123);
    return false;
  }
  // Only state "N" goes on; a null state is refused like any other. This comes before the menu
  // count, so such a user sees message 122 even with no menus.
  if (rs.campo(0).esNulo() || rs.campo(0).texto() != QLatin1String("N")) {
    MostrarMensaje(122);
    return false;
  }
  // Set before the menus are checked, so it keeps this user's code even when message 124 refuses
  // the login.
  CodUsuario = int(rs.campo(1).entero());
  if (rs.campo(2).entero() > 0) return true;
  MostrarMensaje(124);
  return false;
}

// ---- Rights and task passwords

Permisos ObtenerPermisosTarea(const QString& sistema, const QString& usuario, const QString& tarea) {
  // The early returns below hand back this default value, so a failed query, an unknown task and a
  // user without a row look alike to the caller, apart from message 85.
  Permisos p;
  const QString deTarea = QStringLiteral(" WHERE sistema=") + texto(sistema) + QStringLiteral(" AND tarea=") + texto(tarea);
  Recordset requeridos;
  Cargar_Recordset(QStringLiteral("SELECT permiso_acceso,permiso_alta,permiso_baja,permiso_modi,descripcion FROM ") +
                       CalificarConOwner("vis_tareas") + deTarea,
                   requeridos);
  if (!requeridos.abierto()) return p;
  if (requeridos.Eof()) {
    MostrarMensaje(85, {tarea});
    return p;
  }
  // The task's own row for the user replaces all four general levels.
  const QString columnas = QStringLiteral("SELECT permiso_acceso,permiso_alta,permiso_baja,permiso_modi FROM ");
  Recordset niveles;
  Cargar_Recordset(columnas + CalificarConOwner("restricciones_usuario") + deTarea + QStringLiteral(" AND usuario=") +
                       texto(usuario),
                   niveles);
  if (!niveles.abierto()) return p;
  // The user has no row for this task: the same four columns are read from usuarios, so the
  // comparison below works on either source.
  if (niveles.Eof()) {
    Cargar_Recordset(columnas + CalificarConOwner("usuarios") + QStringLiteral(" WHERE usuario=") + texto(usuario),
                     niveles);
    if (!niveles.abierto() || niveles.Eof()) return p;
  }
  // Column c means the same right in both recordsets, so the two column lists must keep their
  // order. A level equal to the required one is enough: 3 against 3 passes, 2 against 3 does not,
  // and a null level of the user is refused.
  auto alcanza = [&](int c) {
    return !niveles.campo(c).esNulo() && niveles.campo(c).entero() >= requeridos.campo(c).entero();
  };
  p.acceso = alcanza(0);
  p.alta = alcanza(1);
  p.baja = alcanza(2);
  p.modi = alcanza(3);
  return p;
}

// User and system come in the opposite order to ObtenerPermisosTarea, and both are QString, so a
// swap would compile. A false result leaves the form's buttons as they were.
bool AplicarPermisosForm(QWidget& form, const QString& usuario, const QString& sistema, const QString& tarea,
                         PermisosABM* cl) {
  const Permisos p = ObtenerPermisosTarea(sistema, usuario, tarea);
  if (!p.acceso) return false;
  auto mostrar = [&form](const char* nombre, bool visible) {
    if (auto* w = plataforma::hijoPorNombre<QWidget>(form, QLatin1String(nombre))) w->setVisible(visible);
  };
  mostrar("CmdAgregar", p.alta);
  mostrar("CmdModificar", p.modi);
  mostrar("CmdBorrar", p.baja);
  if (cl) {
    cl->acbPermisoAlta = p.alta;
    cl->acbPermisoModi = p.modi;
    cl->acbPermisoBaja = p.baja;
  }
  for (const char* nombre : {"CmdConfirmar", "CmdAnular", "CmdRegistrar"}) mostrar(nombre, p.completos());
  return true;
}

bool TienePermisosCompletos(const QString& sistema, const QString& usuario, const QString& tarea) {
  return ObtenerPermisosTarea(sistema, usuario, tarea).completos();
}

std::optional<int> NivelAuditoriaDe(const QString& tipoAuditoria, bool nulo) {
  if (nulo || tipoAuditoria == QLatin1String("N")) return 0;
  if (tipoAuditoria == QLatin1String("D")) return 1;
  if (tipoAuditoria == QLatin1String("S")) return 2;
  // An unknown letter gives no level, and ObtenerDatosTarea then leaves the level already in
  // datos.
  return std::nullopt;
}

void ObtenerDatosTarea(const QString& sistema, const QString& tarea, DatosTarea& datos) {
  Recordset rs;
  Cargar_Recordset(QStringLiteral("SELECT descripcion,tipo_auditoria FROM ") + CalificarConOwner("vis_tareas") +
                       QStringLiteral(" WHERE sistema=") + texto(sistema) + QStringLiteral(" AND tarea=") + texto(tarea),
                   rs);
  // A task that cannot be read changes existe alone; the other fields of datos keep what the
  // caller had in them.
  if (!rs.abierto() || rs.Eof()) {
    datos.existe = false;
    return;
  }
  datos.existe = true;
  datos.descripcion = rs.campo(0).texto();
  if (auto nivel = NivelAuditoriaDe(rs.campo(1).texto(), rs.campo(1).esNulo())) datos.nivelAuditoria = *nivel;

  Recordset clave;
  Cargar_Recordset(QStringLiteral("SELECT ") +
                       CalificarConOwner(QStringLiteral("hayClaveTarea(") + texto(sistema) + ',' + texto(tarea) + ')') +
                       QStringLiteral(" AS hayClave"),
                   clave);
  datos.hayClave = clave.abierto() && !clave.Eof() && clave.campo(QStringLiteral("hayClave")).entero() == 1;
}

bool SolicitarClaveTarea(bool hayClave, const QString& sistema, const QString& tarea, int nivelAuditoria,
                         const QString& rowidAuditoria, const QString& titulo) {
  if (!hayClave) return true;
  frmClaveTarea ventana;
  ventana.Sistema = sistema;
  ventana.Tarea = tarea;
  ventana.setWindowTitle(titulo);
  plataforma::interaccion().ejecutarModal(ventana);
  if (ventana.clave_correcta) return true;
  // The refused entry is closed with zero counts and state "R", except at audit level 2; with an
  // empty rowidAuditoria the call does nothing.
  if (nivelAuditoria != 2) RegistrarSalidaAuditoria(rowidAuditoria, 0, 0, 0, 0, QStringLiteral("R"));
  return false;
}

namespace {

// The audit connection: work there is always committed at once, so a try
// of a password can be committed without touching the business transaction.
plataforma::Conexion& conexionAuditoria() { return conexionOPrincipal(ConexionAuditoria.get()); }

// A value of the first row of a statement run on `c` (errors shown); nullopt
// when it failed or gave no row.
std::optional<plataforma::Valor> valorDe(const QString& sql, plataforma::Conexion& c) {
  Recordset rs;
  Cargar_Recordset(sql, rs, &c);
  if (!rs.abierto() || rs.Eof()) return std::nullopt;
  // May still be a null value: nullopt stands for a failure or no row, so callers test esNulo as
  // well.
  return rs.campo(0);
}

}  // namespace

std::optional<LlaveClave> PedirLlaveClave(plataforma::Conexion& c, const std::optional<QString>& sistema,
                                          const std::optional<QString>& tarea) {
  Recordset rs;
  Cargar_Recordset(QStringLiteral("SELECT id, llave FROM ") +
                       CalificarConOwner(QStringLiteral("PedirLlaveClave(") +
                                         (sistema ? texto(*sistema) : QStringLiteral("NULL")) + ',' +
                                         (tarea ? texto(*tarea) : QStringLiteral("NULL")) + ')'),
                   rs, &c);
  if (!rs.abierto() || rs.Eof()) return std::nullopt;
  LlaveClave l;
  l.id = numero(rs.campo(0).texto());
  l.llave = QByteArray::fromHex(rs.campo(1).texto().toLatin1());
  // fromHex skips characters that are not hex digits, so the length is the test of a whole key: 64
  // digits give the 32 bytes.
  if (l.id == QLatin1String("NULL") || l.llave.size() != 32) return std::nullopt;
  return l;
}

// Each block of 32 bytes is the SHA-256 of the key followed by a block counter, and the text is
// combined with it by XOR. A text of 40 UTF-8 bytes uses counter 0 for bytes 0 to 31 and counter 1
// for bytes 32 to 39, and comes back as 80 hex digits. The same key always gives the same stream,
// so a key must serve for one text only.
QString CifrarConLlave(const QByteArray& llave, const QString& claro) {
  QByteArray datos = claro.toUtf8();
  QByteArray bloque;
  for (int i = 0; i < datos.size(); ++i) {
    if (i % 32 == 0) {
      const quint32 n = quint32(i / 32);
      // Most significant byte first, so block 1 is 0, 0, 0, 1 on any machine; whoever deciphers
      // the text has to count the same way.
      const char cuenta[4] = {char(n >> 24), char(n >> 16), char(n >> 8), char(n)};
      bloque = QCryptographicHash::hash(llave + QByteArray(cuenta, 4), QCryptographicHash::Sha256);
    }
    datos[i] = char(datos[i] ^ bloque[i % 32]);
  }
  return QString::fromLatin1(datos.toHex());
}

namespace {

// A password tried on the server: a one-time key for (sistema, nombre),
// the text ciphered with it and tried by the routine `prueba`, the try
// committed on the audit connection, then its outcome read.
bool ClaveCorrectaEnServidor(const QString& sistema, const QString& nombre, const QString& clave, const char* prueba) {
  plataforma::CursorEspera cursor;
  UltimoErrorNativo = 0;
  plataforma::Conexion& c = conexionAuditoria();
  const auto llave = PedirLlaveClave(c, sistema, nombre);
  if (!llave) return false;
  // The try counts once committed: only then is its outcome given.
  if (!FyG_Nalvo::EjecutarSQLConCommit({QStringLiteral("SELECT ") +
                                        CalificarConOwner(QString::fromLatin1(prueba) + '(' + llave->id + ',' +
                                                          texto(CifrarConLlave(llave->llave, clave)) + ')')},
                                       true, std::nullopt, &c))
    return false;
  const auto correcta =
      valorDe(QStringLiteral("SELECT ") + CalificarConOwner(QStringLiteral("claveTareaCorrecta(") + llave->id + ')'), c);
  return correcta && !correcta->esNulo() && correcta->texto().trimmed() == QLatin1String("1");
}

}  // namespace

bool ClaveTareaCorrecta(const QString& sistema, const QString& tarea, const QString& clave) {
  return ClaveCorrectaEnServidor(sistema, tarea, clave, "ProbarClaveTarea");
}

// Differs from ClaveTareaCorrecta in the routine that makes the try; the outcome is read through
// claveTareaCorrecta in both cases.
bool ClaveConfigCorrecta(const QString& sistema, const QString& parametro, const QString& clave) {
  return ClaveCorrectaEnServidor(sistema, parametro, clave, "ProbarClaveConfig");
}

// Runs over ConexionPrincipal, unlike the password tries, and answers false when the query gives
// no value.
bool HayClaveConfig(const QString& sistema, const QString& parametro) {
  const auto hay = valorDe(QStringLiteral("SELECT ") + CalificarConOwner(QStringLiteral("hayClaveConfig(") + texto(sistema) +
                                                                       ',' + texto(parametro) + ')'),
                           conexionOPrincipal(ConexionPrincipal.get()));
  return hay && !hay->esNulo() && hay->texto().trimmed() == QLatin1String("1");
}

// ---- Access audit (written only through the schema's routines, on the
// audit connection, each committed at once)

namespace {
// The row and its commit in one round trip: the code comes back only when
// the row landed, "" otherwise.
QString sentenciaEntrada(const QString& sistema, const QString& tarea) {
  return QStringLiteral("SELECT ") + CalificarConOwner(QStringLiteral("AuditoriaAbrir(") + texto(sistema) + ',' +
                                                       texto(tarea) + ',' + plataforma::literalTexto(UsuarioWindows) +
                                                       ')');
}

QString codigoEntrada(const Recordset& fila) {
  if (!fila.abierto() || fila.Eof() || fila.campo(0).esNulo()) return {};
  return fila.campo(0).texto();
}
}  // namespace

// The third argument is ignored. The code returned is what RegistrarSalidaAuditoria takes later as
// rowid to close this entry.
QString RegistrarEntradaAuditoria(const QString& sistema, const QString& tarea, const QString&) {
  Recordset fila;
  FyG_Nalvo::EjecutarSQLConCommit({sentenciaEntrada(sistema, tarea)}, true, std::nullopt, &conexionAuditoria(), &fila);
  return codigoEntrada(fila);
}

void RegistrarSalidaAuditoria(const QString& rowid, int altas, int bajas, int modis, int impres,
                              const QString& estado) {
  if (rowid.isEmpty()) return;
  const QString id = numero(rowid);
  // A rowid that turns out as NULL names no entry, so no close is sent.
  if (id == QLatin1String("NULL")) return;
  const QString estadoFinal = estado.isEmpty() ? QStringLiteral("N") : estado;
  // The routine takes modis before bajas, the reverse of this function's parameters; both are int,
  // so a mix-up would go unnoticed.
  FyG_Nalvo::EjecutarSQLConCommit(
      {QStringLiteral("SELECT ") +
       CalificarConOwner(QStringLiteral("AuditoriaCerrar(") + id + ',' + texto(estadoFinal) + ',' +
                         QString::number(altas) + ',' + QString::number(modis) + ',' + QString::number(bajas) + ',' +
                         QString::number(impres) + ')')},
      true, std::nullopt, &conexionAuditoria());
}

// On the audit connection, where the audit's rows are written: this run's
// own row comes after the close.
void CerrarAuditoriasPendientes(const QString&, const QString& usuarioWindows) {
  FyG_Nalvo::EjecutarSQLConCommit({QStringLiteral("SELECT ") +
                                   CalificarConOwner(QStringLiteral("AuditoriaAbandonar(") + texto(usuarioWindows) + ')')},
                                  true, std::nullopt, &conexionAuditoria());
}

// ---- Other sessions of the same user

QString TerminalPropia() { return plataforma::nombreAplicacion().section('|', 1, 1); }

// With a colon, the part before it identifies the run: "812:3" gives a condition that leaves out
// whatever begins with "812:". Without a colon the whole text is compared. The result starts with
// a space and is meant to follow an AND.
QString CondicionProcesoPropio(const QString& proceso) {
  const int dosPuntos = proceso.indexOf(':');
  if (dosPuntos < 0) return QStringLiteral(" nro_proceso <> ") + texto(proceso);
  QString prefijo = proceso.left(dosPuntos);
  // The backslash is escaped first; done later, it would double the ones added for % and _. Those
  // two are LIKE wildcards, so "a_b" becomes "a\_b" and does not match "axb".
  prefijo.replace('\\', QStringLiteral("\\\\")).replace('%', QStringLiteral("\\%")).replace('_', QStringLiteral("\\_"));
  return QStringLiteral(" not nro_proceso like ") + texto(prefijo + QStringLiteral(":%"));
}

QString TextoSesion(const QString& usuario, const QString& usuarioSO, const QString& terminal,
                    const QString& programa) {
  return usuario + QStringLiteral(" se encuentra conectado:") + QStringLiteral("\r     Usuario Windows [") + usuarioSO +
         QStringLiteral("].") + QStringLiteral("\r     Terminal [") + terminal + QStringLiteral("].") +
         QStringLiteral("\r     Programa [") + programa + QStringLiteral("].");
}

namespace {
// Expects the Windows user, terminal and program as columns 0 to 2, the order that
// leerOtrasSesiones and q1 in ExisteOtraSesion keep.
QString textoSesionDe(const QString& usuario, const Recordset& rs) {
  return TextoSesion(usuario, rs.campo(0).texto(), rs.campo(1).texto(), rs.campo(2).texto());
}
}  // namespace

namespace {

Recordset leerOtrasSesiones(const QString& usuario) {
  // This run's own identification and the user's other sessions in one
  // query: the condition CondicionProcesoPropio writes, worked out by the
  // server from the identification. Without it no session can be told
  // apart from ours, and none may be ended: no rows then.
  Recordset otras;
  // MAX gives one row even when this session is not listed; yo.p is then null, the condition is
  // null too, and no row comes back. With yo.p "812:3", strpos gives 4 and "812:" is compared, so
  // "812:9" counts as ours and "813:1" does not. yo.p also returns as column 3, from which
  // ExisteOtraSesion builds its own condition.
  CargarRecordset(otras, QStringLiteral(
                             "SELECT v.usuario_so,v.terminal,v.programa,yo.p FROM vis_conecciones v, (SELECT "
                             "MAX(nro_proceso) AS p FROM vis_conecciones WHERE nro_session=pg_backend_pid()) yo "
                             "WHERE v.nombre_usuario=") +
                             texto(usuario) +
                             QStringLiteral(" AND CASE WHEN strpos(yo.p, ':') > 0 THEN left(v.nro_proceso, "
                                            "strpos(yo.p, ':')) <> left(yo.p, strpos(yo.p, ':')) "
                                            "ELSE v.nro_proceso <> yo.p END"));
  return otras;
}

}  // namespace

// True means the user is still connected elsewhere. Sessions on another terminal are only
// reported, with message 208; those on this terminal can be ended if the user agrees.
bool ExisteOtraSesion(const QString& usuario) {
  const Recordset otras = leerOtrasSesiones(usuario);
  if (!otras.abierto() || otras.Eof()) return false;
  const QString propio = CondicionProcesoPropio(otras.campo(3).texto());
  const QString deUsuario = QStringLiteral(" FROM vis_conecciones WHERE nombre_usuario=") + texto(usuario) +
                            QStringLiteral(" AND ");
  const QString q1 = QStringLiteral("SELECT usuario_so,terminal,programa") + deUsuario + propio;
  const QString terminal = TerminalPropia();
  // Only the first row is compared here; a session on another terminal in a later row is caught by
  // the second look at the end.
  if (otras.campo(1).texto() != terminal) {
    MostrarMensaje(208, {textoSesionDe(usuario, otras)});
    return true;
  }

  Recordset locales;
  CargarRecordset(locales, QStringLiteral("SELECT programa,sid,serial") + deUsuario + QStringLiteral(" terminal = ") +
                               texto(terminal) + QStringLiteral(" AND ") + propio);
  QString programas;
  if (locales.abierto())
    for (locales.MoveFirst(); !locales.Eof(); locales.MoveNext())
      programas += QStringLiteral("\r     Programa [") + locales.campo(0).texto() + ']';
  const int respuesta = MostrarMensaje(585, {usuario, programas});
  if (respuesta != plataforma::RespSi && respuesta != plataforma::RespAceptar) return true;
  if (locales.abierto()) FinalizarSesiones(locales, usuario);

  Recordset quedan;
  // Asked again because FinalizarSesiones returns no result and q1 covers the other terminals too.
  CargarRecordset(quedan, q1);
  if (!quedan.abierto() || quedan.Eof()) return false;
  MostrarMensaje(208, {textoSesionDe(usuario, quedan)});
  return true;
}

// The rows must have the columns sid and serial, found by name; the second argument is ignored.
void FinalizarSesiones(Recordset& sesiones, const QString&) {
  // The user's own login ends its own sessions: the server lets a role end
  // its own backends, so no other account or password is involved.
  auto conexion = AbrirConexionVerificador(UsuarioActual, ContraseniaBase);
  // AbrirConexionVerificador has already dealt with the error; no session is ended.
  if (!conexion) return;
  const int sid = sesiones.indiceCampo(QStringLiteral("sid"));
  const int serial = sesiones.indiceCampo(QStringLiteral("serial"));
  // Rewound because ExisteOtraSesion has already walked these rows to the end for its list of
  // programs.
  for (sesiones.MoveFirst(); !sesiones.Eof(); sesiones.MoveNext()) {
    FyG_Nalvo::EjecutarSQL(QStringLiteral("SELECT ") +
                               CalificarConOwner(QStringLiteral("FinalizarSesion(") + numero(sesiones.campo(sid).texto()) +
                                                 ',' + numero(sesiones.campo(serial).texto()) + ')'),
                           true, std::nullopt, conexion.get());
  }
  CerrarConexionVerificador(conexion);
}

// The caller owns the connection and gives it to CerrarConexionVerificador when done; a null
// pointer means the opening failed.
std::unique_ptr<plataforma::Conexion> AbrirConexionVerificador(const QString& cuenta, const QString& clave) {
  plataforma::CursorEspera cursor;
  auto conexion = std::make_unique<plataforma::Conexion>();
  plataforma::ParametrosConexion p;
  p.usuario = cuenta;
  p.clave = clave;
  p.aplicacion = plataforma::nombreAplicacion();
  if (!conexion->abrir(p)) {
    // Handled while the connection object still exists, since it is passed to the handler and is
    // destroyed on return.
    Func_NalvoErrores::TratarErrorConexion(*conexion);
    return nullptr;
  }
  return conexion;
}

void CerrarConexionVerificador(std::unique_ptr<plataforma::Conexion>& conexion) {
  if (!conexion) return;
  // Drops what was left uncommitted before the connection goes. The pointer ends up null, so a
  // second call does nothing.
  conexion->ejecutar(QStringLiteral("ROLLBACK"));
  conexion.reset();
}

}  // namespace FyG_NalvoDov
