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
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <functional>
#include <memory>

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

// The launcher took the lock before it opened anything; a program started
// without it takes the lock itself.
bool esCopiaUnica() {
  const arranque::ConexionesAdelantadas* lanzador = Func_NalvoGeneral::ConexionesDelLanzador();
  const arranque::Candado candado =
      lanzador ? lanzador->candado : arranque::TomarCandado(arranque::RutaCandado());
  return candado == arranque::Candado::Tomado;
}

PasosAcceso& pasosAcceso() {
  static PasosAcceso pasos;
  return pasos;
}

QString nombreEjecutable() {
  const QString ruta = QCoreApplication::applicationFilePath();
  return ruta.isEmpty() ? QStringLiteral("quimbalda") : QFileInfo(ruta).completeBaseName();
}

}  // namespace

// In a folder only this account can write: a predictable name in a shared
// one would let another account keep the program from starting.
QString RutaCandado() { return QFile::decodeName(arranque::RutaCandado().c_str()); }

void ExplicarPalabras(const QString& ejecutable) {
  const QString texto =
      QStringLiteral("uso: ") + ejecutable +
      QStringLiteral(" USUARIO CLAVE CARPETA_INSTALACION VERSION\n"
                     "  USUARIO              el usuario de la base de datos\n"
                     "  CLAVE                su contraseña\n"
                     "  CARPETA_INSTALACION  la carpeta de instalación (LogsFiles, Reportes), con la barra final\n"
                     "  VERSION              el texto de la versión, por ejemplo 1.0.0\n"
                     "La base de datos se indica con las variables de libpq (PGHOST, PGPORT, PGDATABASE o PGSERVICE).\n");
  std::fputs(texto.toLocal8Bit().constData(), stderr);
  std::fflush(stderr);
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
    ExplicarPalabras(nombreEjecutable());
    avisoCritico(QStringLiteral("Los argumentos de ") + nombreEjecutable() +
                     QStringLiteral(" son incorrectos\rContactarse con el Administrador del Sistema"),
                 QStringLiteral("ERROR"));
    return Arranque::Terminar;
  }
  const QString usuario = palabras[1].toUpper();
  const QString clave = palabras[2];
  RutaInstalacion = palabras[3];
  VersionSistema = palabras[4];

  // The main window is built, unseen, while the launcher's connections
  // finish opening; it touches no database.
  if (pasos.PrepararVentanaPrincipal) pasos.PrepararVentanaPrincipal();
  if (!Func_NalvoGeneral::ConectarBases(usuario, clave)) {
    avisoCritico(QStringLiteral("No se puede realizar la conexión con el usuario: ") + usuario +
                     QStringLiteral("\rContactarse con el Administrador del Sistema"),
                 QStringLiteral("ERROR"));
    return Arranque::Terminar;
  }
  if (!pasos.ValidarUsuario || !pasos.ValidarUsuario(usuario)) return Arranque::Terminar;
  Func_NalvoSeguimiento::CargarParametrosSeguimiento();
  if (pasos.CerrarAuditoriasPendientes) pasos.CerrarAuditoriasPendientes(usuario, UsuarioWindows);
  if (pasos.ExisteOtraSesion && pasos.ExisteOtraSesion(usuario)) return Arranque::Terminar;
  ValidarAsientosDelDia();
  if (!pasos.MostrarVentanaPrincipal || !pasos.MostrarVentanaPrincipal()) return Arranque::Terminar;
  return Arranque::VentanaPrincipal;
}

}  // namespace

Arranque Main() {
  ModoDesarrollo = true;
  const PasosAcceso& pasos = pasosAcceso();
  const Arranque arranque = arrancar(pasos);
  if (arranque != Arranque::VentanaPrincipal && pasos.DescartarVentanaPrincipal) pasos.DescartarVentanaPrincipal();
  return arranque;
}

}  // namespace NalvoMain
