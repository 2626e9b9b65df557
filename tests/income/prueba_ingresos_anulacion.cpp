// The income windows' own annul, modify and print buttons, pressed as a
// clerk presses them on the demo documents.

#include "VentanaIngreso.h"

#include "platform_informes/ApoyoInformes.h"
#include "reports/FrmImprimir.h"
#include "reports/Func_NalvoImpresion.h"

#include <QDir>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

class VentanasAnulacion : public pruebas::VentanaIngreso {
 protected:
  void SetUp() override {
    VentanaIngreso::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // The installation: the program's templates and its log folders.
    ASSERT_TRUE(instalacion.isValid());
    RutaInstalacion = instalacion.path() + u'/';
    for (const char* c : {"Seguimiento", "Sql", "Errores Sql", "Sql Rpt", "Errores Rpt"})
      QDir(instalacion.path()).mkpath(QStringLiteral("LogsFiles/") + c);
    pruebas::copiarArbol(qEnvironmentVariable("QB_RAIZ") + QStringLiteral("/reports"), instalacion.path());
  }
  QTemporaryDir instalacion;
};

// Anular on a DIN in force: the question, then the document and its
// clearing line annulled and committed, and the window shows it so.
TEST_F(VentanasAnulacion, AnularUnDINDesdeLaVentana) {
  const QString numero =
      escalar("SELECT docu_nro FROM owner_nalvo.ingresos WHERE contribuyente LIKE 'Feria de emprendedores%'");
  guion->respuestasMensaje = {6};
  abrirDIN([&](frmIngresosDINClearing& v) {
    mostrar(v, numero);
    QAbstractButton* anular = v.boton(BotonEstandar::CmdBorrar);
    ASSERT_TRUE(activo(anular));
    QTest::mouseClick(anular, Qt::LeftButton);
    EXPECT_EQ(codigo(v.Cbo[16]), QStringLiteral("A"));
    EXPECT_FALSE(activo(v.boton(BotonEstandar::CmdBorrar)));
    EXPECT_EQ(celda(v.GrillaClearing, 0, 7), QStringLiteral("Anulado"));
  });
  EXPECT_EQ(guion->textos(), QStringList(QString::fromUtf8("¿Confirma la anulación del documento de ingreso?")));
  EXPECT_EQ(escalar("SELECT i.estado || '|' || c.estado FROM owner_nalvo.ingresos i JOIN "
                    "owner_nalvo.qmb_clering_comp c ON c.ejercicio = i.ejercicio AND c.docu_nro_ing = "
                    "i.nro_orden WHERE i.ejercicio = 2026 AND i.docu_tipo = 'DIN' AND i.docu_nro = " + numero),
            "A|D");
}

// Modificar only on the registration day; Imprimir offers the report or
// the document, which is printed from its template.
TEST_F(VentanasAnulacion, ModificarFueraDelDiaEImprimirElDocumento) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("din1.pdf"));
  guion->guionesModales.push_back([](QDialog& d) {
    auto& f = static_cast<FrmImprimir&>(d);
    EXPECT_EQ(f.Option1->text(), QStringLiteral("Reporte"));
    EXPECT_EQ(f.Option2->text(), QStringLiteral("Documento de Ingreso"));
    f.show();
    QTest::mouseClick(f.Option2, Qt::LeftButton);
    QTest::mouseClick(f.CmdImprimir, Qt::LeftButton);
    return d.result();
  });
  guion->guionesModales.push_back([pdf](QDialog&) {
    EXPECT_TRUE(Func_NalvoImpresion::RptActivo().exportarPdf(pdf));
    return int(QDialog::Accepted);
  });
  abrirDIN([&](frmIngresosDINClearing& v) {
    mostrar(v, QStringLiteral("1"));
    QTest::mouseClick(v.boton(BotonEstandar::CmdModificar), Qt::LeftButton);
    EXPECT_EQ(v.TipoOperacion, 0);
    QTest::mouseClick(v.boton(BotonEstandar::CmdImprimir), Qt::LeftButton);
  });
  EXPECT_EQ(guion->textos(), QStringList(QString::fromUtf8("Sólo se puede modificar el día de su registración.")));
  EXPECT_FALSE(Func_NalvoImpresion::HuboErrorReporte()) << Func_NalvoImpresion::TextoErrorReporte().toStdString();
  EXPECT_TRUE(pruebas::textoPdf(pdf).contains(QString::fromUtf8("Documento de Ingreso Nº 1/2026")))
      << pruebas::textoPdf(pdf).toStdString();
}

// Another clerk holds DIN 6, registered today, in "Modificar": "Modificar"
// and "Borrar" (annul) here are refused (59) and each leaves the window as
// it was before the attempt, the document on the screen as it stands with
// its buttons, the focus on its number.
TEST_F(VentanasAnulacion, ModificarYAnularRechazadosDejanElDocumentoALaVista) {
  hoyHabil();
  const char* din6 = " FROM owner_nalvo.ingresos WHERE ejercicio = 2026 AND docu_tipo = 'DIN' AND docu_nro = 6";
  admin(QStringLiteral("UPDATE owner_nalvo.ingresos SET fecha_de_registro = current_date WHERE ejercicio = 2026"
                       " AND docu_tipo = 'DIN' AND docu_nro = 6"));
  plataforma::Conexion& otro = abrirOtra(QStringLiteral("PC-CAJA-2"));
  ASSERT_TRUE(otro.ejecutar(QStringLiteral("SELECT 1") + QLatin1String(din6) + QStringLiteral(" FOR NO KEY UPDATE")));
  const auto vista = [](frmIngresosDINClearing& v) {
    QStringList r{v.windowTitle(), v.Mtb[3]->Text(), codigo(v.Cbo[13]), QString::number(filas(v.Grilla())),
                  QString::number(filas(v.GrillaClearing))};
    for (BotonEstandar b : {BotonEstandar::CmdAgregar, BotonEstandar::CmdModificar, BotonEstandar::CmdBorrar,
                            BotonEstandar::CmdConsultar, BotonEstandar::CmdImprimir, BotonEstandar::CmdCerrar})
      r << v.boton(b)->objectName() + (v.boton(b)->isEnabled() ? "+" : "-");
    return r;
  };
  abrirDIN([&](frmIngresosDINClearing& v) {
    v.activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&v] { return QApplication::activeWindow() == &v; }));
    mostrar(v, QStringLiteral("6"));
    const auto focoEnElNumero = [&v] {
      QWidget* f = QApplication::focusWidget();
      return f && (f == v.Mtb[3] || v.Mtb[3]->isAncestorOf(f));
    };
    v.Mtb[3]->setFocus();
    const QStringList antes = vista(v);
    ASSERT_EQ(antes.value(1), QStringLiteral("6"));
    ASSERT_TRUE(activo(v.boton(BotonEstandar::CmdModificar)));
    ASSERT_TRUE(activo(v.boton(BotonEstandar::CmdBorrar)));
    ASSERT_GT(filas(v.Grilla()), 0);

    QTest::mouseClick(v.boton(BotonEstandar::CmdModificar), Qt::LeftButton);
    EXPECT_EQ(guion->textos(), QStringList{mensaje(59)});
    EXPECT_EQ(v.TipoOperacion, 0);
    EXPECT_EQ(vista(v), antes);
    EXPECT_TRUE(focoEnElNumero());

    QTest::mouseClick(v.boton(BotonEstandar::CmdBorrar), Qt::LeftButton);
    EXPECT_EQ(guion->textos(), (QStringList{mensaje(59), mensaje(59)}));
    EXPECT_EQ(vista(v), antes);
    EXPECT_TRUE(focoEnElNumero());
  });
  ASSERT_TRUE(otro.ejecutar(QStringLiteral("ROLLBACK")));
  EXPECT_EQ(escalar(QStringLiteral("SELECT COALESCE(estado, '-')") + QLatin1String(din6)), QStringLiteral("-"));
}

}  // namespace
