// A new DIN entered and saved through its window as a clerk does on the
// demo: the next number of the year, its lines, clearing line and
// observation under that number, its registration, committed and printed;
// an income document looked up from the number box through the income
// filter and its list, then shown; a jurisdiction chosen in its tree.

#include "income/LineasVentana.h"

#include "controls/frmBuscar_EnArbol.h"
#include "forms/frmSeleccion.h"
#include "platform_informes/ApoyoInformes.h"
#include "reports/Func_NalvoImpresion.h"
#include "treasury/masterdata/frmFiltroingresosRedoDin.h"
#include "treasury/masterdata/frmJurisdicciones.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace pruebas {
namespace {

class AltaIngreso : public LineasVentana {
 protected:
  void SetUp() override {
    LineasVentana::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // Adding and saving are dated today.
    hoyHabil();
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
    EXPECT_EQ(v.LblNbx->text(), QStringLiteral("1,500.50"));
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
    // The cash debited, each resource's account credited with its line.
    EXPECT_EQ(escalar("SELECT string_agg(cuenta || ' ' || debe || ' ' || haber, ', ' ORDER BY cuenta) FROM (SELECT "
                      "cuenta, sum(importe_debe) debe, sum(importe_haber) haber FROM owner_nalvo.asientos_reng WHERE "
                      "ejercicio=2026 AND tipo_ref='DIN' AND nro_ref='" + numero + "' GROUP BY cuenta) x"),
              QStringLiteral("111100000 1500.50 0.00, 411110001 0.00 1200.00, 411110002 0.00 300.50"));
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

// F3 on the number of the document a new regularising DIN regularises: the
// documents in force of both types, the one chosen checked and taken.
TEST_F(AltaIngreso, ElDocumentoARegularizarSeBuscaEntreLosVigentes) {
  abrirDIN([&](frmIngresosDINClearing& v) {
    pulsar(v.boton(BotonEstandar::CmdAgregar));
    ASSERT_TRUE(v.cl->IsAgregando()) << guion->textos().join('|').toStdString();
    v.Cbo[13]->setFocus();
    v.Cbo[13]->setCurrentIndex(v.Cbo[13]->findData(QStringLiteral("R")));
    QTest::keyClick(v.Cbo[13], Qt::Key_Return);
    ASSERT_TRUE(v.Mtb[10]->isEnabled());
    dialogo<frmFiltroingresosRedoDin>([](frmFiltroingresosRedoDin& f) {
      using F = frmFiltroingresosRedoDin;
      // Any type; the state ticked on Normal.
      EXPECT_FALSE(f.Check[F::kDocuTipo]->isChecked());
      EXPECT_TRUE(f.Check[F::kEstado]->isChecked());
      EXPECT_EQ(f.CboDesde[F::kEstado]->currentText().trimmed(), QStringLiteral("Normal"));
      QTest::keyClick(&f, Qt::Key_F5);
    });
    QStringList listados;
    elegirEnLista(QStringLiteral("1000"), &listados);
    v.Mtb[10]->setFocus();
    ASSERT_TRUE(QApplication::focusWidget());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join('|').toStdString();
    // Neither the annulled REDO 1003 nor the regularised REDO 1001.
    EXPECT_TRUE(listados.contains(QStringLiteral("REDO 1000")) && listados.contains(QStringLiteral("DIN 1")))
        << listados.join(',').toStdString();
    EXPECT_FALSE(listados.contains(QStringLiteral("REDO 1003")) || listados.contains(QStringLiteral("REDO 1001")))
        << listados.join(',').toStdString();
    EXPECT_EQ(v.Mtb[10]->Text(), QStringLiteral("1000"));
    EXPECT_EQ(v.codigoCombo(9), QStringLiteral("REDO"));
    EXPECT_EQ(v.Mtb[3]->Text(), QString::number(-CodUsuario));
    // The checks passed: the collection point and jurisdiction come next.
    EXPECT_TRUE(v.Ctb[6]->isEnabled());
    terminarAlta(v);
  });
}

// F3 on the jurisdiction of a new DIN: the jurisdictions' tree, where one
// without issuing units is refused and the window stays open.
TEST_F(AltaIngreso, LaJurisdiccionDelArbolNecesitaDependencias) {
  admin(QStringLiteral("INSERT INTO owner_nalvo.jurisdicciones (jurisdiccion, denominacion, seleccionable) VALUES "
                       "('1110109000', 'Secretaría de Turismo', 'S');"
                       "INSERT INTO owner_nalvo.estruc_prog (jurisdiccion, anio_presup) VALUES ('1110109000', 2026)"));
  abrirDIN([&](frmIngresosDINClearing& v) {
    pulsar(v.boton(BotonEstandar::CmdAgregar));
    ASSERT_TRUE(v.cl->IsAgregando()) << guion->textos().join('|').toStdString();
    v.Cbo[13]->setFocus();
    v.Cbo[13]->setCurrentIndex(0);
    QTest::keyClick(v.Cbo[13], Qt::Key_Return);
    teclear(v.Ctb[6], QStringLiteral("1"));
    v.Mtb[7]->setFocus();
    bool refusada = false;
    dialogo<frmJurisdicciones>([&](frmJurisdicciones& arbol) {
      // The node clicked, then F5.
      auto elegir = [&](const QString& codigo) {
        QTreeWidget* t = arbol.Arbol();
        for (QTreeWidgetItem* n : controles::NodosDelArbol(*t))
          if (n->text(0).startsWith(codigo)) {
            t->scrollToItem(n);
            QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(n).center());
          }
        EXPECT_TRUE(t->currentItem()->text(0).startsWith(codigo)) << t->currentItem()->text(0).toStdString();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : t, Qt::Key_F5);
      };
      elegir(QStringLiteral("1110109000"));
      refusada = arbol.isVisible();
      elegir(QStringLiteral("1110104000"));
      EXPECT_FALSE(arbol.isVisible());
    });
    ASSERT_TRUE(QApplication::focusWidget());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    EXPECT_TRUE(refusada);
    EXPECT_EQ(guion->textos(), QStringList{mensaje(321)});
    EXPECT_EQ(v.Mtb[7]->Text(), QStringLiteral("1110104000"));
    EXPECT_EQ(v.Mtb[19]->Text(), QStringLiteral("Secretaría de Obras y Servicios Públicos"));
    terminarAlta(v);
  });
}

}  // namespace
}  // namespace pruebas
