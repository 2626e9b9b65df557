#pragma once
// The demo's treasury workstation with its three connections: DEMO on the
// main and the auxiliary connection (where the backup copies of a
// cancellation are committed), and a second workstation of the same user
// for the cases of two sessions at once. Every test ends by rolling back
// all three and emptying the user's backup rows.

#include "BaseTesoreriaComun.h"
#include "startup/FyG_Nalvo.h"

#include <memory>
#include <utility>

namespace pruebas {

class SesionTesoreria : public BaseTesoreriaComun {
 protected:
  static void TearDownTestSuite() {
    otra.reset();
    BaseTesoreriaComun::TearDownTestSuite();
  }
  void SetUp() override {
    BaseTesoreriaComun::SetUp();
    if (HasFatalFailure()) return;
    GuionInteraccion g;
    for (auto* c : {&ConexionAuxiliar, &otra}) {
      if (!*c || !(*c)->abierta()) {
        ASSERT_TRUE(Func_NalvoGeneral::ConectarBase(*c, "DEMO", "demo"));
      }
    }
  }
  void TearDown() override {
    BaseTesoreriaComun::TearDown();
    if (otra) otra->ejecutar(QStringLiteral("ROLLBACK"));
    if (ConexionAuxiliar) {
      ConexionAuxiliar->ejecutar(QStringLiteral("ROLLBACK"));
      ConexionAuxiliar->ejecutar(QStringLiteral("DELETE FROM owner_nalvo.tmp_qmb_comprobantes"));
      ConexionAuxiliar->ejecutar(QStringLiteral("DELETE FROM owner_nalvo.tmp_qmb_nros_comprob"));
      ConexionAuxiliar->ejecutar(QStringLiteral("COMMIT"));
    }
  }

  // The program works on the other workstation's connection while it lives.
  struct EnLaOtraSesion {
    EnLaOtraSesion() { std::swap(ConexionPrincipal, otra); }
    ~EnLaOtraSesion() { std::swap(ConexionPrincipal, otra); }
  };

  // A scalar query on a connection (the main one by default).
  static QString valor(const QString& sql, plataforma::Conexion* c = nullptr) {
    return valorSQL(c ? *c : *ConexionPrincipal, sql);
  }
  static QString filas(const QString& sql) { return filasSQL(*ConexionPrincipal, sql); }
  static void sql(const QString& texto, plataforma::Conexion* c = nullptr) {
    ASSERT_TRUE(FyG_Nalvo::EjecutarSQL(texto, true, std::nullopt, c)) << texto.toStdString();
  }

  static inline std::unique_ptr<plataforma::Conexion> otra;
};

}  // namespace pruebas
