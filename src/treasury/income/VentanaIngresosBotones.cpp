// The buttons of the resource and clearing tabs follow three things: whether
// the tab's list has lines, what the window is doing, and the state of the
// current line. A line that may not be changed is protected by disabled
// buttons, never by a message. Also the events of the two line grids.

#include "treasury/income/VentanaIngresos.h"

#include "controls/MyTextBox.h"
#include "forms/Func_NalvoABM.h"
#include "forms/Func_NalvoBarraTeclas.h"
#include "platform/Recordset.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>

using BE = BotonEstandar;

namespace {

// A missing or closed recordset counts as having no lines, so callers may use the answer without
// testing the list first.
bool tieneLineas(const ClaseForm& c) {
  const plataforma::Recordset* rs = c.pfrecPrincipal();
  return rs && rs->abierto() && rs->RecordCount() > 0;
}

// The first letter of a field of the list's current row; empty when there
// is no current row or the field is null.
QString letraActual(const ClaseForm& c, const char* campo) {
  const plataforma::Recordset* rs = c.pfrecPrincipal();
  // A position below 1 means that the list stands on no row even though it may have lines. Leaving
  // here keeps the field from being read without a current row, and callers then see the same
  // empty text as for a null state.
  if (!rs || !rs->abierto() || rs->RecordCount() == 0 || rs->AbsolutePosition() < 1) return {};
  const plataforma::Valor v = rs->campo(QString::fromLatin1(campo));
  return v.esNulo() ? QString() : v.texto().left(1);
}

}  // namespace

// Detalle picks the tab: 0 resources, 1 clearing, 2 observations; other values are ignored. Except
// for the clearing tab of a DIN, DeshabilitarTodo is applied first and only lasts when SoloLectura
// is also true, because the lines after the SoloLectura exit set the buttons again. Callers that
// want a locked tab therefore pass true for both.
void VentanaIngresos::HabilitarBotonesDetalle(bool SoloLectura, bool DeshabilitarTodo, int Detalle) {
  if (Detalle < 0 || Detalle > 2) return;
  const ClaseForm& lista = *clDetalles[size_t(Detalle)];
  const bool hay = tieneLineas(lista);
  if (Detalle == 0) {
    CmdDetalleItem->setEnabled(hay);
    Grilla()->setEnabled(hay);
    if (DeshabilitarTodo)
      for (QPushButton* b : {CmdBorrarItem, CmdModificarItem, CmdAgregarItem[0], CmdAgregarItem[1], CmdCopiarItem,
                             CmdImportarItem})
        if (b) b->setEnabled(false);
    if (SoloLectura) return;
    // Deleting, changing and copying need a line to work on, while adding stays open so that an
    // empty list can get its first line.
    for (QPushButton* b : {CmdBorrarItem, CmdModificarItem, CmdCopiarItem}) b->setEnabled(hay);
    for (QPushButton* b : CmdAgregarItem) b->setEnabled(true);
    if (CmdImportarItem) CmdImportarItem->setEnabled(ImportarHabilitado());
  } else if (Detalle == 1) {
    // The state is that of the current row, not of the whole list. With "N" the line is free; with
    // "A", "C", a null state or an empty list it is not, and its change and delete buttons go off.
    const QString estado = hay ? letraActual(lista, "estado") : QString();
    // A line without a state counts as confirmed.
    const bool libre = hay && estado != QLatin1String("A") && estado != QLatin1String("C") && !estado.isEmpty();
    if (esDIN()) {
      if (DeshabilitarTodo) {
        for (QPushButton* b : {CmdAgregarItemClearing, CmdModificarItemClearing, CmdBorrarItemClearing})
          b->setEnabled(false);
        return;
      }
      // In a DIN the result depends on TipoOperacion, so it must already hold 1 or 2 when this is
      // called, or the three clearing buttons end up disabled. A regularising document gets none
      // of them, whatever the state of the line.
      const bool editando = TipoOperacion == 1 || TipoOperacion == 2;
      const bool regularizador = EsRegularizador();
      for (QPushButton* b : {CmdBorrarItemClearing, CmdModificarItemClearing})
        b->setEnabled(editando && libre && !regularizador);
      CmdAgregarItemClearing->setEnabled(!regularizador && editando && !SoloLectura);
    } else {
      Grilla()->setEnabled(hay);
      if (DeshabilitarTodo)
        for (QPushButton* b : {CmdAgregarItemClearing, CmdModificarItemClearing, CmdBorrarItemClearing})
          b->setEnabled(false);
      if (SoloLectura) return;
      for (QPushButton* b : {CmdBorrarItemClearing, CmdModificarItemClearing}) b->setEnabled(libre);
      CmdAgregarItemClearing->setEnabled(true);
    }
  } else {
    // The observation box has no lines behind it, so only SoloLectura decides here.
    MtbObs[size_t(variante().observacion)]->setEnabled(!SoloLectura);
  }
}

void VentanaIngresos::HabilitarNavegacionDetalle(bool Habilitar) {
  // With no active list the navigation buttons are left as they were; with an active but empty
  // list they are disabled, even when Habilitar is true.
  if (!clDetalleActivo || !clDetalleActivo->pfrecPrincipal()) return;
  const bool activo = Habilitar && tieneLineas(*clDetalleActivo);
  for (BE b : {BE::CmdPrimero, BE::CmdAnterior, BE::CmdSiguiente, BE::CmdUltimo, BE::CmdOrden, BE::CmdBuscar})
    boton(b)->setEnabled(activo);
}

void VentanaIngresos::HabilitarAgregarRecursos(bool Habilitar) {
  // Outside the resources tab the call has no effect, so shared code may make it whichever tab is
  // showing.
  if (GetDetalleActual() != 0) return;
  SetItemsActivo(-1);
  for (QPushButton* b : CmdAgregarItem) b->setEnabled(Habilitar);
}

// Narrower than HabilitarBotonesDetalle: only a current line in state "N", in a window that is
// editing, may be changed or deleted. Callers run it after the broad enabling to take back what
// the line does not allow. The copy and detail buttons are left alone.
void VentanaIngresos::DesHabBotonesDetalleRecursosLocal() {
  const ClaseForm& recursos = *clDetalles[0];
  const bool cambiable = letraActual(recursos, "estado_recurso") == QLatin1String("N") && tieneLineas(recursos) &&
                         cl && cl->IsEditando();
  for (QPushButton* b : {CmdBorrarItem, CmdModificarItem}) b->setEnabled(cambiable);
}

void VentanaIngresos::DesHabBotonesDetalleClearingLocal() {
  const ClaseForm& clearing = *clDetalles[1];
  const bool cambiable =
      letraActual(clearing, "estado") == QLatin1String("N") && tieneLineas(clearing) && cl && cl->IsEditando();
  if (esDIN()) {
    const bool regularizador = EsRegularizador();
    // Adding depends on the operation and not on the current line: a DIN being modified whose
    // current line is "C" can still get a new line, while changing and deleting that one stay off.
    CmdAgregarItemClearing->setEnabled(!regularizador && (TipoOperacion == 1 || TipoOperacion == 2));
    for (QPushButton* b : {CmdBorrarItemClearing, CmdModificarItemClearing}) b->setEnabled(!regularizador && cambiable);
  } else {
    for (QPushButton* b : {CmdBorrarItemClearing, CmdModificarItemClearing}) b->setEnabled(cambiable);
  }
}

// ---------------------------------------------------------------------------
// Grid events

void VentanaIngresos::Grilla_GotFocus() {
  setTextoPanel(1, QString());
  if (esDIN()) {
    // A DIN that is only being consulted keeps its buttons as they are. The other window goes on
    // to enable navigation even then, and its change and delete buttons still come out disabled
    // because the line test requires editing.
    if (!cl || !cl->IsEditando()) return;
    HabilitarNavegacionDetalle(true);
    DesHabBotonesDetalleRecursosLocal();
    HabilitarAgregarRecursos(true);
  } else {
    HabilitarNavegacionDetalle(true);
    DesHabBotonesDetalleRecursosLocal();
  }
}

void VentanaIngresos::GrillaClearing_GotFocus() {
  SetItemsActivo(-1);
  DesHabBotonesDetalleClearingLocal();
}

void VentanaIngresos::Grilla_KeyDown(int tecla) {
  if (!clDetalleActivo) return;
  // The window's key map has seen the key already (key preview); the moves
  // act on the active list.
  const bool esClearing = clDetalleActivo == clDetalles[1].get();
  // The move comes before the refresh below, so the data shown belong to the row reached and not
  // to the one left.
  clDetalleActivo->MovimientoEnGrilla(tecla, false);
  if (variante().visualizarAlMover || esClearing) {
    const bool movio = tecla == Qt::Key_PageUp || tecla == Qt::Key_PageDown || tecla == Qt::Key_Up ||
                       tecla == Qt::Key_Down;
    if (movio) VisualizarDatosLocal();
  }
}

void VentanaIngresos::Grilla_CambioFila(int detalle) {
  if (!clDetalleActivo) return;
  // The label is chosen by the grid that raised the event, but the position text is read from the
  // active list.
  QLabel* etiqueta = lblLabels[size_t(detalle == 0 ? 77 : variante().etiquetaClearing)];
  etiqueta->setText(Func_NalvoGeneral::TextoPosicionRegistro(clDetalleActivo->pfrecPrincipal(), 1));
  if (detalle == 1) {
    // Each line has its own state, so the buttons are worked out again on every row change: going
    // from an "N" line to a "C" line disables them.
    DesHabBotonesDetalleClearingLocal();
  } else if (!esDIN()) {
    DesHabBotonesDetalleRecursosLocal();
  } else if (cl && cl->IsEditando()) {
    DesHabBotonesDetalleRecursosLocal();
    HabilitarAgregarRecursos(true);
  }
}
