#pragma once
// The numeric input box. Its value is an exact decimal (never binary
// floating point) kept within a maximum and a number of decimals; while the
// user edits it shows the plain number, and otherwise the number grouped by
// thousands. What reaches SQL is always "." as the decimal point and no
// grouping.

#include "controls/ControlEdicion.h"
#include "platform/Decimal.h"

#include <QWidget>
#include <optional>

class QLineEdit;

namespace controles {

// The number format of the program's numeric boxes, fixed at start. The
// decimal separator check of start-up looks at this format, the one that
// reaches the data.
struct FormatoNumerico {
  QChar decimal{'.'};
  QChar miles{','};
};
const FormatoNumerico& formatoNumerico();
void fijarFormatoNumerico(const FormatoNumerico& formato);
// A number as every window shows it (boxes, grids, totals): grouped by
// thousands with `decimales` decimals, in the program's number format.
QString textoNumero(const plataforma::Decimal& valor, int decimales);

class numberBox : public QWidget, public ControlEdicion {
  Q_OBJECT

 public:
  explicit numberBox(QWidget* padre = nullptr);

  // The value in SQL form ("-1234.56"); empty when the box is empty.
  QString Text() const;
  // Takes the SQL form; a text that is no number is ignored and gives false,
  // the empty text empties the box. The maximum and the decimals bound what
  // the user types, not what the program shows.
  bool setText(const QString& texto);
  // The numeric value; 0 for an empty box.
  plataforma::Decimal Value() const { return valor_.value_or(plataforma::Decimal()); }
  void setValue(const plataforma::Decimal& valor);
  bool vacio() const { return !valor_.has_value(); }

  // Greatest integer part the user may enter; none means no limit.
  std::optional<plataforma::Decimal> ValorMax() const { return valorMax_; }
  void setValorMax(std::optional<plataforma::Decimal> maximo);
  int decimales() const { return decimales_; }
  void setDecimales(int decimales);
  // Grouping shown while the box is not being edited; empty for none.
  QString SeparadorMiles() const { return separadorMiles_; }
  void setSeparadorMiles(const QString& separador);
  bool PermiteNegativos() const { return permiteNegativos_; }
  void setPermiteNegativos(bool permite) { permiteNegativos_ = permite; }

  // What the box shows now.
  QString textoVisible() const;
  QLineEdit* Texto() const { return caja_; }

  // ControlEdicion
  QWidget* widget() override { return this; }
  QString valor() const override { return Text(); }
  bool setValor(const QString& valor) override { return setText(valor); }
  bool esNulo() const override { return vacio(); }
  // A cleared numeric box holds 0, as the data-entry windows expect.
  void blanquear(const FuenteFecha&) override { setValue(plataforma::Decimal()); }
  void habilitar(bool habilitado) override { setEnabled(habilitado); }
  void setSoloLectura(bool soloLectura) override;
  bool soloLectura() const override;
  void pintarFondo(const QColor& color) override;
  bool esNumerico() const override { return true; }
  ClaseValor claseValor() const override { return ClaseValor::Numero; }
  // A field of declared precision p and scale s takes up to p - s integer
  // digits and s decimals.
  void configurarSegunCampo(const CampoDatos& campo) override;

  // Whether the text the user is typing may stand: digits, the program's
  // decimal and thousands separators, a sign in front (pure rule, for tests
  // too). Whether it reads as a number is decided when he leaves the box.
  bool textoEditableValido(const QString& texto) const;
  // The number a text typed in the box stands for, read as it shows:
  // "1,234.5" is 1234.5 with the program's separators; or why it reads as
  // none the box may hold ("1.000,00" with "." for decimals, more decimals
  // than the box keeps, a number past its maximum). The empty text is no
  // number and no refusal.
  struct Lectura {
    std::optional<plataforma::Decimal> valor;
    QString rechazo;
  };
  Lectura leerTecleado(const QString& texto) const;
  // Why the last text typed was refused: the box went back to what it held
  // before and the clerk was told beside it. Empty once he types again.
  QString Rechazo() const { return rechazo_; }

 signals:
  void Change();
  void KeyDown(int& KeyCode, int Shift);
  // Only for characters; KeyAscii 0 drops the key.
  void KeyPress(int& KeyAscii);

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;
  void changeEvent(QEvent* evento) override;

 private:
  std::optional<plataforma::Decimal> interpretar(const QString& texto, QChar decimal) const;
  bool dentroDeLimites(const plataforma::Decimal& valor) const;
  void mostrar();
  void aplicarAspecto();
  void alEditar();
  // The text typed, taken or refused as the clerk leaves it (Tab, Enter,
  // the focus elsewhere); false when refused.
  bool confirmarTecleado();

  QLineEdit* caja_;
  std::optional<plataforma::Decimal> valor_;
  std::optional<plataforma::Decimal> valorMax_;
  int decimales_ = 2;
  QString separadorMiles_;
  bool permiteNegativos_ = true;
  QColor fondo_ = kColorEditable;
  bool editando_ = false;
  bool mostrando_ = false;
  // What the box held when the clerk began typing in it.
  std::optional<plataforma::Decimal> antesDeEditar_;
  QString rechazo_;
};

}  // namespace controles
