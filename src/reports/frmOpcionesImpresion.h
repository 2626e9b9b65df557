#pragma once
// The options of printing a report already on screen: the printer (the
// queues the print server offers, its default one first chosen), the number
// of copies (always collated) and the pages, all or a range.

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QRadioButton;
class QSpinBox;
class QPushButton;

class frmOpcionesImpresion : public QDialog {
  Q_OBJECT

 public:
  // `paginas`: the pages of the report, the most a range may reach.
  explicit frmOpcionesImpresion(int paginas, QWidget* padre = nullptr);

  // Shows the dialog modally (through the interaction service); true when
  // the user chose "Imprimir".
  bool Mostrar();

  bool Acepto = false;
  QString Impresora() const;
  int Copias() const;
  // The chosen range, from 1; 0 and 0 for every page.
  int PaginaDesde() const;
  int PaginaHasta() const;

  QComboBox* CboImpresora;
  QSpinBox* NbxCopias;
  QRadioButton* OptTodas;
  QRadioButton* OptPaginas;
  QSpinBox* NbxDesde;
  QSpinBox* NbxHasta;
  QLabel* lblAviso;
  QPushButton* CmdImprimir;
  QPushButton* CmdCancelar;
};
