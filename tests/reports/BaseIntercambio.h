#pragma once
// The exchange tests' fixture: the main connection as DEMO (user 1), a
// workstation folder and the server's import and export folders, which
// CONFIG points at while the test runs.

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
    for (const QString& c : {QStringLiteral("importacion"), QStringLiteral("exportacion"), QStringLiteral("puesto")})
      QDir(raiz.path()).mkpath(c);
    // The database server works under an account of its own.
    for (const QString& c : {QString(), QStringLiteral("/importacion"), QStringLiteral("/exportacion")})
      QFile::setPermissions(raiz.path() + c, QFileDevice::Permissions(0x7777));
    cambiarConfiguracion(QStringLiteral("config"),
                         QStringLiteral("UPDATE owner_nalvo.config SET contenido = '%1/importacion' "
                                        "WHERE nombre_parametro = 'PATH_IMP_NALVO';"
                                        "UPDATE owner_nalvo.config SET contenido = '%1/exportacion/' "
                                        "WHERE nombre_parametro = 'PATH_EXP_NALVO'")
                             .arg(raiz.path()));
  }
  QString puesto() const { return raiz.path() + QStringLiteral("/puesto/"); }

  QTemporaryDir raiz;
};
