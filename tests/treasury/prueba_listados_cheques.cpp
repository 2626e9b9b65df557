// The cheque listings of the demo municipality from the menu: the issued
// vouchers of an account in a period (task 193) fill the user's work rows,
// which are those of the three voucher tables and what the listing prints;
// the cheque control (task 146) asks for its account, prints the account's
// cheques itself and reports no acceptance.

#include "treasury/BaseLibros.h"

#include "access/Despachador.h"
#include "controls/DateTimeBox.h"
#include "controls/MyTextBox.h"
#include "forms/RegistroVentanas.h"
#include "startup/Globales.h"
#include "treasury/listings/frmFiltrosCheques.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using Func_NalvoImpresion::HuboErrorReporte;
using Func_NalvoImpresion::TextoErrorReporte;

namespace {

constexpr const char* kCuenta = "111250002";  // the suppliers' payments account, paid by cheque

class ListadosCheques : public pruebas::BaseLibros {
 protected:
  // Only the two windows, forgotten afterwards: the suites that run later
  // in this program expect their tasks without windows.
  void registrarVentanas() override {
    RegistroVentanas::Registrar(QStringLiteral("frmFiltroChequesEmitidos"),
                                [](QWidget* padre) { return new frmFiltroChequesEmitidos(padre); });
    RegistroVentanas::Registrar(QStringLiteral("frmFiltroChequesUsados"),
                                [](QWidget* padre) { return new frmFiltroChequesUsados(padre); });
  }
  void TearDown() override {
    RegistroVentanas::Olvidar(QStringLiteral("frmFiltroChequesEmitidos"));
    RegistroVentanas::Olvidar(QStringLiteral("frmFiltroChequesUsados"));
    BaseLibros::TearDown();
  }
  static void aceptar(QDialog& d) { QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("CmdAceptar")), Qt::LeftButton); }
  // The vouchers of the three tables of the account, registered in
  // January and February, as "count|sum|sum of those in force|sum of the
  // annulled".
  static QString vales(const QString& condicion) {
    return sql(QStringLiteral(
                   "SELECT count(*) || '|' || coalesce(sum(importe), 0) || '|' || coalesce(sum(importe) FILTER (WHERE NOT "
                   "anulado), 0) || '|' || coalesce(sum(importe) FILTER (WHERE anulado), 0) FROM (SELECT cuenta, "
                   "fecha_de_registro f, importe, origen_tipo, origen_nro, estado IN (3, 4) anulado FROM "
                   "owner_nalvo.comprobantes WHERE ejercicio = 2026 UNION ALL SELECT r.cuenta, r.fecha_de_registro, "
                   "c.importe, r.origen_tipo, r.origen_nro, r.estado = 'D' FROM owner_nalvo.comprobantes_reim r JOIN "
                   "owner_nalvo.reim_composicion c USING (ejercicio, docu_tipo, docu_nro, cod_ret, cuenta, orden) WHERE "
                   "r.ejercicio = 2026 UNION ALL SELECT cuenta, fecha_de_registro, importe, origen_tipo, origen_nro, "
                   "estado = 'D' FROM owner_nalvo.comprobantes_tran WHERE ejercicio = 2026) v WHERE cuenta = '%1' AND %2")
                   .arg(QLatin1String(kCuenta), condicion));
  }
  // An amount as the listings write it: "1.234.567,89".
  static QString enPdf(const QString& importe) {
    QString t = sql(QStringLiteral("SELECT round(%1::numeric, 2)::text").arg(importe));
    QString entero = t.section(u'.', 0, 0);
    for (int i = int(entero.size()) - 3; i > 0; i -= 3) entero.insert(i, u'.');
    return entero + u',' + t.section(u'.', 1, 1);
  }
};

TEST_F(ListadosCheques, Tarea193LlenaLasFilasDelUsuarioEImprimeSusComprobantes) {
  pruebas::GuionInteraccion guion;
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("emitidos.pdf"));
  guion->guionesModales.push_back([](QDialog& d) {
    auto& f = static_cast<frmFiltroChequesEmitidos&>(d);
    f.show();
    // The launcher's presets: year locked, the date row, who made it.
    EXPECT_FALSE(f.ChkMinMax->isChecked());
    EXPECT_TRUE(f.Check[0]->isChecked());
    EXPECT_FALSE(f.Check[0]->isEnabled());
    EXPECT_TRUE(f.Check[frmFiltroChequesEmitidos::kFilaFecha]->isChecked());
    EXPECT_TRUE(f.CheckAux[9]->isChecked());
    f.FechaDesde(frmFiltroChequesEmitidos::kFilaFecha)->setValue(QDate(2026, 1, 1));
    f.FechaHasta(frmFiltroChequesEmitidos::kFilaFecha)->setValue(QDate(2026, 2, 28));
    tildar(f.Check[frmFiltroChequesEmitidos::kFilaCuenta]);
    f.Desde(frmFiltroChequesEmitidos::kFilaCuenta)->setText(QString::fromLatin1(kCuenta));
    aceptar(d);
    return d.result();
  });
  guion->guionesModales.push_back(guardarVista(pdf));
  CodFormularioActual = QStringLiteral("193");
  Despachador::Despachar(193);
  EXPECT_FALSE(HuboErrorReporte()) << TextoErrorReporte().toStdString();
  EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(u'|').toStdString();
  const QString esperado = vales(QStringLiteral("f >= '2026-01-01' AND f < '2026-03-01'"));
  ASSERT_NE(esperado.section(u'|', 0, 0), QStringLiteral("0"));
  EXPECT_EQ(sql(QStringLiteral("SELECT count(*) || '|' || coalesce(sum(importe), 0) FROM "
                               "owner_nalvo.tmp_qmb_comprobantes_emitidos WHERE usuario = 1 AND cuenta = '%1'")
                    .arg(QLatin1String(kCuenta))),
            esperado.section(u'|', 0, 1));
  EXPECT_EQ(sql(QStringLiteral("SELECT count(*) FROM owner_nalvo.tmp_qmb_comprobantes_emitidos WHERE usuario = 1 "
                               "AND (cuenta <> '%1' OR fecha_emision >= '2026-03-01')")
                    .arg(QLatin1String(kCuenta))),
            QStringLiteral("0"));
  pruebas::conservar(pdf, QStringLiteral("comprobantes_emitidos.pdf"));
  const QString texto = pruebas::textoPdf(pdf).simplified();
  EXPECT_TRUE(texto.contains(QStringLiteral("Listado realizado por: DEMO"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("Comprobantes listados: ") + esperado.section(u'|', 0, 0)))
      << texto.toStdString();
  // An annulled voucher is listed, but summed apart from the total.
  EXPECT_NE(esperado.section(u'|', 3, 3).toDouble(), 0) << "no annulled voucher in those days";
  EXPECT_TRUE(texto.contains(QStringLiteral("Total: ") + enPdf(esperado.section(u'|', 2, 2)))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("Anulados: ") + enPdf(esperado.section(u'|', 3, 3)))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("CM 51002342"))) << texto.toStdString();
}

TEST_F(ListadosCheques, Tarea146PideLaCuentaEImprimeSusCheques) {
  pruebas::GuionInteraccion guion;
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("control.pdf"));
  bool aceptada = true;
  guion->guionesModales.push_back([&](QDialog& d) {
    auto& f = static_cast<frmFiltroChequesUsados&>(d);
    f.show();
    EXPECT_TRUE(f.Check[frmFiltroChequesUsados::kFilaCuenta]->isChecked());
    // Without an account nothing prints.
    aceptar(d);
    EXPECT_EQ(guion->textos().size(), 1);
    f.Desde(frmFiltroChequesUsados::kFilaCuenta)->setText(QString::fromLatin1(kCuenta));
    EXPECT_FALSE(f.findChild<QLineEdit*>(QStringLiteral("TextfieldsDesc1"))->text().isEmpty());
    guion->guionesModales.push_back(guardarVista(pdf));
    aceptar(d);
    // The window stays for another account, and reports no acceptance.
    EXPECT_TRUE(f.isVisible());
    aceptada = f.AceptoForm;
    d.reject();
    return d.result();
  });
  CodFormularioActual = QStringLiteral("146");
  Despachador::Despachar(146);
  EXPECT_FALSE(HuboErrorReporte()) << TextoErrorReporte().toStdString();
  EXPECT_FALSE(aceptada);
  ASSERT_EQ(guion->textos().size(), 1);
  EXPECT_TRUE(guion->textos().first().contains(QStringLiteral("la cuenta"))) << guion->textos().first().toStdString();
  const QString esperado = vales(QStringLiteral("substr(origen_tipo, 1, 2) IN ('CM', 'CA')"));
  ASSERT_NE(esperado.section(u'|', 0, 0), QStringLiteral("0"));
  pruebas::conservar(pdf, QStringLiteral("control_cheques.pdf"));
  const QString texto = pruebas::textoPdf(pdf).simplified();
  EXPECT_TRUE(texto.contains(QStringLiteral("Cheques listados: ") + esperado.section(u'|', 0, 0))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("Total: ") + enPdf(esperado.section(u'|', 1, 1)))) << texto.toStdString();
  // In number order.
  const int a = int(texto.indexOf(QStringLiteral("CM 51002342"))), b = int(texto.indexOf(QStringLiteral("CM 51002344")));
  EXPECT_GE(a, 0) << texto.toStdString();
  EXPECT_GT(b, a);
}

}  // namespace
