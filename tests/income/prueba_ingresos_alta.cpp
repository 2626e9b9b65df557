// A new DIN entered and saved through its window as a clerk does on the
// demo: the next number of the year, its lines, clearing line and
// observation under that number, its registration, committed and printed;
// and an income document looked up from the number box through the income
// filter and its list, then shown.

#include "income/LineasVentana.h"

#include "forms/frmSeleccion.h"
#include "platform_informes/ApoyoInformes.h"
#include "reports/Func_NalvoImpresion.h"
#include "treasury/masterdata/frmFiltroingresosRedoDin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QTemporaryDir>

namespace pruebas {
namespace {

class AltaIngreso : public LineasVentana {
 protected:
  void SetUp() override {
    LineasVentana::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // Today is a working day of the year's calendar, whatever day the
    // tests run: adding and saving are dated today.
    admin(QStringLiteral(
        "UPDATE owner_nalvo.lup_calendario SET estado='H', bloqueado='N' WHERE fech_calenda=current_date;"
        "INSERT INTO owner_nalvo.lup_calendario (ejercicio, fech_calenda, estado, bloqueado, prorroga, debitos,"
        " creditos, saldo_caja, ingr_quimb, nro_planilla, estado_caja, descripcion)"
        " SELECT 2026, current_date, 'H', 'N', 'N', 0, 0, 0, 'N', 0, NULL, 'Hoy' WHERE NOT EXISTS"
        " (SELECT 1 FROM owner_nalvo.lup_calendario WHERE ejercicio=2026 AND fech_calenda=current_date)"));
  }
  // The next dialog: the filter, fixed on the type `tipo`, accepted as it
  // comes (F5).
  void filtroAceptado(const QString& tipo) {
    dialogo<frmFiltroingresosRedoDin>([tipo](frmFiltroingresosRedoDin& f) {
      using F = frmFiltroingresosRedoDin;
      EXPECT_TRUE(f.Check[F::kDocuTipo]->isChecked());
      EXPECT_FALSE(f.Check[F::kDocuTipo]->isEnabled());
      EXPECT_EQ(f.CboDesde[F::kDocuTipo]->currentText().trimmed(), tipo);
      QTest::keyClick(&f, Qt::Key_F5);
    });
  }
  // The next dialog: the list, where the row of `numero` is chosen with Enter.
  void elegirEnLista(const QString& numero, QStringList* numeros = nullptr) {
    dialogo<frmSeleccion>([numero, numeros](frmSeleccion& s) {
      QTableView* g = s.Grilla();
      int elegida = -1;
      for (int i = 0; i < g->model()->rowCount(); ++i) {
        const QString n = g->model()->index(i, 4).data().toString().trimmed();
        if (numeros) *numeros << g->model()->index(i, 3).data().toString().trimmed() + ' ' + n;
        if (n == numero) elegida = i;
      }
      ASSERT_GE(elegida, 0) << numero.toStdString();
      g->setFocus();
      g->setCurrentIndex(g->model()->index(elegida, 0));
      QTest::keyClick(g, Qt::Key_Return);
    });
  }
};

TEST_F(AltaIngreso, UnDINNuevoSeGrabaDesdeLaVentana) {
  QTemporaryDir instalacion;
  const QString rutaAnterior = RutaInstalacion;
  RutaInstalacion = instalacion.path() + '/';
  copiarArbol(qEnvironmentVariable("QB_RAIZ") + QStringLiteral("/reports"), instalacion.path());
  for (const char* c : {"Sql Rpt", "Errores Rpt"}) QDir(instalacion.path()).mkpath(QStringLiteral("LogsFiles/") + c);
  const QString anio = QString::number(QDate::currentDate().year());
  const QString numero = escalar("SELECT valor FROM owner_nalvo.secuencias WHERE dominio='QMB\\DIN\\2026'");
  QString impreso;
  abrirDIN([&](frmIngresosDINClearing& v) {
    pulsar(v.boton(BotonEstandar::CmdAgregar));
    ASSERT_TRUE(v.cl->IsAgregando()) << guion->textos().join('|').toStdString();
    const QString orden = v.Mtb[1]->Text();
    // The header, section by section.
    cabeceraDIN(v);
    ASSERT_TRUE(activo(v.CmdAgregarItem[0]));
    dialogo<FrmIngresosRecaudacionItems>([&](FrmIngresosRecaudacionItems& d) {
      recurso(d, QStringLiteral("1210101"), QStringLiteral("1200"));
      recurso(d, QStringLiteral("1210102"), QStringLiteral("300.50"));
      pulsar(d.boton(BotonEstandar::CmdCancel));
    });
    pulsar(v.CmdAgregarItem[0]);
    EXPECT_EQ(v.LblNbx->text(), QStringLiteral("1500.50"));
    // The money taken: one clearing line of the total.
    enClearing(v);
    ASSERT_TRUE(activo(v.CmdAgregarItemClearing));
    dialogo<frmIngresosRecClrItems>([&](frmIngresosRecClrItems& d) {
      clearing(d, QStringLiteral("EF."), QStringLiteral("1500.50"));
      pulsar(d.boton(BotonEstandar::CmdCancel));
    });
    pulsar(v.CmdAgregarItemClearing);
    v.SSTab1()->setCurrentIndex(2);
    v.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&v] { return QApplication::activeWindow() == &v; }));
    teclear(v.MtbObs[18], QStringLiteral("Cobro de la kermesse, puestos 1 a 12"));
    // Only the two questions of the lines' saves were asked.
    const QStringList preguntas{mensaje(30), mensaje(30)};
    EXPECT_EQ(guion->textos(), preguntas);

    // Saved: the print of the new document is offered at once.
    guion->guionesModales.push_back([&](QDialog&) {
      const QString pdf = instalacion.filePath(QStringLiteral("din.pdf"));
      EXPECT_TRUE(Func_NalvoImpresion::RptActivo().exportarPdf(pdf));
      impreso = textoPdf(pdf);
      return int(QDialog::Accepted);
    });
    pulsar(v.boton(BotonEstandar::CmdGrabar));
    EXPECT_EQ(guion->textos(), preguntas);
    EXPECT_EQ(v.Mtb[3]->Text(), numero);
    EXPECT_TRUE(v.cl->IsBuscando());
    EXPECT_EQ(filas(v.Grilla()), 2);

    // What another workstation sees: the document under its number with its
    // lines, clearing line and observation, and its registration.
    const QString clave = QStringLiteral(" WHERE ejercicio=2026 AND docu_tipo='DIN' AND docu_nro=") + numero;
    EXPECT_EQ(escalar("SELECT nro_orden || '|' || jurisdiccion || '|' || dependencia || '|' || boca_recauda || '|' || "
                      "tipo_de_ingreso || '|' || to_char(fecha_de_registro, 'YYYY') FROM owner_nalvo.ingresos" + clave),
              orden + QStringLiteral("|1110103000|0101|1|N|") + anio);
    EXPECT_EQ(escalar("SELECT count(*) FROM owner_nalvo.ingresos WHERE docu_nro<0"), QStringLiteral("0"));
    EXPECT_EQ(escalar("SELECT count(*) || '|' || sum(importe) FROM owner_nalvo.recursos_percibidos" + clave),
              QStringLiteral("2|1500.50"));
    EXPECT_EQ(escalar("SELECT string_agg(clering || '|' || importe, ',') FROM owner_nalvo.qmb_clering_comp WHERE "
                      "ejercicio=2026 AND docu_nro_ing=" + orden),
              QStringLiteral("EF.|1500.50"));
    EXPECT_EQ(escalar("SELECT observaciones FROM owner_nalvo.qmb_ingresos_obse" + clave),
              QStringLiteral("Cobro de la kermesse, puestos 1 a 12"));
    EXPECT_EQ(escalar("SELECT sum(importe_debe) || '|' || sum(importe_haber) FROM owner_nalvo.asientos_reng WHERE "
                      "ejercicio=2026 AND tipo_ref='DIN' AND nro_ref='" + numero + "'"),
              QStringLiteral("1500.50|1500.50"));
    EXPECT_EQ(escalar("SELECT valor FROM owner_nalvo.secuencias WHERE dominio='QMB\\DIN\\2026'"),
              QString::number(numero.toLongLong() + 1));
  });
  RutaInstalacion = rutaAnterior;
  EXPECT_TRUE(impreso.contains(QString::fromUtf8("Documento de Ingreso Nº ") + numero + QStringLiteral("/2026")))
      << impreso.toStdString();
  EXPECT_TRUE(impreso.contains(QStringLiteral("1.500,50"))) << impreso.toStdString();
}

// F3 on the number box: the filter fixed on DIN, then the list of the
// year's DINs, where the one chosen is shown.
TEST_F(AltaIngreso, ElNumeroSeBuscaPorElFiltroDeIngresos) {
  abrirDIN([&](frmIngresosDINClearing& v) {
    QStringList listados;
    filtroAceptado(QStringLiteral("DIN"));
    elegirEnLista(QStringLiteral("6"), &listados);
    v.Mtb[3]->setFocus();
    ASSERT_TRUE(QApplication::focusWidget());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join('|').toStdString();
    // Only DINs, the demo's among them.
    for (const char* din : {"DIN 1", "DIN 2", "DIN 6", "DIN 7"}) EXPECT_TRUE(listados.contains(QLatin1String(din)));
    EXPECT_FALSE(listados.join(',').contains(QStringLiteral("REDO"))) << listados.join(',').toStdString();
    EXPECT_EQ(v.Mtb[3]->Text(), QStringLiteral("6"));
    EXPECT_EQ(v.Mtb[14]->Text(), QStringLiteral("Club Atlético Villa Serena"));
    EXPECT_EQ(filas(v.Grilla()), int(escalar("SELECT count(*) FROM owner_nalvo.recursos_percibidos WHERE "
                                             "ejercicio=2026 AND docu_tipo='DIN' AND docu_nro=6").toInt()));
  });
}

}  // namespace
}  // namespace pruebas
