#pragma once
// The bank's rejection code of a transfer that already went to the bank in
// a transfer order: asked before such a voucher is annulled, so the voucher
// keeps why the bank returned it. The caller sets nroOtb, shows the dialog
// modally and reads AceptoForm and codigo.

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace controles {
class MyTextBox;
}

class frmCodigoRechazoOTB : public QDialog {
  Q_OBJECT

 public:
  explicit frmCodigoRechazoOTB(QWidget* padre = nullptr);

  // ---- Public members (the annulling windows set and read them).
  bool AceptoForm = false;
  QString codigo;  // set on Aceptar
  QString nroOtb;  // the transfer order shown in the label

  QLabel* lblLabels0 = nullptr;
  controles::MyTextBox* txtCodigo = nullptr;
  QPushButton* CmdAceptar = nullptr;
  QPushButton* CmdCancelar = nullptr;

  void CmdAceptar_Click();
  void CmdCancelar_Click();

  // The whole use by an annulling window: the dialog centred, with the
  // program's icon, for transfer order `numeroOtb`. True, with the code in
  // `codigoRechazo`, when the user accepted.
  static bool PedirCodigo(QWidget* padre, const QString& numeroOtb, QString& codigoRechazo);

 protected:
  void showEvent(QShowEvent* evento) override;
  void reject() override;
};
