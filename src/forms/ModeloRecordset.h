#pragma once
// The table model of a data-entry window's grid: it reads the rows of the
// main recordset's result in place and formats a cell only when the view
// asks for it, so a large result costs nothing per cell up front. A result
// read by parts shows the rows it has; the model reads the rest a part at a
// time while the program is idle (and at once when the view scrolls past
// them), telling the view of each part as rows inserted.

#include <QAbstractTableModel>
#include <QTimer>
#include <QStringList>
#include <QVector>
#include <memory>

namespace plataforma {
class ResultadoSQL;
}

class ModeloRecordset : public QAbstractTableModel {
  Q_OBJECT

 public:
  // How a column's values are shown.
  // Importe: grouped by thousands with two decimals. NumeroVariable (a
  // number without a declared scale): a whole number as it is (codes such
  // as trunc(nro_ben, 0)), one with decimals as an amount.
  enum class Formato { General, Importe, Fecha, NumeroVariable };
  struct Columna {
    QString titulo;
    Formato formato = Formato::General;
    Qt::Alignment alineacion = Qt::AlignLeft | Qt::AlignVCenter;
  };

  explicit ModeloRecordset(QObject* padre = nullptr);

  // Binds another result (or none); the view is reset.
  void vincular(std::shared_ptr<plataforma::ResultadoSQL> resultado);
  const std::shared_ptr<plataforma::ResultadoSQL>& resultado() const { return res_; }
  // Titles, formats and alignments of the first columns; the others show
  // their field names and general format.
  void setColumnas(QVector<Columna> columnas);
  const QVector<Columna>& columnas() const { return columnas_; }

  int rowCount(const QModelIndex& padre = {}) const override;
  int columnCount(const QModelIndex& padre = {}) const override;
  QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
  QVariant headerData(int seccion, Qt::Orientation orientacion, int rol = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& indice) const override;
  bool canFetchMore(const QModelIndex& padre) const override;
  void fetchMore(const QModelIndex& padre) override;

  // Tells the view of rows the result has read since (someone else read
  // them: a move to the last row, a search).
  void alcanzarResultado();
  // Leaves row `fila` of the result out, and tells the view (a picker's
  // list without the row just taken). False when there is no such row.
  bool quitarFila(int fila);

  // The text of a cell as the grid shows it (pure, for tests too).
  static QString textoCelda(const QString& valor, bool nulo, Formato formato);

 signals:
  // Every row of the result is in the model.
  void resultadoCompleto();

 private:
  // One part read in the idle time, and the next one asked for.
  void leerEnSegundoPlano();
  // Milliseconds before the first part read in the idle time: the window
  // draws its first rows before the next part is fetched.
  static constexpr int kEsperaPrimeraParte = 50;

  std::shared_ptr<plataforma::ResultadoSQL> res_;
  QVector<Columna> columnas_;
  int filas_ = 0;  // the rows the view knows of
  QTimer lectura_;
};
