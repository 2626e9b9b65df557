#pragma once
// The chart of accounts of the working fiscal year as a coloured tree. The
// treasury adds, changes and deletes accounts under its nine prefixes (the
// municipality's banks, transit accounts, retentions...); elsewhere only
// liability leaves may be changed. The fields of an account are edited in
// the account detail window; this window decides which node allows which
// operation and ends each edit: saving commits what the detail window
// wrote (and its detailed audit), cancelling rolls both back.

#include "controls/frmBuscar_EnArbol.h"
#include "forms/VentanaABM.h"

#include <QPointer>

class QTreeWidget;
class QTreeWidgetItem;

namespace controles {
class MyTextBox;
}

class frmLUP_Cuentas : public VentanaABM, public controles::ReceptorNodoBuscado {
  Q_OBJECT

 public:
  explicit frmLUP_Cuentas(QWidget* padre = nullptr);

  void SetVariablesABMLocal() override;
  void PosCargarFormLocal() override;
  void VisualizarDatosLocal() override;
  void DesHabFormABMLocal(bool) override {}
  void CargarControlesLocal() override;
  std::optional<bool> CancelarDatosABMLocal(bool MostrarCartel) override;
  void CmdGrabar_Click() override;
  void SeleccionarNodoLocal(QTreeWidget*& arbol, QTreeWidgetItem* Nodo) override;

  // The node chosen: its fields shown, the buttons set by its account.
  void Arbol_NodeClick(QTreeWidgetItem* Node);
  // Which operation the selected node allows.
  void HabilitarBotonesArbol();

  void CmdAgregar_Click();
  void CmdModificar_Click();
  void CmdBorrar_Click();
  void CmdCancel_Click();
  void Arbol_DblClick();

  // Reloads the tree hidden, selects the node whose text holds `buscado`
  // (none: the first) and reopens the window's rows: the refill after a
  // saved add, change or delete.
  void RecargarYBuscar(const QString& buscado);

  // The year and the code (key fields) and the denomination shown.
  controles::MyTextBox* Mtb0;
  controles::MyTextBox* Mtb1;
  controles::MyTextBox* TextfieldsDesc1;
  QTreeWidget* ArbolCuentas;

 protected:
  void closeEvent(QCloseEvent* evento) override;

 private:
  // The edit given up: both connections rolled back, the tree reloaded
  // and the node of position `indice` (1-based, in node order) selected.
  void TerminarEdicionSinGrabar(int indice);
  // Both connections committed; false (and the edit undone) when the
  // main connection refused the commit.
  bool ConfirmarEdicion();
  void RecargarArbol();
  void BusquedaSilenciosa();
  // The detail window run for a view (0), an add (1) or a change (2); true
  // when it saved. `codigoGrabado` receives the code it showed.
  bool AbrirDetalle(const QString& cuenta, bool Editable, int Operacion, bool bHabModifMoneda,
                    QString& codigoGrabado);
  void BotonesDeEdicion(bool editando);
  void BorrarCuenta();
  void Imprimir();
  bool PuedeAgregarCuenta(const QString& cuenta);
  QString CuentaSeleccionada() const;

  bool cargando_ = false;
  QTreeWidgetItem* ultimoNodo_ = nullptr;
};
