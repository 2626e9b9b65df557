#pragma once
// The form controller: one per task window and run. A launcher fills its
// description (tables, query, order, grid columns, flags, connection) and
// runs the window through an entry point; the controller checks the task,
// keeps the audit counters, owns the main recordset and the control
// registry, keeps the edit state and calls the window's hooks.

#include "forms/ClaseControles.h"
#include "startup/Func_NalvoOracle.h"

#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTableView>
#include <QVariant>
#include <QVector>
#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace plataforma {
class Conexion;
class Recordset;
}  // namespace plataforma

class VentanaABM;
class QTreeWidget;

// Name of the last report run; every new controller clears it and the
// window summary box shows it.
extern QString UltimoReporte;

// Edit states.
enum EstadoABM { kBuscando = 0, kAgregando = 1, kModificando = 2, kBorrando = 3, kImprimiendo = 4,
                 kEmitiendo = 5, kEstadoActual = 6 };
// Form types.
enum TipoForm { kFormABM = 0, kFormSeleccion = 1, kFormABMSeleccion = 2, kFormParametrica = 3,
                kFormNada = 4 };
// Audit levels of a task.
enum NivelAuditoria { kAuditoriaAcceso = 0, kAuditoriaDetallada = 1, kSinAuditoria = 2 };
// Internal arrays.
enum ArrayInterno { kArrayTitulos = 0, kArrayAnchos = 1, kArrayCampos = 2, kArrayAnchosTexto = 3,
                    kArraySalida = 4 };

class ClaseForm {
 public:
  ClaseForm();
  ~ClaseForm();
  ClaseForm(const ClaseForm&) = delete;
  ClaseForm& operator=(const ClaseForm&) = delete;

  // Members, in the order the launchers and windows know them.
  int Version = 1;
  QPointer<QWidget> FormOrigen;
  QPointer<VentanaABM> FormMaestro;
  QPointer<VentanaABM> FormDetalle;
  std::unique_ptr<ClaseControles> Controles;
  QVariant Tag = QString();
  QString sControlesVisibles;
  bool bGrabeSalida = false;
  int pfTipoConsultaValoresDefault = 2;
  int pfTipoClase = kFormABM;
  QString pfsNomLogicoTabla;
  QString pfsNomFisicoTabla;
  QString pfsNomFisicoVista;
  QString pfsTitForm;
  QString pfsClavePrimaria;
  QString pfsCamposINSERT;
  QString pfsCamposINSERTTodos;
  int pfiCantCamposGrilla = 0;
  int pfiCantCamposTabla = 0;
  int pfiCantControlesEditables = 0;
  QString pfsCampoOrden;
  QString pfsCondWhere;
  int pfsCampoOrdenSentido = 0;
  QString pfsQuery;
  QString pfsQueryAux;
  bool pfbHayGrilla = true;
  bool pfbHayArbol = false;
  bool pfbCargandoForm = false;
  int pfEstadoABM = kBuscando;
  int pfEstadoABMAnterior = kEstadoActual;
  int pfiIndiceActual = 0;
  int pfEstadoAceptarCancelar = 1;
  QPointer<QWidget> pfControlConsultar;
  QPointer<QWidget> pfControlBuscar;
  QString sDominioSecuencia;
  bool acbPermisoAcceso = false;
  bool acbPermisoAlta = false;
  bool acbPermisoModi = false;
  bool acbPermisoBaja = false;
  QString ausNombreTarea;
  QString ausIdEntrada;
  QString ausIdTarea;
  int auCantAltas = 0;
  int auCantModis = 0;
  int auCantBajas = 0;
  int auCantImpres = 0;
  int auNivelAuditoria = kAuditoriaAcceso;
  bool audSQLGuardarOptimo = true;
  QString audSQLGuardarAnt;
  QString audClavePrimariaAnt;
  QString sIdentifTarea;
  bool pfbRefrescarDatosABM = true;
  int pfTipoBlanqueoControl = 0;
  bool pfbPideParametrosEntrada = false;
  QPointer<QTableView> pfGrillaPrincipal;
  bool pfbRequiereDetalles = true;
  bool pfbTieneTablasAsociadas = false;
  // "Modificar" locks the record FOR NO KEY UPDATE: other clerks' saves that
  // name it go on. A window whose edit may change what those saves rely on
  // (a payee's enabling, his bank accounts) keeps them out while it edits,
  // as a deletion does (FOR UPDATE).
  bool pfbModificarExcluyeReferencias = false;
  QString pfsCamposSELECT = QStringLiteral("*");
  bool pfbFormMaestroDetalle = false;
  bool pfbRealizaDesHabControles = true;
  plataforma::Conexion* pfsession = nullptr;  // none: the main connection
  controles::ControlEdicion* pfUltimoControlEditable = nullptr;
  std::shared_ptr<plataforma::Recordset> pfRecCamposDefault;
  bool pfbDescargarForm = true;
  int pfModoReturnParamSalida = 0;
  int pfiCodErrorAlCancelar_Agregar = 30;
  int pfiCodErrorAlCancelar_Modificar = 31;

  // The connection of the window's recordset, locks and statements.
  plataforma::Conexion& sesion() const;

  // The window this controller drives.
  VentanaABM* Form() const;
  void setForm(VentanaABM* ventana);
  // The main recordset; null when the window has none.
  plataforma::Recordset* pfrecPrincipal() const { return rec_.get(); }
  std::shared_ptr<plataforma::Recordset> recordsetPrincipal() const { return rec_; }
  void setPfrecPrincipal(std::shared_ptr<plataforma::Recordset> rs);
  // Opens the main recordset from pfsQuery ordered by pfsCampoOrden on the
  // window's connection.
  void AbrirRecordsetPrincipal();
  // A recordset for the main query: a pick list's grid reads it by parts,
  // so its first rows show before the last are read.
  std::shared_ptr<plataforma::Recordset> RecordsetPrincipalNuevo() const;
  // True right after the recordset was opened and before the grid first
  // read it: the grid then binds it as it is, with no second query.
  bool recordsetRecienAbierto() const { return recienAbierto_; }
  void marcarRecordsetLeido() { recienAbierto_ = false; }

  // Internal arrays (codes 0 to 4; any other code changes nothing).
  int GetArrayLen(int codigo) const;
  bool GetArrayVacio(int codigo, int indice) const;
  QVariantList GetArray(int codigo) const;
  void ReDimArray(int codigo, int tam, bool Preserva);
  QVariant GetItemArray(int codigo, int Index) const;
  void SetItemArray(int codigo, int Index, const QVariant& Valor);
  void SetItemArrayCampoTabla(int Index, const QString& ValorNomCampo, const QString& ValorTitCampo,
                              int ValorTamCampo);
  int AnchoArray() const;
  // Whether the last run returned a chosen row in array 4, whatever the
  // row's first value looks like.
  bool HayFilaElegida() const { return filaElegida_; }

  int GetTipoDeClase() const { return pfTipoClase; }
  void SetTipoDeClase(int Tipo) { pfTipoClase = Tipo; }
  void SetInternoTipoDeClase() {}
  void ResetDatosPropForm();
  void SetCodigoErrorAlCancelar(bool MensajeEstandard);

  // Entry points.
  void EjecutarABM(VentanaABM* frm, const QString& idTarea, bool SoloLectura);
  bool EjecutarTarea(const QString& idTarea);
  void EjecutarForm(VentanaABM* frm, const QString& idTarea);
  void CargarTodosLosCamposInsert();
  void SetParametrosSalida();
  void RefrescarDatos();
  bool SePuedeVisualizarDatos() const;

  // Audit counters.
  void ResetDatosAuditoria(const QString& idTarea);
  void RegistrarAltaEnAuditoria() { ++auCantAltas; }
  void RegistrarModiEnAuditoria();
  void RegistrarBajaEnAuditoria();
  void RegistrarImpreEnAuditoria() { ++auCantImpres; }
  // The closing of the task's access-audit row with the counters, once.
  void CerrarAuditoria();
  // Detailed audit: the row's before-image, taken before a modification or
  // a deletion, and the writing of what the change did to its audited
  // columns. Each change is written once; rows of a change not yet
  // committed are written in its own transaction and share its fate, so a
  // change is counted before it is committed. False when the audit could
  // not be written.
  void RegistrarAuditoriaDetallada();
  bool GrabarAuditoriaDetallada(bool EjecutarCommit);

  // Task check before a window opens.
  bool VerificaSeguridad(VentanaABM* frm, const QString& idTarea);

  // Edit-state transition. With SetTotal the checks, row locks, timer and
  // edit mode of the new state; a refused transition leaves the state as it
  // was. The caption follows the state.
  bool SetEstadoABM(int Tipo, bool SetTotal, bool bTitularForm);
  // The actions of a data-entry window. A null `sesion` is the main
  // connection; windows pass their own (pfsession).
  bool AccionAgregar();
  bool AccionModificar();
  bool AccionBorrar(plataforma::Conexion* sesion = nullptr, bool EjecutarCommit = true,
                    bool MostrarCartelBorrar = true);
  bool AccionGrabar(plataforma::Conexion* sesion = nullptr, bool EjecutarCommit = true);
  bool AccionCancelarEdicion(bool MostrarCartel, bool EjecutarRollBack, plataforma::Conexion* sesion = nullptr);
  // User activity while modifying: the idle count starts again.
  void ControlDeTimer();

  // States and types.
  int GetEstadoABM() const { return pfEstadoABM; }
  bool IsBuscando() const { return pfEstadoABM == kBuscando; }
  bool IsAgregando() const { return pfEstadoABM == kAgregando; }
  bool IsModificando() const { return pfEstadoABM == kModificando; }
  bool IsBorrando() const { return pfEstadoABM == kBorrando; }
  bool IsEditando() const { return IsAgregando() || IsModificando(); }
  void SetTipoForm(int Tipo) { pfTipoClase = Tipo; }
  bool IsFormABM() const { return pfTipoClase == kFormABM; }
  bool IsFormSeleccion() const { return pfTipoClase == kFormSeleccion; }
  bool IsFormABMSeleccion() const { return pfTipoClase == kFormABMSeleccion; }
  bool IsFormNada() const { return pfTipoClase == kFormNada; }
  // The caption for a state (kEstadoActual: the current one); with Titula
  // it also becomes the window's caption unless the title is fixed.
  QString TitularForm(bool Titula, int OtroEstado = kEstadoActual);
  QString TitularFormParticular(const QString& NuevoTitulo, bool EscribePropiedad);

  // The registry, with the controller's state filled in.
  bool AgregaControl(controles::ControlEdicion& Control, int Tipo, int PosEnRecordset, bool bClavePrimaria = false,
                     int IndiceContenedor = -1, std::optional<int> Index = std::nullopt);
  void DesHabControles(bool Habilitar, std::optional<QColor> color = std::nullopt);
  bool ProximoControlEditable(bool MuestraCartel, bool ConsideraNoEditable);
  void SetControlEditableActual(controles::ControlEdicion& Control);
  QString GetDatosDesdeControlesFormatoAgregar() const;
  QString GetDatosDesdeControlesFormatoModificar() const;
  QString GetDatosDesdeControlesFormatoNoModificado() const;
  void VisualizarDatosViaControles();
  QString GetCamposINSERT();
  QString GetClavePrimariaRegistro();
  bool ValidacionDeControles();
  void SetInicializaControlesEdicion();
  // The prompt of a control: its label's caption and the frame holding it.
  QString SetTextoBarraDeEstadoSegunControl(controles::ControlEdicion& Control) const;
  // Moves the focus to a control, switching the tab page it sits on.
  void SetearFoco(controles::ControlEdicion& Control);

  // The keyboard map of task windows; true when the key was consumed.
  bool ValidaHotKey(int tecla, Qt::KeyboardModifiers modificadores, bool bContemploTeclasMovimiento);
  // Tab order, tooltips and tab stops of the standard buttons, which come
  // before the edit controls.
  void SetToolTipsYTabIndexBotonesForm();
  // The consult and search buttons follow the control that has the focus;
  // leaving the control for the button itself keeps it enabled.
  void DesHabControlAConsultar(QWidget* Control, bool Habilitar);
  void DesHabControlABuscar(QWidget* Control, bool Habilitar, const QString& Descripcion = {},
                            const QString& titulo = {});
  const QString& DescripcionBusqueda() const { return descripcionBusqueda_; }
  const QString& TituloBusqueda() const { return tituloBusqueda_; }
  // The text the search dialogs searched last.
  QString GetUltimoDatoABuscar() const { return ultimoDatoABuscar_; }
  void SetUltimoDatoABuscar(const QString& vData) { ultimoDatoABuscar_ = vData; }

  // The search dialogs register themselves; BuscarEnEstructuras hands them
  // the control that last turned the search button on: a grid (with the
  // recordset, field names and titles the controller holds) or a tree (with
  // the search title and description). Any other control: nothing.
  using BuscadorGrilla = std::function<void(ClaseForm&, QTableView&)>;
  using BuscadorArbol = std::function<void(ClaseForm&, QTreeWidget&)>;
  static void RegistrarBuscadores(BuscadorGrilla enGrilla, BuscadorArbol enArbol);
  void BuscarEnEstructuras();

  // Selection runs. A grid selection window shows the rows of pfsQuery and,
  // when the user accepts on a row, leaves its values in array 4 (one
  // element more than titles, the last empty); HayFilaElegida tells whether
  // a row came back. The result is whether the user accepted.
  bool EjecutarSeleccion(VentanaABM* frm, const QStringList& Titulos);
  // A tree selection window: on acceptance with a node, the node's text and
  // those of its ancestors, the node first and the root last; cancelled, one
  // empty element; refused by the task check, untouched.
  bool EjecutarSeleccionArbol(VentanaABM* frm, QStringList& aParametrosSalida, bool seleccionarSoloUltimoNivel = false,
                              std::optional<int> seleccionarPorColor = std::nullopt);

  // Grid keys (Page Up, Page Down, Up, Down) move the recordset; the window
  // decides whether the grid still sees the key.
  void MovimientoEnGrilla(int tecla, bool VisualizaDatos);
  // Stands on the first row meeting a simple criterion; otherwise on the
  // last row, with false.
  bool PosicionEnGrilla(const QString& StrClave);
  // Enlarges a control (Comportamiento 1) upwards to Tope (pixels of its
  // container's parent) over the edit area, hiding the edit buttons, or
  // shrinks it back (any other value) restoring what it hid.
  void CambiarTamanioControl(QWidget* Componente, int Tope, bool DeshabilitarBotones, bool DeshabilitarPicture,
                             int Comportamiento);
  // Guardar: hides a visible button and notes ";name;" in Cadena. Otherwise
  // the button is shown exactly when Cadena notes it.
  static void SetEstadoControl(QWidget* boton, QString& Cadena, bool Guardar);
  // Runs the query again, pfsQueryAux with its "@" standing for pfsCondWhere
  // when it has one. A query without rows replaces the recordset only when
  // the previous one had rows (or there was none).
  void ArmarConsulta(bool Dispara, bool HabBotones);
  // The pop-up of the sort button (tipo 0: the grid's columns, re-opening
  // the rows by the one chosen in the direction chosen) or of the tools
  // button (tipo 1: calculator, calendar, text editor). `tabla` names the
  // table in the captions (empty: pfsNomLogicoTabla); `calificaciones` lists
  // qualified field names ("a.campo,...") that a chosen field takes.
  void EjecutarBotonMenu(int tipo, const QString& tabla = {}, const QString& calificaciones = {});
  // The window's optional toolbars: TbarOrden (a menu of the grid's columns,
  // shown only when the query has no order of its own) and TbarAdicional
  // (the calculator). Their items carry "CAMPOO=<field>" or "CAMINO=<command>".
  void SetToolBarForm();
  void EjecutarItemToolBar(const QString& tagItem);
  // Opens pfsQuery (or `query`, which becomes it) again on the main
  // connection, without order; the grid is left as it is.
  void ArmarConsultaSimple(const QString& query, bool VisualizaControles);

  // Closes and frees a window; one that refuses to close stays loaded, its
  // idle count stopped.
  static void Descargar(VentanaABM* frm);
 private:
  // Whether the row on the screen is still in the table as it was read.
  bool RegistroSinCambios();
  // Locks the row of `clave` on the window's connection for `modo`; false
  // when it could not (message 59 shown).
  bool BloquearRegistro(const QString& clave, Func_NalvoOracle::ModoRegistro modo);
  // The call that brings the audit dictionary of the table up to date.
  QString LlamadaActDiccionario() const;

  // The common start of the two selection runs: type, looks, binding.
  void PrepararSeleccion(VentanaABM& frm);
  // The rows again in the order of pfsCampoOrden and pfsCampoOrdenSentido,
  // the first one current and marked; true when there are rows.
  bool ReordenarFilas();
  // Array 4 dimensioned for n values, filled from the current row.
  void CopiarFilaASalida(int n);
  // The window's icon and status picture from the main window.
  static void CopiarAspectoPrincipal(VentanaABM& frm);

  QString descripcionBusqueda_;
  QString tituloBusqueda_;
  QString ultimoDatoABuscar_;
  // Saved geometry of an enlarged control and of its container.
  QRect geometriaContenedor_;
  QRect geometriaComponente_;
  QPointer<VentanaABM> form_;
  std::shared_ptr<plataforma::Recordset> rec_;
  bool recienAbierto_ = false;
  std::array<std::optional<QVector<QString>>, 5> arrays_;
  bool filaElegida_ = false;
};
