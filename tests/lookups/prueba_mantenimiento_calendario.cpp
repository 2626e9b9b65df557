// The statements of the calendar window over the demo calendar and a small
// fiscal year 2024 laid over it: years, blocks, extension months and the
// guard that refuses to close a day with registered data.

#include "access/SesionDePrueba.h"
#include "forms/Func_NalvoGeneral.h"
#include "lookups/Func_NalvoCalend.h"
#include "startup/FyG_Nalvo.h"

#include <QComboBox>

namespace pruebas {
namespace {

using namespace Func_NalvoCalend;

QDate Dia(const char* ddmmyyyy) { return QDate::fromString(QString::fromLatin1(ddmmyyyy), QStringLiteral("dd/MM/yyyy")); }

class MantenimientoCalendario : public SesionDePrueba {
 protected:
  static void SetUpTestSuite() {
    SesionDePrueba::SetUpTestSuite();
    if (!base) return;
    // 2024: January and February, the first 31 days blocked; extension
    // January 2025 marked 'S'. 2023: its January 2024 marked 'N'.
    ejecutarAdmin(QStringLiteral(
        "INSERT INTO owner_nalvo.lup_calendario (ejercicio, fech_calenda, estado, bloqueado, prorroga)"
        " SELECT 2024, d, 'H', CASE WHEN d < '2024-02-01' THEN 'S' ELSE 'N' END, 'N'"
        " FROM generate_series('2024-01-01'::timestamp, '2024-02-29', '1 day') d;"
        " INSERT INTO owner_nalvo.lup_calendario (ejercicio, fech_calenda, estado, bloqueado, prorroga) VALUES"
        " (2024, '2025-01-01', 'H', 'N', 'S'), (2023, '2024-01-01', 'H', 'N', 'N')"));
  }
  void SetUp() override {
    SesionDePrueba::SetUp();
    if (!IsSkipped()) conectarComo("DEMO");
  }
  static QStringList anios(const QComboBox& c) {
    QStringList r;
    for (int i = 0; i < c.count(); ++i) r << c.itemText(i);
    return r;
  }
  static QString bloqueados(const char* desde, const char* hasta) {
    return escalar(QStringLiteral("SELECT string_agg(DISTINCT bloqueado, ',') FROM owner_nalvo.lup_calendario WHERE "
                                  "ejercicio=2024 AND fech_calenda BETWEEN '%1' AND '%2'")
                       .arg(QString::fromLatin1(desde), QString::fromLatin1(hasta)));
  }
};

TEST_F(MantenimientoCalendario, EjerciciosDelComboConOSinElSiguiente) {
  const int siguiente = Func_NalvoGeneral::FechaServidor(false).date().year() + 1;
  const QString s = QString::number(siguiente);
  QComboBox sin, con;
  CargarComboEjercicios(sin, false);
  CargarComboEjercicios(con, true);
  EXPECT_FALSE(anios(sin).contains(s));
  // The next year, missing from the calendar, is offered on top.
  EXPECT_EQ(anios(con), QStringList{s} + anios(sin));
  EXPECT_EQ(con.currentIndex(), 0);
  EXPECT_TRUE(anios(sin).contains(QStringLiteral("2024")));

  ejecutarAdmin(QStringLiteral("INSERT INTO owner_nalvo.lup_calendario (ejercicio, fech_calenda) VALUES (%1, '%1-01-02')")
                    .arg(s));
  QComboBox sinOtraVez, conOtraVez;
  CargarComboEjercicios(sinOtraVez, false);
  CargarComboEjercicios(conOtraVez, true);
  EXPECT_EQ(anios(sinOtraVez), anios(sin));
  EXPECT_EQ(anios(conOtraVez), anios(con));
  ejecutarAdmin(QStringLiteral("DELETE FROM owner_nalvo.lup_calendario WHERE ejercicio=%1").arg(s));
}

TEST_F(MantenimientoCalendario, MesesYBloqueos) {
  EXPECT_TRUE(ExisteMesProrroga(2024, 1));
  EXPECT_FALSE(ExisteMesProrroga(2024, 2));
  EXPECT_FALSE(ExisteMesProrroga(2023, 1));  // its row is not an extension day
  EXPECT_EQ(FechaPosteriorUltimoBloqueo(2024), Dia("01/02/2024"));
  EXPECT_FALSE(FechaPosteriorUltimoBloqueo(2023).isValid());
  EXPECT_EQ(UltimaFechaEjercicio(2024), Dia("01/01/2025"));
  EXPECT_EQ(ProximaFechaCalendario(2024), Dia("02/01/2025"));
  EXPECT_EQ(UltimaFechaEjercicio(2019), Dia("31/12/2019"));
  EXPECT_EQ(ProximaFechaCalendario(2019), Dia("01/01/2019"));
}

TEST_F(MantenimientoCalendario, RangoYEstadoDeUnDia) {
  GuionInteraccion g;
  ASSERT_TRUE(ActualizarRangoCalendario(2024, Dia("01/02/2024"), Dia("10/02/2024"), QStringLiteral("Bloqueado='S'")));
  ASSERT_TRUE(CambiarEstadoFechaCalendario(2024, Dia("12/02/2024"), QStringLiteral("D")));
  FyG_Nalvo::EjecutarSQL(QStringLiteral("COMMIT"));
  EXPECT_EQ(bloqueados("2024-02-01", "2024-02-10"), QStringLiteral("S"));
  EXPECT_EQ(bloqueados("2024-02-11", "2024-02-20"), QStringLiteral("N"));
  EXPECT_TRUE(g->textos().isEmpty());
  // A range the table refuses is reported and answers no; the caller rolls
  // back, and what the same transaction did before goes too.
  ASSERT_TRUE(CambiarEstadoFechaCalendario(2024, Dia("12/02/2024"), QStringLiteral("H")));
  EXPECT_FALSE(ActualizarRangoCalendario(2024, Dia("11/02/2024"), Dia("20/02/2024"), QStringLiteral("Bloqueado='X'")));
  EXPECT_EQ(g->textos().size(), 1);
  FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK"));
  EXPECT_EQ(bloqueados("2024-02-11", "2024-02-20"), QStringLiteral("N"));
  EXPECT_EQ(escalar("SELECT estado FROM owner_nalvo.lup_calendario WHERE ejercicio=2024 AND fech_calenda='2024-02-12'"),
            QStringLiteral("D"));
}

TEST_F(MantenimientoCalendario, NoSeCierraUnDiaConDatos) {
  const QString dia = escalar(QStringLiteral(
      "SELECT to_char(min(fech_asien), 'DD/MM/YYYY') FROM owner_nalvo.asientos WHERE ejercicio=2026"));
  const QDate conAsientos = QDate::fromString(dia, QStringLiteral("dd/MM/yyyy"));
  ASSERT_TRUE(conAsientos.isValid()) << dia.toStdString();
  const QString asientos = QStringLiteral("Asientos Contables");
  {
    GuionInteraccion g;
    EXPECT_FALSE(PuedeDeshabilitarFecha("Contabilidad", "CALENDARIO_CONTABLE", 2026, conAsientos));
    EXPECT_EQ(g->textos(), QStringList{"Esta Fecha no se puede Deshabilitar. Existen datos cargados en " + asientos});
  }
  {
    // Another system or task, or a day without data: nothing to say.
    GuionInteraccion g;
    EXPECT_TRUE(PuedeDeshabilitarFecha("Contabilidad", "OTRA_TAREA", 2026, conAsientos));
    EXPECT_TRUE(PuedeDeshabilitarFecha("Contabilidad", "CALENDARIO_CONTABLE", 2026, Dia("01/01/2020")));
    EXPECT_TRUE(g->textos().isEmpty());
  }
  // The first configured table that holds data decides; a row naming no
  // real column, or one that is no plain name, refuses as an internal error.
  ejecutarAdmin(QStringLiteral(
      "INSERT INTO owner_nalvo.calendario_deshabtablas (sistema, tarea, nom_tabla, habilitado, nom_campoejercicio,"
      " nom_campofecha, descripcion) VALUES"
      " ('Contabilidad', 'PRUEBA_MALA', 'ASIENTOS', 'S', 'EJERCICIO', 'NO_EXISTE', 'x'),"
      " ('Contabilidad', 'PRUEBA_INYECCION', 'ASIENTOS', 'S', 'EJERCICIO', 'FECH_ASIEN) OR (1=1', 'x')"));
  for (const char* tarea : {"PRUEBA_MALA", "PRUEBA_INYECCION"}) {
    GuionInteraccion g;
    EXPECT_FALSE(PuedeDeshabilitarFecha("Contabilidad", tarea, 2026, Dia("01/01/2020"))) << tarea;
    EXPECT_EQ(g->textos(), QStringList{"Error Interno. Información incorrecta en Tabla CALENDARIO_DESHAB "}) << tarea;
  }
}

}  // namespace
}  // namespace pruebas
