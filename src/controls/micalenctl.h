#pragma once
// The month calendar of the accounting-calendar window: a list of years, the
// months of the chosen fiscal year (extension months numbered 13 to 24 are
// the months of the following calendar year), and 42 day buttons, Sunday
// first, weekends in red. It knows nothing of the database: the host loads
// the lists, marks each day with a state and colours it when asked.

#include <QColor>
#include <QDate>
#include <QString>
#include <QWidget>
#include <array>

class QComboBox;
class QPushButton;

namespace controles {

class micalenctl : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kDias = 42;

  explicit micalenctl(QWidget* padre = nullptr);

  // Background of day buttons that hold no day, and of weekdays.
  QColor ColorHabilitado() const { return colorHabilitado_; }
  void setColorHabilitado(const QColor& color) { colorHabilitado_ = color; }
  QColor ColorDia() const { return colorDia_; }
  void setColorDia(const QColor& color) { colorDia_ = color; }
  // Last day of the month shown.
  QDate TFec() const { return tFec_; }
  // Index of the emphasised day button.
  int Tempo() const { return tempo_; }

  // "Enero" .. "Diciembre" 1 to 12, "Prórroga (Enero)" .. 13 to 24; 0 for
  // any other text.
  static int DimeMes(const QString& nombre);
  static QString MesDime(int numero);
  // "Enero (Prórroga)(2024)": the name of a month's extension with its year.
  static QString CalculaMesProrroga(int mes, const QString& anio);
  static QDate UltimoDia(const QDate& base = QDate::currentDate(), int offset = 0);

  // Draws the grid for the selected year and month item.
  void Actualiza(bool cargarMeses = false);
  void SetInfoDia(int indice);
  // Keeps `estado` with the button that shows the date's day and asks the
  // host to colour it (DrawButton).
  void SetInfoFecha(const QDate& fecha, const QString& estado);

  void CargarAnio(const QString& anio);
  void CargarAnio(int anio) { CargarAnio(QString::number(anio)); }
  void BlanquearAnios();
  // An empty text is replaced by the current year; when the year is not
  // listed the last one is selected.
  void SeleccionarAnio(QString& anio);
  QString GetAnio() const;
  QString GetAnioUltimo() const;

  void CargarMes(int mes);
  void CargarMesProrroga(int mes, const QString& anio);
  // A month item: the description padded to 150 characters, then running
  // number (2), calendar year (4) and calendar month (2).
  void CargarMesSoloDescrip(const QString& descripcion);
  void BorrarMesUltimo();
  void BlanquearMeses();
  // Selects the item at that position (from 1), or the first item.
  void SeleccionarMes(double posicion);
  int GetMes() const;
  int GetMesTotal() const;
  int GetMesEnAnio() const;
  int GetNuevoMes() const;
  int GetNuevoAnio() const;
  QString GetNuevoMesErr() const;
  QString GetMesProrroga() const;
  int GetMesUltimo() const;
  int GetMesUltimoProrroga() const;

  QComboBox* MesC() const { return mesC_; }
  QComboBox* An() const { return an_; }
  QPushButton* dia(int indice) const { return dias_.at(indice); }
  QPushButton* titulo(int columna) const { return titulos_.at(columna); }
  // The state kept with a day button, and its colour, for the host.
  QString tagDia(int indice) const { return tags_.at(indice); }
  QColor colorDe(int indice) const { return colores_.at(indice); }
  void pintarDia(int indice, const QColor& color);

 signals:
  void DrawButton(int indice);
  void ClickDia(int indice, QDate& fecha);
  void ClickMes(int& mes);
  void ClickAnio(int& anio);

 private:
  void alElegirMes();
  void alElegirAnio();
  void alClickDia(int indice);
  void resaltar(int indice, bool resaltado);
  QString codigoMes(int indice) const;
  int numeroEnCodigo(int indice, int desde, int largo) const;

  QComboBox* mesC_;
  QComboBox* an_;
  std::array<QPushButton*, 7> titulos_{};
  std::array<QPushButton*, kDias> dias_{};
  std::array<QString, kDias> tags_{};
  std::array<QColor, kDias> colores_{};
  QColor colorHabilitado_;
  QColor colorDia_;
  QDate tFec_;
  int tempo_ = 0;
};

}  // namespace controles
