// The calendar window of menu task 144 driven as a clerk would over the
// demo's fiscal year 2026 (twelve months and January 2027 as extension).

#include "access/Despachador.h"
#include "access/SesionDePrueba.h"
#include "controls/micalenctl.h"
#include "forms/ClaseForm.h"
#include "support/DialogoGuionado.h"
#include "treasury/common/LanzadoresTesoreria.h"
#include "treasury/masterdata/TareasMaestros.h"
#include "treasury/masterdata/frmCalendContable.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

namespace pruebas {
namespace {

// Drives the calendar window through its own buttons, keys and day cells, then checks what reached
// the calendar table. Each test hands `abrir` a script, which is queued first and runs inside the
// modal window that menu task 144 opens. Message boxes take their answers in order from
// `guion->respuestasMensaje`, so these must be set before the action that asks. State inside the
// window is checked in the script; saved rows and the texts of the messages are checked after
// `abrir` returns.
class VentanaCalendario : public SesionDePrueba {
 protected:
  void SetUp() override {
    SesionDePrueba::SetUp();
    // A skip in the base SetUp only leaves that function, so without this check the connection
    // would be tried anyway.
    if (IsSkipped()) return;
    conectarComo("DEMO");
    EjercicioActual = 2026;
    TareasMaestros::RegistrarVentanas();
    Glob_QMB::RegistrarEnDespachador();
  }
  void TearDown() override {
    Despachador::OlvidarTodos();
    SesionDePrueba::TearDown();
  }

  // Opens the window from the menu and lets `usuario` work in it.
  void abrir(std::function<void(frmCalendContable&)> usuario) {
    // The script has to be queued before the dispatch, because the modal window keeps `Despachar`
    // from returning until it closes. A script still in the queue afterwards means that no window
    // took it.
    guion->guionesModales.push_back(DialogoGuionado<frmCalendContable>(std::move(usuario), AlTerminar::Cerrar));
    Despachador::Despachar(144);
    EXPECT_EQ(guion->guionesModales.size(), 0u) << "the window did not open";
  }
  static void elegirMes(frmCalendContable& v, int posicion) {
    // Positions count from 1 and the combo from 0: December is position 12, index 11, and the
    // first extension month is position 13.
    v.Calendario->MesC()->setCurrentIndex(posicion - 1);
  }
  // The day button of day `d` of the month shown.
  static QPushButton* dia(frmCalendContable& v, int d) {
    // Cells are matched by their text and must be enabled. A day the month lacks gives nullptr, so
    // check or be sure of the day before clicking it.
    for (int i = 0; i < controles::micalenctl::kDias; ++i)
      if (v.Calendario->dia(i)->isEnabled() && v.Calendario->dia(i)->text() == QString::number(d))
        return v.Calendario->dia(i);
    return nullptr;
  }
  static QString tag(frmCalendContable& v, int d) {
    // `tagDia` wants the cell's index, so the button found by `dia` is searched for again. A
    // missing day answers "?", which makes a comparison fail with a readable value.
    for (int i = 0; i < controles::micalenctl::kDias; ++i)
      if (v.Calendario->dia(i) == dia(v, d)) return v.Calendario->tagDia(i);
    return QStringLiteral("?");
  }
  // A key as the user types it: to the control that has the focus.
  static void tecla(frmCalendContable& v, Qt::Key k, Qt::KeyboardModifiers m = {}) {
    QWidget* foco = QApplication::focusWidget();
    QTest::keyClick(foco && foco->window() == &v ? foco : &v, k, m);
  }
  static void pulsar(frmCalendContable& v, BotonEstandar b) { QTest::mouseClick(v.boton(b), Qt::LeftButton); }
  static QString filas(const QString& condicion) {
    // Gives the row count, a space and the distinct prorroga|descripcion pairs. With no rows
    // string_agg is null and would turn the whole text null; coalesce keeps it as "0 ".
    return escalar("SELECT count(*) || ' ' || coalesce(string_agg(DISTINCT prorroga || '|' || descripcion, ','), '')"
                   " FROM owner_nalvo.lup_calendario WHERE ejercicio=2026 AND " + condicion);
  }

  GuionInteraccion guion;
};

TEST_F(VentanaCalendario, AgregarMesDeProrrogaYCancelarlo) {
  abrir([this](frmCalendContable& v) {
    EXPECT_EQ(v.Calendario->MesC()->count(), 13);
    // The first answer accepts the notice about the new month, the second confirms giving it up on
    // Cancel.
    guion->respuestasMensaje = {plataforma::RespAceptar, plataforma::RespSi};
    pulsar(v, BotonEstandar::CmdAgregar);
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Alta de Calendario Contable"));
    // February 2027, the second extension month, listed at position 14.
    EXPECT_EQ(v.Calendario->MesC()->count(), 14);
    EXPECT_EQ(v.Calendario->GetMesTotal(), 14);
    // 1 February 2027 is a Monday, so the 6th and the 28th fall on a weekend and start closed,
    // while the 8th and the 26th are working days and start open.
    EXPECT_EQ(tag(v, 6), QStringLiteral("D"));  // a Saturday
    EXPECT_EQ(tag(v, 8), QStringLiteral("H"));
    EXPECT_EQ(tag(v, 26), QStringLiteral("H"));
    EXPECT_EQ(tag(v, 28), QStringLiteral("D")) << "February 2027 has 28 days";
    EXPECT_EQ(dia(v, 29), nullptr);
    EXPECT_FALSE(v.boton(BotonEstandar::CmdCerrar)->isEnabled());
    pulsar(v, BotonEstandar::CmdCancel);
    EXPECT_EQ(v.Calendario->MesC()->count(), 13);
    EXPECT_EQ(v.Calendario->GetMesTotal(), 13);
    EXPECT_TRUE(v.boton(BotonEstandar::CmdCerrar)->isEnabled());
  });
  EXPECT_EQ(guion->textos().value(0), QStringLiteral("Se agrega al calendario el mes de prórroga Febrero de 2027."));
  EXPECT_EQ(filas("fech_calenda >= '2027-02-01'"), QStringLiteral("0 "));
}

TEST_F(VentanaCalendario, AgregarMesYGrabar) {
  abrir([this](frmCalendContable& v) {
    guion->respuestasMensaje = {plataforma::RespAceptar};
    pulsar(v, BotonEstandar::CmdAgregar);
    tecla(v, Qt::Key_F5);
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Actualización de Calendario Contable"));
  });
  // One pair in the result proves that all 28 days carry the same mark and description, since
  // DISTINCT would list a second one.
  EXPECT_EQ(filas("fech_calenda BETWEEN '2027-02-01' AND '2027-02-28 23:59'"),
            QStringLiteral("28 S|Febrero     (Prór. 2027)"));
}

TEST_F(VentanaCalendario, AbrirYCerrarDias) {
  // Two open December days without data of the year; an entry goes on the
  // second. 5 December is a closed Saturday.
  const QString libres = escalar(QStringLiteral(
      "SELECT string_agg(to_char(c.fech_calenda, 'FMDD'), ',' ORDER BY c.fech_calenda) FROM ("
      " SELECT fech_calenda FROM owner_nalvo.lup_calendario c WHERE ejercicio=2026 AND estado='H' AND bloqueado='N'"
      " AND fech_calenda BETWEEN '2026-12-01' AND '2026-12-31' AND NOT EXISTS (SELECT 1 FROM ("
      " SELECT fech_asien f FROM owner_nalvo.asientos WHERE ejercicio=2026"
      " UNION ALL SELECT fecha_de_registro FROM owner_nalvo.comprobantes WHERE ejercicio=2026"
      " UNION ALL SELECT fecha_de_registro FROM owner_nalvo.ingresos WHERE ejercicio=2026"
      " UNION ALL SELECT fecha_doc FROM owner_nalvo.origenes_de_ingreso WHERE ejercicio=2026"
      " UNION ALL SELECT fecha_de_registro FROM owner_nalvo.comprobantes_tran WHERE ejercicio=2026"
      " UNION ALL SELECT fecha_de_registro FROM owner_nalvo.comprobantes_reim WHERE ejercicio=2026"
      " UNION ALL SELECT fecha_de_registro FROM owner_nalvo.reim_quimbalda WHERE ejercicio=2026) x"
      " WHERE x.f::date = c.fech_calenda::date) ORDER BY fech_calenda LIMIT 2) c"));
  // Finding no day at all also stops here: splitting an empty text gives one element, not two.
  const QStringList dias = libres.split(u',');
  ASSERT_EQ(dias.size(), 2) << libres.toStdString();
  const int libre = dias[0].toInt(), conAsiento = dias[1].toInt();
  // The entry goes in after the search, so the two days differ only in having data: one click must
  // close its day and the other must be refused.
  ejecutarAdmin(QStringLiteral("INSERT INTO owner_nalvo.asientos (ejercicio, asiento, fech_asien) SELECT 2026,"
                               " max(asiento) + 1, '2026-12-%1' FROM owner_nalvo.asientos WHERE ejercicio = 2026")
                    .arg(conAsiento));
  abrir([&](frmCalendContable& v) {
    elegirMes(v, 12);
    // Browsing: a click changes nothing.
    QTest::mouseClick(dia(v, 5), Qt::LeftButton);
    EXPECT_EQ(tag(v, 5), QStringLiteral("D"));
    // Alt+M starts the modification; from here a click switches a day between D and H.
    tecla(v, Qt::Key_M, Qt::AltModifier);
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Modificación de Calendario Contable"));
    QTest::mouseClick(dia(v, 5), Qt::LeftButton);
    QTest::mouseClick(dia(v, libre), Qt::LeftButton);
    QTest::mouseClick(dia(v, conAsiento), Qt::LeftButton);
    EXPECT_EQ(tag(v, 5), QStringLiteral("H"));
    EXPECT_EQ(tag(v, libre), QStringLiteral("D"));
    EXPECT_EQ(tag(v, conAsiento), QStringLiteral("H"));
    // A blocked day (October) never changes.
    elegirMes(v, 10);
    QTest::mouseClick(dia(v, 5), Qt::LeftButton);
    // B is only how the window shows a blocked day. The block is a column of its own, so the
    // stored estado of 5 October is still H, as checked below.
    EXPECT_EQ(tag(v, 5), QStringLiteral("B"));
    pulsar(v, BotonEstandar::CmdGrabar);
  });
  // One text in all: the browsing click, the blocked day and the save say nothing.
  EXPECT_EQ(guion->textos(),
            QStringList{"Esta Fecha no se puede Deshabilitar. Existen datos cargados en Asientos Contables"});
  auto estado = [](const QString& dia) {
    return escalar("SELECT estado FROM owner_nalvo.lup_calendario WHERE ejercicio=2026 AND fech_calenda='" + dia + "'");
  };
  EXPECT_EQ(estado("2026-10-05"), QStringLiteral("H"));
  EXPECT_EQ(estado("2026-12-05"), QStringLiteral("H"));
  EXPECT_EQ(estado("2026-12-" + QString::number(libre)), QStringLiteral("D"));
  EXPECT_EQ(estado("2026-12-" + QString::number(conAsiento)), QStringLiteral("H"));
}

TEST_F(VentanaCalendario, UnEjercicioNuevoMesAMes) {
  // 2028 has no calendar yet: the first month added is January; February
  // of a leap year has 29 days.
  EjercicioActual = 2028;
  abrir([this](frmCalendContable& v) {
    EXPECT_EQ(v.Calendario->MesC()->count(), 0);
    pulsar(v, BotonEstandar::CmdAgregar);
    EXPECT_EQ(v.Calendario->MesC()->count(), 1);
    // 1 January 2028 is a Saturday.
    EXPECT_EQ(tag(v, 1), QStringLiteral("D"));
    EXPECT_EQ(tag(v, 2), QStringLiteral("D"));
    EXPECT_EQ(tag(v, 3), QStringLiteral("H"));
    EXPECT_EQ(tag(v, 31), QStringLiteral("H"));
    tecla(v, Qt::Key_F5);
    pulsar(v, BotonEstandar::CmdAgregar);
    EXPECT_EQ(v.Calendario->GetMesTotal(), 2);
    // Without a 29th the tag would be "?". In 2028 it is a Tuesday, hence open.
    EXPECT_EQ(tag(v, 29), QStringLiteral("H"));
    // Esc asks before giving the month up; "No" keeps it.
    guion->respuestasMensaje = {plataforma::RespNo, plataforma::RespSi};
    tecla(v, Qt::Key_Escape);
    EXPECT_TRUE(v.cl->IsAgregando());
    // Closing is refused without a question: only Esc and Cancel use up the two answers.
    EXPECT_FALSE(v.close());
    pulsar(v, BotonEstandar::CmdCancel);
    EXPECT_TRUE(v.cl->IsBuscando());
    // January was saved with F5, so giving February up leaves one month.
    EXPECT_EQ(v.Calendario->MesC()->count(), 1);
    EXPECT_EQ(v.Calendario->GetMesTotal(), 1);
    // Browsing, Esc closes.
    tecla(v, Qt::Key_Escape);
    EXPECT_FALSE(v.isVisible());
  });
  EXPECT_EQ(guion->textos(), (QStringList{mensaje(9), mensaje(9)}));
  // The bar after descripcion makes its trailing padding visible in the comparison. The mark is N
  // because January 2028 belongs to its own year.
  EXPECT_EQ(escalar("SELECT count(*) || ' ' || string_agg(DISTINCT prorroga || '|' || descripcion || '|', ',')"
                    " FROM owner_nalvo.lup_calendario WHERE ejercicio = 2028"),
            QStringLiteral("31 N|Enero       |"));
  // The test expects to find 2028 empty, so its rows must not stay behind.
  ejecutarAdmin(QStringLiteral("DELETE FROM owner_nalvo.lup_calendario WHERE ejercicio = 2028"));
}

TEST_F(VentanaCalendario, UnMesQueOtroEmpezoNoQuedaAMedias) {
  // Another user added one day of the next extension month while this
  // window was open.
  plataforma::Conexion& otra = abrirOtra(QStringLiteral("otra-pc"));
  QString primerDia;
  abrir([&](frmCalendContable& v) {
    const int meses = v.Calendario->MesC()->count();
    ASSERT_GE(meses, 13);
    // Asked of the window instead of fixed at February 2027, because an extension month already
    // saved would move it on.
    primerDia = QDate(v.Calendario->GetNuevoAnio(), v.Calendario->GetNuevoMes(), 1).toString(Qt::ISODate);
    // Adding 14 to the first gives the 15th, a day in the middle of the month the window is about
    // to add.
    ASSERT_TRUE(otra.ejecutar(QStringLiteral(
        "INSERT INTO owner_nalvo.lup_calendario (ejercicio, fech_calenda, estado, bloqueado, prorroga, descripcion)"
        " VALUES (2026, '%1'::date + 14, 'H', 'N', 'S', 'Otro usuario')").arg(primerDia)));
    // Until the commit the program's own connection cannot see this row.
    ASSERT_TRUE(otra.ejecutar(QStringLiteral("COMMIT")));
    guion->respuestasMensaje = {plataforma::RespAceptar, plataforma::RespAceptar};
    pulsar(v, BotonEstandar::CmdAgregar);
    // None of the window's days went in: nothing to save.
    EXPECT_TRUE(v.cl->IsBuscando());
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Actualización de Calendario Contable"));
    EXPECT_TRUE(v.boton(BotonEstandar::CmdAgregar)->isEnabled());
    // The month is listed all the same, now that it has the other user's day.
    EXPECT_EQ(v.Calendario->MesC()->count(), meses + 1);
  });
  EXPECT_EQ(guion->textos().size(), 2) << guion->textos().join('|').toStdString();
  // A count of 1 shows that no day before or after the 15th was left half saved.
  EXPECT_EQ(filas("fech_calenda >= '" + primerDia + "'"), QStringLiteral("1 S|Otro usuario"));
  ejecutarAdmin("DELETE FROM owner_nalvo.lup_calendario WHERE fech_calenda >= '" + primerDia + "'");
}

}  // namespace
}  // namespace pruebas
