// The bank book of the demo municipality: task 185 from the menu worked as
// a clerk would (the ledger account fills bank, branch and account, the
// count asked with 275, the PDF's balances against SQL), task 128 ordered
// by document date, a date of another year refused before anything runs,
// and each user's run kept apart from another's.

#include "treasury/BaseLibros.h"
#include "support/DialogoGuionado.h"

#include "access/Despachador.h"
#include "controls/DateTimeBox.h"
#include "controls/MyTextBox.h"
#include "lookups/Func_NalvoInvocaciones.h"
#include "platform/Decimal.h"
#include "startup/Globales.h"
#include "treasury/common/LanzadoresTesoreria.h"
#include "treasury/listings/TareasListados.h"
#include "treasury/listings/frmFiltroLibroBancos.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using Func_NalvoImpresion::HuboErrorReporte;
using Func_NalvoImpresion::RptActivo;
using Func_NalvoImpresion::TextoErrorReporte;

namespace {

class LibroBancos : public pruebas::BaseLibros {};

// Task 185 for one account and the first quarter: the ledger account fills
// the bank rows, 275 asks with the SQL count, and the book's closing balance
// is its opening balance plus the SQL sum of its movements.
TEST_F(LibroBancos, Tarea185CuentaContableCompletaYSaldoFinalCuadra) {
  pruebas::GuionInteraccion guion;
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("libro.pdf"));
  QString banco, sucursal, cuenta;
  guion->respuestasMensaje = {plataforma::RespSi};
  guion->guionesModales.push_back(pruebas::DialogoGuionado<frmFiltroLibroBancos>([&](frmFiltroLibroBancos& f) {
    EXPECT_EQ(f.MtbDesde[0]->Text(), QStringLiteral("2026"));
    EXPECT_FALSE(f.Check[0]->isChecked());
    EXPECT_FALSE(f.Check[0]->isEnabled());
    EXPECT_FALSE(f.CheckAux[5]->isEnabled());
    EXPECT_EQ(f.findChild<QPushButton*>(QStringLiteral("CmdAceptar"))->text(), QStringLiteral("&Imprimir"));
    f.DtbDesdeAux5->setValue(QDate(2026, 1, 1));
    f.DtbHastaAux5->setValue(QDate(2026, 3, 31));
    tildar(f.Check[4]);
    pruebas::Teclear(f.MtbDesde[4], QStringLiteral("111210001"));
    banco = f.MtbDesde[1]->Text();
    sucursal = f.MtbDesde[2]->Text();
    cuenta = f.MtbDesde[3]->Text();
    EXPECT_TRUE(f.Check[1]->isChecked() && f.Check[2]->isChecked() && f.Check[3]->isChecked());
    EXPECT_EQ(f.TextfieldsDesc4->Text(), QStringLiteral("Cta. Cte. Rentas Generales"));
    QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("CmdAceptar")), Qt::LeftButton);
    EXPECT_TRUE(f.isVisible());
    QTest::keyClick(&f, Qt::Key_Escape);
  }, pruebas::AlTerminar::Cerrar));
  guion->guionesModales.push_back(guardarVista(pdf));
  CodFormularioActual = QStringLiteral("185");
  Despachador::Despachar(185);

  EXPECT_EQ(banco, QStringLiteral("011"));
  EXPECT_EQ(sucursal, QStringLiteral("0220"));
  EXPECT_EQ(cuenta, QStringLiteral("9430815/8"));
  EXPECT_FALSE(HuboErrorReporte()) << TextoErrorReporte().toStdString();
  const QString filas = sql(QStringLiteral("SELECT count(*) FROM owner_nalvo.qmb_tmp_libro_bcos WHERE usuario = 1 AND "
                                           "ejercicio = 2026 AND cuenta_log = '111210001'"));
  ASSERT_EQ(guion->textos().size(), 1) << guion->textos().join(u'|').toStdString();
  EXPECT_TRUE(guion->textos().first().contains(filas)) << guion->textos().first().toStdString();
  // The opening balance and the movements of the quarter, from the sources.
  const QString apertura = sql(QStringLiteral(
      "SELECT sum(importe_debe - importe_haber) FROM owner_nalvo.asientos_reng WHERE ejercicio = 2026 AND "
      "cuenta = '111210001' AND tipo_ref = 'APERT'"));
  const QString movimientos = sql(QStringLiteral(
      "SELECT sum(importe_debe - importe_haber) FROM owner_nalvo.asientos_reng r JOIN owner_nalvo.asientos a "
      "USING (ejercicio, asiento) WHERE r.ejercicio = 2026 AND r.cuenta = '111210001' AND a.fech_asien < '2026-04-01'"));
  const QString texto = pruebas::textoPdf(pdf);
  pruebas::conservar(pdf, QStringLiteral("libro_bancos.pdf"));
  EXPECT_TRUE(texto.contains(QStringLiteral("Cta. Cte. Rentas Generales"))) << texto.toStdString();
  static const QRegularExpression saldo(QStringLiteral("Saldo \\S*nal\\s+([\\d.,-]+)\\s+([\\d.,-]+)\\s+([\\d.,-]+)"));
  const auto m = saldo.match(texto);
  ASSERT_TRUE(m.hasMatch()) << texto.toStdString();
  // Every entry of the account in the quarter is the book's: the opening
  // entry and the treasury's own, which repeat the vouchers.
  EXPECT_EQ(importePdf(m.captured(3)), dec(movimientos));
  EXPECT_EQ(apertura, QStringLiteral("25000000.00"));
  EXPECT_EQ(importePdf(m.captured(1)) - importePdf(m.captured(2)), dec(movimientos));
}

// Task 128: the same movements in document-date order; a date of another
// year shows 202 and 169 and runs nothing.
TEST_F(LibroBancos, Tarea128OrdenaPorFechaDeDocumentoYOtroEjercicioNoCorre) {
  frmFiltroLibroBancos f(true);
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Libro Banco por Fecha de Documento"));
  EXPECT_TRUE(f.ConsultaReporte(QString()).contains(QStringLiteral("QMB_TMP_LIBRO_BCOS.FECHA_DOC ASC")));
  ASSERT_TRUE(ConexionPrincipal->ejecutar(QStringLiteral("DELETE FROM owner_nalvo.qmb_tmp_libro_bcos WHERE usuario = 1")));
  {
    pruebas::GuionInteraccion guion;
    f.DtbDesdeAux5->setValue(QDate(2025, 12, 1));
    f.DtbHastaAux5->setValue(QDate(2026, 1, 31));
    f.ImprimirLibro();
    ASSERT_EQ(guion->textos().size(), 2) << guion->textos().join(u'|').toStdString();
    EXPECT_TRUE(guion->textos().at(1).contains(QStringLiteral("fechas del ejercicio")));
    EXPECT_EQ(sql(QStringLiteral("SELECT count(*) FROM owner_nalvo.qmb_tmp_libro_bcos WHERE usuario = 1")),
              QStringLiteral("0"));
  }
  pruebas::GuionInteraccion guion;
  guion->respuestasMensaje = {plataforma::RespNo};
  f.DtbDesdeAux5->setValue(QDate(2026, 1, 1));
  f.ImprimirLibro();
  EXPECT_TRUE(f.AceptoForm);
  // Within an account the running balance follows the document dates.
  EXPECT_EQ(sql(QStringLiteral(
                "SELECT count(*) FROM (SELECT fecha_doc, lag(fecha_doc) OVER (PARTITION BY cuenta_log ORDER BY "
                "fecha_doc, tipo DESC, origen_tipo_orden, origen_nro, docu_nro) AS previa, saldo, lag(saldo) OVER "
                "(PARTITION BY cuenta_log ORDER BY fecha_doc, tipo DESC, origen_tipo_orden, origen_nro, docu_nro) + "
                "ingreso - egreso AS esperado FROM owner_nalvo.qmb_tmp_libro_bcos WHERE usuario = 1) x "
                "WHERE previa IS NOT NULL AND saldo <> esperado")),
            QStringLiteral("0"));
  EXPECT_NE(sql(QStringLiteral("SELECT count(*) FROM owner_nalvo.qmb_tmp_libro_bcos WHERE usuario = 1")),
            QStringLiteral("0"));
}

}  // namespace
