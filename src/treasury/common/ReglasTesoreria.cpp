/*
 * Answers yes-or-no questions about treasury records and carries out the cancelling of a clearing
 * income, mostly by counting rows or taking locks and reducing the outcome to a bool. Codes arrive
 * as window text and are turned into SQL numbers before they enter a condition. The clearing
 * functions share the state column of qmb_clering_comp: one writes the state that the other no
 * longer counts as pending. Locks are requested without waiting, and the transaction around them
 * belongs to the caller. The section check works on the window itself and reads a button's state
 * after entering the section.
 */
#include "treasury/common/ReglasTesoreria.h"

#include "forms/ClaseForm.h"
#include "forms/Func_NalvoConsultas.h"
#include "forms/Func_NalvoRegistros.h"
#include "forms/VentanaABM.h"
#include "forms/VentanaPorSecciones.h"
#include "platform/LiteralSQL.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/FyG_Nalvo.h"
#include "treasury/common/Bloqueos.h"
#include "treasury/common/Calificar.h"

#include <QAbstractButton>
#include <QDate>

namespace Glob_QMB {

using interno::q;

namespace {

// Shown for any failure to lock the income document, not only when another user holds it.
constexpr int kMensajeOcupado = 59;
constexpr int kMensajeOperacionNoHabilitada = 504;

// A code or number typed or read into a window, as an SQL number (NULL
// when empty or not a number: it then matches no row).
QString numero(const QString& texto) {
  // The empty default keeps a missing number distinct from a real 0, which could match a row.
  const QString n = Func_NalvoGeneral::NvlNumero(texto, {});
  return n.isEmpty() ? QStringLiteral("NULL") : n;
}

}  // namespace

// `tipo` is compared exactly, in capitals. A supplier must pass the count, the state and the type
// tests in turn, each failure ending the check before the next query; assignees depend on a count
// alone.
bool PuedeModificarPrioridad(const QString& tipo, const QString& codigo) {
  const QString cod = numero(codigo);
  if (tipo == QLatin1String("BENEFICIARIOS")) {
    // One beneficiary is refused, two go on. A null situacion does not satisfy <> 'B', so such a
    // row is not counted.
    if (Func_NalvoGeneral::ContarRegistros(q(QStringLiteral("Beneficiarios")),
                                             QStringLiteral("cod_prov=") + cod + QStringLiteral(" AND situacion <> 'B'")) <= 1)
      return false;
    // Null covers both a supplier that is not found and one without a state; either refuses the
    // change.
    const plataforma::Valor estado = Func_NalvoGeneral::ObtenerValorSQL(
        QStringLiteral("SELECT cod_estado from ") + q(QStringLiteral("Proveedores")) + QStringLiteral(" WHERE cod_prov=") + cod);
    if (estado.esNulo() || estado.texto() == QLatin1String("2")) return false;
    const plataforma::Valor tipoProv = Func_NalvoGeneral::ObtenerValorSQL(
        QStringLiteral("SELECT tipo_prov from ") + q(QStringLiteral("Proveedores")) + QStringLiteral(" WHERE cod_prov=") + cod);
    return !tipoProv.esNulo() && tipoProv.texto() != QLatin1String("3");
  }
  // The filter is narrower than for beneficiaries: only rows in situacion 'H' count, and they are
  // looked up by cod_ben instead of cod_prov.
  if (tipo == QLatin1String("CESIONARIOS"))
    return Func_NalvoGeneral::ContarRegistros(q(QStringLiteral("Cesionarios")),
                                                QStringLiteral("cod_ben=") + cod + QStringLiteral(" AND situacion ='H'")) > 1;
  return false;
}

// Validates the date, locks the income document, then updates it together with its clearing rows.
// The caller must have a transaction open and end it, since the lock and both updates depend on
// it.
bool AnularIngresoClearing(int ejercicio, const QString& nroOrden, const QString& fechaAnul) {
  const QString anio = QString::number(ejercicio);
  // The same text serves as the lock's key and in both updates, so they address one document; a
  // missing number becomes 0.
  const QString nro = Func_NalvoGeneral::NvlNumero(nroOrden, QStringLiteral("0"));
  QDate fecha = QDate::fromString(fechaAnul.trimmed(), QStringLiteral("dd/MM/yyyy"));
  // Second try for dates without leading zeros: "5/3/2024" fails the first pattern and passes this
  // one, while "31/02/2024" fails both.
  if (!fecha.isValid()) fecha = QDate::fromString(fechaAnul.trimmed(), QStringLiteral("d/M/yyyy"));
  // Refusing here, before the lock, means a bad date leaves nothing locked or changed.
  if (!fecha.isValid()) {
    Func_NalvoErrores::MostrarMensajeError(QStringLiteral("Error Interno. AnularIngresoClearing: fecha inválida ") +
                                               fechaAnul,
                                           QStringLiteral("Error Interno"));
    return false;
  }
  if (Bloqueos::DocumentoIngreso(ejercicio, nro.toLongLong(), Bloqueos::Modo::SinEspera, false) !=
      Bloqueos::Resultado::Bloqueadas) {
    Func_NalvoErrores::MostrarMensaje(kMensajeOcupado);
    return false;
  }
  // Both updates or neither; committing is the annulment's business.
  return FyG_Nalvo::EjecutarSQL(
      QStringLiteral(" UPDATE ") + q(QStringLiteral("Ingresos")) + QStringLiteral("      SET estado='A',fecha_anul=") +
      plataforma::literalFecha(fecha) + QStringLiteral("    WHERE ejercicio=") + anio + QStringLiteral(" AND nro_orden=") +
      nro + QStringLiteral("; UPDATE ") + q(QStringLiteral("qmb_clering_comp")) +
      QStringLiteral("      SET estado='D'     WHERE ejercicio=") + anio + QStringLiteral(" AND docu_nro_ing=") + nro);
}

// States 'A' and 'C' are pending. Rows in A, C and D count 2 and give false; once
// AnularIngresoClearing has set them to 'D' the count is 0 and the answer true. A number that
// cannot be read matches no row and also gives true, so check it beforehand.
bool ClearingSinPendientes(int ejercicio, const QString& nroOrden) {
  return Func_NalvoGeneral::ContarRegistros(
             q(QStringLiteral("qmb_clering_comp")),
             QStringLiteral("ejercicio=") + QString::number(ejercicio) + QStringLiteral(" and docu_nro_ing=") +
                 numero(nroOrden) + QStringLiteral(" and (estado='A' OR estado='C')")) == 0;
}

// The braces pack six names into one argument by position, so swapping two of them still compiles.
// `camposMaestro` is a copy, and changes made to it do not reach the caller.
bool CopiarCodigoAuxiliarPorValorSecuenciaAmpliada(const QString& tablaMaestro, const QString& tablasDetalle,
                                                   const QString& condicionMaestro, const QString& condicionDetalle,
                                                   const QString& campoMaestro, const QString& campoDetalle,
                                                   const QString& valor, QString camposMaestro, bool entreComillas) {
  return Func_NalvoGeneral::CopiarCodigoAuxiliarPorValor(
      {tablaMaestro, tablasDetalle, condicionMaestro, condicionDetalle, campoMaestro, campoDetalle}, valor,
      camposMaestro, entreComillas, QStringLiteral("CopiarCodigoAuxiliarPorValorSecuenciaAmpliada. Nalvo - GOLB_QMB"));
}

// Type "EA" looks in REGUL_CAMBIO_OCEA, any other value in REGUL_CAMBIO. Rows in state 'A' are
// left out, so an order having only those gives false.
bool TieneRegulCambio(const QString& ejercicio, const QString& nroOp, const QString& tipo) {
  QString sql = QStringLiteral("//SELECT COUNT(1) FROM {") +
                (tipo == QLatin1String("EA") ? QStringLiteral("REGUL_CAMBIO_OCEA") : QStringLiteral("REGUL_CAMBIO")) +
                QStringLiteral("} WHERE ESTADO_REGUL<>'A' AND EJERCICIO=") + numero(ejercicio) +
                QStringLiteral(" AND NRO_OP=") + numero(nroOp);
  // An empty result is read as "0", hence as false.
  return Func_NalvoGeneral::NvlNumero(Func_NalvoGeneral::ObtenerValorSQL(sql).texto(), QStringLiteral("0")).toDouble() > 0;
}

// The alias selects which child rows of the deposit are locked; "CR" and "CT" share one routine
// and differ in the item set. Busy rows give false without a message from this function.
bool BloquearTablasHijas(const QString& alias, int ejercicio, const QString& origenTipo, long long origenNro) {
  using Bloqueos::Modo;
  // Left unset because the branches below either assign it or return; a new alias branch must do
  // the same.
  Bloqueos::Resultado r;
  // A failed lock undoes only itself; the caller's transaction goes on.
  if (alias == QLatin1String("RP"))
    r = Bloqueos::RecursosDeDeposito(ejercicio, origenTipo, origenNro, Modo::SinEspera, false);
  else if (alias == QLatin1String("CR") || alias == QLatin1String("CT"))
    r = Bloqueos::ItemsDeDeposito(alias == QLatin1String("CR") ? Bloqueos::Items::ComprobantesRetencion
                                                               : Bloqueos::Items::ComprobantesTransferencia,
                                  ejercicio, origenTipo, origenNro, Modo::SinEspera, false);
  else {
    Func_NalvoErrores::MostrarMensajeError(QStringLiteral("Alias debe ser RP, CR o CT."), QStringLiteral("Error Interno"));
    return false;
  }
  return r == Bloqueos::Resultado::Bloqueadas;
}

// Entering the section is a side effect that stays even when the answer is false.
bool PuedeEntrarEnSeccion(ClaseForm& cl, int seccion, QAbstractButton* boton, bool mostrarCartel) {
  auto* ventana = dynamic_cast<VentanaPorSecciones*>(cl.Form());
  if (!ventana) {
    Func_NalvoErrores::MostrarMensajeError(
        QStringLiteral("Error Interno. PuedeEntrarEnSeccion: la ventana no trabaja por secciones."),
        QStringLiteral("Error Interno"));
    return false;
  }
  // Must come before isEnabled() is read, so that the answer reflects the button after entry and
  // not as the previous section left it.
  ventana->EntradaEnSeccion(seccion, false);
  if (!boton) return true;
  // Qt also reports a button as disabled when a widget containing it is disabled.
  const bool habilitado = boton->isEnabled();
  if (!habilitado && mostrarCartel) {
    // Lower-casing lets "cmdBorrar" and "CmdBorrar" match alike; a button with a name not listed
    // gets the message with an empty text.
    const QString nombre = boton->objectName().toLower();
    QString texto;
    if (nombre == QLatin1String("cmdmodificar")) texto = QStringLiteral("No se puede modificar.");
    else if (nombre == QLatin1String("cmdborrar")) texto = QStringLiteral("No se puede borrar.");
    else if (nombre == QLatin1String("cmdagregar")) texto = QStringLiteral("No se puede agregar.");
    else if (nombre == QLatin1String("cmdconfirmar")) texto = QStringLiteral("No se puede confirmar.");
    else if (nombre == QLatin1String("cmdimprimir")) texto = QStringLiteral("No se puede imprimir.");
    Func_NalvoErrores::MostrarMensaje(kMensajeOperacionNoHabilitada, {texto});
  }
  return habilitado;
}

}  // namespace Glob_QMB
