// The date box: its blank state, its disabled look and what reaches the host.

#include "Ventana.h"
#include "controls/DateTimeBox.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDateEdit>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>
#include <cstdlib>
#include <gtest/gtest.h>

using controles::DateTimeBox;
using pruebas::procesarEventos;

namespace {

const QDate kDia(2024, 3, 15);

class CajaDeFecha : public ::testing::Test {
 protected:
  pruebas::Ventana<DateTimeBox> v;
  DateTimeBox& caja = *v.control;
  int cambios = 0;

  void SetUp() override {
    QObject::connect(&caja, &DateTimeBox::Change, [this] { ++cambios; });
    caja.setTextoValueNull("Sin fecha");
  }
  bool topeVisible() const { return caja.TextoTope()->isVisibleTo(&caja); }
};

TEST_F(CajaDeFecha, NuevaConHoyYCasilla) {
  EXPECT_EQ(caja.Value(), QDate::currentDate());
  EXPECT_TRUE(caja.PermiteValueNull());
  EXPECT_TRUE(caja.CheckBox());
  EXPECT_FALSE(topeVisible());
}

TEST_F(CajaDeFecha, EnBlancoSeLeeNula) {
  caja.setValue(kDia);
  EXPECT_EQ(caja.Value(), kDia);
  EXPECT_EQ(caja.valor(), "15/03/2024");
  EXPECT_TRUE(caja.setValue(QString()));
  EXPECT_FALSE(caja.Value().has_value());
  EXPECT_TRUE(caja.esNulo());
  EXPECT_EQ(caja.valor(), "");
  EXPECT_TRUE(topeVisible());
  EXPECT_EQ(caja.TextoTope()->text(), "Sin fecha");
  EXPECT_FALSE(caja.casilla()->isChecked());
  EXPECT_EQ(cambios, 0) << "the host's own assignments raise no Change";
}

TEST_F(CajaDeFecha, SinPermitirNulaConservaSuFecha) {
  caja.setValue(kDia);
  caja.setPermiteValueNull(false);
  EXPECT_FALSE(caja.CheckBox());
  EXPECT_FALSE(caja.setValue(QString()));
  EXPECT_EQ(caja.Value(), kDia);
  caja.setValue(QDate());
  EXPECT_EQ(caja.Value(), kDia);
  caja.blanquear([] { return QDate(2030, 1, 2); });
  EXPECT_EQ(caja.Value(), QDate(2030, 1, 2)) << "cleared to the server's date";

  caja.setPermiteValueNull(true);
  EXPECT_TRUE(caja.CheckBox());
  caja.blanquear([] { return QDate(2030, 1, 2); });
  EXPECT_TRUE(caja.esNulo());
  caja.setPermiteValueNull(false);
  EXPECT_FALSE(topeVisible()) << "a picker without its check box always holds a date";
  EXPECT_TRUE(caja.Value().has_value());
}

TEST_F(CajaDeFecha, CasillaApagadaConNulaPermitida) {
  caja.setCheckBox(false);
  caja.setValue(QDate());
  EXPECT_TRUE(caja.esNulo());
  EXPECT_TRUE(topeVisible());
  caja.PropiedadesDependientes();
  EXPECT_TRUE(caja.CheckBox()) << "after the dependent properties the check box follows PermiteValueNull";
}

TEST_F(CajaDeFecha, AspectoDeshabilitado) {
  struct Caso {
    QString valor, texto;
  };
  const Caso casos[] = {{"15/03/2024", "15/03/2024"}, {"", ""}, {"2024-03-05 00:00:00", "05/03/2024"}};
  for (const auto& c : casos) {
    caja.setEnabled(true);
    caja.setValue(c.valor);
    caja.setEnabled(false);
    EXPECT_TRUE(caja.TextoEnabled()->isVisibleTo(&caja));
    EXPECT_EQ(caja.TextoEnabled()->text(), c.texto);
    EXPECT_EQ(caja.TextoEnabled()->geometry(), caja.rect());
    EXPECT_EQ(caja.TextoEnabled()->palette().color(QPalette::Base), QColor(224, 224, 224));
  }
  caja.setEnabled(true);
  EXPECT_FALSE(caja.TextoEnabled()->isVisibleTo(&caja));
}

TEST_F(CajaDeFecha, UnaFechaDadaComoTextoSeMuestraComoSeDio) {
  caja.setEnabled(false);
  struct Caso {
    QString valor, texto;
  };
  // The database's form is a date, not a text: it shows as dates do.
  const Caso casos[] = {{"5/3/2024", "5/3/2024"}, {"05/03/2024", "05/03/2024"}, {"2024-03-05 00:00:00", "05/03/2024"}};
  for (const auto& c : casos) {
    ASSERT_TRUE(caja.setValue(c.valor));
    EXPECT_EQ(caja.Value(), QDate(2024, 3, 5));
    EXPECT_EQ(caja.TextoEnabled()->text(), c.texto) << c.valor.toStdString();
  }
  caja.setValue(QDate(2024, 3, 6));
  EXPECT_EQ(caja.TextoEnabled()->text(), QStringLiteral("06/03/2024"));
}

TEST_F(CajaDeFecha, MarcarLaCasillaDeUnaCajaEnBlancoEmpiezaHoy) {
  caja.setValue(QDate(2001, 1, 1));
  caja.setValue(QDate());
  QTest::mouseClick(caja.casilla(), Qt::LeftButton);
  procesarEventos();
  EXPECT_EQ(caja.Value(), QDate::currentDate());
  EXPECT_FALSE(topeVisible());
  EXPECT_EQ(cambios, 1);
  QTest::mouseClick(caja.casilla(), Qt::LeftButton);
  EXPECT_TRUE(caja.esNulo());
  EXPECT_TRUE(topeVisible());
  EXPECT_EQ(cambios, 2);
}

TEST_F(CajaDeFecha, TeclearEnUnaCajaEnBlancoEmpiezaHoy) {
  caja.setValue(QDate());
  caja.setFocus();
  QTest::keyClick(caja.DateTime(), Qt::Key_Up);
  ASSERT_TRUE(caja.Value().has_value());
  EXPECT_NE(caja.Value()->year(), 0);
  EXPECT_LE(std::abs(caja.Value()->daysTo(QDate::currentDate())), 1);
  EXPECT_FALSE(topeVisible());
}

TEST_F(CajaDeFecha, FechaElegidaEnElCalendarioDeUnaCajaEnBlancoSeConserva) {
  caja.setValue(QDate());
  caja.DateTime()->setDate(kDia);  // as the drop-down calendar sets it
  EXPECT_EQ(caja.Value(), kDia);
  EXPECT_TRUE(caja.casilla()->isChecked());
  EXPECT_EQ(cambios, 1);
}

TEST_F(CajaDeFecha, SoloEnterLlegaAlAnfitrion) {
  QStringList eventos;
  QObject::connect(&caja, &DateTimeBox::KeyDown, [&](int& k, int) { eventos << QString("KeyDown %1").arg(k); });
  QObject::connect(&caja, &DateTimeBox::KeyPress, [&](int& k) { eventos << QString("KeyPress %1").arg(k); });
  QTest::keyClick(caja.DateTime(), Qt::Key_1);
  QTest::keyClick(caja.DateTime(), Qt::Key_Right);
  EXPECT_TRUE(eventos.isEmpty());
  QTest::keyClick(caja.DateTime(), Qt::Key_Return);
  EXPECT_EQ(eventos, QStringList({"KeyDown 13", "KeyPress 13"}));
}

TEST_F(CajaDeFecha, TextosDeFecha) {
  struct Caso {
    QString texto;
    QDate fecha;
  };
  const Caso casos[] = {{"05/03/2024", QDate(2024, 3, 5)},
                        {"5/3/2024", QDate(2024, 3, 5)},
                        {"2024-03-05", QDate(2024, 3, 5)},
                        {"2024-03-05 10:20:00", QDate(2024, 3, 5)}};
  for (const auto& c : casos) {
    EXPECT_TRUE(caja.setValue(c.texto)) << c.texto.toStdString();
    EXPECT_EQ(caja.Value(), c.fecha);
  }
  EXPECT_FALSE(caja.setValue("31/02/2024"));
  EXPECT_FALSE(caja.setValue("mañana"));
  EXPECT_EQ(caja.Value(), QDate(2024, 3, 5));
}

// Typed as a clerk types: over the whole date, after clearing it, or into
// one clicked part. A day the month has not is its last day.
// What a clerk types, as he types it: over the whole date (selected, or
// cleared), after a click on a part or right of the text, or into a blank
// box; then Enter, as he leaves it. A typed text that is a date is taken
// whole, wherever the caret was; one that is not (31/02, a year of fewer
// than four digits) is refused whole: the box keeps what it had and he is
// told why.
TEST_F(CajaDeFecha, FechasTecleadas) {
  struct Caso {
    const char* como;
    QDate antes;
    QString teclas;
    QDate despues;  // invalid: refused
  };
  const QDate dic17(2026, 12, 17);
  const Caso casos[] = {
      {"todo", kDia, "29/02/2024", QDate(2024, 2, 29)},
      {"todo", kDia, "15032026", QDate(2026, 3, 15)},
      {"todo", QDate(2026, 2, 10), "31/03/2026", QDate(2026, 3, 31)},
      {"todo", kDia, "5/7/2026", QDate(2026, 7, 5)},
      {"día", kDia, "28", QDate(2024, 3, 28)},
      {"día", QDate(2026, 3, 31), "02", QDate(2026, 3, 2)},
      {"mes", kDia, "x", kDia},
      {"blanca", QDate(), "15/03/2026", QDate(2026, 3, 15)},
      // A whole date typed after a click on the month, the year, or right
      // of the text.
      {"mes", dic17, "15/03/2026", QDate(2026, 3, 15)},
      {"mes", dic17, "4/5/2026", QDate(2026, 5, 4)},
      {"año", dic17, "15/03/2026", QDate(2026, 3, 15)},
      {"año", dic17, "10/05/2026", QDate(2026, 5, 10)},
      {"derecha", dic17, "15/03/2026", QDate(2026, 3, 15)},
      {"año", dic17, "2027", QDate(2027, 12, 17)},
      // Texts that are no date.
      {"todo", kDia, "31/02/2026", QDate()},
      {"borrada", kDia, "31/02/2026", QDate()},
      {"día", QDate(2026, 2, 10), "31", QDate()},
      {"mes", QDate(2026, 1, 31), "02", QDate()},
      {"mes", dic17, "31/04/2026", QDate()},
      {"todo", kDia, "1/1/26", QDate()},
      {"año", dic17, "202", QDate()},
      {"año", dic17, "26", QDate()},
      {"año", dic17, "15/03/26", QDate()},
  };
  QLineEdit* campo = caja.DateTime()->findChild<QLineEdit*>();
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.como) + " " + c.teclas.toStdString());
    caja.setValue(c.antes);
    caja.setFocus();
    procesarEventos();
    const QString como = QString::fromUtf8(c.como);
    if (como == "todo" || como == "borrada") {
      QTest::keyClick(caja.DateTime(), Qt::Key_A, Qt::ControlModifier);
      if (como == "borrada") QTest::keyClick(caja.DateTime(), Qt::Key_Backspace);
    } else if (como != "blanca") {
      // A click inside the part (or right of the text), as the mouse puts it.
      const QString antes = como == "día" ? "1" : como == "mes" ? "15/0" : como == "año" ? "15/03/20" : "15/03/2026   ";
      const int x = campo->fontMetrics().horizontalAdvance(antes) + 3;
      QTest::mouseClick(campo, Qt::LeftButton, {}, QPoint(x, campo->height() / 2));
      procesarEventos();
    }
    QTest::keyClicks(caja.DateTime(), c.teclas);
    QTest::keyClick(caja.DateTime(), Qt::Key_Return);
    const QDate esperada = c.despues.isValid() ? c.despues : c.antes;
    EXPECT_EQ(caja.Value(), esperada.isValid() ? std::optional<QDate>(esperada) : std::nullopt);
    if (esperada.isValid()) EXPECT_EQ(caja.DateTime()->date(), esperada) << "the box shows what it holds";
    EXPECT_EQ(caja.Rechazo().isEmpty(), c.despues.isValid()) << caja.Rechazo().toStdString();
  }
}

// A date no box can hold is refused as a whole: the box keeps what it had
// when the typing began, the clerk is told why, and the rest of what he
// typed is not taken; typing the date again over it is.
TEST_F(CajaDeFecha, FechasRechazadas) {
  struct Caso {
    QDate antes;
    const char* teclas;
    const char* motivo;
  };
  const Caso casos[] = {
      {kDia, "01/01/0001", "La fecha va del 14/09/1752 al 31/12/9999"},
      {kDia, "00/00/2026", "El día va de 1 a 31"},
      {kDia, "00/07/2026", "El día va de 1 a 31"},
      {kDia, "0/7/2026", "El día va de 1 a 31"},
      {kDia, "15/00/2026", "El mes va de 1 a 12"},
      {kDia, "15/07/202\r", "El año se escribe con cuatro cifras"},
      {kDia, "31/02/2026", "02/2026 no tiene día 31"},
      {kDia, "30/02/2024\t", "02/2024 no tiene día 30"},
      {QDate(), "00/00/2026", "El día va de 1 a 31"},
      {QDate(), "00/12/2026", "El día va de 1 a 31"},
      {QDate(), "31/04/2026", "04/2026 no tiene día 31"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.teclas);
    caja.setValue(c.antes);
    caja.setFocus();
    procesarEventos();
    QTest::keyClick(caja.DateTime(), Qt::Key_A, Qt::ControlModifier);
    QString teclas = QString::fromLatin1(c.teclas);
    const bool enter = teclas.endsWith('\r'), tab = teclas.endsWith('\t');
    if (enter || tab) teclas.chop(1);
    QTest::keyClicks(caja.DateTime(), teclas);
    if (enter) QTest::keyClick(caja.DateTime(), Qt::Key_Return);
    if (tab) QTest::keyClick(caja.DateTime(), Qt::Key_Tab);
    EXPECT_EQ(caja.Value(), c.antes.isValid() ? std::optional<QDate>(c.antes) : std::nullopt);
    EXPECT_EQ(caja.Rechazo(), QString::fromUtf8(c.motivo));
    EXPECT_TRUE(caja.DateTime()->hasFocus()) << "refused, the clerk stays in the box";
  }
  // Typed again over the whole date, it is taken.
  caja.setValue(kDia);
  QTest::keyClicks(caja.DateTime(), "00");
  QTest::keyClick(caja.DateTime(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(caja.DateTime(), "05/07/2026");
  EXPECT_EQ(caja.Value(), QDate(2026, 7, 5));
  EXPECT_TRUE(caja.Rechazo().isEmpty());
  // A pasted date the box cannot hold changes nothing and is told too.
  QGuiApplication::clipboard()->setText("01/01/0001");
  QTest::keyClick(caja.DateTime(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(caja.DateTime(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(caja.Value(), QDate(2026, 7, 5));
  EXPECT_FALSE(caja.Rechazo().isEmpty());
}

// Leaving by a click elsewhere refuses the same, and the clerk reads why in
// a tip beside the box once the click is over.
TEST_F(CajaDeFecha, ElRechazoSeVeAlSalirConElRaton) {
  caja.setValue(kDia);
  caja.setFocus();
  procesarEventos();
  QTest::keyClick(caja.DateTime(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(caja.DateTime(), "15/03/202");
  QTest::mouseClick(v.siguiente, Qt::LeftButton);
  procesarEventos();
  EXPECT_EQ(caja.Value(), kDia);
  EXPECT_EQ(caja.Rechazo(), "El año se escribe con cuatro cifras");
  ASSERT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 5000));
  EXPECT_EQ(QToolTip::text(), caja.Rechazo());
}

TEST_F(CajaDeFecha, FechaPegada) {
  caja.setValue(kDia);
  caja.setFocus();
  const QList<std::pair<QString, QDate>> casos = {{"15/03/2026", QDate(2026, 3, 15)},
                                                  {" 01022026 ", QDate(2026, 2, 1)},
                                                  {"31/04/2026", QDate(2026, 2, 1)},
                                                  {"1/2/26", QDate(2026, 2, 1)},
                                                  {"2026-04-29", QDate(2026, 4, 29)},
                                                  {"mañana", QDate(2026, 4, 29)},
                                                  {"15/13/2026", QDate(2026, 4, 29)}};
  for (const auto& [texto, fecha] : casos) {
    QGuiApplication::clipboard()->setText(texto);
    QTest::keyClick(caja.DateTime(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(caja.DateTime(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(caja.Value(), fecha) << texto.toStdString();
  }
  EXPECT_EQ(cambios, 3) << "each date taken is the user's change; a refused text is none";
}

TEST_F(CajaDeFecha, FechaMaximaSoloSiEsPosteriorALaMinima) {
  caja.setMinDate(QDate(2024, 1, 1));
  caja.setMaxDate(QDate(2024, 1, 1));
  EXPECT_GT(caja.MaxDate(), QDate(2024, 1, 1));
  caja.setMaxDate(QDate(2024, 12, 31));
  EXPECT_EQ(caja.MaxDate(), QDate(2024, 12, 31));
  EXPECT_EQ(cambios, 0);
}

}  // namespace
