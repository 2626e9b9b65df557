// The payable-debt statement (task 121) worked from the menu on the demo:
// quarters given the wrong way round, quarters 1 to 2 generated against the
// orders in SQL, a coefficient corrected with the closing debt recomputed,
// a totalizing line refused, the statement saved; and the lookup through
// its filter.

#include "cashplan/BaseCaja.h"
#include "forms/frmSeleccion.h"
#include "treasury/cashplan/ProgramacionCaja.h"
#include "treasury/cashplan/frmDeudaExigible.h"
#include "treasury/cashplan/frmDeudaExigibleItems.h"
#include "treasury/cashplan/frmFiltroDocumentoCaja.h"

namespace pruebas {
namespace {

using plataforma::Decimal;

// The closing debt is start + instalment x coefficient - cash: 1000 + 100 x 2 - 50 = 1150, and
// with no cash paid 1200.
TEST(DeudaCierre, EsInicioMasCuotaPorCoeficienteMenosCaja) {
  // Amounts go in as text, so no binary floating-point literal enters the sums.
  const auto d = [](const char* t) { return Decimal::desdeTextoOCero(QString::fromLatin1(t)); };
  EXPECT_EQ(ProgramacionCaja::DeudaCierre(d("1000"), d("100"), d("2"), d("50")).aTexto(2), QStringLiteral("1150.00"));
  EXPECT_EQ(ProgramacionCaja::DeudaCierre(d("1000"), d("100"), d("2"), d("0")).aTexto(2), QStringLiteral("1200.00"));
  // 0.20 x 0.3333 = 0.06666, plus 0.10 gives 0.16666. The expected 0.17 shows that two decimals
  // are reached by rounding; cutting would give 0.16.
  EXPECT_EQ(ProgramacionCaja::DeudaCierre(d("0.10"), d("0.20"), d("0.3333"), d("0")).aTexto(2),
            QStringLiteral("0.17"));
}

class VentanaDeuda : public BaseCaja {
 protected:
  // The count comes back as text, so callers compare it with a literal or with another query's
  // text.
  static QString lineas(long long numero) {
    return enVentana(QStringLiteral("SELECT count(*) FROM owner_nalvo.qmb_deuda_det WHERE ejercicio=2026 AND numero=%1")
                         .arg(numero));
  }
};

TEST_F(VentanaDeuda, LosTrimestres1a2SeGeneranCorrigenYGraban) {
  // Read before the window opens, because saving is expected to give the statement this very
  // number. The doubled backslash is a single one in the SQL.
  const long long siguiente =
      escalar(QStringLiteral("SELECT valor FROM owner_nalvo.secuencias WHERE dominio='DEUDA_EJ\\2026'")).toLongLong();
  abrir<frmDeudaExigible>(121, [&](frmDeudaExigible& v) {
    pulsar(v, B::CmdAgregar);
    // The number held while adding is provisional and is replaced on saving, so it is kept here
    // for the queries made until then.
    const long long provisorio = v.Numero();
    // Cbo[3] is the first quarter and Cbo[4] the last: 2 to 1 must be refused, leaving neither
    // header nor lines.
    elegir(v.Cbo[3], QStringLiteral("2"));
    elegir(v.Cbo[4], QStringLiteral("1"));
    pulsar(v.CmdGenerar);
    EXPECT_EQ(ultimoTexto(), mensaje(169).replace('@', QStringLiteral(" el Trimestre Desde menor o igual al Trimestre Hasta")));
    EXPECT_EQ(lineas(provisorio), QStringLiteral("0"));
    EXPECT_EQ(enVentana(QStringLiteral("SELECT count(*) FROM owner_nalvo.qmb_deuda_cab WHERE numero=%1").arg(provisorio)),
              QStringLiteral("0"));

    // The same add goes on after the refusal, still under the provisional number.
    elegir(v.Cbo[3], QStringLiteral("1"));
    elegir(v.Cbo[4], QStringLiteral("2"));
    pulsar(v.CmdGenerar);
    // One line is expected per row of ga_ca_ec, totalizing classifications included.
    EXPECT_EQ(lineas(provisorio), escalar(QStringLiteral("SELECT count(*) FROM owner_nalvo.ga_ca_ec")));
    // Goods and services: what was ordered and paid in the first half.
    const QString sql = enVentana(QStringLiteral(
        "SELECT sum(importe_total) FILTER (WHERE fech_op < '2026-07-01') || '|' || COALESCE(sum(importe_total)"
        " FILTER (WHERE fecha_pago < '2026-07-01'), 0) FROM owner_nalvo.qmb_caif_ordenes WHERE ejercicio=2026 AND"
        " codigo_ga_ca_ec=1120000000"));
    const QString linea = enVentana(QStringLiteral(
        "SELECT cuota || '|' || caja_periodo FROM owner_nalvo.qmb_deuda_det WHERE numero=%1 AND codigo_ga_ca_ec=1120000000")
                                        .arg(provisorio));
    // Both strings read "instalment|cash". Quarters 1 to 2 end on 30 June, so the instalment adds
    // orders dated before 1 July and the cash those paid before it, 0 if none were.
    EXPECT_EQ(linea, sql);
    // A totalizing classification is not corrected.
    ASSERT_TRUE(irALinea(v, 2, QStringLiteral("1000000000")));
    pulsar(v.CmdModificarItem);
    EXPECT_EQ(ultimoTexto(), mensaje(9009));
    // Coefficient 2: the close becomes start + 2 x instalment - cash.
    ASSERT_TRUE(irALinea(v, 2, QStringLiteral("1120000000")));
    QString cierre;
    // Queued before the button is pressed, since the line window is worked during that press;
    // cierre is filled there and compared with the table afterwards.
    luego<frmDeudaExigibleItems>([&](frmDeudaExigibleItems& item) {
      // The coefficient (5) can be edited, the starting debt (3) cannot. The formula's other terms
      // are the instalment (4) and the cash (6), and the close is in 7.
      EXPECT_TRUE(item.Nbx[5]->isEnabled());
      EXPECT_FALSE(item.Nbx[3]->isEnabled());
      EXPECT_EQ(item.Mtb2->Text(), QStringLiteral("Bienes y Servicios"));
      Teclear(item.Nbx[5], QStringLiteral("2"));
      cierre = item.Nbx[7]->Value().aTexto(2);
      // The expected close is worked out from the window's own values, so the check does not
      // depend on the demo's amounts.
      EXPECT_EQ(item.Nbx[7]->Value(), ProgramacionCaja::DeudaCierre(item.Nbx[3]->Value(), item.Nbx[4]->Value(),
                                                                    Decimal(2), item.Nbx[6]->Value()));
      pulsar(item, B::CmdGrabar);
    });
    pulsar(v.CmdModificarItem);
    // The table must hold the close that the window showed before saving, next to the coefficient
    // with its four decimals.
    EXPECT_EQ(enVentana(QStringLiteral("SELECT coeficiente || '|' || deuda_cierre FROM owner_nalvo.qmb_deuda_det"
                                       " WHERE numero=%1 AND codigo_ga_ca_ec=1120000000")
                            .arg(provisorio)),
              QStringLiteral("2.0000|") + cierre);
    // Esc leaves a line window without saving.
    luego<frmDeudaExigibleItems>([](frmDeudaExigibleItems& item) {
      Teclear(item.Nbx[6], QStringLiteral("5"));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
      EXPECT_FALSE(item.isVisible());
    });
    pulsar(v.CmdModificarItem);
    EXPECT_EQ(enVentana(QStringLiteral("SELECT coeficiente FROM owner_nalvo.qmb_deuda_det WHERE numero=%1 AND"
                                       " codigo_ga_ca_ec=1120000000")
                            .arg(provisorio)),
              QStringLiteral("2.0000"));
    pulsar(v, B::CmdGrabar);
    // Saving swaps the provisional number for the one read from the sequence at the start.
    EXPECT_EQ(v.Numero(), siguiente);
  });
  // The lines must all be found under the final number, and a maximum of 2.0000 shows that the
  // corrected coefficient came along with them.
  EXPECT_EQ(escalar(QStringLiteral("SELECT count(*) || '|' || max(coeficiente) FROM owner_nalvo.qmb_deuda_det WHERE"
                                   " ejercicio=2026 AND numero=%1")
                        .arg(siguiente)),
            escalar(QStringLiteral("SELECT count(*) FROM owner_nalvo.ga_ca_ec")) + QStringLiteral("|2.0000"));
}

// F3 on the number opens the filter with the working year locked; the
// last quarter chosen narrows the list, whose pick is shown.
TEST_F(VentanaDeuda, LaConsultaPasaPorElFiltro) {
  abrir<frmDeudaExigible>(121, [&](frmDeudaExigible& v) {
    // F3 leads to two windows in turn, the filter and then the selection list, so both scripts are
    // queued before the key is sent.
    luego<frmFiltroDocumentoCaja>([](frmFiltroDocumentoCaja& f) {
      // The object name tells which use of the shared filter class was opened.
      EXPECT_EQ(f.objectName(), QStringLiteral("frmFiltroDeudaExigible"));
      EXPECT_TRUE(f.Check[0]->isChecked());
      EXPECT_FALSE(f.Check[0]->isEnabled());
      f.Check[4]->setChecked(true);
      elegir(f.CboDesde[4], QStringLiteral("1"));
      QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("CmdAceptar")), Qt::LeftButton);
    });
    guion->guionesModales.push_back([](QDialog& d) {
      auto& s = static_cast<frmSeleccion&>(d);
      s.show();
      QTableView* g = s.Grilla();
      // A single row shows that the filter on the last quarter reached the list.
      EXPECT_EQ(g->model()->rowCount(), 1);
      g->setFocus();
      g->setCurrentIndex(g->model()->index(0, 0));
      QTest::keyClick(g, Qt::Key_Return);
      return d.result();
    });
    v.Mtb[1]->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    EXPECT_EQ(v.Mtb[1]->Text(), QStringLiteral("1"));
    EXPECT_EQ(columnas(v).size(), 7);
  });
  // An empty queue proves that the selection list did open; otherwise the checks inside its script
  // would have been skipped unnoticed.
  EXPECT_EQ(guion->guionesModales.size(), 0u);
}

}  // namespace
}  // namespace pruebas
