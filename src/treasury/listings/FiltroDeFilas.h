#pragma once
// The filter windows of the payment listings laid out from a table of rows:
// each row's caption, kind of control, field and box settings. The windows
// (cancellations, cancelled orders, retentions, vouchers, retention
// documents) give their table, their listings and the few reactions of
// their own (a locked year, date rows that keep their dates, two rows that
// exclude each other, a name echoed beside a code).

#include "forms/VentanaFiltro.h"

#include <QDate>
#include <QString>
#include <memory>
#include <set>
#include <utility>
#include <vector>

class QComboBox;
class QGridLayout;
class QLineEdit;

namespace controles {
class DateTimeBox;
class MyTextBox;
class numberBox;
}  // namespace controles

class FiltroDeFilas : public VentanaFiltro {
  Q_OBJECT

 public:
  enum class Tipo {
    Rango,     // two text boxes
    Uno,       // one text box
    Fechas,    // two date boxes
    Importes,  // two numeric boxes, two decimals
    Lista,     // a drop-down list of fixed items or of a query's rows (code, description)
  };
  struct Fila {
    QString titulo;
    Tipo tipo = Tipo::Rango;
    QString campo;
    int largo = 0;          // text boxes' length (0: any)
    bool digitos = false;   // text boxes that take digits only
    QString entre;          // the label between the two boxes
    std::vector<std::pair<QString, QString>> items;  // Lista: text, code
    QString consulta;       // Lista: SELECT code, description ... (instead of items)
    bool opcional = false;  // a ticked row may stay empty (IS NULL)
    QString tabla;          // the row's table (empty: the main one)

    Fila(QString titulo_, Tipo tipo_, QString campo_, int largo_ = 0, bool digitos_ = false,
         QString entre_ = QStringLiteral("al"), std::vector<std::pair<QString, QString>> items_ = {},
         QString consulta_ = {}, bool opcional_ = false, QString tabla_ = {})
        : titulo(std::move(titulo_)), tipo(tipo_), campo(std::move(campo_)), largo(largo_), digitos(digitos_),
          entre(std::move(entre_)), items(std::move(items_)), consulta(std::move(consulta_)), opcional(opcional_),
          tabla(std::move(tabla_)) {}
  };

  explicit FiltroDeFilas(QWidget* padre = nullptr);
  ~FiltroDeFilas() override;

  // A row's controls, by row number from 0 (nullptr where it has none).
  controles::MyTextBox* Desde(int fila) const;
  controles::MyTextBox* Hasta(int fila) const;
  controles::DateTimeBox* FechaDesde(int fila) const;
  controles::DateTimeBox* FechaHasta(int fila) const;
  controles::numberBox* ImporteDesde(int fila) const;
  controles::numberBox* ImporteHasta(int fila) const;
  QComboBox* Combo(int fila) const;

  // The day the date rows start on: the last open ordinary day of the
  // working year when it is before the server's date, else that date.
  static QDate FechaPorDefecto();

  void Check_Click(int Index, bool marcado) override;

  // A listing with no row asks message 180: whether to print it all the same.
  static bool HayFilasOConfirma(const QString& sql);
  // A report formula whose value is a text.
  static void FormulaTexto(const QString& nombre, const QString& valor);

 protected:
  // Lays out the rows under "Filtrado por:" with the standard buttons and
  // registers them; the window then adds its lookups and calls TerminarCarga.
  void ArmarFilas(const QString& titulo, const std::vector<Fila>& filas);
  // Ticks the row on the working year and locks it.
  void FijarEjercicio(int fila);
  // The date rows that keep their dates when unticked, and start on the
  // default day.
  void FechasQueSeConservan(const std::set<int>& filas);
  void PonerFechasPorDefecto();
  // Ticking one of the two rows unticks (and clears) the other.
  void Excluyentes(int a, int b);
  // The supplier's business name (40 characters) shown in the name row's
  // boxes while a code is typed in the code row's.
  void EcoProveedor(int filaCodigo, int filaNombre);
  // The jurisdiction's name beside its code.
  QLineEdit* EcoJurisdiccion(int fila);
  // F3 on the row's boxes: the suppliers by code (or by name).
  void ConsultaProveedores(int fila, bool porNombre);
  // F3 on the row's box: the jurisdictions tree.
  void ConsultaJurisdicciones(int fila);
  // The bank account of the row's box: F3 opens the tree of bank and
  // transit accounts and writes the chosen code; the box holding an
  // account shows its name beside it (returned).
  QLineEdit* CuentaBancaria(int fila);

  QGridLayout* grilla() const { return grilla_; }

 private:
  QGridLayout* grilla_ = nullptr;
  std::vector<QWidget*> desde_, hasta_;
  std::vector<std::unique_ptr<controles::ControlEdicion>> adaptadores_;
  std::set<int> conservanFechas_;
  std::vector<std::pair<int, int>> excluyentes_;
};

using TipoFila = FiltroDeFilas::Tipo;
