// Operation dates against the accounting calendar, on a small calendar of
// fiscal years 2023 and 2024 laid over the demo's.

#include "access/SesionDePrueba.h"
#include "lookups/Func_NalvoArbol.h"
#include "lookups/Func_NalvoCalend.h"

namespace pruebas {
namespace {

using namespace Func_NalvoCalend;
using Func_NalvoArbol::PrimeraFechaHabilitada;
using Func_NalvoArbol::UltimaFechaHabilitada;

QDate F(const char* ddmmyyyy) { return QDate::fromString(QString::fromLatin1(ddmmyyyy), QStringLiteral("dd/MM/yyyy")); }

class Calendario : public SesionDePrueba {
 protected:
  static void SetUpTestSuite() {
    SesionDePrueba::SetUpTestSuite();
    if (!base) return;
    // 2024: last open ordinary day 30/12; 31/12 closed; 28/12 missing;
    // 20/12 open but blocked. Extension days of 2024 in January 2025.
    // 2023 opens an extension day but no ordinary day.
    ejecutarAdmin(QStringLiteral(
        "INSERT INTO owner_nalvo.lup_calendario (ejercicio, fech_calenda, estado, bloqueado, prorroga) VALUES"
        " (2024, '2024-12-20', 'H', 'S', 'N'), (2024, '2024-12-23', 'D', 'N', 'N'),"
        " (2024, '2024-12-27', 'H', 'N', 'N'), (2024, '2024-12-30', 'H', 'N', 'N'),"
        " (2024, '2024-12-31', 'D', 'N', 'N'), (2024, '2025-01-15', 'H', 'N', 'S'),"
        " (2024, '2025-01-16', 'H', 'N', 'P'), (2024, '2025-01-17', 'D', 'N', 'S'),"
        " (2023, '2023-12-29', 'D', 'N', 'N'), (2023, '2024-01-10', 'H', 'N', 'S')"));
  }
  void SetUp() override {
    SesionDePrueba::SetUp();
    if (!HasFatalFailure()) conectarComo("DEMO");
  }
};

TEST_F(Calendario, FechaValidaParaTarea) {
  struct Caso {
    const char* fecha;
    int ejercicio;
    const char* tarea;
    bool valida;
    const char* fechaFinal;
    int mensaje;  // 0: none
  };
  const Caso casos[] = {
      // An extension day moves back to the last open ordinary day.
      {"15/01/2025", 2024, "CANCE_OOPP", true, "30/12/2024", 0},
      {"16/01/2025", 2024, "CORREC_RECUR", true, "30/12/2024", 0},
      // Outside the extension list the year decides first.
      {"15/01/2025", 2024, "CANCE_OOPP2", false, "15/01/2025", 202},
      {"15/01/2025", 2024, "CANCE_OOPP_R", false, "15/01/2025", 202},
      {"15/01/2025", 2024, "DEP_GARANTIA", false, "15/01/2025", 202},
      {"15/01/2025", 2024, "cance_oopp", false, "15/01/2025", 202},
      {"17/01/2025", 2024, "CANCE_OOPP", false, "17/01/2025", 203},
      {"31/12/2024", 2024, "CANCE_OOPP", false, "31/12/2024", 203},
      {"28/12/2024", 2024, "DEP_GARANTIA", false, "28/12/2024", 203},
      {"20/12/2024", 2024, "DEP_GARANTIA", true, "20/12/2024", 0},
      {"27/12/2024", 2024, "REG_DEVEN", true, "27/12/2024", 0},
      // MINUTAS: a closed day of the next year still moves back.
      {"17/01/2025", 2024, "MINUTAS", true, "30/12/2024", 203},
      {"05/01/2026", 2024, "MINUTAS", false, "05/01/2026", 203},
      // No open ordinary day to move to: refused, the date stays.
      {"10/01/2024", 2023, "CANCE_OOPP", false, "10/01/2024", 203},
  };
  for (const Caso& c : casos) {
    GuionInteraccion g;
    QDate fecha = F(c.fecha);
    EXPECT_EQ(FechaValidaParaTarea(fecha, c.ejercicio, QString::fromLatin1(c.tarea), true), c.valida)
        << c.tarea << ' ' << c.fecha;
    EXPECT_EQ(fecha, F(c.fechaFinal)) << c.tarea << ' ' << c.fecha;
    const QStringList esperados = c.mensaje ? QStringList{mensaje(c.mensaje)} : QStringList{};
    EXPECT_EQ(g->textos(), esperados) << c.tarea << ' ' << c.fecha;
  }
}

TEST_F(Calendario, SinMensajeNoSeMuestraNada) {
  GuionInteraccion g;
  EXPECT_FALSE(FechaHabilitadaCalendario(F("15/01/2025"), 2024, false, true));
  EXPECT_FALSE(FechaHabilitadaCalendario(F("31/12/2024"), 2024, false, true));
  EXPECT_TRUE(FechaHabilitadaCalendario(F("15/01/2025"), 2024, false, false));
  EXPECT_FALSE(FechaEnEjercicio(F("01/01/2025"), 2024));
  EXPECT_TRUE(g->textos().isEmpty());
  EXPECT_FALSE(FechaEnEjercicio(F("01/01/2025"), 2024, true));
  EXPECT_EQ(g->textos(), QStringList{mensaje(202)});
}

TEST_F(Calendario, PrimerYUltimoDiaHabilitado) {
  EXPECT_EQ(UltimaFechaHabilitada("LUP", 2024, "N"), F("30/12/2024"));
  EXPECT_EQ(PrimeraFechaHabilitada("LUP", 2024, "N"), F("20/12/2024"));
  EXPECT_EQ(PrimeraFechaHabilitada("LUP", 2024, "S"), F("15/01/2025"));
  EXPECT_FALSE(UltimaFechaHabilitada("LUP", 2023, "N").isValid());
  // The demo's fiscal year: 1 January is a holiday.
  EXPECT_EQ(PrimeraFechaHabilitada("LUP", 2026, "N"), F("02/01/2026"));
  // A system code that is not a plain name never reaches the statement.
  GuionInteraccion g;
  EXPECT_FALSE(UltimaFechaHabilitada("LUP_Calendario; --", 2024, "N").isValid());
  EXPECT_TRUE(g->textos().isEmpty());
}

TEST_F(Calendario, DiasDeProrroga) {
  EXPECT_TRUE(EsFechaProrroga("LUP", 2024, F("15/01/2025")));   // written by the calendar window
  EXPECT_TRUE(EsFechaProrroga("LUP", 2024, F("16/01/2025")));   // older mark
  EXPECT_FALSE(EsFechaProrroga("LUP", 2024, F("30/12/2024")));
  EXPECT_FALSE(EsFechaProrroga("LUP", 2024, F("28/12/2024")));
  EXPECT_FALSE(EsFechaProrroga("LUP", 2025, F("15/01/2025")));
  EXPECT_TRUE(EsFechaProrroga("LUP", 2026, F("15/01/2027")));   // the demo's extension month
}

}  // namespace
}  // namespace pruebas
