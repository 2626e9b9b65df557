#pragma once
// What the transfer-order batch window decides without a screen: the checks
// before a generation, the generator of each bank export code and its call,
// the read-back of the run's rows (the payee-account check and the copy to
// the user's print rows), the file name the bank expects and the
// parameters of the export. Everything runs on the main connection, inside
// the generation's open transaction: nothing here commits or rolls back.

#include <QDate>
#include <QString>
#include <QVariantList>
#include <optional>
#include <vector>

namespace GeneracionOTB {

// A message of the checks, with its title.
struct Aviso {
  QString texto;
  QString titulo;
  bool operator==(const Aviso&) const = default;
};

// What the window holds when "Generar OTB" is pressed.
struct DatosGeneracion {
  int ejercicio = 0;
  std::optional<QDate> emision;
  std::optional<QDate> ejecucion;
  std::optional<QDate> desde;  // payment period (OB_BEC, OB_BSF)
  std::optional<QDate> hasta;
  QString cuenta;     // the paying account of the chart
  QString cuentaBan;  // its bank account number
  QString codigo;     // the bank export code
  QString nroEnvio;   // dispatch number (OB_BEC)
  bool cuentaTildada = false;
};

// The checks 1 to 7 before a generation, each failing one's message in
// order (the date checks all speak; an OB_BEC check stops at its first
// failure). Empty when the data may go on to the registry's checks.
std::vector<Aviso> ValidarDatos(const DatosGeneracion& d, const QDate& hoy);

enum class TipoGenerador { Ninguno, V2, V2_BP, V3, BSF, Cargador };

// The generator of an export code and the view its rows are read back from
// (with the condition on origen_tipo for OBBPJ).
struct Generador {
  TipoGenerador tipo = TipoGenerador::Ninguno;
  QString procedimiento;  // empty for a loader: named by st_carga
  QString vista;
  bool porOrigen = false;
};
Generador GeneradorDeCodigo(const QString& codigo);

inline const QString kObjetoInvalido = QStringLiteral("OBJETO_INVALIDO");
// The registered loader that the code's st_carga names, as the catalogue
// writes it; kObjetoInvalido when it names none.
QString ProcedimientoDeCarga(const QString& codigo);

// The year's highest batch number before the run (0 without batches),
// read under the year's numbering lock, which this takes for the open
// transaction: another clerk's batch committed while this one waited is
// below it, and none can come above it but the run's own until the run
// ends. Nullopt when the lock stayed busy (kNumeracionOcupada) or the read
// failed (the execution layer has shown why).
std::optional<long long> NroOTBAnterior(int ejercicio, bool* ocupada = nullptr);
inline const QString kNumeracionOcupada = QString::fromUtf8(
    "Otro usuario está generando Ordenes de Transferencia del ejercicio. Intente nuevamente en unos minutos.");

// Calls the code's generator (a loader by `cargador`), every value bound.
// False when the call itself failed (the execution layer has shown why);
// otherwise `resultado` holds its answer, "N" for success.
bool LlamarGenerador(const Generador& g, const QString& cargador, const DatosGeneracion& d, QString& resultado);

// The first row of the run, in read order, whose payee account number the
// format check (QMB_CUENTA_CBE_VALIDA) refuses.
struct CuentaRechazada {
  QString beneficiario;
  QString nombre;
  QString cuenta;
  QString banco;
};
std::optional<CuentaRechazada> PrimeraCuentaRechazada(const Generador& g, int ejercicio, long long anterior,
                                                      const QString& codigo);
QString MensajeCuentaRechazada(const CuentaRechazada& c);

// The run's rows into this user's print rows (TMP_QMB_OTB_RPT), server
// side, after the user's earlier rows are emptied. The number of rows, or
// -1 when a statement failed (shown by the execution layer).
long long CopiarAlListado(const Generador& g, int ejercicio, long long anterior, const QString& codigo);

// The highest batch number of the year among this user's print rows;
// empty without rows.
QString UltimoNroOTB(int ejercicio);

// The file name proposed for the code's bank file; nullopt for a code the
// export does not know (nothing is exported), an empty text for OB_BP (the
// dialog's own proposal stands).
std::optional<QString> NombreArchivoPropuesto(const QString& codigo, const QString& nroOtb, const QString& cuenta,
                                              const QDate& hoy);
QString NombreArchivoCabecera(const QString& cuenta);
QString NombreArchivoBSF(const QDate& hoy, const QString& nroOtb);
// The batch number as "000000##": six digits always, two more when present.
QString NumeroLoteBLR(const QString& nroOtb);

// The parameters handed to the export: batch, "I" and year; for OB_BEC and
// OB_BSF also the payment period and two empty texts.
QVariantList ParametrosExportacion(const QString& codigo, const QString& nroOtb, int ejercicio,
                                   const std::optional<QDate>& desde, const std::optional<QDate>& hasta);

}  // namespace GeneracionOTB
