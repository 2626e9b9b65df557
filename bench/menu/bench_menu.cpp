// From the login to the menu bar for a user whose menu has 200 task leaves
// (10 submenus of 20): the time the start-up takes, the round trips it
// sends from the user check on (every query, every commit), and the menu
// query alone against libpq running the same text on the same connection,
// over rounds that alternate which goes first. Needs PG* variables
// pointing, as a role that may create roles, at a database loaded by
// scripts/db --demo; the user, menu and tasks it adds are removed at the end.

#include "access/FyG_NalvoDov.h"
#include "access/Func_NalvoMenues.h"
#include "access/PasosAcceso.h"
#include "ErroresPrograma.h"
#include "Medicion.h"
#include "access/frmInicio.h"
#include "platform/Interaccion.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "startup/NalvoMain.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <cstdio>
#include <libpq-fe.h>

namespace {

constexpr int kSubmenus = 10;
constexpr int kPorSubmenu = 20;
const char* kUsuario = "BENCHMENU";

const char* kLimpiar =
    "DELETE FROM owner_nalvo.tareas_menues WHERE menu LIKE 'BENCH%';"
    "DELETE FROM owner_nalvo.menues WHERE menu LIKE 'BENCH%';"
    "DELETE FROM owner_nalvo.tareas WHERE tarea LIKE 'BENCH_T%';"
    "DELETE FROM owner_nalvo.usuario_menu WHERE usuario='BENCHMENU';"
    "DELETE FROM owner_nalvo.auditoria WHERE usuario='BENCHMENU';"
    "DELETE FROM owner_nalvo.usuarios WHERE usuario='BENCHMENU';";

bool ejecutar(PGconn* pg, const QString& sql) {
  PGresult* r = PQexec(pg, sql.toUtf8().constData());
  const bool bien = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
  if (!bien) medicion::fallo("%s\n", PQerrorMessage(pg));
  PQclear(r);
  return bien;
}

// The bench user (typed password: its name in lower case) and its menu.
bool prepararMenu(PGconn* pg) {
  QString sql = QString::fromLatin1(kLimpiar);
  sql += QStringLiteral(
      "DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname='BENCHMENU') THEN "
      "CREATE ROLE \"BENCHMENU\" LOGIN PASSWORD '#benchmenuunemhcneb' IN ROLE quimbalda_usuarios; END IF; END $$;"
      "ALTER ROLE \"BENCHMENU\" SET search_path = owner_nalvo, public;"
      "INSERT INTO owner_nalvo.usuarios (usuario, cod_usuario, nombre, estado_usuario, permiso_acceso, permiso_alta,"
      " permiso_baja, permiso_modi, tipo_usuario) VALUES ('BENCHMENU', 9901, 'Prueba de menú', 'N', 9, 9, 9, 9, 'ADMIN');"
      "INSERT INTO owner_nalvo.usuario_menu VALUES ('BENCHMENU', 'Quimbalda', 'BENCH');"
      "INSERT INTO owner_nalvo.menues SELECT 'Quimbalda', 'BENCH', s, 'Área ' || s, 'BENCH_' || s"
      " FROM generate_series(1, %1) s;"
      "INSERT INTO owner_nalvo.tareas (sistema, tarea, descripcion, permiso_acceso, cod_formulario)"
      " SELECT 'Quimbalda', 'BENCH_T' || s || '_' || i, 'Tarea ' || i, 1, 101 + (s * %2 + i) % 100"
      " FROM generate_series(1, %1) s, generate_series(1, %2) i;"
      "INSERT INTO owner_nalvo.menues SELECT 'Quimbalda', 'BENCH_' || s, i, 'Tarea ' || i || ' del área ' || s, NULL"
      " FROM generate_series(1, %1) s, generate_series(1, %2) i;"
      "INSERT INTO owner_nalvo.tareas_menues SELECT 'BENCH_T' || s || '_' || i, 'Quimbalda', 'BENCH_' || s, i"
      " FROM generate_series(1, %1) s, generate_series(1, %2) i;")
             .arg(kSubmenus)
             .arg(kPorSubmenu);
  return ejecutar(pg, sql);
}

// libpq's protocol trace of one connection: every Query message and every
// Sync of an extended query is one round trip.
struct Traza {
  PGconn* pg = nullptr;
  FILE* archivo = nullptr;
  void empezar(plataforma::Conexion* c) {
    if (!c) return;
    pg = static_cast<PGconn*>(c->nativo());
    archivo = std::tmpfile();
    PQtrace(pg, archivo);
    PQsetTraceFlags(pg, PQTRACE_SUPPRESS_TIMESTAMPS);
  }
  int idasYVueltas() {
    if (!archivo) return 0;
    PQuntrace(pg);
    std::rewind(archivo);
    int n = 0;
    char linea[8192];
    while (std::fgets(linea, sizeof linea, archivo)) {
      const QList<QByteArray> campos = QByteArray(linea).split('\t');
      if (campos.size() > 2 && campos[0] == "F" && (campos[2].startsWith("Query") || campos[2].startsWith("Sync"))) {
        ++n;
        if (qEnvironmentVariableIsSet("QB_BENCH_DETALLE")) std::fputs(linea, stderr);
      }
    }
    std::fclose(archivo);
    archivo = nullptr;
    return n;
  }
};

int hojas(const QList<QAction*>& acciones) {
  int n = 0;
  for (QAction* a : acciones) n += a->menu() ? hojas(a->menu()->actions()) : (a->isSeparator() ? 0 : 1);
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  plataforma::instalarInteraccion(std::make_unique<plataforma::InteraccionGuionada>());

  plataforma::Conexion admin;
  plataforma::ParametrosConexion p;
  p.usuario = qEnvironmentVariable("PGUSER", "postgres");
  p.clave = qEnvironmentVariable("PGPASSWORD");
  if (!admin.abrir(p)) {
    medicion::fallo("sin conexión: %s\n", qPrintable(admin.ultimoError().mensaje));
    return 1;
  }
  auto* pgAdmin = static_cast<PGconn*>(admin.nativo());
  ejecutar(pgAdmin, QStringLiteral("ROLLBACK"));
  if (!prepararMenu(pgAdmin)) return 1;

  // Outlives the single-copy lock the start-up keeps.
  static QTemporaryDir carpeta;
  qputenv("QB_CANDADO", (carpeta.path() + "/candado.lock").toUtf8());
  Func_NalvoGeneral::FijarLineaDeComandos(QStringLiteral("%1 %2 %3/ 1.0.0")
                                              .arg(QString::fromLatin1(kUsuario),
                                                   QString::fromLatin1(kUsuario).toLower(), carpeta.path()));
  // The start-up's own steps, with the protocol traced from the user check on.
  Traza trazas[3];
  frmInicio* ventana = nullptr;
  NalvoMain::PasosAcceso pasos;
  pasos.ValidarUsuario = [&](const QString& usuario) {
    trazas[0].empezar(ConexionPrincipal.get());
    return FyG_NalvoDov::ValidarUsuario(usuario);
  };
  // The audit and auxiliary connections stand once the user is checked;
  // the next step is their first.
  pasos.CerrarAuditoriasPendientes = [&](const QString& usuario, const QString& usuarioWindows) {
    trazas[1].empezar(ConexionAuditoria.get());
    trazas[2].empezar(ConexionAuxiliar.get());
    FyG_NalvoDov::CerrarAuditoriasPendientes(usuario, usuarioWindows);
  };
  pasos.ExisteOtraSesion = &FyG_NalvoDov::ExisteOtraSesion;
  pasos.MostrarVentanaPrincipal = [&] {
    ventana = new frmInicio();
    return ventana->Cargar();
  };
  NalvoMain::RegistrarPasosAcceso(std::move(pasos));

  QElapsedTimer reloj;
  reloj.start();
  const bool llego = NalvoMain::Main() == NalvoMain::Arranque::VentanaPrincipal;
  const double msInicio = reloj.nsecsElapsed() / 1e6;
  const int principal = trazas[0].idasYVueltas();
  const int auditoria = trazas[1].idasYVueltas();
  const int auxiliar = trazas[2].idasYVueltas();
  const int entradas = llego && ventana ? hojas(ventana->menuBar()->actions()) : 0;

  // The menu query alone, through the program and through libpq on the same connection.
  const QString sql = Func_NalvoMenues::SQLMenuUsuario(kSistema, QString::fromLatin1(kUsuario));
  int filas = 0;
  medicion::Rondas menu;
  if (llego) {
    auto* pg = static_cast<PGconn*>(ConexionPrincipal->nativo());
    const QByteArray texto = sql.toUtf8();
    menu = medicion::alternar(
        [&] {
          plataforma::Recordset rs;
          const double t = medicion::segundos([&] { FyG_Nalvo::Cargar_Recordset(sql, rs); });
          filas = rs.RecordCount();
          return t;
        },
        [&] { return medicion::segundos([&] { PQclear(PQexec(pg, texto.constData())); }); });
  }

  delete ventana;
  ConexionAuxiliar.reset();
  ConexionAuditoria.reset();
  ConexionPrincipal.reset();
  ejecutar(pgAdmin, QString::fromLatin1(kLimpiar) + QStringLiteral("COMMIT"));

  if (!llego) {
    medicion::fallo("el inicio no llegó a la ventana principal\n");
    return 1;
  }
  std::printf("Del ingreso a la barra de menú, menú de %d tareas (%d submenús de %d)\n", kSubmenus * kPorSubmenu,
              kSubmenus, kPorSubmenu);
  std::printf("  entradas de tarea en la barra : %d (+ Salir)\n", entradas - 1);
  std::printf("  tiempo total (conexiones incl.): %8.1f ms\n", msInicio);
  std::printf("  idas y vueltas desde la validación del usuario: %d (principal %d, auditoría %d, auxiliar %d; "
              "objetivo <= 12)\n",
              principal + auditoria + auxiliar, principal, auditoria, auxiliar);
  std::printf("  consulta del menú (%d filas):\n", filas);
  medicion::imprimirTiempos("  libpq en la misma conexión", menu.vara);
  medicion::imprimirTiempos("  en el programa (ida y vuelta + lectura)", menu.programa);
  medicion::imprimirRelacion("  programa / libpq", menu.relaciones(), 1.2);
  return 0;
}
