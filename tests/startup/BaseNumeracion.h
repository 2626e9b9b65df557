#pragma once
// The message suites' database and installation folder, plus a second
// workstation's connection for the lock and numbering routines.

#include "BaseMensajes.h"
#include "startup/FyG_Nalvo.h"

class BaseNumeracion : public BaseMensajes {
 protected:
  void SetUp() override {
    BaseMensajes::SetUp();
    if (HasFatalFailure()) return;
    otra = base->conectar(QStringLiteral("DEMO"), QStringLiteral("#demoomed"));
    ASSERT_TRUE(otra);
  }
  void TearDown() override {
    BaseMensajes::TearDown();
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
};
