// The payment of devolution and regularisation orders as a clerk works it
// on the demo: cancellation 8 (a devolution, supplier 130) and 9 (a budget
// regularisation, supplier 103) loaded in their variants, and a new
// devolution payment of supplier 131, whose order 2 owes 12,300.00.

#include "payments/EntradaCancelacion.h"

#include "forms/frmSeleccion.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/FyG_Nalvo.h"
#include "treasury/refunds/FrmCancelOrdenDevol.h"
#include "treasury/refunds/FrmSeleccionOrdenDevol.h"
#include "treasury/refunds/TareasDevoluciones.h"

namespace pruebas {
namespace {

class Devoluciones : public EntradaCancelacion {
 protected:
  void SetUp() override {
    EntradaCancelacion::SetUp();
    if (IsSkipped()) return;
    TareasDevoluciones::RegistrarVentanas();
  }
  void TearDown() override {
    RegistroVentanas::Olvidar(QStringLiteral("FrmCancelOrdenDevol"));
    RegistroVentanas::Olvidar(QStringLiteral("frmAnulacionDeComprobante"));
    EntradaCancelacion::TearDown();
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
};

// Stored payments by number and by receipt number, in their own variant
// and in the wrong one.
TEST_F(Devoluciones, CargaPorNumeroYPorRepaSegunVariante) {
  struct Caso {
    int tarea;
    const char* numero;
    bool repa;
    const char* mensaje;  // nullptr: it loads
    const char* proveedor;
    const char* total;
  };
  const Caso casos[] = {
      {199, "8", false, nullptr, "130", "45800"},
      {199, "8", true, nullptr, "130", "45800"},
      {112, "9", false, nullptr, "103", "230000"},
      {112, "9", true, nullptr, "103", "230000"},
      {112, "8", false, "El número corresponde a otro tipo de orden: Orden de Devolución.", "", "0"},
      {199, "1", false, "El número corresponde a otro tipo de orden: Orden de Pago.", "", "0"},
      {199, "777", false, "La cancelación no existe para el ejercicio 2026.", "", "0"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string("task ") + std::to_string(c.tarea) + " number " + c.numero + (c.repa ? " (REPA)" : ""));
    guion->registros.clear();
    abrirDevol(
        [&](FrmCancelOrdenDevol& v) {
          escribirYEnter(c.repa ? v.Mtb1 : v.Mtb2, QString::fromLatin1(c.numero));
          EXPECT_EQ(v.Mtb4->Text(), QString::fromLatin1(c.proveedor));
          EXPECT_EQ(v.TotalOrdenes(), plataforma::Decimal::desdeTextoOCero(QString::fromLatin1(c.total)));
          if (c.mensaje) {
            EXPECT_EQ(v.CantidadOrdenes(), 0);
            return;
          }
          EXPECT_EQ(v.CantidadOrdenes(), 1);
          EXPECT_EQ(v.CantidadComprobantes(), 1);
          EXPECT_EQ(v.NbxTotalComprobantes->Value(), v.TotalOrdenes());
          EXPECT_EQ(v.Mtb2->Text(), QString::fromLatin1(c.numero));
          EXPECT_EQ(v.Mtb1->Text(), QString::fromLatin1(c.numero));
          EXPECT_EQ(v.lblEstado->text(), QStringLiteral("Normal"));
          EXPECT_EQ(v.lblPagado->text(), QStringLiteral("No registrado"));
          EXPECT_TRUE(v.boton(BotonEstandar::CmdModificar)->isEnabled());
        },
        c.tarea);
    EXPECT_EQ(guion->textos().value(0), c.mensaje ? QString::fromUtf8(c.mensaje) : QString());
  }
}

// A new devolution payment: the supplier's order listed, locked and taken,
// the second clerk refused at once, "Confirmar" writing the provisional row
// and the vouchers of the whole amount, then the cancel leaving nothing.
TEST_F(Devoluciones, NuevaConfirmadaYCanceladaSinRastro) {
  seleccionDevol([&](FrmSeleccionOrdenDevol& s) {
    ASSERT_EQ(filas(s.Grilla), 1);
    EXPECT_EQ(celda(s.Grilla, 0, 0), QStringLiteral("2"));
    EXPECT_TRUE(s.TomarOrden());
    EXPECT_EQ(filas(s.Grilla), 0);
  });
  abrirDevol([&](FrmCancelOrdenDevol& v) {
    nuevaConProveedor(v, QStringLiteral("131"));
    EXPECT_EQ(v.Mtb2->Text(), provisorio());
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Cancelación de Ordenes de Devolución"));
    ASSERT_EQ(v.CantidadOrdenes(), 1);
    EXPECT_EQ(v.TotalOrdenes(), plataforma::Decimal::desdeTextoOCero(QStringLiteral("12300")));
    EXPECT_TRUE(v.SavepointProveedor());

    // The other clerk takes the same supplier: 59 at once, and he never
    // sees this user's rows.
    comoOtroUsuario([&] {
      abrirDevol([&](FrmCancelOrdenDevol& w) {
        nuevaConProveedor(w, QStringLiteral("131"));
        EXPECT_EQ(w.CantidadOrdenes(), 0);
        EXPECT_FALSE(w.cmdAgregarOrdenPago->isEnabled());
        guion->respuestasMensaje = {plataforma::RespSi};
        pulsar(w.boton(BotonEstandar::CmdCancel));
      }, 199, true);
    });
    EXPECT_EQ(guion->textos().value(0), mensaje(59));
    EXPECT_EQ(tomadas(cajero()), QString());

    // A remark with an apostrophe, then the confirmation with the
    // supplier's beneficiary 31.
    v.txtObservaciones->setPlainText(QStringLiteral("Devolución de D'Angelo por tasa duplicada"));
    elegir(QStringLiteral("31"));
    pulsar(v.cmdConfirmarOrdenPago);
    EXPECT_EQ(enLaEntrada(QStringLiteral("SELECT tipo_cance || ' ' || cod_prov || ' ' || observaciones FROM "
                                         "owner_nalvo.egresos WHERE ejercicio=2026 AND nro_cance=99999999")),
              QStringLiteral("D 131 Devolución de D'Angelo por tasa duplicada"));
    EXPECT_EQ(enLaEntrada(QStringLiteral("SELECT sum(importe) FROM owner_nalvo.comprobantes WHERE ejercicio=2026 "
                                         "AND nro_cance=99999999")),
              QStringLiteral("12300.00"));
    EXPECT_EQ(v.CantidadComprobantes(), 1);
    EXPECT_EQ(v.NbxTotalComprobantes->Value(), v.TotalOrdenes());
    EXPECT_FALSE(v.cmdConfirmarOrdenPago->isEnabled());

    guion->respuestasMensaje = {plataforma::RespSi};
    pulsar(v.boton(BotonEstandar::CmdCancel));
    EXPECT_EQ(v.Modo(), 0);
  });
  // Nothing left: no rows, no locks.
  EXPECT_EQ(escalar(QStringLiteral("SELECT count(*) FROM owner_nalvo.egresos WHERE nro_cance=99999999")),
            QStringLiteral("0"));
  EXPECT_EQ(escalar(QStringLiteral("SELECT count(*) FROM owner_nalvo.tmp_cancelaciones")), QStringLiteral("0"));
  auto& otra = abrirOtra(QStringLiteral("PC2"));
  EXPECT_TRUE(otra.ejecutar(QStringLiteral("SELECT 1 FROM owner_nalvo.orden_devol WHERE ejercicio=2026 AND cod_prov=131 "
                                           "FOR UPDATE NOWAIT")))
      << otra.ultimoError().mensaje.toStdString();
}

// Changing the supplier goes back to the savepoint; an order no longer
// offered is reported and not counted; bad input writes nothing.
TEST_F(Devoluciones, CambioDeProveedorYEntradasRechazadas) {
  seleccionDevol([&](FrmSeleccionOrdenDevol& s) {
    ASSERT_EQ(filas(s.Grilla), 1);
    // Meanwhile the row stops being offered: taking it moves nothing.
    FyG_Nalvo::EjecutarSQL(QStringLiteral("UPDATE owner_nalvo.tmp_cancelaciones SET nro_cance=1 WHERE usuario=1"));
    EXPECT_FALSE(s.TomarOrden());
    FyG_Nalvo::EjecutarSQL(QStringLiteral("UPDATE owner_nalvo.tmp_cancelaciones SET nro_cance=NULL WHERE usuario=1"));
  });
  abrirDevol([&](FrmCancelOrdenDevol& v) {
    nuevaConProveedor(v, QStringLiteral("131"));
    EXPECT_EQ(guion->textos().value(0), QStringLiteral("La orden 2 ya no está disponible para esta cancelación."));
    EXPECT_EQ(v.CantidadOrdenes(), 0);
    // "Confirmar" with no order: 169, nothing written.
    guion->registros.clear();
    pulsar(v.cmdConfirmarOrdenPago);
    EXPECT_TRUE(guion->textos().value(0).contains(QStringLiteral("al menos una orden de Devolución")))
        << guion->textos().value(0).toStdString();
    EXPECT_EQ(enLaEntrada(QStringLiteral("SELECT count(*) FROM owner_nalvo.egresos WHERE nro_cance=99999999")),
              QStringLiteral("0"));
    EXPECT_EQ(enLaEntrada(QStringLiteral("SELECT count(*) FROM owner_nalvo.tmp_cancelaciones WHERE usuario=1")),
              QStringLiteral("1"));
    // Another supplier: back to the savepoint, the work list and locks gone.
    v.Mtb4->setText(QStringLiteral("13"));
    EXPECT_FALSE(v.SavepointProveedor());
    EXPECT_EQ(enLaEntrada(QStringLiteral("SELECT count(*) FROM owner_nalvo.tmp_cancelaciones WHERE usuario=1")),
              QStringLiteral("0"));
    // A supplier without payable orders: 416.
    guion->registros.clear();
    escribirYEnter(v.Mtb4, QStringLiteral("130"));
    EXPECT_EQ(guion->textos().value(0), mensaje(416));
    EXPECT_FALSE(v.SavepointProveedor());
    guion->respuestasMensaje = {plataforma::RespSi};
    pulsar(v.boton(BotonEstandar::CmdCancel));
  });
}

}  // namespace
}  // namespace pruebas
