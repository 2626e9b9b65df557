// Collection catalogues imported into a collection receipt being entered:
// found through their filter, the demo's pending catalogue fills it, one
// already imported is skipped, and a catalogue that fails is undone alone
// while the document and the catalogues imported before it stay; those
// never imported are deleted (not while another session imports them);
// their header and lines are looked at.

#include "income/BaseLineasIngreso.h"
#include "treasury/income/frmFiltroImportRecauda.h"
#include "treasury/income/frmFiltroIngXRecaudacion.h"
#include "treasury/income/frmImportRecauda.h"
#include "treasury/income/frmImportRecaudaItem.h"
#include "treasury/income/frmImportRecaudaRecursos.h"
#include "controls/DateTimeBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include <QTreeWidget>

namespace pruebas {
namespace {

// Drives the import windows with keys and clicks, then checks what reached the database. A test
// queues one script per dialog before the call that opens it, because Iniciar, MostrarModal and
// the detail buttons return only once their window has closed. Scripts are used up in the order
// the windows appear, so the filter's script goes in ahead of the list's. What a window shows is
// checked inside its script; after Iniciar returns, lineas and catalogo read what was stored. Both
// work on the receipt under its provisional number, -CodUsuario.
class ImportacionCatalogos : public BaseLineasIngreso {
 protected:
  // Ticks the catalogues listed with these numbers.
  static void marcar(frmImportRecauda& v, const QStringList& numeros) {
    QTreeWidget* l = v.ListaCatalogos();
    // Compares the text of column 0, the catalogue number. A number that is not listed is passed
    // over silently and existing ticks stay, so callers check the listing first.
    for (int i = 0; i < l->topLevelItemCount(); ++i)
      if (numeros.contains(l->topLevelItem(i)->text(0))) l->topLevelItem(i)->setCheckState(0, Qt::Checked);
  }
  // Keeps the order of the list, so comparing the result with a QStringList checks the sorting as
  // well as the contents.
  static QStringList listados(frmImportRecauda& v) {
    QStringList r;
    for (int i = 0; i < v.ListaCatalogos()->topLevelItemCount(); ++i) r << v.ListaCatalogos()->topLevelItem(i)->text(0);
    return r;
  }
  // Gives the receipt as one string: its resource lines, " # ", then its clearing lines, with rows
  // parted by " / ". The two halves use different keys: resource lines are found by the
  // provisional number -CodUsuario, clearing lines by the document's order number, which is why it
  // is a parameter.
  QString lineas(long long orden) {
    // concat_ws drops nulls, which would shift the later fields to the left; the coalesce keeps a
    // line without clearing at eight fields by writing "-".
    return filas(QStringLiteral("SELECT concat_ws('|', nro_orden, tipo, clase, concepto, subconcepto, forma_de_pago,"
                                " coalesce(clearing,'-'), importe) FROM owner_nalvo.recursos_percibidos WHERE"
                                " ejercicio=2026 AND docu_tipo='REDO' AND docu_nro=%1 ORDER BY nro_orden")
                     .arg(-CodUsuario)) +
           QStringLiteral(" # ") +
           filas(QStringLiteral("SELECT concat_ws('|', clering, nro_orden_cle, importe) FROM owner_nalvo.qmb_clering_comp"
                                " WHERE ejercicio=2026 AND docu_nro_ing=%1 ORDER BY clering")
                     .arg(orden));
  }
  // The filter the window opens with, worked by `usuario` (accepted with F5
  // unless the user closed it).
  void filtrar(std::function<void(frmFiltroImportRecauda&)> usuario = {}) {
    // The callback is captured by value because the script runs later, when the dialog opens and
    // filtrar has already returned. What the callback itself captures by reference must still be
    // alive then.
    guionar([usuario](QDialog& d) {
      // An unchecked cast: the script trusts that the next dialog to open is the filter, so
      // queueing scripts out of order would treat one window as another.
      auto& f = static_cast<frmFiltroImportRecauda&>(d);
      if (usuario) usuario(f);
      // The callback may have accepted or closed the filter already; F5 is sent only while it is
      // still showing.
      if (f.isVisible()) QTest::keyClick(&f, Qt::Key_F5);
    });
  }
  // concat_ws skips nulls, so a catalogue tied to no document reads just "N", while an imported
  // one reads "S|REDO|" and the document number.
  QString catalogo(int nro) {
    return leer(QStringLiteral("SELECT concat_ws('|', importado, docu_tipo, docu_nro) FROM"
                               " owner_nalvo.qmb_ingresos_catalogo WHERE nro_cat=%1")
                    .arg(nro));
  }
};

// Both catalogues of collection point 3 are ticked, one of them already imported, so a single run
// covers the skip and the import.
TEST_F(ImportacionCatalogos, CatalogoPendienteLlenaElRecibo) {
  const long long orden = nuevoDocumento(QStringLiteral("REDO"), 3);
  bool importo = false;
  QString condicion;
  // The imported ones asked for too.
  filtrar([&](frmFiltroImportRecauda& f) {
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Filtro de Catálogos"));
    EXPECT_TRUE(f.Check[2]->isChecked());
    EXPECT_TRUE(f.Check[3]->isChecked());
    f.ChkImportadas->setChecked(true);
    // Accepted here instead of leaving it to filtrar, so that the condition is read after
    // acceptance. filtrar then finds the filter closed and sends no second F5.
    QTest::keyClick(&f, Qt::Key_F5);
    condicion = f.sSQLWhereFiltroConsulta;
  });
  guionar([&](QDialog& d) {
    auto& v = static_cast<frmImportRecauda&>(d);
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Importación de Recaudación"));
    // The collection point's catalogues: the one already imported says so.
    ASSERT_EQ(listados(v), QStringList({"1", "2"}));
    EXPECT_EQ(v.ListaCatalogos()->topLevelItem(0)->text(7), QStringLiteral("Si"));
    EXPECT_EQ(v.ListaCatalogos()->topLevelItem(1)->text(7), QStringLiteral("No"));
    EXPECT_EQ(v.ListaCatalogos()->topLevelItem(1)->text(4), QStringLiteral("Nuevo Banco de Santa Fe - Sucursal Villa Serena"));
    EXPECT_EQ(v.LblCant()->text(), QStringLiteral("Cantidad de Recaudaciones: 2"));
    // Ticks catalogue 1 too, although its last column says "Si"; the import has to pass over it
    // with a message and still go on to catalogue 2.
    pulsar(v.findChild<QAbstractButton*>(QStringLiteral("cmdSeleccionTodo")));
    pulsar(v.findChild<QAbstractButton*>(QStringLiteral("CmdImportar")));
    // A run without failures closes the window.
    EXPECT_FALSE(v.isVisible());
    importo = v.Importo();
  });
  frmImportRecauda importador;
  importador.Iniciar(QStringLiteral("3"), QStringLiteral("1110103000"), QStringLiteral("REDO"),
                     QString::number(-CodUsuario));
  // With the imported ones asked for, the condition holds just the two criteria ticked on opening
  // and nothing about importado.
  EXPECT_EQ(condicion, QStringLiteral("(jurisdiccion='1110103000') AND (boca_recauda='3')"));
  EXPECT_TRUE(importo);
  EXPECT_EQ(guion->textos(), QStringList{QStringLiteral("No se importará el Catálogo 1 porque ya fue importado")});
  // Two resource lines and one clearing line that carries their sum: 933120.00 + 104870.25 =
  // 1037990.25.
  EXPECT_EQ(lineas(orden), QStringLiteral("1|12|1|1|1|6|SC|933120.00 / 2|12|1|2|2|6|SC|104870.25 # SC|1|1037990.25"));
  // The catalogue points at the provisional number for now; the test of GrabarREDO expects the
  // final number there once the receipt is saved.
  EXPECT_EQ(catalogo(2), QStringLiteral("S|REDO|%1").arg(-CodUsuario));
}

TEST_F(ImportacionCatalogos, FiltroPorDefectoSoloLoNoImportado) {
  QString condicion;
  QStringList listadosAntes, listadosDespues;
  // Cancelled at first: every catalogue of the year stays listed.
  guionar([](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); });
  guionar([&](QDialog& d) {
    auto& v = static_cast<frmImportRecauda&>(d);
    listadosAntes = listados(v);
    // Queued from inside the list's own script, just before F3 opens the filter a second time. The
    // empty callback leaves the defaults alone and lets filtrar press F5.
    filtrar([&](frmFiltroImportRecauda&) {});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    listadosDespues = listados(v);
  });
  frmImportRecauda importador;
  importador.Iniciar(QStringLiteral("2"), QStringLiteral("1110103000"), QStringLiteral("REDO"),
                     QString::number(-CodUsuario));
  EXPECT_EQ(listadosAntes, QStringList({"1", "2", "3", "4", "5"}));
  // As SQL lists them.
  const QString esperados = escalar(QStringLiteral(
      "SELECT string_agg(nro_cat::text, ',' ORDER BY nro_cat) FROM owner_nalvo.qmb_vis_import_recaudacion"
      " WHERE importado='N' AND jurisdiccion='1110103000' AND boca_recauda=2 AND ejercicio=2026"));
  EXPECT_EQ(listadosDespues.join(','), esperados);
  // Pins the demo data: without it, the comparison above would also pass if the window and the
  // query both listed nothing.
  EXPECT_EQ(esperados, QStringLiteral("4,5"));
}

// Catalogue 80 is free and 81 is held by another session; one deletion is asked for over both, so
// each must be decided on its own.
TEST_F(ImportacionCatalogos, BorrarSoloLoNoImportadoYNoEnCurso) {
  // Two files of collection point 4 for the Secretaría de Gobierno.
  ejecutarAdmin(QStringLiteral(
      "INSERT INTO owner_nalvo.qmb_ingresos_catalogo (nro_cat, descripcion, fecha_recaudacion, jurisdiccion,"
      " boca_recauda, reg_recursos, reg_clearing) VALUES"
      " (80, 'Pago electrónico 09/03/2026', '2026-03-09', '1110102000', 4, 1, 1),"
      " (81, 'Pago electrónico 10/03/2026', '2026-03-10', '1110102000', 4, 2, 1);"
      "INSERT INTO owner_nalvo.qmb_ingresos_recursos (nro_cat, renglon, anio_presup, tipo, clase, concepto,"
      " subconcepto, forma_de_pago, importe) VALUES (80, 1, 2026, 12, 1, 1, 1, '2', 500.00),"
      " (81, 1, 2026, 12, 1, 1, 1, '2', 700.00), (81, 2, 2026, 12, 1, 1, 2, '2', 70.00);"
      "INSERT INTO owner_nalvo.qmb_ingresos_clearing (nro_cat, clearing, importe) VALUES (80, 'SC', 500.00),"
      " (81, 'SC', 770.00)"));
  // Another clerk is importing catalogue 81: its row is held until the end.
  plataforma::Conexion& otra = abrirOtra(QStringLiteral("caja2"));
  ASSERT_TRUE(otra.ejecutar(QStringLiteral(
      "UPDATE owner_nalvo.qmb_ingresos_catalogo SET importado='S', docu_tipo='REDO', docu_nro=1001, ejercicio=2026"
      " WHERE nro_cat=81")));
  // Replies are taken in order: No to the first deletion, Yes to the second.
  guion->respuestasMensaje = {plataforma::RespNo, plataforma::RespSi};
  guionar([](QDialog& d) { static_cast<frmFiltroImportRecauda&>(d).ChkImportadas->setChecked(true); QTest::keyClick(&d, Qt::Key_F5); });
  guionar([&](QDialog& d) {
    auto& v = static_cast<frmImportRecauda&>(d);
    // The other session has not committed, and PostgreSQL hides its change from this one, so 81
    // still reads as not imported. The held row, not the flag, has to stop its deletion. A failed
    // ASSERT here leaves just this script; the test body goes on.
    ASSERT_EQ(listados(v), QStringList({"80", "81"}));
    pulsar(v.findChild<QAbstractButton*>(QStringLiteral("cmdSeleccionTodo")));
    // Answered No: nothing goes, the list is read again without ticks.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(listados(v), QStringList({"80", "81"}));
    EXPECT_EQ(v.ListaCatalogos()->topLevelItem(0)->checkState(0), Qt::Unchecked);
    // The list was read again after the No and lost its ticks, so both are ticked anew before the
    // second attempt.
    pulsar(v.findChild<QAbstractButton*>(QStringLiteral("cmdSeleccionTodo")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(listados(v), QStringList({"81"}));
  });
  frmImportRecauda importador;
  importador.Iniciar(QStringLiteral("4"), QStringLiteral("1110102000"), QStringLiteral("REDO"),
                     QString::number(-CodUsuario));
  EXPECT_EQ(escalar(QStringLiteral("SELECT count(*) FROM owner_nalvo.qmb_ingresos_catalogo WHERE nro_cat=80")),
            QStringLiteral("0"));
  // The resource lines must go with their header, not stay behind without a catalogue.
  EXPECT_EQ(escalar(QStringLiteral("SELECT count(*) FROM owner_nalvo.qmb_ingresos_recursos WHERE nro_cat=80")),
            QStringLiteral("0"));
  // Must come before the next query, which would otherwise still see 81 as it was before the other
  // clerk's import.
  ASSERT_TRUE(otra.ejecutar(QStringLiteral("COMMIT")));
  // The window count is worked out before LIMIT cuts the rows: the join gives one row for each of
  // the two resource lines of 81, so the flag "S" and the count 2 read "S2".
  EXPECT_EQ(escalar(QStringLiteral("SELECT importado || count(*) OVER () FROM owner_nalvo.qmb_ingresos_catalogo r"
                                   " JOIN owner_nalvo.qmb_ingresos_recursos USING (nro_cat) WHERE nro_cat=81 LIMIT 1")),
            QStringLiteral("S2"));
  // The two confirmation questions and one further message; only the first text is checked.
  ASSERT_EQ(guion->textos().size(), 3) << guion->textos().join('|').toStdString();
  EXPECT_EQ(guion->textos().value(0), mensaje(409).replace('@', QStringLiteral("seleccionada")));
}

TEST_F(ImportacionCatalogos, DetallesDeUnCatalogo) {
  guionar([](QDialog& d) { static_cast<frmFiltroImportRecauda&>(d).ChkImportadas->setChecked(true); QTest::keyClick(&d, Qt::Key_F5); });
  guionar([&](QDialog& d) {
    auto& v = static_cast<frmImportRecauda&>(d);
    // Nothing clicked: the detail buttons do nothing.
    pulsar(v.findChild<QAbstractButton*>(QStringLiteral("cmdDetalle")));
    QTreeWidget* l = v.ListaCatalogos();
    // The dialogs below are checked against the data of catalogue 4, so it has to be the first
    // row.
    ASSERT_EQ(l->topLevelItem(0)->text(0), QStringLiteral("4"));
    // visualItemRect gives a usable point only for a row that is on view, and the click goes to
    // the viewport because that is the widget receiving the mouse in an item view.
    l->scrollToItem(l->topLevelItem(0));
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->topLevelItem(0)).center());
    guion->guionesModales.push_back(DialogoGuionado<frmImportRecaudaItem>(
        [](frmImportRecaudaItem& i) {
          EXPECT_EQ(i.Mtb[0]->Text(), QStringLiteral("4"));
          EXPECT_EQ(i.Mtb[1]->Text(), QStringLiteral("Cajas Delegación Norte 04/03/2026"));
          EXPECT_EQ(i.Dtb[2]->Value(), QDate(2026, 3, 4));
          EXPECT_EQ(i.Mtb[13]->Text().isEmpty(), false);
          EXPECT_EQ(i.Cbo9->currentText(), QStringLiteral("No"));
          EXPECT_EQ(i.Cbo11->currentIndex(), -1);
          // The header is shown for looking at, not for editing.
          EXPECT_FALSE(i.Mtb[1]->isEnabled());
        },
        AlTerminar::Cerrar));
    pulsar(v.findChild<QAbstractButton*>(QStringLiteral("cmdDetalle")));
    QString total, cantidad;
    guion->guionesModales.push_back(DialogoGuionado<frmImportRecaudaRecursos>(
        [&](frmImportRecaudaRecursos& r) {
          EXPECT_EQ(r.windowTitle(), QStringLiteral("Recursos del Catálogo:4"));
          total = r.NbxTotalRecursos->Value().aTexto(2);
          cantidad = r.lblCant->text();
        },
        AlTerminar::Cerrar));
    pulsar(v.findChild<QAbstractButton*>(QStringLiteral("cmdRecursos")));
    EXPECT_EQ(total, escalar(QStringLiteral("SELECT sum(importe) FROM owner_nalvo.qmb_ingresos_recursos WHERE nro_cat=4")));
    EXPECT_EQ(cantidad, QStringLiteral("Cantidad: 3"));
    // The same window class serves resources and clearing; the title and the total that is hidden
    // tell which one was asked for.
    guion->guionesModales.push_back(DialogoGuionado<frmImportRecaudaRecursos>(
        [&](frmImportRecaudaRecursos& r) {
          EXPECT_EQ(r.windowTitle(), QStringLiteral("Clearing del Catálogo:4"));
          // isHidden reports that the box itself was hidden, whereas isVisible would also be false
          // if just its parent were not showing.
          EXPECT_TRUE(r.NbxTotalRecursos->isHidden());
          total = r.NbxTotalClearing->Value().aTexto(2);
        },
        AlTerminar::Cerrar));
    pulsar(v.findChild<QAbstractButton*>(QStringLiteral("cmdClearing")));
    EXPECT_EQ(total, escalar(QStringLiteral("SELECT sum(importe) FROM owner_nalvo.qmb_ingresos_clearing WHERE nro_cat=4")));
  });
  frmImportRecauda importador;
  importador.Iniciar(QStringLiteral("2"), QStringLiteral("1110103000"), QStringLiteral("REDO"),
                     QString::number(-CodUsuario));
  // Shows that each detail script was used. The variable total is shared, so a clearing window
  // that did not open would leave the resources total in it, which could match by chance.
  EXPECT_TRUE(guion->guionesModales.empty());
}

// Each case ticks its criteria, fills them and compares the SQL condition built on F5. A single
// value becomes an equality, a from-to pair becomes two bounds, 10 to 20 giving >='10' AND <='20',
// and criteria are joined with AND.
TEST_F(ImportacionCatalogos, FiltroDeIngresosPorRecaudacion) {
  struct Caso {
    std::function<void(frmFiltroIngXRecaudacion&)> marcar;
    QString condicion;
  };
  const Caso casos[] = {
      {[](frmFiltroIngXRecaudacion& f) {
         f.Check[1]->click();
         f.CtbDesde1->setText(QStringLiteral("3"));
         f.Check[2]->click();
         Teclear(f.MtbDesde2, QStringLiteral("10"));
         Teclear(f.MtbHasta2, QStringLiteral("20"));
       },
       QStringLiteral("(Boca_Recauda='3') AND (Docu_Nro>='10' AND Docu_Nro<='20')")},
      {[](frmFiltroIngXRecaudacion& f) {
         f.Check[3]->click();
         Teclear(f.MtbDesde3, QStringLiteral("1110103000"));
       },
       QStringLiteral("(Jurisdiccion='1110103000')")},
  };
  for (const Caso& c : casos) {
    // A new filter for each case, so ticks and texts of the one before do not leak into its
    // condition.
    frmFiltroIngXRecaudacion filtro;
    QString condicion;
    guionar([&](QDialog& d) {
      auto& f = static_cast<frmFiltroIngXRecaudacion&>(d);
      c.marcar(f);
      QTest::keyClick(&f, Qt::Key_F5);
      condicion = f.sSQLWhereFiltroConsulta;
      EXPECT_FALSE(f.MtbPeriferico3->isEnabled());
    });
    filtro.MostrarModal();
    EXPECT_EQ(condicion, c.condicion) << guion->textos().join('|').toStdString();
  }
  // A code of no selectable jurisdiction is refused (52).
  frmFiltroIngXRecaudacion filtro;
  guionar([&](QDialog& d) {
    auto& f = static_cast<frmFiltroIngXRecaudacion&>(d);
    f.Check[3]->click();
    Teclear(f.MtbDesde3, QStringLiteral("1110"));
    QTest::keyClick(&f, Qt::Key_F5);
    // The refused code keeps the filter open after F5, so AceptoForm is still false when
    // MostrarModal returns.
    EXPECT_TRUE(f.isVisible());
  });
  filtro.MostrarModal();
  EXPECT_FALSE(filtro.AceptoForm);
  EXPECT_EQ(guion->textos().constLast(), mensaje(52));
}

// Catalogue 90 is good and 91 is not, in that order, so the failure comes when there is already
// imported work to preserve.
TEST_F(ImportacionCatalogos, FalloDeUnCatalogoDeshaceSoloEse) {
  // Two files of collection point 4: the second carries a resource of
  // another budget year, which the import refuses.
  ejecutarAdmin(QStringLiteral(
      "INSERT INTO owner_nalvo.qmb_ingresos_catalogo (nro_cat, descripcion, fecha_recaudacion, jurisdiccion,"
      " boca_recauda, reg_recursos, reg_clearing) VALUES"
      " (90, 'Pago electrónico 02/03/2026', '2026-03-02', '1110103000', 4, 1, 1),"
      " (91, 'Pago electrónico 03/03/2026', '2026-03-03', '1110103000', 4, 1, 1);"
      "INSERT INTO owner_nalvo.qmb_ingresos_recursos (nro_cat, renglon, anio_presup, tipo, clase, concepto,"
      " subconcepto, forma_de_pago, importe) VALUES (90, 1, 2026, 12, 1, 1, 1, '2', 500.00),"
      " (91, 1, 2025, 12, 1, 1, 1, '2', 700.00);"
      "INSERT INTO owner_nalvo.qmb_ingresos_clearing (nro_cat, clearing, importe) VALUES (90, 'SC', 500.00),"
      " (91, 'SC', 700.00)"));
  const long long orden = nuevoDocumento(QStringLiteral("REDO"), 4);
  // A line the clerk typed before importing.
  ASSERT_TRUE(FyG_Nalvo::EjecutarSQL(
      QStringLiteral("INSERT INTO owner_nalvo.recursos_percibidos (ejercicio, nro_orden, docu_tipo, docu_nro, tipo,"
                     " clase, concepto, subconcepto, forma_de_pago, clearing, importe, estado_recurso, tipo_rec)"
                     " VALUES (2026, 1, 'REDO', %1, 12, 1, 2, 1, '5', 'EF.', 40, 'N', 'P')")
          .arg(-CodUsuario)));
  bool importo = false;
  filtrar();
  guionar([&](QDialog& d) {
    auto& v = static_cast<frmImportRecauda&>(d);
    ASSERT_EQ(listados(v), QStringList({"90", "91"}));
    marcar(v, {"90", "91"});
    pulsar(v.findChild<QAbstractButton*>(QStringLiteral("CmdImportar")));
    // The window stays open after the failure.
    EXPECT_TRUE(v.isVisible());
    // The failed catalogue keeps its tick, so the clerk can see which one is pending.
    EXPECT_EQ(v.ListaCatalogos()->topLevelItem(1)->checkState(0), Qt::Checked);
    importo = v.Importo();
  });
  frmImportRecauda importador;
  importador.Iniciar(QStringLiteral("4"), QStringLiteral("1110103000"), QStringLiteral("REDO"),
                     QString::number(-CodUsuario));
  // True although the run ended in an error: one catalogue did go in, and the receipt changed.
  EXPECT_TRUE(importo);
  EXPECT_EQ(guion->textos().constLast(), QStringLiteral("Se produjo un error importando el catálogo Nro 91"));
  // The typed line keeps order 1 and catalogue 90 continues at 2. The clearing holds the 500.00 of
  // catalogue 90 alone: nothing of the 700.00 of 91 remains, and the typed 40.00 brought no
  // clearing line.
  EXPECT_EQ(lineas(orden), QStringLiteral("1|12|1|2|1|5|EF.|40.00 / 2|12|1|1|1|2|SC|500.00 # SC|1|500.00"));
  EXPECT_EQ(catalogo(90), QStringLiteral("S|REDO|%1").arg(-CodUsuario));
  // The mark of 91 was undone along with its lines, so it can be imported later.
  EXPECT_EQ(catalogo(91), QStringLiteral("N"));
  EXPECT_EQ(leer(QStringLiteral("SELECT count(*) FROM owner_nalvo.ingresos WHERE nro_orden=%1").arg(orden)),
            QStringLiteral("1"));
}

}  // namespace
}  // namespace pruebas
