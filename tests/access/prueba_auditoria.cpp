// The access audit: rows opened and closed on their own connection, and the
// rows an earlier run left open.

#include "SesionDePrueba.h"
#include "access/FyG_NalvoDov.h"

#include <QTest>

namespace {

class Auditoria : public pruebas::SesionDePrueba {
 protected:
  void SetUp() override {
    SesionDePrueba::SetUp();
    if (HasFatalFailure()) return;
    conectarComo("DEMO");
  }
  QString fila(const QString& id) {
    return escalar("SELECT concat_ws('/', sistema, tarea, usuario, estado, altas, modis, bajas, impres, usr_win, "
                   "entrada IS NOT NULL, salida IS NOT NULL) FROM owner_nalvo.auditoria WHERE cod_auditoria=" + id);
  }
};

TEST_F(Auditoria, AbreYCierraLaFilaIndependienteDelTrabajoPrincipal) {
  pruebas::GuionInteraccion guion;
  const QString id = FyG_NalvoDov::RegistrarEntradaAuditoria(kSistema, "INGRESOS", "no se usa");
  ASSERT_FALSE(id.isEmpty());
  ASSERT_TRUE(ConexionPrincipal->ejecutar("ROLLBACK"));
  EXPECT_EQ(fila(id), "Quimbalda/INGRESOS/DEMO/I/operador/t/f");

  // Received as altas, bajas, modis, impres; written as altas, modis, bajas, impres.
  FyG_NalvoDov::RegistrarSalidaAuditoria(id, 1, 2, 3, 4);
  EXPECT_EQ(fila(id), "Quimbalda/INGRESOS/DEMO/N/1/3/2/4/operador/t/t");
  // A closed row keeps its counters and its state, closed again through
  // the program or by hand.
  FyG_NalvoDov::RegistrarSalidaAuditoria(id, 0, 0, 0, 0);
  FyG_NalvoDov::RegistrarSalidaAuditoria(id, 9, 9, 9, 9, "R");
  EXPECT_EQ(pruebas::valorSQL(*ConexionAuditoria, "SELECT owner_nalvo.AuditoriaCerrar(" + id + ", 'N', 0, 0, 0, 0)"),
            "0");
  ASSERT_TRUE(ConexionAuditoria->ejecutar("COMMIT"));
  EXPECT_EQ(fila(id), "Quimbalda/INGRESOS/DEMO/N/1/3/2/4/operador/t/t");
  FyG_NalvoDov::RegistrarSalidaAuditoria("", 1, 1, 1, 1);
  EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join('|').toStdString();
}

TEST_F(Auditoria, LasHorasSonLasDelMomentoNoLasDelComienzoDeLaTransaccion) {
  // Compared in the program's time zone (the audit is not the user's to read).
  std::shared_ptr<plataforma::ResultadoSQL> zona;
  ASSERT_TRUE(ConexionPrincipal->ejecutar("SHOW TimeZone", &zona));
  const QString tz = zona->texto(0, 0);
  // Each hour is compared with the moment just before its call (less the
  // second it is rounded to), however long the call takes.
  auto ahora = [&tz] {
    return escalar("SELECT (clock_timestamp() AT TIME ZONE '" + tz + "')::timestamp(0) - interval '1 second'");
  };
  auto reciente = [](const QString& columna, const QString& id, const QString& desde) {
    return escalar("SELECT " + columna + " >= '" + desde + "'::timestamp FROM owner_nalvo.auditoria WHERE cod_auditoria=" +
                   id) == "t";
  };
  // The audit connection's transaction began when it opened; the row comes later.
  QTest::qWait(2000);
  QString desde = ahora();
  const QString id = FyG_NalvoDov::RegistrarEntradaAuditoria(kSistema, "INGRESOS", "DEMO");
  EXPECT_TRUE(reciente("entrada", id, desde));
  QTest::qWait(2000);
  desde = ahora();
  FyG_NalvoDov::RegistrarSalidaAuditoria(id, 0, 0, 0, 0);
  EXPECT_TRUE(reciente("salida", id, desde));
}

TEST_F(Auditoria, UnaFilaQueNoSePuedeGrabarDaIdVacio) {
  pruebas::GuionInteraccion guion;
  // A task id longer than the column: the insert fails.
  EXPECT_EQ(FyG_NalvoDov::RegistrarEntradaAuditoria(kSistema, QString(70, 'X'), "DEMO"), "");
  EXPECT_EQ(guion->textos().size(), 1) << "the failed insert is shown like any failed statement";
}

TEST_F(Auditoria, MarcaAbandonadasSoloLasDelMismoUsuarioYCuentaDelSistema) {
  pruebas::GuionInteraccion guion;
  const QString propia = FyG_NalvoDov::RegistrarEntradaAuditoria(kSistema, "INGRESOS", "DEMO");
  const QString cerrada = FyG_NalvoDov::RegistrarEntradaAuditoria(kSistema, "DEPOSITOS", "DEMO");
  FyG_NalvoDov::RegistrarSalidaAuditoria(cerrada, 0, 0, 0, 0);
  UsuarioWindows = "otra_cuenta";
  const QString otraCuenta = FyG_NalvoDov::RegistrarEntradaAuditoria(kSistema, "INGRESOS", "DEMO");
  UsuarioWindows = "operador";
  auto consulta = base->conectar("CONSULTA", "#consultaatlusnoc");
  ASSERT_TRUE(consulta);
  ASSERT_TRUE(consulta->ejecutarYConfirmar({"SELECT owner_nalvo.AuditoriaAbrir('Quimbalda', 'INGRESOS', 'operador')"}));
  const QString otroUsuario = escalar("SELECT max(cod_auditoria) FROM owner_nalvo.auditoria WHERE usuario='CONSULTA'");

  FyG_NalvoDov::CerrarAuditoriasPendientes("DEMO", "operador");
  EXPECT_EQ(escalar("SELECT estado FROM owner_nalvo.auditoria WHERE cod_auditoria=" + propia), "A");
  EXPECT_EQ(escalar("SELECT estado FROM owner_nalvo.auditoria WHERE cod_auditoria=" + cerrada), "N");
  EXPECT_EQ(escalar("SELECT estado FROM owner_nalvo.auditoria WHERE cod_auditoria=" + otraCuenta), "I");
  EXPECT_EQ(escalar("SELECT estado FROM owner_nalvo.auditoria WHERE cod_auditoria=" + otroUsuario), "I");
  // When it was left is unknown: an abandoned row keeps no closing time.
  EXPECT_EQ(escalar("SELECT salida IS NULL FROM owner_nalvo.auditoria WHERE cod_auditoria=" + propia), "t");
  EXPECT_TRUE(guion->textos().isEmpty());
}

}  // namespace
