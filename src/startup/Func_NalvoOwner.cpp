#include "startup/Func_NalvoOwner.h"

#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"

#include <QHash>
#include <QRegularExpression>

namespace Func_NalvoOwner {

namespace {

const QString kOwnerInicial = QStringLiteral("OWNER_NALVO");

QString consultaConfig(const QStringList& nombres, const QString& sistema) {
  QStringList literales;
  for (const QString& n : nombres) literales << plataforma::literalTexto(n);
  return QStringLiteral("SELECT nombre_parametro, contenido FROM ") + CalificarConOwner(QStringLiteral("config")) +
         QStringLiteral(" WHERE sistema = ") + plataforma::literalTexto(sistema) +
         (nombres.size() == 1 ? QStringLiteral(" AND nombre_parametro = ") + literales[0]
                              : QStringLiteral(" AND nombre_parametro IN (") + literales.join(QStringLiteral(", ")) + ')');
}

// The rows of `nombres` of one system, read in one query: name -> content
// (the first row of a name). Empty when the query failed (its message has
// been shown).
QHash<QString, QString> leerConfigs(const QStringList& nombres, const QString& sistema) {
  plataforma::Recordset rs;
  FyG_Nalvo::CargarRecordset(rs, consultaConfig(nombres, sistema));
  QHash<QString, QString> filas;
  if (!rs.abierto()) return filas;
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
    if (!filas.contains(rs.campo(0).texto())) filas.insert(rs.campo(0).texto(), rs.campo(1).texto());
  return filas;
}

// The row's content, or nullopt when there is none (a failed query has
// already shown its message).
std::optional<QString> leerConfig(const QString& nombre, const QString& sistema) {
  const auto filas = leerConfigs({nombre}, sistema);
  if (!filas.contains(nombre)) return std::nullopt;
  return filas.value(nombre);
}

std::optional<int> entero(const std::optional<QString>& v) {
  bool ok = false;
  const int n = v ? v->trimmed().toInt(&ok) : 0;
  if (!ok) return std::nullopt;
  return n;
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
  // A value that is not a whole number counts as a missing one.
  const auto n = entero(leerConfig(nombre, sistema));
  if (!n) return faltaParametro(codigoMensaje, parametroMensaje);
  valor = *n;
  return true;
}

namespace {

// The start parameters after the owner, in the order they are checked:
// the first one missing (or, for a number, not a whole number) shows its
// message, with the parameter's name as its value where it takes one.
struct ParametroArranque {
  const char* nombre;
  int mensaje;
  bool nombreEnMensaje;
  QString* texto;
  int* numero;
};

QString sinUso;
const ParametroArranque kParametrosArranque[] = {
    {"COLOR_LABEL", 360, true, nullptr, &ColorLabel},
    {"RPTORGANISMO", 380, true, &RptOrganismo, nullptr},
    {"RPTNOMBREORG", 380, true, &RptNombreOrg, nullptr},
    {"MUNICIPALIDAD", 48, false, &NombreMunicipalidad, nullptr},
    {"TIMER_ABM", 114, false, nullptr, &MinutosTimerABM},
    {"COD_LOCALIDAD", 126, false, &sinUso, nullptr},
    {"COD_PROVINCIA", 128, false, &sinUso, nullptr},
    {"COD_NACIONALIDAD", 211, false, &sinUso, nullptr},
    {"LIMITE_AVISO_FILTROS", 215, false, &sinUso, nullptr},
    {"CALLE_POSTAL", 224, false, &sinUso, nullptr},
    {"NRO_POSTAL", 225, false, &sinUso, nullptr},
    {"CODPOS", 226, false, &sinUso, nullptr},
};

const QString kOwnerDB = QStringLiteral("OWNER_DB");

QStringList nombresArranque() {
  QStringList n;
  for (const ParametroArranque& p : kParametrosArranque) n << QString::fromLatin1(p.nombre);
  return n;
}

}  // namespace

bool CargarConfiguracionInicial(const QString& usuario) {
  OwnerBase = kOwnerInicial;
  // The owner's row and every start parameter come in one query; the
  // parameters are read again only for a user whose owner is another schema.
  QHash<QString, QString> filas = leerConfigs(QStringList{kOwnerDB} << nombresArranque(), QStringLiteral("DOV"));
  // The owner is spliced into every statement: only a plain name is taken.
  if (!filas.contains(kOwnerDB) || !EsNombreSQL(filas.value(kOwnerDB))) return faltaParametro(47, std::nullopt);
  OwnerBase = filas.value(kOwnerDB);

  plataforma::Recordset rs;
  FyG_Nalvo::CargarRecordset(rs, QStringLiteral(" SELECT ") +
                                     CalificarConOwner(QStringLiteral("OwnerDeUsuario(") + plataforma::literalTextoSiempre(usuario) +
                                                       ',' + plataforma::literalTextoSiempre(OwnerBase) + ')'));
  if (!rs.abierto() || rs.Eof() || rs.campo(0).esNulo() || !EsNombreSQL(rs.campo(0).texto())) return false;
  OwnerBase = rs.campo(0).texto();
  if (OwnerBase != kOwnerInicial) filas = leerConfigs(nombresArranque(), QStringLiteral("DOV"));

  for (const ParametroArranque& p : kParametrosArranque) {
    const QString nombre = QString::fromLatin1(p.nombre);
    const std::optional<QString> parametroMensaje = p.nombreEnMensaje ? std::optional<QString>(nombre) : std::nullopt;
    const std::optional<QString> valor = filas.contains(nombre) ? std::optional<QString>(filas.value(nombre)) : std::nullopt;
    if (p.numero) {
      const auto n = entero(valor);
      if (!n) return faltaParametro(p.mensaje, parametroMensaje);
      *p.numero = *n;
    } else {
      if (!valor) return faltaParametro(p.mensaje, parametroMensaje);
      *p.texto = *valor;
    }
  }
  return true;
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
