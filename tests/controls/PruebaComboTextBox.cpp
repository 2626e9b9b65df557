/*
 * Drives ComboTextBox, a key box joined to a drop-down list, and checks that both parts, the
 * recordset position, the dependent controls and the raised events stay in step. The database
 * tests share one temporary table built once per suite, while each test gets a fresh combo, fresh
 * dependents and zeroed counters. Most of them set the key and detail fields, bind a recordset,
 * then type, choose or move the focus and read the results. Where the counters are connected
 * matters: before binding they include its events, after it they leave them out. The last tests
 * need no server and cover widths, colours and an unbound combo.
 */
#include "controls/AdaptadorTextBox.h"
#include "controls/ComboTextBox.h"
#include "controls/DateTimeBox.h"
#include "platform/Recordset.h"
#include "support/BaseDePruebas.h"
#include "Ventana.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using controles::ComboTextBox;
using plataforma::Recordset;

namespace {

class ComboClaveDescripcion : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Without a server base stays null, so the check in SetUp has to come before any test body
    // that uses it.
    if (!pruebas::hayServidor()) return;
    base = new pruebas::BaseTemporal("combo");
    base->admin().ejecutar(
        "CREATE TABLE combo_bancos(codigo integer, descripcion varchar(40), alta date);"
        "INSERT INTO combo_bancos VALUES (1, 'Nación', '2024-03-01'), (7, 'Provincia', NULL),"
        " (123, 'Ciudad', '2025-01-15')");
  }
  static void TearDownTestSuite() {
    delete base;
    base = nullptr;
  }
  void SetUp() override { QB_REQUIERE_SERVIDOR(); }

  // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value; a
  // failed query is reported and the recordset is still returned.
  static std::shared_ptr<Recordset> filas(const QString& sql) {
    auto rs = std::make_shared<Recordset>();
    EXPECT_TRUE(rs->abrir(base->admin(), sql)) << sql.toStdString();
    return rs;
  }

  // Binds as the combo loader does: key and description from the first two columns.
  void vincular(const QString& sql) {
    c().setMsgClaveNoEncontrada(QString());
    // Both field names go in before RecordSet, which looks for them in the rows and returns false
    // when one is missing.
    c().setCampoClave("codigo");
    c().setCampoDetalle("descripcion");
    rs = filas(sql);
    // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
    ASSERT_TRUE(c().RecordSet(rs));
  }

  // Counts from this call on. Nothing disconnects the lambdas, so a second call in the same test
  // would count each event twice.
  void contarEventos() {
    QObject::connect(&c(), &ComboTextBox::Click, [this] { ++clicks; });
    QObject::connect(&c(), &ComboTextBox::Change, [this] { ++cambios; });
  }

  // Sends real key events one by one, so the lookup runs after each character, unlike setText,
  // which assigns the whole code at once.
  void escribir(const char* teclas) {
    v.control->Texto()->setFocus();
    QTest::keyClicks(v.control->Texto(), teclas);
  }

  ComboTextBox& c() { return *v.control; }
  QStringList items() {
    QStringList l;
    for (int i = 0; i < c().Combo()->count(); ++i) l << c().Combo()->itemText(i);
    return l;
  }

  static pruebas::BaseTemporal* base;
  // Dependents outlive the combo, as in a window.
  QLineEdit nombre;
  // Wraps nombre, so it has to be declared after it.
  controles::AdaptadorTextBox dependiente{&nombre};
  controles::DateTimeBox alta;
  pruebas::Ventana<ComboTextBox> v;
  std::shared_ptr<Recordset> rs;
  int clicks = 0;
  int cambios = 0;
};

pruebas::BaseTemporal* ComboClaveDescripcion::base = nullptr;

// Integer keys 1 to 3 sit at list indexes 0 to 2 and at recordset positions 1 to 3.
const char* kTresFilas = "SELECT * FROM (VALUES (1, 'A'), (2, 'B'), (3, 'C')) t(codigo, descripcion)";

TEST_F(ComboClaveDescripcion, VincularMuestraLaPrimeraFilaYSoloAvisaElClick) {
  // Connected before binding, so the single Click expected below is the one that binding itself
  // raises.
  contarEventos();
  vincular(kTresFilas);
  EXPECT_EQ(items(), (QStringList{"A", "B", "C"}));
  EXPECT_EQ(c().Text(), "1");
  EXPECT_EQ(c().TextCombo(), "A");
  EXPECT_EQ(c().ListIndex(), 0);
  EXPECT_EQ(rs->AbsolutePosition(), 1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(cambios, 0);
}

TEST_F(ComboClaveDescripcion, SinFilasQuedaVacioYCadaTeclaAvisaElCambio) {
  contarEventos();
  // Bound by hand, since vincular would overwrite this message.
  c().setMsgClaveNoEncontrada("(ninguno)");
  c().setCampoClave("codigo");
  c().setCampoDetalle("descripcion");
  rs = filas("SELECT codigo, descripcion FROM combo_bancos WHERE false");
  ASSERT_TRUE(c().RecordSet(rs));
  EXPECT_EQ(c().ListCount(), 0);
  EXPECT_EQ(c().Combo()->currentText(), "(ninguno)");
  EXPECT_EQ(c().Text(), "");
  EXPECT_EQ(clicks + cambios, 0);
  escribir("12");
  // Each key raises a Change even though neither "1" nor "12" finds a row.
  EXPECT_EQ(cambios, 2);
  EXPECT_EQ(c().TextCombo(), "");
  EXPECT_TRUE(c().codigoSinDescripcion());
}

TEST_F(ComboClaveDescripcion, TeclearElCodigoLlenaLosDependientesSoloAlCompletarlo) {
  alta.setPermiteValueNull(true);
  c().ControlLookUp(&dependiente, "descripcion");
  c().ControlLookUp(&alta, "alta");
  // Only key 123 is loaded, so "1" and "12" match nothing on the way, although the table also
  // holds a key 1.
  vincular("SELECT codigo, descripcion, alta FROM combo_bancos WHERE codigo = 123");
  // Binding has already selected the only row; clearing the code makes the typing start from
  // nothing.
  c().setText("");
  contarEventos();
  QStringList vistos;
  // Records what the host can read inside Change: by then the description and the dependents must
  // already be filled for the new code.
  QObject::connect(&c(), &ComboTextBox::Change, [&] { vistos << c().TextCombo() + "|" + nombre.text(); });
  escribir("123");
  EXPECT_EQ(vistos, (QStringList{"|", "|", "Ciudad|Ciudad"}));
  EXPECT_EQ(alta.Value(), QDate(2025, 1, 15));
  EXPECT_EQ(c().GetValorClavePrimaria(), "123");
  EXPECT_FALSE(c().codigoSinDescripcion());

  // Leaves "12", which has no row: the dependents are emptied and the primary key value reads
  // empty although the box still holds text.
  QTest::keyClick(c().Texto(), Qt::Key_Backspace);
  EXPECT_EQ(nombre.text(), "");
  EXPECT_FALSE(alta.Value().has_value());
  EXPECT_EQ(c().GetValorClavePrimaria(), "");
  EXPECT_EQ(c().TextCombo(), "");
  EXPECT_TRUE(c().codigoSinDescripcion());
}

TEST_F(ComboClaveDescripcion, ClavesDeTextoSeBuscanComoLiteralYQuedanEnMayusculas) {
  vincular("SELECT * FROM (VALUES ('AB'::varchar, 'Alfa'), ('O''K', 'Comilla'), ('X', 'Equis'))"
           " t(codigo, descripcion)");
  // The longest text typed below has 12 characters, so 20 lets it in whole.
  c().setMaxLength(20);
  struct Caso { const char* tecleado; const char* clave; const char* descripcion; };
  // A found key takes the capitals of its row ("ab" becomes "AB"), while a missing one stays as
  // typed ("zz"). Quotes count as characters of the key, so the third text is looked up whole and
  // matches no row.
  for (const Caso& caso : {Caso{"ab", "AB", "Alfa"}, Caso{"o'k", "O'K", "Comilla"},
                           Caso{"q' OR 'a'='a", "q' OR 'a'='a", ""}, Caso{"zz", "zz", ""}}) {
    c().setText("");
    escribir(caso.tecleado);
    EXPECT_EQ(c().Text(), caso.clave) << caso.tecleado;
    EXPECT_EQ(c().TextCombo(), caso.descripcion) << caso.tecleado;
  }
}

TEST_F(ComboClaveDescripcion, ClaveNumericaNoEncuentraTextosNiElVacio) {
  vincular(kTresFilas);
  // "2x" must not be read as 2: a numeric key matches only when the whole text is a number.
  for (const char* texto : {"", "abc", "2x"}) {
    c().setText(texto);
    EXPECT_EQ(c().TextCombo(), "") << texto;
    EXPECT_EQ(c().GetValorClavePrimaria(), "") << texto;
  }
  c().setText("2");
  EXPECT_EQ(c().TextCombo(), "B");
}

TEST_F(ComboClaveDescripcion, EdicionNumericaSoloDejaPasarDigitosYTeclasDeControl) {
  vincular(kTresFilas);
  c().setEdicionNumerica(true);
  c().setText("");
  QList<int> recibidos;
  QObject::connect(&c(), &ComboTextBox::KeyPress, [&](int& k) { recibidos << k; });
  escribir("2a");
  EXPECT_EQ(c().Text(), "2");
  QTest::keyClick(c().Texto(), Qt::Key_Backspace);
  QTest::keyClick(c().Texto(), Qt::Key_Return);
  EXPECT_EQ(c().Text(), "");
  // The host sees each key after the digit filter: the rejected 'a' still raises KeyPress but
  // arrives as 0, while Backspace (8) and Return (13) pass unchanged.
  EXPECT_EQ(recibidos, (QList<int>{'2', 0, 8, 13}));
}

TEST_F(ComboClaveDescripcion, ElAnfitrionPuedeCambiarOTirarElCaracter) {
  vincular(kTresFilas);
  c().setText("");
  // The code travels by reference, so what the host writes back is what gets typed: 0 drops the
  // 'x', and the '9' goes in as '3', which finds "C".
  QObject::connect(&c(), &ComboTextBox::KeyPress, [](int& k) {
    if (k == 'x') k = 0;
    if (k == '9') k = '3';
  });
  escribir("x9");
  EXPECT_EQ(c().Text(), "3");
  EXPECT_EQ(c().TextCombo(), "C");
}

TEST_F(ComboClaveDescripcion, SalirDeLaClaveBuscaSinAvisar) {
  vincular(kTresFilas);
  contarEventos();
  // Blanks what the list shows but keeps the code 1, which is why leaving the key box can bring
  // "A" back.
  c().Blanquea();
  EXPECT_EQ(c().Combo()->currentText(), "");
  v.siguiente->setFocus();
  pruebas::procesarEventos();
  EXPECT_EQ(c().Combo()->currentText(), "A");
  c().setText("");
  // Only the Change count restarts after setText; clicks is not reset, so it must have stayed at 0
  // since contarEventos.
  cambios = 0;
  c().Blanquea();
  c().Texto()->setFocus();
  v.siguiente->setFocus();
  pruebas::procesarEventos();
  EXPECT_EQ(clicks + cambios, 0);
}

TEST_F(ComboClaveDescripcion, ElegirEnLaListaPoneElCodigoYAvisaSiCambio) {
  c().ControlLookUp(&dependiente, "descripcion");
  vincular(kTresFilas);
  contarEventos();
  c().Combo()->setFocus();
  // Two steps down from index 0 reach index 2, key 3, with one Click and one Change for each step.
  QTest::keyClick(c().Combo(), Qt::Key_Down);
  QTest::keyClick(c().Combo(), Qt::Key_Down);
  EXPECT_EQ(c().Text(), "3");
  EXPECT_EQ(nombre.text(), "C");
  EXPECT_EQ(rs->AbsolutePosition(), 3);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(cambios, 2);
  // Choosing the row already selected raises Click again but no Change, because the code stays 3.
  c().setListIndex(2);
  EXPECT_EQ(clicks, 3);
  EXPECT_EQ(cambios, 2);
  // ListCount() is 3, one past the last index; neither it nor -1 raises a Click.
  c().setListIndex(c().ListCount());
  c().setListIndex(-1);
  EXPECT_EQ(c().ListIndex(), -1);
  EXPECT_EQ(clicks, 3);
}

TEST_F(ComboClaveDescripcion, LaListaNoAceptaTextoYPasaLosCaracteresAlAnfitrion) {
  vincular(kTresFilas);
  QList<int> recibidos;
  QObject::connect(&c(), &ComboTextBox::KeyPress, [&](int& k) { recibidos << k; });
  c().Combo()->setFocus();
  // No description starts with these letters, so the selection stays on "A" while the host still
  // receives each character.
  QTest::keyClicks(c().Combo(), "zq");
  QTest::keyClick(c().Combo(), Qt::Key_Return);
  EXPECT_EQ(c().Combo()->currentText(), "A");
  EXPECT_EQ(c().Text(), "1");
  EXPECT_EQ(recibidos, (QList<int>{'z', 'q', 13}));
}

TEST_F(ComboClaveDescripcion, ActualizarBuscaElCodigoEnLasFilasNuevas) {
  // Works on a copy, because the other tests share combo_bancos and rely on its rows.
  base->admin().ejecutar("CREATE TABLE combo_tmp AS SELECT codigo, descripcion FROM combo_bancos");
  vincular("SELECT codigo, descripcion FROM combo_tmp ORDER BY codigo");
  c().setText("7");
  EXPECT_EQ(c().TextCombo(), "Provincia");
  base->admin().ejecutar("UPDATE combo_tmp SET descripcion = 'Prov. Bs. As.' WHERE codigo = 7");
  ASSERT_TRUE(c().Actualizar());
  EXPECT_EQ(c().TextCombo(), "Prov. Bs. As.");
  base->admin().ejecutar("DELETE FROM combo_tmp WHERE codigo = 7");
  ASSERT_TRUE(c().Actualizar());
  // The code survives the loss of its row; only the description goes, and keys 1 and 123 remain in
  // the list.
  EXPECT_EQ(c().Text(), "7");
  EXPECT_EQ(c().TextCombo(), "");
  EXPECT_EQ(c().ListCount(), 2);
  base->admin().ejecutar("DROP TABLE combo_tmp");
}

TEST_F(ComboClaveDescripcion, UnCampoQueFaltaDejaElComboVacio) {
  c().setCampoClave("codigo");
  // The query opens well but has no column of this name, so it is the binding that fails, and it
  // loads no rows.
  c().setCampoDetalle("nombre");
  rs = filas(kTresFilas);
  EXPECT_FALSE(c().RecordSet(rs));
  EXPECT_EQ(c().ListCount(), 0);
  EXPECT_EQ(c().Text(), "");
}

// Without a database: layout, colours and the unbound control.
TEST(ComboTextBoxSinDatos, AnchoDeLaClave) {
  // Pairs of maximum length and width in twips. Up to 62 the width is 30 plus the length times a
  // factor that shrinks: 3 gives 30 + 3 * 145 = 465, 20 gives 30 + 20 * 139 = 2810, 62 gives 30 +
  // 62 * 127 = 7904. Growth is not steady beyond that: 430 and 480 give less than the 8000 around
  // them.
  const std::pair<int, int> casos[] = {{0, 30},    {1, 175},   {3, 465},       {5, 755},  {10, 1450},
                                       {20, 2810}, {48, 6414}, {62, 7904},     {63, 8000}, {429, 8000},
                                       {430, 6910}, {480, 510}, {490, 8000}, {84849, 8000}, {84850, 0}};
  for (auto [n, ancho] : casos) EXPECT_EQ(ComboTextBox::AnchoTextoClave(n), ancho) << n;
}

TEST(ComboTextBoxSinDatos, LasDosPartesSeRepartenElAnchoConUnaSeparacion) {
  ComboTextBox c;
  const int dpi = c.logicalDpiX();
  // A twip is 1/1440 of an inch; at 96 dpi, 1450 twips come to 96.67 and round to 97 pixels.
  auto px = [dpi](int twips) { return qRound(twips * dpi / 1440.0); };
  c.resize(px(5000), 30);
  c.setMaxLength(10);
  EXPECT_EQ(c.Texto()->width(), px(1450));
  // The list starts 30 twips after the key box: 1450 + 30 here, 755 + 30 below.
  EXPECT_EQ(c.Combo()->x(), px(1480));
  EXPECT_EQ(c.Combo()->x() + c.Combo()->width(), c.width());
  c.setMaxLength(5);
  EXPECT_EQ(c.Texto()->width(), px(755));
  EXPECT_EQ(c.Combo()->x(), px(785));
  c.setMaxLength(100);
  // The key box keeps its 8000 twips even in a control 5000 wide, and the list is left with no
  // width instead of a negative one.
  EXPECT_EQ(c.Texto()->width(), px(8000));
  EXPECT_EQ(c.Combo()->width(), 0);
  c.setMaxLength(3);
  c.setText("12345");
  EXPECT_EQ(c.Text(), "123");
}

TEST(ComboTextBoxSinDatos, DeshabilitadoSePintaGrisEnAmbasPartes) {
  ComboTextBox c;
  // Reads the Disabled colour group, the one Qt paints with while a widget is disabled.
  auto fondo = [](QWidget* w) { return w->palette().color(QPalette::Disabled, QPalette::Base); };
  c.setEnabled(false);
  EXPECT_FALSE(c.Texto()->isEnabled());
  EXPECT_FALSE(c.Combo()->isEnabled());
  EXPECT_EQ(fondo(c.Texto()), controles::kColorNoEditable);
  EXPECT_EQ(fondo(c.Combo()), controles::kColorNoEditable);
  c.habilitar(true);
  EXPECT_EQ(c.Texto()->palette().color(QPalette::Active, QPalette::Base), controles::kColorEditable);
  EXPECT_EQ(c.Combo()->palette().color(QPalette::Active, QPalette::Base), controles::kColorEditable);
}

TEST(ComboTextBoxSinDatos, SinRecordsetNadaSeEncuentra) {
  ComboTextBox c;
  c.setText("5");
  EXPECT_EQ(c.TextCombo(), "");
  EXPECT_EQ(c.GetValorClavePrimaria(), "");
  EXPECT_TRUE(c.codigoSinDescripcion());
  // Binding no recordset counts as success, unlike a missing field, and it clears the code "5".
  EXPECT_TRUE(c.RecordSet(nullptr));
  EXPECT_EQ(c.Text(), "");
}

}  // namespace
