#include "startup/Func_NalvoOwner.h"

#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"

#include <QRegularExpression>

namespace Func_NalvoOwner {

namespace {

const QString kOwnerInicial = QStringLiteral("OWNER_NALVO");

// The row's content, or nullopt when there is none (a failed query has
// already shown its message).
std::optional<QString> leerConfig(const QString& nombre, const QString& sistema) {
  plataforma::Recordset rs;
  FyG_Nalvo::CargarRecordset(rs, QStringLiteral("SELECT contenido FROM ") + CalificarConOwner(QStringLiteral("config")) +
                                     QStringLiteral(" WHERE sistema = ") + plataforma::literalTexto(sistema) +
                                     QStringLiteral(" AND nombre_parametro = ") + plataforma::literalTexto(nombre));
  if (!rs.abierto() || rs.Eof()) return std::nullopt;
  return rs.campo(0).texto();
}

bool faltaParametro(int codigoMensaje, const std::optional<QString>& parametroMensaje) {
  Func_NalvoErrores::MostrarMensaje(codigoMensaje, parametroMensaje ? QStringList{*parametroMensaje} : QStringList{});
  return false;
}

}  // namespace

bool EsNombreSQL(const QString& nombre, bool permiteCalificado) {
  static const QRegularExpression simple(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
  static const QRegularExpression calificado(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*(\\.[A-Za-z_][A-Za-z0-9_$]*)?$"));
  return (permiteCalificado ? calificado : simple).match(nombre).hasMatch();
}

bool CargarParametroConfig(QString& valor, const QString& nombre, int codigoMensaje, const QString& sistema,
                           const std::optional<QString>& parametroMensaje) {
  auto v = leerConfig(nombre, sistema);
  if (!v) return faltaParametro(codigoMensaje, parametroMensaje);
  valor = *v;
  return true;
}

bool CargarParametroConfig(int& valor, const QString& nombre, int codigoMensaje, const QString& sistema,
                           const std::optional<QString>& parametroMensaje) {
  auto v = leerConfig(nombre, sistema);
  bool ok = false;
  const int n = v ? v->trimmed().toInt(&ok) : 0;
  // A value that is not a whole number counts as a missing one.
  if (!ok) return faltaParametro(codigoMensaje, parametroMensaje);
  valor = n;
  return true;
}

bool CargarConfiguracionInicial(const QString& usuario) {
  OwnerBase = kOwnerInicial;
  QString owner;
  if (!CargarParametroConfig(owner, QStringLiteral("OWNER_DB"), 47)) return false;
  // The owner is spliced into every statement: only a plain name is taken.
  if (!EsNombreSQL(owner)) return faltaParametro(47, std::nullopt);
  OwnerBase = owner;

  plataforma::Recordset rs;
  FyG_Nalvo::CargarRecordset(rs, QStringLiteral(" SELECT ") +
                                     CalificarConOwner(QStringLiteral("OwnerDeUsuario(") + plataforma::literalTextoSiempre(usuario) +
                                                       ',' + plataforma::literalTextoSiempre(OwnerBase) + ')'));
  if (!rs.abierto() || rs.Eof() || rs.campo(0).esNulo() || !EsNombreSQL(rs.campo(0).texto())) return false;
  OwnerBase = rs.campo(0).texto();

  QString sinUso;
  return CargarParametroConfig(ColorLabel, QStringLiteral("COLOR_LABEL"), 360, QStringLiteral("DOV"), QStringLiteral("COLOR_LABEL")) &&
         CargarParametroConfig(RptOrganismo, QStringLiteral("RPTORGANISMO"), 380, QStringLiteral("DOV"), QStringLiteral("RPTORGANISMO")) &&
         CargarParametroConfig(RptNombreOrg, QStringLiteral("RPTNOMBREORG"), 380, QStringLiteral("DOV"), QStringLiteral("RPTNOMBREORG")) &&
         CargarParametroConfig(NombreMunicipalidad, QStringLiteral("MUNICIPALIDAD"), 48) &&
         CargarParametroConfig(MinutosTimerABM, QStringLiteral("TIMER_ABM"), 114) &&
         CargarParametroConfig(sinUso, QStringLiteral("COD_LOCALIDAD"), 126) &&
         CargarParametroConfig(sinUso, QStringLiteral("COD_PROVINCIA"), 128) &&
         CargarParametroConfig(sinUso, QStringLiteral("COD_NACIONALIDAD"), 211) &&
         CargarParametroConfig(sinUso, QStringLiteral("LIMITE_AVISO_FILTROS"), 215) &&
         CargarParametroConfig(sinUso, QStringLiteral("CALLE_POSTAL"), 224) &&
         CargarParametroConfig(sinUso, QStringLiteral("NRO_POSTAL"), 225) &&
         CargarParametroConfig(sinUso, QStringLiteral("CODPOS"), 226);
}

QString CalificarConOwner(const QString& nombre, const QString& owner) {
  return (owner.isEmpty() ? OwnerBase : owner) + '.' + nombre;
}

QString QuitarOwner(const QString& texto, const QString& prefijo) {
  QString r = texto;
  return r.remove(prefijo.isEmpty() ? OwnerBase + '.' : prefijo, Qt::CaseSensitive);
}

QString ASIGOWNER(QString& sql, const QString& marcador, const QString& abre, const QString& cierra) {
  if (marcador.isEmpty() || abre.isEmpty() || cierra.isEmpty() || !sql.startsWith(marcador)) return sql;
  QString t = sql.mid(marcador.size());
  // Each pass removes at least one closing brace, so the loop ends; a
  // misplaced one is reported once and the text is left as it stands.
  while (t.contains(abre)) {
    const int a = t.indexOf(abre);
    const int c = t.indexOf(cierra);
    if (c <= a) {
      Func_NalvoErrores::MostrarMensajeError(QStringLiteral("Error en la confección de la consulta ASIGOWNER no aplicable"),
                                             QStringLiteral("Error Interno"));
      break;
    }
    const QString nombre = t.mid(a + abre.size(), c - a - abre.size());
    t.replace(abre + nombre + cierra, CalificarConOwner(nombre), Qt::CaseSensitive);
  }
  sql = t;
  return t;
}

}  // namespace Func_NalvoOwner
