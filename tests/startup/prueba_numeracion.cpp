#include "BaseNumeracion.h"

#include "platform/SesionLibpq.h"
#include "startup/Func_NalvoOracle.h"
#include "startup/Func_NalvoSecuencias.h"
#include "support/EsperaProcesos.h"

#include <QProcess>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace {

using Func_NalvoOracle::BloquearFilas;
using Func_NalvoOracle::BloquearTabla;
using Func_NalvoOracle::ResultadoBloqueo;
using Func_NalvoSecuencias::AltaDominio;
using Func_NalvoSecuencias::ModoLectura;
using Func_NalvoSecuencias::ObtenerSecuencia;

const QString kSemaforo = QStringLiteral("OWNER_NALVO.SEMAFORO");
const QString kCheques = QStringLiteral("codigo='QMB_CHEQUES'");

class Secuencias : public BaseNumeracion {};

TEST_F(Secuencias, DominioNuevoSeCreaConSuPrimerValor) {
  pruebas::GuionInteraccion guion;
  EXPECT_EQ(ObtenerSecuencia("PRUEBA\\2031", ModoLectura::ParaActualizarConEspera,
                             AltaDominio{1, "Nro. de Prueba ejercicio 2031"}),
            "1");
  EXPECT_TRUE(guion->textos().isEmpty());
  EXPECT_EQ(valor("SELECT valor || '|' || descripcion FROM owner_nalvo.secuencias WHERE dominio = 'PRUEBA\\2031'",
                  ConexionPrincipal.get()),
            "1|Nro. de Prueba ejercicio 2031");
  // The number is used and then advanced; the next reader of the same transaction gets the next one.
  EXPECT_TRUE(Func_NalvoSecuencias::IncrementarSecuencia("PRUEBA\\2031"));
  EXPECT_EQ(ObtenerSecuencia("PRUEBA\\2031", ModoLectura::ParaActualizarConEspera, AltaDominio{1, "otra"}), "2");
}

TEST_F(Secuencias, DominioInexistenteSinPrimerValorDetieneAlLlamador) {
  pruebas::GuionInteraccion guion;
  for (auto alta : {std::optional<AltaDominio>{}, std::optional<AltaDominio>{AltaDominio{0, "cero"}}}) {
    EXPECT_EQ(ObtenerSecuencia("CANC_OP\\2031", ModoLectura::ParaActualizarSinEspera, alta), "-1");
  }
  ASSERT_EQ(guion->textos().size(), 2);
  EXPECT_EQ(guion->textos()[0],
            "No existe Numeración para el Ejercicio CANC_OP\\2031. Consulte al Proveedor de esta Aplicación.");
  EXPECT_EQ(guion->titulos()[0], "ERROR");
  EXPECT_EQ(valor("SELECT count(*) FROM owner_nalvo.secuencias WHERE dominio = 'CANC_OP\\2031'",
                  ConexionPrincipal.get()),
            "0");
}

TEST_F(Secuencias, SoloUnEnteroMayorQueCeroEsUnNumero) {
  for (QString n : {"1", "15", "999999999999999999"}) EXPECT_TRUE(Func_NalvoSecuencias::EsNumeroValido(n)) << n.toStdString();
  for (QString n : {"-1", "0", "", " 5", "05", "1.5", "abc", "9999999999999999999"})
    EXPECT_FALSE(Func_NalvoSecuencias::EsNumeroValido(n)) << n.toStdString();
  // A domain whose stored value is not a usable number gives none.
  pruebas::GuionInteraccion guion;
  ASSERT_TRUE(FyG_Nalvo::EjecutarSQL("INSERT INTO owner_nalvo.secuencias VALUES ('CERO\\2026', 0, 'cero')"));
  EXPECT_EQ(ObtenerSecuencia("CERO\\2026", ModoLectura::ParaActualizarConEspera, AltaDominio{1, "x"}), "-1");
  EXPECT_TRUE(guion->textos().isEmpty());
}

TEST_F(Secuencias, UnDominioSoloAvanza) {
  // Neither a program user nor anybody else moves a domain back or deletes it.
  pruebas::GuionInteraccion guion;
  EXPECT_FALSE(FyG_Nalvo::EjecutarSQL("UPDATE owner_nalvo.secuencias SET valor = 3 WHERE dominio = 'ASIENTO_LUP\\2026'",
                                      false));
  EXPECT_FALSE(FyG_Nalvo::EjecutarSQL("DELETE FROM owner_nalvo.secuencias WHERE dominio = 'REPA\\2026'", false));
  EXPECT_FALSE(base->admin().ejecutar("UPDATE owner_nalvo.secuencias SET valor = 1 WHERE dominio = 'ASIENTO_LUP\\2026'"));
  EXPECT_EQ(base->admin().ultimoError().nativo, 20165);
  base->admin().ejecutar("ROLLBACK");
  // Forward, and staying where it is, are fine.
  EXPECT_TRUE(FyG_Nalvo::EjecutarSQL("UPDATE owner_nalvo.secuencias SET valor = greatest(valor, 4) WHERE dominio = "
                                     "'ASIENTO_LUP\\2026'"));
  EXPECT_TRUE(guion->textos().isEmpty());
}

TEST_F(Secuencias, FilaOcupadaSinEsperaDaMenosUnoYElMensaje59) {
  const QString eaif = QString::number(valorDominio("EAIF\\2026").toInt() + 20);
  const QString repa = valorDominio("REPA\\2026"), din = valorDominio("QMB\\DIN\\2026");
  // The other workstation holds the row through the numbering service
  // itself, or with a plain FOR UPDATE of some other program; either way the
  // read without waiting refuses at once (it would hang the test otherwise).
  const std::function<bool()> tomas[] = {
      [&] {
        return ObtenerSecuencia("REPA\\2026", ModoLectura::ParaActualizarConEspera, AltaDominio{1, "x"}, otra.get()) == repa;
      },
      [&] { return otra->ejecutar("SELECT valor FROM owner_nalvo.secuencias WHERE dominio = 'REPA\\2026' FOR UPDATE"); },
  };
  for (const auto& tomar : tomas) {
    ASSERT_TRUE(tomar());
    pruebas::GuionInteraccion guion;
    ASSERT_TRUE(FyG_Nalvo::EjecutarSQL("UPDATE owner_nalvo.secuencias SET valor = valor + 10 WHERE dominio = 'EAIF\\2026'"));
    EXPECT_EQ(ObtenerSecuencia("REPA\\2026", ModoLectura::ParaActualizarSinEspera, AltaDominio{1, "x"}), "-1");
    EXPECT_EQ(guion->textos(), QStringList{mensajeDeTabla(59)});
    // Only the read failed: the caller's transaction goes on and commits.
    ASSERT_TRUE(FyG_Nalvo::EjecutarSQL("COMMIT"));
    // A plain read does not wait for the lock.
    EXPECT_EQ(ObtenerSecuencia("REPA\\2026", ModoLectura::SinBloqueo), repa);
    ASSERT_TRUE(otra->ejecutar("ROLLBACK"));
  }
  EXPECT_EQ(valorDominio("EAIF\\2026"), eaif);
  // ... and takes no lock.
  pruebas::GuionInteraccion guion;
  EXPECT_EQ(ObtenerSecuencia("QMB\\DIN\\2026", ModoLectura::SinBloqueo), din);
  EXPECT_TRUE(otra->ejecutar("SELECT valor FROM owner_nalvo.secuencias WHERE dominio = 'QMB\\DIN\\2026' FOR UPDATE NOWAIT"));
  EXPECT_TRUE(guion->textos().isEmpty());
}

// What the caller does between the read and the end of its transaction
// decides how far the domain moves, as with a row read FOR UPDATE and
// advanced by its own statement: L read with a lock, I increment, U the use
// of the number, F a statement that fails (silently), S a savepoint and R a
// rollback to it, B and E the start and end of an all-or-none block.
TEST_F(Secuencias, ElDominioAvanzaSoloCuandoElLlamadorIncrementa) {
  const struct {
    const char* pasos;
    int avance;
  } casos[] = {
      {"LUI", 1}, {"LU", 0}, {"LUIF", 1}, {"LFUI", 1}, {"SLUIR", 0},  {"LSUIR", 0},
      {"LIIU", 2}, {"LULI", 1}, {"LILIU", 2}, {"BLUIE", 1}, {"BLUIFE", 0}, {"LIBFE", 1},
  };
  int n = 0;
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.pasos);
    pruebas::GuionInteraccion guion;
    const QString dominio = QStringLiteral("CONTRATO\\%1").arg(++n);
    ASSERT_EQ(ObtenerSecuencia(dominio, ModoLectura::SinBloqueo, AltaDominio{5, "x"}), "5");
    ASSERT_TRUE(FyG_Nalvo::EjecutarSQL("COMMIT"));
    std::optional<FyG_Nalvo::BloqueSQL> bloque;
    QString numero;
    for (const char paso : std::string(caso.pasos)) {
      switch (paso) {
        case 'L': {
          // A second read in the same transaction gives the number after the increments so far.
          const QString leido = ObtenerSecuencia(dominio, ModoLectura::ParaActualizarSinEspera);
          EXPECT_TRUE(numero.isEmpty() || leido.toInt() >= numero.toInt()) << leido.toStdString();
          numero = leido;
          break;
        }
        case 'I': EXPECT_TRUE(Func_NalvoSecuencias::IncrementarSecuencia(dominio)); break;
        case 'U': ASSERT_TRUE(FyG_Nalvo::EjecutarSQL("SELECT " + numero)); break;
        case 'F': EXPECT_FALSE(FyG_Nalvo::EjecutarSQL("SELECT 1/0", false)); break;
        case 'S': ASSERT_TRUE(FyG_Nalvo::EjecutarSQL("SAVEPOINT CONTRATO")); break;
        case 'R': ASSERT_TRUE(FyG_Nalvo::EjecutarSQL("ROLLBACK TO CONTRATO")); break;
        case 'B': bloque.emplace(); break;
        case 'E': bloque.reset(); break;
      }
    }
    ASSERT_TRUE(FyG_Nalvo::EjecutarSQL("COMMIT"));
    EXPECT_EQ(valorDominio(dominio), QString::number(5 + caso.avance));
    EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join("|").toStdString();
  }
}

// The row is taken by an update, so the increment that follows (another
// subtransaction) needs no MultiXact; a FOR UPDATE read followed by the
// update in another statement needs one per number.
TEST_F(Secuencias, NumerarNoCreaMultiXact) {
  comoAdmin("CREATE EXTENSION IF NOT EXISTS pageinspect");
  // Row versions of Secuencias whose xmax is a MultiXact.
  auto multis = [] {
    return valor("SELECT count(*) FILTER (WHERE t_infomask & 4096 <> 0) FROM generate_series(0, "
                 "pg_relation_size('owner_nalvo.secuencias') / current_setting('block_size')::int - 1) AS b, "
                 "heap_page_items(get_raw_page('owner_nalvo.secuencias', b::int))")
        .toInt();
  };
  const int antes = multis();
  pruebas::GuionInteraccion guion;
  for (auto modo : {ModoLectura::ParaActualizarConEspera, ModoLectura::ParaActualizarSinEspera}) {
    for (bool enBloque : {false, true}) {
      std::optional<FyG_Nalvo::BloqueSQL> bloque;
      if (enBloque) bloque.emplace();
      const QString n = ObtenerSecuencia("ASIENTO_LUP\\2026", modo, AltaDominio{1, "x"});
      ASSERT_TRUE(Func_NalvoSecuencias::EsNumeroValido(n));
      ASSERT_TRUE(FyG_Nalvo::EjecutarSQL("SELECT " + n));
      ASSERT_TRUE(Func_NalvoSecuencias::IncrementarSecuencia("ASIENTO_LUP\\2026"));
      ASSERT_TRUE(FyG_Nalvo::EjecutarSQL("SELECT 1"));  // sends the increment
      EXPECT_EQ(multis(), antes);
      ASSERT_TRUE(FyG_Nalvo::EjecutarSQL("COMMIT"));
    }
  }
  ASSERT_TRUE(FyG_Nalvo::EjecutarSQL("SELECT valor FROM owner_nalvo.secuencias WHERE dominio = 'REPA\\2026' FOR UPDATE"));
  ASSERT_TRUE(FyG_Nalvo::EjecutarSQL("UPDATE owner_nalvo.secuencias SET valor = valor + 1 WHERE dominio = 'REPA\\2026'"));
  EXPECT_EQ(multis(), antes + 1);
  EXPECT_TRUE(guion->textos().isEmpty());
}

TEST_F(Secuencias, ConEsperaLeeElValorQueDejaElOtroPuesto) {
  const QString esperado = QString::number(valorDominio("EMBARGO\\").toInt() + 1);
  ASSERT_TRUE(otra->ejecutar("UPDATE owner_nalvo.secuencias SET valor = valor + 1 WHERE dominio = 'EMBARGO\\'"));
  // The other workstation ends its transaction a moment later, from its own thread.
  std::thread otroPuesto([c = otra.get()] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    c->ejecutar("COMMIT");
  });
  pruebas::GuionInteraccion guion;
  const QString n = ObtenerSecuencia("EMBARGO\\", ModoLectura::ParaActualizarConEspera, AltaDominio{1, "x"});
  otroPuesto.join();
  EXPECT_EQ(n, esperado);
  EXPECT_TRUE(guion->textos().isEmpty());
}

TEST_F(Secuencias, IncrementarUnDominioInexistenteNoHaceNada) {
  const QString esperado = QString::number(valorDominio("CESIONARIO\\").toInt() + 1);
  pruebas::GuionInteraccion guion;
  EXPECT_FALSE(Func_NalvoSecuencias::IncrementarSecuencia("NO_EXISTE\\2026"));
  EXPECT_TRUE(guion->textos().isEmpty());
  EXPECT_TRUE(Func_NalvoSecuencias::IncrementarSecuencia("CESIONARIO\\"));
  EXPECT_EQ(ObtenerSecuencia("CESIONARIO\\", ModoLectura::SinBloqueo), esperado);
}

TEST_F(Secuencias, NumeroProvisorioSegunElAnchoDeLaClave) {
  CodUsuario = 12;
  EXPECT_EQ(Func_NalvoSecuencias::NumeroProvisorio(), -12);
  plataforma::Recordset rs;
  ASSERT_TRUE(rs.abrir(*ConexionPrincipal,
                       "SELECT 1::numeric(6) AS n, 'x'::varchar(4) AS t, current_date AS d, "
                       "1::numeric(25) AS ancho, true AS b"));
  EXPECT_EQ(Func_NalvoSecuencias::NumeroProvisorio(rs, 0), 1000000 - 12);
  EXPECT_EQ(Func_NalvoSecuencias::NumeroProvisorio(rs, 1), 10000 - 12);
  EXPECT_EQ(Func_NalvoSecuencias::NumeroProvisorio(rs, 2), 10000000000LL - 12);
  EXPECT_EQ(Func_NalvoSecuencias::NumeroProvisorio(rs, 3), 1000000000000000000LL - 12);
  pruebas::GuionInteraccion guion;
  EXPECT_EQ(Func_NalvoSecuencias::NumeroProvisorio(rs, 4), 1 - 12);
  EXPECT_EQ(guion->textos(), QStringList{"Falta especificar este tipo en NalvoGeneral.AnchoCampo"});
  CodUsuario = 0;
}

// Ten workstations, each a process of its own with its own globals, take a
// hundred numbers each from one domain that none of them finds at first:
// number, use, increment, commit. Waiting for the domain's row, or told it
// is taken and trying again.
class DiezSesiones : public BaseNumeracion {
 protected:
  static void SetUpTestSuite() {
    BaseNumeracion::SetUpTestSuite();
    if (!base) return;
    comoAdmin("CREATE TABLE owner_nalvo.prueba_numeros (dominio varchar(100), numero numeric, sesion int,"
              " PRIMARY KEY (dominio, numero))");
    comoAdmin("GRANT ALL ON owner_nalvo.prueba_numeros TO quimbalda_usuarios");
  }
  static std::unique_ptr<QProcess> numerador(const QString& dominio, int cantidad, int sesion, const QString& modo) {
    auto p = std::make_unique<QProcess>();
    p->setProcessChannelMode(QProcess::SeparateChannels);
    p->start(QStringLiteral(QB_NUMERADOR), {dominio, QString::number(cantidad), QString::number(sesion), modo});
    EXPECT_TRUE(p->waitForStarted(pruebas::kEsperaProceso));
    return p;
  }
  static QString linea(QProcess& p) {
    while (!p.canReadLine())
      if (!p.waitForReadyRead(pruebas::kEsperaProceso)) return "<nada> " + QString::fromUtf8(p.readAllStandardError());
    return QString::fromUtf8(p.readLine()).trimmed();
  }
};

TEST_F(DiezSesiones, NumeranSinDuplicadosNiHuecosConYSinEspera) {
  constexpr int kSesiones = 10;
  constexpr int kNumeros = 100;
  for (const QString modo : {"espera", "sinespera"}) {
    const QString dominio = "DIEZ_" + modo.toUpper() + "\\2026";
    std::vector<std::unique_ptr<QProcess>> hijos;
    for (int i = 0; i < kSesiones; ++i) hijos.push_back(numerador(dominio, kNumeros, i + 1, modo));
    // All connected before any starts, so they meet on the missing domain.
    for (auto& p : hijos) EXPECT_EQ(linea(*p), "listo");
    for (auto& p : hijos) p->write("ya\n");
    for (auto& p : hijos) {
      ASSERT_TRUE(p->waitForFinished(pruebas::kEsperaProceso));
      EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    EXPECT_EQ(valor("SELECT count(*) || ' ' || count(DISTINCT numero) || ' ' || min(numero) || ' ' || max(numero) "
                    "|| ' ' || count(DISTINCT sesion) FROM owner_nalvo.prueba_numeros WHERE dominio = '" + dominio + "'"),
              "1000 1000 1 1000 10")
        << modo.toStdString();
    EXPECT_EQ(valorDominio(dominio), "1001") << modo.toStdString();
  }
}

TEST_F(DiezSesiones, UnaSesionQueMuereAntesDeConfirmarNoPierdeNiRepiteSuNumero) {
  const QString dominio = QStringLiteral("MUERE\\2026");
  comoAdmin("INSERT INTO owner_nalvo.secuencias VALUES ('MUERE\\2026', 1, 'muere')");
  auto muere = numerador(dominio, 1, 1, "muere");
  EXPECT_EQ(linea(*muere), "listo");
  muere->write("ya\n");
  ASSERT_EQ(linea(*muere), "tomado 1");
  // The next workstation waits for the row the dying one holds.
  auto sigue = numerador(dominio, 5, 2, "espera");
  EXPECT_EQ(linea(*sigue), "listo");
  sigue->write("ya\n");
  muere->kill();
  ASSERT_TRUE(muere->waitForFinished(pruebas::kEsperaProceso));
  ASSERT_TRUE(sigue->waitForFinished(pruebas::kEsperaProceso));
  EXPECT_EQ(sigue->exitCode(), 0) << sigue->readAllStandardError().toStdString();
  // Number 1 went to the session that lived, once; none is missing.
  EXPECT_EQ(valor("SELECT string_agg(numero || ':' || sesion, ',' ORDER BY numero) FROM owner_nalvo.prueba_numeros "
                  "WHERE dominio = 'MUERE\\2026'"),
            "1:2,2:2,3:2,4:2,5:2");
  EXPECT_EQ(valorDominio(dominio), "6");
}

// A workstation killed while it waits for a row another one holds leaves
// no backend behind waiting for it: the session's lock timeout ends the
// wait, and the backend, finding its client gone, ends too, while the row
// is still held.
TEST_F(DiezSesiones, UnaSesionMuertaMientrasEsperaNoDejaSuEsperaEnElServidor) {
  const QString dominio = QStringLiteral("ESPERA\\2026");
  comoAdmin("INSERT INTO owner_nalvo.secuencias VALUES ('ESPERA\\2026', 1, 'espera')");
  auto& adm = base->admin();
  ASSERT_TRUE(adm.ejecutar("SELECT 1 FROM owner_nalvo.secuencias WHERE dominio = 'ESPERA\\2026' FOR UPDATE"));
  const QString titular = valor("SELECT pg_backend_pid()");
  auto espera = numerador(dominio, 1, 1, "espera");
  ASSERT_EQ(linea(*espera), "listo");
  espera->write("ya\n");
  ASSERT_TRUE(espera->waitForBytesWritten(pruebas::kEsperaProceso));
  plataforma::Conexion& mira = *otra;
  const QString esperando = QStringLiteral(
      "SELECT min(pid) FROM pg_stat_activity WHERE datname = current_database() AND usename = 'DEMO'"
      " AND wait_event_type = 'Lock' AND cardinality(pg_blocking_pids(pid)) > 0");
  // A transaction keeps the server activity it read first: each look is
  // a transaction of its own.
  const auto mirar = [&](const QString& sql) {
    mira.ejecutar(QStringLiteral("ROLLBACK"));
    return valor(sql, &mira);
  };
  QString pid;
  ASSERT_TRUE(pruebas::esperarQue([&] { return !(pid = mirar(esperando)).isEmpty(); }));
  espera->kill();
  ASSERT_TRUE(espera->waitForFinished(pruebas::kEsperaProceso));
  EXPECT_TRUE(pruebas::esperarQue([&] { return mirar("SELECT count(*) FROM pg_stat_activity WHERE pid = " + pid) == "0"; }));
  // The row was held all along: the administrator's transaction is the same.
  EXPECT_EQ(valor("SELECT pg_backend_pid() || ':' || count(*) FROM pg_locks WHERE pid = pg_backend_pid()"
                  " AND locktype = 'transactionid'"),
            titular + ":1");
  ASSERT_TRUE(adm.ejecutar("ROLLBACK"));
}

class Bloqueos : public BaseNumeracion {};

TEST_F(Bloqueos, DosPuestosSobreLaMismaFilaDeSemaforo) {
  pruebas::GuionInteraccion guion;
  EXPECT_FALSE(BloquearTabla(kSemaforo, "codigo", kCheques, true));
  EXPECT_TRUE(guion->textos().isEmpty());
  EXPECT_TRUE(BloquearTabla(kSemaforo, "codigo", kCheques, true, otra.get()));
  EXPECT_EQ(guion->textos(), QStringList{mensajeDeTabla(59)});
  EXPECT_EQ(BloquearFilas(kSemaforo, "codigo", kCheques, false, otra.get()), ResultadoBloqueo::Ocupadas);
  EXPECT_EQ(guion->textos().size(), 1);
  // The lock ends with the transaction that took it.
  ASSERT_TRUE(FyG_Nalvo::EjecutarSQL("COMMIT"));
  EXPECT_FALSE(BloquearTabla(kSemaforo, "codigo", kCheques, true, otra.get()));
  EXPECT_TRUE(BloquearTabla(kSemaforo, "codigo", kCheques, false));
  EXPECT_EQ(guion->textos().size(), 1);
}

// Every session of the program waits for a lock a bounded time: a read
// for update of a row another workstation holds ends with message 59,
// the statement undone and the caller's transaction going on with what it
// did before; nothing it tried is written.
TEST_F(Bloqueos, UnaEsperaDeBloqueoTerminaConElMensaje59) {
  EXPECT_EQ(valor("SHOW lock_timeout", ConexionPrincipal.get()), QString::fromLatin1(plataforma::sesion::kEsperaBloqueo));
  EXPECT_EQ(valor("SHOW lock_timeout", otra.get()), QString::fromLatin1(plataforma::sesion::kEsperaBloqueo));
  ASSERT_TRUE(otra->ejecutar("SELECT 1 FROM owner_nalvo.semaforo WHERE codigo = 'QMB_NUEVA_CUENTA' FOR UPDATE"));
  pruebas::GuionInteraccion guion;
  ASSERT_TRUE(FyG_Nalvo::EjecutarSQL("INSERT INTO owner_nalvo.secuencias VALUES ('ANTES59\\2026', 7, 'antes')"));
  EXPECT_FALSE(FyG_Nalvo::EjecutarSQL("UPDATE owner_nalvo.semaforo SET descripcion = 'tomada' WHERE codigo = 'QMB_NUEVA_CUENTA'"));
  EXPECT_EQ(guion->textos(), QStringList{mensajeDeTabla(59)});
  ASSERT_TRUE(FyG_Nalvo::EjecutarSQL("COMMIT"));
  ASSERT_TRUE(otra->ejecutar("ROLLBACK"));
  EXPECT_EQ(valorDominio("ANTES59\\2026"), "7");
  EXPECT_NE(valor("SELECT descripcion FROM owner_nalvo.semaforo WHERE codigo = 'QMB_NUEVA_CUENTA'"), "tomada");
}

TEST_F(Bloqueos, FilasOcupadasNoRompenLaTransaccionDelLlamador) {
  ASSERT_TRUE(otra->ejecutar("SELECT codigo FROM owner_nalvo.semaforo WHERE codigo = 'QMB_NUEVA_CUENTA' FOR UPDATE"));
  pruebas::GuionInteraccion guion;
  ASSERT_TRUE(FyG_Nalvo::EjecutarSQL("INSERT INTO owner_nalvo.secuencias VALUES ('ANTES\\2026', 7, 'antes')"));
  EXPECT_TRUE(BloquearTabla(kSemaforo, "*", "codigo='QMB_NUEVA_CUENTA'", true));
  ASSERT_TRUE(FyG_Nalvo::EjecutarSQL("INSERT INTO owner_nalvo.secuencias VALUES ('DESPUES\\2026', 8, 'después')"));
  ASSERT_TRUE(FyG_Nalvo::EjecutarSQL("COMMIT"));
  EXPECT_EQ(valorDominio("ANTES\\2026"), "7");
  EXPECT_EQ(valorDominio("DESPUES\\2026"), "8");
}

TEST_F(Bloqueos, OtrosErroresSeMuestranAntesDel59) {
  pruebas::GuionInteraccion guion;
  EXPECT_EQ(BloquearFilas(kSemaforo, "codgo", kCheques, true), ResultadoBloqueo::Fallida);
  EXPECT_EQ(UltimoErrorNativo, 904);
  EXPECT_EQ(guion->textos(), (QStringList{mensajeDeTabla(5), mensajeDeTabla(59)}));
  // The failed-statement log of the day holds the lock statement.
  const QDir errores(carpetaLogs("Errores Sql"));
  const QStringList archivos = errores.entryList(QDir::Files);
  ASSERT_EQ(archivos.size(), 1);
  EXPECT_TRUE(leer(errores.filePath(archivos[0]))
                  .contains("SELECT codgo FROM OWNER_NALVO.SEMAFORO WHERE codigo='QMB_CHEQUES' FOR UPDATE NOWAIT"));
  EXPECT_FALSE(BloquearTabla(kSemaforo, "codigo", kCheques, true));
}

TEST_F(Bloqueos, CondicionSinFilasNoEsUnFallo) {
  pruebas::GuionInteraccion guion;
  EXPECT_FALSE(BloquearTabla(kSemaforo, "codigo", "codigo='NO_EXISTE'", true));
  EXPECT_TRUE(guion->textos().isEmpty());
}

}  // namespace
