// The treasury's stored routines called as the payment and income windows
// call them (the same call texts, through the SQL execution layer), on the
// demo municipality: supplier 117 has garnishment 3 (1,200,000.00 owed) and
// assignment 3 (2,800,000.00 owed), and its payable orders 101 and 102 have
// a liquid total of 5,343,000.00; supplier 119 has two garnishments in
// force and payees that are not; supplier 900 is internal.

#include "platform/Recordset.h"
#include "reports/clsNum2Let.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/Func_NalvoSeguimiento.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "support/BaseDePruebas.h"

#include <QDir>
#include <functional>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// DEMO's provisional cancellation number: 10^8 minus its user code.
const QString kProvisoria = QStringLiteral("99999999");

// Fixture for the routine tests. The suite shares one temporary database and two global
// connections, and each test works inside a transaction on the main connection that TearDown rolls
// back, so the demo figures are the same at the start of the next test. Whatever a test commits,
// on the auxiliary or the administrator connection, falls outside that rollback and has to be
// undone explicitly.
class RutinasTesoreria : public ::testing::Test {
 protected:
  // Without a server base stays null. The teardown can still run then, because deleting a null
  // pointer does nothing.
  static void SetUpTestSuite() {
    if (pruebas::hayServidor()) base = new pruebas::BaseTemporal(QStringLiteral("tesoreria"));
  }
  // The connections are globals that outlive the suite, so they are closed before the temporary
  // database is destroyed: PostgreSQL does not drop a database that still has sessions open.
  static void TearDownTestSuite() {
    ConexionPrincipal.reset();
    ConexionAuxiliar.reset();
    delete base;
    base = nullptr;
  }
  void SetUp() override {
    QB_REQUIERE_SERVIDOR();
    // This script lives only until SetUp returns. The test bodies create their own, so their
    // checks on the texts shown do not count anything collected while connecting.
    pruebas::GuionInteraccion g;
    // The connections are kept from one test to the next and opened again only when absent or
    // closed. Only the first test normally pays for connecting.
    if (!ConexionPrincipal || !ConexionPrincipal->abierta()) {
      ASSERT_TRUE(Func_NalvoGeneral::ConectarBase(ConexionPrincipal, "DEMO", "demo"));
    }
    if (!ConexionAuxiliar || !ConexionAuxiliar->abierta()) {
      ASSERT_TRUE(Func_NalvoGeneral::ConectarBase(ConexionAuxiliar, "DEMO", "demo"));
    }
    OwnerBase = QStringLiteral("OWNER_NALVO");
    UsuarioActual = QStringLiteral("DEMO");
    // The user code has to be 1: the tests write that literal as the user in tmp_cancelaciones and
    // in the backup calls, and the provisional number 99999999 is 100000000 minus 1.
    CodUsuario = 1;
    SeguimientoSQL = false;
    Func_NalvoSeguimiento::SeguimientoSQLPorUsuario = false;
    ASSERT_TRUE(instalacion.isValid());
    // The path needs its trailing slash because QTemporaryDir::path() returns none. gtest builds a
    // new fixture object for each test, so the directory, and the log folders made below, are new
    // each time too.
    RutaInstalacion = instalacion.path() + '/';
    for (const char* c : {"Seguimiento", "Sql", "Errores Sql"})
      QDir(instalacion.path()).mkpath(QStringLiteral("LogsFiles/") + c);
  }
  // Rolling back the main connection discards the vouchers, headers, entries and demo changes of
  // the test, also when it stopped halfway at a failed ASSERT.
  void TearDown() override {
    if (ConexionPrincipal) ConexionPrincipal->ejecutar(QStringLiteral("ROLLBACK"));
    if (ConexionAuxiliar) {
      // The rollback comes before the DELETE because a failed statement leaves a PostgreSQL
      // transaction refusing further commands. The DELETE then needs its own COMMIT: the internal
      // debt test commits backup rows on this connection, and no rollback could take those back.
      ConexionAuxiliar->ejecutar(QStringLiteral("ROLLBACK"));
      ConexionAuxiliar->ejecutar(QStringLiteral("DELETE FROM owner_nalvo.tmp_qmb_comprobantes"));
      ConexionAuxiliar->ejecutar(QStringLiteral("COMMIT"));
    }
  }

  // A scalar query as the windows read one, on the main connection.
  static QString valor(const QString& sql, plataforma::Conexion* c = nullptr) {
    // "<nada>" is the fallback handed to the lookup, a text no test expects, so a fallback cannot
    // pass for a real figure or for an empty value. A null connection is passed on as it is.
    return Func_NalvoGeneral::ObtenerValorSQL(sql, plataforma::Valor(QStringLiteral("<nada>")), c).texto();
  }
  // Rows of a query, fields joined with "|" and rows with " / ".
  static QString filas(const QString& sql) {
    // A query that cannot be opened gives "<error>" and one without rows gives an empty text, so
    // the two stay apart in a comparison. A NULL field shows as nothing between its bars: a row
    // with its last field NULL ends in "|".
    plataforma::Recordset rs;
    if (!rs.abrir(*ConexionPrincipal, sql)) return QStringLiteral("<error>");
    QStringList salida;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
      QStringList campos;
      for (int i = 0; i < rs.cantidadCampos(); ++i) campos << rs.campo(i).texto();
      salida << campos.join('|');
    }
    return salida.join(QStringLiteral(" / "));
  }
  // A failed ASSERT in a helper returns from the helper only, not from the test that called it.
  // The failure is recorded, but the statements after the call still run.
  static void sql(const QString& texto) { ASSERT_TRUE(FyG_Nalvo::EjecutarSQL(texto)) << texto.toStdString(); }
  // A stored-procedure call as the windows write it: the owner-qualified
  // name followed by its arguments.
  static bool stp(const QString& rutina, const QString& argumentos, plataforma::Conexion* c = nullptr) {
    // Returns false when the routine refuses, and the tests then read the refusal from the
    // interaction script. They also go on querying in the same transaction after a refusal, so
    // this layer must leave it usable: a plain PostgreSQL error would block every statement until
    // a rollback.
    return FyG_Nalvo::EjecutarSQLSTP(Func_NalvoOwner::CalificarConOwner(rutina) + argumentos, true, std::nullopt, c);
  }
  static QString fn(const QString& llamada) {
    return valor(QStringLiteral("SELECT ") + Func_NalvoOwner::CalificarConOwner(llamada) + QStringLiteral(" FROM DUAL "));
  }

  // A supplier whose payable orders are confirmed, and its holder.
  struct Proveedor {
    // The codes are kept as text because they are pasted into the SQL. The holder is the payee
    // number given to PagoABeneficiario, the one that comes back as "Cob|17" for supplier 117.
    const char* codigo;
    int ordenes[2];
    const char* titular;
  };
  // The two orders are what confirmar() takes together. For 117 only order 101 carries a
  // retention, 57000.00, and order 102 has none.
  static constexpr Proveedor k117{"117", {101, 102}, "17"};
  // Supplier 119: garnishments 7 and 8 in force (8 with the earlier court
  // order), garnishment 4 lifted and assignment 8 no longer in force, both
  // owing, and assignment 7 starting on 4 January 2027.
  static constexpr Proveedor k119{"119", {13, 14}, "19"};

  // The confirmation of the orders of `p` (117's 101 and 102 unless said)
  // for `total` on `fecha`, in the window's order: the provisional header,
  // then garnishments, assignees and, when something is left, the holder.
  static void confirmar(const QString& total = QStringLiteral("5343000.00"), const Proveedor& p = k117,
                        const QString& fecha = QStringLiteral("20/02/2026")) {
    // The orders and the header are inserted only when the provisional cancellation does not exist
    // yet. A second call in the same transaction therefore runs just the routines, over vouchers
    // already made, which is how the tests repeat a confirmation.
    const QString prov = QString::fromLatin1(p.codigo);
    if (valor("SELECT count(1) FROM owner_nalvo.egresos WHERE ejercicio=2026 AND nro_cance=" + kProvisoria) == "0") {
      // These rows tie the orders to the provisional number. The routines check the amounts
      // against the orders taken, and grabar() later finds through this table which orders to mark
      // as cancelled.
      sql(QStringLiteral("INSERT INTO owner_nalvo.tmp_cancelaciones (usuario, ejercicio, nro_op, nro_cance) VALUES "
                         "(1, 2026, %1, 99999999), (1, 2026, %2, 99999999)")
              .arg(p.ordenes[0])
              .arg(p.ordenes[1]));
      sql(" INSERT INTO owner_nalvo.egresos (ejercicio,nro_cance,estado,cod_prov,tipo_cance,observaciones)"
          " VALUES (2026,99999999,'N'," + prov + ",'P', 'Certificados de febrero')");
    }
    // The same argument list serves both routines. The date goes quoted, as day/month/year text,
    // while the amount goes unquoted exactly as written, so it reaches PostgreSQL as an exact
    // decimal.
    const QString argumentos = " ('" + fecha + "',2026, " + prov + ", 99999999," + total + ")";
    // Garnishments must run before assignments, since the second routine shares out only what the
    // first left. With 3000000, garnishment 3 takes its 1200000.00 and assignment 3 gets the
    // remaining 1800000.00 of the 2800000.00 it is owed.
    ASSERT_TRUE(stp("CancelaEmbargos", argumentos));
    ASSERT_TRUE(stp("CesionesDeCredito", argumentos));
    // What is left is worked out by the database from the vouchers just made: 5343000.00 -
    // 1200000.00 - 2800000.00 = 1343000.00. The coalesce makes it the whole total when no voucher
    // was made.
    const QString resto = valor("SELECT " + total + " - coalesce(sum(importe),0)  FROM owner_nalvo.VisComprobantes"
                                " WHERE Ejercicio = 2026 And nro_cance =99999999");
    // The conversion to double only decides the sign; the call below receives the original text,
    // so no cent is lost to rounding. The call is skipped at zero because PagoABeneficiario
    // refuses a zero amount with 'N'.
    if (resto.toDouble() > 0) {
      ASSERT_TRUE(stp("PagoABeneficiario", "('" + fecha + "',2026," + QString::fromLatin1(p.titular) +
                                               ",99999999," + resto + ", 'N')"));
    }
  }
  // The vouchers of the confirmation: kind, payee and amount, as made.
  static QString vales() {
    // The view spells the payee kinds out as Emb, Cre, Cob and Di, where the table itself holds E,
    // R, C and D. Queries straight on comprobantes have to use the single letters.
    return filas("SELECT tipo_ben, nro_ben, importe FROM owner_nalvo.VisComprobantes WHERE ejercicio=2026 "
                 "AND nro_cance=" + kProvisoria + " ORDER BY orden_vis");
  }

  // The final numbers of a recording: n is the cancellation number, from the CANC_OP domain of
  // 2026, and r is the receipt number, from its REPA domain.
  struct Grabada {
    QString n, r;
  };
  // The recording of the confirmed cancellation as the window does it, once
  // the voucher editor has given every voucher its paying account and a
  // manual cheque: numbers from the domains, orders, header and vouchers
  // moved to the final number, the receipt, then the routines.
  static Grabada grabar(const std::function<void(const Grabada&)>& trasRegistrar = {}) {
    // Both numbers are read before anything is moved, because every later statement needs them.
    // The doubled backslash is C++ escaping: the domain name sent has a single one, as in
    // CANC_OP\2026.
    Grabada g{valor("SELECT valor FROM owner_nalvo.secuencias WHERE dominio='CANC_OP\\2026'"),
              valor("SELECT valor FROM owner_nalvo.secuencias WHERE dominio='REPA\\2026'")};
    // The subquery counts the vouchers of the cancellation up to and including the current one, so
    // each gets its own cheque number in order: 51002347 + 1 = 51002348 for the first, 51002349
    // for the second.
    sql("UPDATE owner_nalvo.comprobantes SET cuenta='111250002', origen_tipo='CM', "
        "origen_nro=51002347 + (SELECT count(*) FROM owner_nalvo.comprobantes c WHERE c.ejercicio=2026 AND "
        "c.nro_cance=99999999 AND c.nro_orden <= comprobantes.nro_orden) WHERE ejercicio=2026 AND nro_cance=99999999");
    // The orders are found through tmp_cancelaciones, still under the provisional number, so this
    // has to come before that table is emptied at the end.
    sql("UPDATE owner_nalvo.orden_pago SET nro_cance=" + g.n + ", estado_op='C' WHERE ejercicio=2026 AND nro_op IN "
        "(SELECT nro_op FROM owner_nalvo.tmp_cancelaciones WHERE ejercicio=2026 AND nro_cance=99999999)");
    // The header is copied under the final number rather than renumbered. The vouchers then move
    // to a header that already exists, and the provisional one is deleted only when none of them
    // points to it any more.
    sql("INSERT INTO owner_nalvo.egresos (EJERCICIO, NRO_CANCE, ESTADO, FECHA_ANULA, COD_PROV, TIPO_CANCE, OBSERVACIONES)"
        " SELECT ejercicio, " + g.n + ", estado, fecha_anula, cod_prov, 'P', 'Certificados de febrero'"
        " FROM owner_nalvo.egresos WHERE ejercicio=2026 AND nro_cance=99999999");
    sql("UPDATE owner_nalvo.comprobantes SET nro_cance=" + g.n + " WHERE ejercicio=2026 AND nro_cance=99999999");
    sql("DELETE FROM owner_nalvo.egresos WHERE ejercicio=2026 AND nro_cance=99999999");
    sql("UPDATE owner_nalvo.comprobantes SET docu_nro=" + g.r + ",docu_tipo='REPA' WHERE ejercicio=2026 AND nro_cance=" + g.n);
    // EXPECT is used here because gtest's ASSERT macros need a function returning void, and this
    // one returns the numbers. After a failure the remaining steps still run.
    EXPECT_TRUE(stp("Agregar_Cancelacion", " (2026," + g.n + "," + g.r + ",'P')"));
    // The hook runs when the cancellation is registered but its accounting entry is not yet made.
    // It lets a test try a second registration in exactly that gap.
    if (trasRegistrar) trasRegistrar(g);
    EXPECT_TRUE(stp("Qmb_RP_Asiento_Comprobantes", " (2026, " + g.n + ", 1, '', 99999999)"));
    sql("DELETE FROM owner_nalvo.tmp_cancelaciones WHERE usuario=1");
    return g;
  }
  // Net of the entries of a reference, account by account.
  static QString netos(const QString& tipo, const QString& nro) {
    // Debit minus credit, so a debit balance is positive and a credit one negative. An account
    // whose lines cancel out is still listed, with 0.00, which tells a reversed account from one
    // that was never touched.
    return filas("SELECT cuenta, sum(importe_debe - importe_haber) FROM owner_nalvo.asientos_reng WHERE ejercicio=2026 "
                 "AND tipo_ref='" + tipo + "' AND nro_ref='" + nro + "' GROUP BY cuenta ORDER BY cuenta");
  }

  // Declared as a member so that it lasts as long as the test; its destructor then removes the log
  // folders made in SetUp.
  QTemporaryDir instalacion;
  static inline pruebas::BaseTemporal* base = nullptr;
};

TEST_F(RutinasTesoreria, EmbargosYCesionesSeCobranPorPrioridadHastaElTotalLiquido) {
  pruebas::GuionInteraccion guion;
  // The garnishment goes first, then the assignment, then the holder gets the rest.
  const struct {
    const char* total;
    const char* comprobantes;
  } casos[] = {
      {"5343000.00", "Emb|3|1200000.00 / Cre|3|2800000.00 / Cob|17|1343000.00"},
      {"3000000", "Emb|3|1200000.00 / Cre|3|1800000.00"},
      {"900000.50", "Emb|3|900000.50"},
  };
  // The cases are not undone between one and the next, so from the second on each is also a
  // repeated confirmation with a smaller total. The payees that now get nothing must lose their
  // earlier vouchers: the holder at 3000000, and the assignment too at 900000.50, which is less
  // than the garnishment's 1200000.00.
  for (const auto& c : casos) {
    confirmar(QString::fromLatin1(c.total));
    EXPECT_EQ(vales(), QString::fromLatin1(c.comprobantes)) << c.total;
  }
  // A repeated confirmation replaces the vouchers: they still add up to the liquid total.
  confirmar();
  confirmar();
  // Three vouchers after two confirmations, not six, and still 1200000.00 + 2800000.00 +
  // 1343000.00 = 5343000.00.
  EXPECT_EQ(filas("SELECT count(*), sum(importe), min(to_char(fecha, 'DD/MM/YYYY')), min(docu_tipo), min(estado) "
                  "FROM owner_nalvo.comprobantes WHERE ejercicio=2026 AND nro_cance=" + kProvisoria),
            "3|5343000.00|20/02/2026|REPA|1");
  EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join('\n').toStdString();
}

// Which garnishments and assignments a confirmation pays, and in which
// order, on supplier 119 (orders 13 and 14, 5,960,000.00).
TEST_F(RutinasTesoreria, SoloLoEnVigorSeCobraYLosEmbargosPorFechaDeOficio) {
  pruebas::GuionInteraccion guion;
  // How the amounts come out: 5960000.00 less garnishments of 1000000.00 and 900000.00 leaves
  // 4060000.00 for the holder, or 2460000.00 once assignment 7 also takes its 1600000.00. With
  // 1500000 only the first garnishment is paid in full: 1000000.00 + 500000.00 by court date, or
  // 900000.00 + 600000.00 when equal dates put code 7 first.
  const struct {
    const char* regla;
    const char* antes;  // a change to the demo, in this test's transaction
    const char* fecha;
    const char* total;
    const char* comprobantes;
  } casos[] = {
      {"garnishments by court order; nothing to the lifted garnishment 4, the assignment not started (7) or the "
       "one no longer in force (8)",
       "", "16/03/2026", "5960000.00", "Emb|8|1000000.00 / Emb|7|900000.00 / Cob|19|4060000.00"},
      {"the earlier court order is paid first, though its code is higher", "", "16/03/2026", "1500000",
       "Emb|8|1000000.00 / Emb|7|500000.00"},
      {"on the same court date, the lower code first",
       "UPDATE owner_nalvo.embargos SET fecha_emb = (SELECT fecha_emb FROM owner_nalvo.embargos WHERE cod_emb = 7) "
       "WHERE cod_emb = 8",
       "16/03/2026", "1500000", "Emb|7|900000.00 / Emb|8|600000.00"},
      {"an assignment is paid from its first day, before the supplier", "", "04/01/2027", "5960000.00",
       "Emb|8|1000000.00 / Emb|7|900000.00 / Cre|7|1600000.00 / Cob|19|2460000.00"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.regla);
    // Each case runs inside its own savepoint, so the court date changed in one does not reach the
    // next. The rollback also removes the orders taken and the provisional header, and confirmar()
    // inserts them afresh.
    sql("SAVEPOINT caso");
    // An empty text means the demo data is used as it stands; the test looks only at its first
    // character.
    if (*c.antes) sql(QString::fromLatin1(c.antes));
    confirmar(QString::fromLatin1(c.total), k119, QString::fromLatin1(c.fecha));
    EXPECT_EQ(vales(), QString::fromLatin1(c.comprobantes));
    sql("ROLLBACK TO SAVEPOINT caso");
  }
  EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join('\n').toStdString();
}

TEST_F(RutinasTesoreria, LaGrabacionRegistraRetencionesPagosYUnAsientoBalanceado) {
  pruebas::GuionInteraccion guion;
  confirmar();
  // The entry balances: the debit of 5400000.00 is the 5343000.00 paid plus the 57000.00 retained.
  // The three vouchers share one paying account, given by grabar(), so they make a single credit
  // line.
  const Grabada g = grabar();
  // The supplier's debt (liquid total plus the retention) against each paying and retention account.
  EXPECT_EQ(filas("SELECT r.cuenta, r.importe_debe, r.importe_haber, r.tipo_ref, r.nro_ref, to_char(a.fech_asien, 'DD/MM/YYYY'),"
                  " a.encabezado FROM owner_nalvo.asientos a JOIN owner_nalvo.asientos_reng r USING (ejercicio, asiento)"
                  " WHERE a.ejercicio=2026 AND a.asiento=(SELECT max(asiento) FROM owner_nalvo.comprobantes WHERE "
                  "ejercicio=2026 AND nro_cance=" + g.n + ") ORDER BY r.asiento_reng"),
            QStringLiteral("211110003|5400000.00|0.00|REPA|%1|20/02/2026|Para registrar la cancelación %2/2026 / "
                           "111250002|0.00|5343000.00|REPA|%1|20/02/2026|Para registrar la cancelación %2/2026 / "
                           "211490003|0.00|57000.00|REPA|%1|20/02/2026|Para registrar la cancelación %2/2026")
                .arg(g.r, g.n));
  // Counts distinct entries and then vouchers that carry one: all three vouchers point to the same
  // entry. Since count() skips NULL, a voucher left without an entry would lower the second
  // figure.
  EXPECT_EQ(valor("SELECT count(DISTINCT asiento) || '|' || count(asiento) FROM owner_nalvo.comprobantes "
                  "WHERE ejercicio=2026 AND nro_cance=" + g.n),
            "1|3");
  // Only order 101 has a deduction, so there is a single row although two orders were cancelled.
  EXPECT_EQ(filas("SELECT nro_op, codigo, importe, cuenta FROM owner_nalvo.retenciones WHERE ejercicio=2026 AND nro_cance=" + g.n),
            "101|3|57000.00|211490003");
  EXPECT_EQ(filas("SELECT docu_nro, nro_cance, contribuyente, nro_contrib FROM owner_nalvo.ingresos "
                  "WHERE ejercicio=2026 AND docu_tipo='REPAD' AND docu_nro=" + g.r),
            g.r + "|" + g.n + "|Mantenimiento Urbano S.R.L.|117");
  // The recording's own check that the REPAD is not in a retention document.
  EXPECT_EQ(valor("SELECT count(1) FROM owner_nalvo.ingresos WHERE docu_tipo='REPAD' AND docu_nro = "
                  "owner_nalvo.QMB_NRO_REPA(2026, " + g.n + ") AND REIM_NRO IS NOT NULL AND ejercicio=2026"),
            "0");
  EXPECT_EQ(fn("QMB_NRO_REPA(2026, " + g.n + ")"), g.r);
  // Registering adds what each voucher paid to the paid amount of its garnishment or assignment.
  // Here both are paid in full, 1200000.00 and 2800000.00.
  EXPECT_EQ(valor("SELECT impo_cancelado FROM owner_nalvo.embargos WHERE cod_emb=3"), "1200000.00");
  EXPECT_EQ(valor("SELECT impo_cancelado FROM owner_nalvo.cesionarios WHERE cod_ces=3"), "2800000.00");
  EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join('\n').toStdString();

  // Called again, both refuse instead of registering twice.
  EXPECT_FALSE(stp("Agregar_Cancelacion", " (2026," + g.n + "," + g.r + ",'P')"));
  EXPECT_FALSE(stp("Qmb_RP_Asiento_Comprobantes", " (2026, " + g.n + ", 1, '', 99999999)"));
  // The whole list is compared, not just its end: the recording showed nothing, so the two
  // refusals are the only texts, in the order of the calls.
  EXPECT_EQ(guion->textos(), QStringList({"Ya se registró la cancelación " + g.n + " del ejercicio 2026.",
                                          "Ya se registró el asiento de la cancelación " + g.n + " del ejercicio 2026."}));
  // The refused call must not have added a second retention row.
  EXPECT_EQ(valor("SELECT count(*) FROM owner_nalvo.retenciones WHERE ejercicio=2026 AND nro_cance=" + g.n), "1");
}

TEST_F(RutinasTesoreria, ElPagadoSeRegistraYAnulaConSuHistoriaYLaCancelacionSeAnula) {
  pruebas::GuionInteraccion guion;
  confirmar();
  const Grabada g = grabar();
  // The function answers "T" or "F" to the question put by its last argument: 'T' asks whether the
  // payment stands registered, 'F' whether its registration was annulled. Before any registration
  // 'T' gives "F"; after registering, "T" and "F"; after annulling, 'F' gives "T".
  auto pagado = [&](const char* tf) { return fn("Pagado_Registrado_o_Anulado(2026, " + g.n + ",'" + tf + "') "); };
  EXPECT_EQ(pagado("T"), "F");
  ASSERT_TRUE(stp("Agr_o_Anul_Registracion_Pagado", " (2026, " + g.n + ",'T','P','21/02/2026')"));
  EXPECT_EQ(pagado("T"), "T");
  EXPECT_EQ(pagado("F"), "F");
  // A registered payment blocks the annulment of the cancellation, and a second registration.
  EXPECT_FALSE(stp("Anula_Cancelacion_OP", " ('23/02/2026',2026, 117, " + g.n + ",'P')"));
  EXPECT_FALSE(stp("Agr_o_Anul_Registracion_Pagado", " (2026, " + g.n + ",'T','P','21/02/2026')"));
  // Annulling the registration of the payment is what later lets the cancellation itself be
  // annulled. Doing it a second time, on the next line, is refused.
  ASSERT_TRUE(stp("Agr_o_Anul_Registracion_Pagado", " (2026, " + g.n + ",'F','P','22/02/2026')"));
  EXPECT_FALSE(stp("Agr_o_Anul_Registracion_Pagado", " (2026, " + g.n + ",'F','P','22/02/2026')"));
  EXPECT_EQ(pagado("F"), "T");
  // Exactly three texts, one for each refused call and in the same order, which also shows that
  // the two accepted calls gave no message.
  EXPECT_EQ(guion->textos(),
            QStringList({"La cancelación " + g.n + " del ejercicio 2026 tiene el pagado registrado: anule primero la "
                         "registración del pagado.",
                         "El pagado ya está registrado.", "La registración del pagado ya está anulada."}));
  // The history, and the date of its last row as the window finds it (by year and row number).
  EXPECT_EQ(filas("SELECT to_char(fecha,'DD/MM/YYYY'), estado FROM owner_nalvo.egresos_pagado WHERE ejercicio=2026 "
                  "AND nro_cance=" + g.n + " ORDER BY nro_orden"),
            "21/02/2026|P / 22/02/2026|A");
  // The row is found by the highest nro_orden of the cancellation, not by the latest date, so the
  // annulment of 22/02/2026 is returned because it was written last.
  EXPECT_EQ(valor("SELECT to_char(fecha,'DD/MM/YYYY') FROM owner_nalvo.egresos_pagado WHERE ejercicio=2026 AND nro_orden="
                  "(SELECT max(nro_orden) FROM owner_nalvo.egresos_pagado WHERE ejercicio=2026 AND nro_cance=" + g.n + ")"),
            "22/02/2026");

  // An annulment dated before the vouchers were registered is refused.
  EXPECT_FALSE(stp("Anula_Cancelacion_OP", " ('19/02/2026',2026, 117, " + g.n + ",'P')"));
  // The script keeps the texts of the whole test, so only the last one is looked at. The vouchers
  // are dated 20/02/2026, and an annulment on the 19th comes before them.
  EXPECT_EQ(guion->textos().last(), "Debe ingresar una fecha mayor o igual que la del último registro");
  ASSERT_TRUE(stp("Anula_Cancelacion_OP", " ('23/02/2026',2026, 117, " + g.n + ",'P')"));
  EXPECT_EQ(valor("SELECT estado || '|' || to_char(fecha_anula,'DD/MM/YYYY') FROM owner_nalvo.egresos WHERE ejercicio=2026 "
                  "AND nro_cance=" + g.n),
            "A|23/02/2026");
  // The orders the cancellation had are kept in egresos_anulaciones, because the annulment clears
  // the cancellation number from the orders themselves, as the next check shows.
  EXPECT_EQ(filas("SELECT nro_op FROM owner_nalvo.egresos_anulaciones WHERE ejercicio=2026 AND nro_cance=" + g.n +
                  " ORDER BY nro_op"),
            "101 / 102");
  // Both orders lose their cancellation number and go from state C, set by grabar(), back to N.
  EXPECT_EQ(filas("SELECT nro_op, coalesce(nro_cance::text, '-'), estado_op FROM owner_nalvo.orden_pago WHERE "
                  "ejercicio=2026 AND nro_op IN (101, 102) ORDER BY nro_op"),
            "101|-|N / 102|-|N");
  // Gathering the distinct states gives a single "4" only if every voucher of the cancellation was
  // annulled; one left behind would add its own state to the list.
  EXPECT_EQ(valor("SELECT string_agg(DISTINCT estado::text, ',') FROM owner_nalvo.comprobantes WHERE ejercicio=2026 "
                  "AND nro_cance=" + g.n),
            "4");
  // The reversal leaves every account of the receipt's entries at zero.
  EXPECT_EQ(netos("REPA", g.r), "111250002|0.00 / 211110003|0.00 / 211490003|0.00");
  // The amount added when registering is taken off again: 1200000.00 - 1200000.00 = 0.00.
  EXPECT_EQ(valor("SELECT impo_cancelado FROM owner_nalvo.embargos WHERE cod_emb=3"), "0.00");
  EXPECT_EQ(valor("SELECT estado FROM owner_nalvo.ingresos WHERE ejercicio=2026 AND docu_tipo='REPAD' AND docu_nro=" + g.r),
            "A");
  // Annulled once: a second annulment is refused.
  EXPECT_FALSE(stp("Anula_Cancelacion_OP", " ('23/02/2026',2026, 117, " + g.n + ",'P')"));
  EXPECT_EQ(guion->textos().last(),
            "No se puede operar sobre un documento anulado: la cancelación " + g.n + " del ejercicio 2026.");
}

// A transfer in a batch the bank has not rejected stops the annulment of
// its voucher and of its cancellation, also once the voucher was annulled
// and replaced (as an earlier release let it be): OB 313 of cancellation
// 313, batched by a run of its account.
TEST_F(RutinasTesoreria, UnaTransferenciaEnUnLoteSinRechazoNoSeAnula) {
  pruebas::GuionInteraccion guion;
  // The batch is made inside the test's open transaction, so it is seen by the voucher annulment
  // just below and disappears with the rollback that follows.
  sql("CALL owner_nalvo.qmb_generar_otb_v2('2026', '10/03/2026', '11/03/2026', '111260001', '', 'N', 'OB_OB')");
  const QString enLote = "El comprobante OB 313 está en la orden de transferencia 10: anúlelo con el rechazo del banco.";
  EXPECT_FALSE(stp("Anular_Comprobante", " (2026, 313, 28, '10/03/2026', '10/03/2026')"));
  // What an earlier release let be, which no writer may write now: the
  // voucher annulled and replaced inside that batch, written without the
  // rules (committed, put back at the end).
  ConexionPrincipal->ejecutar(QStringLiteral("ROLLBACK"));
  // Under the replica role PostgreSQL does not fire ordinary triggers or foreign key checks, which
  // is what lets the forbidden state be written. It is committed because the main connection is
  // another session and would not see it otherwise. The main connection is rolled back first,
  // since a row lock it still held would make this update wait.
  const auto comoAdmin = [](const QString& s) {
    ASSERT_TRUE(base->admin().ejecutar("SET session_replication_role = replica; " + s +
                                       "; RESET session_replication_role") &&
                base->admin().ejecutar(QStringLiteral("COMMIT")))
        << base->admin().ultimoError().mensaje.toStdString();
  };
  comoAdmin(QStringLiteral("UPDATE owner_nalvo.comprobantes SET estado = 3, nro_otb = 10 WHERE nro_orden = 28"));
  // Restores the voucher in its destructor, so it happens on every way out of the test, including
  // an ASSERT that returns early. The suite shares the database, and a committed change left
  // behind would reach the tests that follow.
  struct Devolver {
    std::function<void(const QString&)> comoAdmin;
    ~Devolver() {
      // The rollback has to come first: the test updates voucher 28 on the main connection, and
      // that row lock would keep the administrator's update waiting.
      ConexionPrincipal->ejecutar(QStringLiteral("ROLLBACK"));
      comoAdmin(QStringLiteral("UPDATE owner_nalvo.comprobantes SET estado = 1, nro_otb = NULL WHERE nro_orden = 28"));
    }
  } devolver{comoAdmin};
  EXPECT_FALSE(stp("Anula_Cancelacion_OP", " ('10/03/2026', 2026, 122, 313, 'P')"));
  // One text from the refused voucher annulment and one from the refused cancellation annulment.
  // They are searched for the batch message rather than compared with it, so either may carry more
  // text around it.
  ASSERT_EQ(guion->textos().size(), 2);
  for (const QString& t : guion->textos()) EXPECT_TRUE(t.contains(enLote)) << t.toStdString();
  // With the bank's rejection recorded the cancellation is annulled.
  sql("UPDATE owner_nalvo.comprobantes SET rechazo_banco_otb = 'R02' WHERE nro_orden = 28");
  // The rejection is recorded in the main connection's open transaction, so the routine running
  // there sees it, and both it and the annulment are gone after the rollback.
  EXPECT_TRUE(stp("Anula_Cancelacion_OP", " ('10/03/2026', 2026, 122, 313, 'P')"))
      << guion->textos().join('|').toStdString();
}

TEST_F(RutinasTesoreria, UnaRutinaQueFallaAMitadNoDejaNadaTrasElSavepointDelLlamador) {
  pruebas::GuionInteraccion guion;
  confirmar();
  // The voucher editor raised the garnishment's voucher above what it is owed.
  sql("UPDATE owner_nalvo.comprobantes SET importe = importe + 100000 WHERE ejercicio=2026 AND nro_cance=99999999 "
      "AND tipo_ben='E'");
  // The same 100000 is taken from the holder, so the vouchers still add up to 5343000.00:
  // 1300000.00 + 2800000.00 + 1243000.00. The refusal can then only come from the garnishment's
  // own balance, not from the total.
  sql("UPDATE owner_nalvo.comprobantes SET importe = importe - 100000 WHERE ejercicio=2026 AND nro_cance=99999999 "
      "AND tipo_ben='C'");
  // From here the test repeats the recording window's steps by hand, with 77 as both cancellation
  // and receipt number, so there are caller's changes pending when the routine fails.
  sql("SAVEPOINT CANCE_OP_GRABAR");
  sql("INSERT INTO owner_nalvo.egresos (ejercicio,nro_cance,estado,cod_prov,tipo_cance) VALUES (2026,77,'N',117,'P')");
  sql("UPDATE owner_nalvo.comprobantes SET nro_cance=77, docu_nro=77 WHERE ejercicio=2026 AND nro_cance=99999999");
  sql("UPDATE owner_nalvo.orden_pago SET nro_cance=77, estado_op='C' WHERE ejercicio=2026 AND nro_op IN (101, 102)");
  // It fails after writing the retentions and their REPAD: none of it stays.
  EXPECT_FALSE(stp("Agregar_Cancelacion", " (2026,77,77,'P')"));
  EXPECT_EQ(guion->textos(), QStringList("El pago supera el saldo adeudado al embargo 3 (saldo 1200000.00, pagado 1300000.00)."));
  // Read before the caller's rollback, so it shows that the failed routine undid its own work by
  // itself: no retentions, no REPAD and nothing added to garnishment 3.
  EXPECT_EQ(valor("SELECT (SELECT count(*) FROM owner_nalvo.retenciones WHERE ejercicio=2026 AND nro_cance=77) || '|' ||"
                  " (SELECT count(*) FROM owner_nalvo.ingresos WHERE ejercicio=2026 AND docu_tipo='REPAD' AND nro_cance=77)"
                  " || '|' || (SELECT impo_cancelado FROM owner_nalvo.embargos WHERE cod_emb=3)"),
            "0|0|0.00");
  // The caller's own changes are still there after the failed call; it is this rollback that
  // removes them. The three vouchers return to the provisional number and header 77 disappears.
  sql("ROLLBACK TO SAVEPOINT CANCE_OP_GRABAR");
  EXPECT_EQ(valor("SELECT count(*) FROM owner_nalvo.comprobantes WHERE ejercicio=2026 AND nro_cance=99999999"), "3");
  EXPECT_EQ(valor("SELECT count(*) FROM owner_nalvo.egresos WHERE ejercicio=2026 AND nro_cance=77"), "0");
}

// Order 102 alone has no deductions: nothing but its mark tells that the
// cancellation was registered, before its entry as after it.
TEST_F(RutinasTesoreria, UnaCancelacionSinDeduccionesSeRegistraUnaSolaVez) {
  pruebas::GuionInteraccion guion;
  sql("INSERT INTO owner_nalvo.tmp_cancelaciones (usuario, ejercicio, nro_op, nro_cance) VALUES (1, 2026, 102, 99999999)");
  sql(" INSERT INTO owner_nalvo.egresos (ejercicio,nro_cance,estado,cod_prov,tipo_cance) VALUES (2026,99999999,'N',117,'P')");
  // With 3500000.00 the garnishment takes 1200000.00 and the assignment the other 2300000.00 of
  // its 2800000.00. Nothing is left for the holder, so PagoABeneficiario is not called.
  ASSERT_TRUE(stp("CancelaEmbargos", " ('20/02/2026',2026, 117, 99999999,3500000.00)"));
  ASSERT_TRUE(stp("CesionesDeCredito", " ('20/02/2026',2026, 117, 99999999,3500000.00)"));
  const QString cobrado = "SELECT (SELECT impo_cancelado FROM owner_nalvo.embargos WHERE cod_emb=3) || '|' || "
                          "(SELECT impo_cancelado FROM owner_nalvo.cesionarios WHERE cod_ces=3)";
  // The same two figures as the query above, with the voucher amounts still to be added in place
  // of %1 and %2.
  const QString pagado = "SELECT (SELECT impo_cancelado + %1 FROM owner_nalvo.embargos WHERE cod_emb=3) || '|' || "
                         "(SELECT impo_cancelado + %2 FROM owner_nalvo.cesionarios WHERE cod_ces=3)";
  // The expected balances have to be worked out before grabar(): it moves the vouchers off the
  // provisional number and adds their amounts to the balances, after which both halves of this sum
  // would have changed.
  const QString esperado = valor(pagado.arg(
      valor("SELECT sum(importe) FROM owner_nalvo.comprobantes WHERE nro_cance=99999999 AND tipo_ben='E'"),
      valor("SELECT sum(importe) FROM owner_nalvo.comprobantes WHERE nro_cance=99999999 AND tipo_ben='R'")));
  const QString yaRegistrada = "Ya se registró la cancelación %1 del ejercicio 2026.";
  // The first retry comes between the registration and its entry, the second after grabar() has
  // finished. Both must be refused, since an entry number alone would not protect the first
  // moment.
  const Grabada g = grabar([&](const Grabada& antesDelAsiento) {
    EXPECT_FALSE(stp("Agregar_Cancelacion", " (2026," + antesDelAsiento.n + "," + antesDelAsiento.r + ",'P')"));
    EXPECT_EQ(guion->textos(), QStringList(yaRegistrada.arg(antesDelAsiento.n)));
  });
  EXPECT_EQ(valor("SELECT count(*) FROM owner_nalvo.retenciones WHERE ejercicio=2026 AND nro_cance=" + g.n), "0");
  EXPECT_EQ(valor(cobrado), esperado);
  // Drops the text of the retry made inside the hook, so that the next comparison sees only the
  // message of the second one.
  guion->registros.clear();
  EXPECT_FALSE(stp("Agregar_Cancelacion", " (2026," + g.n + "," + g.r + ",'P')"));
  EXPECT_EQ(guion->textos(), QStringList(yaRegistrada.arg(g.n)));
  EXPECT_EQ(valor(cobrado), esperado) << "what the payees were paid is added once";
}

TEST_F(RutinasTesoreria, LosErroresDeLasRutinasLlevanASusMensajes) {
  confirmar();
  // All the cases run on one confirmed cancellation and in one transaction, so each relies on the
  // earlier refusals having changed nothing. The limit stays at the full 5343000.00 of the orders
  // although vouchers for that sum already exist, and 5343000.01, a single cent more, is enough to
  // be refused.
  const struct {
    const char* rutina;
    const char* argumentos;
    const char* mensaje;
  } casos[] = {
      {"CancelaEmbargos", " ('20/02/2026',2026, 117, 12345,100)", "La cancelación Nro. 12345 no existe para el ejercicio 2026."},
      {"CancelaEmbargos", " ('20/02/2026',2026, 101, 99999999,100)",
       "La cancelación 99999999 del ejercicio 2026 no corresponde al proveedor 101."},
      {"CesionesDeCredito", " ('2026-02-20',2026, 117, 99999999,100)",
       "La fecha \"2026-02-20\" no es válida: debe escribirse como día/mes/año (DD/MM/AAAA)."},
      {"CancelaEmbargos", " ('31/02/2026',2026, 117, 99999999,100)",
       "La fecha \"31/02/2026\" no es válida: debe escribirse como día/mes/año (DD/MM/AAAA)."},
      {"CancelaEmbargos", " ('20/02/2026',2026, 117, 99999999,-1)", "El importe -1 no es válido para el total líquido de las órdenes."},
      // More than the orders taken: a confirmation never pays more than their liquid total.
      {"CancelaEmbargos", " ('20/02/2026',2026, 117, 99999999,5343000.01)",
       "El importe 5343000.01 no es válido para el total líquido de las órdenes: supera lo que la cancelación tiene "
       "por pagar (5343000.00)."},
      {"CesionesDeCredito", " ('20/02/2026',2026, 117, 99999999,5400000)",
       "El importe 5400000 no es válido para el total líquido de las órdenes: supera lo que la cancelación tiene "
       "por pagar (5343000.00)."},
      {"PagoABeneficiario", "('20/02/2026',2026,17,99999999,5, 'S')",
       "El importe 5 no es válido para el pago del caso especial (órdenes sin importe líquido)."},
      {"PagoABeneficiario", "('20/02/2026',2026,1,99999999,5, 'N')", "El beneficiario 1 no está habilitado para cobrar del proveedor 117."},
      {"DeudaInterna", "('20/02/2026',2026,17,99999999,5)",
       "El beneficiario 17 no está habilitado como proveedor interno para la deuda interna."},
      {"Agr_o_Anul_Registracion_Pagado", " (2026, 99999999,'X','P','21/02/2026')",
       "Valor no admitido para la registración del pagado: X."},
      {"Agr_o_Anul_Registracion_Pagado", " (2026, 99999999,'F','P','21/02/2026')",
       "El pagado de la cancelación 99999999 del ejercicio 2026 no está registrado."},
      {"Anula_Cancelacion_OP", " ('23/02/2026',2026, 117, 99999999,'A')",
       "La cancelación 99999999 del ejercicio 2026 no corresponde a Deudas de Ejercicios Anteriores."},
      {"qmb_generar_ingresospararpt", "(1,2026,'DIN ',424242)", "El ingreso DIN 424242 no existe para el ejercicio 2026."},
  };
  for (const auto& c : casos) {
    // A new script for each case, so its texts hold only the message of that call and can be
    // compared whole.
    pruebas::GuionInteraccion guion;
    EXPECT_FALSE(stp(QString::fromLatin1(c.rutina), QString::fromUtf8(c.argumentos))) << c.argumentos;
    EXPECT_EQ(guion->textos(), QStringList(QString::fromUtf8(c.mensaje))) << c.rutina << c.argumentos;
  }
  // Nothing of the confirmation was touched by the refused calls.
  EXPECT_EQ(valor("SELECT count(*) || '|' || sum(importe) FROM owner_nalvo.comprobantes WHERE ejercicio=2026 "
                  "AND nro_cance=" + kProvisoria),
            "3|5343000.00");
  // Every application error of the routines leads to a message of the table.
  for (int nativo = 20170; nativo <= 20189; ++nativo) {
    // The native error number is turned into a message code, whose first part must be found
    // exactly once in errores_vb. The check that there is a result comes before it is read, as a
    // number without a translation has none.
    const auto m = Func_NalvoErrores::CodigoMensajeDeError(nativo);
    ASSERT_TRUE(m) << nativo;
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM owner_nalvo.errores_vb WHERE codigo_error=%1").arg(m->first)), "1")
        << nativo;
  }
}

TEST_F(RutinasTesoreria, LasFechasValenComoTextoDiaMesAnioYComoFechas) {
  pruebas::GuionInteraccion guion;
  confirmar();
  // Whatever the session's date style, the text is day/month/year.
  sql("SET DateStyle = 'ISO, MDY'");
  // A date that reads both ways: with the session set to month first, '05/03/2026' would be 3 May
  // if the server's own conversion were used. The expected result is 5 March.
  ASSERT_TRUE(stp("CancelaEmbargos", " ('05/03/2026',2026, 117, 99999999,1000)"));
  EXPECT_EQ(valor("SELECT to_char(fecha,'YYYY-MM-DD') FROM owner_nalvo.comprobantes WHERE ejercicio=2026 AND nro_cance=99999999"),
            "2026-03-05");
  // The same routine called with a real date, and further on with a timestamp, as well as with
  // text: each form must find a routine to run.
  ASSERT_TRUE(stp("CancelaEmbargos", " (DATE '2026-03-07',2026, 117, 99999999,1000)"));
  EXPECT_EQ(valor("SELECT to_char(fecha,'YYYY-MM-DD') FROM owner_nalvo.comprobantes WHERE ejercicio=2026 AND nro_cance=99999999"),
            "2026-03-07");
  ASSERT_TRUE(stp("CancelaEmbargos", " (LOCALTIMESTAMP(0),2026, 117, 99999999,1000)"));
  sql("SET DateStyle = 'ISO, DMY'");
  // Amounts are exact: a floating-point amount finds no routine.
  EXPECT_FALSE(stp("CancelaEmbargos", " ('05/03/2026',2026, 117, 99999999,1000.10::float8)"));
  // PostgreSQL converts float8 to numeric only on assignment, not to match the arguments of a
  // call, so the cast leaves no candidate routine. Only the number of texts is checked, not the
  // wording.
  EXPECT_EQ(guion->textos().size(), 1);
}

TEST_F(RutinasTesoreria, LaDeudaInternaYSuResguardoSeReemplazan) {
  pruebas::GuionInteraccion guion;
  // The internal supplier's order 103 (liquid 1,275,400.00) taken.
  sql("INSERT INTO owner_nalvo.tmp_cancelaciones (usuario, ejercicio, nro_op, nro_cance) VALUES (1, 2026, 103, 99999999)");
  // The header belongs to the internal supplier 900, for which DeudaInterna accepts payee 50; for
  // supplier 117 another test sees payee 17 refused.
  sql(" INSERT INTO owner_nalvo.egresos (ejercicio,nro_cance,estado,cod_prov,tipo_cance,observaciones)"
      " VALUES (2026,99999999,'N',900,'P', '')");
  ASSERT_TRUE(stp("DeudaInterna", "('20/02/2026',2026,50,99999999,100000.00)"));
  // The second call replaces the voucher of the first, so one of 150000.00 remains and not
  // 250000.00 in two.
  ASSERT_TRUE(stp("DeudaInterna", "('20/02/2026',2026,50,99999999,150000.00)"));
  EXPECT_EQ(filas("SELECT tipo_ben, nro_ben, cuenta, origen_tipo, importe FROM owner_nalvo.VisComprobantes "
                  "WHERE ejercicio=2026 AND nro_cance=99999999"),
            "Di|50|111280002|IN|150000.00");

  // What is left to pay bounds each routine, the voucher it replaces left
  // aside; an amount equal to it is accepted.
  const struct {
    // The cases depend on their order. The internal debt may first reach the whole 1275400.00, as
    // its own voucher is left aside. With 150000.00 of debt the payee may get 1275400.00 -
    // 150000.00 = 1125400.00, and once that is paid the debt is limited to 1275400.00 - 1125400.00
    // = 150000.00.
    const char* rutina;
    const char* argumentos;
    const char* mensaje;  // "" accepted
  } casos[] = {
      {"DeudaInterna", "('20/02/2026',2026,50,99999999,1275400.01)",
       "El importe 1275400.01 no es válido para la deuda interna: supera lo que la cancelación tiene por pagar "
       "(1275400.00)."},
      {"PagoABeneficiario", "('20/02/2026',2026,50,99999999,1125400.01, 'N')",
       "El importe 1125400.01 no es válido para el resto a pagar al beneficiario: supera lo que la cancelación tiene "
       "por pagar (1125400.00)."},
      {"PagoABeneficiario", "('20/02/2026',2026,50,99999999,1125400.00, 'N')", ""},
      {"DeudaInterna", "('20/02/2026',2026,50,99999999,150000.01)",
       "El importe 150000.01 no es válido para la deuda interna: supera lo que la cancelación tiene por pagar "
       "(150000.00)."},
      {"DeudaInterna", "('20/02/2026',2026,50,99999999,150000)", ""},
  };
  for (const auto& c : casos) {
    guion->registros.clear();
    // An empty expected message means the call must be accepted, so the result is compared with
    // "there is no message".
    EXPECT_EQ(stp(QString::fromLatin1(c.rutina), QString::fromLatin1(c.argumentos)), !*c.mensaje) << c.argumentos;
    EXPECT_EQ(guion->textos(), *c.mensaje ? QStringList(QString::fromUtf8(c.mensaje)) : QStringList()) << c.argumentos;
  }
  // The two accepted vouchers use up the order exactly: 1125400.00 + 150000.00 = 1275400.00.
  EXPECT_EQ(valor("SELECT string_agg(tipo_ben || ' ' || importe, ', ' ORDER BY tipo_ben) FROM owner_nalvo.comprobantes "
                  "WHERE ejercicio=2026 AND nro_cance=99999999"),
            "C 1125400.00, D 150000.00");
  guion->registros.clear();
  // The backup copy, on the third connection, committed there.
  for (const char* importe : {"100000.00", "150000.00"}) {
    // The last argument is the user the backup belongs to, 1 for DEMO. The second round replaces
    // the first, which is why the count below is 1 and the amount 150000.00.
    ASSERT_TRUE(stp("DeudaInterna_tmp", QStringLiteral("('20/02/2026',2026,50,99999999,%1,1)").arg(importe),
                    ConexionAuxiliar.get()));
    // The check that follows reads through the main connection, which sees these rows only once
    // they are committed. TearDown deletes them.
    ASSERT_TRUE(ConexionAuxiliar->ejecutar(QStringLiteral("COMMIT")));
  }
  EXPECT_EQ(valor("SELECT count(*) || '|' || sum(importe) || '|' || min(tipo_ben) FROM owner_nalvo.tmp_qmb_comprobantes "
                  "WHERE usuario=1 AND ejercicio=2026 AND nro_cance=99999999"),
            "1|150000.00|D");
  // Another user's backup is not written.
  EXPECT_FALSE(stp("DeudaInterna_tmp", "('20/02/2026',2026,50,99999999,1,2)", ConexionAuxiliar.get()));
  EXPECT_EQ(guion->textos(), QStringList("Valor no admitido para el usuario del resguardo: 2."));
}

TEST_F(RutinasTesoreria, ElCasoEspecialPagaCeroAlBeneficiario) {
  pruebas::GuionInteraccion guion;
  // A zero total makes both routines run without producing a voucher, and since nothing is left to
  // pay, confirmar() does not call the holder's routine either.
  confirmar("0");
  EXPECT_EQ(valor("SELECT count(*) FROM owner_nalvo.comprobantes WHERE ejercicio=2026 AND nro_cance=99999999"), "0");
  ASSERT_TRUE(stp("PagoABeneficiario", "('20/02/2026',2026,17,99999999,0, 'S')"));
  // Called twice on purpose: the second call must replace the voucher of 0.00, so a single row is
  // expected.
  ASSERT_TRUE(stp("PagoABeneficiario", "('20/02/2026',2026,17,99999999,0, 'S')"));
  EXPECT_EQ(filas("SELECT tipo_ben, nro_ben, importe FROM owner_nalvo.VisComprobantes WHERE ejercicio=2026 AND nro_cance=99999999"),
            "Cob|17|0.00");
  // The same zero amount is accepted with 'S' and refused with 'N', so the flag alone decides
  // whether zero is allowed.
  EXPECT_FALSE(stp("PagoABeneficiario", "('20/02/2026',2026,17,99999999,0, 'N')"));
  EXPECT_EQ(guion->textos(), QStringList("El importe 0 no es válido para el resto a pagar al beneficiario."));
}

TEST_F(RutinasTesoreria, LosChequesPreparadosSeImportanConLaNumeracionDeLaCuenta) {
  pruebas::GuionInteraccion guion;
  sql(" INSERT INTO owner_nalvo.egresos (ejercicio,nro_cance,estado,cod_prov,tipo_cance) VALUES (2026,99999999,'N',900,'P')");
  // The vector is passed to the call and read back afterwards: its only element stands for the ?
  // in the text and holds the value the routine returns. It is filled again before the second
  // call.
  std::vector<QString> parametros{QStringLiteral("0")};
  const QString llamada = Func_NalvoOwner::CalificarConOwner("QMB_IMPORTAR_CHEQUES_CCOOP") +
                          "(2026,99999999,900, '111210001', ?)";
  ASSERT_TRUE(FyG_Nalvo::EjecutarSQLSTPOutPut(llamada, parametros));
  EXPECT_EQ(parametros[0], "0");
  // The account's last cheque is 40012875 and it pays by manual cheque.
  EXPECT_EQ(filas("SELECT tipo_ben, nro_ben, cuenta, origen_tipo, origen_nro, importe FROM owner_nalvo.VisComprobantes "
                  "WHERE ejercicio=2026 AND nro_cance=99999999 ORDER BY origen_nro"),
            "Cob|50|111210001|CM|40012876|612300.00 / Cob|50|111210001|CM|40012877|498100.00 / "
            "Cob|50|111210001|CM|40012878|165000.00");
  // The import uses up the prepared cheques of the supplier, and that is what makes the second
  // import fail instead of creating the vouchers twice.
  EXPECT_EQ(valor("SELECT count(1) FROM owner_nalvo.QMB_TMP_CHEQUES_IMP WHERE cod_prov = 900"), "0");
  // A second import finds nothing to import.
  parametros = {QStringLiteral("0")};
  EXPECT_FALSE(FyG_Nalvo::EjecutarSQLSTPOutPut(llamada, parametros));
  EXPECT_EQ(guion->textos(), QStringList("No se pueden importar los cheques: el proveedor 900 no tiene cheques preparados."));
  // Still the three vouchers of the first import, numbered one after another from 40012875 + 1 and
  // adding up to 1275400.00.
  EXPECT_EQ(valor("SELECT count(*) FROM owner_nalvo.comprobantes WHERE ejercicio=2026 AND nro_cance=99999999"), "3");
}

TEST_F(RutinasTesoreria, LasRetencionesSeActualizanConUnAsientoDeAjuste) {
  pruebas::GuionInteraccion guion;
  confirmar();
  const Grabada g = grabar();
  // Nothing changed: nothing to post.
  ASSERT_TRUE(stp("AGREGAR_RETENCION_CANCELACION", " (2026, " + g.n + ",'P')"));
  // Reference count, taken before the deduction is moved to another account, so that the
  // adjustment entry can be told by the difference.
  const QString asientos = valor("SELECT count(*) FROM owner_nalvo.asientos WHERE ejercicio=2026");
  // The deductions editor moved the retention to another account.
  sql("UPDATE owner_nalvo.orden_pago_deduc SET cuenta='211490005' WHERE ejercicio=2026 AND nro_op=101");
  ASSERT_TRUE(stp("AGREGAR_RETENCION_CANCELACION", " (2026, " + g.n + ",'P')"));
  ASSERT_TRUE(stp("AGREGAR_RETENCION_CANCELACION", " (2026, " + g.n + ")"));
  // Two calls but one entry more: the first posts the change of account, and the second, made
  // without the last argument, finds the retentions already up to date.
  EXPECT_EQ(valor("SELECT count(*) FROM owner_nalvo.asientos WHERE ejercicio=2026").toInt(), asientos.toInt() + 1);
  EXPECT_EQ(filas("SELECT cuenta, importe FROM owner_nalvo.retenciones WHERE ejercicio=2026 AND nro_cance=" + g.n),
            "211490005|57000.00");
  // The adjustment brings 211490003 back to 0.00 and puts the 57000.00 in 211490005. The net
  // amounts still cancel out: 5400000.00 - 5343000.00 - 57000.00 = 0.
  EXPECT_EQ(netos("REPA", g.r), "111250002|-5343000.00 / 211110003|5400000.00 / 211490003|0.00 / 211490005|-57000.00");
  // Once in a retention document they are frozen.
  sql("UPDATE owner_nalvo.ingresos SET reim_nro=1 WHERE ejercicio=2026 AND docu_tipo='REPAD' AND nro_cance=" + g.n);
  // The deduction is changed once more so that there is something to update; the refusal then
  // comes from the document number put on the REPAD and not from a lack of changes.
  sql("UPDATE owner_nalvo.orden_pago_deduc SET cuenta='211490003' WHERE ejercicio=2026 AND nro_op=101");
  EXPECT_FALSE(stp("AGREGAR_RETENCION_CANCELACION", " (2026, " + g.n + ",'P')"));
  EXPECT_EQ(guion->textos(), QStringList("Existe un ingreso REPAD incluido en un REIM."));
}

// An income document of the year with its resource lines, as the income
// windows leave it before registering it.
void ingreso(const QString& tipo, const QString& nro, const QString& clase, const QStringList& lineas) {
  // Each element of lineas has two parts split by a semicolon and pasted as SQL: first tipo,
  // clase, concepto, subconcepto and codigo_axt, then importe and tipo_rec. So "12, 1, 1, 1,
  // NULL;1000.00, 'P'" is a line of 1000.00. An empty list makes a document without lines.
  FyG_Nalvo::EjecutarSQL("INSERT INTO owner_nalvo.ingresos (ejercicio, nro_orden, docu_tipo, docu_nro, fecha_doc, "
                         "fecha_de_registro, tipo_de_ingreso) VALUES (2026, nextval('owner_nalvo.nroorden_ingresos_seq'), '" +
                         tipo + "', " + nro + ", '24/02/2026', '24/02/2026', '" + clase + "')");
  // Lines are numbered from 1 in list order, and a test later changes one by that number. The
  // number fills %1 first; the call with several arguments then fills the markers left, %2 to %5,
  // in one pass.
  int orden = 0;
  for (const QString& l : lineas)
    FyG_Nalvo::EjecutarSQL(QStringLiteral("INSERT INTO owner_nalvo.recursos_percibidos (ejercicio, nro_orden, docu_tipo, "
                                          "docu_nro, tipo, clase, concepto, subconcepto, codigo_axt, forma_de_pago, clearing, "
                                          "importe, tipo_rec) VALUES (2026, %1, '%2', %3, %4, '5', 'EF.', %5)")
                               .arg(++orden)
                               .arg(tipo, nro, l.section(';', 0, 0), l.section(';', 1, 1)));
}

TEST_F(RutinasTesoreria, LaRegistracionDeUnIngresoAsientaAltaModificacionYAnulacion) {
  pruebas::GuionInteraccion guion;
  ingreso("DIN", "9001", "N", {"12, 1, 1, 1, NULL;1000.00, 'P'", "12, 2, 1, 1, NULL;250.50, 'P'"});
  QString nro = QStringLiteral("9001");
  // The document number is captured by reference, so assigning 9002 to nro further on makes the
  // same lambda register the second document.
  auto registrar = [&nro](const char* op, const char* fecha) {
    QString texto = QStringLiteral("//{QMB_IP_ON_LINE_REGISTRACION} (2026, 'DIN ', %1, '%2','%3')").arg(nro, op, fecha);
    return FyG_Nalvo::EjecutarSQLSTP(Func_NalvoOwner::ASIGOWNER(texto));
  };
  ASSERT_TRUE(registrar("A", "24/02/2026"));
  // The cash account is debited with the sum of both lines, 1000.00 + 250.50 = 1250.50, and each
  // line credits the account of its own resource.
  EXPECT_EQ(netos("DIN", "9001"), "111100000|1250.50 / 411110001|-1000.00 / 411110009|-250.50");
  EXPECT_NE(valor("SELECT asiento FROM owner_nalvo.ingresos WHERE ejercicio=2026 AND docu_tipo='DIN' AND docu_nro=9001"),
            "");
  EXPECT_FALSE(registrar("A", "24/02/2026"));
  // A modified line: only the difference is posted.
  sql("UPDATE owner_nalvo.recursos_percibidos SET importe=1100 WHERE ejercicio=2026 AND docu_tipo='DIN' AND docu_nro=9001 "
      "AND nro_orden=1");
  ASSERT_TRUE(registrar("M", "25/02/2026"));
  EXPECT_EQ(filas("SELECT cuenta, importe_debe, importe_haber FROM owner_nalvo.asientos_reng WHERE ejercicio=2026 AND "
                  "tipo_ref='DIN' AND nro_ref='9001' AND asiento=(SELECT max(asiento) FROM owner_nalvo.asientos_reng "
                  "WHERE ejercicio=2026 AND tipo_ref='DIN') ORDER BY asiento_reng"),
            "111100000|100.00|0.00 / 411110001|0.00|100.00");
  // A modification with nothing changed and a second annulment are both accepted, but neither
  // posts anything.
  ASSERT_TRUE(registrar("M", "25/02/2026"));
  ASSERT_TRUE(registrar("B", "26/02/2026"));
  ASSERT_TRUE(registrar("B", "26/02/2026"));
  EXPECT_EQ(netos("DIN", "9001"), "111100000|0.00 / 411110001|0.00 / 411110009|0.00");
  // Three entries for the five accepted calls: the registration, the modification of 100.00 and
  // the annulment.
  EXPECT_EQ(valor("SELECT count(DISTINCT asiento) FROM owner_nalvo.asientos_reng WHERE ejercicio=2026 AND tipo_ref='DIN' "
                  "AND nro_ref='9001'"),
            "3");
  // The only text is that of the second registration; unlike it, the repeated modification and
  // annulment are accepted in silence.
  EXPECT_EQ(guion->textos(), QStringList("Ya se registró el ingreso DIN 9001 del ejercicio 2026."));

  // An off-budget line without its own code takes the default account.
  ingreso("DIN", "9002", "D", {"NULL, NULL, NULL, NULL, NULL;5200.00, 'E'"});
  nro = QStringLiteral("9002");
  ASSERT_TRUE(registrar("A", "24/02/2026"));
  EXPECT_EQ(netos("DIN", "9002"), "111100000|5200.00 / 211420001|-5200.00");
}

TEST_F(RutinasTesoreria, UnCatalogoSeImportaUnaSolaVezEnElRecibo) {
  pruebas::GuionInteraccion guion;
  sql("INSERT INTO owner_nalvo.ingresos (ejercicio, nro_orden, docu_tipo, docu_nro, tipo_de_ingreso) "
      "VALUES (2026, nextval('owner_nalvo.nroorden_ingresos_seq'), 'REDO', -1, 'N')");
  sql("INSERT INTO owner_nalvo.qmb_ingresos_catalogo (nro_cat, descripcion, fecha_recaudacion, importado) "
      "VALUES (9001, 'Recaudación de prueba', '23/02/2026', 'N')");
  // The two lines add up to 700.00 + 300.25 = 1000.25, the same amount as the catalogue's single
  // clearing row inserted next.
  sql("INSERT INTO owner_nalvo.qmb_ingresos_recursos (nro_cat, renglon, anio_presup, tipo, clase, concepto, subconcepto, "
      "forma_de_pago, importe) VALUES (9001, 1, 2026, 12, 1, 1, 1, '6', 700.00), (9001, 2, 2026, 12, 1, 2, 1, '6', 300.25)");
  sql("INSERT INTO owner_nalvo.qmb_ingresos_clearing (nro_cat, clearing, importe) VALUES (9001, 'SC', 1000.25)");
  ASSERT_TRUE(stp("QMB_IMPORTAR_INGRESO", "(2026,9001,'REDO',-1)"));
  EXPECT_EQ(filas("SELECT nro_orden, tipo || '.' || clase || '.' || concepto || '.' || subconcepto, clearing, importe, "
                  "estado_recurso, tipo_rec FROM owner_nalvo.recursos_percibidos WHERE ejercicio=2026 AND docu_tipo='REDO' "
                  "AND docu_nro=-1 ORDER BY nro_orden"),
            "1|12.1.1.1|SC|700.00|N|P / 2|12.1.2.1|SC|300.25|N|P");
  // The clearing rows are joined by the income's nro_orden, not by its document number:
  // docu_nro_ing holds the former despite its name.
  EXPECT_EQ(filas("SELECT c.nro_orden_cle, c.clering, c.importe, c.estado FROM owner_nalvo.qmb_clering_comp c JOIN "
                  "owner_nalvo.ingresos i ON i.ejercicio=c.ejercicio AND i.nro_orden=c.docu_nro_ing WHERE "
                  "i.docu_tipo='REDO' AND i.docu_nro=-1"),
            "1|SC|1000.25|N");
  // The catalogue is marked with the document that took it. The second import is refused on this
  // mark, and its message names that document.
  EXPECT_EQ(valor("SELECT importado || '|' || docu_tipo || '|' || docu_nro FROM owner_nalvo.qmb_ingresos_catalogo "
                  "WHERE nro_cat=9001"),
            "S|REDO|-1");
  EXPECT_FALSE(stp("QMB_IMPORTAR_INGRESO", "(2026,9001,'REDO',-1)"));
  EXPECT_EQ(guion->textos(), QStringList("El catálogo Nro. 9001 ya fue importado en el REDO -1 del ejercicio 2026."));
}

TEST_F(RutinasTesoreria, DocumentosRelacionadosYFilasDelDinImpreso) {
  pruebas::GuionInteraccion guion;
  // DIN 9102 regularises DIN 9101 and is regularised by DIN 9103.
  ingreso("DIN", "9101", "N", {});
  // The chain is 9101, regularised by 9102, regularised in turn by 9103. The updates below write
  // each link at both ends, in the regulator columns of one document and the regulated columns of
  // the other.
  ingreso("DIN", "9102", "R", {});
  ingreso("DIN", "9103", "R", {});
  sql("UPDATE owner_nalvo.ingresos SET docu_tipo_regulador='DIN', docu_nro_regulador=9102, estado='R' "
      "WHERE ejercicio=2026 AND docu_tipo='DIN' AND docu_nro=9101");
  sql("UPDATE owner_nalvo.ingresos SET docu_tipo_regulado='DIN', docu_nro_regulado=9101, docu_tipo_regulador='DIN', "
      "docu_nro_regulador=9103, estado='R' WHERE ejercicio=2026 AND docu_tipo='DIN' AND docu_nro=9102");
  sql("UPDATE owner_nalvo.ingresos SET docu_tipo_regulado='DIN', docu_nro_regulado=9102 "
      "WHERE ejercicio=2026 AND docu_tipo='DIN' AND docu_nro=9103");
  // Run twice because the result goes to a work table: the second run must replace the rows of
  // user 1 and not add to them.
  for (int vez = 0; vez < 2; ++vez) {
    ASSERT_TRUE(stp("QMB_GENERAR_DIN_RELACIONADOS", "(1,2026,'DIN',9101)"));
    // Starting from 9101 the routine follows the chain to its end, so 9103 appears although it is
    // not linked to 9101 directly, and 9101 itself is not listed. Nothing regularises 9103:
    // joining NULLs gives NULL, and its last field is empty.
    EXPECT_EQ(filas("SELECT docu_tipo,docu_nro,(docu_tipo_regulado || ' ' || docu_nro_regulado) as docu_regulado,"
                    "(docu_tipo_regulador || ' ' || docu_nro_regulador) as docu_regulador FROM "
                    "owner_nalvo.TMP_QMB_DIN_RELACIONADOS WHERE usuario=1 ORDER BY docu_nro"),
              "DIN|9102|DIN 9101|DIN 9103 / DIN|9103|DIN 9102|");
  }
  ASSERT_TRUE(stp("qmb_generar_ingresospararpt", "(1,2026,'DIN ',9102)"));
  EXPECT_EQ(filas("SELECT nro_usuario, ejercicio, docu_tipo, docu_nro FROM owner_nalvo.tmp_qmb_ingresos_din_rpt"),
            "1|2026|DIN|9102");
  EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join('\n').toStdString();
}

TEST_F(RutinasTesoreria, EjercicioCerradoMovimientosDeUnaCuentaYDatosVacios) {
  pruebas::GuionInteraccion guion;
  EXPECT_EQ(valor("SELECT " + Func_NalvoOwner::CalificarConOwner("DOV_MAX_EJERCICIO_CERRADO") + "() FROM DUAL "), "2025");
  // The answer depends on the year as well as the account: 111210001 has movements in 2026 and
  // none in 2025, while 111400007 has none in 2026.
  EXPECT_EQ(fn("QMB_CUENTA_TIENE_MOV(2026,'111210001')"), "S");
  EXPECT_EQ(fn("QMB_CUENTA_TIENE_MOV(2026,'111400007')"), "N");
  EXPECT_EQ(fn("QMB_CUENTA_TIENE_MOV(2025,'111210001')"), "N");
  // A movement of a sub-account moves the physical account whose bank data it takes.
  EXPECT_EQ(fn("QMB_CUENTA_TIENE_MOV(2026,'111210100')"), "N");
  // The voucher is written on sub-account 111210101, and the question before and after is about
  // 111210100, whose answer goes from N to S.
  sql("INSERT INTO owner_nalvo.comprobantes (ejercicio, nro_cance, tipo_ben, cod_ben, cuenta, importe) "
      "VALUES (2026, 99999999, 'C', 17, '111210101', 10)");
  EXPECT_EQ(fn("QMB_CUENTA_TIENE_MOV(2026,'111210100')"), "S");
  // The payee lookups' test of an empty document.
  const QString nulo = Func_NalvoOwner::CalificarConOwner("DatoEsNulo");
  // Each call gives 1 for an empty value and 0 otherwise. In "0111" the first document type of the
  // payee is filled in, and the empty text, the NULL and the second document number all count as
  // empty.
  EXPECT_EQ(valor("SELECT concat(" + nulo + "(tipo_doc11), " + nulo + "(''), " + nulo + "(NULL), " + nulo +
                  "(num_doc21)) FROM owner_nalvo.beneficiarios WHERE cod_ben=1"),
            "0111");
}

TEST_F(RutinasTesoreria, ElImporteEnLetrasEsElDeLaClaseDelPrograma) {
  pruebas::GuionInteraccion guion;
  // The amounts are kept as text so that the SQL routine and the C++ class receive the same
  // digits, with no binary rounding in between. They cover zero, halves of a cent, round thousands
  // and millions, fifteen digits and a negative.
  const char* importes[] = {"0",          "1",           "16",          "21",           "115",
                            "1000",       "1234.56",     "1999.999",    "0.125",        "0.135",
                            "21000.07",   "1000000",     "1000001",     "2500000",      "2001000000",
                            "1000000000", "1000000000000", "3000001000000", "999999999999999", "-45.5"};
  for (const char* i : importes) {
    // A new object for each amount, so nothing set for one can carry over to the next.
    informes::clsNum2Let clase;
    clase.setMoneda(QStringLiteral("pesos"));
    ASSERT_TRUE(clase.setNumero(QString::fromLatin1(i))) << i;
    EXPECT_EQ(fn(QStringLiteral("importealetras(%1,'pesos')").arg(QString::fromLatin1(i))), clase.ALetra()) << i;
  }
  // The receipt passes no currency word; the guarantee deposits ask for the cents always.
  EXPECT_EQ(fn("ImporteALetras(1234.56,'')"), " Un mil doscientos treinta y cuatro  con  56/100 .-");
  EXPECT_EQ(fn("ImporteALetras(1000000,'Pesos','S')"), "pesos Un millon  con  0/100 .-");
  // Rounded to cents this becomes 1000000000000000.00, one digit longer than 999999999999999, the
  // largest amount in the list above, and the routine answers with an empty text.
  EXPECT_EQ(fn("ImporteALetras(999999999999999.995,'pesos')"), "");
}

TEST_F(RutinasTesoreria, LosUsuariosEjecutanSoloLasRutinasQueElProgramaLlama) {
  // The routines listed for the privilege classification...
  QFile lista(qEnvironmentVariable("QB_RAIZ") + QStringLiteral("/db/privilegios/3000_rutinas.lst"));
  ASSERT_TRUE(lista.open(QIODevice::ReadOnly));
  QStringList listadas;
  for (const QString& l : QString::fromUtf8(lista.readAll()).split('\n'))
    if (l.startsWith(QLatin1String("funcion "))) listadas << l.mid(8).trimmed();
  // Each signature is cast to regprocedure, which fails if no routine has that name and those
  // argument types. A list that no longer matches the database therefore spoils the query instead
  // of being passed over.
  QStringList firmas;
  for (const QString& f : listadas) firmas << "'" + f + "'::regprocedure";
  // ...are the treasury routines a program user may run: the private helpers are not.
  EXPECT_EQ(valor("SELECT count(*) FROM pg_proc p WHERE p.pronamespace = 'owner_nalvo'::regnamespace AND "
                  "has_function_privilege(p.oid, 'EXECUTE') AND p.oid IN (" + firmas.join(',') + ")"),
            QString::number(listadas.size()));
  // The names are joined rather than counted, so a failure shows which helper can be executed. The
  // coalesce is needed because string_agg gives NULL when no row is found, which is the expected
  // case.
  EXPECT_EQ(valor("SELECT coalesce(string_agg(proname, ','), '') FROM pg_proc WHERE pronamespace = "
                  "'owner_nalvo'::regnamespace AND has_function_privilege(oid, 'EXECUTE') AND proname IN ("
                  "'qb_fecha_dmy', 'qb_cancelacion', 'qb_cuenta_imputacion', 'qb_asentar', 'qb_comprobante_nuevo', "
                  "'qb_exigir_importe', 'qb_comprobante_deuda_interna', 'qb_pagar_en_orden', 'qb_retenciones_de_ordenes', "
                  "'qb_ordenes_de_cancelacion', 'qb_repad', 'qb_exigir_repad_libre', 'qb_recibo')"),
            "");
  // Those that run as the owner fix their search path, and no amount is a float.
  EXPECT_EQ(valor("SELECT count(*) FROM pg_proc p WHERE p.oid IN (" + firmas.join(',') + ") AND p.prosecdef AND "
                  "NOT EXISTS (SELECT 1 FROM unnest(p.proconfig) c WHERE c LIKE 'search_path=%')"),
            "0");
  // proargtypes holds the types of the input arguments, so a routine of the list that took an
  // amount as float4 or float8 would be counted here.
  EXPECT_EQ(valor("SELECT count(*) FROM pg_proc p WHERE p.oid IN (" + firmas.join(',') + ") AND "
                  "EXISTS (SELECT 1 FROM unnest(p.proargtypes) t WHERE t IN ('float4'::regtype, 'float8'::regtype))"),
            "0");
}

}  // namespace
