#include "platform/LectorPlanilla.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <freexl.h>
#include <minizip/unzip.h>

#include <cmath>
#include <memory>
#include <optional>

namespace plataforma {

namespace {

// Bounds for what a workbook may ask of the program. A bank's sheet of
// tens of thousands of lines is far inside them; a hostile workbook (a
// few hundred kilobytes that unpack into millions of cells) is refused
// within seconds and a bounded memory.
constexpr qint64 kMaximoParte = 64LL * 1024 * 1024;  // bytes of one uncompressed part
constexpr int kMaximoFilas = 1048576;                // a cell's row number
constexpr int kMaximoColumnas = 16384;               // a cell's column number
constexpr int kMaximoFilasLeidas = 100000;           // rows a sheet may hold
constexpr int kMaximoCeldas = 500000;                // cells a sheet may hold
constexpr qint64 kMaximoTexto = 32LL * 1024 * 1024;  // characters of text kept

quint64 clave(int fila, int columna) { return (quint64(quint32(fila)) << 32) | quint32(columna); }

// A number as decimal text without exponent, rounded where binary
// fractions leave noise (300.49999999999994 is 300.5).
QString decimal(double d) {
  QString s = QString::number(d, 'g', 15);
  if (s.contains(u'e') || s.contains(u'E')) {
    s = QString::number(d, 'f', 10);
    if (s.contains(u'.')) {
      while (s.endsWith(u'0')) s.chop(1);
      if (s.endsWith(u'.')) s.chop(1);
    }
  }
  return s;
}

CeldaPlanilla celdaNumero(double d) {
  CeldaPlanilla c;
  c.tipo = CeldaPlanilla::Tipo::Numero;
  c.texto = decimal(d);
  return c;
}

CeldaPlanilla celdaTexto(const QString& t) {
  CeldaPlanilla c;
  if (t.isEmpty()) return c;
  c.tipo = CeldaPlanilla::Tipo::Texto;
  c.texto = t;
  return c;
}

CeldaPlanilla celdaFecha(const QDate& f) {
  CeldaPlanilla c;
  if (!f.isValid()) return c;
  c.tipo = CeldaPlanilla::Tipo::Fecha;
  c.fecha = f;
  return c;
}

// ---- .xlsx: a zip of XML parts ---------------------------------------------

struct CerrarZip {
  void operator()(void* z) const { unzClose(static_cast<unzFile>(z)); }
};

// One part of the package, or nullopt when it is missing or too large.
std::optional<QByteArray> parte(unzFile zip, const QString& nombre, QString& error) {
  if (unzLocateFile(zip, nombre.toUtf8().constData(), 0) != UNZ_OK) return std::nullopt;
  unz_file_info64 info{};
  if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
      qint64(info.uncompressed_size) > kMaximoParte) {
    error = QStringLiteral("la parte %1 del libro es demasiado grande").arg(nombre);
    return std::nullopt;
  }
  if (unzOpenCurrentFile(zip) != UNZ_OK) return std::nullopt;
  QByteArray datos;
  datos.reserve(qsizetype(info.uncompressed_size));
  char bloque[65536];
  int n;
  while ((n = unzReadCurrentFile(zip, bloque, sizeof bloque)) > 0) {
    if (datos.size() + n > kMaximoParte) {
      n = -1;
      break;
    }
    datos.append(bloque, n);
  }
  unzCloseCurrentFile(zip);
  if (n < 0) {
    error = QStringLiteral("la parte %1 del libro está dañada").arg(nombre);
    return std::nullopt;
  }
  return datos;
}

// The texts inside an element (its <t> runs, phonetic runs left out), the
// reader left on its end.
QString textoDeElemento(QXmlStreamReader& x) {
  QString t;
  const QStringView fin = x.name();
  const QString nombreFin = fin.toString();
  int fonetica = 0;
  while (!x.atEnd()) {
    x.readNext();
    if (x.isStartElement()) {
      if (x.name() == u"rPh") ++fonetica;
      else if (x.name() == u"t" && !fonetica) t += x.readElementText(QXmlStreamReader::IncludeChildElements);
    } else if (x.isEndElement()) {
      if (x.name() == u"rPh") --fonetica;
      else if (x.name() == nombreFin) break;
    }
  }
  return t;
}

// A number format that shows a date: the built-in date formats, or a format
// of the workbook with day or year fields outside its quoted texts.
bool esFormatoFecha(int id, const QHash<int, QString>& propios) {
  if ((id >= 14 && id <= 17) || id == 22) return true;
  const auto f = propios.find(id);
  if (f == propios.end()) return false;
  static const QRegularExpression kTextos(QStringLiteral("\"[^\"]*\"|\\\\.|\\[[^\\]]*\\]"));
  QString codigo = *f;
  codigo.remove(kTextos);
  return codigo.contains(u'd', Qt::CaseInsensitive) || codigo.contains(u'y', Qt::CaseInsensitive);
}

// "B12" into row 12, column 2; false for anything else.
bool referencia(QStringView r, int& fila, int& columna) {
  int i = 0;
  columna = 0;
  while (i < r.size() && r[i].isLetter()) {
    columna = columna * 26 + (r[i].toUpper().unicode() - 'A' + 1);
    if (columna > kMaximoColumnas) return false;
    ++i;
  }
  bool ok = false;
  fila = r.mid(i).toInt(&ok);
  return ok && i > 0 && fila >= 1 && fila <= kMaximoFilas;
}

}  // namespace

QString CeldaPlanilla::comoTexto() const {
  switch (tipo) {
    case Tipo::Fecha:
      return fecha.toString(QStringLiteral("dd/MM/yyyy"));
    case Tipo::Vacia:
      return {};
    default:
      return texto;
  }
}

QString LectorPlanilla::letrasColumna(int columna) {
  QString r;
  while (columna > 0) {
    const int resto = (columna - 1) % 26;
    r.prepend(QChar(u'A' + resto));
    columna = (columna - 1) / 26;
  }
  return r;
}

const CeldaPlanilla& LectorPlanilla::celda(int fila, int columna) const {
  static const CeldaPlanilla vacia;
  const auto c = celdas_.find(clave(fila, columna));
  return c == celdas_.end() ? vacia : *c;
}

void LectorPlanilla::poner(int fila, int columna, CeldaPlanilla c) {
  if (c.tipo == CeldaPlanilla::Tipo::Vacia) return;
  if (c.tipo == CeldaPlanilla::Tipo::Texto && c.texto.trimmed().isEmpty()) return;
  celdas_.insert(clave(fila, columna), std::move(c));
  ultimaFila_ = std::max(ultimaFila_, fila);
}

bool LectorPlanilla::abrir(const QString& ruta) {
  celdas_.clear();
  ultimaFila_ = 0;
  error_.clear();
  const QString extension = QFileInfo(ruta).suffix().toLower();
  if (!QFileInfo(ruta).isFile()) {
    error_ = QStringLiteral("no existe el archivo");
    return false;
  }
  if (extension == QLatin1String("xls")) return abrirXls(ruta);
  if (extension == QLatin1String("xlsx")) return abrirXlsx(ruta);
  error_ = QStringLiteral("no es un libro XLS ni XLSX");
  return false;
}

bool LectorPlanilla::abrirXls(const QString& ruta) {
  const void* libro = nullptr;
  int r = freexl_open(QFile::encodeName(ruta).constData(), &libro);
  std::unique_ptr<const void, int (*)(const void*)> cierre(libro, freexl_close);
  if (r != FREEXL_OK || !libro) {
    error_ = QStringLiteral("no es un libro XLS legible (código %1)").arg(r);
    return false;
  }
  unsigned int filas = 0;
  unsigned short columnas = 0;
  if (freexl_select_active_worksheet(libro, 0) != FREEXL_OK ||
      freexl_worksheet_dimensions(libro, &filas, &columnas) != FREEXL_OK) {
    error_ = QStringLiteral("el libro no tiene hojas legibles");
    return false;
  }
  filas = std::min<unsigned int>(filas, kMaximoFilas);
  for (unsigned int f = 0; f < filas; ++f) {
    for (unsigned short c = 0; c < columnas; ++c) {
      FreeXL_CellValue v;
      if (freexl_get_cell_value(libro, f, c, &v) != FREEXL_OK) continue;
      CeldaPlanilla celda;
      switch (v.type) {
        case FREEXL_CELL_INT:
          celda = celdaNumero(double(v.value.int_value));
          break;
        case FREEXL_CELL_DOUBLE:
          celda = celdaNumero(v.value.double_value);
          break;
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
        case FREEXL_CELL_TIME:
          celda = celdaTexto(QString::fromUtf8(v.value.text_value));
          break;
        case FREEXL_CELL_DATE:
        case FREEXL_CELL_DATETIME:
          celda = celdaFecha(QDate::fromString(QString::fromLatin1(v.value.text_value).left(10), Qt::ISODate));
          break;
        default:
          break;
      }
      poner(int(f) + 1, int(c) + 1, std::move(celda));
    }
  }
  return true;
}

bool LectorPlanilla::danada(const QString& parte, const QXmlStreamReader& x) {
  error_ = QStringLiteral("la parte %1 del libro está dañada: %2").arg(parte, x.errorString());
  celdas_.clear();
  ultimaFila_ = 0;
  return false;
}

bool LectorPlanilla::excede(const QString& que) {
  error_ = que == u"filas"    ? QStringLiteral("la hoja tiene más de %1 filas").arg(kMaximoFilasLeidas)
           : que == u"celdas" ? QStringLiteral("la hoja tiene más de %1 celdas").arg(kMaximoCeldas)
                              : QStringLiteral("los textos del libro pasan de %1 MB").arg(kMaximoTexto * 2 / (1024 * 1024));
  celdas_.clear();
  ultimaFila_ = 0;
  return false;
}

bool LectorPlanilla::abrirXlsx(const QString& ruta) {
  std::unique_ptr<void, CerrarZip> zip(unzOpen64(QFile::encodeName(ruta).constData()));
  if (!zip) {
    error_ = QStringLiteral("no es un libro XLSX legible");
    return false;
  }
  unzFile z = zip.get();
  const QString ns = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

  // The first sheet of the workbook, and its date system.
  const auto libro = parte(z, QStringLiteral("xl/workbook.xml"), error_);
  if (!libro) {
    if (error_.isEmpty()) error_ = QStringLiteral("no es un libro XLSX legible");
    return false;
  }
  QString idHoja;
  QDate origenFechas(1899, 12, 30);
  {
    QXmlStreamReader x(*libro);
    while (!x.atEnd() && idHoja.isEmpty()) {
      x.readNext();
      if (!x.isStartElement()) continue;
      if (x.name() == u"workbookPr") {
        const auto v = x.attributes().value(QStringLiteral("date1904"));
        if (v == u"1" || v == u"true") origenFechas = QDate(1904, 1, 1);
      } else if (x.name() == u"sheet") {
        idHoja = x.attributes().value(ns, QStringLiteral("id")).toString();
      }
    }
    if (x.hasError()) return danada(QStringLiteral("xl/workbook.xml"), x);
  }
  QString rutaHoja = QStringLiteral("xl/worksheets/sheet1.xml");
  if (const auto rels = parte(z, QStringLiteral("xl/_rels/workbook.xml.rels"), error_); rels && !idHoja.isEmpty()) {
    QXmlStreamReader x(*rels);
    while (!x.atEnd()) {
      x.readNext();
      if (x.isStartElement() && x.name() == u"Relationship" && x.attributes().value(QStringLiteral("Id")) == idHoja) {
        const QString destino = x.attributes().value(QStringLiteral("Target")).toString();
        rutaHoja = destino.startsWith(u'/') ? destino.mid(1) : QStringLiteral("xl/") + destino;
        break;
      }
    }
    if (x.hasError()) return danada(QStringLiteral("xl/_rels/workbook.xml.rels"), x);
  }

  QStringList compartidos;
  qint64 texto = 0;
  if (const auto sst = parte(z, QStringLiteral("xl/sharedStrings.xml"), error_)) {
    QXmlStreamReader x(*sst);
    while (!x.atEnd()) {
      x.readNext();
      if (x.isStartElement() && x.name() == u"si") {
        compartidos << textoDeElemento(x);
        texto += compartidos.last().size() + 8;
        if (texto > kMaximoTexto || compartidos.size() > kMaximoCeldas) return excede(QStringLiteral("textos"));
      }
    }
    if (x.hasError()) return danada(QStringLiteral("xl/sharedStrings.xml"), x);
  }

  // The number format of each cell style, to tell dates from numbers.
  QHash<int, QString> formatosPropios;
  std::vector<bool> estiloFecha;
  if (const auto estilos = parte(z, QStringLiteral("xl/styles.xml"), error_)) {
    QXmlStreamReader x(*estilos);
    bool enCeldas = false;
    while (!x.atEnd()) {
      x.readNext();
      if (x.isStartElement()) {
        if (x.name() == u"numFmt")
          formatosPropios.insert(x.attributes().value(QStringLiteral("numFmtId")).toInt(),
                                 x.attributes().value(QStringLiteral("formatCode")).toString());
        else if (x.name() == u"cellXfs")
          enCeldas = true;
        else if (enCeldas && x.name() == u"xf")
          estiloFecha.push_back(esFormatoFecha(x.attributes().value(QStringLiteral("numFmtId")).toInt(), formatosPropios));
      } else if (x.isEndElement() && x.name() == u"cellXfs") {
        enCeldas = false;
      }
    }
    if (x.hasError()) return danada(QStringLiteral("xl/styles.xml"), x);
  }
  if (!error_.isEmpty()) return false;

  const auto hoja = parte(z, rutaHoja, error_);
  if (!hoja) {
    if (error_.isEmpty()) error_ = QStringLiteral("el libro no tiene hojas legibles");
    return false;
  }
  QXmlStreamReader x(*hoja);
  int fila = 0, columna = 0;
  int filasLeidas = 0, celdasLeidas = 0;
  while (!x.atEnd()) {
    x.readNext();
    if (!x.isStartElement()) continue;
    if (x.name() == u"row") {
      if (++filasLeidas > kMaximoFilasLeidas) return excede(QStringLiteral("filas"));
      const int r = x.attributes().value(QStringLiteral("r")).toInt();
      fila = r > 0 ? r : fila + 1;
      columna = 0;
      continue;
    }
    if (x.name() != u"c") continue;
    if (++celdasLeidas > kMaximoCeldas) return excede(QStringLiteral("celdas"));
    const auto atributos = x.attributes();
    int f = fila, c = columna + 1;
    if (atributos.hasAttribute(QStringLiteral("r")) && !referencia(atributos.value(QStringLiteral("r")), f, c)) {
      error_ = QStringLiteral("referencia de celda no válida: %1").arg(atributos.value(QStringLiteral("r")));
      return false;
    }
    if (f < 1 || f > kMaximoFilas || c < 1 || c > kMaximoColumnas) {
      error_ = QStringLiteral("la hoja excede el tamaño admitido");
      return false;
    }
    columna = c;
    const QString tipo = atributos.value(QStringLiteral("t")).toString();
    const int estilo = atributos.value(QStringLiteral("s")).toInt();
    QString valor;
    bool hayValor = false;
    QString enLinea;
    while (!x.atEnd()) {
      x.readNext();
      if (x.isStartElement() && x.name() == u"v") {
        valor = x.readElementText();
        hayValor = true;
      } else if (x.isStartElement() && x.name() == u"is") {
        enLinea = textoDeElemento(x);
      } else if (x.isEndElement() && x.name() == u"c") {
        break;
      }
    }
    CeldaPlanilla celda;
    if (tipo == u"s") {
      bool ok = false;
      const int i = valor.toInt(&ok);
      // A reference to a text the workbook does not hold is damage, not an
      // empty cell.
      if (!hayValor || !ok || i < 0 || i >= compartidos.size()) {
        error_ = QStringLiteral("la celda %1%2 remite al texto compartido %3, que el libro no tiene")
                     .arg(letrasColumna(c))
                     .arg(f)
                     .arg(valor);
        celdas_.clear();
        ultimaFila_ = 0;
        return false;
      }
      celda = celdaTexto(compartidos[i]);
    } else if (tipo == u"inlineStr") {
      celda = celdaTexto(enLinea);
    } else if (tipo == u"str" || tipo == u"e" || tipo == u"b") {
      celda = celdaTexto(valor);
    } else if (tipo == u"d") {
      celda = celdaFecha(QDate::fromString(valor.left(10), Qt::ISODate));
    } else if (hayValor) {
      bool ok = false;
      const double d = valor.toDouble(&ok);
      if (!ok) celda = celdaTexto(valor);
      else if (estilo >= 0 && size_t(estilo) < estiloFecha.size() && estiloFecha[size_t(estilo)] && std::isfinite(d))
        celda = celdaFecha(origenFechas.addDays(qint64(std::floor(d))));
      else
        celda = celdaNumero(d);
    }
    texto += celda.texto.size() + 16;
    if (texto > kMaximoTexto) return excede(QStringLiteral("textos"));
    poner(f, c, std::move(celda));
  }
  if (x.hasError()) {
    error_ = QStringLiteral("la hoja está dañada: %1").arg(x.errorString());
    return false;
  }
  return true;
}

}  // namespace plataforma
