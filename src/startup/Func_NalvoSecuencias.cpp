#include "startup/Func_NalvoSecuencias.h"

#include "platform/Interaccion.h"
#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"

#include <QRegularExpression>
#include <algorithm>
#include <map>
#include <vector>

namespace Func_NalvoSecuencias {

namespace {

QString tablaSecuencias() { return Func_NalvoOwner::CalificarConOwner(QStringLiteral("Secuencias")); }

QString condicionDominio(const QString& dominio) {
  return QStringLiteral(" WHERE Dominio=") + plataforma::literalTextoSiempre(dominio) + ' ';
}

// The read of a domain. The locking modes take the row by updating it to
// the value it has: the increment then updates a row version this same
// transaction wrote, so the server needs no MultiXact to remember a lock of
// one subtransaction and the update of another. The read that must not wait
// runs the update under a lock timeout of its own (1 ms) rather than behind
// a row lock taken with NOWAIT: a row the transaction has locked passes that
// lock on to the version it writes, and the increment would need the
// MultiXact again. The timeout goes back to the session's with the statement
// (or with its rollback when the row is busy).
QString lecturaDominio(ModoLectura modo, const QString& tabla, const QString& donde) {
  switch (modo) {
    case ModoLectura::SinBloqueo:
      return QStringLiteral("SELECT valor FROM ") + tabla + donde;
    case ModoLectura::ParaActualizarConEspera:
      return QStringLiteral("UPDATE ") + tabla + QStringLiteral(" SET valor = valor") + donde +
             QStringLiteral("RETURNING valor");
    case ModoLectura::ParaActualizarSinEspera:
      return QStringLiteral("SET LOCAL lock_timeout = 1; UPDATE ") + tabla + QStringLiteral(" SET valor = valor") +
             donde + QStringLiteral("RETURNING valor; RESET lock_timeout");
  }
  return {};
}

// The domains each connection has read with a lock, with the stretch of work
// of each read: while nothing of that stretch has been undone the row is
// held and written by the transaction, its increment cannot fail, and it
// travels with the next statement instead of in a round trip of its own
// (the row is then held one round trip less).
struct LecturaBloqueada {
  QString dominio;
  unsigned long long tramo;
};
std::map<const plataforma::Conexion*, std::vector<LecturaBloqueada>>& lecturasBloqueadas() {
  static std::map<const plataforma::Conexion*, std::vector<LecturaBloqueada>> lecturas;
  return lecturas;
}

void recordarLectura(const plataforma::Conexion& c, const QString& dominio) {
  auto& v = lecturasBloqueadas()[&c];
  std::erase_if(v, [&](const LecturaBloqueada& l) { return l.tramo != c.tramo() || l.dominio == dominio; });
  v.push_back({dominio, c.tramo()});
}

// True (and forgotten) when `dominio` was read with a lock in the
// connection's current stretch of work.
bool tomarLectura(const plataforma::Conexion& c, const QString& dominio) {
  auto it = lecturasBloqueadas().find(&c);
  if (it == lecturasBloqueadas().end()) return false;
  auto& v = it->second;
  std::erase_if(v, [&](const LecturaBloqueada& l) { return l.tramo != c.tramo(); });
  const auto l = std::find_if(v.begin(), v.end(), [&](const LecturaBloqueada& x) { return x.dominio == dominio; });
  if (l == v.end()) return false;
  v.erase(l);
  return true;
}

}  // namespace

bool EsNumeroValido(const QString& numero) {
  static const QRegularExpression re(QStringLiteral("^[1-9][0-9]{0,17}$"));
  return re.match(numero).hasMatch();
}

QString ObtenerSecuencia(const QString& dominio, ModoLectura modo, const std::optional<AltaDominio>& alta,
                         plataforma::Conexion* conexion) {
  plataforma::Conexion& c = conexionOPrincipal(conexion);
  plataforma::CursorEspera cursor;
  const QString tabla = tablaSecuencias();
  const QString donde = condicionDominio(dominio);
  const QString lectura = lecturaDominio(modo, tabla, donde);
  // The read itself says whether the domain exists: a missing one is
  // created (when the caller gives its first value) and read again.
  for (int intento = 0; intento < 2; ++intento) {
    plataforma::Recordset rs;
    FyG_Nalvo::CargarRecordset(rs, lectura, {}, &c);
    // A failed read (a busy row that may not be waited for: message 59) has been shown.
    if (!rs.abierto()) return QStringLiteral("-1");
    if (!rs.Eof()) {
      if (modo != ModoLectura::SinBloqueo) recordarLectura(c, dominio);
      const QString texto = rs.campo(0).texto().trimmed();
      return EsNumeroValido(texto) ? texto : QStringLiteral("-1");
    }
    if (intento > 0) break;
    // A first value of zero or less would hand out a number no document may carry.
    if (!alta || alta->valorInicial <= 0) {
      Func_NalvoErrores::MostrarMensajeError(QStringLiteral("No existe Numeración para el Ejercicio ") + dominio +
                                                 QStringLiteral(". Consulte al Proveedor de esta Aplicación."),
                                             QStringLiteral("ERROR"));
      return QStringLiteral("-1");
    }
    // Another workstation may be creating it at this moment: its row then
    // stands and this insert does nothing, without failing, so that a
    // caller's all-or-none block goes on; both read the one row.
    FyG_Nalvo::EjecutarSQL(QStringLiteral("INSERT INTO ") + tabla + QStringLiteral(" VALUES(") +
                               plataforma::literalTextoSiempre(dominio) + QStringLiteral(",'") +
                               QString::number(alta->valorInicial) + QStringLiteral("',") +
                               plataforma::literalTexto(alta->descripcion) +
                               QStringLiteral(") ON CONFLICT (Dominio) DO NOTHING"),
                           false, std::nullopt, &c);
  }
  return QStringLiteral("-1");
}

bool IncrementarSecuencia(const QString& dominio, plataforma::Conexion* conexion) {
  plataforma::Conexion& c = conexionOPrincipal(conexion);
  const QString sql = QStringLiteral("UPDATE ") + tablaSecuencias() + QStringLiteral(" SET Valor= Valor + 1 ") +
                      condicionDominio(dominio);
  if (tomarLectura(c, dominio)) {
    FyG_Nalvo::EjecutarSQLDiferido(sql, &c);
    return true;
  }
  const bool ok = FyG_Nalvo::EjecutarSQL(sql, true, std::nullopt, &c);
  if (!ok) {
    Func_NalvoErrores::MostrarMensajeError(
        QStringLiteral("Actualización de Valor Dominio de Secuencia Incorrecto ") + dominio, QStringLiteral("ERROR"));
    return false;
  }
  return c.filasAfectadas() == 1;
}

long long NumeroProvisorio() { return -static_cast<long long>(CodUsuario); }

long long NumeroProvisorio(const plataforma::Recordset& rs, int campo) {
  const int ancho = std::clamp(Func_NalvoGeneral::AnchoCampo(rs, campo), 0, 18);
  long long potencia = 1;
  for (int i = 0; i < ancho; ++i) potencia *= 10;
  return potencia - CodUsuario;
}

}  // namespace Func_NalvoSecuencias
