#pragma once
// The budget's jurisdictions as a tree of 10-digit codes. Opened by a
// jurisdiction lookup it lets the user pick one (grey nodes may not be
// chosen, and the opener has the last word); opened for maintenance it also
// adds jurisdictions under the five group roots with the next free code,
// renames and deletes them. The root 1110100000 is itself a jurisdiction
// until it gets its first child, and becomes one again when its last child
// goes.

#include "controls/frmBuscar_EnArbol.h"
#include "forms/VentanaABM.h"
#include "lookups/Func_NalvoJurisdicciones.h"

#include <QVector>

class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace controles {
class MyTextBox;
}

class frmJurisdicciones : public VentanaABM,
                          public controles::ReceptorNodoBuscado,
                          public Func_NalvoJurisdicciones::VentanaArbolNavegable {
  Q_OBJECT

 public:
  explicit frmJurisdicciones(QWidget* padre = nullptr);

  void SetVariablesABMLocal() override;
  void PosCargarFormLocal() override;
  void VisualizarDatosLocal() override;
  void DesHabFormABMLocal(bool Habilitar) override;
  void InitArbol(bool seleccionarSoloUltimoNivel, std::optional<int> seleccionarPorColor) override;
  std::optional<QString> ClavePrimariaRegistroLocal() override;
  std::optional<QString> DatosAAgregarLocal() override;
  std::optional<QString> DatosAModificarLocal() override;
  std::optional<QString> DatosNoModificadosLocal() override;
  std::optional<bool> CancelarDatosABMLocal(bool MostrarCartel) override;
  void CmdGrabar_Click() override;

  void SeleccionarNodoLocal(QTreeWidget*& arbol, QTreeWidgetItem* nodo) override;
  void Arbol_NodeClick(QTreeWidgetItem* nodo) override;
  // The choice of the selected node, when it may be chosen.
  void SeleccionarNodo();

  void CmdAgregar_Click();
  void CmdModificar_Click();
  void CmdBorrar_Click();
  void CmdCancel_Click();
  void CmdBuscar_Click();
  void CmdArbol_Click();
  void CmdImprimir_Click();

  // The code the next jurisdiction under `raiz` gets; empty when the group
  // has no free code left.
  QString ProximoCodigoJurisdiccion(const QString& raiz);

  QVector<controles::MyTextBox*> Textfields;
  QTimer* TimerModif;

 protected:
  void showEvent(QShowEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  QString CodigoActual() const;
  QTreeWidgetItem* NodoDeCodigo(const QString& codigo) const;
  bool DenominacionIngresada();
  bool TieneEstructuraProgramatica(const QString& jurisdiccion);
  // Why the current row may not be deleted, or empty.
  QString MotivoParaNoBorrar(const QString& jurisdiccion);
  void HabiDesCamposLocal(bool hab);
  void InicioEdicion();
  // The group flag of the root 1110100000, in the window's open change.
  bool ActualizarSeleccionable(const QString& valor);
  // Reads the rows again, draws the tree and stands on `codigo`'s node (or
  // on the node at `indice` when the code has none).
  void ReconstruirArbol(const QString& codigo, int indice);
  void FinEdicion();
  bool EsSeleccion() const;
  QTreeWidgetItem* NodoActual() const;

  QTreeWidget* arbol_;
  QWidget* rec_datos_;
  bool modoArbol_ = false;
};

// The maintenance of the jurisdictions from the menu.
void AbrirJurisdicciones();
