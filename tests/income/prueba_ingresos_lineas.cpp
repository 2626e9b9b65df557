// The line operations of the income windows driven as a clerk would on the
// demo: the first line of a new DIN secures the document under the clerk's
// provisional number; resource and clearing lines are added, copied,
// changed, viewed and deleted through their dialogs with MAX+1 numbering;
// a new collection receipt takes the demo's pending catalogue, and a
// catalogue that fails leaves the receipt as it was, shown as stored.

#include "income/VentanaIngreso.h"

#include "controls/numberBox.h"
#include "startup/Func_NalvoGeneral.h"
#include "support/DialogoGuionado.h"
#include "treasury/income/FrmIngresosRecaudacionItems.h"
#include "treasury/income/frmImportRecauda.h"
#include "treasury/income/frmIngresosRecClrItems.h"

#include <QTabWidget>
#include <QTreeWidget>

namespace pruebas {
namespace {

using plataforma::RespSi;

class LineasVentana : public VentanaIngreso {
 protected:
  // The next dialog opened is worked by `usuario`.
  template <class D>
  void dialogo(const std::function<void(D&)>& usuario) {
    guion->guionesModales.push_back(DialogoGuionado<D>(usuario, AlTerminar::Ocultar));
  }
  static void enter() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }
  static void pulsar(QAbstractButton* b) { b->click(); }
  // A resource line typed and saved with Enter (the save question answered yes).
  void recurso(FrmIngresosRecaudacionItems& d, const QString& codigo, const QString& importe) {
    guion->respuestasMensaje.push_back(RespSi);
    Teclear(d.Mtb(8), codigo);
    enter();
    enter();
    Teclear(d.Nbx(11)->Texto(), importe);
    enter();
  }
  // What the add command gives a new document before its header is typed:
  // the year, the type, the internal number and the registration date.
  static void numeroInterno(VentanaIngresos& v) {
    v.Mtb[0]->setText(QStringLiteral("2026"));
    v.elegirCodigo(2, v.variante().tipo);
    v.Mtb[1]->setText(leer(QStringLiteral("SELECT nextval('owner_nalvo.nroorden_ingresos_seq')")));
    v.Dtb[size_t(v.variante().fechaRegistro)]->setValue(QDate(2026, 3, 2));
  }
  static void fila(QTableView* g, int f) { g->setCurrentIndex(g->model()->index(f, 0)); }
  // One value as the clerk's own transaction sees it.
  static QString leer(const QString& sql) {
    return Func_NalvoGeneral::ObtenerValorSQL(sql, plataforma::Valor(QStringLiteral("<sin filas>"))).texto();
  }
  static QString lineas(const QString& tipo, long long nro) {
    return leer(QStringLiteral("SELECT string_agg(nro_orden || '|' || importe, ' / ' ORDER BY nro_orden) FROM"
                               " owner_nalvo.recursos_percibidos WHERE ejercicio=2026 AND docu_tipo='%1' AND docu_nro=%2")
                    .arg(tipo)
                    .arg(nro));
  }
  static QString clearings(const QString& orden) {
    return leer(QStringLiteral("SELECT string_agg(clering || '|' || nro_orden_cle || '|' || importe, ' / '"
                               " ORDER BY clering, nro_orden_cle) FROM owner_nalvo.qmb_clering_comp"
                               " WHERE ejercicio=2026 AND docu_nro_ing=%1")
                    .arg(orden));
  }
};

TEST_F(LineasVentana, DINNuevoConLineasDeRecursoYDeClearing) {
  abrirDIN([&](frmIngresosDINClearing& v) {
    // The header as the clerk fills it, section by section.
    empezarAlta(v);
    numeroInterno(v);
    v.Dtb[4]->setValue(QDate(2026, 3, 2));
    v.Cbo[13]->setFocus();
    v.Cbo[13]->setCurrentIndex(0);
    QTest::keyClick(v.Cbo[13], Qt::Key_Return);
    Teclear(v.Ctb[6], QStringLiteral("1"));
    Teclear(v.Mtb[7], QStringLiteral("1110103000"));
    Teclear(v.Mtb[8], QStringLiteral("0101"));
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
      Teclear(d.Nbx(11)->Texto(), QStringLiteral("5"));
      pulsar(d.boton(BotonEstandar::CmdGrabar));
    });
    pulsar(v.CmdCopiarItem);
    fila(v.Grilla(), 1);
    dialogo<FrmIngresosRecaudacionItems>([&](FrmIngresosRecaudacionItems& d) {
      EXPECT_EQ(d.Mtb(1)->Text(), QStringLiteral("2"));
      Teclear(d.Nbx(11)->Texto(), QStringLiteral("60"));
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
    v.SSTab1()->setCurrentIndex(1);
    v.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&v] { return QApplication::activeWindow() == &v; }));
    v.GrillaClearing->setFocus();
    ASSERT_TRUE(activo(v.CmdAgregarItemClearing));
    dialogo<frmIngresosRecClrItems>([&](frmIngresosRecClrItems& d) {
      Teclear(d.Ctb(3), QStringLiteral("EF."));
      enter();
      Teclear(d.Nbx(4)->Texto(), QStringLiteral("160"));
      pulsar(d.boton(BotonEstandar::CmdGrabar));
      Teclear(d.Ctb(3), QStringLiteral("24"));
      enter();
      Teclear(d.Nbx(4)->Texto(), QStringLiteral("5"));
      pulsar(d.boton(BotonEstandar::CmdGrabar));
      Teclear(d.Ctb(3), QStringLiteral("24"));
      enter();
      Teclear(d.Nbx(4)->Texto(), QStringLiteral("1"));
      pulsar(d.boton(BotonEstandar::CmdGrabar));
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
    Teclear(v.MtbTapa, QStringLiteral("5000"));
    enter();
    v.Dtb[4]->setValue(QDate(2026, 3, 2));
    Teclear(v.Ctb[5], QStringLiteral("1"));
    Teclear(v.Mtb[6], QStringLiteral("1110103000"));
    ASSERT_TRUE(activo(v.CmdImportarItem));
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
    EXPECT_EQ(v.LblNbx->text(), QStringLiteral("72465.75"));
    EXPECT_EQ(v.LblNbxClearing->text(), QStringLiteral("72465.75"));
    EXPECT_FALSE(v.CmdImportarItem->isEnabled());
    EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join('|').toStdString();
    terminarAlta(v);
  });
}

}  // namespace
}  // namespace pruebas
