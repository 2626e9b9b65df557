/*
 * Annuls income documents inside one database transaction and gives the checks and the copy that a
 * regularisation needs. AnularIngreso carries the annulment: lock the document, ask, lock its
 * clearing lines, test the rule again, register the removal, mark the document and commit.
 * AnularPorBorradoGenerico puts the date and state checks and the question in front of it. The
 * checks read the stored row through leerEstado on each call, so they judge the database's present
 * state and not what a window shows.
 */
#include "treasury/income/AnulacionIngresos.h"

#include "forms/Func_NalvoConsultas.h"
#include "forms/Func_NalvoGeneral.h"
#include "lookups/Func_NalvoCalend.h"
#include "platform/Conexion.h"
#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "treasury/common/Bloqueos.h"
#include "treasury/common/Calificar.h"
#include "treasury/common/ReglasTesoreria.h"

namespace Ingresos {

using Glob_QMB::interno::q;

namespace {


constexpr int kMensajeOcupado = 59;
constexpr int kMensajeConfirmaAnulacion = 491;
constexpr int kMensajeOperacionNoHabilitada = 504;
// Either value counts as a yes when the confirmation message is answered; AnularPorBorradoGenerico
// tests for both.
constexpr int kRespuestaSi = 6;
constexpr int kRespuestaAceptar = 1;

// With existe false the other fields keep their empty values, whether the row is missing or the
// read failed; callers can't tell the two apart.
struct Estado {
  bool existe = false;
  QString estado, tipoIngreso;
  long long nroOrden = 0;
};

Estado leerEstado(const ClaveIngreso& clave) {
  Estado e;
  plataforma::Recordset rs;
  FyG_Nalvo::CargarRecordset(rs, QStringLiteral("SELECT estado,tipo_de_ingreso,nro_orden FROM ") + q(QStringLiteral("Ingresos")) +
                                     QStringLiteral(" WHERE ") + clave.condicion());
  if (!rs.abierto() || rs.RecordCount() == 0) return e;
  e.existe = true;
  // The values are read by position, so they must follow the order of the SELECT's columns.
  e.estado = rs.valor(0, 0).texto();
  e.tipoIngreso = rs.valor(0, 1).texto();
  e.nroOrden = rs.valor(0, 2).texto().toLongLong();
  return e;
}

}  // namespace

// The clearing lines are looked up last, only for a document that passed the state and kind tests,
// and by the internal number just read from the row.
bool PuedeAnularse(const ClaveIngreso& clave) {
  const Estado e = leerEstado(clave);
  return e.existe && (e.estado.isEmpty() || e.estado == QLatin1String("N")) && e.tipoIngreso != QLatin1String("R") &&
         Glob_QMB::ClearingSinPendientes(clave.ejercicio, QString::number(e.nroOrden));
}

ResultadoAnulacion AnularIngreso(const ClaveIngreso& clave, long long nroOrden, const QDate& fecha,
                                 const std::function<bool()>& confirmar) {
  // A busy document is said before the question; a "No" gives the lock
  // back at once, so nobody else waits on a document its clerk let go.
  plataforma::TomaProvisional toma(*ConexionPrincipal);
  // The lock is tried without waiting, so a document held elsewhere is reported at once. Any
  // result other than Bloqueadas ends here as busy.
  if (Bloqueos::DocumentoIngreso(clave.ejercicio, nroOrden, Bloqueos::Modo::SinEspera, false) !=
      Bloqueos::Resultado::Bloqueadas) {
    Func_NalvoErrores::MostrarMensaje(kMensajeOcupado);
    return ResultadoAnulacion::Ocupada;
  }
  // An empty function means no question: the annulment goes on as if confirmed.
  if (confirmar && !confirmar()) return ResultadoAnulacion::NoConfirmada;
  // Until here, leaving the function gives the lock back. From here on it is kept, so every later
  // exit must end the transaction itself, with a rollback or the COMMIT.
  toma.conservar();
  // While the question was open another clerk may have taken a clearing
  // line into a deposit: the lines are locked after the document, in key
  // order, and the rule is checked again on what they hold now.
  const bool lineas = Bloqueos::LineasDeIngreso(clave.ejercicio, nroOrden, Bloqueos::Modo::Esperando) ==
                      Bloqueos::Resultado::Bloqueadas;
  if (!lineas || !PuedeAnularse(clave)) {
    // The rollback comes before the message, so no lock is held while the message waits for the
    // user. The refusal is shown only when the lines were locked and the rule failed.
    FyG_Nalvo::EjecutarSQL(QStringLiteral("rollback"));
    if (lineas)
      Func_NalvoErrores::MostrarMensaje(kMensajeOperacionNoHabilitada, {QStringLiteral("No se puede borrar.")});
    return ResultadoAnulacion::Fallida;
  }
  if (!RegistrarIngreso(clave, u'B', fecha)) {
    Func_NalvoErrores::MostrarMensajeError(QStringLiteral("Se produjo un error generando asientos contables"),
                                           QStringLiteral("Error Interno"));
    FyG_Nalvo::EjecutarSQL(QStringLiteral("rollback"));
    return ResultadoAnulacion::Fallida;
  }
  // The second step is checked too: a reversal entry must never stay in the
  // open transaction of a document still in force.
  if (!Glob_QMB::AnularIngresoClearing(clave.ejercicio, QString::number(nroOrden),
                                       fecha.toString(QStringLiteral("dd/MM/yyyy"))) ||
      !FyG_Nalvo::EjecutarSQL(QStringLiteral("COMMIT"))) {
    // Reached by a failed marking and by a failed COMMIT alike: the COMMIT is tried only once the
    // marking has succeeded, so the registered removal is undone in both cases.
    FyG_Nalvo::EjecutarSQL(QStringLiteral("rollback"));
    return ResultadoAnulacion::Fallida;
  }
  return ResultadoAnulacion::Anulada;
}

bool AnularPorBorradoGenerico(const ClaveIngreso& clave, long long nroOrden) {
  QDate fecha = Func_NalvoGeneral::FechaServidor(false).date();
  if (!Func_NalvoCalend::FechaValidaParaTarea(fecha, clave.ejercicio, QStringLiteral("CORREC_RECUR"), true)) return false;
  // This early test spares the user a question about a document that can't be annulled. It holds
  // no lock, which is why AnularIngreso repeats it later.
  if (!PuedeAnularse(clave)) {
    Func_NalvoErrores::MostrarMensaje(kMensajeOperacionNoHabilitada, {QStringLiteral("No se puede borrar.")});
    return false;
  }
  return AnularIngreso(clave, nroOrden, fecha, [] {
           const int r = Func_NalvoErrores::MostrarMensaje(kMensajeConfirmaAnulacion);
           return r == kRespuestaSi || r == kRespuestaAceptar;
         }) == ResultadoAnulacion::Anulada;
}

bool DocumentoAnuladoORegularizado(const ClaveIngreso& clave, QString& estado, QString& tipoIngreso) {
  const Estado e = leerEstado(clave);
  // Both outputs are written before any test, so they are also filled when the result is false. A
  // document that was not found gives empty texts and false, so false does not prove that it
  // exists.
  estado = e.estado;
  tipoIngreso = e.tipoIngreso;
  if (estado == QLatin1String("R")) {
    Func_NalvoErrores::MostrarMensajeError(QStringLiteral("El documento a ya fue regularizado"), QStringLiteral("Error"));
    return true;
  }
  if (estado == QLatin1String("A")) {
    Func_NalvoErrores::MostrarMensajeError(QString::fromUtf8("El documento está anulado"), QStringLiteral("Error"));
    return true;
  }
  return false;
}

bool ClearingsConfirmadosParaRegularizar(const ClaveIngreso& regulado, const QString& tipoIngreso, bool agregando) {
  // A collection receipt carries no kind of income: it is ordinary income.
  const bool ordinario = tipoIngreso.isEmpty() || tipoIngreso == QLatin1String("D") ||
                         tipoIngreso == QLatin1String("N") || tipoIngreso == QLatin1String("E");
  // Outside the adding of an ordinary document only kind "R" passes, and a false from here shows
  // no message.
  if (!agregando || !ordinario) return tipoIngreso == QLatin1String("R");
  // The clearing lines refer to the document by its internal number, which the key does not carry,
  // so it is read from the stored row.
  const Estado e = leerEstado(regulado);
  const QString condicion = QStringLiteral("ejercicio=") + plataforma::literalTextoSiempre(QString::number(regulado.ejercicio)) +
                            QStringLiteral(" AND docu_nro_ing=") + QString::number(e.nroOrden);
  const long long todas = Func_NalvoGeneral::ContarRegistros(q(QStringLiteral("qmb_clering_comp")), condicion);
  const long long confirmadas =
      Func_NalvoGeneral::ContarRegistros(q(QStringLiteral("qmb_clering_comp")), condicion + QStringLiteral(" AND estado='C' "));
  // With three lines and two confirmed, 3 and 2 differ and the error is shown. A document without
  // lines gives 0 and 0 and passes.
  if (todas == confirmadas) return true;
  Func_NalvoErrores::MostrarMensajeError(QStringLiteral("Faltan confirmar clearings para regularizar el documento"),
                                         QStringLiteral("Error"));
  return false;
}

long long CopiarRecursosNegados(const ClaveIngreso& regulado, const ClaveIngreso& destino) {
  // One statement with the columns named: every value keeps its type.
  const QString tabla = q(QStringLiteral("Recursos_Percibidos"));
  // The year and the document number are the target's; nro_orden and the classification columns
  // are copied from each source line. A line of 150.00 arrives as -150.00. Nothing is committed
  // here, so the copy stands or falls with the caller's transaction.
  const QString sql =
      QStringLiteral("INSERT INTO ") + tabla +
      QStringLiteral(" (ejercicio, nro_orden, docu_tipo, docu_nro, tipo, clase, concepto, subconcepto, codigo_axt, "
                     "forma_de_pago, clearing, importe, estado_recurso, origen_tipo, origen_nro, tipo_rec, concepto_di, "
                     "partida) SELECT ") +
      QString::number(destino.ejercicio) + QStringLiteral(", nro_orden, 'DIN', ") + QString::number(destino.nro) +
      QStringLiteral(", tipo, clase, concepto, subconcepto, codigo_axt, forma_de_pago, 'SC', (importe) * (-1), 'N', "
                     "NULL, NULL, tipo_rec, concepto_di, partida FROM ") +
      tabla + QStringLiteral("  WHERE ") + regulado.condicion();
  if (!FyG_Nalvo::EjecutarSQL(sql)) return -1;
  // Zero is a valid answer, a source without lines, and differs from the -1 of a failure. The
  // count is read before another statement runs.
  return ConexionPrincipal->filasAfectadas();
}

}  // namespace Ingresos
