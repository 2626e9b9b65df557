/*
 * Calls the database routines that import a statement file and turns their result codes into
 * messages for the clerk. Each call goes through Llamar, which binds the values and packs the
 * answer into a Resultado; failures come back as codes. The user's number, taken from the global
 * CodUsuario, tells his work rows from those of others. PuntoImportacion brackets the calls with a
 * savepoint, and no COMMIT is issued here, so the surrounding transaction remains the caller's to
 * end.
 */
#include "treasury/banks/ImportacionExtractos.h"

#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Globales.h"
#include "treasury/banks/NombresBancos.h"

#include <QStringList>

using Bancos::Q;

namespace ImportacionExtractos {

namespace {

// SAVEPOINT, ROLLBACK TO and RELEASE below must all use this same name.
const QString kPunto = QStringLiteral("IMPORTAR_EXTRACTO");
// Shared by the default case and by the codes that have no text of their own in one of the two
// columns.
const QString kMensajeGeneral = QStringLiteral("Ha ocurrido un error en el agregado de los item´s");

// The routine's first output is the code and the second its text. QStringList::value gives an
// empty string for a missing position, so a single output just leaves texto empty. When the call
// itself fails both stay empty and exito() is false.
Resultado Llamar(const QString& llamada, const std::vector<plataforma::Parametro>& valores) {
  Resultado r;
  QStringList salidas;
  r.llamada = FyG_Nalvo::EjecutarSQLSTPValores(llamada, valores, salidas);
  if (r.llamada) {
    r.codigo = salidas.value(0).trimmed();
    r.texto = salidas.value(1).trimmed();
  }
  return r;
}

}  // namespace

std::optional<QString> CodigoImportacion() {
  plataforma::Recordset rs;
  FyG_Nalvo::CargarRecordset(rs, QStringLiteral(" SELECT COD_CABECERA,COD_DETALLE,COD_PIE, ST_CARGA FROM %1"
                                                " WHERE codigo = 'EXTRACTO'")
                                     .arg(Q("QMB_ORDENES_BANCARIAS_CONFIG")));
  // The row count is tested first, so no field is read from an empty result. A null or blank code
  // counts as not configured.
  if (rs.RecordCount() == 0 || rs.campo(0).esNulo() || rs.campo(0).texto().trimmed().isEmpty()) return std::nullopt;
  return rs.campo(0).texto().trimmed().toUpper();
}

// Only the last point counts: "banco.marzo.txt" gives "TXT". Both "extracto" and "extracto." give
// an empty string.
QString getExtension(const QString& archivo) {
  const int punto = archivo.lastIndexOf('.');
  return punto < 0 ? QString() : archivo.mid(punto + 1).toUpper();
}

// The table name becomes part of the SQL text, so it must be a name fixed in the code and not
// something typed in.
long long FilasDelUsuario(const char* tabla) {
  return Func_NalvoGeneral::ObtenerValorSQL(
             QStringLiteral(" SELECT count(1) FROM %1 WHERE USUARIO = %2").arg(Q(tabla), QString::number(CodUsuario)),
             plataforma::Valor(QStringLiteral("0")))
      .entero(0);
}

Resultado SepararRegistros() {
  return Llamar(Q("QMB_IMPORTAEXTRACTO_ATMP") + QStringLiteral("(?, ?)"), {QString::number(CodUsuario), QString()});
}

Resultado ConvertirDescripciones(const QString& extension) {
  return Llamar(Q("QMB_IMPORTAR_EXTRACTO_BANC_BIP") + QStringLiteral("(?, ?, ?)"),
                {QString::number(CodUsuario), extension, QStringLiteral("UNO")});
}

// Both routines take the same nine values in the same order, so only the name changes; a new
// parameter must be added to both. The fiscal year comes from the global EjercicioActual, not from
// d. Dates travel as text, 5 March 2024 as "2024-03-05", and an invalid date as an empty string.
Resultado AgregarAlResumen(bool desdeRegistros, const DatosResumen& d) {
  const auto fecha = [](const QDate& f) { return f.toString(QStringLiteral("yyyy-MM-dd")); };
  return Llamar(Q(desdeRegistros ? "QMB_IMPORTAR_EXTRACTO_BANC_BP" : "QMB_IMPORTAR_EXTRACTO_BANC") +
                    QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {QString::number(CodUsuario), QString::number(EjercicioActual), QString::number(d.numero),
                 d.cuenta.trimmed(), fecha(d.desde), fecha(d.hasta), d.saldoAnterior.aTexto(2), QString(), QString()});
}

// The two families of routines number their errors differently: a movement type without voucher
// type is code 7 in the first column and code 4 in the second. Codes 2 and 10 to 14 read the same
// in both. Success has no case and would get the general error text, so test exito() before asking
// for a message.
QString MensajeResultado(int codigo, const QString& texto, bool primeraColumna) {
  switch (codigo) {
    case 2:
      return QStringLiteral("Verifique el rango de fechas del extracto bancario");
    case 3:
      return QStringLiteral("No existe la descripción en Tipos de Movimientos Bancarios. ") +
             (primeraColumna ? QStringLiteral("Abreviatura Bancaria: ") : QStringLiteral("Abreviatura: ")) + texto;
    case 4:
      return primeraColumna ? kMensajeGeneral
                            : QStringLiteral("El Tipo de Movimiento Bancario ") + texto +
                                  QStringLiteral(" no tiene tipo de Comprobante.");
    case 5:
      return primeraColumna ? QStringLiteral("La Cuenta Bancaria no coincide con la cuenta informada en el archivo.")
                            : QStringLiteral("La Cuenta contable no existe en el ejercicio.");
    case 6:
      return primeraColumna ? QStringLiteral("La Sucursal de la cuenta no coincide con la sucursal informada en el archivo.")
                            : kMensajeGeneral;
    case 7:
      return primeraColumna ? QStringLiteral("El Tipo de Movimiento Bancario ") + texto +
                                  QStringLiteral(" no tiene tipo de Comprobante")
                            : kMensajeGeneral;
    case 10:
      return QStringLiteral("No se pudo insertar en QMB_RESUMENES_BANCARIOS.");
    case 11:
      return QStringLiteral("No se puede obtener el Nro. de Cheque.");
    case 12:
      // A line whose amounts do not fit its voucher type: which one.
      return QStringLiteral("El item ") + texto +
             QStringLiteral(" del archivo no tiene un único importe del lado de su tipo de comprobante.");
    case 13:
      return QStringLiteral("No se pudo insertar en QMB_RESUMENES_BANCARIOS_MOV.");
    case 14:
      // More lines than a statement numbers.
      return QStringLiteral("El extracto bancario tendría ") + texto +
             QStringLiteral(" líneas; un extracto admite hasta 32767. No se agregó ninguna.");
    default:
      return kMensajeGeneral;
  }
}

// These codes have their own numbering: 2 is a wrong line length here but a wrong date range in
// MensajeResultado, so the two functions cannot be swapped.
QString MensajeRegistros(int codigo) {
  switch (codigo) {
    case 2:
      return QStringLiteral("Alguna línea del archivo no tiene la longitud esperada.");
    case 3:
      return QStringLiteral("El número de líneas de Registros Detalle no coincide con el informado en el Registro "
                            "final del archivo.");
    default:
      return QStringLiteral("Hubo errores en el prodedimiento QMB_IMPORTAEXTRACTO_ATMP.");
  }
}

// If the savepoint could not be taken, tomado_ stays false and Deshacer and Confirmar do nothing,
// so the caller should check tomado() before importing.
PuntoImportacion::PuntoImportacion() { tomado_ = FyG_Nalvo::EjecutarSQL(QStringLiteral("SAVEPOINT ") + kPunto); }

// Covers early returns and exceptions; after Confirmar or Deshacer the flag is already false and
// nothing runs.
PuntoImportacion::~PuntoImportacion() { Deshacer(); }

void PuntoImportacion::Deshacer() {
  if (!tomado_) return;
  // Cleared before the statements run, so the destructor does not try again if the rollback fails.
  tomado_ = false;
  FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK TO SAVEPOINT ") + kPunto);
  // ROLLBACK TO undoes the work but keeps the savepoint itself, so it is released afterwards. The
  // order matters: after a failed statement the transaction accepts RELEASE only once it has been
  // rolled back.
  FyG_Nalvo::EjecutarSQL(QStringLiteral("RELEASE SAVEPOINT ") + kPunto, false);
}

// Releasing keeps the imported rows in the surrounding transaction without committing them; a
// later ROLLBACK there still removes them.
void PuntoImportacion::Confirmar() {
  if (!tomado_) return;
  tomado_ = false;
  FyG_Nalvo::EjecutarSQL(QStringLiteral("RELEASE SAVEPOINT ") + kPunto, false);
}

}  // namespace ImportacionExtractos
