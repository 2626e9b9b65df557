// The origin types offered for a paying account, on the demo catalogue with
// a transfer in Patacones and two bond-currency types added, and accounts
// of the suite's own: Patacones with automatic cheques, LECOP and the 55
// bond currency with manual cheques, a transitory account not marked as a
// bank account.

#include "treasury/common/CodigosTesoreria.h"

#include "controls/ItemCombo.h"
#include "controls/MyTextBox.h"
#include "BaseTesoreriaComun.h"

#include <QComboBox>

namespace {

using namespace Glob_QMB;

class CodigosTesoreria : public pruebas::BaseTesoreriaComun {
 protected:
  static void SetUpTestSuite() {
    BaseTesoreriaComun::SetUpTestSuite();
    if (!base) return;
    admin("INSERT INTO owner_nalvo.tipo_de_origenes (codigo, descripcion, egreso, ingreso, cheque, moneda) VALUES"
          " ('OBP', 'Transferencia en Patacones', 'S', 'N', 'N', 9),"
          " ('CMBONO', 'Cheque Manual en Bonos', 'S', 'N', 'S', 55),"
          " ('OBBONO', 'Transferencia en Bonos', 'S', 'N', 'N', 55)");
    admin("INSERT INTO owner_nalvo.asien_tipo_ref (codigo, descripcion)"
          " SELECT codigo, descripcion FROM owner_nalvo.tipo_de_origenes WHERE codigo IN ('OBP', 'CMBONO', 'OBBONO')");
    admin("INSERT INTO owner_nalvo.lup_cuentas (ejercicio, cuenta, denominacion, cta_fisica, moneda, cod_banco,"
          " num_sucursal, nro_cuenta, automatico, cta_banco, cta_padre, totalizadora) VALUES"
          " (2026, '111299301', 'Patacones automática', 'S', 9, '011', '0220', 'PAT-1', 'S', 'S', '111210000', 'N'),"
          " (2026, '111299302', 'LECOP manual', 'S', 10, '011', '0220', 'LEC-1', 'N', 'S', '111210000', 'N'),"
          " (2026, '111299303', 'Bonos manual', 'S', 55, '011', '0220', 'BON-1', 'N', 'S', '111210000', 'N'),"
          " (2026, '111280008', 'Transitoria no bancaria', 'N', NULL, NULL, NULL, NULL, 'N', 'N', '111280000', 'N')");
  }

  // The codes of the list, in its order; the selected code after "*".
  static QString lista(const QComboBox& combo) {
    QStringList codigos;
    for (int i = 0; i < combo.count(); ++i) codigos << controles::codigoItemCombo(combo, i);
    return codigos.join(',') + " *" + controles::codigoItemCombo(combo, combo.currentIndex());
  }
  // The codes a statement of the catalogue gives, ordered by description.
  static QString catalogo(const QString& condicion) {
    return pruebas::valorSQL(base->admin(), "SELECT string_agg(t.codigo, ',' ORDER BY a.descripcion)"
                                            " FROM owner_nalvo.tipo_de_origenes t JOIN owner_nalvo.asien_tipo_ref a"
                                            " ON a.codigo=t.codigo WHERE " + condicion);
  }

  struct Resultado {
    QString lista;
    QString numero;
    bool hayError;
    QStringList mensajes;
  };
  Resultado cargar(const QString& cuenta, bool reducida, bool seleccionar, bool sinCheques, bool preferirTransf,
                   bool hayError = false) {
    pruebas::GuionInteraccion guion;
    QComboBox combo;
    controles::agregarItemCombo(combo, "Anterior", "ANT");
    controles::MyTextBox numero;
    numero.setText("123");
    CargarTiposOrigen(combo, cuenta, numero, reducida, seleccionar, sinCheques, hayError, preferirTransf);
    return {lista(combo), numero.Text(), hayError, guion->textos()};
  }
};

TEST_F(CodigosTesoreria, TiposDeOrigenDeUnaCuentaPagadora) {
  const QString pesosManual = catalogo("t.egreso='S' AND coalesce(t.moneda,1)=1 AND t.codigo NOT IN ('IN','CA')");
  const struct {
    const char* nombre;
    const char* cuenta;
    bool reducida, seleccionar, sinCheques, preferirTransf;
    QString esperada;
  } casos[] = {
      // Automatic cheques in Patacones: its own cheque kind and transfer;
      // "EFP", "BONO" and "NO" are in pesos in the catalogue. An automatic
      // cheque, which nothing here prints, is listed but never proposed.
      {"patacones, lista corta", "111299301", true, true, false, false, "CAP,OBP *OBP"},
      {"patacones, lista larga", "111299301", false, false, false, false,
       catalogo("t.egreso='S' AND t.moneda=9 AND t.codigo NOT IN ('INP','CMP')") + " *"},
      {"patacones, prefiere la transferencia", "111299301", false, true, false, true,
       catalogo("t.egreso='S' AND t.moneda=9 AND t.codigo NOT IN ('INP','CMP')") + " *OBP"},
      {"pesos, manual", "111210002", false, true, false, false, pesosManual + " *" + pesosManual.section(',', 0, 0)},
      {"pesos, manual, lista corta", "111210002", true, false, false, false,
       catalogo("t.codigo IN ('CM','EFP','BONO','NO','OB')") + " *"},
      {"pesos, sin cheques", "111210002", false, false, true, false,
       catalogo("t.egreso='S' AND coalesce(t.moneda,1)=1 AND t.codigo NOT IN ('IN','CA','CM')") + " *"},
      {"pesos, automática", "111220001", false, true, false, true,
       catalogo("t.egreso='S' AND coalesce(t.moneda,1)=1 AND t.codigo NOT IN ('IN','CM')") + " *OB"},
      {"pesos, automática, propuesta", "111220001", false, true, false, false,
       catalogo("t.egreso='S' AND coalesce(t.moneda,1)=1 AND t.codigo NOT IN ('IN','CM')") + " *OB"},
      {"pesos, automática, lista corta", "111220001", true, true, false, false,
       catalogo("t.codigo IN ('CA','EFP','BONO','NO','OB')") + " *OB"},
      // A sub-account without currency is in pesos.
      {"moneda nula", "111210101", false, false, false, false, pesosManual + " *"},
      {"bonos 55", "111299303", true, true, false, true, "CMBONO,OBBONO *OBBONO"},
      // LECOP has no transfer: nothing is selected.
      {"lecop sin transferencia", "111299302", false, true, false, true, "CML *"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    const Resultado r = cargar(c.cuenta, c.reducida, c.seleccionar, c.sinCheques, c.preferirTransf);
    EXPECT_EQ(r.lista, c.esperada);
    EXPECT_EQ(r.numero, "");
    EXPECT_FALSE(r.hayError);
    EXPECT_TRUE(r.mensajes.isEmpty());
  }
}

TEST_F(CodigosTesoreria, CuentaTransitoriaRechazadaOVacia) {
  // A transitory account pays only by "IN", whatever the flags; its number stays.
  Resultado r = cargar("111280001", true, false, true, true);
  EXPECT_EQ(r.lista, "IN *IN");
  EXPECT_EQ(r.numero, "123");
  // Not a bank account of the year (also when missing): told, nothing touched.
  const QString aviso = "La cuenta ingresada no es Bancaria o de Movimientos Transitorios.";
  for (const char* cuenta : {"111280008", "111100000", "999999999"}) {
    r = cargar(cuenta, false, true, false, false);
    EXPECT_EQ(r.lista, "ANT *ANT") << cuenta;
    EXPECT_EQ(r.numero, "123");
    EXPECT_TRUE(r.hayError);
    EXPECT_EQ(r.mensajes, QStringList{aviso});
  }
  // An error already raised stops after the account check.
  r = cargar("111210002", false, true, false, false, true);
  EXPECT_EQ(r.lista, "ANT *ANT");
  EXPECT_TRUE(r.hayError);
  EXPECT_TRUE(r.mensajes.isEmpty());
  // No account: nothing at all.
  r = cargar("", false, true, false, false);
  EXPECT_EQ(r.lista + r.numero, "ANT *ANT123");
}

TEST(CodigosFijos, SufijosYBeneficiarios) {
  const QStringList sufijos = {SufijoMoneda(1), SufijoMoneda(9),  SufijoMoneda(10), SufijoMoneda(11),
                               SufijoMoneda(55), SufijoMoneda(99), SufijoMoneda(2)};
  EXPECT_EQ(sufijos, QStringList({"", "P", "L", "B", "BONO", "NBOC", ""}));
  EXPECT_TRUE(EsMonedaTesoreria(55) && EsMonedaTesoreria(1));
  EXPECT_FALSE(EsMonedaTesoreria(2));
  EXPECT_TRUE(EsCheque("CMP") && EsCheque("CA"));
  EXPECT_FALSE(EsCheque("OB") || EsCheque("C"));
  QComboBox combo;
  CargarTiposBeneficiario(combo, true);
  QStringList items;
  for (int i = 0; i < combo.count(); ++i) items << combo.itemText(i) + '=' + controles::codigoItemCombo(combo, i);
  EXPECT_EQ(items, QStringList({"Emb=E", "Di=D", "Cre=R", "Cob=C", "Cri=I"}));
  CargarTiposBeneficiario(combo, false);
  EXPECT_EQ(combo.count(), 4);
}

}  // namespace
