// The prints of income documents on the demo: the document itself and the
// six listings of its resource and clearing lines, each laid out from its
// template with the totals the database holds.

#include "BaseIngresos.h"

#include "reports/Func_NalvoImpresion.h"
#include "treasury/income/ImpresionIngresos.h"

#include <QRegularExpression>
#include <QTemporaryDir>

using namespace Ingresos;
using Func_NalvoImpresion::HuboErrorReporte;
using Func_NalvoImpresion::RptActivo;
using Func_NalvoImpresion::TextoErrorReporte;

namespace {

// Prints income documents and their listings through the real print calls and checks the text of
// the resulting PDFs. A test passes a print call to imprimir, which answers the preview by
// exporting the active report to a PDF and returns that file's text. Expected totals are summed by
// the database at run time and formatted as the templates write them, so the checks follow the
// demo's data instead of fixed amounts. The first test covers whole documents, the second runs a
// table of listing cases.
class ImpresionIngresos : public pruebas::BaseIngresos {
 protected:
  // The preview's answer: the report saved where the test reads it.
  static std::function<int(QDialog&)> guardarVista(const QString& pdf) {
    // The path is captured by value because the handler runs later, when the preview opens. It
    // returns an int, so its check has to be an EXPECT; an ASSERT would need a void function.
    return [pdf](QDialog&) {
      EXPECT_TRUE(RptActivo().exportarPdf(pdf)) << RptActivo().error().texto().toStdString();
      return int(QDialog::Accepted);
    };
  }
  // A sum of the database written as the templates write amounts.
  static QString importe(const QString& consulta) {
    // The query becomes a scalar subquery, so it must give one value and carry no semicolon.
    // translate swaps both separators in a single pass: 1500.5 becomes 1,500.50 and then 1.500,50.
    // Zero gives 0,00.
    return valor("SELECT translate(to_char((" + consulta + "), 'FM999,999,999,990.00'), ',.', '.,')");
  }
  // Gives the text of what correr prints. Within one test each nombre must be different, since it
  // names the PDF in the shared folder.
  QString imprimir(const QString& nombre, const std::function<void()>& correr) {
    // A fresh script for each print, so the messages checked below belong to this print alone.
    pruebas::GuionInteraccion guion;
    const QString pdf = dir.filePath(nombre + QStringLiteral(".pdf"));
    // Queued before correr runs, because the preview asks for its answer during that call.
    guion->guionesModales.push_back(guardarVista(pdf));
    correr();
    EXPECT_FALSE(HuboErrorReporte()) << TextoErrorReporte().toStdString();
    EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join('|').toStdString();
    pruebas::conservar(pdf, QStringLiteral("ingresos_") + nombre + QStringLiteral(".pdf"));
    return pruebas::textoPdf(pdf);
  }
  static void contiene(const QString& texto, const QString& buscado) {
    EXPECT_TRUE(texto.contains(buscado)) << buscado.toStdString() << "\n--- en ---\n" << texto.toStdString();
  }
  // Each test gets its own folder, deleted with its PDFs when the test ends.
  QTemporaryDir dir;
};

TEST_F(ImpresionIngresos, ElDocumentoSaleConSusRecursosSuClearingYSuObservacion) {
  const QString texto = imprimir("din1", [] {
    ImprimirDocumentoIngreso(nullptr, nullptr, {2026, "DIN", 1}, QStringLiteral("Impresión de Otros Ingresos"));
  });
  contiene(texto, QString::fromUtf8("Documento de Ingreso Nº 1/2026"));
  contiene(texto, QStringLiteral("REIMPRESION"));
  contiene(texto, QStringLiteral("Contribuyentes varios - Cementerio y Tránsito"));
  const QString total = importe("SELECT sum(importe) FROM owner_nalvo.recursos_percibidos WHERE ejercicio=2026 AND "
                                "docu_tipo='DIN' AND docu_nro=1");
  // The amount is escaped because its dots would otherwise match any character; \s+ allows for
  // whatever spacing the PDF text has between label and figure.
  EXPECT_TRUE(QRegularExpression("Total del documento\\s+" + QRegularExpression::escape(total)).match(texto).hasMatch())
      << total.toStdString() << texto.toStdString();
  // The same total is expected here: this document's clearing adds up to its resources.
  EXPECT_TRUE(QRegularExpression("Total clearing\\s+" + QRegularExpression::escape(total)).match(texto).hasMatch());
  contiene(texto, QString::fromUtf8("Derechos de inhumación y multas de tránsito"));
  // The rows were prepared for this user only.
  EXPECT_EQ(filas("SELECT nro_usuario, docu_tipo, docu_nro FROM owner_nalvo.tmp_qmb_ingresos_din_rpt"), "1|DIN|1");

  // A regularising document says what it regularises, and the regularised one by whom.
  const QString regularizador =
      valor("SELECT docu_nro FROM owner_nalvo.ingresos WHERE ejercicio=2026 AND tipo_de_ingreso='R'");
  contiene(imprimir("din_regularizador",
                    [&] {
                      ImprimirDocumentoIngreso(nullptr, nullptr, {2026, "DIN", regularizador.toLongLong()},
                                               QStringLiteral("Impresión de Otros Ingresos"));
                    }),
           QString::fromUtf8("Regulariza el REDO Nº 1001"));
  // The link read from the other side: the REDO must name the DIN number found above.
  contiene(imprimir("redo1001",
                    [] {
                      ImprimirDocumentoIngreso(nullptr, nullptr, {2026, "REDO", 1001},
                                               QStringLiteral("Impresión de Ingresos por Recaudación"));
                    }),
           "REGULARIZADO por DIN " + regularizador);
}

// Each listing from its own template, for the document the window shows,
// with the total of its lines as the database sums them.
TEST_F(ImpresionIngresos, CadaListadoSaleDeSuPlantillaConElTotalDeLaBase) {
  const QString recursos = QStringLiteral("SELECT sum(importe) FROM owner_nalvo.recursos_percibidos WHERE ejercicio=2026 "
                                          "AND docu_tipo='%1' AND docu_nro=%2");
  // Clearing lines carry the document's nro_orden, not its docu_nro, hence the join through
  // ingresos. Nothing filters on state, so an annulled document's lines count too.
  const QString clearing = QStringLiteral("SELECT sum(c.importe) FROM owner_nalvo.qmb_clering_comp c JOIN "
                                          "owner_nalvo.ingresos i ON i.ejercicio=c.ejercicio AND i.nro_orden=c.docu_nro_ing "
                                          "WHERE i.ejercicio=2026 AND i.docu_tipo='%1' AND i.docu_nro=%2");
  // Both types run with the four combinations of clearing and obs. In the obs cases otroTexto is a
  // piece of the observation, in the others a text from the lines.
  const struct {
    const char* tipo;
    long long nro;
    bool clearing;
    bool obs;
    const char* titulo;
    const char* otroTexto;
  } casos[] = {
      {"DIN", 1, false, false, "Otros Ingresos - Recursos Percibidos", "Derecho de Inhumación"},
      {"DIN", 1, false, true, "Otros Ingresos - Recursos Percibidos", "Derechos de inhumación"},
      {"DIN", 2, true, false, "Clearing de Ingresos", "Boleta de Depósito 4"},
      {"DIN", 1, true, true, "Clearing de Ingresos", "Derechos de inhumación"},
      {"REDO", 1001, false, false, "Ingresos por Recaudación - Recursos Percibidos", "Nuevo Banco"},
      {"REDO", 1003, false, true, "Ingresos por Recaudación - Recursos Percibidos", "emitido por duplicado"},
      {"REDO", 1003, true, false, "Clearing de Ingresos", "Anulado"},
      {"REDO", 1003, true, true, "Clearing de Ingresos", "emitido por duplicado"},
  };
  for (const auto& c : casos) {
    // Gives names such as DIN1_recursos or REDO1003_clearing_obs, distinct for each case.
    const QString nombre = QStringLiteral("%1%2_%3%4").arg(c.tipo).arg(c.nro).arg(c.clearing ? "clearing" : "recursos",
                                                                                  c.obs ? "_obs" : "");
    SCOPED_TRACE(nombre.toStdString());
    const ClaveIngreso clave{2026, c.tipo, c.nro};
    const QString texto = imprimir(nombre, [&] {
      if (clave.tipo == QLatin1String("DIN"))
        ImprimirListadoDIN(nullptr, nullptr, clave, c.clearing, c.obs, QStringLiteral("Impresión de Otros Ingresos"));
      else
        ImprimirListadoREDO(nullptr, nullptr, clave, c.clearing, c.obs,
                            QStringLiteral("Impresión de Ingresos por Recaudación"));
    });
    contiene(texto, QString::fromUtf8(c.titulo));
    contiene(texto, QString::fromUtf8(c.otroTexto));
    contiene(texto, QStringLiteral("Ejercicio: 2026"));
    // The type fills %1 and the number %2, so the sum covers the very document just printed.
    const QString total = importe((c.clearing ? clearing : recursos).arg(c.tipo).arg(c.nro));
    EXPECT_TRUE(QRegularExpression("Total general\\s+" + QRegularExpression::escape(total)).match(texto).hasMatch())
        << total.toStdString() << "\n" << texto.toStdString();
    // Only this document's lines: one group.
    EXPECT_EQ(texto.count(QRegularExpression(QStringLiteral("(DIN|REDO) Nº \\d+"))), 1) << texto.toStdString();
  }
}

}  // namespace
