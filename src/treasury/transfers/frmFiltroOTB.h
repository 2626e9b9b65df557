#pragma once
// The re-print and re-export of transfer orders (task REIMPRESION_OTB): a
// filter over the transfer-order batches (year, batch numbers, issue date,
// bank export code, paying account) whose own button lists the batches that
// match and hands the chosen one to the import/export window, which writes
// its bank file again. The window never reports acceptance: it stays open
// for the next batch until the clerk closes it.

#include "forms/VentanaFiltro.h"
#include "treasury/transfers/OrdenesTransferencia.h"

#include <QString>
#include <memory>
#include <optional>

class QComboBox;
class QPushButton;

namespace controles {
class AdaptadorComboBox;
class DateTimeBox;
class MyTextBox;
class numberBox;
}  // namespace controles

class frmFiltroOTB : public VentanaFiltro {
  Q_OBJECT
  // The task key the launcher sets.
  Q_PROPERTY(QString Tarea MEMBER Tarea)

 public:
  explicit frmFiltroOTB(QWidget* padre = nullptr);
  ~frmFiltroOTB() override;

  QString Tarea;

  // Rows, by number: 0 year, 1 batch numbers, 2 issue date, 3 bank export
  // code ("Entidad"), 4 paying account. The issue date's check box is also
  // CheckAux[2], as the launcher presets it.
  controles::numberBox* MtbEjercicio;
  controles::numberBox* MtbDesde1;
  controles::numberBox* MtbHasta1;
  controles::DateTimeBox* DtbDesde2;
  QCheckBox* CheckFecha_Emision2;
  QComboBox* CboDesde3;
  controles::MyTextBox* MtbDesde4;
  QPushButton* CmdExportar;

  // The batches of the filter's condition, as the list shows them.
  QString ConsultaLotes(const QString& condicion) const;
  bool ExistenRegistros(const QString& condicion) const override;
  // The batch the clerk chooses from the batches that match the ticked
  // rows; nullopt when the rows are wrong or nothing was chosen.
  std::optional<OrdenesTransferencia::LoteOTB> ElegirLote();
  // "Exportar": the chosen batch's bank file through the import/export window.
  void CmdExportar_Click();

 private:
  std::unique_ptr<controles::AdaptadorComboBox> entidad_;
};
