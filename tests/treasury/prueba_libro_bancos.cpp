// The bank book of the demo municipality: task 185 from the menu worked as
// a clerk would (the ledger account fills bank, branch and account, the
// count asked with 275, the PDF's balances against SQL), task 128 ordered
// by document date, a date of another year refused before anything runs,
// each user's run kept apart from another's, and the filler's rows against
// its rules written plainly over the movements' view.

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

class LibroBancos : public pruebas::BaseLibros {
 protected:
  static void ejecutarAdmin(const QString& s) {
    ASSERT_TRUE(base->admin().ejecutar(s) && base->admin().ejecutar(QStringLiteral("COMMIT")))
        << base->admin().ultimoError().mensaje.toStdString();
  }
};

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

// 275 tells the rows the report prints, whatever the filter keeps: every
// account's, one bank's (several accounts), one account's (its ledger
// account fills its bank, branch and number).
TEST_F(LibroBancos, Mensaje275CuentaLasFilasQueSeImprimen) {
  struct Caso {
    int fila;
    const char* valor;
  };
  for (const Caso& c : {Caso{0, nullptr}, Caso{1, "011"}, Caso{4, "111210001"}}) {
    frmFiltroLibroBancos f(false);
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.DtbDesdeAux5->setValue(QDate(2026, 1, 1));
    f.DtbHastaAux5->setValue(QDate(2026, 3, 31));
    if (c.valor) {
      tildar(f.Check[c.fila]);
      pruebas::Teclear(f.MtbDesde[c.fila], QString::fromLatin1(c.valor));
    }
    pruebas::GuionInteraccion guion;
    guion->respuestasMensaje = {plataforma::RespNo};
    f.ImprimirLibro();
    const QString condicion =
        f.sSQLWhereFiltroConsulta.isEmpty() ? QString() : QStringLiteral(" AND ") + f.sSQLWhereFiltroConsulta;
    const QString filas = sql(QStringLiteral("SELECT count(*) FROM owner_nalvo.qmb_tmp_libro_bcos QMB_TMP_LIBRO_BCOS "
                                             "WHERE usuario = 1 AND ejercicio = 2026") +
                              condicion);
    const QString cuentas = sql(QStringLiteral("SELECT count(DISTINCT cuenta_log) FROM owner_nalvo.qmb_tmp_libro_bcos "
                                               "QMB_TMP_LIBRO_BCOS WHERE usuario = 1 AND ejercicio = 2026") +
                                condicion);
    EXPECT_EQ(cuentas.toInt() > 1, c.fila < 4) << c.fila << " " << cuentas.toStdString();
    ASSERT_EQ(guion->textos().size(), 1) << guion->textos().join(u'|').toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("\\b") + filas + QStringLiteral(" items del Libro Bancos"))
                    .match(guion->textos().first())
                    .hasMatch())
        << filas.toStdString() << ": " << guion->textos().first().toStdString();
  }
}

// Task 128: the same movements in document-date order; a date of another
// year shows 202 and 169 and runs nothing.
TEST_F(LibroBancos, Tarea128OrdenaPorFechaDeDocumentoYOtroEjercicioNoCorre) {
  frmFiltroLibroBancos f(true);
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Libro Banco por Fecha de Documento"));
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
                "orden) AS previa, saldo, lag(saldo) OVER (PARTITION BY cuenta_log ORDER BY orden) + "
                "ingreso - egreso AS esperado FROM owner_nalvo.qmb_tmp_libro_bcos WHERE usuario = 1) x "
                "WHERE previa IS NOT NULL AND (saldo <> esperado OR fecha_doc < previa)")),
            QStringLiteral("0"));
  EXPECT_NE(sql(QStringLiteral("SELECT count(*) FROM owner_nalvo.qmb_tmp_libro_bcos WHERE usuario = 1")),
            QStringLiteral("0"));
}

// The filler against the book's rules written plainly over the movements'
// view (every account's year read, then kept or summed by date): the same
// rows, balances brought forward and running balances, for one account and
// for all, in both orders and under each option; the rows' numbers, which the
// report reads by, in the book's order. Two manual entries on the
// account give the options their work: an opening line not yet confirmed
// before the period and a closing line inside it.
TEST_F(LibroBancos, RellenoSegunSusReglasEnCadaOpcion) {
  ejecutarAdmin(QStringLiteral(
      "WITH n AS (SELECT max(asiento) AS a FROM owner_nalvo.asientos WHERE ejercicio = 2026), "
      "c AS (INSERT INTO owner_nalvo.asientos (ejercicio, asiento, fech_asien, encabezado, est_asien, tipo_asien) "
      "SELECT 2026, a + x.k, x.dia, x.texto, x.estado, 'M' FROM n, (VALUES (1, TIMESTAMP '2026-02-05', "
      "'Apertura sin confirmar', 'P'), (2, TIMESTAMP '2026-03-10', 'Cierre de prueba', 'C')) x(k, dia, texto, estado) "
      "RETURNING asiento, encabezado) "
      "INSERT INTO owner_nalvo.asientos_reng (ejercicio, asiento, asiento_reng, cuenta, importe_debe, importe_haber, "
      "tipo_ref) SELECT 2026, c.asiento, x.r, x.cuenta, x.debe, x.haber, x.ref FROM c JOIN (VALUES "
      "('Apertura sin confirmar', 1, '111210001', 700.00, 0, 'APERT'), ('Apertura sin confirmar', 2, '0', 0, 700.00, "
      "'APERT'), ('Cierre de prueba', 1, '111210001', 0, 300.00, 'CIERR'), ('Cierre de prueba', 2, '0', 300.00, 0, "
      "'CIERR')) x(texto, r, cuenta, debe, haber, ref) ON x.texto = c.encabezado"));
  struct Caso {
    const char* cuenta;
    const char* desde;
    const char* hasta;
    const char* sinMovimientos;
    const char* cierre;
    const char* apertura;
    bool documento;
  };
  const Caso casos[] = {
      {"111210001", "2026-02-15", "2026-03-31", "N", "N", "N", false},
      {"111210001", "2026-02-15", "2026-03-31", "N", "S", "S", false},
      {"111210001", "2026-01-01", "2026-12-31", "N", "N", "N", true},
      {"", "2026-01-01", "2026-03-31", "S", "N", "S", true},
      {"", "2026-03-01", "2026-03-15", "N", "S", "N", false},
      {"", "2026-02-01", "2026-12-31", "S", "N", "N", true},
  };
  // The rows the rules give, with the columns of the work table.
  const QString esperadas = QStringLiteral(
      "WITH c AS (SELECT cuenta, cod_banco, num_sucursal, nro_cuenta FROM owner_nalvo.lup_cuentas WHERE ejercicio = "
      "2026 AND cta_fisica = 'S' AND cta_banco = 'S' AND cod_banco IS NOT NULL AND ('%1' = '' OR cuenta = '%1')), "
      "m AS (SELECT m.*, CASE WHEN %7 THEN m.fecha_doc ELSE m.fecha END AS dia FROM "
      "owner_nalvo.qmb_vis_movimientos_banco m JOIN c USING (cuenta) WHERE m.ejercicio = 2026 AND (m.confirmado = 'S' "
      "OR (m.origen_tipo = 'APERT' AND '%6' = 'S')) AND NOT (m.origen_tipo = 'CIERR' AND '%5' = 'S')), "
      "f AS (SELECT c.*, TIMESTAMP '%2' AS fecha, TIMESTAMP '%2' AS fecha_doc, TIMESTAMP '%2' AS dia, 'S' AS tipo, "
      "0 AS orden_tipo, NULL AS origen_tipo, NULL::numeric AS origen_nro, NULL AS docu_tipo, NULL::numeric AS "
      "docu_nro, 'Saldo anterior' AS descripcion, 0 AS ingreso, 0 AS egreso, (SELECT coalesce(sum(ingreso - egreso), "
      "0) FROM m WHERE m.cuenta = c.cuenta AND m.dia < '%2' AND NOT m.sin_movimiento) AS importe, 0 AS anulacion FROM c "
      "WHERE '%4' <> 'S' OR EXISTS (SELECT 1 "
      "FROM m WHERE m.cuenta = c.cuenta AND m.dia >= '%2' AND m.dia < DATE '%3' + 1) "
      "UNION ALL SELECT c.*, m.fecha, m.fecha_doc, m.dia, CASE WHEN m.ingreso <> 0 THEN 'I' ELSE 'E' END, "
      "m.orden_tipo, m.origen_tipo, m.origen_nro, m.docu_tipo, m.docu_nro, CASE WHEN m.sin_movimiento THEN "
      "left(m.descripcion || ' (reemplazo en la misma cuenta, sin movimiento de fondos)', 200) ELSE m.descripcion "
      "END, CASE WHEN m.sin_movimiento THEN 0 ELSE m.ingreso END, CASE WHEN m.sin_movimiento THEN 0 ELSE m.egreso "
      "END, CASE WHEN m.sin_movimiento THEN 0 ELSE m.ingreso - m.egreso END, m.anulacion FROM m JOIN c USING "
      "(cuenta) WHERE m.dia >= '%2' AND m.dia < DATE '%3' + 1), "
      // A document annulled on a day it pays goes as one block at its first
      // voucher: its vouchers, then their annulments in reverse.
      "g AS (SELECT f.*, CASE WHEN tipo = 'S' THEN 0 WHEN tipo = 'I' AND anulacion = 0 THEN 1 ELSE 2 END AS clase, "
      "CASE WHEN docu_tipo = 'AS' THEN origen_nro ELSE docu_nro END AS documento FROM f), "
      "h AS (SELECT g.*, CASE WHEN max(anulacion) OVER d = 1 THEN min(origen_nro) OVER d ELSE origen_nro END AS "
      "primero FROM g WINDOW d AS (PARTITION BY cuenta, dia, clase, orden_tipo, docu_tipo, documento)) "
      "SELECT cod_banco, num_sucursal, nro_cuenta, cuenta, fecha, fecha_doc, tipo, orden_tipo, origen_tipo, "
      "origen_nro, docu_tipo, docu_nro, descripcion, ingreso, egreso, sum(importe) OVER (PARTITION BY cuenta ORDER "
      "BY dia, clase, orden_tipo, primero, docu_nro, anulacion, CASE WHEN anulacion = 1 THEN -origen_nro ELSE "
      "origen_nro END ROWS UNBOUNDED PRECEDING) FROM h");
  const QString hechas = QStringLiteral(
      "SELECT banco, sucursal, cuenta, cuenta_log, fecha, fecha_doc, tipo, origen_tipo_orden, origen_tipo, "
      "origen_nro, docu_tipo, docu_nro, descripcion, ingreso, egreso, saldo FROM owner_nalvo.qmb_tmp_libro_bcos "
      "WHERE usuario = 1 AND ejercicio = 2026");
  QStringList saldosAnteriores;
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.cuenta) + " " + c.desde + " " + c.hasta + " " + c.sinMovimientos + c.cierre +
                 c.apertura + (c.documento ? " documento" : " registro"));
    ASSERT_TRUE(ConexionPrincipal->ejecutar(
        QStringLiteral("CALL owner_nalvo.%1(1, 2026, DATE '%2', DATE '%3', '%4', '%5', '%6', '%7')")
            .arg(c.documento ? QStringLiteral("qmb_generar_libro_banco_fdocu") : QStringLiteral("qmb_generar_libro_banco"),
                 c.desde, c.hasta, c.cuenta, c.sinMovimientos, c.cierre, c.apertura)))
        << ConexionPrincipal->ultimoError().mensaje.toStdString();
    const QString reglas = esperadas.arg(c.cuenta, c.desde, c.hasta, c.sinMovimientos, c.cierre, c.apertura,
                                         c.documento ? QStringLiteral("true") : QStringLiteral("false"));
    EXPECT_NE(sql(QStringLiteral("SELECT count(*) FROM (%1) x").arg(hechas)), QStringLiteral("0"));
    EXPECT_EQ(sql(QStringLiteral("SELECT count(*) FROM (((%1) EXCEPT ALL (%2)) UNION ALL ((%2) EXCEPT ALL (%1))) x")
                      .arg(hechas, reglas)),
              QStringLiteral("0"));
    // Read by their numbers, the rows come bank, branch, account, ledger
    // account, day, kind (S, I, E; an annulment among the E) and origin in
    // order, each number once; a document annulled on a day it pays as one
    // block at its first voucher, its annulments after its vouchers and in
    // reverse.
    EXPECT_EQ(sql(QStringLiteral(
                  "SELECT count(*) FILTER (WHERE previa > clave) || '/' || count(DISTINCT orden) || '/' || count(*) "
                  "FROM (SELECT orden, clave, lag(clave) OVER (ORDER BY orden) AS previa FROM (SELECT orden, "
                  "ROW(banco, sucursal, cuenta, cuenta_log, dia, clase, origen_tipo_orden, CASE WHEN max(anul) OVER d "
                  "= 1 THEN min(o) OVER d ELSE o END, docu_nro, anul, CASE WHEN anul = 1 THEN -o ELSE o END) AS clave "
                  "FROM (SELECT orden, banco, sucursal, cuenta, cuenta_log, %1 AS dia, CASE WHEN tipo = 'S' THEN 0 "
                  "WHEN tipo = 'I' AND descripcion NOT LIKE 'Anulación%' THEN 1 ELSE 2 END AS clase, "
                  "origen_tipo_orden, coalesce(origen_nro, -1) AS o, docu_tipo, coalesce(docu_nro, 1e30) AS docu_nro, "
                  "CASE WHEN docu_tipo = 'AS' THEN origen_nro ELSE docu_nro END AS documento, "
                  "(descripcion LIKE 'Anulación%')::int AS anul FROM owner_nalvo.qmb_tmp_libro_bcos "
                  "WHERE usuario = 1) z WINDOW d AS (PARTITION BY cuenta_log, dia, clase, origen_tipo_orden, "
                  "docu_tipo, documento)) x) y")
                      .arg(c.documento ? QStringLiteral("fecha_doc") : QStringLiteral("fecha"))),
              QStringLiteral("0/%1/%1").arg(sql(QStringLiteral("SELECT count(*) FROM (%1) x").arg(hechas))));
    // Each account's rows are numbered 1 to n after its place (the count
    // asked with 275 reads only each account's first and last numbers),
    // and one account's are all its own.
    EXPECT_EQ(sql(QStringLiteral(
                  "SELECT count(*) FROM (SELECT orden / 1000000000 AS lugar, min(orden % 1000000000) AS primera, "
                  "max(orden % 1000000000) AS ultima, count(*) AS filas, count(DISTINCT (banco, sucursal, cuenta, "
                  "cuenta_log)) AS cuentas FROM owner_nalvo.qmb_tmp_libro_bcos WHERE usuario = 1 GROUP BY 1) x "
                  "WHERE primera <> 1 OR ultima <> filas OR cuentas <> 1")),
              QStringLiteral("0"));
    saldosAnteriores << sql(QStringLiteral("SELECT saldo FROM owner_nalvo.qmb_tmp_libro_bcos WHERE usuario = 1 AND "
                                           "cuenta_log = '111210001' AND tipo = 'S'"));
  }
  // The unconfirmed opening line counts before the period only when asked.
  EXPECT_EQ(dec(saldosAnteriores.at(1)) - dec(saldosAnteriores.at(0)), dec(QStringLiteral("700.00")));
}

// A cancellation annulled on the day it paid: in either order of the book
// the annulment follows the payment, so the running balance goes down by
// the payment and comes back to where the day began, never above it; the
// closing balance is the same as without the annulment's order. (A suite
// of its own: the entries the rules' test adds by hand leave the
// numbering behind.)
class LibroBancosAnulacion : public LibroBancos {};

TEST_F(LibroBancosAnulacion, AnulacionDelMismoDiaSigueAlPago) {
  ASSERT_TRUE(ConexionPrincipal->ejecutar(
      QStringLiteral("CALL owner_nalvo.anula_cancelacion_op('02/03/2026', 2026, 122, 313, 'P')")))
      << ConexionPrincipal->ultimoError().mensaje.toStdString();
  for (const bool documento : {false, true}) {
    SCOPED_TRACE(documento ? "por fecha de documento" : "por fecha de registro");
    ASSERT_TRUE(ConexionPrincipal->ejecutar(
        QStringLiteral("SELECT owner_nalvo.qmb_llenar_libro_banco(1, 2026, '2026-03-01', '2026-03-31', '111260001',"
                       " 'N', 'N', 'N', %1)")
            .arg(documento ? QStringLiteral("true") : QStringLiteral("false"))));
    EXPECT_EQ(sql(QStringLiteral("SELECT string_agg(tipo || ':' || coalesce(origen_nro::text, '-') || ':' || saldo, ' '"
                                 " ORDER BY orden) FROM owner_nalvo.qmb_tmp_libro_bcos WHERE usuario = 1")),
              QStringLiteral("S:-:967809.75 E:313:869409.75 I:313:967809.75 E:314:926559.00"));
  }
  ASSERT_TRUE(ConexionPrincipal->ejecutar(QStringLiteral("ROLLBACK")));
}

}  // namespace
