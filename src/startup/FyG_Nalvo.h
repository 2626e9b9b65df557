#pragma once
// The SQL execution layer: every statement the program sends passes here,
// is timed, traced, logged when it fails or is slow, and reports its outcome
// as true/false after showing the mapped message (or silently, under the
// expected-error rule).

#include "platform/Conexion.h"
#include "platform/Recordset.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace FyG_Nalvo {

using plataforma::Conexion;
using plataforma::Recordset;

// ErrorEsperado: with MostrarError false, nullopt or -1 keeps every failure
// silent; a number keeps only that native error silent.
bool EjecutarSQL(const QString& sql, bool MostrarError = true, std::optional<int> ErrorEsperado = std::nullopt,
                 Conexion* conexion = nullptr);
// A stored-procedure call: "owner.proc(literal, ...)".
bool EjecutarSQLSTP(const QString& texto, bool MostrarError = true, std::optional<int> ErrorEsperado = std::nullopt,
                    Conexion* conexion = nullptr);
// A call with one "?" per parameter; each element of `parametros` describes
// one ("adVarchar,adParamInputOutput,1000, 'UNO'") and receives its value.
bool EjecutarSQLSTPOutPut(const QString& texto, std::vector<QString>& parametros, bool MostrarError = true,
                          std::optional<int> ErrorEsperado = std::nullopt, Conexion* conexion = nullptr);
// A statement whose "?" are bound to `valores` in order (nullopt is NULL);
// `filas` (when given) receives the rows it returned.
bool EjecutarSQLConValores(const QString& sql, const std::vector<plataforma::Parametro>& valores,
                           bool MostrarError = true, std::optional<int> ErrorEsperado = std::nullopt,
                           Conexion* conexion = nullptr, std::shared_ptr<plataforma::ResultadoSQL>* filas = nullptr);
// The same for a query read in parts (Conexion::abrirPorPartes): its first
// rows now, the rest as they are read.
bool AbrirPorPartesConValores(const QString& sql, const std::vector<plataforma::Parametro>& valores,
                              std::shared_ptr<plataforma::ResultadoSQL>* filas, bool MostrarError = true,
                              Conexion* conexion = nullptr);
// A call whose "?" are bound to `entradas` in order (nullopt is NULL), for
// values that must never be pasted into SQL text (file names, cells, texts
// of outside files); `salidas` receives the call's output parameters in
// order. The trace shows the text with its "?".
bool EjecutarSQLSTPValores(const QString& texto, const std::vector<plataforma::Parametro>& entradas,
                           QStringList& salidas, bool MostrarError = true,
                           std::optional<int> ErrorEsperado = std::nullopt, Conexion* conexion = nullptr);
void CargarRecordset(Recordset& rs, const QString& sql, const QString& orden = {}, Conexion* conexion = nullptr,
                     bool descendente = false);
// With MostrarError false a failure shows nothing and stays in the
// connection's error for the caller (the message routines read their own
// table this way, so a failure there never leads back into it).
void Cargar_Recordset(const QString& sql, Recordset& rs, Conexion* conexion = nullptr, bool MostrarError = true);

// Ends the connection's transaction after a unit of work: COMMIT when `ok`
// (false when the commit failed, shown), ROLLBACK otherwise (false). Work
// rows filled only to be shown or printed are ended this way as soon as
// they are filled, so a session that only shows holds no transaction id,
// which would keep VACUUM from removing what died after it, cluster-wide.
bool TerminarTrabajo(bool ok, Conexion* conexion = nullptr);

// The block "begin <sentencias>; commit; end;": all or none, then commit.
// `filas` (when given) receives the rows of the last statement that
// returned rows (an INSERT ... RETURNING), open only when the block ran.
bool EjecutarSQLConCommit(const QStringList& sentencias, bool MostrarError = true,
                          std::optional<int> ErrorEsperado = std::nullopt, Conexion* conexion = nullptr,
                          Recordset* filas = nullptr);
// The optimistic update: native 20101 (message 6) when the row changed.
bool EjecutarUpdateOptimista(const QString& update, bool confirmar, bool MostrarError = true,
                             Conexion* conexion = nullptr);
// A statement that cannot fail (an update of a row this transaction has
// written already) sent with the connection's next statement instead of in
// a round trip of its own (Conexion::diferir); traced as EjecutarSQL.
void EjecutarSQLDiferido(const QString& sql, Conexion* conexion = nullptr);

// Statements that stand or fall together, on the main connection unless
// told: one subtransaction for the whole block instead of one each
// (Conexion::iniciarBloque). For work that is abandoned at its first
// failure, such as the statements between a save's savepoint and its COMMIT.
class BloqueSQL {
 public:
  explicit BloqueSQL(Conexion* conexion = nullptr);
  bool fallido() const { return bloque_.fallido(); }

 private:
  plataforma::BloqueSentencias bloque_;
};

// The source text CargarRecordset runs for a query and an order.
QString ArmarConsultaOrdenada(const QString& sql, const QString& orden, bool descendente);

// One parameter of EjecutarSQLSTPOutPut, as its description says.
struct ParametroSTP {
  int tipo = 200;        // 200 text, 3 integer
  int direccion = 2;     // 1 in, 2 out, 3 in/out, 4 return value, 0 unknown
  int tamano = 20;
  std::optional<QString> valor;
};
// Parses a description; on error returns the text to show.
std::optional<ParametroSTP> InterpretarParametroSTP(const QString& descripcion, QString& error);

}  // namespace FyG_Nalvo
