// The month calendar: the grid it draws and the month list it reads.

#include "controls/ItemCombo.h"
#include "controls/micalenctl.h"

#include <QComboBox>
#include <QPushButton>
#include <gtest/gtest.h>

using controles::micalenctl;

namespace {

const QColor kRojo(255, 0, 0);

// A month item as the accounting-calendar window loads it.
QString itemMes(const QString& nombre, int numero, int anio, int mes) {
  // The name is padded to 150 characters and followed by two digits of number, the year and two
  // digits of month: item 13 ends in "13202501". A name longer than 150 would not be cut and would
  // push the digits out of their columns.
  return nombre.leftJustified(150, ' ') + QString("%1%2%3").arg(numero, 2, 10, QChar('0')).arg(anio).arg(mes, 2, 10, QChar('0'));
}

// The fiscal year 2024 with January's extension into 2025.
void cargarEjercicio(micalenctl& c) {
  // Items are loaded in order so that the list position, counted from 1, equals the month number;
  // the tests select by that position.
  for (int m = 1; m <= 12; ++m) c.CargarMesSoloDescrip(itemMes(micalenctl::MesDime(m), m, 2024, m));
  c.CargarMesSoloDescrip(itemMes(micalenctl::MesDime(13), 13, 2025, 1));
}

// Captions indexed by button, with an empty string for buttons that show no day.
QStringList captions(const micalenctl& c) {
  QStringList r;
  for (int i = 0; i < micalenctl::kDias; ++i) r << c.dia(i)->text();
  return r;
}

// Months are loaded and one is selected, but without a year there is no date to draw. The buttons
// stay blank and disabled, in the enabled colour.
TEST(Calendario, SinAnioLaGrillaQuedaVacia) {
  micalenctl c;
  cargarEjercicio(c);
  c.SeleccionarMes(3);
  for (int i = 0; i < micalenctl::kDias; ++i) {
    EXPECT_TRUE(c.dia(i)->text().isEmpty());
    EXPECT_FALSE(c.dia(i)->isEnabled());
    EXPECT_EQ(c.colorDe(i), c.ColorHabilitado());
  }
  EXPECT_EQ(c.titulo(0)->text(), "Dom");
  EXPECT_EQ(c.titulo(6)->text(), "Sab");
}

TEST(Calendario, DibujaElMesConDomingoPrimeroYFinesDeSemanaEnRojo) {
  struct Caso {
    int posicion;  // month item, from 1
    int primerBoton, ultimoBoton;
    QDate tfec;
  };
  // The first button is the weekday of the 1st, counted from Sunday as 0, and the last is that
  // plus the days less one. June 2024 begins at 6 and ends at 6 + 30 - 1 = 35; February 2024
  // begins at 4 and ends at 4 + 29 - 1 = 32. The date expected from TFec is the month's last day.
  const Caso casos[] = {
      {9, 0, 29, QDate(2024, 9, 30)},    // 1 September 2024 is a Sunday
      {6, 6, 35, QDate(2024, 6, 30)},    // June 2024 starts on a Saturday
      {3, 5, 35, QDate(2024, 3, 31)},    // 31 days from a Friday
      {13, 3, 33, QDate(2025, 1, 31)},   // the extension of January is January 2025
      {2, 4, 32, QDate(2024, 2, 29)},
  };
  micalenctl c;
  cargarEjercicio(c);
  c.CargarAnio(2023);
  c.CargarAnio(2024);
  // SeleccionarAnio is given a variable because it can write the year back into it, as the test of
  // today's highlight shows.
  QString anio = "2024";
  c.SeleccionarAnio(anio);
  for (const auto& caso : casos) {
    c.SeleccionarMes(caso.posicion);
    EXPECT_EQ(c.TFec(), caso.tfec);
    const QStringList t = captions(c);
    EXPECT_EQ(t[caso.primerBoton], "1") << caso.posicion;
    EXPECT_EQ(t[caso.ultimoBoton], QString::number(caso.tfec.day())) << caso.posicion;
    for (int i = 0; i < micalenctl::kDias; ++i) {
      if (t[i].isEmpty()) {
        EXPECT_FALSE(c.dia(i)->isEnabled());
        continue;
      }
      const QDate d(caso.tfec.year(), caso.tfec.month(), t[i].toInt());
      // Qt numbers the weekdays from Monday as 1 to Sunday as 7, so 6 and 7 are the weekend, and
      // the remainder by 7 below turns Sunday into column 0.
      EXPECT_EQ(c.colorDe(i) == kRojo, d.dayOfWeek() >= 6) << d.toString().toStdString();
      EXPECT_EQ(i % 7, d.dayOfWeek() % 7) << "Sunday in column 0";
    }
  }
}

TEST(Calendario, ElMesCeroEsDiciembreDelAnioAnterior) {
  micalenctl c;
  cargarEjercicio(c);
  c.CargarAnio(2024);
  QString anio = "2024";
  c.SeleccionarAnio(anio);
  // A year is selected but no month, so the month counts as 0, and the last day of month 0 of 2024
  // is 31 December 2023.
  EXPECT_EQ(c.MesC()->currentIndex(), -1);
  EXPECT_EQ(c.TFec(), QDate(2023, 12, 31));
}

TEST(Calendario, HoyResaltadoSoloEnSuMesYAnio) {
  const QDate hoy = QDate::currentDate();
  micalenctl c;
  // The list holds two years: positions 1 to 12 are this year's months and 13 to 24 the same
  // months of next year. Whatever today's date is, its month has an extension to compare with.
  for (int m = 1; m <= 12; ++m) c.CargarMesSoloDescrip(itemMes(micalenctl::MesDime(m), m, hoy.year(), m));
  for (int m = 1; m <= 12; ++m)
    c.CargarMesSoloDescrip(itemMes(micalenctl::MesDime(12 + m), 12 + m, hoy.year() + 1, m));
  c.CargarAnio(hoy.year() - 1);
  c.CargarAnio(hoy.year());
  // Left empty on purpose: the call picks the current year and writes it here.
  QString anio;
  c.SeleccionarAnio(anio);
  EXPECT_EQ(anio, QString::number(hoy.year())) << "an empty year is the current one";
  c.SeleccionarMes(hoy.month());
  // After drawing the current month, Tempo holds the index of today's button.
  const int indice = c.Tempo();
  EXPECT_EQ(c.dia(indice)->text(), QString::number(hoy.day()));
  EXPECT_TRUE(c.dia(indice)->font().bold());

  auto algunoResaltado = [&] {
    for (int i = 0; i < micalenctl::kDias; ++i)
      if (c.dia(i)->font().bold()) return true;
    return false;
  };
  // The month number matches today's but the year does not, so nothing may be highlighted. The
  // previous year is tried below for the same reason.
  c.SeleccionarMes(12 + hoy.month());  // the extension of this month: next year's
  EXPECT_FALSE(algunoResaltado());
  anio = QString::number(hoy.year() - 1);
  c.SeleccionarAnio(anio);
  c.SeleccionarMes(hoy.month());
  EXPECT_FALSE(algunoResaltado());
}

TEST(Calendario, ClickEnUnDiaYEstadosDelAnfitrion) {
  micalenctl c;
  cargarEjercicio(c);
  c.CargarAnio(2024);
  QString anio = "2024";
  c.SeleccionarAnio(anio);
  c.SeleccionarMes(9);
  // The handler paints from the stored tag, so it must be connected before SetInfoFecha, and the
  // tag must already be stored when the signal arrives.
  QObject::connect(&c, &micalenctl::DrawButton, [&](int i) {
    if (c.tagDia(i) == "B") c.pintarDia(i, QColor(0, 0, 255));
  });
  // September 2024 starts on a Sunday at button 0, so the 10th is on button 9.
  c.SetInfoFecha(QDate(2024, 9, 10), "B");
  EXPECT_EQ(c.tagDia(9), "B");
  EXPECT_EQ(c.colorDe(9), QColor(0, 0, 255));
  c.SetInfoFecha(QDate(2024, 10, 31), "X");  // no button shows a 31st in September
  for (int i = 0; i < micalenctl::kDias; ++i) EXPECT_NE(c.tagDia(i), "X");
  QDate elegida;
  int boton = -1;
  // The date arrives by reference and is copied, so that it can be checked after the signal has
  // ended.
  QObject::connect(&c, &micalenctl::ClickDia, [&](int i, QDate& f) {
    boton = i;
    elegida = f;
  });
  c.dia(9)->click();
  EXPECT_EQ(boton, 9);
  EXPECT_EQ(elegida, QDate(2024, 9, 10));
  // A click also moves the highlight: Tempo and the bold font follow the button pressed.
  EXPECT_EQ(c.Tempo(), 9);
  EXPECT_TRUE(c.dia(9)->font().bold());
}

TEST(Calendario, EventosDeLasListas) {
  micalenctl c;
  QStringList eventos;
  QObject::connect(&c, &micalenctl::ClickAnio, [&](int& a) {
    eventos << QString("anio %1").arg(a);
    // The months are cleared before reloading; otherwise each change of year would append thirteen
    // more items to the old ones.
    c.BlanquearMeses();
    cargarEjercicio(c);
  });
  QObject::connect(&c, &micalenctl::ClickMes, [&](int& m) { eventos << QString("mes %1").arg(m); });
  c.CargarAnio(2024);
  c.CargarAnio(2025);
  EXPECT_TRUE(eventos.isEmpty()) << "loading selects nothing";
  QString anio = "2030";
  // 2030 is not in the list, so 2025 is selected and its ClickAnio fills the months. The month
  // selections below need that to have happened.
  c.SeleccionarAnio(anio);
  EXPECT_EQ(c.GetAnio(), "2025") << "an unlisted year selects the last";
  c.SeleccionarMes(40);
  EXPECT_EQ(c.MesC()->currentIndex(), 0) << "a position beyond the list selects the first";
  // A fractional position is accepted and comes out as the whole number 2.
  c.SeleccionarMes(2.4);
  EXPECT_EQ(c.GetMesTotal(), 2);
  // Month items are no bare names: GetMes gives 0 for them.
  EXPECT_EQ(eventos, QStringList({"anio 2025", "mes 0", "mes 0"}));
}

TEST(Calendario, LecturasDeLaListaDeMeses) {
  micalenctl c;
  // With an empty list the next month is 1, the year 0 and the name a single blank, not an empty
  // string.
  EXPECT_EQ(c.GetNuevoMes(), 1);
  EXPECT_EQ(c.GetNuevoAnio(), 0);
  EXPECT_EQ(c.GetNuevoMesErr(), " ");
  c.BorrarMesUltimo();  // nothing to remove
  for (int m = 1; m <= 11; ++m) c.CargarMesSoloDescrip(itemMes(micalenctl::MesDime(m), m, 2024, m));
  // After eleven months of 2024 the next one is 12 of the same year. Once December is in, the next
  // is 1 of 2025, and GetNuevoMesErr gives its name in place of the blank.
  EXPECT_EQ(c.GetNuevoMes(), 12);
  EXPECT_EQ(c.GetNuevoAnio(), 2024);
  EXPECT_EQ(c.GetNuevoMesErr(), " ") << "fewer than 12 items";
  c.CargarMesSoloDescrip(itemMes("Diciembre", 12, 2024, 12));
  EXPECT_EQ(c.GetNuevoMes(), 1);
  EXPECT_EQ(c.GetNuevoAnio(), 2025);
  EXPECT_EQ(c.GetNuevoMesErr(), "Enero");
  c.CargarMesSoloDescrip(itemMes("Prórroga (Enero)", 13, 2025, 1));
  EXPECT_EQ(c.GetMesUltimoProrroga(), 13);
  // The stored item comes back whole, with padding and digits, although the list shows only the
  // description.
  EXPECT_EQ(c.GetMesProrroga(), itemMes("Prórroga (Enero)", 13, 2025, 1));
  EXPECT_EQ(c.MesC()->itemText(12), "Prórroga (Enero)") << "the list shows the description alone";
  c.SeleccionarMes(13);
  // The extension counts as month 1 within its year and as 13 in the running total.
  EXPECT_EQ(c.GetMesEnAnio(), 1);
  EXPECT_EQ(c.GetMesTotal(), 13);
  c.BorrarMesUltimo();
  EXPECT_EQ(c.GetMesUltimoProrroga(), 12);
  // The removed item was the selected one, and no neighbour takes its place.
  EXPECT_EQ(c.MesC()->currentIndex(), -1);
  c.CargarMes(3);
  EXPECT_EQ(c.GetMesUltimo(), 3);
  c.CargarMesProrroga(9, "2024");
  // This form has no blank before the first parenthesis, unlike "Enero (Prórroga)(2024)" from
  // CalculaMesProrroga in the next test.
  EXPECT_EQ(c.GetMesProrroga(), "Septiembre(Prórroga)(2024)");
  c.BlanquearMeses();
  EXPECT_EQ(c.GetMesUltimoProrroga(), 0);
  EXPECT_EQ(c.GetMesTotal(), 0);
}

TEST(Calendario, NombresDeMeses) {
  EXPECT_EQ(micalenctl::DimeMes("Setiembre"), 9);
  // Extensions count on from 12, so December's is 12 + 12 = 24. The match is exact: a lower-case
  // name or another way of writing the extension gives 0.
  EXPECT_EQ(micalenctl::DimeMes("Prórroga (Diciembre)"), 24);
  EXPECT_EQ(micalenctl::DimeMes("Septiembre(Prórroga)"), 0);
  EXPECT_EQ(micalenctl::DimeMes("enero"), 0);
  EXPECT_EQ(micalenctl::MesDime(13), "Prórroga (Enero)");
  EXPECT_EQ(micalenctl::MesDime(25), "");
  EXPECT_EQ(micalenctl::CalculaMesProrroga(1, "2024"), "Enero (Prórroga)(2024)");
  EXPECT_EQ(micalenctl::CalculaMesProrroga(13, "2024"), "");
  // The second argument is a number of months to move on: January plus 1 gives the leap day of
  // 2024, and November plus 2 passes into 2025.
  EXPECT_EQ(micalenctl::UltimoDia(QDate(2024, 1, 31), 1), QDate(2024, 2, 29));
  EXPECT_EQ(micalenctl::UltimoDia(QDate(2024, 11, 5), 2), QDate(2025, 1, 31));
}

}  // namespace
