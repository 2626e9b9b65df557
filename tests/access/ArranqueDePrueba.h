#pragma once
// The program started as the family's launcher would, each test on a fresh
// copy of the demo database.

#include "access/PasosAcceso.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Globales.h"
#include "startup/NalvoMain.h"
#include "SesionDePrueba.h"

#include <QTemporaryDir>

namespace pruebas {

class ArranqueDePrueba : public SesionDePrueba {
 protected:
  static void SetUpTestSuite() {}
  static void TearDownTestSuite() {}
  void SetUp() override {
    SesionDePrueba::SetUp();
    if (HasFatalFailure()) return;
    qputenv("QB_CANDADO", (carpeta().path() + "/candado.lock").toUtf8());
    base = new BaseTemporal(QStringLiteral("arranque"));
    Acceso::RegistrarPasosInicio();
    OwnerBase.clear();
    CodUsuario = 0;
  }
  void TearDown() override {
    SesionDePrueba::TearDown();
    delete base;
    base = nullptr;
    qunsetenv("QB_CANDADO");
  }

  // The four words of a demo user (typed password: the name in lower case).
  NalvoMain::Arranque iniciar(const QString& usuario) {
    Func_NalvoGeneral::FijarLineaDeComandos(usuario + " " + usuario.toLower() + " " + carpeta().path() + "/ 1.0.0");
    return NalvoMain::Main();
  }

  // The installation folder; it outlives the single-copy lock the start-up keeps.
  static QTemporaryDir& carpeta() {
    static QTemporaryDir c;
    return c;
  }
};

}  // namespace pruebas
