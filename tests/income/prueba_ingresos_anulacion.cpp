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

}  // namespace
