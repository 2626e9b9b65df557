#pragma once
// The income-by-collection window (documents "REDO", task INGRESOS, menu
// 138). Its header has two sections: 0 the number and 1 the document date,
// collection point and jurisdiction. A new REDO carries the cover number of
// the collection, which the user types in the cover box MtbTapa(13) while
// the number box holds the provisional number.

#include "treasury/income/VentanaIngresos.h"

class frmIngresosRecaudacionClearing : public VentanaIngresos {
  Q_OBJECT

 public:
  explicit frmIngresosRecaudacionClearing(QWidget* padre = nullptr);

  // A collection catalogue was imported into the open document (set by the
  // import window).
  bool bImporto = false;
  // The save has set its savepoint and not yet ended it.
  bool bSavepointEstablecido = false;

  void EntradaEnSeccion(int Seccion, bool MuestraCartel, bool LlamadoDesdeMaestro) override;
  using VentanaIngresos::EntradaEnSeccion;
  void HabilitarSeccion(int Seccion, bool Habilitar, bool DeshabilitarOtras = false, bool ConFoco = true) override;
  void MostrarDescripciones(bool SoloBlanquear) override;

 protected:
  void RegistrarControlesCabecera() override;
  void ConfigurarCampos() override;
  void PrimeraActivacion() override;
  bool ImportarHabilitado() const override { return !bImporto; }
  void Mtb_Change(int Index) override;
  void Mtb_KeyDown(int Index, int& KeyCode, int Shift) override;
  void Mtb_Enter(int Index) override;
  void MtbTapa_GotFocus() override;
  void MtbTapa_LostFocus() override;
  void MtbTapa_Enter() override;
};
