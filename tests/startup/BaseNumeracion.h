#pragma once
// A fresh database per suite with the main connection open as DEMO, a
// second workstation's connection, and the two messages the lock and
// numbering routines show.

#include "platform/Recordset.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "support/BaseDePruebas.h"

#include <gtest/gtest.h>

class BaseNumeracion : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!pruebas::hayServidor()) return;
    base = new pruebas::BaseTemporal(QStringLiteral("numeracion"));
    auto& adm = base->admin();
    ASSERT_TRUE(adm.ejecutar(
        "INSERT INTO owner_nalvo.errores_vb (codigo_error, mensaje, titulo) VALUES "
        "(59, 'Los datos están siendo actualizados por otro usuario. Intente más tarde.', 'Aviso'), "
        "(5, 'Nombre de columna inválido.', 'Error') ON CONFLICT DO NOTHING"));
    ASSERT_TRUE(adm.ejecutar("COMMIT"));
  }
  static void TearDownTestSuite() {
    ConexionPrincipal.reset();
    delete base;
    base = nullptr;
  }
  void SetUp() override {
    QB_REQUIERE_SERVIDOR();
    if (!ConexionPrincipal || !ConexionPrincipal->abierta()) {
      pruebas::GuionInteraccion g;
      ASSERT_TRUE(Func_NalvoGeneral::ConectarBase(ConexionPrincipal, "DEMO", "demo"));
    }
    OwnerBase = QStringLiteral("OWNER_NALVO");
    otra = base->conectar(QStringLiteral("DEMO"), QStringLiteral("#demoomed"));
    ASSERT_TRUE(otra);
  }
  void TearDown() override {
    // Each test starts from the template's rows as they were committed.
    if (ConexionPrincipal) ConexionPrincipal->ejecutar(QStringLiteral("ROLLBACK"));
    otra.reset();
  }

  // First field of the first row, read on `c` (the administrator's by default).
  static QString valor(const QString& sql, plataforma::Conexion* c = nullptr) {
    plataforma::Recordset rs;
    if (!rs.abrir(c ? *c : base->admin(), sql)) return QStringLiteral("<error>");
    return rs.Eof() ? QStringLiteral("<nada>") : rs.campo(0).texto();
  }
  static QString mensajeDeTabla(int codigo) {
    return valor(QStringLiteral("SELECT mensaje FROM owner_nalvo.errores_vb WHERE codigo_error = %1").arg(codigo));
  }
  // The value of a domain as another session sees it once committed.
  static QString valorDominio(const QString& dominio) {
    return valor(QStringLiteral("SELECT valor FROM owner_nalvo.secuencias WHERE dominio = '%1'").arg(dominio));
  }

  std::unique_ptr<plataforma::Conexion> otra;
  static inline pruebas::BaseTemporal* base = nullptr;
};
