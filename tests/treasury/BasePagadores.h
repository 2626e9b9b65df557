#pragma once
// The payee windows opened from the menu of the demo municipality as DEMO
// and driven as a clerk drives them: keys typed into the focused box,
// buttons clicked, scripted answers to the questions and modal windows.

#include "access/Despachador.h"
#include "access/SesionDePrueba.h"
#include "controls/ComboTextBox.h"
#include "controls/DateTimeBox.h"
#include "controls/MyTextBox.h"
#include "controls/numberBox.h"
#include "forms/ClaseForm.h"
#include "forms/frmSeleccion.h"
#include "lookups/Func_NalvoInvocaciones.h"
#include "startup/Globales.h"
#include "treasury/listings/TareasListados.h"
#include "treasury/payees/TareasBeneficiarios.h"
#include "treasury/payees/VentanaPagador.h"
#include "treasury/payees/frmFechaMotivosBaja.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QTabWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace pruebas {

using B = BotonEstandar;

class BasePagadores : public SesionDePrueba {
 protected:
  void SetUp() override {
    SesionDePrueba::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    conectarComo(QStringLiteral("DEMO"));
    UsuarioActual = QStringLiteral("DEMO");
    EjercicioActual = 2026;
    // The installation with the program's report templates.
    ASSERT_TRUE(instalacion.isValid());
    RutaInstalacion = instalacion.path() + '/';
    for (const char* c : {"Seguimiento", "Sql", "Errores Sql", "Sql Rpt", "Errores Rpt"})
      QDir(instalacion.path()).mkpath(QStringLiteral("LogsFiles/") + c);
    const QString origen = qEnvironmentVariable("QB_RAIZ") + QStringLiteral("/reports");
    QDirIterator it(origen, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString f = it.next();
      const QString d = instalacion.path() + f.mid(origen.size());
      QDir().mkpath(QFileInfo(d).path());
      QFile::copy(f, d);
    }
    TareasBeneficiarios::RegistrarVentanas();
    TareasListados::RegistrarVentanas();
    Func_NalvoInvocaciones::RegistrarEnDespachador();
  }
  void TearDown() override {
    Despachador::OlvidarTodos();
    SesionDePrueba::TearDown();
  }

  // Opens the task of menu code `codigo` and lets the clerk work in it.
  template <class V>
  void abrir(int codigo, std::function<void(V&)> usuario) {
    bool abierta = false;
    guion->guionesModales.push_back([&abierta, usuario](QDialog& d) {
      auto* v = qobject_cast<V*>(&d);
      EXPECT_TRUE(v) << d.objectName().toStdString();
      if (!v) return 0;
      abierta = true;
      v->show();
      v->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(v));
      usuario(*v);
      if (v->isVisible() && v->boton(B::CmdCerrar)->isEnabled()) QTest::mouseClick(v->boton(B::CmdCerrar), Qt::LeftButton);
      return 0;
    });
    Despachador::Despachar(codigo);
    EXPECT_TRUE(abierta) << "the window of menu code " << codigo << " did not open: "
                         << guion->textos().join('|').toStdString();
  }

  // What the clerk does: type into a box (focusing it first, as a click
  // would), press keys and click buttons.
  static void escribir(QWidget* caja, const QString& texto) {
    caja->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(QApplication::focusWidget(), texto);
  }
  static void tecla(Qt::Key k, Qt::KeyboardModifiers m = {}) {
    QTest::keyClick(QApplication::focusWidget(), k, m);
  }
  // A code typed into a header box and Enter.
  static void codigo(VentanaPagador& v, int indice, const QString& texto) { codigoEn(v.Mtb.value(indice), texto); }
  static void codigoEn(controles::MyTextBox* caja, const QString& texto) {
    caja->setFocus();
    QApplication::processEvents();
    for (int i = caja->Text().size(); i > 0; --i) tecla(Qt::Key_Backspace);
    QTest::keyClicks(QApplication::focusWidget(), texto);
    tecla(Qt::Key_Return);
  }
  static void pulsar(VentanaABM& v, B b) {
    ASSERT_TRUE(v.boton(b)) << nombreBoton(b);
    QTest::mouseClick(v.boton(b), Qt::LeftButton);
  }
  static bool habilitado(VentanaABM& v, B b) { return v.boton(b)->isEnabled(); }
  static bool tieneFoco(QWidget* w) {
    QWidget* f = QApplication::focusWidget();
    return f && (f == w || w->isAncestorOf(f));
  }
  static QString lista(QComboBox* c) { return c->currentText(); }

  // The answer of the deactivation dialog: a reason typed, then Aceptar;
  // `fecha` receives the date the dialog proposed.
  static std::function<int(QDialog&)> bajaCon(const QString& motivo, QDate* fecha = nullptr) {
    return [motivo, fecha](QDialog& d) {
      auto& dlg = static_cast<frmFechaMotivosBaja&>(d);
      dlg.show();
      if (fecha) *fecha = dlg.Dtb->Value().value_or(QDate());
      escribir(dlg.Ctb->Texto(), motivo);
      QTest::mouseClick(dlg.boton(B::CmdAceptar), Qt::LeftButton);
      return 1;
    };
  }
  // The answer of a pick list: the row whose first column is `codigo`
  // (none: Esc). `filas` receives the first column of every row.
  static std::function<int(QDialog&)> elegir(const QString& codigo, QStringList* filas = nullptr) {
    return [codigo, filas](QDialog& d) {
      auto& v = static_cast<frmSeleccion&>(d);
      v.show();
      QTableView* g = v.Grilla();
      QStringList primera;
      for (int i = 0; g->model() && i < g->model()->rowCount(); ++i)
        primera << g->model()->index(i, 0).data().toString().trimmed();
      if (filas) *filas = primera;
      g->setFocus();
      if (codigo.isEmpty() || !primera.contains(codigo)) {
        QTest::keyClick(g, Qt::Key_Escape);
      } else {
        g->setCurrentIndex(g->model()->index(int(primera.indexOf(codigo)), 0));
        QTest::keyClick(g, Qt::Key_Return);
      }
      return d.result();
    };
  }

  // The columns of one payee row joined by "|", as the database holds them.
  static QString filaDe(const QString& tabla, const QString& clave, const QString& codigo, const QString& columnas) {
    return escalar(QStringLiteral("SELECT concat_ws('|', %1) FROM owner_nalvo.%2 WHERE %3=%4")
                       .arg(columnas, tabla, clave, codigo));
  }
  // The next number of a payee numbering domain.
  static QString valorDominio(const QString& dominio) {
    return escalar(QStringLiteral("SELECT valor FROM owner_nalvo.secuencias WHERE dominio='%1'").arg(dominio));
  }

  // Whether another workstation can take the rows at once: nobody holds them.
  bool libres(const QString& tabla, const QString& condicion) {
    auto otra = base->conectar(QStringLiteral("DEMO"), claveBase(QStringLiteral("DEMO")));
    const bool ok = otra->ejecutar(QStringLiteral("SELECT * FROM owner_nalvo.%1 WHERE %2 FOR UPDATE NOWAIT")
                                       .arg(tabla, condicion));
    otra->ejecutar(QStringLiteral("ROLLBACK"));
    return ok;
  }

  GuionInteraccion guion;
  QTemporaryDir instalacion;
};

}  // namespace pruebas
