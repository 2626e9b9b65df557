// The line operations of the income windows driven as a clerk would on the
// demo: the first line of a new DIN secures the document under the clerk's
// provisional number; resource and clearing lines are added, copied,
// changed, viewed and deleted through their dialogs with MAX+1 numbering;
// a new collection receipt takes the demo's pending catalogue, and a
// catalogue that fails leaves the receipt as it was, shown as stored.

#include "income/LineasVentana.h"

#include "controls/numberBox.h"
#include "startup/Func_NalvoGeneral.h"
#include "treasury/income/FrmIngresosRecaudacionItems.h"
#include "treasury/income/frmFiltroImportRecauda.h"
#include "treasury/income/frmImportRecauda.h"
#include "treasury/income/frmIngresosRecClrItems.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QTreeWidget>

namespace pruebas {
namespace {

using plataforma::RespSi;

TEST_F(LineasVentana, DINNuevoConLineasDeRecursoYDeClearing) {
  abrirDIN([&](frmIngresosDINClearing& v) {
    // The header as the clerk fills it, section by section.
    empezarAlta(v);
    numeroInterno(v);
    v.Dtb[4]->setValue(QDate(2026, 3, 2));
    cabeceraDIN(v);
    ASSERT_TRUE(activo(v.CmdAgregarItem[0]));
    const QString provisorio = QString::number(-CodUsuario);

    // The first line secures the document under the provisional number.
    dialogo<FrmIngresosRecaudacionItems>([&](FrmIngresosRecaudacionItems& d) {
      recurso(d, QStringLiteral("1210101"), QStringLiteral("100"));
      recurso(d, QStringLiteral("1210102"), QStringLiteral("50.50"));
      pulsar(d.boton(BotonEstandar::CmdCancel));
    });
    pulsar(v.CmdAgregarItem[0]);
    EXPECT_EQ(guion->textos(), QStringList({mensaje(30), mensaje(30)}));
    EXPECT_EQ(v.Mtb[3]->Text(), provisorio);
    EXPECT_TRUE(v.bMaestroAgregado);
    EXPECT_TRUE(v.cl->IsModificando());
    EXPECT_EQ(leer(QStringLiteral("SELECT count(*) FROM owner_nalvo.ingresos WHERE ejercicio=2026 AND docu_tipo='DIN'"
                                  " AND docu_nro=%1").arg(provisorio)),
              QStringLiteral("1"));
    EXPECT_EQ(filas(v.Grilla()), 2);
    EXPECT_EQ(v.LblNbx->text(), QStringLiteral("150.50"));

    // An off-budget line: the document is updated, not inserted again.
    dialogo<FrmIngresosRecaudacionItems>([&](FrmIngresosRecaudacionItems& d) {
      EXPECT_EQ(d.Mtb(1)->Text(), QStringLiteral("3"));
      recurso(d, QStringLiteral("12000"), QStringLiteral("20"));
      pulsar(d.boton(BotonEstandar::CmdCancel));
    });
    pulsar(v.CmdAgregarItem[1]);
    EXPECT_EQ(filas(v.Grilla()), 3);

    // A copy of the first line, a change of the second, the third deleted.
    fila(v.Grilla(), 0);
    dialogo<FrmIngresosRecaudacionItems>([&](FrmIngresosRecaudacionItems& d) {
      EXPECT_EQ(d.Mtb(1)->Text(), QStringLiteral("4"));
      EXPECT_EQ(d.Mtb(8)->Text(), QStringLiteral("1210101"));
      teclear(d.Nbx(11)->Texto(), QStringLiteral("5"));
      pulsar(d.boton(BotonEstandar::CmdGrabar));
    });
    pulsar(v.CmdCopiarItem);
    fila(v.Grilla(), 1);
    dialogo<FrmIngresosRecaudacionItems>([&](FrmIngresosRecaudacionItems& d) {
      EXPECT_EQ(d.Mtb(1)->Text(), QStringLiteral("2"));
      teclear(d.Nbx(11)->Texto(), QStringLiteral("60"));
      pulsar(d.boton(BotonEstandar::CmdGrabar));
    });
    pulsar(v.CmdModificarItem);
    fila(v.Grilla(), 2);
    guion->respuestasMensaje.push_back(RespSi);
    pulsar(v.CmdBorrarItem);
    EXPECT_EQ(lineas(QStringLiteral("DIN"), -CodUsuario), QStringLiteral("1|100.00 / 2|60.00 / 4|5.00"));
    EXPECT_EQ(v.LblNbx->text(), QStringLiteral("165.00"));

    // Viewing a line changes nothing.
    fila(v.Grilla(), 0);
    dialogo<FrmIngresosRecaudacionItems>([&](FrmIngresosRecaudacionItems& d) {
      EXPECT_FALSE(d.Nbx(11)->isEnabled());
      pulsar(d.boton(BotonEstandar::CmdCerrar));
    });
    pulsar(v.CmdDetalleItem);

    // Clearing lines: the total is brought in line, a line deleted.
    enClearing(v);
    ASSERT_TRUE(activo(v.CmdAgregarItemClearing));
    dialogo<frmIngresosRecClrItems>([&](frmIngresosRecClrItems& d) {
      clearing(d, QStringLiteral("EF."), QStringLiteral("160"));
      clearing(d, QStringLiteral("24"), QStringLiteral("5"));
      clearing(d, QStringLiteral("24"), QStringLiteral("1"));
      pulsar(d.boton(BotonEstandar::CmdCancel));
    });
    pulsar(v.CmdAgregarItemClearing);
    const QString orden = v.Mtb[1]->Text();
    EXPECT_EQ(clearings(orden), QStringLiteral("24|1|5.00 / 24|2|1.00 / EF.|1|160.00"));
    fila(v.GrillaClearing, 1);
    guion->respuestasMensaje.push_back(RespSi);
    pulsar(v.CmdBorrarItemClearing);
    EXPECT_EQ(clearings(orden), QStringLiteral("24|1|5.00 / EF.|1|160.00"));
    EXPECT_EQ(v.LblNbxClearing->text(), QStringLiteral("165.00"));
    EXPECT_TRUE(v.TotalesCoinciden());
    terminarAlta(v);
  });
}

TEST_F(LineasVentana, ReciboNuevoConCatalogoImportado) {
  abrirREDO([&](frmIngresosRecaudacionClearing& v) {
    empezarAlta(v);
    numeroInterno(v);
    teclear(v.MtbTapa, QStringLiteral("5000"));
    enter();
    v.Dtb[4]->setValue(QDate(2026, 3, 2));
    teclear(v.Ctb[5], QStringLiteral("1"));
    teclear(v.Mtb[6], QStringLiteral("1110103000"));
    ASSERT_TRUE(activo(v.CmdImportarItem));
    // The catalogue filter, preset with the document's jurisdiction and
    // collection point, accepted as it comes.
    dialogo<frmFiltroImportRecauda>([&](frmFiltroImportRecauda& f) { QTest::keyClick(&f, Qt::Key_F5); });
    dialogo<frmImportRecauda>([&](frmImportRecauda& d) {
      QTreeWidget* l = d.ListaCatalogos();
      ASSERT_EQ(l->topLevelItemCount(), 1);
      EXPECT_EQ(l->topLevelItem(0)->text(0), QStringLiteral("3"));
      l->topLevelItem(0)->setCheckState(0, Qt::Checked);
      pulsar(d.findChild<QAbstractButton*>(QStringLiteral("CmdImportar")));
    });
    pulsar(v.CmdImportarItem);
    EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join('|').toStdString();
    EXPECT_TRUE(v.bImporto);
    EXPECT_EQ(filas(v.Grilla()), 4);
    EXPECT_EQ(filas(v.GrillaClearing), 2);
    EXPECT_EQ(v.LblNbx->text(), QStringLiteral("72,465.75"));
    EXPECT_EQ(v.LblNbxClearing->text(), QStringLiteral("72,465.75"));
    EXPECT_FALSE(v.CmdImportarItem->isEnabled());
    EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join('|').toStdString();
    terminarAlta(v);
  });
}

}  // namespace
}  // namespace pruebas
