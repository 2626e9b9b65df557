/*
 * Takes row locks for the treasury's flows by sending SELECT statements that carry a locking
 * clause. The public functions write the statement for one kind of row, clausula adds the text of
 * the mode, and tomar or tomarEnSilencio sends it and turns the outcome into Bloqueadas, Ocupadas
 * or Fallida. Values are bound, while table and column names are joined into the text, so callers
 * must pass fixed names there. FilaSemaforo works apart: it calls a server routine and answers
 * true or false. The locks belong to the caller's transaction, so the checks and writes they
 * protect must come before it ends.
 */
#include "treasury/common/Bloqueos.h"

#include "platform/LiteralSQL.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "treasury/common/Calificar.h"

#include <vector>

namespace Bloqueos {

namespace {

using Glob_QMB::interno::q;
using plataforma::Parametro;

// The native error by which a busy row is told from other failures. It is compared with
// UltimoErrorNativo and also handed to the SQL layer as the one error to keep quiet about when
// mostrarError is false.
constexpr int kFilasOcupadas = 54;
constexpr int kMensajeOcupado = 59;

// The locking text for the end of a SELECT, with its leading space. `de` narrows the lock to one
// table alias and has to stand before NOWAIT: SinEspera with " OF d" gives " FOR UPDATE OF d
// NOWAIT".
QString clausula(Modo modo, const QString& de = {}) {
  switch (modo) {
    case Modo::Esperando:
      return QStringLiteral(" FOR UPDATE") + de;
    case Modo::SinEspera:
      return QStringLiteral(" FOR UPDATE") + de + QStringLiteral(" NOWAIT");
    case Modo::CompartidoSinEspera:
      return QStringLiteral(" FOR SHARE") + de + QStringLiteral(" NOWAIT");
  }
  return {};
}

// The one way every lock here is sent: bound values, the SQL layer's trace
// and log, and the busy row told apart from any other failure.
Resultado tomar(const QString& sql, const std::vector<Parametro>& valores, bool mostrarError, Filas* filas = nullptr,
                plataforma::Conexion* conexion = nullptr) {
  // Success means the statement ran, not that a row was found: the number of rows is not looked at
  // here. A caller that needs the row to exist has to ask for `filas` and check it.
  if (FyG_Nalvo::EjecutarSQLConValores(sql, valores, mostrarError, kFilasOcupadas, conexion, filas))
    return Resultado::Bloqueadas;
  // UltimoErrorNativo is shared by the SQL layer's statements, so it is read straight after the
  // failed one, before another can replace it.
  return UltimoErrorNativo == kFilasOcupadas ? Resultado::Ocupadas : Resultado::Fallida;
}

// The same, showing nothing whatever the failure: the caller speaks.
Resultado tomarEnSilencio(const QString& sql, const std::vector<Parametro>& valores, Filas* filas,
                         plataforma::Conexion* conexion) {
  // The -1 takes the place of kFilasOcupadas, so the silence covers any error and not just the
  // busy row. The result still tells the two apart.
  if (FyG_Nalvo::EjecutarSQLConValores(sql, valores, false, -1, conexion, filas)) return Resultado::Bloqueadas;
  return UltimoErrorNativo == kFilasOcupadas ? Resultado::Ocupadas : Resultado::Fallida;
}

// The three values of a document or deposit key, in the order ejercicio, type, number that the
// statements' marks follow. The type loses its outer blanks: 2024, "AB " and 15 become "2024",
// "AB" and "15".
std::vector<Parametro> clave(int ejercicio, const QString& tipo, long long nro) {
  return {QString::number(ejercicio), tipo.trimmed(), QString::number(nro)};
}

// The names that differ between the kinds of items, so that one statement text serves them all.
// They are joined into the SQL, since identifiers cannot be bound; the pointers refer to string
// literals and need no owner.
struct TablaItems {
  const char* tabla;
  const char* columnaTipo;  // the columns that carry the deposit's key
  const char* columnaNro;
  const char* orden;  // the table's key
};

TablaItems tablaItems(Items items) {
  switch (items) {
    case Items::ComprobantesRetencion:
      return {"comprobantes_reim", "origen_tipo_dep", "origen_nro_dep",
              "ejercicio, docu_tipo, docu_nro, cod_ret, cuenta, origen_tipo, origen_nro, orden"};
    case Items::ComprobantesTransferencia:
      return {"comprobantes_tran", "origen_tipo_dep", "origen_nro_dep", "ejercicio, docu_tipo, docu_nro"};
    // Leaves the switch for the return below, which holds the clearing lines' names.
    case Items::LineasClearing:
      break;
  }
  // The clearing lines keep the deposit's key in origen_tipo and origen_nro, where the two voucher
  // tables use origen_tipo_dep and origen_nro_dep.
  return {"qmb_clering_comp", "origen_tipo", "origen_nro", "ejercicio, docu_nro_ing, clering, nro_orden_cle"};
}

}  // namespace

// Reduces the three results to yes or no, so a caller that must treat Ocupadas and Fallida
// differently has to look at the result before calling this.
bool ConAviso(Resultado r) {
  if (r == Resultado::Bloqueadas) return true;
  Func_NalvoErrores::MostrarMensaje(kMensajeOcupado);
  return false;
}

// The wait and the making of a missing row happen inside the routine, which is why no locking
// clause is added here. Having the row takes a statement that ran, exactly one row back, and the
// text "t", PostgreSQL's form of true. A statement that fails shows its own message even with
// avisar false, which silences only message 59.
bool FilaSemaforo(const QString& codigo, double segundos, bool avisar, bool crear) {
  Filas filas;
  const bool ok = FyG_Nalvo::EjecutarSQLConValores(QStringLiteral("SELECT ") + q(QStringLiteral("qb_tomar_semaforo")) +
                                                       QStringLiteral("(?, ?, ?)"),
                                                   {codigo, QString::number(segundos),
                                                    crear ? QStringLiteral("true") : QStringLiteral("false")},
                                                   true, std::nullopt, nullptr, &filas) &&
                  filas && filas->filas() == 1 && filas->texto(0, 0) == QLatin1String("t");
  if (!ok && avisar) Func_NalvoErrores::MostrarMensaje(kMensajeOcupado);
  return ok;
}

Resultado Cuentas(int ejercicio, const QStringList& cuentas, Modo modo, bool mostrarError) {
  // The year goes in first because its mark comes first in the statement. Two accounts give "IN
  // (?, ?)" and three bound values.
  std::vector<Parametro> valores{QString::number(ejercicio)};
  QStringList marcas;
  for (const QString& c : cuentas) {
    valores.push_back(c);
    marcas << QStringLiteral("?");
  }
  // An empty list counts as locked without a statement being sent, because "IN ()" is not valid
  // SQL.
  if (marcas.isEmpty()) return Resultado::Bloqueadas;
  // The rows are taken in the order of cuenta whatever the order of the list, so two flows naming
  // the same accounts in different orders do not cross. An account listed twice is still one row.
  return tomar(QStringLiteral("SELECT cuenta FROM ") + q(QStringLiteral("lup_cuentas")) +
                   QStringLiteral(" WHERE ejercicio = ? AND cuenta IN (") + marcas.join(QStringLiteral(", ")) +
                   QStringLiteral(") ORDER BY cuenta") + clausula(modo),
               valores, mostrarError);
}

Resultado Dominio(const QString& dominio, Modo modo) {
  return tomarEnSilencio(QStringLiteral("SELECT dominio FROM ") + q(QStringLiteral("secuencias")) +
                             QStringLiteral(" WHERE dominio = ?") + clausula(modo),
                         {dominio}, nullptr, nullptr);
}

// `columnas` becomes part of the statement's text, so it must never hold anything typed by a user.
// Left empty, the row is locked and a plain 1 is read.
Resultado Deposito(int ejercicio, const QString& tipo, long long nro, Modo modo, const QString& columnas, Filas* filas,
                   bool mostrarError) {
  return tomar(QStringLiteral("SELECT ") + (columnas.isEmpty() ? QStringLiteral("1") : columnas) +
                   QStringLiteral(" FROM ") + q(QStringLiteral("Origenes_de_Ingreso")) +
                   QStringLiteral(" WHERE ejercicio = ? AND origen_tipo = ? AND origen_nro = ?") + clausula(modo),
               clave(ejercicio, tipo, nro), mostrarError, filas);
}

Resultado DocumentoRetencion(int ejercicio, long long nro, Modo modo, Filas* filas, bool mostrarError,
                             const QString& tipo) {
  return tomar(QStringLiteral("SELECT estado FROM ") + q(QStringLiteral("reim_quimbalda")) +
                   QStringLiteral(" WHERE ejercicio = ? AND docu_tipo = ? AND docu_nro = ?") + clausula(modo),
               clave(ejercicio, tipo, nro), mostrarError, filas);
}

// The documents are found through their vouchers, but OF d locks the documents alone. Using IN
// rather than a join brings each document once, however many of its vouchers the deposit holds;
// DISTINCT could not do that, as PostgreSQL refuses it together with a row lock.
Resultado DocumentosRetencionDeDeposito(int ejercicio, const QString& tipo, long long nro, Modo modo,
                                        bool soloVigentes, bool mostrarError) {
  return tomar(QStringLiteral("SELECT 1 FROM ") + q(QStringLiteral("reim_quimbalda")) +
                   QStringLiteral(" d WHERE (d.ejercicio, d.docu_tipo, d.docu_nro) IN (SELECT v.ejercicio, "
                                  "v.docu_tipo, v.docu_nro FROM ") +
                   q(QStringLiteral("comprobantes_reim")) +
                   QStringLiteral(" v WHERE v.ejercicio = ? AND v.origen_tipo_dep = ? AND v.origen_nro_dep = ?)") +
                   (soloVigentes ? QStringLiteral(" AND d.estado IN ('N', 'D')") : QString()) +
                   QStringLiteral(" ORDER BY d.ejercicio, d.docu_tipo, d.docu_nro") +
                   clausula(modo, QStringLiteral(" OF d")),
               clave(ejercicio, tipo, nro), mostrarError);
}

Resultado ItemRecurso(const QString& tabla, const QString& anio, const QString& codigo, Modo modo, bool mostrarError,
                      plataforma::Conexion* conexion) {
  // A part that is not a number matches no row, as NULL.
  const auto numero = [](const QString& texto) {
    return plataforma::literalNumeroTexto(texto) == QLatin1String("NULL") ? Parametro() : Parametro(texto.trimmed());
  };
  // The seven digits are cut as 2, 1, 2 and 2: "1234567" looks for tipo 12, clase 3, concepto 45
  // and subconcepto 67. If any part is null the comparison holds for no row, so the statement runs
  // and locks nothing. `tabla` is used as given, without q, because it comes already qualified.
  return tomar(QStringLiteral("SELECT anio_presup FROM ") + tabla +
                   QStringLiteral(" WHERE anio_presup = ? AND tipo = ? AND clase = ? AND concepto = ? AND "
                                  "subconcepto = ?") +
                   clausula(modo),
               {numero(anio), numero(codigo.mid(0, 2)), numero(codigo.mid(2, 1)), numero(codigo.mid(3, 2)),
                numero(codigo.mid(5, 2))},
               mostrarError, nullptr, conexion);
}

// The state, kind and amount are read by the statement that locks the row, so under a lock that
// was obtained they stay as read until the transaction ends. Reading them earlier, in a separate
// query, would leave time for another session to change them.
Resultado DepositoGarantia(long long recibo, long long resguardo, Modo modo, Filas* filas,
                           plataforma::Conexion* conexion) {
  return tomarEnSilencio(QStringLiteral("SELECT estado, tipo_garan, valor_pesos FROM ") +
                             q(QStringLiteral("QMB_DEPOSITOS_GARANTIAS")) +
                             QStringLiteral(" WHERE nro_rec = ? AND nro_res = ?") + clausula(modo),
                         {QString::number(recibo), QString::number(resguardo)}, filas, conexion);
}

// `cabecera` is qualified here, so it comes as a bare table name. A number that does not exist is
// no failure: it shows as no rows in `filas`.
Resultado DocumentoCaja(const QString& cabecera, int ejercicio, long long numero, Modo modo, Filas* filas,
                        plataforma::Conexion* conexion) {
  return tomarEnSilencio(QStringLiteral("SELECT numero FROM ") + q(cabecera) +
                             QStringLiteral(" WHERE ejercicio = ? AND numero = ?") + clausula(modo),
                         {QString::number(ejercicio), QString::number(numero)}, filas, conexion);
}

Resultado Cancelacion(int ejercicio, long long nroCance, Modo modo, bool mostrarError) {
  return tomar(QStringLiteral("SELECT ejercicio, nro_cance FROM ") + q(QStringLiteral("egresos")) +
                   QStringLiteral(" WHERE ejercicio = ? AND nro_cance = ?") + clausula(modo),
               {QString::number(ejercicio), QString::number(nroCance)}, mostrarError);
}

Resultado OrdenesDeProveedor(const TablaOrdenes& t, int ejercicio, long long codProv, bool sinCancelacion, Modo modo,
                             bool mostrarError) {
  // The four names go in with a single arg call, so %3 simply becomes empty when orders already
  // taken by a cancellation are wanted too. The table is not passed through q, as TablaOrdenes
  // carries it qualified.
  return tomar(QStringLiteral("SELECT 1 FROM %1 WHERE ejercicio = ? AND cod_prov = ? AND %2 = 'N' AND confirmado = 'S'%3"
                              " ORDER BY ejercicio, %4")
                       .arg(t.tabla, t.columnaEstado,
                            sinCancelacion ? QStringLiteral(" AND nro_cance IS NULL") : QString(), t.columnaNumero) +
                   clausula(modo),
               {QString::number(ejercicio), QString::number(codProv)}, mostrarError);
}

// The rows locked are those of the user's work list, not the orders they point to; an order itself
// is held through Orden or its sisters.
Resultado OrdenesOfrecidas(int ejercicio, int usuario, Modo modo, bool mostrarError) {
  return tomar(QStringLiteral("SELECT 1 FROM ") + q(QStringLiteral("tmp_cancelaciones")) +
                   QStringLiteral(" WHERE ejercicio = ? AND usuario = ? AND nro_cance IS NULL ORDER BY ejercicio, "
                                  "nro_op") +
                   clausula(modo),
               {QString::number(ejercicio), QString::number(usuario)}, mostrarError);
}

// No state is asked for, unlike OrdenesDeProveedor: whatever names the cancellation is held, in
// force or not.
Resultado OrdenesDeCancelacion(const TablaOrdenes& t, int ejercicio, long long nroCance, Modo modo,
                               bool mostrarError) {
  return tomar(QStringLiteral("SELECT 1 FROM %1 WHERE ejercicio = ? AND nro_cance = ? ORDER BY ejercicio, %2")
                       .arg(t.tabla, t.columnaNumero) +
                   clausula(modo),
               {QString::number(ejercicio), QString::number(nroCance)}, mostrarError);
}

Resultado Orden(const TablaOrdenes& t, int ejercicio, long long numero, Modo modo, bool mostrarError) {
  return tomar(QStringLiteral("SELECT 1 FROM %1 WHERE ejercicio = ? AND %2 = ?").arg(t.tabla, t.columnaNumero) +
                   clausula(modo),
               {QString::number(ejercicio), QString::number(numero)}, mostrarError);
}

Resultado DocumentoIngreso(int ejercicio, long long nroOrden, Modo modo, bool mostrarError) {
  return tomar(QStringLiteral("SELECT 1 FROM ") + q(QStringLiteral("Ingresos")) +
                   QStringLiteral(" WHERE ejercicio = ? AND nro_orden = ?") + clausula(modo),
               {QString::number(ejercicio), QString::number(nroOrden)}, mostrarError);
}

Resultado Catalogo(const QString& nroCat, Modo modo, Filas* filas, bool mostrarError, plataforma::Conexion* conexion) {
  const QString numero = plataforma::literalNumeroTexto(nroCat.trimmed());
  // A text that is not a number is bound as null, which equals nothing. The statement is still
  // sent, so the caller sees a lock that went through with no rows in `filas`.
  return tomar(QStringLiteral("SELECT importado FROM ") + q(QStringLiteral("qmb_ingresos_catalogo")) +
                   QStringLiteral(" WHERE nro_cat = ?") + clausula(modo),
               {numero == QLatin1String("NULL") ? Parametro() : Parametro(nroCat.trimmed())}, mostrarError, filas,
               conexion);
}

// The three texts are bound as they come, with no trimming or number check, so they must already
// have the form the columns hold.
Resultado DocumentoIngresoPorTipo(const QString& ejercicio, const QString& docuTipo, const QString& docuNro, Modo modo,
                                  bool mostrarError) {
  return tomar(QStringLiteral("SELECT 1 FROM ") + q(QStringLiteral("Ingresos")) +
                   QStringLiteral(" WHERE ejercicio = ? AND docu_tipo = ? AND docu_nro = ?") + clausula(modo),
               {ejercicio, docuTipo, docuNro}, mostrarError);
}

Resultado ComprobantesDePago(const QList<long long>& nrosOrden, Modo modo, bool mostrarError) {
  QStringList numeros;
  for (long long n : nrosOrden) numeros << QString::number(n);
  // The numbers travel as one array value, so the text of the statement is the same for any count:
  // 12 and 15 are bound as "{12,15}". An empty list becomes "{}", which is valid and matches
  // nothing, so it needs no early return as in Cuentas.
  return tomar(QStringLiteral("SELECT 1 FROM ") + q(QStringLiteral("comprobantes")) +
                   QStringLiteral(" WHERE nro_orden = ANY (?::numeric[]) ORDER BY ejercicio, nro_orden") + clausula(modo),
               {QLatin1Char('{') + numeros.join(QLatin1Char(',')) + QLatin1Char('}')}, mostrarError);
}

// All eight columns of the key are compared. A blank `orden` is bound as null and so matches no
// row, instead of being compared as an empty text.
Resultado ComprobanteRetencion(const ClaveComprobanteRetencion& c, Modo modo, Filas* filas, bool mostrarError) {
  return tomar(QStringLiteral("SELECT estado, marca_cha FROM ") + q(QStringLiteral("comprobantes_reim")) +
                   QStringLiteral(" WHERE ejercicio = ? AND docu_tipo = ? AND docu_nro = ? AND cod_ret = ? AND "
                                  "cuenta = ? AND origen_tipo = ? AND origen_nro = ? AND orden = ?") +
                   clausula(modo),
               {QString::number(c.ejercicio), c.docuTipo, QString::number(c.docuNro), QString::number(c.codRet),
                c.cuenta, c.origenTipo, QString::number(c.origenNro),
                c.orden.trimmed().isEmpty() ? Parametro() : Parametro(c.orden.trimmed())},
               mostrarError, filas);
}

// The sort order comes from tablaItems, the same that ItemsDeDeposito uses, so a flow entering by
// the document and one entering by the deposit meet shared vouchers in the same sequence. Writing
// the list again here would risk the two drifting apart.
Resultado ComprobantesDeRetencion(int ejercicio, long long nro, Modo modo, bool mostrarError) {
  return tomar(QStringLiteral("SELECT 1 FROM ") + q(QStringLiteral("comprobantes_reim")) +
                   QStringLiteral(" WHERE ejercicio = ? AND docu_tipo = 'REIM' AND docu_nro = ? ORDER BY ") +
                   QString::fromLatin1(tablaItems(Items::ComprobantesRetencion).orden) + clausula(modo),
               {QString::number(ejercicio), QString::number(nro)}, mostrarError);
}

Resultado ComprobanteTransferencia(int ejercicio, long long nro, Modo modo, bool mostrarError) {
  return tomar(QStringLiteral("SELECT estado FROM ") + q(QStringLiteral("comprobantes_tran")) +
                   QStringLiteral(" WHERE ejercicio = ? AND docu_tipo = 'TRAN' AND docu_nro = ?") + clausula(modo),
               {QString::number(ejercicio), QString::number(nro)}, mostrarError);
}

Resultado LineasDeIngreso(int ejercicio, long long nroOrden, Modo modo, bool mostrarError) {
  // The lines refer to their income document by its nro_orden, kept in docu_nro_ing;
  // RecursosDeDeposito joins the two tables on the same pair.
  return tomar(QStringLiteral("SELECT 1 FROM ") + q(QStringLiteral("qmb_clering_comp")) +
                   QStringLiteral(" WHERE ejercicio = ? AND docu_nro_ing = ? ORDER BY ") +
                   QString::fromLatin1(tablaItems(Items::LineasClearing).orden) + clausula(modo),
               {QString::number(ejercicio), QString::number(nroOrden)}, mostrarError);
}

Resultado LineaClearing(int ejercicio, long long docuNroIng, const QString& clering, long long nroOrdenCle, Modo modo,
                        Filas* filas, bool mostrarError) {
  return tomar(QStringLiteral("SELECT importe, estado FROM ") + q(QStringLiteral("qmb_clering_comp")) +
                   QStringLiteral(" WHERE ejercicio = ? AND docu_nro_ing = ? AND clering = ? AND nro_orden_cle = ?") +
                   clausula(modo),
               {QString::number(ejercicio), QString::number(docuNroIng), clering.trimmed(),
                QString::number(nroOrdenCle)},
               mostrarError, filas);
}

// Vouchers are pending when they have no deposit and are in state 'N', whatever their year, so
// `ejercicio` and `clering` count only for the clearing lines.
Resultado ItemsPendientes(Items items, Modo modo, int ejercicio, const QString& clering, bool mostrarError) {
  const TablaItems t = tablaItems(items);
  const bool lineas = items == Items::LineasClearing;
  // Tens of thousands of rows at once: taken in the plan's order when the
  // lock does not wait (a refusal never waits, so no order can deadlock),
  // in key order when it does.
  const QString orden =
      modo == Modo::Esperando ? QStringLiteral(" ORDER BY ") + QString::fromLatin1(t.orden) : QString();
  // The lock sits in the inner SELECT because PostgreSQL does not allow one beside an aggregate;
  // the outer count makes the server go through all the rows, and so lock them, while sending back
  // a single one. The count itself is not handed to the caller. The marks and the values must
  // change together: two for the lines, none for the vouchers.
  return tomar(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM ") + q(QString::fromLatin1(t.tabla)) +
                   (lineas ? QStringLiteral(" WHERE ejercicio = ? AND clering = ? AND estado = 'N'")
                           : QStringLiteral(" WHERE origen_tipo_dep IS NULL AND origen_nro_dep IS NULL AND "
                                            "estado = 'N'")) +
                   orden + clausula(modo) + QStringLiteral(") b"),
               lineas ? std::vector<Parametro>{QString::number(ejercicio), clering.trimmed()} : std::vector<Parametro>{},
               mostrarError);
}

// A resource line belongs to the deposit if it names it itself, or if its income document has a
// clearing line that does. Both ways stand in one WHERE joined by OR, so a line that fits both
// comes once, and because a row lock cannot be put on a UNION. Only Recursos_Percibidos is locked;
// the documents and clearing lines in the subquery are just read.
Resultado RecursosDeDeposito(int ejercicio, const QString& tipo, long long nro, Modo modo, bool mostrarError) {
  const std::vector<Parametro> k = clave(ejercicio, tipo, nro);
  std::vector<Parametro> v = k;
  // The key is bound twice, once for each half of the condition, six values in all. It is copied
  // from `k` because a vector may not insert a range of its own elements into itself.
  v.insert(v.end(), k.begin(), k.end());
  return tomar(QStringLiteral("SELECT 1 FROM ") + q(QStringLiteral("Recursos_Percibidos")) +
                   QStringLiteral(" r WHERE (r.ejercicio = ? AND r.origen_tipo = ? AND r.origen_nro = ?) OR "
                                  "(r.ejercicio, r.docu_tipo, r.docu_nro) IN (SELECT i.ejercicio, i.docu_tipo, "
                                  "i.docu_nro FROM ") +
                   q(QStringLiteral("Ingresos")) + QStringLiteral(" i JOIN ") + q(QStringLiteral("qmb_clering_comp")) +
                   QStringLiteral(" c ON c.ejercicio = i.ejercicio AND c.docu_nro_ing = i.nro_orden WHERE "
                                  "i.ejercicio = ? AND c.origen_tipo = ? AND c.origen_nro = ?) ORDER BY r.ejercicio, "
                                  "r.docu_tipo, r.docu_nro, r.nro_orden") +
                   clausula(modo),
               v, mostrarError);
}

// The counterpart of ItemsPendientes for items already taken. It does not filter by state, and it
// expects the items to carry the deposit's own year.
Resultado ItemsDeDeposito(Items items, int ejercicio, const QString& tipo, long long nro, Modo modo,
                          bool mostrarError) {
  const TablaItems t = tablaItems(items);
  // The arg call applies only to the literal just before it, so the qualified table name is never
  // searched for % marks.
  return tomar(QStringLiteral("SELECT 1 FROM ") + q(QString::fromLatin1(t.tabla)) +
                   QStringLiteral(" WHERE ejercicio = ? AND %1 = ? AND %2 = ? ORDER BY %3")
                       .arg(QString::fromLatin1(t.columnaTipo), QString::fromLatin1(t.columnaNro),
                            QString::fromLatin1(t.orden)) +
                   clausula(modo),
               clave(ejercicio, tipo, nro), mostrarError);
}

Resultado Proveedor(long long codProv, Modo modo, bool mostrarError) {
  return tomar(QStringLiteral("SELECT cod_prov FROM ") + q(QStringLiteral("proveedores")) +
                   QStringLiteral(" WHERE cod_prov = ?") + clausula(modo),
               {QString::number(codProv)}, mostrarError);
}

// There is no Modo to choose: the clause is fixed, and without NOWAIT it waits for a conflicting
// lock.
Resultado Pagador(const QString& tabla, const QString& columnaCodigo, const QString& codigo, bool mostrarError) {
  // Answers Bloqueadas before anything is sent, so that result does not prove that the payee
  // exists. `tabla` and `columnaCodigo` are joined into the text and must be fixed names.
  if (plataforma::literalNumeroTexto(codigo.trimmed()) == QLatin1String("NULL")) return Resultado::Bloqueadas;
  return tomar(QStringLiteral("SELECT 1 FROM ") + q(tabla) + QStringLiteral(" WHERE ") + columnaCodigo +
                   QStringLiteral(" = ? FOR KEY SHARE"),
               {codigo.trimmed()}, mostrarError);
}

}  // namespace Bloqueos
