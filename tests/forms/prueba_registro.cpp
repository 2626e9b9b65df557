// The control registry: the SQL fragments it builds, the set-up of the
// controls it registers, the walk through the editable controls and the
// validation modes.

#include "forms/BaseFormularios.h"

#include "controls/AdaptadorTextBox.h"
#include "controls/ComboTextBox.h"
#include "forms/ClaseControles.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

namespace pruebas {
namespace {

using controles::AdaptadorTextBox;
using controles::MyTextBox;
using controles::numberBox;

// Fixture whose field positions are used as plain numbers in the tests: 0 NOMBRE, 1 IMPORTE, 2
// TIPO, 3 CODIGO, 4 NOTA, 5 FECHA, 6 APELLIDO, 7 FOTO.
class Registro : public BaseFormularios {
 protected:
  // A controller over one row of typed fields, named as the recordset and
  // the field-name array name them.
  std::unique_ptr<ClaseForm> controlador() {
    // The casts matter as much as the values, since registration derives lengths, decimals and
    // valid keys from the column types. The quoted aliases keep their capitals in PostgreSQL.
    auto cl = controladorSobre(QStringLiteral(
        "SELECT 'ABC'::varchar(10) AS \"NOMBRE\", 12.5::numeric(8,2) AS \"IMPORTE\", 'X'::varchar(1) AS \"TIPO\","
        " 7::numeric(4) AS \"CODIGO\", NULL::varchar(10) AS \"NOTA\", '2024-03-05'::timestamp(0) AS \"FECHA\","
        " 'O''Brien'::varchar(20) AS \"APELLIDO\", NULL::bytea AS \"FOTO\""));
    // Must follow the order of the SELECT, because one position picks both the column and its
    // name.
    const QStringList campos = {"NOMBRE", "IMPORTE", "TIPO", "CODIGO", "NOTA", "FECHA", "APELLIDO", "FOTO"};
    cl->ReDimArray(kArrayCampos, int(campos.size()), false);
    for (int i = 0; i < campos.size(); ++i) cl->SetItemArray(kArrayCampos, i, campos[i]);
    return cl;
  }
};

// The fragments are ordered by field position, whatever the order of registration, so that the
// column list and the value list of an INSERT match one to one.
TEST_F(Registro, FragmentosDeLosEjemplosEnOrdenDePosicion) {
  auto cl = controlador();
  MyTextBox nombre, tipo;
  numberBox importe;
  // Registered in the order of positions 2, 0, 1.
  ASSERT_TRUE(cl->AgregaControl(tipo, kSoloAlta, 2));
  ASSERT_TRUE(cl->AgregaControl(nombre, kAltaYModificacion, 0));
  ASSERT_TRUE(cl->AgregaControl(importe, kSoloModificacion, 1));
  // The trailing blanks are there to be trimmed: the lists below carry 'ABC'.
  ASSERT_TRUE(nombre.setText(QStringLiteral("ABC  ")));
  ASSERT_TRUE(importe.setText(QStringLiteral("12.5")));
  ASSERT_TRUE(tipo.setText(QStringLiteral("X")));

  // IMPORTE appears although its class is kSoloModificacion; that class does not keep a control
  // out of the INSERT.
  EXPECT_EQ(cl->GetDatosDesdeControlesFormatoAgregar(), QStringLiteral("'ABC',12.5,'X'"));
  EXPECT_EQ(cl->GetCamposINSERT(), QStringLiteral("NOMBRE,IMPORTE,TIPO"));
  // The call also leaves its result in this member.
  EXPECT_EQ(cl->pfsCamposINSERT, QStringLiteral("NOMBRE,IMPORTE,TIPO"));
  // TIPO is missing because kSoloAlta keeps it out of the SET list.
  EXPECT_EQ(cl->GetDatosDesdeControlesFormatoModificar(), QStringLiteral("NOMBRE = 'ABC',IMPORTE = 12.5"));
}

TEST_F(Registro, CondicionDeClaveSinRecortarYConNulos) {
  auto cl = controlador();
  MyTextBox nombre;
  numberBox codigo;
  cl->Version = 2;
  // The fourth argument marks the control as part of the primary key.
  ASSERT_TRUE(cl->AgregaControl(codigo, kAltaYModificacion, 3, true));
  ASSERT_TRUE(cl->AgregaControl(nombre, kAltaYModificacion, 0, true));
  ASSERT_TRUE(nombre.setText(QStringLiteral("ABC  ")));
  ASSERT_TRUE(codigo.setText(QStringLiteral("7")));

  // The key keeps the trailing blanks that the value lists trim, and the number goes without
  // quotes.
  EXPECT_EQ(cl->GetClavePrimariaRegistro(), QStringLiteral("NOMBRE = 'ABC  ' AND CODIGO = 7"));
  EXPECT_EQ(cl->pfsClavePrimaria, QStringLiteral("NOMBRE = 'ABC  ' AND CODIGO = 7"));
  // A key control of class 2 stays out of the SET list, not out of the INSERT.
  EXPECT_EQ(cl->GetDatosDesdeControlesFormatoModificar(), QString());
  EXPECT_EQ(cl->GetDatosDesdeControlesFormatoAgregar(), QStringLiteral("'ABC',7"));

  // Empty values are NULL: IS NULL in the key, NULL in the lists.
  ASSERT_TRUE(codigo.setText(QString()));
  ASSERT_TRUE(nombre.setText(QString()));
  // In SQL a comparison with = NULL is never true, so an empty key value needs IS NULL to find its
  // row.
  EXPECT_EQ(cl->GetClavePrimariaRegistro(), QStringLiteral("NOMBRE IS NULL AND CODIGO IS NULL"));
  EXPECT_EQ(cl->GetDatosDesdeControlesFormatoAgregar(), QStringLiteral("NULL,NULL"));
}

TEST_F(Registro, ApostrofosEscapadosEnTodosLosFragmentos) {
  auto cl = controlador();
  QLineEdit caja;
  // The adapter stands between the registry and a plain QLineEdit, so text put in the box reaches
  // the fragments through it.
  AdaptadorTextBox apellido(&caja);
  // Without this state the unchanged-data condition below would come back empty.
  cl->pfEstadoABM = kModificando;
  ASSERT_TRUE(cl->AgregaControl(apellido, kAltaYModificacion, 6, false));
  // The apostrophe would close the SQL literal early; doubled, it leaves everything after it
  // inside the string.
  caja.setText(QStringLiteral("D'Ang');--"));
  const QString literal = QStringLiteral("'D''Ang'');--'");
  EXPECT_EQ(cl->GetDatosDesdeControlesFormatoAgregar(), literal);
  EXPECT_EQ(cl->GetDatosDesdeControlesFormatoModificar(), QStringLiteral("APELLIDO = ") + literal);
  // The value read from the row (O'Brien) in the unchanged-data condition.
  EXPECT_EQ(cl->GetDatosDesdeControlesFormatoNoModificado(), QStringLiteral("APELLIDO = 'O''Brien'"));

  QLineEdit cajaClave;
  AdaptadorTextBox clave(&cajaClave);
  // Registered as a key at position 0, to check that the key condition doubles apostrophes as the
  // lists do.
  ASSERT_TRUE(cl->AgregaControl(clave, kAltaYModificacion, 0, true));
  cajaClave.setText(QStringLiteral("O'Brien"));
  cl->Version = 2;
  EXPECT_EQ(cl->GetClavePrimariaRegistro(), QStringLiteral("NOMBRE = 'O''Brien'"));
}

TEST_F(Registro, CondicionDeDatosSinCambiosDesdeLaFilaLeida) {
  auto cl = controlador();
  MyTextBox nombre, nota, tipo;
  numberBox importe, codigo;
  controles::DateTimeBox fecha;
  // Registered first but at position 5, so FECHA has to come last in both fragments.
  ASSERT_TRUE(cl->AgregaControl(fecha, kAltaYModificacion, 5));
  ASSERT_TRUE(cl->AgregaControl(nombre, kAltaYModificacion, 0));
  ASSERT_TRUE(cl->AgregaControl(importe, kSoloModificacion, 1));
  // A kSoloEscritura field is written in the SET list but not compared in the condition.
  ASSERT_TRUE(cl->AgregaControl(tipo, kSoloEscritura, 2));
  ASSERT_TRUE(cl->AgregaControl(codigo, kAltaYModificacion, 3, true));
  ASSERT_TRUE(cl->AgregaControl(nota, kAltaYModificacion, 4));
  // Fills the controls from the row, so it has to run before the edit below or it would overwrite
  // it.
  cl->VisualizarDatosViaControles();
  EXPECT_EQ(nombre.Text(), QStringLiteral("ABC"));
  EXPECT_EQ(importe.Text(), QStringLiteral("12.5"));
  // The timestamp 2024-03-05 is shown day first.
  EXPECT_EQ(fecha.valor(), QStringLiteral("05/03/2024"));
  // Now control and row differ, which tells the two sources apart: the condition must still say
  // 'ABC' while the SET list says 'Nuevo'.
  ASSERT_TRUE(nombre.setText(QStringLiteral("Nuevo")));

  // While browsing there is no condition; while modifying it comes from the
  // row as read, leaving out the key and class 6.
  EXPECT_EQ(cl->GetDatosDesdeControlesFormatoNoModificado(), QString());
  cl->pfEstadoABM = kModificando;
  EXPECT_EQ(cl->GetDatosDesdeControlesFormatoNoModificado(),
            QStringLiteral("NOMBRE = 'ABC' AND IMPORTE = 12.5 AND NOTA IS NULL AND FECHA = '05/03/2024'"));
  EXPECT_EQ(cl->GetDatosDesdeControlesFormatoModificar(),
            QStringLiteral("NOMBRE = 'Nuevo',IMPORTE = 12.5,TIPO = 'X',NOTA = NULL,FECHA = '05/03/2024'"));
}

TEST_F(Registro, SinFilasLaCondicionEsVaciaYLosControlesSeBlanqueanSegunElModo) {
  // WHERE false returns no rows but still describes the columns, so the controls can be
  // registered.
  auto cl = controladorSobre(QStringLiteral("SELECT 'A'::varchar(5) AS uno, 'B'::varchar(5) AS dos WHERE false"));
  MyTextBox habilitada, deshabilitada;
  ASSERT_TRUE(cl->AgregaControl(habilitada, kAltaYModificacion, 0));
  ASSERT_TRUE(cl->AgregaControl(deshabilitada, kAltaYModificacion, 1));
  cl->pfEstadoABM = kModificando;
  // Empty even while modifying, since there is no row as read to compare with.
  EXPECT_EQ(cl->GetDatosDesdeControlesFormatoNoModificado(), QString());
  habilitada.setText(QStringLiteral("X"));
  deshabilitada.setText(QStringLiteral("Y"));
  deshabilitada.setEnabled(false);
  cl->pfTipoBlanqueoControl = 1;  // only the enabled ones
  // With no row to show, this call blanks the controls, and pfTipoBlanqueoControl decides which
  // ones.
  cl->VisualizarDatosViaControles();
  EXPECT_EQ(habilitada.Text(), QString());
  EXPECT_EQ(deshabilitada.Text(), QStringLiteral("Y"));
}

TEST_F(Registro, RegistroAjustaLosControlesSegunElCampo) {
  auto cl = controlador();
  numberBox importe;
  MyTextBox codigo, nombre, foto, libre;
  ASSERT_TRUE(cl->AgregaControl(importe, kAltaYModificacion, 1));
  // The last argument is the tab page, counted from 0; importe gives none and so counts as outside
  // the tab control.
  ASSERT_TRUE(cl->AgregaControl(codigo, kAltaYModificacion, 3, false, 0));
  ASSERT_TRUE(cl->AgregaControl(nombre, kAltaYModificacion, 0, false, 1));
  // Noted before registering, because a bytea column must leave the length as it was.
  const int largoOriginal = foto.MaxLength();
  ASSERT_TRUE(cl->AgregaControl(foto, kAltaYModificacion, 7));
  ASSERT_TRUE(cl->AgregaControl(libre, kLibre, 2));

  // numeric(8,2) leaves 8 - 2 = 6 digits before the point, hence 999999.
  EXPECT_EQ(importe.ValorMax(), plataforma::Decimal(999999));
  EXPECT_EQ(importe.decimales(), 2);
  // A plain text box over numeric(4) is limited to digits, and its length to the 4 of the
  // precision.
  EXPECT_EQ(codigo.KeysValidos(), QStringLiteral("0123456789"));
  EXPECT_EQ(codigo.Alignment(), 1);
  EXPECT_EQ(codigo.MaxLength(), 4);
  EXPECT_EQ(nombre.KeysValidos(), MyTextBox::kKeysValidosGenerales);
  EXPECT_EQ(nombre.MaxLength(), 10);
  EXPECT_EQ(foto.MaxLength(), largoOriginal);

  // Entries are numbered by order of registration, not by field position: 0 is importe, 3 is foto
  // and 4 is libre.
  const ClaseControles& r = *cl->Controles;
  EXPECT_FALSE(r.entrada(0).bPermiteNulo);
  EXPECT_EQ(r.entrada(0).tvc, kValidacionAutomatica);
  EXPECT_TRUE(r.entrada(3).bPermiteNulo);
  EXPECT_EQ(r.entrada(3).tvc, kSinValidacion);
  EXPECT_EQ(r.entrada(4).tvc, kSinValidacion);
  EXPECT_EQ(r.entrada(0).iCodErrorNoEncontrado, 190);
  // Tab order: 100 outside the tab control, 200 on page 0, 300 on page 1.
  EXPECT_EQ(importe.property("TabIndex").toInt(), 100);
  // The base of the page plus the registration index: 100 + 0 for importe, 200 + 1 for codigo, 300
  // + 2 for nombre.
  EXPECT_EQ(codigo.property("TabIndex").toInt(), 201);
  EXPECT_EQ(nombre.property("TabIndex").toInt(), 302);
  // The free control takes no part in the INSERT.
  EXPECT_EQ(cl->GetCamposINSERT(), QStringLiteral("NOMBRE,IMPORTE,CODIGO,FOTO"));
}

TEST_F(Registro, ElComboClaveDescripcionTomaElAnchoDelCampo) {
  auto cl = controlador();
  controles::ComboTextBox tipo, codigo;
  // The column type also decides the editing mode: numeric turns on numeric editing, varchar does
  // not.
  ASSERT_TRUE(cl->AgregaControl(codigo, kAltaYModificacion, 3));  // numeric(4)
  ASSERT_TRUE(cl->AgregaControl(tipo, kAltaYModificacion, 2));    // varchar(1)
  EXPECT_TRUE(codigo.EdicionNumerica());
  EXPECT_EQ(codigo.MaxLength(), 4);
  EXPECT_FALSE(tipo.EdicionNumerica());
  EXPECT_EQ(tipo.MaxLength(), 1);
  // What the user types past the column's width never reaches the INSERT.
  QTest::keyClicks(codigo.Texto(), QStringLiteral("12345"));
  // Key events go to the inner editor, so the length limit acts as it does for a user: the 5 and
  // the Y are dropped.
  QTest::keyClicks(tipo.Texto(), QStringLiteral("XY"));
  EXPECT_EQ(cl->GetDatosDesdeControlesFormatoAgregar(), QStringLiteral("'X',1234"));
}

TEST_F(Registro, SinControlesClaveLoDiceYDevuelveVacio) {
  auto cl = controlador();
  MyTextBox nombre;
  // Registered without the key flag, so the registry has fields but no key.
  ASSERT_TRUE(cl->AgregaControl(nombre, kAltaYModificacion, 0));
  cl->Version = 2;
  // A leftover key, which must not be returned in place of the empty result.
  cl->pfsClavePrimaria = QStringLiteral("anterior");
  // Has to exist before the call, so that the message is recorded in it.
  GuionInteraccion g;
  EXPECT_EQ(cl->GetClavePrimariaRegistro(), QString());
  ASSERT_EQ(g->textos().size(), 1);
  EXPECT_EQ(g->textos().first(), QStringLiteral("ErrorInterno: ClaseControles.GetClavePrimariRegistroInterno "
                                                "(campos claves en CargarControlesLocal sin definir)"));
}

TEST_F(Registro, NoSeRegistraAntesDelRecordset) {
  // Built directly and not through controlador(), so it has no recordset.
  ClaseForm cl;
  MyTextBox caja;
  caja.setObjectName(QStringLiteral("Mtb"));
  GuionInteraccion g;
  // The final 3 is the control's index; the message below joins it to the object name, giving
  // "Mtb3".
  EXPECT_FALSE(cl.AgregaControl(caja, kAltaYModificacion, 0, false, -1, 3));
  // A refused registration leaves no entry behind.
  EXPECT_EQ(cl.Controles->Count(), 0);
  EXPECT_EQ(g->textos(), QStringList{QStringLiteral("ERROR INTERNO. Debe Cargar el Recordset previamente.Mtb3")});
}

// A window with a tab control: two controls on page 0 and one on page 1.
class VentanaConPaginas : public VentanaPrueba {
 public:
  VentanaConPaginas() {
    tab = new QTabWidget(this);
    tab->setObjectName(QStringLiteral("SSTab1"));
    for (int i = 0; i < 2; ++i) {
      auto* pagina = new QWidget;
      auto* l = new QVBoxLayout(pagina);
      for (int j = 0; j < (i == 0 ? 2 : 1); ++j) {
        // Each box belongs to its page, so cajas holds plain pointers that end with the window.
        // Boxes 0 and 1 are on page 0, box 2 on page 1.
        cajas.push_back(new MyTextBox(pagina));
        l->addWidget(cajas.back());
      }
      tab->addTab(pagina, QStringLiteral("Página %1").arg(i));
    }
    layout()->addWidget(tab);
  }
  QTabWidget* tab;
  std::vector<MyTextBox*> cajas;
};

TEST_F(Registro, RecorridoDeControlesEditablesPorPaginas) {
  auto cl = controlador();
  // Held by a plain pointer and deleted at the end of the test, once the controller has no more
  // use for its boxes.
  auto* v = new VentanaConPaginas;
  cl->setForm(v);
  v->cl = cl.get();
  // The page passed here has to agree with the page that really holds the box, because the walk
  // uses it to skip disabled pages and to switch tabs.
  ASSERT_TRUE(cl->AgregaControl(*v->cajas[0], kAltaYModificacion, 0, false, 0));
  ASSERT_TRUE(cl->AgregaControl(*v->cajas[1], kAltaYModificacion, 2, false, 0));
  ASSERT_TRUE(cl->AgregaControl(*v->cajas[2], kAltaYModificacion, 4, false, 1));
  cl->pfEstadoABM = kModificando;

  // After enabling, the walk starts at the second control.
  cl->DesHabControles(true);
  // Enabling leaves the position on the first control, and each step moves on before it looks, so
  // the next one found is 1.
  EXPECT_EQ(cl->Controles->posicionActual(), 0);
  v->tab->setTabEnabled(1, false);
  EXPECT_TRUE(cl->ProximoControlEditable(false, false));
  EXPECT_EQ(cl->Controles->posicionActual(), 1);
  EXPECT_FALSE(cl->ProximoControlEditable(false, false));  // page 1 disabled
  // A walk that finds nothing leaves the visible page alone.
  EXPECT_EQ(v->tab->currentIndex(), 0);

  // Puts the walk back before the first control, so that the next step finds 0 and not 1.
  cl->SetInicializaControlesEdicion();
  EXPECT_TRUE(cl->ProximoControlEditable(false, false));
  EXPECT_EQ(cl->Controles->posicionActual(), 0);
  // Each stop writes its prompt in the window's status panel.
  EXPECT_EQ(v->textoPanel(1), QStringLiteral("Ingrese "));
  v->tab->setTabEnabled(1, true);
  EXPECT_TRUE(cl->ProximoControlEditable(false, false));
  // The first step goes from 0 to 1; this one reaches 2 and brings page 1 to the front.
  EXPECT_TRUE(cl->ProximoControlEditable(false, false));
  EXPECT_EQ(cl->Controles->posicionActual(), 2);
  EXPECT_EQ(v->tab->currentIndex(), 1);

  // A control of class 0 is not editable while modifying, and is greyed.
  cl->Controles->SetItemArray(0, *v->cajas[0], kSoloAlta);
  // Changing the class in the registry does not touch the widget by itself; this call applies it.
  cl->DesHabControles(true);
  EXPECT_FALSE(v->cajas[0]->isEnabled());
  EXPECT_TRUE(v->cajas[1]->isEnabled());
  EXPECT_EQ(v->cajas[1]->BackColor(), controles::kColorEditable);
  cl->SetInicializaControlesEdicion();
  EXPECT_TRUE(cl->ProximoControlEditable(false, false));
  // The walk passes over entry 0, now kSoloAlta, and stops at 1.
  EXPECT_EQ(cl->Controles->posicionActual(), 1);
  delete v;
}

TEST_F(Registro, ValidacionPorModos) {
  auto cl = controlador();
  auto* v = new VentanaPrueba;
  cl->setForm(v);
  v->cl = cl.get();
  MyTextBox sinValidar, deVentana, requerido;
  // The last argument is the index that the window receives when it is asked about a control: 10,
  // 11 or 12.
  ASSERT_TRUE(cl->AgregaControl(sinValidar, kAltaYModificacion, 0, false, -1, 10));
  ASSERT_TRUE(cl->AgregaControl(deVentana, kAltaYModificacion, 2, false, -1, 11));
  ASSERT_TRUE(cl->AgregaControl(requerido, kAltaYModificacion, 4, false, -1, 12));
  // Set after registering, because AgregaControl assigns a mode of its own. The third control
  // keeps the automatic one.
  cl->Controles->SetItemArrayValidacion(sinValidar, kSinValidacion);
  cl->Controles->SetItemArrayValidacion(deVentana, kValidacionVentana);
  requerido.setText(QStringLiteral("algo"));
  GuionInteraccion g;
  // The first two boxes are empty and still pass, since the check for empty values belongs to the
  // automatic mode.
  EXPECT_TRUE(cl->ValidacionDeControles());
  // The window is asked only about the control in window mode.
  EXPECT_EQ(v->llamadas, QStringList{QStringLiteral("DatoValidoLocal(11)")});

  // An empty required control stops the save with message 169.
  requerido.setText(QString());
  EXPECT_FALSE(cl->ValidacionDeControles());
  ASSERT_EQ(g->registros.size(), 1u);
  EXPECT_TRUE(g->textos().first().startsWith(QStringLiteral("Debe ingresar"))) << g->textos().first().toStdString();

  // The window's refusal stops before the later controls.
  v->datoValido = false;
  // Cleared so that the check below sees this run alone. The required control is still empty, so
  // the lack of a message shows that validation stopped before reaching it.
  g->registros.clear();
  EXPECT_FALSE(cl->ValidacionDeControles());
  EXPECT_TRUE(g->registros.empty());
  delete v;
}

}  // namespace
}  // namespace pruebas
