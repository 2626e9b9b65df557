#pragma once
// The window in which the user picks one account of the chart from a tree.
// The account lookups fill its tree and run it through a form controller;
// it stands on the caller's current account when it opens and lets the
// user accept only a leaf (last-level mode) or only a node drawn in the
// selection colour (colour mode). One instance serves every caller.

#include "forms/frmSeleccion.h"

class frmCtasContables : public frmSeleccion {
  Q_OBJECT

 public:
  explicit frmCtasContables(QWidget* padre = nullptr);

  // The loaded window, loaded now when it was not.
  static frmCtasContables* Instancia();

  // colorSeleccion is -1 when the opener gives no colour.
  void InitArbol(bool seleccionarSoloUltimoNivel, std::optional<int> seleccionarPorColor) override;

  // What the tree shows (year, prefix, kind), so that a lookup that keeps
  // the window loaded reuses the tree only for the same request.
  QString ArbolCargadoPara;

  void CmdHerramientas_Click();

 protected:
  bool NodoSeleccionable(const QTreeWidgetItem& nodo) const override;
  int MensajeNodoRechazado() const override;
};
