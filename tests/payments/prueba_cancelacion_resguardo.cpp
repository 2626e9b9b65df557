// The backup of an entry in progress: a program killed in the middle of an
// entry, its user offered the rebuilding of it (message 769) the next time,
// the other users kept out meanwhile, and a backup thrown away on "No".

#include "payments/EntradaCancelacion.h"

#include <QProcess>
#include <csignal>
#include <unistd.h>

namespace pruebas {
namespace {

// Marks the child run of this same test binary. interrumpirEntrada sets it to "1" in the child's
// environment; without it ProgramaInterrumpido skips itself, so an ordinary run of all the tests
// never reaches the SIGKILL.
const char* kHijo = "QB_HIJO_CANCELACION";

using Resguardo = EntradaCancelacion;

// The run that is killed: it works on the suite's database (PGDATABASE is
// inherited) as the demo user and dies by SIGKILL after taking two orders.
class ProgramaInterrumpido : public VentanaCancelacion {
 protected:
  // Both suite hooks are empty to hide the inherited ones: the child has to work on the parent's
  // database, and the parent reads what it left there.
  static void SetUpTestSuite() {}
  static void TearDownTestSuite() {}
  // The base SetUp is not called, so login, user, year and window registration are done here. The
  // skip returns before connecting, and Google Test then leaves the test body out.
  void SetUp() override {
    if (qEnvironmentVariable(kHijo) != QStringLiteral("1")) GTEST_SKIP() << "only as the killed program";
    conectarComo(QStringLiteral("DEMO"));
    UsuarioActual = QStringLiteral("DEMO");
    CodUsuario = 1;
    EjercicioActual = 2026;
    // Set before the window opens, so that the orders taken leave a backup to rebuild from.
    Glob_QMB::ResguardaCancelaciones = true;
    TareasPagos::RegistrarVentanas();
    Glob_QMB::RegistrarEnDespachador();
  }
  // Google Test calls TearDown even after a skip, when nothing here was set up; the inherited one
  // must not run.
  void TearDown() override {}
};

TEST_F(ProgramaInterrumpido, TomaDosOrdenesYMuere) {
  // Queued before the window opens, because entering supplier 108 brings up this modal selection.
  // Each click on CmdGrabar takes one order, and SIGKILL then leaves no chance for destructors or
  // a closing rollback.
  guion->guionesModales.push_back([](QDialog& d) {
    auto& s = static_cast<frmSeleccionMultipleOrdenPago&>(d);
    s.show();
    QTest::mouseClick(s.boton(BotonEstandar::CmdGrabar), Qt::LeftButton);
    QTest::mouseClick(s.boton(BotonEstandar::CmdGrabar), Qt::LeftButton);
    ::kill(::getpid(), SIGKILL);
    return 0;
  });
  abrir([](frmCancelOrdenPago& v) {
    QTest::mouseClick(v.boton(BotonEstandar::CmdAgregar), Qt::LeftButton);
    escribirYEnter(v.Mtb[4], QStringLiteral("108"));
  });
  // Reached only if the selection dialog never ran its script; the child then ends normally and
  // the parent's CrashExit check fails too.
  FAIL() << "the program should have been killed";
}

// Runs the killed program and waits for its end.
void interrumpirEntrada() {
  QProcess hijo;
  QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
  entorno.insert(QString::fromUtf8(kHijo), QStringLiteral("1"));
  hijo.setProcessEnvironment(entorno);
  hijo.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=ProgramaInterrumpido.*")});
  // Waits up to three minutes. A failed ASSERT leaves only this function, so the calling test
  // would still go on to its own checks.
  ASSERT_TRUE(hijo.waitForFinished(180000)) << "the killed program did not end";
  // Qt reports CrashExit for a process ended by a signal; a skipped or failed child would give
  // NormalExit.
  EXPECT_EQ(hijo.exitStatus(), QProcess::CrashExit) << hijo.readAllStandardOutput().toStdString();
}

TEST_F(Resguardo, ProgramaMuertoYEntradaReconstruida) {
  resguardo(true);
  interrumpirEntrada();
  // The orders taken were committed one by one; the rest died with the program.
  EXPECT_EQ(tomadas(1), QStringLiteral("11,21"));
  EXPECT_EQ(escalar(QStringLiteral("SELECT count(*) FROM owner_nalvo.egresos WHERE nro_cance=99999999")), QStringLiteral("0"));
  // What the voucher editor had backed up of the entry.
  ejecutarAdmin(QStringLiteral(
      "INSERT INTO owner_nalvo.tmp_qmb_comprobantes (ejercicio, nro_cance, nro_orden, tipo_ben, cod_ben, fecha_de_registro, "
      "fecha, cuenta, docu_tipo, docu_nro, origen_tipo, origen_nro, importe, estado, usuario) "
      "SELECT 2026, 99999999, nextval('owner_nalvo.nroorden_comprobantes'), 'C', b.cod_ben, current_date, current_date, "
      "'111210001', 'REPA', 55, 'OB', 9000, 412500, 1, 1 FROM owner_nalvo.beneficiarios b WHERE b.cod_prov=108 LIMIT 1"));
  ejecutarAdmin(QStringLiteral("INSERT INTO owner_nalvo.tmp_qmb_nros_comprob VALUES (1, 2026, '111250002', 51002399)"));

  abrir([&](frmCancelOrdenPago& v) {
    // Meanwhile nobody else starts a cancellation.
    comoOtroUsuario([&] {
      abrir([&](frmCancelOrdenPago& w) {
        QTest::mouseClick(w.boton(BotonEstandar::CmdAgregar), Qt::LeftButton);
        EXPECT_EQ(w.EdicionActual(), 0);
      }, 171, true);
    });
    // The messages are not cleared in this test, so index 0 is the other user's refusal and index
    // 1 below is the offer to rebuild.
    ASSERT_EQ(guion->textos().value(0), QStringLiteral("Hay otro usuario ingresando datos en Cancelación de OOPP"));

    guion->respuestasMensaje = {plataforma::RespSi};
    pulsar(v.boton(BotonEstandar::CmdAgregar));
    EXPECT_EQ(guion->textos().value(1), mensaje(769));
    EXPECT_EQ(v.Mtb[4]->Text(), QStringLiteral("108"));
    EXPECT_FALSE(v.TextfieldsDesc4->Text().isEmpty());
    ASSERT_EQ(filas(v.Grilla()), 2);
    EXPECT_EQ(celda(v.Grilla(), 0, 7), QStringLiteral("11"));
    EXPECT_EQ(celda(v.Grilla(), 1, 7), QStringLiteral("21"));
    EXPECT_FALSE(v.Mtb[4]->isEnabled());
    EXPECT_FALSE(v.cmdAgregarOrdenPago->isEnabled());
    ASSERT_EQ(filas(v.GrillaItems[0]), 1);
    // The backup row was inserted with docu_nro 55, which must not reappear.
    EXPECT_EQ(celda(v.GrillaItems[0], 0, 5), QString()) << "the document number comes back empty";
    EXPECT_EQ(v.iCantCuentasCheque, 1);
    EXPECT_EQ(v.aCuentasCheque.value(1), QStringLiteral("111250002"));
    EXPECT_EQ(v.aNrosCheque.value(1), QStringLiteral("51002399"));
    // The restored OB voucher carries number 9000, and the year's OB sequence has to stand at that
    // number after the rebuilding.
    EXPECT_EQ(Func_NalvoGeneral::ObtenerValorSQL(QStringLiteral("SELECT valor FROM owner_nalvo.secuencias WHERE dominio='OB\\2026'"))
                  .texto(),
              QStringLiteral("9000"));
    // Given up: everything undone and the backup gone.
    guion->respuestasMensaje = {plataforma::RespSi};
    pulsar(v.boton(BotonEstandar::CmdCancel));
    EXPECT_EQ(v.EdicionActual(), 0);
  });
  for (const char* tabla : {"tmp_cancelaciones", "tmp_qmb_comprobantes", "tmp_qmb_nros_comprob"})
    EXPECT_EQ(escalar(QStringLiteral("SELECT count(*) FROM owner_nalvo.") + QString::fromUtf8(tabla)), QStringLiteral("0"))
        << tabla;
  EXPECT_EQ(escalar(QStringLiteral("SELECT count(*) FROM owner_nalvo.comprobantes WHERE nro_cance=99999999")),
            QStringLiteral("0"));
  // An order still carrying the abandoned entry's number would be missing from these four.
  EXPECT_EQ(escalar(QStringLiteral("SELECT count(*) FROM owner_nalvo.orden_pago WHERE ejercicio=2026 AND cod_prov=108 "
                                   "AND estado_op='N' AND nro_cance IS NULL")),
            QStringLiteral("4"));
}

TEST_F(Resguardo, NoDescartaElResguardoYSinResguardoNoPregunta) {
  // The inserts name no columns, so the values must follow the table order. The leading 1 is the
  // demo user's code, the same as CodUsuario above.
  const QString filasResguardo = QStringLiteral(
      "INSERT INTO owner_nalvo.tmp_cancelaciones VALUES (1, 2026, 22, 99999999);"
      "INSERT INTO owner_nalvo.tmp_qmb_nros_comprob VALUES (1, 2026, '111250002', 51002399)");
  ejecutarAdmin(filasResguardo);
  resguardo(false);
  abrir([&](frmCancelOrdenPago& v) {
    pulsar(v.boton(BotonEstandar::CmdAgregar));
    EXPECT_EQ(v.EdicionActual(), 1);
    EXPECT_TRUE(guion->textos().isEmpty()) << "no offer without backups";
    guion->respuestasMensaje = {plataforma::RespSi};
    pulsar(v.boton(BotonEstandar::CmdCancel));
  });
  // Planted again so that the second half has a backup to offer, whatever the first entry did with
  // the rows.
  ejecutarAdmin(filasResguardo);
  resguardo(true);
  // Messages pile up across both windows: if the first half left one, antes is 1 and the offer is
  // read at index 1.
  const auto antes = guion->textos().size();
  abrir([&](frmCancelOrdenPago& v) {
    guion->respuestasMensaje = {plataforma::RespNo};
    pulsar(v.boton(BotonEstandar::CmdAgregar));
    EXPECT_EQ(guion->textos().value(antes), mensaje(769));
    // After "No" the entry opens as a new one: editing, supplier field open, no orders listed.
    EXPECT_EQ(v.EdicionActual(), 1);
    EXPECT_TRUE(v.Mtb[4]->isEnabled());
    EXPECT_EQ(filas(v.Grilla()), 0);
    // Thrown away and committed before the entry goes on.
    EXPECT_EQ(escalar(QStringLiteral("SELECT count(*) FROM owner_nalvo.tmp_cancelaciones")), QStringLiteral("0"));
    // escalar does not see uncommitted work of the window, so a zero while the entry is still open
    // shows that the deletion was committed.
    EXPECT_EQ(escalar(QStringLiteral("SELECT count(*) FROM owner_nalvo.tmp_qmb_nros_comprob")), QStringLiteral("0"));
    guion->respuestasMensaje = {plataforma::RespSi};
    pulsar(v.boton(BotonEstandar::CmdCancel));
  });
}

}  // namespace
}  // namespace pruebas
