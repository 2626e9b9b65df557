#include "treasury/banks/PlanillaConciliacion.h"

#include "platform/Conexion.h"
#include "platform/Decimal.h"
#include "platform/Interaccion.h"
#include "platform/LectorPlanilla.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "treasury/banks/NombresBancos.h"


using Bancos::Q;
using plataforma::CeldaPlanilla;

namespace PlanillaConciliacion {

namespace {

enum class Tipo { Fecha, Entero, Texto, Importe };

struct Columna {
  const char* nombre;
  Tipo tipo;
  bool nula;  // an empty cell is NULL (else the row is refused)
};

// Columns A to E of each kind, in the table's order after usuario.
constexpr Columna kLibro[5] = {{"fecha", Tipo::Fecha, false},
                               {"comprob_nro", Tipo::Entero, false},
                               {"descripcion", Tipo::Texto, true},
                               {"debe", Tipo::Importe, true},
                               {"haber", Tipo::Importe, true}};
constexpr Columna kResumen[5] = {{"comprob_nro", Tipo::Entero, false},
                                 {"fecha", Tipo::Fecha, false},
                                 {"cod_mov", Tipo::Entero, false},
                                 {"debito", Tipo::Importe, true},
                                 {"credito", Tipo::Importe, true}};

// A value as a CSV field of COPY: NULL unquoted and empty, any other quoted.
void Campo(QByteArray& csv, const QString& v) {
  csv += '"';
  csv += v.toUtf8().replace('"', "\"\"");
  csv += '"';
}

// A value known to be ASCII digits, signs and points, quoted: no quote to
// double, no conversion.
void CampoAscii(QByteArray& csv, QStringView v) {
  const qsizetype n = csv.size();
  csv.resize(n + v.size() + 2);
  char* d = csv.data() + n;
  *d++ = '"';
  for (QChar c : v) *d++ = char(c.unicode());
  *d = '"';
}

// The date as ISO text (QDate::toString(Qt::ISODate): empty outside years 1
// to 9999), quoted.
void CampoFecha(QByteArray& csv, const QDate& d) {
  int anio = 0, mes = 0, dia = 0;
  d.getDate(&anio, &mes, &dia);
  if (!d.isValid() || anio < 1 || anio > 9999) return Campo(csv, d.toString(Qt::ISODate));
  const char t[12] = {'"', char('0' + anio / 1000), char('0' + anio / 100 % 10), char('0' + anio / 10 % 10),
                      char('0' + anio % 10), '-', char('0' + mes / 10), char('0' + mes % 10), '-',
                      char('0' + dia / 10), char('0' + dia % 10), '"'};
  csv.append(t, 12);
}

bool Digitos(QStringView t, qsizetype desde, qsizetype hasta) {
  for (qsizetype i = desde; i < hasta; ++i)
    if (t[i] < u'0' || t[i] > u'9') return false;
  return true;
}

// "-?[0-9]{1,max}(\.d+)?", d the digit the decimals must be ('0') or any
// digit (0): where the whole part ends, or -1 when it is not one.
qsizetype Numero(QStringView t, int max, char16_t decimal) {
  const qsizetype desde = t.startsWith(u'-') ? 1 : 0;
  const qsizetype punto = t.indexOf(u'.');
  const qsizetype fin = punto < 0 ? t.size() : punto;
  if (fin - desde < 1 || fin - desde > max || !Digitos(t, desde, fin)) return -1;
  if (punto >= 0) {
    if (punto + 1 == t.size()) return -1;
    for (qsizetype i = punto + 1; i < t.size(); ++i)
      if (decimal ? t[i] != decimal : (t[i] < u'0' || t[i] > u'9')) return -1;
  }
  return fin;
}

// The cell as the column stores it, appended to `csv` as a COPY field
// (NULL as nothing), or why it cannot be (in `motivo`).
void Convertir(const CeldaPlanilla& c, const Columna& col, QByteArray& csv, QString& motivo) {
  // A date cell in a date column, as most are: no text made for it.
  if (c.tipo == CeldaPlanilla::Tipo::Fecha && col.tipo == Tipo::Fecha) return CampoFecha(csv, c.fecha);
  const QString texto = c.tipo == CeldaPlanilla::Tipo::Fecha ? c.comoTexto() : c.texto.trimmed();
  if (texto.isEmpty()) {
    if (!col.nula) motivo = QStringLiteral("está vacía");
    return;
  }
  switch (col.tipo) {
    case Tipo::Texto:
      if (texto.size() > 200) motivo = QStringLiteral("tiene más de 200 caracteres");
      return Campo(csv, texto);
    case Tipo::Fecha: {
      QDate d = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
      if (!d.isValid()) d = QDate::fromString(texto, QStringLiteral("d/M/yyyy"));
      if (!d.isValid()) {
        motivo = QStringLiteral("\"%1\" no es una fecha").arg(texto);
        return;
      }
      return CampoFecha(csv, d);
    }
    case Tipo::Entero: {
      // Whole, or with zeros after the point, which are dropped.
      const qsizetype fin = Numero(texto, 15, u'0');
      if (fin < 0) {
        motivo = QStringLiteral("\"%1\" no es un número entero").arg(texto);
        return;
      }
      return CampoAscii(csv, QStringView(texto).first(fin));
    }
    case Tipo::Importe: {
      QString t = texto;
      if (c.tipo != CeldaPlanilla::Tipo::Numero && t.count(',') == 1 && !t.contains('.')) t.replace(',', '.');
      if (Numero(t, 13, 0) < 0) {
        motivo = QStringLiteral("\"%1\" no es un importe").arg(texto);
        return;
      }
      return CampoAscii(csv, t);
    }
  }
}

// What the loop reads as the sheet's end: column A shows nothing.
bool Vacia(const CeldaPlanilla& c) {
  return c.tipo == CeldaPlanilla::Tipo::Vacia || (c.tipo != CeldaPlanilla::Tipo::Fecha && c.texto.trimmed().isEmpty());
}

}  // namespace

QString Tabla(Destino d) {
  return d == Destino::LibroBanco ? Q("QMB_TMP_LIBRO_BANCO_IMP") : Q("QMB_TMP_RES_BANCO_IMP");
}

Resultado Importar(const QString& ruta, Destino d) {
  Resultado r;
  plataforma::CursorEspera espera;
  plataforma::LectorPlanilla hoja;
  if (!hoja.abrir(ruta)) {
    r.error = QStringLiteral("No se pudo leer el archivo %1: %2").arg(ruta, hoja.error());
    return r;
  }
  const Columna* columnas = d == Destino::LibroBanco ? kLibro : kResumen;
  const QByteArray usuario = QByteArray::number(CodUsuario);
  QByteArray csv;
  csv.reserve(qsizetype(hoja.ultimaFila()) * 64);
  for (int fila = 3; !Vacia(hoja.celda(fila, 1)); ++fila) {
    csv += usuario;
    for (int k = 0; k < 5; ++k) {
      QString motivo;
      csv += ',';
      Convertir(hoja.celda(fila, k + 1), columnas[k], csv, motivo);
      if (!motivo.isEmpty()) {
        r.filaError = fila;
        r.error = QStringLiteral("La importación finalizó con errores. Verifique la linea %1 del archivo XLS: la celda %2 %3.")
                      .arg(QString::number(fila), plataforma::LectorPlanilla::letrasColumna(k + 1) + QString::number(fila),
                           motivo);
        return r;
      }
    }
    csv += '\n';
    ++r.filas;
  }
  if (r.filas == 0) {
    r.error = QStringLiteral("El archivo no tiene datos a partir de la fila 3.");
    return r;
  }
  QStringList nombres{QStringLiteral("usuario")};
  for (int k = 0; k < 5; ++k) nombres << QString::fromLatin1(columnas[k].nombre);
  // The rows travel by COPY into a table of the session (row security
  // takes no COPY), then into the user's rows, which replace only his own:
  // other users' imports stay.
  auto& c = *ConexionPrincipal;
  const QString temporal = d == Destino::LibroBanco ? QStringLiteral("qb_planilla_libro_banco")
                                                    : QStringLiteral("qb_planilla_resumen_banco");
  const bool ok =
      c.ejecutar(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS %1 (LIKE %2) ON COMMIT DELETE ROWS; DELETE FROM pg_temp.%1")
                     .arg(temporal, Tabla(d))) &&
      c.copiarDesdeCliente(
          QStringLiteral("COPY pg_temp.%1 (%2) FROM STDIN WITH (FORMAT csv)").arg(temporal, nombres.join(',')), csv) &&
      c.ejecutar(QStringLiteral("DELETE FROM %1 WHERE usuario = %2; INSERT INTO %1 (%3) SELECT %3 FROM pg_temp.%4")
                     .arg(Tabla(d))
                     .arg(CodUsuario)
                     .arg(nombres.join(','), temporal));
  if (!ok) {
    r.error = QStringLiteral("La importación finalizó con errores: ") + c.ultimoError().mensaje;
    return r;
  }
  r.ok = true;
  return r;
}

}  // namespace PlanillaConciliacion
