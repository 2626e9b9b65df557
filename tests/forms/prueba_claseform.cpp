// The controller's data: defaults, internal arrays, captions and the key map.

#include "forms/BaseFormularios.h"

#include "forms/Func_NalvoGeneral.h"

#include <QTest>

namespace pruebas {
namespace {

// Building a controller reaches outside the object: it empties the global UltimoReporte, so a
// stale name is planted first to make that visible. Code that needs the last report's name must
// set it after the controller exists.
TEST(ClaseForm, ValoresIniciales) {
  UltimoReporte = QStringLiteral("reporte anterior");
  ClaseForm cl;
  EXPECT_EQ(cl.Version, 1);
  EXPECT_EQ(UltimoReporte, QString());
  EXPECT_EQ(cl.pfTipoConsultaValoresDefault, 2);
  EXPECT_EQ(cl.pfEstadoABMAnterior, 6);
  EXPECT_EQ(cl.pfEstadoAceptarCancelar, 1);
  EXPECT_EQ(cl.pfsCamposSELECT, QStringLiteral("*"));
  EXPECT_TRUE(cl.pfbHayGrilla);
  EXPECT_TRUE(cl.pfbDescargarForm);
  EXPECT_EQ(cl.pfiCodErrorAlCancelar_Agregar, 30);
  EXPECT_EQ(cl.pfiCodErrorAlCancelar_Modificar, 31);
  EXPECT_EQ(cl.Controles->Count(), 0);
  EXPECT_EQ(cl.pfrecPrincipal(), nullptr);

  // The reset touches the description, not the arrays nor the task.
  cl.SetCodigoErrorAlCancelar(false);
  // With false the add code leaves its default of 30 for 339. The reset further down is then
  // checked on the modify code, which must read 31.
  EXPECT_EQ(cl.pfiCodErrorAlCancelar_Agregar, 339);
  cl.pfsQuery = QStringLiteral("SELECT 1");
  // The type and the query are moved away from their defaults so that the reset has something to
  // undo; the task and the title array are filled to show that it leaves them alone.
  cl.pfTipoClase = kFormSeleccion;
  cl.sIdentifTarea = QStringLiteral("T");
  cl.ReDimArray(kArrayTitulos, 1, false);
  cl.SetItemArray(kArrayTitulos, 0, QStringLiteral("Código"));
  cl.ResetDatosPropForm();
  EXPECT_EQ(cl.pfsQuery, QString());
  EXPECT_EQ(cl.pfTipoClase, kFormABM);
  EXPECT_EQ(cl.pfiCodErrorAlCancelar_Modificar, 31);
  EXPECT_EQ(cl.sIdentifTarea, QStringLiteral("T"));
  EXPECT_EQ(cl.GetItemArray(kArrayTitulos, 0).toString(), QStringLiteral("Código"));
}

TEST(ClaseForm, ArreglosInternos) {
  ClaseForm cl;
  // Undimensioned: length 0, every element unreadable.
  EXPECT_EQ(cl.GetArrayLen(kArraySalida), 0);
  EXPECT_TRUE(cl.GetArrayVacio(kArraySalida, 0));
  EXPECT_TRUE(cl.GetArrayVacio(kArrayAnchos, 0));
  // A code outside 0..4 changes nothing and reads as not empty.
  cl.ReDimArray(7, 3, false);
  EXPECT_EQ(cl.GetArrayLen(7), 0);
  EXPECT_FALSE(cl.GetArrayVacio(7, 0));

  cl.ReDimArray(kArraySalida, 2, false);
  EXPECT_EQ(cl.GetArrayLen(kArraySalida), 2);
  cl.SetItemArray(kArraySalida, 0, QStringLiteral("15"));
  cl.SetItemArray(kArraySalida, 1, QVariant());  // null is stored as empty text
  // "15" reads as a whole number, so element 0 counts as filled. Index 3 lies past the two
  // elements and reads as empty instead of failing.
  EXPECT_FALSE(cl.GetArrayVacio(kArraySalida, 0));
  EXPECT_TRUE(cl.GetArrayVacio(kArraySalida, 1));
  EXPECT_TRUE(cl.GetArrayVacio(kArraySalida, 3));
  // Growing with Preserva keeps the first elements; without it, empties them.
  cl.ReDimArray(kArraySalida, 4, true);
  EXPECT_EQ(cl.GetItemArray(kArraySalida, 0).toString(), QStringLiteral("15"));
  cl.ReDimArray(kArraySalida, 4, false);
  cl.ReDimArray(kArraySalida, 4, false);
  EXPECT_EQ(cl.GetItemArray(kArraySalida, 0).toString(), QString());
  // Not a 32-bit whole number: empty for the selection test.
  for (const char* v : {"", "1.01.2", "ABC", "9999999999"}) {
    // Each text fails in its own way: no digits at all, two decimal points, letters, and a number
    // above 2147483647, the largest 32-bit signed value.
    cl.SetItemArray(kArraySalida, 0, QString::fromLatin1(v));
    EXPECT_TRUE(cl.GetArrayVacio(kArraySalida, 0)) << v;
  }

  // Widths are integers; the other arrays texts.
  cl.ReDimArray(kArrayAnchos, 1, false);
  cl.SetItemArray(kArrayAnchos, 0, QStringLiteral("12"));
  EXPECT_EQ(cl.GetItemArray(kArrayAnchos, 0).typeId(), QMetaType::Int);
  // GetArray hands back one element more than the dimension: sized to 1, the array gives the
  // stored 12 and an untouched 0. Callers should take the length from GetArrayLen.
  EXPECT_EQ(cl.GetArray(kArrayAnchos), (QVariantList{12, 0}));

  // No grid columns are described yet, and the answer is -1 rather than 0.
  EXPECT_EQ(cl.AnchoArray(), -1);
  cl.pfiCantCamposGrilla = 2;
  cl.ReDimArray(kArrayTitulos, 2, false);
  cl.SetItemArrayCampoTabla(0, QStringLiteral("codigo"), QStringLiteral("Código"), 5);
  cl.SetItemArrayCampoTabla(1, QStringLiteral("descripcion"), QStringLiteral("Denominación"), 30);
  // 12 is the number of letters in Denominación, the longer of the two titles. The widths passed
  // in, 5 and 30, give neither that figure nor a sum of 12.
  EXPECT_EQ(cl.AnchoArray(), 12);
}

// While browsing, the window type chooses the wording: Actualización for kFormABM, Selección for
// the other types tried. While editing, the state chooses it, so kFormABMSeleccion turns to Alta
// when adding. kFormSeleccion is the exception and keeps Selección even in kAgregando.
TEST(ClaseForm, TitulosSegunTipoYEstado) {
  ClaseForm cl;
  VentanaPrueba v;
  cl.setForm(&v);
  cl.pfsNomLogicoTabla = QStringLiteral("Bancos");
  struct Caso {
    int tipo, estado;
    const char* titulo;
  } casos[] = {{kFormABM, kBuscando, "Actualización de Bancos"},   {kFormABMSeleccion, kBuscando, "Selección de Bancos"},
               {kFormABMSeleccion, kAgregando, "Alta de Bancos"}, {kFormABM, kModificando, "Modificación de Bancos"},
               {kFormABM, kBorrando, "Baja de Bancos"},           {kFormABM, kImprimiendo, "Impresión de Bancos"},
               {kFormABM, kEmitiendo, "Emisión de Bancos"},       {kFormSeleccion, kAgregando, "Selección de Bancos"},
               {kFormNada, kBuscando, "Selección de Bancos"}};
  for (const Caso& c : casos) {
    cl.pfTipoClase = c.tipo;
    cl.pfEstadoABM = c.estado;
    // TitularForm both returns the caption and, with true, writes it on the window, so the two
    // results are checked separately.
    EXPECT_EQ(cl.TitularForm(true), QString::fromUtf8(c.titulo));
    EXPECT_EQ(v.windowTitle(), QString::fromUtf8(c.titulo));
  }
  // Without Titula the caption stays; a fixed title wins in every state.
  cl.pfTipoClase = kFormABM;
  // The state passed as second argument counts for this call only in place of pfEstadoABM, which
  // is still kBuscando from the last case and would give Actualización.
  EXPECT_EQ(cl.TitularForm(false, kAgregando), QStringLiteral("Alta de Bancos"));
  EXPECT_EQ(v.windowTitle(), QStringLiteral("Selección de Bancos"));
  cl.TitularFormParticular(QStringLiteral("Bancos del municipio"), true);
  EXPECT_EQ(cl.TitularForm(true, kModificando), QStringLiteral("Bancos del municipio"));
  EXPECT_EQ(v.windowTitle(), QStringLiteral("Bancos del municipio"));
}

// The key map presses the usable buttons and consumes its keys.
TEST(ClaseForm, MapaDeTeclas) {
  ClaseForm cl;
  VentanaPrueba v;
  cl.setForm(&v);
  // The link runs both ways: setForm gives the controller its window, and this gives the window
  // its controller.
  v.cl = &cl;
  QStringList pulsados;
  // The clicks are recorded in order. The button is captured by value because the loop variable is
  // gone by the time a click arrives; the list is captured by reference so that the test sees the
  // additions.
  for (BotonEstandar b : {BotonEstandar::CmdAgregar, BotonEstandar::CmdSiguiente, BotonEstandar::CmdBuscar,
                          BotonEstandar::CmdModificar})
    QObject::connect(v.boton(b), &QAbstractButton::clicked, [&, b] { pulsados << QString::fromLatin1(nombreBoton(b)); });
  v.boton(BotonEstandar::CmdModificar)->setEnabled(false);
  EXPECT_TRUE(cl.ValidaHotKey(Qt::Key_A, Qt::AltModifier, false));
  EXPECT_TRUE(cl.ValidaHotKey(Qt::Key_M, Qt::AltModifier, false));  // consumed, not pressed
  EXPECT_TRUE(cl.ValidaHotKey(Qt::Key_F4, Qt::NoModifier, false));
  EXPECT_TRUE(cl.ValidaHotKey(Qt::Key_F9, Qt::NoModifier, false));  // no such button
  // The third argument decides whether the Down key acts. With false nothing is pressed; with true
  // CmdSiguiente is clicked, yet the result is still false, so the key goes on to whoever has the
  // focus.
  EXPECT_FALSE(cl.ValidaHotKey(Qt::Key_Down, Qt::NoModifier, false));
  EXPECT_FALSE(cl.ValidaHotKey(Qt::Key_Down, Qt::NoModifier, true));  // pressed, not consumed
  EXPECT_FALSE(cl.ValidaHotKey(Qt::Key_A, Qt::NoModifier, false));
  // Three entries prove the rest by absence: the disabled CmdModificar, F9, the first Down and the
  // A without Alt add nothing.
  EXPECT_EQ(pulsados, (QStringList{"CmdAgregar", "CmdBuscar", "CmdSiguiente"}));
}

}  // namespace
}  // namespace pruebas
