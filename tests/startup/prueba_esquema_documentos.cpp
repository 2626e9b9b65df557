// What the treasury documents' schema and the demo municipality's 2026
// documents promise the windows: books that balance, vouchers that belong to
// their documents and accounts, numbering past the loaded documents, and
// saves that re-key a document and its children inside one transaction.

#include "InvariantesTesoreria.h"
#include "support/BaseDePruebas.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using plataforma::Conexion;

using pruebas::valorSQL;

// The tests share one temporary database, built once for the suite, which works because whatever
// they do to it is read only or rolled back. A test that has to commit must create its own
// BaseTemporal, as ReNumeracionDentroDeUnaTransaccion does, or its rows would reach the counts and
// views checked by the others.
class DocumentosDemo : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // With no server, base stays null and nothing fails here; SetUp meets QB_REQUIERE_SERVIDOR
    // before each test body. Code that can also run without a server, such as TearDown, has to
    // check the pointer first.
    if (pruebas::hayServidor()) base = new pruebas::BaseTemporal(QStringLiteral("documentos"));
  }
  static void TearDownTestSuite() {
    // Deleting a null pointer is allowed, so the suite also ends normally when no database was
    // created. The reset matters when the tests are repeated in one process: a later round without
    // a server must find null, not the freed object.
    delete base;
    base = nullptr;
  }
  void SetUp() override { QB_REQUIERE_SERVIDOR(); }
  void TearDown() override {
    // GoogleTest calls TearDown even when an assertion failed or the test was skipped, hence the
    // null check. PostgreSQL refuses every statement after an error until the transaction ends, so
    // the rollback keeps one test's failed query on the shared admin connection from spoiling the
    // next test.
    if (base) base->admin().ejecutar(QStringLiteral("ROLLBACK"));
  }
  // Being static, this converts to an ordinary function pointer, which is how the invariantes
  // checks receive it. It returns a single value as text, so the expectations compare with "0",
  // "5" or "t" and not with numbers or booleans.
  static QString consulta(const QString& sql) { return valorSQL(base->admin(), sql); }
  // A program user's connection to `b`, inside its own open transaction.
  static std::unique_ptr<Conexion> demo(pruebas::BaseTemporal& b) {
    // A failure is only noted here with EXPECT, because the ASSERT macros cannot be used in a
    // function that returns a value. The pointer may therefore come back null, and each caller
    // stops itself with ASSERT_TRUE(c).
    auto c = b.conectar(QStringLiteral("DEMO"), QStringLiteral("#demoomed"));
    EXPECT_TRUE(c && c->abierta());
    // Lets the statements below name tables without their schema. SET belongs to the transaction
    // it runs in: a rollback before the first successful COMMIT would undo it, and the unqualified
    // names would no longer be found through owner_nalvo.
    if (c) c->ejecutar(QStringLiteral("SET search_path = owner_nalvo, public"));
    return c;
  }
  static inline pruebas::BaseTemporal* base = nullptr;
};

TEST_F(DocumentosDemo, AsientosBalanceadosComprobantesDeDocumentosYNumeracionPosterior) {
  // The demo holds documents of every kind; the books keep what any
  // municipality keeps.
  EXPECT_EQ(consulta("SELECT count(DISTINCT tipo_cance) FROM owner_nalvo.egresos WHERE ejercicio = 2026"), "5");
  // The general accounting checks take the query function as an argument, so they run on this
  // suite's database without knowing the fixture.
  invariantes::comprobarTesoreria(&DocumentosDemo::consulta);
  invariantes::comprobarLibrosConElMayor(&DocumentosDemo::consulta, 2026, 1);

  // Every other voucher, line and item belongs to an existing document.
  struct Caso {
    const char* que;
    // Counts the rows that have no parent, so "0" is the passing answer. The comparison uses the
    // whole key: a retention voucher must match its retention line in year, document number,
    // cod_ret, cuenta and orden, and that line must in turn have its header. A NULL in a compared
    // column matches nothing, so such a row counts as an orphan.
    const char* huerfanos;
  } casos[] = {
      {"retention vouchers", "SELECT count(*) FROM owner_nalvo.comprobantes_reim v WHERE NOT EXISTS (SELECT 1 FROM"
                             " owner_nalvo.reim_composicion r JOIN owner_nalvo.reim_quimbalda q USING (ejercicio,"
                             " docu_tipo, docu_nro) WHERE r.ejercicio = v.ejercicio AND r.docu_nro = v.docu_nro"
                             " AND r.cod_ret = v.cod_ret AND r.cuenta = v.cuenta AND r.orden = v.orden)"},
      {"clearing lines", "SELECT count(*) FROM owner_nalvo.qmb_clering_comp l WHERE NOT EXISTS (SELECT 1 FROM"
                         " owner_nalvo.ingresos i WHERE i.ejercicio = l.ejercicio AND i.nro_orden = l.docu_nro_ing)"},
      {"deposit items", "SELECT count(*) FROM owner_nalvo.qmb_vis_items_deposito it WHERE NOT EXISTS (SELECT 1 FROM"
                        " owner_nalvo.origenes_de_ingreso o WHERE o.ejercicio = it.ejercicio"
                        " AND o.origen_tipo = it.origen_tipo AND o.origen_nro = it.origen_nro)"},
      {"deductions", "SELECT count(*) FROM owner_nalvo.retenciones r WHERE NOT EXISTS (SELECT 1 FROM"
                     " owner_nalvo.qmb_vis_ordenes_cancelacion o WHERE o.ejercicio = r.ejercicio"
                     " AND o.nro_cance = r.nro_cance AND o.numero = r.nro_op)"},
      {"statement lines paired", "SELECT count(*) FROM owner_nalvo.qmb_resumenes_bancarios_mov m WHERE m.estado = 'A'"
                                 " AND NOT EXISTS (SELECT 1 FROM owner_nalvo.comprobantes c WHERE c.nro_resumen ="
                                 " m.numero AND c.origen_tipo = m.origen_tipo AND c.origen_nro = m.origen_nro)"
                                 " AND NOT EXISTS (SELECT 1 FROM owner_nalvo.origenes_de_ingreso o WHERE"
                                 " o.nro_resumen = m.numero AND o.origen_tipo = m.origen_tipo"
                                 " AND o.origen_nro = m.origen_nro)"},
  };
  // For statement lines the two NOT EXISTS are joined by AND, so a line in state 'A' needs only
  // one partner, either a voucher or a deposit with the same statement number, origin type and
  // origin number. Lines in other states are not looked at. The label in que tells which query
  // failed.
  for (const Caso& c : casos) EXPECT_EQ(consulta(c.huerfanos), "0") << c.que;

  // A cheque layout named by an account exists.
  EXPECT_EQ(consulta("SELECT count(*) FROM owner_nalvo.lup_cuentas l WHERE config_cheque IS NOT NULL AND NOT EXISTS"
                     " (SELECT 1 FROM owner_nalvo.config_cheques c WHERE c.documento = l.config_cheque)"),
            "0");
}

// The yes-or-no questions are answered by the server and read back as "t". A sum over no rows is
// NULL, and so is a comparison with it, so missing demo rows do not pass as equality.
TEST_F(DocumentosDemo, VistasQueLosListadosSuman) {
  // A retention line whose voucher was annulled and replaced counts once.
  EXPECT_EQ(consulta("SELECT (SELECT sum(importe) FROM owner_nalvo.qmb_visreim WHERE docu_nro = 1)"
                     " = (SELECT sum(importe) FROM owner_nalvo.reim_composicion WHERE docu_nro = 1)"
                     " AND (SELECT count(*) FROM owner_nalvo.qmb_visreim WHERE docu_nro = 1) = 3"),
            "t");
  // The statement's running balance ends at the previous balance plus
  // credits less debits.
  EXPECT_EQ(consulta("SELECT saldo = saldo_ant + (SELECT sum(credito - debito) FROM"
                     " owner_nalvo.qmb_resumenes_bancarios_mov WHERE numero = 1)"
                     " FROM owner_nalvo.qmb_vis_resumenes_saldo WHERE numero = 1 ORDER BY orden DESC LIMIT 1"),
            "t");
  // Each kind's view lists the cancellations of its EGRESOS letter.
  // Without the orders (qmb_vis_egresos_cance_vales) the same rows remain
  // once the orders' columns are left out.
  struct Caso {
    const char* vista;
    // The code kept in egresos.tipo_cance. The combined view has a column of the same name but
    // other codes, held in tipo: the cancellations stored as 'E' appear there as 'ORE', and those
    // stored as 'P' as 'OP'. Swapping the two would select no rows.
    const char* letra;
    const char* tipo;
  } casos[] = {{"qmb_vis_egresos_canceop", "P", "OP"}, {"qmb_vis_egresos_canceea", "A", "EA"},
               {"qmb_vis_egresos_canceod", "D", "OD"}, {"qmb_vis_egresos_canceor", "R", "OR"},
               {"qmb_vis_egresos_canceore", "E", "ORE"}};
  // Turns a whole view into one comparable string. DISTINCT folds the rows that differ only in
  // their order, since the order's columns are not selected; sorting by the row's text makes the
  // result independent of the plan; and '-' stands for no rows. The %1 comes last, so it can take
  // a bare view name or a name followed by a WHERE clause.
  const QString sinOrdenes = QStringLiteral(
      "SELECT coalesce(string_agg(x::text, '|' ORDER BY x::text), '-') FROM (SELECT DISTINCT ejercicio, docu_tipo,"
      " docu_nro, origen_tipo, origen_nro, nro_cance, cod_prov, razon_social, tipo_de_proveedor, fecha_de_registro,"
      " estado, pagado, importetotalcance, importe, tipo_cance FROM owner_nalvo.%1) x");
  for (const Caso& c : casos) {
    // The inner arg puts the kind into the WHERE clause, and the outer one puts view and clause
    // after FROM. For the first case the left side reads all of qmb_vis_egresos_canceop and the
    // right side the rows of qmb_vis_egresos_cance_vales with tipo_cance = 'OP'.
    EXPECT_EQ(consulta(sinOrdenes.arg(c.vista)),
              consulta(sinOrdenes.arg(QStringLiteral("qmb_vis_egresos_cance_vales WHERE tipo_cance = '%1'").arg(c.tipo))))
        << c.vista;
    // The view may repeat a cancellation, once for each order, so its numbers need DISTINCT; the
    // table side is taken as it is. Both sides sort as text, where 10 comes before 2. That does no
    // harm as long as both use the same cast, and DISTINCT requires sorting by the very expression
    // that is aggregated.
    EXPECT_EQ(consulta(QStringLiteral("SELECT coalesce(string_agg(DISTINCT nro_cance::text, ',' ORDER BY nro_cance::text), '-') FROM owner_nalvo.%1")
                           .arg(c.vista)),
              consulta(QStringLiteral("SELECT coalesce(string_agg(nro_cance::text, ',' ORDER BY nro_cance::text), '-')"
                                      " FROM owner_nalvo.egresos"
                                      " WHERE tipo_cance = '%1'")
                           .arg(c.letra)))
        << c.vista;
  }
  // The annulled cancellation still lists the order it had paid.
  EXPECT_EQ(consulta("SELECT string_agg(DISTINCT nro_op::text, ',') FROM owner_nalvo.qmb_vis_egresos_canceop"
                     " WHERE nro_cance = 5 AND estado = 'A'"),
            "6");
}

// A new document is saved by copying its provisional row under the final
// number, moving its children and deleting the provisional row, all in one
// transaction: keys and references are checked when it commits. The saves
// commit, so they run on a copy of their own.
TEST_F(DocumentosDemo, ReNumeracionDentroDeUnaTransaccion) {
  // Declared before the connection so that it is destroyed after it: c closes first, and only then
  // does the temporary database go.
  pruebas::BaseTemporal propia(QStringLiteral("renumeracion"));
  auto c = demo(propia);
  ASSERT_TRUE(c);
  // Also proves that the search_path set by demo is in force, since usuarios is named without its
  // schema. Every statement in the cases below depends on that.
  const QString usuario = valorSQL(*c, "SELECT cod_usuario FROM usuarios WHERE usuario = 'DEMO'");
  ASSERT_EQ(usuario, "1");
  struct Caso {
    const char* documento;
    // Provisional numbers lie outside the range of final ones: -1 for the income document,
    // 99999999 for the cancellation, 999999999 for the deposit and the statement, 999999 for the
    // savings scheme. Deposit and statement can share a number because they live in different
    // tables.
    QStringList alta;     // the provisional document with its children
    // The statements run in this order within one transaction, and in between the data breaks its
    // own rules. In the cancellation case the order and the voucher already point to 10 before an
    // egresos row with that number exists. In the income case two rows share one nro_orden until
    // the provisional one is deleted.
    QStringList guardar;  // the save
    // Run after the commit. For the income document it gives "1/1/0": one collected item now under
    // 904, one clearing line that still reaches the document, and no header left at -1. The
    // clearing line was never updated, because it refers to nro_orden, which the copy keeps.
    const char* comprobacion;
    const char* esperado;
  } casos[] = {
      {"income document (nro_orden kept)",
       {"INSERT INTO ingresos (ejercicio, nro_orden, docu_tipo, docu_nro, fecha_doc, fecha_de_registro, boca_recauda,"
        " jurisdiccion, dependencia, tipo_de_ingreso) VALUES (2026, nextval('nroorden_ingresos_seq'), 'DIN', -1,"
        " '2026-02-16', '2026-02-16', 1, '1110103000', '01', 'N')",
        "INSERT INTO recursos_percibidos (ejercicio, nro_orden, docu_tipo, docu_nro, tipo, clase, concepto, subconcepto,"
        " forma_de_pago, clearing, importe, tipo_rec) VALUES (2026, 1, 'DIN', -1, 12, 2, 1, 1, '5', 'EF.', 5400, 'P')",
        "INSERT INTO qmb_clering_comp (ejercicio, docu_nro_ing, nro_orden_cle, clering, importe) SELECT 2026,"
        " nro_orden, 1, 'EF.', 5400 FROM ingresos WHERE ejercicio = 2026 AND docu_tipo = 'DIN' AND docu_nro = -1",
        "INSERT INTO qmb_ingresos_obse VALUES (2026, 'DIN', -1, 'Multas de la semana')"},
       {"INSERT INTO ingresos (ejercicio, nro_orden, docu_tipo, docu_nro, fecha_doc, fecha_de_registro, boca_recauda,"
        " jurisdiccion, dependencia, tipo_de_ingreso) SELECT ejercicio, nro_orden, docu_tipo, 904, fecha_doc,"
        " fecha_de_registro, boca_recauda, jurisdiccion, dependencia, tipo_de_ingreso FROM ingresos"
        " WHERE ejercicio = 2026 AND docu_tipo = 'DIN' AND docu_nro = -1",
        "UPDATE recursos_percibidos SET docu_nro = 904 WHERE ejercicio = 2026 AND docu_tipo = 'DIN' AND docu_nro = -1",
        "UPDATE qmb_ingresos_obse SET docu_nro = 904 WHERE ejercicio = 2026 AND docu_tipo = 'DIN' AND docu_nro = -1",
        "DELETE FROM ingresos WHERE ejercicio = 2026 AND docu_tipo = 'DIN' AND docu_nro = -1"},
       "SELECT count(*) || '/' || (SELECT count(*) FROM qmb_clering_comp l, ingresos i WHERE i.docu_nro = 904"
       " AND i.docu_tipo = 'DIN' AND l.docu_nro_ing = i.nro_orden) || '/' || (SELECT count(*) FROM ingresos"
       " WHERE docu_nro = -1) FROM recursos_percibidos WHERE docu_tipo = 'DIN' AND docu_nro = 904",
       "1/1/0"},
      {"cancellation (vouchers moved before the header is copied)",
       {"INSERT INTO egresos (ejercicio, nro_cance, estado, cod_prov, tipo_cance, observaciones)"
        " VALUES (2026, 99999999, 'N', 103, 'P', '')",
        "UPDATE orden_pago SET nro_cance = 99999999 WHERE ejercicio = 2026 AND nro_op = 8",
        "INSERT INTO comprobantes (ejercicio, nro_cance, tipo_ben, cod_ben, fecha_de_registro, fecha, cuenta, banco,"
        " sucursal, cuenta_ban, origen_tipo, origen_nro, importe) VALUES (2026, 99999999, 'C', 3, '2026-02-16',"
        " '2026-02-16', '111250002', '285', '0310', '2521428/6', 'CM', 51002345, 640000)"},
       {"UPDATE orden_pago SET nro_cance = 10, estado_op = 'C' WHERE ejercicio = 2026 AND nro_op = 8",
        "UPDATE comprobantes SET nro_cance = 10 WHERE ejercicio = 2026 AND nro_cance = 99999999",
        "INSERT INTO egresos (ejercicio, nro_cance, estado, fecha_anula, cod_prov, tipo_cance, observaciones)"
        " SELECT ejercicio, 10, estado, fecha_anula, cod_prov, 'P', 'Pago de materiales' FROM egresos"
        " WHERE ejercicio = 2026 AND nro_cance = 99999999",
        "DELETE FROM egresos WHERE ejercicio = 2026 AND nro_cance = 99999999",
        "UPDATE comprobantes SET docu_tipo = 'REPA', docu_nro = 10 WHERE ejercicio = 2026 AND nro_cance = 10"},
       "SELECT count(*) || '/' || (SELECT count(*) FROM egresos WHERE nro_cance IN (10, 99999999))"
       " FROM comprobantes WHERE nro_cance = 10 AND docu_nro = 10",
       "1/1"},
      {"deposit",
       {"INSERT INTO origenes_de_ingreso (ejercicio, origen_tipo, origen_nro, fecha_doc, cuenta, banco, sucursal,"
        " cuenta_ban, clearing) VALUES (2026, 'BD', 999999999, '2026-02-16', '111210001', '011', '0220', '9430815/8',"
        " 'SC')",
        "UPDATE qmb_clering_comp SET origen_tipo = 'BD', origen_nro = 999999999, estado = 'A'"
        " WHERE ejercicio = 2026 AND docu_nro_ing = 6"},
       {"INSERT INTO origenes_de_ingreso (ejercicio, origen_tipo, origen_nro, fecha_doc, cuenta, banco, sucursal,"
        " cuenta_ban, clearing) SELECT ejercicio, origen_tipo, 6, fecha_doc, cuenta, banco, sucursal, cuenta_ban,"
        " clearing FROM origenes_de_ingreso WHERE ejercicio = 2026 AND origen_tipo = 'BD' AND origen_nro = 999999999",
        "UPDATE qmb_clering_comp SET origen_nro = 6 WHERE ejercicio = 2026 AND origen_tipo = 'BD'"
        " AND origen_nro = 999999999",
        "DELETE FROM origenes_de_ingreso WHERE ejercicio = 2026 AND origen_tipo = 'BD' AND origen_nro = 999999999"},
       "SELECT monto_dep FROM qmb_vis_depositos WHERE origen_tipo = 'BD' AND origen_nro = 6",
       "813595.60"},
      {"bank statement, with a line inserted between two",
       {"INSERT INTO qmb_resumenes_bancarios VALUES (999999999, '2026-03-05', '2026-02-01', '2026-02-28', '9430815/8',"
        " '011', '0220', '111210001', 16302110.63)",
        "INSERT INTO qmb_resumenes_bancarios_mov (numero, orden, fecha, comprob_tipo, cod_mov, debito, credito)"
        " VALUES (999999999, 1, '2026-02-05', 'TRC', 'N06', 0, 80000), (999999999, 2, '2026-02-27', 'COM', 'N04', 3850, 0)"},
       {"UPDATE qmb_resumenes_bancarios_mov SET orden = orden + 1 WHERE numero = 999999999 AND orden >= 1",
        "INSERT INTO qmb_resumenes_bancarios_mov (numero, orden, fecha, comprob_tipo, cod_mov, debito, credito)"
        " VALUES (999999999, 1, '2026-02-02', 'DEP', 'N03', 0, 18600)",
        "INSERT INTO qmb_resumenes_bancarios SELECT 3, fecha, periodo1, periodo2, cuenta_ban, banco, sucursal, cuenta,"
        " saldo_ant FROM qmb_resumenes_bancarios WHERE numero = 999999999",
        "UPDATE qmb_resumenes_bancarios_mov SET numero = 3 WHERE numero = 999999999",
        "DELETE FROM qmb_resumenes_bancarios WHERE numero = 999999999"},
       "SELECT string_agg(orden || ':' || credito, ' ' ORDER BY orden) FROM qmb_resumenes_bancarios_mov WHERE numero = 3",
       "1:18600.00 2:80000.00 3:0.00"},
      {"savings scheme",
       {"INSERT INTO qmb_ahorro_cab VALUES (2026, 999999, '2026-07-06', 2, 2)",
        "INSERT INTO qmb_ahorro_det (ejercicio, numero, seccion, orden, valor_i, valor_ii) SELECT 2026, 999999,"
        " seccion, orden, 1, 1 FROM caif_titu"},
       {"INSERT INTO qmb_ahorro_cab SELECT ejercicio, 2, fecha_alta, periodo, estimado FROM qmb_ahorro_cab"
        " WHERE ejercicio = 2026 AND numero = 999999",
        "UPDATE qmb_ahorro_det SET numero = 2 WHERE ejercicio = 2026 AND numero = 999999",
        "DELETE FROM qmb_ahorro_cab WHERE ejercicio = 2026 AND numero = 999999"},
       "SELECT count(*) = (SELECT count(*) FROM caif_titu) FROM qmb_ahorro_det WHERE numero = 2",
       "t"},
  };
  // The cases share a connection and each one commits, so their results pile up. The checks after
  // the loop rely on this: they expect cancellation 10 to exist and copy income document 904.
  for (const Caso& caso : casos) {
    // ASSERT leaves the test at the first refused statement. Going on would commit half a document
    // and blur the message, which names the case, the statement and the server's error.
    for (const QString& s : caso.alta) ASSERT_TRUE(c->ejecutar(s)) << caso.documento << ": " << s.toStdString()
                                                                   << " " << c->ultimoError().mensaje.toStdString();
    for (const QString& s : caso.guardar) ASSERT_TRUE(c->ejecutar(s)) << caso.documento << ": " << s.toStdString()
                                                                      << " " << c->ultimoError().mensaje.toStdString();
    // The real test of the save: the postponed keys and references are checked here, not by the
    // statements above. A successful commit also makes the SET search_path from demo last for the
    // session, so that it survives the refused commits further down.
    ASSERT_TRUE(c->ejecutar(QStringLiteral("COMMIT"))) << caso.documento << " " << c->ultimoError().mensaje.toStdString();
    EXPECT_EQ(valorSQL(*c, QString::fromLatin1(caso.comprobacion)), QString::fromLatin1(caso.esperado)) << caso.documento;
  }

  // A save that forgets to move the children is refused as a whole when it
  // commits, and leaves the provisional document as it was.
  ASSERT_TRUE(c->ejecutar("INSERT INTO egresos (ejercicio, nro_cance, cod_prov, tipo_cance) VALUES (2026, 99999999, 106, 'P')"));
  // This voucher is the child that the faulty save will leave behind under 99999999.
  ASSERT_TRUE(c->ejecutar("INSERT INTO comprobantes (ejercicio, nro_cance, tipo_ben, cod_ben, cuenta, importe)"
                          " VALUES (2026, 99999999, 'C', 6, '111250002', 155300.50)"));
  // The provisional document must be committed before the faulty save begins. Otherwise the
  // refused commit would roll it back as well, and there would be nothing left to compare.
  ASSERT_TRUE(c->ejecutar("COMMIT"));
  ASSERT_TRUE(c->ejecutar("INSERT INTO egresos (ejercicio, nro_cance, cod_prov, tipo_cance)"
                          " SELECT ejercicio, 11, cod_prov, tipo_cance FROM egresos WHERE nro_cance = 99999999"));
  // Succeeds although the voucher still refers to the deleted number, because that reference is
  // not checked until the commit. A statement that returns true is therefore no proof that the
  // document is whole.
  ASSERT_TRUE(c->ejecutar("DELETE FROM egresos WHERE ejercicio = 2026 AND nro_cance = 99999999"));
  // PostgreSQL rolls back the whole transaction when a postponed check fails at COMMIT. Both the
  // copy numbered 11 and the deletion of 99999999 are undone, which is why the query below finds
  // 10 and 99999999 but no 11.
  EXPECT_FALSE(c->ejecutar("COMMIT"));
  // SQLSTATE 23503 is a foreign key violation. Checking the code rules out a refusal for some
  // other reason, and it does not depend on the language of the server's messages.
  EXPECT_EQ(c->ultimoError().sqlstate, "23503");
  // (The demo's transfer batches and its pending transfers are paid by
  // cancellations 301 to 323, its off-budget regularisation by 324, its
  // printed automatic cheques by 325 and 326.)
  EXPECT_EQ(valorSQL(*c, "SELECT string_agg(nro_cance::text, ',' ORDER BY nro_cance) FROM egresos WHERE nro_cance > 9"
                         " AND nro_cance NOT BETWEEN 301 AND 326"),
            "10,99999999");
  // Two rows of one income document under one nro_orden are refused at commit.
  ASSERT_TRUE(c->ejecutar("INSERT INTO ingresos (ejercicio, nro_orden, docu_tipo, docu_nro) SELECT ejercicio, nro_orden,"
                          " docu_tipo, 905 FROM ingresos WHERE ejercicio = 2026 AND docu_tipo = 'DIN' AND docu_nro = 904"));
  // The copy to 905 is the same step as in the good save, but without the DELETE that removes the
  // original. Two rows with one nro_orden are accepted for as long as the transaction lasts, not
  // beyond it.
  EXPECT_FALSE(c->ejecutar("COMMIT"));
  // SQLSTATE 23505 is a unique key violation, as opposed to the missing parent above.
  EXPECT_EQ(c->ultimoError().sqlstate, "23505");
}

// Works on the shared database, so nothing here may be committed. The changes are visible to the
// queries on the same connection and vanish with the ROLLBACK at the end.
TEST_F(DocumentosDemo, TextosVaciosYPermisosDelUsuario) {
  auto c = demo(*base);
  ASSERT_TRUE(c);
  // An emptied account is stored as NULL (its "IS NULL" test follows).
  ASSERT_TRUE(c->ejecutar("UPDATE comprobantes SET cuenta = '', banco = '', sucursal = '' WHERE nro_orden = 15"));
  // PostgreSQL itself keeps '' and NULL apart, so the schema has to do the conversion. It matters
  // for cuenta, which refers to the chart of accounts: a NULL reference is not looked up, while an
  // empty string would be searched for like any other account.
  EXPECT_EQ(valorSQL(*c, "SELECT count(*) FROM comprobantes WHERE nro_orden = 15 AND cuenta IS NULL AND banco IS NULL"), "1");
  // A reconciliation layout added with an empty code gets a number.
  ASSERT_TRUE(c->ejecutar("INSERT INTO qmb_configura_conciliacion (codigo, campo_archivo, tipo_movimiento,"
                          " tipo_pos_inicial, tipo_cantidad) VALUES ('', 'DESCRIPCION', 'TRANSFERENCIA', 1, 12)"));
  // Comparing NULL with '' gives NULL, not true, so "t" shows that codigo is neither empty nor
  // missing.
  EXPECT_EQ(valorSQL(*c, "SELECT codigo <> '' FROM qmb_configura_conciliacion WHERE tipo_movimiento = 'TRANSFERENCIA'"), "t");
  // A voucher naming an account that is not in the chart is refused.
  EXPECT_FALSE(c->ejecutar("UPDATE comprobantes SET cuenta = '111299999' WHERE nro_orden = 14"));
  // Unlike the link from a voucher to its cancellation, this reference is refused by the UPDATE
  // itself, without waiting for a COMMIT.
  EXPECT_EQ(c->ultimoError().sqlstate, "23503");
  // What no window maintains is read only.
  EXPECT_FALSE(c->ejecutar("UPDATE caif_titu SET texto = 'x' WHERE seccion = 1 AND orden = 1"));
  EXPECT_FALSE(c->ejecutar("INSERT INTO qmb_conciliacion_relaciones VALUES ('DEP', 'CA')"));
  // Reading through the view is still allowed to the user. That it works after three refused
  // statements also shows that a failed ejecutar leaves the transaction usable, which plain
  // PostgreSQL would not do without a savepoint or a rollback.
  EXPECT_TRUE(c->ejecutar("SELECT count(*) FROM qmb_vis_egresos_canceop"));
  c->ejecutar(QStringLiteral("ROLLBACK"));
}

}  // namespace
