// The bank export codes (menu task 132) as the administrator keeps them:
// a code's layouts changed and saved, a header layout the engine does not
// know refused with the code left as it was, and the grid and the record
// buttons still while a code is being modified.

#include "reports/BaseIntercambio.h"

#include "access/Despachador.h"
#include "controls/ItemCombo.h"
#include "controls/MyTextBox.h"
#include "forms/RegistroVentanas.h"
#include "support/DialogoGuionado.h"
#include "startup/Globales.h"
#include "treasury/common/LanzadoresTesoreria.h"
#include "treasury/transfers/TareasTransferencias.h"
#include "treasury/transfers/frmConfigCodExport.h"

#include <QComboBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

using B = BotonEstandar;

class CodigosExportacion : public BaseIntercambio {
 protected:
  void SetUp() override {
    BaseIntercambio::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    TareasTransferencias::RegistrarVentanas();
    Glob_QMB::RegistrarEnDespachador();
    EjercicioActual = 2026;
    // The window commits its changes: the codes come back after the test.
    cambiarConfiguracion(QStringLiteral("qmb_ordenes_bancarias_config"), QStringLiteral("SELECT 1"));
  }
  void TearDown() override {
    Despachador::OlvidarTodos();
    RegistroVentanas::Olvidar(QStringLiteral("frmConfigCodExport"));
    BaseIntercambio::TearDown();
  }
  static QString valor(const QString& sql) { return pruebas::valorSQL(*ConexionPrincipal, sql); }
  static QString disenio(const QString& codigo) {
    return valor("SELECT concat_ws('|', cod_cabecera, cod_detalle, cod_pie) FROM owner_nalvo.qmb_ordenes_bancarias_config "
                 "WHERE codigo = '" + codigo + "'");
  }
  pruebas::GuionInteraccion guion;
};

TEST_F(CodigosExportacion, CambiaLosDiseniosDeUnCodigoYRechazaUnaCabeceraDesconocida) {
  QString codigo;
  bool quieta = false;
  guion->guionesModales.push_back(pruebas::DialogoGuionado<frmConfigCodExport>(
      [&](frmConfigCodExport& v) {
        EXPECT_EQ(v.windowTitle(), QString::fromUtf8("Actualización de Códigos de Importación/Exportación"));
        EXPECT_FALSE(v.boton(B::CmdAgregar)->isEnabled());
        EXPECT_FALSE(v.boton(B::CmdBorrar)->isEnabled());
        ASSERT_GT(v.Cbo0->count(), 8);
        QTest::mouseClick(v.boton(B::CmdUltimo), Qt::LeftButton);
        codigo = controles::codigoItemCombo(*v.Cbo0, v.Cbo0->currentIndex());
        QTest::mouseClick(v.boton(B::CmdModificar), Qt::LeftButton);
        EXPECT_EQ(v.windowTitle(), QString::fromUtf8("Modificación de Códigos de Importación/Exportación"));
        quieta = !v.Grilla()->isEnabled() && !v.boton(B::CmdPrimero)->isEnabled() && !v.boton(B::CmdSiguiente)->isEnabled();
        // An unknown header: refused, the edit stays open.
        pruebas::Teclear(v.Mtb[2], "NOEXISTE");
        EXPECT_TRUE(v.MtbDesc[2]->Text().isEmpty());
        QTest::mouseClick(v.boton(B::CmdGrabar), Qt::LeftButton);
        EXPECT_EQ(v.EstadoABMOriginal, 2);
        // Lower case finds the layout; detail and footer may stay empty.
        pruebas::Teclear(v.Mtb[2], "otb_gen_cab");
        EXPECT_FALSE(v.MtbDesc[2]->Text().isEmpty());
        pruebas::Teclear(v.Mtb[3], "OTB_GEN_DET");
        if (const QString c = qEnvironmentVariable("QB_INFORMES_SALIDA"); !c.isEmpty())
          v.grab().save(c + QStringLiteral("/codigos_exportacion.png"));
        v.Mtb[4]->setText(QString());
        QTest::mouseClick(v.boton(B::CmdGrabar), Qt::LeftButton);
        EXPECT_EQ(v.EstadoABMOriginal, 0);
        EXPECT_TRUE(v.Grilla()->isEnabled());
      },
      pruebas::AlTerminar::Cerrar));
  CodFormularioActual = QStringLiteral("132");
  Despachador::Despachar(132);
  EXPECT_TRUE(guion->guionesModales.empty());
  EXPECT_TRUE(quieta);
  ASSERT_FALSE(codigo.isEmpty());
  EXPECT_EQ(guion->textos().value(0), QString::fromUtf8("Debe ingresar un código de importación existente."));
  EXPECT_EQ(disenio(codigo), "otb_gen_cab|OTB_GEN_DET");
}

}  // namespace
