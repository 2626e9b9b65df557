// The export headers of the transfer files (menu task 130) as the clerk
// keeps them, and their use by the transfer-order export: a header added,
// modified and deleted from the window changes the file name and the label
// the export proposes; a header whose file name names a folder, or whose
// account is no bank account, is refused without writing.

#include "reports/BaseIntercambio.h"

#include "access/Despachador.h"
#include "controls/MyTextBox.h"
#include "forms/ClaseForm.h"
#include "forms/RegistroVentanas.h"
#include "support/DialogoGuionado.h"
#include "startup/Globales.h"
#include "treasury/common/LanzadoresTesoreria.h"
#include "treasury/transfers/GeneracionOTB.h"
#include "treasury/transfers/TareasTransferencias.h"
#include "treasury/transfers/frmExpCabeceras.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

using B = BotonEstandar;

class CabecerasExportacion : public BaseIntercambio {
 protected:
  void SetUp() override {
    BaseIntercambio::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    TareasTransferencias::RegistrarVentanas();
    Glob_QMB::RegistrarEnDespachador();
    EjercicioActual = 2026;
    // The window commits its changes: the headers come back after the test.
    cambiarConfiguracion(QStringLiteral("qmb_exp_cabecera_otb"), QStringLiteral("SELECT 1"));
  }
  void TearDown() override {
    Despachador::OlvidarTodos();
    RegistroVentanas::Olvidar(QStringLiteral("frmExpCabeceras"));
    BaseIntercambio::TearDown();
  }
  static QString valor(const QString& sql) { return pruebas::valorSQL(*ConexionPrincipal, sql); }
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

TEST_F(CabecerasExportacion, SeAgreganModificanYBorranYLaExportacionLasUsa) {
  ASSERT_EQ(archivo("OB_BN", "111250002"), QStringLiteral("OTB.TXT"));
  ASSERT_EQ(archivo("OBBPJ", "111270001"), QStringLiteral("MUNICIPALIDAD V. SERENA - JUDICIALES.TXT"));
  bool abierta = false;
  guion->guionesModales.push_back(pruebas::DialogoGuionado<frmExpCabeceras>(
      [&](frmExpCabeceras& v) {
        abierta = true;
        EXPECT_EQ(v.Grilla()->model()->rowCount(), 4);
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
        EXPECT_EQ(v.Grilla()->model()->rowCount(), 5);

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
        EXPECT_EQ(v.Grilla()->model()->rowCount(), 4);
      },
      pruebas::AlTerminar::Cerrar));
  CodFormularioActual = QStringLiteral("130");
  Despachador::Despachar(130);
  EXPECT_TRUE(abierta) << guion->textos().join('|').toStdString();
  EXPECT_EQ(cabecera("OTB_PRUEBA_CAB"), QStringLiteral("111250002|OB|FONDOS.TXT|MUNICIPALIDAD DE VILLA SERENA - FONDOS"));
  EXPECT_EQ(cabecera("OTRA"), QString());
  EXPECT_EQ(cabecera("OTB_BPJ_CAB"), QStringLiteral("111270001|OBBPJ|JUDICIALES.TXT|JUDICIALES 2026"));
  EXPECT_EQ(cabecera("OTB_BP_CAB"), QString());
  // The export proposes what the clerk keeps.
  EXPECT_EQ(archivo("OB_BN", "111250002"), QStringLiteral("FONDOS.TXT"));
  EXPECT_EQ(archivo("OBBPJ", "111270001"), QStringLiteral("JUDICIALES 2026.TXT"));
  EXPECT_EQ(archivo("OB_BN", "111250001"), QStringLiteral("OTB.TXT"));
}

}  // namespace
