#include "reports/ImportacionPlanilla.h"

#include "platform/Interaccion.h"
#include "platform/LectorPlanilla.h"
#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "reports/IntercambioArchivos.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace ImportacionPlanilla {

namespace {

using Func_NalvoErrores::MostrarMensajeError;
using Func_NalvoOwner::CalificarConOwner;
using plataforma::CeldaPlanilla;
using plataforma::LectorPlanilla;
using Valor = std::optional<QString>;

// A sheet column paired with the table column its item names.
struct Campo {
  int columna = 0;
  QString nombre;
  QString tipo;     // "C", "N", "D"
  int escala = -1;  // the decimals its numeric column keeps; -1: any
};

// An amount as a bank's sheet may write it ("1.234,56", "1234.56",
// "-15,5"): the decimal separator is the last of "." and "," when both
// appear, a lone "," is one, and several "." are thousands.
std::optional<QString> numeroDeTexto(QString t) {
  t = t.trimmed().remove(u' ');
  const int punto = int(t.lastIndexOf(u'.')), coma = int(t.lastIndexOf(u','));
  if (punto >= 0 && coma >= 0) {
    const QChar miles = punto > coma ? u',' : u'.';
    t.remove(miles);
    t.replace(u',', u'.');
  } else if (coma >= 0) {
    if (t.count(u',') > 1) return std::nullopt;
    t.replace(u',', u'.');
  } else if (t.count(u'.') > 1) {
    t.remove(u'.');
  }
  static const QRegularExpression kNumero(QStringLiteral("^[-+]?[0-9]+(\\.[0-9]+)?$"));
  if (!kNumero.match(t).hasMatch()) return std::nullopt;
  return t;
}

std::optional<QDate> fechaDeTexto(const QString& t) {
  for (const char* formato : {"dd/MM/yyyy", "d/M/yyyy", "yyyy-MM-dd", "dd-MM-yyyy", "d-M-yyyy"}) {
    const QDate f = QDate::fromString(t.trimmed(), QString::fromLatin1(formato));
    if (f.isValid()) return f;
  }
  return std::nullopt;
}

// A number cell as the spreadsheet shows it: fifteen significant digits
// (all it keeps), without exponent nor trailing zeros, so that 0.1 + 0.2 is
// 0.3 and 1.2E-3 is 0.0012.
std::optional<QString> numeroDeCelda(const QString& texto) {
  bool ok = false;
  const double d = texto.toDouble(&ok);
  if (!ok || !std::isfinite(d)) return std::nullopt;
  const int enteros = d == 0 ? 1 : int(std::floor(std::log10(std::fabs(d)))) + 1;
  QString t = QString::number(d, 'f', std::clamp(15 - enteros, 0, 20));
  if (t.contains(u'.')) {
    while (t.endsWith(u'0')) t.chop(1);
    if (t.endsWith(u'.')) t.chop(1);
  }
  return t;
}

int decimales(const QString& numero) {
  const qsizetype punto = numero.indexOf(u'.');
  return punto < 0 ? 0 : int(numero.size() - punto - 1);
}

// Excel's last day, 31/12/9999: a larger serial is no date.
constexpr double kUltimaSerie = 2958465;

// The value of a cell for its field (NULL for an empty cell); when the cell
// does not hold one, `falla` says why, as the message puts it.
Valor convertir(const CeldaPlanilla& c, const Campo& campo, QString& falla) {
  falla.clear();
  if (c.tipo == CeldaPlanilla::Tipo::Vacia) return std::nullopt;
  if (campo.tipo == QLatin1String("N")) {
    std::optional<QString> n;
    if (c.tipo == CeldaPlanilla::Tipo::Numero) n = numeroDeCelda(c.texto);
    else if (c.tipo == CeldaPlanilla::Tipo::Texto) n = numeroDeTexto(c.texto);
    if (!n) {
      falla = QStringLiteral("no es un número");
    } else if (campo.escala >= 0 && decimales(*n) > campo.escala) {
      // Its column would round it without a word.
      falla = QStringLiteral("tiene más de %1 decimales").arg(campo.escala);
    } else {
      return n;
    }
    return std::nullopt;
  }
  if (campo.tipo == QLatin1String("D")) {
    std::optional<QDate> f;
    if (c.tipo == CeldaPlanilla::Tipo::Fecha) f = c.fecha;
    else if (c.tipo == CeldaPlanilla::Tipo::Texto) f = fechaDeTexto(c.texto);
    else if (c.tipo == CeldaPlanilla::Tipo::Numero && c.texto.toDouble() >= 1 && c.texto.toDouble() <= kUltimaSerie)
      f = QDate(1899, 12, 30).addDays(qint64(c.texto.toDouble()));
    if (f && f->isValid() && f->year() >= 1 && f->year() <= 9999) return f->toString(Qt::ISODate);
    falla = QStringLiteral("no es una fecha");
    return std::nullopt;
  }
  return c.comoTexto();
}

// A text[] literal of the values, bound as one parameter.
QString arreglo(const std::vector<Valor>& valores, std::size_t desde, std::size_t cuantos) {
  QString r = QStringLiteral("{");
  for (std::size_t i = desde; i < desde + cuantos; ++i) {
    if (i > desde) r += u',';
    if (!valores[i]) {
      r += QStringLiteral("NULL");
      continue;
    }
    QString v = *valores[i];
    v.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    r += u'"' + v + u'"';
  }
  return r + u'}';
}

// A value as a CSV field of COPY: NULL unquoted and empty, any other quoted.
void campoCsv(QByteArray& csv, const Valor& v) {
  if (!v) return;
  csv += '"';
  const QByteArray u = v->toUtf8();
  if (u.contains('"')) csv += QByteArray(u).replace('"', "\"\"");
  else csv += u;
  csv += '"';
}

// The rows through COPY on the main connection, the user's code first and
// the item number when there is one; false, with nothing stored, when the
// table refuses them.
bool copiar(const QString& tabla, const QString& columnas, bool conItem, const std::vector<Valor>& numeros,
            const std::vector<Valor>& valores, std::size_t ancho) {
  if (!ConexionPrincipal) return false;
  const QByteArray usuario = QByteArray::number(CodUsuario);
  QByteArray csv;
  csv.reserve(qsizetype(valores.size()) * 16 + qsizetype(numeros.size()) * 16);
  for (std::size_t f = 0; f < numeros.size(); ++f) {
    csv += usuario;
    if (conItem) {
      csv += ',';
      campoCsv(csv, numeros[f]);
    }
    for (std::size_t j = 0; j < ancho; ++j) {
      csv += ',';
      campoCsv(csv, valores[f * ancho + j]);
    }
    csv += '\n';
  }
  return ConexionPrincipal->copiarDesdeCliente(
      QStringLiteral("COPY ") + tabla + QStringLiteral(" (") + columnas + QStringLiteral(") FROM STDIN WITH (FORMAT csv)"),
      csv);
}

bool sentencia(const QString& sql, bool mostrar = true) {
  return FyG_Nalvo::EjecutarSQL(sql, mostrar, mostrar ? std::nullopt : std::optional<int>(-1));
}

}  // namespace

bool ImportarPlanilla(const QString& archivo, const QString& carpeta, const QString& codigo, int& FilaError,
                      QWidget*) {
  return ImportarPlanillaSistema(carpeta + archivo, codigo, FilaError, kSistema);
}

bool ImportarPlanillaSistema(const QString& ruta, const QString& codigo, int& FilaError, const QString& sistema,
                             Resumen* resumen) {
  Resumen propio;
  Resumen& res = resumen ? *resumen : propio;
  res = {};
  plataforma::CursorEspera espera;
  const QString deFormato = QStringLiteral(" WHERE sistema = ") + plataforma::literalTexto(sistema) +
                            QStringLiteral(" AND codigo = ") + plataforma::literalTexto(codigo);

  plataforma::Recordset cab;
  FyG_Nalvo::CargarRecordset(cab, QStringLiteral("SELECT nombre_tabla, vaciar_destino FROM ") +
                                      CalificarConOwner(QStringLiteral("DOV_IMPEXP_CAB")) + deFormato);
  if (!cab.abierto() || cab.Eof() || !Func_NalvoOwner::EsNombreSQL(cab.campo(0).texto())) {
    MostrarMensajeError(QStringLiteral("No existe el formato de intercambio ") + codigo, QStringLiteral("Error"));
    return false;
  }
  const QString tabla = CalificarConOwner(cab.campo(0).texto());
  const bool vaciar = cab.campo(1).texto() == QLatin1String("S");

  // The item list, read once for the whole sheet.
  plataforma::Recordset items;
  FyG_Nalvo::CargarRecordset(items, QStringLiteral(" SELECT NOMBRE_CAMPO_TABLA, TIPO_DATO, VARSISTEMA  FROM ") +
                                        CalificarConOwner(QStringLiteral("DOV_IMPEXP_ITEM")) + deFormato +
                                        QStringLiteral(" ORDER BY ORDEN, ITEM "));
  std::vector<std::pair<QString, QString>> lista;
  for (; items.abierto() && !items.Eof(); items.MoveNext())
    lista.emplace_back(items.campo(0).texto(), items.campo(1).texto());
  const int n = int(lista.size());
  // The decimals each numeric column of the table keeps.
  QHash<QString, int> escalas;
  plataforma::Recordset numericas;
  FyG_Nalvo::CargarRecordset(numericas, QStringLiteral("SELECT lower(column_name), numeric_scale FROM "
                                                      "information_schema.columns WHERE table_schema = ") +
                                           plataforma::literalTexto(OwnerBase.toLower()) +
                                           QStringLiteral(" AND table_name = ") +
                                           plataforma::literalTexto(cab.campo(0).texto().toLower()) +
                                           QStringLiteral(" AND data_type = 'numeric' AND numeric_scale IS NOT NULL"));
  for (; numericas.abierto() && !numericas.Eof(); numericas.MoveNext())
    escalas.insert(numericas.campo(0).texto(), int(numericas.campo(1).entero()));

  LectorPlanilla hoja;
  if (!hoja.abrir(ruta)) {
    MostrarMensajeError(QStringLiteral("No se pudo abrir la planilla ") + ruta + QStringLiteral(": ") + hoja.error(),
                        QStringLiteral("Error"));
    return false;
  }

  // Where the data start; the first item is the user's column, which the
  // import fills itself; item k + 1 goes with column c0 + k - 1, up to
  // column n - 1.
  const bool v2 = codigo == QLatin1String("IMP_EXT_V2");
  const int filaInicio = v2 ? 6 : 1;
  const int c0 = v2 ? 2 : 1;
  const bool conItem = codigo != QLatin1String("IMP_EXT");
  const int L = hoja.ultimaFila() - 1;
  std::vector<Campo> campos;
  for (int col = c0, k = 1; col <= n - 1 && k < n; ++col, ++k) {
    if (lista[size_t(k)].first.compare(QLatin1String("RELLENO"), Qt::CaseInsensitive) == 0) continue;
    if (!Func_NalvoOwner::EsNombreSQL(lista[size_t(k)].first)) continue;
    campos.push_back({col, lista[size_t(k)].first, lista[size_t(k)].second,
                      escalas.value(lista[size_t(k)].first.toLower(), -1)});
  }

  // Every row read and converted before anything is stored.
  std::vector<Valor> valores;  // row after row, campos.size() each
  std::vector<Valor> numeros;  // ITEM of each row
  const auto esDato = [&](int fila) {
    const QString t = hoja.texto(fila, c0);
    return !t.isEmpty() && t.size() <= 19;
  };
  int r = filaInicio;
  for (; esDato(r); ++r) {
    for (const Campo& c : campos) {
      QString falla;
      valores.push_back(convertir(hoja.celda(r, c.columna), c, falla));
      if (!falla.isEmpty()) {
        FilaError = r;
        MostrarMensajeError(QStringLiteral("La celda %1%2 de la planilla %3: \"%4\". No se importó ninguna fila.")
                                .arg(LectorPlanilla::letrasColumna(c.columna))
                                .arg(r)
                                .arg(falla, hoja.texto(r, c.columna)),
                            QStringLiteral("Error"));
        return false;
      }
    }
    numeros.push_back(QString::number(L - r));
    ++res.leidas;
  }
  // The rows under the stop row (a bank's footer under its totals) are
  // not data: they are counted for the caller and left out.
  res.filaFin = r;
  for (int f = r + 1; f <= hoja.ultimaFila(); ++f)
    if (esDato(f)) ++res.omitidas;
  if (res.leidas == 0) return false;

  // One statement for the whole sheet: the values travel bound, as arrays.
  QString columnas = conItem ? QStringLiteral("USUARIO,ITEM") : QStringLiteral("USUARIO");
  QString seleccion = conItem ? QStringLiteral("?::integer, x.i::numeric") : QStringLiteral("?::integer");
  QString fuentes = conItem ? QStringLiteral("?::text[]") : QString();
  QString alias = conItem ? QStringLiteral("i") : QString();
  for (std::size_t j = 0; j < campos.size(); ++j) {
    const QString a = QStringLiteral("c%1").arg(j);
    columnas += u',' + campos[j].nombre;
    seleccion += QStringLiteral(", x.") + a +
                 (campos[j].tipo == QLatin1String("N")   ? QStringLiteral("::numeric")
                  : campos[j].tipo == QLatin1String("D") ? QStringLiteral("::timestamp")
                                                         : QString());
    fuentes += (fuentes.isEmpty() ? QString() : QStringLiteral(", ")) + QStringLiteral("?::text[]");
    alias += (alias.isEmpty() ? QString() : QStringLiteral(", ")) + a;
  }
  const QString insertar = QStringLiteral(" INSERT INTO ") + tabla + QStringLiteral(" (") + columnas +
                           QStringLiteral(") SELECT ") + seleccion + QStringLiteral(" FROM unnest(") + fuentes +
                           QStringLiteral(") AS x(") + alias + u')';
  const std::size_t ancho = campos.size();
  auto parametros = [&](std::size_t desde, std::size_t cuantas) {
    std::vector<plataforma::Parametro> p{QString::number(CodUsuario)};
    if (conItem) p.emplace_back(arreglo(numeros, desde, cuantas));
    for (std::size_t j = 0; j < ancho; ++j) {
      std::vector<Valor> columna;
      for (std::size_t f = desde; f < desde + cuantas; ++f) columna.push_back(valores[f * ancho + j]);
      p.emplace_back(arreglo(columna, 0, cuantas));
    }
    return p;
  };

  // All or nothing: the user's earlier rows go (only his) and the sheet's
  // come, or everything stays as it was.
  if (!sentencia(QStringLiteral("SAVEPOINT qb_planilla"))) return false;
  bool ok = !vaciar || sentencia(QStringLiteral("DELETE FROM ") + tabla + QStringLiteral(" WHERE USUARIO = ") +
                                 QString::number(CodUsuario));
  // The sheet goes in as COPY data; should the table refuse it (a value its
  // column does not take as written), the bound statement, whose casts are
  // those of an INSERT, says whether the sheet can go in at all.
  if (ok) ok = copiar(tabla, columnas, conItem, numeros, valores, ancho) ||
               FyG_Nalvo::EjecutarSQLConValores(insertar, parametros(0, numeros.size()), false, -1);
  if (!ok) {
    // The row the table refused: each alone, undone afterwards.
    sentencia(QStringLiteral("ROLLBACK TO SAVEPOINT qb_planilla"));
    int mala = 0;
    for (std::size_t f = 0; f < numeros.size() && !mala; ++f)
      if (!FyG_Nalvo::EjecutarSQLConValores(insertar, parametros(f, 1))) mala = filaInicio + int(f);
    sentencia(QStringLiteral("ROLLBACK TO SAVEPOINT qb_planilla"));
    sentencia(QStringLiteral("RELEASE SAVEPOINT qb_planilla"));
    if (mala) {
      FilaError = mala;
      MostrarMensajeError(QStringLiteral("No se pudo grabar la fila %1 de la planilla. No se importó ninguna fila.")
                              .arg(mala),
                          QStringLiteral("Error"));
    }
    return false;
  }
  sentencia(QStringLiteral("RELEASE SAVEPOINT qb_planilla"));
  return true;
}

}  // namespace ImportacionPlanilla
