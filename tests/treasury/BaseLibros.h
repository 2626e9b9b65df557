#pragma once
// The treasury books' and reconciliation reports' tests: the program's own
// templates in the suite's installation, the listings' windows and the
// treasury's launchers registered, the demo's working year and user, and
// the pieces every test of a printed book reads back.

#include "reports/BaseInformes.h"

#include "access/Despachador.h"
#include "platform/Decimal.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Globales.h"
#include "treasury/common/LanzadoresTesoreria.h"
#include "treasury/listings/TareasListados.h"

#include <QCheckBox>
#include <QTest>

namespace pruebas {

class BaseLibros : public BaseInformes {
 protected:
  void SetUp() override {
    BaseInformes::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    copiarArbol(qEnvironmentVariable("QB_RAIZ") + QStringLiteral("/reports"), instalacion.path());
    registrarVentanas();
    Glob_QMB::RegistrarEnDespachador();
    EjercicioActual = 2026;
    CodUsuario = 1;
  }
  void TearDown() override {
    Despachador::OlvidarTodos();
    BaseInformes::TearDown();
  }
  // The windows the tests open by name (a fixture that forgets them
  // afterwards registers only its own).
  virtual void registrarVentanas() { TareasListados::RegistrarVentanas(); }
  static QString sql(const QString& s) { return Func_NalvoGeneral::ObtenerValorSQL(s).texto(); }
  static plataforma::Decimal dec(const QString& s) { return plataforma::Decimal::desdeTextoOCero(s); }
  // An amount as the reports print it ("1.234,50", "-0,75").
  static plataforma::Decimal importePdf(QString texto) { return dec(texto.remove(u'.').replace(u',', u'.')); }
  // A second clerk's own connection (CAJERO), leaving the session as it
  // was; his user code.
  static QString conectarCajero(std::unique_ptr<plataforma::Conexion>& otra) {
    const QString usuario = UsuarioActual, clave = ContraseniaBase;
    const bool conectado = Func_NalvoGeneral::ConectarBase(otra, "CAJERO", "cajero");
    UsuarioActual = usuario;
    ContraseniaBase = clave;
    EXPECT_TRUE(conectado);
    return conectado ? sql(QStringLiteral("SELECT cod_usuario FROM owner_nalvo.usuarios WHERE usuario = 'CAJERO'"))
                     : QString();
  }
  static void tildar(QCheckBox* c) { QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(5, c->height() / 2)); }
  // The preview's answer: the report saved where the test reads it.
  static std::function<int(QDialog&)> guardarVista(const QString& pdf) {
    return [pdf](QDialog&) {
      EXPECT_TRUE(Func_NalvoImpresion::RptActivo().exportarPdf(pdf))
          << Func_NalvoImpresion::RptActivo().error().texto().toStdString();
      return int(QDialog::Accepted);
    };
  }
};

}  // namespace pruebas
