#include "treasury/income/GrabacionDepositos.h"

#include "forms/Func_NalvoRegistros.h"
#include "platform/Conexion.h"
#include "platform/LiteralSQL.h"
#include "startup/Func_NalvoAsientos.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoOracle.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "treasury/common/Calificar.h"
#include "treasury/common/NumeracionOrigen.h"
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
const char* kCuentaHaber = "111100000";
const QString kDondeDeposito = QStringLiteral(" WHERE ejercicio = $1 AND origen_tipo = $2 AND origen_nro = $3");

bool EjecutarOrden(const QString& sql) { return FyG_Nalvo::EjecutarSQL(sql); }

std::shared_ptr<plataforma::ResultadoSQL> LeerFilas(const QString& sql, const std::vector<Parametro>& v) {
  std::shared_ptr<plataforma::ResultadoSQL> res;
  if (!ConexionPrincipal->ejecutarConParametros(sql, v, &res)) return nullptr;
  return res;
}

// The key of a deposit as the shared re-keying takes it: literal values.
QString CondicionClave(const ClaveDeposito& c) {
  return QStringLiteral("ejercicio=%1 AND origen_tipo=%2 AND origen_nro=%3")
      .arg(plataforma::literalNumero(c.ejercicio), plataforma::literalTextoSiempre(c.tipo.trimmed()),
           plataforma::literalNumero(c.nro));
}

void VolverAlSemaforo() { FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK TO SAVEPOINT SEMAFORO_DEP_ING"), false); }

Grabacion Deshacer() {
  FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK TO SAVEPOINT REGISTRACION"), false);
  VolverAlSemaforo();
  Func_NalvoErrores::MostrarMensajeError(QString::fromUtf8("Se produjo un error interno durante la registración"),
                                         QStringLiteral("Error Interno"));
  return {ResultadoGrabacion::Deshecho, 0};
}

}  // namespace

Grabacion GrabarDeposito(const PedidoGrabacion& p) {
  const Cabecera& c = p.cabecera;
  const QString tipo = c.clave.tipo.trimmed();
  if (!EjecutarOrden(QStringLiteral("SAVEPOINT SEMAFORO_DEP_ING"))) return {};
  // One clerk numbers deposits at a time; the row stays ours until COMMIT
  // or ROLLBACK.
  if (Func_NalvoOracle::BloquearFilas(q(QStringLiteral("SEMAFORO")), QStringLiteral("CODIGO"),
                                      QStringLiteral("CODIGO='QMB_DEPOSITOS_INGR'"),
                                      true) != Func_NalvoOracle::ResultadoBloqueo::Bloqueadas) {
    VolverAlSemaforo();
    return {};
  }
  if (TotalesDeposito(c.clave).cantidad == 0) {
    VolverAlSemaforo();
    Func_NalvoErrores::MostrarMensaje(kSinItems, {QString::fromUtf8("ítems de Orígenes de Ingreso")});
    return {};
  }
  const bool nota = SeccionesDeposito::EsNota(tipo);
  if (p.alta && !nota && SeccionesDeposito::ExisteNumero(c.clave.ejercicio, tipo, p.nroTipeado)) {
    VolverAlSemaforo();
    if (p.nroTipeado != p.nroSugerido) {
      Func_NalvoErrores::MostrarMensaje(kNumeroDepositoUsado, {QString()});
      return {ResultadoGrabacion::NumeroUsado, p.nroTipeado};
    }
    Func_NalvoErrores::MostrarMensaje(kNumeroDepositoUsado,
                                      {QStringLiteral("\rEl sistema le sugerirá automáticamente otro.")});
    return {ResultadoGrabacion::NumeroTomado, SeccionesDeposito::SugerirNumero(c.clave.ejercicio, tipo)};
  }
  if (!EjecutarOrden(QStringLiteral("SAVEPOINT REGISTRACION"))) {
    VolverAlSemaforo();
    return {};
  }
  if (!EscribirCabecera(c)) return Deshacer();
  if (!p.alta) {
    if (!EjecutarOrden(QStringLiteral("COMMIT"))) return Deshacer();
    return {ResultadoGrabacion::Grabado, c.clave.nro};
  }
  // A note's number is the next of its domain, read under the lock row,
  // which every save of a deposit holds: the domain keeps the last number
  // used, so the first note of a year is 1.
  long long numero = p.nroTipeado;
  if (nota) numero = SeccionesDeposito::SugerirNumero(c.clave.ejercicio, tipo);
  if (numero <= 0) return Deshacer();
  QString campos = QStringLiteral(
      "ejercicio,origen_tipo,origen_nro,fecha_doc,cuenta,estado_origen,banco,sucursal,cuenta_ban,fecha,clearing");
  if (!Func_NalvoGeneral::CopiarCodigoAuxiliarPorValorSecuencia(
          q(QStringLiteral("Origenes_de_Ingreso")), q(QStringLiteral("qmb_clering_comp")), CondicionClave(c.clave),
          QStringLiteral("origen_nro"), QString::number(numero), campos, false))
    return Deshacer();
  // A number that never reaches its domain would be offered again.
  if (Glob_QMB::SecuenciaSugerirActualizar(QStringLiteral("ACTUALIZAR"), c.clave.ejercicio,
                                           Glob_QMB::ClaveDominioOrigen(tipo), numero, Glob_QMB::kTopeOrigen) < 0)
    return Deshacer();
  if (!EjecutarOrden(QStringLiteral("COMMIT"))) return Deshacer();
  return {ResultadoGrabacion::Grabado, numero};
}

bool LiberarItem(const ClaveDeposito& deposito, const QString& clearing, long long docuNroIng, long long nroOrdenCle) {
  std::vector<Parametro> v = ValoresClave(deposito);
  v.insert(v.end(), {QString::number(docuNroIng), clearing.trimmed(), QString::number(nroOrdenCle)});
  std::shared_ptr<plataforma::ResultadoSQL> r;
  const bool ok = ConexionPrincipal->ejecutarConParametros(
      QStringLiteral("UPDATE ") + q(QStringLiteral("qmb_clering_comp")) +
          QStringLiteral(" SET origen_tipo = NULL, origen_nro = NULL, estado = 'N'") + kDondeDeposito +
          QStringLiteral(" AND docu_nro_ing = $4 AND clering = $5 AND nro_orden_cle = $6 AND estado = 'A'"),
      v, &r);
  if (ok && ConexionPrincipal->filasAfectadas() == 1) return true;
  Func_NalvoErrores::MostrarMensajeError(
      ok ? QString::fromUtf8("El ítem ya no pertenece al depósito.") : ConexionPrincipal->ultimoError().descripcion(),
      QStringLiteral("Error"));
  return false;
}

bool BloquearDepositoParaBorrar(const ClaveDeposito& clave) {
  // The deposit and its own items, nothing else: income entry goes on.
  auto fila = LeerFilas(QStringLiteral("SELECT estado_origen FROM ") + q(QStringLiteral("Origenes_de_Ingreso")) +
                       kDondeDeposito + QStringLiteral(" FOR UPDATE NOWAIT"),
                   ValoresClave(clave));
  const bool items = fila && LeerFilas(QStringLiteral("SELECT 1 FROM ") + q(QStringLiteral("qmb_clering_comp")) +
                                      kDondeDeposito + QStringLiteral(" FOR UPDATE NOWAIT"),
                                  ValoresClave(clave));
  if (!fila || !items) {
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

bool EliminarDeposito(const ClaveDeposito& clave) {
  const bool ok =
      FyG_Nalvo::EjecutarSQLConValores(QStringLiteral("UPDATE ") + q(QStringLiteral("qmb_clering_comp")) +
                                           QStringLiteral(" SET origen_tipo = NULL, origen_nro = NULL, estado = 'N' "
                                                          "WHERE ejercicio = ? AND origen_tipo = ? AND origen_nro = ? "
                                                          "AND estado = 'A'"),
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
                               const std::function<bool()>& auditar) {
  Confirmacion nada;
  auto fallar = [&] {
    FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK"), false);
    return nada;
  };
  const QString tabla = q(QStringLiteral("Origenes_de_Ingreso"));
  const QString items = q(QStringLiteral("qmb_clering_comp"));
  auto fila = LeerFilas(QStringLiteral("SELECT cuenta, estado_origen FROM ") + tabla + kDondeDeposito +
                       QStringLiteral(" FOR UPDATE NOWAIT"),
                   ValoresClave(clave));
  if (!fila) {
    Func_NalvoErrores::MostrarMensaje(kDepositoOcupado);
    return fallar();
  }
  if (fila->filas() == 0 || fila->texto(0, 1) != QLatin1String("A")) return fallar();
  const QString cuenta = fila->texto(0, 0);
  // The amount is what the items hold now, under the lock, and every item's
  // document must carry a number.
  auto suma = LeerFilas(QStringLiteral("SELECT coalesce(sum(l.importe), 0), count(*), "
                                  "count(*) FILTER (WHERE coalesce(i.docu_nro, 0) <= 0) FROM ") +
                       items +
                       QStringLiteral(" l LEFT JOIN ") + q(QStringLiteral("ingresos")) +
                       QStringLiteral(" i ON i.ejercicio = l.ejercicio AND i.nro_orden = l.docu_nro_ing "
                                      "WHERE l.ejercicio = $1 AND l.origen_tipo = $2 AND l.origen_nro = $3"),
                   ValoresClave(clave));
  if (!suma || suma->filas() == 0) return fallar();
  if (suma->texto(0, 1).toLongLong() == 0) {
    FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK"), false);
    Func_NalvoErrores::MostrarMensaje(kSinItems, {QString::fromUtf8("ítems de Orígenes de Ingreso")});
    return nada;
  }
  if (suma->texto(0, 2).toLongLong() > 0) return fallar();
  const Decimal importe = Decimal::desdeTextoOCero(suma->texto(0, 0));
  std::vector<Parametro> conFecha = ValoresClave(clave);
  conFecha.push_back(fecha.toString(Qt::ISODate));
  const bool estados =
      FyG_Nalvo::EjecutarSQLConValores(QStringLiteral("UPDATE ") + items +
                                           QStringLiteral(" SET estado = 'C' WHERE ejercicio = ? AND origen_tipo = ? "
                                                          "AND origen_nro = ? AND estado = 'A'"),
                                       ValoresClave(clave)) &&
      FyG_Nalvo::EjecutarSQLConValores(QStringLiteral("UPDATE ") + tabla +
                                           QStringLiteral(" SET estado_origen = 'C', fecha = ?::date WHERE "
                                                          "ejercicio = ? AND origen_tipo = ? AND origen_nro = ?"),
                                       {conFecha[3], conFecha[0], conFecha[1], conFecha[2]}) &&
      ConexionPrincipal->filasAfectadas() == 1 &&
      // The reimbursement orders numbered like the deposited documents, in one statement.
      FyG_Nalvo::EjecutarSQLConValores(
          QStringLiteral("UPDATE ") + q(QStringLiteral("ORDEN_REINT")) +
              QStringLiteral(" r SET estado_reint = 'D' FROM ") + items + QStringLiteral(" l JOIN ") +
              q(QStringLiteral("ingresos")) +
              QStringLiteral(" i ON i.ejercicio = l.ejercicio AND i.nro_orden = l.docu_nro_ing WHERE l.ejercicio = ? "
                             "AND l.origen_tipo = ? AND l.origen_nro = ? AND r.ejercicio = l.ejercicio AND "
                             "r.nro_reint = i.docu_nro"),
          ValoresClave(clave));
  if (!estados) return fallar();
  Func_NalvoAsientos::DatosAsientoGenerico a;
  a.ejercicio = QString::number(clave.ejercicio);
  a.fecha = fecha.toString(QStringLiteral("dd/MM/yyyy"));
  a.encabezado = QString::fromUtf8("Para registrar  el depósito de ingresos según ") + descripcionTipo.trimmed() +
                 QString::fromUtf8(" número ") + QString::number(clave.nro);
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
