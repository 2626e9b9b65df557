// A new cancellation as a clerk enters it on the demo: the provisional
// number, the supplier's orders locked and taken one by one, a second user
// refused while the first holds them, orders reserved by another user's
// entry, and the cancel that undoes everything.

#include "payments/EntradaCancelacion.h"

namespace pruebas {
namespace {

using Entrada = EntradaCancelacion;

// Two windows are open at once here: the second user's entry runs inside the script of the first,
// while the first still holds the supplier's orders, and the first then goes on to give an order
// back and cancel.
TEST_F(Entrada, OrdenesTomadasDeAUnaYOtroUsuarioRechazado) {
  QStringList ofrecidas;
  // The list's script is set before the window opens because the list comes up in the middle of
  // typing supplier 108 below, with no chance to act on it from there.
  seleccion([&](frmSeleccionMultipleOrdenPago& s) {
    ASSERT_EQ(filas(s.Grilla()), 4);
    // The rows are noted before the first take, since each take removes its row from the list.
    for (int i = 0; i < 4; ++i) ofrecidas << celda(s.Grilla(), i, 1);
    EXPECT_FALSE(s.boton(BotonEstandar::CmdCerrar)->isEnabled());
    // The last row taken: the first one becomes current.
    pulsar(s.boton(BotonEstandar::CmdUltimo));
    // Order 23 leaves from the last row, and the position goes back to 1 of 3. The next take
    // therefore removes order 11, leaving 21 and 22.
    tomar(s);
    ASSERT_EQ(filas(s.Grilla()), 3);
    EXPECT_EQ(s.lblPosicion->text(), QStringLiteral("Item 1 de 3"));
    tomar(s);
    EXPECT_EQ(s.lblPosicion->text(), QStringLiteral("Item 1 de 2"));
    // Cancelling the list only closes it: the two orders already taken stay in the entry.
    pulsar(s.boton(BotonEstandar::CmdCancel));
  });
  abrir([&](frmCancelOrdenPago& v) {
    pulsar(v.boton(BotonEstandar::CmdAgregar));
    ASSERT_EQ(v.EdicionActual(), 1);
    EXPECT_FALSE(v.Mtb[2]->isVisible());
    // The provisional number is in the field though the field is hidden; it shows again once the
    // entry is over.
    EXPECT_EQ(v.Mtb[2]->Text(), QStringLiteral("99999999"));
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Cancelación de Ordenes de Pago"));
    escribirYEnter(v.Mtb[4], QStringLiteral("108"));
    EXPECT_EQ(ofrecidas, QStringList({"11", "21", "22", "23"}));
    ASSERT_EQ(filas(v.Grilla()), 2);
    // Order 23 was taken first, yet 11 comes first: the grid does not follow the order of taking.
    EXPECT_EQ(celda(v.Grilla(), 0, 7), QStringLiteral("11"));
    EXPECT_EQ(celda(v.Grilla(), 1, 7), QStringLiteral("23"));
    EXPECT_EQ(v.NbxTotal[7]->Value(), plataforma::Decimal::desdeTextoOCero(QStringLiteral("1663000")));
    EXPECT_TRUE(v.cmdAgregarOrdenPago->isEnabled());
    EXPECT_TRUE(v.cmdConfirmarOrdenPago->isEnabled());
    EXPECT_FALSE(v.boton(BotonEstandar::CmdCerrar)->isEnabled());

    // The other clerk asks for the same supplier: refused at once.
    comoOtroUsuario([&] {
      abrir([&](frmCancelOrdenPago& w) {
        pulsar(w.boton(BotonEstandar::CmdAgregar));
        ASSERT_EQ(w.EdicionActual(), 1);
        EXPECT_EQ(w.Mtb[2]->Text(), provisorioCajero());
        escribirYEnter(w.Mtb[4], QStringLiteral("108"));
        // The refusal leaves the second window in its new entry but empty, so it still has to be
        // cancelled with a yes.
        EXPECT_EQ(filas(w.Grilla()), 0);
        EXPECT_FALSE(w.cmdAgregarOrdenPago->isEnabled());
        guion->respuestasMensaje = {plataforma::RespSi};
        pulsar(w.boton(BotonEstandar::CmdCancel));
      }, 171, true);
    });
    // value(0) gives an empty text when no message was shown, so a missing refusal fails the
    // comparison instead of reading past the list.
    EXPECT_EQ(guion->textos().value(0), mensaje(59));
    EXPECT_EQ(tomadas(cajero()), QString());

    // An order given back is offered again.
    v.Grilla()->selectRow(1);
    // Row 1 is order 23, so only 11 remains and the next press has nothing it may remove.
    pulsar(v.cmdBorrarOrdenPago);
    ASSERT_EQ(filas(v.Grilla()), 1);
    pulsar(v.cmdBorrarOrdenPago);
    EXPECT_EQ(filas(v.Grilla()), 1) << "the last order stays";

    guion->respuestasMensaje = {plataforma::RespSi};
    pulsar(v.boton(BotonEstandar::CmdCancel));
    EXPECT_EQ(v.EdicionActual(), 0);
    EXPECT_TRUE(v.Mtb[2]->isVisible());
    EXPECT_EQ(filas(v.Grilla()), 0);
    EXPECT_TRUE(v.boton(BotonEstandar::CmdCerrar)->isEnabled());
  });
  // Nothing left behind: no work rows, no locks.
  EXPECT_EQ(escalar(QStringLiteral("SELECT count(*) FROM owner_nalvo.tmp_cancelaciones")), QStringLiteral("0"));
  // NOWAIT makes the second connection fail at once if a row of the supplier is still locked,
  // where a plain FOR UPDATE would hang the test.
  auto& otra = abrirOtra(QStringLiteral("PC2"));
  EXPECT_TRUE(otra.ejecutar(QStringLiteral("SELECT 1 FROM owner_nalvo.orden_pago WHERE ejercicio=2026 AND cod_prov=108 "
                                           "FOR UPDATE NOWAIT")))
      << otra.ultimoError().mensaje.toStdString();
}

// Order 21 is reserved before the list is read, so it is not offered; order 22 is reserved after,
// so it is offered and the take itself has to refuse it.
TEST_F(Entrada, OrdenReservadaPorOtraEntradaNoSeOfreceNiSeToma) {
  // The other clerk's interrupted entry (backups on at the time) holds order
  // 21; while this one's list is open he also takes order 22.
  const QString otro = QString::number(cajero()) + QStringLiteral(", 2026, %1, ") + provisorioCajero();
  ejecutarAdmin(QStringLiteral("INSERT INTO owner_nalvo.tmp_cancelaciones VALUES (") + otro.arg(21) + ')');
  QStringList ofrecidas;
  seleccion([&](frmSeleccionMultipleOrdenPago& s) {
    for (int i = 0; i < filas(s.Grilla()); ++i) ofrecidas << celda(s.Grilla(), i, 1);
    // With 21 left out the rows are 11, 22 and 23, so row 1 is order 22.
    s.Grilla()->selectRow(1);
    ejecutarAdmin(QStringLiteral("INSERT INTO owner_nalvo.tmp_cancelaciones VALUES (") + otro.arg(22) + ')');
    tomar(s);
    EXPECT_EQ(filas(s.Grilla()), 3) << "order 22 stays offered, not taken";
    pulsar(s.boton(BotonEstandar::CmdCancel));
  });
  abrir([&](frmCancelOrdenPago& v) {
    pulsar(v.boton(BotonEstandar::CmdAgregar));
    escribirYEnter(v.Mtb[4], QStringLiteral("108"));
    EXPECT_EQ(filas(v.Grilla()), 0);
    guion->respuestasMensaje = {plataforma::RespSi};
    pulsar(v.boton(BotonEstandar::CmdCancel));
  });
  EXPECT_EQ(ofrecidas, QStringList({"11", "22", "23"}));
  EXPECT_EQ(guion->textos().value(0), mensaje(59));
  EXPECT_EQ(tomadas(1), QString());
  EXPECT_EQ(tomadas(cajero()), QStringLiteral("21,22")) << "the other user's rows are his";
}

TEST_F(Entrada, ProveedorSinBeneficiariosSinOrdenesOInexistente) {
  ejecutarAdmin(QStringLiteral("INSERT INTO owner_nalvo.proveedores (cod_prov, razon_social, tipo_prov, fecha_alta) "
                               "SELECT 199, 'Proveedor sin beneficiarios', tipo_prov, fecha_alta FROM owner_nalvo.proveedores "
                               "WHERE cod_prov=108"));
  // Supplier 199 is the one just inserted, a copy of 108's type and date with no beneficiaries;
  // 9999 does not exist.
  const struct {
    const char* codigo;
    int mensaje;
  } casos[] = {{"199", 415}, {"109", 416}, {"9999", 196}};
  abrir([&](frmCancelOrdenPago& v) {
    pulsar(v.boton(BotonEstandar::CmdAgregar));
    for (const auto& c : casos) {
      // The count taken before typing is also the index of the next message, so each code is
      // checked against its own message, and exactly one is allowed.
      const auto antes = guion->textos().size();
      escribirYEnter(v.Mtb[4], QString::fromUtf8(c.codigo));
      EXPECT_EQ(guion->textos().size(), antes + 1) << c.codigo;
      QString esperado = mensaje(c.mensaje);
      esperado.replace('@', QStringLiteral("Proveedor"));
      EXPECT_EQ(guion->textos().value(antes), esperado) << c.codigo;
      // A refused supplier leaves the entry open with no orders to add, which is why the next code
      // can be typed in the same window.
      EXPECT_FALSE(v.cmdAgregarOrdenPago->isEnabled()) << c.codigo;
    }
    guion->respuestasMensaje = {plataforma::RespSi};
    pulsar(v.boton(BotonEstandar::CmdCancel));
  });
}

}  // namespace
}  // namespace pruebas
