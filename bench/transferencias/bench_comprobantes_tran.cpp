// Transfer vouchers on the large municipality: saving one paid by a manual
// cheque (ComprobantesTransferencia::Grabar: the locks, the duplicate and
// used-number checks, the insert, the account's last cheque, "TRAN\year",
// the two-line entry and the COMMIT), against the same statements sent
// through libpq on the same open connection; and the transfer list of the
// year (the statement SeleccionarTransferencia shows, read into the
// program's recordset) against the same query through libpq.
// Targets: within 2x and under 1 s, each.
//
// Needs PG* variables pointing at a database loaded by scripts/db --demo
// --volumen 100 (1,000,000 payment vouchers, 100,000 transfer vouchers), as
// a superuser; on the demo alone it measures the demo's few vouchers.
// Every round saves a real voucher. Reports; never fails on time.

#include "ConexionBench.h"
#include "Medicion.h"
#include "SentenciasCheques.h"
#include "platform/Interaccion.h"
#include "platform/Recordset.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "treasury/common/ParametrosTesoreria.h"
#include "treasury/transfers/ComprobantesTransferencia.h"

#include <QCoreApplication>
#include <libpq-fe.h>

namespace {

// Gives the first column of the first row as text, or an empty string when the query fails or
// finds no row. The numeric callers then turn that empty string into 0 through toLongLong.
QString valor(const QString& sql) {
  plataforma::Recordset rs;
  if (!rs.abrir(*ConexionPrincipal, sql) || rs.Eof()) return {};
  return rs.campo(0).texto();
}

// Borrows the handle that ConexionPrincipal owns, so it must not be closed here. Both sides of the
// comparison share one server session and its transaction state.
PGconn* pg() { return static_cast<PGconn*>(ConexionPrincipal->nativo()); }

// The value is copied into a QString before PQclear, because PQgetvalue points into memory the
// result owns. Commands that return no rows, and failed ones, have PQntuples 0 and yield an empty
// string.
QString uno(const QString& sql) {
  PGresult* r = PQexec(pg(), sql.toUtf8().constData());
  const QString v = PQntuples(r) > 0 ? QString::fromUtf8(PQgetvalue(r, 0, 0)) : QString();
  PQclear(r);
  return v;
}

// Field order matters: main fills this positionally from the columns of its account query.
struct Cuenta {
  QString cuenta, banco, sucursal, cuentaBan;
};

// The statements of one save, as the program sends them, by hand.
double grabarConLibpq(const Cuenta& c, long long docu, long long cheque) {
  const QString lit = QStringLiteral("'%1'");
  const QString nro = QString::number(cheque), doc = QString::number(docu);
  // Building the SQL text is timed along with the round trips; only the two number conversions
  // above stay outside.
  return medicion::segundos([&] {
    uno("SELECT cuenta FROM OWNER_NALVO.lup_cuentas WHERE ejercicio=2026 AND cuenta=" + lit.arg(c.cuenta) +
        " FOR UPDATE NOWAIT");
    uno("SELECT COALESCE(moneda,1) FROM OWNER_NALVO.lup_cuentas WHERE ejercicio=2026 AND cuenta=" + lit.arg(c.cuenta));
    // Second lock, taken after the account row. NOWAIT makes the server raise an error at once if
    // another session holds the row, instead of adding waiting time to the measure.
    uno("SELECT codigo FROM OWNER_NALVO.semaforo WHERE codigo='QMB_CHEQUES' FOR UPDATE NOWAIT");
    uno(QString::fromLatin1(medicion::kChequeDuplicado));
    const QString cond = " WHERE banco=" + lit.arg(c.banco) + " AND sucursal=" + lit.arg(c.sucursal) +
                         " AND cuenta_ban=" + lit.arg(c.cuentaBan) + " AND origen_nro=" + nro;
    uno("SELECT count(1) FROM (SELECT 1 FROM OWNER_NALVO.comprobantes" + cond +
        " UNION ALL SELECT 1 FROM OWNER_NALVO.comprobantes_reim" + cond +
        " UNION ALL SELECT 1 FROM OWNER_NALVO.comprobantes_tran" + cond + ") u");
    uno("INSERT INTO OWNER_NALVO.COMPROBANTES_TRAN (ejercicio,fecha_de_registro,docu_tipo,docu_nro,cod_ben,cuenta,"
        "banco,sucursal,cuenta_ban,importe,fecha,origen_tipo,origen_nro,estado,observaciones) VALUES (2026,"
        "'14/12/2026','TRAN'," + doc + ",50," + lit.arg(c.cuenta) + "," + lit.arg(c.banco) + "," +
        lit.arg(c.sucursal) + "," + lit.arg(c.cuentaBan) + ",100.00,'14/12/2026','CM'," + nro + ",'N',NULL)");
    // greatest keeps the last cheque from going backwards: with 41 stored, cheque 42 leaves 42;
    // with 50 stored it stays 50. A null counts as 0.
    uno("UPDATE OWNER_NALVO.lup_cuentas SET nro_comprob=greatest(coalesce(nro_comprob,0)," + nro +
        ") WHERE ejercicio=2026 AND cuenta=" + lit.arg(c.cuenta));
    uno("UPDATE OWNER_NALVO.secuencias SET valor=greatest(valor," + doc + ") WHERE dominio='TRAN\\2026'");
    // FOR UPDATE holds the counter row until the COMMIT, so no other session can take the same
    // entry number. This counter stores the next free number, used as read and advanced after the
    // inserts, whereas TRAN stores the last one used.
    const QString asiento =
        uno("SELECT valor FROM OWNER_NALVO.secuencias WHERE dominio='ASIENTO_LUP\\2026' FOR UPDATE");
    uno("INSERT INTO OWNER_NALVO.asientos (ejercicio,asiento,fech_asien,encabezado,est_asien,tipo_asien) VALUES "
        "(2026," + asiento + ",'14/12/2026','Para registrar el alta de la Transferencia " + doc + "/2026','C','A')");
    // The two lines must balance: 100.00 debit on 111100000 against 100.00 credit on the bank
    // account, the same amount as the voucher.
    uno("INSERT INTO OWNER_NALVO.asientos_reng (ejercicio,asiento,asiento_reng,cuenta,importe_debe,importe_haber,"
        "tipo_ref,nro_ref) VALUES (2026," + asiento + ",1,'111100000',100.00,0,'TRAN','" + doc + "'),(2026," + asiento +
        ",2," + lit.arg(c.cuenta) + ",0,100.00,'CM','" + nro + "')");
    uno("UPDATE OWNER_NALVO.secuencias SET valor=valor+1 WHERE dominio='ASIENTO_LUP\\2026'");
    // Ends the transaction inside the timed section, so the cost of committing counts, and
    // releases the row locks taken above.
    uno("COMMIT");
  });
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  auto guion = std::make_unique<plataforma::InteraccionGuionada>();
  // The raw pointer is taken before ownership moves to instalarInteraccion, so the captured
  // messages can still be read at the end.
  auto* mensajes = guion.get();
  plataforma::instalarInteraccion(std::move(guion));
  if (!medicion::conectarPrincipal(QStringLiteral("bench_comprobantes_tran"))) return 1;
  EjercicioActual = 2026;
  Glob_QMB::PermiteCentavosPatacones = true;
  ConexionPrincipal->ejecutar(QStringLiteral("COMMIT"));

  plataforma::Recordset rs;
  // Picks one non-automatic account with a bank, in currency 1 or with none set. The ordering
  // makes the choice repeatable on the same data.
  rs.abrir(*ConexionPrincipal,
           QStringLiteral("SELECT cuenta_hijo, cod_banco, num_sucursal, nro_cuenta FROM OWNER_NALVO.vis_lup_cuentas"
                          " WHERE ejercicio=2026 AND automatico='N' AND cod_banco IS NOT NULL AND cuenta_hijo=cuenta"
                          " AND coalesce(moneda,1)=1 ORDER BY cuenta_hijo DESC LIMIT 1"));
  if (rs.Eof()) return 1;
  const Cuenta c{rs.campo(0).texto(), rs.campo(1).texto(), rs.campo(2).texto(), rs.campo(3).texto()};
  ConexionPrincipal->ejecutar(QStringLiteral("COMMIT"));
  // Both numbers are the last used plus one: a TRAN value of 500 gives voucher 501. It runs before
  // every save on either side, untimed, since each save advances both counters. The COMMIT closes
  // the transaction of these reads so that the save starts its own.
  const auto siguientes = [&](long long& docu, long long& cheque) {
    docu = valor("SELECT valor FROM OWNER_NALVO.secuencias WHERE dominio='TRAN\\2026'").toLongLong() + 1;
    cheque = valor("SELECT coalesce(nro_comprob,0) FROM OWNER_NALVO.lup_cuentas WHERE ejercicio=2026 AND cuenta='" +
                   c.cuenta + "'").toLongLong() + 1;
    ConexionPrincipal->ejecutar(QStringLiteral("COMMIT"));
  };
  int fallas = 0;
  const medicion::Rondas grabacion = medicion::alternar(
      [&] {
        long long docu = 0, cheque = 0;
        siguientes(docu, cheque);
        ComprobantesTransferencia::Transferencia t;
        t.ejercicio = 2026;
        t.docuNro = docu;
        t.codBen = 50;
        t.cuenta = c.cuenta;
        t.banco = c.banco;
        t.sucursal = c.sucursal;
        t.cuentaBan = c.cuentaBan;
        t.importe = plataforma::Decimal(100);
        t.fecha = QDate(2026, 12, 14);
        t.origenTipo = QStringLiteral("CM");
        t.origenNro = QString::number(cheque);
        t.esChequeDeCuenta = true;
        double s = 0;
        s = medicion::segundos([&] {
          // A failed save is counted and its time is still kept, so the timings only mean
          // something when the printed failure count is 0.
          if (ComprobantesTransferencia::Grabar(t, QDate(2026, 12, 14)).resultado !=
              ComprobantesTransferencia::Resultado::Grabada)
            ++fallas;
        });
        return s;
      },
      [&] {
        long long docu = 0, cheque = 0;
        siguientes(docu, cheque);
        const double s = grabarConLibpq(c, docu, cheque);
        // The raw statements, COMMIT included, went through the native handle and not through
        // ConexionPrincipal's own methods; reanudar follows them, outside the timed section.
        ConexionPrincipal->reanudar();
        return s;
      });

  // Both sides run this same text. The CASE has no ELSE, so a state outside the four listed comes
  // back as null.
  const QString lista = QStringLiteral(
      "SELECT docu_nro as dnro,ejercicio,docu_tipo,docu_nro,origen_tipo,origen_nro, fecha_de_registro, fecha, CASE estado"
      " WHEN 'N' THEN 'Normal' WHEN 'D' THEN 'Anulado' WHEN 'C' THEN 'Depositado' WHEN 'A' THEN 'A Confirmar' END AS"
      " estado FROM OWNER_NALVO.COMPROBANTES_TRAN WHERE ejercicio= 2026 ORDER BY docu_nro");
  long filas = 0;
  const medicion::Rondas listado = medicion::alternar(
      [&] {
        // The recordset lives inside the timed lambda, so creating, loading, counting and
        // destroying it are all measured.
        return medicion::segundos([&] {
          plataforma::Recordset r;
          FyG_Nalvo::CargarRecordset(r, lista);
          filas = r.RecordCount();
        });
      },
      [&] {
        const QByteArray texto = lista.toUtf8();
        // PQexec returns only once the whole result has arrived, so the transfer of all rows is
        // timed, but no field is read or converted.
        const double s = medicion::segundos([&] { PQclear(PQexec(pg(), texto.constData())); });
        ConexionPrincipal->reanudar();
        return s;
      });
  for (const QString& m : mensajes->textos()) std::fprintf(stderr, "mensaje: %s\n", qPrintable(m));

  // These counts run after the rounds and therefore include the vouchers the benchmark itself
  // saved. The qPrintable temporaries live until the end of the full printf statement.
  std::printf("Comprobantes de transferencia: %s de pago, %s de retenciones, %s de transferencias; cuenta %s;"
              " %d grabaciones fallidas; %ld en la lista\n",
              qPrintable(valor("SELECT count(*) FROM owner_nalvo.comprobantes WHERE ejercicio=2026")),
              qPrintable(valor("SELECT count(*) FROM owner_nalvo.comprobantes_reim WHERE ejercicio=2026")),
              qPrintable(valor("SELECT count(*) FROM owner_nalvo.comprobantes_tran WHERE ejercicio=2026")),
              qPrintable(c.cuenta), fallas, filas);
  medicion::imprimirTiempos("grabar una transferencia con cheque (< 1 s)", grabacion.programa);
  medicion::imprimirTiempos("las mismas sentencias por libpq", grabacion.vara);
  medicion::imprimirRelacion("grabación / libpq", grabacion.relaciones(), 2.0);
  medicion::imprimirTiempos("lista de transferencias del año (< 1 s)", listado.programa);
  medicion::imprimirTiempos("la misma consulta por libpq", listado.vara);
  medicion::imprimirRelacion("lista / libpq", listado.relaciones(), 2.0);
  return 0;
}
