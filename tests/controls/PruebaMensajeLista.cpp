/*
 * Checks the message window with a list: how a header click changes the order, how the layout
 * follows a wider window, and what the list shows for a query. The order rule is tested as a plain
 * function, without a window. The remaining tests go through the fixture, whose script runs inside
 * the modal call, copies captions, widths and headers into fields, clicks the requested headers
 * and closes with the button. The assertions then read those copies once the dialog has closed.
 */
#include "controls/frmMensajeLista.h"
#include "startup/BaseMensajes.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <utility>

using controles::frmMensajeLista;

TEST(OrdenTrasClic, LaMismaColumnaInvierteYOtraEmpiezaAscendente) {
  controles::OrdenLista o;
  QList<Qt::SortOrder> sentidos;
  // The assignment feeds each result into the next call, so three clicks on column 1 give
  // ascending, descending, ascending.
  for (int i = 0; i < 3; ++i) sentidos << (o = controles::OrdenTrasClic(o, 1)).sentido;
  EXPECT_EQ(sentidos, (QList<Qt::SortOrder>{Qt::AscendingOrder, Qt::DescendingOrder, Qt::AscendingOrder}));
  // The descending state belongs to column 2 and is not carried over to column 0.
  o = controles::OrdenTrasClic({2, Qt::DescendingOrder}, 0);
  EXPECT_EQ(o.columna, 0);
  EXPECT_EQ(o.sentido, Qt::AscendingOrder);
}

// Widened to hold a long title, the window keeps the list's margin and its
// button in the middle.
TEST(MensajeListaAncha, ConservaLosMargenesYCentraElBoton) {
  frmMensajeLista v;
  v.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
  const auto margenes = [&v] {
    // QRect::right() is x + width - 1, so both figures are one pixel above the real gap; they are
    // only compared with themselves before and after.
    return std::pair{v.width() - v.lblLabels0->geometry().right(), v.width() - v.ListaPrincipal->geometry().right()};
  };
  const auto antes = margenes();
  v.setFixedWidth(v.width() + 60);
  QApplication::processEvents();
  EXPECT_EQ(margenes(), antes);
  // One pixel of tolerance covers the halving of an odd width.
  EXPECT_NEAR(v.CmdAceptar->geometry().center().x(), v.width() / 2, 1);
}

namespace {

class MensajeLista : public BaseMensajes {
 protected:
  // Shows the window with the query and notes, for each header click
  // given, the texts of column 1 from top to bottom.
  QStringList mostrar(const QString& consulta, const QList<int>& clics) {
    QStringList vistos;
    pruebas::GuionInteraccion g;
    g->guionesModales.push_back([&](QDialog& d) {
      // The cast is unchecked: it holds as long as the dialog that reaches this script is the one
      // opened by MostrarMensajeConLista.
      auto& v = static_cast<frmMensajeLista&>(d);
      v.show();
      // The script returns a value, so the ASSERT_ macros, which do a bare return, would not
      // compile here.
      EXPECT_TRUE(QTest::qWaitForWindowExposed(&v));
      titulo = v.windowTitle();
      texto = v.lblLabels0->text();
      anchos.clear();
      for (int i = 0; i < v.ListaPrincipal->columnCount(); ++i) anchos << v.ListaPrincipal->columnWidth(i);
      anchoLista = v.ListaPrincipal->width();
      encabezados.clear();
      for (int i = 0; i < v.ListaPrincipal->columnCount(); ++i) encabezados << v.ListaPrincipal->headerItem()->text(i);
      auto columna1 = [&] {
        QStringList t;
        for (int i = 0; i < v.ListaPrincipal->topLevelItemCount(); ++i) t << v.ListaPrincipal->topLevelItem(i)->text(1);
        return t.join(',');
      };
      vistos << columna1();
      for (int c : clics) {
        auto* h = v.ListaPrincipal->header();
        // The middle of the section keeps the click away from the borders, where a header takes it
        // as the start of a resize.
        const int x = h->sectionViewportPosition(c) + h->sectionSize(c) / 2;
        QTest::mouseClick(v.ListaPrincipal->header()->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
        vistos << columna1();
      }
      QTest::mouseClick(v.CmdAceptar, Qt::LeftButton);
      EXPECT_FALSE(v.isVisible());
      return d.result();
    });
    controles::MostrarMensajeConLista("Historia", textoPedido, consulta, "<,0%,Fechao|<,35%,Fecha|>,45%,Estado");
    return vistos;
  }
  // This is the input of mostrar; the fields below are its output, filled while the dialog is
  // open.
  QString textoPedido = "Estados del depósito";
  QString titulo, texto;
  QList<int> anchos;
  int anchoLista = 0;
  QStringList encabezados;
};

TEST_F(MensajeLista, OrdenaPorLaColumnaOcultaYPorElTextoDeLaQueSeCliquea) {
  const QString consulta =
      "SELECT to_char(f, 'yyyymmdd'), to_char(f, 'dd/mm/yyyy'), e FROM (VALUES ('2025-12-01'::date, 'ALTA'), "
      "('2026-01-15'::date, 'BAJA'), ('2025-02-20'::date, NULL)) t(f, e)";
  const QStringList vistos = mostrar(consulta, {1, 1, 1, 2});
  // First comes the order by the hidden yyyymmdd column, which is chronological. Clicks on column
  // 1 compare its visible text, so 01/12/2025 comes before 15/01/2026 and 20/02/2025, then
  // reversed, then ascending again. The click on column 2 puts the row with the null state first,
  // then ALTA and BAJA.
  EXPECT_EQ(vistos, (QStringList{"20/02/2025,01/12/2025,15/01/2026", "01/12/2025,15/01/2026,20/02/2025",
                                 "20/02/2025,15/01/2026,01/12/2025", "01/12/2025,15/01/2026,20/02/2025",
                                 "20/02/2025,01/12/2025,15/01/2026"}));
  EXPECT_EQ(titulo, "Historia");
  EXPECT_EQ(texto, "Estados del depósito");
  EXPECT_EQ(encabezados, (QStringList{"Fechao", "Fecha", "Estado"}));
  ASSERT_EQ(anchos.size(), 3);
  EXPECT_EQ(anchos[0], 0);
  // Widths are percentages of the list's width, and one pixel allows for rounding.
  EXPECT_NEAR(anchos[1], anchoLista * 0.35, 1);
  EXPECT_NEAR(anchos[2], anchoLista * 0.45, 1);
}

TEST_F(MensajeLista, SinFilasYSinTexto) {
  textoPedido.clear();
  const QStringList vistos = mostrar("SELECT '1', '2', '3' WHERE false", {});
  // With no rows the join gives an empty string, recorded once because there were no clicks.
  EXPECT_EQ(vistos, QStringList{""});
  EXPECT_EQ(texto, "");
  EXPECT_EQ(encabezados, (QStringList{"Fechao", "Fecha", "Estado"}));
}

}  // namespace
