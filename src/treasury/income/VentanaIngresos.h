#pragma once
// What the two income document windows share: other income (DIN,
// frmIngresosDINClearing) and income by collection (REDO,
// frmIngresosRecaudacionClearing). Both show one row of Ingresos in a
// header worked section by section, and its three sections of lines in the
// tabs of SSTab1: 0 resource lines (Grilla), 1 clearing lines
// (GrillaClearing), 2 observations. The document's controller `cl` comes
// from the launcher; the window builds one detail controller per tab.
//
// The work is split by concern, one file each:
//   VentanaIngresos.cpp            the frame: controls, controllers, loading,
//                                  the active line list, arrows, activation,
//                                  keys, closing and the timer
//   VentanaIngresosBotones.cpp     the line buttons' rules and the grid events
//   VentanaIngresosLineas.cpp      the line operations (add, modify, copy,
//                                  view, delete, import, related documents)
//   VentanaIngresosGrabacion.cpp   starting and saving a document, observations
//   VentanaIngresosAnulacion.cpp   annulment, modification, cancel, regularisation checks
//   VentanaIngresosImpresion.cpp   the consult button's lookups and printing
// and each twin's own sections, header fields and descriptions in its files.

#include "forms/ClaseForm.h"
#include "forms/VentanaABM.h"
#include "forms/VentanaPorSecciones.h"

#include <QString>
#include <QStringList>
#include <array>
#include <initializer_list>
#include <memory>
#include <vector>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableView;

namespace controles {
class AdaptadorComboBox;
class ControlEdicion;
class ComboTextBox;
class DateTimeBox;
class MyTextBox;
class numberBox;
}  // namespace controles

class VentanaIngresos : public VentanaABM, public VentanaPorSecciones {
  Q_OBJECT

 public:
  // A grid column: the field name given to the controller, its title and
  // its width in characters (0: not shown).
  struct Columna {
    const char* campo;
    const char* titulo;
    int ancho;
  };
  // Where the twins differ in controls and small rules.
  struct Variante {
    QString tipo;             // "DIN" or "REDO": the documents the window shows
    QStringList campos;       // the field names of cl, in the order of its query
    std::vector<Columna> columnasRecursos;
    int jurisdiccion;         // Mtb index of the jurisdiction
    int descJurisdiccion;     // Mtb index of its description
    int estado;               // Cbo index of the state
    int regulador;            // Cbo index of the regularising document's type
    int fechaRegistro;        // Dtb index of the registration date
    int fechaAnulacion;       // Dtb index of the annulment date
    int bocaRecauda;          // Ctb index of the collection point
    int observacion;          // MtbObs index of the observation box
    int etiquetaClearing;     // lblLabels index of the clearing position
    bool visualizarAlMover;   // the arrows show the header again after a move
  };

  ~VentanaIngresos() override;

  const Variante& variante() const { return variante_; }
  bool esDIN() const { return variante_.tipo == QLatin1String("DIN"); }

  // ---- Window state.
  std::array<std::unique_ptr<ClaseForm>, 3> clDetalles;  // 0 resources, 1 clearing, 2 observations
  ClaseForm* clDetalleActivo = nullptr;
  bool bMaestroAgregado = false;
  QString querySeguimiento;  // the last existence query, for the logs
  int TipoOperacion = 0;     // 0 browsing, 1 adding, 2 modifying
  int EjercicioDoc = 0;      // key of the document whose lines are shown
  QString DocuTipoDoc;
  long long DocuNroDoc = 0;

  // ---- Controls, by the indexes the family gives them (null where a twin
  // has no such control).
  std::array<controles::MyTextBox*, 21> Mtb{};
  std::array<QComboBox*, 17> Cbo{};
  std::array<controles::ComboTextBox*, 7> Ctb{};
  std::array<controles::DateTimeBox*, 18> Dtb{};
  std::array<controles::MyTextBox*, 19> MtbObs{};  // 0-2 the hidden key boxes, 18 DIN / 14 REDO the text
  controles::MyTextBox* MtbTapa = nullptr;          // DIN placeholder; REDO cover number (13)
  std::array<QLabel*, 79> lblLabels{};
  QTableView* GrillaClearing = nullptr;
  controles::numberBox* NbxTotal = nullptr;
  controles::numberBox* NbxTotalClearing = nullptr;
  QLabel* LblNbx = nullptr;
  QLabel* LblNbxClearing = nullptr;
  QLabel* LblTotal = nullptr;
  QLabel* LblTotalCl = nullptr;
  std::array<QPushButton*, 2> CmdAgregarItem{};  // 0 budget ("Agregar &Pre."), 1 off-budget
  QPushButton* CmdModificarItem = nullptr;
  QPushButton* CmdCopiarItem = nullptr;
  QPushButton* CmdDetalleItem = nullptr;
  QPushButton* CmdBorrarItem = nullptr;
  QPushButton* CmdImportarItem = nullptr;  // REDO only
  QPushButton* CmdAgregarItemClearing = nullptr;
  QPushButton* CmdModificarItemClearing = nullptr;
  QPushButton* CmdBorrarItemClearing = nullptr;
  QPushButton* CmdDocuRelacionados = nullptr;  // DIN CmdDocuRelacionados, REDO cmdDocumRelac

  // ---- Hooks of the form controller.
  void SetVariablesABMLocal() override;
  void CargarControlesLocal() override;
  void PosCargarFormLocal() override;
  void VisualizarDatosLocal() override;
  void DesHabFormABMLocal(bool) override {}
  std::optional<bool> BloquearTablasAsociadasLocal() override { return true; }

  // ---- Loading.
  // Shows the document (ejercicio, docu_tipo, docu_nro) and its three
  // sections. The window passes LlamadoDesdeMaestro True; the line dialogs
  // refresh their master with both flags False (by name: LineasIngreso::LevantarMaestro).
  Q_INVOKABLE virtual void LevantaMaestroLocal(int ejercicio, const QString& docu_tipo, long long docu_nro,
                                   bool LlamadoDesdeMaestro, bool MuestraCartel);
  // Reloads one section: 0 resources, 1 clearing, 2 observations.
  void LevantaDetallesLocal(int ejercicio, const QString& docu_tipo, long long docu_nro, int detalle);
  // The key of the document on the screen, kept for its lines (cleared with Blanquear).
  void GuardarClaveDocumento(bool Blanquear);

  // ---- Sections and states.
  void EntradaEnSeccion(int Seccion, bool MuestraCartel) override;
  virtual void EntradaEnSeccion(int Seccion, bool MuestraCartel, bool LlamadoDesdeMaestro) = 0;
  virtual void HabilitarSeccion(int Seccion, bool Habilitar, bool DeshabilitarOtras = false, bool ConFoco = true) = 0;
  // The modify and annul buttons from the shown document's kind and state;
  // Modo "M", "MD" or "D".
  void DesHabBotonBorrarModif(const QString& Modo);
  void InicializarBusqueda(bool Blanquear);
  // The active line list: -1 the tab shown.
  void SetItemsActivo(int DetalleActivo);
  int GetDetalleActual() const;
  void HabilitarFlechas();

  // ---- Header fields, lists and descriptions.
  void BlanquearCabecera(int TipoBlanqueo);
  virtual void MostrarDescripciones(bool SoloBlanquear) = 0;
  // The code of a list box (empty with no choice).
  QString codigoCombo(int indice) const;
  void elegirCodigo(int indice, const QString& codigo);

  // ---- Line buttons (rules of the tabs' buttons and the grid events).
  void HabilitarBotonesDetalle(bool SoloLectura, bool DeshabilitarTodo, int Detalle);
  void HabilitarNavegacionDetalle(bool Habilitar);
  void HabilitarAgregarRecursos(bool Habilitar);
  void DesHabBotonesDetalleRecursosLocal();
  void DesHabBotonesDetalleClearingLocal();

  // ===================================================================
  // Lines: the resource and clearing line operations and the related
  // documents. Defined in VentanaIngresosLineas.cpp.
  // ===================================================================
  virtual void CmdAgregarItem_Click(int Index);
  virtual void CmdModificarItem_Click();
  virtual void CmdCopiarItem_Click();
  virtual void CmdDetalleItem_Click();
  virtual void CmdBorrarItem_Click();
  virtual void CmdImportarItem_Click();
  virtual void CmdAgregarItemClearing_Click();
  virtual void CmdModificarItemClearing_Click();
  virtual void CmdBorrarItemClearing_Click();
  virtual void CmdDocuRelacionados_Click();
  // The document check run before every line operation and the save.
  virtual bool DatosValidosMaestroLocal();
  // Adds a resource line (Origen empty) or copies the lines of the
  // document being regularised (Origen "RO").
  virtual bool AgregarRecurso(int Indice, const QString& Origen);
  // The document's row exists (its key from the header).
  bool ExisteMaestroGrabado();
  // The check again, while a document is being added and its row not yet
  // inserted by a line operation.
  bool PuedeAgregarMaestro();
  // Makes sure the document's row exists before a line is written: updated
  // when it does, inserted (a DIN under the provisional number) when it is
  // being added. Whether the line operation may go on (with SoloInsertar,
  // whether the check passed).
  bool AsegurarMaestro(bool SoloInsertar);
  // Opens the resource dialog on the current line: "M" modify, "C" copy.
  void ProcesarRecurso(const QString& Operacion);
  // The task the resource-line dialog works for (its rights and the
  // window it shows the document in again).
  virtual QString TareaLineas() const;
  // The two totals are the same amount (compared as exact amounts, not as
  // the labels' texts).
  bool TotalesCoinciden() const;
  // The same, telling the clerk both totals when they differ.
  bool TotalesCoincidenOAvisa();
  // ===================================================================
  // End of lines.
  // ===================================================================

  // ===================================================================
  // Save, annul, modify, regularise, consult and print. Defined in
  // VentanaIngresosGrabacion.cpp, VentanaIngresosAnulacion.cpp and
  // VentanaIngresosImpresion.cpp.
  // ===================================================================
  virtual void CmdAgregar_Click();
  void CmdGrabar_Click() override;
  virtual void CmdModificar_Click();
  virtual void CmdBorrar_Click();  // annuls the document
  virtual void CmdCancel_Click();
  std::optional<bool> CancelarDatosABMLocal(bool MostrarCartel) override;
  // After "Modificar" or "Borrar" was refused: the document shown again as
  // it now stands, browsing, the focus on its number.
  void RefrescarDatosLocal() override;
  // The framework's delete: annuls the document under the annulment's
  // rules and answers false, so that no row is ever deleted.
  std::optional<bool> AccionBorrarLocal() override;
  // Whether the document named by the header exists: "N" the document on
  // the screen, "RO" the document to regularise (DIN).
  virtual bool ExisteDocumento(const QString& Documento = QStringLiteral("N"));
  virtual void CmdConsultar_Click();
  // An income document chosen through the income filter and its list:
  // its number, 0 for none (for "RO" `tipo` receives its type); nullopt
  // when the filter is not available.
  std::optional<int> ConsultarIngreso(QString& tipo, int estadoABM, const QString& condiciones);
  virtual void CmdImprimir_Click();
  // ===================================================================
  // End of save, annul, modify, regularise, consult and print.
  // ===================================================================

 protected:
  VentanaIngresos(const Variante& variante, QWidget* padre);

  // The grid of the header, which the twins fill.
  QGridLayout* grillaCabecera() const { return grillaCabecera_; }
  QPushButton* agregarBoton(const QString& nombre, const QString& texto, QWidget* contenedor);
  // The header's controls of each array, by index, in the header frame.
  void crearControles(std::initializer_list<int> mtb, std::initializer_list<int> cbo, std::initializer_list<int> dtb,
                      int ctb);
  // The first row of the header: year, type, number (with the box over it)
  // and the related documents.
  void armarFilaNumero(const QString& nombreTapa, const QString& nombreRelacionados);
  // A control with its label in the header grid, `ancho` columns wide.
  void ubicar(int indiceEtiqueta, const QString& texto, QWidget* control, int fila, int columna, int ancho = 1);
  // The header controls registered with `cl` in the order given.
  struct RegistroCabecera {
    controles::ControlEdicion* control;
    int posicion;
    int clase;
    bool clave;
    int modo;  // -1: the registry's default
  };
  void registrarCabecera(std::initializer_list<RegistroCabecera> registros);
  // A label bound to a control, in the header grid.
  QLabel* etiqueta(int indice, const QString& texto, QWidget* control);
  // Connects the header controls' events to the handlers below; run by the
  // twins once they have built their header.
  void conectarCabecera();

  // ---- What each twin registers and fills.
  virtual void RegistrarControlesCabecera() = 0;
  virtual void CargarCombos();
  virtual void ConfigurarCampos();
  // The first activation's own steps (before the shared ones).
  virtual void PrimeraActivacion() = 0;
  // A regularising DIN (kind "R"); never in the REDO window.
  virtual bool EsRegularizador() const { return false; }
  // The REDO's import button may be enabled (no catalogue imported yet).
  virtual bool ImportarHabilitado() const { return false; }
  // Every character a stored text may hold, for boxes the user never types
  // in or types free text in (descriptions, observations).
  static QString TodosLosCaracteres();
  controles::AdaptadorComboBox& adaptador(int indice) const { return *adaptadores_[size_t(indice)]; }

  // ---- Header events (the array and index of the control).
  virtual void Mtb_GotFocus(int Index);
  virtual void Mtb_LostFocus(int Index);
  virtual void Mtb_Change(int Index);
  virtual void Mtb_KeyDown(int Index, int& KeyCode, int Shift);
  virtual void Mtb_Enter(int Index);
  virtual void Cbo_GotFocus(int Index);
  virtual void Cbo_Enter(int Index);
  virtual void MtbTapa_GotFocus() {}
  virtual void MtbTapa_LostFocus() {}
  virtual void MtbTapa_Enter() {}
  // The editing key typed in the number box while browsing empties the
  // shown document; the number box keeps its text.
  void LimpiarDocumentoMostrado();

  void showEvent(QShowEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void construirDetalles();
  void Form_Activate();
  void moverEnDetalle(int como);
  void mostrarPosicion(int detalle);
  void Grilla_GotFocus();
  void Grilla_KeyDown(int tecla);
  void Grilla_CambioFila(int detalle);
  void GrillaClearing_GotFocus();
  void SSTab1_Click();
  void ocultarColumnasSinAncho(ClaseForm& c);

  Variante variante_;
  QGroupBox* cabecera_ = nullptr;
  QGridLayout* grillaCabecera_ = nullptr;
  std::array<std::unique_ptr<controles::AdaptadorComboBox>, 17> adaptadores_;
  bool primeraActivacion_ = true;
};
