#pragma once
// An income window opened from the menu with the helpers that type into its
// line dialogs as a clerk does and read what the clerk's transaction holds.

#include "income/VentanaIngreso.h"

#include "controls/numberBox.h"
#include "platform/Interaccion.h"
#include "startup/Func_NalvoGeneral.h"
#include "support/DialogoGuionado.h"
#include "treasury/income/FrmIngresosRecaudacionItems.h"
#include "treasury/income/frmIngresosRecClrItems.h"

#include <QLineEdit>
#include <QTabWidget>

namespace pruebas {

class LineasVentana : public VentanaIngreso {
 protected:
  // The next dialog opened is worked by `usuario`.
  template <class D>
  void dialogo(const std::function<void(D&)>& usuario) {
    guion->guionesModales.push_back(DialogoGuionado<D>(usuario, AlTerminar::Ocultar));
  }
  static void teclear(QWidget* control, const QString& texto) {
    control->setFocus();
    QWidget* foco = QApplication::focusWidget();
    if (!foco) {
      ADD_FAILURE() << "no widget has the focus to type " << texto.toStdString() << " in "
                    << control->objectName().toStdString();
      return;
    }
    if (auto* l = qobject_cast<QLineEdit*>(foco)) l->selectAll();
    QTest::keyClick(foco, Qt::Key_Backspace);
    QTest::keyClicks(QApplication::focusWidget(), texto);
  }
  static void enter() {
    if (QWidget* foco = QApplication::focusWidget()) QTest::keyClick(foco, Qt::Key_Return);
    else ADD_FAILURE() << "no widget has the focus for Enter";
  }
  static void pulsar(QAbstractButton* b) { b->click(); }
  // A resource line typed and saved with Enter (the save question answered yes).
  void recurso(FrmIngresosRecaudacionItems& d, const QString& codigo, const QString& importe) {
    guion->respuestasMensaje.push_back(plataforma::RespSi);
    teclear(d.Mtb(8), codigo);
    enter();
    enter();
    teclear(d.Nbx(11)->Texto(), importe);
    enter();
  }
  // What the add command gives a new document before its header is typed:
  // the year, the type, the internal number and the registration date.
  static void numeroInterno(VentanaIngresos& v) {
    v.Mtb[0]->setText(QStringLiteral("2026"));
    v.elegirCodigo(2, v.variante().tipo);
    v.Mtb[1]->setText(leer(QStringLiteral("SELECT nextval('owner_nalvo.nroorden_ingresos_seq')")));
    v.Dtb[size_t(v.variante().fechaRegistro)]->setValue(QDate(2026, 3, 2));
  }
  static void fila(QTableView* g, int f) { g->setCurrentIndex(g->model()->index(f, 0)); }
  // The header of a new DIN of kind Normal: collection point 1, Hacienda and
  // its administration department.
  static void cabeceraDIN(frmIngresosDINClearing& v) {
    v.Cbo[13]->setFocus();
    v.Cbo[13]->setCurrentIndex(0);
    QTest::keyClick(v.Cbo[13], Qt::Key_Return);
    teclear(v.Ctb[6], QStringLiteral("1"));
    teclear(v.Mtb[7], QStringLiteral("1110103000"));
    teclear(v.Mtb[8], QStringLiteral("0101"));
  }
  // The clearing tab with its grid in the focus, as the clerk leaves it
  // before adding a clearing line.
  static void enClearing(VentanaIngresos& v) {
    v.SSTab1()->setCurrentIndex(1);
    v.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&v] { return QApplication::activeWindow() == &v; }));
    v.GrillaClearing->setFocus();
  }
  // A clearing line typed in its dialog and saved.
  static void clearing(frmIngresosRecClrItems& d, const QString& codigo, const QString& importe) {
    teclear(d.Ctb(3), codigo);
    enter();
    teclear(d.Nbx(4)->Texto(), importe);
    pulsar(d.boton(BotonEstandar::CmdGrabar));
  }
  // One value as the clerk's own transaction sees it.
  static QString leer(const QString& sql) {
    return Func_NalvoGeneral::ObtenerValorSQL(sql, plataforma::Valor(QStringLiteral("<sin filas>"))).texto();
  }
  static QString lineas(const QString& tipo, long long nro) {
    return leer(QStringLiteral("SELECT string_agg(nro_orden || '|' || importe, ' / ' ORDER BY nro_orden) FROM"
                               " owner_nalvo.recursos_percibidos WHERE ejercicio=2026 AND docu_tipo='%1' AND docu_nro=%2")
                    .arg(tipo)
                    .arg(nro));
  }
  static QString clearings(const QString& orden) {
    return leer(QStringLiteral("SELECT string_agg(clering || '|' || nro_orden_cle || '|' || importe, ' / '"
                               " ORDER BY clering, nro_orden_cle) FROM owner_nalvo.qmb_clering_comp"
                               " WHERE ejercicio=2026 AND docu_nro_ing=%1")
                    .arg(orden));
  }
};

}  // namespace pruebas
