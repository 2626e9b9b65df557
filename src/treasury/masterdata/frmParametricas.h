#pragma once
// The window of the parametric code tables (banks, account types,
// currencies...): a grid of codes and names and the current row's code and
// name, which the user adds, modifies and deletes. Which table it shows,
// its display name and the task that governs it come from tabla_config.

#include "forms/VentanaABM.h"

#include <QVector>

class QCloseEvent;
class QComboBox;
class QPushButton;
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

  QComboBox* CboTabla;
  QVector<controles::MyTextBox*> Textfields;
  QTimer* TimerModif;

 protected:
  // An open edit is closed with its own buttons, never with the window.

 private:
  // The table of the task from tabla_config: the combo's item and the
  // window's display name.
  bool SeleccionarTablaDeTarea(const QString& tarea);
  void MostrarPosicionEnBarra();
  QPushButton* agregarBoton(const QString& nombre, const QString& texto, const QString& ayuda);

  int TipoClaseInicial = 0;
};

