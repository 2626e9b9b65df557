#include "platform/Conexion.h"
#include "platform/IndiceColumna.h"
#include "platform/Recordset.h"
#include "support/BaseDePruebas.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>

using plataforma::Conexion;
using plataforma::Recordset;

namespace {

class ConexionBD : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!pruebas::hayServidor()) return;
    base = new pruebas::BaseTemporal("plat");
    auto& adm = base->admin();
    ASSERT_TRUE(adm.ejecutar("CREATE TABLE public.compartida (id int PRIMARY KEY, v int)"));
    ASSERT_TRUE(adm.ejecutar("INSERT INTO public.compartida VALUES (1, 10)"));
    ASSERT_TRUE(adm.ejecutar("GRANT ALL ON public.compartida TO quimbalda_usuarios"));
    ASSERT_TRUE(adm.ejecutar("COMMIT"));
  }
  static void TearDownTestSuite() {
    delete base;
    base = nullptr;
  }
  void SetUp() override {
    QB_REQUIERE_SERVIDOR();
    a = base->conectar("DEMO", "#demoomed");
    b = base->conectar("DEMO", "#demoomed");
    ASSERT_TRUE(a && b);
    ASSERT_TRUE(a->ejecutar("CREATE TEMP TABLE IF NOT EXISTS t (id int PRIMARY KEY, texto varchar(40), importe numeric(15,2))"));
  }
  QString uno(Conexion& c, const QString& sql) {
    std::shared_ptr<plataforma::ResultadoSQL> r;
    EXPECT_TRUE(c.ejecutar(sql, &r)) << c.ultimoError().mensaje.toStdString();
    return r && r->filas() ? r->texto(0, 0) : QStringLiteral("<sin fila>");
  }
  static pruebas::BaseTemporal* base;
  std::unique_ptr<Conexion> a, b;
};
pruebas::BaseTemporal* ConexionBD::base = nullptr;

TEST_F(ConexionBD, UnaSentenciaFallidaDejaLaTransaccionUsable) {
  ASSERT_TRUE(a->ejecutar("INSERT INTO t VALUES (1, 'uno', 1)"));
  EXPECT_FALSE(a->ejecutar("INSERT INTO t VALUES (1, 'repetido', 2)"));
  EXPECT_EQ(a->ultimoError().nativo, 1);
  EXPECT_FALSE(a->ejecutar("SELECT columna_que_no_existe FROM t"));
  EXPECT_EQ(a->ultimoError().nativo, 904);
  ASSERT_TRUE(a->ejecutar("INSERT INTO t VALUES (2, 'dos', 2)"));
  ASSERT_TRUE(a->ejecutar("COMMIT"));
  EXPECT_EQ(uno(*a, "SELECT count(*) FROM t"), "2");
  // After COMMIT a new transaction is already open: ROLLBACK undoes only new work.
  ASSERT_TRUE(a->ejecutar("INSERT INTO t VALUES (3, 'tres', 3)"));
  ASSERT_TRUE(a->ejecutar("ROLLBACK"));
  EXPECT_EQ(uno(*a, "SELECT count(*) FROM t"), "2");
}

TEST_F(ConexionBD, ErroresNativosDeBloqueoClaveYActualizacionOptimista) {
  ASSERT_TRUE(a->ejecutar("SELECT * FROM compartida WHERE id = 1 FOR UPDATE NOWAIT"));
  EXPECT_FALSE(b->ejecutar("SELECT * FROM compartida WHERE id = 1 FOR UPDATE NOWAIT"));
  EXPECT_EQ(b->ultimoError().nativo, 54);
  EXPECT_TRUE(b->ejecutar("SELECT 1"));  // b's transaction goes on
  ASSERT_TRUE(a->ejecutar("ROLLBACK"));

  EXPECT_FALSE(a->actualizarOptimista("UPDATE compartida SET v = 11 WHERE id = 1 AND v = 99", false));
  EXPECT_EQ(a->ultimoError().nativo, 20101);
  EXPECT_TRUE(a->actualizarOptimista("UPDATE compartida SET v = 11 WHERE id = 1 AND v = 10", true));
  EXPECT_EQ(uno(*b, "SELECT v FROM compartida WHERE id = 1"), "11");
  EXPECT_FALSE(a->ejecutar("INSERT INTO compartida VALUES (2, NULL), (2, NULL)"));
  EXPECT_EQ(a->ultimoError().nativo, 1);
}

TEST_F(ConexionBD, VariasSentenciasConUnCommitEnElMedio) {
  ASSERT_TRUE(a->ejecutar("INSERT INTO t VALUES (40, 'a;b', 0); COMMIT; INSERT INTO t VALUES (41, $$x;y$$, 0) -- ;COMMIT"));
  ASSERT_TRUE(a->ejecutar("ROLLBACK"));
  EXPECT_EQ(uno(*a, "SELECT string_agg(texto, '|' ORDER BY id) FROM t WHERE id >= 40"), "a;b");
  EXPECT_FALSE(a->ejecutar("INSERT INTO t VALUES (42, 'c', 0); INSERT INTO t VALUES (40, 'repetido', 0); COMMIT"));
  ASSERT_TRUE(a->ejecutar("COMMIT"));
  EXPECT_EQ(uno(*a, "SELECT count(*) FROM t WHERE id = 42"), "1");
  ASSERT_TRUE(a->ejecutar("DELETE FROM t WHERE id >= 40; COMMIT"));
}

TEST_F(ConexionBD, SavepointsConNombreComoEnLasRutinas) {
  ASSERT_TRUE(a->ejecutar("INSERT INTO t VALUES (10, 'antes', 0)"));
  ASSERT_TRUE(a->ejecutar("SAVEPOINT OPProv"));
  ASSERT_TRUE(a->ejecutar("INSERT INTO t VALUES (11, 'después', 0)"));
  EXPECT_FALSE(a->ejecutar("INSERT INTO t VALUES (11, 'repetido', 0)"));
  ASSERT_TRUE(a->ejecutar("ROLLBACK TO SAVEPOINT OPProv"));
  EXPECT_EQ(uno(*a, "SELECT string_agg(texto, ',' ORDER BY id) FROM t WHERE id >= 10"), "antes");
  EXPECT_FALSE(a->ejecutar("ROLLBACK TO SAVEPOINT no_existe"));
  EXPECT_TRUE(a->ejecutar("RELEASE SAVEPOINT OPProv"));
  EXPECT_FALSE(a->ejecutar("RELEASE SAVEPOINT OPProv"));
  ASSERT_TRUE(a->ejecutar("COMMIT"));
  EXPECT_EQ(uno(*a, "SELECT count(*) FROM t WHERE id >= 10"), "1");
}

// What a flow locks before it asks the clerk is given back on "No": the row
// is free for another session at once; a transaction that held nothing
// before ends (no transaction id is left), one that held work keeps it.
// "Yes" keeps the lock; a flow that ended its transaction itself leaves
// nothing to give back.
TEST_F(ConexionBD, UnaTomaProvisionalDevuelveLoQueTomo) {
  ASSERT_TRUE(a->ejecutar("COMMIT"));  // the temporary table stays
  const QString tomar = QStringLiteral("SELECT v FROM compartida WHERE id = 1 FOR UPDATE NOWAIT");
  const auto libreParaOtro = [&] {
    const bool tomo = b->ejecutar(tomar);
    b->ejecutar("ROLLBACK");
    return tomo;
  };
  const struct {
    const char* caso;
    bool trabajoAntes, conservar, terminaElFlujo;
    bool libre, conId, trabajoSigue;
  } casos[] = {
      {"no, sin nada antes", false, false, false, true, false, false},
      {"no, con trabajo antes", true, false, false, true, true, true},
      {"sí", false, true, false, false, true, false},
      {"el flujo deshizo todo", true, false, true, true, false, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    if (c.trabajoAntes) ASSERT_TRUE(a->ejecutar("INSERT INTO t VALUES (50, 'antes', 1)"));
    {
      plataforma::TomaProvisional toma(*a);
      ASSERT_TRUE(a->ejecutar(tomar));
      EXPECT_FALSE(libreParaOtro());
      if (c.conservar) toma.conservar();
      if (c.terminaElFlujo) ASSERT_TRUE(a->ejecutar("ROLLBACK"));
    }
    EXPECT_FALSE(a->ultimoError().hay()) << a->ultimoError().mensaje.toStdString();
    EXPECT_EQ(libreParaOtro(), c.libre);
    EXPECT_EQ(uno(*a, "SELECT pg_current_xact_id_if_assigned() IS NOT NULL"), c.conId ? "t" : "f");
    EXPECT_EQ(uno(*a, "SELECT count(*) FROM t WHERE id = 50"), c.trabajoSigue ? "1" : "0");
    EXPECT_FALSE(a->savepointAbierto(QStringLiteral("qb_toma_provisional")));
    ASSERT_TRUE(a->ejecutar("ROLLBACK"));
  }
}

TEST_F(ConexionBD, UnaSesionNuevaEmpiezaSuTransaccionConLaPrimeraSentencia) {
  // The first statement of a new session, whether it writes or fails,
  // travels with the BEGIN: what follows is still one unit of work.
  for (const char* primera : {static_cast<const char*>(nullptr), "SELEC 1", "SELECT 1/0"}) {
    SCOPED_TRACE(primera ? primera : "(ninguna)");
    const auto c = base->conectar("DEMO", "#demoomed");
    ASSERT_TRUE(c);
    if (primera) {
      EXPECT_FALSE(c->ejecutar(primera));
    }
    ASSERT_TRUE(c->ejecutar("INSERT INTO public.compartida VALUES (900, 1)"));
    ASSERT_TRUE(c->ejecutar("ROLLBACK"));
    EXPECT_EQ(uno(*b, "SELECT count(*) FROM public.compartida WHERE id = 900"), "0");
    EXPECT_EQ(uno(*c, "SELECT count(*) FROM public.compartida WHERE id = 900"), "0");
  }
}

TEST_F(ConexionBD, UnErrorDeSintaxisNoPierdeLaTransaccion) {
  // The server refuses the whole batch before running any of it.
  ASSERT_TRUE(a->ejecutar("INSERT INTO t VALUES (50, 'antes', 0)"));
  ASSERT_TRUE(a->ejecutar("SAVEPOINT con_nombre"));
  ASSERT_TRUE(a->ejecutar("INSERT INTO t VALUES (51, 'dentro', 0)"));
  EXPECT_FALSE(a->ejecutar("INSERT INTO t VALUES (52, 'mal' 0)"));
  EXPECT_EQ(a->ultimoError().sqlstate, "42601");
  EXPECT_FALSE(a->ejecutarYConfirmar({"INSERT INTO t VALUES (53, 'x', 0)", "INSRT INTO t VALUES (54, 'y', 0)"}));
  ASSERT_TRUE(a->ejecutar("ROLLBACK TO SAVEPOINT con_nombre"));
  ASSERT_TRUE(a->ejecutar("COMMIT"));
  EXPECT_EQ(uno(*a, "SELECT string_agg(texto, ',' ORDER BY id) FROM t WHERE id >= 50"), "antes");
}

TEST_F(ConexionBD, BloqueConCommitEsTodoONada) {
  EXPECT_FALSE(a->ejecutarYConfirmar({"INSERT INTO t VALUES (20, 'a', 0)", "INSERT INTO t VALUES (20, 'b', 0)"}));
  EXPECT_EQ(a->ultimoError().nativo, 1);
  EXPECT_EQ(uno(*a, "SELECT count(*) FROM t WHERE id = 20"), "0");
  EXPECT_TRUE(a->ejecutarYConfirmar({"INSERT INTO t VALUES (20, 'a', 0)", "INSERT INTO t VALUES (21, 'b', 0)"}));
  ASSERT_TRUE(a->ejecutar("ROLLBACK"));
  EXPECT_EQ(uno(*a, "SELECT count(*) FROM t WHERE id IN (20, 21)"), "2");
}

// Each statement that writes takes a transaction id of its own (its
// implicit savepoint's); the rows of one block share one.
TEST_F(ConexionBD, UnBloqueEsUnaSubtransaccionYTodoONada) {
  auto subtransacciones = [&](int desde, int hasta) {
    return uno(*a, QStringLiteral("SELECT count(DISTINCT xmin::text) || '/' || count(*) FROM t WHERE id BETWEEN %1 AND %2")
                       .arg(desde)
                       .arg(hasta));
  };
  ASSERT_TRUE(a->ejecutar("INSERT INTO t VALUES (100, 'suelta', 0)"));
  ASSERT_TRUE(a->ejecutar("INSERT INTO t VALUES (101, 'suelta', 0)"));
  EXPECT_EQ(subtransacciones(100, 101), "2/2");
  {
    plataforma::BloqueSentencias bloque(*a);
    for (int i = 110; i < 190; ++i)
      ASSERT_TRUE(a->ejecutar(QStringLiteral("INSERT INTO t VALUES (%1, 'bloque', 0)").arg(i)));
    ASSERT_TRUE(a->ejecutar("UPDATE t SET importe = 1 WHERE id BETWEEN 110 AND 189"));
    EXPECT_FALSE(bloque.fallido());
  }
  EXPECT_EQ(subtransacciones(110, 189), "1/80");
  // After the block each statement stands alone again: this failure keeps the block's rows.
  EXPECT_FALSE(a->ejecutar("INSERT INTO t VALUES (110, 'repetido', 0)"));
  EXPECT_EQ(uno(*a, "SELECT count(*) FROM t WHERE id BETWEEN 110 AND 189 AND importe = 1"), "80");

  // The first failure undoes the whole block and nothing before it; the
  // block's later statements are refused unsent, its savepoints pass.
  ASSERT_TRUE(a->ejecutar("SAVEPOINT grabar"));
  {
    plataforma::BloqueSentencias bloque(*a);
    ASSERT_TRUE(a->ejecutar("INSERT INTO t VALUES (200, 'bloque', 0)"));
    ASSERT_TRUE(a->ejecutar("SAVEPOINT interno"));
    EXPECT_FALSE(a->ejecutar("INSERT INTO t VALUES (100, 'repetido', 0)"));
    EXPECT_TRUE(bloque.fallido());
    EXPECT_FALSE(a->ejecutar("INSERT INTO t VALUES (201, 'rechazada', 0)"));
    EXPECT_EQ(a->ultimoError().nativo, 1);
    EXPECT_FALSE(a->ejecutarYConfirmar({"INSERT INTO t VALUES (202, 'rechazada', 0)"}));
    EXPECT_TRUE(a->ejecutar("ROLLBACK TO SAVEPOINT interno"));
    EXPECT_TRUE(a->ejecutar("RELEASE SAVEPOINT interno"));
    // A savepoint set before the block is really rolled back to; the block
    // starts again from there.
    ASSERT_TRUE(a->ejecutar("ROLLBACK TO SAVEPOINT grabar"));
    EXPECT_FALSE(bloque.fallido());
    ASSERT_TRUE(a->ejecutar("INSERT INTO t VALUES (203, 'de nuevo', 0)"));
    // A savepoint of the block undoes part of it on purpose.
    ASSERT_TRUE(a->ejecutar("SAVEPOINT parte"));
    ASSERT_TRUE(a->ejecutar("INSERT INTO t VALUES (204, 'deshecha', 0)"));
    ASSERT_TRUE(a->ejecutar("ROLLBACK TO parte"));
    ASSERT_TRUE(a->ejecutar("INSERT INTO t VALUES (205, 'de nuevo', 0)"));
    // COMMIT keeps the block open for what follows.
    ASSERT_TRUE(a->ejecutar("COMMIT"));
    ASSERT_TRUE(a->ejecutar("INSERT INTO t VALUES (206, 'tras el commit', 0)"));
    EXPECT_FALSE(a->ejecutar("INSERT INTO t VALUES (206, 'repetido', 0)"));
  }
  ASSERT_TRUE(a->ejecutar("COMMIT"));
  EXPECT_EQ(uno(*a, "SELECT string_agg(id::text, ',' ORDER BY id) FROM t WHERE id >= 200"), "203,205");
  EXPECT_EQ(uno(*a, "SELECT count(*) FROM t WHERE id BETWEEN 100 AND 189"), "82");
}

TEST_F(ConexionBD, UnaSentenciaDiferidaViajaConLaSiguienteYNoCaeConElla) {
  ASSERT_TRUE(a->ejecutar("INSERT INTO t VALUES (70, 'diferida', 0)"));
  const auto tramo = a->tramo();
  a->diferir("UPDATE t SET importe = importe + 7 WHERE id = 70");
  EXPECT_EQ(a->tramo(), tramo);
  // Sent ahead of a statement that fails, it stays; the failure starts a new stretch of work.
  EXPECT_FALSE(a->ejecutar("INSERT INTO t VALUES (70, 'repetido', 0)"));
  EXPECT_NE(a->tramo(), tramo);
  ASSERT_TRUE(a->ejecutar("COMMIT"));
  // ROLLBACK takes it along; COMMIT and the other statements carry it.
  a->diferir("UPDATE t SET importe = importe + 100 WHERE id = 70");
  ASSERT_TRUE(a->ejecutar("ROLLBACK"));
  a->diferir("UPDATE t SET importe = importe + 1 WHERE id = 70");
  ASSERT_TRUE(a->ejecutarConParametros("UPDATE t SET texto = $1 WHERE id = 70", {QString("con parámetros")}));
  a->diferir("UPDATE t SET importe = importe + 1 WHERE id = 70");
  ASSERT_TRUE(a->ejecutar("COMMIT"));
  EXPECT_EQ(uno(*a, "SELECT texto || ' ' || importe FROM t WHERE id = 70"), "con parámetros 9.00");
}

TEST_F(ConexionBD, TextosConApostrofosVaciosYDecimalesExactos) {
  const QString raro = "D'Angelo \\n ''fin'' ñandú";
  ASSERT_TRUE(a->ejecutar("INSERT INTO t VALUES (30, '" + a->escapar(raro) + "', 12345678901.23)"));
  EXPECT_EQ(uno(*a, "SELECT texto FROM t WHERE id = 30"), raro);
  EXPECT_EQ(uno(*a, "SELECT importe FROM t WHERE id = 30"), "12345678901.23");
  ASSERT_TRUE(a->ejecutarConParametros("INSERT INTO t VALUES ($1, $2, $3)", {QString("31"), std::nullopt, QString("0.01")}));
  EXPECT_EQ(uno(*a, "SELECT count(*) FROM t WHERE id = 31 AND texto IS NULL AND importe = 0.01"), "1");
}

TEST_F(ConexionBD, RecordsetMueveBuscaYTipifica) {
  ASSERT_TRUE(a->ejecutar("INSERT INTO t SELECT g, 'fila ' || g, g * 1.5 FROM generate_series(100, 104) g"));
  Recordset rs;
  ASSERT_TRUE(rs.abrir(*a, "SELECT id, texto, importe, current_date AS hoy FROM t WHERE id >= 100 ORDER BY id"));
  EXPECT_EQ(rs.RecordCount(), 5);
  EXPECT_EQ(rs.AbsolutePosition(), 1);
  EXPECT_EQ(rs.campo("TEXTO").texto(), "fila 100");
  rs.MoveLast();
  EXPECT_EQ(rs.campo(0).entero(), 104);
  rs.MoveNext();
  EXPECT_TRUE(rs.Eof());
  EXPECT_EQ(rs.AbsolutePosition(), 0);
  rs.MoveFirst();
  EXPECT_TRUE(rs.Find("texto = 'fila 103'"));
  EXPECT_EQ(rs.AbsolutePosition(), 4);
  rs.MoveFirst();
  EXPECT_TRUE(rs.Find("importe >= 153"));
  EXPECT_EQ(rs.campo("id").entero(), 102);
  EXPECT_FALSE(rs.Find("texto LIKE 'nada%'"));
  EXPECT_TRUE(rs.Eof());
  EXPECT_EQ(rs.tipoCampo(1), plataforma::adVarChar);
  EXPECT_EQ(rs.tamanoCampo(1), 40);
  EXPECT_EQ(rs.tipoCampo(2), plataforma::adNumeric);
  EXPECT_EQ(rs.precisionCampo(2), 15);
  EXPECT_EQ(rs.escalaCampo(2), 2);
  EXPECT_EQ(rs.tipoCampo(3), plataforma::adDate);
  rs.MoveLast();
  EXPECT_EQ(rs.campo("importe").decimal().aTexto(), "156");
  ASSERT_TRUE(a->ejecutar("DELETE FROM t WHERE id = 104"));
  rs.MoveLast();
  ASSERT_TRUE(rs.Requery());
  EXPECT_EQ(rs.RecordCount(), 4);
}

TEST_F(ConexionBD, UnResultadoPorPartesLeeSoloLoQueSePide) {
  std::shared_ptr<plataforma::ResultadoSQL> r;
  ASSERT_TRUE(a->abrirPorPartes("SELECT g, 'fila ' || g FROM generate_series(1, 10) g ORDER BY g", &r, 2, 3));
  EXPECT_EQ(r->filasLeidas(), 2);
  EXPECT_FALSE(r->completo());
  // The idle release leaves alone the transaction that holds the cursor.
  EXPECT_FALSE(a->liberarSiOciosa());
  EXPECT_EQ(r->texto(4, 1), "fila 5");  // reads on, a part at a time
  EXPECT_EQ(r->filasLeidas(), 5);
  // A failed statement between two parts keeps its error for its caller.
  EXPECT_FALSE(a->ejecutar("SELECT columna_que_no_existe FROM t"));
  EXPECT_TRUE(r->hayFila(5));
  EXPECT_EQ(a->ultimoError().nativo, 904);
  EXPECT_EQ(r->filas(), 10);
  EXPECT_EQ(r->texto(9, 0), "10");
  EXPECT_TRUE(r->completo());
  EXPECT_EQ(uno(*a, "SELECT count(*) FROM pg_cursors"), "0");
  // A result that fits the first part, or a query that locks its rows
  // (all of them at once, as always), comes whole.
  ASSERT_TRUE(a->abrirPorPartes("SELECT 1 WHERE false", &r, 2, 3));
  EXPECT_TRUE(r->completo());
  EXPECT_EQ(r->filas(), 0);
  ASSERT_TRUE(a->abrirPorPartes("SELECT id FROM compartida FOR UPDATE", &r, 1, 3));
  EXPECT_TRUE(r->completo());
  EXPECT_EQ(uno(*a, "SELECT count(*) FROM pg_cursors"), "0");
  a->ejecutar("ROLLBACK");
  // One dropped before its end closes its cursor.
  ASSERT_TRUE(a->abrirPorPartes("SELECT g FROM generate_series(1, 10) g", &r, 2, 3));
  EXPECT_EQ(uno(*a, "SELECT count(*) FROM pg_cursors"), "1");
  r.reset();
  EXPECT_EQ(uno(*a, "SELECT count(*) FROM pg_cursors"), "0");
}

TEST_F(ConexionBD, UnIndiceDeColumnaDaLasFilasDeUnValorEnOrden) {
  // Read by parts (the index reads the rest), a value repeated apart, a
  // NULL, a text beyond ASCII and one that differs only in its case.
  std::shared_ptr<plataforma::ResultadoSQL> r;
  ASSERT_TRUE(a->abrirPorPartes(
      "SELECT g, CASE WHEN g IN (2, 7, 9) THEN 'OB|17|100.00' WHEN g = 4 THEN NULL WHEN g = 5 THEN 'Año ñ'"
      " WHEN g = 6 THEN 'ob|17|100.00' ELSE 'X' || g END FROM generate_series(1, 10) g ORDER BY g",
      &r, 2, 3));
  const plataforma::IndiceColumna indice(r, 1);
  EXPECT_EQ(indice.filas(QStringLiteral("OB|17|100.00")), (std::vector<int>{1, 6, 8}));
  EXPECT_EQ(indice.filas(QStringLiteral("ob|17|100.00")), (std::vector<int>{5}));
  EXPECT_EQ(indice.filas(QStringLiteral("Año ñ")), (std::vector<int>{4}));
  EXPECT_EQ(indice.filas(QStringLiteral("X10")), (std::vector<int>{9}));
  EXPECT_TRUE(indice.filas(QString()).empty());
  EXPECT_TRUE(indice.filas(QStringLiteral("X4")).empty());
  // It keeps its rows when the result is let go by everyone else.
  r.reset();
  EXPECT_EQ(indice.filas(QStringLiteral("X1")), (std::vector<int>{0}));
  EXPECT_TRUE(plataforma::IndiceColumna(nullptr, 0).vacio());
  a->ejecutar("ROLLBACK");
}

TEST_F(ConexionBD, NingunFinDeTransaccionDejaUnResultadoPorPartesAMedias) {
  const struct {
    const char* nombre;
    std::function<bool(Conexion&)> fin;
  } casos[] = {
      {"commit", [](Conexion& c) { return c.ejecutar("COMMIT"); }},
      {"rollback", [](Conexion& c) { return c.ejecutar("ROLLBACK"); }},
      {"rollback a un savepoint anterior", [](Conexion& c) { return c.ejecutar("ROLLBACK TO SAVEPOINT antes"); }},
      {"bloque confirmado", [](Conexion& c) { return c.ejecutarYConfirmar({"SELECT 1"}); }},
      {"actualización confirmada",
       [](Conexion& c) { return c.actualizarOptimista("UPDATE compartida SET v = v WHERE id = 1", true); }},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    ASSERT_TRUE(a->ejecutar("SAVEPOINT antes"));
    std::shared_ptr<plataforma::ResultadoSQL> r;
    ASSERT_TRUE(a->abrirPorPartes("SELECT g FROM generate_series(1, 1000) g ORDER BY g", &r, 10, 100));
    ASSERT_EQ(r->filasLeidas(), 10);
    EXPECT_TRUE(caso.fin(*a)) << a->ultimoError().mensaje.toStdString();
    EXPECT_TRUE(r->completo());
    EXPECT_EQ(r->filasLeidas(), 1000);
    EXPECT_EQ(r->texto(999, 0), "1000");
    a->ejecutar("ROLLBACK");
  }
}

TEST_F(ConexionBD, UnRecordsetPorPartesSeComportaComoUnoEntero) {
  Recordset rs;
  rs.setLecturaPorPartes(true);
  ASSERT_TRUE(rs.abrir(*a, "SELECT g AS id FROM generate_series(1, 250) g ORDER BY g"));
  EXPECT_EQ(rs.FilasLeidas(), 100);
  EXPECT_TRUE(rs.HayFilas());
  EXPECT_FALSE(rs.Bof());
  EXPECT_FALSE(rs.Eof());
  EXPECT_TRUE(rs.Find("id = 180"));
  EXPECT_EQ(rs.AbsolutePosition(), 180);
  EXPECT_FALSE(rs.Find("id = 999"));
  EXPECT_TRUE(rs.Eof());
  EXPECT_EQ(rs.RecordCount(), 250);
  rs.MoveLast();
  EXPECT_EQ(rs.campo("id").entero(), 250);
  rs.MoveNext();
  EXPECT_TRUE(rs.Eof());
  // Requery reads by parts again.
  rs.MoveFirst();
  ASSERT_TRUE(rs.Requery());
  EXPECT_EQ(rs.FilasLeidas(), 100);
  EXPECT_EQ(rs.campo(0).entero(), 1);
  // Empty: at BOF and EOF at once, as a whole result is.
  ASSERT_TRUE(rs.abrir(*a, "SELECT 1 AS id WHERE false"));
  EXPECT_FALSE(rs.HayFilas());
  EXPECT_TRUE(rs.Bof());
  EXPECT_TRUE(rs.Eof());
  EXPECT_EQ(rs.RecordCount(), 0);
}

TEST_F(ConexionBD, UnResultadoDejaFilasAfueraTambienPorPartes) {
  // A cursor declared with bound values; a row left out while the rest is
  // still to read, then rows of later parts: every reader sees the result
  // without them, in order.
  std::shared_ptr<plataforma::ResultadoSQL> r;
  ASSERT_TRUE(a->abrirPorPartes("SELECT g FROM generate_series(1, $1::int) g WHERE g <> $2::int ORDER BY g",
                                {QStringLiteral("10"), QStringLiteral("5")}, &r, 3, 3));
  ASSERT_EQ(r->filasLeidas(), 3);
  ASSERT_TRUE(r->quitarFila(1));  // 2
  EXPECT_EQ(r->filasLeidas(), 2);
  EXPECT_EQ(r->texto(1, 0), "3");
  EXPECT_EQ(r->texto(2, 0), "4");  // read on past the row left out
  ASSERT_TRUE(r->quitarFila(2));   // 4
  ASSERT_TRUE(r->quitarFila(0));   // 1
  EXPECT_FALSE(r->quitarFila(6));
  Recordset rs;
  rs.adoptar(r, a.get());
  QStringList quedan;
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) quedan << rs.campo(0).texto();
  EXPECT_EQ(quedan.join(','), "3,6,7,8,9,10");
  EXPECT_EQ(rs.RecordCount(), 6);
  ASSERT_TRUE(r->quitarFila(5));  // the last: 10
  EXPECT_EQ(r->filas(), 5);
  EXPECT_FALSE(r->hayFila(5));
  EXPECT_EQ(r->texto(4, 0), "9");
  // A bound value that makes the cursor fail is the caller's error.
  EXPECT_FALSE(a->abrirPorPartes("SELECT g FROM generate_series(1, $1::int) g", {QStringLiteral("x")}, &r, 3, 3));
  a->ejecutar("ROLLBACK");
}

TEST_F(ConexionBD, ClaveIncorrectaEsElError1017) {
  auto c = base->conectar("DEMO", "#mala");
  EXPECT_FALSE(c);
  Conexion x;
  plataforma::ParametrosConexion p;
  p.usuario = "DEMO";
  p.clave = "#equivocada";
  EXPECT_FALSE(x.abrir(p));
  EXPECT_EQ(x.ultimoError().nativo, 1017);
  EXPECT_FALSE(x.ultimoError().mensaje.contains("#equivocada"));
}

}  // namespace
