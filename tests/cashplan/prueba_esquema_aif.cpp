// The savings-investment-financing scheme (task 120) worked from the menu on
// the demo: a quarterly scheme generated with actual figures up to the
// second quarter, a line corrected and the section's totals recomputed,
// saved under the next number of "EAIF\2026", shown again, printed and
// deleted; a cancelled add; a busy numbering and a deletion of a scheme
// another clerk holds; the generation's figures against SQL.

#include "cashplan/BaseCaja.h"
#include "startup/FyG_Nalvo.h"
#include "treasury/cashplan/FrmEsquemaAIF.h"
#include "treasury/cashplan/ProgramacionCaja.h"
#include "treasury/cashplan/frmEsquemaAIFItems.h"

namespace pruebas {
namespace {

class VentanaEsquema : public BaseCaja {
 protected:
  // Header and lines of scheme `numero` of 2026: "cabeceras/lineas".
  static QString contar(long long numero) {
    return escalar(QStringLiteral("SELECT (SELECT count(*) FROM owner_nalvo.qmb_ahorro_cab WHERE ejercicio=2026 AND"
                                  " numero=%1) || '/' || (SELECT count(*) FROM owner_nalvo.qmb_ahorro_det WHERE"
                                  " ejercicio=2026 AND numero=%1)")
                       .arg(numero));
  }
  static QString dominio() {
    return escalar(QStringLiteral("SELECT valor FROM owner_nalvo.secuencias WHERE dominio='EAIF\\2026'"));
  }
  // A new quarterly scheme estimated from the third quarter, generated.
  static void generarTrimestral(FrmEsquemaAIF& v) {
    pulsar(v, B::CmdAgregar);
    elegir(v.Cbo[3], QStringLiteral("4"));
    elegir(v.Cbo[4], QStringLiteral("3"));
    pulsar(v.CmdGenerar);
  }
};

// What the generation leaves, against the amounts SQL adds up: the periods
// before the estimated one hold what was collected and paid in them, the
// later ones 0, the missing ones nothing; headings sum their lines and the
// results follow their rules.
TEST_F(VentanaEsquema, LaGeneracionLlenaLosPeriodosRealesYTotaliza) {
  ASSERT_TRUE(FyG_Nalvo::EjecutarSQL(
      QStringLiteral("INSERT INTO owner_nalvo.qmb_ahorro_cab VALUES (2026, 999001, '2026-04-01', 4, 3)")));
  ASSERT_TRUE(FyG_Nalvo::EjecutarSQLSTP(QStringLiteral("owner_nalvo.QMB_GENERAR_EAIF(1, 2026, 999001, 4, 3)")));
  const auto valor = [](int seccion, int orden, const char* columna) {
    return enVentana(QStringLiteral("SELECT COALESCE(%3::text, 'nulo') FROM owner_nalvo.qmb_ahorro_det WHERE"
                                    " numero=999001 AND seccion=%1 AND orden=%2")
                         .arg(seccion)
                         .arg(orden)
                         .arg(QLatin1String(columna)));
  };
  // Salaries paid in the first quarter: the internal supplier's order,
  // whose cancellation's first voucher is of January.
  const QString sueldos = enVentana(QStringLiteral(
      "SELECT sum(importe_total) FROM owner_nalvo.qmb_caif_ordenes WHERE ejercicio=2026 AND"
      " codigo_ga_ca_ec=1110000000 AND fecha_pago BETWEEN '2026-01-01' AND '2026-03-31'"));
  const QString tasas = enVentana(QStringLiteral(
      "SELECT sum(r.importe) FROM owner_nalvo.recursos_percibidos r JOIN owner_nalvo.ingresos i USING (ejercicio,"
      " docu_tipo, docu_nro) WHERE r.ejercicio=2026 AND r.tipo=12 AND r.clase=1 AND r.tipo_rec='P' AND"
      " COALESCE(i.estado,'N')<>'A' AND i.fecha_de_registro < '2026-04-01'"));
  EXPECT_NE(sueldos, QString());
  EXPECT_EQ(valor(2, 2, "valor_i"), sueldos);
  EXPECT_EQ(valor(1, 2, "valor_i"), tasas);
  EXPECT_EQ(valor(2, 2, "valor_iii"), QStringLiteral("0.00"));
  EXPECT_EQ(valor(2, 2, "valor_v"), QStringLiteral("nulo"));
  EXPECT_EQ(enVentana(QStringLiteral("SELECT count(*) FROM owner_nalvo.qmb_ahorro_det WHERE numero=999001")),
            escalar(QStringLiteral("SELECT count(*) FROM owner_nalvo.caif_titu")));
  // Headings and results, period by period.
  const QString reglas = enVentana(QStringLiteral(
      "WITH s AS (SELECT seccion, sum(valor_i) FILTER (WHERE orden > 1) AS l, sum(valor_i) FILTER (WHERE orden = 1)"
      " AS h FROM owner_nalvo.qmb_ahorro_det WHERE numero=999001 GROUP BY seccion),"
      " h AS (SELECT seccion, h FROM s) SELECT bool_and(s.l = s.h) FILTER (WHERE s.l IS NOT NULL)"
      " AND (SELECT h FROM h WHERE seccion=3) = (SELECT h FROM h WHERE seccion=1) - (SELECT h FROM h WHERE seccion=2)"
      " AND (SELECT h FROM h WHERE seccion=8) = (SELECT h FROM h WHERE seccion=6) - (SELECT h FROM h WHERE seccion=7)"
      " FROM s"));
  EXPECT_EQ(reglas, QStringLiteral("t"));
  // Without its header a scheme is not generated.
  EXPECT_FALSE(FyG_Nalvo::EjecutarSQLSTP(QStringLiteral("owner_nalvo.QMB_GENERAR_EAIF(1, 2026, 999002, 4, 3)")));
  EXPECT_EQ(ultimoTexto(), mensaje(169).replace('@', QString::fromUtf8(" la cabecera del Esquema Ahorro - Inversión - Financiamiento")));
  EXPECT_EQ(enVentana(QStringLiteral("SELECT count(*) FROM owner_nalvo.qmb_ahorro_det WHERE numero=999002")),
            QStringLiteral("0"));
}

TEST_F(VentanaEsquema, UnEsquemaTrimestralSeGeneraCorrigeGrabaImprimeYBorra) {
  const long long siguiente = dominio().toLongLong();
  QString impreso;
  abrir<FrmEsquemaAIF>(120, [&](FrmEsquemaAIF& v) {
    EXPECT_TRUE(v.Mtb[1]->Text().isEmpty());
    EXPECT_EQ(columnas(v), QStringList{QStringLiteral("Concepto")});
    generarTrimestral(v);
    const long long provisorio = v.Numero();
    EXPECT_EQ(columnas(v), (QStringList{QStringLiteral("Concepto"), QStringLiteral("Valor Trimestre I"),
                                        QStringLiteral("Valor Trimestre II"), QStringLiteral("Valor Trimestre III"),
                                        QStringLiteral("Valor Trimestre IV"), QStringLiteral("Total Anual")}));
    EXPECT_FALSE(v.Cbo[3]->isEnabled());
    EXPECT_FALSE(v.CmdGenerar->isEnabled());
    EXPECT_TRUE(v.CmdModificarItem->isEnabled());
    // A heading cannot be corrected.
    ASSERT_TRUE(irALinea(v, 2, QStringLiteral("1")));
    pulsar(v.CmdModificarItem);
    EXPECT_EQ(ultimoTexto(), QStringLiteral("Las cabeceras no se pueden modificar"));
    // Goods of consumption, third quarter (estimated): 1000000.
    ASSERT_TRUE(irALinea(v, 3, QStringLiteral("Bienes de consumo")));
    luego<frmEsquemaAIFItems>([this](frmEsquemaAIFItems& item) {
      EXPECT_FALSE(item.Nbx[4]->isEnabled());   // period 1: actual
      EXPECT_TRUE(item.Nbx[6]->isEnabled());    // period 3: estimated
      EXPECT_FALSE(item.Nbx[8]->isVisible());   // period 5: the year has four
      item.Nbx[6]->setText(QStringLiteral("1000000"));
      pulsar(item, B::CmdGrabar);
      EXPECT_FALSE(item.isVisible()) << guion->textos().join('|').toStdString();
    });
    pulsar(v.CmdModificarItem);
    const auto enEsquema = [provisorio](int seccion, int orden) {
      return enVentana(QStringLiteral("SELECT valor_iii FROM owner_nalvo.qmb_ahorro_det WHERE ejercicio=2026 AND"
                                      " numero=%1 AND seccion=%2 AND orden=%3")
                           .arg(provisorio)
                           .arg(seccion)
                           .arg(orden));
    };
    EXPECT_EQ(enEsquema(2, 3), QStringLiteral("1000000.00"));
    EXPECT_EQ(enEsquema(2, 1), QStringLiteral("1000000.00"));
    EXPECT_EQ(enEsquema(3, 1), QStringLiteral("-1000000.00"));
    EXPECT_EQ(enEsquema(7, 1), QStringLiteral("1000000.00"));

    pulsar(v, B::CmdGrabar);
    EXPECT_EQ(v.ModoEdicion, 0);
    EXPECT_EQ(v.Numero(), siguiente);
    EXPECT_EQ(contar(provisorio), QStringLiteral("0/0"));
    EXPECT_EQ(contar(siguiente), QStringLiteral("1/31"));
    EXPECT_EQ(dominio().toLongLong(), siguiente + 1);

    // Shown again by its number: four value columns.
    mostrarNumero(v, siguiente);
    EXPECT_EQ(columnas(v).size(), 6);
    EXPECT_TRUE(v.boton(B::CmdBorrar)->isEnabled());
    vistaATexto(&impreso);
    pulsar(v, B::CmdImprimir);

    guion->respuestasMensaje.push_back(plataforma::RespSi);
    pulsar(v, B::CmdBorrar);
    EXPECT_TRUE(v.Mtb[1]->Text().isEmpty());
  });
  EXPECT_TRUE(impreso.contains(QStringLiteral("Trimestre III"))) << impreso.toStdString();
  EXPECT_TRUE(impreso.contains(QStringLiteral("Bienes de consumo")));
  EXPECT_TRUE(impreso.contains(QStringLiteral("-1.000.000,00"))) << impreso.toStdString();
  EXPECT_EQ(contar(siguiente), QStringLiteral("0/0"));
}

TEST_F(VentanaEsquema, UnAltaCanceladaNoDejaNada) {
  abrir<FrmEsquemaAIF>(120, [&](FrmEsquemaAIF& v) {
    // Without a periodicity nothing is generated.
    pulsar(v, B::CmdAgregar);
    pulsar(v.CmdGenerar);
    EXPECT_EQ(ultimoTexto(), mensaje(9008));
    const long long provisorio = v.Numero();
    elegir(v.Cbo[3], QStringLiteral("12"));
    EXPECT_EQ(v.Cbo[4]->count(), 13);
    EXPECT_EQ(controles::codigoItemCombo(*v.Cbo[4], 12), QStringLiteral("14"));
    elegir(v.Cbo[4], QStringLiteral("14"));
    pulsar(v.CmdGenerar);
    EXPECT_EQ(enVentana(QStringLiteral("SELECT count(*) FROM owner_nalvo.qmb_ahorro_det WHERE numero=%1")
                            .arg(provisorio)),
              QStringLiteral("31"));
    guion->respuestasMensaje.push_back(plataforma::RespSi);
    pulsar(v, B::CmdCancel);
    EXPECT_EQ(v.ModoEdicion, 0);
    EXPECT_EQ(enVentana(QStringLiteral("SELECT count(*) FROM owner_nalvo.qmb_ahorro_cab WHERE numero=%1")
                            .arg(provisorio)),
              QStringLiteral("0"));
    EXPECT_EQ(enVentana(QStringLiteral("SELECT count(*) FROM owner_nalvo.qmb_ahorro_det WHERE numero=%1")
                            .arg(provisorio)),
              QStringLiteral("0"));
  });
}

// Another clerk holds the numbering: the save stops at once, rolls back
// and says so; once free, the scheme entered again takes the number.
TEST_F(VentanaEsquema, UnaNumeracionOcupadaDeshaceLaGrabacion) {
  plataforma::Conexion& otro = abrirOtra(QStringLiteral("PC-PRESUPUESTO"));
  const long long siguiente = dominio().toLongLong();
  abrir<FrmEsquemaAIF>(120, [&](FrmEsquemaAIF& v) {
    generarTrimestral(v);
    const long long provisorio = v.Numero();
    ASSERT_TRUE(otro.ejecutar(
        QStringLiteral("SELECT valor FROM owner_nalvo.secuencias WHERE dominio = 'EAIF\\2026' FOR UPDATE")));
    pulsar(v, B::CmdGrabar);
    EXPECT_EQ(ultimoTexto(), QStringLiteral("Rollback")) << guion->textos().join('|').toStdString();
    EXPECT_EQ(enVentana(QStringLiteral("SELECT count(*) FROM owner_nalvo.qmb_ahorro_det WHERE numero=%1")
                            .arg(provisorio)),
              QStringLiteral("0"));
    ASSERT_TRUE(otro.ejecutar(QStringLiteral("ROLLBACK")));
    guion->respuestasMensaje.push_back(plataforma::RespSi);
    pulsar(v, B::CmdCancel);
    generarTrimestral(v);
    pulsar(v, B::CmdGrabar);
    EXPECT_EQ(v.Numero(), siguiente) << guion->textos().join('|').toStdString();
  });
  EXPECT_EQ(contar(siguiente), QStringLiteral("1/31"));
  EXPECT_EQ(dominio().toLongLong(), siguiente + 1);
}

// A scheme another clerk is modifying (its header locked) is not deleted.
TEST_F(VentanaEsquema, BorrarUnEsquemaTomadoDa59) {
  plataforma::Conexion& otro = abrirOtra(QStringLiteral("PC-PRESUPUESTO"));
  ASSERT_TRUE(otro.ejecutar(QStringLiteral(
      "SELECT * FROM owner_nalvo.qmb_ahorro_cab WHERE ejercicio = 2026 AND numero = 1 FOR UPDATE")));
  abrir<FrmEsquemaAIF>(120, [&](FrmEsquemaAIF& v) {
    mostrarNumero(v, 1);
    EXPECT_EQ(columnas(v).size(), 6);
    guion->respuestasMensaje.push_back(plataforma::RespSi);
    pulsar(v, B::CmdBorrar);
    EXPECT_EQ(ultimoTexto(), mensaje(59));
  });
  ASSERT_TRUE(otro.ejecutar(QStringLiteral("ROLLBACK")));
  EXPECT_EQ(contar(1), QStringLiteral("1/31"));
}

// A scheme just saved, then held by another clerk's "Modificar":
// "Modificar" and "Borrar" here are refused (59) and each leaves the window
// as it was before the attempt, the scheme on the screen as it stands with
// its buttons, the focus on its number; the deletion's question names it.
TEST_F(VentanaEsquema, ModificarYBorrarRechazadosDejanElEsquemaALaVista) {
  const long long numero = dominio().toLongLong();
  plataforma::Conexion& otro = abrirOtra(QStringLiteral("PC-PRESUPUESTO"));
  const auto vista = [](FrmEsquemaAIF& v) {
    QStringList r{v.windowTitle(), v.Mtb[1]->Text(), v.Cbo[3]->currentText(), columnas(v).join(','),
                  QString::number(v.Grilla()->model() ? v.Grilla()->model()->rowCount() : 0)};
    for (B b : {B::CmdAgregar, B::CmdModificar, B::CmdBorrar, B::CmdConsultar, B::CmdCerrar})
      r << v.boton(b)->objectName() + (v.boton(b)->isEnabled() ? "+" : "-");
    r << v.CmdDetalleItem->objectName() + (v.CmdDetalleItem->isEnabled() ? "+" : "-");
    return r;
  };
  abrir<FrmEsquemaAIF>(120, [&](FrmEsquemaAIF& v) {
    generarTrimestral(v);
    pulsar(v, B::CmdGrabar);
    ASSERT_EQ(v.Numero(), numero) << guion->textos().join('|').toStdString();
    v.activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&v] { return QApplication::activeWindow() == &v; }));
    const auto focoEnElNumero = [&v] {
      QWidget* f = QApplication::focusWidget();
      return f && (f == v.Mtb[1] || v.Mtb[1]->isAncestorOf(f));
    };
    v.Mtb[1]->setFocus();
    const QStringList antes = vista(v);
    ASSERT_EQ(antes.mid(1, 2), (QStringList{QString::number(numero), QStringLiteral("Trimestral")}));
    ASSERT_TRUE(v.boton(B::CmdModificar)->isEnabled());
    ASSERT_TRUE(otro.ejecutar(QStringLiteral("SELECT 1 FROM owner_nalvo.qmb_ahorro_cab WHERE ejercicio = 2026 AND"
                                             " numero = %1 FOR NO KEY UPDATE")
                                  .arg(numero)));
    guion->registros.clear();
    pulsar(v, B::CmdModificar);
    EXPECT_EQ(guion->textos(), QStringList{mensaje(59)});
    EXPECT_EQ(v.ModoEdicion, 0);
    EXPECT_EQ(vista(v), antes);
    EXPECT_TRUE(focoEnElNumero());

    guion->respuestasMensaje.push_back(plataforma::RespSi);
    pulsar(v, B::CmdBorrar);
    EXPECT_EQ(guion->textos(),
              (QStringList{mensaje(59), mensaje(743).replace('@', QStringLiteral("el esquema %1").arg(numero)),
                           mensaje(59)}));
    EXPECT_EQ(vista(v), antes);
    EXPECT_TRUE(focoEnElNumero());
  });
  ASSERT_TRUE(otro.ejecutar(QStringLiteral("ROLLBACK")));
  EXPECT_EQ(contar(numero), QStringLiteral("1/31"));
}

}  // namespace
}  // namespace pruebas
