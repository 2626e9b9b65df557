/*
 * Supplies the voucher windows with payee lookups, date and amount checks, row locks and list
 * contents, mostly by building a query and reading back one value. The payee kind comes first: its
 * letter becomes table and column names, which feed the name lookup. The amount check only returns
 * the text of the broken rule, while the date check and the account lock show messages themselves.
 * The working year and the cash limit are globals, read afresh at each call. The links to the
 * cancellation window take a plain QObject and tolerate null.
 */
#include "treasury/common/ReglasComprobante.h"

#include "controls/ComboTextBox.h"
#include "controls/DateTimeBox.h"
#include "controls/ItemCombo.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoCombos.h"
#include "forms/VentanaABM.h"
#include "forms/Func_NalvoGeneral.h"
#include "lookups/Func_NalvoCalend.h"
#include "platform/LiteralSQL.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "treasury/common/Bloqueos.h"
#include "treasury/common/CodigosTesoreria.h"
#include "treasury/common/NumeracionOrigen.h"
#include "treasury/common/ParametrosTesoreria.h"

#include <QComboBox>
#include <QMetaObject>

using Func_NalvoOwner::CalificarConOwner;

namespace Glob_QMB {

namespace {
// Its argument completes the sentence, so rule texts are noun phrases such as "una fecha no mayor
// que ...".
constexpr int kReglaDebeIngresar = 169;
constexpr int kReglaCuentaOcupada = 502;
}  // namespace

// The match is exact: a lower-case "c", a blank or an unknown letter gives nullopt, so callers
// must test the result before using it.
std::optional<ClaseBeneficiario> ClaseDeBeneficiario(const QString& tipoBen) {
  if (tipoBen == QLatin1String("C") || tipoBen == QLatin1String("D") || tipoBen == QLatin1String("I"))
    return ClaseBeneficiario{5, QStringLiteral("beneficiarios"), QStringLiteral("cod_ben"), QStringLiteral("apynom"),
                             QStringLiteral("cuentas_beneficiarios"), QStringLiteral("Beneficiario")};
  if (tipoBen == QLatin1String("E"))
    return ClaseBeneficiario{6, QStringLiteral("embargos"), QStringLiteral("cod_emb"), QStringLiteral("autos"),
                             QStringLiteral("cuentas_embargos"), QStringLiteral("Embargo")};
  if (tipoBen == QLatin1String("R"))
    return ClaseBeneficiario{7, QStringLiteral("cesionarios"), QStringLiteral("cod_ces"), QStringLiteral("apynom"),
                             QStringLiteral("cuentas_cesionarios"), QStringLiteral("Cesionario")};
  return std::nullopt;
}

// Table and column names go into the SQL as they are, so `clase` has to come from
// ClaseDeBeneficiario. Kind "E" with code " 12 " asks for autos in embargos where cod_emb=12.
QString NombrePagador(const ClaseBeneficiario& clase, const QString& codigo) {
  const QString numero = plataforma::literalNumeroTexto(codigo.trimmed());
  // A comparison with NULL matches no row, so the query is spared.
  if (numero == QLatin1String("NULL")) return QString();
  return Func_NalvoGeneral::ObtenerValorSQL(QStringLiteral("SELECT ") + clase.columnaNombre + QStringLiteral(" FROM ") +
                                            CalificarConOwner(clase.tabla) + QStringLiteral(" WHERE ") +
                                            clase.columnaCodigo + '=' + numero)
      .texto();
}

// Any outcome other than Bloqueadas comes back as false, so a caller must stop its save on false
// and cannot tell the causes apart.
bool TomarPagador(const QString& tabla, const QString& columnaCodigo, const QString& codigo) {
  return Bloqueos::Pagador(tabla, columnaCodigo, codigo) == Bloqueos::Resultado::Bloqueadas;
}

// Two defaults are needed: coalesce covers an account whose currency is null, the "1" passed as
// last argument covers an account with no row at all.
QString MonedaCuenta(const QString& cuenta) {
  return Func_NalvoGeneral::ObtenerValorSQL(
             QStringLiteral(" SELECT coalesce(moneda,1) FROM ") + CalificarConOwner(QStringLiteral("lup_cuentas")) +
                 QStringLiteral(" WHERE ejercicio=") + QString::number(EjercicioActual) +
                 QStringLiteral(" AND   cuenta=") + plataforma::literalTextoSiempre(cuenta),
             plataforma::Valor(QStringLiteral("1")))
      .texto();
}

bool FechaComprobanteValida(controles::DateTimeBox& fecha, const controles::DateTimeBox& registro) {
  const std::optional<QDate> dia = fecha.Value();
  // The empty test stands first because the calendar check dereferences the date; an empty date is
  // refused here without a message from this function.
  if (!dia || !Func_NalvoCalend::FechaHabilitadaCalendario(*dia, EjercicioActual, true, true)) return false;
  const std::optional<QDate> registrado = registro.Value();
  // An empty registration date sets no limit, and the same day passes: registered on the 10th, a
  // voucher of the 10th is accepted and one of the 11th refused.
  if (registrado && *dia > *registrado) {
    Func_NalvoErrores::MostrarMensaje(kReglaDebeIngresar,
                                      {QStringLiteral("una fecha no mayor que la fecha de registro")});
    Func_NalvoGeneral::DarFoco(&fecha);
    return false;
  }
  return true;
}

// Checks run in the order sign, cash limit, cents, and the first failure is the one reported.
// Nothing is shown here: the caller passes the returned text to the message, and an empty text
// means the amount is accepted.
QString ReglaImporteComprobante(const plataforma::Decimal& importe, const QString& origenTipo,
                                const QString& moneda, bool exigirPositivo,
                                const std::vector<ImporteSinCentavos>& sinCentavos, const QString& efectivo) {
  using plataforma::Decimal;
  if (exigirPositivo && importe <= Decimal()) return QStringLiteral("un importe mayor que cero");
  // Compared as exact amounts: a few cents over the limit are over it.
  if (origenTipo == efectivo && importe > MaximoEfectivo)
    return QStringLiteral("un importe menor o igual a ") + MaximoEfectivo.aTexto();
  // Taking away the whole part leaves the cents: 150.25 - 150 = 0.25, so it has cents; 150.00
  // leaves zero. Testing for "not zero" also catches negative amounts, which get this far when
  // `exigirPositivo` is false.
  const bool conCentavos = importe - Decimal(importe.parteEntera()) != Decimal();
  if (conCentavos)
    for (const ImporteSinCentavos& regla : sinCentavos)
      if (!regla.permite && moneda == regla.moneda && regla.tipos.contains(origenTipo))
        return QStringLiteral("un importe sin decimales para una cuenta en ") + regla.nombre;
  return QString();
}

bool BloquearCuentaCheques(const QString& cuenta) {
  const Bloqueos::Resultado r = Bloqueos::Cuentas(EjercicioActual, {cuenta}, Bloqueos::Modo::SinEspera, false);
  if (r == Bloqueos::Resultado::Ocupadas) Func_NalvoErrores::MostrarMensaje(kReglaCuentaOcupada);
  // True means just one thing, that the row is held; the busy case also ends here, as false.
  return r == Bloqueos::Resultado::Bloqueadas;
}

void CargarListasComprobante(controles::ComboTextBox& bancos, controles::ComboTextBox& sucursales,
                             QComboBox& origenes, QComboBox& documentos, QComboBox& tipos, bool soloCheques,
                             bool conCri) {
  using Func_NalvoGeneral::CargarComboDesdeTablaOQuery;
  CargarComboDesdeTablaOQuery(bancos, QString(), false,
                              QStringLiteral("SELECT * FROM ") + CalificarConOwner(QStringLiteral("ENT_BANCARIAS")) +
                                  QStringLiteral(" ORDER BY Descripcion"));
  CargarComboDesdeTablaOQuery(sucursales, QString(), false,
                              QStringLiteral("SELECT num_sucursal, nom_sucursal as descripcion FROM ") +
                                  CalificarConOwner(QStringLiteral("SUC_BANCARIAS")));
  // The blockers last until the function returns, so clearing, filling and deselecting these three
  // combos does not fire the window's change handlers. The bank and branch lists above are loaded
  // without them.
  const QSignalBlocker silencioOrigenes(origenes);
  const QSignalBlocker silencioDocumentos(documentos);
  const QSignalBlocker silencioTipos(tipos);
  origenes.clear();
  // The cheque-only list uses fixed prefixes as its codes; the full list takes its codes from the
  // origin types marked egreso='S' that also have a row in asien_tipo_ref.
  if (soloCheques) {
    controles::agregarItemCombo(origenes, QStringLiteral("Cheque Manual"), kPrefijoChequeManual);
    controles::agregarItemCombo(origenes, QStringLiteral("Cheque Automático"), kPrefijoChequeAutomatico);
  } else {
    CargarComboDesdeTablaOQuery(origenes, QString(), false,
                                QStringLiteral("SELECT TDO.codigo,ATR.descripcion  FROM ") +
                                    CalificarConOwner(QStringLiteral("tipo_de_origenes")) + QStringLiteral(" TDO,") +
                                    CalificarConOwner(QStringLiteral("asien_tipo_ref")) +
                                    QStringLiteral(" ATR WHERE egreso='S' AND TDO.codigo=ATR.codigo"));
  }
  // Qt selects the first item added to an empty combo, so the choice has to be undone after
  // filling, not before.
  origenes.setCurrentIndex(-1);
  documentos.clear();
  controles::agregarItemCombo(documentos, QStringLiteral("Recibo de Pago"), QStringLiteral("REPA"));
  documentos.setCurrentIndex(-1);
  CargarTiposBeneficiario(tipos, conCri);
  tipos.setCurrentIndex(-1);
}

// nextval takes the sequence name as a string, hence the quoted, owner-qualified literal. Call it
// once per voucher, as a second call draws another number.
long long ProximoNroOrdenComprobante() {
  return Func_NalvoGeneral::ObtenerValorSQL(
             QStringLiteral("SELECT nextval(") +
             plataforma::literalTextoSiempre(CalificarConOwner(QStringLiteral("nroorden_comprobantes"))) +
             QStringLiteral(")"))
      .entero();
}

// A window without the property yields an invalid QVariant, which reads as false, just like a null
// window.
bool MaestroConProveedorInterno(const QObject* maestro) {
  return maestro && maestro->property("bProveedorInterno").toBool();
}

// The method is found by name at run time, so renaming CopiarVector or changing its parameter
// types must be matched here; the compiler will not notice. The direct connection runs it before
// this function returns.
void DevolverVectoresAlMaestro(QObject* maestro, const VectoresCheque& vectores) {
  if (!maestro) return;
  QMetaObject::invokeMethod(maestro, "CopiarVector", Qt::DirectConnection, Q_ARG(QStringList, vectores.aCuentas),
                            Q_ARG(QStringList, vectores.aNros), Q_ARG(int, vectores.iCant));
}

// qobject_cast gives null for a null object or another kind of window, and then nothing happens;
// the same goes for a window that has no controller yet.
void ControlDeTimerDelMaestro(QObject* maestro) {
  auto* ventana = qobject_cast<VentanaABM*>(maestro);
  if (ventana && ventana->cl) ventana->cl->ControlDeTimer();
}

}  // namespace Glob_QMB
