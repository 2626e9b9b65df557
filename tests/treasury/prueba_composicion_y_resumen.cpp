// The composition of the cash balance (task 154) and the daily movements
// summary (task 197) of the demo municipality from the menu: the printed
// totals against the SQL sums of the same movements, a closing entry left
// out when asked, the deposits still to confirm, dates of another year, a
// routine that fails and an empty day while another clerk has rows.

#include "treasury/BaseLibros.h"

#include "access/Despachador.h"
#include "controls/DateTimeBox.h"
#include "controls/MyTextBox.h"
#include "platform/Decimal.h"
#include "startup/Globales.h"
#include "treasury/listings/FrmFiltroResumenMovDiarios.h"
#include "treasury/listings/frmFiltroCompoSaldoCaja.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using Func_NalvoImpresion::HuboErrorReporte;
using Func_NalvoImpresion::TextoErrorReporte;

namespace {

// Each test drives a task through its menu entry: composicion() and resumen() queue one script for
// the filter window and one for the preview, dispatch the task and hand back the PDF's text.
// cajaAl() and movimientosDelDia() work out the same figures straight from the ledger tables, so
// the report is checked against the movements and not against its own work table.
class ComposicionYResumen : public pruebas::BaseLibros {
 protected:
  static QString admin(const QString& s) { return pruebas::valorSQL(base->admin(), s); }
  // The COMMIT runs only if the statement succeeded, and it makes the rows visible to the
  // program's own connection. ASSERT_TRUE leaves just this function, so a caller goes on after a
  // failure, with the test already marked as failed.
  static void ejecutarAdmin(const QString& s) {
    ASSERT_TRUE(base->admin().ejecutar(s) && base->admin().ejecutar(QStringLiteral("COMMIT")))
        << base->admin().ultimoError().mensaje.toStdString();
  }
  // A closing entry that takes 1,000.00 out of the cash on 10 February.
  static void asientoDeCierre() {
    // One statement does it all: n takes the next free entry number, c writes the heading and
    // returns that number, and the outer INSERT writes two lines that balance, 1,000.00 credited
    // to cash account 111100000 and 1,000.00 debited to account 0. The CIERR reference is what
    // marks the entry as a closing one, and cajaAl() filters on it.
    ejecutarAdmin(QStringLiteral(
        "WITH n AS (SELECT max(asiento) + 1 AS a FROM owner_nalvo.asientos WHERE ejercicio = 2026), "
        "c AS (INSERT INTO owner_nalvo.asientos (ejercicio, asiento, fech_asien, encabezado, est_asien, tipo_asien) "
        "SELECT 2026, a, '2026-02-10', 'Cierre de prueba de la caja', 'C', 'A' FROM n RETURNING asiento) "
        "INSERT INTO owner_nalvo.asientos_reng (ejercicio, asiento, asiento_reng, cuenta, importe_debe, importe_haber, "
        "tipo_ref, nro_ref) SELECT 2026, c.asiento, x.r, x.cuenta, x.debe, x.haber, 'CIERR', '1' FROM c, (VALUES "
        "(1, '111100000', 0, 1000.00), (2, '0', 1000.00, 0)) x(r, cuenta, debe, haber)"));
  }
  // The cash accounts' closed entries up to a day (inclusive).
  static plataforma::Decimal cajaAl(const QString& dia, bool sinCierre) {
    // The upper bound is "before the next day", so for 2026-02-15 an entry stamped at any hour of
    // the 15th still counts. The inner coalesce matters because a NULL tipo_ref compared with
    // 'CIERR' gives NULL, and ordinary lines without a reference would drop out of the sum. The
    // outer one turns no lines at all into 0.
    return dec(admin(QStringLiteral(
        "SELECT coalesce(sum(r.importe_debe - r.importe_haber), 0) FROM owner_nalvo.asientos_reng r JOIN "
        "owner_nalvo.asientos a USING (ejercicio, asiento) WHERE r.ejercicio = 2026 AND r.cuenta LIKE '1111%' "
        "AND a.est_asien = 'C' AND a.fech_asien < DATE '%1' + 1 %2")
                       .arg(dia, sinCierre ? QStringLiteral("AND coalesce(r.tipo_ref, '') <> 'CIERR'") : QString())));
  }
  // Task 154 up to `hasta`; the PDF's text, empty when nothing printed.
  static QString composicion(const QDate& hasta, bool sintetico, bool excluir, pruebas::GuionInteraccion& guion,
                             const QString& pdf) {
    // The script runs later, inside Despachar, so it captures its values by copy. The cast is
    // unchecked: this must be the first script in the queue and the filter the first window to
    // open.
    guion->guionesModales.push_back([=](QDialog& d) {
      auto& f = static_cast<frmFiltroCompoSaldoCaja&>(d);
      f.show();
      EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Filtro Composición del Saldo de Caja"));
      EXPECT_EQ(f.MtbDesde0->Text(), QStringLiteral("2026"));
      // The start date is fixed at the first day of the fiscal year, so a run can vary only in its
      // end date.
      EXPECT_EQ(f.DtbDesde1->Value(), QDate(2026, 1, 1));
      EXPECT_FALSE(f.DtbDesde1->isEnabled());
      EXPECT_TRUE(f.DtbFechaHasta()->isEnabled());
      f.DtbFechaHasta()->setValue(hasta);
      f.CheckAux[2]->setChecked(sintetico);
      f.CheckExcluir->setChecked(excluir);
      QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("CmdAceptar")), Qt::LeftButton);
      // A refused date leaves the window open: the clerk gives up.
      if (f.isVisible()) d.reject();
      return d.result();
    });
    // Queued second because the preview opens after the filter. When the filter is refused or the
    // routine fails, this script stays in the queue, which ResumenQueFalla counts on.
    guion->guionesModales.push_back(guardarVista(pdf));
    CodFormularioActual = QStringLiteral("154");
    Despachador::Despachar(154);
    EXPECT_FALSE(HuboErrorReporte()) << TextoErrorReporte().toStdString();
    // A missing file is how the caller learns that nothing was printed, so each run needs a path
    // where no earlier PDF exists.
    return QFile::exists(pdf) ? pruebas::textoPdf(pdf) : QString();
  }

  // The defaults match the state in which the filter opens, so giving only a day, as in
  // {QDate(2026, 3, 15)}, asks for the register date, no deposits and the currency shown.
  struct Resumen {
    QDate dia;
    bool documento = false, depositos = false, moneda = true;
  };
  // Task 197 for a day; the PDF's text, empty when nothing printed.
  static QString resumen(const Resumen& r, pruebas::GuionInteraccion& guion, const QString& pdf) {
    guion->guionesModales.push_back([r](QDialog& d) {
      auto& f = static_cast<FrmFiltroResumenMovDiarios&>(d);
      f.show();
      EXPECT_EQ(f.MtbDesde0->Text(), QStringLiteral("2026"));
      EXPECT_FALSE(f.Check[0]->isEnabled());
      EXPECT_TRUE(f.CheckAux[2]->isChecked());
      EXPECT_EQ(f.CboDesde2->currentIndex(), 0);
      EXPECT_TRUE(f.CheckAux[4]->isChecked());
      EXPECT_FALSE(f.CheckAux[3]->isChecked());
      f.DtbDesde1->setValue(r.dia);
      // Index 0 selects by register date and index 1 by document date, the same choice
      // movimientosDelDia() makes between m.fecha and m.fecha_doc.
      f.CboDesde2->setCurrentIndex(r.documento ? 1 : 0);
      f.CheckAux[3]->setChecked(r.depositos);
      f.CheckAux[4]->setChecked(r.moneda);
      QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("CmdAceptar")), Qt::LeftButton);
      if (f.isVisible()) d.reject();
      return d.result();
    });
    guion->guionesModales.push_back(guardarVista(pdf));
    CodFormularioActual = QStringLiteral("197");
    Despachador::Despachar(197);
    EXPECT_FALSE(HuboErrorReporte()) << TextoErrorReporte().toStdString();
    return QFile::exists(pdf) ? pruebas::textoPdf(pdf) : QString();
  }
  // The day's movements of the cash accounts (closed entries) and of the
  // bank accounts (confirmed), with the deposits to confirm when asked:
  // "ingresos|egresos|cantidad".
  static QString movimientosDelDia(const Resumen& r) {
    // UNION ALL is needed because a plain UNION would merge two movements of equal amounts and
    // lower both sums and the count. Accounts under 1111 are kept out of the bank branch so that
    // cash is not counted twice. The kind of date affects the bank branch alone: cash goes by the
    // entry's date, and deposits by document date, or fecha where that is NULL. A day without
    // movements yields NULL, not "0|0|0", so ask only for days that have some.
    const QString dia = r.dia.toString(Qt::ISODate);
    return admin(QStringLiteral(
        "SELECT sum(i) || '|' || sum(e) || '|' || count(*) FROM ("
        " SELECT r.importe_debe i, r.importe_haber e FROM owner_nalvo.asientos_reng r JOIN owner_nalvo.asientos a"
        " USING (ejercicio, asiento) WHERE r.ejercicio = 2026 AND r.cuenta LIKE '1111%' AND a.est_asien = 'C'"
        " AND CAST(a.fech_asien AS date) = '%1'"
        " UNION ALL SELECT m.ingreso, m.egreso FROM owner_nalvo.qmb_vis_movimientos_banco m JOIN owner_nalvo.lup_cuentas l"
        " USING (ejercicio, cuenta) WHERE m.ejercicio = 2026 AND m.confirmado = 'S' AND l.cuenta NOT LIKE '1111%'"
        " AND l.cta_fisica = 'S' AND l.cta_banco = 'S' AND CAST(%2 AS date) = '%1'"
        " UNION ALL SELECT d.monto_dep, 0 FROM owner_nalvo.qmb_vis_depositos d WHERE %3 AND d.ejercicio = 2026"
        " AND d.estado_origen <> 'C' AND CAST(coalesce(d.fecha_doc, d.fecha) AS date) = '%1') x")
                     .arg(dia, r.documento ? QStringLiteral("m.fecha_doc") : QStringLiteral("m.fecha"),
                          r.depositos ? QStringLiteral("true") : QStringLiteral("false")));
  }
};

TEST_F(ComposicionYResumen, Tarea154SaldoDeCajaDetalladoSinteticoYSinCierre) {
  // Written once, before the loop, and dated within the period up to 15 February, so the three
  // cases differ only in how the report treats it.
  asientoDeCierre();
  // The capture takes an amount in local format, such as -1.234,56. The date in the pattern must
  // agree with the one passed to composicion() below.
  static const QRegularExpression total(QStringLiteral("Saldo de caja al 15/02/2026\\s+(-?[\\d.]+,\\d\\d)"));
  const struct {
    bool sintetico, excluir;
  } casos[] = {{false, true}, {true, true}, {false, false}};
  for (const auto& c : casos) {
    // The trace number encodes the case: 1 is detailed without closing, 11 is summary without
    // closing and 0 is detailed with closing.
    SCOPED_TRACE(c.sintetico * 10 + c.excluir);
    pruebas::GuionInteraccion guion;
    // A fresh script queue and folder for each case keep an unused script or an old PDF from
    // passing as this case's result.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("compo.pdf"));
    const QString texto = composicion(QDate(2026, 2, 15), c.sintetico, c.excluir, guion, pdf);
    pruebas::conservar(pdf, QStringLiteral("composicion_%1%2.pdf").arg(c.sintetico).arg(c.excluir));
    EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(u'|').toStdString();
    const auto m = total.match(texto);
    ASSERT_TRUE(m.hasMatch()) << texto.toStdString();
    EXPECT_EQ(importePdf(m.captured(1)), cajaAl(QStringLiteral("2026-02-15"), c.excluir)) << texto.toStdString();
    // The entry's own text needs both the detail and the closing entries, so it is expected only
    // in the third case. The closing total below depends on the exclusion alone.
    EXPECT_EQ(texto.contains(QStringLiteral("Cierre de prueba")), !c.excluir && !c.sintetico) << texto.toStdString();
    EXPECT_EQ(texto.contains(QStringLiteral("Total cierre")), !c.excluir) << texto.toStdString();
    EXPECT_EQ(texto.contains(QStringLiteral("DIN 3")), !c.sintetico) << texto.toStdString();
    EXPECT_TRUE(formulas().contains(c.excluir ? QStringLiteral("filtro1= 'Filtro aplicado:  Excluye Movimientos de Cierre'")
                                              : QStringLiteral("filtro1= 'Filtro aplicado:  Incluye Movimientos de Cierre'")))
        << formulas().join(u'|').toStdString();
    EXPECT_TRUE(formulas().contains(c.sintetico ? QStringLiteral("reporteDetallado= 'no'")
                                                : QStringLiteral("reporteDetallado= 'si'")));
  }
  // A date of another year runs nothing.
  ASSERT_TRUE(ConexionPrincipal->ejecutar(QStringLiteral("DELETE FROM owner_nalvo.qmb_tmp_composicion_saldo_caja WHERE usuario = 1")));
  // The cases above leave rows in the work table. They are deleted and committed first, so that
  // the zero count read through the admin connection shows that the refused date never reached the
  // routine.
  ASSERT_TRUE(ConexionPrincipal->ejecutar(QStringLiteral("COMMIT")));
  pruebas::GuionInteraccion guion;
  QTemporaryDir dir;
  EXPECT_EQ(composicion(QDate(2025, 12, 31), false, true, guion, dir.filePath(QStringLiteral("x.pdf"))), QString());
  EXPECT_EQ(guion->textos(), QStringList{QStringLiteral("La fecha no corresponde al ejercicio.")});
  EXPECT_EQ(admin(QStringLiteral("SELECT count(*) FROM owner_nalvo.qmb_tmp_composicion_saldo_caja")), QStringLiteral("0"));
}

TEST_F(ComposicionYResumen, Tarea197TotalesDelDiaContraLosMovimientos) {
  const struct {
    Resumen r;
    const char* formula;
  } casos[] = {
      {{QDate(2026, 1, 20), false, false, true}, "Fecha de registro:20/01/2026"},
      {{QDate(2026, 1, 23), true, false, false}, "Fecha del Documento:23/01/2026"},
      {{QDate(2026, 1, 27), true, true, false}, "Fecha del Documento:27/01/2026"},
  };
  // The \S+ stands for the accented letter of "día", however the PDF's text renders it, and [^\n]
  // keeps the match on one line. The groups are count, income, expense and balance; only the
  // balance may carry a minus sign.
  static const QRegularExpression total(
      QStringLiteral("Total del d\\S+a[^\\n]*?(\\d+)\\s+([\\d.]+,\\d\\d)\\s+([\\d.]+,\\d\\d)\\s+(-?[\\d.]+,\\d\\d)"));
  for (const auto& c : casos) {
    SCOPED_TRACE(c.formula);
    pruebas::GuionInteraccion guion;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("resumen.pdf"));
    const QString texto = resumen(c.r, guion, pdf);
    pruebas::conservar(pdf, QStringLiteral("resumen_diario_%1.pdf").arg(c.r.dia.day()));
    EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(u'|').toStdString();
    const QStringList esperado = movimientosDelDia(c.r).split(u'|');
    // Fatal, because the checks below index all three parts.
    ASSERT_EQ(esperado.size(), 3);
    const auto m = total.match(texto);
    ASSERT_TRUE(m.hasMatch()) << texto.toStdString();
    EXPECT_EQ(m.captured(1), esperado[2]) << texto.toStdString();
    EXPECT_EQ(importePdf(m.captured(2)), dec(esperado[0])) << texto.toStdString();
    EXPECT_EQ(importePdf(m.captured(3)), dec(esperado[1])) << texto.toStdString();
    // The balance printed on this line is the day's income less its expense, with no opening
    // balance carried in.
    EXPECT_EQ(importePdf(m.captured(4)), dec(esperado[0]) - dec(esperado[1]));
    EXPECT_TRUE(texto.contains(QString::fromLatin1(c.formula))) << texto.toStdString();
    EXPECT_EQ(texto.contains(QStringLiteral("Moneda: Pesos")), c.r.moneda) << texto.toStdString();
    // (the PDF's text joins "fi" into one glyph)
    EXPECT_EQ(texto.contains(QString::fromUtf8("DEPC Depósitos a con")), c.r.depositos) << texto.toStdString();
    EXPECT_TRUE(formulas().contains(c.r.depositos ? QString::fromUtf8("Filtro1= 'Incluye Depósitos a Confirmar'")
                                                  : QString::fromUtf8("Filtro1= 'No Incluye Depósitos a Confirmar'")))
        << formulas().join(u'|').toStdString();
  }
}

TEST_F(ComposicionYResumen, Tarea197FechasYTipoDeFechaYDiaVacio) {
  // Another clerk's rows do not make this clerk's empty day worth printing.
  ejecutarAdmin(QStringLiteral(
      "INSERT INTO owner_nalvo.tmp_qmb_resumen_mov_diarios (usuario, ejercicio, fecha, orden, ingreso, egreso, saldo) "
      "VALUES (999, 2026, '2026-03-15', 20, 10, 0, 10)"));
  {
    pruebas::GuionInteraccion guion;
    // Answers the message that there are no records; No declines to go on, and no PDF may result.
    guion->respuestasMensaje = {plataforma::RespNo};
    QTemporaryDir dir;
    EXPECT_EQ(resumen({QDate(2026, 3, 15)}, guion, dir.filePath(QStringLiteral("vacio.pdf"))), QString());
    ASSERT_EQ(guion->textos().size(), 1);
    EXPECT_TRUE(guion->textos().first().startsWith(QStringLiteral("No existen registros"))) << guion->textos().first().toStdString();
  }
  // A day of another year, and the kind of date left out: nothing runs.
  const QString antes = admin(QStringLiteral("SELECT count(*) || '/' || min(fecha) FROM owner_nalvo.tmp_qmb_resumen_mov_diarios WHERE usuario = 1"));
  {
    pruebas::GuionInteraccion guion;
    QTemporaryDir dir;
    EXPECT_EQ(resumen({QDate(2025, 12, 31)}, guion, dir.filePath(QStringLiteral("x.pdf"))), QString());
    EXPECT_EQ(guion->textos(), QStringList{QStringLiteral("La fecha no corresponde al ejercicio.")});
  }
  {
    pruebas::GuionInteraccion guion;
    // The window is scripted by hand here because resumen() expects the kind of date to stay
    // ticked. No preview script is queued, since none should open.
    guion->guionesModales.push_back([](QDialog& d) {
      auto& f = static_cast<FrmFiltroResumenMovDiarios&>(d);
      f.show();
      f.DtbDesde1->setValue(QDate(2026, 1, 20));
      // The box starts ticked, so this click clears it, and the combo is disabled and left without
      // a selection.
      tildar(f.CheckAux[2]);
      EXPECT_FALSE(f.CboDesde2->isEnabled());
      EXPECT_EQ(f.CboDesde2->currentIndex(), -1);
      QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("CmdAceptar")), Qt::LeftButton);
      // The refused Accept keeps the window open and puts the kind of date back to its starting
      // state: ticked, enabled and on the first choice. The script must then reject the window
      // itself to end the dialog.
      EXPECT_TRUE(f.isVisible());
      EXPECT_TRUE(f.CheckAux[2]->isChecked());
      EXPECT_TRUE(f.CboDesde2->isEnabled());
      EXPECT_EQ(f.CboDesde2->currentIndex(), 0);
      d.reject();
      return d.result();
    });
    CodFormularioActual = QStringLiteral("197");
    Despachador::Despachar(197);
    EXPECT_EQ(guion->textos(), QStringList{QStringLiteral("Debe ingresar el tipo de fecha")});
  }
  // Count and earliest date together act as a fingerprint of this clerk's rows: a run for 20
  // January would have changed it.
  EXPECT_EQ(admin(QStringLiteral("SELECT count(*) || '/' || min(fecha) FROM owner_nalvo.tmp_qmb_resumen_mov_diarios WHERE usuario = 1")),
            antes);
}

// A routine that fails: its error is shown, the transaction rolled back and
// nothing printed, not even the rows of the clerk's earlier run.
class ResumenQueFalla : public ComposicionYResumen {};

TEST_F(ResumenQueFalla, ElErrorDetieneLaImpresion) {
  // PostgreSQL identifies a procedure by its name and argument types, so these signatures must
  // match the real ones. With other types, CREATE OR REPLACE would add an overload and the working
  // routine would still be called.
  for (const char* rutina : {"QMB_RESUMEN_MOV_DIARIOS(p_ejercicio numeric, p_usuario numeric, p_dia date, "
                             "p_depositos text, p_tipo_fecha text, p_por_moneda text)",
                             "qmb_gen_composicion_saldo_caja(p_usuario numeric, p_ejercicio numeric, p_desde date, "
                             "p_hasta date, p_excluir_cierre text, p_incluir_apertura text)"}) {
    ejecutarAdmin(QStringLiteral("CREATE OR REPLACE PROCEDURE owner_nalvo.%1 LANGUAGE plpgsql AS $$ BEGIN "
                                 "RAISE EXCEPTION 'fallo de prueba'; END $$")
                      .arg(QLatin1String(rutina)));
  }
  // The leftover row belongs to the same clerk and the same day that task 197 is about to ask for,
  // so a program that printed despite the error would find something to show.
  ejecutarAdmin(QStringLiteral(
      "INSERT INTO owner_nalvo.tmp_qmb_resumen_mov_diarios (usuario, ejercicio, fecha, orden, ingreso, egreso, saldo) "
      "VALUES (1, 2026, '2026-01-20', 20, 10, 0, 10)"));
  for (int tarea : {197, 154}) {
    SCOPED_TRACE(tarea);
    pruebas::GuionInteraccion guion;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("x.pdf"));
    const QString texto = tarea == 197 ? resumen({QDate(2026, 1, 20)}, guion, pdf)
                                       : composicion(QDate(2026, 1, 20), false, false, guion, pdf);
    EXPECT_EQ(texto, QString());
    // Two scripts were queued and the filter used one. A count of 0 would mean the preview opened,
    // and 2 that not even the filter did.
    EXPECT_EQ(guion->guionesModales.size(), 1u);  // the preview never opened
    ASSERT_FALSE(guion->textos().isEmpty());
    EXPECT_TRUE(guion->textos().join(u'|').contains(QStringLiteral("fallo de prueba"))) << guion->textos().join(u'|').toStdString();
  }
}

}  // namespace
