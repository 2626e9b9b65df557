// The deposits of vouchers worked as a clerk does on the offscreen
// platform: task 178 shows the demo's transfer deposit BD 5, enters a new
// deposit section by section, takes the pending transfer voucher in the
// picker (which closes when none is left), gives it back and takes it
// again, saves, prints and confirms it, and deletes BD 5; task 175 offers a
// cash deposit only the demo's cash retention voucher and lists what is
// left pending in "Retenciones sin Depositar".

#include "income/VentanaDepositos.h"

#include "treasury/income/frmRetenciones.h"
#include "forms/FyG_NalvoTimer.h"
#include "treasury/income/frmRetencionesItems.h"

#include <QRegularExpression>
#include <QTimer>

namespace pruebas {
namespace {

using B = BotonEstandar;
using VComprobantes = frmRetenciones;

class VentanaDepositosComprobantes : public VentanaDepositos {
 protected:
  void abrirTarea(int codigo, const std::function<void(VComprobantes&)>& u) { abrir<VComprobantes>(codigo, u); }
  // A new deposit of "BD" entered up to its account, as the clerk types it.
  QString entrarNuevo(VComprobantes& v, const QString& clearing, const QString& cuenta) {
    pulsar(v.boton(B::CmdAgregar));
    EXPECT_TRUE(v.cl->IsAgregando()) << guion->textos().join('|').toStdString();
    EXPECT_EQ(v.codigoTipo(), "BD");
    const QString numero = v.MtbTapa->Text();
    escribirYEnter(v.MtbTapa, numero);
    EXPECT_TRUE(v.Ctb[10]->isEnabled());
    v.Ctb[10]->setText(clearing);
    v.EntradaEnSeccion(1, true, true, true);
    escribirYEnter(v.Mtb[4], cuenta);
    EXPECT_FALSE(v.Mtb[12]->Text().isEmpty()) << guion->textos().join('|').toStdString();
    EXPECT_TRUE(activo(v.CmdAgregarItem));
    return numero;
  }
  // A sum as the templates print it, after the deposit's voucher count.
  static bool totalImpreso(const QString& texto, const QString& consulta) {
    return QRegularExpression(QStringLiteral("comprobantes\\)\\s+") + QRegularExpression::escape(importe(consulta)))
        .match(texto)
        .hasMatch();
  }
};

TEST_F(VentanaDepositosComprobantes, TransferenciasSeDepositanGrabanConfirmanYBorran) {
  const QString sugerido = QString::number(
      escalar("SELECT valor FROM owner_nalvo.secuencias WHERE dominio='BD\\2026'").toLongLong() + 1);
  abrirTarea(178, [&](VComprobantes& v) {
    EXPECT_TRUE(v.windowTitle().contains(QString::fromUtf8("Depósito de Transferencia Bancarias")));
    EXPECT_EQ(v.clase(), DepositosComprobantes::Clase::Transferencias);
    // Only the income types "BD", "NO" and "NOP" of the chart of references.
    for (int i = 0; i < v.Cbo[1]->count(); ++i) {
      v.Cbo[1]->setCurrentIndex(i);
      EXPECT_TRUE(QStringList({"BD", "NO", "NOP"}).contains(v.codigoTipo())) << v.codigoTipo().toStdString();
    }
    EXPECT_FALSE(v.CmdModificarItem->isVisible());

    // The demo's deposit to confirm, with TRAN 4.
    mostrarDeposito(v, "BD", "5");
    EXPECT_EQ(v.estadoMostrado(), "A");
    EXPECT_EQ(filas(v.Grilla()), 1);
    EXPECT_EQ(v.LblNbx->text(), "12,500.50");
    for (B b : {B::CmdModificar, B::CmdConfirmar, B::CmdBorrar}) EXPECT_TRUE(activo(v.boton(b)));
    // An income deposit's key is explained, not shown.
    mostrarDeposito(v, "BD", "4");
    EXPECT_TRUE(guion->textos().last().contains(QString::fromUtf8("un Ingreso por Recaudación")))
        << guion->textos().join('|').toStdString();
    EXPECT_EQ(filas(v.Grilla()), 0);

    EXPECT_EQ(entrarNuevo(v, "24", "111210001"), sugerido);
    // The picker: TRAN 3 alone; taken, the picker closes by itself.
    dialogo<frmRetencionesItems>([&](frmRetencionesItems& p) {
      EXPECT_EQ(filas(p.Grilla()), 1);
      EXPECT_EQ(p.LblNbx->text(), "45,000.00");
      EXPECT_FALSE(p.cmdSeleccionarTodo->isVisible());
      pulsar(p.boton(B::CmdGrabar));
      EXPECT_FALSE(p.isVisible());
    });
    pulsar(v.CmdAgregarItem);
    ASSERT_EQ(filas(v.Grilla()), 1) << guion->textos().join('|').toStdString();
    EXPECT_EQ(v.LblNbx->text(), "45,000.00");
    // Given back (398), then taken again.
    guion->respuestasMensaje.push_back(plataforma::RespSi);
    pulsar(v.CmdBorrarItem);
    EXPECT_EQ(filas(v.Grilla()), 0);
    EXPECT_EQ(leer("SELECT estado || coalesce(origen_tipo_dep, '-') FROM owner_nalvo.comprobantes_tran WHERE "
                   "docu_nro=3"),
              "N-");
    dialogo<frmRetencionesItems>([&](frmRetencionesItems& p) { pulsar(p.boton(B::CmdGrabar)); });
    pulsar(v.CmdAgregarItem);
    EXPECT_EQ(filas(v.Grilla()), 1);

    pulsar(v.boton(B::CmdGrabar));
    EXPECT_TRUE(v.cl->IsBuscando()) << guion->textos().join('|').toStdString();
    EXPECT_EQ(v.Mtb[2]->Text(), sugerido);
  });
  const QString clave = "ejercicio=2026 AND origen_tipo_dep='BD' AND origen_nro_dep=" + sugerido;
  EXPECT_EQ(escalar("SELECT string_agg(docu_nro || estado, ',') FROM owner_nalvo.comprobantes_tran WHERE " + clave),
            "3A");
  EXPECT_EQ(escalar("SELECT count(*) FROM owner_nalvo.origenes_de_ingreso WHERE origen_nro >= 999000000"), "0");

  // Printed and confirmed with its entry; BD 5 deleted, TRAN 4 pending again.
  QString impreso;
  abrirTarea(178, [&](VComprobantes& v) {
    mostrarDeposito(v, "BD", sugerido);
    guardarVista("deposito_transferencias", impreso);
    pulsar(v.boton(B::CmdImprimir));
    guion->respuestasMensaje.push_back(plataforma::RespSi);
    pulsar(v.boton(B::CmdConfirmar));
    EXPECT_TRUE(guion->textos().last().startsWith(QString::fromUtf8("Se generó el asiento contable")))
        << guion->textos().join('|').toStdString();
    EXPECT_EQ(v.estadoMostrado(), "C");
    mostrarDeposito(v, "BD", "5");
    guion->respuestasMensaje.push_back(plataforma::RespSi);
    pulsar(v.boton(B::CmdBorrar));
  });
  const QString suma = "SELECT sum(importe) FROM owner_nalvo.comprobantes_tran WHERE " + clave;
  EXPECT_TRUE(totalImpreso(impreso, suma)) << impreso.toStdString();
  EXPECT_EQ(escalar("SELECT string_agg(docu_nro || estado, ',') FROM owner_nalvo.comprobantes_tran WHERE " + clave),
            "3C");
  EXPECT_EQ(escalar("SELECT count(*) || '/' || sum(importe_debe) || '/' || sum(importe_haber) FROM "
                    "owner_nalvo.asientos_reng WHERE tipo_ref='BD' AND nro_ref='" + sugerido + "'"),
            "2/" + escalar(suma) + "/" + escalar(suma));
  EXPECT_EQ(escalar("SELECT count(*) FROM owner_nalvo.origenes_de_ingreso WHERE origen_tipo='BD' AND origen_nro=5"),
            "0");
  EXPECT_EQ(escalar("SELECT estado || coalesce(origen_tipo_dep, '-') FROM owner_nalvo.comprobantes_tran WHERE "
                    "docu_nro=4"),
            "N-");
}

// The picker holds every pending voucher of its kind while it is open: a
// clerk who leaves it open is stopped by the deposit's edit-inactivity
// timer, as one who leaves a record in "Modificar". Taking a voucher counts
// as activity; at the limit the picker closes, the deposit is cancelled
// (message 60) and the vouchers are free for the next clerk.
TEST_F(VentanaDepositosComprobantes, ElSelectorAbiertoTerminaConLaInactividadDelDeposito) {
  const int minutos = MinutosTimerABM;
  MinutosTimerABM = 2;
  plataforma::Conexion& otra = abrirOtra(QStringLiteral("PC-2"));
  auto libre = [&] {
    const bool ok = otra.ejecutar(QStringLiteral(
        "SELECT 1 FROM owner_nalvo.comprobantes_tran WHERE origen_tipo_dep IS NULL AND origen_nro_dep IS NULL"
        " AND estado = 'N' FOR UPDATE NOWAIT"));
    otra.ejecutar(QStringLiteral("ROLLBACK"));
    return ok;
  };
  abrirTarea(178, [&](VComprobantes& v) {
    entrarNuevo(v, "24", "111210001");
    QTimer* timer = v.TimerModif();
    ASSERT_TRUE(timer);
    dialogo<frmRetencionesItems>([&](frmRetencionesItems& p) {
      ASSERT_GT(filas(p.Grilla()), 0);
      EXPECT_TRUE(timer->isActive());
      EXPECT_FALSE(libre());
      FyG_NalvoTimer::ControlTiempoTranscurrido(*timer, v);
      EXPECT_TRUE(p.isVisible());
      FyG_NalvoTimer::ControlTiempoTranscurrido(*timer, v);
      EXPECT_FALSE(p.isVisible());
    });
    pulsar(v.CmdAgregarItem);
    EXPECT_EQ(guion->textos().last(), mensaje(60)) << guion->textos().join('|').toStdString();
    EXPECT_TRUE(v.cl->IsBuscando());
    EXPECT_FALSE(timer->isActive());
  });
  MinutosTimerABM = minutos;
  EXPECT_TRUE(libre());
  EXPECT_EQ(escalar("SELECT count(*) FROM owner_nalvo.origenes_de_ingreso WHERE origen_nro >= 999000000"), "0");
}

// The demo's REIM 2 waits for the deposit of OB 326 (30,000.00) and of
// cash EFP 1 (15,000.00).
TEST_F(VentanaDepositosComprobantes, RetencionesEnEfectivoSoloRecibenEfectivo) {
  QString listado;
  abrirTarea(175, [&](VComprobantes& v) {
    EXPECT_TRUE(v.windowTitle().contains(QString::fromUtf8("Depósito de Retenciones Impositivas")));
    EXPECT_EQ(v.clase(), DepositosComprobantes::Clase::Retenciones);
    const QString numero = entrarNuevo(v, "EF.", "111210001");
    dialogo<frmRetencionesItems>([&](frmRetencionesItems& p) {
      ASSERT_EQ(filas(p.Grilla()), 1);
      EXPECT_EQ(p.LblNbx->text(), "15,000.00");
      pulsar(p.boton(B::CmdGrabar));
    });
    pulsar(v.CmdAgregarItem);
    EXPECT_EQ(filas(v.Grilla()), 1);
    pulsar(v.boton(B::CmdGrabar));
    EXPECT_TRUE(v.cl->IsBuscando()) << guion->textos().join('|').toStdString();
    guion->respuestasMensaje.push_back(plataforma::RespSi);
    pulsar(v.boton(B::CmdConfirmar));
    EXPECT_EQ(v.estadoMostrado(), "C") << guion->textos().join('|').toStdString();
    EXPECT_EQ(leer("SELECT estado || origen_tipo_dep || origen_nro_dep FROM owner_nalvo.comprobantes_reim WHERE "
                   "origen_tipo='EFP' AND origen_nro=1"),
              "CBD" + numero);
    // "Ver Todos": what is left pending, read-only, printed.
    dialogo<frmRetencionesItems>([&](frmRetencionesItems& p) {
      EXPECT_EQ(filas(p.Grilla()), 1);
      EXPECT_FALSE(p.boton(B::CmdGrabar)->isVisible());
      guardarVista("retenciones_sin_depositar", listado);
      pulsar(p.boton(B::CmdImprimir));
      pulsar(p.boton(B::CmdCancel));
    });
    pulsar(v.CmdVerTodos);
  });
  // OB 326 is still pending: the document is not deposited yet.
  EXPECT_EQ(escalar("SELECT estado FROM owner_nalvo.reim_quimbalda WHERE docu_nro=2"), "N");
  EXPECT_TRUE(QRegularExpression(QStringLiteral("Total sin depositar\\s+") +
                                 QRegularExpression::escape(importe("SELECT 30000")))
                  .match(listado)
                  .hasMatch())
      << listado.toStdString();
}

}  // namespace
}  // namespace pruebas
