/*
 * Keeps a cursor, fila_, over a shared query result and answers ADO-style questions about it.
 * Moves and searches change only fila_, and the field readers fetch the text at that row and wrap
 * it in a Valor, which converts it on request. Rows are asked for through hayFila, so a result
 * read by parts grows only as far as needed, while RecordCount, MoveLast and a backward Find need
 * the total. The connection is borrowed, and must still exist when Requery runs.
 */
#include "platform/Recordset.h"

#include <QRegularExpression>

namespace plataforma {

namespace {
// Server type OIDs (pg_type) that decide the ADO-style codes.
constexpr unsigned kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kText = 25,
                   kOid = 26, kFloat4 = 700, kFloat8 = 701, kBpchar = 1042, kVarchar = 1043,
                   kDate = 1082, kTimestamp = 1114, kTimestamptz = 1184, kNumeric = 1700;
}

long long Valor::entero(long long porDefecto) const {
  if (nulo_) return porDefecto;
  bool ok = false;
  long long v = texto_.trimmed().toLongLong(&ok);
  if (ok) return v;
  // Text that is not a plain integer, such as "12.00", gets a second chance as a decimal and gives
  // its integer part, 12.
  auto d = Decimal::desdeTexto(texto_);
  return d ? d->parteEntera() : porDefecto;
}

Decimal Valor::decimal() const { return nulo_ ? Decimal() : Decimal::desdeTextoOCero(texto_); }

QDate Valor::fecha() const {
  if (nulo_) return {};
  // The first ten characters of "2024-03-05 14:30:00" are the ISO date; this relies on the
  // session's DateStyle=ISO.
  return QDate::fromString(texto_.left(10), Qt::ISODate);
}

QDateTime Valor::fechaHora() const {
  if (nulo_) return {};
  // Nineteen characters end at the seconds, so fractions and a zone offset are dropped. A value
  // with only a date fails this format and becomes midnight of that day below.
  QDateTime t = QDateTime::fromString(texto_.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  if (!t.isValid()) t = QDateTime(fecha(), QTime(0, 0));
  return t;
}

bool Recordset::abrir(Conexion& conexion, const QString& sql) {
  cerrar();
  // Connection and SQL are remembered before the query runs, so Requery can try again after a
  // failure.
  conexion_ = &conexion;
  sql_ = sql;
  std::shared_ptr<ResultadoSQL> r;
  if (!(porPartes_ ? conexion.abrirPorPartes(sql, &r) : conexion.ejecutar(sql, &r)) || !r) return false;
  res_ = std::move(r);
  fila_ = 0;
  return true;
}

void Recordset::adoptar(std::shared_ptr<ResultadoSQL> resultado, Conexion* conexion, const QString& sql) {
  res_ = std::move(resultado);
  conexion_ = conexion;
  sql_ = sql;
  fila_ = 0;
}

void Recordset::cerrar() {
  res_.reset();
  fila_ = 0;
}

int Recordset::RecordCount() const { return res_ ? res_->filas() : 0; }
bool Recordset::HayFilas() const { return res_ && res_->hayFila(0); }
bool Recordset::ExistePosicion(int p) const { return res_ && p >= 1 && res_->hayFila(p - 1); }
int Recordset::FilasLeidas() const { return res_ ? res_->filasLeidas() : 0; }
bool Recordset::Completo() const { return !res_ || res_->completo(); }
bool Recordset::Bof() const { return !res_ || fila_ < 0 || !HayFilas(); }
// With no rows and fila_ at 0, both Bof and Eof are true.
bool Recordset::Eof() const { return !res_ || (fila_ >= 0 && !res_->hayFila(fila_)); }
int Recordset::AbsolutePosition() const { return (Bof() || Eof()) ? 0 : fila_ + 1; }
void Recordset::setAbsolutePosition(int p) {
  if (p >= 1 && res_ && res_->hayFila(p - 1)) fila_ = p - 1;
}
void Recordset::MoveFirst() { fila_ = 0; }
void Recordset::MoveNext() {
  // From BOF (-1) the max tests row 0 and the step lands there. At EOF neither branch applies, so
  // fila_ never runs beyond one past the last row.
  if (res_ && res_->hayFila(std::max(fila_, 0))) ++fila_;
  else if (fila_ < 0) ++fila_;
}
void Recordset::MovePrevious() {
  if (fila_ >= 0) --fila_;
}
void Recordset::MoveLast() { fila_ = RecordCount() > 0 ? RecordCount() - 1 : 0; }

bool Recordset::Requery() {
  if (!conexion_) return false;
  const int pos = fila_;
  std::shared_ptr<ResultadoSQL> r;
  if (!(porPartes_ ? conexion_->abrirPorPartes(sql_, &r) : conexion_->ejecutar(sql_, &r)) || !r) {
    // A failed rerun leaves the recordset closed instead of showing the old rows.
    res_.reset();
    return false;
  }
  res_ = std::move(r);
  // If the old row no longer exists, or the position was BOF, the first row becomes current.
  fila_ = (pos >= 0 && res_->hayFila(pos)) ? pos : 0;
  return true;
}

bool Recordset::Find(const QString& criterio, bool haciaAtras) {
  // Two-character operators come before ">" and "<" in the alternation; otherwise "<>" would match
  // as "<" and leave ">" in the literal.
  static const QRegularExpression re(
      QStringLiteral("^\\s*\\[?(\\w+)\\]?\\s*(=|<>|>=|<=|>|<|\\blike\\b)\\s*(.*?)\\s*$"),
      QRegularExpression::CaseInsensitiveOption);
  auto m = re.match(criterio);
  if (!m.hasMatch() || !res_) return false;
  const int c = res_->indiceColumna(m.captured(1));
  if (c < 0) return false;
  const QString op = m.captured(2).toLower();
  QString lit = m.captured(3);
  const bool texto = lit.startsWith('\'') || lit.startsWith('#');
  // Drops the enclosing marks and undoubles apostrophes: 'O''Brien' becomes O'Brien.
  if (texto) lit = lit.mid(1, lit.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
  QRegularExpression patron;
  if (op == "like") {
    // Escaping turns % into \% and * into \*, hence the backslashes searched for next, but leaves
    // _ alone. So AB%_ ends as AB.*. and must match the whole value.
    QString p = QRegularExpression::escape(lit);
    p.replace(QStringLiteral("\\%"), QStringLiteral(".*")).replace(QStringLiteral("\\*"), QStringLiteral(".*"))
        .replace(QStringLiteral("_"), QStringLiteral("."));
    patron = QRegularExpression(QRegularExpression::anchoredPattern(p), QRegularExpression::CaseInsensitiveOption);
  }
  auto cumple = [&](int f) {
    // A NULL field meets no criterion, not even "<>".
    if (res_->esNulo(f, c)) return false;
    const QString v = res_->texto(f, c);
    if (op == "like") return patron.match(v).hasMatch();
    int cmp;
    auto a = Decimal::desdeTexto(v), b = Decimal::desdeTexto(lit);
    // Numbers compare by value only when the literal is unquoted and both sides parse: 10 is above
    // 9, whereas as text "10" sorts before "9".
    if (!texto && a && b)
      cmp = *a < *b ? -1 : (*a == *b ? 0 : 1);
    else
      cmp = QString::compare(v, lit, Qt::CaseInsensitive);
    if (op == "=") return cmp == 0;
    if (op == "<>") return cmp != 0;
    if (op == ">") return cmp > 0;
    if (op == "<") return cmp < 0;
    if (op == ">=") return cmp >= 0;
    return cmp <= 0;
  };
  if (haciaAtras) {
    // The current row is tested too, so a caller looking for the next match must move first. From
    // EOF the min starts the search at the last row.
    for (int f = std::min(fila_, RecordCount() - 1); f >= 0; --f)
      if (cumple(f)) return fila_ = f, true;
    fila_ = -1;
  } else {
    // Forward, rows are read only as far as the search goes.
    int f = std::max(fila_, 0);
    for (; res_->hayFila(f); ++f)
      if (cumple(f)) return fila_ = f, true;
    fila_ = f;
  }
  return false;
}

int Recordset::cantidadCampos() const { return res_ ? res_->columnas() : 0; }
QString Recordset::nombreCampo(int c) const { return res_ ? res_->nombreColumna(c) : QString(); }
int Recordset::indiceCampo(const QString& nombre) const { return res_ ? res_->indiceColumna(nombre) : -1; }

int Recordset::tipoCampo(int c) const {
  if (!res_) return 0;
  switch (res_->tipoPG(c)) {
    // The server stores the modifier of numeric(p,s) as (p << 16 | s) + 4, and -1 when none was
    // declared, so 4 or more means a declared precision.
    case kNumeric: return res_->modificadorPG(c) >= 4 ? adNumeric : adDecimalVariable;
    case kInt2: case kInt4: case kInt8: case kOid: case kFloat4: case kFloat8: return adNumeric;
    case kDate: case kTimestamp: case kTimestamptz: return adDate;
    case kBytea: return adBinary;
    case kBool: return adBoolean;
    case kText: case kVarchar: case kBpchar: default: return adVarChar;
  }
}

int Recordset::tamanoCampo(int c) const {
  if (!res_) return 0;
  const unsigned t = res_->tipoPG(c);
  const int mod = res_->modificadorPG(c);
  // For varchar(40) the modifier is 44, and the 4 of overhead is taken off.
  if ((t == kVarchar || t == kBpchar) && mod >= 4) return mod - 4;
  if (t == kInt2) return 2;
  if (t == kInt4) return 4;
  if (t == kInt8) return 8;
  if (t == kNumeric) return 19;
  if (t == kDate || t == kTimestamp || t == kTimestamptz) return 16;
  return 0;
}

int Recordset::precisionCampo(int c) const {
  if (!res_) return 0;
  switch (res_->tipoPG(c)) {
    case kNumeric: {
      const int mod = res_->modificadorPG(c);
      // For numeric(12,2) the modifier is 786438; less 4 and shifted right by 16 it gives 12, and
      // escalaCampo gets 2 from the low 16 bits.
      return mod >= 4 ? ((mod - 4) >> 16) & 0xffff : 38;
    }
    case kInt2: return 5;
    case kInt4: return 10;
    case kInt8: return 19;
    default: return 0;
  }
}

int Recordset::escalaCampo(int c) const {
  if (!res_ || res_->tipoPG(c) != kNumeric) return 0;
  const int mod = res_->modificadorPG(c);
  return mod >= 4 ? (mod - 4) & 0xffff : 0;
}

Valor Recordset::valor(int f, int c) const {
  // The order matters: esNulo is asked only once the row and column are known to exist. A position
  // outside the result reads as NULL, which also covers BOF, EOF and the -1 of an unknown field
  // name.
  if (!res_ || f < 0 || !res_->hayFila(f) || c < 0 || c >= res_->columnas() || res_->esNulo(f, c))
    return {};
  return Valor(res_->texto(f, c));
}

Valor Recordset::campo(int c) const { return valor(fila_, c); }
Valor Recordset::campo(const QString& nombre) const { return valor(fila_, indiceCampo(nombre)); }

}  // namespace plataforma
