/*
 * Gives a whole suite one temporary database and one main connection, reused from test to test.
 * SetUp puts the session globals back to known values and TearDown rolls back what the test left
 * uncommitted. Rows written through admin() are committed, so that rollback keeps them and the
 * test that adds them has to remove them.
 */
#pragma once
// A copy of the demo municipality for the suite, the main connection opened
// as DEMO working in 2026, and the administrator's connection for fixtures.

#include "platform/Recordset.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoSeguimiento.h"
#include "startup/Globales.h"
#include "support/BaseDePruebas.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace pruebas {

class BaseTesoreriaComun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (hayServidor()) base = new BaseTemporal(QStringLiteral("tesoreria_comun"));
  }
  static void TearDownTestSuite() {
    // The global connections go before base, so neither outlives the database object.
    ConexionPrincipal.reset();
    ConexionAuxiliar.reset();
    delete base;
    base = nullptr;
  }
  void SetUp() override {
    QB_REQUIERE_SERVIDOR();
    GuionInteraccion g;
    if (!ConexionPrincipal || !ConexionPrincipal->abierta()) {
      ASSERT_TRUE(Func_NalvoGeneral::ConectarBase(ConexionPrincipal, "DEMO", "demo"));
    }
    OwnerBase = QStringLiteral("OWNER_NALVO");
    UsuarioActual = QStringLiteral("DEMO");
    CodUsuario = 1;
    EjercicioActual = 2026;
    SeguimientoSQL = false;
    Func_NalvoSeguimiento::SeguimientoSQLPorUsuario = false;
    ASSERT_TRUE(instalacion().isValid());
    RutaInstalacion = instalacion().path() + '/';
    for (const char* c : {"Seguimiento", "Sql", "Errores Sql"})
      QDir(instalacion().path()).mkpath(QStringLiteral("LogsFiles/") + c);
  }
  void TearDown() override {
    if (ConexionPrincipal) ConexionPrincipal->ejecutar(QStringLiteral("ROLLBACK"));
  }

  // Statements run and committed as the administrator (fixtures).
  static void admin(const QString& sql) {
    // COMMIT runs only if the statement succeeded. A failed ASSERT returns from this helper alone;
    // the caller goes on.
    auto& a = base->admin();
    ASSERT_TRUE(a.ejecutar(sql) && a.ejecutar(QStringLiteral("COMMIT"))) << a.ultimoError().mensaje.toStdString();
  }

  static QTemporaryDir& instalacion() {
    // Created on first use and shared by every later test in the process.
    static QTemporaryDir d;
    return d;
  }
  static inline BaseTemporal* base = nullptr;
};

}  // namespace pruebas
