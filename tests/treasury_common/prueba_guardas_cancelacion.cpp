// The guards of the cancellation backup, with rows of tmp_cancelaciones
// committed as an interrupted entry leaves them.

#include "treasury/common/GuardasCancelacion.h"
#include "treasury/common/ParametrosTesoreria.h"

#include "BaseTesoreriaComun.h"

namespace {

using namespace Glob_QMB;

class GuardasCancelacion : public pruebas::BaseTesoreriaComun {
 protected:
  void TearDown() override {
    BaseTesoreriaComun::TearDown();
    // These rows were committed by the administrator, so the base class's rollback can't remove
    // them. The base SetUp doesn't reset ResguardaCancelaciones either, hence the line below.
    admin("DELETE FROM owner_nalvo.tmp_cancelaciones");
    ResguardaCancelaciones = false;
  }
  static QString resultado() {
    // Storing the first answer fixes the call order, which a single expression with + would leave
    // open; the tests compare messages in that order. Both guards run even when the first refuses.
    const QString otro = SinOtroUsuarioCancelando() ? "pasa" : "no";
    return otro + '/' + (SinCancelacionGuardada() ? "pasa" : "no");
  }
};

TEST_F(GuardasCancelacion, SoloConResguardoLasFilasDejanAfuera) {
  const QString otro = "Hay otro usuario ingresando datos en Cancelación de OOPP";
  const QString propia = pruebas::valorSQL(base->admin(), "SELECT mensaje FROM owner_nalvo.errores_vb WHERE codigo_error=770");
  const struct {
    const char* nombre;
    bool resguarda;
    // User 1 matches the CodUsuario set in SetUp, so "(2, 2024, 9)" is someone else's row and
    // gives "no/pasa". A null inserts nothing.
    const char* filas;  // usuario, ejercicio, nro_op
    QString resultado;
    QStringList mensajes;
  } casos[] = {
      {"sin filas", true, nullptr, "pasa/pasa", {}},
      {"filas propias", true, "(1, 2026, 101)", "pasa/no", {propia}},
      {"filas de otro usuario, otro año", true, "(2, 2024, 9)", "no/pasa", {otro}},
      {"de los dos", true, "(1, 2026, 101), (2, 2026, 102)", "no/no", {otro, propia}},
      {"sin resguardo", false, "(1, 2026, 101), (2, 2026, 102)", "pasa/pasa", {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    // Clears the previous case's committed rows, so each case sees only its own.
    admin("DELETE FROM owner_nalvo.tmp_cancelaciones");
    if (c.filas) admin(QStringLiteral("INSERT INTO owner_nalvo.tmp_cancelaciones (usuario, ejercicio, nro_op) VALUES ") + c.filas);
    ResguardaCancelaciones = c.resguarda;
    pruebas::GuionInteraccion guion;
    EXPECT_EQ(resultado(), c.resultado);
    EXPECT_EQ(guion->textos(), c.mensajes);
    // The emptiness test comes first because mensajes[0] needs an element.
    if (!c.mensajes.isEmpty() && c.mensajes[0] == otro) {
      EXPECT_EQ(guion->titulos().value(0), "Quimbalda");
    }
    ConexionPrincipal->ejecutar(QStringLiteral("ROLLBACK"));
  }
}

TEST_F(GuardasCancelacion, SiNoPuedeLeerNoDejaEntrar) {
  ResguardaCancelaciones = true;
  admin("REVOKE SELECT ON owner_nalvo.tmp_cancelaciones FROM quimbalda_usuarios");
  pruebas::GuionInteraccion guion;
  // A failed read counts as a refusal in both guards, each leaving one message.
  EXPECT_EQ(resultado(), "no/no");
  EXPECT_EQ(guion->textos().size(), 2);  // the SQL layer's own messages
  ConexionPrincipal->ejecutar(QStringLiteral("ROLLBACK"));
  // The revoke was committed and TearDown only deletes rows, so later tests on this database would
  // stay locked out without this grant.
  admin("GRANT SELECT ON owner_nalvo.tmp_cancelaciones TO quimbalda_usuarios");
}

}  // namespace
