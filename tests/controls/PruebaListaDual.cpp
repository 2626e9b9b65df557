/*
 * Drives a window with two lists by real mouse and key events and checks what is left in the lists
 * when it closes. The fixture fills the source with A, B, C and the target with Z, then hands a
 * script to the modal interaction helper. The script must be queued before the window is shown,
 * because it runs while the window is up. Results are read after the call returns, from the same
 * window object, so one test can show it several times.
 */
#include "controls/frmListaDual.h"
#include "startup/BaseMensajes.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

using controles::frmListaDual;

namespace {

QStringList textos(const QListWidget& l) {
  QStringList t;
  for (int i = 0; i < l.count(); ++i) t << l.item(i)->text();
  return t;
}

// Double-clicks the item of the list with the given text.
void dobleClic(QListWidget& lista, const QString& texto) {
  // value(0) gives null when no item matches, so a missing text ends in a failed assertion and not
  // in a dereference. The assertion returns from this helper only; the calling script goes on.
  auto* item = lista.findItems(texto, Qt::MatchExactly).value(0);
  ASSERT_NE(item, nullptr);
  const QPoint p = lista.visualItemRect(item).center();
  QTest::mouseClick(lista.viewport(), Qt::LeftButton, {}, p);
  QTest::mouseDClick(lista.viewport(), Qt::LeftButton, {}, p);
}

class ListaDual : public BaseMensajes {
 protected:
  void SetUp() override {
    BaseMensajes::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so without this check the
    // lists would be filled on a half-prepared fixture.
    if (HasFatalFailure()) return;
    v.ListaDesde->addItems({"A", "B", "C"});
    v.ListaHasta->addItems({"Z"});
    v.resize(400, 300);
  }
  // Runs the window with the script; returns the messages shown.
  QStringList mostrar(std::function<void()> guion) {
    pruebas::GuionInteraccion g;
    g->guionesModales.push_back([&](QDialog& d) {
      guion();
      return d.result();
    });
    v.Mostrar();
    return g->textos();
  }
  frmListaDual v;
};

TEST_F(ListaDual, ElOrdenElegidoQuedaAlAceptar) {
  QList<bool> envios;
  mostrar([&] {
    EXPECT_EQ(v.ListaDesde->currentRow(), 0);
    dobleClic(*v.ListaDesde, "A");
    dobleClic(*v.ListaDesde, "C");
    QTest::mouseClick(v.CmdEnviar[0], Qt::LeftButton);  // B, the one left selected
    // Sampled before accepting: the third move has emptied ListaDesde, so button 0 is off, while
    // button 1 can still send items back.
    envios << v.CmdEnviar[0]->isEnabled() << v.CmdEnviar[1]->isEnabled();
    QTest::mouseClick(v.ComAceptar, Qt::LeftButton);
  });
  EXPECT_TRUE(v.Acepto);
  // Moved items go after those already there, in the order of the moves: Z was present, then A, C
  // and B.
  EXPECT_EQ(v.ItemsHasta(), (QStringList{"Z", "A", "C", "B"}));
  EXPECT_EQ(envios, (QList<bool>{false, true}));
}

TEST_F(ListaDual, CancelarEscYCierreDeshacenLosMovimientos) {
  // The three ways of leaving share one window, so each pass also depends on the previous one
  // having restored A, B, C and Z.
  for (int forma = 0; forma < 3; ++forma) {
    mostrar([&] {
      dobleClic(*v.ListaHasta, "Z");
      dobleClic(*v.ListaDesde, "B");
      EXPECT_EQ(textos(*v.ListaDesde), (QStringList{"A", "C", "Z"}));
      if (forma == 0) QTest::mouseClick(v.CmdCancelar, Qt::LeftButton);
      if (forma == 1) QTest::keyClick(v.ListaDesde, Qt::Key_Escape);
      if (forma == 2) v.close();
    });
    EXPECT_FALSE(v.Acepto) << forma;
    EXPECT_EQ(textos(*v.ListaDesde), (QStringList{"A", "B", "C"})) << forma;
    EXPECT_EQ(textos(*v.ListaHasta), QStringList{"Z"}) << forma;
  }
}

TEST_F(ListaDual, ElMinimoDeElegidos) {
  v.CantMinimaHasta = 1;
  const QStringList mensajes = mostrar([&] {
    dobleClic(*v.ListaHasta, "Z");
    EXPECT_FALSE(v.CmdEnviar[1]->isEnabled());
    // An empty list: nothing to move.
    QTest::mouseDClick(v.ListaHasta->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    // With a minimum of 1 and an empty ListaHasta the accept is refused and Z comes back to its
    // list. The script then lowers the minimum to 0, empties the list again, and the same button
    // accepts.
    QTest::mouseClick(v.ComAceptar, Qt::LeftButton);
    EXPECT_FALSE(v.Acepto);
    EXPECT_EQ(textos(*v.ListaHasta), QStringList{"Z"});
    v.CantMinimaHasta = 0;
    dobleClic(*v.ListaHasta, "Z");
    QTest::mouseClick(v.ComAceptar, Qt::LeftButton);
  });
  EXPECT_EQ(mensajes, QStringList{"Debe seleccionar al menos un Elemento"});
  EXPECT_TRUE(v.Acepto);
  EXPECT_TRUE(v.ItemsHasta().isEmpty());
}

}  // namespace
