#include "startup/NalvoMain.h"

#include "platform/Entorno.h"
#include "platform/Interaccion.h"
#include "platform/LiteralSQL.h"
#include "startup/ConexionesAdelantadas.h"
#include "startup/ConexionesInicio.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/Func_NalvoSeguimiento.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

namespace NalvoMain {

namespace {

// Shown through the plain box: titles and icon as the start-up uses them.
void avisoCritico(const QString& texto, const QString& titulo) {
  plataforma::PedidoMensaje p;
  p.texto = texto;
  p.titulo = titulo;
  p.icono = plataforma::IconoCritico;
  plataforma::interaccion().mostrarMensaje(p);
}

bool esCopiaUnica() {
  static std::unique_ptr<QLockFile> candado;
  static QString ruta;
  if (candado && candado->isLocked() && ruta == RutaCandado()) return true;
  ruta = RutaCandado();
  if (ruta.isEmpty()) return false;  // no folder of this user's own to keep it in
  candado = std::make_unique<QLockFile>(ruta);
  candado->setStaleLockTime(0);  // a crashed copy's lock is taken over by its pid check
  if (!candado->tryLock(0)) return false;
  QFile::setPermissions(ruta, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  return true;
}

PasosAcceso& pasosAcceso() {
  static PasosAcceso pasos;
  return pasos;
}

QString nombreEjecutable() {
  const QString ruta = QCoreApplication::applicationFilePath();
  return ruta.isEmpty() ? QStringLiteral("quimbalda") : QFileInfo(ruta).completeBaseName();
}

// Whoever started the program by hand learns on the terminal what it expects.
void explicarPalabras() {
  const QString texto =
      QStringLiteral("uso: ") + nombreEjecutable() +
      QStringLiteral(" USUARIO CLAVE CARPETA_INSTALACION VERSION\n"
                     "  USUARIO              el usuario de la base de datos\n"
                     "  CLAVE                su contraseña\n"
                     "  CARPETA_INSTALACION  la carpeta de instalación (LogsFiles, Reportes), con la barra final\n"
                     "  VERSION              el texto de la versión, por ejemplo 1.0.0\n"
                     "La base de datos se indica con las variables de libpq (PGHOST, PGPORT, PGDATABASE o PGSERVICE).\n");
  std::fputs(texto.toLocal8Bit().constData(), stderr);
  std::fflush(stderr);
}

}  // namespace

// In a folder only this account can write: a predictable name in a shared
// one would let another account keep the program from starting.
QString RutaCandado() {
  QString v = qEnvironmentVariable(arranque::kVariableCandado);
  if (!v.isEmpty()) return v;
  const QString carpeta = plataforma::carpetaPrivada();
  return carpeta.isEmpty() ? QString() : carpeta + u'/' + QLatin1String(arranque::kArchivoCandado);
}

QString ObtenerUsuarioWindows() { return plataforma::usuarioSistemaOperativo(); }

void RegistrarPasosAcceso(PasosAcceso pasos) { pasosAcceso() = std::move(pasos); }

// "Now" is read from the clock: the connection's open transaction may have
// begun long before.
void ValidarAsientosDelDia() {
  // The check runs only when none ran today, in the same query as the count
  // (NULL when one did). A check that gave no answer, like a count that
  // failed, proves nothing: no outcome is recorded, so the next start-up of
  // the day runs it again.
  bool esNumero = false;
  const plataforma::Valor chequeo = Func_NalvoGeneral::ObtenerValorSQL(
      QStringLiteral("//SELECT CASE WHEN (SELECT COUNT(1) FROM {QMB_VALIDA_ASIENTOS} WHERE CAST(FECHA AS date)="
                     "CAST(clock_timestamp() AS date)) = 0 THEN {VALIDA_ASIENTOS_INICIO(0)} END"));
  const int resultado = chequeo.texto().toInt(&esNumero);
  if (chequeo.esNulo() || !esNumero) return;
  QString desenlace = QStringLiteral("ok");
  if (resultado == 1) {
    Func_NalvoErrores::MostrarMensajeError(
        QStringLiteral("Comuníquese con el Administrador del sistema informándole que hay asientos con errores."),
        QStringLiteral("Error"));
    desenlace = QStringLiteral("error");
  }
  // Only a user who writes records the day's outcome: one who may only
  // consult could otherwise switch the check off for everybody.
  const QString tabla = Func_NalvoOwner::CalificarConOwner(QStringLiteral("QMB_VALIDA_ASIENTOS"));
  if (Func_NalvoGeneral::ObtenerValorSQL(QStringLiteral("SELECT has_table_privilege(%1, 'INSERT')")
                                             .arg(plataforma::literalTextoSiempre(tabla)))
          .texto() != QLatin1String("t"))
    return;
  FyG_Nalvo::EjecutarSQLConCommit(
      {QStringLiteral("INSERT INTO ") + tabla + QStringLiteral(" values(clock_timestamp(),'") + desenlace +
       QStringLiteral("')")});
}

namespace {

Arranque arrancar(const PasosAcceso& pasos) {
  if (!esCopiaUnica()) {
    plataforma::PedidoMensaje p;
    p.texto = QStringLiteral("La aplicación está activa");
    p.titulo = QStringLiteral("Aviso");
    p.icono = plataforma::IconoCritico;
    plataforma::interaccion().mostrarMensaje(p);
    return Arranque::Terminar;
  }
  plataforma::CursorEspera cursor;
  MinutosTimerABM = 1;
  const QStringList palabras = Func_NalvoGeneral::ObtenerArgumentos(10);
  Func_NalvoGeneral::ObtenerNombrePC();

  if (palabras.size() < 5 || (UsuarioWindows = ObtenerUsuarioWindows()).isEmpty()) {
    explicarPalabras();
    avisoCritico(QStringLiteral("Los argumentos de ") + nombreEjecutable() +
                     QStringLiteral(" son incorrectos\rContactarse con el Administrador del Sistema"),
                 QStringLiteral("ERROR"));
    return Arranque::Terminar;
  }
  const QString usuario = palabras[1].toUpper();
  const QString clave = palabras[2];
  RutaInstalacion = palabras[3];
  VersionSistema = palabras[4];

  // The user's own checks only read: they run on the main connection while
  // the audit and auxiliary ones open, and a refusal ends the start with
  // its own message. The user's other sessions are read there too. What
  // writes, tells of other sessions or ends them waits until all three
  // stand.
  bool usuarioValido = false;
  std::optional<plataforma::Recordset> otrasSesiones;
  const auto validarUsuario = [&] {
    if (!pasos.ValidarUsuario(usuario)) return false;
    Func_NalvoSeguimiento::CargarParametrosSeguimiento();
    if (pasos.LeerOtrasSesiones) otrasSesiones = pasos.LeerOtrasSesiones(usuario);
    return usuarioValido = true;
  };
  if (!Func_NalvoGeneral::ConectarBases(usuario, clave, pasos.PrepararVentanaPrincipal,
                                        pasos.ValidarUsuario ? std::function<bool()>(validarUsuario) : nullptr)) {
    avisoCritico(QStringLiteral("No se puede realizar la conexión con el usuario: ") + usuario +
                     QStringLiteral("\rContactarse con el Administrador del Sistema"),
                 QStringLiteral("ERROR"));
    return Arranque::Terminar;
  }
  if (!usuarioValido) return Arranque::Terminar;
  if (pasos.CerrarAuditoriasPendientes) pasos.CerrarAuditoriasPendientes(usuario, UsuarioWindows);
  if (pasos.ExisteOtraSesion) {
    if (!otrasSesiones && pasos.LeerOtrasSesiones) otrasSesiones = pasos.LeerOtrasSesiones(usuario);
    if (pasos.ExisteOtraSesion(usuario, otrasSesiones.value_or(plataforma::Recordset()))) return Arranque::Terminar;
  }
  ValidarAsientosDelDia();
  if (!pasos.MostrarVentanaPrincipal || !pasos.MostrarVentanaPrincipal()) return Arranque::Terminar;
  return Arranque::VentanaPrincipal;
}

}  // namespace

Arranque Main() {
  ModoDesarrollo = true;
  const PasosAcceso& pasos = pasosAcceso();
  const Arranque arranque = arrancar(pasos);
  if (pasos.TerminarAuditoriasPendientes) pasos.TerminarAuditoriasPendientes();
  if (arranque != Arranque::VentanaPrincipal && pasos.DescartarVentanaPrincipal) pasos.DescartarVentanaPrincipal();
  return arranque;
}

}  // namespace NalvoMain
