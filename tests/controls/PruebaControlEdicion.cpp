// Every edit control through the interface the registry uses: the same
// calls read, write, clear, test and colour each kind.

#include "controls/AdaptadorComboBox.h"
#include "controls/AdaptadorTextBox.h"
#include "controls/DateTimeBox.h"
#include "controls/ItemCombo.h"
#include "controls/MyTextBox.h"
#include "controls/numberBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace controles;

namespace {

// A control and the widget that paints its background.
struct Muestra {
  // Declared before the adapter so that it is destroyed after it: the adapter never outlives the
  // widget it wraps.
  std::unique_ptr<QWidget> duenio;
  std::unique_ptr<ControlEdicion> adaptador;  // only for standard widgets
  // Not owned: it points into duenio for our own controls and to adaptador for standard widgets.
  ControlEdicion* control = nullptr;
  QWidget* caja = nullptr;
};

struct Caso {
  const char* nombre;
  // Builds a new control on each call, so no state passes from one case to another.
  std::function<Muestra()> crear;
  QString valor;          // written and read back as SQL-ready text
  QString invalido;       // refused; empty when the kind refuses nothing
  QString trasBlanquear;
  // Differs from the others for numberBox, which clears to "0", a value and not a null.
  bool nuloTrasBlanquear;
  bool numerico;
  ClaseValor clase;
};

// A control of ours, or a standard widget with its adapter.
Muestra muestra(QWidget* duenio, ControlEdicion* control, QWidget* caja,
                std::unique_ptr<ControlEdicion> adaptador = nullptr) {
  Muestra m;
  // Takes ownership of the raw widget, so callers must not delete it.
  m.duenio.reset(duenio);
  m.adaptador = std::move(adaptador);
  m.control = control;
  m.caja = caja;
  return m;
}

// Fits controls that are both a QWidget and a ControlEdicion, so the same pointer serves as owner
// and as interface.
template <class Control>
Muestra propio() {
  auto* c = new Control;
  return muestra(c, c, c->Texto());
}

Muestra fecha() {
  auto* c = new DateTimeBox;
  // The colour is read from the text box that covers the date while the control is disabled.
  return muestra(c, c, c->TextoEnabled());
}

Muestra lineaSimple() {
  auto* c = new QLineEdit;
  auto a = std::make_unique<AdaptadorTextBox>(c);
  // Taken before the call, because the order in which arguments are evaluated is not fixed and the
  // move could empty a first.
  ControlEdicion* e = a.get();
  return muestra(c, e, c, std::move(a));
}

Muestra lista() {
  auto* c = new QComboBox;
  agregarItemCombo(*c, "Banco de la Ciudad", "07");
  // The whole-text form of an item: the description padded to 150 characters, with the code right
  // after it.
  agregarItemComboTexto(*c, QString("Banco del Sur").leftJustified(150, ' ') + "12");
  // QComboBox selects the first item added to an empty list, so the selection is removed to start
  // with no value.
  c->setCurrentIndex(-1);
  auto a = std::make_unique<AdaptadorComboBox>(c);
  ControlEdicion* e = a.get();
  return muestra(c, e, c, std::move(a));
}

// The kinds differ in what they refuse: MyTextBox rejects the quote that a plain TextBox accepts,
// and numberBox takes a decimal point but not a comma.
const Caso kCasos[] = {
    {"MyTextBox", propio<MyTextBox>, "ABC  ", "O'Brien", "", true, false, ClaseValor::Texto},
    {"numberBox", propio<numberBox>, "-1234.5", "12,5", "0", false, true, ClaseValor::Numero},
    {"DateTimeBox", fecha, "15/03/2024", "32/01/2024", "", true, false, ClaseValor::Fecha},
    {"TextBox", lineaSimple, "O'Brien", "", "", true, false, ClaseValor::Texto},
    {"ComboBox", lista, "12", "", "", true, false, ClaseValor::Codigo},
};

TEST(ControlEdicion, MismasLlamadasParaCadaClase) {
  for (const auto& c : kCasos) {
    SCOPED_TRACE(c.nombre);
    Muestra m = c.crear();
    ControlEdicion& e = *m.control;
    EXPECT_EQ(e.esNumerico(), c.numerico);
    EXPECT_EQ(e.claseValor(), c.clase);

    // ASSERT ends the whole test, so the kinds after a failing one are not tried.
    ASSERT_TRUE(e.setValor(c.valor));
    EXPECT_EQ(e.valor(), c.valor);
    EXPECT_FALSE(e.esNulo());
    if (!c.invalido.isEmpty()) {
      EXPECT_FALSE(e.setValor(c.invalido));
      EXPECT_EQ(e.valor(), c.valor) << "a refused value leaves the control as it was";
    }

    // The date offered here must not show up in any case: the date box accepts nulls, so it clears
    // to blank and not to 01/01/2030.
    e.blanquear([] { return QDate(2030, 1, 1); });
    EXPECT_EQ(e.valor(), c.trasBlanquear);
    EXPECT_EQ(e.esNulo(), c.nuloTrasBlanquear);

    e.habilitar(false);
    EXPECT_FALSE(e.habilitado());
    EXPECT_EQ(m.caja->palette().color(QPalette::Base), kColorNoEditable);
    e.habilitar(true);
    EXPECT_TRUE(e.habilitado());
    EXPECT_EQ(m.caja->palette().color(QPalette::Base), kColorEditable);
    // Read-only paints the box like a disabled one, yet the control still reports itself enabled.
    e.setSoloLectura(true);
    EXPECT_TRUE(e.soloLectura());
    EXPECT_TRUE(e.habilitado());
    EXPECT_EQ(m.caja->palette().color(QPalette::Base), kColorNoEditable);
  }
}

TEST(ControlEdicion, TextoEnBlancoEsNuloSalvoEnLaCajaNumerica) {
  MyTextBox texto;
  texto.setText("   ");
  EXPECT_TRUE(texto.esNulo());
  QLineEdit linea;
  AdaptadorTextBox adaptador(&linea);
  adaptador.setValor("  ");
  EXPECT_TRUE(adaptador.esNulo());
  numberBox numero;
  // A new number box is null until something is assigned; after that even "0" counts as a value.
  EXPECT_TRUE(numero.esNulo());
  numero.setValor("0");
  EXPECT_FALSE(numero.esNulo());
}

TEST(ControlEdicion, ComboPorCodigo) {
  Muestra m = lista();
  // The cast holds because lista() always makes a QComboBox as the owner.
  auto& combo = static_cast<QComboBox&>(*m.duenio);
  ControlEdicion& e = *m.control;
  EXPECT_TRUE(e.setValor("07"));
  EXPECT_EQ(combo.currentIndex(), 0);
  EXPECT_EQ(descripcionItemCombo(combo, 0), "Banco de la Ciudad");
  EXPECT_EQ(textoItemCombo(combo, 1), QString("Banco del Sur").leftJustified(150, ' ') + "12");
  // A whole legacy item selects by its code.
  EXPECT_TRUE(e.setValor(QString("Otro texto").leftJustified(150, ' ') + "12"));
  EXPECT_EQ(combo.currentIndex(), 1);
  // A code not in the list removes the selection, so the earlier choice does not linger and the
  // control reads as null.
  e.setValor("99");
  EXPECT_EQ(combo.currentIndex(), -1);
  EXPECT_TRUE(e.esNulo());

  combo.setEditable(true);
  combo.setCurrentIndex(0);
  EXPECT_FALSE(e.setValor("12")) << "an editable combo is not written";
  EXPECT_EQ(combo.currentIndex(), 0);
  // Clearing still works on an editable combo, and the empty function shows that a combo needs no
  // server date.
  e.blanquear({});
  EXPECT_EQ(combo.currentText(), "");
}

TEST(ControlEdicion, ConfiguracionSegunElCampoDeUnaCajaSimple) {
  QLineEdit linea;
  AdaptadorTextBox adaptador(&linea);
  // The 30 in the last place becomes the length limit of both the adapter and its line edit.
  adaptador.configurarSegunCampo({200, 0, 0, 30});
  EXPECT_EQ(adaptador.maxLength(), 30);
  EXPECT_EQ(linea.maxLength(), 30);
  adaptador.setMaxLength(0);
  // Only the adapter's answer is checked for 0, not the limit left in the line edit.
  EXPECT_EQ(adaptador.maxLength(), 0);
}

}  // namespace
