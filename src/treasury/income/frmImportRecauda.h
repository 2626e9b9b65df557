#pragma once
// The import of collection catalogues (the collection points' files) into
// an income-by-collection document being entered: the catalogues of a
// collection point and jurisdiction are listed, the user ticks some and
// imports them; each one goes into the document through the stored import
// routine inside the open transaction. A catalogue that fails to import is
// undone alone: the document and the catalogues imported before it stay.

#include "forms/VentanaABM.h"

class QLineEdit;
class QTreeWidget;

class frmImportRecauda : public VentanaABM {
  Q_OBJECT

 public:
  explicit frmImportRecauda(QWidget* padre = nullptr);

  // Keeps the document and the search, lists the catalogues and shows the
  // window modally; returns when it is closed.
  void Iniciar(const QString& sBoca, const QString& sJurisdiccion, const QString& sDocuTipo, const QString& sDocuNro);
  // At least one catalogue was imported into the document.
  bool Importo() const { return importo_; }

  void SetVariablesABMLocal() override {}
  void PosCargarFormLocal() override {}
  void VisualizarDatosLocal() override {}
  void DesHabFormABMLocal(bool) override {}

  // The catalogues listed (column 0 their number), ticked or not.
  QTreeWidget* ListaCatalogos() const { return lista_; }
  QLineEdit* TxtBoca() const { return boca_; }
  QLineEdit* TxtJurisdiccion() const { return jurisdiccion_; }

  // Lists the catalogues of the collection point and jurisdiction typed.
  void CargarCatalogos();
  // Imports the ticked catalogues in their order; stops at the first that
  // fails. The number imported.
  int ImportarMarcados();

 private:
  QTreeWidget* lista_;
  QLineEdit* boca_;
  QLineEdit* jurisdiccion_;
  QString docuTipo_;
  QString docuNro_;
  bool importo_ = false;
};
