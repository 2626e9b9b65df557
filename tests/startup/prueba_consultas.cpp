/*
 * Runs the query helpers against a small schema with known rows and checks the values, messages
 * and list contents that come back. The fixture has the administrator create the tables once for
 * the suite, then points OwnerBase at that schema before each test, so that table names given
 * without a schema resolve there. The tests only read those rows, so their order does not matter
 * to the data. A GuionInteraccion records the messages shown, which lets a test require silence as
 * well as a given text.
 */
#include "BaseMensajes.h"
#include "startup/Func_NalvoSQL.h"

#include <QHeaderView>
#include <QTreeWidget>

using namespace Func_NalvoSQL;

namespace {

TEST(ColumnasDeLista, AlineacionAnchoYTitulo) {
  // Bars separate columns; only the first two commas of a column separate its fields, so the title
  // may hold commas of its own.
  const auto c = InterpretarColumnas("<,10%,Menú|=,1440,Opción|>,25%,Formulario, con coma");
  ASSERT_EQ(c.size(), 3);
  EXPECT_EQ(c[0].alineacion, Qt::AlignLeft);
  EXPECT_EQ(c[1].alineacion, Qt::AlignHCenter);
  EXPECT_EQ(c[2].alineacion, Qt::AlignRight);
  EXPECT_EQ(c[2].titulo, "Formulario, con coma");
  // A percentage is taken of the second argument: 25% of 4000 is 1000. A plain number is in twips,
  // 1440 to the inch, and scales with the third argument as dots per inch, so 1440 gives 96
  // whatever the total width.
  EXPECT_EQ(AnchoColumna(c[2], 4000, 96), 1000);
  EXPECT_EQ(AnchoColumna(c[1], 4000, 96), 96);  // an inch of twips
  EXPECT_EQ(InterpretarColumnas("").size(), 0);
}

class Consultas : public BaseMensajes {
 protected:
  static void SetUpTestSuite() {
    // This static function hides the base class's, so it must call it; without a database there is
    // nothing to fill.
    BaseMensajes::SetUpTestSuite();
    if (!base) return;
    // The statements run in order: each table precedes its rows, and the grant on all tables comes
    // last because it reaches only tables that already exist.
    for (const char* sql : {
             "CREATE SCHEMA prueba_consultas",
             "CREATE TABLE prueba_consultas.recursos (denominacion varchar(60), anio_presup numeric(4), tipo numeric(2), "
             "clase numeric(1), concepto numeric(2), subconcepto numeric(2), totalizadora varchar(1))",
             "INSERT INTO prueba_consultas.recursos VALUES ('Tasa de Abasto', 2026, 11, 2, 3, 4, 'N'), "
             "('Tasas', 2026, 11, 2, 3, 5, 'S')",
             "CREATE TABLE prueba_consultas.proveedores (cod_prov numeric(8), razon_social varchar(60), cod_estado numeric(1))",
             "INSERT INTO prueba_consultas.proveedores VALUES (1, 'Ferretería O''Higgins', 0), (2, 'Suspendido SA', 1), "
             "(3, 'De Baja SRL', 2), (4, 'Bloqueado SA', 3), (5, NULL, 0)",
             "CREATE TABLE prueba_consultas.vis_tareas (sistema varchar(30), tarea varchar(30), cod_formulario numeric(3))",
             "INSERT INTO prueba_consultas.vis_tareas VALUES ('Quimbalda', 'QMB_CANCE_OP', 7), ('Quimbalda', 'QMB_SALIR', 255)",
             "CREATE TABLE prueba_consultas.tareas_menues (tarea varchar(30), sistema varchar(30), menu varchar(10), item numeric(2))",
             "INSERT INTO prueba_consultas.tareas_menues VALUES ('QMB_CANCE_OP', 'Quimbalda', 'M1', 1)",
             "CREATE TABLE prueba_consultas.usuarios (usuario varchar(30), tipo_usuario varchar(10))",
             "INSERT INTO prueba_consultas.usuarios VALUES ('O''BRIEN', 'ADMIN')",
             "CREATE TABLE prueba_consultas.config (sistema varchar(30), nombre_parametro varchar(60), contenido varchar(200))",
             "INSERT INTO prueba_consultas.config VALUES ('DOV', 'TIMEOUT_SQL', '3'), ('Presupuesto', 'BLOQ_2024', 'S'), "
             "('Presupuesto', 'BLOQ_2025', 's'), ('Presupuesto', 'BLOQ_2026', 'N'), ('Presupuesto', 'BLOQ_2027', 'x'), "
             "('Quimbalda', 'VACIO', NULL)",
             "CREATE TABLE prueba_consultas.lup_cuentas (cuenta varchar(12), denominacion varchar(60), totalizadora varchar(1), "
             "ejercicio numeric(4))",
             "INSERT INTO prueba_consultas.lup_cuentas VALUES ('111010001', 'Caja', 'N', 2026), ('111010001', 'Caja 2025', 'N', 2025)",
             "CREATE TABLE prueba_consultas.tabla_config (tabla varchar(30), tarea varchar(30))",
             "INSERT INTO prueba_consultas.tabla_config VALUES ('BANCOS', 'QMB_BANCOS')",
             "CREATE TABLE prueba_consultas.fijos (codigo varchar(5), fijo varchar(1))",
             "INSERT INTO prueba_consultas.fijos VALUES ('A', 's'), ('B', 'N')",
             "CREATE TABLE prueba_consultas.lista (codigo varchar(5), nada varchar(5), descripcion varchar(20))",
             "INSERT INTO prueba_consultas.lista VALUES ('2', NULL, 'dos'), ('1', 'x', 'uno')",
             "GRANT USAGE ON SCHEMA prueba_consultas TO quimbalda_usuarios",
             "GRANT SELECT ON ALL TABLES IN SCHEMA prueba_consultas TO quimbalda_usuarios"})
      comoAdmin(sql);
  }
  void SetUp() override {
    BaseMensajes::SetUp();
    // Set after the base set-up so that this value is the one in force. Unquoted in SQL, the
    // upper-case name folds to prueba_consultas.
    OwnerBase = "PRUEBA_CONSULTAS";
  }
};

TEST_F(Consultas, ValoresSimplesConSuValorPorDefecto) {
  pruebas::GuionInteraccion guion;
  // The seven digits split as 2, 1, 2 and 2: 11, 2, 03 and 04 match the row with type 11, class 2,
  // concept 3 and subconcept 4.
  EXPECT_EQ(DenominacionRecurso("1120304", 2026), "Tasa de Abasto");
  EXPECT_EQ(DenominacionRecurso("1120305", 2026), "");  // a summary resource
  EXPECT_EQ(RazonSocialProveedor(1), "Ferretería O'Higgins");
  EXPECT_EQ(RazonSocialProveedor(99), "");
  EXPECT_EQ(TareaDeTabla("BANCOS", "tabla_config"), "QMB_BANCOS");
  // The form number is padded to three digits and the task name follows it: 7 becomes 007.
  EXPECT_EQ(CodFormularioTareaItem("Quimbalda", "M1", "1"), "007QMB_CANCE_OP");
  EXPECT_EQ(CodFormularioTareaItem("Quimbalda", "M1", "2"), "");
  EXPECT_EQ(ObtenerTipoUsuario("O'BRIEN"), "ADMIN");
  EXPECT_EQ(ValorCampoTabla("lup_cuentas", "denominacion", "cuenta = '111010001' AND ejercicio = 2025"), "Caja 2025");
  // The account exists in 2025 and 2026 under different names; DenominacionCuenta takes no year,
  // so this global selects "Caja".
  EjercicioActual = 2026;
  EXPECT_EQ(DenominacionCuenta("111010001", "N"), "Caja");
  EXPECT_EQ(DenominacionCuenta("", "N"), "");
  EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join("|").toStdString();
}

TEST_F(Consultas, LosValoresRecibidosNoCambianLaConsulta) {
  pruebas::GuionInteraccion guion;
  EXPECT_EQ(ObtenerTipoUsuario("X' OR '1'='1"), "");
  EXPECT_EQ(TareaDeTabla("X' OR 'a'='a", "tabla_config"), "");
  // Item 1 exists, so running this text as a condition would return its task; empty shows that it
  // was not.
  EXPECT_EQ(CodFormularioTareaItem("Quimbalda", "M1", "1 OR 1=1"), "");
  // Exactly seven characters long, so its length alone does not rule it out; the content must.
  EXPECT_EQ(DenominacionRecurso("11 OR 1", 2026), "");
  QString codigo = "1 OR 1=1";
  EXPECT_EQ(ObtenerRazonSocial(codigo, "ninguno"), "ninguno");
  // Names spliced into the SQL must be plain names.
  EXPECT_EQ(ValorCampoTabla("lup_cuentas; DELETE FROM x", "denominacion", "true"), "");
  // The third argument is a condition in SQL written by the caller; the table and field arguments
  // are the ones held to plain names.
  EXPECT_EQ(ValorCampoTabla("lup_cuentas", "(SELECT 1)", "true"), "");
  EXPECT_EQ(TareaDeTabla("BANCOS", "tabla_config t, x"), "");
  EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join("|").toStdString();
}

TEST_F(Consultas, SinConsultaCuandoElCodigoNoTieneSieteCaracteres) {
  // Tracing must be on for the unchanged counter to show that codes of six and eight characters
  // sent no query.
  SeguimientoSQL = true;
  const int antes = Func_NalvoSeguimiento::ContadorSeguimiento;
  EXPECT_EQ(DenominacionRecurso("112030", 2026), "");
  EXPECT_EQ(DenominacionRecurso("11203045", 2026), "");
  EXPECT_EQ(Func_NalvoSeguimiento::ContadorSeguimiento, antes);
}

TEST_F(Consultas, ParametrosDeConfiguracion) {
  // System and parameter names match whatever their case.
  EXPECT_EQ(LeerParametroConfig("dov", "timeout_sql", "9"), "3");
  EXPECT_EQ(LeerParametroConfig("", "TIMEOUT_SQL", "9"), "9");
  EXPECT_EQ(LeerParametroConfig("DOV", "NO_EXISTE", "9"), "9");
  // The default replaces a missing row only; a row whose content is NULL gives an empty text.
  EXPECT_EQ(LeerParametroConfig("Quimbalda", "VACIO", "9"), "");
  // A year without a row (2023) counts as blocked. With a row, S in either case blocks, and N or x
  // does not; spaces around the year are ignored.
  const std::pair<const char*, bool> anios[] = {{"2023", true}, {"2024", true}, {" 2025 ", true}, {"2026", false}, {"2027", false}};
  for (const auto& [anio, bloqueado] : anios) EXPECT_EQ(AnioPresupBloqueado(anio), bloqueado) << anio;
}

TEST_F(Consultas, RegistroFijo) {
  // The caller gives the schema here, and the lower-case s stored in row A counts as fixed.
  EXPECT_TRUE(EsRegistroFijo("prueba_consultas.fijos", "codigo = 'A'"));
  EXPECT_FALSE(EsRegistroFijo("prueba_consultas.fijos", "codigo = 'B'"));
  EXPECT_FALSE(EsRegistroFijo("prueba_consultas.fijos", "codigo = 'Z'"));
  EXPECT_FALSE(EsRegistroFijo("prueba_consultas.lista", "codigo = '1'"));  // no Fijo column
}

TEST_F(Consultas, ProveedorSegunSuEstado) {
  // The two flags admit state 1 (suspended) and state 2 (dropped); state 0 needs neither, and
  // state 3 is refused even with both.
  struct Caso { QString codigo; bool suspendidos, bajas; QString nombre, aviso; };
  const Caso casos[] = {
      {"1", false, false, "Ferretería O'Higgins", ""},
      {"2", false, false, "-", "El Proveedor seleccionado se encuentra Suspendido"},
      {"2", true, false, "Suspendido SA", ""},
      {"3", false, false, "-", "El Proveedor seleccionado se encuentra dado de Baja"},
      {"3", true, true, "De Baja SRL", ""},
      {"4", true, true, "-", "El Proveedor seleccionado se encuentra Bloqueado"},
      {"5", false, false, "-", ""},  // an accepted state with no name
      {"99", false, false, "-", ""},
  };
  for (const auto& c : casos) {
    pruebas::GuionInteraccion guion;
    // A copy, because the function can rewrite the code it receives, as the empty one below shows.
    QString codigo = c.codigo;
    EXPECT_EQ(ObtenerRazonSocialActiva(codigo, "-", c.suspendidos, c.bajas, true), c.nombre) << c.codigo.toStdString();
    EXPECT_EQ(guion->textos().join(""), c.aviso);
    // Without a message there is no first title to read.
    if (!c.aviso.isEmpty()) {
      EXPECT_EQ(guion->titulos()[0], "Error");
    }
  }
  pruebas::GuionInteraccion guion;
  QString vacio;
  EXPECT_EQ(ObtenerRazonSocialActiva(vacio, "-", false, false, false), "-");
  // An empty code comes back as "0" in the caller's variable, with the default name and no
  // message.
  EXPECT_EQ(vacio, "0");
  EXPECT_TRUE(guion->textos().isEmpty());
}

TEST_F(Consultas, ListaDesdeUnaConsulta) {
  QTreeWidget lista;
  lista.resize(400, 200);
  lista.addTopLevelItem(new QTreeWidgetItem(QStringList{"previa"}));
  // The leading slashes are dropped and {lista} becomes the table qualified with OwnerBase; the
  // result is written back into the caller's string, so the second load below must set it again.
  QString sql = "//SELECT codigo, nada, descripcion FROM {lista} ORDER BY codigo DESC";
  CargarListViewDesdeSQL(sql, lista, "<,10%,Código|<,25%,Nada|>,50%,Descripción");
  EXPECT_EQ(sql, "SELECT codigo, nada, descripcion FROM PRUEBA_CONSULTAS.lista ORDER BY codigo DESC");
  ASSERT_EQ(lista.columnCount(), 3);
  EXPECT_EQ(lista.headerItem()->text(2), "Descripción");
  // Half of the 400 pixels given to the widget above.
  EXPECT_EQ(lista.columnWidth(2), 200);
  EXPECT_TRUE(lista.isSortingEnabled());
  ASSERT_EQ(lista.topLevelItemCount(), 3);  // rows kept, then sorted on the first column
  // Ascending text order puts "1", "2" and "previa" in that sequence, overriding the query's
  // descending one; row 1 is therefore code 2, whose NULL shows as empty.
  EXPECT_EQ(lista.topLevelItem(0)->text(0), "1");
  EXPECT_EQ(lista.topLevelItem(1)->text(1), "");
  EXPECT_EQ(lista.topLevelItem(1)->text(2), "dos");
  // The mask leaves out any vertical alignment flag stored with the horizontal one.
  EXPECT_EQ(lista.topLevelItem(1)->textAlignment(2) & Qt::AlignHorizontal_Mask, Qt::AlignRight);

  QTreeWidget otra;
  otra.addTopLevelItem(new QTreeWidgetItem(QStringList{"previa"}));
  sql = "//SELECT codigo, nada, descripcion FROM {lista} ORDER BY codigo DESC";
  // Unlike the load above, this one discards the earlier row and leaves sorting off, so two rows
  // remain.
  CargarListaDesdeSQL(sql, otra, "<,10%,Código|<,25%,Nada|>,50%,Descripción");
  EXPECT_FALSE(otra.isSortingEnabled());
  ASSERT_EQ(otra.topLevelItemCount(), 2);
  EXPECT_EQ(otra.topLevelItem(0)->text(0), "2");  // the query's order
}

}  // namespace
