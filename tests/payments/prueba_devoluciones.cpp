// The payment of devolution and regularisation orders as a clerk works it
// on the demo: cancellation 8 (a devolution, supplier 130) and 9 (a budget
// regularisation, supplier 103) loaded in their variants, and a new
// devolution payment of supplier 131, whose order 2 owes 12,300.00.

#include "payments/VentanaDevolucion.h"

namespace pruebas {
namespace {

class Devoluciones : public VentanaDevolucion {};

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
