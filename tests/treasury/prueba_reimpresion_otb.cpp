// The re-print of transfer orders (menu task 182) as a clerk uses it: the
// filter opens with the working year and today's issue date locked, lists
// the batches that match its rows and re-exports the chosen batch's bank
// file through the import/export window, byte for byte as the bank expects
// it; a batch whose accounts fail the check is not exported.

#include "reports/BaseIntercambio.h"

#include "access/Despachador.h"
#include "controls/DateTimeBox.h"
#include "controls/MyTextBox.h"
#include "controls/numberBox.h"
#include "forms/RegistroVentanas.h"
#include "forms/frmSeleccion.h"
#include "reports/frmImpExpGral.h"
#include "startup/Globales.h"
#include "treasury/common/LanzadoresTesoreria.h"
#include "treasury/transfers/TareasTransferencias.h"
#include "treasury/transfers/frmFiltroOTB.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

class ReimpresionOTB : public BaseIntercambio {
 protected:
  void SetUp() override {
    BaseIntercambio::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    TareasTransferencias::RegistrarVentanas();
    Glob_QMB::RegistrarEnDespachador();
    EjercicioActual = 2026;
  }
  void TearDown() override {
    Despachador::OlvidarTodos();
    RegistroVentanas::Olvidar(QStringLiteral("frmFiltroOTB"));
    BaseIntercambio::TearDown();
  }

  // The next window of type V shown: `usuario` acts on it once it is active.
  template <class V>
  void enLaVentana(std::function<void(V&)> usuario) {
    guion->guionesModales.push_back([usuario](QDialog& d) {
      auto& v = static_cast<V&>(d);
      v.show();
      QApplication::setActiveWindow(&v);
      EXPECT_TRUE(QTest::qWaitForWindowActive(&v));
      usuario(v);
      if (v.isVisible()) static_cast<QDialog&>(v).reject();
      return d.result();
    });
  }
  // The batch numbers the list shows, in its order.
  static QStringList lotes(frmSeleccion& v) {
    QStringList r;
    QAbstractItemModel* m = v.Grilla()->model();
    for (int i = 0; m && i < m->rowCount(); ++i) r << m->index(i, 0).data().toString().trimmed();
    return r;
  }
  static void elegir(frmSeleccion& v, const QString& lote) {
    QTableView* g = v.Grilla();
    g->setFocus();
    g->setCurrentIndex(g->model()->index(int(lotes(v).indexOf(lote)), 0));
    QTest::keyClick(g, Qt::Key_Return);
  }
  static void tildar(QCheckBox* c) { QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(5, c->height() / 2)); }
  // The clerk gives the workstation folder and exports (the file name is
  // the one the window proposes).
  void exportarAlPuesto() {
    enLaVentana<frmImpExpGral>([this](frmImpExpGral& v) {
      v.Mtb[0]->setText(puesto());
      QTest::mouseClick(v.CmdExportacion, Qt::LeftButton);
    });
  }
  QByteArray archivo(const QString& carpeta, const QString& nombre) const {
    QFile f(carpeta + nombre);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sin archivo ") + nombre.toUtf8() + '>';
  }
  QByteArray fixture(const QString& nombre) const {
    return archivo(qEnvironmentVariable("QB_RAIZ") + QStringLiteral("/tests/reports/exportaciones/"), nombre);
  }

  static QString mensaje180() {
    return pruebas::valorSQL(*ConexionPrincipal, "SELECT mensaje FROM owner_nalvo.errores_vb WHERE codigo_error = 180");
  }

  pruebas::GuionInteraccion guion;
};

TEST_F(ReimpresionOTB, DesdeElMenuReexportaElArchivoDeLaOrdenElegida) {
  // An annulled batch is not sent again.
  ASSERT_TRUE(ConexionPrincipal->ejecutar(
      QStringLiteral("UPDATE owner_nalvo.formulario_otb SET estado = 'A' WHERE ejercicio = 2026 AND nro_otb = 3")));
  const QDate hoy = QDate::fromString(pruebas::valorSQL(*ConexionPrincipal, "SELECT current_date"), Qt::ISODate);
  QStringList todos, deLaEntidad;
  bool aceptada = true;
  enLaVentana<frmFiltroOTB>([&](frmFiltroOTB& f) {
    EXPECT_EQ(f.Tarea, QStringLiteral("REIMPRESION_OTB"));
    EXPECT_TRUE(f.EvaluaCantRegistros);
    // The year and today's issue date, locked.
    EXPECT_TRUE(f.Check[0]->isChecked() && !f.Check[0]->isEnabled());
    EXPECT_EQ(f.MtbEjercicio->Text(), QStringLiteral("2026"));
    EXPECT_TRUE(f.CheckFecha_Emision2->isChecked() && !f.CheckFecha_Emision2->isEnabled());
    EXPECT_FALSE(f.DtbDesde2->isEnabled());
    EXPECT_EQ(f.DtbDesde2->Value(), hoy);
    QTest::mouseClick(f.CmdExportar, Qt::LeftButton);
    // Now only the provincial bank's batches.
    tildar(f.Check[3]);
    f.CboDesde3->setCurrentIndex(f.CboDesde3->findText(QString::fromUtf8("Órdenes de Transferencia - Banco Provincial")));
    QTest::mouseClick(f.CmdExportar, Qt::LeftButton);
    QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("CmdCerrar")), Qt::LeftButton);
    aceptada = f.AceptoForm;
  });
  enLaVentana<frmSeleccion>([&](frmSeleccion& v) { todos = lotes(v); });
  enLaVentana<frmSeleccion>([&](frmSeleccion& v) {
    deLaEntidad = lotes(v);
    elegir(v, QStringLiteral("4"));
  });
  exportarAlPuesto();

  CodFormularioActual = QStringLiteral("182");
  Despachador::Despachar(182);

  EXPECT_EQ(todos, (QStringList{"1", "2", "4", "5", "6", "7", "8", "9"}));
  EXPECT_EQ(deLaEntidad, QStringList{"4"});
  EXPECT_EQ(guion->textos(), QStringList{"Se ha exportado con Exito"});
  EXPECT_EQ(archivo(puesto(), QStringLiteral("PROVINCIAL.TXT")), fixture(QStringLiteral("PROVINCIAL.TXT")));
  EXPECT_FALSE(aceptada);
  EXPECT_TRUE(guion->guionesModales.empty());
}

TEST_F(ReimpresionOTB, UnaOrdenConCuentasIncorrectasNoSeExportaYLoDice) {
  // Distribuidora Norte's provincial account, paid in batch 4, without "/".
  ASSERT_TRUE(ConexionPrincipal->ejecutar(QStringLiteral(
      "UPDATE owner_nalvo.cuentas_beneficiarios SET num_cuenta = '58204150' WHERE cod_bce = 4 AND cod_bce_item = 1")));
  guion->respuestasMensaje = {plataforma::RespNo};
  enLaVentana<frmFiltroOTB>([&](frmFiltroOTB& f) {
    tildar(f.Check[1]);
    // No batch 99 was issued today: the clerk does not go on to an empty list.
    f.MtbDesde1->setText(QStringLiteral("99"));
    f.MtbHasta1->setText(QStringLiteral("99"));
    QTest::mouseClick(f.CmdExportar, Qt::LeftButton);
    f.MtbDesde1->setText(QStringLiteral("4"));
    f.MtbHasta1->setText(QStringLiteral("4"));
    QTest::mouseClick(f.CmdExportar, Qt::LeftButton);
  });
  enLaVentana<frmSeleccion>([&](frmSeleccion& v) {
    EXPECT_EQ(lotes(v), QStringList{"4"});
    elegir(v, QStringLiteral("4"));
  });
  exportarAlPuesto();

  CodFormularioActual = QStringLiteral("182");
  Despachador::Despachar(182);

  EXPECT_EQ(guion->textos(), (QStringList{mensaje180(), "Existen Cuentas Incorrectas. No se pudo realizar la Exportación"}));
  EXPECT_FALSE(QFile::exists(puesto() + QStringLiteral("PROVINCIAL.TXT")));
  EXPECT_TRUE(guion->guionesModales.empty());
}

}  // namespace
