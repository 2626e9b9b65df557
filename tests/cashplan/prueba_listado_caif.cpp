// The paid and collected listing (task 104) from the menu on the demo: the
// working year locked and the dates proposed by the calendar; January
// printed with the figures SQL adds up, then February printing only its own;
// another user's rows untouched; a failed fill prints nothing; the paid
// amounts of any range placed by the first voucher of each cancellation.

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
    EXPECT_EQ(f.NbxDesde0->Text(), QString::number(EjercicioActual));  // a year, without thousands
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
  // The user's earlier rows (an earlier run's, committed) make way for one
  // that the check below lets stand.
  ejecutarAdmin(QStringLiteral("DELETE FROM owner_nalvo.tmp_qmb_caif_paga_perci WHERE usuario = %1;"
                               "INSERT INTO owner_nalvo.tmp_qmb_caif_paga_perci (usuario, anio_presup, seccion, orden,"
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

// The paid amounts of a range, per period, are those of the orders whose
// standing cancellation had its first voucher registered in it, as the view
// of payment dates gives them: a cancellation paid first in January and
// again in February counts in January only; one paid first on the last
// evening of February (and again in March) counts in February.
TEST_F(ListadoCAIF, LosPagosCuentanPorElPrimerComprobante) {
  auto& adm = base->admin();
  const bool movidos = adm.ejecutar(QStringLiteral(
      "UPDATE owner_nalvo.comprobantes SET fecha_de_registro = '2026-02-20 10:00' WHERE ejercicio = 2026 AND"
      " nro_orden = (SELECT max(nro_orden) FROM owner_nalvo.comprobantes WHERE ejercicio = 2026 AND nro_cance = 1);"
      " UPDATE owner_nalvo.comprobantes SET fecha_de_registro = CASE WHEN nro_orden = (SELECT min(nro_orden) FROM"
      " owner_nalvo.comprobantes WHERE ejercicio = 2026 AND nro_cance = 4) THEN timestamp '2026-02-28 17:30' ELSE"
      " timestamp '2026-03-03 09:00' END WHERE ejercicio = 2026 AND nro_cance = 4"));
  const QString error = adm.ultimoError().mensaje;
  const QString fechas = escalar(QStringLiteral(
      "SELECT string_agg(fecha_pago::text, ',' ORDER BY fecha_pago) FROM owner_nalvo.qmb_caif_ordenes o JOIN"
      " owner_nalvo.orden_pago p USING (ejercicio, nro_op) WHERE o.ejercicio = 2026 AND p.nro_cance IN (1, 4)"));
  // Ranges cutting through both cancellations, and the year: the routine's
  // rows of the expense sections against the orders the view dates.
  const QString diferencias = escalar(QStringLiteral(
      "WITH rangos(desde, hasta, meses) AS (VALUES (date '2026-02-01', date '2026-02-28', 1),"
      " ('2026-01-10', '2026-03-31', 3), ('2026-01-01', '2026-01-31', 12), ('2026-03-01', '2026-12-31', 2),"
      " ('2026-01-01', '2026-12-31', 12)),"
      " esperado AS (SELECT g.desde, g.hasta, g.meses, m.seccion, m.orden,"
      " 1 + (extract(month FROM o.fecha_pago)::int - 1) / g.meses AS periodo, sum(o.importe_total) AS importe"
      " FROM rangos g JOIN owner_nalvo.qmb_caif_ordenes o ON o.ejercicio = 2026 AND o.fecha_pago::date BETWEEN"
      " g.desde AND g.hasta JOIN owner_nalvo.caif_imputacion m ON m.clasificador = 'G' AND m.codigo ="
      " o.codigo_ga_ca_ec::text GROUP BY 1, 2, 3, 4, 5, 6),"
      " obtenido AS (SELECT g.desde, g.hasta, g.meses, i.* FROM rangos g,"
      " owner_nalvo.qmb_caif_importes_periodos(2026, g.desde, g.hasta, g.meses) i WHERE i.seccion IN (2, 5))"
      " SELECT (SELECT count(*) FROM ((SELECT * FROM esperado EXCEPT SELECT * FROM obtenido) UNION ALL"
      " (SELECT * FROM obtenido EXCEPT SELECT * FROM esperado)) x) || '/' || (SELECT count(*) > 4 FROM obtenido)"));
  adm.ejecutar(QStringLiteral("ROLLBACK"));
  ASSERT_TRUE(movidos) << error.toStdString();
  EXPECT_EQ(fechas, QStringLiteral("2026-01-09 00:00:00,2026-01-09 00:00:00,2026-02-28 17:30:00"));
  EXPECT_EQ(diferencias, QStringLiteral("0/true"));
}

}  // namespace
}  // namespace pruebas
