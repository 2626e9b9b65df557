// The deposits window (task 165) worked as a clerk does on the demo: a
// deposit shown by its key, the key of a transfer deposit explained, a new
// deposit entered section by section with its number checks and its
// account checked against the clearing's currency, its items taken in the
// picker (one, then "Todo"), reduced in the amount editor, saved, printed,
// confirmed with its entry and deleted; the pending lines printed; and the
// deposits listing of task 198.

#include "income/VentanaDepositos.h"

#include "platform_informes/ApoyoInformes.h"
#include "reports/Func_NalvoImpresion.h"
#include "treasury/common/frmFiltroDepositos.h"
#include "treasury/income/FrmFiltroListadoDepositos.h"
#include "treasury/income/frmOrigenes_IngresoItems.h"
#include "treasury/income/frmOrigenes_de_IngresoClearing.h"
#include "treasury/income/frmOrigenes_de_ingresoModifImporteClearing.h"

#include <QCheckBox>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace pruebas {
namespace {

using B = BotonEstandar;
using V = frmOrigenes_de_IngresoClearing;

TEST_F(VentanaDepositos, MuestraUnDepositoPorSuClaveYExplicaLasClavesAjenas) {
  abrirDepositos([&](V& v) {
    EXPECT_EQ(v.windowTitle().contains(QString::fromUtf8("Orígenes de Ingreso")), true);
    EXPECT_FALSE(items(v.Cbo[1]).join('|').contains(QString::fromUtf8("Movimiento en Cuenta Transitoria")));
    mostrarDeposito(v, "BD", "4");
    EXPECT_EQ(v.estadoMostrado(), "A");
    EXPECT_EQ(v.Ctb[10]->Text(), "24");
    EXPECT_EQ(filas(v.Grilla()), 1);
    EXPECT_EQ(v.LblNbx->text(),
              total("SELECT sum(importe) FROM owner_nalvo.qmb_clering_comp WHERE origen_tipo='BD' AND origen_nro=4"));
    EXPECT_TRUE(activo(v.boton(B::CmdModificar)));
    EXPECT_TRUE(activo(v.boton(B::CmdConfirmar)));
    EXPECT_TRUE(activo(v.boton(B::CmdBorrar)));
    // A confirmed deposit offers neither modify, delete nor confirm.
    mostrarDeposito(v, "BD", "1");
    EXPECT_EQ(v.estadoMostrado(), "C");
    for (B b : {B::CmdModificar, B::CmdBorrar, B::CmdConfirmar}) EXPECT_FALSE(activo(v.boton(b)));
    // A transfer deposit's key: message 9000 names what uses it.
    const QString dt = escalar("SELECT origen_nro_dep FROM owner_nalvo.comprobantes_tran WHERE origen_tipo_dep='DT' "
                               "AND origen_nro_dep IS NOT NULL LIMIT 1");
    if (dt != QLatin1String("<sin filas>")) {
      const qsizetype antes = guion->textos().size();
      mostrarDeposito(v, "DT", dt);
      ASSERT_GT(guion->textos().size(), antes);
      EXPECT_TRUE(guion->textos().last().contains(QString::fromUtf8("una Transferencia Bancaria")))
          << guion->textos().join('|').toStdString();
    }
  });
  EXPECT_FALSE(guion->textos().join('|').contains(mensaje(139)));
}

TEST_F(VentanaDepositos, UnDepositoNuevoSeEntraSeGrabaSeConfirmaYSeBorra) {
  const QString sugerido = QString::number(
      escalar("SELECT valor FROM owner_nalvo.secuencias WHERE dominio='BD\\2026'").toLongLong() + 1);
  const long long depositosAntes = escalar("SELECT count(*) FROM owner_nalvo.origenes_de_ingreso").toLongLong();
  const QString pendienteAntes = total(pendientesSC());
  abrirDepositos([&](V& v) {
    pulsar(v.boton(B::CmdAgregar));
    ASSERT_TRUE(v.cl->IsAgregando()) << guion->textos().join('|').toStdString();
    EXPECT_EQ(v.codigoTipo(), "BD");
    EXPECT_EQ(v.estadoMostrado(), "A");
    EXPECT_EQ(v.Dtb[9]->Value(), QDate::fromString(escalar("SELECT current_date"), Qt::ISODate));
    EXPECT_EQ(v.MtbTapa->Text(), sugerido);

    // Number 0, then a number in use: refused, nothing written.
    escribirYEnter(v.MtbTapa, "0");
    EXPECT_TRUE(guion->textos().last().contains(QString::fromUtf8("Nº"))) << guion->textos().join('|').toStdString();
    escribirYEnter(v.MtbTapa, "1");
    EXPECT_TRUE(guion->textos().last().startsWith(mensaje(1).left(12))) << guion->textos().join('|').toStdString();
    escribirYEnter(v.MtbTapa, sugerido);
    EXPECT_TRUE(v.Ctb[10]->isEnabled());

    // Patacones and a peso account: the currencies differ, refused.
    v.Ctb[10]->setText("PAT");
    v.EntradaEnSeccion(1, true, true, true);
    escribirYEnter(v.Mtb[4], "111210001");
    EXPECT_TRUE(guion->textos().last().startsWith(QString::fromUtf8("La cuenta no es válida")));
    EXPECT_TRUE(v.Mtb[12]->Text().isEmpty());
    // The same account with "Sin Clearing": its bank data come with it.
    v.HabilitarSeccion(1, true, false, false);
    v.Ctb[10]->setText("SC");
    v.EntradaEnSeccion(1, true, true, true);
    escribirYEnter(v.Mtb[4], "111210001");
    EXPECT_EQ(v.Ctb[6]->Text(), "011");
    EXPECT_FALSE(v.Mtb[12]->Text().isEmpty());
    ASSERT_TRUE(activo(v.CmdAgregarItem));
    EXPECT_EQ(escalar("SELECT count(*) FROM owner_nalvo.origenes_de_ingreso").toLongLong(), depositosAntes);

    // The picker: the pending lines of "SC" only; one taken, then the rest.
    // The list, count and total left by a take are those reading the lines
    // again would show.
    dialogo<frmOrigenes_IngresoItems>([&](frmOrigenes_IngresoItems& p) {
      EXPECT_EQ(p.LblNbx->text(), pendienteAntes);
      const int antes = filas(p.Grilla());
      ASSERT_GT(antes, 1);
      EXPECT_EQ(p.lblLabels0->text(), QStringLiteral("Item 1 de %1").arg(antes));
      pulsar(p.boton(B::CmdSiguiente));
      QStringList quedan;
      for (int f = 0; f < antes; ++f)
        if (f != 1) quedan << celda(p.Grilla(), f, 2) + '/' + celda(p.Grilla(), f, 4);
      pulsar(p.boton(B::CmdGrabar));
      EXPECT_EQ(filas(p.Grilla()), antes - 1);
      QStringList lista;
      for (int f = 0; f < filas(p.Grilla()); ++f) lista << celda(p.Grilla(), f, 2) + '/' + celda(p.Grilla(), f, 4);
      EXPECT_EQ(lista, quedan);
      EXPECT_EQ(p.LblNbx->text(), enLaSesion(pendientesSC()));
      EXPECT_EQ(p.lblLabels0->text(), QStringLiteral("Item %1 de %2").arg(std::min(2, antes - 1)).arg(antes - 1));
      EXPECT_EQ(filas(v.Grilla()), 1);
      pulsar(p.cmdSeleccionarTodo);
    });
    pulsar(v.CmdAgregarItem);
    EXPECT_EQ(v.LblNbx->text(), pendienteAntes);
    EXPECT_EQ(enLaSesion(pendientesSC()), "0.00");

    // The first item reduced by 10.00: the rest goes back to the pending lines.
    v.Grilla()->setCurrentIndex(v.Grilla()->model()->index(0, 0));
    const plataforma::Decimal diez = plataforma::Decimal::desdeTextoOCero("10");
    dialogo<frmOrigenes_de_ingresoModifImporteClearing>([&](frmOrigenes_de_ingresoModifImporteClearing& e) {
      const plataforma::Decimal anterior = e.Nbx4->Value();
      e.Nbx4->setValue(anterior - diez);
      pulsar(e.boton(B::CmdGrabar));
    });
    pulsar(v.CmdModificarItem);
    EXPECT_EQ(enLaSesion(pendientesSC()), "10.00");

    // Saved under the suggested number: header and items committed.
    pulsar(v.boton(B::CmdGrabar));
    EXPECT_TRUE(v.cl->IsBuscando()) << guion->textos().join('|').toStdString();
    EXPECT_EQ(v.Mtb[2]->Text(), sugerido);
  });
  const QString clave = "ejercicio=2026 AND origen_tipo='BD' AND origen_nro=" + sugerido;
  EXPECT_EQ(escalar("SELECT estado_origen || cuenta || banco || clearing FROM owner_nalvo.origenes_de_ingreso WHERE " +
                    clave),
            "A111210001011SC");
  EXPECT_EQ(escalar("SELECT count(*) FROM owner_nalvo.origenes_de_ingreso WHERE origen_nro >= 999000000"), "0");
  EXPECT_EQ(escalar("SELECT valor FROM owner_nalvo.secuencias WHERE dominio='BD\\2026'"), sugerido);
  const QString sumaItems = "SELECT sum(importe) FROM owner_nalvo.qmb_clering_comp WHERE " + clave;
  EXPECT_EQ(plataforma::Decimal::desdeTextoOCero(escalar(sumaItems)) + plataforma::Decimal::desdeTextoOCero("10"),
            plataforma::Decimal::desdeTextoOCero(QString(pendienteAntes).remove(',')));

  // Printed, confirmed with its entry, then a second deposit deleted.
  QString impreso;
  abrirDepositos([&](V& v) {
    mostrarDeposito(v, "BD", sugerido);
    guardarVista("deposito", impreso);
    pulsar(v.boton(B::CmdImprimir));
    guion->respuestasMensaje.push_back(plataforma::RespSi);
    // Alt+C, as the button's tooltip says.
    QWidget* foco = v.focusWidget() ? v.focusWidget() : &v;
    QTest::keyClick(foco, Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(guion->textos().last().startsWith(QString::fromUtf8("Se generó el asiento contable")))
        << guion->textos().join('|').toStdString();
    EXPECT_EQ(v.estadoMostrado(), "C");
    EXPECT_FALSE(activo(v.boton(B::CmdConfirmar)));
  });
  EXPECT_TRUE(QRegularExpression(QString::fromUtf8("Total del depósito\\s+") +
                                 QRegularExpression::escape(importe(sumaItems)))
                  .match(impreso)
                  .hasMatch())
      << impreso.toStdString();
  EXPECT_EQ(escalar("SELECT count(*) FROM owner_nalvo.qmb_clering_comp WHERE " + clave + " AND estado<>'C'"), "0");
  EXPECT_EQ(escalar("SELECT count(*) || '/' || sum(importe_debe) || '/' || sum(importe_haber) FROM "
                    "owner_nalvo.asientos_reng WHERE tipo_ref='BD' AND nro_ref='" + sugerido + "'"),
            "2/" + escalar(sumaItems) + "/" + escalar(sumaItems));

  // BD 4 deleted: its item goes back to the pending lines with no origin.
  abrirDepositos([&](V& v) {
    mostrarDeposito(v, "BD", "4");
    guion->respuestasMensaje.push_back(plataforma::RespSi);
    pulsar(v.boton(B::CmdBorrar));
  });
  EXPECT_EQ(escalar("SELECT count(*) FROM owner_nalvo.origenes_de_ingreso WHERE origen_tipo='BD' AND origen_nro=4"), "0");
  EXPECT_EQ(escalar("SELECT count(*) FROM owner_nalvo.qmb_clering_comp WHERE origen_tipo='BD' AND origen_nro=4"), "0");
  EXPECT_EQ(escalar("SELECT count(*) FROM owner_nalvo.qmb_clering_comp WHERE clering='24' AND importe=18600 AND "
                    "estado='N' AND origen_tipo IS NULL AND origen_nro IS NULL"),
            "1");
}

TEST_F(VentanaDepositos, CancelarUnDepositoNuevoNoDejaFilas) {
  const QString pendiente = total(pendientesSC());
  const QString depositos = escalar("SELECT count(*) FROM owner_nalvo.origenes_de_ingreso");
  abrirDepositos([&](V& v) {
    pulsar(v.boton(B::CmdAgregar));
    escribirYEnter(v.MtbTapa, v.MtbTapa->Text());
    v.Ctb[10]->setText("SC");
    v.EntradaEnSeccion(1, true, true, true);
    escribirYEnter(v.Mtb[4], "111210001");
    dialogo<frmOrigenes_IngresoItems>([&](frmOrigenes_IngresoItems& p) { pulsar(p.cmdSeleccionarTodo); });
    pulsar(v.CmdAgregarItem);
    EXPECT_EQ(v.LblNbx->text(), pendiente);
    guion->respuestasMensaje.push_back(plataforma::RespSi);
    pulsar(v.boton(B::CmdCancel));
    EXPECT_TRUE(v.cl->IsBuscando());
  });
  EXPECT_EQ(escalar("SELECT count(*) FROM owner_nalvo.origenes_de_ingreso"), depositos);
  EXPECT_EQ(total(pendientesSC()), pendiente);
}

TEST_F(VentanaDepositos, VerTodosImprimeLosIngresosSinDepositar) {
  QString impreso;
  abrirDepositos([&](V& v) {
    dialogo<frmOrigenes_IngresoItems>([&](frmOrigenes_IngresoItems& p) {
      EXPECT_FALSE(p.cmdSeleccionarTodo->isVisible());
      EXPECT_TRUE(p.boton(B::CmdImprimir)->isVisible());
      guardarVista("sin_depositar", impreso);
      pulsar(p.boton(B::CmdImprimir));
      pulsar(p.boton(B::CmdCancel));
    });
    pulsar(v.CmdVerTodos);
  });
  const QString suma = importe(
      "SELECT sum(c.importe) FROM owner_nalvo.qmb_clering_comp c JOIN owner_nalvo.ingresos i ON "
      "i.ejercicio=c.ejercicio AND i.nro_orden=c.docu_nro_ing WHERE c.ejercicio=2026 AND c.estado='N' AND "
      "coalesce(i.estado,'N')='N' AND (i.tipo_de_ingreso IN ('N','D') OR i.docu_tipo IN ('ORGP','ORGE'))");
  EXPECT_TRUE(QRegularExpression("Total sin depositar\\s+" + QRegularExpression::escape(suma)).match(impreso).hasMatch())
      << suma.toStdString() << "\n" << impreso.toStdString();
}

TEST_F(VentanaDepositos, ElFiltroDeLaBusquedaCuentaLosDepositosDeLaTarea) {
  frmFiltroDepositos f;
  // The year row is ticked on the working year and locked.
  EXPECT_TRUE(f.Check[0]->isChecked());
  EXPECT_FALSE(f.Check[0]->isEnabled());
  EXPECT_EQ(f.MtbDesde[0]->Text(), "2026");
  EXPECT_EQ(items(f.CboDesde5), (QStringList{"A confirmar", "Confirmado"}));
  const QString bd = f.ArmarFiltro() + " AND v.origen_tipo = 'BD'";
  f.sTareaInterno = "DEPOSITOS";
  EXPECT_TRUE(f.ExistenRegistros(bd));
  // Deposits of income are no deposits of retention vouchers.
  f.sTareaInterno = "DEPOSITOS_REIM";
  EXPECT_FALSE(f.ExistenRegistros(bd));
  // The lookup's view, a deposit at a time, says what the deposits' view
  // adds up: the same deposits, amounts and kinds.
  EXPECT_EQ(escalar("SELECT count(*) FROM owner_nalvo.qmb_vis_depositos d FULL JOIN "
                    "owner_nalvo.qmb_vis_depositos_busqueda b USING (ejercicio, origen_tipo, origen_nro) WHERE "
                    "d.monto_dep IS DISTINCT FROM b.monto_dep OR d.operacion IS DISTINCT FROM b.operacion OR "
                    "d.cuenta IS DISTINCT FROM b.cuenta"),
            "0");
}

TEST_F(VentanaDepositos, ElListadoDeDepositosFiltraPorDocumentosYExclusiones) {
  // The condition outside the rows, decided from values alone.
  ListadoDepositos::Opciones o;
  o.incluyeReim = false;
  o.numeros = std::pair{9LL, 10LL};
  const QString c = ListadoDepositos::CondicionesListado(o, "owner_nalvo.qmb_vis_depositos_detallada");
  EXPECT_TRUE(c.startsWith(" AND docu_tipo <> 'REIM' AND EXISTS")) << c.toStdString();
  EXPECT_TRUE(c.contains("S.docu_nro BETWEEN 9 AND 10")) << c.toStdString();
  o.porRegistro = false;
  EXPECT_TRUE(ListadoDepositos::ConsultaOrdenada("SELECT 1", o).endsWith("ORDER BY fecha, origen_tipo, origen_nro"));

  // Task 198: two document numbers with retentions left out; the report's
  // total is the view's sum under the same conditions.
  const long long n = escalar("SELECT min(docu_nro) FROM owner_nalvo.qmb_vis_depositos_detallada WHERE "
                              "docu_tipo IN ('DIN','REDO')").toLongLong();
  ASSERT_GT(n, 0);
  const QString desde = QString::number(n), hasta = QString::number(n + 1);
  QString impreso;
  QString condicion, vista;
  guion->guionesModales.push_back(DialogoGuionado<FrmFiltroListadoDepositos>(
      [&](FrmFiltroListadoDepositos& f) {
        f.Check[1]->setChecked(false);
        f.CheckDep[11]->setChecked(false);
        f.CheckDep[8]->setChecked(true);
        f.MtbDesde8->setText(desde);
        f.MtbHasta8->setText(hasta);
        pulsar(f.findChild<QPushButton*>("CmdAceptar"));
        condicion = f.sSQLWhereFiltroConsulta;
        vista = f.sNomTablaPrincipal;
      },
      AlTerminar::Dejar));
  guardarVista("listado", impreso);
  Despachador::Despachar(198);
  ASSERT_FALSE(condicion.isEmpty()) << guion->textos().join('|').toStdString();
  ASSERT_FALSE(impreso.isEmpty()) << guion->textos().join('|').toStdString() << " "
                                  << Func_NalvoImpresion::TextoErrorReporte().toStdString();
  EXPECT_TRUE(condicion.contains("BETWEEN " + desde + " AND " + hasta)) << condicion.toStdString();
  const QString suma = importe("SELECT sum(monto_dep) FROM " + vista + " WHERE " + condicion);
  EXPECT_TRUE(QRegularExpression("Total general\\s+" + QRegularExpression::escape(suma)).match(impreso).hasMatch())
      << suma.toStdString() << "\n" << condicion.toStdString() << "\n" << impreso.toStdString();
  const QString primero = escalar("SELECT docu_tipo || ' ' || docu_nro FROM owner_nalvo.qmb_vis_depositos_detallada "
                                  "WHERE docu_nro=" + desde + " AND docu_tipo IN ('DIN','REDO') LIMIT 1");
  EXPECT_TRUE(impreso.contains(primero)) << primero.toStdString();

  // Nothing matching: message 180, no report when the answer is No.
  guion->guionesModales.push_back(DialogoGuionado<FrmFiltroListadoDepositos>(
      [&](FrmFiltroListadoDepositos& f) {
        f.CheckDep[8]->setChecked(true);
        f.MtbDesde8->setText("900000");
        f.MtbHasta8->setText("900001");
        pulsar(f.findChild<QPushButton*>("CmdAceptar"));
      },
      AlTerminar::Dejar));
  guion->respuestasMensaje.push_back(plataforma::RespNo);
  const qsizetype antes = guion->textos().size();
  Despachador::Despachar(198);
  ASSERT_EQ(guion->textos().size() - antes, 1);
  EXPECT_TRUE(guion->textos().last().startsWith(mensaje(180).left(20)));
}

}  // namespace
}  // namespace pruebas
