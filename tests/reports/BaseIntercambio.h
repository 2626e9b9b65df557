#pragma once
// The exchange tests' fixture: the main connection as DEMO (user 1) and a
// workstation folder. Exchange files travel through the connection.

#include "startup/BaseMensajes.h"

#include <QDir>
#include <QTemporaryDir>

class BaseIntercambio : public BaseMensajes {
 protected:
  void SetUp() override {
    BaseMensajes::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    CodUsuario = 1;
    ASSERT_TRUE(raiz.isValid());
    QDir(raiz.path()).mkpath(QStringLiteral("puesto"));
  }
  QString puesto() const { return raiz.path() + QStringLiteral("/puesto/"); }

  // The demo's transfer-order batches were issued the day the demo was
  // loaded; the bank files under exportaciones/ hold the issue dates they
  // were written with, which this test's transaction gives them back.
  static void fijarEmisionLotesDemo() {
    ASSERT_TRUE(ConexionPrincipal->ejecutar(
        QStringLiteral("UPDATE owner_nalvo.formulario_otb f SET fecha_emision = d.fecha::timestamp"
                       "  FROM (VALUES (1, '2026-01-14'), (2, '2026-01-16'), (3, '2026-01-20'), (4, '2026-02-13'),"
                       "               (5, '2026-02-16'), (6, '2026-02-17'), (7, '2026-02-18'), (8, '2026-02-19'),"
                       "               (9, '2026-02-20')) d (nro, fecha)"
                       " WHERE f.ejercicio = 2026 AND f.nro_otb = d.nro")))
        << ConexionPrincipal->ultimoError().mensaje.toStdString();
  }

  QTemporaryDir raiz;
};
