/*
 * Runs a data-entry window from the permission check to its unloading and moves it between
 * browsing, adding, modifying and deleting. EjecutarABM opens the principal recordset, lets the
 * window's own hooks describe and register its controls, fills the grid, and blocks in a modal run
 * before it collects output and closes the audit. During that run the Accion methods do the work,
 * and SetEstadoABM checks, locks and times a row before it can be edited. Version decides where
 * keys and comparison conditions come from: the window's hooks when it is 1, the control registry
 * otherwise. The recordset, edit state and current key are shared by nearly everything here, so
 * the order in which they are set matters.
 */
#include "forms/ClaseForm.h"

#include "forms/DiagnosticoVentana.h"
#include "forms/Func_NalvoABM.h"
#include "forms/Func_NalvoGeneral.h"
#include "forms/FyG_NalvoTimer.h"
#include "forms/SeguridadTareas.h"
#include "forms/VentanaABM.h"
#include "forms/frmResources.h"
#include "platform/Formularios.h"
#include "platform/Interaccion.h"
#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOracle.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/Func_NalvoVarias.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"

#include <QAbstractButton>
#include <QLabel>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

// Shared by the whole program: constructing a new controller empties it, whatever an earlier
// window left there.
QString UltimoReporte;

using plataforma::Recordset;

// The registry receives this object by reference and is owned by it, so it must not be used once
// the controller is gone.
ClaseForm::ClaseForm() : Controles(std::make_unique<ClaseControles>(*this)) {
  Version = 1;
  // Leaves Version and pfsession alone, which is why both are assigned here separately.
  ResetDatosPropForm();
  pfsession = ConexionPrincipal.get();
  UltimoReporte.clear();
}

ClaseForm::~ClaseForm() {
  // A window kept loaded after its run no longer reaches a freed controller.
  if (form_ && form_->cl == this) form_->cl = nullptr;
}

// Resolved at each call, so a window that changes pfsession during its setup has its next read or
// lock go to the new connection.
plataforma::Conexion& ClaseForm::sesion() const { return conexionOPrincipal(pfsession); }

VentanaABM* ClaseForm::Form() const { return form_.data(); }

void ClaseForm::setForm(VentanaABM* ventana) { form_ = ventana; }

void ClaseForm::setPfrecPrincipal(std::shared_ptr<Recordset> rs) {
  rec_ = std::move(rs);
  // A recordset handed in from outside does not count as freshly opened; AbrirRecordsetPrincipal
  // raises the flag again after calling this.
  recienAbierto_ = false;
}

std::shared_ptr<Recordset> ClaseForm::RecordsetPrincipalNuevo() const {
  auto rs = std::make_shared<Recordset>();
  // Reading in parts is reserved for selection windows with a grid. Both settings must therefore
  // be final before the recordset is created.
  rs->setLecturaPorPartes(pfTipoClase == kFormSeleccion && pfbHayGrilla);
  return rs;
}

// The new rows are loaded into a separate object and swapped in afterwards, so whoever still
// shares the old recordset keeps it intact. The flag must be set last, because setPfrecPrincipal
// clears it.
void ClaseForm::AbrirRecordsetPrincipal() {
  auto rs = RecordsetPrincipalNuevo();
  FyG_Nalvo::CargarRecordset(*rs, pfsQuery, pfsCampoOrden, &sesion());
  setPfrecPrincipal(std::move(rs));
  recienAbierto_ = true;
}

// ---------------------------------------------------------------------------
// Internal arrays

int ClaseForm::GetArrayLen(int codigo) const {
  // Gives the highest index, not the number of elements: an array of 4 elements returns 3. An
  // array of one element and one never dimensioned both return 0, so use GetArrayVacio to tell
  // them apart.
  if (codigo < 0 || codigo > 4 || !arrays_[size_t(codigo)]) return 0;
  return int(arrays_[size_t(codigo)]->size()) - 1;
}

// An unknown code returns false, while an array not yet dimensioned or an index outside it returns
// true.
bool ClaseForm::GetArrayVacio(int codigo, int indice) const {
  if (codigo < 0 || codigo > 4) return false;
  const auto& a = arrays_[size_t(codigo)];
  if (!a || indice < 0 || indice >= a->size()) return true;
  // An output element counts as filled only when it reads as a whole number: "12" is filled, while
  // "" and "ABC" are both reported as empty.
  if (codigo == kArraySalida) {
    bool ok = false;
    a->at(indice).trimmed().toInt(&ok);
    return !ok;
  }
  // In the other arrays an element that exists is never empty, even when its text is.
  return false;
}

QVariantList ClaseForm::GetArray(int codigo) const {
  QVariantList r;
  if (codigo < 0 || codigo > 4 || !arrays_[size_t(codigo)]) return r;
  for (const QString& v : *arrays_[size_t(codigo)])
    r << (codigo == kArrayAnchos ? QVariant(v.toInt()) : QVariant(v));
  return r;
}

// `tam` is the highest index wanted, so 1 yields elements 0 and 1. With Preserva the old values
// stay up to the new size and added ones start blank, or as "0" for widths; without it everything
// starts afresh.
void ClaseForm::ReDimArray(int codigo, int tam, bool Preserva) {
  if (codigo < 0 || codigo > 4 || tam < 0) return;
  auto& a = arrays_[size_t(codigo)];
  const QString vacio = codigo == kArrayAnchos ? QStringLiteral("0") : QString();
  if (!Preserva || !a) a = QVector<QString>(tam + 1, vacio);
  else a->resize(tam + 1, vacio);
  // Resizing the output drops the chosen-row mark even when values are preserved, so code that
  // fills the output must set the mark after this call.
  if (codigo == kArraySalida) filaElegida_ = false;
}

// An unknown code, undimensioned array or index out of range gives an invalid QVariant, which
// callers read as an empty text or 0.
QVariant ClaseForm::GetItemArray(int codigo, int Index) const {
  if (codigo < 0 || codigo > 4) return {};
  const auto& a = arrays_[size_t(codigo)];
  if (!a || Index < 0 || Index >= a->size()) return {};
  return codigo == kArrayAnchos ? QVariant(a->at(Index).toInt()) : QVariant(a->at(Index));
}

// Never grows the array: a write beyond its bounds is dropped silently, so ReDimArray has to come
// first.
void ClaseForm::SetItemArray(int codigo, int Index, const QVariant& Valor) {
  if (codigo < 0 || codigo > 4) return;
  auto& a = arrays_[size_t(codigo)];
  if (!a || Index < 0 || Index >= a->size()) return;
  // Null is stored as an empty text. Widths are normalised to a number on the way in, so " 12 "
  // becomes "12" and "abc" becomes "0", and the readers can convert without checking.
  const QString texto = Valor.isNull() ? QString() : Valor.toString();
  (*a)[Index] = codigo == kArrayAnchos ? QString::number(texto.trimmed().toInt()) : texto;
}

// Name, title and width are parallel arrays joined by Index. All three must be dimensioned up to
// it, otherwise the missing one is skipped and the column is left half described.
void ClaseForm::SetItemArrayCampoTabla(int Index, const QString& ValorNomCampo, const QString& ValorTitCampo,
                                       int ValorTamCampo) {
  SetItemArray(kArrayCampos, Index, ValorNomCampo);
  SetItemArray(kArrayTitulos, Index, ValorTitCampo);
  SetItemArray(kArrayAnchos, Index, ValorTamCampo);
}

// Longest title, in characters, among the grid's columns: "Id" and "Nombre" give 6. Without grid
// columns the result is -1, which differs from the 0 of columns whose titles are all empty.
int ClaseForm::AnchoArray() const {
  if (pfiCantCamposGrilla <= 0) return -1;
  int ancho = 0;
  for (int i = 0; i < pfiCantCamposGrilla; ++i) ancho = std::max(ancho, int(GetItemArray(kArrayTitulos, i).toString().size()));
  return ancho;
}

// ---------------------------------------------------------------------------
// Description

void ClaseForm::ResetDatosPropForm() {
  pfsNomLogicoTabla.clear();
  pfsNomFisicoTabla.clear();
  pfsNomFisicoVista.clear();
  pfsTitForm.clear();
  pfsClavePrimaria.clear();
  pfsCamposINSERT.clear();
  pfiCantCamposGrilla = 0;
  pfiCantCamposTabla = 0;
  pfsCampoOrden.clear();
  pfsCondWhere.clear();
  pfsQuery.clear();
  pfsQueryAux.clear();
  pfbHayGrilla = true;
  pfbCargandoForm = false;
  pfEstadoABM = kBuscando;
  pfEstadoABMAnterior = kEstadoActual;
  pfiIndiceActual = 0;
  // SetParametrosSalida returns a row only when this is 0, so a window that ends without setting
  // it hands back nothing.
  pfEstadoAceptarCancelar = 1;
  pfTipoClase = kFormABM;
  pfControlConsultar = nullptr;
  pfControlBuscar = nullptr;
  pfbRefrescarDatosABM = true;
  pfTipoBlanqueoControl = 0;
  pfbPideParametrosEntrada = false;
  pfbRequiereDetalles = true;
  pfsCamposSELECT = QStringLiteral("*");
  pfbFormMaestroDetalle = false;
  pfbTieneTablasAsociadas = false;
  Tag = QString();
  pfbRealizaDesHabControles = true;
  pfUltimoControlEditable = nullptr;
  pfModoReturnParamSalida = 0;
  pfTipoConsultaValoresDefault = 2;
  bGrabeSalida = false;
  pfbDescargarForm = true;
  // Selects the standard pair of messages that ProximoControlEditable shows at the end of an edit.
  SetCodigoErrorAlCancelar(true);
  audSQLGuardarOptimo = true;
}

void ClaseForm::SetCodigoErrorAlCancelar(bool MensajeEstandard) {
  pfiCodErrorAlCancelar_Agregar = MensajeEstandard ? 30 : 339;
  pfiCodErrorAlCancelar_Modificar = MensajeEstandard ? 31 : 340;
}

// ---------------------------------------------------------------------------
// Entry points

void ClaseForm::CopiarAspectoPrincipal(VentanaABM& frm) {
  // The main window is the first window the program loaded.
  const QList<QWidget*> cargados = plataforma::formulariosCargados();
  // Empty when nothing is loaded yet; and when this window is itself the first one there is no
  // other to copy from. Both cases keep its own look.
  QWidget* principal = cargados.isEmpty() ? nullptr : cargados.first();
  if (!principal || principal == &frm) return;
  frm.setWindowIcon(principal->windowIcon());
  if (auto* barra = principal->findChild<QStatusBar*>()) {
    for (QLabel* l : barra->findChildren<QLabel*>()) {
      // The first status bar label that carries a picture supplies it, and the search stops there.
      if (!l->pixmap().isNull()) {
        frm.setDibujoPanel(l->pixmap());
        break;
      }
    }
  }
}

// The modal run is over and the window goes. One that refuses to close
// (its edit still open: the run ended with the window still up) stays
// loaded with its edit as it was, but counts no idle minutes: nobody works
// in it any more, and its count would end a minute later inside whatever
// window is open then, cancelling there or saying it could not.
void ClaseForm::Descargar(VentanaABM* frm) {
  if (!frm) return;
  // close() lets the window refuse. When it accepts, the object is destroyed at once, so the
  // caller must not touch `frm` after this method returns.
  if (frm->close()) delete frm;
  else FyG_NalvoTimer::DetenerTimerModif(frm->TimerModif());
}

void ClaseForm::EjecutarABM(VentanaABM* frm, const QString& idTarea, bool SoloLectura) {
  // Cleared before anything can fail, so that a refused task does not leave the choice of an
  // earlier run standing.
  filaElegida_ = false;
  setForm(frm);
  if (frm) frm->cl = this;
  // A refused task skips the whole run but still reaches the unloading at the end, so the window
  // does not stay behind.
  if (frm && VerificaSeguridad(frm, idTarea)) {
    ausNombreTarea = idTarea;
    TareaActual = idTarea;
    CopiarAspectoPrincipal(*frm);
    frm->setKeyPreview(true);
    SetToolTipsYTabIndexBotonesForm();
    pfbCargandoForm = true;
    Func_NalvoGeneral::CentrarForm(*frm);
    bool abiertoAntes = false;
    // A query known beforehand is opened before the window's setup, because AgregaControl refuses
    // to register controls while there is no recordset. A query that the setup itself assigns is
    // opened after it instead, and the flag prevents opening the same one twice.
    if (!pfsQuery.isEmpty()) {
      AbrirRecordsetPrincipal();
      abiertoAntes = true;
    }
    frm->SetVariablesABMLocal();
    // Comes after the window's setup, which may be what names the table to be read.
    if (pfbFormMaestroDetalle) CargarTodosLosCamposInsert();
    // The window's standard grid is a fallback: one already chosen during setup is respected.
    if (!pfGrillaPrincipal && pfbHayGrilla) pfGrillaPrincipal = frm->Grilla();
    // A window that works on another connection reads its rows there too.
    if (!pfsQuery.isEmpty() && !abiertoAntes) AbrirRecordsetPrincipal();
    if (!ausIdEntrada.isEmpty()) ResetDatosAuditoria(idTarea);
    Func_NalvoABM::CargaGrillaConsulta(*this);
    frm->PosCargarFormLocal();
    frm->setTextoPanel(1, QStringLiteral("Seleccione un elemento"));
    if (!pfsQuery.isEmpty() && rec_ && rec_->HayFilas()) frm->VisualizarDatosLocal();
    if (Version == 2) frm->CargarControlesLocal();
    pfEstadoAceptarCancelar = 1;
    // Assigned directly rather than through SetEstadoABM: no edit is ending here, so there is no
    // timer to stop and no edit to finish.
    pfEstadoABM = kBuscando;
    TitularForm(true, kEstadoActual);
    if (Version == 2 && pfbPideParametrosEntrada) frm->GetParametrosEntradaLocal();
    // Done after the window's hooks have run, so a button they made visible is hidden again. A
    // window lacking one of these buttons is simply passed over.
    if (SoloLectura) {
      for (BotonEstandar b : {BotonEstandar::CmdAgregar, BotonEstandar::CmdModificar, BotonEstandar::CmdBorrar,
                              BotonEstandar::CmdConsultar, BotonEstandar::CmdConfirmar, BotonEstandar::CmdAnular,
                              BotonEstandar::CmdRegistrar})
        if (QAbstractButton* boton = frm->boton(b)) boton->setVisible(false);
    }
    // A log that cannot be written never keeps the window from opening.
    FyG_Nalvo::GrabarLogPropiedadesForm(PropiedadesDeVentana(*frm));
    frmResources::Instancia().SetInfoFontControles(*frm, QStringLiteral("Arial"), 7, true);
    // Blocks until the window's run ends. The output, the audit totals and the unloading below
    // depend on what was done during it.
    plataforma::interaccion().ejecutarModal(*frm);
    // Must precede the unloading, since the output may be read from the window's tree.
    if (pfTipoClase == kFormSeleccion || pfTipoClase == kFormABMSeleccion) SetParametrosSalida();
    if (auNivelAuditoria != kSinAuditoria) CerrarAuditoria();
  }
  pfRecCamposDefault.reset();
  // Goes through form_ rather than `frm`; Descargar returns at once when there is no window left.
  if (pfbDescargarForm) Descargar(form_.data());
}

// Reports the counters gathered since ResetDatosAuditoria under the open entry; bGrabeSalida then
// records that the exit has been written.
void ClaseForm::CerrarAuditoria() {
  seguridadTareas().RegistrarSalidaAuditoria(ausIdEntrada, auCantAltas, auCantBajas, auCantModis, auCantImpres);
  bGrabeSalida = true;
}

// Starts a task that has no window: the permission check accepts a null form, and true means that
// the caller may go on with the work.
bool ClaseForm::EjecutarTarea(const QString& idTarea) {
  if (!VerificaSeguridad(nullptr, idTarea)) return false;
  ausNombreTarea = idTarea;
  TareaActual = idTarea;
  if (!ausIdEntrada.isEmpty()) ResetDatosAuditoria(idTarea);
  return true;
}

// Lighter run for windows that manage their own data: no recordset is opened, no grid is filled
// and no output is collected. Once the modal run is over the window is unloaded without consulting
// pfbDescargarForm.
void ClaseForm::EjecutarForm(VentanaABM* frm, const QString& idTarea) {
  setForm(frm);
  if (!frm) return;
  frm->cl = this;
  if (!VerificaSeguridad(frm, idTarea)) return;
  CopiarAspectoPrincipal(*frm);
  frm->setKeyPreview(true);
  ausNombreTarea = idTarea;
  TareaActual = idTarea;
  Func_NalvoGeneral::CentrarForm(*frm);
  if (!ausIdEntrada.isEmpty()) ResetDatosAuditoria(idTarea);
  frm->setTextoPanel(1, QStringLiteral("Seleccione un elemento"));
  pfEstadoAceptarCancelar = 1;
  pfEstadoABM = kBuscando;
  TitularForm(true, kEstadoActual);
  pfbCargandoForm = true;
  plataforma::interaccion().ejecutarModal(*frm);
  Descargar(form_.data());
}

void ClaseForm::ResetDatosAuditoria(const QString& idTarea) {
  ausIdTarea = idTarea;
  // The counters restart for the new task even when there is no auxiliary connection and the
  // dictionary is left alone.
  auCantAltas = auCantBajas = auCantImpres = auCantModis = 0;
  // The audit dictionary of the table is refreshed apart from the business
  // transaction, and committed at once.
  if (!ConexionAuxiliar) return;
  FyG_Nalvo::EjecutarSQLSTP(LlamadaActDiccionario(), true, std::nullopt, ConexionAuxiliar.get());
  FyG_Nalvo::EjecutarSQL(QStringLiteral("commit"), true, std::nullopt, ConexionAuxiliar.get());
}

QString ClaseForm::LlamadaActDiccionario() const {
  const QString tabla = Func_NalvoOwner::QuitarOwner(pfsNomFisicoTabla);
  return Func_NalvoOwner::CalificarConOwner(QStringLiteral("DOV_ActDiccionario_tabla(") +
                                            plataforma::literalTextoSiempre(tabla) + QStringLiteral(",'N','N')"));
}

void ClaseForm::CargarTodosLosCamposInsert() {
  pfsCamposINSERTTodos.clear();
  Recordset rs;
  // The condition can never hold, so no rows come back, but the recordset still describes its
  // fields. Columns ID and NOMBRE would give "ID,NOMBRE". The physical table name must be set by
  // now.
  FyG_Nalvo::CargarRecordset(rs, QStringLiteral("SELECT * FROM ") + pfsNomFisicoTabla + QStringLiteral(" WHERE 1=2"));
  QStringList campos;
  for (int i = 0; i < rs.cantidadCampos(); ++i) campos << rs.nombreCampo(i);
  pfsCamposINSERTTodos = campos.join(',');
}

// Starts from one blank element and no chosen row, which is what the caller finds when the window
// was not accepted. The source is the grid's row if there is a grid, else the tree's node, else
// the record with all the table's fields.
void ClaseForm::SetParametrosSalida() {
  ReDimArray(kArraySalida, 0, false);
  filaElegida_ = false;
  if (pfEstadoAceptarCancelar != 0) return;
  if (pfbHayGrilla) {
    CopiarFilaASalida(pfiCantCamposGrilla);
  } else if (pfbHayArbol) {
    // Element 0 is for the selected node and element 1 for its parent. With nothing selected or an
    // unknown return mode, both stay blank and no row is marked as chosen.
    ReDimArray(kArraySalida, 1, false);
    QTreeWidget* arbol = form_ ? form_->Arbol() : nullptr;
    QTreeWidgetItem* nodo = arbol ? arbol->currentItem() : nullptr;
    if (!nodo || (pfModoReturnParamSalida != 0 && pfModoReturnParamSalida != 1)) return;
    // A node's tag is kept in its data.
    auto valor = [this](QTreeWidgetItem* n) {
      // A top-level node has no parent, so element 1 is then empty.
      if (!n) return QString();
      return pfModoReturnParamSalida == 0 ? n->text(0) : n->data(0, Qt::UserRole).toString();
    };
    SetItemArray(kArraySalida, 0, valor(nodo));
    SetItemArray(kArraySalida, 1, valor(nodo->parent()));
    filaElegida_ = true;
  } else {
    CopiarFilaASalida(pfiCantCamposTabla);
  }
}

// Needs a grid and does nothing without one. The recordset is reopened before the grid is filled
// from it; without a query the grid is filled again from the recordset already held. The selection
// is cleared before repainting.
void ClaseForm::RefrescarDatos() {
  plataforma::CursorEspera espera;
  if (!pfbHayGrilla) return;
  if (!pfsQuery.isEmpty()) AbrirRecordsetPrincipal();
  Func_NalvoABM::CargaGrillaConsulta(*this);
  if (rec_ && rec_->HayFilas() && form_) form_->VisualizarDatosLocal();
  if (pfGrillaPrincipal && pfGrillaPrincipal->selectionModel()) pfGrillaPrincipal->selectionModel()->clearSelection();
  Func_NalvoABM::PintarGrilla(*this);
  Func_NalvoVarias::EnviarTab();
}

// The existence and open tests come first because the position tests mean nothing without them. A
// recordset with rows that has moved past either end still has no current row to show.
bool ClaseForm::SePuedeVisualizarDatos() const {
  return rec_ && rec_->abierto() && rec_->HayFilas() && !rec_->Bof() && !rec_->Eof();
}

// ---------------------------------------------------------------------------
// Audit

void ClaseForm::RegistrarModiEnAuditoria() {
  // Counted at whatever audit level is in force; the detailed lines written next exist only at the
  // detailed level.
  ++auCantModis;
  GrabarAuditoriaDetallada(true);
}

void ClaseForm::RegistrarBajaEnAuditoria() {
  ++auCantBajas;
  GrabarAuditoriaDetallada(true);
}

// Takes the before image, so it must run before the data changes: GrabarAuditoriaDetallada
// compares against it later.
void ClaseForm::RegistrarAuditoriaDetallada() {
  // A detail or item window audits under its master's entry.
  if (ausIdEntrada.isEmpty() && FormMaestro && FormMaestro->cl) {
    // Copied only while this window has no entry of its own; once it holds one, later calls keep
    // it.
    ausIdEntrada = FormMaestro->cl->ausIdEntrada;
    auNivelAuditoria = FormMaestro->cl->auNivelAuditoria;
  }
  if (auNivelAuditoria != kAuditoriaDetallada) return;
  audClavePrimariaAnt.clear();
  FyG_Nalvo::EjecutarSQLSTP(LlamadaActDiccionario());
  Controles->RegistrarAuditoriaDetalladaInterno(true);
}

// True also when the level asks for no detail, so false means that something due to be written was
// not. The earlier key is cleared either way, so it cannot be carried into the next change.
bool ClaseForm::GrabarAuditoriaDetallada(bool EjecutarCommit) {
  if (auNivelAuditoria != kAuditoriaDetallada) return true;
  const bool ok = Controles->GrabarAuditoriaDetalladaInterno(EjecutarCommit);
  audClavePrimariaAnt.clear();
  return ok;
}

// Checks in order that the task exists, that the user may use it and that its key is given, if it
// has one. The first two refusals return before any audit entry is made.
bool ClaseForm::VerificaSeguridad(VentanaABM* frm, const QString& idTarea) {
  SeguridadTareas& seg = seguridadTareas();
  const DatosTarea tarea = seg.ObtenerDatosTarea(kSistema, idTarea);
  if (!tarea.existe) {
    Func_NalvoErrores::MostrarMensaje(85, {idTarea});
    return false;
  }
  if (!seg.AplicarPermisosForm(frm, this, UsuarioActual, kSistema, idTarea)) {
    Func_NalvoErrores::MostrarMensajeError(QStringLiteral("El Usuario no tiene acceso a la Tarea"),
                                           QStringLiteral("Error"));
    return false;
  }
  acbPermisoAcceso = true;
  if (pfTipoClase == kFormNada) pfTipoClase = kFormABM;
  // At other levels ausIdEntrada keeps its value, and the callers take a non-empty one as the sign
  // that there is audit data to reset.
  if (tarea.nivelAuditoria == kAuditoriaAcceso || tarea.nivelAuditoria == kAuditoriaDetallada)
    ausIdEntrada = seg.RegistrarEntradaAuditoria(kSistema, idTarea, UsuarioActual);
  // The key is asked for after the entry is registered, because the entry's identifier is passed
  // along with the request.
  const bool resultado = seg.SolicitarClaveTarea(tarea.hayClave, kSistema, idTarea, tarea.nivelAuditoria,
                                                 ausIdEntrada, tarea.descripcion);
  sIdentifTarea = idTarea;
  auNivelAuditoria = tarea.nivelAuditoria;
  return resultado;
}

// ---------------------------------------------------------------------------
// Edit states and actions

bool ClaseForm::RegistroSinCambios() {
  // Looks for the record by its key together with the values it had when read, so a change saved
  // meanwhile by somebody else makes the search fail. For other than Version 1 it also renews
  // pfsClavePrimaria, which SetEstadoABM then uses for the lock.
  QString clave, noModificados;
  if (Version == 1) {
    if (form_) {
      clave = form_->ClavePrimariaRegistroLocal().value_or(QString());
      noModificados = form_->DatosNoModificadosLocal().value_or(QString());
    }
  } else {
    clave = GetClavePrimariaRegistro();
    noModificados = GetDatosDesdeControlesFormatoNoModificado();
  }
  return Func_NalvoErrores::ExisteRegistroSinCambios(pfsNomFisicoTabla, clave, noModificados);
}

// Turns the answer of BloquearTabla round: here true means that the row is locked and the action
// may proceed.
bool ClaseForm::BloquearRegistro(const QString& clave, Func_NalvoOracle::ModoRegistro modo) {
  return !Func_NalvoOracle::BloquearTabla(pfsNomFisicoTabla, pfsCamposINSERT, clave, true, &sesion(), modo);
}

namespace {
// Where a modification may still be refused after its row lock, the lock
// is taken under this savepoint and given back with it.
const QString kSavepointModificar = QStringLiteral("MODIFICAR_DATOS_ABM");
}  // namespace

// With SetTotal false this changes only the state and perhaps the caption: nothing is checked,
// locked or timed. With it true, entering an edit can be refused, and false is returned with the
// former state restored.
bool ClaseForm::SetEstadoABM(int Tipo, bool SetTotal, bool bTitularForm) {
  bool resultado = true;
  pfEstadoABMAnterior = pfEstadoABM;
  // Assigned before the checks because the unchanged-data condition is built for the current
  // state, and must see the modifying one.
  pfEstadoABM = Tipo;
  VentanaABM* v = form_.data();
  QTimer* timer = v ? v->TimerModif() : nullptr;
  auto cambiado = [&] {
    Func_NalvoErrores::MostrarMensaje(417);
    return false;
  };
  if (SetTotal && Version == 1) {
    // The comparison comes before the lock, so a record that has already changed is never locked.
    // The idle count starts only once the lock is held.
    if (Tipo == kModificando) {
      const QString clave = v ? v->ClavePrimariaRegistroLocal().value_or(QString()) : QString();
      if (!RegistroSinCambios()) resultado = cambiado();
      else if (!BloquearRegistro(clave, pfbModificarExcluyeReferencias ? Func_NalvoOracle::ModoRegistro::Baja
                                                                        : Func_NalvoOracle::ModoRegistro::Cambio))
        resultado = false;
      else FyG_NalvoTimer::IniciarTimerModif(timer, MinutosTimerABM);
    } else if (Tipo == kBuscando) {
      // The edit is over, however it ended: nothing is left to count.
      FyG_NalvoTimer::DetenerTimerModif(timer);
    } else if (Tipo == kBorrando) {
      resultado = BloquearRegistro(v ? v->ClavePrimariaRegistroLocal().value_or(QString()) : QString(),
                                   Func_NalvoOracle::ModoRegistro::Baja);
    }
  } else if (SetTotal && Version == 2) {
    switch (Tipo) {
      case kBuscando:
        // The range test relies on the order of the state constants. It restricts the closing work
        // to a return from browsing, adding or modifying.
        if (pfbRefrescarDatosABM && pfEstadoABMAnterior >= kBuscando && pfEstadoABMAnterior <= kModificando)
          Func_NalvoABM::FinEdicionABM(*this);
        FyG_NalvoTimer::DetenerTimerModif(timer);
        if (QAbstractButton* consultar = v ? v->boton(BotonEstandar::CmdConsultar) : nullptr)
          consultar->setEnabled(pfbFormMaestroDetalle);
        break;
      case kAgregando:
        Func_NalvoABM::InicioEdicionABM(*this);
        break;
      case kModificando: {
        // This must run first: besides comparing, it leaves in pfsClavePrimaria the key that the
        // lock below uses.
        if (!RegistroSinCambios()) {
          resultado = cambiado();
          break;
        }
        const bool asociadas = pfbFormMaestroDetalle || pfbTieneTablasAsociadas;
        plataforma::Conexion& c = sesion();
        // With associated tables the row can be locked and a later lock still fail. The savepoint
        // lets that first lock be undone without losing the rest of the transaction.
        if (asociadas)
          FyG_Nalvo::EjecutarSQL(QStringLiteral("SAVEPOINT ") + kSavepointModificar, true, std::nullopt, &c);
        // Other clerks' saves that name the record go on while it is edited,
        // unless the edit may move its key or change what they rely on.
        resultado = BloquearRegistro(pfsClavePrimaria,
                                     pfbModificarExcluyeReferencias || (Controles && Controles->ClaveEditableAlModificar())
                                         ? Func_NalvoOracle::ModoRegistro::Baja
                                         : Func_NalvoOracle::ModoRegistro::Cambio);
        // Tried only when the main row is already held. A window that gives no answer counts as
        // having nothing more to lock.
        if (resultado && asociadas) resultado = !v || v->BloquearTablasAsociadasLocal().value_or(true);
        if (asociadas) {
          // A refused modification keeps no lock of its own.
          if (!resultado)
            FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK TO SAVEPOINT ") + kSavepointModificar, false, -1, &c);
          // Runs in both outcomes, since a savepoint survives a rollback to it. After a success,
          // releasing it discards the name but keeps the locks.
          FyG_Nalvo::EjecutarSQL(QStringLiteral("RELEASE SAVEPOINT ") + kSavepointModificar, false, -1, &c);
        }
        // Controls are opened for editing only now, with every lock held, so nobody types into a
        // record that could still be refused.
        if (resultado) {
          FyG_NalvoTimer::IniciarTimerModif(timer, MinutosTimerABM);
          Func_NalvoABM::InicioEdicionABM(*this);
        }
        break;
      }
      case kBorrando:
        // The key is worked out afresh here, as no comparison has renewed it beforehand.
        resultado = BloquearRegistro(GetClavePrimariaRegistro(), Func_NalvoOracle::ModoRegistro::Baja);
        break;
      default:
        break;
    }
  }
  if (!resultado) {
    // Restored before the refresh below, so that the window redraws in the state it had: a
    // modification refused while browsing is drawn as browsing.
    pfEstadoABM = pfEstadoABMAnterior;
    // A refused modification (changed since it was read, 417; held by
    // another clerk, 59) shows the record again as it now stands, browsing,
    // so no button acts on a record the window no longer shows.
    if (Tipo == kModificando && SetTotal && v) v->RefrescarDatosLocal();
    return false;
  }
  // A complete change retitles the window. A partial one does so only on request and when no fixed
  // title is set.
  if (SetTotal || (bTitularForm && pfsTitForm.isEmpty())) TitularForm(true, kEstadoActual);
  return true;
}

bool ClaseForm::AccionAgregar() { return SetEstadoABM(kAgregando, true, true); }

// The before image is taken first, while the row still holds its old values.
bool ClaseForm::AccionModificar() {
  RegistrarAuditoriaDetallada();
  return SetEstadoABM(kModificando, true, true);
}

// The before image has to precede the deletion, as there is no row left to read afterwards. Only a
// completed deletion is counted and audited; a failed or declined one returns false and leaves the
// display alone.
bool ClaseForm::AccionBorrar(plataforma::Conexion* sesion, bool EjecutarCommit, bool MostrarCartelBorrar) {
  RegistrarAuditoriaDetallada();
  if (!Func_NalvoABM::BorrarDatosABM(*this, GetClavePrimariaRegistro(), EjecutarCommit, MostrarCartelBorrar, sesion))
    return false;
  RegistrarBajaEnAuditoria();
  if (form_) form_->VisualizarDatosLocal();
  return true;
}

bool ClaseForm::AccionGrabar(plataforma::Conexion* sesion, bool EjecutarCommit) {
  VentanaABM* v = form_.data();
  // A window that does not implement the check is treated as valid. A failed check leaves the edit
  // open and nothing written.
  if (v && !v->DatosValidosLocal().value_or(true)) return false;
  bool resultado = false;
  if (IsAgregando()) {
    if (Func_NalvoABM::AgregarDatosABM(*this, EjecutarCommit, sesion)) {
      if (v) v->VisualizarDatosLocal();
      SetEstadoABM(kBuscando, true, true);
      if (v) Func_NalvoGeneral::DarFoco(v->boton(BotonEstandar::CmdAgregar));
      resultado = true;
    } else {
      // The insert failed and the window is still adding: the walk goes back to before the first
      // control and then advances to the first editable one, without the closing question.
      SetInicializaControlesEdicion();
      ProximoControlEditable(true, false);
    }
  } else if (IsModificando()) {
    QTimer* timer = v ? v->TimerModif() : nullptr;
    // Stopped while saving, so the idle limit cannot expire in the middle of it, for instance
    // while a message waits for an answer.
    FyG_NalvoTimer::DetenerTimerModif(timer);
    if (Func_NalvoABM::ModificarDatosABM(*this, EjecutarCommit, true, sesion)) {
      GrabarAuditoriaDetallada(true);
      if (v) v->VisualizarDatosLocal();
      SetEstadoABM(kBuscando, true, true);
      if (v) Func_NalvoGeneral::DarFoco(v->boton(BotonEstandar::CmdModificar));
      // The state is tested again because the failed save may itself have ended the edit, and then
      // there is nothing left to time.
      resultado = true;
    } else if (IsModificando()) {
      // The edit stays open with its row locked: the idle count runs again.
      FyG_NalvoTimer::IniciarTimerModif(timer, MinutosTimerABM);
    }
  }
  // In a state other than adding or modifying nothing was saved, so the text stays and the result
  // is false.
  if (resultado && v) v->setTextoPanel(1, QStringLiteral("Seleccione una operación"));
  return resultado;
}

bool ClaseForm::AccionCancelarEdicion(bool MostrarCartel, bool EjecutarRollBack, plataforma::Conexion* sesion) {
  VentanaABM* v = form_.data();
  // When the cancellation does not go through, the edit continues and the focus returns to the
  // control last reported through SetControlEditableActual, if there is one.
  if (!Func_NalvoABM::CancelarDatosABM(*this, MostrarCartel, EjecutarRollBack, pfEstadoABM, sesion)) {
    if (pfUltimoControlEditable) Func_NalvoGeneral::DarFoco(pfUltimoControlEditable->widget());
    return false;
  }
  if (v) FyG_NalvoTimer::DetenerTimerModif(v->TimerModif());
  Func_NalvoGeneral::MostrarBotonesGrabar(*this, pfTipoClase != kFormABMSeleccion);
  if (v) {
    // Shows the current row again, replacing what was typed during the abandoned edit.
    v->VisualizarDatosLocal();
    v->setTextoPanel(1, QStringLiteral("Seleccione una operación"));
  }
  return true;
}

// Activity in the window restarts the full idle period, but only during a modification; other
// states have no count to prolong.
void ClaseForm::ControlDeTimer() {
  if (pfEstadoABM == kModificando && form_) FyG_NalvoTimer::IniciarTimerModif(form_->TimerModif(), MinutosTimerABM);
}

// ---------------------------------------------------------------------------
// Captions

QString ClaseForm::TitularForm(bool Titula, int OtroEstado) {
  // Lets a caller obtain the caption of another state without entering it.
  if (OtroEstado == kEstadoActual) OtroEstado = pfEstadoABM;
  // Kept for window types that do not maintain data, and for states without a word of their own.
  QString palabra = QStringLiteral("Selección");
  if (pfTipoClase == kFormABM || pfTipoClase == kFormABMSeleccion) {
    switch (OtroEstado) {
      case kBuscando:
        palabra = pfTipoClase == kFormABM ? QStringLiteral("Actualización") : QStringLiteral("Selección");
        break;
      case kAgregando: palabra = QStringLiteral("Alta"); break;
      case kModificando: palabra = QStringLiteral("Modificación"); break;
      case kBorrando: palabra = QStringLiteral("Baja"); break;
      case kImprimiendo: palabra = QStringLiteral("Impresión"); break;
      case kEmitiendo: palabra = QStringLiteral("Emisión"); break;
      default: break;
    }
  }
  // A fixed title wins over the composed one and is returned without touching the window.
  // Otherwise adding with the logical name "Clientes" gives "Alta de Clientes".
  if (!pfsTitForm.isEmpty()) return pfsTitForm;
  const QString texto = palabra + QStringLiteral(" de ") + pfsNomLogicoTabla;
  if (Titula && form_) form_->setWindowTitle(texto);
  return texto;
}

// With EscribePropiedad the title becomes fixed and later state changes respect it; without it,
// the next complete change composes a new one unless a title was fixed before. The returned text
// is always empty.
QString ClaseForm::TitularFormParticular(const QString& NuevoTitulo, bool EscribePropiedad) {
  if (form_) form_->setWindowTitle(NuevoTitulo);
  if (EscribePropiedad) pfsTitForm = NuevoTitulo;
  return {};
}

// ---------------------------------------------------------------------------
// Registry

bool ClaseForm::AgregaControl(controles::ControlEdicion& Control, int Tipo, int PosEnRecordset, bool bClavePrimaria,
                              int IndiceContenedor, std::optional<int> Index) {
  // Registering ties the control to a field of the open recordset, so one must exist. The message
  // names the culprit with its array index attached: "Mtb" with index 3 appears as "Mtb3".
  if (!rec_) {
    QString nombre = Control.widget() ? Control.widget()->objectName() : QString();
    if (Index) nombre += QString::number(*Index);
    Func_NalvoGeneral::MensajeErrorInterno(QStringLiteral("ERROR INTERNO. Debe Cargar el Recordset previamente.") + nombre);
    return false;
  }
  Controles->AgregaControlInterno(Control, Tipo, *rec_, PosEnRecordset, bClavePrimaria, IndiceContenedor, Index);
  return true;
}

// Which controls are enabled depends on the current edit state, so change the state before calling
// this.
void ClaseForm::DesHabControles(bool Habilitar, std::optional<QColor> color) {
  Controles->DesHabControlesInterno(Habilitar, pfEstadoABM, color);
}

// Running out of controls while editing means that the form is complete, so the user is asked
// whether to finish. An affirmative answer saves through the window's own button handler, yet the
// result is still false because no control was found.
bool ClaseForm::ProximoControlEditable(bool MuestraCartel, bool ConsideraNoEditable) {
  bool encontrado = false;
  Controles->ProximoControlEditableInterno(pfEstadoABM, encontrado, ConsideraNoEditable);
  if (MuestraCartel && !encontrado && IsEditando()) {
    const int respuesta = Func_NalvoErrores::MostrarMensaje(IsAgregando() ? pfiCodErrorAlCancelar_Agregar
                                                                          : pfiCodErrorAlCancelar_Modificar);
    if ((respuesta == plataforma::RespSi || respuesta == plataforma::RespAceptar) && form_) form_->CmdGrabar_Click();
  }
  return encontrado;
}

// Keeps two marks in step: the pointer that regains the focus after a refused cancellation, and
// the registry position from which the next-control walk continues. The control must outlive the
// stored pointer.
void ClaseForm::SetControlEditableActual(controles::ControlEdicion& Control) {
  pfUltimoControlEditable = &Control;
  Controles->SetControlEditableActualInterno(Control);
}

QString ClaseForm::GetDatosDesdeControlesFormatoAgregar() const {
  return rec_ ? Controles->GetDatosDesdeControlesInterno(*rec_, kAgregando) : QString();
}

QString ClaseForm::GetDatosDesdeControlesFormatoModificar() const {
  return rec_ ? Controles->GetDatosDesdeControlesInterno(*rec_, kModificando) : QString();
}

QString ClaseForm::GetDatosDesdeControlesFormatoNoModificado() const {
  // The condition is built from the values of the row as read, not from what the controls show
  // now, so without rows there is nothing to compare.
  if (!rec_ || !rec_->HayFilas()) return {};
  return Controles->GetDatosDesdeControlesInterno(*rec_, pfEstadoABM, true, true);
}

void ClaseForm::VisualizarDatosViaControles() {
  if (rec_) Controles->VisualizarDatosViaControlesInterno(*rec_, pfTipoBlanqueoControl);
}

// Also replaces the stored list, which BloquearRegistro passes on when it locks, so a list
// assigned by hand is lost here.
QString ClaseForm::GetCamposINSERT() {
  pfsCamposINSERT = Controles->GetCamposInsertInterno();
  return pfsCamposINSERT;
}

// Refreshes the stored key and returns it. If the window gives no key, or no controls are
// registered, the previous key is kept and returned rather than an empty one.
QString ClaseForm::GetClavePrimariaRegistro() {
  if (Version == 1) {
    if (form_) {
      if (auto clave = form_->ClavePrimariaRegistroLocal()) pfsClavePrimaria = *clave;
    }
  } else if (Controles->Count() > 0) {
    pfsClavePrimaria = Controles->GetClavePrimariaRegistroInterno();
  }
  return pfsClavePrimaria;
}

bool ClaseForm::ValidacionDeControles() { return Controles->ValidacionDeControlesInterno(); }

void ClaseForm::SetInicializaControlesEdicion() { Controles->SetInicializaControlesEdicionInterno(); }

QString ClaseForm::SetTextoBarraDeEstadoSegunControl(controles::ControlEdicion& Control) const {
  return form_ ? form_->TextoIndicacion(Control) : QString();
}

void ClaseForm::SetearFoco(controles::ControlEdicion& Control) {
  const int i = Controles->indiceDe(Control);
  if (form_ && i >= 0) {
    const int pagina = Controles->entrada(i).IndiceContenedor;
    // The page is brought to the front before the focus moves, since a control on a hidden page
    // could not be seen receiving it. Pages count from 0; the default of -1, for a control outside
    // the tabs, leaves the current page showing.
    if (QTabWidget* tab = form_->SSTab1(); tab && pagina >= 0 && pagina < tab->count()) tab->setCurrentIndex(pagina);
  }
  Func_NalvoGeneral::DarFoco(Control.widget());
}

bool ClaseForm::ValidaHotKey(int tecla, Qt::KeyboardModifiers modificadores, bool bContemploTeclasMovimiento) {
  if (!form_) return false;
  return Func_NalvoGeneral::ValidaHotKeyForm(tecla, modificadores, bContemploTeclasMovimiento, *form_);
}
