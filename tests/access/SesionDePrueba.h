#pragma once
// A database copied from the demo for the whole suite, and the program's
// three connections opened as a demo user, as the start-up leaves them.

#include "startup/Func_NalvoGeneral.h"
#include "startup/Globales.h"
#include "support/BaseDePruebas.h"

#include <gtest/gtest.h>

namespace pruebas {

// The password the database knows for a demo user, whose typed one is its
// name in lower case.
inline QString claveBase(const QString& usuario) {
  QString alReves = usuario.toLower();
  std::reverse(alReves.begin(), alReves.end());
  return '#' + usuario.toLower() + alReves;
}

class SesionDePrueba : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (hayServidor()) base = new BaseTemporal(QStringLiteral("acceso"));
  }
  static void TearDownTestSuite() {
    cerrarConexiones();
    delete base;
    base = nullptr;
  }
  void SetUp() override { QB_REQUIERE_SERVIDOR(); }
  void TearDown() override {
    otras.clear();
    cerrarConexiones();
  }

  static void cerrarConexiones() {
    ConexionPrincipal.reset();
    ConexionAuditoria.reset();
    ConexionAuxiliar.reset();
  }

  // Opens the three connections as `usuario` (typed password: the name in
  // lower case) with the owner already resolved.
  void conectarComo(const QString& usuario) {
    GuionInteraccion g;
    const QString clave = usuario.toLower();
    ASSERT_TRUE(Func_NalvoGeneral::ConectarBase(ConexionPrincipal, usuario, clave) &&
                Func_NalvoGeneral::ConectarBase(ConexionAuditoria, usuario, clave) &&
                Func_NalvoGeneral::ConectarBase(ConexionAuxiliar, usuario, clave))
        << g->textos().join('|').toStdString();
    OwnerBase = QStringLiteral("OWNER_NALVO");
    UsuarioWindows = QStringLiteral("operador");
  }

  // Connected as `usuario` with the globals the start leaves for him: his
  // name, his numeric code and the working fiscal year.
  void entrarComo(const QString& usuario, int ejercicio = 2026) {
    conectarComo(usuario);
    UsuarioActual = usuario;
    EjercicioActual = ejercicio;
    CodUsuario = escalar(QStringLiteral("SELECT cod_usuario FROM owner_nalvo.usuarios WHERE usuario='%1'").arg(usuario))
                     .toInt();
  }

  // One value read as the administrator (what the database really holds).
  static QString escalar(const QString& sql) {
    std::shared_ptr<plataforma::ResultadoSQL> r;
    auto& adm = base->admin();
    if (!adm.ejecutar(sql, &r)) return QStringLiteral("ERROR: ") + adm.ultimoError().mensaje;
    if (!r || r->filas() == 0) return QStringLiteral("<sin filas>");
    return r->esNulo(0, 0) ? QStringLiteral("<null>") : r->texto(0, 0);
  }
  static void ejecutarAdmin(const QString& sql) {
    auto& adm = base->admin();
    ASSERT_TRUE(adm.ejecutar(sql) && adm.ejecutar(QStringLiteral("COMMIT"))) << adm.ultimoError().mensaje.toStdString();
  }
  // The text of a numbered message as the message table holds it.
  static QString mensaje(int codigo) {
    return escalar(QStringLiteral("SELECT mensaje FROM owner_nalvo.errores_vb WHERE codigo_error=") +
                   QString::number(codigo));
  }

  // A session of another run of a program of the family, as `usuario`, seen
  // from `computadora`; it lives until the test ends.
  plataforma::Conexion& abrirOtra(const QString& computadora, const QString& programa = QStringLiteral("Quimbalda"),
                                  const QString& usuario = QStringLiteral("DEMO")) {
    auto c = std::make_unique<plataforma::Conexion>();
    plataforma::ParametrosConexion p;
    p.usuario = usuario;
    p.clave = claveBase(usuario);
    p.aplicacion = programa + '|' + computadora + QStringLiteral("|juan|") + QString::number(900000 + int(otras.size()));
    EXPECT_TRUE(c->abrir(p)) << c->ultimoError().mensaje.toStdString();
    otras.push_back(std::move(c));
    return *otras.back();
  }

  static inline BaseTemporal* base = nullptr;
  std::vector<std::unique_ptr<plataforma::Conexion>> otras;
};

}  // namespace pruebas
