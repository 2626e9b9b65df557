// Opening documents, folders and pages as the desktop does: what the user
// is told, the window of ours brought to the front instead of a second
// copy, and the default opener watched through the desktop's URL handlers
// (nothing real is launched but a script of the test's own).

#include "access/AperturaArchivos.h"
#include "support/BaseDePruebas.h"
#include "support/EsperaProcesos.h"

#include <QApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

namespace {

using AperturaArchivos::EjecutarArchivo;

// Takes the URLs the desktop would open.
class Receptor : public QObject {
  Q_OBJECT
 public:
  // Arrival order is kept and repeats are not merged, so one comparison of the whole list shows a
  // missing, extra or misplaced URL.
  QList<QUrl> urls;
 public slots:
  // Qt finds this slot by the name "abrir" given to setUrlHandler, so a rename here is noticed at
  // run time and not by the compiler.
  void abrir(const QUrl& url) { urls << url; }
};

class Apertura : public ::testing::Test {
 protected:
  void SetUp() override {
    // A file and a folder both travel as file URLs, so three schemes cover what the tests open. A
    // scheme left out would go to the real desktop.
    for (const char* esquema : {"file", "https", "mailto"})
      QDesktopServices::setUrlHandler(esquema, &receptor, "abrir");
  }
  void TearDown() override {
    // The handlers belong to the whole process, so they are taken away while receptor, a member of
    // this fixture, is still alive.
    for (const char* esquema : {"file", "https", "mailto"}) QDesktopServices::unsetUrlHandler(esquema);
    // The openers set by the tests capture locals by reference and must not outlive them. Other
    // tests count on the default opener being in place.
    AperturaArchivos::FijarAbridor({});
  }
  // The ASSERT here leaves just this helper, not the test that called it. The file is closed, and
  // so written out, when f goes out of scope.
  void crear(const QString& nombre, const QByteArray& contenido = "x") {
    QFile f(dir.filePath(nombre));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contenido);
  }

  pruebas::GuionInteraccion guion;
  Receptor receptor;
  QTemporaryDir dir;
};

TEST_F(Apertura, LoQueNoSePuedeAbrirSeDiceConElArchivoYLoDemasCalla) {
  struct Caso { int resultado; QString texto; };
  // Codes 2, 27 and 32 have a text of their own. The silent ones lie on both sides of them (0 and
  // 1, 33 and 42), so silence does not mean that the file was opened.
  const Caso casos[] = {{2, "Archivo no Encontrado\nEn informe.pdf"}, {27, "Asociación Incompleta\nEn informe.pdf"},
                        {32, "DLL no Encontrado\nEn informe.pdf"},    {0, ""}, {33, ""}, {42, ""}, {1, ""}};
  for (const auto& c : casos) {
    // The recorder lives for the whole test. Without this, the case for 27 would find two messages
    // and fail the size check.
    guion->registros.clear();
    AperturaArchivos::FijarAbridor([&](const QString&, const QString&, const QString&) { return c.resultado; });
    QString titulo;
    EjecutarArchivo("informe.pdf", "", "", 1, 0, false, titulo);
    if (c.texto.isEmpty()) {
      EXPECT_TRUE(guion->registros.empty()) << c.resultado;
      continue;
    }
    // Stops the test before registros[0] is read from an empty list.
    ASSERT_EQ(guion->registros.size(), 1u) << c.resultado;
    EXPECT_EQ(guion->registros[0].mensaje.texto, c.texto);
    EXPECT_EQ(guion->registros[0].mensaje.titulo, "Error");
    EXPECT_EQ(guion->registros[0].mensaje.icono, plataforma::IconoCritico);
  }
}

TEST_F(Apertura, UnaVentanaNuestraConEseTituloSeTraeAlFrenteSinAbrirOtra) {
  int llamadas = 0;
  // The comma operator counts the call and then answers 33, one of the codes that show no message.
  AperturaArchivos::FijarAbridor([&](const QString&, const QString&, const QString&) { return ++llamadas, 33; });
  QWidget abierta;
  abierta.setWindowTitle("listado.txt");
  abierta.show();
  // Minimized on purpose: the later isMinimized() check is how the test sees that the window was
  // brought back.
  abierta.showMinimized();
  QString titulo;
  // The sixth argument turns on the search among our own windows. The empty title is filled in
  // through the reference with "listado.txt", which matches the window, so the opener is not
  // called.
  EjecutarArchivo("listado.txt", "", "", 1, 0, true, titulo);
  EXPECT_EQ(titulo, "listado.txt") << "the empty title becomes the file";
  EXPECT_EQ(llamadas, 0);
  EXPECT_FALSE(abierta.isMinimized());

  // Another title, or no search, opens it.
  titulo = "Otro";
  // No window is called "Otro", so the search fails and the opener runs once. The next call does
  // not search: it opens again, making two, and leaves its empty title empty.
  EjecutarArchivo("listado.txt", "", "", 1, 0, true, titulo);
  QString vacio;
  EjecutarArchivo("listado.txt", "", "", 1, 0, false, vacio);
  EXPECT_EQ(llamadas, 2);
  EXPECT_TRUE(vacio.isEmpty());
  // A hidden window is not there to be shown.
  abierta.hide();
  // The title matches again, so the hidden state alone explains the third call.
  titulo = "listado.txt";
  EjecutarArchivo("listado.txt", "", "", 1, 0, true, titulo);
  EXPECT_EQ(llamadas, 3);
}

TEST_F(Apertura, ElEscritorioAbreArchivosCarpetasYPaginas) {
  using AperturaArchivos::AbrirConElEscritorio;
  crear("nota.txt");
  EXPECT_EQ(AbrirConElEscritorio(dir.filePath("nota.txt"), "", ""), AperturaArchivos::kAbierto);
  EXPECT_EQ(AbrirConElEscritorio("nota.txt", "", dir.path()), AperturaArchivos::kAbierto) << "under the folder";
  EXPECT_EQ(AbrirConElEscritorio(dir.path(), "", ""), AperturaArchivos::kAbierto);
  EXPECT_EQ(AbrirConElEscritorio("https://ejemplo.org/ayuda?a=1", "", ""), AperturaArchivos::kAbierto);
  EXPECT_EQ(AbrirConElEscritorio("mailto:tesoreria@ejemplo.org", "", ""), AperturaArchivos::kAbierto);
  // The note appears twice because the absolute path and the bare name joined to the folder must
  // give the same URL. The web address keeps its query.
  EXPECT_EQ(receptor.urls, (QList<QUrl>{QUrl::fromLocalFile(dir.filePath("nota.txt")),
                                        QUrl::fromLocalFile(dir.filePath("nota.txt")), QUrl::fromLocalFile(dir.path()),
                                        QUrl("https://ejemplo.org/ayuda?a=1"), QUrl("mailto:tesoreria@ejemplo.org")}));

  receptor.urls.clear();
  // A missing file in an existing folder gives 2, a missing folder gives 3 and an empty name
  // counts as a missing file. None of them may hand a URL to the desktop.
  EXPECT_EQ(AbrirConElEscritorio(dir.filePath("falta.pdf"), "", ""), 2);
  EXPECT_EQ(AbrirConElEscritorio(dir.filePath("no/hay/falta.pdf"), "", ""), 3);
  EXPECT_EQ(AbrirConElEscritorio("", "", ""), 2);
  EXPECT_TRUE(receptor.urls.isEmpty());

  QString titulo;
  // No opener was set in this test, so the default one supplies the 2 that becomes the message,
  // with the path as it was passed.
  EjecutarArchivo(dir.filePath("falta.pdf"), "", "", 1, 0, false, titulo);
  EXPECT_EQ(guion->textos(), QStringList{"Archivo no Encontrado\nEn " + dir.filePath("falta.pdf")});
}

TEST_F(Apertura, UnProgramaRecibeSusParametrosSinUnaShellEnMedio) {
  // Each argument is written on its own line between brackets, which shows where it begins and
  // ends. The output goes to $PWD, so finding it in dir also proves the working folder.
  crear("programa.sh", "#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\"; done > \"$PWD/salida.txt\"\n");
  QFile::setPermissions(dir.filePath("programa.sh"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  const QString salida = dir.filePath("salida.txt");
  // The quotes join "dos tres" into one argument, four in all. A shell would run the touch after
  // the semicolon and expand $HOME; here both must arrive as typed.
  const QString parametros = "uno \"dos tres\" ;touch${IFS}roto $HOME";
  ASSERT_EQ(AperturaArchivos::AbrirConElEscritorio("programa.sh", parametros, dir.path()), AperturaArchivos::kAbierto);
  QElapsedTimer t;
  t.start();
  QString texto;
  // The opener does not wait for the script, so the output is polled every 20 ms up to the limit.
  while (t.elapsed() < pruebas::kEsperaProceso) {
    QFile f(salida);
    // The file may be read half written, so it counts as finished with four lines and a closing
    // bracket at the end. On a timeout the comparison below fails and shows what was read.
    if (f.open(QIODevice::ReadOnly) && (texto = QString::fromUtf8(f.readAll())).endsWith("]\n") &&
        texto.count('\n') == 4)
      break;
    QThread::msleep(20);
  }
  EXPECT_EQ(texto, "[uno]\n[dos tres]\n[;touch${IFS}roto]\n[$HOME]\n");
  EXPECT_FALSE(QFile::exists(dir.filePath("roto")));
  EXPECT_TRUE(receptor.urls.isEmpty());
}

}  // namespace

#include "prueba_apertura.moc"
