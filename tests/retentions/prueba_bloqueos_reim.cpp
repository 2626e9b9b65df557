// Two clerks on the demo's REIM 2 (OB 326 and EFP 1 waiting for their
// deposit), the second acting while the first holds his locks. The
// annulment routine takes the document and then its vouchers before it
// checks them, whoever calls it; the window's annulment takes the document
// before its vouchers, so a deposit's confirmation holding the document
// finishes first and the annulment is refused; a deposit's save and delete
// meet a document another clerk is annulling with message 59 at once,
// never after a wait.

#include "../treasury_common/SesionTesoreria.h"
#include "DepositoDeRetenciones.h"
#include "support/BaseDePruebas.h"
#include "treasury/common/SeccionesDeposito.h"
#include "treasury/income/DepositosComprobantes.h"
#include "treasury/income/GrabacionDepositos.h"
#include "treasury/retentions/ReglasREIM.h"

#include <QDate>
#include <QStringList>
#include <atomic>
#include <functional>
#include <thread>

namespace {

using pruebas::GuionInteraccion;
namespace C = DepositosComprobantes;
namespace D = DepositosIngreso;

const QString kDocumento = QStringLiteral(" WHERE ejercicio=2026 AND docu_tipo='REIM' AND docu_nro=2");

class BloqueosDelREIM : public pruebas::SesionTesoreria {
 protected:
  static void admin(const QString& s) {
    ASSERT_TRUE(base->admin().ejecutar(s) && base->admin().ejecutar(QStringLiteral("COMMIT")))
        << base->admin().ultimoError().mensaje.toStdString();
  }
  static int pid(plataforma::Conexion& c) { return pruebas::valorSQL(c, QStringLiteral("SELECT pg_backend_pid()")).toInt(); }
  // Runs `paso` on this thread; as soon as session `espera` waits on a lock,
  // runs `entonces` on the watcher's thread (asking through `mira`).
  // Whether the wait was seen.
  static bool alEsperar(plataforma::Conexion& mira, int espera, const std::function<void()>& paso,
                        const std::function<void()>& entonces) {
    std::atomic<bool> terminado{false};
    bool visto = false;
    std::thread vigia([&] {
      if (pruebas::esperarBloqueo(mira, espera, terminado) && !terminado) {
        visto = true;
        entonces();
      }
    });
    paso();
    terminado = true;
    vigia.join();
    return visto;
  }
  // What the document and its vouchers hold, and its reversal entries.
  static QString estado() {
    return pruebas::valorSQL(
        base->admin(),
        QStringLiteral("SELECT (SELECT estado FROM owner_nalvo.reim_quimbalda%1) || '|' || string_agg(origen_tipo ||"
                       " origen_nro || ':' || estado, ',' ORDER BY origen_tipo) || '|' || (SELECT count(*) FROM"
                       " owner_nalvo.asientos_reng WHERE tipo_ref='AREIM' AND nro_ref='2') FROM"
                       " owner_nalvo.comprobantes_reim%1")
            .arg(kDocumento));
  }
  static QString llamadaRutina() {
    return QStringLiteral("CALL owner_nalvo.QMB_REIM_ASIENTO_ANUL(2026, 2, '10/03/2026', NULL)");
  }
};

// The routine (as a writer with psql calls it, the document marked
// annulled first) while the second clerk's picker holds EFP 1, taken while
// the document was still in force: it waits for the voucher and, once the
// take commits, refuses the annulment (447); nothing of it stands. The
// document's mark goes around its trigger, which would wait for the
// picker's voucher itself.
class RutinaDeAnulacionDelREIM : public BloqueosDelREIM {};

TEST_F(RutinaDeAnulacionDelREIM, EsperaLosComprobantesQueOtroTomaYSeRechaza) {
  sql("UPDATE owner_nalvo.comprobantes_reim SET estado='A'" + kDocumento + " AND origen_tipo='EFP' AND origen_nro=1",
      otra.get());
  admin("SET session_replication_role = replica; UPDATE owner_nalvo.reim_quimbalda SET estado='A'" + kDocumento +
        "; RESET session_replication_role");
  bool hecho = true;
  QString error;
  ASSERT_TRUE(pruebas::ConfirmarAlEsperar(*otra, pid(*ConexionPrincipal), [&] {
    hecho = ConexionPrincipal->ejecutar(llamadaRutina());
    error = ConexionPrincipal->ultimoError().sqlstate;
  }));
  ConexionPrincipal->ejecutar(QStringLiteral("ROLLBACK"));
  EXPECT_FALSE(hecho);
  EXPECT_EQ(error, QStringLiteral("QA184"));
  EXPECT_EQ(estado(), QStringLiteral("A|EFP1:A,OB326:N|0"));
  admin("UPDATE owner_nalvo.comprobantes_reim SET estado='N'" + kDocumento);
  admin("UPDATE owner_nalvo.reim_quimbalda SET estado='N'" + kDocumento);
}

// The same routine while a deposit's confirmation holds the document
// (its first lock): it waits for the document before touching a voucher.
TEST_F(RutinaDeAnulacionDelREIM, EsperaElDocumentoQueOtroTiene) {
  admin("UPDATE owner_nalvo.reim_quimbalda SET estado='A'" + kDocumento);
  sql("SELECT 1 FROM owner_nalvo.reim_quimbalda" + kDocumento + " FOR UPDATE", otra.get());
  EXPECT_TRUE(pruebas::ConfirmarAlEsperar(*otra, pid(*ConexionPrincipal),
                                          [&] { ConexionPrincipal->ejecutar(llamadaRutina()); }))
      << "the routine did not wait for the document";
  ConexionPrincipal->ejecutar(QStringLiteral("ROLLBACK"));
  otra->ejecutar(QStringLiteral("ROLLBACK"));
  admin("UPDATE owner_nalvo.reim_quimbalda SET estado='N'" + kDocumento);
}

// The window's annulment while the second clerk's confirmation holds the
// document and then confirms its vouchers: the annulment waits for the
// document, finds the vouchers confirmed and is refused with 447; nothing
// written. Taking the vouchers first, it would hold what the confirmation
// goes on to change and the two would deadlock.
class AnulacionDelREIMYConfirmacion : public BloqueosDelREIM {};

TEST_F(AnulacionDelREIMYConfirmacion, LaAnulacionEsperaElDocumentoYSeRechaza) {
  sql("SELECT 1 FROM owner_nalvo.reim_quimbalda" + kDocumento + " FOR UPDATE", otra.get());
  GuionInteraccion guion;
  std::optional<long long> anulado;
  const bool espero = alEsperar(
      *otra, pid(*ConexionPrincipal), [&] { anulado = ReglasREIM::Anular(2026, 2, QDate(2026, 3, 10)); },
      [&] {
        EXPECT_TRUE(otra->ejecutar("UPDATE owner_nalvo.comprobantes_reim SET estado='C'" + kDocumento))
            << otra->ultimoError().mensaje.toStdString();
        otra->ejecutar(QStringLiteral("COMMIT"));
      });
  EXPECT_TRUE(espero);
  EXPECT_FALSE(anulado.has_value());
  EXPECT_TRUE(guion->textos().join('|').contains(QStringLiteral("Existen comprobantes Confirmados o A confirmar.")))
      << guion->textos().join('|').toStdString();
  EXPECT_EQ(estado(), QStringLiteral("N|EFP1:C,OB326:C|0"));
  // Confirmed: no writer takes them back; the suite's next test wants them pending.
  admin("SET session_replication_role = replica; UPDATE owner_nalvo.comprobantes_reim SET estado='N'" + kDocumento +
        "; RESET session_replication_role");
}

// The second clerk's deposit of EFP 1, saved; the first clerk's annulment
// holds the document and its vouchers. The deposit's save and its delete
// are refused with 59 at once: neither waits for the annulment; its
// confirmation waits a bounded time, then 59.
class DepositoDeUnREIMQueOtroAnula : public BloqueosDelREIM {};

TEST_F(DepositoDeUnREIMQueOtroAnula, GrabarYBorrarSeRechazanSinEsperar) {
  const D::TipoDeposito& tipo = C::Tipo(C::Clase::Retenciones);
  D::PedidoGrabacion pedido;
  D::ClaveDeposito clave;
  {
    GuionInteraccion g;
    EnLaOtraSesion segundo;
    ASSERT_TRUE(pruebas::TomarEfp1EnDepositoNuevo(pedido, g));
    pedido.nroTipeado = pedido.nroSugerido = SeccionesDeposito::SugerirNumero(2026, QStringLiteral("BD"));
    const D::Grabacion grabado = D::GrabarDeposito(pedido, tipo);
    ASSERT_EQ(grabado.resultado, D::ResultadoGrabacion::Grabado) << g->textos().join('|').toStdString();
    clave = {2026, QStringLiteral("BD"), grabado.numero};
  }
  // The annulment's locks, in its order.
  sql("SELECT 1 FROM owner_nalvo.reim_quimbalda" + kDocumento + " FOR UPDATE");
  sql("SELECT 1 FROM owner_nalvo.comprobantes_reim" + kDocumento +
      " ORDER BY ejercicio, docu_tipo, docu_nro, cod_ret, cuenta, origen_tipo, origen_nro, orden FOR UPDATE");
  const QString ocupado = valor(QStringLiteral("SELECT mensaje FROM owner_nalvo.errores_vb WHERE codigo_error=59"));
  pedido.alta = false;
  pedido.cabecera.clave = clave;
  const int segundo = pid(*otra);
  struct Paso {
    const char* que;
    std::function<bool()> hacer;  // whether it went through
  } pasos[] = {
      {"grabar", [&] { return D::GrabarDeposito(pedido, tipo).resultado == D::ResultadoGrabacion::Grabado; }},
      {"borrar", [&] { return D::BloquearDepositoParaBorrar(clave, tipo); }},
  };
  for (const Paso& p : pasos) {
    SCOPED_TRACE(p.que);
    GuionInteraccion g;
    EnLaOtraSesion otraSesion;
    bool hecho = true;
    EXPECT_FALSE(alEsperar(base->admin(), segundo, [&] { hecho = p.hacer(); }, [] {}))
        << "it waited for the annulment's locks";
    EXPECT_FALSE(hecho);
    EXPECT_TRUE(g->textos().contains(ocupado)) << g->textos().join('|').toStdString();
    ConexionPrincipal->ejecutar(QStringLiteral("ROLLBACK"));
  }
  {
    // The confirmation waits for the document (another clerk's work ends
    // soon), but no longer than the session's lock timeout: then 59, and
    // nothing confirmed.
    GuionInteraccion g;
    EnLaOtraSesion otraSesion;
    EXPECT_TRUE(D::ConfirmarDeposito(clave, QDate(2026, 3, 10), QStringLiteral("Boleta"), {}, tipo).asiento.isEmpty());
    EXPECT_TRUE(g->textos().contains(ocupado)) << g->textos().join('|').toStdString();
    ConexionPrincipal->ejecutar(QStringLiteral("ROLLBACK"));
  }
  ConexionPrincipal->ejecutar(QStringLiteral("ROLLBACK"));
  base->admin().ejecutar(QStringLiteral("ROLLBACK"));
  EXPECT_EQ(estado(), QStringLiteral("N|EFP1:A,OB326:N|0"));
}

}  // namespace
