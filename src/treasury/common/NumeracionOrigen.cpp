#include "treasury/common/NumeracionOrigen.h"

#include "platform/Interaccion.h"
#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoLogs.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "treasury/common/Calificar.h"
#include "treasury/common/ParametrosTesoreria.h"

#include <QRegularExpression>
#include <algorithm>
#include <map>
#include <vector>

namespace Glob_QMB {

using interno::q;

namespace {

constexpr int kFilasOcupadas = 54;          // native error of a busy row
constexpr int kMensajeCuentaOcupada = 502;  // the paying account is being numbered by another user
constexpr int kMensajeTipoCheque = 431;

QString dominio(const QString& clave, int ejercicio) {
  return clave + QLatin1Char('\\') + QString::number(ejercicio);
}

// A whole number of at most 18 digits, 0 included.
std::optional<long long> entero(const QString& texto) {
  static const QRegularExpression re(QStringLiteral("^[0-9]{1,18}$"));
  const QString t = texto.trimmed();
  if (!re.match(t).hasMatch()) return std::nullopt;
  return t.toLongLong();
}

// The cheque counters each connection holds, with the stretch of work in
// which it took each one: while nothing of that stretch has been undone
// the row is still ours and no other user can have moved it.
struct CuentaRetenida {
  QString cuenta;
  unsigned long long tramo;
  long long contador;  // as read when it was taken
};
std::map<const plataforma::Conexion*, std::vector<CuentaRetenida>>& cuentasRetenidas() {
  static std::map<const plataforma::Conexion*, std::vector<CuentaRetenida>> retenidas;
  return retenidas;
}

// The counter of an account the connection still holds, or nullopt.
std::optional<long long> retenida(const plataforma::Conexion& c, const QString& cuenta) {
  auto it = cuentasRetenidas().find(&c);
  if (it == cuentasRetenidas().end()) return std::nullopt;
  std::erase_if(it->second, [&](const CuentaRetenida& r) { return r.tramo != c.tramo(); });
  for (const CuentaRetenida& r : it->second)
    if (r.cuenta == cuenta) return r.contador;
  return std::nullopt;
}

void retener(const plataforma::Conexion& c, const QString& cuenta, long long contador) {
  auto& v = cuentasRetenidas()[&c];
  std::erase_if(v, [&](const CuentaRetenida& r) { return r.tramo != c.tramo() || r.cuenta == cuenta; });
  v.push_back({cuenta, c.tramo(), contador});
}

// Takes the cheque counter of the bank account that carries `cuenta`'s
// cheques (the physical account of vis_lup_cuentas) for the caller's
// transaction and reads it. The row is taken by updating it to the value it
// has, without waiting (a 1 ms lock timeout fails as NOWAIT does): the
// counter's later update at the recording then writes a version this
// transaction already wrote. nullopt after a message: another user holds it
// (502), the account has no bank account in the year, or the read failed.
std::optional<long long> retenerContador(const QString& cuenta) {
  plataforma::Conexion& c = *ConexionPrincipal;
  const QString sql =
      QStringLiteral("SET LOCAL lock_timeout = 1; UPDATE ") + q(QStringLiteral("lup_cuentas")) +
      QStringLiteral(" l SET nro_comprob = l.nro_comprob FROM ") + q(QStringLiteral("vis_lup_cuentas")) +
      QStringLiteral(" v WHERE v.ejercicio = ") + QString::number(EjercicioActual) +
      QStringLiteral(" AND v.cuenta_hijo = ") + plataforma::literalTextoSiempre(cuenta) +
      QStringLiteral(" AND l.ejercicio = v.ejercicio AND l.cuenta = v.cuenta RETURNING coalesce(l.nro_comprob, 0);"
                     " RESET lock_timeout");
  plataforma::Recordset rs;
  FyG_Nalvo::Cargar_Recordset(sql, rs, &c, false);
  if (!rs.abierto()) {
    if (c.ultimoError().nativo == kFilasOcupadas) {
      c.limpiarErrores();
      Func_NalvoErrores::MostrarMensaje(kMensajeCuentaOcupada);
    } else {
      Func_NalvoErrores::TratarErrorBase(&c);
      Func_NalvoLogs::GrabarLogErrorSQL(QStringLiteral("QMB"), sql, UltimoMensaje);
    }
    return std::nullopt;
  }
  if (rs.Eof()) {
    Func_NalvoErrores::MostrarMensajeError(QStringLiteral("La cuenta ") + cuenta +
                                               QStringLiteral(" no tiene cuenta bancaria en el ejercicio ") +
                                               QString::number(EjercicioActual) + QStringLiteral("."),
                                           QStringLiteral("Error"));
    return std::nullopt;
  }
  const long long contador = rs.campo(0).entero();
  retener(c, cuenta, contador);
  return contador;
}

// Runs on the auxiliary connection and commits there at once, so the
// backup outlives the main transaction; a failure is shown and leaves it
// as it was.
void resguardar(const QString& sentencia) {
  FyG_Nalvo::EjecutarSQLConCommit({sentencia}, true, std::nullopt, ConexionAuxiliar.get());
}

}  // namespace

void VectoresCheque::Vaciar() {
  aCuentas = QStringList{QString()};
  aNros = QStringList{QString()};
  iCant = 0;
}

VectoresCheque VectoresDe(const QStringList& cuentas, const QStringList& nros, int cant) {
  VectoresCheque v;
  v.aCuentas = cuentas.isEmpty() ? QStringList{QString()} : cuentas;
  v.aNros = nros.isEmpty() ? QStringList{QString()} : nros;
  while (v.aCuentas.size() < cant + 1) v.aCuentas << QString();
  while (v.aNros.size() < cant + 1) v.aNros << QString();
  v.iCant = cant;
  return v;
}

int VectoresCheque::Indice(const QString& cuenta) const {
  for (int i = 1; i <= iCant; ++i)
    if (aCuentas.at(i) == cuenta) return i;
  return 0;
}

QString ClaveDominioOrigen(const QString& tipo) {
  return tipo.startsWith(QStringLiteral("EB")) ? tipo + QStringLiteral("\\CANCE") : tipo;
}

long long SecuenciaSugerirActualizar(const QString& accion, int ejercicio, const QString& clave, long long valor,
                                     long long tope) {
  const QString d = dominio(clave, ejercicio);
  if (accion == QLatin1String("SUGERIR")) {
    plataforma::Recordset rs;
    FyG_Nalvo::CargarRecordset(rs, QStringLiteral(" SELECT valor FROM ") + q(QStringLiteral("SECUENCIAS")) +
                                       QStringLiteral(" WHERE dominio=") + plataforma::literalTextoSiempre(d) + ' ');
    if (!rs.abierto()) return -1;
    const long long actual = rs.Eof() ? 0 : rs.campo(0).entero();
    // A domain at (or, written by hand, past) the top has nothing to suggest.
    return actual >= tope ? 0 : actual + 1;
  }
  if (accion != QLatin1String("ACTUALIZAR") || valor <= 0) return 0;
  // One statement, so it stands or fails whole inside the caller's
  // transaction; a domain holding 0 is updated like any other. It does not
  // wait for the row (a lock timeout of its own, as the numbering service's
  // read without waiting): flows take origin domains in the clerk's order,
  // one voucher at a time, some while they hold the year's entry domain (a
  // retention document after an annulment) and others before they wait for
  // it (a transfer voucher's save), so a wait could close a circle. A busy
  // row is message 59 at once.
  const QString sql = QStringLiteral("SET LOCAL lock_timeout = 1; INSERT INTO ") + q(QStringLiteral("SECUENCIAS")) +
                      QStringLiteral(" (dominio, valor, descripcion) VALUES (") + plataforma::literalTextoSiempre(d) +
                      ',' + QString::number(valor) + ',' +
                      plataforma::literalTextoSiempre(QStringLiteral("Nro. último deposito ") + clave) +
                      QStringLiteral(") ON CONFLICT (dominio) DO UPDATE SET valor = greatest(") +
                      q(QStringLiteral("SECUENCIAS")) + QStringLiteral(".valor, EXCLUDED.valor); RESET lock_timeout");
  return FyG_Nalvo::EjecutarSQL(sql) ? 0 : -1;
}

bool CerrarHuecoOrigen(int ejercicio, const QString& clave, long long valor) {
  if (valor <= 0) return true;
  return FyG_Nalvo::EjecutarSQLSTP(QStringLiteral("%1(%2,%3,%4)")
                                       .arg(q(QStringLiteral("CerrarHuecoNumeracionOrigen")))
                                       .arg(ejercicio)
                                       .arg(plataforma::literalTextoSiempre(clave))
                                       .arg(valor));
}

QString SugerirNroOrigen(int ejercicio, QString& tipo) {
  tipo = ClaveDominioOrigen(tipo);
  const long long n = SecuenciaSugerirActualizar(QStringLiteral("SUGERIR"), ejercicio, tipo, 0, kTopeOrigen);
  return n > 0 ? QString::number(n) : QString();
}

std::optional<long long> MaxNroOrigen(const QString& tipo) {
  QStringList partes;
  for (const char* tabla : {"comprobantes", "comprobantes_reim", "comprobantes_tran", "origenes_de_ingreso"})
    partes << QStringLiteral("(SELECT coalesce(max(origen_nro),0) FROM ") + q(QString::fromLatin1(tabla)) +
                  QStringLiteral(" WHERE ejercicio=") + QString::number(EjercicioActual) +
                  QStringLiteral(" AND origen_tipo=") + plataforma::literalTextoSiempre(tipo) + ')';
  plataforma::Recordset rs;
  FyG_Nalvo::CargarRecordset(rs, QStringLiteral("SELECT greatest(") + partes.join(QStringLiteral(", ")) + ')');
  if (!rs.abierto() || rs.Eof()) return std::nullopt;
  return rs.campo(0).entero();
}

QString ProximoNroCheque(const QString& tipo, const QString& cuenta, VectoresCheque& v, bool resguardo) {
  QString rechazado, palabra;
  if (tipo == QLatin1String("CA")) {
    rechazado = QStringLiteral("N");
    palabra = QStringLiteral("cheque manual");
  } else if (tipo == QLatin1String("CM")) {
    rechazado = QStringLiteral("S");
    palabra = QStringLiteral("cheque automático");
  }
  if (!rechazado.isEmpty()) {
    const plataforma::Valor automatico = Func_NalvoGeneral::ObtenerValorSQL(
        QStringLiteral("SELECT automatico FROM ") + q(QStringLiteral("lup_cuentas")) +
        QStringLiteral(" WHERE Ejercicio = ") + QString::number(EjercicioActual) + QStringLiteral(" AND cuenta=") +
        plataforma::literalTextoSiempre(cuenta));
    if (!automatico.esNulo() && automatico.texto() == rechazado) {
      Func_NalvoErrores::MostrarMensaje(kMensajeTipoCheque, {palabra});
      return {};
    }
  }
  const std::optional<long long> n = ProximoNroChequeCuenta(v, cuenta, resguardo);
  return n ? QString::number(*n) : QString();
}

std::optional<long long> ProximoNroChequeCuenta(VectoresCheque& v, const QString& cuenta, bool resguardo) {
  const int i = v.Indice(cuenta);
  std::optional<long long> ultimo;
  if (i > 0) {
    ultimo = entero(v.aNros.at(i));
    if (!ultimo) {
      Func_NalvoErrores::MostrarMensajeError(QStringLiteral("El último cheque de la cuenta ") + cuenta +
                                                 QStringLiteral(" no es un número: ") + v.aNros.at(i),
                                             QStringLiteral("Error Interno"));
      return std::nullopt;
    }
  }
  // Held since the counter was read in this stretch of work, nobody else
  // can have moved it meanwhile; otherwise it is taken and read again.
  std::optional<long long> contador = retenida(*ConexionPrincipal, cuenta);
  if (!contador) contador = retenerContador(cuenta);
  if (!contador) return std::nullopt;
  if (i > 0) return std::max(*ultimo, *contador) + 1;

  v.aCuentas << cuenta;
  v.aNros << QString::number(*contador);
  v.iCant = int(v.aCuentas.size()) - 1;
  if (resguardo && ResguardaCancelaciones)
    resguardar(QStringLiteral(" INSERT INTO ") + q(QStringLiteral("TMP_QMB_NROS_COMPROB")) +
               QStringLiteral(" (usuario,ejercicio,cuenta,nro_comprob) VALUES (") + QString::number(CodUsuario) + ',' +
               QString::number(EjercicioActual) + ',' + plataforma::literalTextoSiempre(cuenta) + ',' +
               QString::number(*contador) +
               QStringLiteral(") ON CONFLICT (usuario, ejercicio, cuenta) DO UPDATE SET nro_comprob = "
                              "EXCLUDED.nro_comprob"));
  return *contador + 1;
}

void GuardarNroChequeCuenta(VectoresCheque& v, const QString& cuenta, long long numero, bool resguardo) {
  const int i = v.Indice(cuenta);
  if (i == 0) return;
  v.aNros[i] = QString::number(numero);
  if (resguardo && ResguardaCancelaciones)
    resguardar(QStringLiteral(" UPDATE ") + q(QStringLiteral("TMP_QMB_NROS_COMPROB")) +
               QStringLiteral(" SET nro_comprob=") + QString::number(numero) + QStringLiteral(" WHERE usuario=") +
               QString::number(CodUsuario) + QStringLiteral(" AND   ejercicio=") + QString::number(EjercicioActual) +
               QStringLiteral(" AND   cuenta=") + plataforma::literalTextoSiempre(cuenta));
}

bool ActualizarNroComprobCuenta(const QString& cuenta, QString& numero) {
  // Empty is 0; anything else must be a whole number.
  const QString dado = numero.trimmed();
  numero = Func_NalvoGeneral::NvlNumero(numero, QStringLiteral("0"));
  const std::optional<long long> n = dado.isEmpty() ? 0LL : entero(dado);
  if (!n) return false;
  // The row that carries the account's cheques, and any other account of
  // the year with the same bank data (they are one bank account).
  const QString sql =
      QStringLiteral(" UPDATE ") + q(QStringLiteral("lup_cuentas")) +
      QStringLiteral(" l SET nro_comprob = greatest(coalesce(l.nro_comprob, 0), ") + QString::number(*n) +
      QStringLiteral(") FROM ") + q(QStringLiteral("vis_lup_cuentas")) + QStringLiteral(" v WHERE v.ejercicio = ") +
      QString::number(EjercicioActual) + QStringLiteral(" AND v.cuenta_hijo = ") +
      plataforma::literalTextoSiempre(cuenta) +
      QStringLiteral(" AND l.ejercicio = v.ejercicio AND (l.cuenta = v.cuenta OR (l.cod_banco = v.cod_banco"
                     " AND l.num_sucursal = v.num_sucursal AND l.nro_cuenta = v.nro_cuenta))");
  if (!FyG_Nalvo::EjecutarSQL(sql)) return false;
  return ConexionPrincipal->filasAfectadas() > 0;
}

bool ActualizarUltimosNrosComprob(int /*ejercicio*/, long long /*nroDocumento*/, const QString& /*tipoDocumento*/,
                                  VectoresCheque& v) {
  bool todas = true;
  for (int i = 1; i <= v.iCant; ++i) todas = ActualizarNroComprobCuenta(v.aCuentas.at(i), v.aNros[i]) && todas;
  return todas;
}

}  // namespace Glob_QMB
