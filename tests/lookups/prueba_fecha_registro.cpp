// The registration date of an annulment and the default date of a date
// box, against calendars laid around the server's today: of the current
// year, of the year before (today as its extension day) and of a year
// that holds no day.

#include "access/SesionDePrueba.h"
#include "controls/DateTimeBox.h"
#include "forms/Func_NalvoGeneral.h"
#include "lookups/FechaDefaultEjercicio.h"
#include "lookups/frmFechaDeRegistro.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace pruebas {
namespace {

class FechaDeRegistro : public SesionDePrueba {
 protected:
  static void SetUpTestSuite() {
    SesionDePrueba::SetUpTestSuite();
    if (!base) return;
    hoy = QDate::currentDate();
    anterior = hoy.year() - 1;
    // Today open in its own year; in the year before, today is an open
    // extension day and 30 December the last open ordinary day.
    ejecutarAdmin(QStringLiteral(
        "INSERT INTO owner_nalvo.lup_calendario (ejercicio, fech_calenda, estado, bloqueado, prorroga) VALUES"
        " (%1, CURRENT_DATE, 'H', 'N', 'N') ON CONFLICT (ejercicio, fech_calenda) DO UPDATE SET estado='H';"
        " DELETE FROM owner_nalvo.lup_calendario WHERE ejercicio=%2;"
        " INSERT INTO owner_nalvo.lup_calendario (ejercicio, fech_calenda, estado, bloqueado, prorroga) VALUES"
        " (%2, '%2-12-29', 'H', 'N', 'N'), (%2, '%2-12-30', 'H', 'N', 'N'), (%2, '%2-12-31', 'D', 'N', 'N'),"
        " (%2, CURRENT_DATE, 'H', 'N', 'S')")
                      .arg(hoy.year())
                      .arg(anterior));
  }
  void SetUp() override {
    SesionDePrueba::SetUp();
    if (IsSkipped()) return;
    conectarComo("DEMO");
    // The server's today, which the dialog reads.
    ASSERT_EQ(Func_NalvoGeneral::FechaServidor(false).date(), hoy) << "the test runs across midnight";
  }
  void TearDown() override {
    EjercicioActual = 0;
    SesionDePrueba::TearDown();
  }

  struct Resultado {
    bool acepto = false;
    QDate fecha;
    QDate mostrada;
    bool cajaHabilitada = true;
    QStringList mensajes;
  };
  // Opens the dialog as an annulling window does and lets `usuario` act on
  // it; `usuario` gets the dialog once it is active.
  Resultado pedir(std::function<void(frmFechaDeRegistro&)> usuario) {
    GuionInteraccion g;
    Resultado r;
    g->guionesModales.push_back([&](QDialog& d) {
      auto& f = static_cast<frmFechaDeRegistro&>(d);
      EXPECT_EQ(f.windowTitle(), QStringLiteral("Fecha de anulación de la cancelación"));
      f.show();
      f.activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
      r.mostrada = f.Dtb->Value().value_or(QDate());
      r.cajaHabilitada = f.Dtb->isEnabled();
      EXPECT_EQ(QApplication::focusWidget(), f.CmdAceptar);
      usuario(f);
      return f.result();
    });
    r.acepto = frmFechaDeRegistro::PedirFecha(nullptr, QStringLiteral("Fecha de anulación de la cancelación"),
                                              QStringLiteral("Fecha de anulación:"), r.fecha);
    r.mensajes = g->textos();
    return r;
  }
  static void aceptar(frmFechaDeRegistro& f) { QTest::mouseClick(f.CmdAceptar, Qt::LeftButton); }

  static inline QDate hoy;
  static inline int anterior = 0;
};

TEST_F(FechaDeRegistro, DiaHabilitadoDelEjercicio) {
  EjercicioActual = hoy.year();
  const Resultado r = pedir(aceptar);
  EXPECT_TRUE(r.acepto);
  EXPECT_EQ(r.mostrada, hoy);
  EXPECT_EQ(r.fecha, hoy);
  EXPECT_FALSE(r.cajaHabilitada);
  EXPECT_TRUE(r.mensajes.isEmpty());
}

TEST_F(FechaDeRegistro, EnLaProrrogaProponeElUltimoDiaOrdinario) {
  EjercicioActual = anterior;
  const QDate ultimoOrdinario(anterior, 12, 30);
  const Resultado r = pedir([](frmFechaDeRegistro& f) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space); });
  EXPECT_TRUE(r.acepto);
  EXPECT_EQ(r.mostrada, ultimoOrdinario);
  EXPECT_EQ(r.fecha, ultimoOrdinario);
}

TEST_F(FechaDeRegistro, DiaCerradoSoloSeCancela) {
  // A year without days: the check at load says so (203), accepting is
  // refused (the shown date lies in another year: 202), Esc cancels.
  EjercicioActual = hoy.year() + 3;
  const Resultado r = pedir([](frmFechaDeRegistro& f) {
    aceptar(f);
    aceptar(f);
    EXPECT_TRUE(f.isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  });
  EXPECT_FALSE(r.acepto);
  EXPECT_EQ(r.mostrada, hoy);
  EXPECT_EQ(r.mensajes, (QStringList{mensaje(203), mensaje(202), mensaje(202)}));
}

TEST_F(FechaDeRegistro, FechaPorDefectoDelEjercicio) {
  controles::DateTimeBox caja;
  caja.setPermiteValueNull(true);
  struct Caso {
    int ejercicio;
    QDate esperada;
  } casos[] = {{hoy.year(), hoy}, {anterior, QDate(anterior, 12, 30)}, {hoy.year() + 3, QDate()}};
  for (const Caso& c : casos) {
    EjercicioActual = c.ejercicio;
    caja.setValue(QDate(2000, 1, 1));
    Func_NalvoGeneral::SetFechaDefaultEjercicio(caja, QStringLiteral("N"));
    EXPECT_EQ(caja.Value().value_or(QDate()), c.esperada) << c.ejercicio;
  }
}

}  // namespace
}  // namespace pruebas
