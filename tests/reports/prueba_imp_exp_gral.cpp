// The import/export window driven as a clerk would: the beneficiaries
// export from its menu task (locked layouts, the destination chosen with
// "Consultar", "Exportar" with its progress, the file at the destination),
// and the window of a bank export code (its layouts from the code's row,
// the file name from the account's export header, the enabling rule).

#include "BaseIntercambio.h"

#include "controls/MyTextBox.h"
#include "forms/RegistroVentanas.h"
#include "reports/TareasIntercambio.h"
#include "reports/frmImpExpGral.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace {

class VentanaImpExp : public BaseIntercambio {
 protected:
  // The window the next modal showing brings, active, to `usuario`.
  void enLaVentana(std::function<void(frmImpExpGral&)> usuario) {
    guion->guionesModales.push_back([usuario](QDialog& d) {
      auto& v = static_cast<frmImpExpGral&>(d);
      v.show();
      QApplication::setActiveWindow(&v);
      EXPECT_TRUE(QTest::qWaitForWindowActive(&v));
      usuario(v);
      return d.result();
    });
  }
  static QStringList codigos(frmImpExpGral& v) {
    QStringList r;
    for (int i = 2; i <= 4; ++i)
      r << v.Mtb[size_t(i)]->Text() + (v.Check[size_t(i)]->isChecked() ? "+" : "-") + v.MtbDesc[size_t(i)]->Text();
    return r;
  }
  pruebas::GuionInteraccion guion;
};

TEST_F(VentanaImpExp, LaExportacionDeBeneficiariosLlevaElArchivoAlDestinoElegido) {
  guion->respuestasArchivo.push_back(puesto() + "beneficiarios.txt");
  bool exito = false;
  enLaVentana([&](frmImpExpGral& v) {
    EXPECT_EQ(v.windowTitle(), "Exportación de Beneficiarios");
    EXPECT_EQ(codigos(v), (QStringList{"BENEFICIARIOS_CAB+Exportación de Beneficiarios - Cabecera",
                                       "BENEFICIARIOS_DET+Exportación de Beneficiarios - Detalle",
                                       "BENEFICIARIOS_FIN+Exportación de Beneficiarios - Pie"}));
    EXPECT_FALSE(v.Mtb[2]->isEnabled());
    EXPECT_FALSE(v.CmdExportacion->isEnabled());
    // "Consultar" on the folder box: the destination dialog proposes
    // PATEI, the server's date and time and 004.txt.
    QTest::mouseClick(v.Mtb[0]->widget(), Qt::LeftButton);
    EXPECT_TRUE(v.CmdConsultar->isEnabled());
    QTest::mouseClick(v.CmdConsultar, Qt::LeftButton);
    EXPECT_TRUE(QRegularExpression("^PATEI[0-9]{14}004\\.txt$").match(guion->registros.back().prompt).hasMatch())
        << guion->registros.back().prompt.toStdString();
    EXPECT_EQ(v.Mtb[0]->Text(), puesto());
    EXPECT_EQ(v.Mtb[1]->Text(), "beneficiarios.txt");
    ASSERT_TRUE(v.CmdExportacion->isEnabled());
    QTest::mouseClick(v.CmdExportacion, Qt::LeftButton);
    exito = v.ResultadoExito;
  });
  // As the launcher of the menu task opens it: by its name, with the task code.
  TareasIntercambio::RegistrarVentanas();
  std::unique_ptr<QDialog> ventana(RegistroVentanas::Crear(QStringLiteral("frmImpExpGral")));
  ASSERT_TRUE(ventana);
  ventana->setProperty("Tarea", QStringLiteral("EXP_BENEF"));
  ventana->setWindowTitle(QStringLiteral("Exportación de Beneficiarios"));
  plataforma::interaccion().ejecutarModal(*ventana);
  RegistroVentanas::Olvidar(QStringLiteral("frmImpExpGral"));
  EXPECT_TRUE(exito);
  EXPECT_EQ(guion->titulos(), QStringList{"Aviso"});
  EXPECT_EQ(guion->textos(), QStringList{"Se ha exportado con Exito"});
  // The file bears the name its preparation gave it, whatever the dialog
  // said, and holds the enabled beneficiaries between header and trailer.
  const QString nombre = pruebas::valorSQL(*ConexionPrincipal, "SELECT nombre_archivo FROM"
                                                               " owner_nalvo.qmb_tmp_beneficiarios_cab WHERE usuario = 1");
  ASSERT_TRUE(QRegularExpression("^PATEI([0-9]{14})004\\.txt$").match(nombre).hasMatch()) << nombre.toStdString();
  EXPECT_FALSE(QFile::exists(puesto() + "beneficiarios.txt"));
  QFile esperado(qEnvironmentVariable("QB_RAIZ") + "/tests/reports/exportaciones/beneficiarios.txt");
  ASSERT_TRUE(esperado.open(QIODevice::ReadOnly));
  QString texto = QString::fromUtf8(esperado.readAll());
  texto.replace("AAAAMMDDHHMMSS", nombre.mid(5, 14));
  EXPECT_EQ(leer(puesto() + nombre), texto);
}

TEST_F(VentanaImpExp, UnCodigoBancarioTomaSusFormatosYLaExportacionPideTablaYDetalle) {
  bool exito = true;
  enLaVentana([&](frmImpExpGral& v) {
    EXPECT_EQ(codigos(v), (QStringList{"OTB_IN_CAB+Transferencias Interbancarias - Cabecera",
                                       "OTB_IN_DET+Transferencias Interbancarias - Detalle",
                                       "OTB_IN_PIE+Transferencias Interbancarias - Pie"}));
    v.Mtb[0]->setText(puesto());
    v.Mtb[1]->setText(QStringLiteral("inter.txt"));
    EXPECT_TRUE(v.CmdExportacion->isEnabled());
    v.TablaReferencia.clear();
    v.Mtb[1]->setText(QStringLiteral("inter2.txt"));
    EXPECT_FALSE(v.CmdExportacion->isEnabled());
    QTest::mouseClick(v.CmdCerrar, Qt::LeftButton);
  });
  frmImpExpGral ventana;
  ventana.procesarForm("OB_IN", "111210001", "QMB_EXP_CABECERA_OTB", exito, "frmOTB", {QVariant(12), "I", QVariant(2026)});
  EXPECT_FALSE(exito);
  EXPECT_EQ(ventana.NroOTB, "12");
  EXPECT_EQ(ventana.EjercicioOTB, 2026);

  // Banco Provincial: the file name is the account's export header's, "-"
  // without one.
  enLaVentana([&](frmImpExpGral& v) {
    EXPECT_EQ(codigos(v)[0], "OTB_BP_CAB+Órdenes de Transferencia Banco Provincial - Cabecera");
    EXPECT_EQ(v.Mtb[1]->Text(), "-");
    QTest::mouseClick(v.CmdCerrar, Qt::LeftButton);
  });
  frmImpExpGral otra;
  otra.procesarForm("OB_BP", "999999999", "QMB_EXP_CABECERA_OTB", exito, "frmOTB", {QVariant(12), "I", QVariant(2026)});
  EXPECT_FALSE(exito);
}

}  // namespace
