#pragma once
// The prompt for a task's own password: Enter checks the typed text; three
// wrong tries close it.

#include <QDialog>
#include <QString>
#include <map>

class QLabel;

namespace controles {
class MyPasswordChar;
}

class frmClaveTarea : public QDialog {
  Q_OBJECT

 public:
  explicit frmClaveTarea(QWidget* padre = nullptr);

  // Set by the caller before showing.
  QString Sistema;
  QString Tarea;
  // Read by the caller after the window hides.
  bool clave_correcta = false;

  controles::MyPasswordChar* textPassWord = nullptr;
  std::map<int, QLabel*> lblLabels;

 private:
  void textPassWord_KeyDown(int& keyCode, int shift);

  int intentosFallidos_ = 0;
};
