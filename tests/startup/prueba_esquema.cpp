// The database scripts as an installer runs them, and what the schema and
// the demo municipality's master data promise the treasury windows.

#include "support/BaseDePruebas.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>
#include <memory>

namespace {

using plataforma::Conexion;
using plataforma::ResultadoSQL;

// A connection as the cluster's administrator to database `base`.
bool abrirComoAdmin(Conexion& c, const QString& base) {
  plataforma::ParametrosConexion p;
  p.usuario = qEnvironmentVariable("PGUSER", QStringLiteral("postgres"));
  p.clave = qEnvironmentVariable("PGPASSWORD");
  p.aplicacion = QStringLiteral("pruebas");
  p.extra = QStringLiteral("dbname=") + base;
  return c.abrir(p);
}

using pruebas::valorSQL;

// Runs scripts/db (found below `raiz`) against database `base`; returns its
// output, or an error text when it fails.
QString correrScriptsDb(const QString& raiz, const QString& base, const QStringList& args = {}) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("PGDATABASE"), base);
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(raiz + QStringLiteral("/scripts/db"), args);
  if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
    return QStringLiteral("<falló: %1>").arg(QString::fromUtf8(p.readAll()));
  return QString::fromUtf8(p.readAll());
}

// Every column, key, index, view, routine and trigger of the owner schema.
const char* kHuellaEsquema =
    "SELECT md5(string_agg(x, '|' ORDER BY x)) FROM ("
    " SELECT table_name || '.' || ordinal_position || column_name || data_type || coalesce(character_maximum_length, -1)"
    "        || coalesce(numeric_precision, -1) || coalesce(numeric_scale, -1) || is_nullable AS x"
    "   FROM information_schema.columns WHERE table_schema = 'owner_nalvo'"
    " UNION ALL SELECT conrelid::regclass || conname || pg_get_constraintdef(oid) FROM pg_constraint"
    "   WHERE connamespace = 'owner_nalvo'::regnamespace"
    " UNION ALL SELECT indexdef FROM pg_indexes WHERE schemaname = 'owner_nalvo'"
    " UNION ALL SELECT proname || md5(prosrc) FROM pg_proc WHERE pronamespace = 'owner_nalvo'::regnamespace"
    " UNION ALL SELECT tgrelid::regclass || tgname FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid"
    "   WHERE c.relnamespace = 'owner_nalvo'::regnamespace AND NOT t.tgisinternal"
    " UNION ALL SELECT 'mensajes ' || count(*) FROM owner_nalvo.errores_vb) s";

class ScriptsDb : public ::testing::Test {
 protected:
  void SetUp() override {
    QB_REQUIERE_SERVIDOR();
    raiz = qEnvironmentVariable("QB_RAIZ");
    ASSERT_FALSE(raiz.isEmpty());
  }
  // An empty database, dropped at the end of the test.
  QString baseVacia(const QString& sufijo) {
    const QString nombre = QStringLiteral("qb_esquema_%1_%2").arg(sufijo).arg(QCoreApplication::applicationPid());
    EXPECT_TRUE(admin.ejecutarSinTransaccion("DROP DATABASE IF EXISTS " + nombre));
    EXPECT_TRUE(admin.ejecutarSinTransaccion("CREATE DATABASE " + nombre));
    creadas << nombre;
    return nombre;
  }
  QString huella(const QString& base) {
    Conexion c;
    if (!abrirComoAdmin(c, base)) return QStringLiteral("<sin conexión>");
    return valorSQL(c, kHuellaEsquema);
  }
  void TearDown() override {
    for (const QString& b : creadas) admin.ejecutarSinTransaccion("DROP DATABASE IF EXISTS " + b + " WITH (FORCE)");
  }
  bool abrirAdmin() { return abrirComoAdmin(admin, QStringLiteral("postgres")); }

  QString raiz;
  Conexion admin;
  QStringList creadas;
};

// A database of an earlier release brought up to date is
// tests/startup/prueba_actualizacion.sh's (a real earlier release, with
// its demo and work done on it).
TEST_F(ScriptsDb, EsquemaCompletoEnBaseVaciaYRepeticionSinCambios) {
  ASSERT_TRUE(abrirAdmin());
  // A fresh installation, then the same scripts again: nothing to apply.
  const QString nueva = baseVacia("nueva");
  const QString salida = correrScriptsDb(raiz, nueva);
  ASSERT_FALSE(salida.startsWith("<falló")) << salida.toStdString();
  EXPECT_TRUE(salida.contains("schema/2000_codigos_tesoreria.sql"));
  const QString antes = huella(nueva);
  const QString otra = correrScriptsDb(raiz, nueva);
  EXPECT_FALSE(otra.contains("aplicando")) << otra.toStdString();
  EXPECT_EQ(huella(nueva), antes);
}

// The demo municipality's master data, on a copy of the template.
class MaestrosDemo : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (pruebas::hayServidor()) base = new pruebas::BaseTemporal(QStringLiteral("maestros"));
  }
  static void TearDownTestSuite() {
    delete base;
    base = nullptr;
  }
  void SetUp() override { QB_REQUIERE_SERVIDOR(); }
  void TearDown() override {
    if (base) base->admin().ejecutar(QStringLiteral("ROLLBACK"));
  }
  static QString consulta(const QString& sql) { return valorSQL(base->admin(), sql); }
  static inline pruebas::BaseTemporal* base = nullptr;
};

// The published check digits of a 22-digit bank key.
bool cbuValido(const QString& c) {
  if (c.size() != 22) return false;
  for (QChar ch : c)
    if (!ch.isDigit()) return false;
  auto dv = [&](int desde, int hasta, const std::vector<int>& pesos) {
    int s = 0;
    for (int i = desde; i < hasta; ++i) s += c[i].digitValue() * pesos[(i - desde) % pesos.size()];
    return (10 - s % 10) % 10;
  };
  return dv(0, 7, {7, 1, 3, 9}) == c[7].digitValue() && dv(8, 21, {3, 9, 7, 1}) == c[21].digitValue();
}

TEST(CbuValido, PesosDeLosDosBloques) {
  EXPECT_TRUE(cbuValido("2850590900004181352011"));
  EXPECT_FALSE(cbuValido("2850590800004181352011"));  // first check digit
  EXPECT_FALSE(cbuValido("2850590900004181352012"));  // second check digit
  EXPECT_FALSE(cbuValido("285059090000418135201"));
  EXPECT_FALSE(cbuValido("28505909000041813520a1"));
}

TEST_F(MaestrosDemo, CuentasBancariasConBancoSucursalYClaveValida) {
  // Physical bank accounts carry their bank, branch and number; the key's
  // bank and branch digits are those of the account.
  std::shared_ptr<ResultadoSQL> r;
  ASSERT_TRUE(base->admin().ejecutar(
      "SELECT cuenta, coalesce(cod_banco, ''), coalesce(num_sucursal, ''), coalesce(nro_cuenta, ''), coalesce(cbu, '') "
      "  FROM owner_nalvo.lup_cuentas WHERE cta_banco = 'S' AND cta_fisica = 'S'",
      &r));
  ASSERT_GE(r->filas(), 15);
  for (int f = 0; f < r->filas(); ++f) {
    const QString cuenta = r->texto(f, 0), cbu = r->texto(f, 4);
    EXPECT_TRUE(cuenta.startsWith("1112")) << cuenta.toStdString();
    EXPECT_FALSE(r->texto(f, 1).isEmpty() || r->texto(f, 2).isEmpty() || r->texto(f, 3).isEmpty()) << cuenta.toStdString();
    EXPECT_TRUE(cbuValido(cbu)) << cuenta.toStdString() << " " << cbu.toStdString();
    EXPECT_EQ(cbu.left(7), r->texto(f, 1) + r->texto(f, 2)) << cuenta.toStdString();
  }
  // Non-physical bank accounts are transit accounts or take the bank data
  // of a physical parent.
  EXPECT_EQ(consulta("SELECT string_agg(h.cuenta, ',') FROM owner_nalvo.lup_cuentas h"
                     "  LEFT JOIN owner_nalvo.lup_cuentas p ON p.ejercicio = h.ejercicio AND p.cuenta = h.cta_padre"
                     " WHERE h.cta_banco = 'S' AND h.cta_fisica = 'N' AND h.totalizadora = 'N'"
                     "   AND h.cuenta NOT LIKE '11128%' AND coalesce(p.cta_fisica, 'N') <> 'S'"),
            "<null>");
  // The tree holds together: every parent exists in the year and totals.
  EXPECT_EQ(consulta("SELECT count(*) FROM owner_nalvo.lup_cuentas h LEFT JOIN owner_nalvo.lup_cuentas p"
                     "    ON p.ejercicio = h.ejercicio AND p.cuenta = h.cta_padre"
                     " WHERE h.cta_padre IS NOT NULL AND (p.cuenta IS NULL OR p.totalizadora <> 'S')"),
            "0");
  // The demo's entries balance and use accounts of the chart.
  EXPECT_EQ(consulta("SELECT owner_nalvo.VALIDA_ASIENTOS_INICIO(0)"), "0");
  EXPECT_EQ(consulta("SELECT count(*) FROM owner_nalvo.asientos_reng r WHERE NOT EXISTS (SELECT 1 FROM"
                     " owner_nalvo.lup_cuentas c WHERE c.ejercicio = r.ejercicio AND c.cuenta = r.cuenta)"),
            "0");
}

TEST_F(MaestrosDemo, CuentasDePagadoresConClaveValidaYUnaActivaPorPagador) {
  std::shared_ptr<ResultadoSQL> r;
  ASSERT_TRUE(base->admin().ejecutar(
      "SELECT 'B' || cod_bce || '/' || cod_bce_item, cbu, cod_banco || num_sucursal FROM owner_nalvo.cuentas_beneficiarios"
      " UNION ALL SELECT 'C' || cod_bce || '/' || cod_bce_item, cbu, cod_banco || num_sucursal FROM owner_nalvo.cuentas_cesionarios"
      " UNION ALL SELECT 'E' || cod_bce || '/' || cod_bce_item, cbu, cod_banco || num_sucursal FROM owner_nalvo.cuentas_embargos",
      &r));
  ASSERT_GE(r->filas(), 40);
  for (int f = 0; f < r->filas(); ++f) {
    EXPECT_TRUE(cbuValido(r->texto(f, 1))) << r->texto(f, 0).toStdString();
    EXPECT_EQ(r->texto(f, 1).left(7), r->texto(f, 2)) << r->texto(f, 0).toStdString();
  }
  // Every enabled payee can be paid: it has its active account in pesos.
  EXPECT_EQ(consulta("SELECT count(*) FROM owner_nalvo.beneficiarios b WHERE situacion = 'H' AND NOT EXISTS"
                     " (SELECT 1 FROM owner_nalvo.cuentas_beneficiarios c WHERE c.cod_bce = b.cod_ben AND c.estado = 'A')"),
            "0");
  // Each supplier has exactly one enabled holder.
  EXPECT_EQ(consulta("SELECT count(*) FROM owner_nalvo.proveedores p WHERE (SELECT count(*) FROM owner_nalvo.beneficiarios b"
                     " WHERE b.cod_prov = p.cod_prov AND b.prioridad = 1 AND b.situacion = 'H') <> 1"),
            "0");
  // A second active account in the same currency is refused.
  auto& a = base->admin();
  EXPECT_FALSE(a.ejecutar("INSERT INTO owner_nalvo.cuentas_beneficiarios (cod_bce, cod_bce_item, cod_banco, num_sucursal,"
                          " num_cuenta, fecha_alta, estado) SELECT cod_bce, 99, cod_banco, num_sucursal, '1/1', fecha_alta, 'A'"
                          " FROM owner_nalvo.cuentas_beneficiarios WHERE cod_bce = 1 AND estado = 'A'"));
  EXPECT_EQ(a.ultimoError().sqlstate, "23505");
}

TEST_F(MaestrosDemo, IntegridadQueElProgramaEsperaDeLaBase) {
  auto& a = base->admin();
  // An account that entries use refuses its delete like a foreign key.
  EXPECT_FALSE(a.ejecutar("DELETE FROM owner_nalvo.lup_cuentas WHERE ejercicio = 2026 AND cuenta = '111210001'"));
  EXPECT_EQ(a.ultimoError().sqlstate, "23503");
  // A duplicate account is refused.
  EXPECT_FALSE(a.ejecutar("INSERT INTO owner_nalvo.lup_cuentas (ejercicio, cuenta, denominacion)"
                          " VALUES (2026, '111100000', 'Caja')"));
  EXPECT_EQ(a.ultimoError().sqlstate, "23505");
  // Literal empty texts are stored as NULL, so NULL tests keep working.
  ASSERT_TRUE(a.ejecutar("UPDATE owner_nalvo.beneficiarios SET piso = '', obser_situacion = '' WHERE cod_ben = 1"));
  EXPECT_EQ(consulta("SELECT count(*) FROM owner_nalvo.beneficiarios WHERE cod_ben = 1 AND piso IS NULL"
                     " AND obser_situacion IS NULL"),
            "1");
  ASSERT_TRUE(a.ejecutar("INSERT INTO owner_nalvo.lup_cuentas (ejercicio, cuenta, denominacion, cod_banco, num_sucursal)"
                         " VALUES (2026, '111260002', 'Cta. nueva', '', '')"));
  EXPECT_EQ(consulta("SELECT count(*) FROM owner_nalvo.lup_cuentas WHERE cuenta = '111260002' AND cod_banco IS NULL"), "1");
  // The treasury tasks find their origin types.
  EXPECT_NE(consulta("SELECT count(*) FROM owner_nalvo.tipo_de_origenes"), "0");
}

TEST_F(MaestrosDemo, ConfiguracionQueSoloEscribeElAdministrador) {
  auto demo = base->conectar(QStringLiteral("DEMO"), QStringLiteral("#demoomed"));
  ASSERT_TRUE(demo && demo->abierta());
  // A layout's filter goes through the checked routine; direct writes and
  // filters that are not simple comparisons are refused.
  EXPECT_FALSE(demo->ejecutar("UPDATE owner_nalvo.dov_impexp_cab SET condicion = 'USUARIO=1' WHERE codigo = 'IMP_EXT'"));
  demo->ejecutar(QStringLiteral("ROLLBACK"));
  struct Caso {
    const char* condicion;
    bool admitida;
  } casos[] = {
      {"EJERCICIO=   2026  AND NRO_OTB=  12and cabecera = 'OTB_BP_CAB' ", true},
      {" EJERCICIO=   2026  AND NRO_OTB=  12 and substr(cbu,1,3) <>014", true},
      {"USUARIO=7 AND EJERCICIO=   2026  AND NRO_OTB=  3 AND COD_INICIO = 003", true},
      {"USUARIO=7 and PRESTACION='PROVEEDOR'", true},
      {"USUARIO=7 or 1=1", false},
      {"USUARIO=7; DELETE FROM owner_nalvo.config", false},
      {"USUARIO=(SELECT cod_usuario FROM owner_nalvo.usuarios)", false},
      {"cabecera = 'x'' OR ''1''=''1'", false},
  };
  for (const Caso& c : casos) {
    const QString sql = QStringLiteral("CALL owner_nalvo.FijarCondicionImpExp('Quimbalda', 'OTB_BP_CAB', '%1', 'otb.txt')")
                            .arg(QString(c.condicion).replace("'", "''"));
    EXPECT_EQ(demo->ejecutar(sql), c.admitida) << c.condicion;
    if (!c.admitida) {
      EXPECT_EQ(demo->ultimoError().sqlstate, "QA151") << c.condicion;
    }
  }
  EXPECT_FALSE(demo->ejecutar("CALL owner_nalvo.FijarCondicionImpExp('Quimbalda', 'OTB_BP_CAB', 'USUARIO=1', '../etc/x')"));
  EXPECT_FALSE(demo->ejecutar("CALL owner_nalvo.FijarCondicionImpExp('Quimbalda', 'NO_EXISTE', 'USUARIO=1', '')"));
  EXPECT_EQ(demo->ultimoError().sqlstate, "QA150");
  EXPECT_EQ(valorSQL(*demo, "SELECT condicion || '|' || nombre_archivo FROM owner_nalvo.dov_impexp_cab"
                         " WHERE codigo = 'OTB_BP_CAB'"),
            "USUARIO=7 and PRESTACION='PROVEEDOR'|otb.txt");

  // Program users never set the FTP credentials; they read no password
  // hash and check a password by function.
  EXPECT_FALSE(demo->ejecutar("INSERT INTO owner_nalvo.config (sistema, nombre_parametro, contenido) VALUES"
                              " ('DOV', 'CLAVE_PARA_FTP', 'x')"));
  demo->ejecutar(QStringLiteral("ROLLBACK"));
  EXPECT_FALSE(demo->ejecutar("SELECT * FROM owner_nalvo.config_claves"));
  demo->ejecutar(QStringLiteral("ROLLBACK"));
  EXPECT_EQ(valorSQL(*demo, "SELECT owner_nalvo.hayClaveConfig('Quimbalda', 'PASSWORD_CH_AUTO')"), "1");
  EXPECT_EQ(valorSQL(*demo, "SELECT owner_nalvo.hayClaveConfig('Quimbalda', 'OTRA_CLAVE')"), "0");
  // The procedure of a bank code is the administrator's to name.
  EXPECT_TRUE(demo->ejecutar("UPDATE owner_nalvo.qmb_ordenes_bancarias_config SET descripcion = 'Becas' WHERE codigo = 'OB_BEC'"));
  EXPECT_FALSE(demo->ejecutar("UPDATE owner_nalvo.qmb_ordenes_bancarias_config SET st_carga = 'OTRO' WHERE codigo = 'OB_BEC'"));
  demo->ejecutar(QStringLiteral("ROLLBACK"));
}

}  // namespace
