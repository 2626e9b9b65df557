// A filter window driven as a user drives it: ticking rows, typing values,
// accepting with F5 or leaving; the WHERE text it leaves runs on the table
// it filters.

#include "forms/BaseFormularios.h"

#include "controls/AdaptadorTextBox.h"
#include "controls/ComboTextBox.h"
#include "controls/ItemCombo.h"
#include "forms/Func_NalvoCombos.h"
#include "forms/VentanaFiltro.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QTimeEdit>

namespace pruebas {
namespace {

using controles::AdaptadorComboBox;
using controles::AdaptadorTextBox;

// Rows: name range (plain boxes, which take apostrophes), code range, date
// range with hours, note (may stay empty), state list.
class frmFiltroPrueba : public VentanaFiltro {
 public:
  // Builds the controls first and registers the rows afterwards, since AgregarFiltro takes
  // pointers to controls that exist. The order of the AgregarFiltro calls fixes the indexes the
  // tests use with Check and ControlesDesde: 0 name, 1 code, 2 date, 3 note, 4 state. A row
  // inserted in the middle shifts them all.
  frmFiltroPrueba() {
    setObjectName(QStringLiteral("frmFiltroPrueba"));
    auto* l = new QVBoxLayout(this);
    auto agregarCheck = [&](const char* titulo) {
      auto* c = new QCheckBox(QString::fromUtf8(titulo), this);
      l->addWidget(c);
      return c;
    };
    // Returns a plain QWidget pointer, so callers that need the concrete type cast it back to the
    // type they have just created.
    auto agregar = [&](QWidget* w) { l->addWidget(w); return w; };
    auto* chkNombre = agregarCheck("&Nombre");
    agregar(nombreDesde);
    auto* al = static_cast<QLabel*>(agregar(new QLabel(QStringLiteral("al"), this)));
    agregar(nombreHasta);
    auto* chkCodigo = agregarCheck("&Código");
    codigoDesde = static_cast<controles::numberBox*>(agregar(new controles::numberBox(this)));
    auto* a = static_cast<QLabel*>(agregar(new QLabel(QStringLiteral("a"), this)));
    codigoHasta = static_cast<controles::numberBox*>(agregar(new controles::numberBox(this)));
    auto* chkFecha = agregarCheck("&Fecha");
    fechaDesde = static_cast<controles::DateTimeBox*>(agregar(new controles::DateTimeBox(this)));
    horaDesde = static_cast<QTimeEdit*>(agregar(new QTimeEdit(QTime(0, 0), this)));
    fechaHasta = static_cast<controles::DateTimeBox*>(agregar(new controles::DateTimeBox(this)));
    horaHasta = static_cast<QTimeEdit*>(agregar(new QTimeEdit(QTime(23, 59, 59), this)));
    horaDesde->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    horaHasta->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    auto* chkNota = agregarCheck("N&ota");
    nota = static_cast<controles::MyTextBox*>(agregar(new controles::MyTextBox(this)));
    auto* chkEstado = agregarCheck("&Estado");
    agregar(estado);
    controles::agregarItemCombo(*estado, QStringLiteral("Vigente"), QStringLiteral("V"));
    controles::agregarItemCombo(*estado, QStringLiteral("Anulado"), QStringLiteral("N"));
    ChkMinMax = new QCheckBox(QStringLiteral("A&plica mínimo y máximo"), this);
    l->addWidget(ChkMinMax);
    // The object names matter more than the captions here: the tests fetch these buttons with
    // findChild by exactly these names.
    for (const char* nombre : {"CmdAceptar", "CmdCancelar", "CmdCerrar", "CmdConsultar"}) {
      auto* b = new QPushButton(QString::fromLatin1(nombre), this);
      b->setObjectName(QString::fromLatin1(nombre));
      l->addWidget(b);
    }
    l->addWidget(BarradeEstado());

    sNomTablaPrincipal = QStringLiteral("owner_nalvo.qmb_prueba_abm A");
    const QString tabla = sNomTablaPrincipal;
    // The last argument is the label between the two boxes, and its text ends up in the
    // description: "Nombre: o'b al prim". The date row passes nullptr there, and its description
    // has just two spaces between the dates.
    AgregarFiltro(tabla, QStringLiteral("A.nombre"), chkNombre, &cNombreDesde, &cNombreHasta, false, {}, al);
    // The false says the row may not stay empty once ticked. The text after it is a condition for
    // reading the minimum and maximum: with codes below 3 the min-max test gets 1 and 2.
    AgregarFiltro(tabla, QStringLiteral("A.codigo"), chkCodigo, codigoDesde, codigoHasta, false,
                  QStringLiteral("A.codigo < 3"), a);
    // Date and hour are separate controls that the condition joins into one timestamp per side;
    // the hours start at 00:00:00 and 23:59:59, so an untouched range covers whole days.
    AgregarFiltro(tabla, QStringLiteral("A.fecha"), chkFecha, fechaDesde, fechaHasta, false, {}, nullptr, horaDesde,
                  horaHasta);
    // No upper box, so a typed value is compared with =. The final true lets the ticked row stay
    // empty, which turns into an IS NULL condition.
    AgregarFiltro(tabla, QStringLiteral("A.nota"), chkNota, nota, nullptr, true);
    AgregarFiltro(tabla, QStringLiteral("ESTADO"), chkEstado, &cEstado);
    SetTabIndexControlesFiltro();
    // Stands in for a lookup window: it counts its calls and gives back a fixed "c", so a test can
    // tell both that the lookup ran and where its answer was written.
    AgregarConsulta(nota, [this]() -> std::optional<QString> {
      ++consultas;
      return QStringLiteral("c");
    });
    // Comes after all rows and the lookup are registered.
    TerminarCarga();
  }

  // The row numbers the hooks were called with.
  QList<int> intervalos;
  int consultas = 0;
  // The index received counts from one, unlike Check: ticking Check[0] and Check[2] and accepting
  // leaves {1, 3} in the list.
  void SetIntervaloControlLocal(int Index) override { intervalos << Index; }

  // These initialisers run in declaration order and before the constructor body. The line edits
  // must stay declared above the adapters that take their pointers, and likewise the state combo
  // above its adapter.
  QLineEdit* nombreDesde = new QLineEdit(this);
  QLineEdit* nombreHasta = new QLineEdit(this);
  // A bare QLineEdit has no ControlEdicion interface, so the adapters supply it. AgregarFiltro
  // receives their addresses, which is why they are members and not locals of the constructor.
  AdaptadorTextBox cNombreDesde{nombreDesde}, cNombreHasta{nombreHasta};
  controles::numberBox* codigoDesde;
  controles::numberBox* codigoHasta;
  controles::DateTimeBox* fechaDesde;
  controles::DateTimeBox* fechaHasta;
  QTimeEdit* horaDesde;
  QTimeEdit* horaHasta;
  controles::MyTextBox* nota;
  QComboBox* estado = new QComboBox(this);
  AdaptadorComboBox cEstado{estado};
};

// Rows with key-plus-description combos: a note (key alone), a required
// range of notes, and an optional date range.
class frmFiltroClaves : public VentanaFiltro {
 public:
  frmFiltroClaves() {
    setObjectName(QStringLiteral("frmFiltroClaves"));
    auto* l = new QVBoxLayout(this);
    auto fila = [&](const char* titulo, std::initializer_list<QWidget*> controles) {
      auto* c = new QCheckBox(QString::fromUtf8(titulo), this);
      l->addWidget(c);
      for (QWidget* w : controles) l->addWidget(w);
      return c;
    };
    for (auto* combo : {nota, notaDesde, notaHasta}) {
      // The items come from an inline VALUES list, so no table is read for them. ORDER BY makes
      // 'a' the first item, which the test of the single-note row relies on.
      Func_NalvoGeneral::CargarComboDesdeTablaOQuery(
          *combo, {}, false,
          QStringLiteral("SELECT codigo, descripcion FROM (VALUES ('a', 'Alta'), ('c', 'Cierre')) v(codigo, descripcion)"
                         " ORDER BY codigo"));
    }
    auto* chkNota = fila("&Nota", {nota});
    auto* chkRango = fila("&Rango de notas", {notaDesde, notaHasta});
    auto* chkFecha = fila("&Fecha", {fechaDesde, fechaHasta});
    ChkMinMax = new QCheckBox(QStringLiteral("A&plica mínimo y máximo"), this);
    l->addWidget(ChkMinMax);
    auto* aceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    aceptar->setObjectName(QStringLiteral("CmdAceptar"));
    l->addWidget(aceptar);
    l->addWidget(BarradeEstado());
    const QString tabla = QStringLiteral("owner_nalvo.qmb_prueba_abm A");
    sNomTablaPrincipal = tabla;
    // Two rows filter the same column: this one has a single combo and compares for equality, the
    // next one has a combo for each end of a range.
    AgregarFiltro(tabla, QStringLiteral("A.nota"), chkNota, nota);
    AgregarFiltro(tabla, QStringLiteral("A.nota"), chkRango, notaDesde, notaHasta);
    AgregarFiltro(tabla, QStringLiteral("A.fecha"), chkFecha, fechaDesde, fechaHasta, true);
    TerminarCarga();
  }
  controles::ComboTextBox* nota = new controles::ComboTextBox(this);
  controles::ComboTextBox* notaDesde = new controles::ComboTextBox(this);
  controles::ComboTextBox* notaHasta = new controles::ComboTextBox(this);
  controles::DateTimeBox* fechaDesde = new controles::DateTimeBox(this);
  controles::DateTimeBox* fechaHasta = new controles::DateTimeBox(this);
};

class Filtros : public BaseFormularios {
 protected:
  void SetUp() override {
    BaseFormularios::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so the failure has to
    // be looked at here before a window is built on a set-up that did not finish.
    if (HasFatalFailure()) return;
    v = std::make_unique<frmFiltroPrueba>();
  }
  void TearDown() override {
    // The window is destroyed while everything the base fixture prepared still exists; swapping
    // the two lines would make it outlive that.
    v.reset();
    BaseFormularios::TearDown();
  }

  // Shows a filter window modally and runs `mientras` on it as the user.
  template <class Ventana>
  bool mostrarVentana(Ventana& ventana, std::function<void(Ventana&)> mientras) {
    // Queued before MostrarModal, because that call does not return until the window is done. The
    // queued function plays the user and hands back the dialog's result, which decides whether the
    // window counts as accepted. The cast holds because the dialog shown is the same `ventana`.
    guion->guionesModales.push_back([mientras](QDialog& d) {
      auto& f = static_cast<Ventana&>(d);
      f.show();
      f.activateWindow();
      // The helpers send keys to QApplication::focusWidget(), which is null while no window of the
      // application is active.
      EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
      mientras(f);
      return d.result();
    });
    return ventana.MostrarModal();
  }
  bool mostrar(std::function<void(frmFiltroPrueba&)> mientras) { return mostrarVentana(*v, std::move(mientras)); }
  static void escribirEn(QWidget* w, const QString& texto) {
    w->setFocus();
    // Keys go to whatever holds the focus after setFocus and not to `w` itself, since a compound
    // box may pass the focus on to an inner editor.
    QTest::keyClicks(QApplication::focusWidget(), texto);
  }
  static void tecla(Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); }
  // Clicks near the left edge, on the tick mark. The layout can stretch a check box well beyond
  // its text, and a click in the middle of the empty part would not toggle it.
  static void tildar(QCheckBox* c) { QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(5, c->height() / 2)); }

  // The codes of the rows the condition chooses.
  static QString codigos(const QString& condicion) {
    // The alias A is required, as the conditions under test name their columns A.something. The
    // ordered aggregate gives a stable text such as "1,2" to compare with.
    return escalar("SELECT string_agg(codigo::text, ',' ORDER BY codigo) FROM owner_nalvo.qmb_prueba_abm A WHERE " +
                   condicion);
  }

  // Holds the scripted answers to messages and modal windows, and records the texts and titles of
  // the messages shown.
  GuionInteraccion guion;
  std::unique_ptr<frmFiltroPrueba> v;
};

TEST(RangoInvertido, NumerosSoloConLosDiezDigitosOCajaNumerica) {
  // Codes kept as text order as text ("9" after "10"); a box that takes
  // exactly the ten digits, or a number box, compares the leading number.
  struct Caso {
    const char* tipo;
    const char* desde;
    const char* hasta;
    // True when "from" is greater than "to". For "12" and "012" it is false with digits, as both
    // are 12, though as text "12" would sort after "012". For "ab" and "AC" it is false because
    // case is ignored.
    bool invertido;
  } casos[] = {
      {"digitos", "9", "10", false},   {"digitos", "10", "9", true},   {"digitos", "12", "012", false},
      {"codigos", "9", "10", true},    {"codigos", "ab", "AC", false}, {"texto", "9", "10", true},
      {"texto", "b", "A", true},       {"numero", "8", "9", false},    {"numero", "10", "9", true},
  };
  for (const Caso& c : casos) {
    const std::string tipo = c.tipo;
    std::unique_ptr<controles::ControlEdicion> desde, hasta;
    QLineEdit lineaDesde, lineaHasta;
    controles::MyTextBox cajaDesde, cajaHasta;
    controles::numberBox numeroDesde, numeroHasta;
    // Borrowed pointers to whichever pair the case uses, so the comparison below is written once
    // for every kind of box.
    controles::ControlEdicion* d = nullptr;
    controles::ControlEdicion* h = nullptr;
    if (tipo == "texto") {
      desde = std::make_unique<AdaptadorTextBox>(&lineaDesde);
      hasta = std::make_unique<AdaptadorTextBox>(&lineaHasta);
      d = desde.get();
      h = hasta.get();
    } else if (tipo == "numero") {
      d = &numeroDesde;
      h = &numeroHasta;
    } else {
      // Three extra letters are enough to switch the comparison: with them 9/10 counts as
      // inverted, even though both values consist of digits.
      const QString teclas = tipo == "digitos" ? QStringLiteral("0123456789") : QStringLiteral("0123456789ABC");
      cajaDesde.setKeysValidos(teclas);
      cajaHasta.setKeysValidos(teclas);
      d = &cajaDesde;
      h = &cajaHasta;
    }
    d->setValor(QString::fromUtf8(c.desde));
    h->setValor(QString::fromUtf8(c.hasta));
    // Despite its name, the function returns true when the range is inverted, not when it is
    // valid.
    EXPECT_EQ(RangoValidoControl(*d, *h), c.invertido) << c.tipo << ' ' << c.desde << '/' << c.hasta;
  }
}

TEST_F(Filtros, AlAbrirTodoDestildadoYBotonesConAyuda) {
  EXPECT_EQ(v->iCantFiltros, 5);
  for (int i = 0; i < v->iCantFiltros; ++i) {
    EXPECT_FALSE(v->Check[i]->isChecked());
    EXPECT_FALSE(v->ControlesDesde[i]->habilitado()) << i;
  }
  EXPECT_EQ(v->BarradeEstado()->currentMessage(), QStringLiteral("Seleccione Filtro"));
  EXPECT_EQ(v->findChild<QPushButton*>("CmdAceptar")->toolTip(), QStringLiteral("Aceptar [F5]"));
  // The lookup button stays disabled until the focus is in a box that has a lookup registered.
  EXPECT_FALSE(v->findChild<QPushButton*>("CmdConsultar")->isEnabled());
  EXPECT_TRUE(v->HayControlHasta(1));
  EXPECT_FALSE(v->HayControlHasta(4));
}

TEST_F(Filtros, TildarEscribirYAceptarConF5) {
  const bool acepto = mostrar([&](frmFiltroPrueba& f) {
    tildar(f.Check[0]);
    EXPECT_EQ(f.BarradeEstado()->currentMessage(), QStringLiteral("Seleccione Nombre"));
    EXPECT_TRUE(f.cNombreDesde.habilitado());
    // The apostrophe checks the quoting: it has to reach the SQL doubled, as 'O''B', while the
    // description keeps it as typed.
    escribirEn(f.nombreDesde, QStringLiteral("o'b"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.nombreHasta);
    QTest::keyClicks(f.nombreHasta, QStringLiteral("prim"));
    tildar(f.Check[2]);
    f.fechaDesde->setValue(QDate(2024, 3, 5));
    f.fechaHasta->setValue(QDate(2024, 12, 31));
    // Ends the range exactly at the time of the second row, so that row is found only if the upper
    // bound is inclusive.
    f.horaHasta->setTime(QTime(10, 15, 0));
    tecla(Qt::Key_F5);
  });
  ASSERT_TRUE(acepto) << guion->textos().join('|').toStdString();
  // The upper text bound is padded with Z so that "prim" works as a prefix: PRIMERA sorts after
  // PRIM but before PRIMZZZ. Without the padding the first row would drop out.
  EXPECT_EQ(v->sSQLWhereFiltroConsulta,
            "(UPPER(A.nombre)>='O''B' AND UPPER(A.nombre)<='PRIMZZZZZZZZZZZZZZZZZZ') AND "
            "(A.fecha>=to_timestamp('05/03/2024 00:00:00','DD/MM/YYYY HH24:MI:SS') AND "
            "A.fecha<=to_timestamp('31/12/2024 10:15:00','DD/MM/YYYY HH24:MI:SS'))");
  // Rows 1 (Primera, the 5th) and 2 (O'Brien, the 31st at 10:15) are in.
  EXPECT_EQ(codigos(v->sSQLWhereFiltroConsulta), QStringLiteral("1,2"));
  EXPECT_EQ(v->DescripcionFiltro(),
            "Nombre: o'b al prim\r\nFecha: 05/03/2024  31/12/2024");
  EXPECT_EQ(v->intervalos, (QList<int>{1, 3}));
}

TEST_F(Filtros, FilaSinValorEsNuloSoloSiLoPermite) {
  guion->respuestasMensaje = {1};
  mostrar([&](frmFiltroPrueba& f) {
    tildar(f.Check[3]);  // the note may stay empty
    tildar(f.Check[1]);  // the code may not
    tecla(Qt::Key_F5);
    EXPECT_TRUE(f.isVisible());
    // After the message the focus must be in the box to be filled in; either the box itself or an
    // editor inside it will do.
    EXPECT_TRUE(f.codigoDesde->isAncestorOf(QApplication::focusWidget()) ||
                QApplication::focusWidget() == f.codigoDesde);
    // With the offending row unticked, the second F5 is accepted and the empty note alone makes up
    // the condition.
    tildar(f.Check[1]);
    tecla(Qt::Key_F5);
  });
  ASSERT_EQ(guion->textos().size(), 1);
  EXPECT_EQ(guion->textos()[0], QStringLiteral("Falta ingresar los datos del rango  en Código."));
  EXPECT_TRUE(v->AceptoForm);
  EXPECT_EQ(v->sSQLWhereFiltroConsulta, QStringLiteral("(A.nota IS NULL )"));
  EXPECT_EQ(codigos(v->sSQLWhereFiltroConsulta), QStringLiteral("2"));
  EXPECT_EQ(v->DescripcionFiltro(), QStringLiteral("Nota: no tiene "));
}

TEST_F(Filtros, RangoInvertidoYSinRegistrosSeQuedanAbiertos) {
  // Makes accepting also check that the condition finds rows, which is what brings up the second
  // message for codes 8 to 9.
  v->EvaluaCantRegistros = true;
  // Answers are used in the order the messages appear: the first for the inverted range, the No
  // for the question about finding no records.
  guion->respuestasMensaje = {1, plataforma::RespNo};
  const bool acepto = mostrar([&](frmFiltroPrueba& f) {
    tildar(f.Check[1]);
    escribirEn(f.codigoDesde, QStringLiteral("3"));
    escribirEn(f.codigoHasta, QStringLiteral("2"));
    tecla(Qt::Key_F5);  // 183
    EXPECT_TRUE(f.isVisible());
    f.codigoHasta->setText(QStringLiteral("9"));
    f.codigoDesde->setText(QStringLiteral("8"));
    tecla(Qt::Key_F5);  // 180, answered No
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(f.AceptoForm);
    QTest::mouseClick(f.findChild<QPushButton*>("CmdCerrar"), Qt::LeftButton);
  });
  EXPECT_FALSE(acepto);
  ASSERT_EQ(guion->textos().size(), 2);
  EXPECT_EQ(guion->textos()[0], QStringLiteral("El valor inicial es mayor que el valor final en Código."));
  EXPECT_TRUE(guion->textos()[1].startsWith(QStringLiteral("No existen registros")));
  EXPECT_TRUE(v->sSQLWhereFiltroConsulta.isEmpty());
  // Left without accepting: the rows are as before showing the window.
  EXPECT_FALSE(v->Check[1]->isChecked());
  EXPECT_TRUE(v->codigoDesde->esNulo() || v->codigoDesde->valor() == QStringLiteral("0"));
}

TEST_F(Filtros, CondicionesPreviasYMinimoMaximo) {
  // Four rules in one text: (H) leaves its row enabled while the others are locked; = fills both
  // ends but > only "from"; the column is matched without regard to case, as A.Nombre finds
  // A.nombre; and an empty item ends the list, so A.nota=x is not applied.
  v->AgregarCondicionesPrevias(QStringLiteral("(H)A.codigo=2,A.Nombre>'Primera',,A.nota=x"));
  EXPECT_TRUE(v->Check[1]->isChecked());
  EXPECT_TRUE(v->Check[1]->isEnabled());
  EXPECT_EQ(v->codigoDesde->valor(), QStringLiteral("2"));
  EXPECT_EQ(v->codigoHasta->valor(), QStringLiteral("2"));
  EXPECT_TRUE(v->Check[0]->isChecked());
  EXPECT_FALSE(v->Check[0]->isEnabled());
  EXPECT_FALSE(v->cNombreDesde.habilitado());
  EXPECT_EQ(v->nombreDesde->text(), QStringLiteral("Primera"));
  EXPECT_TRUE(v->nombreHasta->text().isEmpty());
  EXPECT_FALSE(v->Check[3]->isChecked()) << "after the empty item nothing is preset";
  EXPECT_EQ(v->GetCampoWhereFiltroConsulta(1), QStringLiteral("A.codigo=2"));

  // A column that no row filters makes the call return false and show an internal error, so a
  // mistyped preset does not pass unnoticed.
  EXPECT_FALSE(v->AgregarCondicion(QStringLiteral("B.Cod_Ben=7")));
  ASSERT_EQ(guion->textos().size(), 1);
  EXPECT_EQ(guion->textos()[0], QStringLiteral("No se encontró el campo B.Cod_Ben en el filtro"));
  EXPECT_EQ(guion->titulos()[0], QStringLiteral("Error interno"));

  // Ticking with the min-max box reads the row's bounds under its condition.
  v->ChkMinMax->setChecked(true);
  // The row is already ticked by the presets, and the bounds are read at the moment of ticking, so
  // it has to be unticked first.
  v->Check[1]->setChecked(false);
  v->Check[1]->setChecked(true);
  EXPECT_EQ(v->codigoDesde->valor(), QStringLiteral("1"));
  EXPECT_EQ(v->codigoHasta->valor(), QStringLiteral("2"));
  v->Check[2]->setChecked(true);
  EXPECT_EQ(v->fechaDesde->valor(), QStringLiteral("05/03/2024"));
  EXPECT_EQ(v->fechaHasta->valor(), QStringLiteral("31/12/2024"));
  QString maximo, minimo;
  // The maximum comes back in the third argument and the minimum in the fourth. Both arrive in
  // capitals, in line with the UPPER comparison used for text.
  VentanaFiltro::ObtenerMaximoMinimo(QStringLiteral("owner_nalvo.qmb_prueba_abm"), QStringLiteral("nombre"), maximo,
                                     minimo, {});
  EXPECT_EQ(maximo, QStringLiteral("PRIMERA"));
  EXPECT_EQ(minimo, QStringLiteral("O'BRIEN"));
  // A list row takes its first item.
  v->Check[4]->setChecked(true);
  EXPECT_EQ(v->cEstado.valor(), QStringLiteral("V"));
  EXPECT_EQ(v->DescripcionFiltro().split("\r\n").last(), QStringLiteral("Estado: Vigente"));
}

TEST_F(Filtros, ConsultarEscribeEnLaCajaQueTeniaElFoco) {
  mostrar([&](frmFiltroPrueba& f) {
    auto* consultar = f.findChild<QPushButton*>("CmdConsultar");
    tildar(f.Check[3]);
    // The click on the check box did not bring the focus to the note, so the button is still
    // disabled.
    EXPECT_FALSE(consultar->isEnabled());
    f.nota->setFocus();
    EXPECT_TRUE(consultar->isEnabled());
    QTest::mouseClick(consultar, Qt::LeftButton);
    EXPECT_EQ(f.nota->Text(), QStringLiteral("c"));
    EXPECT_TRUE(f.nota->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == f.nota);
    f.Check[0]->setFocus();
    EXPECT_FALSE(consultar->isEnabled());
    // With the focus on a check box F3 must do nothing: the count checked below stays at 1.
    tecla(Qt::Key_F3);
    tecla(Qt::Key_F5);
  });
  EXPECT_EQ(v->consultas, 1);
  EXPECT_EQ(v->sSQLWhereFiltroConsulta, QStringLiteral("(UPPER(A.nota)='C')"));
}

TEST_F(Filtros, ConsultaDelInformeYAvisoSinFilas) {
  VentanaFiltro::PedidoImpresion p;
  p.QueryCondicion = QStringLiteral("(A.codigo >= 1 AND A.codigo <= 2)");
  p.QueryOrden = QStringLiteral("nombre");
  const QString vista = QStringLiteral("owner_nalvo.qmb_prueba_abm");
  // The listed alias is removed from the condition, A.codigo becoming codigo, because the report's
  // query selects from the view without an alias.
  EXPECT_EQ(v->ConsultaImpresion(vista, {"A"}, p),
            "SELECT * FROM owner_nalvo.qmb_prueba_abm WHERE (codigo >= 1 AND codigo <= 2)\r\n   ORDER BY nombre");
  EXPECT_TRUE(guion->textos().isEmpty());
  p.QueryCondicion = QStringLiteral("(A.codigo=99)");
  // No rows match code 99, so each call asks once. No gives back nothing, while Yes gives back the
  // query all the same.
  guion->respuestasMensaje = {plataforma::RespNo, plataforma::RespSi};
  EXPECT_EQ(v->ConsultaImpresion(vista, {"A"}, p), std::nullopt);
  EXPECT_TRUE(v->ConsultaImpresion(vista, {"A"}, p).has_value());
  EXPECT_EQ(guion->textos().size(), 2);
}

class FiltrosConClaves : public Filtros {
 protected:
  void SetUp() override {
    Filtros::SetUp();
    // A skip in the base SetUp only returns from it, so it has to be checked before building the
    // second window.
    if (IsSkipped()) return;
    c = std::make_unique<frmFiltroClaves>();
  }
  void TearDown() override {
    c.reset();
    Filtros::TearDown();
  }
  // Drops the modal result; a test that needs it reads AceptoForm.
  void mostrarClaves(std::function<void(frmFiltroClaves&)> mientras) { mostrarVentana(*c, std::move(mientras)); }
  static bool tieneFoco(QWidget* w) {
    QWidget* f = QApplication::focusWidget();
    return f && (f == w || w->isAncestorOf(f));
  }
  std::unique_ptr<frmFiltroClaves> c;
};

TEST_F(FiltrosConClaves, LaFilaDeUnComboClaveTomaSuPrimerItemYFiltraPorIgualdad) {
  mostrarClaves([&](frmFiltroClaves& f) {
    tildar(f.ChkMinMax);
    tildar(f.Check[0]);
    EXPECT_EQ(f.nota->Text(), QStringLiteral("a"));
    EXPECT_EQ(f.nota->TextCombo(), QStringLiteral("Alta"));
    tecla(Qt::Key_F5);
  });
  ASSERT_TRUE(c->AceptoForm) << guion->textos().join('|').toStdString();
  // A key chosen from a combo is compared as it is, without the UPPER that the typed note of the
  // other window gets.
  EXPECT_EQ(c->sSQLWhereFiltroConsulta, QStringLiteral("(A.nota='a')"));
  EXPECT_EQ(codigos(c->sSQLWhereFiltroConsulta), QStringLiteral("1"));
  EXPECT_EQ(c->DescripcionFiltro(), QStringLiteral("Nota: Alta"));
}

TEST_F(FiltrosConClaves, UnaClaveSinDescripcionNoCortaElExamenDeSuFila) {
  guion->respuestasMensaje = {1, 1};
  mostrarClaves([&](frmFiltroClaves& f) {
    tildar(f.Check[1]);
    f.notaHasta->setText(QString());
    // Types into the code part of the combo a key that is not among its items, 'a' and 'c', so it
    // has no description.
    escribirEn(f.notaDesde->Texto(), QStringLiteral("zz"));
    // One F5 must give two messages, the unknown key and the empty "to" side: the first problem
    // does not end the check of the row.
    tecla(Qt::Key_F5);
    EXPECT_TRUE(f.isVisible());
    // The empty "to" side is reported too, and takes the focus.
    EXPECT_TRUE(tieneFoco(f.notaHasta));
    tildar(f.Check[1]);
    // Only the "from" date of an optional range: the focus goes to "from".
    tildar(f.Check[2]);
    f.fechaDesde->setValue(QDate(2024, 3, 5));
    f.fechaHasta->setValue(QDate());
    // Moves the focus away from the dates, so that finding it in "from" afterwards can only be the
    // work of the check.
    f.Check[0]->setFocus();
    tecla(Qt::Key_F5);
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(tieneFoco(f.fechaDesde));
  });
  const QStringList textos = guion->textos();
  // Fatal on purpose, as the lines below index the list by position.
  ASSERT_EQ(textos.size(), 3) << textos.join('|').toStdString();
  EXPECT_TRUE(textos[0].contains(QStringLiteral("Código  en Rango de notas"))) << textos[0].toStdString();
  EXPECT_EQ(textos[1], QStringLiteral("Falta ingresar los datos del rango  en Rango de notas."));
  EXPECT_TRUE(textos[2].contains(QStringLiteral(" en Fecha"))) << textos[2].toStdString();
}

}  // namespace
}  // namespace pruebas
