/*
 * Checks the criterion built from a column's type and a text, then drives the grid search dialog
 * over a five-row recordset. The recordset holds the data searched; the grid's model has no texts
 * and serves to give the selected column and show the current row, so several tests compare both
 * positions. A test puts the text in `ultimo`, opens the dialog through `abrir`, whose script
 * works the controls while the dialog is modal, and afterwards reads the rows noted and the
 * notices kept in `mensajes`.
 */
#include "controls/DateTimeBox.h"
#include "controls/MyTextBox.h"
#include "controls/frmBuscar_EnGrilla.h"
#include "MensajesBusqueda.h"
#include "controls/numberBox.h"
#include "startup/BaseMensajes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

using controles::frmBuscar_EnGrilla;

// The type alone picks the form: 200 gives a match anywhere in the text, 202 an exact match, 131
// an unquoted number and 135 a date prefix. An unquoted number must parse as one, so "1 OR 1"
// gives an empty criterion. The date is read day first: 05/03/2026 becomes 2026-03-05, and the
// trailing % accepts whatever time follows it.
TEST(CriterioBusqueda, SegunElTipoDelCampo) {
  struct Caso { int tipo; QString texto, esperado; };
  const Caso casos[] = {
      {200, "LA", "nombre LIKE '%LA%'"},
      {200, "O'HARA", "nombre LIKE '%O''HARA%'"},
      {202, "LA", "nombre = 'LA'"},
      {131, "12.5", "nombre = 12.5"},
      {131, "1 OR 1", ""},
      {135, "05/03/2026", "nombre LIKE '2026-03-05%'"},
      {135, "no", ""},
      {200, "", ""},
  };
  for (const auto& c : casos)
    EXPECT_EQ(controles::CriterioBusqueda("nombre", c.tipo, c.texto), c.esperado) << c.tipo << " " << c.texto.toStdString();
}

namespace {

// Five rows of a text, a numeric and a date column, shown in a grid, with a
// controller link that remembers the value and counts the marks.
class BuscarEnGrilla : public BaseMensajes {
 protected:
  void SetUp() override {
    BaseMensajes::SetUp();
    // A fatal failure in the base only returns from the base's SetUp, so it has to be checked here
    // before the connection is dereferenced.
    if (HasFatalFailure()) return;
    // The rows come from VALUES, so no table is needed. Ordering by n fixes the row numbers the
    // tests expect: ALFA is 1 and DELTA is 5.
    ASSERT_TRUE(rec.abrir(*ConexionPrincipal,
                          "SELECT nombre::varchar(20) AS nombre, importe::numeric(10,2) AS importe, fecha::date AS fecha "
                          "FROM (VALUES (1, 'ALFA', 10.5, '2026-03-01'), (2, 'BETA', 20, '2026-03-02'), "
                          "(3, 'ALFREDO', 30, '2026-03-03'), (4, 'GAMMA', 40, '2026-03-04'), (5, 'DELTA', 50, '2026-03-05')) "
                          "t(n, nombre, importe, fecha) ORDER BY n"));
    modelo.setRowCount(5);
    modelo.setColumnCount(3);
    grilla.setModel(&modelo);
    // The dialog reads and stores the remembered text through these functions, so a test sets
    // `ultimo` before opening and checks it after closing.
    cl.GetUltimoDatoABuscar = [this] { return ultimo; };
    cl.SetUltimoDatoABuscar = [this](const QString& v) { ultimo = v; };
    cl.PintarGrilla = [this] { ++marcas; };
  }
  // Counts from 1 like AbsolutePosition; a grid with no current row gives 0.
  int filaGrilla() const { return grilla.currentIndex().row() + 1; }

  // Opens the dialog on the row given and runs the script inside it.
  void abrir(int fila, std::function<void(frmBuscar_EnGrilla&)> guion, int columna = 0) {
    // `fila` counts from 1 but `columna` from 0, and a `columna` of 0 leaves the grid's selection
    // alone.
    rec.setAbsolutePosition(fila);
    if (columna > 0) grilla.selectColumn(columna);
    pruebas::GuionInteraccion g;
    // The script must be queued before Buscar, which does not return until the dialog ends.
    g->guionesModales.push_back([&](QDialog& d) {
      guion(static_cast<frmBuscar_EnGrilla&>(d));
      return 0;
    });
    frmBuscar_EnGrilla::Buscar(rec, grilla, campos, titulos, &cl, true);
    // Copied out because `g` and its records end with this function.
    mensajes = g->textos();
  }

  plataforma::Recordset rec;
  QStandardItemModel modelo;
  QTableView grilla;
  QStringList campos{"nombre", "importe", "fecha", ""};
  QStringList titulos{"Nombre", "Importe", "Fecha", ""};
  controles::EnlaceBuscador cl;
  QString ultimo;
  int marcas = 0;
  QStringList mensajes;
};

using pruebas::kNoHay;
using pruebas::kVolvio;

TEST_F(BuscarEnGrilla, AvanzaDaLaVueltaYAvisaAlVolverAlPrimero) {
  ultimo = "alf";
  QList<int> filas;
  abrir(2, [&](frmBuscar_EnGrilla& d) {
    EXPECT_FALSE(d.tbobuscar->isHidden());
    EXPECT_EQ(d.tbobuscar->Text(), "alf");
    for (int i = 0; i < 4; ++i) {
      QTest::mouseClick(d.CmdSiguiente, Qt::LeftButton);
      filas << rec.AbsolutePosition();
    }
  });
  // ALFREDO, ALFA after the turn, back at ALFREDO (message, stays on ALFA),
  // then a new search from ALFA that finds it again.
  EXPECT_EQ(filas, (QList<int>{3, 1, 1, 1}));
  EXPECT_EQ(mensajes, QStringList{kVolvio});
  EXPECT_EQ(filaGrilla(), 1);
  EXPECT_EQ(ultimo, "alf");
}

// A search begins on the current row itself: the first press hits row 4, the second comes back to
// it and gives the notice, and the third starts a new search. Hence one notice for three presses.
TEST_F(BuscarEnGrilla, SoloLaFilaActualCoincide) {
  ultimo = "GAM";
  QList<int> filas;
  QStringList vistos;
  abrir(4, [&](frmBuscar_EnGrilla& d) {
    for (int i = 0; i < 3; ++i) {
      QTest::mouseClick(d.CmdSiguiente, Qt::LeftButton);
      filas << rec.AbsolutePosition();
    }
  });
  EXPECT_EQ(filas, (QList<int>{4, 4, 4}));
  EXPECT_EQ(mensajes, QStringList{kVolvio});
}

// Going past the last row gives no notice by itself; only a return to the first hit does.
TEST_F(BuscarEnGrilla, UnaBusquedaNuevaEncuentraFilasAnterioresAlInicio) {
  ultimo = "BETA";
  abrir(4, [&](frmBuscar_EnGrilla& d) { QTest::mouseClick(d.CmdSiguiente, Qt::LeftButton); });
  EXPECT_EQ(rec.AbsolutePosition(), 2);
  EXPECT_TRUE(mensajes.isEmpty());
}

TEST_F(BuscarEnGrilla, SinCoincidenciasVuelveALaFilaDeApertura) {
  ultimo = "ZZZ";
  abrir(3, [&](frmBuscar_EnGrilla& d) {
    QTest::mouseClick(d.CmdSiguiente, Qt::LeftButton);
    QTest::mouseClick(d.CmdAnterior, Qt::LeftButton);
  });
  EXPECT_EQ(rec.AbsolutePosition(), 3);
  EXPECT_EQ(filaGrilla(), 3);
  // One notice for each press, whichever the direction.
  EXPECT_EQ(mensajes, (QStringList{kNoHay, kNoHay}));
}

TEST_F(BuscarEnGrilla, ConTeclasYCambioDeSentido) {
  QList<int> filas;
  abrir(1, [&](frmBuscar_EnGrilla& d) {
    d.tbobuscar->setFocus();
    EXPECT_FALSE(d.CmdSiguiente->isEnabled());
    QTest::keyClicks(d.tbobuscar->Texto(), "A");
    EXPECT_TRUE(d.CmdSiguiente->isEnabled());
    QTest::keyClick(d.tbobuscar->Texto(), Qt::Key_Return);  // ALFA
    filas << rec.AbsolutePosition();
    QTest::keyClick(d.tbobuscar->Texto(), Qt::Key_S, Qt::AltModifier);  // BETA
    filas << rec.AbsolutePosition();
    QTest::keyClick(d.tbobuscar->Texto(), Qt::Key_A, Qt::AltModifier);  // new way: BETA again
    filas << rec.AbsolutePosition();
    QTest::keyClick(d.tbobuscar->Texto(), Qt::Key_A, Qt::AltModifier);  // ALFA
    filas << rec.AbsolutePosition();
    QTest::keyClick(d.tbobuscar->Texto(), Qt::Key_Escape);
  });
  // Each of the five names contains an A, so the rows show the steps alone. Turning back starts a
  // new search on row 2, which is hit again before row 1.
  EXPECT_EQ(filas, (QList<int>{1, 2, 2, 1}));
  EXPECT_EQ(ultimo, "A");
}

TEST_F(BuscarEnGrilla, OtroTextoEmpiezaUnaBusquedaNueva) {
  QList<int> filas;
  abrir(1, [&](frmBuscar_EnGrilla& d) {
    d.tbobuscar->setFocus();
    QTest::keyClicks(d.tbobuscar->Texto(), "ALF");
    for (int i = 0; i < 2; ++i) {
      QTest::mouseClick(d.CmdSiguiente, Qt::LeftButton);  // ALFA, ALFREDO
      filas << rec.AbsolutePosition();
    }
    // ALFA is looked for afresh: found after the turn, with no message.
    QTest::keyClicks(d.tbobuscar->Texto(), "A");
    // The letter is added to ALF, making ALFA. The search goes from row 3 round to row 1, and the
    // earlier search's first hit no longer counts.
    QTest::mouseClick(d.CmdSiguiente, Qt::LeftButton);
    filas << rec.AbsolutePosition();
    // A blank is something to look for.
    for (int i = 0; i < 4; ++i) QTest::keyClick(d.tbobuscar->Texto(), Qt::Key_Backspace);
    EXPECT_FALSE(d.CmdSiguiente->isEnabled());
    QTest::keyClicks(d.tbobuscar->Texto(), " ");
    EXPECT_TRUE(d.CmdSiguiente->isEnabled());
    EXPECT_TRUE(d.CmdAnterior->isEnabled());
  });
  EXPECT_EQ(filas, (QList<int>{1, 3, 1}));
  EXPECT_TRUE(mensajes.isEmpty()) << mensajes.join('|').toStdString();
  EXPECT_EQ(filaGrilla(), 1);
}

TEST_F(BuscarEnGrilla, LaFechaNoQuedaEnBlanco) {
  // Nothing remembered: the date editor keeps a date all the same.
  abrir(1, [&](frmBuscar_EnGrilla& d) {
    // Children of a window not shown report isVisible() as false, so without this the check on the
    // date's check box would prove nothing.
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    d.CboColumnas->setFocus();
    QTest::keyClick(d.CboColumnas, Qt::Key_Down);
    QTest::keyClick(d.CboColumnas, Qt::Key_Down);
    ASSERT_EQ(d.CboColumnas->currentText(), "Fecha");
    EXPECT_FALSE(d.FechaBuscar->isHidden());
    EXPECT_FALSE(d.FechaBuscar->PermiteValueNull());
    EXPECT_FALSE(d.FechaBuscar->casilla()->isVisible());
    EXPECT_TRUE(d.FechaBuscar->Value().has_value());
    d.FechaBuscar->setValue(QDate(2026, 3, 3));
    QTest::mouseClick(d.CmdSiguiente, Qt::LeftButton);
    EXPECT_EQ(rec.AbsolutePosition(), 3);
  });
  EXPECT_TRUE(mensajes.isEmpty()) << mensajes.join('|').toStdString();
}

// Column 1 is selected in the grid, so the numeric editor opens with 20 in it, and its limits
// agree with numeric(10,2): ten nines and two decimals.
TEST_F(BuscarEnGrilla, ElEditorSigueAlTipoDeLaColumna) {
  ultimo = "20";
  abrir(1, [&](frmBuscar_EnGrilla& d) {
    // The grid's selected column comes preselected.
    EXPECT_EQ(d.CboColumnas->currentText(), "Importe");
    EXPECT_FALSE(d.NboBuscar->isHidden());
    EXPECT_TRUE(d.tbobuscar->isHidden());
    EXPECT_EQ(d.NboBuscar->ValorMax()->aTexto(), "9999999999");
    EXPECT_EQ(d.NboBuscar->decimales(), 2);
    EXPECT_EQ(d.tbobuscar->MaxLength(), 13);
    QTest::mouseClick(d.CmdSiguiente, Qt::LeftButton);
    EXPECT_EQ(rec.AbsolutePosition(), 2);
    // A remembered value that is no date leaves the date box as it was.
    d.CboColumnas->setCurrentIndex(2);
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so the test emits it
    // to make the dialog change editors.
    emit d.CboColumnas->activated(2);
    EXPECT_FALSE(d.FechaBuscar->isHidden());
    EXPECT_TRUE(d.CmdSiguiente->isEnabled());
    d.FechaBuscar->setValue(QDate(2026, 3, 4));
    QTest::mouseClick(d.CmdSiguiente, Qt::LeftButton);
    EXPECT_EQ(rec.AbsolutePosition(), 4);
    // Typing in the column list does not change the column.
    QTest::keyClicks(d.CboColumnas, "N");
    EXPECT_EQ(d.CboColumnas->currentIndex(), 2);
  }, 1);
  // A date is remembered as day-first text.
  EXPECT_EQ(ultimo, "04/03/2026");
  EXPECT_TRUE(mensajes.isEmpty());
}

TEST_F(BuscarEnGrilla, SinMostrarseBuscaElUltimoValor) {
  ultimo = "DEL";
  rec.setAbsolutePosition(1);
  pruebas::GuionInteraccion g;
  frmBuscar_EnGrilla::Buscar(rec, grilla, campos, titulos, &cl, false);
  EXPECT_EQ(rec.AbsolutePosition(), 5);
  EXPECT_EQ(filaGrilla(), 5);
  EXPECT_GT(marcas, 0);
  ultimo.clear();
  // Reset so that the zero below shows that an empty remembered text neither moves nor repaints
  // anything.
  marcas = 0;
  frmBuscar_EnGrilla::Buscar(rec, grilla, campos, titulos, &cl, false);
  EXPECT_EQ(rec.AbsolutePosition(), 5);
  EXPECT_EQ(marcas, 0);
  EXPECT_TRUE(g->registros.empty());
}

}  // namespace
