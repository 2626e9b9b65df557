#pragma once
// The devolution payment window opened from its menu tasks on the demo,
// with the order selection and the pick lists driven as a clerk would;
// the recording fixture below it (reports installed, both numbering
// domains at 10) for the tests that save.

#include "payments/GrabacionCancelacion.h"

#include "forms/frmSeleccion.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/FyG_Nalvo.h"
#include "treasury/refunds/FrmCancelOrdenDevol.h"
#include "treasury/refunds/FrmSeleccionOrdenDevol.h"
#include "treasury/refunds/TareasDevoluciones.h"
#include "treasury/payments/frmImporteDeudaInterna.h"

namespace pruebas {

class VentanaDevolucion : public GrabacionCancelacion {
 protected:
  void SetUp() override {
    GrabacionCancelacion::SetUp();
    if (IsSkipped()) return;
    TareasDevoluciones::RegistrarVentanas();
  }
  void TearDown() override {
    RegistroVentanas::Olvidar(QStringLiteral("FrmCancelOrdenDevol"));
    RegistroVentanas::Olvidar(QStringLiteral("frmAnulacionDeComprobante"));
    GrabacionCancelacion::TearDown();
  }
  // Opens the window from menu task `codigo` (199 devolutions, 112
  // regularisations, 119 off-budget ones).
  void abrirDevol(const std::function<void(FrmCancelOrdenDevol&)>& usuario, int codigo = 199, bool anidada = false) {
    guion->guionesModales.insert(guion->guionesModales.begin(),
                                 DialogoGuionado<FrmCancelOrdenDevol>(usuario, AlTerminar::Cerrar));
    if (anidada)
      Glob_QMB::Lanzar(Glob_QMB::DescribirCancelacion(QStringLiteral("AbrirCancelacionOrdenDevol"),
                                                      QStringLiteral("CANCELACION_ORDEN_DEVOL"), QStringLiteral("0"),
                                                      QStringLiteral("0")));
    else
      Despachador::Despachar(codigo);
  }
  // The next modal window is the order selection, driven by `usuario`.
  void seleccionDevol(std::function<void(FrmSeleccionOrdenDevol&)> usuario) {
    guion->guionesModales.push_back([usuario](QDialog& d) {
      auto& s = static_cast<FrmSeleccionOrdenDevol&>(d);
      s.show();
      usuario(s);
      s.accept();
      return 0;
    });
  }
  // The next pick list: the row of `codigo` chosen with Enter.
  void elegir(const QString& codigo) {
    guion->guionesModales.push_back([codigo](QDialog& d) {
      auto& v = static_cast<frmSeleccion&>(d);
      v.show();
      QTableView* g = v.Grilla();
      int fila = -1;
      for (int i = 0; g->model() && i < g->model()->rowCount(); ++i)
        if (g->model()->index(i, 0).data().toString().trimmed() == codigo) fila = i;
      EXPECT_GE(fila, 0) << codigo.toStdString();
      g->setFocus();
      g->setCurrentIndex(g->model()->index(fila, 0));
      QTest::keyClick(g, Qt::Key_Return);
      return 0;
    });
  }
  static QString enLaEntrada(const QString& sql) {
    return Func_NalvoGeneral::ObtenerValorSQL(sql, plataforma::Valor(QStringLiteral("<nada>"))).texto();
  }
  static QString provisorio() { return QStringLiteral("99999999"); }
  // Starts a new entry and gives the supplier; the selection (scripted by
  // the caller) opens on Enter.
  static void nuevaConProveedor(FrmCancelOrdenDevol& v, const QString& proveedor) {
    pulsar(v.boton(BotonEstandar::CmdAgregar));
    ASSERT_EQ(v.Modo(), 1);
    escribirYEnter(v.Mtb4, proveedor);
  }
  // A new payment of supplier 131's order 2 (12,300.00) confirmed to its
  // beneficiary 31, its voucher completed as the clerk does in the voucher
  // editor: a manual cheque `cheque` of the suppliers' account 111250002.
  void nuevaConfirmada131(FrmCancelOrdenDevol& v, long long cheque, const QString& observaciones = QString()) {
    seleccionDevol([](FrmSeleccionOrdenDevol& s) { EXPECT_TRUE(s.TomarOrden()); });
    nuevaConProveedor(v, QStringLiteral("131"));
    ASSERT_EQ(v.CantidadOrdenes(), 1);
    v.txtObservaciones->setPlainText(observaciones);
    elegir(QStringLiteral("31"));
    pulsar(v.cmdConfirmarOrdenPago);
    ASSERT_EQ(v.CantidadComprobantes(), 1);
    completarComprobantes(v, QStringLiteral("111250002"), cheque);
  }
  // A new payment of supplier 131's order 2 confirmed with `deuda` of it
  // withheld as internal debt (accepted in the debt dialog; the internal
  // supplier 900 with its beneficiary 50, the rest to beneficiary 31).
  void nuevaConDeudaInterna131(FrmCancelOrdenDevol& v, const QString& deuda) {
    seleccionDevol([](FrmSeleccionOrdenDevol& s) { EXPECT_TRUE(s.TomarOrden()); });
    nuevaConProveedor(v, QStringLiteral("131"));
    ASSERT_EQ(v.CantidadOrdenes(), 1);
    guion->registros.clear();
    guion->respuestasMensaje = {plataforma::RespSi};
    guion->guionesModales.push_back([deuda](QDialog& d) {
      auto& f = static_cast<frmImporteDeudaInterna&>(d);
      f.show();
      f.nbxImporte[1]->setText(deuda);
      f.CmdAceptar->click();
      return f.result();
    });
    elegir(QStringLiteral("900"));
    elegir(QStringLiteral("50"));
    elegir(QStringLiteral("31"));
    v.cmdConfirmarOrdenPago->click();
  }
  // The vouchers of the entry shown paid by manual cheques of `cuenta` from
  // `cheque` on, written in the window's transaction, with the cheque vector.
  static void completarComprobantes(FrmCancelOrdenDevol& v, const QString& cuenta, long long cheque) {
    ASSERT_TRUE(FyG_Nalvo::EjecutarSQL(
        QStringLiteral("UPDATE owner_nalvo.comprobantes c SET cuenta=l.cuenta_hijo, banco=l.cod_banco, "
                       "sucursal=l.num_sucursal, cuenta_ban=l.nro_cuenta, origen_tipo='CM', "
                       "origen_nro=%1 + (SELECT count(*) FROM owner_nalvo.comprobantes d WHERE d.ejercicio=c.ejercicio "
                       "AND d.nro_cance=c.nro_cance AND d.nro_orden<c.nro_orden) FROM owner_nalvo.vis_lup_cuentas l "
                       "WHERE l.ejercicio=2026 AND l.cuenta_hijo='%2' AND c.ejercicio=2026 AND c.nro_cance=%3")
            .arg(cheque)
            .arg(cuenta)
            .arg(v.Cancelacion())));
    const long long ultimo = cheque + v.CantidadComprobantes() - 1;
    v.CopiarVector({QString(), cuenta}, {QString(), QString::number(ultimo)}, 1);
    v.LevantaDetallesLocal();
    v.HabilitarBotonesItems();
  }
};

}  // namespace pruebas
