#pragma once
// The four rows of a bank account that the reconciliation filters share:
// the bank and the branch (key boxes with their lists, the branch list
// following the bank), the bank account number and the ledger account with
// its denomination. Filling them from an account or from a number writes
// the bank before the branch, as the branch list needs.

#include <QObject>
#include <QString>

class QGridLayout;
class QWidget;

namespace controles {
class ComboTextBox;
class MyTextBox;
}  // namespace controles

class FilasCuentaBancaria : public QObject {
  Q_OBJECT

 public:
  // The controls, laid in `grilla` from row `fila` on (bank, branch,
  // number, ledger account), column 1 on.
  FilasCuentaBancaria(QWidget* padre, QGridLayout* grilla, int fila);

  controles::ComboTextBox* CtbDesde1 = nullptr;  // bank
  controles::ComboTextBox* CtbDesde2 = nullptr;  // branch
  controles::MyTextBox* MtbDesde3 = nullptr;     // bank account number
  controles::MyTextBox* MtbDesde4 = nullptr;     // ledger account
  controles::MyTextBox* TextfieldsDesc4 = nullptr;

  // Writes bank, branch, ledger account and denomination (the number is
  // the caller's).
  void Mostrar(const QString& banco, const QString& sucursal, const QString& cuenta, const QString& denominacion);
  // Empties bank, branch, ledger account and denomination.
  void Blanquear();

 private:
  void RecargarSucursales();
};
