#include "startup/Func_NalvoErrores.h"

#include "platform/Interaccion.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"

#include <QHash>
#include <functional>

namespace Func_NalvoErrores {

using plataforma::PedidoMensaje;

namespace {
int mostrar(const PedidoMensaje& p) {
  UltimoMensaje = p.texto;
  return plataforma::interaccion().mostrarMensaje(p);
}

// Fills the "@" of a message in order; a text without any gets the values
// on a new line. Extra values are dropped, "@" left over stay.
QString llenarParametros(QString texto, const QStringList& parametros) {
  if (!texto.contains('@')) texto += QStringLiteral("\r\n@");
  for (const QString& v : parametros) {
    const int i = texto.indexOf('@');
    if (i < 0) break;
    texto.replace(i, 1, v);
  }
  return texto;
}

// Where the message table is read: the main connection, unless an
// all-or-none block of it has just failed (FyG_Nalvo::BloqueSQL) and so
// refuses every statement until it ends, a read included, while its
// failure is what the message tells. Then the access-audit connection,
// which commits each of its rows in a block of its own and so never waits
// inside one (or the auxiliary one).
plataforma::Conexion& lectoraDeMensajes() {
  plataforma::Conexion& principal = conexionOPrincipal(nullptr);
  if (!principal.bloqueFallido()) return principal;
  for (auto* otra : {ConexionAuditoria.get(), ConexionAuxiliar.get()})
    if (otra && otra->abierta() && !otra->bloqueFallido()) return *otra;
  return principal;
}

bool& perdida() {
  static bool p = false;
  return p;
}
std::function<void()>& finPorPerdida() {
  static std::function<void()> f;
  return f;
}
}  // namespace

bool AvisarSiConexionPerdida(plataforma::Conexion& conexion) {
  if (conexion.abierta()) return false;
  if (!perdida()) {
    perdida() = true;
    MostrarMensajeError(QStringLiteral("Se perdió la conexión con la base de datos: el servidor o la red no responden."
                                       "\rLo que no se había grabado no se guardó. El programa se cerrará."),
                        QStringLiteral("ERROR"));
    if (finPorPerdida()) finPorPerdida()();
  }
  return true;
}

bool ConexionPerdida() { return perdida(); }

void FijarFinPorConexionPerdida(std::function<void()> fin) { finPorPerdida() = std::move(fin); }

void ReiniciarConexionPerdida() { perdida() = false; }

int MostrarMensajeError(const QString& mensaje, const QString& titulo) {
  PedidoMensaje p;
  p.texto = mensaje;
  p.titulo = titulo;
  p.botones = plataforma::SoloAceptar;
  p.botonDefault = 0;
  p.icono = plataforma::IconoCritico;
  return mostrar(p);
}

int MostrarMensaje(int codigo, const QStringList& parametros) {
  plataforma::Conexion& c = lectoraDeMensajes();
  plataforma::Recordset rs;
  // Read without the usual error handling: the failure is reported here,
  // with the literal box, and never through the message table again.
  FyG_Nalvo::Cargar_Recordset(QStringLiteral("SELECT mensaje, boton, tipo_ventana, boton_default, titulo, help, captions ") +
                                  QStringLiteral(" FROM ") + Func_NalvoOwner::CalificarConOwner(QStringLiteral("errores_vb")) +
                                  QStringLiteral(" WHERE codigo_error=") + QString::number(codigo),
                              rs, &c, false);
  if (!rs.abierto()) {
    const plataforma::ErrorBD e = c.ultimoError();
    c.limpiarErrores();
    if (AvisarSiConexionPerdida(c)) return -1;
    MostrarMensajeError(QStringLiteral("No se pudo leer el mensaje ") + QString::number(codigo) +
                            QStringLiteral(" de la tabla ERRORES.\r\n") + e.descripcion() + QStringLiteral("\r Number: ") + e.sqlstate,
                        QStringLiteral("ERROR"));
    return -1;
  }
  if (rs.Eof()) {
    MostrarMensajeError(QStringLiteral("El código de error :") + QString::number(codigo) +
                            QStringLiteral(" no se encuentra cargado.\r\nError en tabla ERRORES"),
                        QStringLiteral("ERROR"));
    return -1;
  }
  QString texto = rs.campo(0).texto();
  if (!parametros.isEmpty()) {
    texto = llenarParametros(texto, parametros);
  } else if (texto.contains('@')) {
    MostrarMensajeError(QStringLiteral("Falta definir Parámetros.\r\nVer el Mensaje: \r\n") + texto, QStringLiteral("ERROR"));
    return -1;
  }
  PedidoMensaje p;
  p.texto = texto;
  p.titulo = rs.campo(4).texto();
  p.botones = int(rs.campo(1).entero());
  p.icono = int(rs.campo(2).entero());
  p.botonDefault = int(rs.campo(3).entero());
  p.ayuda = rs.campo(5).texto();
  const QString captions = rs.campo(6).texto();
  if (!captions.isEmpty()) p.captions = captions.split(',');
  return mostrar(p);
}

std::optional<std::pair<int, QString>> CodigoMensajeDeError(int nativo) {
  static const QHash<int, std::pair<int, QString>> tabla = {
      {1, {1, {}}},         {54, {59, {}}},       {904, {5, {}}},       {1400, {2, {}}},
      {1438, {403, {}}},    {2291, {190, QStringLiteral("Clearing")}}, {2292, {3, {}}},
      {6550, {4, {}}},      {20101, {6, {}}},     {20103, {3, {}}},     {20104, {130, {}}},
      {20105, {131, {}}},   {20106, {132, {}}},   {20107, {133, {}}},   {20108, {186, {}}},
      {20109, {212, {}}},   {20110, {213, {}}},   {20111, {239, {}}},   {20112, {313, {}}},
      {20113, {169, QStringLiteral("Módulo Horario")}}, {20114, {327, {}}}, {20115, {328, {}}},
      {20116, {368, {}}},   {20117, {369, {}}},   {20118, {370, {}}},   {20121, {377, QStringLiteral("21")}},
      {20122, {483, {}}},   {20123, {484, {}}},   {20124, {485, {}}},   {20125, {59, {}}},
      // A deadlock: the server gave up one of two sessions that waited for
      // each other, as a busy row would have.
      {60, {59, {}}},
      // A refusal of rights (a table the user may only read, a routine only
      // a writer may run): words, not the server's text (db/schema 8780).
      {1031, {9078, {}}},
      // The treasury's routines (db/schema 3000-3090): their DETAIL fills the "@".
      {20170, {408, {}}},   {20171, {3000, {}}},  {20172, {3001, {}}},  {20173, {462, {}}},
      {20174, {463, {}}},   {20175, {3002, {}}},  {20176, {3003, {}}},  {20177, {3004, {}}},
      {20178, {3005, {}}},  {20179, {3006, {}}},  {20180, {3007, {}}},  {20181, {3008, {}}},
      {20182, {169, {}}},   {20183, {3009, {}}},  {20184, {447, {}}},   {20185, {3010, {}}},
      {20186, {581, {}}},   {20187, {3011, {}}},  {20188, {3012, {}}},  {20189, {3013, {}}},
      // The accounting calendar's check (db/rutinas/lookups): the date outside
      // its fiscal year, or a day the year's calendar does not open.
      {20202, {202, {}}},   {20203, {203, {}}},
      // The reconciliation's marks (db/schema 6200): their DETAIL is the whole text.
      {20721, {6200, {}}},  {20722, {6200, {}}},  {20723, {6200, {}}},  {20724, {6200, {}}},
      {20725, {6200, {}}},
  };
  auto it = tabla.find(nativo);
  if (it == tabla.end()) return std::nullopt;
  return it.value();
}

void TratarErrorBase(plataforma::Conexion* conexion, std::optional<int> numero) {
  plataforma::Conexion& c = conexionOPrincipal(conexion);
  const plataforma::ErrorBD error = c.ultimoError();
  if (AvisarSiConexionPerdida(c)) {
    if (!numero) UltimoErrorNativo = error.nativo;
    c.limpiarErrores();
    return;
  }
  int n;
  if (numero) {
    n = *numero;
  } else {
    n = error.nativo;
    UltimoErrorNativo = n;
  }
  if (auto m = CodigoMensajeDeError(n)) {
    QStringList parametros;
    if (!m->second.isEmpty())
      parametros << m->second;
    else if (!numero && error.sqlstate.startsWith(QLatin1String("QA")) && !error.detalle.isEmpty())
      // An application error of a routine names its message's values in its
      // DETAIL, separated by "|".
      parametros = error.detalle.split('|');
    MostrarMensaje(m->first, parametros);
  } else if (!numero) {
    // The SQLSTATE stands where the driver's own error number used to.
    MostrarMensajeError(error.descripcion() + QStringLiteral("\r Number: ") + error.sqlstate,
                        QStringLiteral("ERROR"));
  } else {
    MostrarMensajeError(QStringLiteral("Error Interno: El error ") + QString::number(n) +
                            QStringLiteral(" no esta contemplado"),
                        QStringLiteral("ERROR"));
  }
  c.limpiarErrores();
}

void TratarErrorConexion(plataforma::Conexion& conexion) {
  const plataforma::ErrorBD e = conexion.ultimoError();
  if (e.nativo == 1017) {
    MostrarMensajeError(QStringLiteral("El Nombre/Contraseña son Incorrectos"),
                        QStringLiteral("Error al Conectarse a la Base"));
  } else if (e.nativo != 1033 && e.nativo != 1034) {
    MostrarMensajeError(e.descripcion() + QStringLiteral("\r Number: ") + e.sqlstate +
                            QStringLiteral("\r\rContactarse con el Administrador del Sistema"),
                        QStringLiteral("ERROR"));
  }
  conexion.limpiarErrores();
}

bool ExisteRegistroSinCambios(const QString& tabla, const QString& condicionClave, const QString& condicionNoModificados) {
  plataforma::Recordset rs;
  FyG_Nalvo::CargarRecordset(rs, QStringLiteral("SELECT COUNT(1) ") + QStringLiteral(" FROM ") + tabla + QStringLiteral(" WHERE ") +
                                     condicionClave + QStringLiteral(" AND ") +
                                     (condicionNoModificados.isEmpty() ? QStringLiteral(" (0=0) ") : condicionNoModificados));
  return rs.abierto() && !rs.Eof() && rs.campo(0).entero() > 0;
}

}  // namespace Func_NalvoErrores
