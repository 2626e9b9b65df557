// The framework's support routines: small questions to the database, lists
// held in one text, values turned into SQL text.

#include "forms/BaseFormularios.h"

#include "controls/ComboTextBox.h"
#include "controls/frmMensajeLista.h"
#include "forms/Func_NalvoBarraTeclas.h"
#include "forms/Func_NalvoConsultas.h"
#include "forms/Func_NalvoGeneral.h"
#include "forms/Func_NalvoRegistros.h"
#include "forms/Func_NalvoTextos.h"
#include "forms/Func_NalvoValoresDefault.h"
#include "access/Func_NalvoVersiones.h"
#include "forms/VentanaFiltro.h"
#include "startup/FyG_Nalvo.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTreeWidget>
#include <QTabWidget>

namespace pruebas {
namespace {

using namespace Func_NalvoGeneral;

// Fields are numbered from 1, and a separator at either end of the list adds no field.
// CantidadCamposLista takes its list by reference and rewrites it, so "a,b" comes back as ",a,b,".
// CampoDeLista also accepts a temporary and leaves a constant list alone.
TEST(Textos, CamposDeUnaLista) {
  QString lista = QStringLiteral("a,b");
  EXPECT_EQ(CantidadCamposLista(lista, u','), 2);
  EXPECT_EQ(lista, QStringLiteral(",a,b,"));
  struct Caso {
    QString lista;
    int cantidad;
  };
  // An empty field between two separators counts, so "a,,b" has 3. A lone separator and an empty
  // text both have 0, and the leading separator of ",a,b" leaves the count at 2.
  for (const Caso& c : {Caso{QStringLiteral(","), 0}, Caso{QStringLiteral("a,,b"), 3}, Caso{QString(), 0},
                        Caso{QStringLiteral(",a,b"), 2}, Caso{QStringLiteral("x"), 1}}) {
    // The count rewrites its argument, so it works on a copy; c.lista keeps the text as written
    // for the failure message.
    QString l = c.lista;
    EXPECT_EQ(CantidadCamposLista(l, u','), c.cantidad) << c.lista.toStdString();
  }
  const QString abc = QStringLiteral("a,b,c");
  // The index is the field number: 0 lies before the first field and 4 and 5 past the last. All
  // three give an empty text instead of an error, so a caller can't tell a missing field from an
  // empty one.
  const QStringList esperado{{}, QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), {}, {}};
  for (int n = 0; n < esperado.size(); ++n) EXPECT_EQ(CampoDeLista(abc, u',', n), esperado[n]) << n;
  EXPECT_EQ(CampoDeLista(QStringLiteral(",a,b"), u',', 1), QStringLiteral("a"));
  // The doubled separator keeps its place: in "a|b||d" field 3 is empty and "d" stays field 4.
  EXPECT_EQ(CampoDeLista(QStringLiteral("a|b||d"), u'|', 3), QString());
  EXPECT_EQ(CampoDeLista(QStringLiteral("a|b||d"), u'|', 4), QStringLiteral("d"));
  for (int n = 0; n < 3; ++n) EXPECT_EQ(CampoDeLista(QString(), u',', n), QString());
}

// An empty text becomes the SQL word NULL; other text is enclosed in apostrophes with the inner
// ones doubled. The second argument, when true, lets through what is already SQL: the word NULL,
// or one complete literal whose inner apostrophes are doubled.
TEST(Textos, ValoresComoTextoSQL) {
  struct Caso {
    QString texto;
    bool mantener;
    QString literal;
  };
  // The word NULL shows what the flag does: false gives the four-letter text 'NULL', true gives
  // the SQL null. A text that only begins like a literal is quoted whole, so "'abierto" gains an
  // outer pair and its own apostrophe is doubled, which makes three at the front.
  const Caso casos[] = {
      {QString(), false, QStringLiteral("NULL")},
      {QStringLiteral("O'Brien"), false, QStringLiteral("'O''Brien'")},
      {QStringLiteral("NULL"), false, QStringLiteral("'NULL'")},
      {QStringLiteral("NULL"), true, QStringLiteral("NULL")},
      {QStringLiteral("'ya literal'"), true, QStringLiteral("'ya literal'")},
      {QStringLiteral("'O''Brien'"), true, QStringLiteral("'O''Brien'")},
      // Starting with an apostrophe is not enough to pass unchanged.
      {QStringLiteral("'x'; DROP TABLE t; --"), true, QStringLiteral("'''x''; DROP TABLE t; --'")},
      {QStringLiteral("'abierto"), true, QStringLiteral("'''abierto'")},
  };
  for (const Caso& c : casos) EXPECT_EQ(FormatoTextoSQL(c.texto, c.mantener), c.literal) << c.texto.toStdString();

  // The field is found without regard to case, and the rest of the list comes back in lower case.
  // The last argument asks for the value as a quoted literal, so 125 goes in as '125'.
  EXPECT_EQ(ReemplazarCampoPorValor(QStringLiteral("Numero, Ejercicio, Fecha"), QStringLiteral("NUMERO"),
                                    QStringLiteral("125"), true),
            QStringLiteral("'125', ejercicio, fecha"));
  // The first mention, even inside a longer name.
  EXPECT_EQ(ReemplazarCampoPorValor(QStringLiteral("nro_cuenta, cuenta"), QStringLiteral("cuenta"),
                                    QStringLiteral("7"), false),
            QStringLiteral("nro_7, cuenta"));
  // Only the list is put in lower case. The value goes in with its own capitals and with its
  // apostrophe doubled.
  EXPECT_EQ(ReemplazarCampoPorValor(QStringLiteral("Nombre, Codigo"), QStringLiteral("nombre"),
                                    QStringLiteral("D'Elía"), true),
            QStringLiteral("'D''Elía', codigo"));
  // A field that isn't in the list replaces nothing, yet the list still comes back in lower case,
  // so the result can't be compared with the input to learn whether a match was found.
  EXPECT_EQ(ReemplazarCampoPorValor(QStringLiteral("A, B"), QStringLiteral("c"), QStringLiteral("1"), false),
            QStringLiteral("a, b"));

  // The prefix goes only to the mention that has none: c.cuenta keeps its own. The whole condition
  // comes back in upper case, whatever the case of the arguments.
  EXPECT_EQ(CalificarCampo(QStringLiteral("cuenta = 5 AND c.cuenta > 1"), QStringLiteral("cuenta"),
                           QStringLiteral("cc")),
            QStringLiteral("CC.CUENTA = 5 AND C.CUENTA > 1"));
  // The match is on the start of the name, so Cuenta also qualifies cuenta_banco. The upper case
  // reaches quoted values too: 'x' becomes 'X'.
  EXPECT_EQ(CalificarCampo(QStringLiteral("cuenta_banco = 'x'"), QStringLiteral("Cuenta"), QStringLiteral("b")),
            QStringLiteral("B.CUENTA_BANCO = 'X'"));
}

TEST(Textos, PequeniasUtilidades) {
  EXPECT_EQ(NvlTexto(plataforma::Valor(), QStringLiteral("-")), QStringLiteral("-"));
  EXPECT_EQ(NvlTexto(plataforma::Valor(QStringLiteral("x")), QStringLiteral("-")), QStringLiteral("x"));
  // Surrounding blanks are trimmed before the test. A text that is not a number as a whole, such
  // as "12a", gives the default and not its leading digits.
  EXPECT_EQ(NvlNumero(QStringLiteral(" 12 "), QStringLiteral("0")), QStringLiteral("12"));
  EXPECT_EQ(NvlNumero(QStringLiteral("12a"), QStringLiteral("0")), QStringLiteral("0"));
  EXPECT_EQ(NvlNumero(QString(), QStringLiteral("0")), QStringLiteral("0"));

  const QString y = QStringLiteral(" AND ");
  // With an empty first part the separator is left out unless the last argument is true. That form
  // yields " AND x", ready to be added to a condition that already exists.
  EXPECT_EQ(UnirConSeparador({}, QStringLiteral("x"), y, false), QStringLiteral("x"));
  EXPECT_EQ(UnirConSeparador({}, QStringLiteral("x"), y, true), QStringLiteral(" AND x"));
  EXPECT_EQ(UnirConSeparador(QStringLiteral("a"), QStringLiteral("b"), y, false), QStringLiteral("a AND b"));

  EXPECT_EQ(Potencia(10, 3), 1000);
  EXPECT_EQ(Potencia(10, 0), 1);
  // A negative exponent gives 1, the same as exponent 0, and not a fraction.
  EXPECT_EQ(Potencia(10, -2), 1);
  EXPECT_EQ(QuitarUltimoCaracter(QStringLiteral("a,b,")), QStringLiteral("a,b"));
  EXPECT_EQ(QuitarUltimoCaracter(QString()), QString());

  const int trimestres[] = {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4};
  for (int m = 1; m <= 12; ++m) EXPECT_EQ(TrimestreDeFecha(QDate(2024, m, 15)), trimestres[m - 1]) << m;
}

// The fixture adds nothing of its own; it gives these tests their suite name and the SetUp and
// TearDown of BaseFormularios.
class Consultas : public BaseFormularios {};

// The test table holds codes 1, 2 and 3, and one row has no cantidad. An empty condition means the
// whole table, for the count, the existence test and the next number alike.
TEST_F(Consultas, CuentaYNumeraFilas) {
  const QString tabla = QStringLiteral("owner_nalvo.qmb_prueba_abm");
  EXPECT_EQ(ContarRegistros(tabla, {}), 3);
  EXPECT_EQ(ContarRegistros(tabla, QStringLiteral("cantidad IS NOT NULL")), 2);
  EXPECT_TRUE(ExistenRegistros(tabla, {}));
  EXPECT_TRUE(ExistenRegistros(tabla, QStringLiteral("cantidad IS NOT NULL")));
  EXPECT_FALSE(ExistenRegistros(tabla, QStringLiteral("codigo > 50")));
  // The number follows the rows the condition lets through: codes 1 and 2 give 3, no rows at all
  // give 1, and the whole table gives 4. A condition that is too narrow can therefore return a
  // number already in use elsewhere in the table.
  EXPECT_EQ(ProximoNumero(QStringLiteral("qmb_prueba_abm"), QStringLiteral("codigo < 3"), QStringLiteral("codigo")), 3);
  EXPECT_EQ(ProximoNumero(QStringLiteral("qmb_prueba_abm"), QStringLiteral("codigo > 50"), QStringLiteral("codigo")), 1);
  EXPECT_EQ(ProximoNumero(QStringLiteral("qmb_prueba_abm"), {}, QStringLiteral("codigo")), 4);

  GuionInteraccion guion;
  // A failed query doesn't throw: it yields 0 or false and leaves one entry in guion, hence three
  // entries for three calls. For ProximoNumero 0 is distinct from the 1 of an empty selection, but
  // a count of 0 alone doesn't tell failure from an empty table.
  EXPECT_EQ(ProximoNumero(QStringLiteral("qmb_no_existe"), QStringLiteral("1=1"), QStringLiteral("codigo")), 0);
  EXPECT_EQ(ContarRegistros(QStringLiteral("owner_nalvo.qmb_no_existe"), {}), 0);
  EXPECT_FALSE(ExistenRegistros(QStringLiteral("owner_nalvo.qmb_no_existe"), {}));
  EXPECT_EQ(guion->registros.size(), 3u);
  // The session goes on after the failures.
  EXPECT_EQ(ContarRegistros(tabla, {}), 3);
}

TEST_F(Consultas, TiposDeColumnasYRecordsets) {
  const QString tabla = QStringLiteral("owner_nalvo.qmb_prueba_abm");
  EXPECT_EQ(TipoCampoTabla(tabla, QStringLiteral("nombre")), plataforma::adVarChar);
  EXPECT_EQ(TipoCampoTabla(tabla, QStringLiteral("importe")), plataforma::adNumeric);
  EXPECT_EQ(TipoCampoTabla(tabla, QStringLiteral("fecha")), plataforma::adDate);

  // Three states count as having no records: no recordset at all, one never loaded, and one loaded
  // by a query without rows. Callers may pass a null pointer without testing it first.
  EXPECT_FALSE(HayRegistros(nullptr));
  plataforma::Recordset rs;
  EXPECT_FALSE(HayRegistros(&rs));
  FyG_Nalvo::CargarRecordset(rs, QStringLiteral("SELECT * FROM owner_nalvo.qmb_prueba_abm WHERE codigo > 50"));
  EXPECT_FALSE(HayRegistros(&rs));
  FyG_Nalvo::CargarRecordset(rs, QStringLiteral("SELECT * FROM owner_nalvo.qmb_prueba_abm"));
  EXPECT_TRUE(HayRegistros(&rs));
  EXPECT_TRUE(EsCampoNumerico(rs, rs.indiceCampo(QStringLiteral("importe"))));
  EXPECT_FALSE(EsCampoNumerico(rs, rs.indiceCampo(QStringLiteral("nombre"))));
}

TEST_F(Consultas, ListaDeValores) {
  // The query is passed by reference and translated in place, so after the call the variable no
  // longer starts with "//". The last argument stands in for database nulls: row 2 has no
  // cantidad, which gives "12,Null".
  QString sql = QStringLiteral("//SELECT cantidad FROM {qmb_prueba_abm} WHERE codigo IN (1, 2) ORDER BY codigo");
  EXPECT_EQ(ListaDesdeSQL(sql, QStringLiteral(","), {}, QStringLiteral("Null")), QStringLiteral("12,Null"));
  EXPECT_FALSE(sql.startsWith(QStringLiteral("//")));
  EXPECT_TRUE(sql.contains(QStringLiteral("qmb_prueba_abm"))) << sql.toStdString();

  QString ninguna = QStringLiteral("SELECT codigo FROM owner_nalvo.qmb_prueba_abm WHERE codigo > 50");
  // The text for nulls replaces a null value, not a missing row: without rows the list is empty.
  EXPECT_EQ(ListaDesdeSQL(ninguna, QStringLiteral(","), {}, QStringLiteral("Null")), QString());

  // Every column of every row; an empty first value leaves no separator,
  // a later one keeps its place.
  QString filas = QStringLiteral("SELECT nota, codigo FROM owner_nalvo.qmb_prueba_abm ORDER BY codigo DESC");
  // Rows run from code 3 down to 1 and give (c, 3), (empty, 2), (a, 1). The empty nota of row 2
  // shows as the two separators between 3 and 2.
  EXPECT_EQ(ListaDesdeSQL(filas, QStringLiteral("|"), {}, QString()), QStringLiteral("c|3||2|a|1"));
  QString primeraVacia = QStringLiteral("SELECT nota, codigo FROM owner_nalvo.qmb_prueba_abm WHERE codigo >= 2 ORDER BY codigo");
  // The separator is added only once there is some text before it, so the result is "2|c|3" and
  // not "|2|c|3". Positions in the list therefore match the columns only when the first value is
  // not empty.
  EXPECT_EQ(ListaDesdeSQL(primeraVacia, QStringLiteral("|"), {}, QString()), QStringLiteral("2|c|3"));

  // Enclosed in apostrophes the values are literals that go back into SQL.
  QString nombres = QStringLiteral("SELECT nombre FROM owner_nalvo.qmb_prueba_abm WHERE codigo IN (1, 2) ORDER BY 1");
  const QString enLista = ListaDesdeSQL(nombres, QStringLiteral(","), QStringLiteral("'"), QStringLiteral("Null"));
  EXPECT_EQ(enLista, QStringLiteral("'O''Brien','Primera'"));
  // Putting the list back into a query proves the quoting: both rows are found again, the one with
  // the apostrophe included.
  EXPECT_EQ(ContarRegistros(QStringLiteral("owner_nalvo.qmb_prueba_abm"), QStringLiteral("nombre IN (") + enLista + ")"),
            2);
}

// The second argument picks the form: 0 gives the bare position, 1 puts "Item" before it, and 2
// gives no text. A null recordset also gives no text, while a loaded one without rows gives "0 de
// 0".
TEST_F(Consultas, PosicionDelRegistroEnLaBarra) {
  EXPECT_EQ(TextoPosicionRegistro(nullptr, 0), QString());
  plataforma::Recordset rs;
  FyG_Nalvo::CargarRecordset(rs, QStringLiteral("SELECT g FROM generate_series(1, 10) g"));
  rs.MoveFirst();
  rs.MoveNext();
  rs.MoveNext();
  EXPECT_EQ(TextoPosicionRegistro(&rs, 0), QStringLiteral("3 de 10"));
  EXPECT_EQ(TextoPosicionRegistro(&rs, 1), QStringLiteral("Item 3 de 10"));
  EXPECT_EQ(TextoPosicionRegistro(&rs, 2), QString());
  rs.MoveLast();
  // One step past the last row there is no current record, so the position drops to 0 while the
  // total of 10 stays.
  rs.MoveNext();
  EXPECT_EQ(TextoPosicionRegistro(&rs, 0), QStringLiteral("0 de 10"));
  plataforma::Recordset vacio;
  FyG_Nalvo::CargarRecordset(vacio, QStringLiteral("SELECT 1 WHERE false"));
  EXPECT_EQ(TextoPosicionRegistro(&vacio, 0), QStringLiteral("0 de 0"));

  VentanaPrueba v;
  rs.MoveFirst();
  // The position goes to panel 2. Panel 1 is checked at the end to show that it was not written.
  MostrarPosicionEnBarra(v, &rs);
  EXPECT_EQ(v.textoPanel(2), QStringLiteral("1 de 10"));
  rs.MoveLast();
  MostrarPosicionEnBarra(v, &rs);
  EXPECT_EQ(v.textoPanel(2), QStringLiteral("10 de 10"));
  EXPECT_EQ(v.textoPanel(1), QString());
}

// Answers whether a key changes the content of a code box. With a list of valid characters, those
// characters, Backspace and Delete do, and Insert does not. With an empty list the test turns
// round: Insert, F1 and Escape count as editing, and Return, Alt and the movement keys tried here
// do not.
TEST(Teclas, TeclasQueEditanUnCodigo) {
  const QString digitos = QStringLiteral("0123456789");
  const auto ninguno = Qt::NoModifier;
  struct Caso {
    int tecla;
    QString validos;
    Qt::KeyboardModifiers mods;
    bool edita;
  };
  // Modifiers matter in part: the keypad flag and Alt alone leave a digit valid, while with
  // Control held H counts as editing although it is no digit. Control and Alt together reject the
  // digit 5 but still accept H.
  const Caso casos[] = {
      {Qt::Key_7, digitos, Qt::KeypadModifier, true},
      {Qt::Key_Insert, digitos, ninguno, false},
      {Qt::Key_Backspace, digitos, ninguno, true},
      {Qt::Key_Delete, digitos, ninguno, true},
      {Qt::Key_A, digitos, ninguno, false},
      {Qt::Key_Left, digitos, ninguno, false},
      {Qt::Key_Menu, digitos, ninguno, false},
      {Qt::Key_H, digitos, Qt::ControlModifier, true},
      {Qt::Key_5, digitos, Qt::ControlModifier | Qt::AltModifier, false},
      {Qt::Key_5, digitos, Qt::AltModifier, true},
      {Qt::Key_H, digitos, Qt::ControlModifier | Qt::AltModifier, true},
      // Letter keys come in upper case.
      {Qt::Key_B, QStringLiteral("abc"), ninguno, false},
      {Qt::Key_B, QStringLiteral("ABC"), ninguno, true},
      {Qt::Key_Return, {}, ninguno, false},
      {Qt::Key_Alt, {}, ninguno, false},
      {Qt::Key_Down, {}, ninguno, false},
      {Qt::Key_Home, {}, ninguno, false},
      {Qt::Key_Insert, {}, ninguno, true},
      {Qt::Key_F1, {}, ninguno, true},
      {Qt::Key_Escape, {}, ninguno, true},
  };
  // std::hex stays in force for the rest of the message, so both the key and the modifiers print
  // in hexadecimal.
  for (const Caso& c : casos)
    EXPECT_EQ(EsTeclaDeEdicion(c.tecla, c.validos, c.mods), c.edita)
        << std::hex << c.tecla << " " << c.validos.toStdString() << " " << int(c.mods);
}

// The boxes' KeyDown hands over the key's code and shift state, not Qt's key.
TEST(Teclas, TeclasQueEditanUnCodigoSegunElCodigoDeLaCaja) {
  const QString digitos = QStringLiteral("0123456789");
  // These cases go through the box's own codes and must agree with the Qt keys above: 'H' with
  // shift 2 edits, as Control with H does there, and 'A' without shift does not.
  const struct {
    int codigo, shift;
    bool edita;
  } casos[] = {{8, 0, true},   {46, 0, true},  {'7', 0, true}, {97, 0, true}, {37, 0, false},
               {45, 0, false}, {'A', 0, false}, {'H', 2, true}, {13, 0, false}};
  for (const auto& c : casos)
    EXPECT_EQ(EsTeclaDeEdicionCodigo(c.codigo, digitos, c.shift), c.edita) << c.codigo << " " << c.shift;
}

TEST(Teclas, LasLetrasMiranSoloElBitDeAlt) {
  VentanaPrueba v;
  int altas = 0;
  // Counting clicks shows that an accepted hot key really presses the button. Two accepted
  // combinations give 2, and Control without Alt returns false and adds nothing.
  QObject::connect(v.boton(BotonEstandar::CmdAgregar), &QAbstractButton::clicked, [&] { ++altas; });
  EXPECT_TRUE(ValidaHotKeyForm(Qt::Key_A, Qt::AltModifier | Qt::ShiftModifier, false, v));
  EXPECT_TRUE(ValidaHotKeyForm(Qt::Key_A, Qt::AltModifier | Qt::ControlModifier, false, v));
  EXPECT_FALSE(ValidaHotKeyForm(Qt::Key_A, Qt::ControlModifier, false, v));
  EXPECT_EQ(altas, 2);
}

// A window with a control array Mtb(1), Mtb(2), a disabled Mtb(3) and a
// plain date box, and general and own default values for it.
class ValoresDefault : public BaseFormularios {
 protected:
  void SetUp() override {
    BaseFormularios::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so it has to be asked
    // for here; otherwise the lines below would run without a usable base.
    if (HasFatalFailure()) return;
    // The rows are cleared first so that each test starts from the same values. Names differ in
    // case on purpose (MTB(2), mtb(1)), and the rows for frmOtra and for the system Otro must
    // never reach the window.
    ejecutarAdmin(QStringLiteral(
        "DELETE FROM owner_nalvo.campos_default; DELETE FROM owner_nalvo.valores_campos_default;"
        "INSERT INTO owner_nalvo.campos_default VALUES"
        "  ('Quimbalda', 'frmPrueba', 'Mtb(1)', 'general 1'), ('Quimbalda', 'frmPrueba', 'MTB(2)', 'general 2'),"
        "  ('Quimbalda', 'frmPrueba', 'Mtb(3)', 'no llega'), ('Quimbalda', 'frmPrueba', 'dtbFecha', '05/03/2024'),"
        "  ('Quimbalda', 'frmOtra', 'Mtb(2)', 'otra ventana'), ('Otro', 'frmPrueba', 'Mtb(2)', 'otro sistema');"
        "INSERT INTO owner_nalvo.valores_campos_default VALUES"
        "  ('Quimbalda', 'frmPrueba', 'mtb(1)', 'DEMO', 'propio 1'),"
        "  ('Quimbalda', 'frmPrueba', 'Mtb(2)', 'OTRO', 'de otro usuario')"));
    cl = controladorSobre(QStringLiteral("SELECT * FROM owner_nalvo.qmb_prueba_abm"));
    cl->setForm(&v);
    v.cl = cl.get();
    // Controls are found by name only with this version set; ControlesPorNombre sets it to 1 and
    // then finds nothing.
    cl->Version = 2;
    // All three boxes share the object name Mtb, and the index given as the last argument tells
    // them apart. Box i is thus known as Mtb(i), the form the default rows use.
    for (int i = 1; i <= 3; ++i) {
      mtb[i] = new controles::MyTextBox(&v);
      mtb[i]->setObjectName(QStringLiteral("Mtb"));
      cl->AgregaControl(*mtb[i], kAltaYModificacion, 1, false, -1, i);
    }
    mtb[3]->setEnabled(false);
    v.fecha->setObjectName(QStringLiteral("dtbFecha"));
    cl->AgregaControl(*v.fecha, kAltaYModificacion, 3);
    v.show();
  }
  void TearDown() override {
    // SetUp may have returned before cl was made, hence the test. The controller lets go of the
    // window before the base is taken down.
    if (cl) cl->setForm(nullptr);
    BaseFormularios::TearDown();
  }
  VentanaPrueba v;
  // Declared after v, so it is destroyed before the window and the controls it was given.
  std::unique_ptr<ClaseForm> cl;
  // Element 0 stays null, so the position here equals the control's index.
  controles::MyTextBox* mtb[4] = {};
};

TEST_F(ValoresDefault, LosPropiosReemplazanALosGenerales) {
  // DEMO has a value of its own only for Mtb(1). The one for Mtb(2) belongs to another user, so
  // that box falls back to the general value.
  CargarValoresDefault(QStringLiteral("DEMO"), QStringLiteral("Quimbalda"), *cl);
  EXPECT_EQ(mtb[1]->valor(), QStringLiteral("propio 1"));
  EXPECT_EQ(mtb[2]->valor(), QStringLiteral("general 2"));
  EXPECT_EQ(mtb[3]->valor(), QString());  // disabled
  EXPECT_EQ(v.fecha->valor(), QStringLiteral("05/03/2024"));
  ASSERT_TRUE(cl->pfRecCamposDefault);
  // Four general rows match this system and window. The user's own value takes the place of its
  // general row and does not add a fifth.
  EXPECT_EQ(cl->pfRecCamposDefault->RecordCount(), 4);
  EXPECT_EQ(cl->pfRecCamposDefault->valor(0, 4).texto(), QStringLiteral("U"));

  // Any other query kind writes into disabled controls too.
  cl->pfTipoConsultaValoresDefault = 1;
  // The second load writes over the first: OTRO has nothing of its own for Mtb(1), so "propio 1"
  // gives way to the general value.
  CargarValoresDefault(QStringLiteral("OTRO"), QStringLiteral("Quimbalda"), *cl);
  EXPECT_EQ(mtb[1]->valor(), QStringLiteral("general 1"));
  EXPECT_EQ(mtb[2]->valor(), QStringLiteral("de otro usuario"));
  EXPECT_EQ(mtb[3]->valor(), QStringLiteral("no llega"));

  // A name with an apostrophe is data, not SQL.
  mtb[1]->setValor(QStringLiteral("igual"));
  // Read as SQL, the OR parts would match rows. As data they match none: the recordset exists with
  // 0 rows, and the box keeps the "igual" set just before.
  CargarValoresDefault(QStringLiteral("X' OR '1'='1"), QStringLiteral("Quimbalda' OR 'a'='a"), *cl);
  EXPECT_EQ(mtb[1]->valor(), QStringLiteral("igual"));
  ASSERT_TRUE(cl->pfRecCamposDefault);
  EXPECT_EQ(cl->pfRecCamposDefault->RecordCount(), 0);
}

TEST_F(ValoresDefault, ControlesPorNombre) {
  // Case is ignored, but the index must be written exactly: "Mtb3", "Mtb(03)" and the bare "Mtb"
  // find nothing. A control registered without an index, like the date box, goes by its plain
  // name.
  EXPECT_EQ(BuscarControlPorNombre(*cl, QStringLiteral("mtb(3)")), mtb[3]);
  EXPECT_EQ(BuscarControlPorNombre(*cl, QStringLiteral("MTB(1)")), mtb[1]);
  EXPECT_EQ(BuscarControlPorNombre(*cl, QStringLiteral("Mtb3")), nullptr);
  EXPECT_EQ(BuscarControlPorNombre(*cl, QStringLiteral("Mtb(03)")), nullptr);
  EXPECT_EQ(BuscarControlPorNombre(*cl, QStringLiteral("Mtb")), nullptr);
  EXPECT_EQ(BuscarControlPorNombre(*cl, QStringLiteral("DTBFECHA")), v.fecha);
  cl->Version = 1;
  EXPECT_EQ(BuscarControlPorNombre(*cl, QStringLiteral("dtbFecha")), nullptr);
}

// A tab page with a key combo over the banks and a code box whose
// description lies beside it in TextfieldsDesc, and the window's other
// controls on the first page.
class Comprobaciones : public BaseFormularios {
 protected:
  // Builds the tab, fills the combo, and only then registers the controls with the controller. If
  // no bank is found the assertion returns before cl exists, which TearDown allows for.
  void SetUp() override {
    BaseFormularios::SetUp();
    if (HasFatalFailure()) return;
    auto* tab = new QTabWidget(&v);
    tab->setObjectName(QStringLiteral("SSTab1"));
    v.layout()->addWidget(tab);
    tab->addTab(new QWidget(tab), QStringLiteral("Primera"));
    auto* pagina = new QWidget(tab);
    auto* l = new QVBoxLayout(pagina);
    tab->addTab(pagina, QStringLiteral("Segunda"));
    combo = new controles::ComboTextBox(pagina);
    combo->setCampoClave(QStringLiteral("codigo"));
    combo->setCampoDetalle(QStringLiteral("descripcion"));
    auto bancos = std::make_shared<plataforma::Recordset>();
    FyG_Nalvo::CargarRecordset(*bancos, QStringLiteral("SELECT codigo, descripcion FROM owner_nalvo.ent_bancarias"));
    ASSERT_TRUE(HayRegistros(bancos.get()));
    // A real key is read from the first row, so the tests don't depend on a particular bank code
    // being there.
    clave = bancos->valor(0, 0).texto();
    combo->RecordSet(bancos);
    codigo = new controles::MyTextBox(pagina);
    descripcion = new QLineEdit(pagina);
    descripcion->setObjectName(QStringLiteral("TextfieldsDesc"));
    // This index pairs the description with the code box, which is registered below with the same
    // 7.
    descripcion->setProperty("Index", 7);
    // The messages name a control by its buddy label, without the mnemonic sign and the colon:
    // "&Banco:" is reported as "Banco".
    for (auto [w, texto] : {std::pair<QWidget*, const char*>{combo, "&Banco:"}, {codigo, "Cuenta:"}}) {
      auto* etiqueta = new QLabel(QString::fromUtf8(texto), pagina);
      etiqueta->setBuddy(w);
      l->addWidget(etiqueta);
      l->addWidget(w);
    }
    l->addWidget(descripcion);
    cl = controladorSobre(QStringLiteral("SELECT * FROM owner_nalvo.qmb_prueba_abm"));
    cl->setForm(&v);
    v.cl = cl.get();
    cl->AgregaControl(*combo, kAltaYModificacion, 1, false, 1);
    cl->AgregaControl(*codigo, kAltaYModificacion, 1, false, 1, 7);
    cl->AgregaControl(*v.fecha, kAltaYModificacion, 3);
    v.show();
  }
  void TearDown() override {
    if (cl) cl->setForm(nullptr);
    BaseFormularios::TearDown();
  }
  // A numbered message as shown, its "@" marks replaced in order.
  static QString mensajeCon(int codigo, const QStringList& parametros) {
    QString texto = mensaje(codigo);
    // Each pass fills the first mark still left, so the parameters must come in the order of the
    // marks, and one that itself held "@" would be hit by the next pass.
    for (const QString& p : parametros) texto.replace(texto.indexOf(QLatin1Char('@')), 1, p);
    return texto;
  }
  QTabWidget* tab() { return v.findChild<QTabWidget*>(QStringLiteral("SSTab1")); }

  VentanaPrueba v;
  std::unique_ptr<ClaseForm> cl;
  controles::ComboTextBox* combo = nullptr;
  controles::MyTextBox* codigo = nullptr;
  QLineEdit* descripcion = nullptr;
  QString clave;
};

TEST_F(Comprobaciones, CodigoConDescripcion) {
  GuionInteraccion guion;
  combo->setText(clave);
  ASSERT_FALSE(combo->TextCombo().isEmpty());
  // The third argument allows an empty value, and the number is the message used for a key without
  // description.
  EXPECT_TRUE(TestIntegridadFK(*cl, *combo, false, 190));
  EXPECT_TRUE(TestIntegridadExistencia(*cl, *combo, false, {}));

  combo->setText(QStringLiteral("99999"));
  // Starts from the other page, so that the switch made by the failing check can be seen.
  tab()->setCurrentIndex(0);
  EXPECT_FALSE(TestIntegridadFK(*cl, *combo, true, 190));
  EXPECT_EQ(tab()->currentIndex(), 1);  // the page switched to the combo
  // For a combo, an unknown key counts as no value: the existence check fails with it, and passes
  // silently when empty is allowed.
  EXPECT_FALSE(TestIntegridadExistencia(*cl, *combo, false, {}));
  EXPECT_TRUE(TestIntegridadExistencia(*cl, *combo, true, {}));

  combo->setText(QString());
  EXPECT_TRUE(TestIntegridadFK(*cl, *combo, true, 190));
  EXPECT_FALSE(TestIntegridadFK(*cl, *combo, false, 190));
  const QStringList textos = guion->textos();
  // Only the three failing checks speak, in order: the unknown key with message 190, then the
  // existence check and the empty key with 169. An empty key is reported as missing even though
  // 190 was passed in.
  ASSERT_EQ(textos.size(), 3);
  EXPECT_EQ(textos[0], mensajeCon(190, {QStringLiteral("Banco")}));
  EXPECT_EQ(textos[1], mensajeCon(169, {QStringLiteral("Banco")}));
  EXPECT_EQ(textos[2], mensajeCon(169, {QStringLiteral("Banco")}));
}

TEST_F(Comprobaciones, CajaDeCodigoYSuDescripcion) {
  GuionInteraccion guion;
  // Blanks are a typed value: present, but a code without description.
  codigo->setValor(QStringLiteral("   "));
  EXPECT_TRUE(TestIntegridadExistencia(*cl, *codigo, false, {}));
  EXPECT_FALSE(TestIntegridadFK(*cl, *codigo, false, 190));
  descripcion->setText(QStringLiteral("Caja de ahorro"));
  // The same blanks pass once the box beside them has text: for a code box the check relies on the
  // description shown, not on the code.
  EXPECT_TRUE(TestIntegridadFK(*cl, *codigo, false, 190));
  descripcion->clear();
  codigo->setValor(QString());
  // The last argument goes before the control's name in the message, which gives "la Cuenta".
  EXPECT_FALSE(TestIntegridadExistencia(*cl, *codigo, false, QStringLiteral("la ")));
  const QStringList textos = guion->textos();
  ASSERT_EQ(textos.size(), 2);
  EXPECT_EQ(textos[0], mensajeCon(190, {QStringLiteral("Cuenta")}));
  EXPECT_EQ(textos[1], mensajeCon(169, {QStringLiteral("la Cuenta")}));
}

TEST_F(Comprobaciones, FechasPosterioresAHoy) {
  GuionInteraccion guion;
  // Today comes from FechaServidor and not from the local clock. The limit is today itself, which
  // still passes; tomorrow fails even though an empty value would be allowed.
  const QDate hoy = FechaServidor(false).date();
  v.fecha->setValor(hoy.addDays(1).toString(QStringLiteral("dd/MM/yyyy")));
  EXPECT_FALSE(TestIntegridadExistencia(*cl, *v.fecha, true, {}));
  v.fecha->setValor(hoy.toString(QStringLiteral("dd/MM/yyyy")));
  EXPECT_TRUE(TestIntegridadExistencia(*cl, *v.fecha, false, {}));
  ASSERT_EQ(guion->textos().size(), 1);
  EXPECT_EQ(guion->textos()[0], mensajeCon(184, {QStringLiteral("Fecha de Datos"), QStringLiteral(" la actual ")}));
}

TEST(Registros, ColumnasDeLaGrilla) {
  ClaseForm cl;
  cl.pfiCantCamposTabla = 6;
  // The array starts smaller and with content, to show that DimensionarCamposTabla resizes it to
  // the 6 columns of pfiCantCamposTabla and drops what it held. The size also comes back through
  // tam.
  cl.ReDimArray(kArrayCampos, 2, false);
  cl.SetItemArray(kArrayCampos, 1, QStringLiteral("viejo"));
  int tam = -1;
  DimensionarCamposTabla(cl, tam);
  EXPECT_EQ(tam, 6);
  for (int a : {kArrayCampos, kArrayTitulos, kArrayAnchos}) EXPECT_EQ(cl.GetArrayLen(a), 6) << a;
  EXPECT_EQ(cl.GetItemArray(kArrayCampos, 1).toString(), QString());
  // One call fills the same position in the three arrays, so name, title and width of a column
  // stay in step.
  SetCampoTabla(cl, 2, QStringLiteral("importe"), QStringLiteral("Importe"), 12);
  EXPECT_EQ(cl.GetItemArray(kArrayCampos, 2).toString(), QStringLiteral("importe"));
  EXPECT_EQ(cl.GetItemArray(kArrayTitulos, 2).toString(), QStringLiteral("Importe"));
  EXPECT_EQ(cl.GetItemArray(kArrayAnchos, 2).toInt(), 12);
}

TEST(Registros, SentenciasDelCambioDeClave) {
  const QString cond = QStringLiteral("nro = 'P1'");
  // With only detail tables there is one UPDATE for each name in the list separated by semicolons.
  // The value is inserted as it stands, so the caller must pass it already quoted when it is text.
  EXPECT_EQ(SentenciasCambioDeClave({}, QStringLiteral("o.d1;o.d2"), cond, QStringLiteral("nro"), QStringLiteral("'7'"), {}),
            (QStringList{QStringLiteral("UPDATE o.d1 SET nro='7' WHERE nro = 'P1'"),
                         QStringLiteral("UPDATE o.d2 SET nro='7' WHERE nro = 'P1'")}));
  // With only a master the row is copied under the new key and the old one is then deleted. In the
  // column list the key's place already holds the new value, so the copy takes 7 there and the
  // rest from the old row.
  EXPECT_EQ(SentenciasCambioDeClave(QStringLiteral("o.m"), {}, cond, QStringLiteral("nro"), QStringLiteral("7"),
                                    QStringLiteral("7, nombre")),
            (QStringList{QStringLiteral("INSERT INTO o.m SELECT 7, nombre FROM o.m WHERE nro = 'P1'"),
                         QStringLiteral("DELETE FROM o.m WHERE nro = 'P1'")}));
}

// A master with its detail rows under a provisional key.
class CambioDeClave : public BaseFormularios {
 protected:
  // The tables are made once for the suite, under the role that is to own them. The foreign key
  // has no ON UPDATE CASCADE, so a master with details can't simply change its key: the new master
  // must exist before the details move, and the old one can go only afterwards.
  static void SetUpTestSuite() {
    BaseFormularios::SetUpTestSuite();
    if (!base) return;
    ejecutarAdmin(QStringLiteral(
        "SET ROLE owner_nalvo;"
        "CREATE TABLE owner_nalvo.qmb_prueba_maestro (nro varchar(10) PRIMARY KEY, nombre varchar(30));"
        "CREATE TABLE owner_nalvo.qmb_prueba_detalle (nro varchar(10) REFERENCES owner_nalvo.qmb_prueba_maestro,"
        "  renglon numeric(3), PRIMARY KEY (nro, renglon));"
        "GRANT SELECT, INSERT, UPDATE, DELETE ON owner_nalvo.qmb_prueba_maestro, owner_nalvo.qmb_prueba_detalle"
        "  TO quimbalda_usuarios;"
        "RESET ROLE;"));
  }
  void SetUp() override {
    BaseFormularios::SetUp();
    if (HasFatalFailure()) return;
    // The foreign key sets the order: details are deleted before masters and inserted after them.
    ejecutarAdmin(QStringLiteral(
        "DELETE FROM owner_nalvo.qmb_prueba_detalle; DELETE FROM owner_nalvo.qmb_prueba_maestro;"
        "INSERT INTO owner_nalvo.qmb_prueba_maestro VALUES ('P1', 'Provisorio'), ('100', 'Ya numerado');"
        "INSERT INTO owner_nalvo.qmb_prueba_detalle VALUES ('P1', 1), ('P1', 2), ('100', 1);"));
  }
  // Puts the state of both tables in one text, key:name:number of details, sorted by key. After
  // SetUp it reads "100:Ya numerado:1 P1:Provisorio:2".
  static QString estado() {
    return escalar(QStringLiteral(
        "SELECT string_agg(m.nro || ':' || m.nombre || ':' || (SELECT count(*) FROM owner_nalvo.qmb_prueba_detalle d "
        "WHERE d.nro = m.nro), ' ' ORDER BY m.nro) FROM owner_nalvo.qmb_prueba_maestro m"));
  }
  const QString maestro = QStringLiteral("owner_nalvo.qmb_prueba_maestro");
  const QString detalle = QStringLiteral("owner_nalvo.qmb_prueba_detalle");
};

TEST_F(CambioDeClave, MueveElMaestroYSusRenglones) {
  QString campos = QStringLiteral("Nro, Nombre");
  // The column list is passed by reference and comes back with the key replaced by the quoted
  // value and the rest in lower case. The new master takes over both detail rows.
  ASSERT_TRUE(CopiarCodigoAuxiliarPorValorSecuencia(maestro, detalle, QStringLiteral("nro = 'P1'"),
                                                    QStringLiteral("nro"), QStringLiteral("101"), campos, true));
  EXPECT_EQ(campos, QStringLiteral("'101', nombre"));
  ASSERT_TRUE(FyG_Nalvo::EjecutarSQL(QStringLiteral("COMMIT")));
  EXPECT_EQ(estado(), QStringLiteral("100:Ya numerado:1 101:Provisorio:2"));
}

TEST_F(CambioDeClave, TodoONada) {
  GuionInteraccion guion;
  // The final number is taken: the copy fails and nothing moves.
  QString campos = QStringLiteral("nro, nombre");
  // Key 100 exists already, so the master's copy breaks the primary key.
  EXPECT_FALSE(CopiarCodigoAuxiliarPorValorSecuencia(maestro, detalle, QStringLiteral("nro = 'P1'"),
                                                     QStringLiteral("nro"), QStringLiteral("100"), campos, true));
  // The COMMIT would make permanent any step left half done, so the unchanged state after it shows
  // that nothing remained.
  ASSERT_TRUE(FyG_Nalvo::EjecutarSQL(QStringLiteral("COMMIT")));
  EXPECT_EQ(estado(), QStringLiteral("100:Ya numerado:1 P1:Provisorio:2"));

  // Without the column list, or with an unquoted value that is no number,
  // nothing runs.
  QString vacia;
  EXPECT_FALSE(CopiarCodigoAuxiliarPorValorSecuencia(maestro, detalle, QStringLiteral("nro = 'P1'"),
                                                     QStringLiteral("nro"), QStringLiteral("101"), vacia, true));
  QString lista = QStringLiteral("nro, nombre");
  // With the last argument false the value goes into the SQL without quotes, so it must be a
  // number. The refusal comes before the column list is touched, and the list is used again below.
  EXPECT_FALSE(CopiarCodigoAuxiliarPorValorSecuencia(maestro, detalle, QStringLiteral("nro = 'P1'"),
                                                     QStringLiteral("nro"), QStringLiteral("1; DELETE FROM x"), lista,
                                                     false));
  EXPECT_EQ(lista, QStringLiteral("nro, nombre"));
  // One message for each refused call; the second belongs to the empty column list.
  ASSERT_EQ(guion->textos().size(), 3u);
  EXPECT_TRUE(guion->textos()[1].contains(QStringLiteral("pfbFormMaestroDetalle")));

  // A quoted value with an apostrophe is a value.
  EXPECT_TRUE(CopiarCodigoAuxiliarPorValorSecuencia(maestro, detalle, QStringLiteral("nro = 'P1'"),
                                                    QStringLiteral("nro"), QStringLiteral("A'1"), lista, true));
  ASSERT_TRUE(FyG_Nalvo::EjecutarSQL(QStringLiteral("COMMIT")));
  EXPECT_EQ(estado(), QStringLiteral("100:Ya numerado:1 A'1:Provisorio:2"));
}

// A filter row over the banks by their key combo.
class frmFiltroBancos : public VentanaFiltro {
 public:
  // The combo gets its key and detail fields and its recordset before AgregarFiltro ties it to the
  // check box, and TerminarCarga comes last, once the filter is registered.
  explicit frmFiltroBancos(std::shared_ptr<plataforma::Recordset> bancos) {
    auto* l = new QVBoxLayout(this);
    auto* chk = new QCheckBox(QStringLiteral("&Banco"), this);
    l->addWidget(chk);
    banco = new controles::ComboTextBox(this);
    banco->setCampoClave(QStringLiteral("codigo"));
    banco->setCampoDetalle(QStringLiteral("descripcion"));
    banco->RecordSet(std::move(bancos));
    l->addWidget(banco);
    l->addWidget(BarradeEstado());
    sNomTablaPrincipal = QStringLiteral("owner_nalvo.ent_bancarias");
    AgregarFiltro(sNomTablaPrincipal, QStringLiteral("codigo"), chk, banco, nullptr, false);
    TerminarCarga();
  }
  // Counts its calls and gives the answer the test has set, so a test can see whether
  // RangosValidos reaches the window's own check.
  bool RangosValidosLocal(int) override {
    ++locales;
    return localValido;
  }
  controles::ComboTextBox* banco;
  int locales = 0;
  bool localValido = true;
};

TEST_F(Consultas, FiltroPorClaveSinDescripcion) {
  auto bancos = std::make_shared<plataforma::Recordset>();
  FyG_Nalvo::CargarRecordset(*bancos, QStringLiteral("SELECT codigo, descripcion FROM owner_nalvo.ent_bancarias"));
  ASSERT_TRUE(HayRegistros(bancos.get()));
  const QString clave = bancos->valor(0, 0).texto();
  frmFiltroBancos f(bancos);
  // The box is ticked and the combo enabled, so the filter takes part in the validation.
  f.Check.at(0)->setChecked(true);
  f.banco->setEnabled(true);
  GuionInteraccion guion;
  f.banco->setText(QStringLiteral("99999"));
  EXPECT_FALSE(f.RangosValidos());
  // Also when the window's own check fails, the unknown key is said.
  f.localValido = false;
  EXPECT_FALSE(f.RangosValidos());
  ASSERT_EQ(guion->textos().size(), 2);
  for (const QString& t : guion->textos()) EXPECT_TRUE(t.contains(QStringLiteral("Código  en Banco"))) << t.toStdString();
  f.localValido = true;
  f.banco->setText(clave);
  EXPECT_TRUE(f.RangosValidos());
  // The window's own check runs in all three calls, also in the first one, where the bank key is
  // already wrong.
  EXPECT_EQ(f.locales, 3);
}

TEST_F(Consultas, VersionesInstaladas) {
  // The seconds are dropped: 9:07:30 is written as 09:07.
  EXPECT_EQ(TextoVersionesSistema(QStringLiteral("Quimbalda"), QDateTime(QDate(2024, 3, 5), QTime(9, 7, 30))),
            QStringLiteral("Listado de versiones instaladas del sistema de Quimbalda al 05/03/2024 09:07"));
  // The query is returned in its untranslated form, with the "//" mark and the braces around the
  // table; the apostrophe in the prefix is already doubled.
  EXPECT_EQ(ConsultaVersionesSistema(QStringLiteral("Q'B")),
            QStringLiteral("//SELECT VERSION,FECHA FROM {VERSIONES} WHERE PREFIJOSISTEMA='Q''B'"));
  GuionInteraccion guion;
  QString titulo, texto;
  QStringList versiones;
  // The list is a modal dialog, so its reader must be queued before the call that opens it. It
  // copies what the test needs into local variables, because the dialog is checked only after it
  // has ended. A dialog of another type would make the reference cast throw.
  guion->guionesModales.push_back([&](QDialog& d) {
    auto& lista = dynamic_cast<controles::frmMensajeLista&>(d);
    titulo = d.windowTitle();
    texto = lista.lblLabels0->text();
    for (int i = 0; i < lista.ListaPrincipal->topLevelItemCount(); ++i)
      versiones << lista.ListaPrincipal->topLevelItem(i)->text(0);
    return 1;
  });
  MostrarVersionesSistema(QStringLiteral("QMB"), QStringLiteral("Quimbalda"));
  EXPECT_EQ(titulo, QStringLiteral("Versiones del sistema de Quimbalda"));
  // The text ends with the current date and time, so only its fixed beginning is compared.
  EXPECT_TRUE(texto.startsWith(QStringLiteral("Listado de versiones instaladas del sistema de Quimbalda al ")));
  EXPECT_EQ(versiones, (QStringList{QStringLiteral("1.0.0"), QStringLiteral("1.1.0")}));
}

}  // namespace
}  // namespace pruebas
