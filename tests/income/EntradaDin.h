#pragma once
// The DIN of a cancellation entered in its window as the clerk does it: the
// header, resource lines of the internal-debt item and cash clearing lines,
// each typed in its dialog. For the tests that open the window from a
// payment-order or a devolution cancellation.

#include "controls/ComboTextBox.h"
#include "controls/MyTextBox.h"
#include "controls/numberBox.h"
#include "platform/Interaccion.h"
#include "support/DialogoGuionado.h"
#include "treasury/income/FrmIngresosRecaudacionItems.h"
#include "treasury/income/frmDINCancelacionesClearing.h"
#include "treasury/income/frmIngresosRecClrItems.h"

#include <QApplication>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace pruebas::entrada_din {

inline void enter() {
  if (QWidget* foco = QApplication::focusWidget()) QTest::keyClick(foco, Qt::Key_Return);
  else ADD_FAILURE() << "no widget has the focus for Enter";
}

// Collection point 1, Hacienda and its administration department, the
// internal supplier as taxpayer.
inline void cabecera(frmDINCancelacionesClearing& v) {
  Teclear(v.Ctb[6], QStringLiteral("1"));
  Teclear(v.Mtb[7], QStringLiteral("1110103000"));
  Teclear(v.Mtb[8], QStringLiteral("0101"));
  Teclear(v.Mtb[14], QStringLiteral("Municipalidad de Villa Serena - Sueldos"));
  Teclear(v.Mtb[15], QStringLiteral("900"));
}

// A resource line of the budget revenue 1210101 for `importe`, with the
// internal-debt item and budget line a cancellation's line names, typed in
// its dialog and saved.
inline void agregarRecurso(plataforma::InteraccionGuionada& guion, frmDINCancelacionesClearing& v,
                           const QString& importe) {
  v.SSTab1()->setCurrentIndex(0);
  guion.guionesModales.push_back(DialogoGuionado<FrmIngresosRecaudacionItems>(
      [&guion, importe](FrmIngresosRecaudacionItems& d) {
        Teclear(d.Mtb(8), QStringLiteral("1210101"));
        enter();
        enter();
        Teclear(d.Nbx(11)->Texto(), importe);
        Teclear(d.Mtb(17), QStringLiteral("DI-01"));
        Teclear(d.Mtb(16), QStringLiteral("1.1.3"));
        guion.respuestasMensaje.push_back(plataforma::RespSi);
        d.boton(BotonEstandar::CmdGrabar)->click();
        d.boton(BotonEstandar::CmdCancel)->click();
      },
      AlTerminar::Ocultar));
  v.CmdAgregarItem[0]->click();
}

// A cash clearing line for `importe`, from the clearing tab with its grid
// in the focus, as the clerk leaves it.
inline void agregarClearing(plataforma::InteraccionGuionada& guion, frmDINCancelacionesClearing& v,
                            const QString& importe) {
  v.SSTab1()->setCurrentIndex(1);
  v.activateWindow();
  EXPECT_TRUE(QTest::qWaitFor([&v] { return QApplication::activeWindow() == &v; }));
  v.GrillaClearing->setFocus();
  guion.guionesModales.push_back(DialogoGuionado<frmIngresosRecClrItems>(
      [importe](frmIngresosRecClrItems& d) {
        Teclear(d.Ctb(3), QStringLiteral("EF."));
        enter();
        Teclear(d.Nbx(4)->Texto(), importe);
        d.boton(BotonEstandar::CmdGrabar)->click();
        d.boton(BotonEstandar::CmdCancel)->click();
      },
      AlTerminar::Ocultar));
  v.CmdAgregarItemClearing->click();
}

}  // namespace pruebas::entrada_din
