/*
 * Appends text records to log files under the installation folder for slow statements, failed
 * statements, report queries and report errors. Each Grabar function builds its header lines, adds
 * its own, and hands them to grabarRegistro, which picks the weekday file, discards a stale one
 * and appends. Statement text goes through OcultarSecretos before it enters a record, and the
 * secrets found there are also removed from the database's message. The two error logs pass the
 * finished record to an observer before writing it. User, task, workstation and connections come
 * from the program's globals, so these must be set before logging.
 */
#include "startup/Func_NalvoLogs.h"

#include "platform/Entorno.h"
#include "platform/Formularios.h"
#include "startup/Globales.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <vector>

namespace Func_NalvoLogs {

namespace {

// The same length whatever it replaces, so a masked text does not show how long the secret was.
const QString kMascara = QStringLiteral("****");

// A stretch to mask. `inicio` and `largo` are positions in the original text and take in the
// quotes, while `contenido` leaves them out.
struct Tramo {
  int inicio;
  int largo;
  QString contenido;   // the secret as written, without quotes
  QChar comilla;       // '\'', '"' or none
};

// Every single-quoted literal of a statement, with its position.
std::vector<Tramo> literales(const QString& t) {
  std::vector<Tramo> r;
  for (int i = 0; i < t.size(); ++i) {
    if (t[i] != '\'') continue;
    int j = i + 1;
    QString c;
    while (j < t.size()) {
      if (t[j] == '\'') {
        // A doubled apostrophe is one character of the value, not its end: 'a''b' gives the
        // content a'b, the form in which a message would quote it.
        if (j + 1 < t.size() && t[j + 1] == '\'') {
          c += '\'';
          j += 2;
          continue;
        }
        break;
      }
      c += t[j++];
    }
    // An unclosed literal leaves j at t.size(), so the end is held to the last character and the
    // stretch runs to the end of the text.
    r.push_back({i, std::min<int>(j, t.size() - 1) - i + 1, c, QChar('\'')});
    i = j;
  }
  return r;
}

QString lineaFecha() { return QLocale().toString(QDate::currentDate(), QLocale::ShortFormat); }
QString lineaHora() { return QTime::currentTime().toString(QStringLiteral("HH:mm:ss")); }

QString ultimoFormulario() {
  const QStringList f = plataforma::nombresFormularios();
  return f.isEmpty() ? QString() : f.last();
}

// For prefix "X", folder and name "Sql" and a Monday, this gives LogsFiles/Sql/LuXSql.log under
// RutaInstalacion; without `conDia` the date is ignored and "Lu" is left out.
QString ruta(const QString& prefijo, const QString& carpeta, const QString& nombre, bool conDia, const QDate& fecha) {
  return QDir(RutaInstalacion).filePath(QStringLiteral("LogsFiles/") + carpeta + '/' +
                                        (conDia ? CodigoDiaSemana(fecha) : QString()) + prefijo + nombre +
                                        QStringLiteral(".log"));
}

// A weekday file is left over from an earlier week when it was last
// written before the server's date. The modification time comes from the
// workstation's clock, so a day of difference between the two clocks is
// allowed for: the same weekday comes back only seven days later.
void depurar(const QString& archivo, const QDate& hoy) {
  const QFileInfo fi(archivo);
  if (!fi.exists()) return;
  const QDateTime escrito = fi.lastModified();
  // If `hoy` is the 15th, a file written on the 14th stays and one from the 8th is removed. A file
  // whose time cannot be read is kept.
  if (escrito.isValid() && escrito.date() < hoy.addDays(-1)) QFile::remove(archivo);
}

// One record closed by an empty line, in the weekday file of the server's date.
bool grabarRegistro(const QString& prefijo, const QString& carpeta, const QString& nombre, QStringList lineas,
                    const QDate& hoy) {
  const QString archivo = ruta(prefijo, carpeta, nombre, true, hoy);
  // Must come before the append, which would renew the modification time and leave last week's
  // records in the file for good.
  depurar(archivo, hoy);
  lineas << QString();
  return AgregarAlArchivo(archivo, lineas);
}

QString lineaPC() {
  return NombrePC + QStringLiteral("  - Usuario Win    : ") + UsuarioWindows;
}

// The lines both statement logs open with; their labels are padded to `ancho`.
QStringList cabeceraSentencia(const QString& realizado, int ancho) {
  // The callers pass the length of their own `realizado` text (12 for "Realizado el", 9 for
  // "Realizado"), so these colons line up with that line's.
  auto etiqueta = [ancho](const QString& e) { return e.leftJustified(ancho) + QStringLiteral(": "); };
  QStringList l = {QStringLiteral("Versión  : ") + VersionSistema,
                   realizado + QStringLiteral(": ") + lineaFecha() + QStringLiteral(" - ") + lineaHora(),
                   etiqueta(QStringLiteral("Usuario")) + UsuarioActual, etiqueta(QStringLiteral("Tarea")) + TareaActual};
  if (const QString f = ultimoFormulario(); !f.isEmpty()) l << etiqueta(QStringLiteral("Form")) + f;
  l << etiqueta(QStringLiteral("PC")) + lineaPC();
  return l;
}

QStringList cabeceraReporte(const QString& form, const DatosReporte& reporte) {
  return {QStringLiteral("Versión  : ") + VersionSistema, QStringLiteral("Title: ") + reporte.titulo,
          QStringLiteral("Form : ") + form, QStringLiteral("Path : ") + reporte.ruta};
}

QString lineaTiempoServidor(const QDate& hoy) {
  return QStringLiteral("Time : ") + hoy.toString(QStringLiteral("dd/MM/yyyy")) + ' ' + lineaHora();
}

}  // namespace

// Gathers the stretches to hide by two routes, password clauses and literals of a statement that
// mentions a password name, then masks them in one pass. Returns the masked text together with the
// bare secrets, for QuitarSecretos to use on related texts.
TextoSeguro OcultarSecretos(const QString& texto) {
  // Role and user passwords: "IDENTIFIED BY x" (any form) and "PASSWORD 'x'".
  static const QRegularExpression clausula(
      QStringLiteral("\\bIDENTIFIED\\s+BY\\s+(?:VALUES\\s+)?(?<v>'(?:[^']|'')*'?|\"[^\"]*\"?|[^\\s;,)]+)"
                     "|\\bPASSWORD\\s+(?<w>'(?:[^']|'')*'?)"),
      QRegularExpression::CaseInsensitiveOption);
  // Names that carry a password: every other literal next to them is one.
  static const QRegularExpression nombreClave(QStringLiteral("PASSWORD|PASSWD|CONTRASE|CLAVETAREA|CLAVE_PARA"),
                                              QRegularExpression::CaseInsensitiveOption);
  std::vector<Tramo> ocultar;
  for (auto it = clausula.globalMatch(texto); it.hasNext();) {
    const auto m = it.next();
    // Only one alternative of the pattern takes part in a match; the group of the other one
    // reports its start as -1.
    const QString grupo = m.capturedStart("v") >= 0 ? QStringLiteral("v") : QStringLiteral("w");
    const QString v = m.captured(grupo);
    // A bare NULL is no password and stays readable; a quoted 'NULL' still has its quotes here, so
    // it is masked.
    if (v.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) continue;
    Tramo t{int(m.capturedStart(grupo)), int(m.capturedLength(grupo)), v, QChar()};
    if (v.startsWith('\'') || v.startsWith('"')) {
      t.comilla = v[0];
      // Drops the closing quote only if there is one: both 'ab' and an unclosed 'ab give ab, and a
      // lone quote gives an empty content.
      t.contenido = v.mid(1, v.endsWith(v[0]) && v.size() > 1 ? v.size() - 2 : v.size() - 1);
      if (t.comilla == '\'') t.contenido.replace(QStringLiteral("''"), QStringLiteral("'"));
    }
    ocultar.push_back(t);
  }
  if (nombreClave.match(texto).hasMatch()) {
    // One such name anywhere in the text is enough. In nombre='CLAVETAREA' AND valor='abc' the
    // first literal holds the name itself and stays, while 'abc' is masked.
    for (const Tramo& l : literales(texto))
      if (!nombreClave.match(l.contenido).hasMatch()) ocultar.push_back(l);
  }
  TextoSeguro r{texto, {}};
  if (ocultar.empty()) return r;
  // From the last stretch to the first, because each replacement changes the length of the text
  // and would shift the positions of whatever follows it.
  std::sort(ocultar.begin(), ocultar.end(), [](const Tramo& a, const Tramo& b) { return a.inicio > b.inicio; });
  int limite = texto.size() + 1;
  for (const Tramo& t : ocultar) {
    // PASSWORD 'abc' is found by both routes, at 9 with length 5. The first ends at 14, is masked
    // and sets the limit to 9; the second also ends at 14, beyond the limit, and is skipped.
    if (t.inicio + t.largo > limite) continue;  // overlaps one already masked
    const QString reemplazo = t.comilla.isNull() ? kMascara : t.comilla + kMascara + t.comilla;
    r.texto.replace(t.inicio, t.largo, reemplazo);
    limite = t.inicio;
    // The quotes stay in the text, but only the bare content is collected, once per value and
    // never empty.
    if (!t.contenido.isEmpty() && !r.secretos.contains(t.contenido)) r.secretos << t.contenido;
  }
  return r;
}

QString QuitarSecretos(QString texto, const QStringList& secretos) {
  QStringList orden = secretos;
  // Longer first, so a secret that holds another is masked whole.
  std::sort(orden.begin(), orden.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
  for (const QString& s : orden)
    if (!s.isEmpty()) texto.replace(s, kMascara);
  return texto;
}

// Qt numbers the days from Monday = 1 to Sunday = 7; an invalid date gives 0 and so an empty code.
QString CodigoDiaSemana(const QDate& fecha) {
  static const char* dias[] = {"Lu", "Ma", "Mi", "Ju", "Vi", "Sa", "Do"};
  const int d = fecha.dayOfWeek();
  return d >= 1 && d <= 7 ? QString::fromLatin1(dias[d - 1]) : QString();
}

// Asks the main connection first, then the auxiliary one, skipping any that is missing, closed or
// gives no valid date. The workstation's date is the last resort, so logging still works with no
// connection.
QDate FechaServidorActual() {
  for (auto* c : {ConexionPrincipal.get(), ConexionAuxiliar.get()}) {
    if (!c || !c->abierta()) continue;
    const QDate d = QDate::fromString(c->relojServidor("YYYY-MM-DD"), Qt::ISODate);
    if (d.isValid()) return d;
  }
  return QDate::currentDate();
}

QString RutaArchivoLog(const QString& prefijo, const QString& carpeta, const QString& nombre, bool conDia) {
  return ruta(prefijo, carpeta, nombre, conDia, conDia ? FechaServidorActual() : QDate());
}

void DepurarArchivoLog(const QString& archivo) { depurar(archivo, FechaServidorActual()); }

// 59 gives "59s", 60 gives "1m" and 125 gives "2m5s"; there is no hour unit, so 3600 gives "60m".
QString FormatoDuracion(long long segundos) {
  if (segundos < 60) return QString::number(segundos) + 's';
  QString r = QString::number(segundos / 60) + 'm';
  if (segundos % 60 > 0) r += QString::number(segundos % 60) + 's';
  return r;
}

bool AgregarAlArchivo(const QString& archivo, const QStringList& lineas) {
  // Logs may hold what the program's users wrote: readable by this account
  // only, and never written through a link someone left in the folder.
  QFile f;
  if (!plataforma::abrirArchivoPrivado(f, archivo, QIODevice::Append)) return false;
  QByteArray datos;
  for (const QString& l : lineas) datos += l.toUtf8() + "\r\n";
  const bool ok = f.write(datos) == datos.size();
  f.close();
  // Closing flushes what is still buffered, so a failed write may show up only now; the error is
  // therefore checked after close().
  return ok && f.error() == QFileDevice::NoError;
}

bool GrabarLogSQLLento(const QString& prefijo, const QString& sentencia, long long segundos) {
  QStringList l = cabeceraSentencia(QStringLiteral("Realizado el"), 12);
  l << QStringLiteral("SQL  :") + OcultarSecretos(sentencia).texto << QStringLiteral("Tardó:") + FormatoDuracion(segundos);
  return grabarRegistro(prefijo, QStringLiteral("Sql"), QStringLiteral("Sql"), l, FechaServidorActual());
}

namespace {
std::function<void(const QString&)>& observadorErrores() {
  static std::function<void(const QString&)> f;
  return f;
}
void avisarError(const QStringList& registro) {
  // An empty function means nobody is observing.
  if (observadorErrores()) observadorErrores()(registro.join('\n'));
}
}  // namespace

// Holds a single observer: a new one replaces the last, and an empty function stops the notices.
void ObservarErrores(std::function<void(const QString& registro)> observador) {
  observadorErrores() = std::move(observador);
}

bool GrabarLogErrorSQL(const QString& prefijo, const QString& sentencia, const QString& mensaje) {
  const TextoSeguro sql = OcultarSecretos(sentencia);
  QStringList l = cabeceraSentencia(QStringLiteral("Realizado"), 9);
  // The database's message may quote the failed statement, so the secrets found in the statement
  // are masked there too; OcultarSecretos has to run first to supply them.
  l << QStringLiteral("SQL      : ") + sql.texto << QStringLiteral("Mensaje  : ") + QuitarSecretos(mensaje, sql.secretos);
  // Told before the file is written, so the observer gets the record, already masked, even when
  // the write fails.
  avisarError(l);
  return grabarRegistro(prefijo, QStringLiteral("Errores Sql"), QStringLiteral("ErrSql"), l, FechaServidorActual());
}

bool GrabarLogSQLReporte(const QString& prefijo, const QString& form, const DatosReporte& reporte) {
  // Read once, so the record's time line and the weekday file it goes to share the same date.
  const QDate hoy = FechaServidorActual();
  QStringList l = cabeceraReporte(form, reporte);
  l << QStringLiteral("Owner: ") + OwnerBase << QStringLiteral("User : ") + UsuarioActual + QStringLiteral(" en PC: ") + NombrePC
    << QStringLiteral("Tarea: ") + TareaActual << QStringLiteral("PC   : ") + lineaPC() << lineaTiempoServidor(hoy)
    << QStringLiteral("SQL  : ") + OcultarSecretos(reporte.sql).texto;
  return grabarRegistro(prefijo, QStringLiteral("Sql Rpt"), QStringLiteral("SqlRpt"), l, hoy);
}

bool GrabarLogErrorReporte(const QString& prefijo, const QString& form, const DatosReporte& reporte,
                           const QString& textoError, const std::optional<ErrorReporte>& error) {
  const QDate hoy = FechaServidorActual();
  QStringList l = cabeceraReporte(form, reporte);
  l << QStringLiteral("User : ") + UsuarioActual << QStringLiteral("PC   : ") + lineaPC() << lineaTiempoServidor(hoy);
  // A numbered error is logged with its source and description and `textoError` is left out;
  // `textoError` is used when there is no error or its number is 0.
  if (error && error->numero != 0)
    l << QStringLiteral("Error: [") + QString::number(error->numero) + QStringLiteral("][") + error->fuente + ']' +
             error->descripcion;
  else
    l << QStringLiteral("Error: [") + textoError;
  avisarError(l);
  return grabarRegistro(prefijo, QStringLiteral("Errores Rpt"), QStringLiteral("ErrRpt"), l, hoy);
}

}  // namespace Func_NalvoLogs
