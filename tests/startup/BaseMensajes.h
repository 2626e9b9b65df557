#pragma once
// A fresh database per suite with the main connection open as DEMO, and an
// installation folder of its own with the LogsFiles folders in place.

#include "platform/Recordset.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoSeguimiento.h"
#include "startup/Globales.h"
#include "support/BaseDePruebas.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class BaseMensajes : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (pruebas::hayServidor()) base = new pruebas::BaseTemporal(QStringLiteral("mensajes"));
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
    UsuarioActual = QStringLiteral("DEMO");
    SeguimientoSQL = false;
    Func_NalvoSeguimiento::SeguimientoSQLPorUsuario = false;
    Func_NalvoSeguimiento::SeguimientoSQLExtendido = false;
    TimeoutSQL = 1000;
    ASSERT_TRUE(instalacion.isValid());
    RutaInstalacion = instalacion.path() + '/';
    for (const char* c : {"Seguimiento", "Sql", "Errores Sql", "Sql Rpt", "Errores Rpt"})
      QDir(instalacion.path()).mkpath(QStringLiteral("LogsFiles/") + c);
  }
  void TearDown() override {
    if (ConexionPrincipal) ConexionPrincipal->ejecutar(QStringLiteral("ROLLBACK"));
    SeguimientoSQL = false;
    TimeoutSQL = 0;
    for (const QString& tabla : std::as_const(cambiadas_))
      comoAdmin(QStringLiteral("DELETE FROM owner_nalvo.%1; INSERT INTO owner_nalvo.%1 SELECT * FROM public.copia_%1")
                    .arg(tabla));
    cambiadas_.clear();
  }

  // Changes the configuration as its administrator does (program users only
  // read it); `tabla` goes back to how it was when the test ends.
  void cambiarConfiguracion(const QString& tabla, const QString& sql) {
    if (!cambiadas_.contains(tabla)) {
      comoAdmin(QStringLiteral("DROP TABLE IF EXISTS public.copia_%1; CREATE TABLE public.copia_%1 AS "
                               "SELECT * FROM owner_nalvo.%1")
                    .arg(tabla));
      cambiadas_ << tabla;
    }
    comoAdmin(sql);
  }

  // Runs a statement as the administrator and commits it.
  static void comoAdmin(const QString& sql) {
    auto& adm = base->admin();
    ASSERT_TRUE(adm.ejecutar(sql)) << adm.ultimoError().mensaje.toStdString() << " en " << sql.toStdString();
    ASSERT_TRUE(adm.ejecutar(QStringLiteral("COMMIT")));
  }
  static QString leer(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<sin archivo>");
  }
  QString carpetaLogs(const QString& carpeta) const { return instalacion.path() + QStringLiteral("/LogsFiles/") + carpeta; }

  QTemporaryDir instalacion;
  QStringList cambiadas_;
  static inline pruebas::BaseTemporal* base = nullptr;
};
