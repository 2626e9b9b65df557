// The guarantee-deposit listings of the demo municipality, run from the menu
// as a clerk runs them: the generic query of task 127, its orders, its
// filter window and the listing in the preview; and each of the five
// listings laid out from its own template.

#include "reports/BaseInformes.h"

#include "access/Despachador.h"
#include "reports/frmRptGenerico.h"
#include "startup/Globales.h"
#include "treasury/cashplan/TareasCaja.h"
#include "treasury/cashplan/frmFiltroDepGarantia.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using Func_NalvoImpresion::HuboErrorReporte;
using Func_NalvoImpresion::RptActivo;
using Func_NalvoImpresion::TextoErrorReporte;

namespace {

// Lays out the guarantee listings as PDF files and reads their text back. Both tests queue scripts
// in a GuionInteraccion before they start the code that opens the windows, and each modal window
// takes the next script in the queue. One test goes through the dispatcher, so it needs the
// windows and queries that SetUp registers; the other calls the filter window's Imprimir directly.
// Both check the order of the rows through the receipt numbers that recibos extracts.
class ListadosGarantias : public pruebas::BaseInformes {
 protected:
  void SetUp() override {
    BaseInformes::SetUp();
    // A skip or a fatal failure in the base SetUp returns from that function alone, so control
    // still arrives here and has to stop before it relies on what the base prepares.
    if (IsSkipped() || HasFatalFailure()) return;
    // The program's own templates, as the installation holds them.
    pruebas::copiarArbol(qEnvironmentVariable("QB_RAIZ") + QStringLiteral("/reports"), instalacion.path());
    TareasCaja::RegistrarVentanas();
    Func_NalvoInvocaciones::RegistrarConsultasEnDespachador();
    // The same year is fixed in the row pattern of recibos and in the heading the first test
    // expects.
    EjercicioActual = 2026;
  }
  // GoogleTest runs this even when SetUp returned early. The registrations are undone before the
  // base is torn down, the reverse of SetUp.
  void TearDown() override {
    Despachador::OlvidarTodos();
    TareasCaja::OlvidarVentanas();
    BaseInformes::TearDown();
  }

  // The preview's answer: the listing saved where the test reads it.
  static std::function<int(QDialog&)> guardarVista(const QString& pdf) {
    // The path is captured by value because the script runs later, when the preview opens, and by
    // then the caller's argument may be gone.
    return [pdf](QDialog&) {
      EXPECT_TRUE(RptActivo().exportarPdf(pdf)) << RptActivo().error().texto().toStdString();
      return int(QDialog::Accepted);
    };
  }
  // The receipt numbers of the deposits a listing shows, in its order.
  static QStringList recibos(const QString& texto) {
    QStringList r;
    // A row is receipt, number, date in 2026, number and dash: "5 12 03/02/2026 107 - " gives "5".
    // The pattern is anchored at line starts, so the text must keep its line breaks; passing it
    // through simplified() would lose the rows.
    static const QRegularExpression fila(QStringLiteral("(?m)^\\s*(\\d+)\\s+\\d+\\s+\\d\\d/\\d\\d/2026\\s+\\d+ - "));
    auto it = fila.globalMatch(texto);
    while (it.hasNext()) r << it.next().captured(1);
    return r;
  }
};

TEST_F(ListadosGarantias, DesdeElMenuElListadoPorProveedorSaleConElOrdenYElFiltroElegidos) {
  pruebas::GuionInteraccion guion;
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("por_proveedor.pdf"));
  QPointer<frmFiltroDepGarantia> filtro;
  // Outermost script: its three clicks below open the order, filter and preview windows, nested
  // inside it, so the scripts queued after this one must stay in that order. It also sets filtro,
  // which the filter script uses later.
  guion->guionesModales.push_back([&](QDialog& d) {
    auto& v = static_cast<frmRptGenerico&>(d);
    filtro = qobject_cast<frmFiltroDepGarantia*>(v.FormFiltroImpresion.data());
    EXPECT_TRUE(filtro);
    v.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&v));
    EXPECT_EQ(v.windowTitle(), QString::fromUtf8("Consulta de Listado de Depósitos de Garantías"));
    EXPECT_EQ(v.CboNomConsultas->count(), 5);
    v.CboNomConsultas->setCurrentIndex(1);
    EXPECT_EQ(v.CboNomConsultas->currentText(), QString::fromUtf8("Depósitos en Garantía por Proveedor"));
    EXPECT_EQ(v.TxtOrdenPrincipal->text(), QStringLiteral("Proveedor"));
    EXPECT_EQ(v.txtOrdenSecundario->text(), QStringLiteral("Nro. Recibo"));
    QTest::mouseClick(v.CmdOrden, Qt::LeftButton);
    QTest::mouseClick(v.CmdFiltrar, Qt::LeftButton);
    EXPECT_TRUE(v.MemoFiltro->toPlainText().contains(QStringLiteral("Estado"))) << v.MemoFiltro->toPlainText().toStdString();
    QTest::mouseClick(v.CmdImprimir, Qt::LeftButton);
    // Closes the query window once the preview has returned, so that the dispatcher call can end.
    QTest::keyClick(&v, Qt::Key_Escape);
    return d.result();
  });
  guion->guionesModales.push_back(pruebas::elegirPrimeroDeLaListaDual);
  guion->guionesModales.push_back([&](QDialog& d) {
    d.show();
    QCheckBox* estado = filtro->Check[8];
    // A check box reacts on its indicator and label, not on its whole width, so the click goes
    // near the left edge instead of the centre.
    QTest::mouseClick(estado, Qt::LeftButton, {}, QPoint(5, estado->height() / 2));
    // Ticking the box leaves "Normal" selected without touching the combo, and that is the state
    // the listing is filtered by.
    EXPECT_EQ(filtro->CboDesde8->currentText(), QStringLiteral("Normal"));
    QTest::mouseClick(filtro->findChild<QPushButton*>(QStringLiteral("CmdAceptar")), Qt::LeftButton);
    return d.result();
  });
  guion->guionesModales.push_back(guardarVista(pdf));

  CodFormularioActual = QStringLiteral("127");
  Despachador::Despachar(127);

  EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(u'|').toStdString();
  EXPECT_FALSE(HuboErrorReporte()) << TextoErrorReporte().toStdString();
  pruebas::conservar(pdf, QStringLiteral("garantias_por_proveedor.pdf"));
  const QString texto = pruebas::textoPdf(pdf);
  EXPECT_TRUE(texto.contains(QString::fromUtf8("Listado de Depósitos en Garantías por Proveedor"))) << texto.toStdString();
  // The first two terms are the defaults checked in the query window; the third comes from the
  // order dialog.
  EXPECT_TRUE(texto.contains(QString::fromUtf8("Orden aplicado: Proveedor, Nro. Recibo, Fecha de Alta")));
  EXPECT_TRUE(texto.contains(QStringLiteral("Ejercicio: 2026")));
  // Only the deposits in state "Normal", by supplier: 101 (receipt 1), then 107 (receipt 5).
  EXPECT_EQ(recibos(texto), (QStringList{QStringLiteral("1"), QStringLiteral("5")})) << texto.toStdString();
  EXPECT_LT(texto.indexOf(QStringLiteral("Proveedor: 101")), texto.indexOf(QStringLiteral("Proveedor: 107")));
}

// Each listing through the filter window's Imprimir, as the generic query
// calls it: its template lays out the rows of its source in the order given.
TEST_F(ListadosGarantias, CadaListadoSaleDeSuPlantillaConSuOrigen) {
  // The listing by supplier is covered by the test above. Where the order has two keys, a fall in
  // the receipt number marks a new group: by state, 4 7, then 2 6, then 3, then 1 5, whose last
  // pair is the two "Normal" deposits of the first test. The history expects no receipts because
  // its rows do not match the pattern of recibos.
  const struct {
    const char* codigo;
    const char* orden;
    const char* titulo;
    QStringList recibos;
    const char* otroTexto;
  } casos[] = {
      {"LISTADO_DEPOSITOS_GARANTIA", "nro_rec", "Listado de Depósitos en Garantías",
       {"1", "2", "3", "4", "5", "6", "7"}, "Total general (7 depósitos)"},
      {"LISTADO_DEP_GAR_X_EST", "estado ,nro_rec", "Listado de Depósitos en Garantías por Estados",
       {"4", "7", "2", "6", "3", "1", "5"}, "Estado: Autorizado"},
      {"LISTADO_DEP_GAR_X_TIPO_GAR", "tipo_garan ,nro_rec",
       "Listado de Depósitos en Garantías por Tipos de Garantía", {"2", "4", "1", "6", "3", "7", "5"},
       "Tipo de garantía: 3"},
      {"HISTORIAL_ESTADOS_DEP_GAR", "nro_rec ,renglon", "Historial de Estados de Depósitos en Garantías", {},
       "Cambios de estado listados: 13"},
  };
  // One window serves all the cases, with no filter chosen, so the seven deposits appear.
  frmFiltroDepGarantia filtro;
  QTemporaryDir dir;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.codigo);
    // A new script queue for each case, so a preview script left unused by one listing cannot
    // answer for the next.
    pruebas::GuionInteraccion guion;
    const QString pdf = dir.filePath(QString::fromLatin1(c.codigo) + QStringLiteral(".pdf"));
    guion->guionesModales.push_back(guardarVista(pdf));
    VentanaFiltro::PedidoImpresion p;
    p.NomFisicoConsulta = QString::fromLatin1(c.codigo);
    p.QueryOrden = QString::fromLatin1(c.orden);
    // Fatal on failure, since the checks that follow read the PDF this call should have produced.
    ASSERT_TRUE(filtro.Imprimir(p));
    EXPECT_FALSE(HuboErrorReporte()) << TextoErrorReporte().toStdString();
    pruebas::conservar(pdf, QStringLiteral("garantias_") + QString::fromLatin1(c.codigo) + QStringLiteral(".pdf"));
    const QString texto = pruebas::textoPdf(pdf);
    EXPECT_TRUE(texto.contains(QString::fromUtf8(c.titulo))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QString::fromUtf8(c.otroTexto))) << texto.toStdString();
    EXPECT_EQ(recibos(texto), c.recibos) << texto.toStdString();
  }
  // A code the window does not know is refused with false, and no preview script is queued for it.
  VentanaFiltro::PedidoImpresion otro;
  otro.NomFisicoConsulta = QStringLiteral("OTRO_LISTADO");
  EXPECT_FALSE(filtro.Imprimir(otro));
}

}  // namespace
