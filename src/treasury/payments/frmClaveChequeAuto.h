#pragma once
// The password asked before the number of an automatic cheque may be
// changed. What is typed is judged by the server against the hash of the
// configuration parameter, never compared here.

#include <QDialog>
#include <QString>

class QPushButton;

namespace controles {
class MyPasswordChar;
}

class frmClaveChequeAuto : public QDialog {
  Q_OBJECT

 public:
  explicit frmClaveChequeAuto(QWidget* padre = nullptr);

  // Keeps the parameter that holds the password and shows the dialog
  // modally; returns when it closes.
  void ProcesaItems(const QString& PasswConfig);
  // Read by the caller afterwards: the typed password was the right one.
  bool ClaveCorrecta = false;

  controles::MyPasswordChar* txtPassword = nullptr;
  QPushButton* cmdAceptar = nullptr;
  QPushButton* cmdCancelar = nullptr;

 private:
  void cmdAceptar_Click();

  QString parametro_;
};
