/*
 * Checks the program's trace and log files by running statements and reading back what was
 * written, line by line. The small tests cover the building blocks: durations, weekday codes and
 * the masking of passwords. The Logs fixture fixes the globals that each record carries, so that
 * its text is predictable, and switches tracing on through the configuration tables followed by
 * CargarParametrosSeguimiento. Traces are named by date, while the other logs are named by weekday
 * and start again a week later. A log that cannot be written must not stop the statement.
 */
#include "BaseMensajes.h"
#include "platform/Formularios.h"
#include "startup/Func_NalvoLogs.h"
#include "startup/FyG_Nalvo.h"

#include <QLocale>
#include <QRegularExpression>
#include <QWidget>

using namespace Func_NalvoLogs;
using Func_NalvoSeguimiento::CargarParametrosSeguimiento;

namespace {

// A part equal to zero is left out, except that 0 itself gives "0s". There are no hours: 75 gives
// "1m15s" and 3600 gives "60m".
TEST(FormatoDuracion, SegundosYMinutos) {
  const std::pair<int, const char*> casos[] = {{0, "0s"},    {59, "59s"},   {60, "1m"},   {61, "1m1s"},
                                               {75, "1m15s"}, {125, "2m5s"}, {3600, "60m"}};
  for (const auto& [n, texto] : casos) EXPECT_EQ(FormatoDuracion(n), texto) << n;
}

// These codes begin the names of the daily logs, so changing one would send the records to another
// file.
TEST(CodigoDiaSemana, DeLunesADomingo) {
  QStringList dias;
  for (int d = 0; d < 7; ++d) dias << CodigoDiaSemana(QDate(2026, 3, 2).addDays(d));  // a Monday
  EXPECT_EQ(dias, (QStringList{"Lu", "Ma", "Mi", "Ju", "Vi", "Sa", "Do"}));
}

TEST(OcultarSecretos, ClavesDeRolesUsuariosYParametros) {
  // The secretos are expected without their SQL quoting, so 'ab''c' is listed as ab'c, the form in
  // which it could turn up in a message. For claveTareaCorrecta the arguments are listed from last
  // to first.
  struct Caso { QString sql, seguro; QStringList secretos; };
  const Caso casos[] = {
      {"SET ROLE ROL_DOV IDENTIFIED BY BEMSAK", "SET ROLE ROL_DOV IDENTIFIED BY ****", {"BEMSAK"}},
      {"set role rol_dov  identified   by bemsak;", "set role rol_dov  identified   by ****;", {"bemsak"}},
      {"ALTER USER JUAN IDENTIFIED BY \"dos palabras\"", "ALTER USER JUAN IDENTIFIED BY \"****\"", {"dos palabras"}},
      {"ALTER ROLE \"JUAN\" PASSWORD 'SCRAM-SHA-256$4096:abc'", "ALTER ROLE \"JUAN\" PASSWORD '****'", {"SCRAM-SHA-256$4096:abc"}},
      {"UPDATE o.config SET contenido='ab''c' WHERE nombre_parametro='PASSWORD_CH_AUTO'",
       "UPDATE o.config SET contenido='****' WHERE nombre_parametro='PASSWORD_CH_AUTO'", {"ab'c"}},
      {"SELECT o.claveTareaCorrecta('Quimbalda','171','secreta')", "SELECT o.claveTareaCorrecta('****','****','****')",
       {"secreta", "171", "Quimbalda"}},
      {"SELECT * FROM o.usuarios WHERE usuario='DEMO'", "SELECT * FROM o.usuarios WHERE usuario='DEMO'", {}},
      {"ALTER ROLE x PASSWORD NULL", "ALTER ROLE x PASSWORD NULL", {}},
  };
  for (const auto& c : casos) {
    const TextoSeguro s = OcultarSecretos(c.sql);
    EXPECT_EQ(s.texto, c.seguro);
    EXPECT_EQ(s.secretos, c.secretos) << c.sql.toStdString();
  }
  // The second half of the masking: secrets found in a statement are removed from another text,
  // such as the server's error message, where no syntax marks them.
  EXPECT_EQ(QuitarSecretos("clave BEMSAK rechazada", {"BEMSAK"}), "clave **** rechazada");
}

class Logs : public BaseMensajes {
 protected:
  void SetUp() override {
    BaseMensajes::SetUp();
    VersionSistema = "1.0";
    NombrePC = "pc-prueba";
    UsuarioWindows = "juan";
    TareaActual = "Cancelación de Órdenes de Pago";
    // Record IDs come from this counter, so resetting it makes each test's trace start at "ID: 1".
    Func_NalvoSeguimiento::ContadorSeguimiento = 0;
  }
  // A null QString becomes SQL NULL and an empty one ''. The change takes effect in the globals
  // only after CargarParametrosSeguimiento is called again.
  void configurar(const QString& nombre, const QString& valor) {
    cambiarConfiguracion("config", "UPDATE owner_nalvo.config SET contenido = " +
                                       (valor.isNull() ? QString("NULL") : "'" + valor + "'") +
                                       " WHERE nombre_parametro = '" + nombre + "'");
  }
  QString seguimiento(bool extendido = false) const {
    return leer(Func_NalvoSeguimiento::RutaSeguimiento("SEG", QDate::currentDate(), extendido));
  }
  // The weekday is taken from the server's date, not the workstation's. On a Monday the name
  // "ErrSql" gives LuQMBErrSql.log.
  QString logDelDia(const QString& carpeta, const QString& nombre) const {
    return carpetaLogs(carpeta) + '/' + CodigoDiaSemana(FechaServidorActual()) + "QMB" + nombre + ".log";
  }
};

TEST_F(Logs, ConSeguimientoFullCadaSentenciaEsUnRegistroDeCincoLineas) {
  configurar("SEGUIMIENTO_SQL", "FULL");
  CargarParametrosSeguimiento();
  ASSERT_TRUE(SeguimientoSQL);
  EXPECT_FALSE(Func_NalvoSeguimiento::SeguimientoSQLPorUsuario);
  const QString update = "UPDATE owner_nalvo.ent_bancarias SET descripcion = descripcion\nWHERE codigo = '007'";
  ASSERT_TRUE(FyG_Nalvo::EjecutarSQL(update));
  plataforma::Recordset rs;
  FyG_Nalvo::CargarRecordset(rs, "SELECT 1");
  {
    QWidget inicio, tarea;
    // The third record must carry the names of the registered forms in its ID line, in the order
    // of registration. The block ends their life before the trace is read.
    inicio.setObjectName("frmInicio");
    tarea.setObjectName("frmPrueba");
    plataforma::registrarFormulario(inicio);
    plataforma::registrarFormulario(tarea);
    FyG_Nalvo::EjecutarSQL("SELECT 2");
  }
  // The traced text goes unchanged, its own line breaks included.
  const QStringList l = seguimiento().split("\r\n");
  // Three records of five lines make 15 pieces, and the break after the last one adds an empty
  // piece. The line break inside the UPDATE is a bare \n, so splitting by \r\n keeps that
  // statement in one piece.
  ASSERT_EQ(l.size(), 16) << seguimiento().toStdString();
  EXPECT_EQ(l[0], "ID: 1");
  EXPECT_TRUE(QRegularExpression("^QMB1\\.0 \\d\\d:\\d\\d:\\d\\d\\.EjecutarSQL$").match(l[1]).hasMatch()) << l[1].toStdString();
  EXPECT_EQ(l[2], "PC:[pc-prueba]USRWIN:[juan]USR:[DEMO]");
  EXPECT_EQ(l[3], update);
  EXPECT_EQ(l[4], "");
  EXPECT_EQ(l[5], "ID: 2");
  EXPECT_TRUE(l[6].endsWith(".CargarRecordset"));
  EXPECT_EQ(l[10], "ID: 3 Form: frmInicio-frmPrueba");
  EXPECT_EQ(l[13], "SELECT 2");
  EXPECT_EQ(l[14], "");
  // Nothing goes to the extended file unless asked for.
  EXPECT_EQ(seguimiento(true), "<sin archivo>");
}

TEST_F(Logs, SoloFullOUsuarioEncienden) {
  configurar("SEGUIMIENTO_SQL_EXTENDIDO", "S");
  // The mode is compared exactly: lower case or a trailing space does not count as FULL. The
  // extended trace was asked for above but stays off too, because it depends on the main one.
  for (const QString modo : {"full", "DESHABILITADO", "NO", "FULL "}) {
    configurar("SEGUIMIENTO_SQL", modo);
    CargarParametrosSeguimiento();
    EXPECT_FALSE(SeguimientoSQL) << modo.toStdString();
    EXPECT_FALSE(Func_NalvoSeguimiento::SeguimientoSQLExtendido) << modo.toStdString();
  }
  configurar("SEGUIMIENTO_SQL", "USUARIO");
  // In USUARIO mode the user's own flag decides, and both 'N' and NULL mean no.
  for (const QString& valor : {QString("N"), QString()}) {
    cambiarConfiguracion("usuarios", "UPDATE owner_nalvo.usuarios SET seguimiento_sql = " +
                                         (valor.isNull() ? QString("NULL") : "'" + valor + "'") +
                                         " WHERE usuario = 'DEMO'");
    CargarParametrosSeguimiento();
    EXPECT_FALSE(SeguimientoSQL);
  }
  cambiarConfiguracion("usuarios", "UPDATE owner_nalvo.usuarios SET seguimiento_sql = 'S' WHERE usuario = 'DEMO'");
  configurar("TIMEOUT_SQL", "dos");
  CargarParametrosSeguimiento();
  EXPECT_TRUE(SeguimientoSQL);
  EXPECT_TRUE(Func_NalvoSeguimiento::SeguimientoSQLPorUsuario);
  EXPECT_TRUE(Func_NalvoSeguimiento::SeguimientoSQLExtendido);
  EXPECT_EQ(TimeoutSQL, 1);  // a threshold that is not a number falls back to one second
  EXPECT_TRUE(Func_NalvoSeguimiento::RutaSeguimiento("SEG", QDate(2026, 3, 9)).endsWith("/LogsFiles/Seguimiento/DEMO_SEG20260309.log"));
}

TEST_F(Logs, UnEsquemaSinLaColumnaDeUsuarioNoSigue) {
  comoAdmin("CREATE SCHEMA IF NOT EXISTS sin_columna");
  comoAdmin("CREATE TABLE IF NOT EXISTS sin_columna.config AS SELECT * FROM owner_nalvo.config");
  // Copies only the usuario column, so there is no seguimiento_sql to read. The mode is set to
  // USUARIO below because FULL would not need that column.
  comoAdmin("CREATE TABLE IF NOT EXISTS sin_columna.usuarios AS SELECT usuario FROM owner_nalvo.usuarios");
  comoAdmin("UPDATE sin_columna.config SET contenido = 'USUARIO' WHERE nombre_parametro = 'SEGUIMIENTO_SQL'");
  comoAdmin("GRANT USAGE ON SCHEMA sin_columna TO quimbalda_usuarios");
  comoAdmin("GRANT SELECT ON ALL TABLES IN SCHEMA sin_columna TO quimbalda_usuarios");
  OwnerBase = "SIN_COLUMNA";
  pruebas::GuionInteraccion guion;
  CargarParametrosSeguimiento();
  EXPECT_FALSE(SeguimientoSQL);
  // The missing column must switch tracing off quietly, without showing the user an error at
  // start-up.
  EXPECT_TRUE(guion->textos().isEmpty());
}

TEST_F(Logs, ElSeguimientoExtendidoEsUnGuionSinConsultasNiSecretos) {
  configurar("SEGUIMIENTO_SQL", "FULL");
  configurar("SEGUIMIENTO_SQL_EXTENDIDO", "S");
  CargarParametrosSeguimiento();
  ASSERT_TRUE(Func_NalvoSeguimiento::SeguimientoSQLExtendido);
  plataforma::Recordset rs;
  FyG_Nalvo::CargarRecordset(rs, "   select count(*) from owner_nalvo.config");
  const QString update = "UPDATE owner_nalvo.ent_bancarias SET descripcion = descripcion WHERE codigo = '007'";
  ASSERT_TRUE(FyG_Nalvo::EjecutarSQL(update));
  Func_NalvoSeguimiento::GrabarSeguimiento("SEG", "CambioDeClave", "ALTER ROLE \"DEMO\" PASSWORD 'nuevaClave'");
  // Only the UPDATE gets here, closed by a line with a slash. The query is left out in spite of
  // its leading blanks and lower case, and the password change is left out altogether, whereas the
  // normal trace keeps both, the latter masked.
  EXPECT_EQ(seguimiento(true), update + "\r\n/\r\n");
  EXPECT_TRUE(seguimiento().contains("   select count(*)"));
  EXPECT_TRUE(seguimiento().contains("ALTER ROLE \"DEMO\" PASSWORD '****'"));
  EXPECT_FALSE(seguimiento().contains("nuevaClave"));
}

TEST_F(Logs, UnaSentenciaFallidaVaAlArchivoDelDia) {
  pruebas::GuionInteraccion guion;
  const QString sql = "INSERT INTO owner_nalvo.asientos (ejercicio) VALUES (NULL)";
  EXPECT_FALSE(FyG_Nalvo::EjecutarSQL(sql));
  // The log records this failure as well, but with a fixed text as its message instead of the one
  // shown in the dialog.
  EXPECT_FALSE(FyG_Nalvo::EjecutarSQL(sql, false, -1));
  const QStringList l = leer(logDelDia("Errores Sql", "ErrSql")).split("\r\n");
  // Two records of eight lines each and the empty piece after the last break. The second record
  // starts at 8, so its message is at 14.
  ASSERT_EQ(l.size(), 17) << l.join("|").toStdString();
  EXPECT_EQ(l[0], "Versión  : 1.0");
  EXPECT_TRUE(l[1].startsWith("Realizado: " + QLocale().toString(QDate::currentDate(), QLocale::ShortFormat) + " - "));
  EXPECT_EQ(l[2], "Usuario  : DEMO");
  EXPECT_EQ(l[3], "Tarea    : Cancelación de Órdenes de Pago");
  EXPECT_EQ(l[4], "PC       : pc-prueba  - Usuario Win    : juan");
  EXPECT_EQ(l[5], "SQL      : " + sql);
  EXPECT_EQ(l[6], "Mensaje  : " + guion->textos()[0]);
  EXPECT_EQ(l[7], "");
  EXPECT_EQ(l[14], "Mensaje  : 1400 .Error que no Muestra Cartel.");
}

TEST_F(Logs, UnaSentenciaLentaVaAlArchivoSql) {
  // With a threshold of zero, a statement that takes a little over one second is already slow; it
  // is logged as "1s", without the fraction.
  TimeoutSQL = 0;
  ASSERT_TRUE(FyG_Nalvo::EjecutarSQL("SELECT pg_sleep(1.05)"));
  QWidget tarea;
  tarea.setObjectName("frmTarea");
  plataforma::registrarFormulario(tarea);
  EXPECT_TRUE(GrabarLogSQLLento("QMB", "SELECT 1", 75));
  const QStringList l = leer(logDelDia("Sql", "Sql")).split("\r\n");
  // The first record has eight lines and the second nine, because the Form line appears only while
  // a form is registered; the last break adds one piece. 75 seconds are written as 1m15s.
  ASSERT_EQ(l.size(), 18) << l.join("|").toStdString();
  EXPECT_TRUE(l[1].startsWith("Realizado el: "));
  EXPECT_EQ(l[2], "Usuario     : DEMO");
  EXPECT_EQ(l[4], "PC          : pc-prueba  - Usuario Win    : juan");
  EXPECT_EQ(l[5], "SQL  :SELECT pg_sleep(1.05)");
  EXPECT_EQ(l[6], "Tardó:1s");
  EXPECT_EQ(l[12], "Form        : frmTarea");
  EXPECT_EQ(l[15], "Tardó:1m15s");
}

TEST_F(Logs, ElArchivoDeUnaSemanaAnteriorEmpiezaDeNuevo) {
  const QString ruta = logDelDia("Errores Sql", "ErrSql");
  ASSERT_TRUE(AgregarAlArchivo(ruta, {"registro viejo"}));
  EXPECT_TRUE(GrabarLogErrorSQL("QMB", "SELECT 1", "mismo día"));
  EXPECT_TRUE(leer(ruta).startsWith("registro viejo\r\nVersión"));
  {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // Weekday names repeat every seven days, so the file's modification time is what tells today's
    // file from last week's. The block closes the file before the next record is written.
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addDays(-7), QFileDevice::FileModificationTime));
  }
  EXPECT_TRUE(GrabarLogErrorSQL("QMB", "SELECT 2", "otra semana"));
  const QString texto = leer(ruta);
  EXPECT_TRUE(texto.startsWith("Versión  : 1.0\r\n"));
  EXPECT_FALSE(texto.contains("mismo día"));
  EXPECT_TRUE(texto.contains("Mensaje  : otra semana"));
}

TEST_F(Logs, ElDiaDeLaSemanaEsElDelServidor) {
  // One of two zones 25 hours apart always gives the server another date than the workstation's.
  QDate servidor;
  for (const char* zona : {"Pacific/Kiritimati", "Pacific/Pago_Pago"}) {
    ASSERT_TRUE(ConexionPrincipal->ejecutar(QString("SET TimeZone = '%1'").arg(zona)));
    servidor = FechaServidorActual();
    // Leaves the session in the zone whose date differs, since FechaServidorActual is asked again
    // when the log is named.
    if (servidor != QDate::currentDate()) break;
  }
  ASSERT_NE(servidor, QDate::currentDate());
  EXPECT_TRUE(GrabarLogErrorSQL("QMB", "SELECT 1", "x"));
  const QString texto = leer(carpetaLogs("Errores Sql") + '/' + CodigoDiaSemana(servidor) + "QMBErrSql.log");
  // Only the file name follows the server's date; the "Realizado" line inside keeps the
  // workstation's.
  EXPECT_TRUE(texto.contains("Realizado: " + QLocale().toString(QDate::currentDate(), QLocale::ShortFormat))) << texto.toStdString();
}

TEST_F(Logs, NingunaClaveLlegaALosLogs) {
  const QString rol = "SET ROLE ROL_DOV IDENTIFIED BY BEMSAK";
  // The password appears in the statement and again, with no quotes or keyword, in the message.
  // The message can be cleaned only with the secrets found in the statement, so both have to be
  // handled together.
  EXPECT_TRUE(GrabarLogErrorSQL("QMB", rol, "ERROR: la clave BEMSAK no es válida"));
  EXPECT_TRUE(GrabarLogSQLLento("QMB", "ALTER ROLE \"DEMO\" PASSWORD 'otraClave'", 3));
  const QString errores = leer(logDelDia("Errores Sql", "ErrSql"));
  EXPECT_TRUE(errores.contains("SQL      : SET ROLE ROL_DOV IDENTIFIED BY ****"));
  EXPECT_TRUE(errores.contains("Mensaje  : ERROR: la clave **** no es válida"));
  EXPECT_FALSE(errores.contains("BEMSAK"));
  EXPECT_FALSE(leer(logDelDia("Sql", "Sql")).contains("otraClave"));
}

TEST_F(Logs, RegistrosDeReportes) {
  OwnerBase = "OWNER_NALVO";
  const DatosReporte r{"Libro Banco", "/opt/quimbalda/Reportes/Formato85/QMB_LibroBanco.rpt", "SELECT * FROM x"};
  EXPECT_TRUE(GrabarLogSQLReporte("QMB", "frmLibroBanco", r));
  const QString fecha = FechaServidorActual().toString("dd/MM/yyyy");
  QStringList l = leer(logDelDia("Sql Rpt", "SqlRpt")).split("\r\n");
  // One record of eleven lines and the empty piece after it.
  ASSERT_EQ(l.size(), 12);
  EXPECT_EQ(l.mid(0, 8), (QStringList{"Versión  : 1.0", "Title: Libro Banco", "Form : frmLibroBanco",
                                      "Path : /opt/quimbalda/Reportes/Formato85/QMB_LibroBanco.rpt", "Owner: OWNER_NALVO",
                                      "User : DEMO en PC: pc-prueba", "Tarea: Cancelación de Órdenes de Pago",
                                      "PC   : pc-prueba  - Usuario Win    : juan"}));
  EXPECT_TRUE(l[8].startsWith("Time : " + fecha + " "));
  EXPECT_EQ(l[9], "SQL  : SELECT * FROM x");

  EXPECT_TRUE(GrabarLogErrorReporte("QMB", "frmLibroBanco", r, "No se encontró el reporte"));
  // With an ErrorReporte, the line shows its number, source and description in place of the plain
  // text. Each error record has nine lines, so the second one's error is at 9 + 7 = 16.
  EXPECT_TRUE(GrabarLogErrorReporte("QMB", "frmLibroBanco", r, "", ErrorReporte{20515, "Motor", "Falta la fórmula"}));
  l = leer(logDelDia("Errores Rpt", "ErrRpt")).split("\r\n");
  ASSERT_EQ(l.size(), 19);
  EXPECT_EQ(l[4], "User : DEMO");
  EXPECT_EQ(l[7], "Error: [No se encontró el reporte");
  EXPECT_EQ(l[16], "Error: [20515][Motor]Falta la fórmula");
}

TEST_F(Logs, SinSuCarpetaElLogNoSeGrabaYLaSentenciaSigue) {
  ASSERT_TRUE(QDir(carpetaLogs("Sql")).removeRecursively());
  ASSERT_TRUE(QDir(carpetaLogs("Seguimiento")).removeRecursively());
  // A zero threshold and tracing switched on make the statement below try both logs, whose folders
  // have just been removed.
  TimeoutSQL = 0;
  SeguimientoSQL = true;
  EXPECT_FALSE(GrabarLogSQLLento("QMB", "SELECT 1", 2));
  // The statement must succeed although neither log can be written, and the missing folders must
  // not be created again.
  EXPECT_TRUE(FyG_Nalvo::EjecutarSQL("SELECT pg_sleep(1.05)"));
  EXPECT_FALSE(QDir(carpetaLogs("Sql")).exists());
  EXPECT_FALSE(QDir(carpetaLogs("Seguimiento")).exists());
}

}  // namespace
