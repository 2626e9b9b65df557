/*
 * Presents an SQL result to Qt's views as a flat table while its rows are still being read. The
 * model keeps its own count of the rows announced to the views, which may lag behind those the
 * result holds, and alcanzarResultado closes that gap. Parts are read by a single-shot timer that
 * rearms itself until the result is complete, or earlier when a view calls fetchMore.
 */
#include "forms/ModeloRecordset.h"

#include "controls/numberBox.h"
#include "platform/Conexion.h"
#include "platform/Decimal.h"

#include <QDate>

ModeloRecordset::ModeloRecordset(QObject* padre) : QAbstractTableModel(padre) {
  lectura_.setSingleShot(true);
  connect(&lectura_, &QTimer::timeout, this, [this] { leerEnSegundoPlano(); });
}

void ModeloRecordset::vincular(std::shared_ptr<plataforma::ResultadoSQL> resultado) {
  beginResetModel();
  res_ = std::move(resultado);
  filas_ = res_ ? res_->filasLeidas() : 0;
  endResetModel();
  // A read still pending for the previous result must not run early on the new one.
  lectura_.stop();
  // The first part waits until the view has drawn the rows it has.
  if (res_ && !res_->completo()) lectura_.start(kEsperaPrimeraParte);
}

void ModeloRecordset::alcanzarResultado() {
  if (!res_ || res_->filasLeidas() <= filas_) return;
  // With 100 rows announced and 250 read, rows 100 to 249 are inserted. The count changes between
  // begin and end, as Qt requires.
  beginInsertRows({}, filas_, res_->filasLeidas() - 1);
  filas_ = res_->filasLeidas();
  endInsertRows();
  if (res_->completo()) emit resultadoCompleto();
}

bool ModeloRecordset::quitarFila(int fila) {
  if (!res_ || fila < 0 || !res_->hayFila(fila)) return false;
  // Rows read but not yet announced go first, so that the count falls by just the removed row
  // between begin and end.
  alcanzarResultado();
  beginRemoveRows({}, fila, fila);
  res_->quitarFila(fila);
  filas_ = res_->filasLeidas();
  endRemoveRows();
  return true;
}

void ModeloRecordset::leerEnSegundoPlano() {
  if (!res_) return;
  res_->leerParte();
  alcanzarResultado();
  // A wait of 0 returns to the event loop between parts, so the window keeps responding during a
  // long read.
  if (!res_->completo()) lectura_.start(0);
}

bool ModeloRecordset::canFetchMore(const QModelIndex& padre) const {
  return !padre.isValid() && res_ && (!res_->completo() || res_->filasLeidas() > filas_);
}

void ModeloRecordset::fetchMore(const QModelIndex& padre) {
  if (padre.isValid() || !res_) return;
  // Another part is read only when no rows are already waiting to be announced.
  if (res_->filasLeidas() <= filas_) res_->leerParte();
  alcanzarResultado();
}

void ModeloRecordset::setColumnas(QVector<Columna> columnas) {
  columnas_ = std::move(columnas);
  if (columnCount() > 0) emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
  if (rowCount() > 0 && columnCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int ModeloRecordset::rowCount(const QModelIndex& padre) const { return padre.isValid() || !res_ ? 0 : filas_; }

int ModeloRecordset::columnCount(const QModelIndex& padre) const {
  return padre.isValid() || !res_ ? 0 : res_->columnas();
}

QString ModeloRecordset::textoCelda(const QString& valor, bool nulo, Formato formato) {
  if (nulo) return {};
  switch (formato) {
    case Formato::NumeroVariable:
      // A value without a point stays as it is, such as 1500, while 1500.5 goes on to be shown as
      // an amount.
      if (!valor.contains(QLatin1Char('.'))) return valor;
      [[fallthrough]];
    case Formato::Importe: {
      auto d = plataforma::Decimal::desdeTexto(valor);
      if (!d) return valor;
      // Grouped by thousands with two decimals, as the window's boxes show it.
      return controles::textoNumero(*d, 2);
    }
    case Formato::Fecha: {
      // The first ten characters hold the day, so any time after it is dropped; a value that is no
      // valid date is shown unchanged.
      const QDate f = QDate::fromString(valor.left(10), Qt::ISODate);
      return f.isValid() ? f.toString(QStringLiteral("dd/MM/yyyy")) : valor;
    }
    case Formato::General:
      break;
  }
  return valor;
}

QVariant ModeloRecordset::data(const QModelIndex& indice, int rol) const {
  if (!res_ || !indice.isValid()) return {};
  const int c = indice.column();
  if (rol == Qt::DisplayRole) {
    // Columns beyond those configured are shown as plain text, and their titles fall back to the
    // result's own column names.
    const Formato f = c < columnas_.size() ? columnas_[c].formato : Formato::General;
    const bool nulo = res_->esNulo(indice.row(), c);
    return textoCelda(nulo ? QString() : res_->texto(indice.row(), c), nulo, f);
  }
  if (rol == Qt::TextAlignmentRole && c < columnas_.size()) return int(columnas_[c].alineacion);
  return {};
}

QVariant ModeloRecordset::headerData(int seccion, Qt::Orientation orientacion, int rol) const {
  if (rol != Qt::DisplayRole || orientacion != Qt::Horizontal) return QAbstractTableModel::headerData(seccion, orientacion, rol);
  if (seccion < columnas_.size()) return columnas_[seccion].titulo;
  return res_ && seccion < res_->columnas() ? res_->nombreColumna(seccion) : QVariant();
}

Qt::ItemFlags ModeloRecordset::flags(const QModelIndex& indice) const {
  return indice.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
