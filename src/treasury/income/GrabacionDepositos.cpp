#include "treasury/income/GrabacionDepositos.h"

#include "forms/Func_NalvoRegistros.h"
#include "platform/Conexion.h"
#include "platform/LiteralSQL.h"
#include "startup/Func_NalvoAsientos.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "treasury/common/Calificar.h"
#include "treasury/common/NumeracionOrigen.h"
#include "treasury/common/ReglasTesoreria.h"
#include "treasury/common/SeccionesDeposito.h"

namespace DepositosIngreso {

using Glob_QMB::interno::q;
using plataforma::Decimal;
using plataforma::Parametro;

namespace {

constexpr int kDepositoOcupado = 59;
constexpr int kSinItems = 173;
constexpr int kNoHabilitada = 504;
constexpr int kNumeroDepositoUsado = 582;
constexpr int kItemAnulado = 447;
const char* kCuentaHaber = "111100000";
const QString kDondeDeposito = QStringLiteral(" WHERE ejercicio = ? AND origen_tipo = ? AND origen_nro = ?");

bool EjecutarOrden(const QString& sql) { return FyG_Nalvo::EjecutarSQL(sql); }

// A read with its values bound, silent on failure (logged): the caller
// speaks.
std::shared_ptr<plataforma::ResultadoSQL> LeerFilas(const QString& sql, const std::vector<Parametro>& v) {
  std::shared_ptr<plataforma::ResultadoSQL> res;
  if (!FyG_Nalvo::EjecutarSQLConValores(sql, v, false, std::nullopt, nullptr, &res)) return nullptr;
  return res;
}

// The key of a deposit as the shared re-keying takes it: literal values.
QString CondicionClave(const ClaveDeposito& c) {
  return QStringLiteral("ejercicio=%1 AND origen_tipo=%2 AND origen_nro=%3")
      .arg(plataforma::literalNumero(c.ejercicio), plataforma::literalTextoSiempre(c.tipo.trimmed()),
           plataforma::literalNumero(c.nro));
}

// The same key over the items' own columns.
QString CondicionItems(const ClaveDeposito& c, const TipoDeposito& t) {
  return QStringLiteral("ejercicio=%1 AND %2=%3 AND %4=%5")
      .arg(plataforma::literalNumero(c.ejercicio), t.columnaTipo, plataforma::literalTextoSiempre(c.tipo.trimmed()),
           t.columnaNro, plataforma::literalNumero(c.nro));
}

void VolverAlSemaforo(const TipoDeposito& t) {
  FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK TO SAVEPOINT ") + t.puntoSemaforo, false);
}

Grabacion Deshacer(const TipoDeposito& t) {
  FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK TO SAVEPOINT REGISTRACION"), false);
  VolverAlSemaforo(t);
  Func_NalvoErrores::MostrarMensajeError(QString::fromUtf8("Se produjo un error interno durante la registración"),
                                         QStringLiteral("Error Interno"));
  return {ResultadoGrabacion::Deshecho, 0};
}

}  // namespace

namespace {

// A kind's names; its sums and statements are added by each kind.
TipoDeposito Tipo(const char* semaforo, const char* punto, const char* titulo, const char* texto, const char* tabla,
                  const char* columnaTipo, const char* columnaNro) {
  TipoDeposito d;
  d.semaforo = QString::fromLatin1(semaforo);
  d.puntoSemaforo = QString::fromLatin1(punto);
  d.titulo = QString::fromUtf8(titulo);
  d.textoAsiento = QString::fromUtf8(texto);
  d.tablaItems = q(QString::fromLatin1(tabla));
  d.columnaTipo = QString::fromLatin1(columnaTipo);
  d.columnaNro = QString::fromLatin1(columnaNro);
  return d;
}

}  // namespace

const TipoDeposito& DepositoDeIngresos() {
  static const TipoDeposito t = [] {
    TipoDeposito d = Tipo("QMB_DEPOSITOS_INGR", "SEMAFORO_DEP_ING", "Orígenes de Ingreso", "ingresos",
                          "qmb_clering_comp", "origen_tipo", "origen_nro");
    // Every item's document must carry a number.
    d.sumaItems = QStringLiteral("SELECT coalesce(sum(l.importe), 0), count(*), "
                                 "count(*) FILTER (WHERE coalesce(i.docu_nro, 0) <= 0) FROM ") +
                  d.tablaItems + QStringLiteral(" l LEFT JOIN ") + q(QStringLiteral("ingresos")) +
                  QStringLiteral(" i ON i.ejercicio = l.ejercicio AND i.nro_orden = l.docu_nro_ing "
                                 "WHERE l.ejercicio = ? AND l.origen_tipo = ? AND l.origen_nro = ?");
    // The reimbursement orders numbered like the deposited documents, in one statement.
    d.alConfirmar = {QStringLiteral("UPDATE ") + q(QStringLiteral("ORDEN_REINT")) +
                     QStringLiteral(" r SET estado_reint = 'D' FROM ") + d.tablaItems + QStringLiteral(" l JOIN ") +
                     q(QStringLiteral("ingresos")) +
                     QStringLiteral(" i ON i.ejercicio = l.ejercicio AND i.nro_orden = l.docu_nro_ing WHERE "
                                    "l.ejercicio = ? AND l.origen_tipo = ? AND l.origen_nro = ? AND "
                                    "r.ejercicio = l.ejercicio AND r.nro_reint = i.docu_nro")};
    return d;
  }();
  return t;
}

const TipoDeposito& DepositoDeRetenciones() {
  static const TipoDeposito t = [] {
    TipoDeposito d = Tipo("QMB_DEPOSITOS_REIM", "SEMAFORO_DEP_REIM", "Depósito de Retenciones Impositivas",
                          "Comprobantes REIM", "comprobantes_reim", "origen_tipo_dep", "origen_nro_dep");
    // A voucher's amount is its retention line's.
    d.sumaItems = QStringLiteral("SELECT coalesce(sum(r.importe), 0), count(*), 0 FROM ") + d.tablaItems +
                  QStringLiteral(" v JOIN ") + q(QStringLiteral("reim_composicion")) +
                  QStringLiteral(" r ON r.ejercicio = v.ejercicio AND r.docu_tipo = v.docu_tipo AND "
                                 "r.docu_nro = v.docu_nro AND r.cuenta = v.cuenta AND r.cod_ret = v.cod_ret AND "
                                 "r.orden = v.orden WHERE v.ejercicio = ? AND v.origen_tipo_dep = ? AND "
                                 "v.origen_nro_dep = ? AND v.estado IN ('A', 'C')");
    // The retention documents of the deposit's vouchers, in one statement:
    // "Depositado" once none of their vouchers is pending or to confirm.
    const QString documentos = QStringLiteral(" WHERE d.estado IN ('N', 'D') AND (d.ejercicio, d.docu_tipo, d.docu_nro) "
                                              "IN (SELECT v.ejercicio, v.docu_tipo, v.docu_nro FROM ") +
                               d.tablaItems +
                               QStringLiteral(" v WHERE v.ejercicio = ? AND v.origen_tipo_dep = ? AND "
                                              "v.origen_nro_dep = ?)");
    // Two deposits of one document confirmed at once: the second waits for
    // the first's lock on the documents to end and then sees its vouchers
    // confirmed; locked after their vouchers changed, each saw the other's
    // still 'A' and both left the document "Normal".
    d.documentosRetencion = true;
    d.items = Bloqueos::Items::ComprobantesRetencion;
    d.alConfirmar = {QStringLiteral("UPDATE ") + q(QStringLiteral("reim_quimbalda")) +
                     QStringLiteral(" d SET estado = CASE WHEN EXISTS (SELECT 1 FROM ") + d.tablaItems +
                     QStringLiteral(" c WHERE c.ejercicio = d.ejercicio AND c.docu_tipo = d.docu_tipo AND "
                                    "c.docu_nro = d.docu_nro AND c.estado IN ('N', 'A')) THEN 'N' ELSE 'D' END") +
                     documentos};
    // Their vouchers go back to pending: the documents are "Normal".
    d.alLiberar = {QStringLiteral("UPDATE ") + q(QStringLiteral("reim_quimbalda")) +
                   QStringLiteral(" d SET estado = 'N'") + documentos};
    d.itemAnulado = QStringLiteral("SELECT 'El comprobante ' || v.origen_tipo || ' ' || v.origen_nro || ' del REIM ' || "
                                   "v.docu_nro || ' está anulado.' FROM ") +
                    d.tablaItems + QStringLiteral(" v JOIN ") + q(QStringLiteral("reim_quimbalda")) +
                    QStringLiteral(" d ON d.ejercicio = v.ejercicio AND d.docu_tipo = v.docu_tipo AND "
                                   "d.docu_nro = v.docu_nro WHERE v.ejercicio = ? AND v.origen_tipo_dep = ? AND "
                                   "v.origen_nro_dep = ? AND (v.estado NOT IN ('A', 'C') OR d.estado = 'A') "
                                   "ORDER BY v.docu_nro, v.origen_tipo, v.origen_nro LIMIT 1");
    return d;
  }();
  return t;
}

const TipoDeposito& DepositoDeTransferencias() {
  static const TipoDeposito t = [] {
    TipoDeposito d = Tipo("QMB_DEPOSITOS_TRAN", "SEMAFORO_DEP_REIM", "Depósito de Transferencia Bancarias",
                          "Transferencia de Comprobantes", "comprobantes_tran", "origen_tipo_dep", "origen_nro_dep");
    d.sumaItems = QStringLiteral("SELECT coalesce(sum(importe), 0), count(*), 0 FROM ") + d.tablaItems +
                  QStringLiteral(" WHERE ejercicio = ? AND origen_tipo_dep = ? AND origen_nro_dep = ? AND "
                                 "estado IN ('A', 'C')");
    d.items = Bloqueos::Items::ComprobantesTransferencia;
    d.itemAnulado = QStringLiteral("SELECT 'El comprobante ' || origen_tipo || ' ' || origen_nro || ' está anulado.' "
                                   "FROM ") +
                    d.tablaItems +
                    QStringLiteral(" WHERE ejercicio = ? AND origen_tipo_dep = ? AND origen_nro_dep = ? AND "
                                   "estado NOT IN ('A', 'C') ORDER BY docu_nro LIMIT 1");
    return d;
  }();
  return t;
}

// The kind's statements with the deposit's key, each in its turn.
static bool EjecutarConClave(const QStringList& sentencias, const ClaveDeposito& clave) {
  for (const QString& s : sentencias)
    if (!FyG_Nalvo::EjecutarSQLConValores(s, ValoresClave(clave))) return false;
  return true;
}

// The retention documents of the deposit's items, when it has them, in
// the mode asked (the rows the items' state is derived onto, before them).
static bool DocumentosDelDeposito(const ClaveDeposito& c, const TipoDeposito& t, Bloqueos::Modo modo,
                                  bool soloVigentes, bool mostrarError = true) {
  return !t.documentosRetencion ||
         Bloqueos::DocumentosRetencionDeDeposito(c.ejercicio, c.tipo, c.nro, modo, soloVigentes, mostrarError) ==
             Bloqueos::Resultado::Bloqueadas;
}

// The items' rows locked in key order, then the first one no deposit may
// hold: false after message 447 (or the lock's own message) when there is
// one.
static bool ItemsEnVigor(const ClaveDeposito& clave, const TipoDeposito& t) {
  if (t.itemAnulado.isEmpty()) return true;
  if (Bloqueos::ItemsDeDeposito(t.items, clave.ejercicio, clave.tipo, clave.nro, Bloqueos::Modo::Esperando) !=
      Bloqueos::Resultado::Bloqueadas)
    return false;
  const auto anulado = LeerFilas(t.itemAnulado, ValoresClave(clave));
  if (!anulado) return false;
  if (anulado->filas() == 0) return true;
  Func_NalvoErrores::MostrarMensaje(kItemAnulado, {anulado->texto(0, 0)});
  return false;
}

// The items' amount and count, and how many stop a confirmation.
static std::shared_ptr<plataforma::ResultadoSQL> SumaItems(const ClaveDeposito& clave, const TipoDeposito& t) {
  return LeerFilas(t.sumaItems, ValoresClave(clave));
}

Grabacion GrabarDeposito(const PedidoGrabacion& p, const TipoDeposito& t) {
  const Cabecera& c = p.cabecera;
  const QString tipo = c.clave.tipo.trimmed();
  if (!EjecutarOrden(QStringLiteral("SAVEPOINT ") + t.puntoSemaforo)) return {};
  // One clerk numbers deposits of the kind at a time; the row stays ours
  // until COMMIT or ROLLBACK.
  if (!Bloqueos::FilaSemaforo(t.semaforo, 0, false, false)) {
    // Without its lock row nothing keeps two clerks apart: no save.
    const auto fila = LeerFilas(QStringLiteral("SELECT 1 FROM ") + q(QStringLiteral("SEMAFORO")) +
                                    QStringLiteral(" WHERE codigo = ?"),
                                {t.semaforo});
    VolverAlSemaforo(t);
    if (fila && fila->filas() == 0)
      Func_NalvoErrores::MostrarMensajeError(QStringLiteral("Falta la fila %1 de la tabla SEMAFORO. Consulte al "
                                                            "Administrador del Sistema.")
                                                 .arg(t.semaforo),
                                             QStringLiteral("Error Interno"));
    else
      Func_NalvoErrores::MostrarMensaje(kDepositoOcupado);
    return {};
  }
  // A voucher annulled since it was taken stays out of the bank.
  if (!t.itemAnulado.isEmpty() &&
      (!DocumentosDelDeposito(c.clave, t, Bloqueos::Modo::CompartidoSinEspera, false) || !ItemsEnVigor(c.clave, t))) {
    VolverAlSemaforo(t);
    return {};
  }
  const auto items = SumaItems(c.clave, t);
  if (!items || items->filas() == 0 || items->texto(0, 1).toLongLong() == 0) {
    VolverAlSemaforo(t);
    Func_NalvoErrores::MostrarMensaje(kSinItems, {QString::fromUtf8("ítems de ") + t.titulo});
    return {};
  }
  const bool nota = SeccionesDeposito::EsNota(tipo);
  if (p.alta && !nota && SeccionesDeposito::ExisteNumero(c.clave.ejercicio, tipo, p.nroTipeado)) {
    VolverAlSemaforo(t);
    if (p.nroTipeado != p.nroSugerido) {
      Func_NalvoErrores::MostrarMensaje(kNumeroDepositoUsado, {QString()});
      return {ResultadoGrabacion::NumeroUsado, p.nroTipeado};
    }
    Func_NalvoErrores::MostrarMensaje(kNumeroDepositoUsado,
                                      {QStringLiteral("\rEl sistema le sugerirá automáticamente otro.")});
    return {ResultadoGrabacion::NumeroTomado, SeccionesDeposito::SugerirNumero(c.clave.ejercicio, tipo)};
  }
  if (!EjecutarOrden(QStringLiteral("SAVEPOINT REGISTRACION"))) {
    VolverAlSemaforo(t);
    return {};
  }
  if (!EscribirCabecera(c)) return Deshacer(t);
  if (!p.alta) {
    if (!EjecutarOrden(QStringLiteral("COMMIT"))) return Deshacer(t);
    return {ResultadoGrabacion::Grabado, c.clave.nro};
  }
  // A note's number is the next of its domain, read under the lock row,
  // which every save of a deposit of the kind holds: the domain keeps the
  // last number used, so the first note of a year is 1.
  long long numero = p.nroTipeado;
  if (nota) numero = SeccionesDeposito::SugerirNumero(c.clave.ejercicio, tipo);
  if (numero <= 0) return Deshacer(t);
  if (!Glob_QMB::CopiarCodigoAuxiliarPorValorSecuenciaAmpliada(
          q(QStringLiteral("Origenes_de_Ingreso")), t.tablaItems, CondicionClave(c.clave), CondicionItems(c.clave, t),
          QStringLiteral("origen_nro"), t.columnaNro, QString::number(numero),
          QStringLiteral("ejercicio,origen_tipo,origen_nro,fecha_doc,cuenta,estado_origen,banco,sucursal,cuenta_ban,"
                         "fecha,clearing"),
          false))
    return Deshacer(t);
  // A number that never reaches its domain would be offered again.
  if (Glob_QMB::SecuenciaSugerirActualizar(QStringLiteral("ACTUALIZAR"), c.clave.ejercicio,
                                           Glob_QMB::ClaveDominioOrigen(tipo), numero, Glob_QMB::kTopeOrigen) < 0)
    return Deshacer(t);
  if (!EjecutarOrden(QStringLiteral("COMMIT"))) return Deshacer(t);
  return {ResultadoGrabacion::Grabado, numero};
}

bool LiberarItem(const ClaveDeposito& deposito, const QString& clearing, long long docuNroIng, long long nroOrdenCle) {
  std::vector<Parametro> v = ValoresClave(deposito);
  v.insert(v.end(), {QString::number(docuNroIng), clearing.trimmed(), QString::number(nroOrdenCle)});
  // A failure shows its own message (59 for a row another clerk holds).
  if (!FyG_Nalvo::EjecutarSQLConValores(
          QStringLiteral("UPDATE ") + q(QStringLiteral("qmb_clering_comp")) +
              QStringLiteral(" SET origen_tipo = NULL, origen_nro = NULL, estado = 'N'") + kDondeDeposito +
              QStringLiteral(" AND docu_nro_ing = ? AND clering = ? AND nro_orden_cle = ? AND estado = 'A'"),
          v))
    return false;
  if (ConexionPrincipal->filasAfectadas() == 1) return true;
  Func_NalvoErrores::MostrarMensajeError(QString::fromUtf8("El ítem ya no pertenece al depósito."),
                                         QStringLiteral("Error"));
  return false;
}

bool BloquearDepositoParaBorrar(const ClaveDeposito& clave, const TipoDeposito& t) {
  // The deposit and its own items, nothing else: the entry of other
  // deposits goes on.
  using Bloqueos::Modo;
  Bloqueos::Filas fila;
  // The documents the items free go before the items, as every flow
  // takes them.
  const bool tomados =
      Bloqueos::Deposito(clave.ejercicio, clave.tipo, clave.nro, Modo::SinEspera, QStringLiteral("estado_origen"),
                         &fila, false) == Bloqueos::Resultado::Bloqueadas &&
      DocumentosDelDeposito(clave, t, Modo::SinEspera, false, false) &&
      Bloqueos::ItemsDeDeposito(t.items, clave.ejercicio, clave.tipo, clave.nro, Modo::SinEspera, false) ==
          Bloqueos::Resultado::Bloqueadas;
  if (!tomados) {
    FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK"), false);
    Func_NalvoErrores::MostrarMensaje(kDepositoOcupado);
    return false;
  }
  if (fila->filas() == 0 || fila->texto(0, 0) != QLatin1String("A")) {
    FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK"), false);
    Func_NalvoErrores::MostrarMensaje(kNoHabilitada, {QStringLiteral("No se puede borrar.")});
    return false;
  }
  return true;
}

bool EliminarDeposito(const ClaveDeposito& clave, const TipoDeposito& t) {
  const bool ok =
      EjecutarConClave(t.alLiberar, clave) &&
      FyG_Nalvo::EjecutarSQLConValores(QStringLiteral("UPDATE ") + t.tablaItems +
                                           QStringLiteral(" SET %1 = NULL, %2 = NULL, estado = 'N' "
                                                          "WHERE ejercicio = ? AND %1 = ? AND %2 = ? AND estado = 'A'")
                                               .arg(t.columnaTipo, t.columnaNro),
                                       ValoresClave(clave)) &&
      FyG_Nalvo::EjecutarSQLConValores(QStringLiteral("DELETE FROM ") + q(QStringLiteral("Origenes_de_Ingreso")) +
                                           QStringLiteral(" WHERE ejercicio = ? AND origen_tipo = ? AND origen_nro = ? "
                                                          "AND estado_origen = 'A'"),
                                       ValoresClave(clave)) &&
      ConexionPrincipal->filasAfectadas() == 1;
  if (ok && EjecutarOrden(QStringLiteral("COMMIT"))) return true;
  FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK"), false);
  return false;
}

void DescartarEdicion() { FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK"), false); }

Confirmacion ConfirmarDeposito(const ClaveDeposito& clave, const QDate& fecha, const QString& descripcionTipo,
                               const std::function<bool()>& auditar, const TipoDeposito& t) {
  Confirmacion nada;
  auto fallar = [&] {
    FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK"), false);
    return nada;
  };
  const QString tabla = q(QStringLiteral("Origenes_de_Ingreso"));
  Bloqueos::Filas fila;
  if (Bloqueos::Deposito(clave.ejercicio, clave.tipo, clave.nro, Bloqueos::Modo::SinEspera,
                         QStringLiteral("cuenta, estado_origen"), &fila, false) != Bloqueos::Resultado::Bloqueadas) {
    Func_NalvoErrores::MostrarMensaje(kDepositoOcupado);
    return fallar();
  }
  // Confirmed or deleted by another clerk since the window checked it.
  if (fila->filas() == 0 || fila->texto(0, 1) != QLatin1String("A")) {
    FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK"), false);
    Func_NalvoErrores::MostrarMensaje(kNoHabilitada, {QStringLiteral("No se puede confirmar.")});
    return nada;
  }
  const QString cuenta = fila->texto(0, 0);
  // The rows the items' state is derived onto, then the items, in the
  // order every flow takes them; none may have been annulled meanwhile.
  if (!DocumentosDelDeposito(clave, t, Bloqueos::Modo::Esperando, true) || !ItemsEnVigor(clave, t)) return fallar();
  // The amount is what the items hold now, under the lock.
  auto suma = SumaItems(clave, t);
  if (!suma || suma->filas() == 0) return fallar();
  if (suma->texto(0, 1).toLongLong() == 0) {
    FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK"), false);
    Func_NalvoErrores::MostrarMensaje(kSinItems, {QString::fromUtf8("ítems de ") + t.titulo});
    return nada;
  }
  if (suma->texto(0, 2).toLongLong() > 0) return fallar();
  const Decimal importe = Decimal::desdeTextoOCero(suma->texto(0, 0));
  std::vector<Parametro> conFecha = ValoresClave(clave);
  conFecha.push_back(fecha.toString(Qt::ISODate));
  const bool estados =
      FyG_Nalvo::EjecutarSQLConValores(QStringLiteral("UPDATE ") + t.tablaItems +
                                           QStringLiteral(" SET estado = 'C' WHERE ejercicio = ? AND %1 = ? "
                                                          "AND %2 = ? AND estado = 'A'")
                                               .arg(t.columnaTipo, t.columnaNro),
                                       ValoresClave(clave)) &&
      FyG_Nalvo::EjecutarSQLConValores(QStringLiteral("UPDATE ") + tabla +
                                           QStringLiteral(" SET estado_origen = 'C', fecha = ?::date WHERE "
                                                          "ejercicio = ? AND origen_tipo = ? AND origen_nro = ?"),
                                       {conFecha[3], conFecha[0], conFecha[1], conFecha[2]}) &&
      ConexionPrincipal->filasAfectadas() == 1 && EjecutarConClave(t.alConfirmar, clave);
  if (!estados) return fallar();
  Func_NalvoAsientos::DatosAsientoGenerico a;
  a.ejercicio = QString::number(clave.ejercicio);
  a.fecha = fecha.toString(QStringLiteral("dd/MM/yyyy"));
  a.encabezado = QString::fromUtf8("Para registrar  el depósito de ") + t.textoAsiento + QString::fromUtf8(" según ") +
                 descripcionTipo.trimmed() + QString::fromUtf8(" número ") + QString::number(clave.nro);
  a.cuentaDebe = cuenta;
  a.cuentaHaber = QString::fromLatin1(kCuentaHaber);
  a.tipoRefDebe = a.tipoRefHaber = clave.tipo.trimmed();
  a.nroRefDebe = a.nroRefHaber = QString::number(clave.nro);
  a.importe = importe.aTexto();
  const QString asiento = Func_NalvoAsientos::GenerarAsientoGenerico(a);
  if (asiento.isEmpty() || asiento == QLatin1String("0")) return fallar();
  if (auditar && !auditar()) return fallar();
  if (!EjecutarOrden(QStringLiteral("COMMIT"))) return fallar();
  return {asiento, importe};
}

}  // namespace DepositosIngreso
