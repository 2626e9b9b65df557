// Saving income documents through the rules the windows call, on the demo:
// a new DIN numbered from its domain and moved with its lines, clearing
// line and observation, registered and committed; a regularising DIN; a
// modification; a collection receipt under its lock row, with a typed
// number already used and one free; and the failures that stop or undo a
// save.

#include "BaseIngresos.h"

#include "treasury/income/AnulacionIngresos.h"

using namespace Ingresos;

namespace {

class GrabacionIngresos : public pruebas::BaseIngresos {};

TEST_F(GrabacionIngresos, UnDINNuevoTomaElProximoNumeroSeMueveConSusLineasSeRegistraYSeConfirma) {
  pruebas::GuionInteraccion guion;
  const long long numero = proximoDIN();
  const long long orden = documentoProvisorio("DIN", {"1200.00", "300.50"});
  const Grabacion g = GrabarDIN(pedido("DIN", -1, orden, true, "Cobro de la kermesse"));
  ASSERT_EQ(g.resultado, ResultadoGrabacion::Grabada) << guion->textos().join('|').toStdString();
  EXPECT_EQ(g.numero, numero);
  EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join('|').toStdString();

  // Seen by the other workstation: committed, under the final number only.
  const QString n = QString::number(numero);
  EXPECT_EQ(valor("SELECT nro_orden || '|' || contribuyente FROM owner_nalvo.ingresos WHERE ejercicio=2026 AND "
                  "docu_tipo='DIN' AND docu_nro=" + n, otra.get()),
            QString::number(orden) + "|Ventanilla 2");
  EXPECT_EQ(valor("SELECT count(*) FROM owner_nalvo.ingresos WHERE docu_nro=-1", otra.get()), "0");
  EXPECT_EQ(valor("SELECT count(*) || '|' || sum(importe) FROM owner_nalvo.recursos_percibidos WHERE ejercicio=2026 "
                  "AND docu_tipo='DIN' AND docu_nro=" + n, otra.get()),
            "2|1500.50");
  EXPECT_EQ(valor("SELECT string_agg(importe::text, ',') FROM owner_nalvo.qmb_clering_comp WHERE ejercicio=2026 AND "
                  "docu_nro_ing=" + QString::number(orden), otra.get()),
            "1500.50");
  EXPECT_EQ(valor("SELECT observaciones FROM owner_nalvo.qmb_ingresos_obse WHERE ejercicio=2026 AND docu_tipo='DIN' "
                  "AND docu_nro=" + n, otra.get()),
            "Cobro de la kermesse");
  // Registered: the cash against the resource's revenue account.
  EXPECT_EQ(netos("DIN", numero), "111100000|1500.50 / 411110004|-1500.50");
  // The domain moved on: the next DIN takes the next number.
  EXPECT_EQ(proximoDIN(), numero + 1);

  // Without an observation, no row; with a quote, the text as typed.
  const long long orden2 = documentoProvisorio("DIN", {"10.00"});
  ASSERT_EQ(GrabarDIN(pedido("DIN", -1, orden2, true)).resultado, ResultadoGrabacion::Grabada);
  EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM owner_nalvo.qmb_ingresos_obse WHERE ejercicio=2026 AND "
                                 "docu_tipo='DIN' AND docu_nro=%1").arg(numero + 1)),
            "0");
}

// A modification keeps its number, registers only the difference, and
// writes, replaces or removes the observation to match the text.
TEST_F(GrabacionIngresos, UnaModificacionConservaElNumeroYSuObservacionSigueAlTexto) {
  pruebas::GuionInteraccion guion;
  const long long orden = documentoProvisorio("DIN", {"800.00"});
  const long long numero = GrabarDIN(pedido("DIN", -1, orden, true)).numero;
  ASSERT_GT(numero, 0);
  const long long dominio = proximoDIN();
  const QString obs = QStringLiteral("SELECT coalesce(max(observaciones), '-') FROM owner_nalvo.qmb_ingresos_obse WHERE "
                                     "ejercicio=2026 AND docu_tipo='DIN' AND docu_nro=%1").arg(numero);
  const struct {
    const char* texto;
    const char* importe;
    const char* guardada;
  } casos[] = {
      {"Sin recibo de la O'Higgins", "850.00", "Sin recibo de la O'Higgins"},  // inserted
      {"Con recibo", "850.00", "Con recibo"},                                  // updated
      {"", "900.00", "-"},                                                     // deleted
      {"", "900.00", "-"},                                                     // nothing to delete
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    sql(QStringLiteral("UPDATE owner_nalvo.recursos_percibidos SET importe=%1 WHERE ejercicio=2026 AND docu_tipo='DIN' "
                       "AND docu_nro=%2").arg(QString::fromLatin1(c.importe)).arg(numero));
    const Grabacion g = GrabarDIN(pedido("DIN", numero, orden, false, QString::fromUtf8(c.texto)));
    ASSERT_EQ(g.resultado, ResultadoGrabacion::Grabada) << guion->textos().join('|').toStdString();
    EXPECT_EQ(g.numero, numero);
    EXPECT_EQ(valor(obs, otra.get()), QString::fromUtf8(c.guardada));
    EXPECT_EQ(netos("DIN", numero), QStringLiteral("111100000|%1 / 411110004|-%1").arg(QString::fromLatin1(c.importe)));
  }
  EXPECT_EQ(proximoDIN(), dominio);
  EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join('|').toStdString();
}

// The regularised document's checks, the copy of its lines negated, and the
// save that marks it.
TEST_F(GrabacionIngresos, UnDINRegularizadorCopiaLasLineasNegadasYMarcaAlRegularizado) {
  const ClaveIngreso redo1000{2026, "REDO", 1000}, redo1001{2026, "REDO", 1001};
  const ClaveIngreso redo1002{2026, "REDO", 1002}, redo1003{2026, "REDO", 1003};
  {
    // Annulled or already regularised documents are refused; a document
    // whose clearing lines are not all confirmed too.
    pruebas::GuionInteraccion guion;
    QString estado, tipo;
    EXPECT_TRUE(DocumentoAnuladoORegularizado(redo1003, estado, tipo));
    EXPECT_EQ(estado, "A");
    EXPECT_FALSE(DocumentoAnuladoORegularizado(redo1002, estado, tipo));
    EXPECT_FALSE(ClearingsConfirmadosParaRegularizar(redo1002, tipo, true));
    EXPECT_TRUE(ClearingsConfirmadosParaRegularizar(redo1001, QString(), true));
    EXPECT_TRUE(ClearingsConfirmadosParaRegularizar(redo1001, "R", false));
    EXPECT_EQ(guion->textos(), (QStringList{QString::fromUtf8("El documento está anulado"),
                                            "Faltan confirmar clearings para regularizar el documento"}));
  }
  pruebas::GuionInteraccion guion;
  const long long numero = proximoDIN();
  const long long orden = documentoProvisorio("DIN", {}, "R");
  ASSERT_EQ(CopiarRecursosNegados(redo1000, {2026, "DIN", -1}), 2);
  EXPECT_EQ(filas("SELECT nro_orden, docu_tipo, tipo, clase, concepto, subconcepto, forma_de_pago, clearing, importe, "
                  "estado_recurso, origen_tipo, origen_nro, tipo_rec FROM owner_nalvo.recursos_percibidos WHERE "
                  "ejercicio=2026 AND docu_nro=-1 ORDER BY nro_orden"),
            "1|DIN|12|1|1|1|5|SC|-9800.00|N|||P / 2|DIN|12|1|3|1|5|SC|-12350.00|N|||P");
  // A document without lines copies nothing and goes on.
  EXPECT_EQ(CopiarRecursosNegados({2026, "DIN", 424242}, {2026, "DIN", -1}), 0);

  PedidoGrabacion p = pedido("DIN", -1, orden, true);
  p.regulado = redo1000;
  const Grabacion g = GrabarDIN(p);
  ASSERT_EQ(g.resultado, ResultadoGrabacion::Grabada) << guion->textos().join('|').toStdString();
  EXPECT_EQ(valor("SELECT estado || '|' || docu_tipo_regulador || '|' || docu_nro_regulador FROM owner_nalvo.ingresos "
                  "WHERE ejercicio=2026 AND docu_tipo='REDO' AND docu_nro=1000", otra.get()),
            "R|DIN|" + QString::number(numero));
  // The regularised document keeps its lines; the regularising one reverses them.
  EXPECT_EQ(valor("SELECT sum(importe) FROM owner_nalvo.recursos_percibidos WHERE ejercicio=2026 AND docu_tipo='REDO' "
                  "AND docu_nro=1000"),
            "22150.00");
  EXPECT_EQ(netos("DIN", numero), "111100000|-22150.00 / 411110001|9800.00 / 411110004|12350.00");

  // The same document cannot be marked twice.
  const long long otro = documentoProvisorio("DIN", {}, "R");
  ASSERT_EQ(CopiarRecursosNegados(redo1000, {2026, "DIN", -1}), 2);
  PedidoGrabacion segundo = pedido("DIN", -1, otro, true);
  segundo.regulado = redo1000;
  EXPECT_EQ(GrabarDIN(segundo).resultado, ResultadoGrabacion::Deshecha);
  EXPECT_TRUE(guion->textos().contains("No se puede actualizar el estado del documento a regularizar"));
  EXPECT_EQ(valor("SELECT count(*) FROM owner_nalvo.ingresos WHERE ejercicio=2026 AND tipo_de_ingreso='R'"), "2");
  EXPECT_EQ(proximoDIN(), numero + 1);
}

// A busy domain gives no number: the save stops with the edit intact and
// succeeds once the other user's save ended. A failed re-keying undoes the
// whole edit.
TEST_F(GrabacionIngresos, SinNumeroElDINNoSeGrabaYUnFalloDeshaceLaEdicion) {
  pruebas::GuionInteraccion fuera;
  const long long numero = proximoDIN();
  const long long orden = documentoProvisorio("DIN", {"75.00"});
  sql("SELECT valor FROM owner_nalvo.secuencias WHERE dominio='QMB\\DIN\\2026' FOR UPDATE", otra.get());
  {
    pruebas::GuionInteraccion guion;
    const Grabacion g = GrabarDIN(pedido("DIN", -1, orden, true));
    EXPECT_EQ(g.resultado, ResultadoGrabacion::Detenida);
    EXPECT_FALSE(g.maestroFallido);
    EXPECT_TRUE(unMensaje(guion->textos(), kOcupado)) << guion->textos().join('|').toStdString();
    EXPECT_EQ(valor("SELECT count(*) FROM owner_nalvo.recursos_percibidos WHERE docu_nro=-1"), "1");
    EXPECT_EQ(valor("SELECT count(*) FROM owner_nalvo.ingresos WHERE ejercicio=2026 AND docu_tipo='DIN' AND docu_nro=-1"),
              "1");
  }
  sql("ROLLBACK", otra.get());
  {
    pruebas::GuionInteraccion guion;
    const Grabacion g = GrabarDIN(pedido("DIN", -1, orden, true));
    EXPECT_EQ(g.resultado, ResultadoGrabacion::Grabada) << guion->textos().join('|').toStdString();
    EXPECT_EQ(g.numero, numero);
  }
  {
    // The master update refused: nothing undone, the user may save again.
    pruebas::GuionInteraccion guion;
    const long long orden2 = documentoProvisorio("DIN", {"20.00"});
    PedidoGrabacion p = pedido("DIN", -1, orden2, true);
    p.actualizarMaestro = [] { return false; };
    const Grabacion g = GrabarDIN(p);
    EXPECT_EQ(g.resultado, ResultadoGrabacion::Detenida);
    EXPECT_TRUE(g.maestroFallido);
    EXPECT_EQ(valor("SELECT count(*) FROM owner_nalvo.ingresos WHERE docu_nro=-1"), "1");
    // A re-keying that cannot run rolls everything back.
    p = pedido("DIN", -1, orden2, true);
    p.camposMaestro.clear();
    EXPECT_EQ(GrabarDIN(p).resultado, ResultadoGrabacion::Deshecha);
    EXPECT_EQ(valor("SELECT count(*) FROM owner_nalvo.ingresos WHERE docu_nro=-1"), "0");
    EXPECT_EQ(proximoDIN(), numero + 1);
  }
}

// A collection receipt is saved under the lock row with the number typed:
// a number in use is refused back to the savepoint, a free one is taken
// with the catalogue imported into it; another user's save holds it off.
TEST_F(GrabacionIngresos, UnREDOConNumeroTipeadoSeGrabaBajoLaFilaDeBloqueo) {
  pruebas::GuionInteraccion fuera;
  const long long orden = documentoProvisorio("REDO", {});
  ASSERT_TRUE(FyG_Nalvo::EjecutarSQLSTP(Func_NalvoOwner::CalificarConOwner("QMB_IMPORTAR_INGRESO(2026,2,'REDO',-1)")));
  PedidoGrabacion p = pedido("REDO", -1, orden, true, "Catálogo del 2 de febrero");
  {
    // Another workstation is saving a collection receipt.
    sql("SELECT codigo FROM owner_nalvo.semaforo WHERE codigo='QMB_INGRESOS_REDO' FOR UPDATE", otra.get());
    pruebas::GuionInteraccion guion;
    p.nroTipeado = 1006;
    EXPECT_EQ(GrabarREDO(p).resultado, ResultadoGrabacion::Detenida);
    EXPECT_TRUE(unMensaje(guion->textos(), kOcupado)) << guion->textos().join('|').toStdString();
    sql("ROLLBACK", otra.get());
  }
  {
    pruebas::GuionInteraccion guion;
    SeguimientoSQL = true;
    p.nroTipeado = 1000;
    EXPECT_EQ(GrabarREDO(p).resultado, ResultadoGrabacion::NumeroUsado);
    SeguimientoSQL = false;
    EXPECT_TRUE(unMensaje(guion->textos(), "Ya existe un registro con los mismos datos.")) << guion->textos().join('|').toStdString();
    EXPECT_TRUE(ConsultaSeguimiento().contains("docu_nro='1000'")) << ConsultaSeguimiento().toStdString();
    // Back to the savepoint: the lock row is free, the provisional document stays.
    EXPECT_EQ(valor("SELECT codigo FROM owner_nalvo.semaforo WHERE codigo='QMB_INGRESOS_REDO' FOR UPDATE NOWAIT",
                    otra.get()),
              "QMB_INGRESOS_REDO");
    sql("ROLLBACK", otra.get());
    EXPECT_EQ(valor("SELECT count(*) FROM owner_nalvo.recursos_percibidos WHERE docu_tipo='REDO' AND docu_nro=-1"), "2");
  }
  pruebas::GuionInteraccion guion;
  p.nroTipeado = 1006;
  const Grabacion g = GrabarREDO(p);
  ASSERT_EQ(g.resultado, ResultadoGrabacion::Grabada) << guion->textos().join('|').toStdString();
  EXPECT_EQ(g.numero, 1006);
  EXPECT_EQ(valor("SELECT count(*) || '|' || sum(importe) FROM owner_nalvo.recursos_percibidos WHERE ejercicio=2026 "
                  "AND docu_tipo='REDO' AND docu_nro=1006", otra.get()),
            "2|1037990.25");
  EXPECT_EQ(valor("SELECT docu_nro FROM owner_nalvo.qmb_ingresos_catalogo WHERE nro_cat=2", otra.get()), "1006");
  EXPECT_EQ(valor("SELECT observaciones FROM owner_nalvo.qmb_ingresos_obse WHERE docu_tipo='REDO' AND docu_nro=1006",
                  otra.get()),
            QString::fromUtf8("Catálogo del 2 de febrero"));
  EXPECT_EQ(netos("REDO", 1006), "111100000|1037990.25 / 411110001|-933120.00 / 411110003|-104870.25");

  // A failure after the lock undoes the whole edit and says so.
  pruebas::GuionInteraccion otroGuion;
  const long long orden2 = documentoProvisorio("REDO", {"5.00"});
  PedidoGrabacion q = pedido("REDO", -1, orden2, true);
  q.nroTipeado = 1007;
  q.camposMaestro.clear();
  EXPECT_EQ(GrabarREDO(q).resultado, ResultadoGrabacion::Deshecha);
  EXPECT_EQ(otroGuion->textos().last(), "Rollback en Ingresos");
  EXPECT_EQ(valor("SELECT count(*) FROM owner_nalvo.ingresos WHERE docu_nro IN (-1, 1007)"), "0");
}

}  // namespace
