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

namespace Func_NalvoSecuencias {

namespace {

QString tablaSecuencias() { return Func_NalvoOwner::CalificarConOwner(QStringLiteral("Secuencias")); }

QString condicionDominio(const QString& dominio) {
  return QStringLiteral(" WHERE Dominio=") + plataforma::literalTextoSiempre(dominio) + ' ';
}

QString clausulaBloqueo(ModoLectura modo) {
  switch (modo) {
    case ModoLectura::SinBloqueo: return {};
    case ModoLectura::ParaActualizarConEspera: return QStringLiteral("FOR UPDATE");
    case ModoLectura::ParaActualizarSinEspera: return QStringLiteral("FOR UPDATE NOWAIT");
  }
  return {};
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
  const plataforma::Valor cuenta =
      Func_NalvoGeneral::ObtenerValorSQL(QStringLiteral("SELECT count(1) FROM ") + tabla + donde, {}, &c);
  if (!cuenta.esNulo() && cuenta.entero(-1) == 0) {
    // A first value of zero or less would hand out a number no document may carry.
    if (!alta || alta->valorInicial <= 0) {
      Func_NalvoErrores::MostrarMensajeError(QStringLiteral("No existe Numeración para el Ejercicio ") + dominio +
                                                 QStringLiteral(". Consulte al Proveedor de esta Aplicación."),
                                             QStringLiteral("ERROR"));
      return QStringLiteral("-1");
    }
    // Another workstation may have created it a moment ago: its insert then
    // fails quietly (the key refuses a second row) and both read the one row.
    FyG_Nalvo::EjecutarSQL(QStringLiteral("INSERT INTO ") + tabla + QStringLiteral(" VALUES(") +
                               plataforma::literalTextoSiempre(dominio) + QStringLiteral(",'") +
                               QString::number(alta->valorInicial) + QStringLiteral("',") +
                               plataforma::literalTexto(alta->descripcion) + ')',
                           false, std::nullopt, &c);
  }
  const plataforma::Valor valor = Func_NalvoGeneral::ObtenerValorSQL(
      QStringLiteral("SELECT valor FROM ") + tabla + donde + clausulaBloqueo(modo),
      plataforma::Valor(QStringLiteral("-1")), &c);
  const QString texto = valor.texto().trimmed();
  return EsNumeroValido(texto) ? texto : QStringLiteral("-1");
}

bool IncrementarSecuencia(const QString& dominio, plataforma::Conexion* conexion) {
  plataforma::Conexion& c = conexionOPrincipal(conexion);
  const bool ok = FyG_Nalvo::EjecutarSQL(QStringLiteral("UPDATE ") + tablaSecuencias() +
                                             QStringLiteral(" SET Valor= Valor + 1 ") + condicionDominio(dominio),
                                         true, std::nullopt, &c);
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
