#pragma once
// The registration date of an annulment: the dialog proposes the server
// date as the calendar check of cancellations leaves it (the last open
// ordinary day of the fiscal year during its extension period), read only,
// and accepts it only while it is an open day of the working fiscal year
// and not later than the server date.

#include <QDate>
#include <QDialog>

class QLabel;
class QPushButton;
class VentanaABM;

namespace controles {
class DateTimeBox;
}

class frmFechaDeRegistro : public QDialog {
  Q_OBJECT

 public:
  explicit frmFechaDeRegistro(QWidget* padre = nullptr);

  // What the caller reads once the dialog has closed.
  bool AceptoForm = false;
  QDate fecha;

  controles::DateTimeBox* Dtb;
  QLabel* lblLabels1;  // "Fecha de Registro:", replaced by the caller
  QPushButton* CmdAceptar;
  QPushButton* CmdCancelar;

  void CmdAceptar_Click();
  void CmdCancelar_Click();

  // The whole use by an annulling window: the dialog with the icon of
  // `maestro`, the caption and the label given, shown modally. True, with
  // the date in `fechaRegistro`, when the user accepted.
  static bool PedirFecha(VentanaABM* maestro, const QString& titulo, const QString& etiqueta, QDate& fechaRegistro);

 protected:
  void changeEvent(QEvent* evento) override;
  void reject() override;

 private:
  void Form_Activate();
};
