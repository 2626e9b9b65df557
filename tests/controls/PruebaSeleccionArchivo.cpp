/*
 * Drives the open and save file dialogs through their own widgets and checks the path each one
 * gives back. Every fixture test gets a fresh temporary folder with an empty subfolder and two
 * empty files. A test first calls SetearEstadoInicial to fix the starting folder and name, then
 * passes its clicks and keys to mostrar, which runs them while the dialog is modal. The path comes
 * back as the result of mostrar, and the messages shown stay in mensajes.
 */
#include "controls/frmSeleccionArchivo.h"
#include "startup/BaseMensajes.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using controles::frmDestinoArchivo;
using controles::frmSeleccionArchivo;

TEST(UnirRuta, UnaSolaBarraEntreCarpetaYNombre) {
  EXPECT_EQ(controles::UnirRuta("/", ""), "/");
  EXPECT_EQ(controles::UnirRuta("/", "a.txt"), "/a.txt");
  EXPECT_EQ(controles::UnirRuta("/datos/banco", "ORD_BAN_BP.TXT"), "/datos/banco/ORD_BAN_BP.TXT");
  EXPECT_EQ(controles::UnirRuta("/datos/banco/", "ORD_BAN_BP.TXT"), "/datos/banco/ORD_BAN_BP.TXT");
}

namespace {

// The assertion leaves only this helper, so a missing item is recorded as a failure and the
// calling test goes on. The click goes to the viewport because visualItemRect gives viewport
// coordinates.
void clic(QListWidget& lista, const QString& texto) {
  auto* item = lista.findItems(texto, Qt::MatchExactly).value(0);
  ASSERT_NE(item, nullptr) << texto.toStdString();
  QTest::mouseClick(lista.viewport(), Qt::LeftButton, {}, lista.visualItemRect(item).center());
}

class SeleccionArchivo : public BaseMensajes {
 protected:
  void SetUp() override {
    BaseMensajes::SetUp();
    if (HasFatalFailure()) return;
    raiz = dir.path();
    QDir(raiz).mkpath("sub");
    for (const char* f : {"a.txt", "ORD_BAN_BP.TXT"}) {
      QFile archivo(raiz + "/" + f);
      ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    }
  }
  // Runs the dialog with the script; returns its PathSalidaFull.
  QString mostrar(controles::DialogoArchivo& d, std::function<void()> guion) {
    pruebas::GuionInteraccion g;
    // The script runs inside ejecutarModal and hands back the result that its own clicks left in
    // the dialog.
    g->guionesModales.push_back([&](QDialog&) {
      guion();
      return d.result();
    });
    plataforma::interaccion().ejecutarModal(d);
    // Replaced on each call, so mensajes holds the texts of the last run only.
    mensajes = g->textos();
    return d.PathSalidaFull;
  }
  QTemporaryDir dir;
  QString raiz;
  QStringList mensajes;
};

TEST_F(SeleccionArchivo, ElArchivoElegidoSigueAlCambiarDeCarpeta) {
  frmSeleccionArchivo d;
  d.SetearEstadoInicial(raiz, "");
  EXPECT_EQ(d.windowTitle(), "Selección de Archivo");
  EXPECT_EQ(d.mtbPath->text(), raiz + "/");
  const QString elegido = mostrar(d, [&] {
    clic(*d.Archivos, "ORD_BAN_BP.TXT");
    EXPECT_EQ(d.mtbPath->text(), raiz + "/ORD_BAN_BP.TXT");
    // The subfolder is empty, so the list drops to 0 files while the chosen name stays in the
    // path.
    clic(*d.Carpetas, "sub");
    QTest::keyClick(d.Carpetas, Qt::Key_Return);
    EXPECT_EQ(d.mtbPath->text(), raiz + "/sub/ORD_BAN_BP.TXT");
    EXPECT_EQ(d.Archivos->count(), 0);
    QTest::mouseClick(d.CmdAceptar, Qt::LeftButton);
  });
  EXPECT_EQ(elegido, raiz + "/sub/ORD_BAN_BP.TXT");
}

TEST_F(SeleccionArchivo, LoEscritoVuelveTalCualYCancelarNoDevuelveNada) {
  frmSeleccionArchivo d;
  d.SetearEstadoInicial(raiz, "ORD_BAN_BP.TXT");
  EXPECT_EQ(d.mtbPath->text(), raiz + "/ORD_BAN_BP.TXT");
  auto escribir = [&] {
    d.mtbPath->clear();
    QTest::keyClicks(d.mtbPath, "/no/existe/x.txt");
  };
  EXPECT_EQ(mostrar(d, [&] { escribir(); QTest::mouseClick(d.CmdAceptar, Qt::LeftButton); }), "/no/existe/x.txt");
  // The same dialog runs again after an accepted path, so the empty result also shows that the
  // earlier path does not outlive a cancel.
  EXPECT_EQ(mostrar(d, [&] { escribir(); QTest::mouseClick(d.CmdCancelar, Qt::LeftButton); }), "");
}

TEST_F(SeleccionArchivo, UnidadNoDisponiblePasaALaSegunda) {
  frmSeleccionArchivo d;
  d.SetearEstadoInicial(raiz + "/sub", "");
  // Own entries make the outcome independent of the machine's drives. Entry 0 cannot be read, so
  // one message appears and the dialog moves to entry 1, which is raiz and not the starting sub.
  d.Unidad->clear();
  d.Unidad->addItems({"/no/existe", raiz, "/"});
  mostrar(d, [&] { d.CambiarUnidad(0); });
  EXPECT_EQ(mensajes, QStringList{"Unidad no disponible"});
  EXPECT_EQ(d.carpetaActual(), QDir(raiz).absolutePath());
  EXPECT_EQ(d.Unidad->currentIndex(), 1);
  // With two entries or fewer the list stays on the unreadable one.
  d.Unidad->removeItem(2);
  mostrar(d, [&] { d.CambiarUnidad(0); });
  EXPECT_EQ(d.Unidad->currentIndex(), 0);
  EXPECT_EQ(d.carpetaActual(), QDir(raiz).absolutePath());
}

TEST_F(SeleccionArchivo, DestinoAbreEnLaCarpetaDelProceso) {
  const QString antes = QDir::currentPath();
  // The current folder belongs to the whole process, so it is changed only while the dialog reads
  // it and is put back before the checks.
  QDir::setCurrent(raiz);
  frmDestinoArchivo d;
  d.SetearEstadoInicial("exporta.txt");
  QDir::setCurrent(antes);
  EXPECT_EQ(d.windowTitle(), "Guardar Archivo");
  EXPECT_EQ(d.Archivos, nullptr);
  EXPECT_EQ(d.mtbPath->text(), QDir(raiz).absolutePath() + "/exporta.txt");
  EXPECT_EQ(mostrar(d, [&] { d.close(); }), "");
}

}  // namespace
