// The payment of a recorded cancellation of the demo: registered and
// annulled in turn with a history row each, a refused step that gives its
// lock back, the date of each cancellation's own last row, the annulment
// of the whole cancellation, and the demo's printed automatic cheques taken
// through both.

#include "payments/GrabacionCancelacion.h"

#include "controls/frmMensajeLista.h"
#include "lookups/frmFechaDeRegistro.h"
#include "treasury/common/PagadoCancelacion.h"

#include <QTreeWidget>

namespace pruebas {
namespace {

// The payment history of a cancellation of 2026, oldest first.
class Pagado : public GrabacionCancelacion {
 protected:
  static QString historia(int cancelacion) {
    return escalar(QStringLiteral("SELECT string_agg(estado, ',' ORDER BY nro_orden) FROM owner_nalvo.egresos_pagado "
                                  "WHERE ejercicio=2026 AND nro_cance=") +
                   QString::number(cancelacion));
  }
};
// Each test commits: each gets a database of its own (one per suite).
class PagadoRechazado : public Pagado {};
class AnulacionCancelacion : public Pagado {};
class AnulacionSinFecha : public Pagado {};
class ChequesAutomaticosImpresos : public Pagado {};

TEST_F(Pagado, RegistrarYAnularElPagadoSeAlternanConSuHistoria) {
  const QString hoy = escalar(QStringLiteral("SELECT to_char(current_date, 'DD/MM/YYYY')"));
  abrir([&](frmCancelOrdenPago& v) {
    // Cancellation 3: a cheque and a transfer already in its order; not registered.
    escribirYEnter(v.Mtb[2], QStringLiteral("3"));
    EXPECT_EQ(codigoCombo(v.Cbo[6]), QStringLiteral("N"));
    ASSERT_TRUE(v.boton(BotonEstandar::CmdRegistrar)->isEnabled());
    // Never registered: no registration to annul.
    EXPECT_FALSE(v.boton(BotonEstandar::CmdAnular)->isEnabled());

    // Another clerk holds one of its orders ("Modificar"): refused at once
    // with 59, nothing written.
    auto& otra = abrirOtra(QStringLiteral("PC2"));
    ASSERT_TRUE(otra.ejecutar(QStringLiteral("SELECT 1 FROM owner_nalvo.orden_pago WHERE ejercicio=2026 AND nro_cance=3 "
                                             "ORDER BY nro_op DESC LIMIT 1 FOR UPDATE")))
        << otra.ultimoError().mensaje.toStdString();
    guion->registros.clear();
    pulsar(v.boton(BotonEstandar::CmdRegistrar));
    EXPECT_EQ(guion->textos(), QStringList(mensaje(59)));
    EXPECT_EQ(codigoCombo(v.Cbo[6]), QStringLiteral("N"));
    otra.ejecutar(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(historia(3), QStringLiteral("<null>"));
    guion->registros.clear();

    // The clerk thinks better of it: the rows of the cancellation are free again.
    guion->respuestasMensaje = {plataforma::RespNo};
    pulsar(v.boton(BotonEstandar::CmdRegistrar));
    EXPECT_TRUE(otra.ejecutar(QStringLiteral("SELECT 1 FROM owner_nalvo.orden_pago WHERE ejercicio=2026 AND nro_cance=3 "
                                             "FOR UPDATE NOWAIT")))
        << otra.ultimoError().mensaje.toStdString();
    otra.ejecutar(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(historia(3), QStringLiteral("<null>"));
    // Nor does the idle session keep the transaction the lock opened.
    EXPECT_EQ(xidDeSesion(base->admin(), ConexionPrincipal->pidServidor()), QStringLiteral("-"));

    guion->respuestasMensaje = {plataforma::RespSi};
    pulsar(v.boton(BotonEstandar::CmdRegistrar));
    EXPECT_EQ(historia(3), QStringLiteral("P"));
    EXPECT_EQ(codigoCombo(v.Cbo[6]), QStringLiteral("R"));
    EXPECT_EQ(fecha(v.Dtb[12]), hoy);
    EXPECT_FALSE(v.boton(BotonEstandar::CmdRegistrar)->isEnabled());
    EXPECT_TRUE(v.boton(BotonEstandar::CmdAnular)->isEnabled());

    guion->respuestasMensaje = {plataforma::RespSi};
    pulsar(v.boton(BotonEstandar::CmdAnular));
    EXPECT_EQ(historia(3), QStringLiteral("P,A"));
    EXPECT_EQ(codigoCombo(v.Cbo[6]), QStringLiteral("A"));
    EXPECT_TRUE(v.boton(BotonEstandar::CmdRegistrar)->isEnabled());
    EXPECT_FALSE(v.boton(BotonEstandar::CmdAnular)->isEnabled());
    // Shown again, each state keeps its buttons: 1 registered, 3 annulled.
    const struct {
      const char* cancelacion;
      const char* estado;
      bool registrar, anular;
    } mostradas[] = {{"1", "R", false, true}, {"3", "A", true, false}};
    for (const auto& m : mostradas) {
      SCOPED_TRACE(m.cancelacion);
      escribirYEnter(v.Mtb[2], QString::fromLatin1(m.cancelacion));
      EXPECT_EQ(codigoCombo(v.Cbo[6]), QString::fromLatin1(m.estado));
      EXPECT_EQ(v.boton(BotonEstandar::CmdRegistrar)->isEnabled(), m.registrar);
      EXPECT_EQ(v.boton(BotonEstandar::CmdAnular)->isEnabled(), m.anular);
    }

    // Each cancellation's last row, though the history is numbered in the year.
    EXPECT_EQ(v.FechaUltimoPagado(QStringLiteral("7")), QStringLiteral("09/02/2026"));
    EXPECT_EQ(v.FechaUltimoPagado(QStringLiteral("3")), hoy);
    EXPECT_EQ(v.FechaUltimoPagado(QStringLiteral("4")), QString());

    // The history as the clerk sees it.
    QStringList estados;
    guion->guionesModales.push_back([&](QDialog& d) {
      auto* lista = d.findChild<QTreeWidget*>();
      for (int i = 0; lista && i < lista->topLevelItemCount(); ++i) estados << lista->topLevelItem(i)->text(2);
      return 0;
    });
    pulsar(v.cmdHistorial);
    EXPECT_EQ(estados, QStringList({QStringLiteral("Pagado"), QStringLiteral("Anulado")}));
  });
  EXPECT_EQ(guion->textos().size(), 3) << guion->textos().join(u'|').toStdString();
}

TEST_F(PagadoRechazado, PendientesYYaRegistradosSeRechazanSinNuevaHistoria) {
  // Cancellation 4 pays its holder by a transfer not yet in a transfer order.
  ejecutarAdmin(QStringLiteral("UPDATE owner_nalvo.comprobantes SET nro_otb=NULL WHERE ejercicio=2026 AND nro_cance=4 "
                               "AND tipo_ben='C'"));
  abrir([&](frmCancelOrdenPago& v) {
    escribirYEnter(v.Mtb[2], QStringLiteral("4"));
    EXPECT_FALSE(v.SinComprobantesPendientes(false));
    pulsar(v.boton(BotonEstandar::CmdRegistrar));
    EXPECT_EQ(guion->textos(), QStringList(mensaje(579)));
    // Cancellation 1 is registered already: said, and nothing called.
    escribirYEnter(v.Mtb[2], QStringLiteral("1"));
    guion->registros.clear();
    guion->respuestasMensaje = {plataforma::RespSi};
    v.CmdRegistrar_Click();
    EXPECT_EQ(guion->textos().value(1), mensaje(462));
  });
  EXPECT_EQ(historia(4), QStringLiteral("<null>"));
  EXPECT_EQ(historia(1), QStringLiteral("P"));
}

TEST_F(AnulacionCancelacion, AnularUnaCancelacionRegistradaAnulaSuPagadoYLaCancelacion) {
  const QString hoy = escalar(QStringLiteral("SELECT to_char(current_date, 'DD/MM/YYYY')"));
  // Its OB 4 is in transfer order 2: the bank rejected it.
  ejecutarAdmin(QStringLiteral("UPDATE owner_nalvo.comprobantes SET rechazo_banco_otb='R02' WHERE ejercicio=2026 AND "
                               "nro_cance=3"));
  abrir([&](frmCancelOrdenPago& v) {
    escribirYEnter(v.Mtb[2], QStringLiteral("3"));
    guion->respuestasMensaje = {plataforma::RespSi};
    pulsar(v.boton(BotonEstandar::CmdRegistrar));
    ASSERT_EQ(historia(3), QStringLiteral("P"));

    // 462 (registered), 458 "anular": yes; the date of the annulment: today.
    guion->registros.clear();
    guion->respuestasMensaje = {plataforma::RespAceptar, plataforma::RespSi};
    guion->guionesModales.push_back([](QDialog& d) {
      auto& f = static_cast<frmFechaDeRegistro&>(d);
      EXPECT_EQ(f.windowTitle(), QStringLiteral("Fecha de anulación de la cancelación"));
      EXPECT_EQ(f.lblLabels1->text(), QStringLiteral("Fecha de anulación:"));
      f.show();
      f.CmdAceptar->click();
      return 1;
    });
    pulsar(v.boton(BotonEstandar::CmdBorrar));
    EXPECT_EQ(guion->textos().value(0), mensaje(462)) << guion->textos().join(u'|').toStdString();
    EXPECT_EQ(v.EdicionActual(), 0);
    EXPECT_EQ(codigoCombo(v.Cbo[3]), QStringLiteral("A"));
    EXPECT_EQ(fecha(v.Dtb[11]), hoy);
    EXPECT_FALSE(v.boton(BotonEstandar::CmdBorrar)->isEnabled());
    EXPECT_EQ(filas(v.Grilla()), 1) << "the order it paid, now listed as annulled";
  });
  EXPECT_EQ(historia(3), QStringLiteral("P,A"));
  EXPECT_EQ(escalar(QStringLiteral("SELECT estado || ' ' || to_char(fecha_anula, 'DD/MM/YYYY') FROM owner_nalvo.egresos "
                                   "WHERE ejercicio=2026 AND nro_cance=3")),
            QStringLiteral("A ") + hoy);
  EXPECT_EQ(escalar(QStringLiteral("SELECT string_agg(nro_op::text, ',') FROM owner_nalvo.egresos_anulaciones WHERE "
                                   "ejercicio=2026 AND nro_cance=3")),
            QStringLiteral("4"));
  EXPECT_EQ(escalar(QStringLiteral("SELECT coalesce(nro_cance::text, '-') || estado_op FROM owner_nalvo.orden_pago WHERE "
                                   "ejercicio=2026 AND nro_op=4")),
            QStringLiteral("-N"));
}

TEST_F(AnulacionSinFecha, UnaAnulacionQueNoSeConfirmaDejaElPagadoComoEstaba) {
  abrir([&](frmCancelOrdenPago& v) {
    escribirYEnter(v.Mtb[2], QStringLiteral("1"));
    // 462, 458 "anular": yes, and then the date dialog is cancelled.
    guion->respuestasMensaje = {plataforma::RespAceptar, plataforma::RespSi};
    pulsar(v.boton(BotonEstandar::CmdBorrar));
    EXPECT_EQ(v.EdicionActual(), 0);
    EXPECT_EQ(codigoCombo(v.Cbo[3]), QStringLiteral("N"));
  });
  EXPECT_EQ(historia(1), QStringLiteral("P"));
  EXPECT_EQ(escalar(QStringLiteral("SELECT estado FROM owner_nalvo.egresos WHERE ejercicio=2026 AND nro_cance=1")),
            QStringLiteral("N"));
  auto& otra = abrirOtra(QStringLiteral("PC2"));
  EXPECT_TRUE(otra.ejecutar(QStringLiteral("SELECT 1 FROM owner_nalvo.orden_pago WHERE ejercicio=2026 AND nro_cance=1 "
                                           "FOR UPDATE NOWAIT")));
}

// The demo's automatic cheques of 111220001 stand printed: cancellation 326
// (CA 20533920 and 20533921) is registered as paid, and then neither one of
// its cheques nor the whole cancellation is refused as unprinted (447).
TEST_F(ChequesAutomaticosImpresos, SeRegistranComoPagadosYSeAnulan) {
  const long long cheque = escalar(QStringLiteral("SELECT nro_orden FROM owner_nalvo.comprobantes WHERE ejercicio=2026 "
                                                  "AND cuenta='111220001' AND origen_tipo='CA' AND origen_nro=20533920"))
                               .toLongLong();
  ASSERT_GT(cheque, 0);
  abrir([&](frmCancelOrdenPago& v) {
    escribirYEnter(v.Mtb[2], QStringLiteral("326"));
    guion->respuestasMensaje = {plataforma::RespSi};
    pulsar(v.boton(BotonEstandar::CmdRegistrar));
    ASSERT_EQ(historia(326), QStringLiteral("P")) << guion->textos().join(u'|').toStdString();

    guion->registros.clear();
    EXPECT_TRUE(PagadoCancelacion::AnulacionSinImpedimentos(2026, 326, cheque));
    EXPECT_TRUE(PagadoCancelacion::AnulacionSinImpedimentos(2026, 326, 0));
    // 462 (registered), 458 "anular": yes; the date of the annulment: today.
    guion->respuestasMensaje = {plataforma::RespAceptar, plataforma::RespSi};
    guion->guionesModales.push_back([](QDialog& d) {
      d.show();
      static_cast<frmFechaDeRegistro&>(d).CmdAceptar->click();
      return 1;
    });
    pulsar(v.boton(BotonEstandar::CmdBorrar));
    EXPECT_EQ(guion->textos().value(0), mensaje(462)) << guion->textos().join(u'|').toStdString();
    EXPECT_EQ(codigoCombo(v.Cbo[3]), QStringLiteral("A"));
  });
  EXPECT_EQ(historia(326), QStringLiteral("P,A"));
  EXPECT_EQ(escalar(QStringLiteral("SELECT e.estado || ' ' || string_agg(c.origen_nro || ':' || c.estado, ',' ORDER BY "
                                   "c.origen_nro) FROM owner_nalvo.egresos e JOIN owner_nalvo.comprobantes c USING "
                                   "(ejercicio, nro_cance) WHERE e.ejercicio=2026 AND e.nro_cance=326 GROUP BY e.estado")),
            QStringLiteral("A 20533920:4,20533921:4"));
}

}  // namespace
}  // namespace pruebas
