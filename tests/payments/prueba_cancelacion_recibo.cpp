// The receipt of a cancellation and what goes with it, read back from the
// PDFs: a new cancellation of the internal supplier whose prepared cheques
// are imported, then recorded and receipted with its annex and its
// authorisation note; an annulled cancellation refused or printed by the
// receipt parameters; the receipts of the assignees.

#include "payments/GrabacionCancelacion.h"

#include "treasury/common/FrmImpRetiroComprob.h"

#include <QRadioButton>

namespace pruebas {
namespace {

// Each test commits: each gets a database of its own (one per suite).
class Recibo : public GrabacionCancelacion {};
class ReciboAnulada : public GrabacionCancelacion {};
class ReciboCesionarios : public GrabacionCancelacion {};
class ImportacionRechazada : public GrabacionCancelacion {};

TEST_F(Recibo, ChequesImportadosDelProveedorInternoSeGrabanConReciboAnexoYNota) {
  // No printer reachable: the note is read from the job it would send.
  qputenv("CUPS_SERVER", QByteArray("/nonexistent/cups.sock"));
  QString recibo, anexo, nota;
  abrir([&](frmCancelOrdenPago& v) {
    entrar(v, QStringLiteral("900"));
    ASSERT_EQ(filas(v.Grilla()), 1);
    confirmar(v, QStringLiteral("900"), 50, {});
    v.HabilitarBotonesDetalle(false);
    ASSERT_TRUE(v.cmdImportarCheq0->isEnabled());

    guion->respuestasMensaje = {plataforma::RespSi};
    pulsar(v.cmdImportarCheq0);
    EXPECT_EQ(guion->textos().value(0), mensaje(432).replace(u'@', QStringLiteral("agregarle 3 cheque/s al proveedor")));
    ASSERT_EQ(filas(v.GrillaItems[0]), 3);
    EXPECT_FALSE(v.cmdImportarCheq0->isEnabled());
    EXPECT_EQ(v.aCuentasCheque, QStringList({QString(), QStringLiteral("111210001")}));
    EXPECT_EQ(v.aNrosCheque.value(1), QStringLiteral("40012878"));
    EXPECT_EQ(v.iCantCuentasCheque, 1);
    EXPECT_EQ(v.DocuNroSugerido(), 10);
    // The receipt numbering is not held by the entry.
    auto& otra = abrirOtra(QStringLiteral("PC2"));
    EXPECT_TRUE(otra.ejecutar(QStringLiteral("SELECT 1 FROM owner_nalvo.secuencias WHERE dominio='REPA\\2026' "
                                             "FOR UPDATE NOWAIT")))
        << otra.ultimoError().mensaje.toStdString();
    otra.ejecutar(QStringLiteral("ROLLBACK"));

    Glob_QMB::ImprimeAutorizacionPeso = true;
    Glob_QMB::MontoAutorizacionPeso = plataforma::Decimal(500000);
    guion->registros.clear();
    vistaATexto(&recibo);
    vistaATexto(&anexo);
    pulsar(v.boton(BotonEstandar::CmdGrabar));
    nota = exportarTexto();
    EXPECT_EQ(v.Mtb[2]->Text(), QStringLiteral("10"));
    // The paying account issues manual cheques: the payment can be
    // registered at once, and is offered.
    EXPECT_TRUE(guion->textos().contains(mensaje(458).replace(u'@', QStringLiteral("registrar"))));
  });
  qunsetenv("CUPS_SERVER");
  EXPECT_EQ(escalar(QStringLiteral("SELECT nro_comprob FROM owner_nalvo.lup_cuentas WHERE ejercicio=2026 AND cuenta='111210001'")),
            QStringLiteral("40012878"));
  EXPECT_EQ(escalar(QStringLiteral("SELECT string_agg(origen_tipo || origen_nro || ':' || docu_nro, ',' ORDER BY origen_nro) "
                                   "FROM owner_nalvo.comprobantes WHERE ejercicio=2026 AND nro_cance=10")),
            QStringLiteral("CM40012876:10,CM40012877:10,CM40012878:10"));

  const QString r = simple(recibo);
  EXPECT_TRUE(r.contains(QStringLiteral("$ 1.275.400,00"))) << r.toStdString();
  EXPECT_TRUE(r.contains(simple(enLetras(QStringLiteral("1275400.00"))))) << r.toStdString();
  EXPECT_TRUE(r.contains(QStringLiteral("En concepto del pago de la Orden de Pago N° 103 del Ejercicio 2026, del Proveedor "
                                        "Municipalidad de Villa Serena - Sueldos (900)")))
      << r.toStdString();
  EXPECT_TRUE(r.contains(QStringLiteral("Proveedor interno"))) << r.toStdString();
  const QString a = simple(anexo);
  for (const char* importe : {"612.300,00", "498.100,00", "165.000,00", "1.275.400,00"})
    EXPECT_TRUE(a.contains(QString::fromLatin1(importe))) << importe << a.toStdString();
  EXPECT_TRUE(a.contains(simple(enLetras(QStringLiteral("1275400.00"))))) << a.toStdString();
  // Only the voucher above the limit, with its amount in words.
  const QString n = simple(nota);
  EXPECT_TRUE(n.contains(QStringLiteral("612.300,00"))) << n.toStdString();
  EXPECT_TRUE(n.contains(simple(enLetras(QStringLiteral("612300.00"))))) << n.toStdString();
  EXPECT_FALSE(n.contains(QStringLiteral("498.100,00"))) << n.toStdString();
  EXPECT_TRUE(n.contains(QStringLiteral("Villa Serena"))) << n.toStdString();
}

TEST_F(ReciboAnulada, UnaCancelacionAnuladaSeImprimeSoloSiLoDiceElParametro) {
  // The parameter missing: added as "N" (on its own connection), and the
  // annulled receipt refused.
  ejecutarAdmin(QStringLiteral("DELETE FROM owner_nalvo.config WHERE nombre_parametro='IMP_RECIBOS_ANULADOS'"));
  QString recibo;
  abrir([&](frmCancelOrdenPago& v) {
    escribirYEnter(v.Mtb[2], QStringLiteral("5"));
    ASSERT_EQ(codigoCombo(v.Cbo[3]), QStringLiteral("A"));
    // Work of the window's transaction that printing must not commit.
    ASSERT_TRUE(FyG_Nalvo::EjecutarSQL(QStringLiteral("UPDATE owner_nalvo.egresos SET observaciones='sin confirmar' "
                                                      "WHERE ejercicio=2026 AND nro_cance=5")));
    pulsar(v.boton(BotonEstandar::CmdImprimir));
    EXPECT_EQ(guion->textos(), QStringList(QStringLiteral("No se puede imprimir una cancelación anulada")));
    EXPECT_EQ(escalar(QStringLiteral("SELECT contenido FROM owner_nalvo.config WHERE nombre_parametro='IMP_RECIBOS_ANULADOS'")),
              QStringLiteral("N"));
    EXPECT_NE(escalar(QStringLiteral("SELECT coalesce(observaciones, '') FROM owner_nalvo.egresos WHERE ejercicio=2026 "
                                     "AND nro_cance=5")),
              QStringLiteral("sin confirmar"));

    ejecutarAdmin(QStringLiteral("UPDATE owner_nalvo.config SET contenido='S' WHERE nombre_parametro='IMP_RECIBOS_ANULADOS'"));
    vistaATexto(&recibo);
    pulsar(v.boton(BotonEstandar::CmdImprimir));
  });
  const QString r = simple(recibo);
  EXPECT_TRUE(r.contains(QStringLiteral("ANULADO"))) << r.toStdString();
  // Its order no longer carries its number: the one kept with the annulment.
  EXPECT_TRUE(r.contains(QStringLiteral("En concepto del pago de la Orden de Pago N° 6 del Ejercicio 2026, del Proveedor")))
      << r.toStdString();
}

TEST_F(ReciboCesionarios, ConCesionariosSeEligenSusRecibosOElConceptoSinOrdenes) {
  ejecutarAdmin(QStringLiteral("UPDATE owner_nalvo.config SET contenido='N' WHERE nombre_parametro='IMP_RECIBO_PAGO_OP'"));
  QString recibo, cesionario;
  abrir([&](frmCancelOrdenPago& v) {
    escribirYEnter(v.Mtb[2], QStringLiteral("1"));
    guion->guionesModales.push_back([](QDialog& d) {
      auto& e = static_cast<FrmImpRetiroComprob&>(d);
      EXPECT_EQ(e.windowTitle(), QStringLiteral("Impresión de Recibos de Pago"));
      e.Option1->setChecked(true);
      e.CmdAceptar->click();
      return 1;
    });
    vistaATexto(&recibo);
    vistaATexto(&cesionario);
    pulsar(v.boton(BotonEstandar::CmdImprimir));
    // Cancelled: nothing of the receipts is printed.
    guion->registros.clear();
    pulsar(v.boton(BotonEstandar::CmdImprimir));
    ASSERT_EQ(guion->registros.size(), 1u);
    EXPECT_EQ(guion->registros[0].prompt, QStringLiteral("FrmImpRetiroComprob"));
  });
  const QString r = simple(recibo);
  EXPECT_TRUE(r.contains(QStringLiteral("En concepto del pago de la Cancelación N° 1 del Ejercicio 2026, del Proveedor")))
      << r.toStdString();
  const QString c = simple(cesionario);
  EXPECT_TRUE(c.contains(QStringLiteral("RECIBO DEL CESIONARIO"))) << c.toStdString();
  EXPECT_TRUE(c.contains(QStringLiteral("Banco Macro S.A."))) << c.toStdString();
  EXPECT_TRUE(c.contains(QStringLiteral("$ 1.500.000,00"))) << c.toStdString();
  EXPECT_TRUE(c.contains(simple(enLetras(QStringLiteral("1500000.00"))))) << c.toStdString();
}

TEST_F(ImportacionRechazada, CadaRechazoDejaLaEntradaComoEstaba) {
  struct Caso {
    const char* preparar;  // committed before the click
    int respuesta;         // to message 432
    const char* aviso;     // the last message, "" none after 432
  };
  const Caso casos[] = {
      {"SELECT 1", plataforma::RespNo, ""},
      {"UPDATE owner_nalvo.config SET contenido='211110001' WHERE nombre_parametro='CUENTA_DEFAULT'", plataforma::RespSi,
       "La cuenta ingresada no es Bancaria o de Movimientos Transitorios."},
      {"UPDATE owner_nalvo.config SET contenido='111210001' WHERE nombre_parametro='CUENTA_DEFAULT'; "
       "UPDATE owner_nalvo.lup_cuentas SET nro_comprob=0 WHERE ejercicio=2026 AND cuenta='111210001'",
       plataforma::RespSi, "La cuenta definida en el parámetro CUENTA_DEFAULT del DOV no tiene número de comprobante."},
      {"DELETE FROM owner_nalvo.qmb_tmp_cheques_imp", plataforma::RespSi, "No hay cheques para agregar al proveedor"}};
  abrir([&](frmCancelOrdenPago& v) {
    entrar(v, QStringLiteral("900"));
    confirmar(v, QStringLiteral("900"), 50, {});
    for (const Caso& c : casos) {
      ejecutarAdmin(QString::fromUtf8(c.preparar));
      guion->registros.clear();
      guion->respuestasMensaje = {c.respuesta};
      v.HabilitarBotonesDetalle(false);
      pulsar(v.cmdImportarCheq0);
      const QStringList textos = guion->textos();
      const QString aviso = QString::fromUtf8(c.aviso);
      if (aviso.isEmpty()) EXPECT_EQ(textos.size(), 1) << textos.join(u'|').toStdString();
      else EXPECT_EQ(textos.value(textos.size() - 1), aviso) << c.preparar;
      EXPECT_EQ(enVentana(QStringLiteral("SELECT count(*) FROM owner_nalvo.comprobantes WHERE ejercicio=2026 AND "
                                         "nro_cance=99999999")),
                QStringLiteral("0"))
          << c.preparar;
      EXPECT_EQ(v.iCantCuentasCheque, 0) << c.preparar;
    }
    // Without prepared cheques, nothing is asked.
    EXPECT_EQ(guion->textos().size(), 1);
    guion->respuestasMensaje = {plataforma::RespSi};
    pulsar(v.boton(BotonEstandar::CmdCancel));
  });
}

}  // namespace
}  // namespace pruebas
