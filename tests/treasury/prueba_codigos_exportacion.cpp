// The bank export codes (menu task 132) as the administrator keeps them:
// a code's layouts changed and saved, a header layout the engine does not
// know refused with the code left as it was, and the grid and the record
// buttons still while a code is being modified. The export headers of the
// transfer files (menu task 130) as the clerk keeps them, and their use by
// the transfer-order export: a header added, modified and deleted from the
// window changes the file name and the label the export proposes; a header
// whose file name names a folder, or whose account is no bank account, is
// refused without writing.

#include "reports/BaseIntercambio.h"

#include "access/Despachador.h"
#include "controls/ItemCombo.h"
#include "controls/MyTextBox.h"
#include "forms/ClaseForm.h"
#include "forms/RegistroVentanas.h"
#include "support/DialogoGuionado.h"
#include "startup/ArchivosServidor.h"
#include "startup/Globales.h"
#include "treasury/common/LanzadoresTesoreria.h"
#include "treasury/transfers/GeneracionOTB.h"
#include "treasury/transfers/TareasTransferencias.h"
#include "treasury/transfers/frmConfigCodExport.h"
#include "treasury/transfers/frmExpCabeceras.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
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
    // The windows commit their changes: codes and headers come back after the test.
    cambiarConfiguracion(QStringLiteral("qmb_ordenes_bancarias_config"), QStringLiteral("SELECT 1"));
    cambiarConfiguracion(QStringLiteral("qmb_exp_cabecera_otb"), QStringLiteral("SELECT 1"));
  }
  void TearDown() override {
    Despachador::OlvidarTodos();
    RegistroVentanas::Olvidar(QStringLiteral("frmConfigCodExport"));
    RegistroVentanas::Olvidar(QStringLiteral("frmExpCabeceras"));
    BaseIntercambio::TearDown();
  }
  static QString valor(const QString& sql) { return pruebas::valorSQL(*ConexionPrincipal, sql); }
  static QString disenio(const QString& codigo) {
    return valor("SELECT concat_ws('|', cod_cabecera, cod_detalle, cod_pie) FROM owner_nalvo.qmb_ordenes_bancarias_config "
                 "WHERE codigo = '" + codigo + "'");
  }
  static QString cabecera(const char* cabecera) {
    return valor(QStringLiteral("SELECT concat_ws('|', cuenta, origen_tipo, nombre_archivo, rotulo) FROM "
                                "owner_nalvo.qmb_exp_cabecera_otb WHERE cabecera = '%1'")
                     .arg(QLatin1String(cabecera)));
  }
  static void pulsar(frmExpCabeceras& v, B b) { QTest::mouseClick(v.boton(b), Qt::LeftButton); }
  // Stands the grid on the row of header `nombre`.
  static void elegir(frmExpCabeceras& v, const QString& nombre) {
    QTableView* g = v.Grilla();
    for (int i = 0; g->model() && i < g->model()->rowCount(); ++i)
      if (g->model()->index(i, 1).data().toString().trimmed() == nombre) {
        g->setFocus();
        g->setCurrentIndex(g->model()->index(i, 1));
        return;
      }
    ADD_FAILURE() << "no header " << nombre.toStdString();
  }
  static std::optional<QString> archivo(const char* codigo, const char* cuenta) {
    return GeneracionOTB::NombreArchivoPropuesto(QString::fromLatin1(codigo), QStringLiteral("1"),
                                                 QString::fromLatin1(cuenta), QDate(2026, 2, 20));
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

TEST_F(CodigosExportacion, CabecerasSeAgreganModificanYBorranYLaExportacionLasUsa) {
  ASSERT_EQ(archivo("OB_BN", "111250002"), QStringLiteral("OTB.TXT"));
  ASSERT_EQ(archivo("OBBPJ", "111270001"), QStringLiteral("MUNICIPALIDAD V. SERENA - JUDICIALES.TXT"));
  const int filas = valor(QStringLiteral("SELECT count(*) FROM owner_nalvo.qmb_exp_cabecera_otb")).toInt();
  bool abierta = false;
  guion->guionesModales.push_back(pruebas::DialogoGuionado<frmExpCabeceras>(
      [&](frmExpCabeceras& v) {
        abierta = true;
        EXPECT_EQ(v.Grilla()->model()->rowCount(), filas);
        // A header of a bank account, its file named by the clerk.
        pulsar(v, B::CmdAgregar);
        ASSERT_TRUE(v.cl->IsAgregando());
        pruebas::Teclear(v.Mtb[0], "111250002");
        EXPECT_FALSE(v.TextfieldsDesc0->text().isEmpty());
        pruebas::Teclear(v.Mtb[1], "otb_prueba_cab");
        EXPECT_EQ(v.Mtb[1]->Text(), QStringLiteral("OTB_PRUEBA_CAB"));
        pruebas::Teclear(v.Mtb[2], "OB");
        pruebas::Teclear(v.Mtb[4], "MUNICIPALIDAD DE VILLA SERENA - FONDOS");
        // A file name with a folder in it is refused, the entry stays open.
        pruebas::Teclear(v.Mtb[3], "../PAGOS.TXT");
        guion->registros.clear();
        pulsar(v, B::CmdGrabar);
        EXPECT_TRUE(v.cl->IsAgregando());
        EXPECT_TRUE(guion->textos().value(0).contains(QStringLiteral("carpetas"))) << guion->textos().join('|').toStdString();
        pruebas::Teclear(v.Mtb[3], "FONDOS.TXT");
        pulsar(v, B::CmdGrabar);
        EXPECT_TRUE(v.cl->IsBuscando()) << guion->textos().join('|').toStdString();
        EXPECT_EQ(v.Grilla()->model()->rowCount(), filas + 1);

        // An account that is not a bank account is refused.
        pulsar(v, B::CmdAgregar);
        pruebas::Teclear(v.Mtb[0], "111310001");
        pruebas::Teclear(v.Mtb[1], "OTRA");
        pruebas::Teclear(v.Mtb[2], "OB");
        guion->registros.clear();
        pulsar(v, B::CmdGrabar);
        EXPECT_TRUE(v.cl->IsAgregando());
        EXPECT_FALSE(guion->textos().isEmpty());
        guion->respuestasMensaje.push_back(plataforma::RespSi);
        pulsar(v, B::CmdCancel);
        ASSERT_TRUE(v.cl->IsBuscando());

        // The judicial files' label changed.
        elegir(v, QStringLiteral("OTB_BPJ_CAB"));
        pulsar(v, B::CmdModificar);
        ASSERT_TRUE(v.cl->IsModificando());
        EXPECT_EQ(v.Mtb[0]->Text(), QStringLiteral("111270001"));
        pruebas::Teclear(v.Mtb[4], "JUDICIALES 2026");
        pulsar(v, B::CmdGrabar);
        EXPECT_TRUE(v.cl->IsBuscando()) << guion->textos().join('|').toStdString();

        // The provincial bank's header deleted.
        elegir(v, QStringLiteral("OTB_BP_CAB"));
        guion->respuestasMensaje.push_back(plataforma::RespSi);
        pulsar(v, B::CmdBorrar);
        EXPECT_EQ(v.Grilla()->model()->rowCount(), filas);
      },
      pruebas::AlTerminar::Cerrar));
  CodFormularioActual = QStringLiteral("130");
  Despachador::Despachar(130);
  EXPECT_TRUE(abierta) << guion->textos().join('|').toStdString();
  EXPECT_EQ(cabecera("OTB_PRUEBA_CAB"), QStringLiteral("111250002|OB|FONDOS.TXT|MUNICIPALIDAD DE VILLA SERENA - FONDOS"));
  EXPECT_EQ(cabecera("OTRA"), QStringLiteral("<sin filas>"));
  EXPECT_EQ(cabecera("OTB_BPJ_CAB"), QStringLiteral("111270001|OBBPJ|JUDICIALES.TXT|JUDICIALES 2026"));
  EXPECT_EQ(cabecera("OTB_BP_CAB"), QStringLiteral("<sin filas>"));
  // The export proposes what the clerk keeps.
  EXPECT_EQ(archivo("OB_BN", "111250002"), QStringLiteral("FONDOS.TXT"));
  EXPECT_EQ(archivo("OBBPJ", "111270001"), QStringLiteral("JUDICIALES 2026.TXT"));
  EXPECT_EQ(archivo("OB_BN", "111250001"), QStringLiteral("OTB.TXT"));
}


// One rule for the names of an export header, past the window too: the
// table refuses a file name or label that names a folder from any writer,
// the upgrade that brought the rule mended the rows written before it, and
// the workstation copy refuses a local name that leaves the chosen folder.
TEST_F(CodigosExportacion, UnNombreQueSaleDeSuCarpetaNoSeGrabaNiSeCopia) {
  for (const char* nombres : {"'../escape.txt', 'R'", "'escape.txt', '..'", "NULL, 'A\\B'", "'C:\\x.txt', NULL"}) {
    EXPECT_TRUE(valor(QStringLiteral("INSERT INTO owner_nalvo.qmb_exp_cabecera_otb (cuenta, cabecera, origen_tipo,"
                                     " nombre_archivo, rotulo) VALUES ('111250002', 'X', 'OB', %1)")
                          .arg(QLatin1String(nombres)))
                    .contains(QStringLiteral("qmb_exp_cabecera_otb_nombres")))
        << nombres;
    ASSERT_TRUE(ConexionPrincipal->ejecutar(QStringLiteral("ROLLBACK")));
  }

  QFile script(qEnvironmentVariable("QB_RAIZ") +
               QStringLiteral("/db/schema/8403_nombres_de_las_cabeceras_de_exportacion.sql"));
  ASSERT_TRUE(script.open(QIODevice::ReadOnly));
  cambiarConfiguracion(
      QStringLiteral("qmb_exp_cabecera_otb"),
      QStringLiteral("ALTER TABLE owner_nalvo.qmb_exp_cabecera_otb DROP CONSTRAINT qmb_exp_cabecera_otb_nombres;"
                     " INSERT INTO owner_nalvo.qmb_exp_cabecera_otb (cuenta, cabecera, origen_tipo, nombre_archivo,"
                     " rotulo) VALUES ('111250002', 'X1', 'OB', '../../escape.txt', 'PAGOS 1/2'),"
                     " ('111250002', 'X2', 'OB', '..', '..'), ('111250002', 'X3', 'OB', 'bien.txt', 'BIEN')"));
  comoAdmin(QStringLiteral("SET search_path = owner_nalvo; ") + QString::fromUtf8(script.readAll()) +
            QStringLiteral("; RESET search_path"));
  EXPECT_EQ(cabecera("X1"), QStringLiteral("111250002|OB|escape.txt|PAGOS 1-2"));
  EXPECT_EQ(cabecera("X2"), QStringLiteral("111250002|OB"));
  EXPECT_EQ(cabecera("X3"), QStringLiteral("111250002|OB|bien.txt|BIEN"));

  guion->registros.clear();
  EXPECT_FALSE(ArchivosServidor::TraerArchivoIntercambio(QStringLiteral("otb.txt"), puesto(),
                                                         QStringLiteral("../escape.txt")));
  EXPECT_EQ(guion->textos(), QStringList(QStringLiteral("No se puede copiar el archivo: otb.txt en: ") + puesto() +
                                         QStringLiteral("../escape.txt")));
  EXPECT_FALSE(QFile::exists(puesto() + QStringLiteral("../escape.txt")));
}

}  // namespace
