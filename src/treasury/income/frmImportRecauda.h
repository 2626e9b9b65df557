#pragma once
// The import of collection catalogues (the collection points' files) into
// an income-by-collection document being entered. The catalogues of the
// working year are listed through "Filtro de Catálogos" (preset with the
// document's jurisdiction and collection point); the ticked ones go into
// the document through the stored import routine, inside the open
// transaction. A catalogue that fails to import is undone alone: the
// document and the catalogues imported before it stay. Catalogues never
// imported can be deleted (each committed by itself on the auxiliary
// connection), and any catalogue's header and lines can be looked at.

#include "forms/VentanaABM.h"

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;
namespace plataforma {
class Conexion;
}

class frmImportRecauda : public VentanaABM {
  Q_OBJECT

 public:
  explicit frmImportRecauda(QWidget* padre = nullptr);

  // Keeps the document, lists the year's catalogues, runs the filter once
  // and shows the window modally; returns when it is closed.
  void Iniciar(const QString& sBoca, const QString& sJurisdiccion, const QString& sDocuTipo, const QString& sDocuNro);
  // At least one catalogue was imported into the document.
  bool Importo() const { return importo_; }

  void SetVariablesABMLocal() override {}
  void PosCargarFormLocal() override {}
  void VisualizarDatosLocal() override {}
  void DesHabFormABMLocal(bool) override {}

  // The catalogues listed (column 0 their number), ticked or not.
  QTreeWidget* ListaCatalogos() const { return lista_; }
  QLabel* LblCant() const { return lblCant_; }

  // Lists the catalogues of the working year under `condicion` (empty: the
  // last one used) on `conexion` (none: the main connection).
  void CargarRecaudaciones(const QString& condicion = {}, plataforma::Conexion* conexion = nullptr);
  // The filter, and the list again when it is accepted.
  void CmdConsultar_Click();
  // Imports the ticked catalogues in their order; stops at the first that
  // fails. The number imported.
  int CmdImportar_Click();
  // Deletes the ticked catalogues never imported (message 409).
  void CmdBorrar_Click();
  void cmdSeleccionTodo_Click();
  void cmdDesTodo_Click();
  void cmdDetalle_Click();
  void cmdRecursos_Click();
  void cmdClearing_Click();

 protected:
  bool Form_KeyDown(QKeyEvent* evento) override;

 private:
  QTreeWidget* lista_;
  QLabel* lblCant_;
  QString boca_;
  QString jurisdiccion_;
  QString docuTipo_;
  QString docuNro_;
  QString sUltimaCondicion;
  QTreeWidgetItem* ItemSeleccionado = nullptr;
  bool importo_ = false;
};
