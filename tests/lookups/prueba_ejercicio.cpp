// The working fiscal year window of menu task 147, over the demo's calendar
// with two older years added: 2024 with every day closed, 2025 with some
// open days.

#include "access/Despachador.h"
#include "access/SesionDePrueba.h"
#include "forms/ClaseForm.h"
#include "startup/FyG_Nalvo.h"
#include "treasury/common/LanzadoresTesoreria.h"
#include "treasury/masterdata/TareasMaestros.h"
#include "treasury/masterdata/frmEjerContable.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTest>

namespace pruebas {
namespace {

class EjercicioDeTrabajo : public SesionDePrueba {
 protected:
  static void SetUpTestSuite() {
    SesionDePrueba::SetUpTestSuite();
    if (!base) return;
    // Every day of March 2024 is closed, so that year has rows but no open day. In March 2025
    // isodow 1 to 5, Monday to Friday, is open: Monday 2025-03-03 gets 'H', Saturday 2025-03-01
    // gets 'D'.
    ejecutarAdmin(QStringLiteral(
        "INSERT INTO owner_nalvo.lup_calendario (ejercicio, fech_calenda, estado, bloqueado, prorroga, descripcion)"
        " SELECT 2024, d, 'D', 'S', 'N', 'Marzo       ' FROM generate_series('2024-03-01'::timestamp,"
        " '2024-03-31', '1 day') d UNION ALL"
        " SELECT 2025, d, CASE WHEN extract(isodow FROM d) < 6 THEN 'H' ELSE 'D' END, 'N', 'N', 'Marzo       '"
        " FROM generate_series('2025-03-01'::timestamp, '2025-03-31', '1 day') d"));
  }
  void SetUp() override {
    SesionDePrueba::SetUp();
    // A skip in the base SetUp only returns from that function, so it has to be checked again here
    // before connecting.
    if (IsSkipped()) return;
    conectarComo(QStringLiteral("DEMO"));
    UsuarioActual = QStringLiteral("DEMO");
    EjercicioActual = 2026;
    ColorLabel = 0;
    TareasMaestros::RegistrarVentanas();
    Glob_QMB::RegistrarEnDespachador();
    // The main window's year labels, as the start leaves them.
    principal.setObjectName(QStringLiteral("frmInicio"));
    lblEjer = new QLabel(QStringLiteral("Ejercicio: 2026"), &principal);
    lblEjer->setObjectName(QStringLiteral("LblEjer"));
    lblEjercicio = new QLabel(QStringLiteral("2026"), &principal);
    lblEjercicio->setObjectName(QStringLiteral("LblEjercicio"));
    // Hidden explicitly, so that showing the parent does not reveal it; the tests can then tell
    // that the window turned it on.
    lblEjer->setVisible(false);
    // isVisible() is false for a child of a hidden window, so the label checks need the parent
    // shown.
    principal.show();
  }
  void TearDown() override {
    Despachador::OlvidarTodos();
    SesionDePrueba::TearDown();
  }

  // Opens the window from the menu: `usuario` sees the years offered and
  // works in it.
  QStringList abrir(std::function<void(frmEjerContable&)> usuario) {
    QStringList anios;
    // The script runs inside Despachar, before abrir returns, which is why anios can be captured
    // by reference. A script still queued afterwards means that no window took it.
    guion->guionesModales.push_back([&anios, usuario](QDialog& d) {
      auto& v = static_cast<frmEjerContable&>(d);
      v.show();
      v.activateWindow();
      // Keys go to the focus widget, which exists only once the window is active.
      EXPECT_TRUE(QTest::qWaitForWindowActive(&v));
      // Each entry is text:data, where data 1 marks a year with open days and 0 one without, as in
      // "2024:0". The preselected year follows as a last entry.
      for (int i = 0; i < v.CboEjercicio->count(); ++i)
        anios << v.CboEjercicio->itemText(i) + ':' + v.CboEjercicio->itemData(i).toString();
      anios << QStringLiteral("elegido ") + v.CboEjercicio->currentText();
      usuario(v);
      if (v.isVisible()) v.close();
      return 0;
    });
    Despachador::Despachar(147);
    EXPECT_EQ(guion->guionesModales.size(), 0u) << "the window did not open";
    return anios;
  }
  static void elegir(frmEjerContable& v, const QString& anio) {
    // A year that is not offered gives findText -1, which clears the selection.
    v.CboEjercicio->setCurrentIndex(v.CboEjercicio->findText(anio));
  }
  // A key as the user types it: to the control that has the focus.
  static void tecla(frmEjerContable& v, Qt::Key k) {
    QWidget* foco = QApplication::focusWidget();
    QTest::keyClick(foco && foco->window() == &v ? foco : &v, k);
  }
  static void aceptar(frmEjerContable& v) { QTest::mouseClick(v.boton(BotonEstandar::CmdAceptar), Qt::LeftButton); }
  static QString anioGuardado() {
    return escalar(QStringLiteral("SELECT e.ejercicio FROM owner_nalvo.ejercicio_usuario e JOIN owner_nalvo.usuarios u"
                                  " ON u.cod_usuario = e.cod_usuario WHERE u.usuario = 'DEMO'"));
  }

  GuionInteraccion guion;
  QWidget principal;
  QLabel* lblEjer = nullptr;
  QLabel* lblEjercicio = nullptr;
};

TEST_F(EjercicioDeTrabajo, OtroAnioCambiaElEjercicioLasEtiquetasYElAnioGuardado) {
  // Work the caller left open on the main connection is not committed by the change.
  ASSERT_TRUE(FyG_Nalvo::EjecutarSQL(QStringLiteral(
      "UPDATE owner_nalvo.lup_calendario SET estado = 'D' WHERE ejercicio = 2025 AND fech_calenda = '2025-03-03'")));
  // One answer for each aceptar below: the first gets No and keeps 2026, the second gets Si and
  // moves to 2024.
  guion->respuestasMensaje = {plataforma::RespNo, plataforma::RespSi};
  const QStringList anios = abrir([&](frmEjerContable& v) {
    // A year without open days asks first; "No" keeps the window.
    elegir(v, QStringLiteral("2024"));
    aceptar(v);
    EXPECT_TRUE(v.isVisible());
    EXPECT_EQ(EjercicioActual, 2026);
    aceptar(v);
    EXPECT_FALSE(v.isVisible());
  });
  EXPECT_EQ(anios, (QStringList{"2026:1", "2025:1", "2024:0", "elegido 2026"}));
  EXPECT_EQ(guion->textos(), (QStringList{mensaje(201), mensaje(201)}));
  EXPECT_EQ(EjercicioActual, 2024);
  EXPECT_EQ(lblEjer->text(), QStringLiteral("Ejercicio: 2024"));
  EXPECT_TRUE(lblEjer->isVisible());
  EXPECT_EQ(lblEjercicio->text(), QStringLiteral("2024"));
  EXPECT_EQ(ColorLabel, 255);
  EXPECT_EQ(anioGuardado(), QStringLiteral("2024"));
  // The pending 'D' must not show in this read; had the year change committed the main connection,
  // it would. The ROLLBACK then discards it.
  EXPECT_EQ(escalar(QStringLiteral("SELECT estado FROM owner_nalvo.lup_calendario WHERE fech_calenda = '2025-03-03'")),
            QStringLiteral("H"));
  ASSERT_TRUE(FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK")));

  // Back to the server's year: labels hidden, the configured colour.
  const QString hoy = escalar(QStringLiteral("SELECT extract(year FROM clock_timestamp())::int"));
  // Guarantees an open day in the server's year, so accepting it asks nothing; no answer is
  // scripted for this opening. A day already present is left as it is.
  ejecutarAdmin(QStringLiteral("INSERT INTO owner_nalvo.lup_calendario (ejercicio, fech_calenda, estado) VALUES (%1,"
                               " make_date(%1, 6, 1), 'H') ON CONFLICT DO NOTHING")
                    .arg(hoy));
  guion->registros.clear();
  abrir([&](frmEjerContable& v) {
    EXPECT_EQ(v.CboEjercicio->currentText(), QStringLiteral("2024"));
    elegir(v, hoy);
    // F5 accepts, like a click on Aceptar.
    tecla(v, Qt::Key_F5);
  });
  EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join('|').toStdString();
  EXPECT_EQ(EjercicioActual, hoy.toInt());
  EXPECT_FALSE(lblEjer->isVisible());
  EXPECT_FALSE(lblEjercicio->isVisible());
  // The text follows the new year even while the label is hidden.
  EXPECT_EQ(lblEjer->text(), QStringLiteral("Ejercicio: ") + hoy);
  EXPECT_EQ(ColorLabel, escalar(QStringLiteral("SELECT contenido FROM owner_nalvo.config WHERE nombre_parametro = "
                                               "'COLOR_LABEL'"))
                            .toInt());
  EXPECT_EQ(anioGuardado(), hoy);

  // Leaving changes nothing.
  EjercicioActual = 2026;
  // A marker value, so that any rewrite of the colour on leaving would show.
  ColorLabel = 7;
  abrir([&](frmEjerContable& v) {
    elegir(v, QStringLiteral("2025"));
    tecla(v, Qt::Key_Escape);
    EXPECT_FALSE(v.isVisible());
  });
  EXPECT_EQ(EjercicioActual, 2026);
  EXPECT_EQ(ColorLabel, 7);
  EXPECT_EQ(anioGuardado(), hoy);
}

TEST_F(EjercicioDeTrabajo, UnUsuarioDelConcejoSoloVeEjerciciosCerrados) {
  // The last closed year is 2025; 2024 has no open day.
  ejecutarAdmin(QStringLiteral("UPDATE owner_nalvo.usuarios SET grupo_usuario = 'GRUPO_HCD' WHERE usuario = 'DEMO'"));
  // For this group a year without open days is left out altogether, whereas the other test sees it
  // as "2024:0". The working year 2026 is not offered either, so the selection falls on a listed
  // year.
  EXPECT_EQ(abrir([](frmEjerContable&) {}), (QStringList{"2025:1", "elegido 2025"}));
  ejecutarAdmin(QStringLiteral("UPDATE owner_nalvo.lup_calendario SET estado = 'H' WHERE ejercicio = 2024"));
  EXPECT_EQ(abrir([](frmEjerContable&) {}), (QStringList{"2025:1", "2024:1", "elegido 2024"}));
  // Any other value of the parameter: the last closed year alone.
  ejecutarAdmin(QStringLiteral("UPDATE owner_nalvo.config SET contenido = 'n' WHERE nombre_parametro = "
                               "'HAB_ULT_EJERCICIO_CERRADO'"));
  // The lower-case 'n' already counts as another value, so 2024 drops out although its days are
  // now open.
  EXPECT_EQ(abrir([](frmEjerContable&) {}), (QStringList{"2025:1", "elegido 2025"}));
  // Without a closed year nothing is offered and Aceptar does nothing.
  ejecutarAdmin(QStringLiteral("UPDATE owner_nalvo.config SET contenido = 'N' WHERE nombre_parametro = 'BLOQ_2025'"));
  // With an empty list the current text is empty too, hence "elegido " with nothing after it.
  EXPECT_EQ(abrir([](frmEjerContable& v) { aceptar(v); }), (QStringList{"elegido "}));
  EXPECT_EQ(EjercicioActual, 2026);
  EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join('|').toStdString();
  // Puts the group and both parameters back. The EXPECT checks above do not end the test when they
  // fail, so this still runs.
  ejecutarAdmin(QStringLiteral(
      "UPDATE owner_nalvo.usuarios SET grupo_usuario = NULL WHERE usuario = 'DEMO';"
      "UPDATE owner_nalvo.config SET contenido = 'S' WHERE nombre_parametro = 'BLOQ_2025';"
      "UPDATE owner_nalvo.config SET contenido = 'N' WHERE nombre_parametro = 'HAB_ULT_EJERCICIO_CERRADO'"));
}

}  // namespace
}  // namespace pruebas
