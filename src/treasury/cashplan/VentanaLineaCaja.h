#pragma once
// One line of a cash-programming document seen or corrected: the scheme's
// line (frmEsquemaAIFItems) and the statement's line (frmDeudaExigibleItems).
// The document window calls ProcesaItem, which returns once the window is
// hidden. A correction is one optimistic update of the line, with its row
// lock taken when the window opens, never committed here: the document's
// Grabar commits it, its Cancelar rolls it back. Cancel and Esc always leave
// the window, also when the line could not be locked.

#include "forms/VentanaABM.h"

#include <QMap>
#include <memory>

class QGridLayout;
class QGroupBox;

namespace controles {
class numberBox;
}

class VentanaLineaCaja : public VentanaABM {
  Q_OBJECT

 public:
  VentanaLineaCaja(const QString& nombre, const QString& tabla, QWidget* padre = nullptr);
  ~VentanaLineaCaja() override;

  int EstadoABMOriginal = 0;
  // The document window whose edit timer a change in a field restarts.
  VentanaABM* Maestro = nullptr;

  void SetVariablesABMLocal() override;
  void PosCargarFormLocal() override {}
  void VisualizarDatosLocal() override {}
  void DesHabFormABMLocal(bool) override {}
  std::optional<QString> ClavePrimariaRegistroLocal() override;
  std::optional<bool> DatoValidoLocal(int) override { return true; }
  std::optional<bool> CancelarDatosABMLocal(bool MostrarCartel) override;
  void CmdGrabar_Click() override;

  QMap<int, controles::numberBox*> Nbx;
  QGroupBox* RecDatos = nullptr;

 protected:
  // The line's fields in the controller's order, and the key condition.
  virtual QStringList Campos() const = 0;
  virtual QString CondicionLinea() const = 0;
  // The key written into the key fields.
  virtual void MostrarClaveItem() = 0;
  // Opens the line: the controller, the row, the registrations
  // (CargarControlesLocal), the values, and the window shown modally.
  void Abrir(bool editable);
  void Cambio();

  QGridLayout* rejilla_ = nullptr;
  bool editable_ = false;
  bool cargando_ = false;

  void showEvent(QShowEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;

 private:
  QString tabla_;
  std::unique_ptr<ClaseForm> controlador_;
};
