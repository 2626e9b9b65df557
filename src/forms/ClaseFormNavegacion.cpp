// The form controller's standard buttons (tab order, tooltips, the consult
// and search buttons), its selection runs, its moves, searches, re-queries
// and enlargements over the window's main grid, and the pop-ups of the sort
// and tools buttons.

#include "forms/ClaseForm.h"

#include "forms/Func_NalvoABM.h"
#include "forms/Func_NalvoGeneral.h"
#include "forms/HerramientasEscritorio.h"
#include "controls/frmMenuOptions.h"
#include "forms/VentanaABM.h"
#include "forms/frmResources.h"
#include "platform/Interaccion.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Func_NalvoVarias.h"
#include "startup/Globales.h"

#include <QAbstractButton>
#include <QApplication>
#include <QItemSelectionModel>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

using controles::frmMenuOptions;
using plataforma::Recordset;

// ---------------------------------------------------------------------------
// Standard buttons

void ClaseForm::SetToolTipsYTabIndexBotonesForm() {
  // Leaves without touching anything when no window is bound, so setForm must have run first.
  // PrepararSeleccion does that before EjecutarSeleccion calls this method.
  VentanaABM* v = form_.data();
  if (!v) return;
  using B = BotonEstandar;
  // One row for each button: which one, its tooltip, and whether it is given strong focus. The
  // order of the rows is the tab order.
  struct Fila {
    B boton;
    const char* ayuda;
    bool tabStop;
  };
  static const Fila filas[] = {
      {B::CmdCerrar, "Cerrar [Esc]", true},       {B::CmdPrimero, "Primer", true},
      {B::CmdAnterior, "Anterior", true},         {B::CmdSiguiente, "Siguiente", true},
      {B::CmdUltimo, "Último", true},             {B::CmdOrden, "Ordenar [F6]", true},
      {B::CmdBuscar, "Buscar [F4]", true},        {B::CmdConsultar, "Consultar [F3]", false},
      {B::CmdAceptar, "Aceptar [F5]", true},      {B::CmdGrabar, "Grabar [F5]", true},
      {B::CmdCancelar, "Cancelar [Esc]", true},   {B::CmdCancel, "Cancelar [Esc]", true},
      {B::CmdRefresh, "Actualizar Información [F7]", true},
      {B::CmdAgregar, "Agregar [Alt+A]", true},   {B::CmdModificar, "Modificar [Alt+M]", true},
      {B::CmdBorrar, "Borrar [Alt+B]", true},     {B::CmdImprimir, "Imprimir [F9]", true},
      {B::CmdArbol, "Árbol [F8]", true},          {B::CmdHerramientas, "Herramientas [F10]", true}};
  // The grid may not be bound yet when the window opens.
  QWidget* grilla = pfGrillaPrincipal ? pfGrillaPrincipal.data() : (pfbHayGrilla ? v->Grilla() : nullptr);
  // Collects the widgets that exist, grid first, and links them pairwise at the end. A missing
  // button leaves no gap in the focus chain, because its neighbours are linked directly.
  QList<QWidget*> cadena;
  if (grilla) {
    grilla->setProperty("TabIndex", 80);
    grilla->setFocusPolicy(Qt::StrongFocus);
    cadena << grilla;
  }
  int indice = 81;
  for (const Fila& f : filas) {
    // The number advances before the button is looked up, so each row keeps its own TabIndex
    // whatever the window lacks: CmdCerrar is 81, CmdOrden 86 and CmdHerramientas 99, even in a
    // window without the buttons between them.
    const int tabIndex = indice++;
    QAbstractButton* b = v->boton(f.boton);
    if (!b) continue;
    b->setProperty("TabIndex", tabIndex);
    b->setToolTip(QString::fromUtf8(f.ayuda));
    // A false tabStop leaves the focus policy as the window set it. The button still takes its
    // place in the chain, so CmdConsultar keeps its position if its own policy accepts Tab.
    if (f.tabStop) b->setFocusPolicy(Qt::StrongFocus);
    cadena << b;
  }
  for (int i = 1; i < cadena.size(); ++i) QWidget::setTabOrder(cadena[i - 1], cadena[i]);
}

namespace {
// Habilitar: the button goes on for the control. Otherwise it goes off,
// unless the focus is moving onto the button itself, so its click arrives.
void botonSegunFoco(VentanaABM* v, BotonEstandar b, bool Habilitar) {
  QAbstractButton* boton = v ? v->boton(b) : nullptr;
  if (!boton) return;
  if (Habilitar) boton->setEnabled(true);
  else if (QApplication::focusWidget() != boton) boton->setEnabled(false);
}
}  // namespace

// Switching off changes the button alone. pfControlConsultar keeps the last control, so a click
// that takes the focus away from that control still finds it.
void ClaseForm::DesHabControlAConsultar(QWidget* Control, bool Habilitar) {
  botonSegunFoco(form_.data(), BotonEstandar::CmdConsultar, Habilitar);
  if (Habilitar) pfControlConsultar = Control;
}

void ClaseForm::DesHabControlABuscar(QWidget* Control, bool Habilitar, const QString& Descripcion,
                                     const QString& titulo) {
  botonSegunFoco(form_.data(), BotonEstandar::CmdBuscar, Habilitar);
  // Switching off keeps the control, description and title of the last search, since the click on
  // the search button may arrive after the control has lost the focus.
  if (!Habilitar) return;
  pfControlBuscar = Control;
  descripcionBusqueda_ = Descripcion;
  tituloBusqueda_ = titulo;
}

namespace {
// The search function lives in a static local variable, built on first use, so it can be
// registered or read during start-up without depending on the order in which source files
// initialise their globals. All controllers share it.
ClaseForm::BuscadorGrilla& buscadorGrilla() {
  static ClaseForm::BuscadorGrilla b;
  return b;
}
ClaseForm::BuscadorArbol& buscadorArbol() {
  static ClaseForm::BuscadorArbol b;
  return b;
}
}  // namespace

// Replaces both searchers for every ClaseForm at once. An empty function switches off that kind of
// search, because BuscarEnEstructuras tests each one before calling it.
void ClaseForm::RegistrarBuscadores(BuscadorGrilla enGrilla, BuscadorArbol enArbol) {
  buscadorGrilla() = std::move(enGrilla);
  buscadorArbol() = std::move(enArbol);
}

// The type of pfControlBuscar picks the searcher: a table view goes to the grid one, a tree widget
// to the tree one. A null pointer or another kind of control does nothing.
void ClaseForm::BuscarEnEstructuras() {
  if (auto* grilla = qobject_cast<QTableView*>(pfControlBuscar.data())) {
    if (buscadorGrilla()) buscadorGrilla()(*this, *grilla);
  } else if (auto* arbol = qobject_cast<QTreeWidget*>(pfControlBuscar.data())) {
    if (buscadorArbol()) buscadorArbol()(*this, *arbol);
  }
}

// ---------------------------------------------------------------------------
// Selection runs

void ClaseForm::PrepararSeleccion(VentanaABM& frm) {
  // Binds window and controller in both directions, form_ towards the window and frm.cl back to
  // this object. The later steps of a selection run reach the window through form_, so this has to
  // come before them.
  pfTipoClase = kFormSeleccion;
  CopiarAspectoPrincipal(frm);
  setForm(&frm);
  frm.cl = this;
}

void ClaseForm::CopiarFilaASalida(int n) {
  // Sizes the output for n values and copies columns 0 to n-1 of the current row as text. With the
  // recordset empty or standing before or after its rows, nothing is copied and filaElegida_ keeps
  // its value.
  ReDimArray(kArraySalida, n, false);
  if (rec_ && rec_->HayFilas() && !rec_->Bof() && !rec_->Eof()) {
    for (int i = 0; i < n; ++i) SetItemArray(kArraySalida, i, rec_->campo(i).texto());
    filaElegida_ = n > 0;
  }
}

// Runs a grid selection from start to finish: permission check, window set-up, query, grid load,
// modal window, then copying the chosen row to kArraySalida. The result tells whether the user
// accepted. filaElegida_ tells whether a row was copied, and the two differ when the user accepts
// over an empty grid.
bool ClaseForm::EjecutarSeleccion(VentanaABM* frm, const QStringList& Titulos) {
  filaElegida_ = false;
  bool aceptado = false;
  bool verificado = frm != nullptr;
  if (frm) {
    std::optional<plataforma::CursorEspera> espera(std::in_place);
    // Without a task identifier no permission is asked for. With one, a refusal skips the whole
    // block, so the window is not shown and false is returned.
    if (!sIdentifTarea.isEmpty()) {
      verificado = VerificaSeguridad(frm, sIdentifTarea);
      if (verificado) TareaActual = sIdentifTarea;
    }
    if (verificado) {
      PrepararSeleccion(*frm);
      frm->setKeyPreview(true);
      SetToolTipsYTabIndexBotonesForm();
      Func_NalvoGeneral::CentrarForm(*frm);
      pfbHayGrilla = true;
      pfGrillaPrincipal = frm->Grilla();
      pfbCargandoForm = true;
      const int n = int(Titulos.size());
      pfiCantCamposGrilla = pfiCantControlesEditables = n;
      ReDimArray(kArrayTitulos, n, false);
      for (int i = 0; i < n; ++i) SetItemArray(kArrayTitulos, i, Titulos[i]);
      // The first text width decides for the whole list: if it is present, n widths are copied
      // over, otherwise kArrayAnchos stays as it was.
      if (!GetArrayVacio(kArrayAnchosTexto, 0)) {
        ReDimArray(kArrayAnchos, n, false);
        for (int i = 0; i < n; ++i) SetItemArray(kArrayAnchos, i, GetItemArray(kArrayAnchosTexto, i));
      }
      if (!pfsQuery.isEmpty()) AbrirRecordsetPrincipal();
      Func_NalvoABM::CargaGrillaConsulta(*this);
      pfbCargandoForm = false;
      ReDimArray(kArrayCampos, n, false);
      // Field names come from the opened recordset, so this must follow AbrirRecordsetPrincipal.
      // The loop also stops at the last column of the recordset, when there are more titles than
      // columns. SetToolBarForm and the sort pop-up read these names later.
      for (int i = 0; i < n && rec_ && i < rec_->cantidadCampos(); ++i) SetItemArray(kArrayCampos, i, rec_->nombreCampo(i));
      frm->setTextoPanel(1, QStringLiteral("Seleccione un ítem"));
      if (!pfsQuery.isEmpty() && rec_ && rec_->HayFilas()) frm->VisualizarDatosLocal();
      // Starts as not accepted. Whatever closes the window without setting this to 0 therefore
      // counts as a cancellation.
      pfEstadoAceptarCancelar = 1;
      pfEstadoABM = kBuscando;
      TitularForm(true, kEstadoActual);
      SetToolBarForm();
      // Ends the wait cursor before the modal loop. Otherwise it would stay on for as long as the
      // user is choosing.
      espera.reset();
      plataforma::interaccion().ejecutarModal(*frm);
      aceptado = pfEstadoAceptarCancelar == 0;
      // The chosen row is the one where rec_ stands when the window closes. On cancelling or
      // without rows the output array is emptied, so no values of an earlier run remain.
      if (aceptado && rec_ && rec_->HayFilas()) CopiarFilaASalida(n);
      else ReDimArray(kArraySalida, 0, false);
      if (!sIdentifTarea.isEmpty() && auNivelAuditoria != kSinAuditoria) CerrarAuditoria();
    }
  }
  if (pfbDescargarForm) Descargar(form_.data());
  return aceptado;
}

// The tree counterpart of EjecutarSeleccion. The answer goes to aParametrosSalida instead of
// kArraySalida, and there are no column arrays to fill because pfbHayGrilla is false.
bool ClaseForm::EjecutarSeleccionArbol(VentanaABM* frm, QStringList& aParametrosSalida,
                                       bool seleccionarSoloUltimoNivel, std::optional<int> seleccionarPorColor) {
  bool aceptado = false;
  bool verificado = frm != nullptr;
  if (frm && !sIdentifTarea.isEmpty()) {
    verificado = VerificaSeguridad(frm, sIdentifTarea);
    if (verificado) TareaActual = sIdentifTarea;
  }
  if (verificado) {
    // Choosing by colour and choosing only leaves do not combine.
    if (seleccionarPorColor) seleccionarSoloUltimoNivel = false;
    PrepararSeleccion(*frm);
    if (!frm->isMaximized()) Func_NalvoGeneral::CentrarForm(*frm);
    pfbHayGrilla = false;
    pfbCargandoForm = true;
    if (!pfsQuery.isEmpty()) AbrirRecordsetPrincipal();
    Func_NalvoABM::CargaGrillaConsulta(*this);
    frm->setTextoPanel(1, QStringLiteral("Seleccione un ítem"));
    pfEstadoAceptarCancelar = 1;
    pfEstadoABM = kBuscando;
    TitularForm(true, kEstadoActual);
    SetToolBarForm();
    frm->InitArbol(seleccionarSoloUltimoNivel, seleccionarPorColor);
    plataforma::interaccion().ejecutarModal(*frm);
    aceptado = pfEstadoAceptarCancelar == 0;
    QTreeWidget* arbol = frm->Arbol();
    QTreeWidgetItem* nodo = arbol ? arbol->currentItem() : nullptr;
    if (aceptado && nodo) {
      aParametrosSalida.clear();
      // Climbs from the chosen node to its root, so the deepest level comes first: choosing C
      // under B under A gives C, B, A.
      for (QTreeWidgetItem* n = nodo; n; n = n->parent()) aParametrosSalida << n->text(0);
    } else if (!aceptado) {
      // Cancelling leaves a list with one null string, not an empty list. Accepting without a
      // current node leaves the caller's list untouched.
      aParametrosSalida = QStringList{QString()};
    }
    if (!sIdentifTarea.isEmpty() && auNivelAuditoria != kSinAuditoria) CerrarAuditoria();
  }
  if (pfbDescargarForm) Descargar(form_.data());
  return aceptado;
}

// ---------------------------------------------------------------------------
// Moves and searches over the grid

void ClaseForm::MovimientoEnGrilla(int tecla, bool VisualizaDatos) {
  QTableView* g = pfGrillaPrincipal;
  if (!g) {
    Func_NalvoGeneral::MensajeErrorInterno(
        QStringLiteral("Error Interno. ClaseForm.MovimientoEnGrilla (Tipo de grilla no encontrado)"));
    return;
  }
  // With no rows or a disabled grid the key is ignored silently. A missing grid is the case that
  // reports an internal error.
  if (!rec_ || !rec_->HayFilas() || !g->isEnabled()) return;
  bool movio = false;
  switch (tecla) {
    // PageUp and PageDown go to the first and the last record, not one screenful up or down. The
    // wait cursor covers the jump and ends with the case block.
    case Qt::Key_PageUp: {
      plataforma::CursorEspera espera;
      rec_->MoveFirst();
      movio = true;
      break;
    }
    case Qt::Key_PageDown: {
      plataforma::CursorEspera espera;
      rec_->MoveLast();
      movio = true;
      break;
    }
    case Qt::Key_Up:
      // Positions count from 1, so Up stops at the first row. Down asks for the next position
      // beforehand, which keeps the recordset from running past its last row.
      if (rec_->AbsolutePosition() > 1) {
        rec_->MovePrevious();
        movio = true;
      }
      break;
    case Qt::Key_Down:
      if (rec_->ExistePosicion(rec_->AbsolutePosition() + 1)) {
        rec_->MoveNext();
        movio = true;
      }
      break;
    // Other keys return at once, without refreshing the data or repainting the highlighted row.
    default:
      return;
  }
  if (movio && VisualizaDatos && form_) form_->VisualizarDatosLocal();
  // The highlighted row follows the current one, moved or not.
  Func_NalvoABM::MarcarRegistroEnGrilla(*g, *rec_);
}

// Looks for StrClave and leaves the recordset on the match, or on the last record when there is
// none. The return value tells the two cases apart, because a row is highlighted in both.
bool ClaseForm::PosicionEnGrilla(const QString& StrClave) {
  if (!rec_) return false;
  QTableView* g = pfGrillaPrincipal;
  Func_NalvoABM::BuscarElemGrilla(rec_.get(), g, StrClave);
  // A failed search is recognised by the recordset standing at its end, so this must be read
  // before MoveLast moves it back onto a row.
  const bool encontrado = rec_->HayFilas() && !rec_->Eof();
  if (!encontrado && !g) {
    Func_NalvoGeneral::MensajeErrorInterno(QStringLiteral("Error Interno. ClaseForm.PosicionEnGrilla"));
    return false;
  }
  // One highlighted row: the current one.
  if (g && g->selectionModel()) g->selectionModel()->clearSelection();
  if (!encontrado) rec_->MoveLast();
  Func_NalvoABM::PintarGrilla(*this);
  return encontrado;
}

// ---------------------------------------------------------------------------
// Enlarging a control

void ClaseForm::SetEstadoControl(QWidget* boton, QString& Cadena, bool Guardar) {
  // Saving hides the button and notes its name in Cadena. Restoring shows the button only if its
  // name was noted, so the same string has to be passed both times.
  if (!boton) return;
  // The name is closed by semicolons on both sides so that one name is not found inside another:
  // CmdCancel does not match the mark ;CmdCancelar;.
  const QString marca = QLatin1Char(';') + boton->objectName() + QLatin1Char(';');
  if (Guardar) {
    // A button already hidden is not noted, so restoring does not bring it up.
    if (boton->isHidden()) return;
    Cadena += marca;
    boton->setVisible(false);
  } else {
    boton->setVisible(Cadena.contains(marca));
  }
}

// Comportamiento 1 enlarges and any other value restores. The calls must alternate: a second
// enlargement would save the enlarged geometry over the original. Both calls need the same flags
// too, since restoring with DeshabilitarBotones after enlarging without it would find an empty
// list and hide the buttons.
void ClaseForm::CambiarTamanioControl(QWidget* Componente, int Tope, bool DeshabilitarBotones,
                                      bool DeshabilitarPicture, int Comportamiento) {
  VentanaABM* v = form_.data();
  if (!Componente || !v) return;
  QWidget* contenedor = Componente->parentWidget();
  // A control placed on the window itself grows alone.
  if (contenedor == v) contenedor = nullptr;
  const bool agrandar = Comportamiento == 1;
  if (agrandar) {
    geometriaComponente_ = Componente->geometry();
    // An empty rectangle stands for no container. It is not valid, so restoring skips that step.
    geometriaContenedor_ = contenedor ? contenedor->geometry() : QRect();
    QRect componente = geometriaComponente_;
    if (contenedor) {
      // Both grow upwards; their lower edges stay where they were.
      const int diferencia = geometriaContenedor_.top() - Tope;
      QRect marco = geometriaContenedor_;
      marco.setTop(Tope);
      contenedor->setGeometry(marco);
      componente.setHeight(componente.height() + diferencia);
    } else {
      componente.setTop(Tope);
    }
    Componente->setGeometry(componente);
    // Emptied before the loop below notes the buttons, so names from an earlier enlargement are
    // not shown again.
    sControlesVisibles.clear();
  } else {
    if (contenedor && geometriaContenedor_.isValid()) contenedor->setGeometry(geometriaContenedor_);
    if (geometriaComponente_.isValid()) Componente->setGeometry(geometriaComponente_);
  }
  if (DeshabilitarPicture) {
    if (QWidget* datos = v->rec_datos()) datos->setEnabled(!agrandar);
  }
  if (QWidget* contraer = v->miembro(QStringLiteral("CmdContraerControl"))) contraer->setVisible(agrandar);
  if (QWidget* expandir = v->miembro(QStringLiteral("CmdExpandirControl"))) expandir->setVisible(!agrandar);
  if (DeshabilitarBotones) {
    using B = BotonEstandar;
    for (B b : {B::CmdGrabar, B::CmdCancelar, B::CmdConsultar, B::CmdAceptar, B::CmdCancel, B::CmdAgregar,
                B::CmdBorrar, B::CmdModificar, B::CmdConfirmar, B::CmdImprimir, B::CmdHerramientas, B::CmdArbol})
      SetEstadoControl(v->boton(b), sControlesVisibles, agrandar);
  }
}

// ---------------------------------------------------------------------------
// Re-queries

void ClaseForm::ArmarConsulta(bool Dispara, bool HabBotones) {
  // Taken before the recordset is replaced. It is true when there was no recordset yet or the
  // current one has rows, and it decides whether an empty result is worth loading.
  const bool habiaFilasONada = !rec_ || rec_->HayFilas();
  // pfsQueryAux is a template and the replacement works on a copy, so its @ is still there for the
  // next condition. With WHERE @ and the condition A=1, pfsQuery ends in WHERE A=1. Without an @
  // the query stays as it was.
  if (pfsQueryAux.contains(QLatin1Char('@'))) pfsQuery = QString(pfsQueryAux).replace(QLatin1Char('@'), pfsCondWhere);
  VentanaABM* v = form_.data();
  QAbstractButton* agregar = v ? v->boton(BotonEstandar::CmdAgregar) : nullptr;
  // Without Dispara the query text is prepared but not run. The old rows remain and adding is
  // disabled.
  if (!Dispara) {
    if (agregar) agregar->setEnabled(false);
    if (v) v->VisualizarDatosLocal();
    return;
  }
  auto nuevo = RecordsetPrincipalNuevo();
  FyG_Nalvo::CargarRecordset(*nuevo, pfsQuery, pfsCampoOrden, &sesion());
  const bool filas = nuevo->HayFilas();
  // An empty result replaces the grid's contents unless they were already empty. In that case the
  // old recordset is kept and only the data shown is refreshed.
  if (filas || habiaFilasONada) {
    setPfrecPrincipal(std::move(nuevo));
    recienAbierto_ = true;
    Func_NalvoABM::CargaGrillaConsulta(*this);
    if (v) v->VisualizarDatosLocal();
    if (HabBotones) Func_NalvoABM::HabilitarBotonesABM(*this);
    // Comes after HabilitarBotonesABM so that it has the last word on this button: adding is
    // enabled only when the query returned rows.
    if (agregar) agregar->setEnabled(filas);
    if (filas && pfGrillaPrincipal) pfGrillaPrincipal->setFocus(Qt::OtherFocusReason);
  } else if (v) {
    v->VisualizarDatosLocal();
  }
}

void ClaseForm::ArmarConsultaSimple(const QString& query, bool VisualizaControles) {
  // An empty argument runs the current pfsQuery again. Unlike ArmarConsulta, this applies no sort
  // field and does not reload the grid.
  if (!query.isEmpty()) pfsQuery = query;
  auto rs = std::make_shared<Recordset>();
  FyG_Nalvo::CargarRecordset(*rs, pfsQuery);
  setPfrecPrincipal(std::move(rs));
  if (VisualizaControles && form_) form_->VisualizarDatosLocal();
}

// ---------------------------------------------------------------------------
// Sort and tools pop-ups

namespace {
// The pop-up goes under its button, moved `izquierda` twips sideways.
void ubicarBajo(QDialog& popup, QWidget* boton, int izquierda, int anchoTwips) {
  popup.resize(Func_NalvoGeneral::TwipsAPixeles(anchoTwips, boton), popup.sizeHint().height());
  if (boton)
    popup.move(boton->mapToGlobal(QPoint(Func_NalvoGeneral::TwipsAPixeles(izquierda, boton), boton->height())));
}

bool esCampoOrden(const QString& campo, const QString& orden) {
  if (campo.compare(orden, Qt::CaseInsensitive) == 0) return true;
  // The sort field may carry a table name while the column does not: NOMBRE matches T.NOMBRE
  // through the part after the dot. Without a dot that part is empty and only the full comparison
  // counts.
  const QString segundo = orden.split(QLatin1Char('.')).value(1);
  return !segundo.isEmpty() && segundo.compare(campo, Qt::CaseInsensitive) == 0;
}
}  // namespace

void ClaseForm::EjecutarBotonMenu(int tipo, const QString& tabla, const QString& calificaciones) {
  VentanaABM* v = form_.data();
  if (!v || (tipo != 0 && tipo != 1)) return;
  const QString nombre = tabla.isEmpty() ? pfsNomLogicoTabla : tabla;
  frmMenuOptions popup(v);
  QWidget* conTitulo = FormMaestro ? static_cast<QWidget*>(FormMaestro.data()) : v;
  const QString tituloGuardado = conTitulo->windowTitle();

  if (tipo == 1) {
    for (int i = 0; i < HerramientasEscritorio::kCantidadHerramientas; ++i) {
      const QString titulo = HerramientasEscritorio::TituloHerramienta(i);
      popup.AgregarOpcion(titulo, titulo);
    }
    // The width comes to (145 - 3.3) * 11, cut to 1558 twips. The negative shift opens the pop-up
    // to the left of its button's edge.
    ubicarBajo(popup, v->boton(BotonEstandar::CmdHerramientas), -940, int((145 - (11.0 / 10) * 3) * 11));
    plataforma::interaccion().ejecutarModal(popup);
    if (!popup.CampoResultado.isEmpty()) HerramientasEscritorio::AbrirHerramienta(popup.CampoResultado);
    v->setWindowTitle(QStringLiteral("Actualización de ") + nombre);
    return;
  }

  v->setWindowTitle(QStringLiteral("Ordenando ") + nombre);
  if (pfbHayGrilla) {
    // Untitled columns are skipped, so an option's number can differ from its column's. That is
    // why the active field is marked with CantOpciones() - 1 and not with i.
    for (int i = 0; i < pfiCantCamposGrilla && popup.CantOpciones() < frmMenuOptions::kMaximoOpciones; ++i) {
      const QString titulo = GetItemArray(kArrayTitulos, i).toString();
      if (titulo.isEmpty()) continue;
      const QString campo = GetItemArray(kArrayCampos, i).toString();
      popup.AgregarOpcion(titulo, campo);
      if (esCampoOrden(campo, pfsCampoOrden)) popup.setCampoActivo(popup.CantOpciones() - 1, pfsCampoOrdenSentido);
    }
  }
  // A grid without titled columns has nothing to offer.
  if (popup.CantOpciones() > 0) {
    // Held as a double so that n / 10 keeps its fraction. For n = 20 the width is 20 * (145 - 6) =
    // 2780 twips.
    const double n = AnchoArray();
    ubicarBajo(popup, v->boton(BotonEstandar::CmdOrden), 50, int(n * (145 - (n / 10) * 3)));
    if (pfGrillaPrincipal && rec_) Func_NalvoABM::PintarGrilla(*this);
    plataforma::interaccion().ejecutarModal(popup);
  }
  if (!popup.CampoResultado.isEmpty()) {
    plataforma::CursorEspera espera;
    pfsCampoOrden = popup.CampoResultado;
    pfsCampoOrdenSentido = popup.CampoOrdenSentido;
    // Puts the table name back on an ambiguous field: with T.NOMBRE,U.CODIGO as the list, choosing
    // NOMBRE sorts by T.NOMBRE. The first match wins, and a field not listed is used as it is.
    for (const QString& entrada : calificaciones.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
      if (entrada.split(QLatin1Char('.')).value(1).trimmed().compare(pfsCampoOrden, Qt::CaseInsensitive) == 0) {
        pfsCampoOrden = entrada;
        break;
      }
    }
    QTableView* g = pfGrillaPrincipal;
    if (ReordenarFilas() && g && g->isVisible() && g->isEnabled()) g->setFocus(Qt::OtherFocusReason);
  }
  conTitulo->setWindowTitle(tituloGuardado);
}

bool ClaseForm::ReordenarFilas() {
  // Without a query there is nothing to put in another order.
  if (pfsQuery.isEmpty()) return false;
  // The order is applied by running the query again, not by moving rows in memory. The new
  // recordset replaces the old one even when false is returned, which means there is no grid or no
  // rows to focus.
  auto rs = RecordsetPrincipalNuevo();
  FyG_Nalvo::CargarRecordset(*rs, pfsQuery, pfsCampoOrden, nullptr, pfsCampoOrdenSentido == 1);
  setPfrecPrincipal(std::move(rs));
  recienAbierto_ = true;
  Func_NalvoABM::CargaGrillaConsulta(*this);
  QTableView* g = pfGrillaPrincipal;
  if (!g || !rec_->HayFilas()) return false;
  if (g->selectionModel()) g->selectionModel()->clearSelection();
  Func_NalvoABM::PintarGrilla(*this);
  return true;
}

namespace {
// Both prefixes must stay seven characters long, because EjecutarItemToolBar cuts the tag at that
// position whichever one it carries.
const QString kItemCampo = QStringLiteral("CAMPOO=");
const QString kItemPrograma = QStringLiteral("CAMINO=");

// The toolbar's single drop-down button with its menu, made afresh.
QMenu* botonConMenu(ClaseForm& cl, QToolBar& barra, const QIcon& icono, QToolButton::ToolButtonPopupMode modo) {
  barra.clear();
  auto* menu = new QMenu(&barra);
  QAction* accion = barra.addAction(icono, QString());
  accion->setMenu(menu);
  // The tool button exists only once the action has been added to the bar, so the pop-up mode
  // cannot be set earlier.
  if (auto* boton = qobject_cast<QToolButton*>(barra.widgetForAction(accion))) boton->setPopupMode(modo);
  // The connection ends with the toolbar, not with the controller. The lambda keeps a reference to
  // cl, which must therefore outlive any use of the menu.
  QObject::connect(menu, &QMenu::triggered, &barra,
                   [&cl](QAction* item) { cl.EjecutarItemToolBar(item->data().toString()); });
  return menu;
}
}  // namespace

// Needs pfsQuery, the titles and the field names already in place, since the menu items are built
// from them once. EjecutarSeleccion calls it after filling them.
void ClaseForm::SetToolBarForm() {
  VentanaABM* v = form_.data();
  if (!v) return;
  const QList<QIcon>& imagenes = frmResources::Instancia().ListadeImagenesInicio();
  if (auto* orden = qobject_cast<QToolBar*>(v->miembro(QStringLiteral("TbarOrden"))); orden && pfbHayGrilla) {
    QMenu* menu = botonConMenu(*this, *orden, imagenes.value(0), QToolButton::InstantPopup);
    // The sort button is hidden when the query brings its own ORDER BY.
    orden->setVisible(!Func_NalvoGeneral::TieneOrderBy(pfsQuery));
    for (int i = 0; i < pfiCantCamposGrilla; ++i)
      menu->addAction(GetItemArray(kArrayTitulos, i).toString())
          ->setData(kItemCampo + GetItemArray(kArrayCampos, i).toString());
  }
  if (auto* adicional = qobject_cast<QToolBar*>(v->miembro(QStringLiteral("TbarAdicional")))) {
    QMenu* menu = botonConMenu(*this, *adicional, imagenes.value(1), QToolButton::MenuButtonPopup);
    const QString calculadora = HerramientasEscritorio::TituloHerramienta(0);
    menu->addAction(calculadora)->setData(kItemPrograma + HerramientasEscritorio::ComandoHerramienta(calculadora));
  }
}

void ClaseForm::EjecutarItemToolBar(const QString& tagItem) {
  const QString resto = tagItem.mid(7, 255);
  if (tagItem.startsWith(kItemPrograma)) {
    HerramientasEscritorio::AbrirPrograma(resto);
  } else if (tagItem.startsWith(kItemCampo)) {
    // Changes the field alone, so the sense last chosen in the sort pop-up still applies. The Tab
    // is sent only when ReordenarFilas left rows in a grid.
    pfsCampoOrden = resto;
    if (ReordenarFilas()) Func_NalvoVarias::EnviarTab();
  }
}
