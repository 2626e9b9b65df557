// The paid and collected listing (task 104) from the menu on the demo: the
// working year locked and the dates proposed by the calendar; January
// printed with the figures SQL adds up, then February printing only its own;
// another user's rows untouched; a failed fill prints nothing.

#include "cashplan/BaseCaja.h"
#include "controls/DateTimeBox.h"
#include "controls/numberBox.h"
#include "treasury/cashplan/frmFiltroListadoCAIF.h"

#include <QCheckBox>
#include <QPushButton>

namespace pruebas {
namespace {

class ListadoCAIF : public BaseCaja {
 protected:
  // The scheme line's amount between two dates, as the listing's rules add it up.
  static QString linea(const char* desde, const char* hasta, int seccion, int orden) {
    return importe(escalar(QStringLiteral("SELECT importe FROM owner_nalvo.qmb_caif_lineas(2026, '%1', '%2')"
                                          " WHERE seccion=%3 AND orden=%4")
                               .arg(QLatin1String(desde), QLatin1String(hasta))
                               .arg(seccion)
                               .arg(orden)));
  }
  static void aceptar(frmFiltroListadoCAIF& f) {
    QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("CmdAceptar")), Qt::LeftButton);
  }
};

TEST_F(ListadoCAIF, CadaCorridaImprimeSusFechas) {
  ejecutarAdmin(QStringLiteral("INSERT INTO owner_nalvo.tmp_qmb_caif_paga_perci (usuario, anio_presup, seccion, orden,"
                               " texto, importe) VALUES (424242, 2026, 1, 1, 'de otro usuario', 1)"));
  QString enero, febrero;
  abrir<frmFiltroListadoCAIF>(104, [&](frmFiltroListadoCAIF& f) {
    EXPECT_EQ(f.NbxDesde0->Value(), plataforma::Decimal(EjercicioActual));
    EXPECT_FALSE(f.NbxDesde0->isEnabled());
    EXPECT_TRUE(f.Check[0]->isChecked());
    EXPECT_FALSE(f.Check[1]->isVisible());
    f.DtbDesde2->setValue(QDate(2026, 1, 1));
    f.DtbHasta2->setValue(QDate(2026, 1, 31));
    vistaATexto(&enero);
    aceptar(f);
    EXPECT_TRUE(f.isVisible());
    f.DtbDesde2->setValue(QDate(2026, 2, 1));
    f.DtbHasta2->setValue(QDate(2026, 2, 28));
    vistaATexto(&febrero);
    QTest::keyClick(&f, Qt::Key_F5);
  });
  // Resources (I), expenses (II) and the economic result (III) of each month.
  for (auto [seccion, orden] : {std::pair{1, 1}, std::pair{1, 2}, std::pair{2, 1}, std::pair{2, 2}, std::pair{3, 1}}) {
    EXPECT_TRUE(enero.contains(linea("2026-01-01", "2026-01-31", seccion, orden)))
        << seccion << "." << orden << " " << enero.toStdString();
    EXPECT_TRUE(febrero.contains(linea("2026-02-01", "2026-02-28", seccion, orden)))
        << seccion << "." << orden << " " << febrero.toStdString();
  }
  const QString soloEnero = linea("2026-01-01", "2026-01-31", 3, 1);
  EXPECT_NE(soloEnero, linea("2026-02-01", "2026-02-28", 3, 1));
  EXPECT_FALSE(febrero.contains(soloEnero));
  EXPECT_TRUE(febrero.contains(QStringLiteral("01/02/2026 al 28/02/2026"))) << febrero.toStdString();
  EXPECT_FALSE(febrero.contains(QStringLiteral("de otro usuario")));
  EXPECT_EQ(escalar(QStringLiteral("SELECT count(*) FROM owner_nalvo.tmp_qmb_caif_paga_perci WHERE usuario=424242")),
            QStringLiteral("1"));
}

// A fill that fails stops the listing: the rows a previous run left for
// the user are not printed.
TEST_F(ListadoCAIF, UnLlenadoFallidoNoImprime) {
  ejecutarAdmin(QStringLiteral("INSERT INTO owner_nalvo.tmp_qmb_caif_paga_perci (usuario, anio_presup, seccion, orden,"
                               " texto, importe) VALUES (%1, 2026, 1, 1, 'corrida anterior', -5);"
                               "ALTER TABLE owner_nalvo.tmp_qmb_caif_paga_perci ADD CONSTRAINT solo_negativos"
                               " CHECK (importe < 0 OR usuario <> %1)")
                    .arg(CodUsuario));
  abrir<frmFiltroListadoCAIF>(104, [&](frmFiltroListadoCAIF& f) {
    QString impreso;
    vistaATexto(&impreso);
    aceptar(f);
    EXPECT_TRUE(impreso.isEmpty()) << impreso.toStdString();
    EXPECT_FALSE(guion->textos().isEmpty());
    guion->guionesModales.clear();
  });
}

}  // namespace
}  // namespace pruebas
