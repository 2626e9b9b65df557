// The rules of a payment voucher (amounts, dates, payees, transfers), the
// password that guards an automatic cheque's number, the cheque numbering
// under another user's lock, the backup of a saved voucher and the receipt
// number a saved cancellation keeps.

#include "payments/VentanaComprobante.h"

#include "access/FyG_NalvoDov.h"
#include "controls/MyPasswordChar.h"
#include "controls/MyTextBox.h"
#include "forms/ClaseForm.h"
#include "platform/LiteralSQL.h"
#include "startup/FyG_Nalvo.h"
#include "support/BaseDePruebas.h"
#include "treasury/payments/frmClaveChequeAuto.h"

#include <QSignalBlocker>
#include <utility>

namespace pruebas {
namespace {

class ReglasComprobante : public VentanaComprobante {
 protected:
  void SetUp() override {
    VentanaComprobante::SetUp();
    if (IsSkipped()) return;
    // A paying account in Patacones and a beneficiary of supplier 108 with
    // neither CUIT nor document, but with an active bank account.
    ejecutarAdmin(QStringLiteral(
        "INSERT INTO owner_nalvo.lup_cuentas (ejercicio, cuenta, denominacion, cta_fisica, moneda, cod_banco, "
        "num_sucursal, nro_cuenta, automatico, cta_banco, cta_padre, totalizadora) VALUES (2026, '111210009', "
        "'Cta. Cte. Patacones', 'S', 9, '011', '0220', '7000001/1', 'N', 'S', '111210000', 'N') ON CONFLICT DO NOTHING"));
    ejecutarAdmin(QStringLiteral(
        "INSERT INTO owner_nalvo.beneficiarios (cod_prov, cod_ben, apynom, fecha_alta, situacion) VALUES "
        "(108, 60, 'Chofer sin documento', '2026-01-02', 'H') ON CONFLICT DO NOTHING"));
    ejecutarAdmin(QStringLiteral(
        "INSERT INTO owner_nalvo.cuentas_beneficiarios (cod_bce, cod_bce_item, cod_banco, num_sucursal, num_cuenta, "
        "tipo_cuenta, moneda, fecha_alta, estado) VALUES (60, 1, '011', '0220', '1234567/1', 'CA', 1, '2026-01-02', 'A') "
        "ON CONFLICT DO NOTHING"));
    // Yesterday is open too, for a voucher registered the day before.
    ejecutarAdmin(QStringLiteral("INSERT INTO owner_nalvo.lup_calendario (ejercicio, fech_calenda, estado, bloqueado) "
                                 "VALUES (2026, current_date - 1, 'H', 'N') ON CONFLICT (ejercicio, fech_calenda) "
                                 "DO UPDATE SET estado='H', bloqueado='N'"));
  }

  // A cheque voucher of 1000 to beneficiary 8 of supplier 108, modified.
  void modificarCheque(frmCancelOrdenPago& v, const std::function<void(frmComprOrdenPagoItems&)>& usuario,
                       const QString& tipo = QStringLiteral("CM"), const QString& cuenta = QStringLiteral("111250002"),
                       const QString& numero = QStringLiteral("51002348"), bool casoEspecial = false) {
    const long long orden = comprobante(
        QStringLiteral("tipo_ben,cod_ben,fecha_de_registro,fecha,cuenta,origen_tipo,origen_nro,importe,estado"),
        QStringLiteral("'C',8,current_date,current_date,") + plataforma::literalTexto(cuenta) + ',' +
            plataforma::literalTexto(tipo) + ',' + numero + QStringLiteral(",1000,1"));
    ASSERT_GT(orden, 0);
    frmComprOrdenPagoItems e(&v);
    Apertura a;
    a.estado = 2;
    a.orden = orden;
    a.proveedor = 108;
    a.origenAnterior = numero.toDouble();
    a.casoEspecial = casoEspecial;
    editar(v, e, a, usuario);
  }

  // Puts an origin type in the list and shows it, without its proposals.
  static void fijarOrigen(frmComprOrdenPagoItems& w, const QString& codigo) {
    QSignalBlocker silencio(w.Cbo[12]);
    if (controles::indiceComboPorCodigo(*w.Cbo[12], codigo) < 0) controles::agregarItemCombo(*w.Cbo[12], codigo, codigo);
    w.Cbo[12]->setCurrentIndex(controles::indiceComboPorCodigo(*w.Cbo[12], codigo));
  }
  static void fijarTipoBeneficiario(frmComprOrdenPagoItems& w, const QString& codigo) {
    w.Cbo[4]->setCurrentIndex(controles::indiceComboPorCodigo(*w.Cbo[4], codigo));
  }
  // Runs one field check; the message it showed ("" when it passed).
  QString chequear(frmComprOrdenPagoItems& w, int indice) {
    const int antes = int(guion->textos().size());
    const bool valido = w.DatoValidoLocal(indice).value_or(true);
    const QString texto = int(guion->textos().size()) > antes ? guion->textos().last() : QString();
    if (valido != texto.isEmpty()) return QStringLiteral("<resultado ") + (valido ? "válido" : "inválido") + "> " + texto;
    return texto;
  }
};

TEST_F(ReglasComprobante, LasReglasRechazanLosCasosDocumentados) {
  ejecutarAdmin(QStringLiteral("UPDATE owner_nalvo.config SET contenido='50000' WHERE nombre_parametro='MAX_MONTO_COMPROB'"));
  const plataforma::Decimal maximoEfectivo = Glob_QMB::MaximoEfectivo;
  Glob_QMB::MaximoEfectivo = plataforma::Decimal(500);
  struct Caso {
    const char* nombre;
    int control;         // 5 payee, 12 origin, 16 date, 17 amount
    const char* tipoBen;
    const char* codigo;  // payee code in its box
    const char* cuenta;
    const char* origen;
    const char* importe;
    int diasRegistro;    // registration date, days from today
    const char* esperado;  // part of the message; "" passes
  };
  const Caso casos[] = {
      {"importe cero", 17, "C", "8", "111250002", "CM", "0", 0, "un importe mayor que cero"},
      {"mayor que el original", 17, "C", "8", "111250002", "CM", "1000.01", 0, "un importe menor que el original"},
      {"igual al original", 17, "C", "8", "111250002", "CM", "1000", 0, ""},
      {"efectivo sobre el máximo", 17, "C", "8", "111250002", "PEF", "500.01", 0, "un importe menor o igual a 500"},
      {"efectivo en el máximo", 17, "C", "8", "111250002", "PEF", "500", 0, ""},
      {"centavos en Patacones", 17, "C", "8", "111210009", "CMP", "100.50", 0, "sin decimales para una cuenta en Patacones"},
      {"transferencia en Patacones", 17, "C", "8", "111210009", "OBP", "100.50", 0, "sin decimales para una cuenta en Patacones"},
      {"centavos en pesos", 17, "C", "8", "111250002", "OB", "100.50", 0, ""},
      {"transferencia en LECOP", 17, "C", "8", "111210009", "OBL", "100.50", 0, ""},
      {"fecha posterior al registro", 16, "C", "8", "111250002", "CM", "100", -1, "una fecha no mayor que la fecha de registro"},
      {"fecha del registro", 16, "C", "8", "111250002", "CM", "100", 0, ""},
      {"beneficiario de otro proveedor", 5, "C", "50", "111250002", "CM", "100", 0, "El beneficiario ingresado"},
      {"transferencia con cuenta activa", 12, "C", "8", "111250002", "OB", "100", 0, ""},
      {"transferencia sin cuenta en la moneda", 12, "C", "8", "111210009", "OBP", "100", 0,
       "cuentas activas para el beneficiario seleccionado"},
      {"transferencia sin CUIT ni documento", 12, "C", "60", "111250002", "OB", "100", 0, "el CUIT (empresa)"},
      {"depósito a un beneficiario sin CUIT", 12, "C", "60", "111250002", "BS", "100", 0, ""},
      {"transferencia a un embargo sin cuenta", 12, "E", "9", "111250002", "BS", "100", 0,
       "cuentas activas para el embargo seleccionado"},
      {"transferencia de deuda interna", 12, "D", "8", "111250002", "OB", "100", 0, "Error interno. tipo de origen erroneo"},
  };
  enCancelacion(108, [&](frmCancelOrdenPago& v) {
    modificarCheque(v, [&](frmComprOrdenPagoItems& w) {
      for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        fijarTipoBeneficiario(w, QString::fromUtf8(c.tipoBen));
        const int caja = QString::fromUtf8(c.tipoBen) == QLatin1String("E") ? 6 : 5;
        w.Mtb[size_t(caja)]->setText(QString::fromUtf8(c.codigo));
        w.BuscarNombreBeneficiario();
        w.Mtb[8]->setText(QString::fromUtf8(c.cuenta));
        fijarOrigen(w, QString::fromUtf8(c.origen));
        w.Nbx17->setValue(*plataforma::Decimal::desdeTexto(QString::fromUtf8(c.importe)));
        w.Dtb[3]->setValue(QDate::currentDate().addDays(c.diasRegistro));
        w.Dtb[16]->setValue(QDate::currentDate());
        const QString texto = chequear(w, c.control);
        if (QString::fromUtf8(c.esperado).isEmpty())
          EXPECT_TRUE(texto.isEmpty()) << texto.toStdString();
        else
          EXPECT_TRUE(texto.contains(QString::fromUtf8(c.esperado))) << texto.toStdString();
      }
      // The largest amount of a voucher passes; a cent more does not.
      fijarTipoBeneficiario(w, QStringLiteral("C"));
      fijarOrigen(w, QStringLiteral("CM"));
      w.Nbx17->setValue(plataforma::Decimal(50000));
      v.bProveedorInterno = true;  // so that the original amount sets no limit
      EXPECT_EQ(chequear(w, 17), QString());
      w.Nbx17->setValue(*plataforma::Decimal::desdeTexto(QStringLiteral("50000.01")));
      EXPECT_TRUE(chequear(w, 17).contains(QStringLiteral("máximo permitido para un comprobante (50,000)")))
          << ultimoMensaje().toStdString();
      v.bProveedorInterno = false;
      pulsar(w.boton(BotonEstandar::CmdCancel));
    });
    // The special case takes only 0 on a transit account.
    modificarCheque(
        v,
        [&](frmComprOrdenPagoItems& w) {
          w.Nbx17->setValue(plataforma::Decimal());
          w.Mtb[8]->setText(QStringLiteral("111280002"));
          EXPECT_EQ(chequear(w, 17), QString());
          w.Mtb[8]->setText(QStringLiteral("111250002"));
          EXPECT_TRUE(chequear(w, 17).contains(mensaje(9005).left(20))) << ultimoMensaje().toStdString();
          pulsar(w.boton(BotonEstandar::CmdCancel));
        },
        QStringLiteral("CM"), QStringLiteral("111250002"), QStringLiteral("51002350"), true);
  });
  Glob_QMB::MaximoEfectivo = maximoEfectivo;
  ejecutarAdmin(
      QStringLiteral("UPDATE owner_nalvo.config SET contenido='999999999.99' WHERE nombre_parametro='MAX_MONTO_COMPROB'"));
}

// The status line names the field the clerk is in, the beneficiary's
// number too (its label names the row of its three code boxes).
TEST_F(ReglasComprobante, LaBarraDeEstadoNombraElCampo) {
  enCancelacion(108, [&](frmCancelOrdenPago& v) {
    modificarCheque(v, [&](frmComprOrdenPagoItems& w) {
      const std::pair<controles::MyTextBox*, const char*> casos[] = {
          {w.Mtb[5], "Ingrese Número de Beneficiario"}, {w.Mtb[8], "Ingrese Cuenta"}, {w.Mtb[13], "Ingrese Número de Origen"}};
      for (const auto& [caja, texto] : casos) {
        w.cl->SetControlEditableActual(*caja);
        EXPECT_EQ(w.textoPanel(1), QString::fromUtf8(texto));
      }
      pulsar(w.boton(BotonEstandar::CmdCancel));
    });
  });
}

TEST_F(ReglasComprobante, ClaveDelChequeAutomatico) {
  enCancelacion(108, [&](frmCancelOrdenPago& v) {
    modificarCheque(
        v,
        [&](frmComprOrdenPagoItems& w) {
          ASSERT_TRUE(w.Mtb[13]->isEnabled());
          // The password dialog: a wrong password first, then the right one.
          guion->guionesModales.push_back([&](QDialog& d) {
            auto& c = static_cast<frmClaveChequeAuto&>(d);
            c.show();
            c.txtPassword->setText(QStringLiteral("equivocada"));
            pulsar(c.cmdAceptar);
            EXPECT_EQ(ultimoMensaje(), QStringLiteral("La contraseña no es la correcta."));
            EXPECT_TRUE(c.txtPassword->Text().isEmpty());
            c.txtPassword->setText(QStringLiteral("cambiocheque"));
            pulsar(c.cmdAceptar);
            return c.result();
          });
          w.Mtb[13]->setFocus();
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
          EXPECT_EQ(w.Mtb[13]->Text(), QStringLiteral("4001287"));
          // Asked once per opening: the next key needs no password.
          QTest::keyClick(QApplication::focusWidget(), '7');
          EXPECT_EQ(w.Mtb[13]->Text(), QStringLiteral("40012877"));
          pulsar(w.boton(BotonEstandar::CmdCancel));
        },
        QStringLiteral("CA"), QStringLiteral("111220001"), QStringLiteral("40012876"));
    // The server judged both tries and kept them; no text of the password.
    EXPECT_EQ(escalar(QStringLiteral("SELECT string_agg(resultado, '' ORDER BY id) FROM owner_nalvo.intentos_clave "
                                     "WHERE tarea='PASSWORD_CH_AUTO' AND usuario='DEMO'")),
              QStringLiteral("FC"));
    // Without a password set, the number of an automatic cheque stays.
    ejecutarAdmin(QStringLiteral("SELECT owner_nalvo.FijarClaveConfig('Quimbalda', 'PASSWORD_CH_AUTO', '')"));
    modificarCheque(
        v,
        [&](frmComprOrdenPagoItems& w) {
          w.Mtb[13]->setFocus();
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
          QTest::keyClick(QApplication::focusWidget(), '1');
          EXPECT_EQ(w.Mtb[13]->Text(), QStringLiteral("40012880"));
          EXPECT_EQ(ultimoMensaje(),
                    QStringLiteral("No tiene la Password para poder cambiar el nro de un cheque automático."));
          pulsar(w.boton(BotonEstandar::CmdCancel));
        },
        QStringLiteral("CA"), QStringLiteral("111220001"), QStringLiteral("40012880"));
  });
  ejecutarAdmin(QStringLiteral("SELECT owner_nalvo.FijarClaveConfig('Quimbalda', 'PASSWORD_CH_AUTO', 'cambiocheque')"));
}

TEST_F(ReglasComprobante, CuentaBloqueadaPorOtroUsuario) {
  resguardo(true);
  plataforma::Conexion& otro = base->admin();
  auto bloquear = [&] {
    // Another user numbering cheques of the account holds its row.
    ASSERT_TRUE(otro.ejecutar(QStringLiteral(
        "UPDATE owner_nalvo.lup_cuentas SET nro_comprob=nro_comprob WHERE ejercicio=2026 AND cuenta='111250002'")));
  };
  enCancelacion(900, [&](frmCancelOrdenPago& v) {
    // A new cheque gets no number from the held counter.
    {
      frmComprOrdenPagoItems e(&v);
      Apertura a;
      a.estado = 1;
      a.proveedor = 900;
      editar(v, e, a, [&](frmComprOrdenPagoItems& w) {
        escribirYEnter(w.Mtb[5], QStringLiteral("50"));
        bloquear();
        escribirYEnter(w.Mtb[8], QStringLiteral("111250002"));
        elegirOrigen(w, QStringLiteral("CM"));
        EXPECT_TRUE(guion->textos().join('|').contains(mensaje(502).left(30))) << guion->textos().join('|').toStdString();
        EXPECT_NE(w.CodigoCombo(12), QStringLiteral("CM"));
        otro.ejecutar(QStringLiteral("ROLLBACK"));
        pulsar(w.boton(BotonEstandar::CmdCancel));
      });
    }
    // A stored cheque of the entry, modified while the account is held.
    const long long orden = comprobante(
        QStringLiteral("tipo_ben,cod_ben,fecha_de_registro,fecha,cuenta,origen_tipo,origen_nro,importe,estado"),
        QStringLiteral("'C',50,current_date,current_date,'111250002','CM',51002348,1000,1"));
    frmComprOrdenPagoItems e(&v);
    Apertura a;
    a.estado = 2;
    a.orden = orden;
    a.proveedor = 900;
    a.origenAnterior = 51002348;
    editar(v, e, a, [&](frmComprOrdenPagoItems& w) {
      w.Nbx17->setValue(plataforma::Decimal(1500));
      bloquear();
      grabar(w);
      EXPECT_TRUE(w.isVisible());
      EXPECT_TRUE(ultimoMensaje().contains(mensaje(502).left(30))) << ultimoMensaje().toStdString();
      EXPECT_EQ(escalar(QStringLiteral("SELECT count(*) FROM owner_nalvo.tmp_qmb_comprobantes")), QStringLiteral("0"));
      EXPECT_EQ(propio(QStringLiteral("SELECT importe FROM owner_nalvo.comprobantes WHERE nro_orden=") +
                       QString::number(orden)),
                QStringLiteral("1000.00"));
      // Once the other user is done, the same save goes through.
      otro.ejecutar(QStringLiteral("ROLLBACK"));
      grabar(w);
      EXPECT_FALSE(w.isVisible()) << guion->textos().join('|').toStdString();
    });
    EXPECT_EQ(propio(QStringLiteral("SELECT importe FROM owner_nalvo.comprobantes WHERE nro_orden=") + QString::number(orden)),
              QStringLiteral("1500.00"));
  });
  // The backup holds the saved voucher once, with the user's code.
  EXPECT_EQ(escalar(QStringLiteral("SELECT usuario || ':' || origen_nro || ':' || importe FROM owner_nalvo.tmp_qmb_comprobantes")),
            QStringLiteral("1:51002348:1500.00"));
}

// A cheque of beneficiary 8 in a saved cancellation, modified into a
// transfer to his active account. Another clerk annuls that account in the
// payees' bank-account window (its statements: the payee's row taken
// NOWAIT at "Modificar", the account annulled). While he holds the row, the
// voucher's save waits for him and, once he commits, is refused with the
// editor's message for a payee without an active account, the voucher as
// it was. Saved first, the transfer keeps the row from him until the
// cancellation ends, so his "Modificar" is refused at once. Left open, his
// window costs the save a bounded wait and message 59.
TEST_F(ReglasComprobante, LaTransferenciaYLaAnulacionDeLaCuentaDelBeneficiarioNoSeCruzan) {
  ejecutarAdmin(QStringLiteral("INSERT INTO owner_nalvo.egresos (ejercicio,nro_cance,estado,cod_prov,tipo_cance) VALUES"
                               " (2026,99999990,'N',108,'P')"));
  ejecutarAdmin(QStringLiteral(
      "INSERT INTO owner_nalvo.comprobantes (ejercicio,nro_cance,tipo_ben,cod_ben,fecha_de_registro,fecha,cuenta,"
      "origen_tipo,origen_nro,importe,estado) VALUES (2026,99999990,'C',8,current_date,current_date,'111250002','CM',"
      "51002348,1000,1)"));
  const long long orden =
      escalar(QStringLiteral("SELECT nro_orden FROM owner_nalvo.comprobantes WHERE nro_cance=99999990")).toLongLong();
  const QString activas = QStringLiteral(
      "SELECT count(*) FROM owner_nalvo.cuentas_beneficiarios WHERE cod_bce=8 AND coalesce(moneda,1)=1 AND estado='A'");
  ASSERT_NE(escalar(activas), QStringLiteral("0"));
  const QString tomarBeneficiario =
      QStringLiteral("SELECT cod_ben FROM owner_nalvo.beneficiarios WHERE cod_ben=8 FOR UPDATE NOWAIT");
  plataforma::Conexion& otra = abrirOtra(QStringLiteral("PC-PAGADORES"));
  const QString origen = QStringLiteral("SELECT origen_tipo FROM owner_nalvo.comprobantes WHERE nro_orden=") +
                         QString::number(orden);
  const QString ocupado = escalar(QStringLiteral("SELECT mensaje FROM owner_nalvo.errores_vb WHERE codigo_error=59"));
  // The third time the bank-account window stays open (human time): the
  // save waits no longer than the session's lock timeout and is told the
  // row is busy (59), the voucher as it was.
  for (const int caso : {0, 1, 2}) {
    const bool primeroLaCuenta = caso == 1;
    SCOPED_TRACE(caso == 2 ? "la cuenta queda abierta"
                 : primeroLaCuenta ? "la cuenta se anula mientras se graba" : "la transferencia se graba primero");
    enCancelacion(108, [&](frmCancelOrdenPago& v) {
      frmComprOrdenPagoItems e(&v);
      Apertura a;
      a.estado = 2;
      a.cancelacion = 99999990;
      a.orden = orden;
      a.proveedor = 108;
      a.origenAnterior = 51002348;
      editar(v, e, a, [&](frmComprOrdenPagoItems& w) {
        elegirOrigen(w, QStringLiteral("OB"));
        ASSERT_EQ(w.CodigoCombo(12), QStringLiteral("OB"));
        guion->registros.clear();
        if (primeroLaCuenta) {
          ASSERT_TRUE(otra.ejecutar(tomarBeneficiario)) << otra.ultimoError().mensaje.toStdString();
          ASSERT_TRUE(otra.ejecutar(QStringLiteral(
              "UPDATE owner_nalvo.cuentas_beneficiarios SET estado='N', fecha_anula=current_date WHERE cod_bce=8"
              " AND estado='A'")));
          ASSERT_TRUE(FyG_Nalvo::EjecutarSQL(QStringLiteral("SET LOCAL lock_timeout = '60s'")));
          EXPECT_TRUE(ConfirmarAlEsperar(otra, ConexionPrincipal->pidServidor(), [&] { grabar(w); }));
          otra.ejecutar(QStringLiteral("COMMIT"));
          EXPECT_TRUE(w.isVisible());
          EXPECT_TRUE(ultimoMensaje().contains(QStringLiteral("cuentas activas para el beneficiario seleccionado")))
              << guion->textos().join('|').toStdString();
          EXPECT_EQ(propio(origen), QStringLiteral("CM"));
          pulsar(w.boton(BotonEstandar::CmdCancel));
        } else if (caso == 2) {
          ASSERT_TRUE(otra.ejecutar(tomarBeneficiario)) << otra.ultimoError().mensaje.toStdString();
          grabar(w);
          EXPECT_TRUE(w.isVisible());
          EXPECT_TRUE(guion->textos().contains(ocupado)) << guion->textos().join('|').toStdString();
          EXPECT_EQ(propio(origen), QStringLiteral("CM"));
          otra.ejecutar(QStringLiteral("ROLLBACK"));
          pulsar(w.boton(BotonEstandar::CmdCancel));
        } else {
          grabar(w);
          ASSERT_FALSE(w.isVisible()) << guion->textos().join('|').toStdString();
          EXPECT_EQ(propio(origen), QStringLiteral("OB"));
          EXPECT_FALSE(otra.ejecutar(tomarBeneficiario)) << "the bank-account window took the payee's row";
          otra.ejecutar(QStringLiteral("ROLLBACK"));
        }
      });
    });
    // The entry given up: nothing of it stays.
    FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(escalar(origen), QStringLiteral("CM"));
  }
  EXPECT_EQ(escalar(activas), QStringLiteral("0"));
  ejecutarAdmin(QStringLiteral(
      "UPDATE owner_nalvo.cuentas_beneficiarios SET estado='A', fecha_anula=NULL WHERE cod_bce=8 AND estado='N'"
      " AND fecha_anula=current_date;"
      "DELETE FROM owner_nalvo.comprobantes WHERE nro_cance=99999990;"
      "DELETE FROM owner_nalvo.egresos WHERE nro_cance=99999990"));
}

TEST_F(ReglasComprobante, UnaCancelacionGuardadaConservaSuRecibo) {
  const QString fila = escalar(QStringLiteral(
      "SELECT c.nro_cance || '|' || c.docu_nro || '|' || e.cod_prov || '|' || c.cod_ben FROM owner_nalvo.comprobantes c "
      "JOIN owner_nalvo.egresos e ON e.ejercicio=c.ejercicio AND e.nro_cance=c.nro_cance WHERE c.ejercicio=2026 "
      "AND c.docu_nro IS NOT NULL AND c.tipo_ben='C' AND e.estado='N' ORDER BY c.nro_cance LIMIT 1"));
  const QStringList p = fila.split('|');
  ASSERT_EQ(p.size(), 4) << fila.toStdString();
  enCancelacion(108, [&](frmCancelOrdenPago& v) {
    // A remainder voucher of the saved cancellation, still to complete.
    plataforma::Recordset rs;
    FyG_Nalvo::Cargar_Recordset(
        QStringLiteral("INSERT INTO owner_nalvo.comprobantes (ejercicio,nro_cance,tipo_ben,cod_ben,fecha_de_registro,"
                       "fecha,importe,estado) VALUES (2026,") +
            p[0] + QStringLiteral(",'C',") + p[3] + QStringLiteral(",current_date,current_date,50,1) RETURNING nro_orden"),
        rs);
    ASSERT_TRUE(rs.abierto() && !rs.Eof());
    frmComprOrdenPagoItems e(&v);
    Apertura a;
    a.estado = 2;
    a.cancelacion = p[0].toLongLong();
    a.orden = rs.campo(0).entero();
    a.proveedor = p[2].toInt();
    editar(v, e, a, [&](frmComprOrdenPagoItems& w) {
      escribirYEnter(w.Mtb[8], QStringLiteral("111250002"));
      elegirOrigen(w, QStringLiteral("CM"));
      EXPECT_EQ(w.Mtb[15]->Text(), p[1]);
      grabar(w);
      EXPECT_FALSE(w.isVisible()) << guion->textos().join('|').toStdString();
    });
    EXPECT_EQ(propio(QStringLiteral("SELECT string_agg(DISTINCT docu_nro::text, ',') FROM owner_nalvo.comprobantes "
                                    "WHERE ejercicio=2026 AND nro_cance=") +
                     p[0]),
              p[1]);
  });
}

}  // namespace
}  // namespace pruebas
