// The cash book of the demo municipality from the menu (task 179): the
// closing balance of a day, analytic and synthetic, against the entries of
// the treasury's cash and bank accounts; an empty day asks 180; a date of
// another year runs nothing. The daily cash reports (tasks 139 and 172):
// the day's total against their views.

#include "treasury/BaseLibros.h"

#include "access/Despachador.h"
#include "controls/DateTimeBox.h"
#include "controls/MyTextBox.h"
#include "platform/Decimal.h"
#include "startup/Globales.h"
#include "treasury/common/LanzadoresTesoreria.h"
#include "treasury/listings/TareasListados.h"
#include "treasury/listings/frmFiltroLibroCaja.h"
#include "treasury/listings/frmFiltroSaldosQuimbalda.h"
#include "treasury/listings/frmPDCI.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using Func_NalvoImpresion::HuboErrorReporte;
using Func_NalvoImpresion::RptActivo;
using Func_NalvoImpresion::TextoErrorReporte;

namespace {

// Drives treasury reports from the menu dispatcher and compares the amounts in the exported PDFs
// with sums taken straight from the accounting entries. Scripts queued on the interaction object
// stand in for the user: the first fills and accepts the filter window, the next exports the
// preview, so they must be queued in that order before dispatching. The PDF's text is then matched
// against a regular expression for its total line. Two tests skip the windows and call the
// database routines directly, to check the carried-forward balance and the separation of users.
// The tests share the main connection, the current form code and the work tables, so leftovers
// matter where rows are counted.
class LibroCaja : public pruebas::BaseLibros {
 protected:
  // The treasury accounts' entries up to a date (exclusive).
  static plataforma::Decimal saldoAl(const QString& fecha) {
    // Debits minus credits over non-totalling accounts that are either cash (1111 prefix) or
    // physical bank accounts with a bank code. The entry's state is not looked at here. The date
    // is compared with strict less-than, so the closing balance of 21 January is asked for as
    // 2026-01-22, which takes in entries at any hour of the 21st. With no entries the result is 0,
    // not null.
    return dec(sql(QStringLiteral(
        "SELECT coalesce(sum(r.importe_debe - r.importe_haber), 0) FROM owner_nalvo.asientos_reng r JOIN "
        "owner_nalvo.asientos a USING (ejercicio, asiento) JOIN owner_nalvo.lup_cuentas l USING (ejercicio, cuenta) "
        "WHERE r.ejercicio = 2026 AND l.totalizadora = 'N' AND (l.cuenta LIKE '1111%' OR (l.cta_fisica = 'S' AND "
        "l.cta_banco = 'S' AND l.cod_banco IS NOT NULL)) AND a.fech_asien < '%1'")
                           .arg(fecha)));
  }
  // Task 179 for one day; the PDF's text, or empty when nothing printed.
  static QString imprimir(const QDate& dia, bool sintetico, pruebas::GuionInteraccion& guion, const QString& pdf) {
    // The cast is unchecked, so this script must meet the filter window first; queued after the
    // preview's script it would treat another dialog as the filter.
    guion->guionesModales.push_back([dia, sintetico](QDialog& d) {
      auto& f = static_cast<frmFiltroLibroCaja&>(d);
      f.show();
      EXPECT_EQ(f.MtbDesde0->Text(), QStringLiteral("2026"));
      EXPECT_FALSE(f.Check[1]->isEnabled());
      // Both ends get the same day, so the book covers that day alone and its opening balance is
      // the balance at the previous day's close.
      f.DtbDesde1->setValue(dia);
      f.DtbDesde2->setValue(dia);
      f.CheckAux[3]->setChecked(sintetico);
      f.CheckExcluir->setChecked(true);
      QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("CmdAceptar")), Qt::LeftButton);
      return d.result();
    });
    guion->guionesModales.push_back(guardarVista(pdf));
    CodFormularioActual = QStringLiteral("179");
    Despachador::Despachar(179);
    EXPECT_FALSE(HuboErrorReporte()) << TextoErrorReporte().toStdString();
    // The preview's script is what writes the file, so when the report stops before the preview
    // there is no PDF, and callers see an empty string.
    return QFile::exists(pdf) ? pruebas::textoPdf(pdf) : QString();
  }
};

TEST_F(LibroCaja, Tarea179SaldoFinalDelDiaAnaliticoYSintetico) {
  // 21 January: cancellation 5 paid, a retention cheque replaced.
  const plataforma::Decimal esperado = saldoAl(QStringLiteral("2026-01-22"));
  // The limit is exclusive, so passing the day itself gives its opening balance.
  const plataforma::Decimal anterior = saldoAl(QStringLiteral("2026-01-21"));
  // The day must have a net movement. If opening and closing were equal, a report that ignored the
  // day's entries would still pass.
  ASSERT_NE(esperado, anterior);
  // The loose start of the second word accepts whatever the PDF extraction yields for the letters
  // before "nal", such as a ligature. The three groups are used below as the day's debits, its
  // credits and the closing balance.
  static const QRegularExpression fin(QStringLiteral("Saldo \\S*nal\\s+([\\d.,-]+)\\s+([\\d.,-]+)\\s+([\\d.,-]+)"));
  for (bool sintetico : {false, true}) {
    SCOPED_TRACE(sintetico);
    pruebas::GuionInteraccion guion;
    // A fresh directory for each mode, so the file test in imprimir cannot find the PDF of the
    // previous pass.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("caja.pdf"));
    const QString texto = imprimir(QDate(2026, 1, 21), sintetico, guion, pdf);
    pruebas::conservar(pdf, sintetico ? QStringLiteral("libro_caja_sintetico.pdf") : QStringLiteral("libro_caja.pdf"));
    EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(u'|').toStdString();
    // This legend goes with the exclusion box that imprimir ticks.
    EXPECT_TRUE(texto.contains(QStringLiteral("Excluye Movimientos de Cierre"))) << texto.toStdString();
    const auto m = fin.match(texto);
    ASSERT_TRUE(m.hasMatch()) << texto.toStdString();
    auto importe = [&](int i) { return importePdf(m.captured(i)); };
    EXPECT_EQ(importe(3), esperado) << texto.toStdString();
    // Ties the other two columns to the balance: opening plus debits minus credits must give the
    // same closing figure, so a wrong column shows up even when the final balance is right.
    EXPECT_EQ(anterior + importe(1) - importe(2), esperado);
  }
}

TEST_F(LibroCaja, DiaVacioPregunta180YOtroEjercicioNoCorre) {
  {
    pruebas::GuionInteraccion guion;
    // The answer has to be queued before dispatching, because the question comes up while the task
    // is running.
    guion->respuestasMensaje = {plataforma::RespNo};
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("vacio.pdf"));
    EXPECT_EQ(imprimir(QDate(2026, 1, 4), false, guion, pdf), QString());
    ASSERT_EQ(guion->textos().size(), 1);
    EXPECT_TRUE(guion->textos().first().startsWith(QStringLiteral("No existen registros"))) << guion->textos().first().toStdString();
  }
  // Clears user 1's rows first, so that the zero count at the end proves the run for the wrong
  // year filled nothing, rather than depending on what earlier runs left.
  ASSERT_TRUE(ConexionPrincipal->ejecutar(QStringLiteral("DELETE FROM owner_nalvo.tmp_libro_caja WHERE cod_usuario = 1")));
  pruebas::GuionInteraccion guion;
  QTemporaryDir dir;
  EXPECT_EQ(imprimir(QDate(2025, 12, 30), false, guion, dir.filePath(QStringLiteral("x.pdf"))), QString());
  // Comparing the whole list also rules out a second message, such as the question about missing
  // records.
  EXPECT_EQ(guion->textos(), QStringList{QStringLiteral("La fecha no corresponde al ejercicio.")});
  EXPECT_EQ(sql(QStringLiteral("SELECT count(*) FROM owner_nalvo.tmp_libro_caja WHERE cod_usuario = 1")),
            QStringLiteral("0"));
}

// The balance brought forward comes from the accounts' daily totals, which
// every writer keeps: after a clerk's saves, an annulment, an unconfirmed
// opening entry, a closing line, an entry moved to another day and
// confirmed, a corrected amount and deleted lines, the totals equal the
// lines summed afresh, and the cash book's first row equals the plain sum
// of the lines before its date under each option. All in one transaction,
// rolled back at the end.
TEST_F(LibroCaja, SaldoAnteriorDeLosTotalesDiarios) {
  // A fatal assertion inside a lambda returns from the lambda alone: a failing statement is
  // recorded as a failure, but the test goes on to the next step.
  auto ejecutar = [](const QString& s) { ASSERT_TRUE(ConexionPrincipal->ejecutar(s)) << s.toStdString(); };
  const QString caja = sql(QStringLiteral("SELECT min(cuenta) FROM owner_nalvo.lup_cuentas WHERE ejercicio = 2026 AND "
                                          "totalizadora = 'N' AND cuenta LIKE '1111%'"));
  const QString banco = sql(QStringLiteral("SELECT min(cuenta) FROM owner_nalvo.lup_cuentas WHERE ejercicio = 2026 AND "
                                           "totalizadora = 'N' AND cta_fisica = 'S' AND cta_banco = 'S' AND cod_banco IS NOT NULL"));
  // The counterpart lies outside the cash prefix, so entries 3, 4 and 5 change the treasury's
  // balance instead of moving money within it. It is quoted here already; the other two accounts
  // stay bare until their emptiness checks have passed.
  const QString otra = QStringLiteral("'%1'").arg(sql(QStringLiteral(
      "SELECT min(cuenta) FROM owner_nalvo.lup_cuentas WHERE ejercicio = 2026 AND totalizadora = 'N' AND cuenta LIKE '2%'")));
  ASSERT_FALSE(caja.isEmpty());
  ASSERT_FALSE(banco.isEmpty());
  // New entries are numbered from the highest existing one, with the addition left to SQL, so 1 to
  // 7 on top of it cannot collide with entries already there.
  const QString ultimo = sql(QStringLiteral("SELECT max(asiento) FROM owner_nalvo.asientos WHERE ejercicio = 2026"));
  // Entry ultimo+k on `fecha` in state `estado`: its lines as (cuenta, debe, haber, tipo_ref).
  auto asiento = [&](int k, const char* fecha, const char* estado, const QStringList& lineas) {
    ejecutar(QStringLiteral("INSERT INTO owner_nalvo.asientos (ejercicio, asiento, fech_asien, encabezado, est_asien, "
                            "tipo_asien) VALUES (2026, %1 + %2, '%3', 'Prueba', '%4', 'A')")
                 .arg(ultimo).arg(k).arg(QLatin1String(fecha), QLatin1String(estado)));
    QStringList valores;
    // Lines are numbered from 1 in list order; the later update and delete pick their line by that
    // number.
    for (int i = 0; i < lineas.size(); ++i)
      valores << QStringLiteral("(2026, %1 + %2, %3, %4)").arg(ultimo).arg(k).arg(i + 1).arg(lineas[i]);
    ejecutar(QStringLiteral("INSERT INTO owner_nalvo.asientos_reng (ejercicio, asiento, asiento_reng, cuenta, "
                            "importe_debe, importe_haber, tipo_ref) VALUES ") + valores.join(u','));
  };
  const QString c = QStringLiteral("'%1'").arg(caja), b = QStringLiteral("'%1'").arg(banco);
  // The time of day matters: the daily totals are keyed by date, so this entry must fall under 10
  // March together with entry 2, which has no time.
  asiento(1, "2026-03-10 10:30:00", "C", {c + ", 1500.25, 0, 'ING'", b + ", 0, 1500.25, 'ING'"});
  asiento(2, "2026-03-10", "C", {b + ", 0, 1500.25, 'ANUL'", c + ", 1500.25, 0, 'ANUL'"});  // the annulment
  // Pending, so it counts towards the opening balance only when the opening option is on.
  asiento(3, "2026-01-02", "P", {c + ", 777.77, 0, 'APERT'", otra + ", 0, 777.77, 'APERT'"});
  asiento(4, "2026-03-05", "C", {b + ", 0, 99.99, 'CIERR'", otra + ", 99.99, 0, 'CIERR'"});
  // Starts pending on 1 February with one line of null reference type, so the totals are also
  // tested on a null type and on the move that follows.
  asiento(5, "2026-02-01", "P", {c + ", 0, 250, 'PAGO'", otra + ", 250, 0, NULL"});
  asiento(6, "2026-03-20", "C", {b + ", 40, 0, 'DEP'", c + ", 0, 40, 'DEP'"});
  asiento(7, "2026-05-04", "C", {c + ", 10, 0, 'ING'", b + ", 0, 10, 'ING'"});
  // Changes date and state in one statement: the amounts must leave the pending total of 1
  // February and enter the confirmed total of 15 April.
  ejecutar(QStringLiteral("UPDATE owner_nalvo.asientos SET fech_asien = '2026-04-15', est_asien = 'C' "
                          "WHERE ejercicio = 2026 AND asiento = %1 + 5").arg(ultimo));
  // The debit goes from 40 to 60 while the credit stays at 40, so entry 6 now adds 20 to the
  // treasury.
  ejecutar(QStringLiteral("UPDATE owner_nalvo.asientos_reng SET importe_debe = 60 WHERE ejercicio = 2026 AND "
                          "asiento = %1 + 6 AND asiento_reng = 1").arg(ultimo));
  // Touches a column that carries no amount, date or account; the totals must come out unchanged.
  ejecutar(QStringLiteral("UPDATE owner_nalvo.asientos_reng SET conciliado = 'A' WHERE ejercicio = 2026 AND "
                          "asiento = %1 + 6").arg(ultimo));
  ejecutar(QStringLiteral("DELETE FROM owner_nalvo.asientos_reng WHERE ejercicio = 2026 AND asiento = %1 + 1 AND "
                          "asiento_reng = 2").arg(ultimo));

  // A key may be spread over several rows at this point, hence the sums. Keys whose sums are both
  // zero are dropped, since a moved or deleted line can leave one behind that has no counterpart
  // among the lines.
  const QString totales = QStringLiteral(
      "SELECT ejercicio, cuenta, fecha, confirmado, clase, sum(debe), sum(haber) FROM owner_nalvo.qmb_saldos_diarios "
      "GROUP BY 1, 2, 3, 4, 5 HAVING sum(debe) <> 0 OR sum(haber) <> 0");
  const QString deLineas = QStringLiteral(
      "SELECT r.ejercicio, r.cuenta, a.fech_asien::date, a.est_asien = 'C', owner_nalvo.qmb_clase_saldo_diario(r.tipo_ref), "
      "sum(r.importe_debe), sum(r.importe_haber) FROM owner_nalvo.asientos_reng r JOIN owner_nalvo.asientos a USING "
      "(ejercicio, asiento) GROUP BY 1, 2, 3, 4, 5 HAVING sum(r.importe_debe) <> 0 OR sum(r.importe_haber) <> 0");
  // Subtracts each set from the other and counts what remains. One direction alone would miss keys
  // found only on the other side, and ALL keeps duplicates from cancelling out.
  const QString diferencia =
      QStringLiteral("SELECT count(*) FROM ((%1 EXCEPT ALL %2) UNION ALL (%2 EXCEPT ALL %1)) x").arg(totales, deLineas);
  // Checked before any fill, so it tests the writers' upkeep of the totals on its own.
  EXPECT_EQ(sql(diferencia), QStringLiteral("0"));

  // The dates sit on the edges of the entries above: 10 March must leave out that day's own
  // entries, 21 March follows entry 6, and 16 April follows the moved entry 5.
  struct Caso {
    const char* desde;
    const char* excluir;
    const char* apertura;
  } const casos[] = {{"2026-03-10", "N", "N"}, {"2026-03-10", "S", "S"}, {"2026-03-21", "S", "N"},
                     {"2026-03-21", "N", "S"}, {"2026-04-16", "N", "N"}, {"2026-04-16", "S", "S"}};
  for (const Caso& k : casos) {
    SCOPED_TRACE(std::string(k.desde) + k.excluir + k.apertura);
    ejecutar(QStringLiteral("SELECT owner_nalvo.qmb_llenar_libro_caja(1, 2026, DATE '%1', DATE '2026-12-31', '%2', "
                            "'%3', false)").arg(QLatin1String(k.desde), QLatin1String(k.excluir), QLatin1String(k.apertura)));
    // For 21 March without closing and opening entries, the new lines add 1500.25 from entry 1, 0
    // from entry 2 and 20 from entry 6, that is 1520.25. With both included, 777.77 is added and
    // 99.99 taken off, giving 2198.03. The coalesce keeps lines of null type, which the negated
    // comparison would otherwise drop.
    const QString plano = sql(QStringLiteral(
        "SELECT coalesce(sum(r.importe_debe - r.importe_haber), 0) FROM owner_nalvo.asientos_reng r JOIN "
        "owner_nalvo.asientos a USING (ejercicio, asiento) JOIN owner_nalvo.lup_cuentas l USING (ejercicio, cuenta) "
        "WHERE r.ejercicio = 2026 AND l.totalizadora = 'N' AND (l.cuenta LIKE '1111%' OR (l.cta_fisica = 'S' AND "
        "l.cta_banco = 'S' AND l.cod_banco IS NOT NULL)) AND a.fech_asien < '%1' AND (a.est_asien = 'C' OR ('%3' = 'S' "
        "AND r.tipo_ref = 'APERT')) AND NOT ('%2' = 'S' AND coalesce(r.tipo_ref, '') = 'CIERR')")
                                  .arg(QLatin1String(k.desde), QLatin1String(k.excluir), QLatin1String(k.apertura)));
    // Both sides are compared as decimals, so a different number of printed decimals does not
    // matter.
    EXPECT_EQ(dec(sql(QStringLiteral("SELECT saldo FROM owner_nalvo.tmp_libro_caja WHERE cod_usuario = 1 AND nro_orden = 1"))),
              dec(plano));
  }
  // The fills merged each key's rows into one, and the sums stayed.
  EXPECT_EQ(sql(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM owner_nalvo.qmb_saldos_diarios GROUP BY ejercicio, "
                               "cuenta, fecha, confirmado, clase HAVING count(*) > 1) x")),
            QStringLiteral("0"));
  // Repeated after the fills, because merging rows must not change any key's sums.
  EXPECT_EQ(sql(diferencia), QStringLiteral("0"));
  ejecutar(QStringLiteral("ROLLBACK"));
}

// Tasks 139 and 172: the day's total, detailed and synthetic, is the SQL
// sum of the day over the report's view.
TEST_F(LibroCaja, PartesDiariosTotalDelDia) {
  const struct {
    int codigo;
    const char* vista;
    QDate dia;
    const char* titulo;
  } casos[] = {
      {139, "vispartediariocajaingresos_cl", QDate(2026, 2, 10), "Parte Diario de Caja Ingresos"},
      {172, "vispartediariocajaegresos_cl", QDate(2026, 1, 19), "Parte Diario de Caja Egresos"},
  };
  // The lazy gap cannot cross a line break, so the amount is the first one with a decimal comma
  // and two decimals on the total's own line, as in 1.234,56.
  static const QRegularExpression total(QStringLiteral("Total del d\\S+a[^\\n]*?([\\d.]+,\\d\\d)"));
  for (const auto& c : casos) {
    // The cast to date takes in records of any hour of the day.
    const plataforma::Decimal esperado = dec(sql(QStringLiteral("SELECT sum(importe) FROM owner_nalvo.%1 WHERE "
                                                                "ejercicio = 2026 AND CAST(fecha_de_registro AS date) = '%2'")
                                                     .arg(QLatin1String(c.vista), c.dia.toString(Qt::ISODate))));
    for (bool sintetico : {false, true}) {
      // Packs code and mode into one number: 1391 in a failure trace is task 139 in synthetic
      // form.
      SCOPED_TRACE(c.codigo * 10 + int(sintetico));
      pruebas::GuionInteraccion guion;
      QTemporaryDir dir;
      const QString pdf = dir.filePath(QStringLiteral("parte.pdf"));
      // Capturing by reference works because the script runs inside the dispatch call below, while
      // the loop's variables are still alive.
      guion->guionesModales.push_back([&](QDialog& d) {
        auto& f = static_cast<frmPDCI&>(d);
        f.show();
        EXPECT_EQ(f.windowTitle(), QString::fromUtf8(c.titulo));
        EXPECT_FALSE(f.DtbFechaEmision->isEnabled());
        f.DtbDesde1->setValue(c.dia);
        f.CheckAux[2]->setChecked(sintetico);
        f.CheckExcluir->setChecked(true);
        QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("CmdAceptar")), Qt::LeftButton);
        return d.result();
      });
      guion->guionesModales.push_back(guardarVista(pdf));
      CodFormularioActual = QString::number(c.codigo);
      Despachador::Despachar(c.codigo);
      EXPECT_FALSE(HuboErrorReporte()) << TextoErrorReporte().toStdString();
      EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(u'|').toStdString();
      const QString texto = pruebas::textoPdf(pdf);
      pruebas::conservar(pdf, QStringLiteral("parte_diario_%1%2.pdf").arg(c.codigo).arg(sintetico ? "_sintetico" : ""));
      const auto m = total.match(texto);
      ASSERT_TRUE(m.hasMatch()) << texto.toStdString();
      EXPECT_EQ(importePdf(m.captured(1)), esperado) << texto.toStdString();
      EXPECT_TRUE(texto.contains(c.dia.toString(QStringLiteral("dd/MM/yyyy")))) << texto.toStdString();
    }
  }
}

// Tasks 102 and 122: the treasury's total at the end of January is the
// SQL sum of the treasury accounts' entries up to then; the summary has the
// same total and no account rows.
TEST_F(LibroCaja, SaldosYResumenDeSaldos) {
  // Exclusive limit again: 1 February covers everything up to the end of 31 January, the closing
  // date typed into the window.
  const plataforma::Decimal esperado = saldoAl(QStringLiteral("2026-02-01"));
  static const QRegularExpression total(
      QStringLiteral("Total de la Tesorer\\S+\\s+([\\d.,-]+)\\s+([\\d.,-]+)\\s+([\\d.,-]+)\\s+([\\d.,-]+)"));
  for (int codigo : {102, 122}) {
    SCOPED_TRACE(codigo);
    pruebas::GuionInteraccion guion;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("saldos.pdf"));
    guion->guionesModales.push_back([codigo](QDialog& d) {
      // Both tasks open the same window class; EsSaldos and the title tell which of the two was
      // dispatched.
      auto& f = static_cast<frmFiltroSaldosQuimbalda&>(d);
      f.show();
      EXPECT_EQ(f.EsSaldos(), codigo == 102);
      EXPECT_EQ(f.windowTitle(), codigo == 102 ? QStringLiteral("Saldos de Quimbalda") : QStringLiteral("Resumen de Saldos"));
      f.DtbDesde1->setValue(QDate(2026, 1, 1));
      f.DtbDesde2->setValue(QDate(2026, 1, 31));
      QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("CmdAceptar")), Qt::LeftButton);
      return d.result();
    });
    guion->guionesModales.push_back(guardarVista(pdf));
    CodFormularioActual = QString::number(codigo);
    Despachador::Despachar(codigo);
    EXPECT_FALSE(HuboErrorReporte()) << TextoErrorReporte().toStdString();
    EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(u'|').toStdString();
    const QString texto = pruebas::textoPdf(pdf);
    pruebas::conservar(pdf, QStringLiteral("saldos_%1.pdf").arg(codigo));
    const auto m = total.match(texto);
    ASSERT_TRUE(m.hasMatch()) << texto.toStdString();
    EXPECT_EQ(importePdf(m.captured(4)), esperado) << texto.toStdString();
    // The four columns must agree among themselves: the first plus the second minus the third
    // gives the closing balance in the fourth.
    EXPECT_EQ(importePdf(m.captured(1)) + importePdf(m.captured(2)) - importePdf(m.captured(3)), esperado);
    EXPECT_EQ(texto.contains(QStringLiteral("Cta. Cte. Rentas Generales")), codigo == 102) << texto.toStdString();
  }
}

// Two clerks filling their balances and bank books at once: each reads only
// his own run, and the other's rows stay as they were.
TEST_F(LibroCaja, DosUsuariosCadaUnoSusFilas) {
  std::unique_ptr<plataforma::Conexion> otra;
  const QString cajero = conectarCajero(otra);
  ASSERT_FALSE(cajero.isEmpty());
  // Joins row count and balance sum into one value to compare before and after. It does not filter
  // by user on purpose of the check: another user's rows becoming visible would change it.
  const QString propias = QStringLiteral("SELECT count(*) || '/' || coalesce(sum(saldo), 0) FROM owner_nalvo.tmp_qmb_balan_quim");
  ASSERT_TRUE(ConexionPrincipal->ejecutar(
      QStringLiteral("CALL owner_nalvo.QMB_BAL_GENERAR_SALDOS(1, 2026, DATE '2026-01-01', DATE '2026-01-31', 'N', 'N')")));
  ASSERT_TRUE(ConexionPrincipal->ejecutar(QStringLiteral(
      "CALL owner_nalvo.QMB_GENERAR_LIBRO_BANCO(1, 2026, DATE '2026-01-01', DATE '2026-03-31', '111210001', 'N', 'N', 'N')")));
  // Taken before the second user runs anything; the comparisons at the end depend on this order.
  const QString mias = sql(propias);
  const QString miLibro = sql(QStringLiteral("SELECT string_agg(DISTINCT cuenta_log, ',') FROM owner_nalvo.qmb_tmp_libro_bcos"));
  EXPECT_EQ(miLibro, QStringLiteral("111210001"));
  ASSERT_TRUE(otra->ejecutar(QStringLiteral(
      "CALL owner_nalvo.QMB_BAL_GENERAR_RESUMEN_SALDOS(%1, 2026, DATE '2026-01-01', DATE '2026-03-31', 'N', 'N')")
                                 .arg(cajero)));
  // A different bank account from the first user's, so that a mixed-up row would show in the list
  // of distinct accounts.
  ASSERT_TRUE(otra->ejecutar(QStringLiteral(
      "CALL owner_nalvo.QMB_GENERAR_LIBRO_BANCO(%1, 2026, DATE '2026-01-01', DATE '2026-03-31', '111250002', 'N', 'N', 'N')")
                                 .arg(cajero)));
  // Neither sees the other's rows, committed or not.
  EXPECT_EQ(pruebas::valorSQL(*otra, QStringLiteral("SELECT string_agg(DISTINCT cuenta_log, ',') FROM "
                                                    "owner_nalvo.qmb_tmp_libro_bcos")),
            QStringLiteral("111250002"));
  // Asks for user 1's rows by name, and still none may appear on the second connection.
  EXPECT_EQ(pruebas::valorSQL(*otra, QStringLiteral("SELECT count(*) FROM owner_nalvo.tmp_qmb_balan_quim WHERE usuario = 1")),
            QStringLiteral("0"));
  // Both sides commit before the first user reads again, so the last comparisons also cover rows
  // that are no longer hidden by an open transaction.
  ASSERT_TRUE(otra->ejecutar(QStringLiteral("COMMIT")));
  ASSERT_TRUE(ConexionPrincipal->ejecutar(QStringLiteral("COMMIT")));
  EXPECT_EQ(sql(propias), mias);
  EXPECT_EQ(sql(QStringLiteral("SELECT string_agg(DISTINCT cuenta_log, ',') FROM owner_nalvo.qmb_tmp_libro_bcos")), miLibro);
  // A clerk may not fill another's rows.
  EXPECT_FALSE(otra->ejecutar(QStringLiteral(
      "CALL owner_nalvo.QMB_BAL_GENERAR_SALDOS(1, 2026, DATE '2026-01-01', DATE '2026-01-31', 'N', 'N')")));
}

}  // namespace
