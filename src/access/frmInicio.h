#pragma once
// The program's main window, shown at the end of the start-up.

#include <QMainWindow>

class frmInicio : public QMainWindow {
  Q_OBJECT

 public:
  explicit frmInicio(QWidget* padre = nullptr);
};
