#include "startup/Func_NalvoAsientos.h"

#include "platform/Interaccion.h"
#include "platform/LiteralSQL.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/Func_NalvoSecuencias.h"
#include "startup/FyG_Nalvo.h"

namespace Func_NalvoAsientos {

namespace {

const QString kCero = QStringLiteral("0");
const QString kSavepoint = QStringLiteral("ASIENTO_GENERICO");

void normalizar(DatosAsientoGenerico& d) {
  using Func_NalvoGeneral::NvlNumero;
  d.ejercicio = NvlNumero(d.ejercicio, kCero);
  d.cuentaDebe = NvlNumero(d.cuentaDebe, kCero);
  d.cuentaHaber = NvlNumero(d.cuentaHaber, kCero);
  d.nroRefDebe = NvlNumero(d.nroRefDebe, kCero);
  d.nroRefHaber = NvlNumero(d.nroRefHaber, kCero);
  d.tipoRefDebe = d.tipoRefDebe.trimmed();
  d.tipoRefHaber = d.tipoRefHaber.trimmed();
  d.importe = NvlNumero(d.importe.remove(','), kCero);
}

QString renglon(const DatosAsientoGenerico& d, const QString& asiento, int numero, const QString& cuenta,
                const QString& debe, const QString& haber, const QString& tipoRef, const QString& nroRef) {
  using plataforma::literalTexto;
  using plataforma::literalTextoSiempre;
  return QStringLiteral("INSERT INTO ") + Func_NalvoOwner::CalificarConOwner(QStringLiteral("ASIENTOS_RENG")) +
         QStringLiteral(" (EJERCICIO, ASIENTO, ASIENTO_RENG, CUENTA, IMPORTE_DEBE, IMPORTE_HABER, TIPO_REF, NRO_REF)"
                        " VALUES (") +
         d.ejercicio + QStringLiteral(", ") + asiento + QStringLiteral(", ") + QString::number(numero) +
         QStringLiteral(", ") + literalTextoSiempre(cuenta) + QStringLiteral(", ") + debe + QStringLiteral(", ") +
         haber + QStringLiteral(", ") + literalTexto(tipoRef) + QStringLiteral(", ") + literalTextoSiempre(nroRef) +
         ')';
}

}  // namespace

QString GenerarAsientoGenerico(DatosAsientoGenerico& d) {
  using FyG_Nalvo::EjecutarSQL;
  using plataforma::literalTexto;
  normalizar(d);
  // An entry of year "0" (no year given) would open a domain and a ledger of its own.
  if (!Func_NalvoSecuencias::EsNumeroValido(d.ejercicio)) return kCero;
  plataforma::CursorEspera cursor;
  // Without its own savepoint a failure could only be undone by rolling back
  // to an older one of the same name, taking earlier entries and their
  // numbers with it: nothing is numbered then.
  if (!EjecutarSQL(QStringLiteral("SAVEPOINT ") + kSavepoint)) return kCero;
  // The entry stands or falls whole, so its statements share one
  // subtransaction instead of taking one each.
  FyG_Nalvo::BloqueSQL bloque;
  auto fallar = [] {
    EjecutarSQL(QStringLiteral("ROLLBACK TO ") + kSavepoint);
    EjecutarSQL(QStringLiteral("RELEASE SAVEPOINT ") + kSavepoint);
    return kCero;
  };

  const QString dominio = QStringLiteral("ASIENTO_LUP\\") + d.ejercicio;
  const QString asiento = Func_NalvoSecuencias::ObtenerSecuencia(
      dominio, Func_NalvoSecuencias::ModoLectura::ParaActualizarConEspera,
      Func_NalvoSecuencias::AltaDominio{1, QStringLiteral("Nro. de Asiento Contable ejercicio ") + d.ejercicio});
  if (!Func_NalvoSecuencias::EsNumeroValido(asiento)) return fallar();

  const QString cabecera =
      QStringLiteral("INSERT INTO ") + Func_NalvoOwner::CalificarConOwner(QStringLiteral("ASIENTOS")) +
      QStringLiteral(" (EJERCICIO, ASIENTO, FECH_ASIEN, ENCABEZADO, PIE, EST_ASIEN, TIPO_ASIEN) VALUES(") +
      d.ejercicio + QStringLiteral(", ") + asiento + QStringLiteral(", ") + literalTexto(d.fecha) +
      QStringLiteral(", ") + literalTexto(d.encabezado) + QStringLiteral(", ") + literalTexto(d.pie) +
      QStringLiteral(", 'C', 'A')");
  if (!EjecutarSQL(cabecera)) return fallar();
  if (!EjecutarSQL(renglon(d, asiento, 1, d.cuentaDebe, d.importe, kCero, d.tipoRefDebe, d.nroRefDebe)))
    return fallar();
  if (!EjecutarSQL(renglon(d, asiento, 2, d.cuentaHaber, kCero, d.importe, d.tipoRefHaber, d.nroRefHaber)))
    return fallar();
  if (!FyG_Nalvo::EjecutarSQLSTP(Func_NalvoOwner::CalificarConOwner(QStringLiteral("LUP_ASIENTO_CORRIGE_NEGATIVOS")) +
                                 '(' + d.ejercicio + QStringLiteral(", ") + asiento + ')'))
    return fallar();
  // Advanced last, so a failed entry consumes no number; an entry whose
  // domain did not advance would hand its number to the next one.
  if (!Func_NalvoSecuencias::IncrementarSecuencia(dominio)) return fallar();
  EjecutarSQL(QStringLiteral("RELEASE SAVEPOINT ") + kSavepoint);
  return asiento;
}

}  // namespace Func_NalvoAsientos
