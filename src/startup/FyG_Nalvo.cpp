/*
 * Runs the program's SQL on a given connection, or the main one when it is null, and surrounds
 * each kind of call with its timing, error handling and logs. Most executing routines pass their
 * database call as a lambda to ejecutarRegistrando, which leaves the outcome in UltimoErrorNativo;
 * queries into a Recordset take a shorter path through abrirMidiendo. Calls with values are
 * written with question marks and renumbered just before sending, while logs keep the caller's
 * text. TerminarTrabajo closes a transaction that earlier calls left open.
 */
#include "startup/FyG_Nalvo.h"

#include "platform/Interaccion.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoLogs.h"
#include "startup/Func_NalvoSeguimiento.h"
#include "startup/Globales.h"
#include "startup/Lista.h"

#include <QElapsedTimer>

namespace FyG_Nalvo {

using Func_NalvoLogs::GrabarLogErrorSQL;
using Func_NalvoLogs::GrabarLogSQLLento;
using Func_NalvoSeguimiento::GrabarSeguimiento;

namespace {

const QString kPrefijoLog = QStringLiteral("QMB");
const QString kPrefijoSeguimiento = QStringLiteral("SEG");

// What every routine does around the database call: wait cursor, timing on
// a monotonic clock in whole seconds, the expected-error rule, the error and
// slow-statement logs and the trace.
template <class Llamada>
bool ejecutarRegistrando(const QString& etiqueta, const QString& sql, bool MostrarError,
                         std::optional<int> ErrorEsperado, Conexion& c, Llamada&& llamada) {
  plataforma::CursorEspera cursor;
  QElapsedTimer reloj;
  reloj.start();
  const bool ok = llamada();
  // Integer division drops the fraction: 1999 ms counts as 1 second.
  const long long segundos = reloj.elapsed() / 1000;
  QString traza = sql;
  if (ok) {
    UltimoErrorNativo = 0;
  } else {
    const int nativo = c.ultimoError().nativo;
    // An error stays silent only when MostrarError is false and the code is the expected one; no
    // expected code, or -1, accepts whichever comes. With 1 expected, a native 1 is silent but a
    // native 942 is shown.
    const bool silencioso =
        !MostrarError && (!ErrorEsperado || *ErrorEsperado == -1 || *ErrorEsperado == nativo);
    if (silencioso) {
      // The code was copied before the connection's errors are cleared, so a caller that gets
      // false can still tell from UltimoErrorNativo what happened.
      UltimoErrorNativo = nativo;
      c.limpiarErrores();
      // An error the caller expects never hides that the connection is gone.
      Func_NalvoErrores::AvisarSiConexionPerdida(c);
      GrabarLogErrorSQL(kPrefijoLog, sql, QString::number(nativo) + QStringLiteral(" .Error que no Muestra Cartel."));
    } else {
      // Must run before the two uses of UltimoMensaje below, so that the log and the trace carry
      // the message of this failure.
      Func_NalvoErrores::TratarErrorBase(&c);
      GrabarLogErrorSQL(kPrefijoLog, sql, UltimoMensaje);
      traza += QStringLiteral(" ERROR:[") + UltimoMensaje + ']';
    }
  }
  // Failed statements are measured too, so one that ran long before failing appears in both logs.
  if (segundos > TimeoutSQL) GrabarLogSQLLento(kPrefijoLog, sql, segundos);
  if (SeguimientoSQL) GrabarSeguimiento(kPrefijoSeguimiento, etiqueta, traza);
  return ok;
}

// Gives the ADO type number; an empty text counts as ADVARCHAR.
int tipoDe(const QString& t, bool& ok) {
  ok = true;
  const QString u = t.toUpper();
  if (u.isEmpty() || u == "ADVARCHAR") return 200;
  if (u == "ADINTEGER") return 3;
  ok = false;
  return 0;
}

// Gives the ADO direction number, with empty meaning output. Zero is also the valid code of
// ADPARAMUNKNOWN, so only `ok` tells an unknown text apart.
int direccionDe(const QString& t, bool& ok) {
  ok = true;
  const QString u = t.toUpper();
  if (u.isEmpty() || u == "ADPARAMOUTPUT") return 2;
  if (u == "ADPARAMINPUT") return 1;
  if (u == "ADPARAMINPUTOUTPUT") return 3;
  if (u == "ADPARAMRETURNVALUE") return 4;
  if (u == "ADPARAMUNKNOWN") return 0;
  ok = false;
  return 0;
}

// "p(?, ?)" becomes "p($1, $2)"; question marks inside literals stay.
QString numerarMarcadores(const QString& texto) {
  // "p(?, 'a?', ?)" becomes "p($1, 'a?', $2)". A doubled quote inside a literal flips the state
  // twice and so leaves it unchanged.
  QString r;
  bool enLiteral = false;
  int n = 0;
  for (QChar ch : texto) {
    if (ch == '\'') enLiteral = !enLiteral;
    if (ch == '?' && !enLiteral)
      r += '$' + QString::number(++n);
    else
      r += ch;
  }
  return r;
}

}  // namespace

// Reads "type,direction,size[,value]". No item or a single one gives the defaults of ParametroSTP,
// and two are an error. "ADINTEGER,ADPARAMINPUT,10,5" gives type 3, direction 1, size 10 and value
// 5. When it returns nullopt, `error` holds the text to show.
std::optional<ParametroSTP> InterpretarParametroSTP(const QString& descripcion, QString& error) {
  Lista items;
  items.Init(descripcion, QStringLiteral(","));
  ParametroSTP p;
  if (items.count <= 1) return p;
  if (items.count == 2) {
    error = QStringLiteral("El string de los parametros debe contener 3 paramtros separados por ,(coma).EjecutarSqlSTPOutPut");
    return std::nullopt;
  }
  const QStringList v = items.GetArray();
  bool ok;
  p.tipo = tipoDe(v[0].trimmed(), ok);
  if (!ok) {
    error = QStringLiteral("Tipo de dato inválido o no definido. EjecutarSqlSTPOutPut");
    return std::nullopt;
  }
  p.direccion = direccionDe(v[1].trimmed(), ok);
  if (!ok) {
    error = QStringLiteral("Tipo de direccion inválido o no definido. EjecutarSqlSTPOutPut");
    return std::nullopt;
  }
  const QString tam = v[2].trimmed();
  if (!tam.isEmpty()) {
    p.tamano = tam.toInt(&ok);
    if (!ok) {
      error = QStringLiteral("El tamaño debe ser numérico. EjecutarSqlSTPOutPut");
      return std::nullopt;
    }
  }
  // A value is taken only for input (1) and input-output (3) parameters; for the other directions
  // a fourth item is ignored.
  if (items.count == 4 && (p.direccion == 1 || p.direccion == 3)) p.valor = v[3].trimmed();
  return p;
}

bool EjecutarSQL(const QString& sql, bool MostrarError, std::optional<int> ErrorEsperado, Conexion* conexion) {
  Conexion& c = conexionOPrincipal(conexion);
  return ejecutarRegistrando(QStringLiteral("EjecutarSQL"), sql, MostrarError, ErrorEsperado, c,
                             [&] { return c.ejecutar(sql); });
}

bool EjecutarSQLSTP(const QString& texto, bool MostrarError, std::optional<int> ErrorEsperado, Conexion* conexion) {
  Conexion& c = conexionOPrincipal(conexion);
  return ejecutarRegistrando(QStringLiteral("EjecutarSQLSTP"), texto, MostrarError, ErrorEsperado, c,
                             [&] { return c.ejecutar(QStringLiteral("CALL ") + texto); });
}

// `parametros` works both ways: it arrives with one description per question mark and leaves with
// the resulting values. A caller that repeats the call has to fill in the descriptions again.
bool EjecutarSQLSTPOutPut(const QString& texto, std::vector<QString>& parametros, bool MostrarError,
                          std::optional<int> ErrorEsperado, Conexion* conexion) {
  Conexion& c = conexionOPrincipal(conexion);
  std::vector<ParametroSTP> desc;
  std::vector<plataforma::Parametro> valores;
  // All descriptions are interpreted before anything is sent, so a bad one returns false with no
  // call made and `parametros` untouched.
  for (const QString& d : parametros) {
    QString error;
    auto p = InterpretarParametroSTP(d, error);
    if (!p) {
      Func_NalvoErrores::MostrarMensajeError(error, QStringLiteral("Error Interno"));
      return false;
    }
    desc.push_back(*p);
    // Outputs are bound as well, with no value, so that the list keeps one entry per marker.
    valores.push_back(p->valor);
  }
  const QString llamada = QStringLiteral("CALL ") + numerarMarcadores(texto);
  std::shared_ptr<plataforma::ResultadoSQL> res;
  const bool ok = ejecutarRegistrando(QStringLiteral("EjecutarSQLSTPOutPut"), QStringLiteral("{ call ") + texto + '}',
                                      MostrarError, ErrorEsperado, c,
                                      [&] { return c.ejecutarConParametros(llamada, valores, &res); });
  // After a failed call `parametros` still holds the descriptions, which must not be read as
  // results.
  if (!ok) return false;
  // The call's row holds the output parameters in order; inputs keep their value.
  int col = 0;
  // `col` advances only for parameters that are not pure inputs. With input, output, input-output,
  // column 0 goes to the second parameter and column 1 to the third.
  for (std::size_t i = 0; i < parametros.size(); ++i) {
    if (desc[i].direccion == 1) {
      parametros[i] = desc[i].valor.value_or(QString());
    } else if (res && res->filas() > 0 && col < res->columnas()) {
      parametros[i] = res->texto(0, col++);
    } else {
      // With no column left for it the parameter is emptied, so its description cannot pass for a
      // result.
      parametros[i].clear();
    }
  }
  return true;
}

bool EjecutarSQLConValores(const QString& sql, const std::vector<plataforma::Parametro>& valores, bool MostrarError,
                           std::optional<int> ErrorEsperado, Conexion* conexion,
                           std::shared_ptr<plataforma::ResultadoSQL>* filas) {
  // The logs and the trace get `sql` with its question marks; the bound values are not written
  // there.
  Conexion& c = conexionOPrincipal(conexion);
  return ejecutarRegistrando(QStringLiteral("EjecutarSQL"), sql, MostrarError, ErrorEsperado, c,
                             [&] { return c.ejecutarConParametros(numerarMarcadores(sql), valores, filas); });
}

bool AbrirPorPartesConValores(const QString& sql, const std::vector<plataforma::Parametro>& valores,
                              std::shared_ptr<plataforma::ResultadoSQL>* filas, bool MostrarError,
                              Conexion* conexion) {
  // There is no expected code here, so MostrarError false silences whichever error comes. The time
  // measured is that of the opening call alone.
  Conexion& c = conexionOPrincipal(conexion);
  return ejecutarRegistrando(QStringLiteral("EjecutarSQL"), sql, MostrarError, std::nullopt, c,
                             [&] { return c.abrirPorPartes(numerarMarcadores(sql), valores, filas); });
}

bool EjecutarSQLSTPValores(const QString& texto, const std::vector<plataforma::Parametro>& entradas,
                           QStringList& salidas, bool MostrarError, std::optional<int> ErrorEsperado,
                           Conexion* conexion) {
  Conexion& c = conexionOPrincipal(conexion);
  std::shared_ptr<plataforma::ResultadoSQL> res;
  const bool ok = ejecutarRegistrando(
      QStringLiteral("EjecutarSQLSTPOutPut"), QStringLiteral("{ call ") + texto + '}', MostrarError, ErrorEsperado, c,
      [&] { return c.ejecutarConParametros(QStringLiteral("CALL ") + numerarMarcadores(texto), entradas, &res); });
  // Cleared after a failure too, so an empty list means either no output row or a failed call; the
  // return value tells which. Only the first row is read.
  salidas.clear();
  if (ok && res && res->filas() > 0)
    for (int i = 0; i < res->columnas(); ++i) salidas << res->texto(0, i);
  return ok;
}

// Returns the query untouched when there is no order or it already has one. A direction written in
// `orden` wins over `descendente`. An added direction affects only the last column: "A,B" with
// descendente sorts A ascending and B descending.
QString ArmarConsultaOrdenada(const QString& sql, const QString& orden, bool descendente) {
  if (orden.isEmpty() || Func_NalvoGeneral::TieneOrderBy(sql)) return sql;
  QString fuente = sql + QStringLiteral(" ORDER BY ") + orden;
  bool tieneDireccion = false;
  // The shortest order with a direction, "A ASC", has five characters. The last four are trimmed
  // again because " ASC" brings its space along.
  if (orden.size() >= 5) {
    const QString cola = orden.trimmed().right(4).trimmed().toUpper();
    tieneDireccion = cola == "ASC" || cola == "DESC";
  }
  if (!tieneDireccion) fuente += descendente ? QStringLiteral("  DESC") : QStringLiteral("  ASC");
  return fuente;
}

namespace {
// Opens a query and logs it when it was slow.
bool abrirMidiendo(Recordset& rs, Conexion& c, const QString& sql) {
  QElapsedTimer reloj;
  reloj.start();
  const bool ok = rs.abrir(c, sql);
  const long long segundos = reloj.elapsed() / 1000;
  if (segundos > TimeoutSQL) GrabarLogSQLLento(kPrefijoLog, sql, segundos);
  return ok;
}
}  // namespace

// Gives no result of its own: callers learn of a failure from rs.abierto(). Errors here are shown
// without exception, and UltimoErrorNativo is not set by this function itself.
void CargarRecordset(Recordset& rs, const QString& sql, const QString& orden, Conexion* conexion, bool descendente) {
  Conexion& c = conexionOPrincipal(conexion);
  const QString fuente = ArmarConsultaOrdenada(sql, orden, descendente);
  plataforma::CursorEspera cursor;
  const bool ok = abrirMidiendo(rs, c, fuente);
  QString traza = fuente;
  if (!ok) {
    Func_NalvoErrores::TratarErrorBase(&c);
    GrabarLogErrorSQL(kPrefijoLog, fuente, UltimoMensaje);
    traza += QStringLiteral(" ERROR:[") + UltimoMensaje + ']';
  }
  if (SeguimientoSQL) GrabarSeguimiento(kPrefijoSeguimiento, QStringLiteral("CargarRecordset"), traza);
}

// Runs the query as given, with no ordering added. A failure is shown only on request, and the
// trace holds the plain query without the error text that CargarRecordset appends.
void Cargar_Recordset(const QString& sql, Recordset& rs, Conexion* conexion, bool MostrarError) {
  Conexion& c = conexionOPrincipal(conexion);
  plataforma::CursorEspera cursor;
  const bool ok = abrirMidiendo(rs, c, sql);
  if (!ok && MostrarError) Func_NalvoErrores::TratarErrorBase(&c);
  if (SeguimientoSQL) GrabarSeguimiento(kPrefijoSeguimiento, QStringLiteral("Cargar_Recordset"), sql);
}

// True only once COMMIT has succeeded. Work reported as failed, or a COMMIT that fails, ends in a
// ROLLBACK whose own error is not shown. That ROLLBACK also overwrites UltimoErrorNativo, so a
// caller that needs the original code must read it before calling this.
bool TerminarTrabajo(bool ok, Conexion* conexion) {
  if (ok && EjecutarSQL(QStringLiteral("COMMIT"), true, std::nullopt, conexion)) return true;
  EjecutarSQL(QStringLiteral("ROLLBACK"), false, std::nullopt, conexion);
  return false;
}

bool EjecutarSQLConCommit(const QStringList& sentencias, bool MostrarError, std::optional<int> ErrorEsperado,
                          Conexion* conexion, Recordset* filas) {
  Conexion& c = conexionOPrincipal(conexion);
  // This block is only the text for logs and trace; the connection receives the separate
  // statements.
  const QString texto = QStringLiteral("begin ") + sentencias.join(QStringLiteral("; ")) + QStringLiteral("; commit; end;");
  std::shared_ptr<plataforma::ResultadoSQL> res;
  const bool ok = ejecutarRegistrando(QStringLiteral("EjecutarSQL"), texto, MostrarError, ErrorEsperado, c,
                                      [&] { return c.ejecutarYConfirmar(sentencias, filas ? &res : nullptr); });
  if (filas) {
    // Closed whatever the outcome, so a failed call never leaves the rows of an earlier query in
    // the caller's recordset.
    filas->cerrar();
    if (ok && res) filas->adoptar(res, &c, texto);
  }
  return ok;
}

// Hands the statement to the connection to travel with a later one. Its outcome is unknown on
// return, so use it only for statements that cannot fail, as IncrementarSecuencia does for a row
// it has already locked.
void EjecutarSQLDiferido(const QString& sql, Conexion* conexion) {
  conexionOPrincipal(conexion).diferir(sql);
  UltimoErrorNativo = 0;
  if (SeguimientoSQL) GrabarSeguimiento(kPrefijoSeguimiento, QStringLiteral("EjecutarSQL"), sql);
}

BloqueSQL::BloqueSQL(Conexion* conexion) : bloque_(conexionOPrincipal(conexion)) {}

// Treats an update that finds no row as an outdated record, so the condition in `update` must stop
// matching once someone else has changed the row. With `confirmar` false the transaction stays
// open for the caller to finish.
bool EjecutarUpdateOptimista(const QString& update, bool confirmar, bool MostrarError, Conexion* conexion) {
  Conexion& c = conexionOPrincipal(conexion);
  const QString texto = QStringLiteral("begin ") + update +
                        QStringLiteral("; if sql%notfound then raise_application_error(-20101,'Error: Registro Desactualizado.'); ") +
                        (confirmar ? QStringLiteral("else commit; ") : QString()) + QStringLiteral("end if; end;");
  return ejecutarRegistrando(QStringLiteral("EjecutarSQL"), texto, MostrarError, std::nullopt, c,
                             [&] { return c.actualizarOptimista(update, confirmar); });
}

}  // namespace FyG_Nalvo
