#pragma once
// The rows a report lays out: the result of its query, read in place. Fields
// are found by column name without regard to case.

#include "platform/informes/ValorInforme.h"

#include <QHash>
#include <QString>
#include <optional>
#include <vector>

namespace informes {

enum class TipoColumna { Texto, Entero, Numero, Fecha, FechaHora, Logico, Binario };

class FuenteDatos {
 public:
  virtual ~FuenteDatos() = default;
  // Every row (rows read in parts are all read first).
  virtual int filas() const = 0;
  // Whether row `f` exists: rows read in parts are read up to it, no further.
  virtual bool hayFila(int f) const { return f >= 0 && f < filas(); }
  // A failure reading rows after the first ones: the rows stop there, and
  // the report must not end as if they were all (empty when none).
  virtual QString errorLectura() const { return {}; }
  virtual int columnas() const = 0;
  virtual QString nombreColumna(int c) const = 0;
  virtual TipoColumna tipoColumna(int c) const = 0;
  virtual bool esNulo(int f, int c) const = 0;
  virtual QString texto(int f, int c) const = 0;  // database text form

  // The first column of that name; -1 when there is none.
  int indiceColumna(const QString& nombre) const;
  // The field read as its column's type (bytea from its "\x..." text).
  ValorInforme valor(int f, int c) const;
  // Whether two rows hold the same value in a column (group breaks).
  bool mismoValor(int f1, int f2, int c) const;

 private:
  mutable QHash<QString, int> indices_;
};

// Rows kept in memory: what tests and small subreports use.
class DatosEnMemoria : public FuenteDatos {
 public:
  struct Columna {
    QString nombre;
    TipoColumna tipo = TipoColumna::Texto;
  };
  explicit DatosEnMemoria(std::vector<Columna> columnas) : columnas_(std::move(columnas)) {}
  void agregarFila(std::vector<std::optional<QString>> valores) { filas_.push_back(std::move(valores)); }

  int filas() const override { return static_cast<int>(filas_.size()); }
  int columnas() const override { return static_cast<int>(columnas_.size()); }
  QString nombreColumna(int c) const override { return columnas_[c].nombre; }
  TipoColumna tipoColumna(int c) const override { return columnas_[c].tipo; }
  bool esNulo(int f, int c) const override { return !filas_[f][c].has_value(); }
  QString texto(int f, int c) const override { return filas_[f][c].value_or(QString()); }

 private:
  std::vector<Columna> columnas_;
  std::vector<std::vector<std::optional<QString>>> filas_;
};

}  // namespace informes
