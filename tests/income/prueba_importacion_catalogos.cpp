// Collection catalogues imported into a collection receipt being entered:
// the demo's pending catalogue fills it, one already imported is skipped,
// and a catalogue that fails is undone alone while the document and the
// catalogues imported before it stay.

#include "income/BaseLineasIngreso.h"
#include "treasury/income/frmImportRecauda.h"

#include <QTreeWidget>

namespace pruebas {
namespace {

class ImportacionCatalogos : public BaseLineasIngreso {
 protected:
  // Ticks the catalogues listed with these numbers.
  static void marcar(frmImportRecauda& v, const QStringList& numeros) {
    QTreeWidget* l = v.ListaCatalogos();
    for (int i = 0; i < l->topLevelItemCount(); ++i)
      if (numeros.contains(l->topLevelItem(i)->text(0))) l->topLevelItem(i)->setCheckState(0, Qt::Checked);
  }
  static QStringList listados(frmImportRecauda& v) {
    QStringList r;
    for (int i = 0; i < v.ListaCatalogos()->topLevelItemCount(); ++i) r << v.ListaCatalogos()->topLevelItem(i)->text(0);
    return r;
  }
  QString lineas(long long orden) {
    return filas(QStringLiteral("SELECT concat_ws('|', nro_orden, tipo, clase, concepto, subconcepto, forma_de_pago,"
                                " coalesce(clearing,'-'), importe) FROM owner_nalvo.recursos_percibidos WHERE"
                                " ejercicio=2026 AND docu_tipo='REDO' AND docu_nro=%1 ORDER BY nro_orden")
                     .arg(-CodUsuario)) +
           QStringLiteral(" # ") +
           filas(QStringLiteral("SELECT concat_ws('|', clering, nro_orden_cle, importe) FROM owner_nalvo.qmb_clering_comp"
                                " WHERE ejercicio=2026 AND docu_nro_ing=%1 ORDER BY clering")
                     .arg(orden));
  }
  QString catalogo(int nro) {
    return leer(QStringLiteral("SELECT concat_ws('|', importado, docu_tipo, docu_nro) FROM"
                               " owner_nalvo.qmb_ingresos_catalogo WHERE nro_cat=%1")
                    .arg(nro));
  }
};

TEST_F(ImportacionCatalogos, CatalogoPendienteLlenaElRecibo) {
  const long long orden = nuevoDocumento(QStringLiteral("REDO"), 3);
  bool importo = false;
  guionar([&](QDialog& d) {
    auto& v = static_cast<frmImportRecauda&>(d);
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Importación de Recaudación"));
    // The collection point's catalogues: the one already imported says where.
    ASSERT_EQ(listados(v), QStringList({"1", "2"}));
    EXPECT_EQ(v.ListaCatalogos()->topLevelItem(0)->text(5), QStringLiteral("REDO 1001"));
    EXPECT_EQ(v.ListaCatalogos()->topLevelItem(1)->text(4), QStringLiteral("1,037,990.25"));
    marcar(v, {"1", "2"});
    pulsar(v.findChild<QAbstractButton*>(QStringLiteral("CmdImportar")));
    EXPECT_EQ(v.ListaCatalogos()->topLevelItem(1)->text(5), QStringLiteral("REDO %1").arg(-CodUsuario));
    importo = v.Importo();
  });
  frmImportRecauda importador;
  importador.Iniciar(QStringLiteral("3"), QStringLiteral("1110103000"), QStringLiteral("REDO"),
                     QString::number(-CodUsuario));
  EXPECT_TRUE(importo);
  EXPECT_EQ(guion->textos(), QStringList{QStringLiteral("No se importará el Catálogo 1 porque ya fue importado")});
  EXPECT_EQ(lineas(orden), QStringLiteral("1|12|1|1|1|6|SC|933120.00 / 2|12|1|2|2|6|SC|104870.25 # SC|1|1037990.25"));
  EXPECT_EQ(catalogo(2), QStringLiteral("S|REDO|%1").arg(-CodUsuario));
}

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
  guionar([&](QDialog& d) {
    auto& v = static_cast<frmImportRecauda&>(d);
    ASSERT_EQ(listados(v), QStringList({"90", "91"}));
    marcar(v, {"90", "91"});
    pulsar(v.findChild<QAbstractButton*>(QStringLiteral("CmdImportar")));
    // The window stays open after the failure.
    EXPECT_TRUE(v.isVisible());
    EXPECT_EQ(v.ListaCatalogos()->topLevelItem(1)->checkState(0), Qt::Checked);
    importo = v.Importo();
  });
  frmImportRecauda importador;
  importador.Iniciar(QStringLiteral("4"), QStringLiteral("1110103000"), QStringLiteral("REDO"),
                     QString::number(-CodUsuario));
  EXPECT_TRUE(importo);
  EXPECT_EQ(guion->textos().constLast(), QStringLiteral("Se produjo un error importando el catálogo Nro 91"));
  EXPECT_EQ(lineas(orden), QStringLiteral("1|12|1|2|1|5|EF.|40.00 / 2|12|1|1|1|2|SC|500.00 # SC|1|500.00"));
  EXPECT_EQ(catalogo(90), QStringLiteral("S|REDO|%1").arg(-CodUsuario));
  EXPECT_EQ(catalogo(91), QStringLiteral("N"));
  EXPECT_EQ(leer(QStringLiteral("SELECT count(*) FROM owner_nalvo.ingresos WHERE nro_orden=%1").arg(orden)),
            QStringLiteral("1"));
}

}  // namespace
}  // namespace pruebas
