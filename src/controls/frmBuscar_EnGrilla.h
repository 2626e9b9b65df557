#pragma once
// Finds rows of a grid: the user picks a titled column, types a value in an
// editor that suits the column's type and steps forward or backward through
// the matching rows, wrapping at both ends. Each hit becomes the
// recordset's current row and is selected in the grid. Without being shown
// it runs one forward step for the remembered value.

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

namespace plataforma { class Recordset; }

namespace controles {

class MyTextBox;
class numberBox;
class DateTimeBox;

// Editor of a column: 0 text box, 1 numeric box, 2 date box; -1 for a type
// that keeps the editor of the previous choice.
int EditorSegunTipo(int tipoCampo);
// The Find criterion for a field of the given type; empty when there is
// nothing to search. Text columns match by substring, dates by day, numbers
// and other types by the whole value.
QString CriterioBusqueda(const QString& campo, int tipoCampo, const QString& texto);

// What the calling window's form controller lends the search: the value
// searched last, where to keep it, and how to mark the found row.
struct EnlaceBuscador {
  std::function<QString()> GetUltimoDatoABuscar;
  std::function<void(const QString&)> SetUltimoDatoABuscar;
  std::function<void()> PintarGrilla;
};

class frmBuscar_EnGrilla : public QDialog {
  Q_OBJECT

 public:
  // campos and Titulos are parallel, with one slot more than the columns
  // (never read); column k is column k of the grid and field k of rec.
  static void Buscar(plataforma::Recordset& rec, QTableView& Grilla, const QStringList& campos,
                     const QStringList& Titulos, const EnlaceBuscador* cl, bool MuestraSeleccionador);

  QComboBox* CboColumnas;
  MyTextBox* tbobuscar;
  numberBox* NboBuscar;
  DateTimeBox* FechaBuscar;
  QPushButton* CmdAnterior;
  QPushButton* CmdSiguiente;

 protected:
  void changeEvent(QEvent* e) override;
  bool eventFilter(QObject* objeto, QEvent* e) override;

 private:
  frmBuscar_EnGrilla(plataforma::Recordset& rec, QTableView& grilla, QWidget* padre);
  void EleccionColumna();
  void SetearEditor(const QString& sCampo);
  int TamanioCampo(int icampo) const;
  void MostrarEditor();
  void SetearFocoEditor();
  QString TomarTextoABuscar() const;
  void HabilitarBotones(bool habilitar);
  // The text box's or the numeric box's text changed.
  void CambioTexto(const QString& texto);
  void PasoBusqueda(int direccion);
  void BuscarEnRecordset(bool saltear);
  void RegistrarPrimerHallazgo();
  void MarcarFila();

  plataforma::Recordset& rec_;
  QTableView& grilla_;
  QStringList camposColumna_;
  QList<int> posicionesColumna_;
  int editor_ = 0;
  int direccion_ = 1;
  int apertura_ = 0, primero_ = 0, ultimo_ = 0;
  bool nueva_ = true;
  bool mostrado_ = false;
  const EnlaceBuscador* cl_ = nullptr;

  // Kept between uses when no controller remembers it.
  static QString ultimoValor_;
};

}  // namespace controles
