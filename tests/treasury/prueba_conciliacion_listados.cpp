// The reconciliation reports of the demo municipality from the menu: the
// reconciliation balances of Rentas Generales (task 110) with the balance
// proposed from its statement and edited by the clerk, the cancelled
// dialog that runs nothing, the summary (task 129) without a question, and
// the reconciliation query (task 109) by state.

#include "treasury/BaseLibros.h"
#include "support/DialogoGuionado.h"

#include "access/Despachador.h"
#include "controls/ComboTextBox.h"
#include "controls/DateTimeBox.h"
#include "controls/MyTextBox.h"
#include "controls/numberBox.h"
#include "lookups/Func_NalvoInvocaciones.h"
#include "platform/Decimal.h"
#include "reports/frmRptGenerico.h"
#include "startup/Globales.h"
#include "treasury/common/LanzadoresTesoreria.h"
#include "treasury/listings/FilasCuentaBancaria.h"
#include "treasury/listings/TareasListados.h"
#include "treasury/listings/frmFiltroListadoResumenBancario.h"
#include "treasury/listings/frmFiltroListadoSaldosConciliacion.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using Func_NalvoImpresion::HuboErrorReporte;
using Func_NalvoImpresion::RptActivo;
using Func_NalvoImpresion::TextoErrorReporte;

namespace {

// Runs the reconciliation listings the way a clerk would, through Despachador, and checks the PDF
// they print against figures worked out in SQL. Each test queues one script per window in
// guionesModales before it dispatches the task, because the windows are answered while Despachar
// is still running. The queue must follow the order in which the windows open: filter, balance,
// preview. Tasks 110 and 129 share one filter script, while task 109 reaches its filter from the
// report window.
class ConciliacionListados : public pruebas::BaseLibros {
 protected:
  // The filter of task 110/129 for Rentas Generales in January, cut off at
  // the end of February, with the issued vouchers.
  static std::function<int(QDialog&)> filtroRentasGenerales(QString* desde) {
    // The script runs later, when the filter opens, so the string behind desde must outlive the
    // dispatch. Pass nullptr when the proposed start date is of no interest.
    return pruebas::DialogoGuionado<frmFiltroListadoSaldosConciliacion>([desde](frmFiltroListadoSaldosConciliacion& f) {
      // Typing the bank account alone has to fill in the ledger account, the code and the
      // description. The ledger account 111210001 is the one the SQL of task 110 sums.
      pruebas::Teclear(f.cuenta->MtbDesde3, QStringLiteral("9430815/8"));
      EXPECT_EQ(f.cuenta->MtbDesde4->Text(), QStringLiteral("111210001"));
      EXPECT_EQ(f.cuenta->CtbDesde1->Text(), QStringLiteral("011"));
      EXPECT_EQ(f.cuenta->TextfieldsDesc4->Text(), QStringLiteral("Cta. Cte. Rentas Generales"));
      // Only read, never set: the report runs from the start date the dialog proposes.
      if (desde) *desde = f.DtbDesde0->valor();
      f.DtbHasta0->setValue(QDate(2026, 1, 31));
      // This second limit decides what still counts as pending. A January item reconciled on 10
      // February is settled, while one reconciled on 5 March is still pending. The SQL writes both
      // limits as the day after: < 2026-02-01 and < 2026-03-01.
      f.DtbHasta11->setValue(QDate(2026, 2, 28));
      f.CheckAux[10]->setChecked(true);
      // By registration date, as the entries the test sums are dated.
      f.Op_FechaReg->setChecked(true);
      EXPECT_EQ(f.Check[0]->text(), QStringLiteral("Fecha Registro"));
      QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("CmdAceptar")), Qt::LeftButton);
    }, pruebas::AlTerminar::Dejar);
  }
};

// Task 110: the dialog proposes the statement's balance at the end of the
// period, the edited balance reaches the report as typed, and the final
// line is the book balance plus and minus the pending items.
TEST_F(ConciliacionListados, Tarea110SaldoEditadoYSaldoConciliadoCuadra) {
  pruebas::GuionInteraccion guion;
  // The directory is deleted with its contents when dir goes out of scope, so the PDF has to be
  // read before the test ends.
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("saldos.pdf"));
  QString desde, propuesto, etiqueta;
  guion->guionesModales.push_back(filtroRentasGenerales(&desde));
  // The cast is unchecked and relies on this script being second in the queue, after the filter.
  guion->guionesModales.push_back([&](QDialog& d) {
    auto& s = static_cast<frmSaldoInicial&>(d);
    s.show();
    // Taken before setValue, which would replace the proposed balance with the typed one.
    propuesto = s.NbxSaldo->Value().aTexto(2);
    etiqueta = s.lblLabels1->text();
    // Differs from the proposed 16302110.63, so finding 16.300.000,50 in the PDF shows that the
    // edit was used.
    s.NbxSaldo->setValue(dec(QStringLiteral("16300000.5")));
    QTest::mouseClick(s.findChild<QPushButton*>(QStringLiteral("CmdAceptar")), Qt::LeftButton);
    return d.result();
  });
  guion->respuestasMensaje = {plataforma::RespSi};
  guion->guionesModales.push_back(guardarVista(pdf));
  CodFormularioActual = QStringLiteral("110");
  Despachador::Despachar(110);

  EXPECT_FALSE(HuboErrorReporte()) << TextoErrorReporte().toStdString();
  // The period starts at the account's first movement or the year's first
  // open day, whichever is earlier.
  EXPECT_EQ(desde, sql(QStringLiteral("SELECT to_char(owner_nalvo.QMB_FechaPrimerMovCuenta('9430815/8'), 'DD/MM/YYYY')")));
  EXPECT_EQ(propuesto, QStringLiteral("16302110.63"));
  EXPECT_EQ(etiqueta, QStringLiteral("Saldo a la Fecha 31/01/2026 :"));
  // Stops the test here if there is no message, since first() needs a non-empty list.
  ASSERT_EQ(guion->textos().size(), 1) << guion->textos().join(u'|').toStdString();
  // The question must quote the number of detail rows, so the three total rows are left out of the
  // count.
  EXPECT_TRUE(guion->textos().first().contains(sql(QStringLiteral(
      "SELECT count(*) FROM owner_nalvo.tmp_qmb_saldos_conciliacion WHERE usuario = 1 AND tipo_item NOT IN "
      "('TOTMAS','TOTMEN','TOTFIN')"))));
  const QString texto = pruebas::textoPdf(pdf);
  pruebas::conservar(pdf, QStringLiteral("saldos_conciliacion.pdf"));
  EXPECT_TRUE(texto.contains(QStringLiteral("16.300.000,50"))) << texto.toStdString();

  // The book from the entries of January; the pending items from the
  // statement lines and the vouchers not reconciled by 28 February.
  const auto libro = dec(sql(QStringLiteral(
      "SELECT sum(importe_debe - importe_haber) FROM owner_nalvo.asientos_reng r JOIN owner_nalvo.asientos a "
      "USING (ejercicio, asiento) WHERE r.cuenta = '111210001' AND a.fech_asien < '2026-02-01'")));
  // There is no lower date, so older pending lines count too. The coalesce matters: with a null
  // state and a null fecha_concilia the condition would be null and the line would drop out of the
  // sum.
  const auto lineas = dec(sql(QStringLiteral(
      "SELECT sum(m.credito - m.debito) FROM owner_nalvo.qmb_resumenes_bancarios_mov m JOIN "
      "owner_nalvo.qmb_resumenes_bancarios r USING (numero) WHERE r.cuenta_ban = '9430815/8' AND m.fecha < "
      "'2026-02-01' AND NOT (coalesce(m.estado, 'N') IN ('A', 'M') AND m.fecha_concilia < '2026-03-01')")));
  // The sign is the reverse of the book's: a payment of 200 already taken from the book but still
  // pending is added back.
  const auto comprobantes = dec(sql(QStringLiteral(
      "SELECT sum(egreso - ingreso) FROM owner_nalvo.qmb_vis_movimientos_banco WHERE cuenta = '111210001' AND "
      "fecha < '2026-02-01' AND confirmado = 'S' AND origen_tipo <> 'APERT' AND NOT (coalesce(conciliado, 'N') "
      "IN ('A', 'M') AND fecha_concilia < '2026-03-01')")));
  // The queries already carry the signs, so a plain sum is enough: book 1000, pending bank credit
  // 50 and pending payment 200 give 1250.
  const plataforma::Decimal esperado = libro + lineas + comprobantes;
  // Stays on the line of the label and takes its first amount with two decimals. A date such as
  // 31/01/2026 is passed over because it has no comma.
  static const QRegularExpression fin(QStringLiteral("Saldo conciliado[^\\n]*?([\\d.]+,\\d\\d)"));
  const auto m = fin.match(texto);
  ASSERT_TRUE(m.hasMatch()) << texto.toStdString();
  EXPECT_EQ(importePdf(m.captured(1)), esperado) << texto.toStdString();
}

// Cancelling the balance dialog runs nothing; the summary prints without
// asking.
TEST_F(ConciliacionListados, DialogoCanceladoNoCorreYElResumenNoPregunta) {
  // Rows left by an earlier run for user 1 would spoil the count of 0 that proves nothing ran.
  ASSERT_TRUE(ConexionPrincipal->ejecutar(QStringLiteral("DELETE FROM owner_nalvo.tmp_qmb_saldos_conciliacion WHERE usuario = 1")));
  {
    // The inner scope ends this script before the summary starts its own, so messages and queued
    // windows don't mix.
    pruebas::GuionInteraccion guion;
    guion->guionesModales.push_back(filtroRentasGenerales(nullptr));
    guion->guionesModales.push_back([](QDialog& d) {
      d.show();
      QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("CmdCancelar")), Qt::LeftButton);
      return d.result();
    });
    CodFormularioActual = QStringLiteral("110");
    Despachador::Despachar(110);
    EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(u'|').toStdString();
    EXPECT_EQ(sql(QStringLiteral("SELECT count(*) FROM owner_nalvo.tmp_qmb_saldos_conciliacion WHERE usuario = 1")),
              QStringLiteral("0"));
  }
  pruebas::GuionInteraccion guion;
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("resumen.pdf"));
  guion->guionesModales.push_back(filtroRentasGenerales(nullptr));
  // Accepts without touching the balance, so the summary must print the proposed amount,
  // 16.302.110,63.
  guion->guionesModales.push_back([](QDialog& d) {
    d.show();
    QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("CmdAceptar")), Qt::LeftButton);
    return d.result();
  });
  guion->guionesModales.push_back(guardarVista(pdf));
  CodFormularioActual = QStringLiteral("129");
  Despachador::Despachar(129);
  EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(u'|').toStdString();
  const QString texto = pruebas::textoPdf(pdf);
  pruebas::conservar(pdf, QStringLiteral("resumen_saldos_conciliacion.pdf"));
  EXPECT_TRUE(texto.contains(QStringLiteral("Resumen de Saldos de la Conciliación Bancaria"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("16.302.110,63"))) << texto.toStdString();
}

// Task 109: "Conciliado Manual" lists only the statement lines in state M.
TEST_F(ConciliacionListados, Tarea109PorEstadoManual) {
  pruebas::GuionInteraccion guion;
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("consulta.pdf"));
  QPointer<frmFiltroListadoResumenBancario> filtro;
  // Clicking CmdFiltrar opens the filter inside this script, so the next one in the queue runs
  // before the click returns. CmdImprimir then leads to the question and the preview in the same
  // way.
  guion->guionesModales.push_back([&](QDialog& d) {
    auto& v = static_cast<frmRptGenerico&>(d);
    filtro = qobject_cast<frmFiltroListadoResumenBancario*>(v.FormFiltroImpresion.data());
    EXPECT_TRUE(filtro);
    v.show();
    QTest::mouseClick(v.CmdFiltrar, Qt::LeftButton);
    QTest::mouseClick(v.CmdImprimir, Qt::LeftButton);
    QTest::keyClick(&v, Qt::Key_Escape);
    return d.result();
  });
  guion->guionesModales.push_back([&](QDialog& d) {
    d.show();
    filtro->DtbDesdeAux6->setValue(QDate(2026, 1, 1));
    // The same range as the SQL below, which ends before 1 April.
    filtro->DtbHastaAux6->setValue(QDate(2026, 3, 31));
    filtro->Check[5]->setChecked(true);
    filtro->CboDesde5->setCurrentIndex(1);
    QTest::mouseClick(filtro->findChild<QPushButton*>(QStringLiteral("CmdAceptar")), Qt::LeftButton);
    return d.result();
  });
  guion->respuestasMensaje = {plataforma::RespSi};
  guion->guionesModales.push_back(guardarVista(pdf));
  CodFormularioActual = QStringLiteral("109");
  Despachador::Despachar(109);

  EXPECT_FALSE(HuboErrorReporte()) << TextoErrorReporte().toStdString();
  const QString manuales = sql(QStringLiteral(
      "SELECT count(*) FROM owner_nalvo.qmb_resumenes_bancarios_mov WHERE estado = 'M' AND fecha >= '2026-01-01' "
      "AND fecha < '2026-04-01'"));
  // With no manual lines in the demo, an empty listing would match the count and prove nothing.
  ASSERT_NE(manuales, QStringLiteral("0"));
  ASSERT_EQ(guion->textos().size(), 1) << guion->textos().join(u'|').toStdString();
  EXPECT_TRUE(guion->textos().first().contains(manuales)) << guion->textos().first().toStdString();
  const QString texto = pruebas::textoPdf(pdf);
  pruebas::conservar(pdf, QStringLiteral("consulta_conciliacion.pdf"));
  // Counts only lines that start with number/number and a space and end with the state, so a
  // heading naming the state is not counted. A leading date such as 05/01/2026 fails, as a slash
  // follows its second number.
  static const QRegularExpression fila(QStringLiteral("(?m)^\\s*\\d+/\\d+\\s.*Conciliado Manual\\s*$"));
  int filas = 0;
  for (auto it = fila.globalMatch(texto); it.hasNext(); it.next()) ++filas;
  EXPECT_EQ(QString::number(filas), manuales) << texto.toStdString();
  EXPECT_FALSE(texto.contains(QStringLiteral("No Conciliado"))) << texto.toStdString();
  EXPECT_FALSE(texto.contains(QStringLiteral("Conciliado Automático"))) << texto.toStdString();
}

}  // namespace
