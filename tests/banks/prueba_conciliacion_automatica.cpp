// The automatic reconciliation (task 107) on the demo's main account
// (9430815/8): from the menu with full rights, the links read back with
// SQL, a second run that changes nothing, an ambiguous line left alone, a
// bad account refused before anything is called, a user without full
// rights, and two sessions running it at once. The demo's statement 2
// (Fondo Federal Solidario, 8056747/9) repeats lines of Rentas Generales and
// has a deposit without number that only its amount pairs. Then the run
// meeting three clerks who free a pair, pair by hand and hold a line. Last,
// annulled vouchers of each source, with lines of their own, beside ones in
// force.

#include "banks/BaseBancos.h"
#include "support/BaseDePruebas.h"
#include "treasury/banks/frmConciliacionAutomatica.h"

#include <QPushButton>
#include <atomic>
#include <thread>

namespace pruebas {
namespace {

class ConciliacionAutomaticaPrueba : public BaseBancos {
 protected:
  void TearDown() override {
    RegistroVentanas::Olvidar(QStringLiteral("frmConciliacionAutomatica"));
    BaseBancos::TearDown();
  }
  // The marks of statement 1's lines 9 to 13 and of OB 5, OB 6 and CA 40012873.
  static QString marcas() {
    return escalar(QStringLiteral(
               "SELECT string_agg(orden || coalesce(estado, '-') || coalesce(origen_tipo || origen_nro, ''), ' '"
               " ORDER BY orden) FROM owner_nalvo.qmb_resumenes_bancarios_mov WHERE numero = 1 AND orden >= 9")) +
           '|' +
           escalar(QStringLiteral(
               "SELECT string_agg(origen_nro || coalesce(conciliado, '-') || coalesce(nro_resumen::text, ''), ' '"
               " ORDER BY origen_nro) FROM (SELECT origen_nro, conciliado, nro_resumen FROM owner_nalvo.comprobantes"
               " WHERE ejercicio = 2026 AND origen_tipo = 'OB' AND origen_nro IN (5, 6) UNION ALL"
               " SELECT origen_nro, conciliado, nro_resumen FROM owner_nalvo.comprobantes_reim"
               " WHERE origen_nro = 40012873) x"));
  }
  // The automatic run of account 9430815/8 started on `corrida` in a thread
  // and seen waiting for the line `titular` holds; terminar() waits for its
  // end and commits it (or rolls it back when it failed).
  struct CorridaEnEspera {
    CorridaEnEspera(plataforma::Conexion& titular, plataforma::Conexion& c) : corrida(c) {
      hilo = std::thread([this] {
        corrio = corrida.ejecutar(QStringLiteral("CALL owner_nalvo.qmb_conciliacion_automatica_02('9430815/8')"));
        error = corrida.ultimoError().mensaje;
        termino = true;
      });
      EXPECT_TRUE(pruebas::esperarBloqueo(titular, corrida.pidServidor(), termino));
      EXPECT_FALSE(termino) << "the run did not wait for the line the clerk holds";
    }
    ~CorridaEnEspera() {
      if (hilo.joinable()) hilo.join();
    }
    void terminar() {
      hilo.join();
      EXPECT_TRUE(corrio) << error.toStdString();
      corrida.ejecutar(corrio ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"));
    }
    plataforma::Conexion& corrida;
    bool corrio = false;
    QString error;
    std::atomic<bool> termino = false;
    std::thread hilo;
  };
};

TEST_F(ConciliacionAutomaticaPrueba, DesdeElMenuEmparejaLoQueSoloPuedeSerUnoYNadaMasLaSegundaVez) {
  const QString antes = marcas();
  EXPECT_EQ(antes, QStringLiteral("9N 10N 11N 12M 13N|5- 6- 40012873-")) << antes.toStdString();
  abrir<frmConciliacionAutomatica>(107, [&](frmConciliacionAutomatica& v) {
    ASSERT_TRUE(v.CmdAceptar->isVisible());
    // Nothing shown before an account is chosen.
    for (const QString& texto : {v.Ctb[0]->Text(), v.Ctb[1]->Text(), v.Mtb[3]->Text(), v.TextfieldsDesc3->Text()})
      EXPECT_TRUE(texto.isEmpty()) << texto.toStdString();
    // Not a bank account of the chart: 169, nothing called.
    escribirYEnter(v.Mtb[2], QStringLiteral("0000000/0"));
    EXPECT_TRUE(v.Ctb[0]->Text().isEmpty());
    QTest::mouseClick(v.CmdAceptar, Qt::LeftButton);
    EXPECT_EQ(ultimoTexto(), mensaje(169).replace('@', QStringLiteral(" una cuenta válida")));
    EXPECT_EQ(marcas(), antes);

    v.Mtb[2]->setFocus();
    escribirYEnter(v.Mtb[2], QStringLiteral("9430815/8"));
    // The number is Rentas Generales' in the charts of two years: the same
    // ledger account, with its bank and branch.
    EXPECT_EQ(v.Ctb[0]->Text(), QStringLiteral("011"));
    EXPECT_EQ(v.Ctb[1]->Text(), QStringLiteral("0220"));
    EXPECT_EQ(v.Mtb[3]->Text(), QStringLiteral("111210001"));
    EXPECT_EQ(v.TextfieldsDesc3->Text(), QStringLiteral("Cta. Cte. Rentas Generales"));
    QTest::mouseClick(v.CmdAceptar, Qt::LeftButton);
    EXPECT_EQ(ultimoTexto(), mensaje(661));
    const QString despues = marcas();
    EXPECT_EQ(despues, QStringLiteral("9AOB5 10AOB6 11ACA40012873 12M 13N|5A1 6A1 40012873A1")) << despues.toStdString();
    EXPECT_EQ(escalar(QStringLiteral("SELECT string_agg(orden || estado, ' ' ORDER BY orden)"
                                     " FROM owner_nalvo.qmb_resumenes_bancarios_mov WHERE numero = 2")),
              QStringLiteral("1N 2N 3N 4N"))
        << "the run of one account touched another account's statement";
    // Today as the window's session counts it (the municipality's time zone).
    EXPECT_EQ(enVentana(QStringLiteral("SELECT count(*) FROM owner_nalvo.qmb_resumenes_bancarios_mov WHERE numero = 1"
                                       " AND orden IN (9, 10, 11) AND fecha_concilia = current_date")),
              QStringLiteral("3"));
    // Again: nothing left to pair, no row written.
    tecla(Qt::Key_F5);
    EXPECT_EQ(ultimoTexto(), mensaje(661));
    EXPECT_EQ(marcas(), despues);
  });
}

// Fondo Federal Solidario: its deposit line without number pairs with DT 1
// by its amount (DT 3 is the account's other DT deposit); its lines that
// repeat Rentas Generales' vouchers pair with nothing. The run reads and
// locks only its account's lines: a line of Rentas Generales held by
// another session does not make it wait (the lock timeout is the guard).
TEST_F(ConciliacionAutomaticaPrueba, OtraCuentaEmparejaPorImporteYSoloSusLineas) {
  plataforma::Conexion& otra = abrirOtra(QStringLiteral("PC-A"));
  ASSERT_TRUE(otra.ejecutar(QStringLiteral(
      "SELECT 1 FROM owner_nalvo.qmb_resumenes_bancarios_mov WHERE numero = 1 AND orden = 13 FOR UPDATE")));
  const QString cuenta1 = escalar(QStringLiteral(
      "SELECT string_agg(orden || coalesce(estado, '-'), ' ' ORDER BY orden)"
      " FROM owner_nalvo.qmb_resumenes_bancarios_mov WHERE numero = 1"));
  ASSERT_TRUE(FyG_Nalvo::EjecutarSQL(QStringLiteral("SET LOCAL lock_timeout = '5s'")));
  EXPECT_TRUE(FyG_Nalvo::EjecutarSQLSTP(QStringLiteral("owner_nalvo.QMB_CONCILIACION_AUTOMATICA_02('8056747/9')")))
      << "the run of one account waited for another account's line: " << guion->textos().join('|').toStdString();
  ASSERT_TRUE(FyG_Nalvo::EjecutarSQL(QStringLiteral("COMMIT")));
  ASSERT_TRUE(otra.ejecutar(QStringLiteral("ROLLBACK")));
  EXPECT_EQ(escalar(QStringLiteral("SELECT string_agg(orden || estado || coalesce(origen_tipo || origen_nro, ''), ' '"
                                   " ORDER BY orden) FROM owner_nalvo.qmb_resumenes_bancarios_mov WHERE numero = 2")),
            QStringLiteral("1ADT1 2N 3N 4N"))
      << "the deposit without number is paired by its amount alone, and nothing of another account";
  EXPECT_EQ(escalar(QStringLiteral("SELECT string_agg(origen_nro || coalesce(conciliado, '-') ||"
                                   " coalesce(nro_resumen::text, ''), ' ' ORDER BY origen_nro)"
                                   " FROM owner_nalvo.origenes_de_ingreso WHERE origen_tipo = 'DT' AND origen_nro IN (1, 3)")),
            QStringLiteral("1A2 3-"));
  EXPECT_EQ(escalar(QStringLiteral("SELECT string_agg(orden || coalesce(estado, '-'), ' ' ORDER BY orden)"
                                   " FROM owner_nalvo.qmb_resumenes_bancarios_mov WHERE numero = 1")),
            cuenta1);
}

TEST_F(ConciliacionAutomaticaPrueba, UnaLineaConDosCandidatosQuedaParaLaConciliacionManual) {
  // A statement of the account with a debit of 155,000.00 by transfer (no
  // number), and two unreconciled OB vouchers of that amount on it.
  ejecutarAdmin(QStringLiteral(
      "INSERT INTO owner_nalvo.qmb_resumenes_bancarios VALUES (90, '2026-03-05', '2026-02-01', '2026-02-28',"
      " '9430815/8', '011', '0220', '111210001', 0);"
      " INSERT INTO owner_nalvo.qmb_resumenes_bancarios_mov (numero, orden, fecha, comprob_tipo, cod_mov, debito,"
      " credito, estado) VALUES (90, 1, '2026-02-10', 'TRD', 'N02', 155000.00, 0, 'N');"
      " INSERT INTO owner_nalvo.comprobantes (ejercicio, nro_cance, fecha_de_registro, fecha, cuenta, docu_tipo,"
      " docu_nro, origen_tipo, origen_nro, importe, estado)"
      " SELECT 2026, 4, '2026-02-09', '2026-02-09', '111210001', 'REPA', 4, 'OB', n, 155000.00, 1"
      " FROM unnest(ARRAY[901, 902]) n"));
  ASSERT_TRUE(FyG_Nalvo::EjecutarSQLSTP(QStringLiteral("owner_nalvo.QMB_CONCILIACION_AUTOMATICA_02('9430815/8')")));
  ASSERT_TRUE(FyG_Nalvo::EjecutarSQL(QStringLiteral("COMMIT")));
  EXPECT_EQ(escalar(QStringLiteral("SELECT coalesce(estado, '-') FROM owner_nalvo.qmb_resumenes_bancarios_mov"
                                   " WHERE numero = 90")),
            QStringLiteral("N"));
  EXPECT_EQ(escalar(QStringLiteral("SELECT count(*) FROM owner_nalvo.comprobantes WHERE origen_nro IN (901, 902)"
                                   " AND conciliado IS NOT NULL")),
            QStringLiteral("0"));
}

TEST_F(ConciliacionAutomaticaPrueba, SinTodosLosPermisosNoHayAceptar) {
  entrarComo(QStringLiteral("CONSULTA"));
  abrir<frmConciliacionAutomatica>(107, [&](frmConciliacionAutomatica& v) {
    EXPECT_FALSE(v.CmdAceptar->isVisible());
    escribirYEnter(v.Mtb[2], QStringLiteral("9430815/8"));
    tecla(Qt::Key_F5);
  });
  EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join('|').toStdString();
}

// Two sessions reconcile the account at the same moment, with a line the
// first run can pair: the second waits for the first and finds nothing; no
// line or voucher is linked twice.
TEST_F(ConciliacionAutomaticaPrueba, DosCorridasALaVezNoEnlazanDosVeces) {
  ejecutarAdmin(QStringLiteral(
      "INSERT INTO owner_nalvo.qmb_resumenes_bancarios VALUES (91, '2026-03-05', '2026-02-01', '2026-02-28',"
      " '9430815/8', '011', '0220', '111210001', 0);"
      " INSERT INTO owner_nalvo.qmb_resumenes_bancarios_mov (numero, orden, fecha, comprob_tipo, comprob_nro, cod_mov,"
      " debito, credito, estado) VALUES (91, 1, '2026-02-11', 'TRD', '903', 'N02', 97000.00, 0, 'N');"
      " INSERT INTO owner_nalvo.comprobantes (ejercicio, nro_cance, fecha_de_registro, fecha, cuenta, docu_tipo,"
      " docu_nro, origen_tipo, origen_nro, importe, estado)"
      " VALUES (2026, 4, '2026-02-09', '2026-02-09', '111210001', 'REPA', 4, 'OB', 903, 97000.00, 1)"));
  plataforma::Conexion& a = abrirOtra(QStringLiteral("PC-A"));
  plataforma::Conexion& b = abrirOtra(QStringLiteral("PC-B"));
  const QString llamada = QStringLiteral("CALL owner_nalvo.qmb_conciliacion_automatica_02('9430815/8')");
  ASSERT_TRUE(a.ejecutar(llamada)) << a.ultimoError().mensaje.toStdString();
  bool segundo = false;
  std::atomic<bool> termino = false;
  std::thread otro([&] {
    segundo = b.ejecutar(llamada) && b.ejecutar(QStringLiteral("COMMIT"));
    termino = true;
  });
  EXPECT_TRUE(pruebas::esperarBloqueo(a, b.pidServidor(), termino));
  ASSERT_TRUE(a.ejecutar(QStringLiteral("COMMIT")));
  otro.join();
  EXPECT_TRUE(segundo) << b.ultimoError().mensaje.toStdString();
  EXPECT_EQ(escalar(QStringLiteral("SELECT estado || origen_tipo || origen_nro FROM owner_nalvo.qmb_resumenes_bancarios_mov"
                                   " WHERE numero = 91")),
            QStringLiteral("AOB903"));
  EXPECT_EQ(escalar(QStringLiteral("SELECT conciliado || nro_resumen FROM owner_nalvo.comprobantes WHERE origen_nro = 903")),
            QStringLiteral("A91"));
  // No line of the account names a voucher twice, no voucher two lines.
  EXPECT_EQ(escalar(QStringLiteral(
                "SELECT count(*) FROM (SELECT origen_tipo, origen_nro FROM owner_nalvo.qmb_resumenes_bancarios_mov"
                " WHERE estado = 'A' GROUP BY 1, 2 HAVING count(*) > 1) x")),
            QStringLiteral("0"));
}

// The run against three clerks. Clerk C marks line 3 of statement 92 alone
// and holds it: the run has locked its candidates (not OB 1, paired with
// line 3 of statement 1) and, among the lines, lines 1 (a transfer of OB
// 1's number and amount) and 2 (OB 904's) of statement 92, and waits for
// C. Meanwhile clerk A annuls the pair of OB 1 and commits, and clerk B
// takes OB 1 to pair it with a line the run holds, and waits. C commits.
// Had the run paired OB 1 (free by now, and line 1's only candidate), it
// would wait for B while B waits for it: a deadlock. It leaves OB 1 for
// the next run and ends; B then pairs OB 1 with line 1, or, with line 2,
// which the run paired with OB 904, is refused with the routine's message.
TEST_F(ConciliacionAutomaticaPrueba, UnComprobanteLiberadoDuranteLaCorridaQuedaParaLaProximaSinTrabarse) {
  ejecutarAdmin(QStringLiteral(
      "INSERT INTO owner_nalvo.qmb_resumenes_bancarios VALUES (92, '2026-03-05', '2026-02-01', '2026-02-28',"
      " '9430815/8', '011', '0220', '111210001', 0);"
      " INSERT INTO owner_nalvo.qmb_resumenes_bancarios_mov (numero, orden, fecha, comprob_tipo, comprob_nro, cod_mov,"
      " debito, credito, estado) VALUES (92, 1, '2026-02-11', 'TRD', '1', 'N02', 1500000.00, 0, 'N'),"
      " (92, 2, '2026-02-11', 'TRD', '904', 'N02', 97100.00, 0, 'N'),"
      " (92, 3, '2026-02-11', 'DEB', NULL, 'N04', 1.00, 0, 'N');"
      " INSERT INTO owner_nalvo.comprobantes (ejercicio, nro_cance, fecha_de_registro, fecha, cuenta, docu_tipo,"
      " docu_nro, origen_tipo, origen_nro, importe, estado)"
      " VALUES (2026, 4, '2026-02-09', '2026-02-09', '111210001', 'REPA', 4, 'OB', 904, 97100.00, 1)"));
  const QString linea = QStringLiteral(
      "SELECT coalesce(estado, '-') || coalesce(origen_tipo || origen_nro, '') FROM"
      " owner_nalvo.qmb_resumenes_bancarios_mov WHERE numero = %1 AND orden = %2");
  const QString ob1 = QStringLiteral("SELECT coalesce(conciliado, '-') || coalesce(nro_resumen::text, '') FROM"
                                     " owner_nalvo.comprobantes WHERE ejercicio = 2026 AND origen_tipo = 'OB' AND origen_nro = 1");
  struct Caso {
    const char* que;
    int orden;  // the line of statement 92 B pairs with OB 1
    const char* motivo;  // B's refusal, if any
    QString ob1, linea1, linea2;  // after it: OB 1 and lines 1 and 2 of statement 92
  };
  const Caso casos[] = {
      {"B pairs OB 1 with line 2", 2, "ya está conciliado (otro usuario lo concilió)", QStringLiteral("N"),
       QStringLiteral("N"), QStringLiteral("AOB904")},
      {"B pairs OB 1 with line 1", 1, nullptr, QStringLiteral("A92"), QStringLiteral("AOB1"), QStringLiteral("AOB904")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    plataforma::Conexion& clerkC = abrirOtra(QStringLiteral("PC-C"));
    plataforma::Conexion& corrida = abrirOtra(QStringLiteral("PC-R"));
    plataforma::Conexion& clerkA = abrirOtra(QStringLiteral("PC-A"));
    plataforma::Conexion& clerkB = abrirOtra(QStringLiteral("PC-B"));
    ASSERT_TRUE(clerkC.ejecutar(QStringLiteral(
        "SELECT owner_nalvo.qmb_conciliar_linea(92, 3, 'M', '2026-02-12', NULL, NULL)")))
        << clerkC.ultimoError().mensaje.toStdString();

    CorridaEnEspera run(clerkC, corrida);

    EXPECT_TRUE(clerkA.ejecutar(QStringLiteral(
                    "SELECT owner_nalvo.qmb_conciliar_comprobante('REPA', 2026, 1, '111210001', 'OB', 1, 1500000.00,"
                    " 'N', NULL, NULL)")) &&
                clerkA.ejecutar(QStringLiteral("COMMIT")))
        << clerkA.ultimoError().mensaje.toStdString();

    bool pareo = false;
    QString errorB;
    std::atomic<bool> terminoB = false;
    std::thread b([&] {
      pareo = clerkB.ejecutar(
                  QStringLiteral("SELECT owner_nalvo.qmb_conciliar_comprobante('REPA', 2026, 1, '111210001', 'OB', 1,"
                                 " 1500000.00, 'A', '2026-02-12', 92); SELECT owner_nalvo.qmb_conciliar_linea(92, %1,"
                                 " 'A', '2026-02-12', 'OB', 1)")
                      .arg(c.orden)) &&
              clerkB.ejecutar(QStringLiteral("COMMIT"));
      errorB = clerkB.ultimoError().mensaje;
      if (!pareo) clerkB.ejecutar(QStringLiteral("ROLLBACK"));
      terminoB = true;
    });
    EXPECT_TRUE(pruebas::esperarBloqueo(clerkC, clerkB.pidServidor(), terminoB));
    EXPECT_FALSE(terminoB) << "B did not wait for the line the run holds: " << errorB.toStdString();

    ASSERT_TRUE(clerkC.ejecutar(QStringLiteral("COMMIT")));
    run.terminar();
    b.join();
    EXPECT_FALSE(run.error.contains(QStringLiteral("deadlock")) || errorB.contains(QStringLiteral("deadlock")))
        << run.error.toStdString() << " | " << errorB.toStdString();
    if (c.motivo) {
      EXPECT_FALSE(pareo);
      EXPECT_TRUE(errorB.contains(QString::fromUtf8(c.motivo))) << errorB.toStdString();
    } else {
      EXPECT_TRUE(pareo) << errorB.toStdString();
    }
    EXPECT_EQ(escalar(ob1), c.ob1);
    EXPECT_EQ(escalar(linea.arg(92).arg(1)), c.linea1);
    EXPECT_EQ(escalar(linea.arg(92).arg(2)), c.linea2);
    EXPECT_EQ(escalar(linea.arg(1).arg(3)), QStringLiteral("N")) << "the line A freed";
    EXPECT_EQ(escalar(linea.arg(92).arg(3)), QStringLiteral("M"));
    // OB 1 paired with line 3 again, statement 92 and OB 904 as they were.
    ejecutarAdmin(QStringLiteral(
        "UPDATE owner_nalvo.qmb_resumenes_bancarios_mov SET estado = 'A', fecha_concilia = '2026-02-05', origen_tipo ="
        " 'OB', origen_nro = 1 WHERE numero = 1 AND orden = 3;"
        " UPDATE owner_nalvo.comprobantes SET conciliado = 'A', fecha_concilia = '2026-02-05', nro_resumen = 1"
        " WHERE ejercicio = 2026 AND origen_tipo = 'OB' AND origen_nro = 1;"
        " UPDATE owner_nalvo.qmb_resumenes_bancarios_mov SET estado = 'N', fecha_concilia = NULL, origen_tipo = NULL,"
        " origen_nro = NULL WHERE numero = 92;"
        " UPDATE owner_nalvo.comprobantes SET conciliado = NULL, fecha_concilia = NULL, nro_resumen = NULL"
        " WHERE ejercicio = 2026 AND origen_tipo = 'OB' AND origen_nro = 904"));
  }
}

// A retention cheque of two rows (OB 9001 of a document with two retention
// codes): the run locks only the rows free on a side, so a row that carries
// both marks is not taken. A clerk frees that row's payment mark while the
// run waits for a line; the cheque is then free on the payment side, but
// the run holds one of its rows only and leaves it whole for the next run:
// never the row it holds paired with the line and the other left unmarked.
TEST_F(ConciliacionAutomaticaPrueba, UnChequeDeRetencionDelQueNoTomoCadaFilaQuedaEntero) {
  ejecutarAdmin(QStringLiteral(
      "SET session_replication_role = replica;"
      " INSERT INTO owner_nalvo.reim_quimbalda (ejercicio, docu_tipo, docu_nro, fecha_de_registro, fecha_desde,"
      " fecha_hasta, estado) VALUES (2026, 'REIM', 90, '2026-02-10', '2026-02-01', '2026-02-09', 'N');"
      " INSERT INTO owner_nalvo.reim_composicion (ejercicio, docu_tipo, docu_nro, cod_ret, cuenta, orden, importe)"
      " VALUES (2026, 'REIM', 90, 1, '111210001', 1, 1000.00), (2026, 'REIM', 90, 3, '111210001', 2, 234.56);"
      " INSERT INTO owner_nalvo.comprobantes_reim (ejercicio, docu_tipo, docu_nro, cod_ret, cuenta, orden,"
      " fecha_de_registro, banco, sucursal, cuenta_ban, origen_tipo, origen_nro, fecha, estado, marca_cha, fecha_anul,"
      " conciliado, fecha_concilia, conciliacion_anul, fecha_conc_anul) VALUES"
      " (2026, 'REIM', 90, 1, '111210001', 1, '2026-02-10', '011', '0220', '9430815/8', 'OB', 9001, '2026-02-10', 'N',"
      " 'E', NULL, NULL, NULL, NULL, NULL),"
      " (2026, 'REIM', 90, 3, '111210001', 2, '2026-02-10', '011', '0220', '9430815/8', 'OB', 9001, '2026-02-10', 'N',"
      " 'E', NULL, 'M', '2026-02-12', 'M', '2026-02-21');"
      " SET session_replication_role = DEFAULT;"
      " INSERT INTO owner_nalvo.qmb_resumenes_bancarios VALUES (93, '2026-03-05', '2026-02-01', '2026-02-28',"
      " '9430815/8', '011', '0220', '111210001', 0);"
      " INSERT INTO owner_nalvo.qmb_resumenes_bancarios_mov (numero, orden, fecha, comprob_tipo, comprob_nro, cod_mov,"
      " debito, credito, estado) VALUES (93, 1, '2026-02-11', 'TRD', '9001', 'N02', 1234.56, 0, 'N'),"
      " (93, 2, '2026-02-11', 'DEB', NULL, 'N04', 2.00, 0, 'N')"));
  const QString cheque = QStringLiteral(
      "SELECT string_agg(cod_ret || ':' || coalesce(conciliado, '-'), ',' ORDER BY cod_ret) FROM"
      " owner_nalvo.comprobantes_reim WHERE ejercicio = 2026 AND docu_nro = 90");
  const QString linea = QStringLiteral("SELECT coalesce(estado, '-') || coalesce(origen_tipo || origen_nro, '') FROM"
                                       " owner_nalvo.qmb_resumenes_bancarios_mov WHERE numero = 93 AND orden = 1");
  plataforma::Conexion& clerkC = abrirOtra(QStringLiteral("PC-C"));
  plataforma::Conexion& corrida = abrirOtra(QStringLiteral("PC-R"));
  plataforma::Conexion& clerkD = abrirOtra(QStringLiteral("PC-D"));
  ASSERT_TRUE(clerkC.ejecutar(QStringLiteral(
      "SELECT owner_nalvo.qmb_conciliar_linea(93, 2, 'M', '2026-02-12', NULL, NULL)")))
      << clerkC.ultimoError().mensaje.toStdString();
  CorridaEnEspera run(clerkC, corrida);
  EXPECT_TRUE(clerkD.ejecutar(QStringLiteral(
                  "UPDATE owner_nalvo.comprobantes_reim SET conciliado = NULL, fecha_concilia = NULL"
                  " WHERE ejercicio = 2026 AND docu_nro = 90 AND cod_ret = 3")) &&
              clerkD.ejecutar(QStringLiteral("COMMIT")))
      << clerkD.ultimoError().mensaje.toStdString();
  ASSERT_TRUE(clerkC.ejecutar(QStringLiteral("COMMIT")));
  run.terminar();
  EXPECT_EQ(escalar(cheque), QStringLiteral("1:-,3:-"));
  EXPECT_EQ(escalar(linea), QStringLiteral("N"));
  ejecutarAdmin(QStringLiteral(
      "SET session_replication_role = replica;"
      " DELETE FROM owner_nalvo.qmb_resumenes_bancarios_mov WHERE numero = 93;"
      " DELETE FROM owner_nalvo.qmb_resumenes_bancarios WHERE numero = 93;"
      " DELETE FROM owner_nalvo.comprobantes_reim WHERE ejercicio = 2026 AND docu_nro = 90;"
      " DELETE FROM owner_nalvo.reim_composicion WHERE ejercicio = 2026 AND docu_nro = 90;"
      " DELETE FROM owner_nalvo.reim_quimbalda WHERE ejercicio = 2026 AND docu_nro = 90;"
      " SET session_replication_role = DEFAULT"));
}

// An annulled voucher is money that never moved: never a candidate of the
// run, though a statement line carries its number, amount and date (the
// database would refuse its mark and the whole run with it). Each case
// puts an annulled voucher and one in force of the same source, each with
// its line, on a statement of its own: the run ends well, pairs the one
// in force and leaves the annulled one and its line unmarked (the
// annulment's own mark of a retention cheque as well). The retention case
// is the demo's: CA 40012874, annulled and replaced by CA 40012875.
TEST_F(ConciliacionAutomaticaPrueba, UnComprobanteAnuladoNoEsCandidato) {
  struct Caso {
    const char* que;
    QString comprobantes;  // the two vouchers (none for the demo's)
    QString lineas;        // the statement's lines: the annulled one's first, then the other's
    QString anulado;       // the annulled voucher's marks, expected "-"
    QString vigente;       // the marks of the voucher in force
    QString origen;        // origin type and number of the voucher in force
  };
  // A retention cheque's marks, each different one once (a cheque half
  // marked shows two).
  const QString reim = QStringLiteral(
      "SELECT string_agg(DISTINCT coalesce(conciliado, '-') || coalesce(nro_resumen::text, '') ||"
      " coalesce(conciliacion_anul, ''), ',') FROM owner_nalvo.comprobantes_reim WHERE ejercicio = 2026"
      " AND docu_nro = %1 AND origen_nro = %2");
  const QString tran = QStringLiteral(
      "SELECT coalesce(conciliado, '-') || coalesce(nro_resumen::text, '') FROM owner_nalvo.comprobantes_tran"
      " WHERE ejercicio = 2026 AND origen_tipo = 'OB' AND origen_nro = %1");
  const QString repa = QStringLiteral(
      "SELECT coalesce(conciliado, '-') || coalesce(nro_resumen::text, '') FROM owner_nalvo.comprobantes"
      " WHERE ejercicio = 2026 AND origen_tipo = 'OB' AND origen_nro = %1");
  const QString tranes = QStringLiteral(
      "INSERT INTO owner_nalvo.comprobantes_tran (ejercicio, fecha_de_registro, docu_tipo, docu_nro, cod_ben, cuenta,"
      " banco, sucursal, cuenta_ban, importe, fecha, origen_tipo, origen_nro, estado, fecha_anul) VALUES"
      " (2026, '2026-02-09', 'TRAN', 90, 50, '111210001', '011', '0220', '9430815/8', 97200.00, '2026-02-09', 'OB',"
      " 905, 'D', '2026-02-10'), (2026, '2026-02-09', 'TRAN', 91, 50, '111210001', '011', '0220', '9430815/8',"
      " 97200.00, '2026-02-09', 'OB', 906, 'N', NULL)");
  const QString pagos = QStringLiteral(
      "INSERT INTO owner_nalvo.comprobantes (ejercicio, nro_cance, fecha_de_registro, fecha, cuenta, docu_tipo,"
      " docu_nro, origen_tipo, origen_nro, importe, estado) VALUES (2026, 4, '2026-02-09', '2026-02-09', '111210001',"
      " 'REPA', 4, 'OB', %1, 97300.00, %2), (2026, 4, '2026-02-09', '2026-02-09', '111210001', 'REPA', 4, 'OB', %3,"
      " 97300.00, 1)");
  const QString transferencias = QStringLiteral(
      "(%1, 1, '2026-02-09', 'TRD', '%2', 'N02', %4, 0, 'N'), (%1, 2, '2026-02-09', 'TRD', '%3', 'N02', %4, 0, 'N')");
  const Caso casos[] = {
      {"retention cheque annulled ('D') and its replacement", QString(),
       QStringLiteral("(%1, 1, '2026-01-19', 'CHQ', '40012874', 'N01', 78000.00, 0, 'N'),"
                      " (%1, 2, '2026-01-21', 'CHQ', '40012875', 'N01', 78000.00, 0, 'N')"),
       reim.arg(1).arg(40012874), reim.arg(1).arg(40012875), QStringLiteral("CA40012875")},
      // OB 9002 pays two retention codes and one of its rows was annulled:
      // the cheque is no candidate for its payment, neither row is marked.
      {"retention cheque with one of its two rows annulled",
       QStringLiteral(
           "INSERT INTO owner_nalvo.reim_quimbalda (ejercicio, docu_tipo, docu_nro, fecha_de_registro, fecha_desde,"
           " fecha_hasta, estado) VALUES (2026, 'REIM', 91, '2026-02-09', '2026-02-01', '2026-02-08', 'N');"
           " INSERT INTO owner_nalvo.reim_composicion (ejercicio, docu_tipo, docu_nro, cod_ret, cuenta, orden, importe)"
           " VALUES (2026, 'REIM', 91, 1, '111210001', 1, 1000.00), (2026, 'REIM', 91, 3, '111210001', 2, 234.56),"
           " (2026, 'REIM', 91, 1, '111210001', 3, 1234.56);"
           " INSERT INTO owner_nalvo.comprobantes_reim (ejercicio, docu_tipo, docu_nro, cod_ret, cuenta, orden,"
           " fecha_de_registro, banco, sucursal, cuenta_ban, origen_tipo, origen_nro, fecha, estado, marca_cha,"
           " fecha_anul) VALUES"
           " (2026, 'REIM', 91, 1, '111210001', 1, '2026-02-09', '011', '0220', '9430815/8', 'OB', 9002, '2026-02-09',"
           " 'N', 'E', NULL),"
           " (2026, 'REIM', 91, 3, '111210001', 2, '2026-02-09', '011', '0220', '9430815/8', 'OB', 9002, '2026-02-09',"
           " 'D', 'E', '2026-02-11'),"
           " (2026, 'REIM', 91, 1, '111210001', 3, '2026-02-09', '011', '0220', '9430815/8', 'OB', 9003, '2026-02-09',"
           " 'N', 'E', NULL)"),
       transferencias.arg(QStringLiteral("%1"), QStringLiteral("9002"), QStringLiteral("9003"),
                          QStringLiteral("1234.56")),
       reim.arg(91).arg(9002), reim.arg(91).arg(9003), QStringLiteral("OB9003")},
      {"transfer voucher annulled ('D')", tranes, transferencias.arg(QStringLiteral("%1"), QStringLiteral("905"),
                                                                       QStringLiteral("906"), QStringLiteral("97200.00")),
       tran.arg(905), tran.arg(906), QStringLiteral("OB906")},
      {"payment voucher replaced (3)", pagos.arg(907).arg(3).arg(908),
       transferencias.arg(QStringLiteral("%1"), QStringLiteral("907"), QStringLiteral("908"), QStringLiteral("97300.00")),
       repa.arg(907), repa.arg(908), QStringLiteral("OB908")},
      {"payment voucher annulled with its cancellation (4)", pagos.arg(909).arg(4).arg(910),
       transferencias.arg(QStringLiteral("%1"), QStringLiteral("909"), QStringLiteral("910"), QStringLiteral("97300.00")),
       repa.arg(909), repa.arg(910), QStringLiteral("OB910")},
  };
  int numero = 93;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    const QString n = QString::number(++numero);
    ejecutarAdmin(QStringLiteral("SET session_replication_role = replica; %1;"
                                 " SET session_replication_role = DEFAULT;"
                                 " INSERT INTO owner_nalvo.qmb_resumenes_bancarios VALUES (%2, '2026-03-05',"
                                 " '2026-01-01', '2026-02-28', '9430815/8', '011', '0220', '111210001', 0);"
                                 " INSERT INTO owner_nalvo.qmb_resumenes_bancarios_mov (numero, orden, fecha,"
                                 " comprob_tipo, comprob_nro, cod_mov, debito, credito, estado) VALUES %3")
                      .arg(c.comprobantes.isEmpty() ? QStringLiteral("SELECT 1") : c.comprobantes, n,
                           c.lineas.arg(n)));
    guion->registros.clear();
    const bool corrio =
        FyG_Nalvo::EjecutarSQLSTP(QStringLiteral("owner_nalvo.QMB_CONCILIACION_AUTOMATICA_02('9430815/8')"));
    EXPECT_TRUE(corrio) << guion->textos().join('|').toStdString();
    ASSERT_TRUE(FyG_Nalvo::EjecutarSQL(corrio ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK")));
    EXPECT_EQ(escalar(QStringLiteral("SELECT string_agg(orden || estado || coalesce(origen_tipo || origen_nro, ''), ' '"
                                     " ORDER BY orden) FROM owner_nalvo.qmb_resumenes_bancarios_mov WHERE numero = %1")
                          .arg(n)),
              QStringLiteral("1N 2A") + c.origen);
    EXPECT_EQ(escalar(c.anulado), QStringLiteral("-"));
    EXPECT_EQ(escalar(c.vigente), QStringLiteral("A") + n);
    // The statement goes, so that a line left by a case weighs on no other.
    ejecutarAdmin(QStringLiteral("SET session_replication_role = replica;"
                                 " DELETE FROM owner_nalvo.qmb_resumenes_bancarios_mov WHERE numero = %1;"
                                 " DELETE FROM owner_nalvo.qmb_resumenes_bancarios WHERE numero = %1;"
                                 " SET session_replication_role = DEFAULT")
                      .arg(n));
  }
}

}  // namespace
}  // namespace pruebas
