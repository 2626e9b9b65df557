/*
 * Carries a REIM from its period through generation, voucher checks, saving and annulment by
 * sending SQL and calling database routines. FechaDesdeProximo gives the start date, Generar
 * writes the document in the open transaction, and Grabar completes it behind
 * ComprobantesCompletos and commits. SePuedeAnular is a check made on unlocked rows before the
 * clerk starts, so Anular locks the rows and tests the state again before it writes. Grabar undoes
 * its own work back to a savepoint, while Anular rolls back the whole transaction.
 */
#include "treasury/retentions/ReglasREIM.h"

#include "platform/Conexion.h"
#include "platform/Interaccion.h"
#include "platform/LiteralSQL.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/Func_NalvoSecuencias.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "treasury/common/Bloqueos.h"
#include "treasury/common/ChequesDuplicados.h"

#include <vector>

namespace ReglasREIM {

namespace {

QString Q(const QString& nombre) { return Func_NalvoOwner::CalificarConOwner(nombre); }
QString N(long long n) { return plataforma::literalNumero(n); }
// Day-first text that the callers place between quotes in their SQL, so 5 March 2024 travels as
// 05/03/2024. An invalid QDate gives an empty string, so callers need a valid date.
QString DMY(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

bool sql(const QString& texto) { return FyG_Nalvo::EjecutarSQL(texto); }

// Reads one value and hands over an empty Valor as the default. Callers then choose the fallback
// that suits them, such as entero(0) in hayFila and entero(1) in ComprobantesCompletos.
plataforma::Valor valor(const QString& texto) {
  return Func_NalvoGeneral::ObtenerValorSQL(texto, plataforma::Valor());
}

// A query finds a row when its first column (the voucher's year) is above 0.
bool hayFila(const QString& texto) { return valor(texto).entero(0) > 0; }

void avisar(const QString& texto) {
  plataforma::PedidoMensaje aviso;
  aviso.texto = texto;
  aviso.titulo = QStringLiteral("Quimbalda");
  plataforma::interaccion().mostrarMensaje(aviso);
}

const QString kSavepoint = QStringLiteral("REIM_GRABAR");

}  // namespace

std::optional<QDate> FechaDesdeProximo() {
  // The inner query takes the highest number of the year that is not annulled. With documents 5 in
  // state D and 6 in state A it picks 5, and the next period starts from the to-date of 5. With 6
  // in state N it picks 6, and message 483 stops the clerk.
  const QString anio = N(EjercicioActual);
  plataforma::Recordset rs;
  FyG_Nalvo::CargarRecordset(
      rs, QStringLiteral(" SELECT estado, fecha_hasta FROM %1 WHERE ejercicio = %2"
                         "   AND (docu_nro) IN (SELECT MAX(docu_nro) FROM %1"
                         "                      WHERE estado <> 'A' AND ejercicio = %2)")
              .arg(Q(QStringLiteral("REIM_QUIMBALDA")), anio));
  if (rs.abierto() && !rs.Eof()) {
    if (rs.campo(0).texto() == QLatin1String("D")) return rs.campo(1).fecha();
    Func_NalvoErrores::MostrarMensaje(483);
    return std::nullopt;
  }
  // Reached only when the year has no document outside state A. MIN over no rows still returns one
  // row holding null, so the absence of free REPAD income shows up as an invalid date and not as
  // an empty result.
  const QDate primera =
      valor(QStringLiteral(" SELECT MIN(fecha_de_registro) AS fecha_de_registro FROM %1"
                           " WHERE docu_tipo = 'REPAD'   AND (reim_nro = 0 OR reim_nro IS NULL)"
                           "   AND ejercicio = %2")
                .arg(Q(QStringLiteral("INGRESOS")), anio))
          .fecha();
  if (!primera.isValid()) {
    Func_NalvoErrores::MostrarMensaje(484);
    return std::nullopt;
  }
  return primera;
}

std::optional<long long> Generar(const QDate& hasta) {
  // The single element is bound to the ? of the call and is overwritten with the routine's output.
  // It starts at 0, which the test below refuses, so an output left untouched never passes for a
  // document number.
  std::vector<QString> parametros{QStringLiteral("0")};
  const bool ok = FyG_Nalvo::EjecutarSQLSTPOutPut(
      Q(QStringLiteral("QMB_GENERAR_REIM")) +
          QStringLiteral("(%1,%2,?)").arg(N(EjercicioActual), plataforma::literalTextoSiempre(DMY(hasta))),
      parametros, true);
  bool numerico = false;
  // Text that is not a whole number leaves numerico false, and so does an empty vector, because
  // the conversion is then never run.
  const long long nro = parametros.empty() ? 0 : parametros[0].trimmed().toLongLong(&numerico);
  if (!ok || !numerico || nro <= 0) return std::nullopt;
  return nro;
}

bool ComprobantesCompletos(int ejercicio, long long nro) {
  // Lines at zero are left out, since a line whose vouchers were all annulled needs no voucher
  // data. The fallback of 1 counts an unread result as one incomplete line, so the document is
  // refused when the check itself gives no answer.
  const long long faltan =
      valor(QStringLiteral("SELECT count(1) FROM %1 WHERE ejercicio=%2 AND docu_tipo='REIM' AND docu_nro=%3"
                           " AND (cuenta IS NULL OR btrim(cuenta) = '' OR origen_tipo IS NULL"
                           " OR origen_nro IS NULL OR fecha IS NULL) AND importe > 0 ")
                .arg(Q(QStringLiteral("QMB_VisReim")), N(ejercicio), N(nro)))
          .entero(1);
  if (faltan <= 0) return true;
  Func_NalvoErrores::MostrarMensaje(169, {QStringLiteral("todos los datos de los comprobantes")});
  return false;
}

plataforma::Decimal TotalLineas(int ejercicio, long long nro) {
  // The view counts each line once: a line whose vouchers were all
  // annulled and replaced on another account stands at 0.
  return valor(QStringLiteral("SELECT COALESCE(sum(importe),0) FROM %1 WHERE ejercicio=%2 AND docu_tipo='REIM'"
                              " AND docu_nro=%3")
                   .arg(Q(QStringLiteral("QMB_VisREIM")), N(ejercicio), N(nro)))
      .decimal();
}

std::optional<long long> Grabar(int ejercicio, long long nro, bool alta, const QDate& fecha,
                                Glob_QMB::VectoresCheque& vectores) {
  // Both refusals come before the savepoint is set, so leaving here has nothing to undo.
  if (!Glob_QMB::SinChequesDuplicados()) return std::nullopt;
  if (!ComprobantesCompletos(ejercicio, nro)) return std::nullopt;
  if (!sql(QStringLiteral("SAVEPOINT ") + kSavepoint)) return std::nullopt;

  long long asiento = 0;
  // The lock row is taken before the entry number is read and before the last cheque numbers are
  // stored, so that two saves do not work on the same numbers at once.
  bool ok = Bloqueos::FilaSemaforo(QStringLiteral("QMB_CHEQUES"));
  if (ok && alta) {
    // Each year numbers its entries in its own domain: for 2024 the name ends in a single
    // backslash followed by 2024, as the doubled one is only the C++ escape.
    const QString dominio = QStringLiteral("ASIENTO_LUP\\") + QString::number(ejercicio);
    const QString numero = Func_NalvoSecuencias::ObtenerSecuencia(
        dominio, Func_NalvoSecuencias::ModoLectura::ParaActualizarConEspera,
        Func_NalvoSecuencias::AltaDominio{1, QStringLiteral("Nro. de Asiento Contable ejercicio ") +
                                                 QString::number(ejercicio)});
    // An unread domain gives "-1": no entry is ever recorded under it.
    ok = Func_NalvoSecuencias::EsNumeroValido(numero);
    if (ok) {
      asiento = numero.toLongLong();
      // The sequence advances only after the entry was written with that number. Both steps lie
      // inside the savepoint, so a failure of either one takes the other back and leaves no gap or
      // reused number.
      ok = FyG_Nalvo::EjecutarSQLSTP(Q(QStringLiteral("QMB_REIM_ASIENTO")) +
                                     QStringLiteral(" (%1, %2, %3,'%4')")
                                         .arg(N(ejercicio), N(nro), N(asiento), DMY(fecha))) &&
           Func_NalvoSecuencias::IncrementarSecuencia(dominio);
    }
  }
  ok = ok && Glob_QMB::ActualizarUltimosNrosComprob(EjercicioActual, nro, QStringLiteral("REIM"), vectores);
  if (!ok) {
    // Going back to the savepoint, and not to the start of the transaction, keeps the rows that
    // Generar wrote earlier, so the clerk can correct the document and save again.
    sql(QStringLiteral("ROLLBACK TO SAVEPOINT ") + kSavepoint);
    return std::nullopt;
  }
  if (!sql(QStringLiteral("COMMIT"))) {
    // A failed COMMIT has already undone the transaction on the server.
    sql(QStringLiteral("ROLLBACK TO SAVEPOINT ") + kSavepoint);
    avisar(QStringLiteral("Rollback en REIM"));
    return std::nullopt;
  }
  // The numbers are announced only once the COMMIT has succeeded, so the clerk never notes down a
  // number that was later undone.
  if (alta) {
    Func_NalvoErrores::MostrarMensaje(170, {QStringLiteral("El Reim"), QString::number(nro)});
    if (asiento > 0) Func_NalvoErrores::MostrarMensaje(414, {QString::number(asiento)});
  }
  return asiento;
}

namespace {

// The document's own state: an annulled one is annulled no further, a
// deposited one only voucher by voucher.
bool SePuedeAnularEstado(const QString& estadoDocumento, bool documento) {
  if (estadoDocumento == QLatin1String("A")) {
    Func_NalvoErrores::MostrarMensaje(447, {QStringLiteral("El REIM está anulado")});
    return false;
  }
  if (estadoDocumento == QLatin1String("D") && documento) {
    Func_NalvoErrores::MostrarMensaje(447, {QStringLiteral("El REIM está depositado")});
    return false;
  }
  return true;
}

}  // namespace

bool SePuedeAnular(int ejercicio, long long nro, const QString& estadoDocumento, bool documento,
                   const ComprobanteLinea& c) {
  if (!SePuedeAnularEstado(estadoDocumento, documento)) return false;
  const QString tabla = Q(QStringLiteral("comprobantes_reim"));
  // The condition starts with AND because it is appended to a WHERE on the year. It is then
  // narrowed either to the CA vouchers of the whole document or to the one voucher described by c.
  QString cond = QStringLiteral(" AND docu_tipo='REIM' AND docu_nro=") + N(nro);
  QString texto;
  if (documento) {
    cond += QStringLiteral(" AND origen_tipo='CA'");
    texto = QStringLiteral("Faltan imprimir comprobantes.");
  } else {
    cond += QStringLiteral(" AND cod_ret=%1 AND cuenta=%2 AND origen_nro=%3")
                .arg(plataforma::literalNumeroTexto(c.codRet), plataforma::literalTextoSiempre(c.cuenta),
                     plataforma::literalNumeroTexto(c.origenNro));
    texto = QStringLiteral("Falta imprimir el comprobante.");
  }
  // A voucher is tested for printing only when its kind begins with CA: CAP is looked up, while
  // CMP goes straight on to the reconciliation test. A null marca_cha is what counts as not
  // printed.
  if (documento || c.origenTipo.startsWith(QLatin1String("CA"))) {
    if (hayFila(QStringLiteral(" SELECT ejercicio FROM %1 WHERE ejercicio=%2 AND  marca_cha IS NULL %3")
                    .arg(tabla, N(ejercicio), cond))) {
      Func_NalvoErrores::MostrarMensaje(447, {texto});
      return false;
    }
  }
  if (!documento) {
    // A cheque the bank statement already matched stays paid: the database
    // refuses its annulment too, this only tells before the editor opens.
    if (hayFila(QStringLiteral(" SELECT ejercicio FROM %1 WHERE ejercicio=%2%3 AND origen_tipo=%4"
                               " AND conciliado IN ('A','M') AND fecha_concilia IS NOT NULL")
                    .arg(tabla, N(ejercicio), cond, plataforma::literalTextoSiempre(c.origenTipo)))) {
      // The two-argument arg fills %1 and %2 in one pass and the next one fills %3, so CAP, 1234
      // and document 7 read as "El comprobante CAP 1234 del REIM 7 está CONCILIADO."
      Func_NalvoErrores::MostrarMensaje(447, {QStringLiteral("El comprobante %1 %2 del REIM %3 está CONCILIADO.")
                                                   .arg(c.origenTipo, c.origenNro)
                                                   .arg(nro)});
      return false;
    }
    return true;
  }
  const QString delDocumento = QStringLiteral(" SELECT ejercicio FROM %1 WHERE ejercicio=%2 AND docu_tipo='REIM'"
                                              " AND docu_nro=%3")
                                   .arg(tabla, N(ejercicio), N(nro));
  if (hayFila(delDocumento + QStringLiteral(" AND estado in('A','C')"))) {
    Func_NalvoErrores::MostrarMensaje(447, {QStringLiteral("Existen comprobantes Confirmados o A confirmar.")});
    return false;
  }
  // A cheque the bank statement already matched stays paid: like every
  // other annulment, the document's is refused.
  if (hayFila(delDocumento + QStringLiteral(" AND conciliado IN ('A','M') AND fecha_concilia IS NOT NULL"))) {
    Func_NalvoErrores::MostrarMensaje(447, {QStringLiteral("Existen comprobantes CONCILIADOS")});
    return false;
  }
  return true;
}

std::optional<long long> Anular(int ejercicio, long long nro, const QDate& fecha) {
  if (!Glob_QMB::SinChequesDuplicados()) return std::nullopt;
  const QString clave = QStringLiteral(" WHERE ejercicio=%1 AND docu_tipo='REIM' AND docu_nro=%2").arg(N(ejercicio), N(nro));
  // Every technical failure leaves through here. The rollback comes before the message, so no
  // locks are held while the clerk reads it.
  auto fallar = [nro] {
    sql(QStringLiteral("ROLLBACK"));
    avisar(QStringLiteral("No se pudo anular el REIM Nro. %1: no se grabó ningún cambio.").arg(nro));
    return std::nullopt;
  };
  // Another clerk may have deposited, confirmed or reconciled a voucher
  // while the date was asked: the document and then its vouchers are
  // locked in key order (as the deposits and the reconciliation take
  // them). The database judges what they hold now when the document's state
  // is set (447 with the reason, 169 for a date before its registration),
  // and the entry routine refuses an automatic cheque not printed.
  Bloqueos::Filas documento;
  if (Bloqueos::DocumentoRetencion(ejercicio, nro, Bloqueos::Modo::Esperando, &documento) !=
          Bloqueos::Resultado::Bloqueadas ||
      documento->filas() == 0)
    return fallar();
  if (Bloqueos::ComprobantesDeRetencion(ejercicio, nro, Bloqueos::Modo::Esperando) != Bloqueos::Resultado::Bloqueadas)
    return fallar();
  // Annulled or deposited meanwhile: the state the window showed is gone.
  if (!SePuedeAnularEstado(documento->texto(0, 0), true)) {
    sql(QStringLiteral("ROLLBACK"));
    return std::nullopt;
  }
  // Refused by the database's rule: its message, with the reason, is the
  // clerk's answer; nothing was written.
  if (!sql(QStringLiteral("UPDATE %1 SET estado='A', fecha_anula='%2'%3 AND estado='N'")
               .arg(Q(QStringLiteral("REIM_quimbalda")), DMY(fecha), clave))) {
    sql(QStringLiteral("ROLLBACK"));
    return std::nullopt;
  }
  std::vector<QString> salida{QString()};
  // The count of affected rows is read first, before another statement can replace it. It must be
  // 1: a document no longer in state N matches no row and ends in fallar. COMMIT stands last in
  // the chain, so state A is never kept without its reverse entry.
  const bool ok =
      ConexionPrincipal->filasAfectadas() == 1 &&
      FyG_Nalvo::EjecutarSQLSTPOutPut(
          Q(QStringLiteral("QMB_REIM_ASIENTO_ANUL")) +
              QStringLiteral("(%1, %2,'%3',?)").arg(N(ejercicio), N(nro), DMY(fecha)),
          salida, true) &&
      sql(QStringLiteral("COMMIT"));
  if (!ok) return fallar();
  const long long asiento = salida.empty() ? 0 : salida[0].trimmed().toLongLong();
  if (asiento > 0) Func_NalvoErrores::MostrarMensaje(414, {QString::number(asiento)});
  return asiento;
}

bool CargarRelacion(int ejercicio, long long nro, bool enEdicion) {
  plataforma::Conexion* c = enEdicion ? ConexionPrincipal.get() : ConexionAuxiliar.get();
  const bool ok = FyG_Nalvo::EjecutarSQLSTP(Q(QStringLiteral("QMB_CARGA_TMP_REIM_RETI_RPT")) +
                                                QStringLiteral("(%1,%2,'REIM',%3)").arg(N(CodUsuario), N(ejercicio), N(nro)),
                                            true, std::nullopt, c);
  // In edit mode the rows stay in the open transaction, because ending it here would settle a
  // document the clerk has not saved yet. On the auxiliary connection the work is ended at once,
  // according to ok.
  if (enEdicion) return ok;
  return FyG_Nalvo::TerminarTrabajo(ok, c);
}

}  // namespace ReglasREIM
