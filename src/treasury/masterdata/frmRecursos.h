#pragma once
// The budget's revenue classifier by item ("Recursos por Rubro") of one
// budget year, as a four-level tree (tipo, clase, concepto, subconcepto),
// opened by SeleccionarRecursoPorRubro from an income line's budget code.
// The clerk picks a detail item (its node text goes back), and within the
// task's rights adds conceptos and subconceptos with their origin and
// economic-character links, renames items and deletes childless ones.
// Every write, lock, commit and rollback runs on the controller's
// connection (the auxiliary one), never on the caller's open document.

#include "controls/frmBuscar_EnArbol.h"
#include "forms/VentanaABM.h"
#include "lookups/Func_NalvoJurisdicciones.h"

#include <QVector>

class QComboBox;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace controles {
class MyTextBox;
class numberBox;
}  // namespace controles

class frmRecursos : public VentanaABM,
                    public controles::ReceptorNodoBuscado,
                    public Func_NalvoJurisdicciones::VentanaArbolNavegable {
  Q_OBJECT

 public:
  explicit frmRecursos(QWidget* padre = nullptr);

  void SetVariablesABMLocal() override;
  void PosCargarFormLocal() override;
  void VisualizarDatosLocal() override;
  void DesHabFormABMLocal(bool Habilitar) override;
  std::optional<QString> ClavePrimariaRegistroLocal() override;
  std::optional<QString> DatosNoModificadosLocal() override;
  std::optional<bool> CancelarDatosABMLocal(bool MostrarCartel) override;
  void CmdGrabar_Click() override;

  void SeleccionarNodoLocal(QTreeWidget*& arbol, QTreeWidgetItem* nodo) override;
  void Arbol_NodeClick(QTreeWidgetItem* nodo) override;

  void CmdAgregar_Click();
  void CmdModificar_Click();
  void CmdBorrar_Click();
  void CmdCancel_Click();
  void CmdAceptar_Click();
  void CmdBuscar_Click();
  void CmdArbol_Click();
  void CmdConsultar_Click();
  void CmdImprimir_Click();

  // The code a new child of the current item takes: the lowest number its
  // siblings leave free; empty when all 99 are taken.
  QString ProximoCodigoRecurso() const;
  // The texts shown beside the two link codes (empty for an unknown or a
  // summary code).
  static QString DenominacionOrigen(const QString& codigo);
  static QString DenominacionCaracterEconomico(const QString& codigo);

  QVector<controles::MyTextBox*> Textfields;  // 0 code, 1 short name, 2 name, 3 year
  controles::MyTextBox* concepto = nullptr;
  controles::MyTextBox* subconcepto = nullptr;
  QComboBox* ComboPresu = nullptr;
  controles::numberBox* numCodi_Ori = nullptr;
  controles::numberBox* numCarac_Eco = nullptr;
  controles::MyTextBox* txtRec_origen = nullptr;
  controles::MyTextBox* txtReCaEco = nullptr;
  controles::numberBox* numCalculado = nullptr;
  controles::numberBox* numModificado = nullptr;
  controles::numberBox* numVigente = nullptr;
  controles::numberBox* numDevengado = nullptr;
  controles::numberBox* numPercibido = nullptr;
  QTimer* TimerModif = nullptr;

 protected:
  void showEvent(QShowEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  QString CodigoActual() const;
  QString CampoActual(const char* campo) const;
  bool ExisteEnFormulario2(const QString& codigo) const;
  bool RecursoConImportes() const;
  bool HayRecursosEnAnio(const QString& anio) const;
  void HabilitarBotonesSegunNodo();
  void AplicarBloqueo(bool avisar);
  void HabilitarEdicion();
  void DeshabilitarEdicion();
  void LimpiarCamposRecurso();
  bool ValidarDatosRecurso();
  bool AgregarRecurso();
  bool ModificarRecurso();
  void ComboPresu_Click();
  // Reads the rows of the window's year again, draws the tree and stands
  // on `codigo`'s node (or on the first one).
  void ReconstruirArbol(const QString& codigo);
  QTreeWidgetItem* NodoDeCodigo(const QString& codigo) const;
  // The code typed in the overlay box becomes part of the item's code.
  void ActualizarCodigoDesdeCaja();

  QTreeWidget* arbol_ = nullptr;
  QWidget* rec_datos_ = nullptr;
  int iCodigoAConsultar = 0;
  int iIndiceAnioAnterior = 0;
  bool bloqueado_ = false;
};
