#pragma once
// A message with a read-only table read from a query: a title, a short
// text and rows laid out by a column layout ("<,45%,Versión|...").
// The user sorts by any column and closes with "Aceptar".

#include <QDialog>
#include <QString>
#include <utility>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace controles {

// The sort after a click on column `clicada` (0-based): the same column
// reverses the direction, another one starts ascending.
struct OrdenLista {
  int columna = 0;
  Qt::SortOrder sentido = Qt::AscendingOrder;
};
OrdenLista OrdenTrasClic(const OrdenLista& actual, int clicada);

class frmMensajeLista : public QDialog {
  Q_OBJECT

 public:
  explicit frmMensajeLista(QWidget* padre = nullptr);

  QLabel* lblLabels0;
  QTreeWidget* ListaPrincipal;
  QPushButton* CmdAceptar;
  OrdenLista orden;

  // A click on a column header.
  void ordenarPor(int columna);

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  // The text and the list, each with its margin to the window's right edge.
  std::vector<std::pair<QWidget*, int>> margenes_;
};

// Shows the window modally until the user closes it. The query may use the
// braced-table form; a failed query has already been reported by the SQL
// layer, and the window shows an empty table.
void MostrarMensajeConLista(const QString& sTitulo, const QString& sTexto, const QString& sConsulta,
                            const QString& sTitulos);

}  // namespace controles
