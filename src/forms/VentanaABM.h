#pragma once
// The base of every data-entry, selection and item window run by a form
// controller. Its virtual members are the hooks the controller, the
// registry and the data-entry operations call on a window; a hook's base
// version means "this window lacks the hook" and the caller skips the step
// as it would for a missing one. The standard buttons, the main grid, the
// tab control and the status bar are found once by their names.

#include <QDialog>
#include <QPointer>
#include <QString>
#include <array>
#include <optional>
#include <vector>

class ClaseForm;
class QAbstractButton;
class QKeyEvent;
class QLabel;
class QPixmap;
class QStatusBar;
class QTabWidget;
class QTableView;
class QTimer;
class QTreeWidget;

namespace controles {
class ControlEdicion;
}

// The standard buttons, by the names the framework looks for.
enum class BotonEstandar {
  CmdCerrar, CmdPrimero, CmdAnterior, CmdSiguiente, CmdUltimo, CmdOrden, cmdOrdenarPor, CmdBuscar,
  cmdBuscar_Profundo, CmdConsultar, CmdAceptar, CmdGrabar, CmdCancelar, CmdCancel, CmdRefresh, CmdAgregar,
  CmdModificar, CmdBorrar, CmdImprimir, CmdArbol, CmdHerramientas, CmdConfirmar, CmdAnular, CmdRegistrar,
  CmdDesbloquear,
  Cantidad
};
const char* nombreBoton(BotonEstandar boton);

class VentanaABM : public QDialog {
  Q_OBJECT

 public:
  explicit VentanaABM(QWidget* padre = nullptr);
  ~VentanaABM() override;

  // The window's controller, set when a controller binds the window.
  ClaseForm* cl = nullptr;

  // Hooks every data-entry window has.
  virtual void SetVariablesABMLocal() = 0;
  virtual void PosCargarFormLocal() = 0;
  virtual void VisualizarDatosLocal() = 0;
  virtual void DesHabFormABMLocal(bool Habilitar) = 0;

  // Hooks a window may have. Those with a result give nullopt when the
  // window lacks them.
  virtual void CargarControlesLocal() {}
  virtual void GetParametrosEntradaLocal() {}
  virtual void RefrescarDatosLocal() {}
  virtual std::optional<QString> ClavePrimariaRegistroLocal() { return std::nullopt; }
  virtual std::optional<QString> DatosAAgregarLocal() { return std::nullopt; }
  virtual std::optional<QString> DatosAModificarLocal() { return std::nullopt; }
  virtual std::optional<QString> DatosNoModificadosLocal() { return std::nullopt; }
  virtual std::optional<bool> DatosValidosLocal() { return std::nullopt; }
  virtual std::optional<bool> DatoValidoLocal(int Index) { return std::nullopt; }
  virtual std::optional<bool> BloquearTablasAsociadasLocal() { return std::nullopt; }
  virtual std::optional<bool> AccionBorrarLocal() { return std::nullopt; }
  virtual std::optional<bool> CancelarDatosABMLocal(bool MostrarCartel) { return std::nullopt; }
  virtual std::optional<bool> Cancelar_datos(bool MostrarCartel) { return std::nullopt; }
  virtual void InitArbol(bool seleccionarSoloUltimoNivel, std::optional<int> seleccionarPorColor) {}

  // A standard button, or null when the window has none of that name.
  QAbstractButton* boton(BotonEstandar b);
  // Whether the button exists, is enabled and is not hidden.
  bool botonUsable(BotonEstandar b);
  // Presses a button as its click procedure would run: also when it is
  // disabled. False when the window has no such button.
  bool PulsarBoton(BotonEstandar b);
  // The save procedure, run when the user confirms saving after the last control.
  virtual void CmdGrabar_Click() { PulsarBoton(BotonEstandar::CmdGrabar); }

  // Named members the framework reaches: the main grid, the tree, the tab
  // control, the container of a first-generation window's controls.
  QTableView* Grilla();
  QTreeWidget* Arbol();
  QTabWidget* SSTab1();
  QWidget* rec_datos();
  // The control the consult button looks up, for windows that keep it
  // themselves rather than in their form controller.
  QPointer<QWidget> ControlConsultar;
  // The edit-inactivity timer (a child QTimer named TimerModif); its ticks
  // run the framework's count. Null when the window has none.
  QTimer* TimerModif();
  // Any other named member (CmdExpandirControl, LineaTope...), or null.
  QWidget* miembro(const QString& nombre);

  // The control's focus turns the consult (search) button on and off.
  void ConectarControlAConsultar(QWidget* control);
  void ConectarControlABuscar(QWidget* control, const QString& Descripcion = {}, const QString& titulo = {});

  // The status bar with its panels (1 the prompt, 2 the position...).
  QStatusBar* BarradeEstado() const { return barra_; }
  QLabel* panel(int n) const;
  void setTextoPanel(int n, const QString& texto);
  QString textoPanel(int n) const;
  // The picture shown before the first panel's text.
  void setDibujoPanel(const QPixmap& dibujo);

  // The prompt of a control: the caption of the label that names it
  // (without the closing colon), and " de " and the frame's title when it
  // sits in a frame.
  virtual QString TextoIndicacion(controles::ControlEdicion& control);

  // The recordset follows the grid's current row from now on.
  void vincularGrilla(QTableView* grilla);

  // Key preview: the window sees the keys of its controls first.
  bool KeyPreview() const { return keyPreview_; }
  void setKeyPreview(bool activo);

 protected:
  // A key pressed anywhere in the window while key preview is on; true
  // consumes it. The base hands it to the controller's key map.
  virtual bool Form_KeyDown(QKeyEvent* evento);
  // The grid's current row changed: the recordset follows it and the row is shown.
  virtual void Grilla_RowColChange();
  bool eventFilter(QObject* objeto, QEvent* evento) override;
  void showEvent(QShowEvent* evento) override;
  // Closing during an add or a modification asks, as Esc does, whether to
  // give it up; the window closes only once it is given up.
  void closeEvent(QCloseEvent* evento) override;

 private:
  friend class ClaseForm;
  void buscarMiembros();

  QStatusBar* barra_;
  QLabel* dibujo_;
  std::array<QLabel*, 5> paneles_{};
  std::array<QPointer<QAbstractButton>, size_t(BotonEstandar::Cantidad)> botones_{};
  bool buscados_ = false;
  bool keyPreview_ = false;
  QPointer<QTableView> grillaVinculada_;
  QPointer<QTableView> grilla_;
  QPointer<QTabWidget> pestanas_;
  QPointer<QTimer> timerConectado_;
  struct ControlConBoton {
    QPointer<QWidget> control;
    bool buscar = false;
    QString descripcion;
    QString titulo;
  };
  void conectarControlConBoton(ControlConBoton c);
  void focoCambiado(QWidget* anterior, QWidget* actual);
  std::vector<ControlConBoton> controlesConBoton_;
  QMetaObject::Connection conexionFoco_;
};
