#pragma once
// The window of the parametric code tables (banks, account types,
// currencies...): a grid of codes and names and the current row's code and
// name, which the user adds, modifies and deletes; rows marked fixed are
// shown but never changed. Which table it shows, its display name and the
// task that governs it come from tabla_config. Opened from a lookup it also
// lets the user choose a row (Aceptar) or leave without one (Salir).

#include "forms/VentanaABM.h"

#include <QVector>

class QComboBox;
class QPushButton;
class QShowEvent;
class QTimer;

namespace controles {
class MyTextBox;
}

class frmParametricas : public VentanaABM {
  Q_OBJECT

 public:
  explicit frmParametricas(QWidget* padre = nullptr);

  void SetVariablesABMLocal() override;
  void PosCargarFormLocal() override;
  void VisualizarDatosLocal() override;
  void DesHabFormABMLocal(bool Habilitar) override;
  void CargarControlesLocal() override;
  std::optional<bool> DatosValidosLocal() override;
  std::optional<bool> CancelarDatosABMLocal(bool MostrarCartel) override;
  void CmdGrabar_Click() override;
  void CmdAceptar_Click();
  void CmdCancelar_Click();
  void CmdImprimir_Click();

  QComboBox* CboTabla;
  QVector<controles::MyTextBox*> Textfields;
  QTimer* TimerModif;
  // The table shown; empty makes the next table selection read it again.
  QString TablaActual;

 protected:
  void showEvent(QShowEvent* evento) override;

 private:
  // The combo's items: the rows of tabla_config of this system for the
  // table whose task the user may enter.
  void CargarComboTablas(const QString& tabla);
  // The table of the task from tabla_config: the combo's item and the
  // window's display name.
  bool SeleccionarTablaDeTarea(const QString& tarea);
  // Shows the table of the combo's item under its own task (rights,
  // password and access audit), unless it is already shown.
  void SeleccionarTabla();
  // Sizes and keys of the two boxes from the table's columns.
  void AjustarCampos();
  // Gives the edit up (asking first when `MostrarCartel`); true when it was.
  bool CancelarEdicion(bool MostrarCartel);
  void PermitirComillas();
  bool FilaActualFija() const;
  // Modify and delete only on rows that are not fixed; print with rows.
  void AplicarReglaFija();
  bool EsSeleccion() const;
  void MostrarPosicionEnBarra();
  QPushButton* agregarBoton(const QString& nombre, const QString& texto, const QString& ayuda);

  int TipoClaseInicial = 0;
};
