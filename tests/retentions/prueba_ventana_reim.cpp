// The retention document window (task 173) driven as a clerk would, on the
// demo: REIM 1 deposited (303,900.00; its Ganancias voucher annulled and
// replaced) and REPAD 4 (45,000.00 of Ingresos Brutos, 19 January) waiting
// for the next document (the demo's REIM 2 taken away). Today is an open
// day of the calendar.

#include "payments/GrabacionCancelacion.h"
#include "retentions/DemoSinREIM2.h"
#include "support/BaseDePruebas.h"

#include "controls/ComboTextBox.h"
#include "controls/ItemCombo.h"
#include "treasury/retentions/TareasRetenciones.h"
#include "treasury/retentions/frmComprREIM.h"
#include "treasury/retentions/frmREIM.h"

#include <QRegularExpression>

namespace {

using namespace pruebas;

class VentanaREIM : public GrabacionCancelacion {
 protected:
  static void SetUpTestSuite() {
    GrabacionCancelacion::SetUpTestSuite();
    if (base) ejecutarAdmin(QString::fromLatin1(kDemoSinREIM2));
  }
  void SetUp() override {
    GrabacionCancelacion::SetUp();
    if (IsSkipped()) return;
    TareasRetenciones::RegistrarVentanas();
  }
  void TearDown() override {
    for (const char* v : {"frmREIM", "frmComprREIM", "frmAnulComprREIM"}) RegistroVentanas::Olvidar(QString::fromLatin1(v));
    GrabacionCancelacion::TearDown();
  }
  void ventana(const std::function<void(frmREIM&)>& usuario) {
    guion->guionesModales.insert(guion->guionesModales.begin(), DialogoGuionado<frmREIM>(usuario, AlTerminar::Cerrar));
    Despachador::Despachar(173);
  }
  // The next voucher editor is worked by `usuario`.
  void editor(const std::function<void(frmComprREIM&)>& usuario) {
    guion->guionesModales.push_back(DialogoGuionado<frmComprREIM>(usuario, AlTerminar::Dejar));
  }
  static void llamar(frmREIM& v, const QString& nro) { escribirYEnter(v.Mtb2, nro); }
  static void enterEnFecha(controles::DateTimeBox* d, const QDate& fecha) {
    d->setValue(fecha);
    d->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  }
  static QString total(frmREIM& v) { return v.NbxTotal8->Value().aTexto(2); }
  static QString mensajeCon(int codigo, const QStringList& p) {
    QString texto = mensaje(codigo);
    for (const QString& v : p) texto.replace(texto.indexOf('@'), 1, v);
    return texto;
  }
  static void admin(const QStringList& sentencias) {
    for (const QString& s : sentencias) ejecutarAdmin(s);
  }
  // REIM 2 of REPAD 4 saved, its line paid by automatic cheque `cheque`
  // of Rentas Generales (printed or not).
  static void reim2(long long cheque, bool impreso) {
    admin({"INSERT INTO owner_nalvo.reim_quimbalda VALUES (2026,'REIM',2,'2026-02-02','2026-01-15','2026-01-31','N',NULL)",
           "INSERT INTO owner_nalvo.reim_composicion (ejercicio,docu_tipo,docu_nro,cod_ret,cuenta,orden,importe)"
           " VALUES (2026,'REIM',2,3,'111210001',900,45000)",
           QStringLiteral("INSERT INTO owner_nalvo.comprobantes_reim (ejercicio,docu_tipo,docu_nro,cod_ret,cuenta,orden,"
                          "fecha_de_registro,cod_ben,banco,sucursal,cuenta_ban,origen_tipo,origen_nro,fecha,estado,marca_cha)"
                          " VALUES (2026,'REIM',2,3,'111210001',900,'2026-02-02',50,'011','0220','9430815/8','CA',%1,"
                          "'2026-02-02','N',%2)")
               .arg(cheque)
               .arg(impreso ? "'E'" : "NULL"),
           "UPDATE owner_nalvo.ingresos SET reim_nro=2 WHERE docu_tipo='REPAD' AND docu_nro=4",
           QStringLiteral("UPDATE owner_nalvo.lup_cuentas SET nro_comprob=%1 WHERE ejercicio=2026 AND cuenta='111210001'")
               .arg(cheque)});
  }
  // An amount as the reports print it, either way of grouping.
  static bool impreso(const QString& texto, const QString& importe) {
    const plataforma::Decimal d = plataforma::Decimal::desdeTextoOCero(importe);
    QString a = d.aTexto(2);
    const QString entero = a.section('.', 0, 0), cent = a.section('.', 1);
    QString agrupado;
    for (int i = 0; i < entero.size(); ++i) {
      if (i && (entero.size() - i) % 3 == 0) agrupado += '#';
      agrupado += entero[i];
    }
    const QString es = QString(agrupado).replace('#', '.') + ',' + cent;
    const QString en = QString(agrupado).replace('#', ',') + '.' + cent;
    return texto.contains(es) || texto.contains(en);
  }
  // The editor's voucher for a line: beneficiary 50 (an internal supplier's),
  // the account typed and Enter, the origin type the account offers first.
  static void pagarCon(frmComprREIM& e, const QString& cuenta, const QString& codigo = {}) {
    escribirYEnter(e.Mtb[5], QStringLiteral("50"));
    escribirYEnter(e.Mtb[6], cuenta);
    if (!codigo.isEmpty()) {
      e.Cbo10->setCurrentIndex(controles::indiceComboPorCodigo(*e.Cbo10, codigo));
      e.Cbo10_Click();
    }
  }
};

TEST_F(VentanaREIM, AbreVacioYLlamaUnDocumentoPorSuNumero) {
  ventana([&](frmREIM& v) {
    EXPECT_EQ(v.Nbx0->Value().aTexto(0), "2026");
    EXPECT_TRUE(v.Mtb2->isEnabled());
    EXPECT_EQ(filas(v.GrillaItems[0]), 0);
    EXPECT_FALSE(v.boton(BotonEstandar::CmdModificar)->isEnabled());

    llamar(v, "1");
    EXPECT_EQ(filas(v.GrillaItems[0]), 3);
    EXPECT_EQ(total(v), "303900.00");  // the annulled voucher and its replacement count once
    EXPECT_EQ(v.EstadoDocumento(), "D");
    EXPECT_TRUE(v.boton(BotonEstandar::CmdModificar)->isEnabled());
    EXPECT_FALSE(v.boton(BotonEstandar::CmdBorrar)->isEnabled());  // deposited
    EXPECT_TRUE(v.boton(BotonEstandar::CmdImprimir)->isEnabled());
    EXPECT_EQ(filas(v.GrillaItems[1]), 4);  // two retentions of REPAD 1, two of REPAD 2
    EXPECT_EQ(filas(v.GrillaItems[2]), 4);  // each beside the live voucher of its code
    // Browsing: the line buttons wait for an operation, "Detalle" follows the line.
    EXPECT_FALSE(v.CmdAgregarItem0->isEnabled());
    EXPECT_FALSE(v.CmdBorrarItem0->isEnabled());

    // Printing the lines: the report's total is the database's.
    QString texto;
    vistaATexto(&texto);
    pulsar(v.boton(BotonEstandar::CmdImprimir));
    EXPECT_TRUE(impreso(simple(texto), "303900.00")) << texto.toStdString();
    EXPECT_TRUE(simple(texto).contains("RETENCIONES IMPOSITIVAS"));

    llamar(v, "9");
    EXPECT_EQ(guion->textos().last(), mensajeCon(408, {"El REIM Nro. 9", "el ejercicio 2026"}));
    EXPECT_EQ(filas(v.GrillaItems[0]), 0);
    EXPECT_FALSE(v.boton(BotonEstandar::CmdImprimir)->isEnabled());
  });
}

// Showing a document (its lines, their composition and the relation, whose
// work rows are filled to be read) leaves the session no transaction id:
// VACUUM keeps nothing for a window that only shows, whoever opened it.
TEST_F(VentanaREIM, MostrarUnDocumentoNoRetieneUnaTransaccion) {
  for (const char* usuario : {"CONSULTA", "DEMO"}) {
    entrarComo(QString::fromLatin1(usuario));
    auto xid = [&] { return pruebas::xidDeSesion(base->admin(), ConexionPrincipal->pidServidor()); };
    ventana([&](frmREIM& v) {
      llamar(v, "1");
      EXPECT_EQ(filas(v.GrillaItems[2]), 4) << usuario;
      EXPECT_EQ(xid(), "-") << usuario;
      // Its relation shown again, another document shown.
      v.SSTab1()->setCurrentIndex(2);
      llamar(v, "9");
      llamar(v, "1");
      EXPECT_EQ(filas(v.GrillaItems[2]), 4) << usuario;
      EXPECT_EQ(xid(), "-") << usuario;
    });
  }
}

// "Modificar" on a document another clerk holds: message 59 and the window
// as it was before the attempt; the same button once he lets go modifies.
TEST_F(VentanaREIM, ModificarOcupadoDejaLaVentanaComoEstaba) {
  ventana([&](frmREIM& v) {
    llamar(v, "1");
    const QString titulo = v.windowTitle();
    ASSERT_TRUE(v.boton(BotonEstandar::CmdModificar)->isEnabled());
    plataforma::Conexion& otra = abrirOtra(QStringLiteral("PC-2"));
    ASSERT_TRUE(otra.ejecutar(QStringLiteral(
        "SELECT 1 FROM owner_nalvo.reim_quimbalda WHERE ejercicio = 2026 AND docu_nro = 1 FOR NO KEY UPDATE")));
    pulsar(v.boton(BotonEstandar::CmdModificar));
    EXPECT_EQ(guion->textos().last(), mensaje(59));
    EXPECT_EQ(v.ModoEdicion(), 0);
    EXPECT_EQ(v.windowTitle(), titulo);
    EXPECT_TRUE(v.boton(BotonEstandar::CmdModificar)->isEnabled());
    EXPECT_EQ(filas(v.GrillaItems[0]), 3);
    ASSERT_TRUE(otra.ejecutar(QStringLiteral("ROLLBACK")));
    pulsar(v.boton(BotonEstandar::CmdModificar));
    EXPECT_EQ(v.ModoEdicion(), 2);
    guion->respuestasMensaje = {plataforma::RespSi};
    pulsar(v.boton(BotonEstandar::CmdCancel));
    EXPECT_EQ(v.ModoEdicion(), 0);
  });
}

// Each case below works on a database of its own.
class GeneracionREIM : public VentanaREIM {};
class ComprobanteREIM : public VentanaREIM {};
class AnulacionREIM : public VentanaREIM {};
class AnulacionRechazadaREIM : public VentanaREIM {};

TEST_F(GeneracionREIM, GeneraPagaGrabaConSuAsientoEImprime) {
  const QString asientoAntes = dominio("ASIENTO_LUP\\2026");
  const QDate hoy = QDate::currentDate();
  QString impresion;
  ventana([&](frmREIM& v) {
    pulsar(v.boton(BotonEstandar::CmdAgregar));
    ASSERT_EQ(v.ModoEdicion(), 1) << guion->textos().join('|').toStdString();
    EXPECT_EQ(fecha(v.Dtb[4]), "15/01/2026");  // REIM 1's to-date
    EXPECT_FALSE(v.Mtb2->isVisible());
    EXPECT_FALSE(v.boton(BotonEstandar::CmdGrabar)->isEnabled());

    enterEnFecha(v.Dtb[5], hoy.addDays(1));
    EXPECT_EQ(guion->textos().last(), mensajeCon(169, {"una fecha hasta menor o igual a la de hoy"}));
    EXPECT_TRUE(v.Dtb[5]->isEnabled());

    enterEnFecha(v.Dtb[5], hoy);
    ASSERT_EQ(v.Mtb2->Text(), "2") << guion->textos().join('|').toStdString();
    EXPECT_FALSE(v.Dtb[5]->isEnabled());
    EXPECT_TRUE(v.boton(BotonEstandar::CmdGrabar)->isEnabled());
    // The total is the SQL sum of the retentions of the REPAD income grouped.
    EXPECT_EQ(total(v), enVentana("SELECT sum(r.importe) FROM owner_nalvo.ingresos i JOIN owner_nalvo.retenciones r"
                                  " ON r.ejercicio=i.ejercicio AND r.nro_cance=i.nro_cance"
                                  " WHERE i.docu_tipo='REPAD' AND i.reim_nro=2"));
    EXPECT_EQ(total(v), "45000.00");
    ASSERT_TRUE(v.CmdAgregarItem0->isEnabled());

    // The line's voucher: a cheque of the main account (manual cheques)
    // takes the account's next number.
    editor([&](frmComprREIM& e) {
      pagarCon(e, "111210001");
      EXPECT_EQ(e.CodigoOrigen(), "CM");
      EXPECT_EQ(e.Mtb[11]->Text(), "40012876");
      pulsar(e.boton(BotonEstandar::CmdGrabar));
      EXPECT_FALSE(e.isVisible()) << guion->textos().join('|').toStdString();
    });
    pulsar(v.CmdAgregarItem0);
    EXPECT_EQ(celda(v.GrillaItems[0], 0, 7), "40012876");
    EXPECT_EQ(v.vectoresCheque.aNros.value(v.vectoresCheque.Indice("111210001")), "40012876");
    EXPECT_FALSE(v.CmdAgregarItem0->isEnabled());
    EXPECT_TRUE(v.CmdModificarItem0->isEnabled());

    vistaATexto(&impresion);
    pulsar(v.boton(BotonEstandar::CmdGrabar));
    EXPECT_EQ(v.ModoEdicion(), 0) << guion->textos().join('|').toStdString();
    EXPECT_TRUE(guion->textos().contains(mensajeCon(170, {"El Reim", "2"})));
    EXPECT_TRUE(guion->textos().contains(mensajeCon(414, {asientoAntes})));
    EXPECT_EQ(v.Mtb2->Text(), "2");
    EXPECT_EQ(v.EstadoDocumento(), "N");
  });
  // One balanced entry of the document's total, committed; the account's
  // last cheque stored.
  EXPECT_EQ(escalar(QStringLiteral("SELECT sum(importe_debe) || '|' || sum(importe_haber) FROM owner_nalvo.asientos_reng"
                                   " WHERE ejercicio=2026 AND asiento=%1").arg(asientoAntes)),
            "45000.00|45000.00");
  EXPECT_EQ(escalar("SELECT nro_comprob FROM owner_nalvo.lup_cuentas WHERE ejercicio=2026 AND cuenta='111210001'"),
            "40012876");
  EXPECT_TRUE(impreso(simple(impresion), "45000.00")) << impresion.toStdString();
}

TEST_F(ComprobanteREIM, ElComprobanteRechazaEfectivoDeMasCentavosEnBonosYUnImporteMayor) {
  const plataforma::Decimal maximo = Glob_QMB::MaximoEfectivo;
  Glob_QMB::MaximoEfectivo = plataforma::Decimal::desdeTextoOCero("1000");
  const QString comprobantes = "SELECT count(*) FROM owner_nalvo.comprobantes_reim WHERE ejercicio=2026";
  const QString antes = escalar(comprobantes);
  // A bank account in Patacones (this suite's database is its own).
  ejecutarAdmin("UPDATE owner_nalvo.lup_cuentas SET moneda=9 WHERE ejercicio=2026 AND cuenta='111210004'");
  ventana([&](frmREIM& v) {
    pulsar(v.boton(BotonEstandar::CmdAgregar));
    enterEnFecha(v.Dtb[5], QDate::currentDate());
    ASSERT_EQ(v.Mtb2->Text(), "2");
    const struct {
      const char* nombre;
      const char* cuenta;
      const char* codigo;
      const char* importe;
      QString mensaje;
    } casos[] = {
        {"efectivo sobre el máximo", "111210002", "EFP", "45000.00",
         mensajeCon(169, {"un importe menor o igual a " + Glob_QMB::MaximoEfectivo.aTexto()})},
        {"más que la línea", "111210002", "NO", "45000.01", mensajeCon(169, {"un importe menor o igual al de la retención"})},
        {"centavos en Patacones", "111210004", "CMP", "999.50",
         mensajeCon(169, {"un importe sin decimales para una cuenta en Patacones"})},
        // Chosen by hand on the account that lists it: this program prints
        // none, and one never printed could be neither deposited nor annulled.
        {"cheque automático", "111220001", "CA", "45000.00", mensajeCon(9021, {})},
    };
    for (const auto& c : casos) {
      SCOPED_TRACE(c.nombre);
      editor([&](frmComprREIM& e) {
        pagarCon(e, c.cuenta, c.codigo);
        ASSERT_EQ(e.CodigoOrigen(), c.codigo);
        if (e.Mtb[11]->Text().isEmpty()) e.Mtb[11]->setText("7");
        e.Nbx15->setValue(plataforma::Decimal::desdeTextoOCero(c.importe));
        pulsar(e.boton(BotonEstandar::CmdGrabar));
        EXPECT_TRUE(e.isVisible());
        EXPECT_EQ(guion->textos().last(), c.mensaje);
        pulsar(e.boton(BotonEstandar::CmdCancel));
      });
      pulsar(v.CmdAgregarItem0);
      EXPECT_EQ(enVentana(comprobantes), antes);
    }

    // Less than the line: the rest is split off to a line of its own.
    editor([&](frmComprREIM& e) {
      pagarCon(e, "111210002", "EFP");
      e.Nbx15->setValue(plataforma::Decimal::desdeTextoOCero("1000"));
      pulsar(e.boton(BotonEstandar::CmdGrabar));
      EXPECT_FALSE(e.isVisible()) << guion->textos().join('|').toStdString();
    });
    pulsar(v.CmdAgregarItem0);
    EXPECT_EQ(enVentana("SELECT string_agg(cuenta || ':' || importe, ',' ORDER BY importe) FROM"
                        " owner_nalvo.reim_composicion WHERE ejercicio=2026 AND docu_nro=2"),
              "111210002:1000.00, :44000.00");
    EXPECT_EQ(total(v), "45000.00");
    pulsar(v.boton(BotonEstandar::CmdCancel));
  });
  EXPECT_EQ(escalar("SELECT count(*) FROM owner_nalvo.reim_quimbalda WHERE docu_nro=2"), "0");
  Glob_QMB::MaximoEfectivo = maximo;
}

TEST_F(AnulacionREIM, AnularUnComprobanteLoReemplazaYAnularElDocumentoLoRevierte) {
  reim2(40012876, true);
  const QString entradas = "SELECT count(*) FROM owner_nalvo.asientos_reng WHERE ejercicio=2026 AND cuenta='111100000'";
  const QString antes = escalar(entradas);
  ventana([&](frmREIM& v) {
    llamar(v, "2");
    ASSERT_EQ(v.EstadoDocumento(), "N");
    pulsar(v.boton(BotonEstandar::CmdModificar));
    ASSERT_EQ(v.ModoEdicion(), 2) << guion->textos().join('|').toStdString();
    ASSERT_TRUE(v.cmdAnularItem0->isEnabled());
    // Replaced by a debit note of another account: two entries through the cash.
    editor([&](frmComprREIM& e) {
      EXPECT_TRUE(e.Anulacion());
      EXPECT_EQ(e.windowTitle(), "Anulación de comprobante");
      EXPECT_EQ(e.Nbx15->Value().aTexto(2), "45000.00");
      EXPECT_FALSE(e.Nbx15->isEnabled());
      pagarCon(e, "111210002", "NO");
      pulsar(e.boton(BotonEstandar::CmdGrabar));
      EXPECT_FALSE(e.isVisible()) << guion->textos().join('|').toStdString();
    });
    pulsar(v.cmdAnularItem0);
    EXPECT_TRUE(guion->textos().last().startsWith(mensaje(414).section('@', 0, 0)));
    EXPECT_EQ(filas(v.GrillaItems[0]), 2);
    EXPECT_EQ(total(v), "45000.00");  // the line counted once
    // The annulled voucher's line at 0 reads as every amount does.
    QStringList importes;
    for (int f = 0; f < filas(v.GrillaItems[0]); ++f) importes << celda(v.GrillaItems[0], f, 10);
    importes.sort();
    EXPECT_EQ(importes, QStringList({"0.00", "45,000.00"}));
    pulsar(v.boton(BotonEstandar::CmdGrabar));
    EXPECT_EQ(v.ModoEdicion(), 0) << guion->textos().join('|').toStdString();
  });
  EXPECT_EQ(escalar(entradas).toInt(), antes.toInt() + 2);
  EXPECT_EQ(escalar("SELECT string_agg(origen_tipo || ':' || cuenta || ':' || estado, ',' ORDER BY estado) FROM"
                    " owner_nalvo.comprobantes_reim WHERE docu_nro=2"),
            "CA:111210001:D,NO:111210002:N");

  // The document annulled on a chosen date: its reverse entry nets it out.
  ventana([&](frmREIM& v) {
    llamar(v, "2");
    guion->guionesModales.push_back(DialogoGuionado<frmFechaDeRegistro>(
        [](frmFechaDeRegistro& d) { pulsar(d.CmdAceptar); }, AlTerminar::Dejar));
    pulsar(v.boton(BotonEstandar::CmdBorrar));
    EXPECT_EQ(v.EstadoDocumento(), "A") << guion->textos().join('|').toStdString();
    EXPECT_FALSE(v.boton(BotonEstandar::CmdBorrar)->isEnabled());
  });
  EXPECT_EQ(escalar("SELECT estado FROM owner_nalvo.reim_quimbalda WHERE docu_nro=2"), "A");
}

TEST_F(AnulacionRechazadaREIM, AnularConUnChequeSinImprimirSeRechaza) {
  reim2(40012877, false);
  ventana([&](frmREIM& v) {
    llamar(v, "2");
    pulsar(v.boton(BotonEstandar::CmdBorrar));
    EXPECT_EQ(guion->textos().last(), mensajeCon(447, {"Faltan imprimir comprobantes."}));
    EXPECT_EQ(v.EstadoDocumento(), "N");
  });
}

// A cheque the bank statement matched: "Anular" tells at once (the database
// would refuse its annulment at the save) and no editor opens. The document
// annulled on a day before its registration (2 February): the database
// refuses the window's update with the cancellation's message 169, and the
// document stays as it was.
class AnulacionFueraDeReglaREIM : public VentanaREIM {};

TEST_F(AnulacionFueraDeReglaREIM, UnChequeConciliadoOUnaFechaAnteriorAlRegistroSeRechazan) {
  reim2(40012878, true);
  admin({"UPDATE owner_nalvo.comprobantes_reim SET conciliado='M', fecha_concilia='2026-02-10' WHERE docu_nro=2"});
  ventana([&](frmREIM& v) {
    llamar(v, "2");
    pulsar(v.boton(BotonEstandar::CmdModificar));
    ASSERT_EQ(v.ModoEdicion(), 2) << guion->textos().join('|').toStdString();
    ASSERT_TRUE(v.cmdAnularItem0->isEnabled());
    pulsar(v.cmdAnularItem0);
    EXPECT_EQ(guion->textos().last(),
              mensajeCon(447, {QString::fromUtf8("El comprobante CA 40012878 del REIM 2 está CONCILIADO.")}));
    guion->respuestasMensaje = {plataforma::RespSi};
    pulsar(v.boton(BotonEstandar::CmdCancel));
  });
  EXPECT_EQ(escalar("SELECT string_agg(estado, ',') FROM owner_nalvo.comprobantes_reim WHERE docu_nro=2"), "N");

  admin({"UPDATE owner_nalvo.comprobantes_reim SET conciliado=NULL, fecha_concilia=NULL WHERE docu_nro=2"});
  ventana([&](frmREIM& v) {
    llamar(v, "2");
    guion->guionesModales.push_back(DialogoGuionado<frmFechaDeRegistro>(
        [](frmFechaDeRegistro& d) {
          d.Dtb->setValue(QDate(2026, 1, 15));
          pulsar(d.CmdAceptar);
          if (d.isVisible()) pulsar(d.CmdCancelar);
        },
        AlTerminar::Dejar));
    pulsar(v.boton(BotonEstandar::CmdBorrar));
    EXPECT_TRUE(guion->textos().contains(mensajeCon(169, {"una fecha mayor o igual que la del registro del REIM"})))
        << guion->textos().join('|').toStdString();
    EXPECT_EQ(v.EstadoDocumento(), "N");
  });
  EXPECT_EQ(escalar("SELECT estado || coalesce(fecha_anula::text, '-') FROM owner_nalvo.reim_quimbalda WHERE docu_nro=2"),
            "N-");
  EXPECT_EQ(escalar("SELECT count(*) FROM owner_nalvo.asientos_reng WHERE tipo_ref='AREIM' AND nro_ref='2'"), "0");
}

}  // namespace
