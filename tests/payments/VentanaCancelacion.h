#pragma once
// The cancellation window opened from its menu task as the demo user, with
// the helpers a test needs to type into it and read what it shows.

#include "access/Despachador.h"
#include "access/SesionDePrueba.h"
#include "controls/DateTimeBox.h"
#include "controls/MyTextBox.h"
#include "controls/numberBox.h"
#include "forms/ClaseForm.h"
#include "forms/RegistroVentanas.h"
#include "platform/Recordset.h"
#include "support/DialogoGuionado.h"
#include "treasury/common/LanzadoresTesoreria.h"
#include "treasury/payments/TareasPagos.h"
#include "treasury/payments/frmCancelOrdenPago.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QTableView>
#include <QTest>

namespace pruebas {

class VentanaCancelacion : public SesionDePrueba {
 protected:
  void SetUp() override {
    SesionDePrueba::SetUp();
    if (IsSkipped()) return;
    conectarComo(QStringLiteral("DEMO"));
    UsuarioActual = QStringLiteral("DEMO");
    CodUsuario = 1;
    EjercicioActual = 2026;
    TareasPagos::RegistrarVentanas();
    Glob_QMB::RegistrarEnDespachador();
  }
  void TearDown() override {
    Despachador::OlvidarTodos();
    RegistroVentanas::Olvidar(QStringLiteral("frmCancelOrdenPago"));
    SesionDePrueba::TearDown();
  }

  // Opens the window from menu task `codigo` and lets the user work in it.
  void abrir(const std::function<void(frmCancelOrdenPago&)>& usuario, int codigo = 171, bool anidada = false) {
    // The launchers give the window the first loaded window as parent,
    // which in a nested run is the outer one: it waits for this one.
    guion->guionesModales.insert(guion->guionesModales.begin(),
                                 DialogoGuionado<frmCancelOrdenPago>(usuario, AlTerminar::Cerrar));
    // A window opened from inside another one (a second user's program)
    // goes to the launcher directly: the dispatcher runs one task at a time.
    if (anidada)
      Glob_QMB::Lanzar(Glob_QMB::DescribirCancelacion(QStringLiteral("AbrirCancelacionOrdenPago"),
                                                      QStringLiteral("CANCELACION_ORDEN_PAGO"), QStringLiteral("0"),
                                                      QStringLiteral("0")));
    else Despachador::Despachar(codigo);
  }
  // Types a text into a box and presses Enter there.
  static void escribirYEnter(controles::MyTextBox* caja, const QString& texto) {
    caja->setFocus();
    caja->setText(QString());
    QWidget* foco = QApplication::focusWidget();
    QTest::keyClicks(foco, texto);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  }
  static int filas(QTableView* g) { return g->model() ? g->model()->rowCount() : 0; }
  static QString celda(QTableView* g, int fila, int columna) {
    return g->model()->index(fila, columna).data().toString();
  }
  static QString codigoCombo(QComboBox* c) { return c->currentIndex() < 0 ? QString() : c->currentData().toString(); }
  static QString fecha(controles::DateTimeBox* d) {
    return d->Value() ? d->Value()->toString(QStringLiteral("dd/MM/yyyy")) : QString();
  }
  static QString importe(controles::numberBox* n) { return n->Text(); }

  GuionInteraccion guion;
};

}  // namespace pruebas
