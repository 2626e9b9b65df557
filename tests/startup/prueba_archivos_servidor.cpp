// The local copy of report templates, and server files fetched by copy or by
// FTP from a server on the loopback address.

#include "BaseMensajes.h"
#include "support/EsperaProcesos.h"

#include "platform/LiteralSQL.h"
#include "startup/ArchivosServidor.h"

#include <QDateTime>
#include <QProcess>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using ArchivosServidor::CopiarArchivoLocal;
using ArchivosServidor::TraerArchivoServidor;
using ArchivosServidor::LlevarArchivoServidor;

// Replaces the whole file. Without `hora` the modification time is left as the write sets it; with
// it, the file is dated by hand so that age comparisons are repeatable. A failed ASSERT here
// leaves only this helper, not the calling test.
void escribir(const QString& ruta, const QByteArray& datos, const QDateTime& hora = {}) {
  QFile f(ruta);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << ruta.toStdString();
  f.write(datos);
  if (hora.isValid()) {
    // Buffered data must reach the file before its time is set: a write done later, on closing,
    // would move the modification time to the present.
    f.flush();
    ASSERT_TRUE(f.setFileTime(hora, QFileDevice::FileModificationTime));
  }
}

// The marker text keeps a missing file apart from an empty one, so a comparison with expected
// content fails legibly instead of matching "".
QByteArray contenido(const QString& ruta) {
  QFile f(ruta);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sin archivo>");
}

// Each test gets its own temporary folder, and neither path exists until the test writes it. Tests
// therefore state a missing server or local copy simply by not creating it.
class CopiaLocal : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  QString servidor() const { return dir.filePath("servidor.rpt"); }
  QString local() const { return dir.filePath("local.rpt"); }
  // A full day between `ayer` and `hoy` keeps them apart even where file times are compared or
  // stored in whole seconds.
  const QDateTime ayer = QDateTime::currentDateTime().addDays(-1).addMSecs(0);
  const QDateTime hoy = QDateTime::currentDateTime();
};

TEST_F(CopiaLocal, SinCopiaLocalSeCopiaYLuegoNoSeRepite) {
  escribir(servidor(), "plantilla v1", ayer);
  EXPECT_EQ(CopiarArchivoLocal(servidor(), local()), local());
  EXPECT_EQ(contenido(local()), "plantilla v1");
  // Qt::ISODate has no milliseconds, so the check holds when the fraction of a second is lost. The
  // copy must carry the server file's time, because that time decides whether the next call copies
  // again.
  EXPECT_EQ(QFileInfo(local()).lastModified().toString(Qt::ISODate), ayer.toString(Qt::ISODate));
  // Same time and length: the copy is left alone (its content is not compared).
  escribir(local(), "plantilla XX", ayer);
  // "plantilla v1" and "plantilla XX" are both 12 bytes and dated `ayer`; XX surviving the call
  // proves that no second copy was made.
  EXPECT_EQ(CopiarArchivoLocal(servidor(), local()), local());
  EXPECT_EQ(contenido(local()), "plantilla XX");
  // The server copy changes: the next use takes it.
  escribir(servidor(), "plantilla v2", hoy);
  // "plantilla v2" is again 12 bytes, so the newer time alone has to trigger this copy.
  EXPECT_EQ(CopiarArchivoLocal(servidor(), local()), local());
  EXPECT_EQ(contenido(local()), "plantilla v2");
}

TEST_F(CopiaLocal, LargoDistintoConLaMismaHora) {
  // Here the times agree and only the lengths differ, 15 bytes against 5, which must be enough to
  // replace the local copy.
  escribir(servidor(), "plantilla larga", ayer);
  escribir(local(), "corta", ayer);
  EXPECT_EQ(CopiarArchivoLocal(servidor(), local()), local());
  EXPECT_EQ(contenido(local()), "plantilla larga");
  // A local copy of length 0 with the same time stays, and the server path is used.
  escribir(local(), "", ayer);
  EXPECT_EQ(CopiarArchivoLocal(servidor(), local()), servidor());
  EXPECT_EQ(QFileInfo(local()).size(), 0);
}

TEST_F(CopiaLocal, CopiaDeSoloLecturaSeReemplaza) {
  escribir(servidor(), "nueva", hoy);
  escribir(local(), "vieja", ayer);
  // Mode 0444 takes write permission from the owner too, so the outdated copy cannot simply be
  // opened and overwritten. The last check of the test wants the replacement to be writable by its
  // owner again.
  ASSERT_EQ(chmod(local().toLocal8Bit().constData(), 0444), 0);
  EXPECT_EQ(CopiarArchivoLocal(servidor(), local()), local());
  EXPECT_EQ(contenido(local()), "nueva");
  EXPECT_TRUE(QFileInfo(local()).permissions() & QFile::WriteOwner);
}

TEST_F(CopiaLocal, SinPlantillaEnElServidorSeConservaLaLocal) {
  escribir(local(), "la de ayer", ayer);
  // No server file has been written yet, so there is nothing to compare with and the old local
  // copy is still the answer.
  EXPECT_EQ(CopiarArchivoLocal(servidor(), local()), local());
  EXPECT_EQ(contenido(local()), "la de ayer");
  // Without the local folder there is nothing local: the server path.
  escribir(servidor(), "x", hoy);
  const QString sinCarpeta = dir.filePath("no/existe/local.rpt");
  EXPECT_EQ(CopiarArchivoLocal(servidor(), sinCarpeta), servidor());
  // Nothing half-written is left beside the copies.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

// A loopback port nobody listens on (taken from the system, then freed).
int puertoLibre() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  // Zero initialisation leaves sin_port at 0, which asks the system to choose a free port;
  // getsockname then reads back which one it chose. If either call fails the function returns 0.
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t largo = sizeof a;
  int puerto = 0;
  if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      getsockname(s, reinterpret_cast<sockaddr*>(&a), &largo) == 0)
    puerto = ntohs(a.sin_port);
  close(s);
  return puerto;
}

// Follows one template through three states: no cache folder (installation path), cache folder
// present (copied there and used), and development mode (installation path again, although the
// cached copy now exists).
TEST_F(CopiaLocal, PlantillaDesdeLaCopiaLocalSoloSiSuCarpetaExiste) {
  const QByteArray cacheAnterior = qgetenv("XDG_CACHE_HOME");
  // Points the user cache inside the temporary folder, so the test neither reads nor changes the
  // real one. The variable belongs to the whole process, hence the earlier value is put back at
  // the end.
  qputenv("XDG_CACHE_HOME", dir.filePath("cache").toLocal8Bit());
  RutaInstalacion = dir.filePath("instalacion");
  ModoDesarrollo = false;
  const QString relativa = QStringLiteral("Tesoreria/Reportes/Formato85/ordenes.rpt");
  ASSERT_TRUE(QDir(dir.path()).mkpath("instalacion/Tesoreria/Reportes/Formato85"));
  escribir(RutaInstalacion + '/' + relativa, "plantilla");
  const QString local = dir.filePath("cache/quimbalda/") + relativa;

  EXPECT_EQ(ArchivosServidor::RutaPlantilla(relativa), RutaInstalacion + '/' + relativa);
  ASSERT_TRUE(QDir(dir.path()).mkpath("cache/quimbalda/Tesoreria/Reportes/Formato85"));
  EXPECT_EQ(ArchivosServidor::RutaPlantilla(relativa), local);
  EXPECT_EQ(contenido(local), "plantilla");
  ModoDesarrollo = true;
  EXPECT_EQ(ArchivosServidor::RutaPlantilla(relativa), RutaInstalacion + '/' + relativa);
  ModoDesarrollo = false;
  qputenv("XDG_CACHE_HOME", cacheAnterior);
}

// Builds a small server tree (`intercambio` with its `salida` subfolder) and a workstation folder
// `puesto`, then points the configuration table at them. Whether a transfer goes by copy or by FTP
// is chosen in each test through OS_ORACLE and OS_NALVO.
class ArchivosDelServidor : public BaseMensajes {
 protected:
  void SetUp() override {
    BaseMensajes::SetUp();
    // A fatal failure in the base SetUp returns only from that function; without this check the
    // lines below would go on to use a database that may not be ready.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(QDir(raiz.path()).mkpath("intercambio/salida"));
    ASSERT_TRUE(QDir(raiz.path()).mkpath("puesto"));
    escribir(raiz.filePath("intercambio/resumen.txt"), "datos del resumen");
    escribir(raiz.filePath("intercambio/salida/banco.txt"), "archivo del banco");
    fijar("NALVO_HOME", raiz.path() + '/');
    fijar("PATH_TMP_TXT", "intercambio");
  }
  void TearDown() override {
    // The Python server loops until it is killed, and tests do not stop it themselves. Waiting
    // after the kill lets the process end before its QProcess and the folder it serves are
    // destroyed.
    if (ftp.state() != QProcess::NotRunning) {
      ftp.kill();
      ftp.waitForFinished(pruebas::kEsperaProceso);
    }
    BaseMensajes::TearDown();
  }
  static void fijar(const char* clave, const QString& valor) {
    // Deleting first leaves a single row per key, so a test may set the same key repeatedly. `%1`
    // has no quotes because literalTexto supplies them, which lets a value such as s3cr'eto
    // through. Both arguments go in one arg() call, so a `%2` inside the value would not be
    // expanded.
    comoAdmin(QStringLiteral("DELETE FROM owner_nalvo.config WHERE nombre_parametro='%2';"
                             "INSERT INTO owner_nalvo.config (sistema, nombre_parametro, contenido) VALUES ('DOV','%2',%1)")
                  .arg(plataforma::literalTexto(valor), QLatin1String(clave)));
  }
  // The trailing slash is part of the value: tests and expected messages append the file name
  // directly.
  QString puesto() const { return raiz.filePath("puesto") + '/'; }

  // A server on a free loopback port whose root is the exchange folder;
  // gives its port, once it prints it (0 when it ends or hangs first, and
  // the process's output in `motivo`).
  int iniciarFTP(const QString& usuario, const QString& clave, const QString& permisos = QStringLiteral("elr")) {
    // Port 0 lets the system pick, and the script prints the port actually bound. The flush
    // matters: output to a pipe is buffered, and serve_forever would keep the line from reaching
    // the test.
    const char* programa =
        "import sys\n"
        "from pyftpdlib.authorizers import DummyAuthorizer\n"
        "from pyftpdlib.handlers import FTPHandler\n"
        "from pyftpdlib.servers import FTPServer\n"
        "a = DummyAuthorizer()\n"
        "a.add_user(sys.argv[1], sys.argv[2], sys.argv[3], perm=sys.argv[4])\n"
        "FTPHandler.authorizer = a\n"
        "s = FTPServer(('127.0.0.1', 0), FTPHandler)\n"
        "print(s.address[1], flush=True)\n"
        "s.serve_forever(timeout=0.5)\n";
    // With `-c`, the values after the script become sys.argv[1] to [4]: user, password, root
    // folder and permissions. Passing them this way needs no quoting inside the Python source,
    // even for a password with an apostrophe.
    ftp.start(QStringLiteral("/usr/bin/python3"),
              {"-c", QString::fromLatin1(programa), usuario, clave, raiz.filePath("intercambio"), permisos});
    const std::optional<QByteArray> linea = pruebas::lineaDe(ftp);
    // toInt gives 0 for text that is not a number, so a missing line and an unexpected one end in
    // the same failure value.
    const int puerto = linea ? linea->trimmed().toInt() : 0;
    if (puerto <= 0) motivo = "servidor FTP: " + pruebas::informeDe(ftp).toStdString();
    return puerto;
  }

  // Members are destroyed in reverse order, so declaring the folder before `ftp` makes it outlive
  // the process object that serves it.
  QTemporaryDir raiz;
  QProcess ftp;
  std::string motivo;
  pruebas::GuionInteraccion guion;
};

TEST_F(ArchivosDelServidor, PorCopiaDesdeLaCarpetaDeIntercambio) {
  fijar("OS_ORACLE", "Linux");
  fijar("OS_NALVO", "Linux");
  EXPECT_TRUE(TraerArchivoServidor("resumen.txt", puesto(), "copia.txt"));
  EXPECT_EQ(contenido(puesto() + "copia.txt"), "datos del resumen");
  // The fourth argument takes the place of the configured exchange folder, here with a full path.
  EXPECT_TRUE(TraerArchivoServidor("banco.txt", puesto(), "banco.txt", raiz.filePath("intercambio/salida")));
  EXPECT_EQ(contenido(puesto() + "banco.txt"), "archivo del banco");
  EXPECT_TRUE(guion->textos().isEmpty());

  const QString origen = raiz.path() + "/intercambio/";
  // `salida` exists but is a folder, and is reported as a permission problem. The
  // `../intercambio/resumen.txt` path leads to a file that does exist, so that refusal comes from
  // the name itself.
  struct {
    QString archivo, carpetaLocal, titulo;
  } fallas[] = {
      {"falta.txt", puesto(), "No existe archivo Origen"},
      {"resumen.txt", raiz.filePath("no_hay/"), "No existe camino origen o destino"},
      {"salida", puesto(), "No tiene permisos de acceso"},
      {"../intercambio/resumen.txt", puesto(), "Nombre de archivo no válido"},
  };
  for (const auto& f : fallas) {
    guion->registros.clear();
    EXPECT_FALSE(TraerArchivoServidor(f.archivo, f.carpetaLocal, "x.txt")) << f.titulo.toStdString();
    // ASSERT rather than EXPECT, since the next check indexes textos()[0]. Clearing the records on
    // each pass makes the one expected title belong to this case alone.
    ASSERT_EQ(guion->titulos(), QStringList{f.titulo});
    EXPECT_EQ(guion->textos()[0],
              "No se puede copiar el archivo: " + origen + f.archivo + " en: " + f.carpetaLocal + "x.txt");
  }
}

TEST_F(ArchivosDelServidor, PorFTPCuandoLosSistemasDifierenAunqueSeaEnMayusculas) {
  fijar("OS_ORACLE", "Linux");
  // "Linux" and "linux" differ only in case, and that alone must send the transfer through FTP.
  fijar("OS_NALVO", "linux");
  const int puerto = iniciarFTP("tesoreria", "s3cr'eto");
  ASSERT_GT(puerto, 0) << motivo;
  fijar("IP_PARA_FTP", QStringLiteral("127.0.0.1:%1").arg(puerto));
  fijar("USR_PARA_FTP", "tesoreria");
  fijar("CLAVE_PARA_FTP", "s3cr'eto");

  EXPECT_TRUE(TraerArchivoServidor("resumen.txt", puesto(), "por_ftp.txt"));
  EXPECT_EQ(contenido(puesto() + "por_ftp.txt"), "datos del resumen");
  // The fifth argument is the remote folder, relative to the account's root, which is
  // `intercambio`; nullopt leaves the local-copy folder unset.
  EXPECT_TRUE(TraerArchivoServidor("banco.txt", puesto(), "banco.txt", std::nullopt, "salida/"));
  EXPECT_EQ(contenido(puesto() + "banco.txt"), "archivo del banco");
  EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join('|').toStdString();

  // A missing file: two messages, the destination left as it was.
  EXPECT_FALSE(TraerArchivoServidor("falta.txt", puesto(), "por_ftp.txt"));
  ASSERT_EQ(guion->titulos().size(), 2);
  EXPECT_TRUE(guion->titulos()[0].startsWith("Error: "));
  EXPECT_EQ(guion->titulos()[1], "Error en comunicación FTP");
  EXPECT_TRUE(guion->textos()[1].startsWith("Error FTP: "));
  EXPECT_EQ(contenido(puesto() + "por_ftp.txt"), "datos del resumen");

  // A wrong password fails the same way, and no text shows the password.
  fijar("CLAVE_PARA_FTP", "otra'clave");
  guion->registros.clear();
  EXPECT_FALSE(TraerArchivoServidor("resumen.txt", puesto(), "nueva.txt"));
  EXPECT_EQ(guion->titulos().size(), 2);
  for (const QString& t : guion->textos())
    EXPECT_FALSE(t.contains("otra'clave") || t.contains("s3cr'eto")) << t.toStdString();
  EXPECT_FALSE(QFile::exists(puesto() + "nueva.txt"));
  // The two files are por_ftp.txt and banco.txt from the successful transfers; a leftover partial
  // download would raise the count.
  EXPECT_EQ(QDir(puesto()).entryList(QDir::Files).size(), 2);
}

TEST_F(ArchivosDelServidor, LlevarAlServidorPorCopiaOPorFTP) {
  escribir(puesto() + "extracto.txt", "lineas del extracto");
  fijar("OS_ORACLE", "Linux");
  fijar("OS_NALVO", "Linux");
  EXPECT_TRUE(LlevarArchivoServidor(puesto(), "extracto.txt", "1_extracto.txt"));
  const QString llegado = raiz.filePath("intercambio/1_extracto.txt");
  EXPECT_EQ(contenido(llegado), "lineas del extracto");
  // The database server reads it under its own account.
  EXPECT_TRUE(QFile::permissions(llegado) & QFileDevice::ReadOther);
  EXPECT_TRUE(LlevarArchivoServidor(puesto(), "extracto.txt", "e.txt", raiz.filePath("intercambio/salida")));
  EXPECT_EQ(contenido(raiz.filePath("intercambio/salida/e.txt")), "lineas del extracto");
  EXPECT_TRUE(guion->textos().isEmpty());
  struct {
    QString archivo, destino, titulo;
  } fallas[] = {{"falta.txt", "f.txt", "No existe archivo Origen"},
                {"extracto.txt", "../f.txt", "Nombre de archivo no válido"}};
  for (const auto& f : fallas) {
    guion->registros.clear();
    EXPECT_FALSE(LlevarArchivoServidor(puesto(), f.archivo, f.destino));
    EXPECT_EQ(guion->titulos(), QStringList{f.titulo});
    // The message joins the paths as given, so the second case shows "/intercambio/../f.txt"
    // unresolved. value(0) yields an empty string if no message was recorded, where an index would
    // be out of range.
    EXPECT_EQ(guion->textos().value(0), "No se puede copiar el archivo: " + puesto() + f.archivo + " en: " +
                                            raiz.path() + "/intercambio/" + f.destino);
  }

  // From here the two systems differ, so the same function uploads by FTP instead of copying.
  fijar("OS_NALVO", "Windows");
  // The default permissions "elr" cover only entering folders, listing and reading; storing a file
  // needs "w".
  const int puerto = iniciarFTP("tesoreria", "s3cr'eto", "elradfmw");
  ASSERT_GT(puerto, 0) << motivo;
  fijar("IP_PARA_FTP", QStringLiteral("127.0.0.1:%1").arg(puerto));
  fijar("USR_PARA_FTP", "tesoreria");
  fijar("CLAVE_PARA_FTP", "s3cr'eto");
  guion->registros.clear();
  // Into the remote folder given, relative to the account's folder or from
  // the server's root.
  EXPECT_TRUE(LlevarArchivoServidor(puesto(), "extracto.txt", "subido.txt", std::nullopt, "salida"));
  EXPECT_TRUE(LlevarArchivoServidor(puesto(), "extracto.txt", "raiz.txt", std::nullopt, "/salida/"));
  EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join('|').toStdString();
  EXPECT_EQ(contenido(raiz.filePath("intercambio/salida/subido.txt")), "lineas del extracto");
  EXPECT_EQ(contenido(raiz.filePath("intercambio/salida/raiz.txt")), "lineas del extracto");
  // The records were still empty before this call, so value(1) is the second message of this
  // failure.
  EXPECT_FALSE(LlevarArchivoServidor(puesto(), "extracto.txt", "x.txt", std::nullopt, "no_hay/"));
  EXPECT_EQ(guion->titulos().value(1), "Error en comunicación FTP");
}

TEST_F(ArchivosDelServidor, SinServidorFTPLaEsperaTermina) {
  // Different systems force the FTP path, the only one that has a connection to wait for.
  fijar("OS_ORACLE", "Linux");
  fijar("OS_NALVO", "Windows");
  // A port where nobody listens: refused at once, never a wait without end.
  fijar("IP_PARA_FTP", QStringLiteral("127.0.0.1:%1").arg(puertoLibre()));
  EXPECT_FALSE(TraerArchivoServidor("resumen.txt", puesto(), "x.txt"));
  EXPECT_EQ(guion->titulos().value(1), "Error en comunicación FTP");
}

}  // namespace
