#include "platform/LectorPlanilla.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <freexl.h>
#include <minizip/unzip.h>

#include <algorithm>
#include <cmath>
#include <cstring>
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
template <class Lector>
QString textoDeElemento(Lector& x) {
  QString t;
  const QString nombreFin = x.name().toString();
  int fonetica = 0;
  while (!x.atEnd()) {
    x.readNext();
    if (x.isStartElement()) {
      if (x.name() == u"rPh") ++fonetica;
      else if (x.name() == u"t" && !fonetica) t += x.readElementText(true);
    } else if (x.isEndElement()) {
      if (x.name() == u"rPh") --fonetica;
      else if (x.name() == nombreFin) break;
    }
  }
  return t;
}

// The stream reader, as the sheet's reading asks it.
class LectorQt {
 public:
  explicit LectorQt(const QByteArray& datos) : x_(datos) {}
  bool atEnd() const { return x_.atEnd(); }
  void readNext() { x_.readNext(); }
  bool isStartElement() const { return x_.isStartElement(); }
  bool isEndElement() const { return x_.isEndElement(); }
  QStringView name() const { return x_.name(); }
  std::optional<QString> atributo(QLatin1String nombre) const {
    const QXmlStreamAttributes a = x_.attributes();
    if (!a.hasAttribute(nombre)) return std::nullopt;
    return a.value(nombre).toString();
  }
  QString readElementText(bool conHijos) {
    return x_.readElementText(conHijos ? QXmlStreamReader::IncludeChildElements
                                       : QXmlStreamReader::ErrorOnUnexpectedElement);
  }
  bool hasError() const { return x_.hasError(); }
  QString errorString() const { return x_.errorString(); }
  QXmlStreamReader& lector() { return x_; }

 private:
  QXmlStreamReader x_;
};

// A scanner of the sheet's XML written for it: the elements, attributes and
// texts of a plain UTF-8 document, read where they lie, with the checks of a
// well-formed one. What it does not read itself (another encoding, a
// document type, CDATA, processing instructions, anything malformed) makes
// it give up (simple() false): the sheet is then read again by the stream
// reader, which reads it or says what is wrong, so a workbook reads the same
// either way.
class EscanerXml {
 public:
  explicit EscanerXml(const QByteArray& datos)
      : p_(datos.constData()), fin_(datos.constData() + datos.size()) {
    simple_ = textoValido();
    if (!simple_) return;
    if (fin_ - p_ >= 3 && std::memcmp(p_, "\xEF\xBB\xBF", 3) == 0) p_ += 3;
    if (fin_ - p_ >= 5 && std::memcmp(p_, "<?xml", 5) == 0) simple_ = declaracion();
  }

  bool simple() const { return simple_; }
  bool atEnd() const { return terminado_ || !simple_; }
  bool isStartElement() const { return simple_ && evento_ == Inicio; }
  bool isEndElement() const { return simple_ && evento_ == Fin; }
  QStringView name() const { return nombre_; }
  bool hasError() const { return !simple_; }
  QString errorString() const { return {}; }

  void readNext() {
    if (!simple_ || terminado_) return;
    if (cerrarVacio_) {
      cerrarVacio_ = false;
      cerrar();
      return;
    }
    while (simple_) {
      if (p_ >= fin_) {
        if (!pila_.empty() || !raizVista_) return rendirse();
        terminado_ = true;
        evento_ = Ninguno;
        return;
      }
      if (*p_ != '<') {
        texto();
        continue;
      }
      if (fin_ - p_ >= 4 && std::memcmp(p_, "<!--", 4) == 0) {
        comentario();
        continue;
      }
      if (fin_ - p_ >= 2 && (p_[1] == '?' || p_[1] == '!')) return rendirse();
      if (fin_ - p_ >= 2 && p_[1] == '/') return etiquetaFinal();
      return etiquetaInicial();
    }
  }

  // An attribute of the current start element by its written name.
  std::optional<QString> atributo(QLatin1String nombre) const {
    for (const Atributo& a : atributos_)
      if (a.nombre == QByteArrayView(nombre.data(), nombre.size())) return valor(a.valor);
    return std::nullopt;
  }

  // The text of the current element (with its children's when asked; a
  // child otherwise gives up, as the stream reader refuses it), left on its
  // end.
  QString readElementText(bool conHijos) {
    QString t;
    if (!simple_ || evento_ != Inicio) return t;
    const size_t profundidad = pila_.size();
    capturado_ = &t;
    while (simple_) {
      readNext();
      if (evento_ == Fin && pila_.size() < profundidad) break;
      if (evento_ == Inicio && !conHijos) rendirse();
      if (terminado_) rendirse();
    }
    capturado_ = nullptr;
    return t;
  }

 private:
  enum Evento { Ninguno, Inicio, Fin };
  struct Atributo {
    QByteArrayView nombre, valor;
  };
  struct Abierto {
    QByteArrayView nombre;
    size_t espacios;  // namespace prefixes declared before it
  };

  void rendirse() { simple_ = false; }
  static bool esEspacio(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; }
  static bool inicioNombre(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
  static bool letraNombre(char c) {
    return inicioNombre(c) || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == ':';
  }
  void saltarEspacios() {
    while (p_ < fin_ && esEspacio(*p_)) ++p_;
  }

  // UTF-8 throughout, no control characters (tab and line feed aside), no
  // carriage returns (left to the reader, which normalises line ends), no
  // non-characters U+FFFE and U+FFFF.
  bool textoValido() const {
    for (const unsigned char* b = reinterpret_cast<const unsigned char*>(p_);
         b < reinterpret_cast<const unsigned char*>(fin_);) {
      const unsigned char c = *b;
      if (c < 0x80) {
        if (c < 0x20 && c != '\t' && c != '\n') return false;
        ++b;
        continue;
      }
      int largo = 0;
      char32_t u = 0;
      if (c >= 0xC2 && c <= 0xDF) largo = 2, u = c & 0x1F;
      else if (c >= 0xE0 && c <= 0xEF) largo = 3, u = c & 0x0F;
      else if (c >= 0xF0 && c <= 0xF4) largo = 4, u = c & 0x07;
      else return false;
      if (reinterpret_cast<const unsigned char*>(fin_) - b < largo) return false;
      for (int i = 1; i < largo; ++i) {
        if ((b[i] & 0xC0) != 0x80) return false;
        u = (u << 6) | (b[i] & 0x3F);
      }
      if ((largo == 3 && u < 0x800) || (largo == 4 && (u < 0x10000 || u > 0x10FFFF)) ||
          (u >= 0xD800 && u <= 0xDFFF) || u == 0xFFFE || u == 0xFFFF)
        return false;
      b += largo;
    }
    return true;
  }

  // <?xml version="1.0" encoding="UTF-8" standalone="yes"?>: only UTF-8.
  bool declaracion() {
    const char* cierre = std::search(p_, fin_, "?>", "?>" + 2);
    if (cierre == fin_) return false;
    static const QRegularExpression kDeclaracion(QStringLiteral(
        "^<\\?xml\\s+version\\s*=\\s*(\"1\\.0\"|'1\\.0')(\\s+encoding\\s*=\\s*(\"[uU][tT][fF]-8\"|'[uU][tT][fF]-8'))?"
        "(\\s+standalone\\s*=\\s*(\"(yes|no)\"|'(yes|no)'))?\\s*$"));
    if (!kDeclaracion.match(QString::fromLatin1(p_, cierre - p_)).hasMatch()) return false;
    p_ = cierre + 2;
    return true;
  }

  void comentario() {
    const char* desde = p_ + 4;
    const char* guiones = std::search(desde, fin_, "--", "--" + 2);
    if (guiones == fin_ || guiones + 2 >= fin_ || guiones[2] != '>') return rendirse();
    p_ = guiones + 3;
  }

  // Characters between tags: kept while a text is read, checked always.
  void texto() {
    const char* desde = p_;
    const char* hasta = static_cast<const char*>(std::memchr(p_, '<', size_t(fin_ - p_)));
    if (!hasta) hasta = fin_;
    p_ = hasta;
    const QByteArrayView crudo(desde, hasta - desde);
    if (crudo.contains("]]>")) return rendirse();
    if (pila_.empty()) {
      // Outside the root only blanks.
      for (char c : crudo)
        if (!esEspacio(c)) return rendirse();
      return;
    }
    if (capturado_) capturado_->append(valor(crudo));
    else if (crudo.contains('&')) valor(crudo);  // its references checked
  }

  // A text or attribute value with its references resolved.
  QString valor(QByteArrayView crudo) const {
    const qsizetype amp = crudo.indexOf('&');
    if (amp < 0) return QString::fromUtf8(crudo);
    QString v;
    qsizetype i = 0;
    while (i < crudo.size()) {
      const qsizetype a = crudo.indexOf('&', i);
      if (a < 0) {
        v += QString::fromUtf8(crudo.sliced(i));
        break;
      }
      v += QString::fromUtf8(crudo.sliced(i, a - i));
      const qsizetype pc = crudo.indexOf(';', a);
      if (pc < 0) {
        const_cast<EscanerXml*>(this)->rendirse();
        return v;
      }
      const QByteArrayView ref = crudo.sliced(a + 1, pc - a - 1);
      if (ref == "amp") v += u'&';
      else if (ref == "lt") v += u'<';
      else if (ref == "gt") v += u'>';
      else if (ref == "quot") v += u'"';
      else if (ref == "apos") v += u'\'';
      else if (ref.size() > 1 && ref.front() == '#') {
        bool ok = false;
        const uint u = ref.size() > 2 && ref[1] == 'x' ? ref.sliced(2).toUInt(&ok, 16) : ref.sliced(1).toUInt(&ok, 10);
        const bool valido = ok && (u == 0x9 || u == 0xA || u == 0xD || (u >= 0x20 && u <= 0xD7FF) ||
                                   (u >= 0xE000 && u <= 0xFFFD) || (u >= 0x10000 && u <= 0x10FFFF));
        const bool digitos = std::all_of(ref.begin() + (ref[1] == 'x' ? 2 : 1), ref.end(), [&](char c) {
          return (c >= '0' && c <= '9') || (ref[1] == 'x' && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
        });
        if (!valido || !digitos) {
          const_cast<EscanerXml*>(this)->rendirse();
          return v;
        }
        v += QString::fromUcs4(reinterpret_cast<const char32_t*>(&u), 1);
      } else {
        const_cast<EscanerXml*>(this)->rendirse();
        return v;
      }
      i = pc + 1;
    }
    return v;
  }

  // A name: ASCII letters, digits, '.', '-', '_', at most one ':' between
  // a prefix and the local name.
  QByteArrayView leerNombre() {
    const char* desde = p_;
    if (p_ >= fin_ || !inicioNombre(*p_)) return {};
    while (p_ < fin_ && letraNombre(*p_)) ++p_;
    const QByteArrayView n(desde, p_ - desde);
    const qsizetype dos = n.indexOf(':');
    if (dos >= 0 && (dos == 0 || dos == n.size() - 1 || n.indexOf(':', dos + 1) >= 0 || !inicioNombre(n[dos + 1])))
      return {};
    return n;
  }

  static QByteArrayView prefijo(QByteArrayView n) {
    const qsizetype dos = n.indexOf(':');
    return dos < 0 ? QByteArrayView() : n.first(dos);
  }
  static QByteArrayView local(QByteArrayView n) {
    const qsizetype dos = n.indexOf(':');
    return dos < 0 ? n : n.sliced(dos + 1);
  }
  bool declarado(QByteArrayView pref) const {
    if (pref.isEmpty() || pref == "xml") return true;
    return std::find(espacios_.begin(), espacios_.end(), pref) != espacios_.end();
  }

  void fijarNombre(QByteArrayView n) {
    const QByteArrayView l = local(n);
    nombre_.resize(l.size());
    for (qsizetype i = 0; i < l.size(); ++i) nombre_[i] = QChar(uchar(l[i]));
  }

  void etiquetaInicial() {
    if (raizVista_ && pila_.empty()) return rendirse();  // a second root
    ++p_;
    const QByteArrayView n = leerNombre();
    if (n.isEmpty()) return rendirse();
    atributos_.clear();
    const size_t espaciosAntes = espacios_.size();
    for (;;) {
      const char* antes = p_;
      saltarEspacios();
      if (p_ >= fin_) return rendirse();
      if (*p_ == '>' || *p_ == '/') break;
      if (p_ == antes) return rendirse();  // attributes are set apart by blanks
      const QByteArrayView an = leerNombre();
      if (an.isEmpty()) return rendirse();
      saltarEspacios();
      if (p_ >= fin_ || *p_ != '=') return rendirse();
      ++p_;
      saltarEspacios();
      if (p_ >= fin_ || (*p_ != '"' && *p_ != '\'')) return rendirse();
      const char comilla = *p_++;
      const char* cierre = static_cast<const char*>(std::memchr(p_, comilla, size_t(fin_ - p_)));
      if (!cierre) return rendirse();
      const QByteArrayView v(p_, cierre - p_);
      p_ = cierre + 1;
      // '<' is not allowed; blanks other than spaces would be normalised.
      for (char c : v)
        if (c == '<' || c == '\t' || c == '\n') return rendirse();
      if (v.contains('&')) {
        valor(v);
        if (!simple_) return;
      }
      // The same name twice, or two names that might be one once their
      // prefixes are resolved: left to the reader.
      const bool declaracion = prefijo(an) == "xmlns";
      for (const Atributo& otro : atributos_) {
        const bool otraDeclaracion = prefijo(otro.nombre) == "xmlns";
        if (otro.nombre == an || (!declaracion && !otraDeclaracion && local(otro.nombre) == local(an)))
          return rendirse();
      }
      if (declaracion) {
        if (v.isEmpty() || local(an) == "xml" || local(an) == "xmlns") return rendirse();
        espacios_.push_back(local(an));
      }
      atributos_.push_back({an, v});
    }
    if (!declarado(prefijo(n))) return rendirse();
    for (const Atributo& a : atributos_)
      if (prefijo(a.nombre) != "xmlns" && !declarado(prefijo(a.nombre))) return rendirse();
    bool vacio = false;
    if (*p_ == '/') {
      ++p_;
      if (p_ >= fin_ || *p_ != '>') return rendirse();
      vacio = true;
    }
    ++p_;
    raizVista_ = true;
    pila_.push_back({n, espaciosAntes});
    fijarNombre(n);
    evento_ = Inicio;
    cerrarVacio_ = vacio;
  }

  void etiquetaFinal() {
    p_ += 2;
    const QByteArrayView n = leerNombre();
    saltarEspacios();
    if (n.isEmpty() || p_ >= fin_ || *p_ != '>' || pila_.empty() || pila_.back().nombre != n) return rendirse();
    ++p_;
    cerrar();
  }

  void cerrar() {
    fijarNombre(pila_.back().nombre);
    espacios_.resize(pila_.back().espacios);
    pila_.pop_back();
    atributos_.clear();
    evento_ = Fin;
  }

  const char* p_;
  const char* fin_;
  bool simple_ = true;
  bool terminado_ = false;
  bool raizVista_ = false;
  bool cerrarVacio_ = false;
  Evento evento_ = Ninguno;
  QString nombre_;
  std::vector<Atributo> atributos_;
  std::vector<Abierto> pila_;
  std::vector<QByteArrayView> espacios_;
  QString* capturado_ = nullptr;
};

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

struct LectorPlanilla::ContextoHoja {
  const QStringList& compartidos;
  const std::vector<bool>& estiloFecha;
  QDate origenFechas;
  qint64 texto;  // of the text kept, what the other parts took
};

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
    LectorQt x(*sst);
    while (!x.atEnd()) {
      x.readNext();
      if (x.isStartElement() && x.name() == u"si") {
        compartidos << textoDeElemento(x);
        texto += compartidos.last().size() + 8;
        if (texto > kMaximoTexto || compartidos.size() > kMaximoCeldas) return excede(QStringLiteral("textos"));
      }
    }
    if (x.hasError()) return danada(QStringLiteral("xl/sharedStrings.xml"), x.lector());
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
  // The sheet, by the scanner; read again by the stream reader when the
  // scanner gives up on it.
  const ContextoHoja contexto{compartidos, estiloFecha, origenFechas, texto};
  {
    EscanerXml escaner(*hoja);
    const bool leida = leerHoja(escaner, contexto);
    if (escaner.simple()) return leida;
  }
  celdas_.clear();
  ultimaFila_ = 0;
  error_.clear();
  LectorQt x(*hoja);
  return leerHoja(x, contexto);
}

template <class Lector>
bool LectorPlanilla::leerHoja(Lector& x, const ContextoHoja& contexto) {
  qint64 texto = contexto.texto;
  int fila = 0, columna = 0;
  int filasLeidas = 0, celdasLeidas = 0;
  while (!x.atEnd()) {
    x.readNext();
    if (!x.isStartElement()) continue;
    if (x.name() == u"row") {
      if (++filasLeidas > kMaximoFilasLeidas) return excede(QStringLiteral("filas"));
      const int r = x.atributo(QLatin1String("r")).value_or(QString()).toInt();
      fila = r > 0 ? r : fila + 1;
      columna = 0;
      continue;
    }
    if (x.name() != u"c") continue;
    if (++celdasLeidas > kMaximoCeldas) return excede(QStringLiteral("celdas"));
    int f = fila, c = columna + 1;
    if (const std::optional<QString> r = x.atributo(QLatin1String("r")); r && !referencia(*r, f, c)) {
      error_ = QStringLiteral("referencia de celda no válida: %1").arg(*r);
      return false;
    }
    if (f < 1 || f > kMaximoFilas || c < 1 || c > kMaximoColumnas) {
      error_ = QStringLiteral("la hoja excede el tamaño admitido");
      return false;
    }
    columna = c;
    const QString tipo = x.atributo(QLatin1String("t")).value_or(QString());
    const int estilo = x.atributo(QLatin1String("s")).value_or(QString()).toInt();
    QString valor;
    bool hayValor = false;
    QString enLinea;
    while (!x.atEnd()) {
      x.readNext();
      if (x.isStartElement() && x.name() == u"v") {
        valor = x.readElementText(false);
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
      if (!hayValor || !ok || i < 0 || i >= contexto.compartidos.size()) {
        error_ = QStringLiteral("la celda %1%2 remite al texto compartido %3, que el libro no tiene")
                     .arg(letrasColumna(c))
                     .arg(f)
                     .arg(valor);
        celdas_.clear();
        ultimaFila_ = 0;
        return false;
      }
      celda = celdaTexto(contexto.compartidos[i]);
    } else if (tipo == u"inlineStr") {
      celda = celdaTexto(enLinea);
    } else if (tipo == u"str" || tipo == u"e" || tipo == u"b") {
      celda = celdaTexto(valor);
    } else if (tipo == u"d") {
      celda = celdaFecha(QDate::fromString(valor.left(10), Qt::ISODate));
    } else if (hayValor) {
      bool ok = false;
      const double d = valor.toDouble(&ok);
      const std::vector<bool>& fechas = contexto.estiloFecha;
      if (!ok) celda = celdaTexto(valor);
      else if (estilo >= 0 && size_t(estilo) < fechas.size() && fechas[size_t(estilo)] && std::isfinite(d))
        celda = celdaFecha(contexto.origenFechas.addDays(qint64(std::floor(d))));
      else
        celda = celdaNumero(d);
    }
    texto += celda.texto.size() + 16;
    if (texto > kMaximoTexto) return excede(QStringLiteral("textos"));
    poner(f, c, std::move(celda));
  }
  if (x.hasError()) {
    // Nothing of a damaged sheet is kept, as with any other refusal.
    error_ = QStringLiteral("la hoja está dañada: %1").arg(x.errorString());
    celdas_.clear();
    ultimaFila_ = 0;
    return false;
  }
  return true;
}

}  // namespace plataforma
