/*
 * Checks how values are read from, written to and blanked in form controls, and how a query button
 * is switched on and off as the focus moves. Plain Qt combos and line edits are reached through
 * adapters, while the project's own controls are passed directly. Tests that load a combo by query
 * or need the server's date use the ValoresConBase fixture, which connects first; the rest need
 * only widgets.
 */
#include "../access/SesionDePrueba.h"
#include "controls/AdaptadorComboBox.h"
#include "controls/AdaptadorTextBox.h"
#include "controls/ComboTextBox.h"
#include "controls/DateTimeBox.h"
#include "controls/ItemCombo.h"
#include "controls/MyTextBox.h"
#include "controls/numberBox.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoCombos.h"
#include "forms/Func_NalvoGeneral.h"
#include "forms/ValoresControles.h"
#include "forms/VentanaABM.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace Func_NalvoGeneral;

namespace {

struct CombosDeItems {
  QComboBox lista;
  QComboBox editable;
  // The adapters point at the combos above, so they are declared after them and destroyed before
  // them.
  controles::AdaptadorComboBox adLista{&lista};
  controles::AdaptadorComboBox adEditable{&editable};
  CombosDeItems() {
    editable.setEditable(true);
    // Both combos get the same items, so a different result can come only from one being editable.
    for (QComboBox* c : {&lista, &editable}) {
      controles::agregarItemCombo(*c, "Banco Nación", "07");
      controles::agregarItemCombo(*c, "Banco Provincia", "11");
    }
  }
};

TEST(ValoresDeControles, LeerUnComboDeItemsPorLetra) {
  CombosDeItems c;
  c.lista.setCurrentIndex(0);
  EXPECT_EQ(GetValorControl(&c.adLista), "07");
  EXPECT_EQ(GetValorControl(&c.adLista, "L"), "Banco Nación");
  EXPECT_EQ(GetValorControl(&c.adLista, "A"), ArmarItemCombo("Banco Nación", "07"));
  // The description and code take 14 characters ("Banco Nación" and "07"); the rest of the 152 is
  // what ArmarItemCombo adds.
  EXPECT_EQ(GetValorControl(&c.adLista, "A").size(), 152);
  EXPECT_EQ(GetValorControl(&c.adLista, "f"), "");
  EXPECT_EQ(GetValorControl(nullptr), "");
  // Letters mean nothing to a text box.
  QLineEdit caja("abc");
  controles::AdaptadorTextBox texto(&caja);
  EXPECT_EQ(GetValorControl(&texto, "L"), "abc");
}

TEST(ValoresDeControles, EscribirUnComboDeItemsPorCodigo) {
  CombosDeItems c;
  struct Caso { QString valor; int indice; };
  // A full item is matched by its code alone: "Otro texto" with "07" still selects index 0. An
  // unknown or empty code clears the selection, yet the call returns true.
  for (const Caso& caso : {Caso{"11", 1}, Caso{ArmarItemCombo("Otro texto", "07"), 0}, Caso{"99", -1}, Caso{"", -1}}) {
    c.lista.setCurrentIndex(0);
    EXPECT_TRUE(SetValorControl(&c.adLista, caso.valor));
    EXPECT_EQ(c.lista.currentIndex(), caso.indice) << caso.valor.toStdString();
  }
  EXPECT_TRUE(SetValorControl(nullptr, "07"));

  // Created before the call so that the message it raises is collected here; a refused write to an
  // editable combo must also leave index 1 selected.
  pruebas::GuionInteraccion g;
  c.editable.setCurrentIndex(1);
  EXPECT_FALSE(SetValorControl(&c.adEditable, "07"));
  EXPECT_EQ(c.editable.currentIndex(), 1);
  EXPECT_EQ(g->textos(), QStringList{"Error Interno en Func_NalvoGeneral.SetValorControl.ComboBox"});
}

TEST(ValoresDeControles, BlanquearSegunModoYVaciosPorClase) {
  controles::numberBox numero;
  numero.setText("12.5");
  BlanquearControl(numero);
  // A blanked number box holds "0", which does not count as null, whereas a text box with only
  // spaces does.
  EXPECT_EQ(numero.Text(), "0");
  EXPECT_FALSE(GetDatoEnControlNulo(numero));

  controles::MyTextBox texto;
  texto.setText("   ");
  EXPECT_TRUE(GetDatoEnControlNulo(texto));
  texto.setText("x");
  texto.setEnabled(false);
  // Mode 1 leaves a disabled box alone; mode 2 is the reverse, clearing "x" while disabled but
  // keeping "y" once enabled.
  BlanquearControl(texto, 1);
  EXPECT_EQ(texto.Text(), "x");
  BlanquearControl(texto, 2);
  EXPECT_EQ(texto.Text(), "");
  texto.setEnabled(true);
  texto.setText("y");
  BlanquearControl(texto, 2);
  EXPECT_EQ(texto.Text(), "y");
}

class ValoresConBase : public pruebas::SesionDePrueba {
 protected:
  void SetUp() override {
    SesionDePrueba::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so it is checked here
    // before connecting.
    if (HasFatalFailure()) return;
    conectarComo("DEMO");
  }
};

TEST_F(ValoresConBase, ComboClaveDescripcionPorLetraYCodigoSinDescripcion) {
  controles::ComboTextBox combo;
  ASSERT_TRUE(CargarComboDesdeTablaOQuery(combo, "", false,
                                          "SELECT * FROM (VALUES ('15', 'Quince'), ('20', 'Veinte')) t(codigo, descripcion)"));
  EXPECT_TRUE(SetValorControl(&combo, "20"));
  EXPECT_EQ(GetValorControl(&combo), "20");
  EXPECT_EQ(GetValorControl(&combo, "A"), "20");
  EXPECT_EQ(GetValorControl(&combo, "L"), "Veinte");
  EXPECT_EQ(GetValorControl(&combo, "X"), "");
  EXPECT_FALSE(combo.codigoSinDescripcion());
  // 21 is not among the loaded codes: the combo has no description for it and flags that, but
  // still counts as filled until it is blanked.
  SetValorControl(&combo, "21");
  EXPECT_EQ(GetValorControl(&combo, "L"), "");
  EXPECT_TRUE(combo.codigoSinDescripcion());
  EXPECT_FALSE(GetDatoEnControlNulo(combo));
  BlanquearControl(combo);
  EXPECT_TRUE(GetDatoEnControlNulo(combo));
  EXPECT_FALSE(combo.codigoSinDescripcion());
}

TEST_F(ValoresConBase, UnaFechaQueNoPuedeQuedarVaciaTomaLaDelServidor) {
  controles::DateTimeBox fecha;
  fecha.setPermiteValueNull(false);
  // An old date, so the check fails if blanking leaves the value untouched.
  fecha.setValue(QDate(2001, 2, 3));
  BlanquearControl(fecha);
  EXPECT_EQ(fecha.Value(), FechaServidor(false).date());
  controles::DateTimeBox opcional;
  opcional.setPermiteValueNull(true);
  opcional.setValue(QDate(2001, 2, 3));
  BlanquearControl(opcional);
  EXPECT_TRUE(GetDatoEnControlNulo(opcional));
}

struct VentanaMinima : VentanaABM {
  void SetVariablesABMLocal() override {}
  void PosCargarFormLocal() override {}
  void VisualizarDatosLocal() override {}
  void DesHabFormABMLocal(bool) override {}
};

TEST(ValoresDeControles, ElBotonConsultarSigueAlFoco) {
  VentanaMinima ventana;
  auto* capa = new QVBoxLayout(&ventana);
  auto* codigo = new QLineEdit(&ventana);
  auto* otro = new QLineEdit(&ventana);
  auto* consultar = new QPushButton("Consultar", &ventana);
  consultar->setObjectName("CmdConsultar");
  // The casts give the braced list a single element type, without which it could not be deduced.
  for (QWidget* w : {static_cast<QWidget*>(codigo), static_cast<QWidget*>(otro), static_cast<QWidget*>(consultar)})
    capa->addWidget(w);
  ClaseForm cl;
  cl.setForm(&ventana);
  ventana.show();
  ventana.activateWindow();
  // A widget gets the keyboard focus only in an active window, and the steps below depend on where
  // the focus is.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
  consultar->setEnabled(false);

  ActivarControlConsultar(cl, codigo, true, false);
  EXPECT_TRUE(consultar->isEnabled());
  EXPECT_EQ(ventana.ControlConsultar, codigo);
  EXPECT_EQ(cl.pfControlConsultar, nullptr);
  // Leaving for the button keeps it on, so that its click arrives.
  consultar->setFocus();
  ActivarControlConsultar(cl, codigo, false, false);
  EXPECT_TRUE(consultar->isEnabled());
  otro->setFocus();
  ActivarControlConsultar(cl, codigo, false, false);
  EXPECT_FALSE(consultar->isEnabled());

  // With the last argument true the control is recorded in cl, and the window's own
  // ControlConsultar keeps the earlier one.
  ActivarControlConsultar(cl, otro, true, true);
  EXPECT_EQ(cl.pfControlConsultar, otro);
  EXPECT_EQ(ventana.ControlConsultar, codigo);
  cl.setForm(nullptr);
}

}  // namespace
