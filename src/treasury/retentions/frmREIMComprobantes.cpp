// The buttons of the lines: the voucher of a line added, changed or viewed
// in the voucher editor, or annulled and replaced in its annulment mode;
// the cheque-number vectors the editors hand back; the gap an automatic
// cheque leaves in its account's series when a modification moves it.

#include "treasury/retentions/frmREIM.h"

#include "controls/ItemCombo.h"
#include "controls/MyTextBox.h"
#include "controls/numberBox.h"
#include "forms/Func_NalvoABM.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Globales.h"
#include "treasury/common/RenumeracionComprobantes.h"
#include "treasury/retentions/ReglasREIM.h"
#include "treasury/retentions/frmComprREIM.h"

#include <QComboBox>
#include <QPushButton>
#include <QStatusBar>

namespace {

// The current line of the first tab, or null when it stands on none.
const plataforma::Recordset* lineaActual(const ClaseForm* c) {
  const plataforma::Recordset* rs = c ? c->pfrecPrincipal() : nullptr;
  return rs && rs->abierto() && rs->RecordCount() > 0 && !rs->Bof() && !rs->Eof() ? rs : nullptr;
}

}  // namespace

void frmREIM::CopiarVector(const QStringList& aCuentas, const QStringList& aNros, int tam) {
  vectoresCheque.aCuentas = aCuentas;
  vectoresCheque.aNros = aNros;
  vectoresCheque.iCant = tam;
}

namespace {

frmComprREIM::Linea lineaDe(const frmREIM& v, const plataforma::Recordset& rs) {
  frmComprREIM::Linea l;
  l.ejercicio = v.EjercicioDocumento();
  l.docuTipo = controles::codigoItemCombo(*v.Cbo1, v.Cbo1->currentIndex());
  if (l.docuTipo.isEmpty()) l.docuTipo = QStringLiteral("REIM");
  l.docuNro = v.NroDocumento();
  l.codRet = rs.campo(QStringLiteral("cod_ret")).entero(0);
  l.origenTipo = rs.campo(QStringLiteral("origen_tipo")).texto();
  l.origenNro = rs.campo(QStringLiteral("origen_nro")).entero(0);
  l.importe = rs.campo(QStringLiteral("importe")).decimal();
  l.cuenta = rs.campo(QStringLiteral("cuenta")).texto();
  l.orden = rs.campo(QStringLiteral("orden")).texto();
  return l;
}

}  // namespace

void frmREIM::CmdAgregarItem_Click() {
  setTextoPanel(1, QString());
  if (!ControlesValidos()) return;
  SetItemsActivo(0);
  const plataforma::Recordset* rs = lineaActual(Items(0));
  if (!rs) return;
  frmComprREIM::Linea l = lineaDe(*this, *rs);
  l.origenTipo.clear();
  l.origenNro = 0;
  {
    frmComprREIM editor(this);
    editor.EstadoABMOriginal = kAgregando;
    editor.ProcesaItem(l, true, vectoresCheque, this);
  }
  recargar(true);
  HabilitarNavegacion(true);
}

void frmREIM::CmdDetalleItem_Click() {
  SetItemsActivo(0);
  if (const plataforma::Recordset* rs = lineaActual(Items(0))) {
    frmComprREIM editor(this);
    editor.EstadoABMOriginal = 0;
    editor.ProcesaItem(lineaDe(*this, *rs), false, vectoresCheque, this);
  }
  if (lineaActual(Items(0))) Func_NalvoABM::PintarGrilla(*Items(0));
}

void frmREIM::CmdModificarItem_Click() {
  SetItemsActivo(0);
  const plataforma::Recordset* rs = lineaActual(Items(0));
  if (!rs) return;
  const frmComprREIM::Linea antes = lineaDe(*this, *rs);
  frmComprREIM editor(this);
  editor.EstadoABMOriginal = kModificando;
  editor.ProcesaItem(antes, true, vectoresCheque, this);
  // An automatic cheque that left its account or became another kind of
  // voucher leaves a gap in its account's series in this document.
  if (antes.origenTipo == QLatin1String("CA") && !editor.CuentaSeleccionada.isEmpty() &&
      !editor.OrigenTipoSeleccionado.isEmpty() &&
      (editor.OrigenTipoSeleccionado != antes.origenTipo || editor.CuentaSeleccionada != antes.cuenta))
    Glob_QMB::RenumerarTrasQuitarComprobante(antes.cuenta, antes.origenTipo, antes.origenNro, NroDocumento(),
                                             vectoresCheque, QStringLiteral("comprobantes_reim"),
                                             QStringLiteral("docu_nro"));
  recargar(false);
}

void frmREIM::cmdAnularItem_Click() {
  SetItemsActivo(0);
  const plataforma::Recordset* rs = lineaActual(Items(0));
  if (!rs) return;
  const frmComprREIM::Linea l = lineaDe(*this, *rs);
  if (!ReglasREIM::SePuedeAnular(EjercicioActual, l.docuNro, EstadoDocumento(), false,
                                 {QString::number(l.codRet), l.cuenta, l.origenTipo, QString::number(l.origenNro)}))
    return;
  {
    frmComprREIM editor(this, true);
    editor.EstadoABMOriginal = kModificando;
    editor.ProcesaItem(l, true, vectoresCheque, this);
  }
  recargar(false);
}
