#include "platform/LectorPlanilla.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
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

bool esDigito(char c) { return c >= '0' && c <= '9'; }

// The text decimal() gives for the number written `v`, found without
// converting it to binary and back, when `v` is a plain decimal (an
// optional minus, digits, optionally a point and digits) of at most 15
// significant digits and 10 decimals that is not zero: such a number reads
// back from its nearest double as written, so decimal() gives its digits
// without the leading and trailing zeros. False for anything else (an
// exponent, a sign '+', blanks, zero, more digits), which takes the long way.
bool decimalDirecto(QByteArrayView v, QString& texto) {
  const qsizetype n = v.size();
  qsizetype i = 0;
  const bool negativo = n > 0 && v[0] == '-';
  if (negativo) ++i;
  const qsizetype desdeEntero = i;
  while (i < n && esDigito(v[i])) ++i;
  const qsizetype hastaEntero = i;
  if (hastaEntero == desdeEntero) return false;
  qsizetype desdeDecimales = i, hastaDecimales = i;
  if (i < n && v[i] == '.') {
    desdeDecimales = ++i;
    while (i < n && esDigito(v[i])) ++i;
    hastaDecimales = i;
  }
  if (i != n) return false;
  qsizetype primero = desdeEntero;
  while (primero < hastaEntero && v[primero] == '0') ++primero;
  while (hastaDecimales > desdeDecimales && v[hastaDecimales - 1] == '0') --hastaDecimales;
  const qsizetype decimales = hastaDecimales - desdeDecimales;
  qsizetype significativas = (hastaEntero - primero) + decimales;
  if (primero == hastaEntero) {
    // Below 1: the zeros after the point do not count, and from 0.0001
    // down decimal() writes it another way.
    qsizetype p = desdeDecimales;
    while (p < hastaDecimales && v[p] == '0') ++p;
    if (p == hastaDecimales || p - desdeDecimales > 3) return false;
    significativas = hastaDecimales - p;
  }
  if (significativas > 15 || decimales > 10) return false;
  texto.resize((negativo ? 1 : 0) + (primero == hastaEntero ? 1 : hastaEntero - primero) +
               (decimales > 0 ? decimales + 1 : 0));
  QChar* d = texto.data();
  if (negativo) *d++ = u'-';
  if (primero == hastaEntero) *d++ = u'0';
  for (qsizetype k = primero; k < hastaEntero; ++k) *d++ = QChar(uchar(v[k]));
  if (decimales > 0) {
    *d++ = u'.';
    for (qsizetype k = desdeDecimales; k < hastaDecimales; ++k) *d++ = QChar(uchar(v[k]));
  }
  return true;
}

// A whole number written plainly: an optional minus and up to nine digits.
bool enteroEscrito(QByteArrayView v, int& r) {
  const qsizetype n = v.size();
  const qsizetype desde = n > 0 && v[0] == '-' ? 1 : 0;
  if (n == desde || n - desde > 9 || !std::all_of(v.begin() + desde, v.end(), esDigito)) return false;
  r = 0;
  for (qsizetype k = desde; k < n; ++k) r = r * 10 + (v[k] - '0');
  if (desde) r = -r;
  return true;
}

// A whole number as QString::toInt reads it (0 when it is none), the plain
// ones read here.
int entero(const QByteArray& v, bool* ok = nullptr) {
  int r = 0;
  if (enteroEscrito(v, r)) {
    if (ok) *ok = true;
    return r;
  }
  return QString::fromUtf8(v).toInt(ok);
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
  bool nombreEs(QLatin1StringView nombre) const { return x_.name() == nombre; }
  // An attribute of the current start element as UTF-8, false when absent.
  bool atributo(QLatin1StringView nombre, QByteArray& valor) const {
    const QXmlStreamAttributes a = x_.attributes();
    if (!a.hasAttribute(nombre)) return false;
    valor = a.value(nombre).toUtf8();
    return true;
  }
  QString readElementText(bool conHijos) {
    return x_.readElementText(conHijos ? QXmlStreamReader::IncludeChildElements
                                       : QXmlStreamReader::ErrorOnUnexpectedElement);
  }
  QByteArray textoSinHijos() { return readElementText(false).toUtf8(); }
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
  QStringView name() const {
    if (!nombreHecho_) {
      nombre_.resize(nombreCrudo_.size());
      for (qsizetype i = 0; i < nombreCrudo_.size(); ++i) nombre_[i] = QChar(uchar(nombreCrudo_[i]));
      nombreHecho_ = true;
    }
    return nombre_;
  }
  // The local name compared where it lies, without making the name's text.
  bool nombreEs(QLatin1StringView nombre) const {
    return nombreCrudo_.size() == nombre.size() && std::memcmp(nombreCrudo_.data(), nombre.data(), size_t(nombre.size())) == 0;
  }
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

  // An attribute of the current start element by its written name, as
  // UTF-8: the document's own bytes when it holds no reference (no copy is
  // made; `valor` lives while the document does). False when absent.
  bool atributo(QLatin1StringView nombre, QByteArray& valor) const {
    for (const Atributo& a : atributos_) {
      if (a.nombre != QByteArrayView(nombre.data(), nombre.size())) continue;
      valor = a.valor.contains('&') ? this->valor(a.valor).toUtf8()
                                    : QByteArray::fromRawData(a.valor.data(), a.valor.size());
      return true;
    }
    return false;
  }

  // The text of the current element (with its children's when asked; a
  // child otherwise gives up, as the stream reader refuses it), left on its
  // end.
  QString readElementText(bool conHijos) {
    QString t;
    capturado_ = &t;
    hastaElFin(conHijos);
    capturado_ = nullptr;
    return t;
  }

  // The same without children, as UTF-8: the document's own bytes when it
  // is one run without references.
  QByteArray textoSinHijos() {
    QByteArray t;
    capturadoBytes_ = &t;
    hastaElFin(false);
    capturadoBytes_ = nullptr;
    return t;
  }

 private:
  enum Evento { Ninguno, Inicio, Fin };

  // From the current start element to its end, its texts kept where
  // capturado_ or capturadoBytes_ points.
  void hastaElFin(bool conHijos) {
    if (!simple_ || evento_ != Inicio) return;
    const size_t profundidad = pila_.size();
    while (simple_) {
      readNext();
      if (evento_ == Fin && pila_.size() < profundidad) break;
      if (evento_ == Inicio && !conHijos) rendirse();
      if (terminado_) rendirse();
    }
  }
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
    // Texts are short (a cell's value): looked through here, not by calls.
    bool referencias = false;
    for (qsizetype i = 0; i < crudo.size(); ++i) {
      if (crudo[i] == '&') referencias = true;
      else if (crudo[i] == '>' && i >= 2 && crudo[i - 1] == ']' && crudo[i - 2] == ']') return rendirse();
    }
    if (pila_.empty()) {
      // Outside the root only blanks.
      for (char c : crudo)
        if (!esEspacio(c)) return rendirse();
      return;
    }
    if (capturado_) {
      capturado_->append(valor(crudo));
    } else if (capturadoBytes_) {
      if (referencias) capturadoBytes_->append(valor(crudo).toUtf8());
      else if (capturadoBytes_->isNull()) *capturadoBytes_ = QByteArray::fromRawData(crudo.data(), crudo.size());
      else capturadoBytes_->append(crudo);
    } else if (referencias) {
      valor(crudo);  // its references checked
    }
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
    const qsizetype dos = dosPuntos(n);
    if (dos >= 0 && (dos == 0 || dos == n.size() - 1 || dosPuntos(n.sliced(dos + 1)) >= 0 || !inicioNombre(n[dos + 1])))
      return {};
    return n;
  }

  // Where a name's ':' is (-1: none); names are short, looked through here.
  static qsizetype dosPuntos(QByteArrayView n) {
    for (qsizetype i = 0; i < n.size(); ++i)
      if (n[i] == ':') return i;
    return -1;
  }
  static QByteArrayView prefijo(QByteArrayView n) {
    const qsizetype dos = dosPuntos(n);
    return dos < 0 ? QByteArrayView() : n.first(dos);
  }
  static QByteArrayView local(QByteArrayView n) {
    const qsizetype dos = dosPuntos(n);
    return dos < 0 ? n : n.sliced(dos + 1);
  }
  bool declarado(QByteArrayView pref) const {
    if (pref.isEmpty() || pref == "xml") return true;
    return std::find(espacios_.begin(), espacios_.end(), pref) != espacios_.end();
  }

  void fijarNombre(QByteArrayView n) {
    nombreCrudo_ = local(n);
    nombreHecho_ = false;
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
      bool referencias = false;
      for (char c : v) {
        if (c == '<' || c == '\t' || c == '\n') return rendirse();
        referencias = referencias || c == '&';
      }
      if (referencias) {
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
  QByteArrayView nombreCrudo_;
  mutable QString nombre_;  // made from nombreCrudo_ when asked
  mutable bool nombreHecho_ = false;
  std::vector<Atributo> atributos_;
  std::vector<Abierto> pila_;
  std::vector<QByteArrayView> espacios_;
  QString* capturado_ = nullptr;
  QByteArray* capturadoBytes_ = nullptr;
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
bool referencia(QStringView r, int& fila, int& columna);
bool referencia(const QByteArray& r, int& fila, int& columna) {
  // ASCII letters and up to nine digits read here; anything else as text.
  qsizetype i = 0;
  int c = 0;
  while (i < r.size() && ((r[i] >= 'A' && r[i] <= 'Z') || (r[i] >= 'a' && r[i] <= 'z'))) {
    c = c * 26 + ((r[i] & ~0x20) - 'A' + 1);
    if (c > kMaximoColumnas) break;
    ++i;
  }
  const qsizetype digitos = r.size() - i;
  if (i == 0 || c > kMaximoColumnas || digitos < 1 || digitos > 9 ||
      !std::all_of(r.begin() + i, r.end(), esDigito))
    return referencia(QString::fromUtf8(r), fila, columna);
  columna = c;
  fila = 0;
  for (; i < r.size(); ++i) fila = fila * 10 + (r[i] - '0');
  return fila >= 1 && fila <= kMaximoFilas;
}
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
  if (fila < 1 || fila > ultimaFila_ || inicioFila_.size() != size_t(ultimaFila_) + 2) return vacia;
  const quint64 k = clave(fila, columna);
  const auto desde = claves_.begin() + qsizetype(inicioFila_[size_t(fila)]);
  const auto hasta = claves_.begin() + qsizetype(inicioFila_[size_t(fila) + 1]);
  const auto c = std::lower_bound(desde, hasta, k);
  return c == hasta || *c != k ? vacia : celdas_[size_t(c - claves_.begin())];
}

void LectorPlanilla::poner(int fila, int columna, CeldaPlanilla c) {
  if (c.tipo == CeldaPlanilla::Tipo::Vacia) return;
  if (c.tipo == CeldaPlanilla::Tipo::Texto && c.texto.trimmed().isEmpty()) return;
  const quint64 k = clave(fila, columna);
  enOrden_ = enOrden_ && (claves_.empty() || k > claves_.back());
  claves_.push_back(k);
  celdas_.push_back(std::move(c));
  ultimaFila_ = std::max(ultimaFila_, fila);
}

void LectorPlanilla::vaciar() {
  claves_.clear();
  celdas_.clear();
  inicioFila_.clear();
  enOrden_ = true;
  ultimaFila_ = 0;
}

void LectorPlanilla::ordenar() {
  if (!enOrden_) {
    // Out of order or a place written twice: sorted by place, the last
    // cell written at a place standing.
    std::vector<size_t> orden(claves_.size());
    for (size_t i = 0; i < orden.size(); ++i) orden[i] = i;
    std::stable_sort(orden.begin(), orden.end(), [&](size_t a, size_t b) { return claves_[a] < claves_[b]; });
    std::vector<quint64> claves;
    std::vector<CeldaPlanilla> celdas;
    claves.reserve(orden.size());
    celdas.reserve(orden.size());
    for (size_t i = 0; i < orden.size(); ++i) {
      if (i + 1 < orden.size() && claves_[orden[i + 1]] == claves_[orden[i]]) continue;
      claves.push_back(claves_[orden[i]]);
      celdas.push_back(std::move(celdas_[orden[i]]));
    }
    claves_ = std::move(claves);
    celdas_ = std::move(celdas);
    enOrden_ = true;
  }
  // Where each row's cells begin, up to the one after the last row.
  inicioFila_.assign(size_t(ultimaFila_) + 2, 0);
  size_t k = 0;
  for (size_t f = 1; f < inicioFila_.size(); ++f) {
    while (k < claves_.size() && (claves_[k] >> 32) < f) ++k;
    inicioFila_[f] = k;
  }
}

bool LectorPlanilla::abrir(const QString& ruta) {
  vaciar();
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
  ordenar();
  return true;
}

bool LectorPlanilla::danada(const QString& parte, const QXmlStreamReader& x) {
  error_ = QStringLiteral("la parte %1 del libro está dañada: %2").arg(parte, x.errorString());
  vaciar();
  return false;
}

bool LectorPlanilla::excede(const QString& que) {
  error_ = que == u"filas"    ? QStringLiteral("la hoja tiene más de %1 filas").arg(kMaximoFilasLeidas)
           : que == u"celdas" ? QStringLiteral("la hoja tiene más de %1 celdas").arg(kMaximoCeldas)
                              : QStringLiteral("los textos del libro pasan de %1 MB").arg(kMaximoTexto * 2 / (1024 * 1024));
  vaciar();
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
  // Room for the cells at once: a cell takes a few dozen bytes of the XML.
  const size_t celdas = size_t(std::min<qint64>(hoja->size() / 32, kMaximoCeldas));
  claves_.reserve(celdas);
  celdas_.reserve(celdas);
  {
    EscanerXml escaner(*hoja);
    const bool leida = leerHoja(escaner, contexto);
    if (escaner.simple()) return leida;
  }
  vaciar();
  error_.clear();
  LectorQt x(*hoja);
  return leerHoja(x, contexto);
}

template <class Lector>
bool LectorPlanilla::leerHoja(Lector& x, const ContextoHoja& contexto) {
  qint64 texto = contexto.texto;
  int fila = 0, columna = 0;
  int filasLeidas = 0, celdasLeidas = 0;
  // The attributes and values as UTF-8, with the scanner the document's own
  // bytes: a cell's number is written from them without a copy.
  QByteArray r, tipo, estilo, valor;
  while (!x.atEnd()) {
    x.readNext();
    if (!x.isStartElement()) continue;
    if (x.nombreEs(QLatin1StringView("row"))) {
      if (++filasLeidas > kMaximoFilasLeidas) return excede(QStringLiteral("filas"));
      const int n = x.atributo(QLatin1StringView("r"), r) ? entero(r) : 0;
      fila = n > 0 ? n : fila + 1;
      columna = 0;
      continue;
    }
    if (!x.nombreEs(QLatin1StringView("c"))) continue;
    if (++celdasLeidas > kMaximoCeldas) return excede(QStringLiteral("celdas"));
    int f = fila, c = columna + 1;
    if (x.atributo(QLatin1StringView("r"), r) && !referencia(r, f, c)) {
      error_ = QStringLiteral("referencia de celda no válida: %1").arg(QString::fromUtf8(r));
      vaciar();
      return false;
    }
    if (f < 1 || f > kMaximoFilas || c < 1 || c > kMaximoColumnas) {
      error_ = QStringLiteral("la hoja excede el tamaño admitido");
      vaciar();
      return false;
    }
    columna = c;
    if (!x.atributo(QLatin1StringView("t"), tipo)) tipo.clear();
    const int s = x.atributo(QLatin1StringView("s"), estilo) ? entero(estilo) : 0;
    valor.clear();
    bool hayValor = false;
    QString enLinea;
    while (!x.atEnd()) {
      x.readNext();
      if (x.isStartElement() && x.nombreEs(QLatin1StringView("v"))) {
        valor = x.textoSinHijos();
        hayValor = true;
      } else if (x.isStartElement() && x.nombreEs(QLatin1StringView("is"))) {
        enLinea = textoDeElemento(x);
      } else if (x.isEndElement() && x.nombreEs(QLatin1StringView("c"))) {
        break;
      }
    }
    CeldaPlanilla celda;
    if (tipo == "s") {
      bool ok = false;
      const int i = entero(valor, &ok);
      // A reference to a text the workbook does not hold is damage, not an
      // empty cell.
      if (!hayValor || !ok || i < 0 || i >= contexto.compartidos.size()) {
        error_ = QStringLiteral("la celda %1%2 remite al texto compartido %3, que el libro no tiene")
                     .arg(letrasColumna(c))
                     .arg(f)
                     .arg(QString::fromUtf8(valor));
        vaciar();
        return false;
      }
      celda = celdaTexto(contexto.compartidos[i]);
    } else if (tipo == "inlineStr") {
      celda = celdaTexto(enLinea);
    } else if (tipo == "str" || tipo == "e" || tipo == "b") {
      celda = celdaTexto(QString::fromUtf8(valor));
    } else if (tipo == "d") {
      celda = celdaFecha(QDate::fromString(QString::fromUtf8(valor).left(10), Qt::ISODate));
    } else if (hayValor) {
      const std::vector<bool>& fechas = contexto.estiloFecha;
      const bool enFecha = s >= 0 && size_t(s) < fechas.size() && fechas[size_t(s)];
      int dia = 0;
      if (!enFecha && decimalDirecto(valor, celda.texto)) {
        celda.tipo = CeldaPlanilla::Tipo::Numero;
      } else if (enFecha && enteroEscrito(valor, dia)) {
        // A date written as a whole number of days (an integer is its own floor).
        celda = celdaFecha(contexto.origenFechas.addDays(dia));
      } else {
        bool ok = false;
        const QString v = QString::fromUtf8(valor);
        const double d = v.toDouble(&ok);
        if (!ok) celda = celdaTexto(v);
        else if (enFecha && std::isfinite(d))
          celda = celdaFecha(contexto.origenFechas.addDays(qint64(std::floor(d))));
        else
          celda = celdaNumero(d);
      }
    }
    texto += celda.texto.size() + 16;
    if (texto > kMaximoTexto) return excede(QStringLiteral("textos"));
    poner(f, c, std::move(celda));
  }
  if (x.hasError()) {
    // Nothing of a damaged sheet is kept, as with any other refusal.
    error_ = QStringLiteral("la hoja está dañada: %1").arg(x.errorString());
    vaciar();
    return false;
  }
  ordenar();
  return true;
}

}  // namespace plataforma
