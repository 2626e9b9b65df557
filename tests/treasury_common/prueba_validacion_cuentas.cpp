// The account check and the bank keys on the demo chart of 2026, with a few
// accounts of the suite's own: a Patacones account issuing automatic
// cheques, a euro account, a bank sub-account whose parent has other bank
// data in 2025, a sub-account without a parent, and a transitory bank
// account that carries bank columns.

#include "treasury/common/ValidacionCuentas.h"

#include "BaseTesoreriaComun.h"

namespace {

using namespace Glob_QMB;

class ValidacionCuentas : public pruebas::BaseTesoreriaComun {
 protected:
  static void SetUpTestSuite() {
    BaseTesoreriaComun::SetUpTestSuite();
    if (!base) return;
    const QString columnas = QStringLiteral(
        "INSERT INTO owner_nalvo.lup_cuentas (ejercicio, cuenta, denominacion, cta_fisica, moneda, cod_banco,"
        " num_sucursal, nro_cuenta, automatico, cta_banco, cta_padre, totalizadora) VALUES ");
    // The 2025 parent goes in first, so a lookup without the year would meet it first.
    admin("INSERT INTO owner_nalvo.monedas (codigo, descripcion) VALUES (2, 'Euros')");
    admin(columnas +
          "(2025, '111299100', 'Padre 2025', 'S', 9, '330', '0401', 'VIEJA-2025', 'N', 'S', '111210000', 'N'),"
          "(2026, '111299100', 'Padre 2026', 'S', 9, '011', '0220', 'NUEVA-2026', 'S', 'S', '111210000', 'N'),"
          "(2026, '111299101', 'Subcuenta', 'N', NULL, NULL, NULL, NULL, 'N', 'S', '111299100', 'N'),"
          "(2026, '111299201', 'Subcuenta sin padre', 'N', NULL, NULL, NULL, NULL, 'N', 'S', NULL, 'N'),"
          "(2026, '111299301', 'Patacones automática', 'S', 9, '011', '0220', 'PAT-1', 'S', 'S', '111210000', 'N'),"
          "(2026, '111299401', 'Cuenta en euros', 'S', 2, '011', '0220', 'EUR-1', 'N', 'S', '111210000', 'N'),"
          "(2026, '111280009', 'Transitoria con banco', 'S', 1, '011', '0220', 'TRANS-1', 'N', 'S', '111280000', 'N'),"
          "(2025, '111299501', 'Sólo en 2025', 'S', 1, '011', '0220', 'SOLO-2025', 'N', 'S', '111210000', 'N'),"
          // One bank account number that two accounts of the chart carry.
          "(2025, '111299502', 'Compartida 2025', 'N', 1, '285', '0310', 'COMPARTIDA', 'N', 'S', '111210000', 'N'),"
          "(2026, '111299601', 'Compartida 2026', 'N', 1, '011', '0220', 'COMPARTIDA', 'N', 'S', '111210000', 'N')");
  }
};

struct Caso {
  const char* nombre;
  const char* cuenta;
  int modo;
  const char* moneda;
  bool aceptaTransitorias;
  bool soloTransitorias;
  bool valida;
  const char* banco;  // "bank/branch/number" handed back
  bool automatico;
};

TEST_F(ValidacionCuentas, DecideSiUnaCuentaDelEjercicioSePuedeUsar) {
  const Caso casos[] = {
      {"cuenta bancaria física", "111210001", kModoListaMonedas, "", false, false, true, "011/0220/9430815/8", false},
      {"cuenta de cheques automáticos", "111220001", kModoListaMonedas, "", false, false, true, "330/0401/1042527/9",
       true},
      {"cuenta no bancaria", "111100000", kModoListaMonedas, "", false, false, true, "//", false},
      {"totalizadora en cualquier modo", "111200000", kModoListaMonedas, "", false, false, false, "//", false},
      {"totalizadora aun con transitorias", "111200000", kModoDatosBancarios, "", true, true, false, "//", false},
      {"moneda fuera de la lista", "111299401", kModoListaMonedas, "", false, false, false, "011/0220/EUR-1", false},
      {"moneda pedida igual", "111299301", kModoMonedaDada, "9", false, false, true, "011/0220/PAT-1", true},
      {"moneda pedida distinta", "111299301", kModoMonedaDada, "1", false, false, false, "011/0220/PAT-1", true},
      {"moneda nula vale 1", "111100000", kModoMonedaDada, "1", false, false, true, "//", false},
      // The sub-account is judged by its parent of the working year: its
      // bank data, currency and automatic flag, never the 2025 row's.
      {"subcuenta con datos del padre del año", "111299101", kModoMonedaDada, "9", false, false, true,
       "011/0220/NUEVA-2026", true},
      {"subcuenta sin padre", "111299201", kModoListaMonedas, "", false, false, false, "//", false},
      {"transitoria bancaria sin datos", "111280009", kModoListaMonedas, "", false, false, true, "//", false},
      {"sólo transitorias: transitoria", "111280001", kModoListaMonedas, "", false, true, true, "//", false},
      {"sólo transitorias: otra", "111220001", kModoListaMonedas, "", false, true, false, "330/0401/1042527/9", true},
      {"datos bancarios completos", "111210002", kModoDatosBancarios, "", false, false, true, "011/0220/4746093/9",
       false},
      {"datos bancarios: no bancaria", "111100000", kModoDatosBancarios, "", false, false, false, "//", false},
      {"datos bancarios: transitoria aceptada", "111280001", kModoDatosBancarios, "", true, false, true, "//", false},
      {"datos bancarios: transitoria no aceptada", "111280001", kModoDatosBancarios, "", false, false, false, "//",
       false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    pruebas::GuionInteraccion guion;
    QString banco = "x", sucursal = "x", numero = "x", denominacion;
    bool automatico = !c.automatico;
    EXPECT_EQ(ValidarCuenta(c.cuenta, banco, sucursal, numero, denominacion, false, c.aceptaTransitorias,
                            c.soloTransitorias, c.modo, c.moneda, automatico),
              c.valida);
    EXPECT_EQ(banco + '/' + sucursal + '/' + numero, QString(c.banco));
    EXPECT_FALSE(denominacion.isEmpty());
    EXPECT_EQ(automatico, c.automatico);
    EXPECT_TRUE(guion->textos().isEmpty());
  }
}

TEST_F(ValidacionCuentas, UnaCuentaQueNoEstaEnElEjercicioNoTocaLoQueNoDevuelve) {
  pruebas::GuionInteraccion guion;
  QString banco = "x", sucursal = "x", numero = "x", denominacion = "sin cambiar";
  bool automatico = true;
  EXPECT_FALSE(ValidarCuenta("111299501", banco, sucursal, numero, denominacion, true, false, false,
                             kModoListaMonedas, "", automatico));
  EXPECT_EQ(banco + sucursal + numero, "");
  EXPECT_EQ(denominacion, "sin cambiar");
  EXPECT_TRUE(automatico);
  EXPECT_EQ(guion->textos(), QStringList{"La cuenta no es válida. "});
  EXPECT_EQ(guion->titulos(), QStringList{"Error"});
  // An apostrophe is part of the account, not of the statement.
  EXPECT_FALSE(ValidarCuenta("1' OR '1'='1", banco, sucursal, numero, denominacion, false, false, false,
                             kModoListaMonedas, "", automatico));
  EXPECT_EQ(guion->textos().size(), 1);
}

TEST_F(ValidacionCuentas, ClavesBancariasUniformes) {
  const struct {
    const char* cbu;
    const char* motivo;
  } casos[] = {
      {"0110220004484039670012", ""},  // a demo account's key
      {"3300401503638874936423", ""},
      {"0000000000000000000000", ""},
      {"1300000013000000000000", ""},  // both weighted sums are multiples of 10: check digits 0
      {"1300000113000000000000", "No coincide el primer dígito verificador."},
      // Only the first failing check is told.
      {"0110220104484039670013", "No coincide el primer dígito verificador."},
      {"0110220004484039670013", "No coincide el segundo dígito verificador."},
      {"011022000448403967001", "Debe tener 22 cifras."},
      {"01102200044840396700122", "Debe tener 22 cifras."},
      {"", "Debe tener 22 cifras."},
      {"A11022", "Debe ser numérico."},
      {"011022000448403967001A", "Debe ser numérico."},
      {"0110220004484039 70012", "Debe ser numérico."},
      {"011022000448403967001٣", "Debe ser numérico."},  // a digit of another script
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.cbu);
    EXPECT_EQ(MotivoCBUInvalido(QString::fromUtf8(c.cbu)), QString::fromUtf8(c.motivo));
    pruebas::GuionInteraccion guion;
    EXPECT_EQ(CBUValido(QString::fromUtf8(c.cbu), true), *c.motivo == '\0');
    EXPECT_EQ(guion->textos(), *c.motivo ? QStringList{"El CBU no es válido. " + QString::fromUtf8(c.motivo)}
                                         : QStringList());
  }
  pruebas::GuionInteraccion guion;
  EXPECT_FALSE(CBUValido("123", false));
  EXPECT_TRUE(guion->textos().isEmpty());
}

TEST_F(ValidacionCuentas, CuentaBancariaPorSuNumero) {
  pruebas::GuionInteraccion guion;
  QString banco, sucursal, cuenta, denominacion;
  EXPECT_TRUE(CuentaBancariaPorNumero("9430815/8", banco, sucursal, cuenta, denominacion, true));
  EXPECT_EQ(QStringList({banco, sucursal, cuenta, denominacion}),
            QStringList({"011", "0220", "111210001", "Cta. Cte. Rentas Generales"}));
  // Only physical bank accounts of the working year that take movements.
  for (const char* numero : {"SOLO-2025", "5630412/8", "NO-EXISTE"}) {
    EXPECT_FALSE(CuentaBancariaPorNumero(numero, banco, sucursal, cuenta, denominacion, true)) << numero;
    EXPECT_EQ(banco + sucursal + cuenta + denominacion, "");
  }
  EXPECT_EQ(guion->textos(), QStringList(3, "La cuenta Bancaria seleccionada no es válida."));
}

TEST_F(ValidacionCuentas, CuentaDeCualquierEjercicioPorSuNumero) {
  pruebas::GuionInteraccion guion;
  QString banco, sucursal, cuenta, denominacion = "del llamador";
  // Only in a former year: the account, and the caller's denomination.
  EXPECT_TRUE(CuentaPorNroCuenta("SOLO-2025", banco, sucursal, cuenta, denominacion, true));
  EXPECT_EQ(QStringList({banco, sucursal, cuenta, denominacion}),
            QStringList({"011", "0220", "111299501", "del llamador"}));
  // Only in the working year: the account's name too.
  EXPECT_TRUE(CuentaPorNroCuenta("NUEVA-2026", banco, sucursal, cuenta, denominacion, true));
  EXPECT_EQ(QStringList({cuenta, denominacion}), QStringList({"111299100", "Padre 2026"}));
  // The same account in several years (as the chart keeps it): the account
  // and its name in the working year.
  EXPECT_TRUE(CuentaPorNroCuenta("9430815/8", banco, sucursal, cuenta, denominacion, true));
  EXPECT_EQ(QStringList({banco, sucursal, cuenta, denominacion}),
            QStringList({"011", "0220", "111210001", "Cta. Cte. Rentas Generales"}));
  // A number of two accounts: neither; the bank of the working year's.
  EXPECT_TRUE(CuentaPorNroCuenta("COMPARTIDA", banco, sucursal, cuenta, denominacion, true));
  EXPECT_EQ(QStringList({banco, sucursal, cuenta, denominacion}), QStringList({"011", "0220", "", ""}));
  EXPECT_TRUE(guion->textos().isEmpty());
  EXPECT_FALSE(CuentaPorNroCuenta("NO-EXISTE", banco, sucursal, cuenta, denominacion, true));
  EXPECT_EQ(guion->textos(), QStringList{"La cuenta no es válida."});
}

TEST_F(ValidacionCuentas, MonedaYMovimientosDeUnaCuenta) {
  EXPECT_TRUE(CuentaEnMoneda9(2026, "111299301"));
  EXPECT_FALSE(CuentaEnMoneda9(2026, "111210001"));
  EXPECT_FALSE(CuentaEnMoneda9(2026, "111100000"));  // no currency: 1
  EXPECT_FALSE(CuentaEnMoneda9(2025, "111299301"));  // not in that year
  EXPECT_TRUE(CuentaTieneMovimientos(2026, "111210001"));
  EXPECT_FALSE(CuentaTieneMovimientos(2026, "111299401"));
}

}  // namespace
