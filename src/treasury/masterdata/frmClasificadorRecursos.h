#pragma once
// The two classifiers of revenue as a pick tree: by origin (frmRec_orig,
// REC_ORIG, two-character codes in two levels, fully open) and by economic
// character (frmRe_ca_ec, RE_CA_EC, seven-digit codes, the first two levels
// open). Opened by SeleccionarRecursoOrigen and
// SeleccionarRecursoCaracterEconomico from the revenue items window; grey
// (summary) entries are never chosen (message 40). Nothing is written.

#include "forms/frmSeleccion.h"

class frmClasificadorRecursos : public frmSeleccion {
  Q_OBJECT

 public:
  enum class Clasificador { Origen, CaracterEconomico };
  explicit frmClasificadorRecursos(Clasificador clase, QWidget* padre = nullptr);

  void SetVariablesABMLocal() override;
  void PosCargarFormLocal() override;

  void CmdArbol_Click();
  void CmdImprimir_Click();

 protected:
  bool NodoSeleccionable(const QTreeWidgetItem& nodo) const override;
  int MensajeNodoRechazado() const override;

 private:
  // Draws the tree from the rows already read and stands on the first node.
  void CargarArbol();
  Clasificador clase_;
};
