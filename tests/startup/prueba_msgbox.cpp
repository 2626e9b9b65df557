/*
 * Tests the message box from its rules up to its behaviour on screen, and then the guard that
 * catches dialogs no test expects. Plain functions turn the numeric codes for buttons, default and
 * icon into captions, results and positions. The box tests fill a frmMsgBox through caja(), act on
 * it with keys and clicks, and read Resultado, which already holds a value before any button is
 * pressed. Wrong definitions are reported through the platform's interaction service, so a script
 * installed beforehand collects them.
 */
#include "controls/frmMsgBox.h"
#include "support/BaseDePruebas.h"
#include "support/DialogosSinGuion.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <memory>

using namespace controles;

namespace {

// A set fills three fixed positions, and an empty caption with result 0 marks one not used.
// mostrados lists the shown positions from left to right, counted from 1 and padded with 0: set 4
// gives {2, 3, 0}. sinBoton is the result of the last of them, here 7.
TEST(BotonesMsgBox, ConjuntosCaptionsYResultados) {
  struct Caso { int tipo; QStringList captions; std::vector<int> resultados; std::array<int, 3> mostrados; int sinBoton; };
  const Caso casos[] = {
      {0, {"", "Aceptar", ""}, {0, 1, 0}, {2, 0, 0}, 1},
      {1, {"", "Aceptar", "Cancelar"}, {0, 1, 2}, {2, 3, 0}, 2},
      {2, {"Abortar", "Reintentar", "Ignorar"}, {3, 4, 5}, {1, 2, 3}, 5},
      {3, {"Sí", "No", "Cancelar"}, {6, 7, 2}, {1, 2, 3}, 2},
      {4, {"", "Sí", "No"}, {0, 6, 7}, {2, 3, 0}, 7},
  };
  for (const auto& c : casos) {
    const BotonesMsgBox b = BotonesDeConjunto(c.tipo);
    EXPECT_TRUE(b.valido);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(b.posiciones[i].caption, c.captions[i]) << c.tipo << ' ' << i;
      EXPECT_EQ(b.posiciones[i].resultado, c.resultados[i]) << c.tipo << ' ' << i;
      // Only the two shown buttons of set 4 are marked as shifted; the test of positions below
      // measures that shift.
      EXPECT_EQ(b.posiciones[i].corrido, c.tipo == 4 && i > 0);
    }
    EXPECT_EQ(b.mostrados, c.mostrados) << c.tipo;
    EXPECT_EQ(ResultadoSinBoton(b), c.sinBoton) << c.tipo;
  }
  // Sets run from 0 to 4, and a number on either side is reported as not valid.
  EXPECT_FALSE(BotonesDeConjunto(5).valido);
  EXPECT_FALSE(BotonesDeConjunto(-1).valido);

  // Replacement captions go to the shown buttons in order; results never change.
  BotonesMsgBox b = BotonesDeConjunto(1);
  AplicarTextoBotones(b, "Reintentar,Salir,sobra");
  EXPECT_EQ(b.posiciones[1].caption, "Reintentar");
  EXPECT_EQ(b.posiciones[2].caption, "Salir");
  EXPECT_EQ(b.posiciones[2].resultado, 2);
  b = BotonesDeConjunto(1);
  AplicarTextoBotones(b, "Solo");
  // Once replacement captions are given, a shown button without one is left blank and does not
  // keep "Cancelar".
  EXPECT_EQ(b.posiciones[2].caption, "");

  // 256 asks for the second shown button, and the answer is its position counted from 1. Set 4
  // shows positions 2 and 3, so it gives 3; set 0 shows one button, so it gives 0, meaning no such
  // button. 100 matches no default either.
  EXPECT_EQ(PosicionDefault(BotonesDeConjunto(2), 256), 2);
  EXPECT_EQ(PosicionDefault(BotonesDeConjunto(4), 256), 3);
  EXPECT_EQ(PosicionDefault(BotonesDeConjunto(0), 256), 0);
  EXPECT_EQ(PosicionDefault(BotonesDeConjunto(3), 100), 0);
}

TEST(BotonesMsgBox, IconoPorCodigo) {
  // The index is the code divided by 16 and rounded, with halves going to the even number: 24 is
  // 1.5 and gives 2, while 40 is 2.5 and also gives 2. Results outside 1 to 4 give 0, no icon, as
  // with 73, which rounds to 5.
  const std::pair<int, int> casos[] = {{0, 0},  {8, 0},  {9, 1},  {16, 1}, {24, 2}, {32, 2}, {40, 2},
                                       {48, 3}, {56, 4}, {64, 4}, {72, 4}, {73, 0}, {-16, 0}};
  for (const auto& [codigo, indice] : casos) EXPECT_EQ(IndiceIcono(codigo), indice) << codigo;
}

// A box filled as the message routines fill it, shown without waiting.
std::unique_ptr<frmMsgBox> caja(int botones, int porDefecto, int icono, const QString& texto,
                                const QString& captions = {}) {
  auto c = std::make_unique<frmMsgBox>();
  c->Mensaje = texto;
  c->titulo = "Prueba";
  c->TipoBotones = botones;
  c->DefaultBotones = porDefecto;
  c->TipoMensaje = icono;
  c->TextoBotones = captions;
  // show() returns at once, where a modal call would block the test. The fields are filled before
  // it, and the pending events are then processed so that layout and focus can be read.
  c->show();
  QApplication::processEvents();
  return c;
}

TEST(frmMsgBox, TeclasYClicsComoLosDeUnUsuario) {
  // Nothing should be asked through the service here; the script is installed so that the last
  // check can prove it.
  pruebas::GuionInteraccion guion;
  auto c = caja(2, 256, 48, "Falló la impresión.");
  EXPECT_EQ(frmMsgBox::Abierto(), c.get());
  EXPECT_EQ(c->windowTitle(), "Prueba");
  EXPECT_EQ(c->focusWidget(), c->CmdGenerico[1]);
  EXPECT_EQ(c->CmdGenerico[1]->text(), "Reintentar");
  EXPECT_EQ(c->Resultado, 5);  // preset: the rightmost shown button
  QTest::keyClick(c->focusWidget(), Qt::Key_Escape);
  EXPECT_TRUE(c->isVisible()) << "Esc does nothing";
  QTest::keyClick(c->focusWidget(), Qt::Key_Return);
  EXPECT_FALSE(c->isVisible());
  EXPECT_EQ(c->Resultado, 4);
  EXPECT_EQ(frmMsgBox::Abierto(), nullptr);

  c = caja(3, 0, 32, "¿Guarda?");
  // Tab moves from "Sí" to "No" and Space presses it, giving 7 without the mouse.
  QTest::keyClick(c->focusWidget(), Qt::Key_Tab);
  QTest::keyClick(c->focusWidget(), Qt::Key_Space);
  EXPECT_EQ(c->Resultado, 7);
  c = caja(1, 0, 32, "¿Sigue?");
  // Index 0 is hidden in this set, so index 2 is "Cancelar", with result 2.
  QTest::mouseClick(c->CmdGenerico[2], Qt::LeftButton);
  EXPECT_EQ(c->Resultado, 2);
  EXPECT_TRUE(guion->registros.empty());
}

TEST(frmMsgBox, CerrarLaVentanaDevuelveElBotonDeLaDerecha) {
  // Each pair is a button set and the result of its rightmost shown button, which closing the
  // window leaves in place.
  for (const auto& [botones, resultado] : {std::pair{4, 7}, {0, 1}, {1, 2}}) {
    auto c = caja(botones, 0, 64, "texto");
    c->close();
    EXPECT_FALSE(c->isVisible());
    EXPECT_EQ(c->Resultado, resultado);
  }
}

TEST(frmMsgBox, PosicionesIconoYAlto) {
  auto aceptarCancelar = caja(1, 0, 0, "Una línea");
  auto siNo = caja(4, 0, 24, "Una línea");
  // "Si" and "No" are drawn 500 twips left of "Aceptar" and "Cancelar".
  const int corrimiento = aceptarCancelar->CmdGenerico[1]->x() - siNo->CmdGenerico[1]->x();
  EXPECT_GT(corrimiento, 0);
  EXPECT_EQ(aceptarCancelar->CmdGenerico[2]->x() - siNo->CmdGenerico[2]->x(), corrimiento);
  EXPECT_FALSE(siNo->CmdGenerico[0]->isVisible());
  EXPECT_TRUE(aceptarCancelar->PICTipo->pixmap().isNull());
  EXPECT_FALSE(siNo->PICTipo->pixmap().isNull());
  // The unused button is kept out of the keyboard's path as well as hidden.
  EXPECT_EQ(siNo->CmdGenerico[0]->focusPolicy(), Qt::NoFocus);

  // The window grows with the wrapped text, the buttons staying below it.
  auto tresLineas = caja(1, 0, 0, "Primera línea\r\nSegunda línea\r\nTercera línea");
  const int masAlto = tresLineas->TextoMensaje->height() - aceptarCancelar->TextoMensaje->height();
  EXPECT_GT(masAlto, 0);
  // The window gains exactly the height that the label gains, so the space around the text and
  // buttons does not change.
  EXPECT_EQ(tresLineas->height() - aceptarCancelar->height(), masAlto);
  EXPECT_GT(tresLineas->CmdGenerico[1]->y(), tresLineas->TextoMensaje->geometry().bottom());
  EXPECT_EQ(tresLineas->width(), aceptarCancelar->width());
}

TEST(frmMsgBox, ElAnchoSigueAlTextoDentroDeUnLimite) {
  auto corta = caja(4, 0, 32, "Una línea");
  // The height of one line is the yardstick below: an equal height means that the text was not
  // broken.
  const int lineaSola = corta->TextoMensaje->height();
  // A question a little longer than the design width is not broken: the box widens.
  auto pregunta = caja(4, 0, 32, "¿Confirma la eliminación del registro seleccionado?");
  EXPECT_EQ(pregunta->TextoMensaje->height(), lineaSola);
  EXPECT_GT(pregunta->width(), corta->width());
  EXPECT_LE(pregunta->TextoMensaje->geometry().right(), pregunta->width());
  // The buttons stay centred under the text.
  for (frmMsgBox* c : {corta.get(), pregunta.get()}) {
    // Set 4 shows indexes 1 and 2, so the middle of the group lies halfway between the left edge
    // of one and the right edge of the other. A tenth of the width is allowed as deviation.
    const int centroBotones = (c->CmdGenerico[1]->geometry().left() + c->CmdGenerico[2]->geometry().right()) / 2;
    EXPECT_NEAR(centroBotones, c->width() / 2, c->width() / 10);
  }
  // A very long text wraps within a bounded width, the buttons below it.
  auto larga = caja(0, 0, 16, QString("palabra ").repeated(200));
  // Two hundred words cannot fit on one line within the width limit, so the label has to grow
  // downwards.
  EXPECT_GT(larga->TextoMensaje->height(), 3 * lineaSola);
  EXPECT_LE(larga->width(), larga->screen()->availableGeometry().width());
  EXPECT_LT(larga->width(), 4 * corta->width());
  EXPECT_GT(larga->CmdGenerico[1]->y(), larga->TextoMensaje->geometry().bottom());
  EXPECT_LE(larga->CmdGenerico[1]->geometry().bottom(), larga->height());
}

TEST(frmMsgBox, ElTextoEnUnaLineaYEnElPortapapeles) {
  auto c = caja(0, 0, 16, "Primera\r\nSegunda\rTercera");
  // Each CR and each LF becomes a space in the tooltip, so "\r\n" leaves two and a lone "\r" one.
  // The label instead turns either kind of break into a single "\n".
  EXPECT_EQ(c->TextoMensaje->toolTip(), "Primera  Segunda Tercera");
  EXPECT_EQ(c->TextoMensaje->text(), "Primera\nSegunda\nTercera");
  // Emptied first, so that the text found afterwards can only come from the click. What is copied
  // is the original message with its own line breaks.
  QApplication::clipboard()->clear();
  QTest::mouseClick(c->TextoMensaje, Qt::LeftButton);
  EXPECT_EQ(QApplication::clipboard()->text(), "Primera\r\nSegunda\rTercera");
}

TEST(frmMsgBox, DefinicionesErradasSeAvisanYLaCajaSigueUsable) {
  pruebas::GuionInteraccion guion;
  // Set 9 does not exist: the box reports it and falls back to a single "Aceptar", so it can still
  // be answered.
  auto c = caja(9, 0, 16, "texto");
  EXPECT_EQ(guion->textos(), QStringList{"Error en la definición del Error en la Tabla ERROR_DB"});
  EXPECT_TRUE(c->CmdGenerico[1]->isVisible());
  EXPECT_EQ(c->CmdGenerico[1]->text(), "Aceptar");
  QTest::keyClick(c->focusWidget(), Qt::Key_Return);
  EXPECT_EQ(c->Resultado, 1);

  // The set is valid but has no second button for 256 to point at, so only the default is
  // reported.
  c = caja(0, 256, 16, "texto");
  EXPECT_EQ(guion->textos().last(), "Error en el default de Boton para este Error de tabla ERROR_VB");
  EXPECT_EQ(c->focusWidget(), c->CmdGenerico[1]);  // the first shown button instead
  c = caja(3, 100, 16, "texto");
  // The script has served all three boxes, so three texts mean one notice for each.
  EXPECT_EQ(guion->textos().size(), 3);
  EXPECT_EQ(c->focusWidget(), c->CmdGenerico[0]);
}

// The tests' own guard: what no scripted answer expects fails the test at
// once and names the window, instead of waiting for the time limit.
void avisoSinGuion() {
  plataforma::PedidoMensaje p;
  p.titulo = QStringLiteral("Aviso de prueba");
  p.texto = QStringLiteral("Nadie lo espera");
  p.botones = plataforma::SiNo;
  p.botonDefault = 256;
  // The request still gets an answer, RespNo, the button that default 256 points at, so the
  // calling code can go on after the failure is recorded.
  EXPECT_EQ(plataforma::interaccion().mostrarMensaje(p), plataforma::RespNo);
}
// exec() runs Qt's own event loop without passing through the interaction service, so only a watch
// over open windows can notice this box and end it.
void cajaEnCicloPropio() {
  QMessageBox caja;
  caja.setWindowTitle(QStringLiteral("Caja sin guion"));
  caja.setText(QStringLiteral("Abierta fuera del servicio"));
  caja.exec();
}

TEST(DialogoSinGuion, FallaEnSeguidaYNombraLaVentana) {
  EXPECT_NONFATAL_FAILURE(avisoSinGuion(), "\"Aviso de prueba\": Nadie lo espera");
  // Shortened for the box that runs its own loop, which is only given up after this wait. The
  // setting outlives the test, so it is put back to 60000 ms right after.
  pruebas::fijarEsperaDeDialogos(std::chrono::milliseconds(500));
  const auto antes = std::chrono::steady_clock::now();
  EXPECT_NONFATAL_FAILURE(cajaEnCicloPropio(), "\"Caja sin guion\": Abierta fuera del servicio");
  pruebas::fijarEsperaDeDialogos(std::chrono::milliseconds(60000));
  // Finishing within 5 seconds shows that the box was ended by the short wait and not by the usual
  // minute.
  EXPECT_LT(std::chrono::steady_clock::now() - antes, std::chrono::seconds(5));
  // With a script installed the same message is answered by it.
  pruebas::GuionInteraccion guion;
  guion->respuestasMensaje = {plataforma::RespSi};
  plataforma::PedidoMensaje p;
  p.botones = plataforma::SiNo;
  EXPECT_EQ(plataforma::interaccion().mostrarMensaje(p), plataforma::RespSi);
}

}  // namespace
