// Windows fitted to the screen as they show: on the offscreen platform the
// screen is 800x600 and windows have no frame.

#include "platform/Formularios.h"

#include <QDialog>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(AjusteAPantalla, LaVentanaSeAchicaHastaSuMinimoYVuelveDentro) {
  const QRect libre = QGuiApplication::primaryScreen()->availableGeometry();
  plataforma::ajustarVentanasAlMostrar();
  struct Caso {
    QRect pedida;
    QSize minimo;
  } casos[] = {
      // Wider and taller than the screen, from a corner past it.
      {{300, 200, libre.width() + 700, libre.height() + 100}, {200, 100}},
      // Fits, but past the right and bottom edges.
      {{libre.right() - 100, libre.bottom() - 50, 400, 300}, {200, 100}},
      // Its minimum is wider than the screen: no narrower than that.
      {{0, 0, libre.width() + 300, 200}, {libre.width() + 100, 100}},
      // Inside: untouched.
      {{40, 60, 300, 200}, {100, 100}},
  };
  for (const Caso& c : casos) {
    QDialog d;
    d.setMinimumSize(c.minimo);
    d.setGeometry(c.pedida);
    d.show();
    const std::string caso = std::to_string(c.pedida.x()) + "," + std::to_string(c.pedida.y());
    EXPECT_GE(d.width(), c.minimo.width()) << caso;
    EXPECT_GE(d.height(), c.minimo.height()) << caso;
    if (c.minimo.width() <= libre.width()) {
      EXPECT_TRUE(libre.contains(d.frameGeometry())) << caso;
    } else {
      EXPECT_EQ(d.width(), c.minimo.width()) << caso;
      EXPECT_EQ(d.frameGeometry().left(), libre.left()) << caso;
    }
    if (libre.contains(c.pedida.marginsAdded(QMargins(10, 10, 10, 10)))) {
      EXPECT_EQ(d.geometry(), c.pedida) << caso;
    }
  }
  // Larger than the screen: it takes the whole area, frame included.
  QDialog grande;
  grande.resize(libre.width() + 500, libre.height() + 500);
  grande.show();
  EXPECT_EQ(grande.frameGeometry(), libre);
}

// A window narrower than its title is widened to hold it before it reaches
// the screen, whatever its size rules and however its contents are placed.
TEST(AjusteAPantalla, LaVentanaMasAngostaQueSuTituloSeEnsanchaHastaMostrarlo) {
  const QRect libre = QGuiApplication::primaryScreen()->availableGeometry();
  plataforma::ajustarVentanasAlMostrar();
  const QString largo = QString::fromUtf8("Actualización de Modificación del Año de ejercicio contable");
  QFont negrita;
  negrita.setBold(true);
  ASSERT_GT(QFontMetrics(negrita).horizontalAdvance(largo), 250);
  struct Caso {
    const char* que;
    QString titulo;
    bool fija, conCapa;
    int esperado;  // the width it shows at; 0: the title's; -1: the screen's, frame included
  } casos[] = {
      {"laid out", largo, false, true, 0},
      {"fixed size, placed by hand", largo, true, false, 0},
      {"wider than the screen", largo + ' ' + largo + ' ' + largo, true, true, -1},
      {"short title", QStringLiteral("Bancos"), true, false, 200},
  };
  for (const Caso& c : casos) {
    QDialog d;
    d.setWindowTitle(c.titulo);
    auto* texto = new QLineEdit(&d);
    auto* etiqueta = new QLabel(QStringLiteral("Fecha"), &d);
    if (c.conCapa) {
      auto* capa = new QVBoxLayout(&d);
      capa->addWidget(etiqueta);
      capa->addWidget(texto);
    } else {
      etiqueta->setGeometry(10, 10, 60, 20);
      texto->setGeometry(10, 40, 150, 20);
    }
    if (c.fija) d.setFixedSize(200, 120);
    else d.resize(200, 120);
    d.show();
    const int esperado = c.esperado > 0    ? c.esperado
                         : c.esperado == 0 ? plataforma::anchoParaTitulo(d)
                                           : libre.width() - (d.frameGeometry().width() - d.width());
    EXPECT_EQ(d.width(), esperado) << c.que;
    EXPECT_EQ(d.height(), 120) << c.que;
    EXPECT_TRUE(libre.contains(d.frameGeometry())) << c.que;
    if (c.fija) {
      EXPECT_EQ(d.minimumWidth(), d.maximumWidth()) << c.que << ": still fixed";
    }
    if (c.conCapa) {
      EXPECT_GT(texto->width(), esperado - 30) << c.que << ": the layout stretches its contents";
    } else {
      EXPECT_EQ(texto->geometry(), QRect(10, 40, 150, 20)) << c.que << ": hand-placed contents keep their place";
    }
  }

  // Placed on its caller by its final width; also when it titles and sizes
  // itself as it shows (as the message box does); and widened again when its
  // title grows while shown.
  struct SeTitulaAlMostrarse : QDialog {
    using QDialog::QDialog;
    void showEvent(QShowEvent* e) override {
      setWindowTitle(QString::fromUtf8("Historial de estados del depósito de garantía"));
      setFixedSize(150, 80);
      QDialog::showEvent(e);
    }
  };
  QDialog quien;
  quien.setGeometry(100, 100, 600, 400);
  quien.show();
  for (int i = 0; i < 2; ++i) {
    std::unique_ptr<QDialog> d = i ? std::make_unique<SeTitulaAlMostrarse>(&quien) : std::make_unique<QDialog>(&quien);
    if (!i) d->setWindowTitle(largo);
    d->resize(150, 80);
    d->show();
    EXPECT_EQ(d->width(), plataforma::anchoParaTitulo(*d)) << i;
    EXPECT_NEAR(d->frameGeometry().center().x(), quien.frameGeometry().center().x(), 1) << i;
  }
  QDialog d;
  d.resize(150, 80);
  d.setWindowTitle(QStringLiteral("Cheques"));
  d.show();
  const int antes = d.width();
  d.setWindowTitle(largo);
  EXPECT_GT(d.width(), antes);
  EXPECT_EQ(d.width(), plataforma::anchoParaTitulo(d));
}

}  // namespace
