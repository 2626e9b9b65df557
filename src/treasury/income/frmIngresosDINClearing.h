#pragma once
// The other-income window (documents "DIN", task OTROS_INGRESOS, menu 170).
// Its header is worked in five sections: 0 the number, 1 the collection
// point and jurisdiction, 2 the kind of income, 3 the issuing unit, 4 the
// document to regularise. A new DIN is numbered when it is saved; while it
// is added a placeholder stands over the number box.

#include "forms/frmSeleccion.h"
#include "treasury/income/VentanaIngresos.h"

class frmIngresosDINClearing : public VentanaIngresos, public OrigenSeleccionNodo {
  Q_OBJECT

 public:
  explicit frmIngresosDINClearing(QWidget* padre = nullptr);

  // ---- Sections and header.
  void EntradaEnSeccion(int Seccion, bool MuestraCartel, bool LlamadoDesdeMaestro) override;
  using VentanaIngresos::EntradaEnSeccion;
  void HabilitarSeccion(int Seccion, bool Habilitar, bool DeshabilitarOtras = false, bool ConFoco = true) override;
  void MostrarDescripciones(bool SoloBlanquear) override;
  // "Deuda interna" is offered only while browsing: a document may be
  // shown with that kind but never given it.
  void AjustarTiposDeIngreso();
  // Enter on the kind of income.
  void AplicarTipoDeIngreso();
  // An empty number box gets the provisional number (minus the user's code).
  void AsignarNumeroProvisorio();
  // The jurisdiction tree takes only a jurisdiction with issuing units
  // (message 321 otherwise). Defined in VentanaIngresosImpresion.cpp.
  bool CumpleCondicionesSeleccionNodo(int& Nivel, QString& Texto, const QString& NombreTarea) override;

  // ===================================================================
  // Regularisation checks of the document to regularise ("RO"). Defined
  // in VentanaIngresosAnulacion.cpp.
  // ===================================================================
  QString EstadoRegulado;
  QString TipoIngresoRegulado;
  bool bRecursosCopiados = false;
  long CantRecursosNegativos = 0;
  virtual bool DocumentoAnuladoORegularizado(const QString& Modo);
  virtual bool ClearingsConfirmadosParaRegularizar();
  // ===================================================================
  // End of regularisation checks.
  // ===================================================================

 protected:
  // A window of other income with its own fields and grid (the DIN of a
  // cancellation).
  frmIngresosDINClearing(const Variante& variante, QWidget* padre);
  void RegistrarControlesCabecera() override;
  void CargarCombos() override;
  void ConfigurarCampos() override;
  void PrimeraActivacion() override;
  bool EsRegularizador() const override;
  void Mtb_Change(int Index) override;
  void Mtb_Enter(int Index) override;
  void Cbo_Enter(int Index) override;
};
