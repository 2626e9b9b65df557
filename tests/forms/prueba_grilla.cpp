// The grid of a data-entry window over its recordset: formats, widths,
// hidden columns, refreshing in place, and the grid's row following the
// recordset (and the other way round).

#include "forms/BaseFormularios.h"

#include "forms/DelegadoCelda.h"
#include "forms/Func_NalvoABM.h"
#include "forms/Func_NalvoGeneral.h"
#include "forms/ModeloRecordset.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QStandardItemModel>
#include <QTableView>
#include <QSignalSpy>
#include <QTest>

namespace pruebas {
namespace {

using Formato = ModeloRecordset::Formato;

TEST(ModeloRecordset, TextoDeLasCeldasSegunElFormato) {
  struct Caso {
    const char* valor;
    bool nulo;
    Formato formato;
    const char* esperado;
  } casos[] = {
      // Amounts as the window's boxes and totals show them.
      {"1234567.5", false, Formato::Importe, "1,234,567.50"},
      {"-3.25", false, Formato::Importe, "-3.25"},
      {"0", false, Formato::Importe, "0.00"},
      // A number without a declared scale: a whole one is a code, as it is.
      {"17", false, Formato::NumeroVariable, "17"},
      {"12345", false, Formato::NumeroVariable, "12345"},
      {"1200000.00", false, Formato::NumeroVariable, "1,200,000.00"},
      {"-0.5", false, Formato::NumeroVariable, "-0.50"},
      {"2024-03-05 00:00:00", false, Formato::Fecha, "05/03/2024"},
      {"2024-12-31", false, Formato::Fecha, "31/12/2024"},
      {"12", false, Formato::General, "12"},
      {"", true, Formato::Importe, ""},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(ModeloRecordset::textoCelda(QString::fromUtf8(c.valor), c.nulo, c.formato), QString::fromUtf8(c.esperado))
        << c.valor;
}

TEST(ModeloRecordset, AnchoEnTwips) {
  EXPECT_EQ(Func_NalvoGeneral::AnchoEnTwips(0), 0);
  EXPECT_EQ(Func_NalvoGeneral::AnchoEnTwips(9), 9 * 145);
  EXPECT_EQ(Func_NalvoGeneral::AnchoEnTwips(20), 20 * 139);
  EXPECT_EQ(Func_NalvoGeneral::AnchoEnTwips(100), 8000);
  EXPECT_EQ(Func_NalvoGeneral::AnchoEnTwips(-3), 8000);
}

// A column's width follows the grid's font and the column's title, also
// when the same column was measured before under another font.
TEST(ModeloRecordset, AnchoSigueLaFuenteYElTitulo) {
  QTableView grilla;
  const int antes = Func_NalvoGeneral::AnchoColumnaGrilla(grilla, 30, QStringLiteral("Nombre"));
  EXPECT_EQ(Func_NalvoGeneral::AnchoColumnaGrilla(grilla, 30, QStringLiteral("Nombre")), antes);
  QFont grande = grilla.font();
  grande.setPointSizeF(grande.pointSizeF() * 2);
  grilla.setFont(grande);
  EXPECT_GT(Func_NalvoGeneral::AnchoColumnaGrilla(grilla, 30, QStringLiteral("Nombre")), antes);
  EXPECT_GT(Func_NalvoGeneral::AnchoColumnaGrilla(grilla, 1, QString(60, QLatin1Char('W'))),
            Func_NalvoGeneral::AnchoColumnaGrilla(grilla, 1, QStringLiteral("W")));
}

// The grid's own cell painter draws exactly what the style's does: plain
// cells and texts cut with an ellipsis on its own road, the rest (the
// current cell, several lines, an icon, an empty cell) the style's way;
// selected, right-aligned and disabled rows among them.
TEST(DelegadoCelda, PintaLoMismoQueElEstilo) {
  QStandardItemModel modelo(6, 4);
  const char* textos[6][4] = {
      {"1", "Tasa de abasto", "1,234,567.89", "Pendiente"},
      {"22", "Derecho de construcción con un nombre largo que no cabe", "0.00", ""},
      {"333", "Línea uno\nlínea dos", "-45.10", "Depositado"},
      {"4444", "Ñandú ÁÉÍÓÚ ü", "999,999,999.99", "Anulado"},
      {"5", "icono", "7.00", "x"},
      {"66666666666666666666", "Seis", "12.50", "Regularizado"}};
  for (int f = 0; f < 6; ++f)
    for (int c = 0; c < 4; ++c) {
      auto* item = new QStandardItem(QString::fromUtf8(textos[f][c]));
      if (c == 2) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      modelo.setItem(f, c, item);
    }
  QPixmap icono(8, 8);
  icono.fill(Qt::red);
  modelo.item(4, 1)->setIcon(icono);
  const auto pintar = [&](bool propio, bool habilitada) {
    QTableView grilla;
    grilla.setModel(&modelo);
    if (propio) grilla.setItemDelegate(new DelegadoCelda(&grilla));
    grilla.setSelectionBehavior(QAbstractItemView::SelectRows);
    grilla.setWordWrap(false);
    for (int c = 0; c < 4; ++c) grilla.setColumnWidth(c, 90);
    grilla.resize(420, 260);
    grilla.setEnabled(habilitada);
    grilla.show();
    grilla.activateWindow();
    grilla.setFocus();
    grilla.setCurrentIndex(modelo.index(3, 1));
    grilla.selectionModel()->select(modelo.index(3, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QApplication::processEvents();
    return grilla.grab().toImage();
  };
  for (bool habilitada : {true, false}) {
    const QImage estilo = pintar(false, habilitada);
    const QImage propio = pintar(true, habilitada);
    ASSERT_FALSE(estilo.isNull());
    EXPECT_TRUE(estilo == propio) << "habilitada " << habilitada;
  }
}

class Grilla : public BaseFormularios {
 protected:
  void SetUp() override {
    BaseFormularios::SetUp();
    if (HasFatalFailure()) return;
    ventana = new VentanaPrueba;
    ventana->resize(700, 500);
  }
  void TearDown() override {
    delete ventana;
    cl.reset();
    BaseFormularios::TearDown();
  }

  // The controller of `ventana` over `sql`, its grid loaded.
  void cargar(const QString& sql, int columnas) {
    cl = controladorSobre(sql);
    cl->setForm(ventana);
    ventana->cl = cl.get();
    cl->pfGrillaPrincipal = ventana->grilla;
    cl->pfiCantCamposGrilla = columnas;
    cl->ReDimArray(kArrayTitulos, columnas, false);
    for (int i = 0; i < columnas; ++i) cl->SetItemArray(kArrayTitulos, i, QStringLiteral("Título %1").arg(i));
    Func_NalvoABM::CargaGrillaConsulta(*cl);
  }
  int filaSeleccionada() const {
    const QModelIndexList filas = ventana->grilla->selectionModel()->selectedRows();
    return filas.isEmpty() ? -1 : filas.first().row();
  }

  VentanaPrueba* ventana = nullptr;
  std::unique_ptr<ClaseForm> cl;
};

TEST_F(Grilla, TitulosAnchosFormatosYColumnasOcultas) {
  GuionInteraccion g;
  cargar(QStringLiteral("SELECT codigo, nombre, importe, fecha, cantidad, saldo, nota FROM owner_nalvo.qmb_prueba_abm "
                        "ORDER BY codigo"),
         6);
  const auto* m = qobject_cast<ModeloRecordset*>(ventana->grilla->model());
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->rowCount(), 3);
  EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Título 1"));
  // Fixed point with decimals: amount format; without: general; variable
  // number: amount, right-aligned; dates: day/month/year.
  auto texto = [&](int fila, int columna) { return m->data(m->index(fila, columna)).toString(); };
  EXPECT_EQ(texto(0, 2), QStringLiteral("1,234,567.50"));
  EXPECT_EQ(texto(0, 4), QStringLiteral("12"));
  EXPECT_EQ(texto(0, 5), QStringLiteral("10.50"));
  EXPECT_EQ(texto(1, 3), QStringLiteral("31/12/2024"));
  EXPECT_EQ(texto(2, 1), QString());
  EXPECT_EQ(m->columnas()[4].formato, Formato::General);
  EXPECT_TRUE(m->columnas()[5].alineacion & Qt::AlignRight);
  EXPECT_TRUE(m->columnas()[1].alineacion & Qt::AlignLeft);
  // Only the first six fields show.
  EXPECT_FALSE(ventana->grilla->isColumnHidden(5));
  EXPECT_TRUE(ventana->grilla->isColumnHidden(6));
  // Widths from the field sizes; a variable number has none and says so.
  EXPECT_EQ(cl->GetItemArray(kArrayAnchos, 0).toInt(), 4);
  EXPECT_EQ(cl->GetItemArray(kArrayAnchos, 1).toInt(), 30);
  EXPECT_EQ(cl->GetItemArray(kArrayAnchos, 2).toInt(), 12);
  EXPECT_EQ(cl->GetItemArray(kArrayAnchos, 3).toInt(), 10);
  EXPECT_EQ(cl->GetItemArray(kArrayAnchos, 5).toInt(), 0);
  EXPECT_EQ(g->textos(), QStringList{QStringLiteral("Falta especificar este tipo en NalvoGeneral.AnchoCampo")});
  EXPECT_EQ(ventana->grilla->columnWidth(1),
            Func_NalvoGeneral::AnchoColumnaGrilla(*ventana->grilla, 30, QStringLiteral("Título 1")));
}

// A column the window gives neither title nor width (a key, a mark) is
// not shown, and stays so each time the grid loads again; a titled one
// whose width is not known still shows.
TEST_F(Grilla, LaColumnaSinTituloNiAnchoSigueOcultaAlRecargar) {
  cargar(QStringLiteral("SELECT codigo, nombre, importe FROM owner_nalvo.qmb_prueba_abm ORDER BY codigo"), 3);
  cl->ReDimArray(kArrayAnchos, 3, false);
  for (int i = 0; i < 3; ++i) cl->SetItemArray(kArrayAnchos, i, i == 2 ? 10 : 0);
  cl->SetItemArray(kArrayTitulos, 1, QString());
  for (int vez = 0; vez < 2; ++vez) {
    Func_NalvoABM::CargaGrillaConsulta(*cl);
    EXPECT_FALSE(ventana->grilla->isColumnHidden(0)) << vez;
    EXPECT_TRUE(ventana->grilla->isColumnHidden(1)) << vez;
    EXPECT_FALSE(ventana->grilla->isColumnHidden(2)) << vez;
  }
}

TEST_F(Grilla, AnchosDadosNoSeReemplazanYElMinimoSeRespeta) {
  cargar(QStringLiteral("SELECT codigo, nombre FROM owner_nalvo.qmb_prueba_abm"), 2);
  cl->ReDimArray(kArrayAnchos, 2, false);
  cl->SetItemArray(kArrayAnchos, 0, 7);
  Func_NalvoABM::AnchoColumnasGrilla(*cl);
  EXPECT_EQ(cl->GetItemArray(kArrayAnchos, 0).toInt(), 7);
  Func_NalvoABM::AnchoColumnasGrillaMinimo(*cl, 0, 12);
  EXPECT_EQ(cl->GetItemArray(kArrayAnchos, 0).toInt(), 12);
  EXPECT_EQ(cl->GetItemArray(kArrayAnchos, 1).toInt(), 30);
}

// A window that gives its date or amount column fewer characters than its
// values take still shows them whole.
TEST_F(Grilla, FechasEImportesSeVenEnteros) {
  cargar(QStringLiteral("SELECT codigo, fecha, importe, nombre FROM owner_nalvo.qmb_prueba_abm ORDER BY codigo"), 4);
  cl->ReDimArray(kArrayAnchos, 4, false);
  for (int i : {0, 1, 2, 3}) cl->SetItemArray(kArrayAnchos, i, 6);
  Func_NalvoABM::FormateaColumnasGrillaABM(*cl);
  QTableView* g = ventana->grilla;
  for (const auto& [columna, texto] : {std::pair{1, QStringLiteral("31/12/2024")}, std::pair{2, QStringLiteral("999,999,999.99")}})
    EXPECT_GE(g->columnWidth(columna), g->fontMetrics().horizontalAdvance(texto) + 6) << texto.toStdString();
  EXPECT_EQ(g->columnWidth(0), Func_NalvoGeneral::AnchoColumnaGrilla(*g, 6, cl->GetItemArray(kArrayTitulos, 0).toString()));
}

// A text longer than its column's characters widens the column to show it
// whole (a description, a name in capitals), up to a bound; a column whose
// texts fit keeps the width the window gave it.
TEST_F(Grilla, LaColumnaSeEnsanchaHastaMostrarSuTexto) {
  const QString largo = QStringLiteral("Comisión por mantenimiento de cuenta");
  const QString enorme = QString(120, QLatin1Char('W'));
  cargar(QStringLiteral("SELECT 'CHEQUE PAGADO'::text AS a, 'Comisión por mantenimiento de cuenta'::text AS b, "
                        "'corto'::text AS c, repeat('W', 120) AS d UNION ALL SELECT 'X', 'Y', 'Z', 'W'"),
         4);
  cl->ReDimArray(kArrayAnchos, 4, false);
  for (int i : {0, 1, 2, 3}) cl->SetItemArray(kArrayAnchos, i, 8);
  Func_NalvoABM::FormateaColumnasGrillaABM(*cl);
  QTableView* g = ventana->grilla;
  const QFontMetrics fm = g->fontMetrics();
  EXPECT_GT(g->columnWidth(0), fm.horizontalAdvance(QStringLiteral("CHEQUE PAGADO")));
  EXPECT_GT(g->columnWidth(1), fm.horizontalAdvance(largo));
  EXPECT_EQ(g->columnWidth(2), Func_NalvoGeneral::AnchoColumnaGrilla(*g, 8, cl->GetItemArray(kArrayTitulos, 2).toString()));
  const int tope = fm.horizontalAdvance(QString(Func_NalvoABM::kCaracteresTopeContenido, QLatin1Char('N')));
  EXPECT_GE(g->columnWidth(3), tope);
  EXPECT_LT(g->columnWidth(3), fm.horizontalAdvance(enorme));
}

// A description widens its column only as far as the amount beside it
// stays inside the grid's edge (it is cut with an ellipsis meanwhile), and
// takes its whole width once the grid is wide enough for both.
TEST_F(Grilla, ElTextoCedeAntesDeEmpujarUnImporteFueraDelBorde) {
  const QString largo = QStringLiteral("Comisión por mantenimiento de cuenta");
  cargar(QStringLiteral("SELECT 'Comisión por mantenimiento de cuenta'::text AS movimiento, "
                        "1500000.00::numeric(15,2) AS debito, 'x'::text AS nota"),
         3);
  cl->ReDimArray(kArrayAnchos, 3, false);
  for (int i : {0, 1, 2}) cl->SetItemArray(kArrayAnchos, i, 8);
  QTableView* g = ventana->grilla;
  ventana->show();
  QApplication::processEvents();
  Func_NalvoABM::CargaGrillaConsulta(*cl);
  const int texto = g->fontMetrics().horizontalAdvance(largo);
  const int base0 = Func_NalvoGeneral::AnchoColumnaGrilla(*g, 8, cl->GetItemArray(kArrayTitulos, 0).toString());
  const int anchoImporte = g->columnWidth(1);
  // Room for the amount and a little more than the description's given width.
  const int marco = g->width() - g->viewport()->width();
  g->setFixedWidth(base0 + anchoImporte + 40 + marco);
  QApplication::processEvents();
  const auto finImporte = [g] { return g->columnViewportPosition(1) + g->columnWidth(1); };
  EXPECT_LE(finImporte(), g->viewport()->width());
  EXPECT_LT(g->columnWidth(0), texto) << "the description is cut";
  EXPECT_GT(g->columnWidth(0), base0) << "it takes the room left";
  // Loaded again at that width, the same.
  Func_NalvoABM::CargaGrillaConsulta(*cl);
  EXPECT_LE(finImporte(), g->viewport()->width());
  // A wider grid shows both whole.
  g->setFixedWidth(texto + anchoImporte + 200 + marco);
  QApplication::processEvents();
  EXPECT_GT(g->columnWidth(0), texto);
  EXPECT_LE(finImporte(), g->viewport()->width());
}

// An amount in the last column, stretched over what the others leave, asks
// only for its own width: the description before it still widens.
TEST_F(Grilla, ElImporteEnLaUltimaColumnaNoQuitaLugarAlTexto) {
  const QString largo = QStringLiteral("Comisión por mantenimiento de cuenta");
  cargar(QStringLiteral("SELECT 'Comisión por mantenimiento de cuenta'::text AS movimiento, "
                        "1500000.00::numeric(15,2) AS debito"),
         2);
  cl->ReDimArray(kArrayAnchos, 2, false);
  for (int i : {0, 1}) cl->SetItemArray(kArrayAnchos, i, 8);
  ventana->show();
  QApplication::processEvents();
  // Loaded twice: the second time the last column is already stretched.
  Func_NalvoABM::CargaGrillaConsulta(*cl);
  Func_NalvoABM::CargaGrillaConsulta(*cl);
  QTableView* g = ventana->grilla;
  ASSERT_GT(g->viewport()->width(), g->fontMetrics().horizontalAdvance(largo) + 200);
  EXPECT_GT(g->columnWidth(0), g->fontMetrics().horizontalAdvance(largo));
  EXPECT_LE(g->columnViewportPosition(1) + g->columnWidth(1), g->viewport()->width());
}

TEST_F(Grilla, SinFilasSeDeshabilitanLosBotonesDeRegistro) {
  cargar(QStringLiteral("SELECT codigo, nombre FROM owner_nalvo.qmb_prueba_abm WHERE false"), 2);
  for (BotonEstandar b : {BotonEstandar::CmdBorrar, BotonEstandar::CmdModificar, BotonEstandar::CmdPrimero,
                          BotonEstandar::CmdUltimo, BotonEstandar::CmdSiguiente, BotonEstandar::CmdAnterior,
                          BotonEstandar::CmdBuscar, BotonEstandar::CmdConsultar, BotonEstandar::CmdOrden})
    EXPECT_FALSE(ventana->boton(b)->isEnabled()) << nombreBoton(b);
  EXPECT_TRUE(ventana->boton(BotonEstandar::CmdAgregar)->isEnabled());
}

TEST_F(Grilla, RefrescoConservaLaPosicionOVaAlUltimo) {
  ejecutarAdmin(QStringLiteral("CREATE TABLE owner_nalvo.qmb_prueba_refresco (n numeric(3));"
                               "GRANT SELECT ON owner_nalvo.qmb_prueba_refresco TO quimbalda_usuarios"));
  cargar(QStringLiteral("SELECT n FROM owner_nalvo.qmb_prueba_refresco ORDER BY n"), 1);
  // Inserting into an empty table: the new row becomes current.
  ejecutarAdmin(QStringLiteral("INSERT INTO owner_nalvo.qmb_prueba_refresco VALUES (1)"));
  Func_NalvoABM::RefrescarGrillaABM(*cl);
  EXPECT_EQ(cl->pfrecPrincipal()->AbsolutePosition(), 1);
  ejecutarAdmin(QStringLiteral("INSERT INTO owner_nalvo.qmb_prueba_refresco VALUES (2),(3),(4)"));
  Func_NalvoABM::RefrescarGrillaABM(*cl);
  EXPECT_EQ(cl->pfrecPrincipal()->AbsolutePosition(), 1);
  Func_NalvoABM::UltimoRegistroABM(*cl, false);
  Func_NalvoABM::AnteriorRegistroABM(*cl, false);
  Func_NalvoABM::RefrescarGrillaABM(*cl);
  EXPECT_EQ(cl->pfrecPrincipal()->campo(0).texto(), QStringLiteral("3"));
  // Deleting the last row leaves the new last row current.
  Func_NalvoABM::UltimoRegistroABM(*cl, false);
  ejecutarAdmin(QStringLiteral("DELETE FROM owner_nalvo.qmb_prueba_refresco WHERE n = 4"));
  Func_NalvoABM::RefrescarGrillaABM(*cl);
  EXPECT_EQ(cl->pfrecPrincipal()->campo(0).texto(), QStringLiteral("3"));
  EXPECT_EQ(ventana->grilla->model()->rowCount(), 3);
  EXPECT_EQ(ventana->grilla->currentIndex().row(), 2);
  // The session's reads keep the table until its transaction ends.
  ASSERT_TRUE(ConexionPrincipal->ejecutar(QStringLiteral("ROLLBACK")));
  ejecutarAdmin(QStringLiteral("DROP TABLE owner_nalvo.qmb_prueba_refresco"));
}

TEST_F(Grilla, NavegacionYMarcaDeLaFila) {
  cargar(QStringLiteral("SELECT codigo, nombre FROM owner_nalvo.qmb_prueba_abm ORDER BY codigo"), 2);
  QSignalSpy cambios(ventana->grilla->selectionModel(), &QItemSelectionModel::selectionChanged);
  Func_NalvoABM::PintarGrilla(*cl);
  EXPECT_EQ(filaSeleccionada(), 0);
  Func_NalvoABM::PintarGrilla(*cl);
  EXPECT_EQ(cambios.count(), 1);  // the second paint changes nothing

  ventana->llamadas.clear();
  Func_NalvoABM::AnteriorRegistroABM(*cl, true);  // on the first row: no move, still shown
  EXPECT_EQ(cl->pfrecPrincipal()->AbsolutePosition(), 1);
  EXPECT_EQ(ventana->llamadas, QStringList{QStringLiteral("VisualizarDatosLocal")});
  Func_NalvoABM::UltimoRegistroABM(*cl, true);
  Func_NalvoABM::SiguienteRegistroABM(*cl, true);
  EXPECT_EQ(cl->pfrecPrincipal()->AbsolutePosition(), 3);
  EXPECT_EQ(filaSeleccionada(), 2);
  EXPECT_EQ(ventana->llamadas.size(), 3);
  Func_NalvoABM::PrimerRegistroABM(*cl, false);
  EXPECT_EQ(filaSeleccionada(), 0);

  Func_NalvoABM::BuscarElemGrilla(cl->pfrecPrincipal(), ventana->grilla, QStringLiteral("codigo = 2"));
  EXPECT_EQ(cl->pfrecPrincipal()->AbsolutePosition(), 2);
  EXPECT_TRUE(ventana->grilla->selectionModel()->isRowSelected(1, {}));
}

TEST_F(Grilla, ElegirUnaFilaEnLaGrillaLaHaceActual) {
  cargar(QStringLiteral("SELECT codigo, nombre FROM owner_nalvo.qmb_prueba_abm ORDER BY codigo"), 2);
  ventana->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(ventana));
  ventana->llamadas.clear();
  QTableView* g = ventana->grilla;
  const QRect celda = g->visualRect(g->model()->index(2, 1));
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, celda.center());
  EXPECT_EQ(cl->pfrecPrincipal()->AbsolutePosition(), 3);
  EXPECT_EQ(ventana->llamadas, QStringList{QStringLiteral("VisualizarDatosLocal")});
  QTest::keyClick(g, Qt::Key_Up);
  EXPECT_EQ(cl->pfrecPrincipal()->AbsolutePosition(), 2);
}

}  // namespace
}  // namespace pruebas
