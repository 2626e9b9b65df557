#pragma once
// The report runner's tests: the test templates copied into an installation
// folder of the suite's own, the municipality's name, windows with the
// buttons the runner disables and gives back, and the texts of the logs.

#include "controls/frmListaDual.h"
#include "platform/Formularios.h"
#include "platform/informes/MotorInforme.h"
#include "platform_informes/ApoyoInformes.h"
#include "reports/Func_NalvoImpresion.h"
#include "startup/BaseMensajes.h"

#include <QDialog>
#include <QDirIterator>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <map>

namespace pruebas {

// A window with the standard buttons the runner knows.
struct Ventana {
  QWidget w;
  std::map<QString, QPushButton*> botones;
  Ventana(const QString& nombre, const QStringList& conBotones) {
    w.setObjectName(nombre);
    for (const QString& b : conBotones) {
      botones[b] = new QPushButton(&w);
      botones[b]->setObjectName(b);
    }
    plataforma::registrarFormulario(w);
  }
  bool habilitado(const QString& b) { return botones.at(b)->isEnabled(); }
};

inline QString textoCarpeta(const QString& carpeta) {
  QString t;
  QDirIterator it(carpeta, QDir::Files);
  while (it.hasNext()) {
    QFile f(it.next());
    if (f.open(QIODevice::ReadOnly)) t += QString::fromUtf8(f.readAll());
  }
  return t;
}

// The answer of the secondary-order chooser: the first field offered moves
// to the chosen ones, and the chooser is accepted.
inline int elegirPrimeroDeLaListaDual(QDialog& d) {
  auto& lista = static_cast<controles::frmListaDual&>(d);
  d.show();
  lista.ListaDesde->setCurrentRow(0);
  QTest::mouseClick(lista.CmdEnviar[0], Qt::LeftButton);
  QTest::mouseClick(lista.ComAceptar, Qt::LeftButton);
  return d.result();
}

class BaseInformes : public BaseMensajes {
 protected:
  void SetUp() override {
    BaseMensajes::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    copiarArbol(qEnvironmentVariable("QB_RAIZ") + QStringLiteral("/tests/reports/plantillas"), instalacion.path());
    RptOrganismo = QStringLiteral("Municipalidad de");
    RptNombreOrg = QStringLiteral("Villa O'Brien");
  }
  QStringList formulas() {
    QStringList l;
    for (int i = 0; i < Func_NalvoImpresion::ContadorFormulas(); ++i) l << Func_NalvoImpresion::RptActivo().formula(i);
    return l;
  }
};

}  // namespace pruebas
