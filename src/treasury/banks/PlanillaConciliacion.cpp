#include "treasury/banks/PlanillaConciliacion.h"

#include "platform/Conexion.h"
#include "platform/Decimal.h"
#include "platform/Interaccion.h"
#include "platform/LectorPlanilla.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "treasury/banks/NombresBancos.h"

#include <QRegularExpression>
#include <optional>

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

// The cell as the column stores it, or why it cannot be.
std::optional<QString> Convertir(const CeldaPlanilla& c, const Columna& col, QString& motivo) {
  const QString texto = c.comoTexto().trimmed();
  if (texto.isEmpty()) {
    if (!col.nula) motivo = QStringLiteral("está vacía");
    return std::nullopt;
  }
  switch (col.tipo) {
    case Tipo::Texto:
      if (texto.size() > 200) motivo = QStringLiteral("tiene más de 200 caracteres");
      return texto;
    case Tipo::Fecha: {
      QDate d = c.tipo == CeldaPlanilla::Tipo::Fecha ? c.fecha : QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
      if (!d.isValid()) d = QDate::fromString(texto, QStringLiteral("d/M/yyyy"));
      if (!d.isValid()) {
        motivo = QStringLiteral("\"%1\" no es una fecha").arg(texto);
        return std::nullopt;
      }
      return d.toString(Qt::ISODate);
    }
    case Tipo::Entero: {
      static const QRegularExpression entero(QStringLiteral("^-?[0-9]{1,15}(\\.0+)?$"));
      if (!entero.match(texto).hasMatch()) {
        motivo = QStringLiteral("\"%1\" no es un número entero").arg(texto);
        return std::nullopt;
      }
      return texto.section('.', 0, 0);
    }
    case Tipo::Importe: {
      QString t = texto;
      if (c.tipo != CeldaPlanilla::Tipo::Numero && t.count(',') == 1 && !t.contains('.')) t.replace(',', '.');
      static const QRegularExpression importe(QStringLiteral("^-?[0-9]{1,13}(\\.[0-9]+)?$"));
      if (!importe.match(t).hasMatch()) {
        motivo = QStringLiteral("\"%1\" no es un importe").arg(texto);
        return std::nullopt;
      }
      return t;
    }
  }
  return std::nullopt;
}

// A value as a CSV field of COPY: NULL unquoted and empty, any other quoted.
void Campo(QByteArray& csv, const std::optional<QString>& v) {
  if (!v) return;
  csv += '"';
  csv += v->toUtf8().replace('"', "\"\"");
  csv += '"';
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
  for (int fila = 3; !hoja.texto(fila, 1).trimmed().isEmpty(); ++fila) {
    csv += usuario;
    for (int k = 0; k < 5; ++k) {
      QString motivo;
      const std::optional<QString> v = Convertir(hoja.celda(fila, k + 1), columnas[k], motivo);
      if (!motivo.isEmpty()) {
        r.filaError = fila;
        r.error = QStringLiteral("La importación finalizó con errores. Verifique la linea %1 del archivo XLS: la celda %2 %3.")
                      .arg(QString::number(fila), plataforma::LectorPlanilla::letrasColumna(k + 1) + QString::number(fila),
                           motivo);
        return r;
      }
      csv += ',';
      Campo(csv, v);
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
