// The parametric code-table window on the banks of the demo municipality,
// opened from its menu task as a user would.

#include "forms/BaseFormularios.h"

#include "access/Despachador.h"

#include "controls/MyTextBox.h"
#include "lookups/Func_NalvoInvocaciones.h"
#include "treasury/masterdata/TareasMaestros.h"
#include "treasury/masterdata/frmParametricas.h"

#include <QComboBox>
#include <QTest>

namespace pruebas {
namespace {

// The banks' code-table task, as the menu opens it.
void abrirBancos(plataforma::Conexion* sesion = nullptr) {
  // Registers on every call, so no test relies on an earlier one having done it.
  TareasMaestros::RegistrarVentanas();
  // With a null session the window works on ConexionAuxiliar, as the first test checks.
  Func_NalvoInvocaciones::AbrirParametrica(QStringLiteral("Entidades Bancarias"), QStringLiteral("ENT_BANCARIAS"),
                                           QStringLiteral("ENT_BANCARIAS"), sesion);
}

using Parametricas = BaseFormularios;

TEST_F(Parametricas, EntidadesBancariasDesdeSuTarea) {
  GuionInteraccion g;
  QPointer<frmParametricas> abierta;
  // The script is queued before the window is opened and runs inside abrirBancos, while the dialog
  // is up, so capturing locals by reference is sound. The cast below is unchecked: the next modal
  // dialog has to be a frmParametricas.
  g->guionesModales.push_back([&](QDialog& d) {
    auto& v = static_cast<frmParametricas&>(d);
    // A QPointer turns null when its widget is destroyed, which lets the test check after closing
    // that the window was really deleted and not just hidden.
    abierta = &v;
    v.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&v));
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Actualización de Entidades Bancarias"));
    EXPECT_EQ(v.CboTabla->currentText(), QStringLiteral("Entidades Bancarias"));
    EXPECT_FALSE(v.CboTabla->isEnabled());
    // Every bank, ordered by code, on the window's own connection.
    QTableView* grilla = v.Grilla();
    EXPECT_EQ(grilla->model()->rowCount(), 17);
    EXPECT_EQ(grilla->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Denominación"));
    // Column 2 stays in the model and is only hidden, so model indexes 0 and 1 still mean code and
    // name.
    EXPECT_TRUE(grilla->isColumnHidden(2));
    EXPECT_EQ(v.cl->pfrecPrincipal()->conexion(), ConexionAuxiliar.get());
    // The first bank in the record's boxes, read-only while browsing.
    EXPECT_EQ(v.Textfields[0]->Text(), QStringLiteral("007"));
    EXPECT_EQ(v.Textfields[1]->Text(), QStringLiteral("Banco de Galicia y Buenos Aires S.A.U."));
    EXPECT_FALSE(v.Textfields[1]->isEnabled());
    EXPECT_EQ(v.textoPanel(1), QStringLiteral("Seleccione un elemento"));
    EXPECT_EQ(v.textoPanel(2), QStringLiteral("1 de 17"));

    QTest::mouseClick(v.boton(BotonEstandar::CmdSiguiente), Qt::LeftButton);
    EXPECT_EQ(v.Textfields[0]->Text(), QStringLiteral("011"));
    EXPECT_EQ(v.textoPanel(2), QStringLiteral("2 de 17"));
    QTest::mouseClick(v.boton(BotonEstandar::CmdUltimo), Qt::LeftButton);
    EXPECT_EQ(v.Textfields[1]->Text(), QStringLiteral("Nuevo Banco de Santa Fe S.A."));
    // Rows count from zero, so index 4 is the fifth bank, code 017. The rectangle is taken after
    // the jump to the last row, because scrolling moves it, and it is in viewport coordinates, so
    // the click goes to the viewport and not to the grid.
    const QRect celda = grilla->visualRect(grilla->model()->index(4, 1));
    QTest::mouseClick(grilla->viewport(), Qt::LeftButton, {}, celda.center());
    EXPECT_EQ(v.Textfields[0]->Text(), QStringLiteral("017"));
    EXPECT_EQ(v.cl->GetClavePrimariaRegistro(), QStringLiteral("CODIGO = '017'"));
    EXPECT_EQ(filasAuditoria(QStringLiteral("ENT_BANCARIAS"), QStringLiteral("I")), 1);

    // Keys go to the focused control as they would for a user; the window itself is the fallback
    // when nothing has focus.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &v, Qt::Key_Escape);
    EXPECT_FALSE(v.isVisible());
    return d.result();
  });
  abrirBancos();
  EXPECT_TRUE(g->textos().isEmpty()) << g->textos().join('|').toStdString();
  EXPECT_TRUE(abierta.isNull());
  EXPECT_EQ(filasAuditoria(QStringLiteral("ENT_BANCARIAS"), QStringLiteral("I")), 0);
  EXPECT_EQ(filasAuditoria(QStringLiteral("ENT_BANCARIAS"), QStringLiteral("N")), 1);
  // Opening the task brought the audit dictionary of its table up to date.
  EXPECT_EQ(escalar(QStringLiteral("SELECT string_agg(nom_campofisico, ',' ORDER BY nom_campofisico) "
                                   "FROM owner_nalvo.diccionario WHERE tabla = 'ENT_BANCARIAS'")),
            QStringLiteral("CODIGO,DESCRIPCION,FIJO"));
}

// No modal script is queued here: the refusal has to come as a message before any window opens,
// and without leaving an open access-audit row.
TEST_F(Parametricas, SinDerechoDeAccesoNoAbre) {
  entrarComo(QStringLiteral("SINPERMISOS"));
  GuionInteraccion g;
  abrirBancos();
  EXPECT_EQ(g->textos(), QStringList{QStringLiteral("El Usuario no tiene acceso a la Tarea")});
  EXPECT_EQ(filasAuditoria(QStringLiteral("ENT_BANCARIAS"), QStringLiteral("I")), 0);
}

TEST_F(Parametricas, CadaTablaDeCodigosDelMenuAbreSuTablaEnLaConexionAuxiliar) {
  GuionInteraccion g;
  TareasMaestros::RegistrarVentanas();
  Despachador::OlvidarTodos();
  Func_NalvoInvocaciones::RegistrarEnDespachador();
  int abiertas = 0;
  for (const Despachador::Pedido& p : Despachador::Tabla()) {
    if (p.lanzador != QLatin1String("AbrirParametrica")) continue;
    // Stays false if the dispatch opens no window, since the checks inside the script would then
    // be skipped without failing.
    bool vista = false;
    g->guionesModales.push_back([&](QDialog& d) {
      auto& v = static_cast<frmParametricas&>(d);
      vista = true;
      EXPECT_EQ(v.cl->pfsession, ConexionAuxiliar.get()) << p.codigo;
      // Caption and row count are compared with what the database holds for each task, so the loop
      // needs no expected values per table.
      EXPECT_EQ(v.CboTabla->currentText(),
                escalar(QStringLiteral("SELECT descripcion FROM owner_nalvo.tabla_config WHERE tarea = '%1'").arg(p.tarea)))
          << p.codigo;
      EXPECT_EQ(v.Grilla()->model()->rowCount(),
                escalar(QStringLiteral("SELECT count(*) FROM owner_nalvo.%1").arg(p.tabla)).toInt())
          << p.codigo;
      // The window is never shown here; only the state it has when its modal run starts is
      // checked.
      return int(QDialog::Rejected);
    });
    Despachador::Despachar(p.codigo);
    EXPECT_TRUE(vista) << p.codigo;
    ++abiertas;
  }
  // Guards the filter above: if no entry matched the launcher, the loop would check nothing and
  // still pass.
  EXPECT_EQ(abiertas, 11);
  EXPECT_TRUE(g->textos().isEmpty()) << g->textos().join('|').toStdString();
  Despachador::OlvidarTodos();
}

}  // namespace
}  // namespace pruebas
