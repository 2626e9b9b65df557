#pragma once
// The filter of the reconciliation query (task 109, CONSULTA_CONCILIACION,
// a generic query): the period and whether issued vouchers are included go
// to QMB_GEN_CONSULTA_CONCILIACION, which fills the user's rows of
// TMP_QMB_CONSULTA_CONCILIACION; six rows (statement number range, bank and
// branch shown from the account, bank account number, ledger account,
// reconciliation state) filter those rows in the count and the listing
// "Movimientos de la Conciliación Bancaria".

#include "forms/VentanaFiltro.h"

#include <QString>
#include <memory>

class QComboBox;
class FilasCuentaBancaria;

namespace controles {
class AdaptadorComboBox;
class DateTimeBox;
class MyTextBox;
}  // namespace controles

class frmFiltroListadoResumenBancario : public VentanaFiltro {
  Q_OBJECT

 public:
  explicit frmFiltroListadoResumenBancario(QWidget* padre = nullptr);
  ~frmFiltroListadoResumenBancario() override;

  bool Imprimir(const PedidoImpresion& pedido) override;

  controles::MyTextBox* MtbDesde0 = nullptr;
  controles::MyTextBox* MtbHasta0 = nullptr;
  controles::DateTimeBox* DtbDesdeAux6 = nullptr;
  controles::DateTimeBox* DtbHastaAux6 = nullptr;
  FilasCuentaBancaria* cuenta = nullptr;
  QComboBox* CboDesde5 = nullptr;

 private:
  void Aceptar();
  // Enter in the number or the ledger account: the other boxes follow.
  void CompletarPorNumero();
  void CompletarPorCuenta();
  std::optional<QString> ConsultarNumero();
  std::optional<QString> ConsultarCuenta();

  std::unique_ptr<controles::AdaptadorComboBox> estado_;
};
