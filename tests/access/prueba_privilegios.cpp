// What a program user can do straight to the database, outside the program
// (as with psql): never write the configuration or the audit, never take
// another user's account, never guess a task's password for long nor leave
// it in the server's log. A role the program does not know or has blocked
// writes nothing at all.

#include "SesionDePrueba.h"
#include "access/FyG_NalvoDov.h"
#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/FyG_Nalvo.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

using pruebas::claveBase;

class Privilegios : public pruebas::SesionDePrueba {
 protected:
  static void SetUpTestSuite() {
    SesionDePrueba::SetUpTestSuite();
    if (!base) return;
    ejecutarAdmin("INSERT INTO owner_nalvo.config (sistema, nombre_parametro, contenido) "
                  "VALUES ('DOV', 'CLAVE_PARA_FTP', 'ftp-secreta')");
    // A row of DEMO's audit and a detailed change under it, for others to try to touch.
    ejecutarAdmin("INSERT INTO owner_nalvo.auditoria (cod_auditoria, sistema, tarea, usr_win) "
                  "VALUES (nextval('owner_nalvo.cod_audit_seq'), 'Quimbalda', 'ENT_BANCARIAS', 'demo')");
    ejecutarAdmin("UPDATE owner_nalvo.auditoria SET usuario = 'DEMO'");
    ejecutarAdmin("INSERT INTO owner_nalvo.valores_auditados VALUES "
                  "(nextval('owner_nalvo.cod_audit_detallada_seq'), (SELECT max(cod_auditoria) FROM owner_nalvo.auditoria),"
                  " 'ENT_BANCARIAS', 'M', 'CODIGO = 007')");
  }
  void SetUp() override {
    SesionDePrueba::SetUp();
    if (HasFatalFailure()) return;
    ejecutarAdmin("DELETE FROM owner_nalvo.intentos_clave");
  }

  std::unique_ptr<plataforma::Conexion> como(const QString& usuario) {
    auto c = base->conectar(usuario, claveBase(usuario));
    EXPECT_TRUE(c) << usuario.toStdString();
    return c;
  }
  // What the tables an attack aims at hold, as the administrator reads them.
  static QString huella() {
    QString h;
    for (const char* t : {"parametrosbase", "parametrosbasexusuario", "usuarios", "config", "errores_vb",
                          "owner_de_usuario", "tareas", "tareas_claves", "restricciones_usuario", "usuario_menu",
                          "menues", "tareas_menues", "sistemas", "secuencias", "semaforo", "auditoria",
                          "valores_auditados", "valores_auditados_items", "diccionario", "ent_bancarias"})
      h += escalar(QStringLiteral("SELECT md5(coalesce(string_agg(x::text, '|' ORDER BY x::text), '')) FROM owner_nalvo.") +
                   t + " x");
    return h;
  }
  // The first value of a statement on `c`, or "ERROR <sqlstate>".
  static QString valor(plataforma::Conexion& c, const QString& sql) {
    std::shared_ptr<plataforma::ResultadoSQL> r;
    if (!c.ejecutar(sql, &r)) return "ERROR " + c.ultimoError().sqlstate;
    if (!r || r->filas() == 0) return "<sin filas>";
    return r->esNulo(0, 0) ? "<null>" : r->texto(0, 0);
  }
  static QString filaDeDemo() { return escalar("SELECT max(cod_auditoria) FROM owner_nalvo.auditoria WHERE usuario = 'DEMO'"); }

  // Every line of db/privilegios: its class and what follows it (the
  // object, and the user's column of a work table; a routine's signature).
  struct Linea {
    QString clase, resto;
  };
  static QList<Linea> lineasDeLasListas() {
    QList<Linea> r;
    const QDir dir(QStringLiteral(QB_RAIZ "/db/privilegios"));
    for (const QString& nombre : dir.entryList({QStringLiteral("*.lst")}, QDir::Files, QDir::Name)) {
      QFile f(dir.filePath(nombre));
      EXPECT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << nombre.toStdString();
      for (const QString& linea : QString::fromUtf8(f.readAll()).split(u'\n')) {
        const QString texto = linea.section(u'#', 0, 0).simplified();
        if (texto.contains(u' ')) r.append({texto.section(u' ', 0, 0), texto.section(u' ', 1)});
      }
    }
    EXPECT_FALSE(r.isEmpty());
    return r;
  }
  // The lists' lines as SQL rows (clase, objeto) for a WITH.
  static QString valoresDeLasListas(bool rutinas) {
    QStringList filas;
    for (const Linea& l : lineasDeLasListas())
      if ((l.clase == QStringLiteral("funcion")) == rutinas)
        filas << QStringLiteral("('%1', '%2')").arg(l.clase, rutinas ? l.resto : l.resto.section(u' ', 0, 0).toLower());
    return QStringLiteral("lista (clase, objeto) AS (VALUES ") + filas.join(u',') + u')';
  }
};

// The demo's logins: whether each writes (the derived group).
const struct {
  const char* usuario;
  bool escribe;
} kUsuarios[] = {{"DEMO", true},         {"PARCIAL", true},    {"SINMENU", true}, {"CONSULTA", false},
                 {"SINPERMISOS", false}, {"BLOQUEADO", false}, {"AJENO", false}};

// Each attack the review made, as a statement a program user sends by hand.
const struct {
  const char* que;
  const char* sql;
} kAtaques[] = {
    {"a set-up row that changes DEMO's password",
     "INSERT INTO owner_nalvo.parametrosbasexusuario (sistema, usuario, queryparametro) "
     "VALUES ('TODOS', 'DEMO', 'ALTER ROLE \"DEMO\" PASSWORD ''tomada''')"},
    {"a forged audit row",
     "INSERT INTO owner_nalvo.auditoria (cod_auditoria, sistema, tarea, usr_win) VALUES (990001, 'Quimbalda', 'X', 'x')"},
    {"a rewritten audit row", "UPDATE owner_nalvo.auditoria SET estado = 'N', usuario = 'OTRO'"},
    {"deleted audit rows", "DELETE FROM owner_nalvo.auditoria"},
    {"a forged detailed audit", "INSERT INTO owner_nalvo.valores_auditados VALUES (990001, 1, 'X', 'M', 'x')"},
    {"deleted detailed audit", "DELETE FROM owner_nalvo.valores_auditados_items"},
    {"own rights raised",
     "UPDATE owner_nalvo.usuarios SET permiso_acceso = 9, permiso_alta = 9, permiso_baja = 9, permiso_modi = 9 "
     "WHERE usuario = current_user"},
    {"a blocked user unblocked", "UPDATE owner_nalvo.usuarios SET estado_usuario = 'N' WHERE usuario = 'BLOQUEADO'"},
    {"a task deleted with its password", "DELETE FROM owner_nalvo.tareas WHERE tarea = 'CHEQUES_AUTOMATICOS'"},
    {"a task password deleted", "DELETE FROM owner_nalvo.tareas_claves"},
    {"a task password read", "SELECT clave_hash FROM owner_nalvo.tareas_claves"},
    {"a task password set", "SELECT owner_nalvo.FijarClaveTarea('Quimbalda', 'CHEQUES_AUTOMATICOS', 'mia')"},
    {"a numbering domain moved back", "UPDATE owner_nalvo.secuencias SET valor = 1 WHERE dominio = 'ASIENTO_LUP\\2026'"},
    {"a numbering domain deleted", "DELETE FROM owner_nalvo.secuencias WHERE dominio = 'REPA\\2026'"},
    {"the lock rows deleted", "DELETE FROM owner_nalvo.semaforo"},
    {"a message rewritten", "UPDATE owner_nalvo.errores_vb SET mensaje = 'x' WHERE codigo_error = 1"},
    {"CONFIG rewritten", "UPDATE owner_nalvo.config SET contenido = 'OTRO' WHERE nombre_parametro = 'OWNER_DB'"},
    {"another user's login broken", "INSERT INTO owner_nalvo.owner_de_usuario VALUES ('DEMO', 'NO_EXISTE')"},
    {"the audit's numbers taken", "SELECT nextval('owner_nalvo.cod_audit_seq')"},
    {"the dictionary's audit turned off", "UPDATE owner_nalvo.diccionario SET auditoria = 'N'"},
    {"a menu given to oneself",
     "INSERT INTO owner_nalvo.usuario_menu (usuario, sistema, menu) SELECT current_user, sistema, menu "
     "FROM owner_nalvo.usuario_menu WHERE usuario = 'DEMO'"},
    {"a task's levels raised for oneself",
     "INSERT INTO owner_nalvo.restricciones_usuario (sistema, tarea, usuario, permiso_acceso, permiso_alta, "
     "permiso_baja, permiso_modi) VALUES ('Quimbalda', 'CANCELACION_ORDEN_PAGO', current_user, 9, 9, 9, 9)"},
    {"a menu entry added", "INSERT INTO owner_nalvo.menues (sistema, menu, item, titulo) VALUES ('Quimbalda', 'X', 1, 'x')"},
    {"a task moved into another menu", "UPDATE owner_nalvo.tareas_menues SET menu = menu"},
    {"a system deleted", "DELETE FROM owner_nalvo.sistemas"},
    {"a set-up row for every user",
     "INSERT INTO owner_nalvo.parametrosbase (sistema, queryparametro) VALUES ('TODOS', 'SET search_path = public')"},
};

TEST_F(Privilegios, NingunUsuarioDelProgramaEscribeLaConfiguracionNiLaAuditoria) {
  const QString antes = huella();
  for (const QString usuario : {"CONSULTA", "SINMENU", "BLOQUEADO", "AJENO"}) {
    auto c = como(usuario);
    ASSERT_TRUE(c);
    for (const auto& a : kAtaques)
      EXPECT_TRUE(valor(*c, a.sql).startsWith("ERROR")) << usuario.toStdString() << ": " << a.que;
    // The FTP password is not among the rows CONFIG shows.
    EXPECT_EQ(valor(*c, "SELECT count(*) FROM owner_nalvo.config WHERE nombre_parametro = 'CLAVE_PARA_FTP'"), "0");
    // Another user's audit: nothing closed, nothing written under it.
    valor(*c, "SELECT owner_nalvo.AuditoriaCerrar(" + filaDeDemo() + ", 'R', 0, 0, 0, 0)");
    EXPECT_TRUE(valor(*c, "SELECT owner_nalvo.AuditoriaDetalladaCabecera(" + filaDeDemo() +
                              ", 'ENT_BANCARIAS', 'M', 'x')")
                    .startsWith("ERROR"))
        << usuario.toStdString();
    ASSERT_TRUE(c->ejecutar("COMMIT"));
  }
  EXPECT_EQ(huella(), antes);
  // DEMO still logs in with his own password.
  pruebas::GuionInteraccion g;
  EXPECT_TRUE(Func_NalvoGeneral::ConectarBase(ConexionPrincipal, "DEMO", "demo")) << g->textos().join('|').toStdString();
}

// Driven by db/privilegios themselves: whatever a list classes as
// configuration, audit, secret, numbering (no delete) or a sequence, no
// program role (the group and every login in it) may write, nor take the
// numbers of an audit or secret sequence, nor read a secret. And the tables
// that decide who may do what are classed as configuration.
TEST_F(Privilegios, LasListasDejanSinEscrituraLoQueNoEsDelPrograma) {
  QMap<QString, QString> clases;
  for (const Linea& l : lineasDeLasListas())
    if (l.clase != QStringLiteral("funcion")) clases[l.resto.section(u' ', 0, 0).toLower()] = l.clase;
  for (const char* t : {"usuarios", "usuario_menu", "restricciones_usuario", "menues", "tareas", "tareas_menues",
                        "sistemas", "parametrosbase", "parametrosbasexusuario", "owner_de_usuario", "config"})
    EXPECT_EQ(clases.value(QString::fromLatin1(t)), QStringLiteral("configuracion"))
        << t << ": who may do what is configuration, never written by program users";
  // What each class denies, as (privilege, kind of object: r table or view, S sequence).
  const QString prohibido = QStringLiteral(
      "(VALUES ('configuracion', 'INSERT'), ('configuracion', 'UPDATE'), ('configuracion', 'DELETE'),"
      " ('configuracion', 'TRUNCATE'), ('auditoria', 'INSERT'), ('auditoria', 'UPDATE'), ('auditoria', 'DELETE'),"
      " ('auditoria', 'TRUNCATE'), ('auditoria', 'USAGE'), ('secreto', 'SELECT'), ('secreto', 'INSERT'),"
      " ('secreto', 'UPDATE'), ('secreto', 'DELETE'), ('secreto', 'TRUNCATE'), ('secreto', 'USAGE'),"
      " ('lectura_escritura_sin_borrado', 'DELETE'), ('lectura_escritura_sin_borrado', 'TRUNCATE'),"
      " ('secuencia', 'UPDATE')) p (clase, privilegio)");
  const QString consulta =
      QStringLiteral("WITH ") + valoresDeLasListas(false) +
      QStringLiteral(", roles AS (SELECT 'quimbalda_usuarios'::name rol UNION SELECT r.rolname FROM pg_roles r"
                     " WHERE pg_has_role(r.oid, 'quimbalda_usuarios', 'MEMBER') AND NOT r.rolsuper"
                     "   AND NOT pg_has_role(r.oid, 'quimbalda_administradores', 'MEMBER')"
                     "   AND r.rolname <> 'owner_nalvo')"
                     " SELECT string_agg(DISTINCT r.rol || ' ' || p.privilegio || ' ' || l.clase || ' ' || l.objeto, ', ')"
                     " FROM lista l JOIN ") +
      prohibido +
      QStringLiteral(" USING (clase) JOIN pg_class c ON c.oid = to_regclass('owner_nalvo.' || l.objeto) CROSS JOIN roles r"
                     " WHERE CASE WHEN c.relkind = 'S' THEN p.privilegio IN ('USAGE', 'UPDATE', 'SELECT')"
                     "   AND has_sequence_privilege(r.rol, c.oid, p.privilegio)"
                     "  WHEN p.privilegio = 'USAGE' THEN false"
                     "  WHEN p.privilegio IN ('INSERT', 'UPDATE', 'SELECT') THEN"
                     "   has_any_column_privilege(r.rol, c.oid, p.privilegio)"
                     "  ELSE has_table_privilege(r.rol, c.oid, p.privilegio) END");
  EXPECT_EQ(escalar(consulta), QStringLiteral("<null>")) << "program roles that may write what they must not";
}

TEST_F(Privilegios, SoloUnUsuarioHabilitadoTrabaja) {
  const QString antes = huella();
  const char* trabajo[] = {
      "UPDATE owner_nalvo.ent_bancarias SET descripcion = descripcion",
      "SELECT owner_nalvo.AuditoriaAbrir('Quimbalda', 'INGRESOS', 'x')",
      "SELECT * FROM owner_nalvo.PedirLlaveClave('Quimbalda', 'CHEQUES_AUTOMATICOS')",
      "SELECT owner_nalvo.LeerParametroSecreto('CLAVE_PARA_FTP')",
      "UPDATE owner_nalvo.secuencias SET valor = valor + 1 WHERE dominio = 'REPA\\2026'",
  };
  for (const QString usuario : {"BLOQUEADO", "AJENO"}) {
    auto c = como(usuario);
    ASSERT_TRUE(c);
    for (const char* sql : trabajo)
      EXPECT_EQ(valor(*c, sql), "ERROR 42501") << usuario.toStdString() << ": " << sql;
    // The login check still reads what it needs to say why it refuses.
    EXPECT_EQ(valor(*c, "SELECT estado_usuario FROM owner_nalvo.usuarios WHERE usuario = current_user"),
              usuario == "AJENO" ? "<sin filas>" : "B");
    ASSERT_TRUE(c->ejecutar("COMMIT"));
  }
  EXPECT_EQ(huella(), antes);
  // An enabled user who writes does the same work.
  auto demo = como("DEMO");
  for (const char* sql : trabajo) EXPECT_FALSE(valor(*demo, sql).startsWith("ERROR")) << sql;
  EXPECT_EQ(valor(*demo, "SELECT owner_nalvo.LeerParametroSecreto('CLAVE_PARA_FTP')"), "ftp-secreta");
  ASSERT_TRUE(demo->ejecutar("ROLLBACK"));
}

TEST_F(Privilegios, QuienSoloConsultaNoEscribeNiPorLasRutinasDelDueno) {
  // CONSULTA opens tasks only: by hand he deletes no ledger line, frees no
  // paid order, changes no payee's bank key, and the owner's routines that
  // register a payment refuse him; his own work rows he still writes.
  auto consulta = como("CONSULTA");
  ASSERT_TRUE(consulta);
  const char* ataques[] = {
      "DELETE FROM owner_nalvo.asientos_reng",
      "UPDATE owner_nalvo.orden_pago SET estado_op = 'N'",
      "UPDATE owner_nalvo.cuentas_beneficiarios SET cbu = '0000000000000000000000'",
      "DELETE FROM owner_nalvo.comprobantes",
      "UPDATE owner_nalvo.secuencias SET valor = valor + 1 WHERE dominio = 'REPA\\2026'",
      "SELECT nextval('owner_nalvo.nroorden_comprobantes')",
      "CALL owner_nalvo.agregar_cancelacion(2026, 1, 1, 'P')",
      // The day's entry check switched off for everybody, a shared layout rewritten.
      "INSERT INTO owner_nalvo.qmb_valida_asientos VALUES (clock_timestamp(), 'ok')",
      "CALL owner_nalvo.FijarCondicionImpExp('Quimbalda', 'BENEFICIARIOS_DET', NULL, 'otro.txt')",
  };
  const QString antes = escalar("SELECT (SELECT count(*) FROM owner_nalvo.asientos_reng) || '/' || "
                                "(SELECT count(*) FROM owner_nalvo.orden_pago WHERE estado_op = 'N')");
  for (const char* sql : ataques) EXPECT_EQ(valor(*consulta, sql), "ERROR 42501") << sql;
  // His work rows he reads, and fills through the listings' routines
  // (with the owner's rights); by hand he writes none of them, as writing
  // one would let him lock the table whole.
  EXPECT_EQ(valor(*consulta, "INSERT INTO owner_nalvo.qmb_tmp_extracto_banc_imp (usuario, item) VALUES (2, 1)"),
            "ERROR 42501");
  EXPECT_EQ(valor(*consulta, "DELETE FROM owner_nalvo.tmp_libro_caja"), "ERROR 42501");
  EXPECT_EQ(valor(*consulta, "SELECT owner_nalvo.qmb_llenar_libro_caja(2, 2026, '2026-01-01', '2026-12-31', 'N', 'S',"
                             " false) > 0"),
            "t");
  EXPECT_EQ(valor(*consulta, "SELECT count(*) > 0 FROM owner_nalvo.tmp_libro_caja"), "t");
  EXPECT_EQ(valor(*consulta, "SELECT owner_nalvo.qb_vaciar_trabajo('tmp_libro_caja') > 0"), "t");
  EXPECT_EQ(valor(*consulta, "SELECT owner_nalvo.qb_vaciar_trabajo('usuarios')"), "ERROR 42501");
  ASSERT_TRUE(consulta->ejecutar("ROLLBACK"));
  EXPECT_EQ(escalar("SELECT (SELECT count(*) FROM owner_nalvo.asientos_reng) || '/' || "
                    "(SELECT count(*) FROM owner_nalvo.orden_pago WHERE estado_op = 'N')"),
            antes);
  // DEMO, who writes, may.
  auto demo = como("DEMO");
  EXPECT_EQ(valor(*demo, "WITH x AS (UPDATE owner_nalvo.orden_pago SET estado_op = estado_op RETURNING 1) "
                         "SELECT count(*) > 0 FROM x"),
            "t");
  ASSERT_TRUE(demo->ejecutar("ROLLBACK"));
}

// A work table's rows are its user's: another user reads none of them,
// and emptying his own (the owner's routine every print window calls on
// opening) leaves the others' rows where they are.
TEST_F(Privilegios, CadaUsuarioLeeYVaciaSoloSusFilasDeTrabajo) {
  const QString codigos = escalar(
      "SELECT string_agg(cod_usuario::text, ',' ORDER BY usuario) FROM owner_nalvo.usuarios"
      " WHERE usuario IN ('CONSULTA', 'DEMO')");
  const QString consultaCod = codigos.section(',', 0, 0), demoCod = codigos.section(',', 1, 1);
  ASSERT_FALSE(consultaCod.isEmpty() || demoCod.isEmpty() || consultaCod == demoCod) << codigos.toStdString();
  ejecutarAdmin(QStringLiteral("INSERT INTO owner_nalvo.qmb_tmp_trans_det (usuario, item, cod_inicio)"
                               " VALUES (%1, 900002, '003'), (%2, 900002, '003')")
                    .arg(consultaCod, demoCod));
  const char* filas = "SELECT string_agg(usuario::text, ',' ORDER BY usuario) FROM owner_nalvo.qmb_tmp_trans_det"
                      " WHERE item = 900002";
  auto consulta = como("CONSULTA");
  ASSERT_TRUE(consulta);
  EXPECT_EQ(valor(*consulta, filas), consultaCod);
  EXPECT_EQ(valor(*consulta, "SELECT owner_nalvo.qb_vaciar_trabajo('qmb_tmp_trans_det')"), "1");
  ASSERT_TRUE(consulta->ejecutar("COMMIT"));
  EXPECT_EQ(escalar(filas), demoCod);
  ejecutarAdmin("DELETE FROM owner_nalvo.qmb_tmp_trans_det WHERE item = 900002");
}

// Driven by db/privilegios: a row lock (FOR UPDATE, which fires no
// trigger) on any table of the lists other than the per-user work tables is
// taken only by a writer, and only where writers write; a save never waits
// for a user who may only consult, a blocked user or an unknown role.
TEST_F(Privilegios, SoloUnEscritorBloqueaFilasCompartidas) {
  const QStringList tablas =
      escalar("WITH " + valoresDeLasListas(false) +
              " SELECT string_agg(l.clase || ' ' || c.oid::regclass::text, ',' ORDER BY 2) FROM lista l"
              " JOIN pg_class c ON c.oid = to_regclass('owner_nalvo.' || l.objeto) AND c.relkind IN ('r', 'p')"
              " WHERE l.clase <> 'trabajo'")
          .split(u',');
  ASSERT_GT(tablas.size(), 100);
  for (const auto& u : kUsuarios) {
    auto c = como(u.usuario);
    ASSERT_TRUE(c);
    QStringList distintos;
    for (const QString& t : tablas) {
      const QString clase = t.section(u' ', 0, 0), tabla = t.section(u' ', 1);
      const bool puede = u.escribe && (clase == "negocio" || clase == "lectura_escritura_sin_borrado");
      const QString r = valor(*c, "SELECT 1 FROM " + tabla + " LIMIT 1 FOR UPDATE NOWAIT");
      if (puede ? r.startsWith("ERROR") : r != "ERROR 42501") distintos << clase + " " + tabla + ": " + r;
    }
    EXPECT_TRUE(distintos.isEmpty()) << u.usuario << ": " << distintos.join(", ").toStdString();
    ASSERT_TRUE(c->ejecutar("ROLLBACK"));
  }
}

// Driven by db/privilegios: every routine with the owner's rights the lists
// give program users refuses a blocked user and an unknown role before
// anything else, and one that takes a user code (p_usuario) refuses another
// user's code even to a writer.
TEST_F(Privilegios, CadaRutinaDelDuenoDeLasListasRechazaOtraSesionYOtroUsuario) {
  // Each routine's call with NULL arguments (texts a date, which some read
  // as they declare their variables), and with CONSULTA's code (2) as the
  // user's where it takes one.
  const QString argumentos =
      "(SELECT string_agg(CASE WHEN m = 'v' THEN 'VARIADIC ' ELSE '' END ||"
      "        CASE WHEN n = 'p_usuario' THEN '%1' WHEN a.t = 'text'::regtype THEN '''01/01/2026'''"
      "             ELSE 'NULL' END || '::' || format_type(a.t, NULL), ', ' ORDER BY a.k)"
      "   FROM unnest(coalesce(p.proallargtypes, p.proargtypes::oid[])) WITH ORDINALITY a (t, k)"
      "   LEFT JOIN unnest(p.proargmodes) WITH ORDINALITY x (m, k1) ON x.k1 = a.k"
      "   LEFT JOIN unnest(p.proargnames) WITH ORDINALITY y (n, k2) ON y.k2 = a.k"
      "  WHERE coalesce(m, 'i') IN ('i', 'b', 'v') OR (p.prokind = 'p' AND m = 'o'))";
  const QString llamada = QStringLiteral("CASE p.prokind WHEN 'p' THEN 'CALL ' ELSE 'SELECT ' END ||"
                                         " format('%I.%I', 'owner_nalvo', p.proname) || '(' || coalesce(%1, '') || ')'");
  const QString rutinas = "WITH " + valoresDeLasListas(true) +
                          ", r AS (SELECT DISTINCT to_regprocedure(l.objeto) AS oid FROM lista l)"
                          " SELECT p.oid::regprocedure::text, " + llamada.arg(argumentos.arg("NULL")) + ", " +
                          "CASE WHEN 'p_usuario' = ANY (p.proargnames) THEN " + llamada.arg(argumentos.arg("2")) +
                          " END FROM r JOIN pg_proc p ON p.oid = r.oid WHERE p.prosecdef ORDER BY 1";
  std::shared_ptr<plataforma::ResultadoSQL> r;
  ASSERT_TRUE(base->admin().ejecutar(rutinas, &r)) << base->admin().ultimoError().mensaje.toStdString();
  ASSERT_GT(r->filas(), 30);
  int conUsuario = 0;
  for (const QString usuario : {"BLOQUEADO", "AJENO", "DEMO"}) {
    auto c = como(usuario);
    ASSERT_TRUE(c);
    QStringList distintos;
    for (int i = 0; i < r->filas(); ++i) {
      if (usuario == "DEMO" && r->esNulo(i, 2)) continue;
      const QString obtenido = valor(*c, r->texto(i, usuario == "DEMO" ? 2 : 1));
      const QString esperado = usuario == "DEMO" ? "ERROR QA183" : "ERROR 42501";
      if (obtenido != esperado) distintos << r->texto(i, 0) + ": " + obtenido;
      if (usuario == "DEMO") ++conUsuario;
    }
    EXPECT_TRUE(distintos.isEmpty()) << usuario.toStdString() << ": " << distintos.join(", ").toStdString();
    ASSERT_TRUE(c->ejecutar("ROLLBACK"));
  }
  EXPECT_GE(conUsuario, 3);

  // As the review found it: CONSULTA rewrote DEMO's rows of the retention
  // relation; now DEMO's rows stay, and each user still loads his own.
  ejecutarAdmin("INSERT INTO owner_nalvo.tmp_qmb_reim_ri_rpt (usuario, reim, retencion) VALUES (1, 999, 'de DEMO')");
  auto consulta = como("CONSULTA");
  EXPECT_EQ(valor(*consulta, "CALL owner_nalvo.QMB_CARGA_TMP_REIM_RETI_RPT(1, 2026, 'REIM', 1)"), "ERROR QA183");
  EXPECT_FALSE(valor(*consulta, "CALL owner_nalvo.QMB_CARGA_TMP_REIM_RETI_RPT(2, 2026, 'REIM', 1)").startsWith("ERROR"));
  ASSERT_TRUE(consulta->ejecutar("COMMIT"));
  EXPECT_EQ(escalar("SELECT string_agg(DISTINCT usuario || ':' || (reim = 999), ',') FROM owner_nalvo.tmp_qmb_reim_ri_rpt"),
            "1:true,2:false");
  ejecutarAdmin("DELETE FROM owner_nalvo.tmp_qmb_reim_ri_rpt");
}

TEST_F(Privilegios, ElGrupoQueEscribeSeDerivaDeLosDerechosAlCambiarlos) {
  const QString rol = QStringLiteral("LECTOR_%1").arg(QCoreApplication::applicationPid());
  auto escribe = [&] {
    return escalar("SELECT count(*) FROM pg_auth_members m WHERE m.roleid = 'quimbalda_escritores'::regrole"
                   " AND m.member = '\"" + rol + "\"'::regrole");
  };
  ejecutarAdmin("DO $$BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = '" + rol + "') THEN CREATE ROLE \"" +
                rol + "\" LOGIN IN ROLE quimbalda_usuarios; END IF; END$$");
  ejecutarAdmin("INSERT INTO owner_nalvo.usuarios (usuario, cod_usuario, nombre, estado_usuario, permiso_acceso,"
                " permiso_alta, permiso_baja, permiso_modi) VALUES ('" + rol + "', 9046, 'Lector', 'N', 1, 0, 0, 0)");
  EXPECT_EQ(escribe(), "0");
  // One task where he may modify makes him a writer; its row narrowed
  // again takes him out.
  ejecutarAdmin("INSERT INTO owner_nalvo.restricciones_usuario (sistema, tarea, usuario, permiso_acceso, permiso_alta,"
                " permiso_baja, permiso_modi) VALUES ('Quimbalda', 'INGRESOS', '" + rol + "', 9, 0, 0, 9)");
  EXPECT_EQ(escribe(), "1");
  // The task's own level raised past his, or his state no longer enabled,
  // takes him out; put back, in again.
  const QString nivel = escalar("SELECT permiso_modi FROM owner_nalvo.tareas WHERE tarea = 'INGRESOS'");
  ejecutarAdmin("UPDATE owner_nalvo.tareas SET permiso_modi = 10 WHERE tarea = 'INGRESOS'");
  EXPECT_EQ(escribe(), "0");
  ejecutarAdmin("UPDATE owner_nalvo.tareas SET permiso_modi = " + nivel + " WHERE tarea = 'INGRESOS'");
  EXPECT_EQ(escribe(), "1");
  ejecutarAdmin("UPDATE owner_nalvo.usuarios SET estado_usuario = 'B' WHERE usuario = '" + rol + "'");
  EXPECT_EQ(escribe(), "0");
  ejecutarAdmin("UPDATE owner_nalvo.usuarios SET estado_usuario = 'N' WHERE usuario = '" + rol + "'");
  EXPECT_EQ(escribe(), "1");
  ejecutarAdmin("UPDATE owner_nalvo.restricciones_usuario SET permiso_modi = 0 WHERE usuario = '" + rol + "'");
  EXPECT_EQ(escribe(), "0");
  ejecutarAdmin("UPDATE owner_nalvo.usuarios SET permiso_alta = 9 WHERE usuario = '" + rol + "'");
  EXPECT_EQ(escribe(), "1");
  ejecutarAdmin("DELETE FROM owner_nalvo.restricciones_usuario WHERE usuario = '" + rol + "';"
                "DELETE FROM owner_nalvo.usuarios WHERE usuario = '" + rol + "'");
  EXPECT_EQ(escribe(), "0");
}

TEST_F(Privilegios, CadaRutinaConDerechosDelDuenoExigeLaSesion) {
  // Every SECURITY DEFINER routine program users may call reaches the
  // session check, itself or through a routine it calls; only the checks
  // themselves are exempt.
  const QString sin = escalar(
      "WITH RECURSIVE r AS (SELECT p.proname::text COLLATE \"C\" AS nombre, p.prosrc FROM pg_proc p"
      "                      WHERE p.pronamespace = 'owner_nalvo'::regnamespace),"
      " c (nombre) AS (SELECT 'qb_exigir_sesion_habilitada'::text COLLATE \"C\""
      "                UNION SELECT r.nombre FROM r JOIN c ON r.nombre <> c.nombre"
      "                                 AND r.prosrc ~* ('\\m' || c.nombre || '\\M'))"
      " SELECT coalesce(string_agg(p.oid::regprocedure::text, ', ' ORDER BY 1), '-') FROM pg_proc p"
      "  WHERE p.pronamespace = 'owner_nalvo'::regnamespace AND p.prosecdef"
      "    AND has_function_privilege('quimbalda_usuarios', p.oid, 'EXECUTE')"
      "    AND p.proname NOT IN ('qb_sesion_habilitada', 'qb_exigir_sesion_habilitada')"
      "    AND p.proname NOT IN (SELECT nombre FROM c)");
  EXPECT_EQ(sin, "-");
  // As the review found them: a blocked user rewrites no layout's filter nor
  // the audit dictionary.
  auto bloqueado = como("BLOQUEADO");
  ASSERT_TRUE(bloqueado);
  EXPECT_EQ(valor(*bloqueado, "CALL owner_nalvo.FijarCondicionImpExp('Quimbalda', 'BENEFICIARIOS_DET', 'x', 'y.txt')"),
            "ERROR 42501");
  EXPECT_EQ(valor(*bloqueado, "CALL owner_nalvo.dov_actdiccionario_tabla('ENT_BANCARIAS', 'CODIGO', NULL)"),
            "ERROR 42501");
}

TEST_F(Privilegios, UnaNumeracionNoPasaDeLoQueCabeEnSuColumna) {
  // Every domain of the demo has the bound of its kind, and each bound is
  // what its column holds.
  EXPECT_EQ(escalar("SELECT string_agg(s.dominio, ',') FROM owner_nalvo.secuencias s"
                    " LEFT JOIN owner_nalvo.topes_numeracion t ON t.prefijo = split_part(s.dominio, E'\\\\', 1)"
                    " WHERE t.tope IS DISTINCT FROM s.tope"),
            "<null>");
  EXPECT_EQ(escalar("SELECT string_agg(t.prefijo, ',') FROM owner_nalvo.topes_numeracion t"
                    " LEFT JOIN information_schema.columns c ON c.table_schema = 'owner_nalvo'"
                    "  AND c.table_name = t.tabla AND c.column_name = t.columna"
                    " WHERE t.tope IS DISTINCT FROM 10 ^ (c.numeric_precision - c.numeric_scale) - 1"),
            "<null>");
  std::shared_ptr<plataforma::ResultadoSQL> dominios;
  ASSERT_TRUE(base->admin().ejecutar("SELECT dominio, tope FROM owner_nalvo.secuencias ORDER BY 1", &dominios));
  ASSERT_GE(dominios->filas(), 24);
  auto demo = como("DEMO");
  ASSERT_TRUE(demo);
  QStringList distintos;
  for (int i = 0; i < dominios->filas(); ++i) {
    const QString dominio = plataforma::literalTextoSiempre(dominios->texto(i, 0));
    const long long tope = dominios->texto(i, 1).toLongLong();
    const QString fijar = "UPDATE owner_nalvo.secuencias SET valor = %1 WHERE dominio = " + dominio + " RETURNING valor";
    // A jump to the bound or past it is refused; up to one short of it is
    // not, the bound is reached by one step, and no step passes it; nor
    // does the bound a domain carries change.
    const QStringList obtenidos = {
        valor(*demo, fijar.arg(tope)),
        valor(*demo, fijar.arg(tope + 1)),
        valor(*demo, fijar.arg(tope - 1)),
        valor(*demo, fijar.arg("valor + 1")),
        valor(*demo, fijar.arg("valor + 1")),
        valor(*demo, "UPDATE owner_nalvo.secuencias SET tope = tope + 1 WHERE dominio = " + dominio),
    };
    const QStringList esperados = {"ERROR QA166", "ERROR QA166",      QString::number(tope - 1),
                                   QString::number(tope), "ERROR QA166", "ERROR QA166"};
    if (obtenidos != esperados) distintos << dominios->texto(i, 0) + ": " + obtenidos.join(' ');
    ASSERT_TRUE(demo->ejecutar("ROLLBACK"));
  }
  EXPECT_TRUE(distintos.isEmpty()) << distintos.join(", ").toStdString();
  // A new domain takes its kind's bound whatever it was given, and may not
  // start at it.
  EXPECT_EQ(valor(*demo, "INSERT INTO owner_nalvo.secuencias VALUES (E'EMBARGO\\\\X', 1, 'x', 1) RETURNING tope"),
            "99999");
  EXPECT_EQ(valor(*demo, "INSERT INTO owner_nalvo.secuencias VALUES (E'EMBARGO\\\\Y', 99999, 'x')"), "ERROR QA166");
  ASSERT_TRUE(demo->ejecutar("ROLLBACK"));
}

// ---- The upgrade that applies the lists

class Actualizacion : public Privilegios {
 protected:
  // scripts/db on this suite's database; its exit code and what it said.
  static std::pair<int, QString> actualizar(const QString& espera = QStringLiteral("5s")) {
    QProcess db;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert("PGDATABASE", base->nombre());
    entorno.insert("QB_ESPERA_BLOQUEO", espera);
    entorno.insert("QB_REINTENTOS", "2");
    db.setProcessEnvironment(entorno);
    db.start(QStringLiteral(QB_RAIZ "/scripts/db"), {});
    // Generous: the machine that runs the tests may be loaded by far more
    // than this suite.
    if (!db.waitForFinished(300000)) return {-1, "no terminó"};
    return {db.exitCode(), QString::fromUtf8(db.readAllStandardOutput() + db.readAllStandardError())};
  }
};

TEST_F(Actualizacion, UnObjetoSinClasificarLaDetiene) {
  ejecutarAdmin("SET ROLE owner_nalvo; CREATE TABLE owner_nalvo.sin_clasificar (n int); RESET ROLE");
  auto [codigo, salida] = actualizar();
  EXPECT_NE(codigo, 0);
  EXPECT_TRUE(salida.contains("sin clasificar en db/privilegios: sin_clasificar")) << salida.toStdString();
  // Nobody got anything on it meanwhile.
  EXPECT_EQ(escalar("SELECT has_table_privilege('CONSULTA', 'owner_nalvo.sin_clasificar', 'SELECT')"), "f");
  ejecutarAdmin("DROP TABLE owner_nalvo.sin_clasificar");
  std::tie(codigo, salida) = actualizar();
  EXPECT_EQ(codigo, 0) << salida.toStdString();
}

TEST_F(Actualizacion, EsperaPocoNombraQuienLaDetieneYReintenta) {
  // A workstation in the middle of a change holds the table the upgrade must
  // alter (here: put back the trigger of enabled users).
  ejecutarAdmin("DROP TRIGGER qb_escritura_habilitada ON owner_nalvo.ent_bancarias");
  auto puesto = como("DEMO");
  ASSERT_TRUE(puesto->ejecutar("UPDATE owner_nalvo.ent_bancarias SET descripcion = descripcion WHERE codigo = '007'"));
  auto [codigo, salida] = actualizar("200ms");
  EXPECT_NE(codigo, 0);
  EXPECT_EQ(salida.count("espera bloqueos"), 1) << salida.toStdString();
  EXPECT_TRUE(salida.contains("| DEMO | pruebas |")) << salida.toStdString();
  // Once the workstation commits, the upgrade goes through.
  ASSERT_TRUE(puesto->ejecutar("COMMIT"));
  std::tie(codigo, salida) = actualizar("200ms");
  EXPECT_EQ(codigo, 0) << salida.toStdString();
  EXPECT_EQ(escalar("SELECT count(*) FROM pg_trigger WHERE tgname = 'qb_escritura_habilitada' AND "
                    "tgrelid = 'owner_nalvo.ent_bancarias'::regclass"),
            "1");
}

TEST_F(Actualizacion, LaPoliticaDeUnaTablaDeTrabajoBuscaAlUsuarioUnaVezPorSentencia) {
  // A database whose work table still looks the user up for every row.
  ejecutarAdmin("ALTER POLICY qb_trabajo ON owner_nalvo.qmb_tmp_trans_det"
                " USING (usuario = owner_nalvo.qb_cod_usuario_actual())"
                " WITH CHECK (usuario = owner_nalvo.qb_cod_usuario_actual())");
  const char* porFila =
      "SELECT string_agg(tablename, ',') FROM pg_policies WHERE policyname = 'qb_trabajo'"
      " AND (qual NOT LIKE '%SELECT %qb_cod_usuario_actual()%' OR with_check NOT LIKE '%SELECT %qb_cod_usuario_actual()%')";
  EXPECT_EQ(escalar(porFila), "qmb_tmp_trans_det");
  auto [codigo, salida] = actualizar();
  ASSERT_EQ(codigo, 0) << salida.toStdString();
  EXPECT_EQ(escalar(porFila), "<null>");
  // The user still reads and writes only his own rows.
  auto puesto = como("DEMO");
  EXPECT_EQ(valor(*puesto, "INSERT INTO owner_nalvo.qmb_tmp_trans_det (usuario, item, cod_inicio)"
                           " VALUES (2, 1, '003')"),
            "ERROR 42501");
  ASSERT_TRUE(puesto->ejecutar("ROLLBACK"));
  ejecutarAdmin("INSERT INTO owner_nalvo.qmb_tmp_trans_det (usuario, item, cod_inicio)"
                " VALUES (1, 900001, '003'), (2, 900001, '003')");
  EXPECT_EQ(valor(*puesto, "SELECT string_agg(usuario::text, ',') FROM owner_nalvo.qmb_tmp_trans_det"
                           " WHERE item = 900001"),
            "1");
  ASSERT_TRUE(puesto->ejecutar("ROLLBACK"));
  ejecutarAdmin("DELETE FROM owner_nalvo.qmb_tmp_trans_det WHERE item = 900001");
}

// ---- Task passwords tried by hand

class ClaveAMano : public Privilegios {
 protected:
  // One try as the schema takes it: a key, the cipher, commit, the outcome.
  // "0" or "1", or the error of the step that refused it.
  static QString probar(plataforma::Conexion& c, const QString& clave, bool confirmar = true,
                        const QString& nombre = QStringLiteral("CHEQUES_AUTOMATICOS"),
                        const QString& prueba = QStringLiteral("ProbarClaveTarea")) {
    std::shared_ptr<plataforma::ResultadoSQL> r;
    if (!c.ejecutar("SELECT id, llave FROM owner_nalvo.PedirLlaveClave('Quimbalda', '" + nombre + "')", &r))
      return "ERROR " + c.ultimoError().sqlstate;
    const QString id = r->texto(0, 0);
    const QString cifrada =
        FyG_NalvoDov::CifrarConLlave(QByteArray::fromHex(r->texto(0, 1).toLatin1()), clave);
    if (!c.ejecutar("SELECT owner_nalvo." + prueba + "(" + id + ", '" + cifrada + "')"))
      return "ERROR " + c.ultimoError().sqlstate;
    if (confirmar && !c.ejecutar("COMMIT")) return "ERROR COMMIT";
    return valor(c, "SELECT owner_nalvo.claveTareaCorrecta(" + id + ")");
  }
  static QString intentos(const QString& usuario) {
    return escalar("SELECT string_agg(resultado, '' ORDER BY id) FROM owner_nalvo.intentos_clave WHERE usuario = '" +
                   usuario + "' AND resultado <> 'P'");
  }
};

TEST_F(ClaveAMano, VeinteIntentosSeCortanEnElTerceroYQuedanAuditados) {
  auto c = como("CONSULTA");
  ASSERT_TRUE(c);
  QStringList respuestas;
  for (int i = 0; i < 20; ++i) respuestas << probar(*c, QStringLiteral("intento%1").arg(i));
  QStringList esperadas = {"0", "0", "0"};
  while (esperadas.size() < 20) esperadas << "ERROR QA160";
  EXPECT_EQ(respuestas, esperadas);
  // Not even the right one, for now; other users are not blocked by it.
  EXPECT_EQ(probar(*c, "cheques"), "ERROR QA160");
  auto demo = como("DEMO");
  EXPECT_EQ(probar(*demo, "cheques"), "1");
  EXPECT_EQ(intentos("CONSULTA"), "FFF");
  EXPECT_EQ(intentos("DEMO"), "C");
  // Once the wait is over, one more try.
  ejecutarAdmin("UPDATE owner_nalvo.intentos_clave SET intento = intento - interval '16 minutes'");
  EXPECT_EQ(probar(*c, "cheques"), "1");
}

TEST_F(ClaveAMano, LaClaveDeLaConfiguracionCuentaLosIntentosDeCualquierGrafiaDelNombre) {
  auto c = como("DEMO");
  ASSERT_TRUE(c);
  auto config = [&](const QString& clave, const QString& nombre) {
    return probar(*c, clave, true, nombre, QStringLiteral("ProbarClaveConfig"));
  };
  QStringList respuestas;
  for (const QString nombre : {"PASSWORD_CH_AUTO", "password_ch_auto", "Password_Ch_Auto"})
    respuestas << config(QStringLiteral("mala"), nombre);
  EXPECT_EQ(respuestas, (QStringList{"0", "0", "0"}));
  // The right password under a fourth spelling is blocked like the rest.
  EXPECT_EQ(config(QStringLiteral("cambiocheque"), QStringLiteral("pASSWORD_ch_AUTO")), "ERROR QA160");
  EXPECT_EQ(escalar("SELECT string_agg(DISTINCT sistema || '/' || tarea, ',') FROM owner_nalvo.intentos_clave"
                    " WHERE usuario = 'DEMO' AND resultado <> 'P'"),
            "Quimbalda/PASSWORD_CH_AUTO");
  ejecutarAdmin("UPDATE owner_nalvo.intentos_clave SET intento = intento - interval '16 minutes'");
  EXPECT_EQ(config(QStringLiteral("cambiocheque"), QStringLiteral("password_CH_auto")), "1");
}

TEST_F(ClaveAMano, ElResultadoSoloSeDaConElIntentoConfirmado) {
  auto c = como("CONSULTA");
  ASSERT_TRUE(c);
  // Within its own transaction a try tells nothing, and rolled back it
  // never happened: there is nothing to learn without leaving it counted.
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(probar(*c, "cheques", false), "ERROR QA161");
    ASSERT_TRUE(c->ejecutar("ROLLBACK"));
  }
  std::shared_ptr<plataforma::ResultadoSQL> r;
  ASSERT_TRUE(c->ejecutar("SELECT id, llave FROM owner_nalvo.PedirLlaveClave('Quimbalda', 'CHEQUES_AUTOMATICOS')", &r));
  const QString deshecho = r->texto(0, 0);
  ASSERT_TRUE(c->ejecutar("SELECT owner_nalvo.ProbarClaveTarea(" + deshecho + ", '" +
                          FyG_NalvoDov::CifrarConLlave(QByteArray::fromHex(r->texto(0, 1).toLatin1()), "cheques") +
                          "')"));
  ASSERT_TRUE(c->ejecutar("ROLLBACK"));
  EXPECT_EQ(valor(*c, "SELECT owner_nalvo.claveTareaCorrecta(" + deshecho + ")"), "ERROR QA161");
  // A key is used once.
  ASSERT_TRUE(c->ejecutar("SELECT id, llave FROM owner_nalvo.PedirLlaveClave('Quimbalda', 'CHEQUES_AUTOMATICOS')", &r));
  const QString id = r->texto(0, 0);
  const QString cifrada = FyG_NalvoDov::CifrarConLlave(QByteArray::fromHex(r->texto(0, 1).toLatin1()), "uno");
  ASSERT_TRUE(c->ejecutarYConfirmar({"SELECT owner_nalvo.ProbarClaveTarea(" + id + ", '" + cifrada + "')"}));
  EXPECT_EQ(valor(*c, "SELECT owner_nalvo.ProbarClaveTarea(" + id + ", '" + cifrada + "')"), "ERROR QA161");
  EXPECT_EQ(intentos("CONSULTA"), "F");
}

TEST_F(ClaveAMano, NiLaClaveNiElVerificadorLleganAlRegistroDelServidor) {
  const QString archivo = escalar("SELECT pg_current_logfile()");
  ASSERT_FALSE(archivo.startsWith("<")) << "the test cluster keeps no log of its own";
  const QString clave = QStringLiteral("Tarea-%1-secreta").arg(QCoreApplication::applicationPid());
  ejecutarAdmin("SELECT owner_nalvo.FijarClaveTarea('Quimbalda', 'CHEQUES_AUTOMATICOS', '" + clave + "')");
  // Every statement of this database goes to the log, with its bound values.
  ejecutarAdmin("ALTER DATABASE " + base->nombre() + " SET log_statement = 'all'");
  conectarComo("DEMO");
  pruebas::GuionInteraccion guion;
  EXPECT_FALSE(FyG_NalvoDov::ClaveTareaCorrecta(kSistema, "CHEQUES_AUTOMATICOS", clave + "x"));
  EXPECT_TRUE(FyG_NalvoDov::ClaveTareaCorrecta(kSistema, "CHEQUES_AUTOMATICOS", clave));
  ejecutarAdmin("ALTER DATABASE " + base->nombre() + " RESET log_statement");
  ejecutarAdmin("SELECT owner_nalvo.FijarClaveTarea('Quimbalda', 'CHEQUES_AUTOMATICOS', 'cheques')");
  const QString log = escalar("SELECT pg_read_file(pg_current_logfile())");
  EXPECT_TRUE(log.contains("ProbarClaveTarea")) << "statements were logged";
  EXPECT_FALSE(log.contains(QStringLiteral("Tarea-%1").arg(QCoreApplication::applicationPid())));
}


// ---- Locks the money routines wait on

class BloqueosDeEscritores : public ClaveAMano {};

// A login that may only read, a blocked user and a role with no user row
// (by TCP with their passwords, as the program connects) take what they
// can of the locks the money routines wait on: the advisory keys these
// once waited on, held for the session, and the lock rows, which they may
// not lock. A writer's payment registration, transfer-order run, retention
// document and password try go on at once, and the cash book's merge of
// the daily totals still merges. A writer's registration still
// waits for another writer's, a few seconds at most, and the clerk is told
// with the flow's message.
TEST_F(BloqueosDeEscritores, QuienNoEscribeNoDetieneAlQueEscribe) {
  const QString hoy = escalar("SELECT to_char(current_date, 'DD/MM/YYYY')");
  std::vector<std::unique_ptr<plataforma::Conexion>> ajenos;
  const struct {
    const char* usuario;
    const char* claves;
  } ajenas[] = {{"CONSULTA", "hashtext('owner_nalvo.egresos_pagado'), 2026), pg_advisory_lock("
                             "hashtext('qmb_saldos_diarios'), 2026"},
                {"BLOQUEADO", "hashtext('formulario_otb'), 2026"},
                {"AJENO", "hashtext('QMB_GENERAR_REIM'), 2026), pg_advisory_lock("
                          "hashtextextended('intentos_clave|DEMO|Quimbalda|CHEQUES_AUTOMATICOS', 0)"}};
  for (const auto& [usuario, claves] : ajenas) {
    auto c = como(usuario);
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->ejecutar(QStringLiteral("SELECT pg_advisory_lock(%1)").arg(QLatin1String(claves))))
        << usuario << ": " << c->ultimoError().mensaje.toStdString();
    ASSERT_TRUE(c->ejecutar("COMMIT"));
    for (const char* sql : {"SELECT 1 FROM owner_nalvo.semaforo FOR KEY SHARE",
                            "SELECT owner_nalvo.qb_tomar_semaforo('QMB_REGISTRACION_PAGADO\\2026', 5)",
                            "SELECT owner_nalvo.qb_bloquear_numeracion_otb(2026)",
                            "LOCK TABLE owner_nalvo.semaforo IN ROW SHARE MODE"}) {
      EXPECT_EQ(valor(*c, sql), "ERROR 42501") << usuario << ": " << sql;
      ASSERT_TRUE(c->ejecutar("ROLLBACK"));
    }
    ajenos.push_back(std::move(c));
  }

  auto demo = como("DEMO");
  ASSERT_TRUE(demo);
  EXPECT_FALSE(valor(*demo, "CALL owner_nalvo.Agr_o_Anul_Registracion_Pagado(2026, 3, 'T', 'P', '" + hoy + "')")
                   .startsWith("ERROR"))
      << demo->ultimoError().mensaje.toStdString();
  EXPECT_EQ(valor(*demo, "SELECT owner_nalvo.qb_nro_otb_anterior(2026) >= 0"), "t");
  EXPECT_EQ(valor(*demo, "CALL owner_nalvo.QMB_GENERAR_REIM(2026, '31/12/2026', NULL)"), "ERROR QA123");
  ASSERT_TRUE(demo->ejecutar("ROLLBACK"));
  EXPECT_EQ(probar(*demo, "cheques"), "1");
  // The cash book's merge of the daily totals still merges.
  ejecutarAdmin("INSERT INTO owner_nalvo.qmb_saldos_diarios (ejercicio, cuenta, fecha, confirmado, clase, debe, haber) "
                "VALUES (2026, 'X', '2026-03-02', true, 'X', 1, 0), (2026, 'X', '2026-03-02', true, 'X', 2, 0)");
  ASSERT_EQ(valor(*demo, "SELECT 1 FROM owner_nalvo.qmb_compactar_saldos_diarios(2026)"), "1");
  ASSERT_TRUE(demo->ejecutar("COMMIT"));
  EXPECT_EQ(escalar("SELECT count(*) || ':' || sum(debe) FROM owner_nalvo.qmb_saldos_diarios WHERE cuenta = 'X'"), "1:3");

  // Another clerk's registration of the year is waited for, then refused.
  ASSERT_FALSE(valor(*demo, "CALL owner_nalvo.Agr_o_Anul_Registracion_Pagado(2026, 3, 'T', 'P', '" + hoy + "')")
                   .startsWith("ERROR"));
  entrarComo("PARCIAL");
  pruebas::GuionInteraccion guion;
  EXPECT_FALSE(FyG_Nalvo::EjecutarSQL("CALL " + Func_NalvoOwner::CalificarConOwner("Agr_o_Anul_Registracion_Pagado(2026, 1, 'F', 'P', '") +
                                      hoy + "')"));
  EXPECT_EQ(guion->textos(), QStringList(mensaje(59)));
  ASSERT_TRUE(ConexionPrincipal->ejecutar("ROLLBACK"));
  ASSERT_TRUE(demo->ejecutar("COMMIT"));
  EXPECT_EQ(escalar("SELECT string_agg(estado, ',' ORDER BY nro_orden) FROM owner_nalvo.egresos_pagado"
                    " WHERE ejercicio = 2026 AND nro_cance IN (1, 3)"),
            "P,P");
}


// Driven by the catalogue, so a new table or view is tried without changing
// the test: a login that may only read, a blocked user and a role with no
// user row try every table lock mode and a key-share row lock on every
// table and view of the schema (work tables included), and keep what they
// got. The writer's statements then take, without waiting, the lock every
// write takes on every table he writes; his payment registration,
// transfer-order numbering, retention document generation, statement
// import, batch export and cash book go through, none stopped by the
// session's lock timeout.
TEST_F(BloqueosDeEscritores, QuienNoEscribeNoBloqueaTablasQueUsaElQueEscribe) {
  const QStringList objetos =
      escalar("SELECT string_agg(c.oid::regclass::text, ',' ORDER BY 1) FROM pg_class c"
              " WHERE c.relnamespace = 'owner_nalvo'::regnamespace AND c.relkind IN ('r', 'p', 'v', 'm')")
          .split(u',');
  ASSERT_GT(objetos.size(), 150);
  // ACCESS SHARE, which reading takes, conflicts with no statement a writer sends.
  const char* modos[] = {"ROW SHARE", "ROW EXCLUSIVE", "SHARE UPDATE EXCLUSIVE", "SHARE",
                         "SHARE ROW EXCLUSIVE", "EXCLUSIVE", "ACCESS EXCLUSIVE"};
  std::vector<std::unique_ptr<plataforma::Conexion>> ajenos;
  for (const char* usuario : {"CONSULTA", "BLOQUEADO", "AJENO"}) {
    auto c = como(usuario);
    ASSERT_TRUE(c);
    // NOWAIT covers the row locks only: a table another login locked
    // whole would hold each try for the session's bound.
    ASSERT_TRUE(c->ejecutar("SET lock_timeout = '1ms'"));
    QStringList tomados;
    for (const QString& o : objetos) {
      // A refused statement is undone alone; what the others took is held.
      valor(*c, "LOCK TABLE " + o + " IN ACCESS SHARE MODE NOWAIT");
      for (const char* modo : modos)
        if (!valor(*c, "LOCK TABLE " + o + " IN " + modo + " MODE NOWAIT").startsWith("ERROR")) tomados << o + " " + modo;
      if (!valor(*c, "SELECT 1 FROM " + o + " LIMIT 1 FOR KEY SHARE NOWAIT").startsWith("ERROR"))
        tomados << o + " FOR KEY SHARE";
    }
    EXPECT_TRUE(tomados.isEmpty()) << usuario << ": " << tomados.join(", ").toStdString();
    ajenos.push_back(std::move(c));
  }

  auto demo = como("DEMO");
  ASSERT_TRUE(demo);
  const QStringList escritas =
      valor(*demo, "SELECT string_agg(c.oid::regclass::text, ',' ORDER BY 1) FROM pg_class c"
                   " WHERE c.relnamespace = 'owner_nalvo'::regnamespace AND c.relkind IN ('r', 'p')"
                   "   AND has_table_privilege(c.oid, 'INSERT, UPDATE, DELETE')")
          .split(u',');
  ASSERT_GT(escritas.size(), 100);
  QStringList detenidas;
  for (const QString& t : escritas)
    if (valor(*demo, "LOCK TABLE " + t + " IN ROW EXCLUSIVE MODE NOWAIT").startsWith("ERROR")) detenidas << t;
  EXPECT_TRUE(detenidas.isEmpty()) << detenidas.join(", ").toStdString();
  ASSERT_TRUE(demo->ejecutar("ROLLBACK"));

  const QString hoy = escalar("SELECT to_char(current_date, 'DD/MM/YYYY')");
  const struct {
    const char* que;
    QString sql;
    const char* esperado;  // nullptr: any result but a lock's or a right's refusal
  } pasos[] = {
      {"payment registration", "CALL owner_nalvo.Agr_o_Anul_Registracion_Pagado(2026, 3, 'T', 'P', '" + hoy + "')", nullptr},
      {"transfer-order numbering", "SELECT owner_nalvo.qb_bloquear_numeracion_otb(2026)", "t"},
      {"transfer-order print rows", "INSERT INTO owner_nalvo.tmp_qmb_otb_rpt (usuario, ejercicio, nro_otb) VALUES (1, 2026, 1)",
       nullptr},
      {"retention document generation", "CALL owner_nalvo.QMB_GENERAR_REIM(2026, '31/12/2026', NULL)", "ERROR QA123"},
      {"statement import", "INSERT INTO owner_nalvo.qmb_tmp_ext_banc_imp_v3 (usuario, item, registro) VALUES (1, 1, 'x')",
       nullptr},
      {"statement import check", "CALL owner_nalvo.QMB_IMPORTAEXTRACTO_ATMP(1, NULL)", "2"},
      {"batch export", "CALL owner_nalvo.qmb_export_trans_cab(2026, 1)", nullptr},
      {"cash book", "SELECT owner_nalvo.qmb_llenar_libro_caja(1, 2026, '2026-01-01', '2026-12-31', 'N', 'S', false) > 0", "t"},
  };
  for (const auto& p : pasos) {
    const QString r = valor(*demo, p.sql);
    if (p.esperado)
      EXPECT_EQ(r, p.esperado) << p.que << ": " << demo->ultimoError().mensaje.toStdString();
    else
      // The routine's own rules (a registration already made, no batch
      // prepared) come after its locks.
      EXPECT_TRUE(r != "ERROR 55P03" && r != "ERROR 42501")
          << p.que << ": " << r.toStdString() << " " << demo->ultimoError().mensaje.toStdString();
  }
  ASSERT_TRUE(demo->ejecutar("ROLLBACK"));
  for (auto& c : ajenos) ASSERT_TRUE(c->ejecutar("ROLLBACK"));
}

// The cash book's merge of the daily totals, asked for by a user who may
// only read and left in his open transaction, makes nobody wait: it makes
// no lock row (they are made ahead), and the next session that asks merges
// or goes on.
TEST_F(BloqueosDeEscritores, LaFusionDeSaldosDeUnLectorNoDetieneElLibroCaja) {
  auto consulta = como("CONSULTA");
  ASSERT_TRUE(consulta);
  for (const char* ejercicio : {"2026", "2101"}) {
    EXPECT_EQ(valor(*consulta, QStringLiteral("SELECT 1 FROM owner_nalvo.qmb_compactar_saldos_diarios(%1)").arg(ejercicio)),
              "1");
    EXPECT_EQ(valor(*consulta, QStringLiteral("SELECT owner_nalvo.qmb_llenar_libro_caja(2, %1, '2026-01-01', '2026-12-31',"
                                              " 'N', 'S', false) >= 0").arg(ejercicio)),
              "t");
  }
  EXPECT_EQ(escalar("SELECT count(*) FROM owner_nalvo.semaforo WHERE codigo = 'QMB_SALDOS_DIARIOS\\2101'"), "0");
  auto demo = como("DEMO");
  ASSERT_TRUE(demo);
  // Nor a row of its own, still uncommitted, that a writer making the
  // year's row would wait for.
  EXPECT_EQ(valor(*demo, "SELECT owner_nalvo.qb_tomar_semaforo('QMB_SALDOS_DIARIOS\\2101', 0)"), "t");
  ASSERT_TRUE(demo->ejecutar("ROLLBACK"));
  for (const char* ejercicio : {"2026", "2101"})
    EXPECT_EQ(valor(*demo, QStringLiteral("SELECT owner_nalvo.qmb_llenar_libro_caja(1, %1, '2026-01-01', '2026-12-31',"
                                          " 'N', 'S', false) >= 0").arg(ejercicio)),
              "t")
        << ejercicio << ": " << demo->ultimoError().mensaje.toStdString();
  ASSERT_TRUE(demo->ejecutar("ROLLBACK"));
  ASSERT_TRUE(consulta->ejecutar("ROLLBACK"));
}

// What a window's opening runs (the audit dictionary's refresh, the
// receipt's parameters) writes nothing a writer waits for: every table has
// its dictionary rows before any window opens, and a login that may only
// read, calling both by hand and keeping his transaction, holds no row.
// The rows are taken away first, as on a table altered by hand or a
// parameter an administrator deleted: DEMO opening Cesionarios and a
// cancellation's receipt then goes on at once, not after the session's
// lock timeout.
TEST_F(BloqueosDeEscritores, LoQueCorreAlAbrirUnaVentanaNoDetieneAlQueEscribe) {
  EXPECT_EQ(escalar("SELECT count(*) FROM (SELECT tabla, nom_campofisico FROM owner_nalvo.qb_columnas_del_esquema(NULL)"
                    " EXCEPT SELECT tabla, nom_campofisico FROM owner_nalvo.diccionario) x"),
            "0");
  ejecutarAdmin("DELETE FROM owner_nalvo.diccionario WHERE tabla = 'CESIONARIOS';"
                "DELETE FROM owner_nalvo.config WHERE nombre_parametro = 'IMP_RECIBOS_ANULADOS'");
  const QString llamadas =
      "CALL owner_nalvo.DOV_ActDiccionario_tabla('CESIONARIOS', 'N', 'N');"
      "CALL owner_nalvo.QMB_ALTA_PARAMETRO_RECIBO('Quimbalda', 'IMP_RECIBOS_ANULADOS', 'Imprime recibos anulados (S/N)',"
      " 'N', 'S')";
  auto consulta = como("CONSULTA");
  ASSERT_TRUE(consulta);
  ASSERT_TRUE(consulta->ejecutar(llamadas)) << consulta->ultimoError().mensaje.toStdString();
  auto demo = como("DEMO");
  ASSERT_TRUE(demo);
  QElapsedTimer reloj;
  reloj.start();
  EXPECT_TRUE(demo->ejecutar(llamadas)) << demo->ultimoError().mensaje.toStdString();
  EXPECT_LT(reloj.elapsed(), 2000);
  ASSERT_TRUE(demo->ejecutar("COMMIT"));
  ASSERT_TRUE(consulta->ejecutar("ROLLBACK"));
  // The writer made the missing parameter; the reader none; the owner
  // brings a table's dictionary rows back.
  EXPECT_EQ(escalar("SELECT contenido FROM owner_nalvo.config WHERE nombre_parametro = 'IMP_RECIBOS_ANULADOS'"), "N");
  EXPECT_EQ(escalar("SELECT count(*) FROM owner_nalvo.diccionario WHERE tabla = 'CESIONARIOS'"), "0");
  ejecutarAdmin("CALL owner_nalvo.DOV_ActDiccionario_tabla('CESIONARIOS', 'N', 'N')");
  EXPECT_EQ(escalar("SELECT count(*) > 0 FROM owner_nalvo.diccionario WHERE tabla = 'CESIONARIOS'"), "t");
}

// The retention documents' generation holds the year while its clerk
// enters the generated document: a second clerk is refused at once
// (message 59), never after a wait.
TEST_F(BloqueosDeEscritores, UnaGeneracionDeREIMEnCursoRechazaALaOtraEnElActo) {
  auto primero = como("DEMO");
  ASSERT_TRUE(primero);
  ASSERT_EQ(valor(*primero, "SELECT owner_nalvo.qb_tomar_semaforo('QMB_GENERAR_REIM\\2026', 0)"), "t");
  auto segundo = como("PARCIAL");
  ASSERT_TRUE(segundo);
  auto observador = como("DEMO");
  ASSERT_TRUE(observador);
  // Watched from a third session: the refusal comes without any wait for
  // the first clerk's lock.
  const int pid = valor(*segundo, "SELECT pg_backend_pid()").toInt();
  std::atomic<bool> terminado{false};
  bool espero = false;
  std::thread vigia([&] { espero = pruebas::esperarBloqueo(*observador, pid, terminado) && !terminado; });
  const QString generacion = valor(*segundo, "CALL owner_nalvo.QMB_GENERAR_REIM(2026, '31/12/2026', NULL)");
  terminado = true;
  vigia.join();
  EXPECT_EQ(generacion, "ERROR QA125");
  EXPECT_FALSE(espero);
  EXPECT_EQ(valor(*segundo, "SELECT owner_nalvo.qb_tomar_semaforo('QMB_GENERAR_REIM\\2026', 0)"), "f");
  ASSERT_TRUE(segundo->ejecutar("ROLLBACK"));
  // The routine's own bound holds for a session with none (as psql's): a
  // few seconds, then false; the statement's limit only stops a wait with
  // no end before ctest's does.
  ASSERT_TRUE(segundo->ejecutar("SET lock_timeout = 0; SET statement_timeout = '30s'"));
  EXPECT_EQ(valor(*segundo, "SELECT owner_nalvo.qb_tomar_semaforo('QMB_GENERAR_REIM\\2026', 5)"), "f");
  ASSERT_TRUE(segundo->ejecutar("ROLLBACK; RESET lock_timeout; RESET statement_timeout"));
  ASSERT_TRUE(primero->ejecutar("ROLLBACK"));
  EXPECT_EQ(valor(*segundo, "CALL owner_nalvo.QMB_GENERAR_REIM(2026, '31/12/2026', NULL)"), "ERROR QA123");
  ASSERT_TRUE(segundo->ejecutar("ROLLBACK"));
}

}  // namespace
