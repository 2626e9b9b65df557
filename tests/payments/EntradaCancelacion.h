#pragma once
// A new cancellation being entered: today open in the calendar, the backup
// switched on or off, the selection of orders driven as a user would, and
// a second clerk working in a program of his own.

#include "payments/VentanaCancelacion.h"

#include "treasury/common/ParametrosTesoreria.h"
#include "treasury/payments/frmSeleccionMultipleOrdenPago.h"

namespace pruebas {

class EntradaCancelacion : public VentanaCancelacion {
 protected:
  void SetUp() override {
    VentanaCancelacion::SetUp();
    if (IsSkipped()) return;
    resguardo(false);
    // Today is an open day of the fiscal year for the entry.
    ejecutarAdmin(QStringLiteral("INSERT INTO owner_nalvo.lup_calendario (ejercicio, fech_calenda, estado, bloqueado) "
                                 "VALUES (2026, current_date, 'H', 'N') ON CONFLICT (ejercicio, fech_calenda) "
                                 "DO UPDATE SET estado='H', bloqueado='N'"));
  }
  void TearDown() override {
    if (base) {
      ejecutarAdmin(QStringLiteral("DELETE FROM owner_nalvo.tmp_cancelaciones"));
      ejecutarAdmin(QStringLiteral("DELETE FROM owner_nalvo.tmp_qmb_comprobantes"));
      ejecutarAdmin(QStringLiteral("DELETE FROM owner_nalvo.tmp_qmb_nros_comprob"));
    }
    resguardo(false);
    VentanaCancelacion::TearDown();
  }
  // The backup flag as the start of the program reads it from CONFIG.
  static void resguardo(bool activo) { Glob_QMB::ResguardaCancelaciones = activo; }
  static void pulsar(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
  // The next modal window is the selection of orders, driven by `usuario`.
  void seleccion(std::function<void(frmSeleccionMultipleOrdenPago&)> usuario) {
    guion->guionesModales.push_back([usuario](QDialog& d) {
      auto& s = static_cast<frmSeleccionMultipleOrdenPago&>(d);
      s.show();
      usuario(s);
      return s.result();
    });
  }
  // Takes the current order of the selection.
  static void tomar(frmSeleccionMultipleOrdenPago& s) { pulsar(s.boton(BotonEstandar::CmdGrabar)); }
  static QString tomadas(int usuario) {
    return escalar(QStringLiteral("SELECT coalesce(string_agg(nro_op::text, ',' ORDER BY nro_op), '') FROM "
                                  "owner_nalvo.tmp_cancelaciones WHERE usuario=") +
                   QString::number(usuario) + QStringLiteral(" AND nro_cance IS NOT NULL"));
  }

  // The demo's second clerk: his user code and his provisional number.
  static int cajero() {
    return escalar(QStringLiteral("SELECT cod_usuario FROM owner_nalvo.usuarios WHERE usuario='CAJERO'")).toInt();
  }
  static QString provisorioCajero() { return QString::number(100000000 - cajero()); }

  // Runs `otro` as the demo's second clerk, in a program of his own: his
  // three connections stand in for this run's while it lasts.
  void comoOtroUsuario(const std::function<void()>& otro) {
    std::unique_ptr<plataforma::Conexion> propias[3] = {std::move(ConexionPrincipal), std::move(ConexionAuditoria),
                                                       std::move(ConexionAuxiliar)};
    conectarComo(QStringLiteral("CAJERO"));
    UsuarioActual = QStringLiteral("CAJERO");
    CodUsuario = cajero();
    otro();
    // What his window left open ends with his program.
    cerrarConexiones();
    ConexionPrincipal = std::move(propias[0]);
    ConexionAuditoria = std::move(propias[1]);
    ConexionAuxiliar = std::move(propias[2]);
    UsuarioActual = QStringLiteral("DEMO");
    CodUsuario = 1;
  }
};

}  // namespace pruebas
