// Duplicated cheque and origin numbers over the three voucher tables. Each
// case writes its vouchers in the test's open transaction, as DEMO, and
// rolls them back; the demo itself repeats no cheque number.

#include "treasury/common/ChequesDuplicados.h"

#include "startup/FyG_Nalvo.h"
#include "BaseTesoreriaComun.h"

namespace {

using namespace Glob_QMB;

// Bank accounts of the demo: Banco de la Nación 9430815/8 (chart account
// 111210001) and Nuevo Banco de Santa Fe 5819091/1 (111220002).
struct Cuenta {
  const char* cuenta;
  const char* banco;
  const char* sucursal;
  const char* numero;
};
const Cuenta kNacion{"111210001", "011", "0220", "9430815/8"};
const Cuenta kSantaFe{"111220002", "330", "0401", "5819091/1"};

class ChequesDuplicados : public pruebas::BaseTesoreriaComun {
 public:
  // A payment voucher of a demo cancellation of the year.
  void pago(const Cuenta& c, const QString& tipo, int numero, int estado = 1, int anio = 2026) {
    ejecutar(QStringLiteral("INSERT INTO owner_nalvo.comprobantes (ejercicio, nro_cance, cuenta, banco, sucursal,"
                            " cuenta_ban, origen_tipo, origen_nro, importe, estado) VALUES (%1, 1, '%2', '%3', '%4',"
                            " '%5', '%6', %7, 100, %8)")
                 .arg(anio)
                 .arg(c.cuenta, c.banco, c.sucursal, c.numero, tipo)
                 .arg(numero)
                 .arg(estado));
  }
  void transferencia(const Cuenta& c, const QString& tipo, int numero, int anio = 2026) {
    ejecutar(QStringLiteral("INSERT INTO owner_nalvo.comprobantes_tran (ejercicio, fecha_de_registro, docu_nro, cuenta,"
                            " banco, sucursal, cuenta_ban, importe, origen_tipo, origen_nro) VALUES (%1, now(),"
                            " 9000000 + %2, '%3', '%4', '%5', '%6', 100, '%7', %2)")
                 .arg(anio)
                 .arg(numero)
                 .arg(c.cuenta, c.banco, c.sucursal, c.numero, tipo));
  }
  void retencion(const Cuenta& c, const QString& tipo, int numero, const QString& estado) {
    ejecutar(QStringLiteral("INSERT INTO owner_nalvo.comprobantes_reim (ejercicio, docu_tipo, docu_nro, cod_ret,"
                            " cuenta, orden, banco, sucursal, cuenta_ban, origen_tipo, origen_nro, estado) VALUES"
                            " (2026, 'REIM', 1, 1, '%1', %2, '%3', '%4', '%5', '%6', %2, '%7')")
                 .arg(c.cuenta)
                 .arg(numero)
                 .arg(c.banco, c.sucursal, c.numero, tipo, estado));
  }
  void ejecutar(const QString& sql) { ASSERT_TRUE(FyG_Nalvo::EjecutarSQL(sql)) << sql.toStdString(); }
  void deshacer() { ConexionPrincipal->ejecutar(QStringLiteral("ROLLBACK")); }
};

TEST_F(ChequesDuplicados, UnChequeRepetidoEnUnaCuentaDelEjercicio) {
  EXPECT_EQ(ChequeDuplicado(), QString());

  const struct {
    const char* nombre;
    std::function<void(ChequesDuplicados&)> vales;
    QString duplicado;
  } casos[] = {
      {"pago y transferencia", [](ChequesDuplicados& t) { t.pago(kNacion, "CM", 501); t.transferencia(kNacion, "CM", 501); },
       "501"},
      {"dos pagos automáticos", [](ChequesDuplicados& t) { t.pago(kNacion, "CAP", 502); t.pago(kNacion, "CAP", 502); },
       "502"},
      {"otra cuenta", [](ChequesDuplicados& t) { t.pago(kNacion, "CM", 503); t.transferencia(kSantaFe, "CM", 503); }, ""},
      {"otro tipo de cheque", [](ChequesDuplicados& t) { t.pago(kNacion, "CM", 504); t.pago(kNacion, "CA", 504); }, ""},
      {"pago en estado 3", [](ChequesDuplicados& t) { t.pago(kNacion, "CM", 505, 3); t.pago(kNacion, "CM", 505); }, ""},
      {"pago en estado 4", [](ChequesDuplicados& t) { t.pago(kNacion, "CM", 506, 4); t.transferencia(kNacion, "CM", 506); },
       ""},
      {"retención anulada cuenta", [](ChequesDuplicados& t) { t.retencion(kNacion, "CM", 507, "A"); t.pago(kNacion, "CM", 507); },
       "507"},
      {"transferencias", [](ChequesDuplicados& t) { t.pago(kNacion, "OB", 508); t.transferencia(kNacion, "OB", 508); }, ""},
      {"otro ejercicio", [](ChequesDuplicados& t) { t.pago(kNacion, "CM", 509, 1, 2025); t.pago(kNacion, "CM", 509); }, ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    c.vales(*this);
    EXPECT_EQ(ChequeDuplicado(), c.duplicado);
    // The save of cancellation 1, whose vouchers are the payments here,
    // finds the same number looking up only its own cheques.
    EXPECT_EQ(ChequeDuplicadoEnCancelacion(2026, 1), c.duplicado);
    EXPECT_EQ(ChequeDuplicadoEnCancelacion(2026, 2), QString());
    pruebas::GuionInteraccion guion;
    EXPECT_EQ(SinChequesDuplicados(), c.duplicado.isEmpty());
    EXPECT_EQ(guion->textos().size(), c.duplicado.isEmpty() ? 0 : 1);
    if (!c.duplicado.isEmpty()) {
      EXPECT_EQ(guion->textos().value(0), "El cheque Nro. " + c.duplicado + " ya existe en los comprobantes.");
    }
    deshacer();
  }
}

TEST_F(ChequesDuplicados, LaGrabacionDeUnaCancelacionMiraSusChequesNoElEjercicio) {
  // A duplicate between a transfer and a retention: the whole-year check
  // stops every save; the cancellation's own check, which brings neither,
  // lets it go.
  transferencia(kNacion, "CM", 701);
  retencion(kNacion, "CM", 701, "N");
  pago(kNacion, "CM", 702);
  EXPECT_EQ(ChequeDuplicado(), "701");
  EXPECT_EQ(ChequeDuplicadoEnCancelacion(2026, 1), QString());
  // Two of the cancellation's own cheques repeat each other: the lowest
  // number comes back, and the save is refused with message 446.
  pago(kNacion, "CAP", 704);
  pago(kNacion, "CAP", 704);
  pago(kNacion, "CAP", 703);
  pago(kNacion, "CAP", 703);
  EXPECT_EQ(ChequeDuplicadoEnCancelacion(2026, 1), "703");
  pruebas::GuionInteraccion guion;
  EXPECT_FALSE(SinChequesDuplicadosEnCancelacion(2026, 1));
  EXPECT_EQ(guion->textos(), QStringList{"El cheque Nro. 703 ya existe en los comprobantes."});
  deshacer();
}

TEST_F(ChequesDuplicados, NumerosUsadosEnUnaCuenta) {
  pruebas::GuionInteraccion guion;
  pago(kNacion, "CM", 601, 1, 2025);
  transferencia(kNacion, "OB", 602);
  transferencia(kNacion, "OB", 603, 2025);
  pago(kNacion, "CM", 604, 4);
  retencion(kNacion, "CM", 605, "N");
  // A cheque number counts in any year and whatever its cheque type, on a
  // payment, transfer or retention voucher.
  EXPECT_TRUE(ChequeUsadoEnCuenta("011", "0220", "9430815/8", "CA", "601"));
  EXPECT_TRUE(ChequeUsadoEnCuenta("011", "0220", "9430815/8", "OB", "605")) << "a retention voucher's cheque";
  EXPECT_FALSE(ChequeUsadoEnCuenta("330", "0401", "5819091/1", "CM", "601"));
  EXPECT_FALSE(ChequeUsadoEnCuenta("011", "0220", "9430815/8", "CM", "604"));  // annulled voucher
  EXPECT_FALSE(ChequeUsadoEnCuenta("011", "0220", "9430815/8", "CM", "6O1"));  // not a number: unused
  // An origin counts in the working year, with its own type.
  EXPECT_TRUE(OrigenUsado("011", "0220", "9430815/8", "OB", "602"));
  EXPECT_FALSE(OrigenUsado("011", "0220", "9430815/8", "OB", "603"));
  EXPECT_FALSE(OrigenUsado("011", "0220", "9430815/8", "INT", "602"));
  EXPECT_FALSE(OrigenUsado("011", "0220", "9430815/8'--", "OB", "602"));
  EXPECT_TRUE(guion->textos().isEmpty());
}

TEST_F(ChequesDuplicados, UnaComprobacionQueFallaNoDejaSeguir) {
  pruebas::GuionInteraccion guion;
  deshacer();
  admin("REVOKE SELECT ON owner_nalvo.comprobantes_tran FROM quimbalda_usuarios");
  EXPECT_EQ(ChequeDuplicado(), std::nullopt);
  EXPECT_FALSE(SinChequesDuplicados());
  EXPECT_FALSE(SinChequesDuplicadosEnCancelacion(2026, 1));
  EXPECT_TRUE(ChequeUsadoEnCuenta("011", "0220", "9430815/8", "CM", "1"));
  EXPECT_TRUE(OrigenUsado("011", "0220", "9430815/8", "OB", "1"));
  EXPECT_EQ(guion->textos().size(), 5);
  deshacer();
  admin("GRANT SELECT ON owner_nalvo.comprobantes_tran TO quimbalda_usuarios");
}

}  // namespace
