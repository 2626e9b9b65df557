// The automatic reconciliation (task 107) on the demo's main account
// (9430815/8): from the menu with full rights, the links read back with
// SQL, a second run that changes nothing, an ambiguous line left alone, a
// bad account refused before anything is called, a user without full
// rights, and two sessions running it at once. The demo's statement 2
// (Fondo Federal Solidario, 8056747/9) repeats lines of Rentas Generales and
// has a deposit without number that only its amount pairs.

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

}  // namespace
}  // namespace pruebas
