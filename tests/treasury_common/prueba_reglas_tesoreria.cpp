// The treasury's shared rules on the demo municipality: income documents
// by nro_orden (5: DIN 2, its clearing line in deposit BD 4 to confirm; 6:
// REDO 1002, its line pending; 7: REDO 1003, annulled), deposits BD 3 and
// BD 4, DT 1 (a retention voucher) and DT 2 (a transfer voucher), assignee
// 3 of beneficiary 17, exchange regularisation 1 of order 15 (annulled).

#include "SesionTesoreria.h"
#include "forms/ClaseForm.h"
#include "forms/VentanaABM.h"
#include "forms/VentanaPorSecciones.h"
#include "treasury/common/ReglasTesoreria.h"

#include <QPushButton>

namespace {

using namespace Glob_QMB;

class ReglasTesoreria : public pruebas::SesionTesoreria {};

TEST_F(ReglasTesoreria, LaPrioridadSoloSeReordenaConMasDeUnBeneficiarioOCesionarioVigente) {
  pruebas::GuionInteraccion guion;
  EXPECT_FALSE(PuedeModificarPrioridad("CESIONARIOS", "17"));
  sql("UPDATE owner_nalvo.cesionarios SET cod_ben=17 WHERE cod_ces=2");
  EXPECT_TRUE(PuedeModificarPrioridad("CESIONARIOS", "17"));
  sql("UPDATE owner_nalvo.cesionarios SET situacion='N' WHERE cod_ces=2");
  EXPECT_FALSE(PuedeModificarPrioridad("CESIONARIOS", "17"));

  // Supplier 117's holder (beneficiary 17) and a second beneficiary in force.
  sql("UPDATE owner_nalvo.beneficiarios SET cod_prov=117, situacion='H' WHERE cod_ben=18");
  const struct {
    const char* proveedor;
    bool puede;
  } casos[] = {
      {"UPDATE owner_nalvo.proveedores SET cod_estado=0, tipo_prov=2 WHERE cod_prov=117", true},
      {"UPDATE owner_nalvo.proveedores SET cod_estado=2 WHERE cod_prov=117", false},  // deregistered
      {"UPDATE owner_nalvo.proveedores SET cod_estado=0, tipo_prov=3 WHERE cod_prov=117", false},  // internal
  };
  for (const auto& c : casos) {
    sql(c.proveedor);
    EXPECT_EQ(PuedeModificarPrioridad("BENEFICIARIOS", "117"), c.puede) << c.proveedor;
  }
  sql("UPDATE owner_nalvo.beneficiarios SET situacion='B' WHERE cod_ben=18");
  sql("UPDATE owner_nalvo.proveedores SET tipo_prov=2 WHERE cod_prov=117");
  EXPECT_FALSE(PuedeModificarPrioridad("BENEFICIARIOS", "117"));
  EXPECT_FALSE(PuedeModificarPrioridad("EMBARGOS", "17"));
  EXPECT_FALSE(PuedeModificarPrioridad("CESIONARIOS", "17 OR 1=1"));
  EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join('\n').toStdString();
}

TEST_F(ReglasTesoreria, AnularUnIngresoAnulaSusLineasDeClearingSinConfirmarNadaAjeno) {
  pruebas::GuionInteraccion guion;
  // Clearing lines of a deposit (A, C) are pending; new (N) and annulled (D) ones are not.
  const struct {
    const char* nroOrden;
    bool sinPendientes;
  } casos[] = {{"5", false}, {"1", false}, {"6", true}, {"7", true}, {"", true}};
  for (const auto& c : casos) EXPECT_EQ(ClearingSinPendientes(2026, c.nroOrden), c.sinPendientes) << c.nroOrden;

  // Other work of the caller, pending in the same transaction.
  sql("UPDATE owner_nalvo.ingresos SET contribuyente='Pendiente' WHERE ejercicio=2026 AND nro_orden=1");
  ASSERT_TRUE(AnularIngresoClearing(2026, "6", "20/02/2026"));
  EXPECT_EQ(filas("SELECT i.estado, to_char(i.fecha_anul,'DD/MM/YYYY'), c.estado FROM owner_nalvo.ingresos i JOIN "
                  "owner_nalvo.qmb_clering_comp c ON c.ejercicio=i.ejercicio AND c.docu_nro_ing=i.nro_orden "
                  "WHERE i.ejercicio=2026 AND i.nro_orden=6"),
            "A|20/02/2026|D");
  EXPECT_TRUE(ClearingSinPendientes(2026, "6"));
  // Nothing is committed: another session still sees the document in force and the other work undone.
  EXPECT_EQ(valor("SELECT coalesce(estado,'-') || contribuyente FROM owner_nalvo.ingresos WHERE ejercicio=2026 AND "
                  "nro_orden IN (1, 6) ORDER BY nro_orden",
                  otra.get()),
            "-Contribuyentes varios - Caja 1");
  EXPECT_EQ(valor("SELECT estado FROM owner_nalvo.ingresos WHERE ejercicio=2026 AND nro_orden=6", otra.get()), "<null>");
  EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join('\n').toStdString();
  sql("ROLLBACK");

  // A document another user holds is left alone, with message 59.
  sql("SELECT 1 FROM owner_nalvo.ingresos WHERE ejercicio=2026 AND nro_orden=6 FOR UPDATE", otra.get());
  EXPECT_FALSE(AnularIngresoClearing(2026, "6", "20/02/2026"));
  EXPECT_EQ(guion->textos().size(), 1);
  EXPECT_EQ(valor("SELECT coalesce(estado,'-') FROM owner_nalvo.ingresos WHERE ejercicio=2026 AND nro_orden=6"), "-");
  sql("ROLLBACK", otra.get());
  // A date that is not one is refused before anything is written.
  guion->registros.clear();
  const QString documentos = valor("SELECT count(*) FROM owner_nalvo.ingresos WHERE ejercicio=2026");
  EXPECT_FALSE(AnularIngresoClearing(2026, "6", "20/02/2026'); DELETE FROM owner_nalvo.ingresos; --"));
  EXPECT_EQ(guion->textos().size(), 1);
  EXPECT_EQ(valor("SELECT count(*) FROM owner_nalvo.ingresos WHERE ejercicio=2026"), documentos);
  EXPECT_NE(documentos, "0");
}

TEST_F(ReglasTesoreria, UnDepositoNuevoTomaSuNumeroConSusComprobantes) {
  pruebas::GuionInteraccion guion;
  // A deposit of retention vouchers recorded under its provisional number, with one pending
  // voucher, OB 326 of REIM 2 (the demo's last deposit by transfer is DT 3).
  sql("INSERT INTO owner_nalvo.origenes_de_ingreso (ejercicio, origen_tipo, origen_nro, fecha_doc, cuenta, estado_origen)"
      " VALUES (2026, 'DT', 99999999, '2026-02-20', '111210001', 'A')");
  sql("UPDATE owner_nalvo.comprobantes_reim SET origen_tipo_dep='DT', origen_nro_dep=99999999, estado='A' "
      "WHERE ejercicio=2026 AND origen_tipo='OB' AND origen_nro=326");
  const QString columnas = "ejercicio, origen_tipo, origen_nro, fecha_doc, cuenta, estado_origen, banco, sucursal, "
                           "cuenta_ban, fecha, clearing, conciliado, fecha_concilia, nro_resumen";
  ASSERT_TRUE(CopiarCodigoAuxiliarPorValorSecuenciaAmpliada(
      "owner_nalvo.origenes_de_ingreso", "owner_nalvo.comprobantes_reim",
      "ejercicio=2026 AND origen_tipo='DT' AND origen_nro=99999999",
      "ejercicio=2026 AND origen_tipo_dep='DT' AND origen_nro_dep=99999999", "Origen_Nro", "Origen_Nro_dep", "4",
      columnas, true));
  EXPECT_EQ(filas("SELECT origen_nro, to_char(fecha_doc,'DD/MM/YYYY'), estado_origen FROM owner_nalvo.origenes_de_ingreso "
                  "WHERE ejercicio=2026 AND origen_tipo='DT' AND origen_nro > 3"),
            "4|20/02/2026|A");
  EXPECT_EQ(valor("SELECT origen_tipo_dep || origen_nro_dep FROM owner_nalvo.comprobantes_reim WHERE ejercicio=2026 AND "
                  "origen_tipo='OB' AND origen_nro=326"),
            "DT4");
  // Without a master table only the details move.
  ASSERT_TRUE(CopiarCodigoAuxiliarPorValorSecuenciaAmpliada(
      "", "owner_nalvo.comprobantes_reim", "", "ejercicio=2026 AND origen_tipo_dep='DT' AND origen_nro_dep=4",
      "Origen_Nro", "Origen_Nro_dep", "1", columnas, false));
  EXPECT_EQ(valor("SELECT count(*) FROM owner_nalvo.comprobantes_reim WHERE ejercicio=2026 AND origen_nro_dep=1"), "2");
  EXPECT_EQ(valor("SELECT count(*) FROM owner_nalvo.origenes_de_ingreso WHERE ejercicio=2026 AND origen_tipo='DT' "
                  "AND origen_nro=4"),
            "1");
  EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join('\n').toStdString();
  // Without the master's column list nothing runs.
  EXPECT_FALSE(CopiarCodigoAuxiliarPorValorSecuenciaAmpliada("owner_nalvo.origenes_de_ingreso", "", "true", "true",
                                                             "Origen_Nro", "Origen_Nro_dep", "4", "", true));
  EXPECT_EQ(guion->textos(),
            QStringList({"Error Interno. CopiarCodigoAuxiliarPorValorSecuenciaAmpliada. Nalvo - GOLB_QMB.Debe Setear "
                         "la propiedad pfbFormMaestroDetalle "}));
}

TEST_F(ReglasTesoreria, UnaOrdenConRegularizacionDeCambioVigenteNoSePaga) {
  pruebas::GuionInteraccion guion;
  EXPECT_FALSE(TieneRegulCambio("2026", "15", ""));  // its one regularisation is annulled
  // Regularisations are the accounting system's: set in force from outside.
  const QString cambiar = "UPDATE owner_nalvo.regul_cambio SET estado_regul='%1' WHERE ejercicio=2026 AND nro_regul=1";
  admin(cambiar.arg(QStringLiteral("N")));
  EXPECT_TRUE(TieneRegulCambio("2026", "15", ""));
  EXPECT_FALSE(TieneRegulCambio("2026", "15", "EA"));  // previous years' debts have their own
  EXPECT_FALSE(TieneRegulCambio("2026", "16", ""));
  admin(cambiar.arg(QStringLiteral("A")));
  EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join('\n').toStdString();
}

TEST_F(ReglasTesoreria, BorrarUnDepositoSoloBloqueaLosComprobantesDeEseDeposito) {
  pruebas::GuionInteraccion guion;
  // Another user is working on the resource line of DIN 2 (in BD 4), the
  // retention voucher of DT 1 and the transfer voucher of DT 2.
  sql("UPDATE owner_nalvo.recursos_percibidos SET importe=importe WHERE ejercicio=2026 AND docu_tipo='DIN' AND docu_nro=2",
      otra.get());
  sql("UPDATE owner_nalvo.comprobantes_reim SET marca_cha=marca_cha WHERE ejercicio=2026 AND origen_nro_dep=1",
      otra.get());
  sql("UPDATE owner_nalvo.comprobantes_tran SET marca_cha=marca_cha WHERE ejercicio=2026 AND origen_nro_dep=2",
      otra.get());
  const struct {
    const char* alias;
    const char* tipo;
    int nro;
    bool bloquea;
  } casos[] = {
      {"RP", "BD", 4, false}, {"RP", "BD", 3, true}, {"RP", "BD", 1, true},
      {"CR", "DT", 1, false}, {"CR", "DT", 2, true},
      {"CT", "DT", 2, false}, {"CT", "DT", 1, true},
  };
  for (const auto& c : casos)
    EXPECT_EQ(BloquearTablasHijas(c.alias, 2026, c.tipo, c.nro), c.bloquea) << c.alias << ' ' << c.tipo << c.nro;
  EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join('\n').toStdString();
  // The rows taken stay ours until our transaction ends (BD 3 took DIN 1);
  // the lines of other documents stay free.
  sql("ROLLBACK", otra.get());
  const QString nowait = "SELECT count(*) FROM (SELECT 1 FROM owner_nalvo.recursos_percibidos WHERE ejercicio=2026 AND "
                         "docu_tipo='%1' AND docu_nro=%2 FOR UPDATE NOWAIT) x";
  EXPECT_TRUE(valor(nowait.arg(QStringLiteral("DIN")).arg(1), otra.get()).startsWith("<error")) << valor(nowait.arg(QStringLiteral("DIN")).arg(1), otra.get()).toStdString();
  EXPECT_EQ(valor(nowait.arg(QStringLiteral("REDO")).arg(1002), otra.get()), "2");
  sql("ROLLBACK", otra.get());
  EXPECT_TRUE(BloquearTablasHijas("RP", 2026, "BD", 4));

  EXPECT_FALSE(BloquearTablasHijas("XX", 2026, "BD", 4));
  EXPECT_EQ(guion->textos(), QStringList({"Alias debe ser RP, CR o CT."}));
}

// A document window worked by sections whose delete button is on only while
// the shown document may be deleted.
class VentanaDeposito : public VentanaABM, public VentanaPorSecciones {
 public:
  VentanaDeposito() {
    borrar = new QPushButton(QStringLiteral("&Borrar"), this);
    borrar->setObjectName(QStringLiteral("CmdBorrar"));
  }
  void SetVariablesABMLocal() override {}
  void PosCargarFormLocal() override {}
  void VisualizarDatosLocal() override {}
  void DesHabFormABMLocal(bool) override {}
  void EntradaEnSeccion(int Seccion, bool MuestraCartel) override {
    secciones << QStringLiteral("%1 %2").arg(Seccion).arg(MuestraCartel);
    borrar->setEnabled(borrable);
  }
  QPushButton* borrar;
  bool borrable = true;
  QStringList secciones;
};

TEST_F(ReglasTesoreria, UnaSeccionSoloSeEntraConSuBotonHabilitado) {
  pruebas::GuionInteraccion guion;
  VentanaDeposito ventana;
  ClaseForm cl;
  cl.setForm(&ventana);
  EXPECT_TRUE(PuedeEntrarEnSeccion(cl, 0, ventana.borrar, true));
  ventana.borrable = false;
  EXPECT_TRUE(PuedeEntrarEnSeccion(cl, 0, nullptr, true));  // without a button, never refused
  EXPECT_FALSE(PuedeEntrarEnSeccion(cl, 0, ventana.borrar, false));
  EXPECT_TRUE(guion->textos().isEmpty());
  EXPECT_FALSE(PuedeEntrarEnSeccion(cl, 0, ventana.borrar, true));
  EXPECT_EQ(guion->textos(), QStringList({"La operación ya no está habilitada. No se puede borrar."}));
  EXPECT_EQ(ventana.secciones, QStringList({"0 0", "0 0", "0 0", "0 0"}));
}

}  // namespace
