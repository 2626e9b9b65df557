// The treasury balance sheet from the menu (task 101) on the demo
// municipality: its section and level totals against the entries, debits
// equal to credits, bad periods that run nothing, the level boxes, and two
// clerks running it at once. The general ledger's window, opened by name:
// an account's balance brought forward and closing balance against the
// entries, the year that defaults to the working one and is checked.

#include "treasury/BaseLibros.h"

#include "access/Despachador.h"
#include "controls/DateTimeBox.h"
#include "controls/MyTextBox.h"
#include "forms/RegistroVentanas.h"
#include "platform/Decimal.h"
#include "startup/Globales.h"
#include "treasury/listings/frmFiltroBalance.h"
#include "treasury/listings/frmFiltroLibroMayor.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using Func_NalvoImpresion::HuboErrorReporte;
using Func_NalvoImpresion::TextoErrorReporte;
using plataforma::Decimal;

namespace {

// The lines of closed entries of 2026 that move a treasury account (or are
// manual), as the balance sheet takes them.
const char* kLineas =
    "FROM owner_nalvo.asientos_reng r JOIN owner_nalvo.asientos a USING (ejercicio, asiento) "
    "WHERE r.ejercicio = 2026 AND a.est_asien = 'C' AND (a.tipo_asien = 'M' OR EXISTS (SELECT 1 FROM "
    "owner_nalvo.asientos_reng t JOIN owner_nalvo.lup_cuentas l ON l.ejercicio = t.ejercicio AND l.cuenta = t.cuenta "
    "WHERE t.ejercicio = r.ejercicio AND t.asiento = r.asiento AND l.totalizadora = 'N' AND (l.cuenta LIKE '1111%' OR "
    "(l.cta_fisica = 'S' AND l.cta_banco = 'S' AND l.cod_banco IS NOT NULL))))";
const char* kTesoreria =
    "r.cuenta IN (SELECT cuenta FROM owner_nalvo.lup_cuentas WHERE ejercicio = 2026 AND totalizadora = 'N' AND "
    "(cuenta LIKE '1111%' OR (cta_fisica = 'S' AND cta_banco = 'S' AND cod_banco IS NOT NULL)))";

class BalanceMayor : public pruebas::BaseLibros {
 protected:
  static Decimal suma(const QString& importe, const QString& condicion) {
    return dec(sql(QStringLiteral("SELECT coalesce(sum(%1), 0) %2 AND %3")
                       .arg(importe, QLatin1String(kLineas), condicion)));
  }
  static QString periodo(const QDate& desde, const QDate& hasta) {
    return QStringLiteral("a.fech_asien >= '%1' AND a.fech_asien < '%2' AND coalesce(r.tipo_ref, '') <> 'APERT'")
        .arg(desde.toString(Qt::ISODate), hasta.addDays(1).toString(Qt::ISODate));
  }
  static int contarFilas(int usuario) {
    return sql(QStringLiteral("SELECT count(*) FROM owner_nalvo.tmp_qmb_balan_quim WHERE usuario = %1").arg(usuario))
        .toInt();
  }
  // Task 101 with the window's boxes set by `preparar` and Aceptar clicked;
  // the preview saved to `pdf` when it opens.
  static void balance(pruebas::GuionInteraccion& guion, const QString& pdf,
                      std::function<void(frmFiltroBalance&)> preparar) {
    guion->guionesModales.push_back([preparar](QDialog& d) {
      auto& f = static_cast<frmFiltroBalance&>(d);
      f.show();
      preparar(f);
      QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("CmdAceptar")), Qt::LeftButton);
      return d.result();
    });
    guion->guionesModales.push_back(guardarVista(pdf));
    CodFormularioActual = QStringLiteral("101");
    Despachador::Despachar(101);
    EXPECT_FALSE(HuboErrorReporte()) << TextoErrorReporte().toStdString();
  }
  static Decimal importe(const QString& texto, const QString& rotulo) {
    const QRegularExpression re(QRegularExpression::escape(rotulo) + QStringLiteral("[^\\n]*?(-?[\\d.]+,\\d\\d)"));
    const auto m = re.match(texto);
    EXPECT_TRUE(m.hasMatch()) << rotulo.toStdString() << "\n" << texto.toStdString();
    return m.hasMatch() ? importePdf(m.captured(1)) : Decimal();
  }
};

// January with the default depths: each section and the level of the
// resources' tipo 12 are the SQL sums of the month's entries; the opening
// and closing balances are the treasury accounts'; debits equal credits.
TEST_F(BalanceMayor, Tarea101TotalesPorNivelContraLosAsientos) {
  const QDate desde(2026, 1, 1), hasta(2026, 1, 31);
  pruebas::GuionInteraccion guion;
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("balance.pdf"));
  balance(guion, pdf, [&](frmFiltroBalance& f) {
    EXPECT_EQ(f.MtbDesde0->Text(), QStringLiteral("2026"));
    EXPECT_FALSE(f.Check[1]->isEnabled());
    EXPECT_FALSE(f.ChkMinMax->isEnabled());
    EXPECT_EQ(f.NivelRecursos(), 4);
    EXPECT_EQ(f.Agrupacion(), QStringLiteral("GPC"));
    EXPECT_EQ(f.NivelGastos(), 4);
    f.DtbDesde1->setValue(desde);
    f.DtbHasta1->setValue(hasta);
  });
  EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(u'|').toStdString();
  const QString texto = pruebas::textoPdf(pdf);
  pruebas::conservar(pdf, QStringLiteral("balance_quimbalda.pdf"));
  const QString enPeriodo = periodo(desde, hasta);
  const QString recurso = QStringLiteral("r.cuenta LIKE '4%'");
  const QString proveedor = QStringLiteral(
      "(r.cuenta LIKE '5%' OR r.cuenta IN (SELECT cuenta FROM owner_nalvo.qmb_cuentas_imputacion WHERE concepto = "
      "'PROVEEDOR'))");
  const Decimal inicial = suma(QStringLiteral("r.importe_debe - r.importe_haber"),
                               QStringLiteral("%1 AND (a.fech_asien < '2026-01-01' OR r.tipo_ref = 'APERT')")
                                   .arg(QLatin1String(kTesoreria)));
  const Decimal final_ = suma(QStringLiteral("r.importe_debe - r.importe_haber"),
                              QStringLiteral("%1 AND a.fech_asien < '2026-02-01'").arg(QLatin1String(kTesoreria)));
  const Decimal recursos =
      suma(QStringLiteral("r.importe_haber - r.importe_debe"), recurso + QStringLiteral(" AND ") + enPeriodo);
  const Decimal tipo12 = suma(QStringLiteral("r.importe_haber - r.importe_debe"),
                              QStringLiteral("r.cuenta IN (SELECT cuenta FROM owner_nalvo.qmb_cuentas_imputacion WHERE "
                                             "concepto = 'RECURSO' AND clave LIKE '12%') AND ") +
                                  enPeriodo);
  const Decimal gastos =
      suma(QStringLiteral("r.importe_debe - r.importe_haber"), proveedor + QStringLiteral(" AND ") + enPeriodo);
  ASSERT_NE(recursos, Decimal());
  ASSERT_NE(gastos, Decimal());
  EXPECT_EQ(importe(texto, QString::fromUtf8("SALDO INICIAL DE TESORERÍA")), inicial);
  EXPECT_EQ(importe(texto, QStringLiteral("RECURSOS PRESUPUESTARIOS")), recursos);
  EXPECT_EQ(importe(texto, QStringLiteral("INGRESOS NO TRIBUTARIOS")), tipo12);
  EXPECT_EQ(importe(texto, QStringLiteral("GASTOS PRESUPUESTARIOS")), gastos);
  EXPECT_EQ(importe(texto, QString::fromUtf8("SALDO FINAL DE TESORERÍA")), final_);
  static const QRegularExpression totales(QStringLiteral("TOTALES\\s+(-?[\\d.]+,\\d\\d)\\s+(-?[\\d.]+,\\d\\d)"));
  const auto m = totales.match(texto);
  ASSERT_TRUE(m.hasMatch()) << texto.toStdString();
  EXPECT_EQ(importePdf(m.captured(1)), importePdf(m.captured(2)));
  EXPECT_TRUE(texto.contains(QStringLiteral("Desde el 01/01/2026 hasta el 31/01/2026"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("desagregado hasta Subconcepto"))) << texto.toStdString();
  // The jurisdiction levels down to the secretariat that paid most.
  EXPECT_TRUE(texto.contains(QString::fromUtf8("Secretaría de Obras y Servicios Públicos"))) << texto.toStdString();
}

// A period that runs nothing: from after to (169), dates of another year
// (202 for each, the to-date first).
TEST_F(BalanceMayor, PeriodoInvalidoNoCorreNada) {
  const struct {
    QDate desde, hasta;
    QStringList mensajes;
  } casos[] = {
      {QDate(2026, 2, 10), QDate(2026, 2, 1),
       {QStringLiteral("Debe ingresar fecha de origen mayor o igual a fecha destino")}},
      {QDate(2025, 12, 1), QDate(2027, 1, 5),
       {QStringLiteral("La fecha no corresponde al ejercicio."), QStringLiteral("La fecha no corresponde al ejercicio.")}},
      {QDate(2026, 1, 5), QDate(2027, 1, 5), {QStringLiteral("La fecha no corresponde al ejercicio.")}},
  };
  ASSERT_TRUE(ConexionPrincipal->ejecutar(QStringLiteral("DELETE FROM owner_nalvo.tmp_qmb_balan_quim WHERE usuario = 1")));
  ASSERT_TRUE(ConexionPrincipal->ejecutar(QStringLiteral("COMMIT")));
  for (const auto& c : casos) {
    SCOPED_TRACE(c.desde.toString(Qt::ISODate).toStdString());
    pruebas::GuionInteraccion guion;
    guion->guionesModales.push_back([&c](QDialog& d) {
      auto& f = static_cast<frmFiltroBalance&>(d);
      f.show();
      f.DtbDesde1->setValue(c.desde);
      f.DtbHasta1->setValue(c.hasta);
      QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("CmdAceptar")), Qt::LeftButton);
      EXPECT_TRUE(f.isVisible());  // the window stays open
      QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("CmdCancelar")), Qt::LeftButton);
      return d.result();
    });
    CodFormularioActual = QStringLiteral("101");
    Despachador::Despachar(101);
    EXPECT_EQ(guion->textos(), c.mensajes);
    EXPECT_EQ(contarFilas(1), 0);
  }
}

// The level boxes: the depth is lowered from the finest level up and
// deepened again by ticking a finer box; the source of funding has depth 3.
TEST_F(BalanceMayor, CajasDeNivel) {
  frmFiltroBalance f;
  f.show();
  // With QB_INFORMES_SALIDA set, the window as drawn, to look at.
  if (const QString carpeta = qEnvironmentVariable("QB_INFORMES_SALIDA"); !carpeta.isEmpty())
    f.grab().save(carpeta + QStringLiteral("/balance_ventana.png"));
  auto& g = f.CheckNivelRecur;
  EXPECT_FALSE(g[0]->isEnabled());
  EXPECT_FALSE(g[2]->isEnabled());
  for (int k : {3, 2, 1}) {
    ASSERT_TRUE(g[k]->isEnabled()) << k;
    tildar(g[k]);
    EXPECT_EQ(f.NivelRecursos(), k);
  }
  EXPECT_TRUE(g[0]->isChecked());
  tildar(g[3]);
  EXPECT_EQ(f.NivelRecursos(), 4);
  EXPECT_FALSE(g[1]->isEnabled());
  EXPECT_FALSE(g[2]->isEnabled());
  tildar(f.CheckNivelGastos[3]);
  f.OptionGasto[3]->setChecked(true);
  EXPECT_EQ(f.Agrupacion(), QStringLiteral("GPO"));
  EXPECT_EQ(f.NivelGastos(), 3);
  tildar(f.CheckNivelEstruc[3]);
  f.OptionGasto[4]->setChecked(true);
  EXPECT_EQ(f.Agrupacion(), QStringLiteral("GPF"));
  EXPECT_EQ(f.NivelGastos(), 3);
}

// Two clerks running the balance sheet at once: each reads only his own
// run and the other's rows stay as they were; the emptiness check counts
// only the clerk's own rows.
TEST_F(BalanceMayor, DosUsuariosCadaUnoSuBalance) {
  std::unique_ptr<plataforma::Conexion> otra;
  const QString cajero = conectarCajero(otra);
  ASSERT_FALSE(cajero.isEmpty());
  const QString llamada = QStringLiteral(
      "CALL owner_nalvo.QMB_BAL_GENERAR_BALANCE(%1, 2026, DATE '%2', DATE '2026-02-28', 4, 'GPC', 4, 'N', 'S', 'N')");
  ASSERT_TRUE(ConexionPrincipal->ejecutar(llamada.arg(1).arg(QStringLiteral("2026-01-01"))));
  ASSERT_TRUE(otra->ejecutar(llamada.arg(cajero, QStringLiteral("2026-02-01"))));
  const QString propias =
      QStringLiteral("SELECT count(*) || '/' || sum(debe) FROM owner_nalvo.tmp_qmb_balan_quim WHERE orden = 90");
  const QString mias = sql(propias);
  const QString suyas = pruebas::valorSQL(*otra, propias);
  EXPECT_NE(mias, suyas);
  EXPECT_TRUE(mias.startsWith(QStringLiteral("1/"))) << mias.toStdString();
  EXPECT_TRUE(suyas.startsWith(QStringLiteral("1/"))) << suyas.toStdString();
  ASSERT_TRUE(otra->ejecutar(QStringLiteral("COMMIT")));
  ASSERT_TRUE(ConexionPrincipal->ejecutar(QStringLiteral("COMMIT")));
  EXPECT_EQ(sql(propias), mias);
  EXPECT_EQ(pruebas::valorSQL(*otra, propias), suyas);
  // A clerk may not fill another's rows.
  EXPECT_FALSE(otra->ejecutar(llamada.arg(1).arg(QStringLiteral("2026-01-01"))));
  // With only the other clerk's rows in the table, printing asks 180.
  ASSERT_TRUE(ConexionPrincipal->ejecutar(QStringLiteral("DELETE FROM owner_nalvo.tmp_qmb_balan_quim WHERE usuario = 1")));
  pruebas::GuionInteraccion guion;
  guion->respuestasMensaje = {plataforma::RespNo};
  frmFiltroBalance f;
  EXPECT_FALSE(f.Imprimir({}));
  ASSERT_EQ(guion->textos().size(), 1);
  EXPECT_TRUE(guion->textos().first().startsWith(QStringLiteral("No existen registros")));
}

// Leaving the closing movements out leaves out only the entries that have
// a closing line: a manual entry whose lines carry no reference stays in
// the closing balance (it was dropped with them). Rolled back at the end.
TEST_F(BalanceMayor, ExcluirCierreConservaAsientosSinReferencia) {
  auto ejecutar = [](const QString& s) { ASSERT_TRUE(ConexionPrincipal->ejecutar(s)) << s.toStdString(); };
  const QString caja = sql(QStringLiteral("SELECT min(cuenta) FROM owner_nalvo.lup_cuentas WHERE ejercicio = 2026 AND "
                                          "totalizadora = 'N' AND cuenta LIKE '1111%'"));
  const QString otra = sql(QStringLiteral("SELECT min(cuenta) FROM owner_nalvo.lup_cuentas WHERE ejercicio = 2026 AND "
                                          "totalizadora = 'N' AND cuenta LIKE '2%'"));
  const QString asiento = sql(QStringLiteral("SELECT max(asiento) + 1 FROM owner_nalvo.asientos WHERE ejercicio = 2026"));
  ejecutar(QStringLiteral("INSERT INTO owner_nalvo.asientos (ejercicio, asiento, fech_asien, encabezado, est_asien, "
                          "tipo_asien) VALUES (2026, %1, '2026-02-10', 'Ajuste manual', 'C', 'M')").arg(asiento));
  ejecutar(QStringLiteral("INSERT INTO owner_nalvo.asientos_reng (ejercicio, asiento, asiento_reng, cuenta, importe_debe, "
                          "importe_haber) VALUES (2026, %1, 1, '%2', 123.45, 0), (2026, %1, 2, '%3', 0, 123.45)")
               .arg(asiento, caja, otra));
  for (const char* excluir : {"N", "S"}) {
    SCOPED_TRACE(excluir);
    const Decimal esperado = dec(sql(QStringLiteral(
        "SELECT sum(r.importe_debe - r.importe_haber) %1 AND %2 AND a.fech_asien < '2026-03-01' AND NOT ('%3' = 'S' "
        "AND EXISTS (SELECT 1 FROM owner_nalvo.asientos_reng c WHERE c.ejercicio = r.ejercicio AND c.asiento = "
        "r.asiento AND c.tipo_ref = 'CIERR'))").arg(QLatin1String(kLineas), QLatin1String(kTesoreria), QLatin1String(excluir))));
    ejecutar(QStringLiteral("CALL owner_nalvo.QMB_BAL_GENERAR_BALANCE(1, 2026, DATE '2026-02-01', DATE '2026-02-28', 4, "
                            "'GPC', 4, '%1', 'S', 'N')").arg(QLatin1String(excluir)));
    EXPECT_EQ(dec(sql(QStringLiteral("SELECT haber FROM owner_nalvo.tmp_qmb_balan_quim WHERE usuario = 1 AND orden = 60"))),
              esperado);
  }
  ejecutar(QStringLiteral("ROLLBACK"));
}

// The expense lines by jurisdiction, on a day of no other entry: a
// cancellation of 100.00 over three orders of equal totals, each of
// another secretariat, is shared 33.33, 33.34, 33.33 by cumulative
// rounding (shares rounded one by one would leave 0.01 unclassified). A
// secretariat's code is both its level 3 and its level 4: its line counts
// its share once. Every level adds up to the cancellation's lines in the
// ledger. Rolled back at the end.
TEST_F(BalanceMayor, GastosRepartidosPorNivelSumanLaCancelacion) {
  auto ejecutar = [](const QString& s) { ASSERT_TRUE(ConexionPrincipal->ejecutar(s)) << s.toStdString(); };
  const QString cance = sql(QStringLiteral("SELECT max(nro_cance) + 1 FROM owner_nalvo.egresos WHERE ejercicio = 2026"));
  const QString op = sql(QStringLiteral("SELECT max(nro_op) FROM owner_nalvo.orden_pago WHERE ejercicio = 2026"));
  const QString asiento = sql(QStringLiteral("SELECT max(asiento) + 1 FROM owner_nalvo.asientos WHERE ejercicio = 2026"));
  ASSERT_EQ(sql(QStringLiteral("SELECT count(*) FROM owner_nalvo.asientos WHERE ejercicio = 2026 AND "
                               "fech_asien::date = '2026-12-30'")),
            QStringLiteral("0"));
  ejecutar(QStringLiteral("INSERT INTO owner_nalvo.orden_pago (ejercicio, nro_op, nro_cance, cod_prov, fech_op, "
                          "importe_total, importe_liquido, estado_op, confirmado, jurisdiccion, codigo_ue) "
                          "SELECT 2026, %1 + n, %2, 101, '2026-12-30', 40.00, 40.00, 'C', 'S', j, '01' FROM (VALUES "
                          "(1, '1110101000'), (2, '1110102000'), (3, '1110104000')) v (n, j)")
               .arg(op, cance));
  ejecutar(QStringLiteral("INSERT INTO owner_nalvo.asientos (ejercicio, asiento, fech_asien, encabezado, est_asien) "
                          "VALUES (2026, %1, '2026-12-30', 'Para registrar la cancelación %2/2026', 'C')")
               .arg(asiento, cance));
  ejecutar(QStringLiteral("INSERT INTO owner_nalvo.asientos_reng (ejercicio, asiento, asiento_reng, cuenta, importe_debe, "
                          "importe_haber, tipo_ref, nro_ref) VALUES (2026, %1, 1, '211110001', 100.00, 0, 'REPA', '%2'), "
                          "(2026, %1, 2, '111210001', 0, 100.00, 'REPA', '%2')")
               .arg(asiento, cance));
  ejecutar(QStringLiteral("CALL owner_nalvo.QMB_BAL_GENERAR_BALANCE(1, 2026, DATE '2026-12-30', DATE '2026-12-30', 4, "
                          "'GPC', 4, 'N', 'S', 'N')"));
  EXPECT_EQ(sql(QStringLiteral("SELECT string_agg(nivel || ' ' || codigo || ' ' || haber, ', ' ORDER BY nivel, codigo) "
                               "FROM owner_nalvo.tmp_qmb_balan_quim WHERE usuario = 1 AND orden = 41")),
            QStringLiteral("1 1110000000 100.00, 2 1110100000 100.00, 3 1110101000 33.33, 3 1110102000 33.34, "
                           "3 1110104000 33.33"));
  // Each level's lines (a line stands for the levels below it that share
  // its code) add up to the ledger's lines of the cancellation.
  const QString cancelado = sql(QStringLiteral("SELECT sum(importe_debe - importe_haber) FROM owner_nalvo.asientos_reng "
                                                "WHERE ejercicio = 2026 AND asiento = %1 AND cuenta LIKE '2%'")
                                     .arg(asiento));
  EXPECT_EQ(cancelado, QStringLiteral("100.00"));
  for (int nivel = 1; nivel <= 4; ++nivel) {
    SCOPED_TRACE(nivel);
    EXPECT_EQ(sql(QStringLiteral("SELECT sum(g.haber) FROM owner_nalvo.tmp_qmb_balan_quim g WHERE g.usuario = 1 "
                                     "AND g.orden = 41 AND (g.nivel = %1 OR (g.nivel < %1 AND NOT EXISTS (SELECT 1 "
                                     "FROM owner_nalvo.tmp_qmb_balan_quim h WHERE h.usuario = 1 AND h.orden = 41 "
                                     "AND h.nivel > g.nivel AND h.nivel <= %1 AND h.codigo LIKE rtrim(g.codigo, '0') "
                                     "|| '%')))")
                      .arg(nivel)),
              cancelado);
  }
  ejecutar(QStringLiteral("ROLLBACK"));
}

// The general ledger of one bank account for February: the balance brought
// forward and the closing balance are the account's confirmed entries up
// to each date; the subtitle states the dates used.
TEST_F(BalanceMayor, LibroMayorDeUnaCuenta) {
  std::unique_ptr<frmFiltroLibroMayor> f(RegistroVentanas::Crear<frmFiltroLibroMayor>(QStringLiteral("frmFiltroLibroMayor")));
  ASSERT_TRUE(f);
  f->show();
  if (const QString carpeta = qEnvironmentVariable("QB_INFORMES_SALIDA"); !carpeta.isEmpty())
    f->grab().save(carpeta + QStringLiteral("/mayor_ventana.png"));
  EXPECT_TRUE(f->Check[2]->isChecked());
  EXPECT_FALSE(f->Check[2]->isEnabled());
  const QString cuenta = QStringLiteral("111210001");
  auto saldo = [&](const char* antes) {
    return dec(sql(QStringLiteral("SELECT coalesce(sum(r.importe_debe - r.importe_haber), 0) FROM "
                                  "owner_nalvo.asientos_reng r JOIN owner_nalvo.asientos a USING (ejercicio, asiento) "
                                  "WHERE r.ejercicio = 2026 AND a.est_asien = 'C' AND r.cuenta = '%1' AND "
                                  "a.fech_asien < '%2'")
                       .arg(cuenta, QLatin1String(antes))));
  };
  tildar(f->Check[1]);
  f->Desde(1)->setText(cuenta);
  f->Hasta(1)->setText(cuenta);
  f->FechaDesde(2)->setValue(QDate(2026, 2, 1));
  f->FechaHasta(2)->setValue(QDate(2026, 2, 28));
  f->Desde(0)->setText(QString());  // an empty year is the working one
  tildar(f->CheckDescripcion);
  pruebas::GuionInteraccion guion;
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("mayor.pdf"));
  guion->guionesModales.push_back(guardarVista(pdf));
  QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("CmdAceptar")), Qt::LeftButton);
  EXPECT_FALSE(HuboErrorReporte()) << TextoErrorReporte().toStdString();
  EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(u'|').toStdString();
  EXPECT_TRUE(f->isVisible());
  EXPECT_EQ(f->Desde(0)->Text(), QStringLiteral("2026"));
  const QString texto = pruebas::textoPdf(pdf);
  pruebas::conservar(pdf, QStringLiteral("libro_mayor.pdf"));
  EXPECT_EQ(importe(texto, QStringLiteral("Saldo anterior")), saldo("2026-02-01"));
  static const QRegularExpression fin(
      QStringLiteral("Saldo \\S*nal\\s+(-?[\\d.]+,\\d\\d)\\s+(-?[\\d.]+,\\d\\d)\\s+(-?[\\d.]+,\\d\\d)"));
  const auto m = fin.match(texto);
  ASSERT_TRUE(m.hasMatch()) << texto.toStdString();
  EXPECT_EQ(importePdf(m.captured(3)), saldo("2026-03-01"));
  EXPECT_EQ(saldo("2026-02-01") + importePdf(m.captured(1)) - importePdf(m.captured(2)), saldo("2026-03-01"));
  EXPECT_TRUE(texto.contains(QStringLiteral("Desde el 01/02/2026 hasta el 28/02/2026"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("Para registrar"))) << texto.toStdString();  // the descriptions
  EXPECT_FALSE(texto.contains(QStringLiteral("111210002"))) << texto.toStdString();

  // A year without a chart runs nothing.
  guion->guionesModales.clear();
  const QString antes = sql(QStringLiteral("SELECT count(*) FROM owner_nalvo.tmp_mayor"));
  f->Desde(0)->setText(QStringLiteral("1999"));
  QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("CmdAceptar")), Qt::LeftButton);
  ASSERT_FALSE(guion->textos().isEmpty());
  EXPECT_EQ(guion->textos().last(), QStringLiteral("Debe ingresar un ejercicio que tenga plan de cuentas"));
  EXPECT_EQ(sql(QStringLiteral("SELECT count(*) FROM owner_nalvo.tmp_mayor")), antes);
}

}  // namespace
