// Annulments on the demo and the books: after each one the bank book of
// every account, the treasury balances, the cash book and the
// reconciliation balances end the year where the ledger ends, and the
// treasury's invariants hold. REIM 2 (REPAD 4 of cancellation 4, OB 326
// and EFP 1 of 111210002) annulled on the day it paid frees its retentions
// for the next document, and the bank book's running balance goes only
// through balances the account had; voucher 14 of cancellation 8 (OB 7 of
// 111210002) annulled and replaced on 111210001, voucher 42 of
// cancellation 326 (CA 20533921 of 111220001) on its own account, which
// books no entry; cancellation 3, whose OB 4 is in transfer-order
// batch 2, annulled only once the bank's rejection is recorded. Then two
// sessions: a retention generation holding REPAD 4 and committing while an
// annulment of cancellation 4 or a change of its retentions waits on it.
// Then REIM 2 annulled by one clerk while another reconciles or deposits
// its vouchers in the date dialog's time, and a pair of a bank statement
// annulled from both grids at once.

#include "../treasury_common/SesionTesoreria.h"
#include "DemoSinREIM2.h"
#include "DepositoDeRetenciones.h"
#include "startup/InvariantesTesoreria.h"
#include "treasury/common/NumeracionOrigen.h"
#include "treasury/common/PagadoCancelacion.h"
#include "treasury/common/SeccionesDeposito.h"
#include "treasury/income/DepositosComprobantes.h"
#include "treasury/income/GrabacionDepositos.h"
#include "startup/Func_NalvoErrores.h"
#include "treasury/retentions/ReglasREIM.h"
#include "treasury/transfers/ComprobantesTransferencia.h"

#include <QDate>
#include <QElapsedTimer>
#include <QThread>
#include <functional>
#include <thread>

namespace {

using pruebas::GuionInteraccion;

class AnulacionesEnLibros : public pruebas::SesionTesoreria {
 protected:
  static QString comoAdmin(const QString& s) { return pruebas::valorSQL(base->admin(), s); }
  static QString mensaje(int codigo, const QStringList& parametros) {
    QString texto = valor(QStringLiteral("SELECT mensaje FROM owner_nalvo.errores_vb WHERE codigo_error=%1").arg(codigo));
    for (const auto& p : parametros) texto.replace(texto.indexOf('@'), 1, p);
    return texto;
  }
  static void librosComoElMayor(const QDate& dia = {}) {
    invariantes::comprobarLibrosConElMayor(&AnulacionesEnLibros::comoAdmin, 2026, 1, dia);
    invariantes::comprobarTesoreria(&AnulacionesEnLibros::comoAdmin);
    base->admin().ejecutar(QStringLiteral("ROLLBACK"));
  }
  // frmAnulacionDeComprobante's steps on voucher `orden` of cancellation
  // `cancelacion`, on 10/03: the annulment, the replacement `nuevo` with
  // the next transfer number on the account and bank data `cuenta` (SQL
  // expressions over the old voucher's row), its entry; committed.
  static void reemplazar(GuionInteraccion& g, int cancelacion, int orden, int nuevo, const QString& cuenta) {
    sql(QStringLiteral("CALL owner_nalvo.anular_comprobante(2026, %1, %2, '10/03/2026', '10/03/2026')")
            .arg(cancelacion)
            .arg(orden));
    const long long ob = Glob_QMB::SecuenciaSugerirActualizar(QStringLiteral("SUGERIR"), 2026,
                                                              Glob_QMB::ClaveDominioOrigen(QStringLiteral("OB")), 0,
                                                              Glob_QMB::kTopeOrigen);
    ASSERT_GT(ob, 0) << g->textos().join('|').toStdString();
    sql(QStringLiteral("INSERT INTO owner_nalvo.comprobantes (ejercicio, nro_cance, nro_orden, tipo_ben, cod_ben,"
                       " fecha_de_registro, fecha, cuenta, banco, sucursal, cuenta_ban, docu_tipo, docu_nro,"
                       " origen_tipo, origen_nro, importe, estado) SELECT ejercicio, nro_cance, %1, tipo_ben,"
                       " cod_ben, '2026-03-10', '2026-03-10', %2, docu_tipo, docu_nro, 'OB', %3, importe, 1"
                       " FROM owner_nalvo.comprobantes WHERE nro_orden=%4")
            .arg(nuevo)
            .arg(cuenta)
            .arg(ob)
            .arg(orden));
    sql(QStringLiteral("CALL owner_nalvo.qmb_rp_asiento_comprob_modi(2026, %1, %2, %3)").arg(cancelacion).arg(orden).arg(nuevo));
    ASSERT_EQ(Glob_QMB::SecuenciaSugerirActualizar(QStringLiteral("ACTUALIZAR"), 2026,
                                                   Glob_QMB::ClaveDominioOrigen(QStringLiteral("OB")), ob,
                                                   Glob_QMB::kTopeOrigen),
              0);
    sql("COMMIT");
  }
};

// The program's own steps with the values its windows pass, each committed
// as the window commits it, then every book against the ledger at the
// year's end and on the day before the annulment (a return booked on
// another day than the annulment's shows only inside the year).
TEST_F(AnulacionesEnLibros, CadaAnulacionDejaLosLibrosDondeTerminaElMayor) {
  struct Caso {
    const char* nombre;
    QDate dia;  // the annulment's
    std::function<void(GuionInteraccion&)> anular;
    const char* queda;  // what the annulment leaves, as one text
    QString esperado;
  };
  const std::vector<Caso> casos = {
      {"REIM 2 anulado el 02/02, el día en que pagó", QDate(2026, 2, 2),
       [](GuionInteraccion& g) {
         const auto reverso = ReglasREIM::Anular(2026, 2, QDate(2026, 2, 2));
         ASSERT_TRUE(reverso) << g->textos().join('|').toStdString();
         // The day in the bank book of 111210002: the document's vouchers,
         // then their annulments, back through the balances its payments
         // left (never 3,450,000.00: OB 326 out with EFP 1 given back).
         comoAdmin("SELECT owner_nalvo.qmb_llenar_libro_banco(1, 2026, '2026-01-01', '2026-12-31', '111210002',"
                   " 'N', 'N', 'N', false)");
         EXPECT_EQ(comoAdmin("SELECT string_agg(tipo || ' ' || origen_tipo || origen_nro || ' ' || saldo, ', ' ORDER BY"
                             " orden) FROM owner_nalvo.qmb_tmp_libro_bcos WHERE usuario = 1 AND fecha::date = '2026-02-02'"),
                   QStringLiteral("E EFP1 3465000.00, E OB326 3435000.00, I OB326 3465000.00, I EFP1 3480000.00"));
         EXPECT_EQ(comoAdmin("SELECT saldo FROM owner_nalvo.qmb_tmp_libro_bcos WHERE usuario = 1 AND fecha::date < '2026-02-02'"
                             " ORDER BY orden DESC LIMIT 1"),
                   QStringLiteral("3480000.00"))
             << "the balance the day began with";
         base->admin().ejecutar(QStringLiteral("ROLLBACK"));
       },
       "SELECT string_agg(origen_tipo || origen_nro || ':' || estado || ':' || fecha_anul::date, ',' ORDER BY orden)"
       " || '|' || (SELECT coalesce(reim_nro::text, 'libre') FROM owner_nalvo.ingresos WHERE docu_tipo='REPAD'"
       " AND nro_cance=4) FROM owner_nalvo.comprobantes_reim WHERE ejercicio=2026 AND docu_nro=2",
       QStringLiteral("OB326:D:2026-02-02,EFP1:D:2026-02-02|libre")},
      {"comprobante 14 de la cancelación 8 reemplazado en 111210001 el 10/03", QDate(2026, 3, 10),
       [](GuionInteraccion& g) {
         reemplazar(g, 8, 14, 90014, QStringLiteral("'111210001', '011', '0220', '9430815/8'"));
       },
       "SELECT string_agg(c.nro_orden || ':' || c.estado || ':' || c.cuenta || ':' || coalesce(x.fecha_anul::date::text,"
       " '-'), ',' ORDER BY c.nro_orden) FROM owner_nalvo.comprobantes c LEFT JOIN owner_nalvo.comprobantes_anulados x"
       " USING (ejercicio, nro_orden) WHERE c.ejercicio=2026 AND c.nro_cance=8",
       QStringLiteral("14:3:111210002:2026-03-10,90014:1:111210001:-")},
      {"comprobante 42 de la cancelación 326 reemplazado en su propia cuenta 111220001 el 10/03", QDate(2026, 3, 10),
       [](GuionInteraccion& g) {
         reemplazar(g, 326, 42, 90042, QStringLiteral("cuenta, banco, sucursal, cuenta_ban"));
         // No entry; the bank book lists both rows without amounts.
         comoAdmin("SELECT owner_nalvo.qmb_llenar_libro_banco(1, 2026, '2026-03-10', '2026-03-10', '111220001',"
                   " 'N', 'N', 'N', false)");
         EXPECT_EQ(comoAdmin("SELECT string_agg(tipo || ' ' || origen_tipo || ' ' || ingreso || ' ' || egreso, ', '"
                             " ORDER BY orden) FROM owner_nalvo.qmb_tmp_libro_bcos WHERE usuario = 1 AND tipo <> 'S'"),
                   QStringLiteral("E OB 0.00 0.00, I CA 0.00 0.00"));
         base->admin().ejecutar(QStringLiteral("ROLLBACK"));
         // Registered two days after the annulment, the replacement's rows
         // fall on either side of a book that starts in between: neither
         // is in its balance brought forward, which is the ledger's.
         comoAdmin("UPDATE owner_nalvo.comprobantes SET fecha_de_registro='2026-03-12', fecha='2026-03-12'"
                   " WHERE ejercicio=2026 AND nro_orden=90042");
         comoAdmin("SELECT owner_nalvo.qmb_llenar_libro_banco(1, 2026, '2026-03-11', '2026-12-31', '111220001',"
                   " 'N', 'N', 'N', false)");
         EXPECT_EQ(comoAdmin("SELECT sum(saldo) FROM owner_nalvo.qmb_tmp_libro_bcos WHERE usuario = 1 AND tipo = 'S'"),
                   comoAdmin("SELECT sum(r.importe_debe - r.importe_haber) FROM owner_nalvo.asientos_reng r"
                             " JOIN owner_nalvo.asientos a USING (ejercicio, asiento) WHERE r.ejercicio = 2026"
                             " AND r.cuenta = '111220001' AND a.est_asien = 'C' AND a.fech_asien < DATE '2026-03-11'"));
         base->admin().ejecutar(QStringLiteral("ROLLBACK"));
       },
       "SELECT string_agg(c.nro_orden || ':' || c.estado || ':' || c.cuenta || ':' || coalesce(c.asiento::text, '-'),"
       " ',' ORDER BY c.nro_orden) || '|' || (SELECT nro_orden_reemplazo FROM owner_nalvo.comprobantes_anulados"
       " WHERE nro_orden = 42) FROM owner_nalvo.comprobantes c WHERE c.ejercicio=2026 AND c.nro_cance=326",
       QStringLiteral("41:1:111220001:73,42:3:111220001:73,90042:1:111220001:73|90042")},
      {"la cancelación 3 con OB 4 en la orden de transferencia 2 no se anula", QDate(2026, 3, 11),
       [](GuionInteraccion& g) {
         EXPECT_FALSE(PagadoCancelacion::AnularCancelacion(QDate(2026, 3, 11), 2026, 105, 3, QStringLiteral("P")));
         EXPECT_EQ(g->textos(), QStringList{mensaje(447, {QStringLiteral("El comprobante OB 4 está en la orden de "
                                                                         "transferencia 2: anúlelo con el rechazo del banco.")})});
         sql("ROLLBACK");
       },
       "SELECT estado || ':' || (SELECT count(*) > 0 FROM owner_nalvo.orden_pago WHERE ejercicio=2026 AND nro_cance=3"
       " AND estado_op='C') FROM owner_nalvo.egresos WHERE ejercicio=2026 AND nro_cance=3",
       QStringLiteral("N:true")},
      {"la cancelación 3 con el rechazo del banco se anula el 11/03", QDate(2026, 3, 11),
       [](GuionInteraccion& g) {
         // What RechazoBancarioRegistrado writes once the clerk types the code.
         sql("UPDATE owner_nalvo.comprobantes SET rechazo_banco_otb='R02' WHERE ejercicio=2026 AND nro_cance=3");
         EXPECT_TRUE(PagadoCancelacion::AnularCancelacion(QDate(2026, 3, 11), 2026, 105, 3, QStringLiteral("P")))
             << g->textos().join('|').toStdString();
         sql("COMMIT");
       },
       "SELECT estado || ':' || fecha_anula::date FROM owner_nalvo.egresos WHERE ejercicio=2026 AND nro_cance=3",
       QStringLiteral("A:2026-03-11")},
  };
  librosComoElMayor();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    {
      GuionInteraccion guion;
      c.anular(guion);
    }
    EXPECT_EQ(valor(QString::fromUtf8(c.queda), otra.get()), c.esperado);
    librosComoElMayor(c.dia.addDays(-1));
    librosComoElMayor();
  }

  // The next document takes the retentions REIM 2 held, from REIM 1's end.
  GuionInteraccion guion;
  EXPECT_EQ(ReglasREIM::FechaDesdeProximo(),
            QDate::fromString(valor("SELECT fecha_hasta::date FROM owner_nalvo.reim_quimbalda WHERE docu_nro=1"),
                              Qt::ISODate));
  const auto nro = ReglasREIM::Generar(QDate(2026, 3, 31));
  ASSERT_TRUE(nro) << guion->textos().join('|').toStdString();
  EXPECT_EQ(*nro, 3);
  EXPECT_EQ(filas("SELECT (SELECT sum(importe) FROM owner_nalvo.reim_composicion WHERE ejercicio=2026 AND docu_nro=3),"
                  " reim_nro FROM owner_nalvo.ingresos WHERE ejercicio=2026 AND docu_tipo='REPAD' AND nro_cance=4"),
            QStringLiteral("45000.00|3"));
}

// Two sessions over REPAD 4: the first generates a document and holds the
// income; the second's step waits on it (a lock timeout fails it rather
// than hang), the first commits, and the second is refused as the REPAD is
// now in a document. The cancellation and its retentions stay as they were.
class RepadEnUnaGeneracion : public AnulacionesEnLibros {
 protected:
  static void SetUpTestSuite() {
    AnulacionesEnLibros::SetUpTestSuite();
    // Cancellation 4's transfers rejected by the bank, so only its REPAD
    // can stop its annulment.
    if (base)
      admin(QString::fromLatin1(pruebas::kDemoSinREIM2) +
            QStringLiteral(";UPDATE owner_nalvo.comprobantes SET rechazo_banco_otb='R02' WHERE ejercicio=2026 AND"
                           " nro_cance=4"));
  }
};

TEST_F(RepadEnUnaGeneracion, LaAnulacionOElCambioDeRetencionesEsperaYSeRechaza) {
  struct Caso {
    const char* nombre;
    const char* preparar;  // committed first, as the administrator
    const char* paso;
    const char* deshacer;
  } casos[] = {
      {"la anulación de la cancelación 4", "",
       "CALL owner_nalvo.anula_cancelacion_op('11/03/2026', 2026, 117, 4, 'P')", ""},
      // Retentions that no longer match the orders' deductions, so the
      // routine reaches its check.
      {"el cambio de las retenciones de la cancelación 4",
       "UPDATE owner_nalvo.retenciones SET importe = importe + 1 WHERE ejercicio=2026 AND nro_cance=4",
       "CALL owner_nalvo.agregar_retencion_cancelacion(2026, 4, 'P')",
       "UPDATE owner_nalvo.retenciones SET importe = importe - 1 WHERE ejercicio=2026 AND nro_cance=4"},
  };
  std::unique_ptr<plataforma::Conexion> segunda;
  {
    GuionInteraccion g;
    ASSERT_TRUE(Func_NalvoGeneral::ConectarBase(segunda, "DEMO", "demo"));
  }
  const QString pid = pruebas::valorSQL(*segunda, QStringLiteral("SELECT pg_backend_pid()"));
  ASSERT_TRUE(segunda->ejecutar(QStringLiteral("SET lock_timeout = '60s'")));
  const QString estado = QStringLiteral(
      "SELECT e.estado || ':' || (SELECT sum(importe) FROM owner_nalvo.retenciones r WHERE r.ejercicio=2026 AND"
      " r.nro_cance=4) || ':' || (SELECT coalesce(reim_nro::text, 'libre') FROM owner_nalvo.ingresos WHERE"
      " docu_tipo='REPAD' AND nro_cance=4) FROM owner_nalvo.egresos e WHERE e.ejercicio=2026 AND e.nro_cance=4");
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    if (*c.preparar) admin(QString::fromLatin1(c.preparar));
    const QString antes = valor(estado);
    ASSERT_TRUE(otra->ejecutar(QStringLiteral("CALL owner_nalvo.qmb_generar_reim(2026, '31/03/2026', NULL)")))
        << otra->ultimoError().mensaje.toStdString();
    bool hecho = true;
    QString error;
    std::thread segundo([&] {
      hecho = segunda->ejecutar(QString::fromLatin1(c.paso));
      error = segunda->ultimoError().mensaje;
      segunda->ejecutar(QStringLiteral("ROLLBACK"));
    });
    // The first commits only once the second waits on its lock.
    QElapsedTimer reloj;
    reloj.start();
    const QString espera = QStringLiteral("SELECT count(*) > 0 FROM pg_locks WHERE pid = %1 AND NOT granted").arg(pid);
    while (comoAdmin(espera) != "t" && reloj.elapsed() < 60000) QThread::msleep(10);
    EXPECT_EQ(comoAdmin(espera), "t");
    base->admin().ejecutar(QStringLiteral("ROLLBACK"));
    ASSERT_TRUE(otra->ejecutar(QStringLiteral("COMMIT")));
    segundo.join();
    EXPECT_FALSE(hecho);
    EXPECT_TRUE(error.contains(QStringLiteral("ya están en un REIM"))) << error.toStdString();
    // Nothing of the second's step stands; the REPAD is in the new document.
    const QString nro = valor("SELECT max(docu_nro) FROM owner_nalvo.reim_quimbalda WHERE ejercicio=2026");
    EXPECT_EQ(valor(estado), antes.left(antes.lastIndexOf(':') + 1) + nro);
    admin(QStringLiteral("DELETE FROM owner_nalvo.reim_composicion WHERE ejercicio=2026 AND docu_nro=%1;"
                         "DELETE FROM owner_nalvo.reim_quimbalda WHERE ejercicio=2026 AND docu_nro=%1;"
                         "UPDATE owner_nalvo.ingresos SET reim_nro=NULL WHERE ejercicio=2026 AND reim_nro=%1;")
              .arg(nro) +
          QString::fromLatin1(c.deshacer));
  }
}

// One clerk presses "Anular" on the demo's REIM 2 (its vouchers OB 326 and
// EFP 1 waiting for their deposit): the early check passes and the date
// dialog opens. A second clerk, on his own connection, reconciles OB 326 or
// deposits EFP 1 and commits before the first accepts the date, or while
// the first's save waits for the vouchers he holds. The annulment's save
// is refused with the rule's message 447, nothing of it stands, and every
// book ends where the ledger ends.
class AnulacionDeREIMMientrasOtroDeposita : public AnulacionesEnLibros {};

TEST_F(AnulacionDeREIMMientrasOtroDeposita, LaAnulacionSeRechazaConLaReglaYLosLibrosSiguenAlMayor) {
  namespace C = DepositosComprobantes;
  namespace D = DepositosIngreso;
  const D::TipoDeposito& tipo = C::Tipo(C::Clase::Retenciones);
  const QString queda =
      QStringLiteral("SELECT string_agg(origen_tipo || origen_nro || ':' || estado, ',' ORDER BY origen_tipo) || '|' ||"
                     " (SELECT estado FROM owner_nalvo.reim_quimbalda WHERE ejercicio=2026 AND docu_nro=2) || '|' ||"
                     " (SELECT count(*) FROM owner_nalvo.asientos_reng WHERE tipo_ref='AREIM' AND nro_ref='2')"
                     " FROM owner_nalvo.comprobantes_reim WHERE ejercicio=2026 AND docu_nro=2");
  const QString conciliar = QStringLiteral("SELECT owner_nalvo.qmb_conciliar_comprobante('REIM', 2026, 2, '111210002',"
                                           " 'OB', 326, 30000.00, '%1', %2, NULL)");
  // The second clerk's picker takes EFP 1 into a new cash deposit (not
  // committed): the deposit's header.
  D::PedidoGrabacion nuevo;
  const auto tomarEfp1 = [&nuevo](GuionInteraccion& g) {
    EnLaOtraSesion segundo;
    ASSERT_TRUE(pruebas::TomarEfp1EnDepositoNuevo(nuevo, g));
  };
  // ... and saves it under its number.
  const auto grabar = [&nuevo, &tipo](GuionInteraccion& g) {
    EnLaOtraSesion segundo;
    nuevo.nroTipeado = nuevo.nroSugerido = SeccionesDeposito::SugerirNumero(2026, QStringLiteral("BD"));
    const D::Grabacion grabado = D::GrabarDeposito(nuevo, tipo);
    EXPECT_EQ(grabado.resultado, D::ResultadoGrabacion::Grabado) << g->textos().join('|').toStdString();
    return D::ClaveDeposito{2026, QStringLiteral("BD"), grabado.numero};
  };
  struct Caso {
    const char* nombre;
    std::function<void(GuionInteraccion&)> segundo;  // the second clerk, while the dialog is open
    bool espera;  // he has not committed yet: the save waits for him, then he commits
    const char* motivo;
    QString queda;
    std::function<void(GuionInteraccion&)> deshacer;  // the second clerk undoes his work
  };
  const std::vector<Caso> casos = {
      {"OB 326 conciliado",
       [&](GuionInteraccion&) {
         sql(conciliar.arg(QStringLiteral("M"), QStringLiteral("'2026-03-05'")), otra.get());
         sql("COMMIT", otra.get());
       },
       false, "Existen comprobantes CONCILIADOS", QStringLiteral("EFP1:N,OB326:N|N|0"),
       [&](GuionInteraccion&) {
         sql(conciliar.arg(QStringLiteral("N"), QStringLiteral("NULL")), otra.get());
         sql("COMMIT", otra.get());
       }},
      {"EFP 1 tomado en un depósito que se graba mientras la anulación espera", tomarEfp1, true,
       "Existen comprobantes Confirmados o A confirmar.", QStringLiteral("EFP1:A,OB326:N|N|0"),
       [&](GuionInteraccion& g) {
         const D::ClaveDeposito clave = grabar(g);
         EnLaOtraSesion segundo;
         ASSERT_TRUE(D::BloquearDepositoParaBorrar(clave, tipo)) << g->textos().join('|').toStdString();
         ASSERT_TRUE(D::EliminarDeposito(clave, tipo)) << g->textos().join('|').toStdString();
       }},
      {"EFP 1 depositado y confirmado",
       [&](GuionInteraccion& g) {
         tomarEfp1(g);
         const D::ClaveDeposito clave = grabar(g);
         EnLaOtraSesion segundo;
         EXPECT_FALSE(D::ConfirmarDeposito(clave, QDate(2026, 3, 10), QStringLiteral("Boleta"), {}, tipo)
                          .asiento.isEmpty())
             << g->textos().join('|').toStdString();
       },
       false, "Existen comprobantes Confirmados o A confirmar.", QStringLiteral("EFP1:C,OB326:N|N|0"), {}},
  };
  librosComoElMayor();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    std::optional<long long> reverso;
    {
      GuionInteraccion guion;
      ASSERT_TRUE(ReglasREIM::SePuedeAnular(2026, 2, QStringLiteral("N"), true))
          << guion->textos().join('|').toStdString();
      GuionInteraccion segundo;
      c.segundo(segundo);
    }
    GuionInteraccion guion;
    if (c.espera) {
      sql("SET LOCAL lock_timeout = '60s'");
      EXPECT_TRUE(pruebas::ConfirmarAlEsperar(*otra, ConexionPrincipal->pidServidor(),
                                              [&] { reverso = ReglasREIM::Anular(2026, 2, QDate(2026, 3, 10)); }))
          << "the annulment waited for the vouchers the picker holds";
    } else {
      reverso = ReglasREIM::Anular(2026, 2, QDate(2026, 3, 10));
    }
    EXPECT_FALSE(reverso);
    EXPECT_EQ(guion->textos(), QStringList{mensaje(447, {QString::fromUtf8(c.motivo)})});
    EXPECT_EQ(valor(queda, otra.get()), c.queda);
    sql("ROLLBACK", otra.get());
    if (c.deshacer) {
      GuionInteraccion segundo;
      c.deshacer(segundo);
    }
    librosComoElMayor();
  }

  // Whoever writes, the document's state is refused too.
  EXPECT_FALSE(ConexionPrincipal->ejecutar(
      QStringLiteral("UPDATE owner_nalvo.reim_quimbalda SET estado='A' WHERE ejercicio=2026 AND docu_nro=2")));
  EXPECT_EQ(ConexionPrincipal->ultimoError().detalle, QStringLiteral("Existen comprobantes Confirmados o A confirmar."));
  sql("ROLLBACK");
}

// The vouchers' state and the annulments' dates, held by the database for
// every writer: each attempt made by DEMO through plain SQL, as psql would
// send it, one statement or a sequence of them in one transaction, is
// refused with the routines' own error (the window shows its message with
// the reason) and leaves the rows exactly as they were, and the books where
// the ledger is; then the same attempts through the program's own steps.
class ReglasDeComprobantes : public AnulacionesEnLibros {};

TEST_F(ReglasDeComprobantes, CadaEscritorEsRechazadoConElMensajeYNoQuedaNada) {
  struct Caso {
    const char* nombre;
    const char* preparar;  // committed first, as the administrator; `deshacer` undoes it
    QStringList intento;   // DEMO's statements, in order: one of them is refused
    const char* consulta;  // the rows the attempt would change
    const char* estado;    // SQLSTATE
    const char* motivo;    // the error's DETAIL: the message's parameter
    const char* deshacer;
  };
  const char* reim2 = "SELECT string_agg(origen_tipo || origen_nro || ':' || estado || coalesce(fecha_anul::text, '-') ||"
                      " coalesce(conciliado, '-') || coalesce(origen_nro_dep::text, '-'), ',' ORDER BY origen_tipo) ||"
                      " (SELECT '|' || estado || coalesce(fecha_anula::text, '-') || '|' ||"
                      " (SELECT count(*) FROM owner_nalvo.asientos_reng WHERE tipo_ref='AREIM' AND nro_ref='2')"
                      " FROM owner_nalvo.reim_quimbalda WHERE ejercicio=2026 AND docu_nro=2)"
                      " FROM owner_nalvo.comprobantes_reim WHERE ejercicio=2026 AND docu_nro=2";
  const char* reim1 = "SELECT string_agg(origen_nro || ':' || estado || coalesce(fecha_anul::text, '-') ||"
                      " coalesce(conciliado, '-') || coalesce(origen_tipo_dep || origen_nro_dep, '-'), ','"
                      " ORDER BY origen_nro) || (SELECT '|' || estado || coalesce(fecha_anula::text, '-') FROM"
                      " owner_nalvo.reim_quimbalda WHERE ejercicio=2026 AND docu_nro=1)"
                      " FROM owner_nalvo.comprobantes_reim WHERE ejercicio=2026 AND docu_nro=1";
  const char* tran = "SELECT string_agg(docu_nro || ':' || estado || coalesce(fecha_anul::text, '-') ||"
                     " coalesce(conciliado, '-') || coalesce(origen_tipo_dep || origen_nro_dep, '-'), ','"
                     " ORDER BY docu_nro) FROM owner_nalvo.comprobantes_tran WHERE ejercicio=2026";
  const char* pagos = "SELECT string_agg(origen_nro || ':' || estado || coalesce(conciliado, '-'), ',' ORDER BY origen_nro)"
                      " FROM owner_nalvo.comprobantes WHERE ejercicio=2026 AND origen_tipo='CM'"
                      " AND origen_nro IN (51002343, 51002344)";
  const auto anularReim = [](const char* tipo, const char* nro, const char* fecha) {
    return QStringLiteral("UPDATE owner_nalvo.comprobantes_reim SET estado='D', fecha_anul='%3' WHERE ejercicio=2026"
                          " AND origen_tipo='%1' AND origen_nro=%2")
        .arg(QString::fromLatin1(tipo), QString::fromLatin1(nro), QString::fromLatin1(fecha));
  };
  const std::vector<Caso> casos = {
      {"anular un cheque de retención conciliado",
       "UPDATE owner_nalvo.comprobantes_reim SET conciliado='M', fecha_concilia='2026-03-05' WHERE ejercicio=2026"
       " AND origen_tipo='OB' AND origen_nro=326",
       {anularReim("OB", "326", "2026-03-10")}, reim2, "QA184", "El comprobante OB 326 del REIM 2 está CONCILIADO.",
       "UPDATE owner_nalvo.comprobantes_reim SET conciliado=NULL, fecha_concilia=NULL WHERE ejercicio=2026"
       " AND origen_tipo='OB' AND origen_nro=326"},
      {"anular un comprobante de retención depositado", "", {anularReim("CA", "40012873", "2026-03-10")}, reim1, "QA184",
       "El comprobante CA 40012873 del REIM 1 está en un depósito (Confirmado o A confirmar).", ""},
      {"depositar un comprobante de retención anulado", "",
       {"UPDATE owner_nalvo.comprobantes_reim SET estado='A', origen_tipo_dep='BD', origen_nro_dep=5"
        " WHERE ejercicio=2026 AND origen_tipo='CA' AND origen_nro=40012874"},
       reim1, "QA184", "El comprobante CA 40012874 del REIM 1 está anulado.", ""},
      // Each clause on its own: the deposit named with the state left as
      // it is (CA 40012874 stays 'D'), so only "an annulled voucher takes
      // no deposit" stands in the way.
      {"nombrar un depósito en un comprobante de retención anulado sin tocar su estado", "",
       {"UPDATE owner_nalvo.comprobantes_reim SET origen_tipo_dep='BD', origen_nro_dep=5"
        " WHERE ejercicio=2026 AND origen_tipo='CA' AND origen_nro=40012874"},
       reim1, "QA184", "El comprobante CA 40012874 del REIM 1 está anulado.", ""},
      // "In a deposit" is the state or the deposit's columns: a voucher
      // annulled while naming a deposit in the same statement, and one an
      // earlier release left pending but named by a deposit, are in it
      // though their state does not say so.
      {"anular un comprobante de retención nombrándole un depósito", "",
       {"UPDATE owner_nalvo.comprobantes_reim SET estado='D', fecha_anul='2026-03-10', origen_tipo_dep='BD',"
        " origen_nro_dep=5 WHERE ejercicio=2026 AND origen_tipo='EFP' AND origen_nro=1"},
       reim2, "QA184", "El comprobante EFP 1 del REIM 2 está en un depósito (Confirmado o A confirmar).", ""},
      {"anular y sacar de su depósito un comprobante de retención pendiente que el depósito nombra",
       "SET session_replication_role = replica; UPDATE owner_nalvo.comprobantes_reim SET origen_tipo_dep='BD',"
       " origen_nro_dep=5 WHERE ejercicio=2026 AND origen_tipo='EFP' AND origen_nro=1; RESET session_replication_role",
       {"UPDATE owner_nalvo.comprobantes_reim SET estado='D', fecha_anul='2026-03-10', origen_tipo_dep=NULL,"
        " origen_nro_dep=NULL WHERE ejercicio=2026 AND origen_tipo='EFP' AND origen_nro=1"},
       reim2, "QA184", "El comprobante EFP 1 del REIM 2 está en un depósito (Confirmado o A confirmar).",
       "SET session_replication_role = replica; UPDATE owner_nalvo.comprobantes_reim SET origen_tipo_dep=NULL,"
       " origen_nro_dep=NULL WHERE ejercicio=2026 AND origen_tipo='EFP' AND origen_nro=1; RESET session_replication_role"},
      // The treasurer's settlement names its document in a setting any
      // session may set: the way out of a confirmed deposit is still the
      // owner's routine alone.
      {"sacar de su depósito confirmado un comprobante con la marca de la rutina que termina una anulación", "",
       {"SELECT set_config('qb.terminar_anulacion_reim', '2026/REIM/1', true)",
        "UPDATE owner_nalvo.comprobantes_reim SET estado='N', origen_tipo_dep=NULL, origen_nro_dep=NULL"
        " WHERE ejercicio=2026 AND origen_tipo='CA' AND origen_nro=40012873"},
       reim1, "QA184", "El comprobante CA 40012873 del REIM 1 está en un depósito (Confirmado o A confirmar).", ""},
      {"conciliar un comprobante de retención anulado", "",
       {"UPDATE owner_nalvo.comprobantes_reim SET conciliado='M', fecha_concilia='2026-03-05'"
        " WHERE ejercicio=2026 AND origen_tipo='CA' AND origen_nro=40012874"},
       reim1, "QA184", "El comprobante CA 40012874 del REIM 1 está anulado.", ""},
      // What an earlier release left: the document annulled, its vouchers
      // pending.
      {"depositar un comprobante de un REIM anulado",
       "UPDATE owner_nalvo.reim_quimbalda SET estado='A' WHERE ejercicio=2026 AND docu_nro=2",
       {"UPDATE owner_nalvo.comprobantes_reim SET estado='A', origen_tipo_dep='BD', origen_nro_dep=5"
        " WHERE ejercicio=2026 AND origen_tipo='EFP' AND origen_nro=1"},
       reim2, "QA184", "El comprobante EFP 1 del REIM 2 está anulado.",
       "UPDATE owner_nalvo.reim_quimbalda SET estado='N' WHERE ejercicio=2026 AND docu_nro=2"},
      {"anular un REIM depositado", "",
       {"UPDATE owner_nalvo.reim_quimbalda SET estado='A', fecha_anula='2026-03-10' WHERE ejercicio=2026 AND docu_nro=1"},
       reim1, "QA184", "Existen comprobantes Confirmados o A confirmar.", ""},
      {"anular un REIM con un cheque conciliado",
       "UPDATE owner_nalvo.comprobantes_reim SET conciliado='M', fecha_concilia='2026-03-05' WHERE ejercicio=2026"
       " AND origen_tipo='OB' AND origen_nro=326",
       {"UPDATE owner_nalvo.reim_quimbalda SET estado='A', fecha_anula='2026-03-10' WHERE ejercicio=2026 AND docu_nro=2"},
       reim2, "QA184", "Existen comprobantes CONCILIADOS",
       "UPDATE owner_nalvo.comprobantes_reim SET conciliado=NULL, fecha_concilia=NULL WHERE ejercicio=2026"
       " AND origen_tipo='OB' AND origen_nro=326"},
      // REIM 2 was registered on 2 February.
      {"anular un REIM antes de su registro", "",
       {"UPDATE owner_nalvo.reim_quimbalda SET estado='A', fecha_anula='2026-01-15' WHERE ejercicio=2026 AND docu_nro=2"},
       reim2, "QA182", "una fecha mayor o igual que la del registro del REIM", ""},
      {"la rutina de anulación del REIM antes de su registro", "",
       {"UPDATE owner_nalvo.reim_quimbalda SET estado='A' WHERE ejercicio=2026 AND docu_nro=2",
        "CALL owner_nalvo.qmb_reim_asiento_anul(2026, 2, '15/01/2026', NULL)"},
       reim2, "QA182", "una fecha mayor o igual que la del registro del REIM", ""},
      {"anular un comprobante de retención antes de su registro", "", {anularReim("OB", "326", "2026-01-15")}, reim2,
       "QA182", "una fecha mayor o igual que la del registro del comprobante", ""},
      // TRAN 4 (OB 325) is in deposit BD 5; TRAN 3 (CM 20600013) registered
      // on 2 March; TRAN 1 (BS 1) annulled.
      {"anular una transferencia depositada", "",
       {"UPDATE owner_nalvo.comprobantes_tran SET estado='D', fecha_anul='2026-03-10' WHERE ejercicio=2026 AND docu_nro=4"},
       tran, "QA184", "El comprobante OB 325 está en un depósito (Confirmado o A confirmar).", ""},
      {"anular una transferencia conciliada",
       "UPDATE owner_nalvo.comprobantes_tran SET conciliado='M', fecha_concilia='2026-03-05' WHERE ejercicio=2026"
       " AND docu_nro=3",
       {"UPDATE owner_nalvo.comprobantes_tran SET estado='D', fecha_anul='2026-03-10' WHERE ejercicio=2026 AND docu_nro=3"},
       tran, "QA184", "El comprobante CM 20600013 está CONCILIADO.",
       "UPDATE owner_nalvo.comprobantes_tran SET conciliado=NULL, fecha_concilia=NULL WHERE ejercicio=2026"
       " AND docu_nro=3"},
      {"depositar una transferencia anulada", "",
       {"UPDATE owner_nalvo.comprobantes_tran SET estado='A', origen_tipo_dep='BD', origen_nro_dep=5"
        " WHERE ejercicio=2026 AND docu_nro=1"},
       tran, "QA184", "El comprobante BS 1 está anulado.", ""},
      {"conciliar una transferencia anulada", "",
       {"UPDATE owner_nalvo.comprobantes_tran SET conciliado='A', fecha_concilia='2026-03-05', nro_resumen=1"
        " WHERE ejercicio=2026 AND docu_nro=1"},
       tran, "QA184", "El comprobante BS 1 está anulado.", ""},
      {"anular una transferencia antes de su registro", "",
       {"UPDATE owner_nalvo.comprobantes_tran SET estado='D', fecha_anul='2026-03-01' WHERE ejercicio=2026 AND docu_nro=3"},
       tran, "QA182", "una fecha mayor o igual que la del registro del comprobante", ""},
      // CM 51002344 of cancellation 7 in use; CM 51002343 annulled with
      // cancellation 5.
      {"anular un comprobante de pago conciliado",
       "UPDATE owner_nalvo.comprobantes SET conciliado='M', fecha_concilia='2026-03-05' WHERE ejercicio=2026"
       " AND origen_tipo='CM' AND origen_nro=51002344",
       {"UPDATE owner_nalvo.comprobantes SET estado=3 WHERE ejercicio=2026 AND origen_tipo='CM' AND origen_nro=51002344"},
       pagos, "QA184", "El comprobante CM 51002344 está CONCILIADO.",
       "UPDATE owner_nalvo.comprobantes SET conciliado=NULL, fecha_concilia=NULL WHERE ejercicio=2026"
       " AND origen_tipo='CM' AND origen_nro=51002344"},
      // Annulled with its cancellation (4), as with a replacement (3).
      {"anular con su cancelación un comprobante de pago conciliado",
       "UPDATE owner_nalvo.comprobantes SET conciliado='M', fecha_concilia='2026-03-05' WHERE ejercicio=2026"
       " AND origen_tipo='CM' AND origen_nro=51002344",
       {"UPDATE owner_nalvo.comprobantes SET estado=4 WHERE ejercicio=2026 AND origen_tipo='CM' AND origen_nro=51002344"},
       pagos, "QA184", "El comprobante CM 51002344 está CONCILIADO.",
       "UPDATE owner_nalvo.comprobantes SET conciliado=NULL, fecha_concilia=NULL WHERE ejercicio=2026"
       " AND origen_tipo='CM' AND origen_nro=51002344"},
      {"conciliar un comprobante de pago anulado", "",
       {"UPDATE owner_nalvo.comprobantes SET conciliado='M', fecha_concilia='2026-03-05' WHERE ejercicio=2026"
        " AND origen_tipo='CM' AND origen_nro=51002343"},
       pagos, "QA184", "El comprobante CM 51002343 está anulado.", ""},
      // Sequences of statements, each allowed alone by a rule that judged
      // one statement's change: every state they pass through is judged.
      {"liberar de su depósito confirmado un comprobante de retención y anularlo", "",
       {"UPDATE owner_nalvo.comprobantes_reim SET estado='N', origen_tipo_dep=NULL, origen_nro_dep=NULL"
        " WHERE ejercicio=2026 AND origen_tipo='CA' AND origen_nro=40012873",
        anularReim("CA", "40012873", "2026-03-06")},
       reim1, "QA184", "El comprobante CA 40012873 del REIM 1 está en un depósito (Confirmado o A confirmar).", ""},
      {"liberar de su depósito confirmado una transferencia y anularla", "",
       {"UPDATE owner_nalvo.comprobantes_tran SET estado='N', origen_tipo_dep=NULL, origen_nro_dep=NULL"
        " WHERE ejercicio=2026 AND docu_nro=2",
        "UPDATE owner_nalvo.comprobantes_tran SET estado='D', fecha_anul='2026-03-06' WHERE ejercicio=2026 AND docu_nro=2"},
       tran, "QA184", "El comprobante BS 2 está en un depósito (Confirmado o A confirmar).", ""},
      {"devolver a pendiente un comprobante de retención anulado y depositarlo", "",
       {"UPDATE owner_nalvo.comprobantes_reim SET estado='N' WHERE ejercicio=2026 AND origen_tipo='CA'"
        " AND origen_nro=40012874",
        "UPDATE owner_nalvo.comprobantes_reim SET estado='A', origen_tipo_dep='DT', origen_nro_dep=1"
        " WHERE ejercicio=2026 AND origen_tipo='CA' AND origen_nro=40012874"},
       reim1, "QA184", "El comprobante CA 40012874 del REIM 1 está anulado.", ""},
      {"anular el REIM con su rutina, devolver un comprobante a pendiente y depositarlo", "",
       {"UPDATE owner_nalvo.reim_quimbalda SET estado='A', fecha_anula='2026-03-10' WHERE ejercicio=2026 AND docu_nro=2",
        "CALL owner_nalvo.qmb_reim_asiento_anul(2026, 2, '10/03/2026', NULL)",
        "UPDATE owner_nalvo.comprobantes_reim SET estado='N' WHERE ejercicio=2026 AND docu_nro=2 AND origen_tipo='EFP'",
        "UPDATE owner_nalvo.comprobantes_reim SET estado='A', origen_tipo_dep='BD', origen_nro_dep=5"
        " WHERE ejercicio=2026 AND docu_nro=2 AND origen_tipo='EFP'"},
       reim2, "QA184", "El comprobante EFP 1 del REIM 2 está anulado.", ""},
      // Voucher 11 is CM 51002343, annulled with cancellation 5 (state 4).
      {"devolver a vigente un comprobante de pago anulado y conciliarlo", "",
       {"UPDATE owner_nalvo.comprobantes SET estado=1 WHERE ejercicio=2026 AND nro_orden=11",
        "UPDATE owner_nalvo.comprobantes SET conciliado='M', fecha_concilia='2026-03-05' WHERE ejercicio=2026"
        " AND nro_orden=11"},
       pagos, "QA184", "El comprobante CM 51002343 está anulado.", ""},
      {"borrar un comprobante de retención depositado", "",
       {"DELETE FROM owner_nalvo.comprobantes_reim WHERE ejercicio=2026 AND origen_tipo='CA' AND origen_nro=40012873"},
       reim1, "QA184", "El comprobante CA 40012873 del REIM 1 está en un depósito (Confirmado o A confirmar).", ""},
      // The key is deferred: the copy goes in first.
      {"escribir una copia anulada fuera del depósito y borrar el depositado", "",
       {"INSERT INTO owner_nalvo.comprobantes_reim SELECT (jsonb_populate_record(c, '{\"estado\": \"D\","
        " \"fecha_anul\": \"2026-03-06T00:00:00\", \"origen_tipo_dep\": null, \"origen_nro_dep\": null}')).*"
        " FROM owner_nalvo.comprobantes_reim c WHERE ejercicio=2026 AND origen_tipo='CA' AND origen_nro=40012873",
        "DELETE FROM owner_nalvo.comprobantes_reim WHERE ejercicio=2026 AND origen_tipo='CA' AND origen_nro=40012873"
        " AND estado<>'D'"},
       reim1, "QA184", "El comprobante CA 40012873 del REIM 1 está en un depósito (Confirmado o A confirmar).", ""},
      {"borrar una transferencia anulada", "",
       {"DELETE FROM owner_nalvo.comprobantes_tran WHERE ejercicio=2026 AND docu_nro=1"}, tran, "QA184",
       "El comprobante BS 1 está anulado.", ""},
      {"borrar un comprobante de pago conciliado",
       "UPDATE owner_nalvo.comprobantes SET conciliado='M', fecha_concilia='2026-03-05' WHERE ejercicio=2026"
       " AND origen_tipo='CM' AND origen_nro=51002344",
       {"DELETE FROM owner_nalvo.comprobantes WHERE ejercicio=2026 AND origen_tipo='CM' AND origen_nro=51002344"}, pagos,
       "QA184", "El comprobante CM 51002344 está CONCILIADO.",
       "UPDATE owner_nalvo.comprobantes SET conciliado=NULL, fecha_concilia=NULL WHERE ejercicio=2026"
       " AND origen_tipo='CM' AND origen_nro=51002344"},
      {"pasar un comprobante depositado, con su renglón, a un REIM anulado",
       "UPDATE owner_nalvo.reim_quimbalda SET estado='A' WHERE ejercicio=2026 AND docu_nro=2",
       {"UPDATE owner_nalvo.reim_composicion SET docu_nro=2 WHERE (ejercicio, docu_tipo, docu_nro, cod_ret, cuenta, orden)"
        " IN (SELECT ejercicio, docu_tipo, docu_nro, cod_ret, cuenta, orden FROM owner_nalvo.comprobantes_reim"
        " WHERE ejercicio=2026 AND origen_tipo='CA' AND origen_nro=40012873)",
        "UPDATE owner_nalvo.comprobantes_reim SET docu_nro=2 WHERE ejercicio=2026 AND origen_tipo='CA'"
        " AND origen_nro=40012873"},
       reim1, "QA184", "El comprobante CA 40012873 del REIM 1 está en un depósito (Confirmado o A confirmar).",
       "UPDATE owner_nalvo.reim_quimbalda SET estado='N' WHERE ejercicio=2026 AND docu_nro=2"},
      {"escribir un comprobante en vigor en un REIM anulado",
       "UPDATE owner_nalvo.reim_quimbalda SET estado='A' WHERE ejercicio=2026 AND docu_nro=2",
       {"INSERT INTO owner_nalvo.comprobantes_reim SELECT (jsonb_populate_record(c, '{\"origen_nro\": 2}')).*"
        " FROM owner_nalvo.comprobantes_reim c WHERE ejercicio=2026 AND docu_nro=2 AND origen_tipo='EFP'"},
       reim2, "QA184", "El comprobante EFP 2 del REIM 2 está anulado.",
       "UPDATE owner_nalvo.reim_quimbalda SET estado='N' WHERE ejercicio=2026 AND docu_nro=2"},
      // The statement's side of a pair: line 3 of statement 1 is paired
      // with OB 1, in force.
      {"apuntar un renglón conciliado del resumen a un comprobante anulado", "",
       {"UPDATE owner_nalvo.qmb_resumenes_bancarios_mov SET origen_tipo='CM', origen_nro=51002343 WHERE numero=1"
        " AND orden=3"},
       "SELECT string_agg(estado || origen_tipo || origen_nro, ',') FROM owner_nalvo.qmb_resumenes_bancarios_mov"
       " WHERE numero=1 AND orden=3",
       "QA184", "El comprobante CM 51002343 está anulado.", ""},
      {"quitar solo la fecha de conciliación de un cheque emparejado y anularlo",
       "UPDATE owner_nalvo.comprobantes_reim SET conciliado='A', fecha_concilia='2026-03-05', nro_resumen=1"
       " WHERE ejercicio=2026 AND origen_tipo='OB' AND origen_nro=326",
       {"UPDATE owner_nalvo.comprobantes_reim SET fecha_concilia=NULL WHERE ejercicio=2026 AND origen_tipo='OB'"
        " AND origen_nro=326",
        anularReim("OB", "326", "2026-03-10")},
       reim2, "QA184", "El comprobante OB 326 del REIM 2 está CONCILIADO.",
       "UPDATE owner_nalvo.comprobantes_reim SET conciliado=NULL, fecha_concilia=NULL, nro_resumen=NULL"
       " WHERE ejercicio=2026 AND origen_tipo='OB' AND origen_nro=326"},
      {"emparejar una transferencia anulada sin fecha", "",
       {"UPDATE owner_nalvo.comprobantes_tran SET conciliado='A', nro_resumen=1 WHERE ejercicio=2026 AND docu_nro=1"},
       tran, "QA184", "El comprobante BS 1 está anulado.", ""},
      // Payment vouchers and cancellations: CM 51002344 (voucher 13 of
      // cancellation 7) registered on 4 February; OB 4 (voucher 7 of
      // cancellation 3) in transfer order 2, not rejected.
      {"anular y reemplazar un comprobante de pago antes de su registro", "",
       {"UPDATE owner_nalvo.comprobantes SET estado=3 WHERE ejercicio=2026 AND nro_orden=13",
        "INSERT INTO owner_nalvo.comprobantes_anulados (ejercicio, nro_orden, fecha_anul) VALUES (2026, 13, '2026-01-01')"},
       pagos, "QA182", "una fecha de anulación no menor que la de registro del comprobante", ""},
      {"anular un comprobante de pago en una orden de transferencia del banco", "",
       {"UPDATE owner_nalvo.comprobantes SET estado=3 WHERE ejercicio=2026 AND nro_orden=7"},
       "SELECT estado || coalesce(nro_otb::text, '-') FROM owner_nalvo.comprobantes WHERE ejercicio=2026 AND nro_orden=7",
       "QA184", "El comprobante OB 4 está en la orden de transferencia 2: anúlelo con el rechazo del banco.", ""},
      {"anular la cancelación de un comprobante en una orden de transferencia del banco", "",
       {"UPDATE owner_nalvo.comprobantes SET estado=4 WHERE ejercicio=2026 AND nro_cance=3"},
       "SELECT string_agg(nro_orden || ':' || estado, ',' ORDER BY nro_orden) FROM owner_nalvo.comprobantes"
       " WHERE ejercicio=2026 AND nro_cance=3",
       "QA184", "El comprobante OB 4 está en la orden de transferencia 2: anúlelo con el rechazo del banco.", ""},
      {"anular una cancelación antes del registro de sus comprobantes", "",
       {"UPDATE owner_nalvo.egresos SET estado='A', fecha_anula='2026-01-01' WHERE ejercicio=2026 AND nro_cance=7"},
       "SELECT estado || coalesce(fecha_anula::text, '-') FROM owner_nalvo.egresos WHERE ejercicio=2026 AND nro_cance=7",
       "QA182", "una fecha mayor o igual que la del último registro", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    if (*c.preparar) admin(QString::fromUtf8(c.preparar));
    const QString antes = valor(QString::fromUtf8(c.consulta), otra.get());
    sql("ROLLBACK", otra.get());
    bool rechazado = false;
    for (const QString& sentencia : c.intento) {
      if (otra->ejecutar(sentencia)) continue;
      rechazado = true;
      EXPECT_EQ(otra->ultimoError().sqlstate, QString::fromLatin1(c.estado)) << otra->ultimoError().mensaje.toStdString();
      EXPECT_EQ(otra->ultimoError().detalle, QString::fromUtf8(c.motivo));
      break;
    }
    EXPECT_TRUE(rechazado);
    // The window's message for that error.
    const auto m = Func_NalvoErrores::CodigoMensajeDeError(QString::fromLatin1(c.estado).mid(2).toInt() + 20000);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->first, QString::fromLatin1(c.estado) == QLatin1String("QA184") ? 447 : 169);
    sql("ROLLBACK", otra.get());
    EXPECT_EQ(valor(QString::fromUtf8(c.consulta), otra.get()), antes);
    sql("ROLLBACK", otra.get());
    if (*c.deshacer) admin(QString::fromUtf8(c.deshacer));
    librosComoElMayor();
  }
}

// A retention document an earlier release annulled while its vouchers went
// on to a confirmed deposit (what 8210 leaves and 8710 lists): REIM 2's
// reversal in the ledger on 6 February, OB 326 and EFP 1 in BD 9 of 9
// February with its entry, REPAD 4 grouped. The treasurer's routine,
// called by DEMO, refuses while a voucher is reconciled, dated before the
// deposit or on a day the year's calendar does not give (another year, its
// extension month included, or a closed day), leaving nothing; dated
// inside the year, the vouchers leave the deposit annulled,
// the deposit's entry is taken back for them, REPAD 4 is free again, and
// every book ends where the ledger ends.
class AnulacionTerminada : public AnulacionesEnLibros {};

TEST_F(AnulacionTerminada, UnREIMAnuladoTrasSuDepositoSeTerminaConSuRutina) {
  sql("UPDATE owner_nalvo.reim_quimbalda SET estado='A', fecha_anula='2026-02-06' WHERE ejercicio=2026 AND docu_nro=2");
  sql("CALL owner_nalvo.qmb_reim_asiento_anul(2026, 2, '06/02/2026', NULL)");
  sql("COMMIT");
  admin(QStringLiteral(
      "INSERT INTO owner_nalvo.origenes_de_ingreso (ejercicio, origen_tipo, origen_nro, fecha_doc, cuenta, estado_origen,"
      " banco, sucursal, cuenta_ban, fecha) VALUES (2026, 'BD', 9, '2026-02-09', '111210001', 'C', '011', '0220',"
      " '9430815/8', '2026-02-09');"
      " SELECT owner_nalvo.qb_asentar(2026, '2026-02-09', 'Para registrar el depósito BD 9/2026', 'BD', '9',"
      " ARRAY['111210001', '111100000'], ARRAY[45000.00, -45000.00]);"
      " UPDATE owner_nalvo.ingresos SET reim_nro=2 WHERE ejercicio=2026 AND docu_tipo='REPAD' AND nro_cance=4;"
      " UPDATE owner_nalvo.secuencias SET valor=greatest(valor, 10) WHERE dominio='BD\\2026'"));
  // What today's rules refuse to every writer, written without them.
  admin(QStringLiteral("SET session_replication_role = replica;"
                       " UPDATE owner_nalvo.comprobantes_reim SET estado='C', fecha_anul=NULL, origen_tipo_dep='BD',"
                       " origen_nro_dep=9 WHERE ejercicio=2026 AND docu_nro=2; RESET session_replication_role"));
  const QString reim2 = QStringLiteral(
      "SELECT string_agg(origen_tipo || origen_nro || ':' || estado || coalesce(fecha_anul::date::text, '-') ||"
      " coalesce(origen_tipo_dep || origen_nro_dep, '-'), ',' ORDER BY origen_tipo) || '|' || (SELECT"
      " coalesce(reim_nro::text, 'libre') FROM owner_nalvo.ingresos WHERE docu_tipo='REPAD' AND nro_cance=4) || '|' ||"
      " (SELECT count(*) FROM owner_nalvo.asientos_reng WHERE tipo_ref='BD' AND nro_ref='9')"
      " FROM owner_nalvo.comprobantes_reim WHERE ejercicio=2026 AND docu_nro=2");
  const QString dejado = valor(reim2);
  sql("ROLLBACK");
  EXPECT_EQ(dejado, QStringLiteral("EFP1:C-BD9,OB326:C-BD9|2|2"));
  const auto terminar = [](const char* fecha) {
    return QStringLiteral("CALL owner_nalvo.qmb_reim_terminar_anulacion(2026, 2, '%1', NULL)").arg(QLatin1String(fecha));
  };
  struct Rechazo {
    const char* nombre;
    const char* preparar;
    const char* fecha;
    const char* estado;
    const char* motivo;  // the error's DETAIL; none for the calendar's, whose text is the message's
    const char* deshacer;
  };
  // REIM 2 was annulled on 06/02 (a Friday), BD 9 confirmed on 09/02.
  const char* reversoEnOtroAnio =
      "UPDATE owner_nalvo.asientos a SET fech_asien='%1' FROM owner_nalvo.asientos_reng r WHERE r.ejercicio=a.ejercicio"
      " AND r.asiento=a.asiento AND a.ejercicio=2026 AND r.tipo_ref='AREIM' AND r.nro_ref='2'";
  const QByteArray reversoEn2027 = QString::fromLatin1(reversoEnOtroAnio).arg(QLatin1String("2027-01-15")).toUtf8();
  const QByteArray reversoEn2026 = QString::fromLatin1(reversoEnOtroAnio).arg(QLatin1String("2026-02-06")).toUtf8();
  const std::vector<Rechazo> rechazos = {
      {"antes del depósito", "", "06/02/2026", "QA182", "una fecha mayor o igual que la del depósito", ""},
      // The next year: a day of the extension month the 2026 calendar
      // opens, and one far off; 24/03 is a holiday the calendar closes.
      {"en la prórroga del año siguiente", "", "15/01/2027", "QA202", "", ""},
      {"muy lejos del ejercicio", "", "31/12/2099", "QA202", "", ""},
      {"en un día que el calendario no habilita", "", "24/03/2026", "QA203", "", ""},
      // The vouchers' annulment takes the reversal's day: an earlier
      // release's reversal dated past its year is not carried into them.
      {"con el reverso del REIM fechado en el año siguiente", reversoEn2027.constData(), "20/03/2026", "QA202", "",
       reversoEn2026.constData()},
      {"con un comprobante conciliado",
       "UPDATE owner_nalvo.comprobantes_reim SET conciliado='M', fecha_concilia='2026-03-05' WHERE ejercicio=2026"
       " AND origen_tipo='OB' AND origen_nro=326",
       "20/03/2026", "QA184", "Existen comprobantes CONCILIADOS",
       "UPDATE owner_nalvo.comprobantes_reim SET conciliado=NULL, fecha_concilia=NULL WHERE ejercicio=2026"
       " AND origen_tipo='OB' AND origen_nro=326"},
      {"con el depósito conciliado",
       "UPDATE owner_nalvo.origenes_de_ingreso SET conciliado='M', fecha_concilia='2026-03-05' WHERE ejercicio=2026"
       " AND origen_tipo='BD' AND origen_nro=9",
       "20/03/2026", "QA184", "El depósito BD 9 está CONCILIADO.",
       "UPDATE owner_nalvo.origenes_de_ingreso SET conciliado=NULL, fecha_concilia=NULL WHERE ejercicio=2026"
       " AND origen_tipo='BD' AND origen_nro=9"},
  };
  for (const Rechazo& r : rechazos) {
    SCOPED_TRACE(r.nombre);
    if (*r.preparar) admin(QString::fromUtf8(r.preparar));
    EXPECT_FALSE(ConexionPrincipal->ejecutar(terminar(r.fecha)));
    const plataforma::ErrorBD error = ConexionPrincipal->ultimoError();
    sql("ROLLBACK");
    EXPECT_EQ(error.sqlstate, QString::fromLatin1(r.estado)) << error.mensaje.toStdString();
    EXPECT_EQ(error.detalle, QString::fromUtf8(r.motivo));
    // The calendar's refusals are its messages, shown by the program as
    // the calendar check shows them, and say so in their own text.
    const int numero = QString::fromLatin1(r.estado).mid(2).toInt();
    if (numero == 202 || numero == 203) {
      const auto m = Func_NalvoErrores::CodigoMensajeDeError(numero + 20000);
      ASSERT_TRUE(m);
      EXPECT_EQ(m->first, numero);
      EXPECT_TRUE(error.mensaje.startsWith(mensaje(numero, {}))) << error.mensaje.toStdString();
      sql("ROLLBACK");
    }
    if (*r.deshacer) admin(QString::fromUtf8(r.deshacer));
    EXPECT_EQ(valor(reim2), dejado);
    sql("ROLLBACK");
  }

  sql(terminar("20/03/2026"));
  sql("COMMIT");
  // The vouchers annulled on the day the ledger took them back; the
  // deposit's two lines and their storno.
  EXPECT_EQ(valor(reim2), QStringLiteral("EFP1:D2026-02-06-,OB326:D2026-02-06-|libre|4"));
  EXPECT_EQ(valor("SELECT string_agg(cuenta || ' ' || importe_debe || '/' || importe_haber, ', ' ORDER BY cuenta) FROM"
                  " owner_nalvo.asientos_reng r JOIN owner_nalvo.asientos a USING (ejercicio, asiento)"
                  " WHERE r.tipo_ref='BD' AND r.nro_ref='9' AND a.ejercicio = 2026 AND a.fech_asien::date = '2026-03-20'"),
            QStringLiteral("111100000 0.00/-45000.00, 111210001 -45000.00/0.00"));
  sql("ROLLBACK");
  librosComoElMayor(QDate(2026, 3, 20));
  librosComoElMayor();
  // Nothing is left to finish.
  EXPECT_FALSE(ConexionPrincipal->ejecutar(terminar("23/03/2026")));
  EXPECT_EQ(ConexionPrincipal->ultimoError().detalle, QStringLiteral("El REIM está anulado"));
  sql("ROLLBACK");
}

// The same attempts through the program's steps: each refused with the
// message and its reason, nothing written.
TEST_F(ReglasDeComprobantes, ElProgramaMuestraElMensajeDeLaBase) {
  namespace C = DepositosComprobantes;
  const QString reim2 = QStringLiteral(
      "SELECT string_agg(origen_tipo || origen_nro || ':' || estado || coalesce(origen_nro_dep::text, '-'), ','"
      " ORDER BY origen_tipo) || (SELECT '|' || estado || coalesce(fecha_anula::text, '-') FROM"
      " owner_nalvo.reim_quimbalda WHERE ejercicio=2026 AND docu_nro=2) FROM owner_nalvo.comprobantes_reim"
      " WHERE ejercicio=2026 AND docu_nro=2");
  const QString antes = valor(reim2);
  sql("ROLLBACK");
  {
    // REIM 2 annulled on 15 January, before its registration (2 February).
    GuionInteraccion guion;
    EXPECT_FALSE(ReglasREIM::Anular(2026, 2, QDate(2026, 1, 15)));
    EXPECT_EQ(guion->textos().value(0), mensaje(169, {QStringLiteral("una fecha mayor o igual que la del registro del REIM")}))
        << guion->textos().join('|').toStdString();
    EXPECT_EQ(valor(reim2), antes);
    sql("ROLLBACK");
  }
  {
    // OB 326 reconciled: the window tells before its editor opens.
    admin(QStringLiteral("UPDATE owner_nalvo.comprobantes_reim SET conciliado='M', fecha_concilia='2026-03-05'"
                         " WHERE ejercicio=2026 AND origen_tipo='OB' AND origen_nro=326"));
    const QString cuenta = valor("SELECT cuenta || '|' || cod_ret FROM owner_nalvo.comprobantes_reim WHERE ejercicio=2026"
                                 " AND origen_tipo='OB' AND origen_nro=326");
    sql("ROLLBACK");
    GuionInteraccion guion;
    EXPECT_FALSE(ReglasREIM::SePuedeAnular(2026, 2, QStringLiteral("N"), false,
                                           {cuenta.section('|', 1), cuenta.section('|', 0, 0), QStringLiteral("OB"),
                                            QStringLiteral("326")}));
    EXPECT_EQ(guion->textos(),
              QStringList{mensaje(447, {QString::fromUtf8("El comprobante OB 326 del REIM 2 está CONCILIADO.")})});
    sql("ROLLBACK");
    admin(QStringLiteral("UPDATE owner_nalvo.comprobantes_reim SET conciliado=NULL, fecha_concilia=NULL"
                         " WHERE ejercicio=2026 AND origen_tipo='OB' AND origen_nro=326"));
  }
  {
    // The deposit picker takes a voucher of a document an earlier release
    // annulled with its vouchers pending.
    admin(QStringLiteral("UPDATE owner_nalvo.reim_quimbalda SET estado='A' WHERE ejercicio=2026 AND docu_nro=2"));
    const QString dejado = valor(reim2);
    sql("ROLLBACK");
    const C::Comprobante v = pruebas::ComprobanteEfp1();
    sql("ROLLBACK");
    GuionInteraccion guion;
    EXPECT_FALSE(C::Tomar(C::Clase::Retenciones, {2026, QStringLiteral("BD"), 5}, v));
    EXPECT_EQ(guion->textos(), QStringList{mensaje(447, {QString::fromUtf8("El comprobante EFP 1 del REIM 2 está anulado.")})});
    sql("ROLLBACK");
    EXPECT_EQ(valor(reim2), dejado);
    sql("ROLLBACK");
    admin(QStringLiteral("UPDATE owner_nalvo.reim_quimbalda SET estado='N' WHERE ejercicio=2026 AND docu_nro=2"));
  }
  {
    // TRAN 4 is in deposit BD 5.
    GuionInteraccion guion;
    EXPECT_TRUE(ComprobantesTransferencia::Anular(2026, 4, QDate(2026, 3, 10)).isEmpty());
    EXPECT_EQ(guion->textos(), QStringList{mensaje(447, {QString::fromUtf8(
                                                             "El comprobante OB 325 está en un depósito (Confirmado o A"
                                                             " confirmar).")})});
    EXPECT_EQ(valor("SELECT estado FROM owner_nalvo.comprobantes_tran WHERE ejercicio=2026 AND docu_nro=4"), "A");
    sql("ROLLBACK");
  }
  librosComoElMayor();
}

// A document annulled by hand while another clerk deposits one of its
// vouchers: the rule reads the vouchers under their lock, so the annulment
// waits for the deposit and then sees it; read without the lock, both
// would go in and the deposit would hold a voucher of an annulled document.
TEST_F(ReglasDeComprobantes, LaAnulacionDeUnREIMEsperaElDepositoEnCursoYLoVe) {
  const char* efp1 = "SELECT estado || coalesce(origen_tipo_dep || origen_nro_dep, '-') FROM owner_nalvo.comprobantes_reim"
                     " WHERE ejercicio=2026 AND origen_tipo='EFP' AND origen_nro=1";
  const QString antes = valor(efp1);
  sql("ROLLBACK");
  ASSERT_EQ(antes, "N-");
  sql("UPDATE owner_nalvo.comprobantes_reim SET estado='A', origen_tipo_dep='BD', origen_nro_dep=5"
      " WHERE ejercicio=2026 AND origen_tipo='EFP' AND origen_nro=1",
      otra.get());
  bool hecho = true;
  EXPECT_TRUE(pruebas::ConfirmarAlEsperar(*otra, ConexionPrincipal->pidServidor(), [&] {
    hecho = ConexionPrincipal->ejecutar(QStringLiteral(
        "UPDATE owner_nalvo.reim_quimbalda SET estado='A', fecha_anula='2026-03-10' WHERE ejercicio=2026 AND docu_nro=2"));
  })) << "the annulment did not wait for the deposit";
  EXPECT_FALSE(hecho);
  EXPECT_EQ(ConexionPrincipal->ultimoError().sqlstate, QStringLiteral("QA184"));
  EXPECT_EQ(ConexionPrincipal->ultimoError().detalle, QStringLiteral("Existen comprobantes Confirmados o A confirmar."));
  sql("ROLLBACK");
  sql("ROLLBACK", otra.get());
  EXPECT_EQ(valor("SELECT estado FROM owner_nalvo.reim_quimbalda WHERE ejercicio=2026 AND docu_nro=2"), "N");
  sql("ROLLBACK");
  admin(QStringLiteral("UPDATE owner_nalvo.comprobantes_reim SET estado='N', origen_tipo_dep=NULL, origen_nro_dep=NULL"
                       " WHERE ejercicio=2026 AND origen_tipo='EFP' AND origen_nro=1"));
}

// Only what a statement changes is judged: a deposit an earlier release
// left holding a voucher of a document it annulled afterwards is confirmed
// (the confirmation's own statement) rather than stopped for what the row
// already held.
TEST_F(ReglasDeComprobantes, LoQueDejoUnaVersionAnteriorSeConfirma) {
  admin(QStringLiteral(
      "SET session_replication_role = replica;"
      " UPDATE owner_nalvo.reim_quimbalda SET estado='A', fecha_anula='2026-03-10' WHERE ejercicio=2026 AND docu_nro=2;"
      " UPDATE owner_nalvo.comprobantes_reim SET estado='A', origen_tipo_dep='BD', origen_nro_dep=5"
      " WHERE ejercicio=2026 AND origen_tipo='EFP' AND origen_nro=1;"
      " SET session_replication_role = DEFAULT"));
  EXPECT_TRUE(ConexionPrincipal->ejecutar(QStringLiteral(
      "UPDATE owner_nalvo.comprobantes_reim SET estado = 'C' WHERE ejercicio = 2026 AND origen_tipo_dep = 'BD'"
      " AND origen_nro_dep = 5 AND estado = 'A'")))
      << ConexionPrincipal->ultimoError().mensaje.toStdString();
  EXPECT_EQ(valor("SELECT estado FROM owner_nalvo.comprobantes_reim WHERE ejercicio=2026 AND origen_tipo='EFP'"
                  " AND origen_nro=1"),
            "C");
  sql("ROLLBACK");
  admin(QStringLiteral(
      "SET session_replication_role = replica;"
      " UPDATE owner_nalvo.comprobantes_reim SET estado='N', origen_tipo_dep=NULL, origen_nro_dep=NULL"
      " WHERE ejercicio=2026 AND origen_tipo='EFP' AND origen_nro=1;"
      " UPDATE owner_nalvo.reim_quimbalda SET estado='N', fecha_anula=NULL WHERE ejercicio=2026 AND docu_nro=2;"
      " SET session_replication_role = DEFAULT"));
}

}  // namespace
