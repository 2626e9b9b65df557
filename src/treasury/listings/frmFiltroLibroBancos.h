#pragma once
// The bank book's filter (task 185, frmFiltroLibroBancos) and the bank book
// by document date (task 128, frmFiltroLibroBancosFechaDoc): one window,
// two settings. Its Aceptar ("&Imprimir") fills the user's rows of
// QMB_TMP_LIBRO_BCOS for the period and the options, counts those that pass
// the ticked rows and prints them; the window stays open for further runs.
// The working year's row shows the year, locked and never ticked.

#include "forms/VentanaFiltro.h"

#include <QString>
#include <array>

class QCheckBox;

namespace controles {
class DateTimeBox;
class MyTextBox;
}  // namespace controles

class frmFiltroLibroBancos : public VentanaFiltro {
  Q_OBJECT

 public:
  enum Fila { kEjercicio = 0, kBanco = 1, kSucursal = 2, kCuenta = 3, kCuentaContable = 4 };

  explicit frmFiltroLibroBancos(bool porFechaDocumento, QWidget* padre = nullptr);
  ~frmFiltroLibroBancos() override;

  // Checks, fills, counts and prints; the window stays open (the button
  // "&Imprimir" and F5).
  void ImprimirLibro();

  std::array<controles::MyTextBox*, 5> MtbDesde{};
  controles::MyTextBox* Mtb501 = nullptr;           // bank name
  controles::MyTextBox* Mtb502 = nullptr;           // branch name
  controles::MyTextBox* TextfieldsDesc4 = nullptr;  // account denomination
  controles::DateTimeBox* DtbDesdeAux5 = nullptr;
  controles::DateTimeBox* DtbHastaAux5 = nullptr;
  QCheckBox* CheckExcluirCuentasSM = nullptr;
  QCheckBox* CheckExcluir = nullptr;
  QCheckBox* CheckInclApert = nullptr;

  // The report's SELECT over the user's rows of the year under a condition
  // (" AND ..." or empty), in the book's order.
  QString ConsultaReporte(const QString& condicion) const;
  bool PorFechaDocumento() const { return porFechaDocumento_; }

 protected:
  // A row the launcher preset (the working year) shows its value, locked
  // and unticked.
  void showEvent(QShowEvent* evento) override;

 private:
  void CuentaContableCambio();
  std::optional<QString> ConsultarCuentaBancaria(int fila);
  std::optional<QString> ConsultarCuentaContable();
  // Whether the account is valid; the bank data fill rows 2 to 4.
  bool ValidarYCompletar(const QString& cuenta);

  bool porFechaDocumento_;
};
