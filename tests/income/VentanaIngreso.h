#pragma once
// The two income windows opened from their menu tasks as the demo user,
// with the helpers a test needs to type into them and read what they show.

#include "access/Despachador.h"
#include "access/SesionDePrueba.h"
#include "controls/ComboTextBox.h"
#include "controls/DateTimeBox.h"
#include "controls/ItemCombo.h"
#include "controls/MyTextBox.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoGeneral.h"
#include "platform/Conexion.h"
#include "forms/RegistroVentanas.h"
#include "platform/Recordset.h"
#include "support/DialogoGuionado.h"
#include "treasury/common/LanzadoresTesoreria.h"
#include "treasury/income/TareasIngresos.h"
#include "treasury/income/frmIngresosDINClearing.h"
#include "treasury/income/frmIngresosRecaudacionClearing.h"
#include "treasury/masterdata/TareasMaestros.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <type_traits>

namespace pruebas {

class VentanaIngreso : public SesionDePrueba {
 protected:
  void SetUp() override {
    SesionDePrueba::SetUp();
    if (IsSkipped()) return;
    entrarComo(QStringLiteral("DEMO"));
    TareasIngresos::RegistrarVentanas();
    // The income filter and the jurisdictions' tree of the lookups.
    TareasMaestros::RegistrarVentanas();
    Glob_QMB::RegistrarEnDespachador();
  }
  void TearDown() override {
    Despachador::OlvidarTodos();
    RegistroVentanas::Olvidar(QStringLiteral("frmIngresosDINClearing"));
    RegistroVentanas::Olvidar(QStringLiteral("frmIngresosRecaudacionClearing"));
    RegistroVentanas::Olvidar(QStringLiteral("FrmIngresosRecaudacionItems"));
    RegistroVentanas::Olvidar(QStringLiteral("frmIngresosRecClrItems"));
    SesionDePrueba::TearDown();
  }

  // Opens the window of menu task `codigo` (170 other income, 138 income
  // by collection) and lets the user work in it.
  template <class V>
  void abrir(int codigo, const std::function<void(V&)>& usuario) {
    guion->guionesModales.insert(guion->guionesModales.begin(), DialogoGuionado<V>(usuario, AlTerminar::Cerrar));
    Despachador::Despachar(codigo);
  }
  void abrirDIN(const std::function<void(frmIngresosDINClearing&)>& u) { abrir<frmIngresosDINClearing>(170, u); }
  void abrirREDO(const std::function<void(frmIngresosRecaudacionClearing&)>& u) {
    abrir<frmIngresosRecaudacionClearing>(138, u);
  }

  // Types a text into a box (emptied first) as keys, and presses Enter.
  static void escribir(controles::MyTextBox* caja, const QString& texto) {
    caja->setFocus();
    caja->setText(QString());
    QTest::keyClicks(QApplication::focusWidget(), texto);
  }
  static void escribirYEnter(controles::MyTextBox* caja, const QString& texto) {
    escribir(caja, texto);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  }
  // Shows a document by its number, as the clerk does while browsing.
  static void mostrar(VentanaIngresos& v, const QString& numero) { escribirYEnter(v.Mtb[3], numero); }

  // What the add command leaves (the window is browsing): the document
  // started, its sections closed as the start of each kind says.
  static void empezarAlta(frmIngresosDINClearing& v) {
    v.InicializarBusqueda(true);
    ASSERT_TRUE(v.cl->SetEstadoABM(kAgregando, true, true));
    v.TipoOperacion = 1;
    v.HabilitarBotonesDetalle(false, false, 1);
    v.Grilla()->setEnabled(false);
    for (int s : {0, 4, 1}) v.HabilitarSeccion(s, false, false, true);
    Func_NalvoGeneral::HabilitarControl(*v.MtbObs[18], true);
    v.AjustarTiposDeIngreso();
    Func_NalvoGeneral::DarFoco(v.Dtb[4]);
  }
  static void empezarAlta(frmIngresosRecaudacionClearing& v) {
    v.InicializarBusqueda(true);
    ASSERT_TRUE(v.cl->SetEstadoABM(kAgregando, true, true));
    v.TipoOperacion = 1;
    v.bImporto = false;
    v.Grilla()->setEnabled(false);
    v.HabilitarSeccion(1, false, false, true);
    v.EntradaEnSeccion(3, true, true);
    Func_NalvoGeneral::HabilitarControl(*v.MtbObs[14], true);
  }
  // What the modify command leaves on the shown document.
  template <class V>
  static void empezarModificacion(V& v) {
    ASSERT_TRUE(v.cl->SetEstadoABM(kModificando, true, true));
    v.TipoOperacion = 2;
    for (int d : {0, 1, 2}) v.HabilitarBotonesDetalle(false, false, d);
  }
  template <class V>
  static void terminarEdicion(V& v) { terminarAlta(v); }
  // What cancelling an add leaves: browsing, nothing written.
  template <class V>
  static void terminarAlta(V& v) {
    v.cl->sesion().ejecutar(QStringLiteral("ROLLBACK"));
    v.cl->SetEstadoABM(kBuscando, true, true);
    v.InicializarBusqueda(true);
    for (int d : {0, 1, 2}) v.HabilitarBotonesDetalle(true, true, d);
    v.HabilitarSeccion(0, true, false, true);
    if constexpr (std::is_same_v<V, frmIngresosDINClearing>) v.AjustarTiposDeIngreso();
  }

  static int filas(QTableView* g) { return g->model() ? g->model()->rowCount() : 0; }
  static QString celda(QTableView* g, int fila, int columna) {
    return g->model()->index(fila, columna).data().toString();
  }
  // The visible column titles of a grid, in order.
  static QStringList titulos(QTableView* g) {
    QStringList t;
    if (!g->model()) return t;
    for (int i = 0; i < g->model()->columnCount(); ++i)
      if (!g->isColumnHidden(i)) t << g->model()->headerData(i, Qt::Horizontal).toString();
    return t;
  }
  static QString codigo(QComboBox* c) { return c->currentIndex() < 0 ? QString() : c->currentData().toString(); }
  static QStringList items(QComboBox* c) {
    QStringList t;
    for (int i = 0; i < c->count(); ++i) t << c->itemText(i).trimmed();
    return t;
  }
  static bool activo(QAbstractButton* b) { return b && b->isEnabled(); }

  // A change to the suite's database, committed.
  static void admin(const QString& sql) { ejecutarAdmin(sql); }
  // Today is a working day of the year's calendar, whatever day the tests
  // run: what is dated today is accepted.
  static void hoyHabil() {
    admin(QStringLiteral(
        "UPDATE owner_nalvo.lup_calendario SET estado='H', bloqueado='N' WHERE fech_calenda=current_date;"
        "INSERT INTO owner_nalvo.lup_calendario (ejercicio, fech_calenda, estado, bloqueado, prorroga, debitos,"
        " creditos, saldo_caja, ingr_quimb, nro_planilla, estado_caja, descripcion)"
        " SELECT 2026, current_date, 'H', 'N', 'N', 0, 0, 0, 'N', 0, NULL, 'Hoy' WHERE NOT EXISTS"
        " (SELECT 1 FROM owner_nalvo.lup_calendario WHERE ejercicio=2026 AND fech_calenda=current_date)"));
  }

  GuionInteraccion guion;
};

}  // namespace pruebas
