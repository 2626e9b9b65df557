// The payment state of a recorded cancellation: registering its payment,
// annulling that registration (the two alternate, each a history row of
// egresos_pagado written by the database), annulling the whole
// cancellation, and the history of its payment.

#include "treasury/payments/frmCancelOrdenPago.h"

#include "controls/DateTimeBox.h"
#include "controls/ItemCombo.h"
#include "controls/MyTextBox.h"
#include "controls/frmMensajeLista.h"
#include "controls/numberBox.h"
#include "forms/Func_NalvoGeneral.h"
#include "lookups/Func_NalvoCalend.h"
#include "lookups/frmFechaDeRegistro.h"
#include "platform/Interaccion.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "treasury/common/Bloqueos.h"
#include "treasury/common/ChequesDuplicados.h"
#include "treasury/common/PagadoCancelacion.h"

#include <QComboBox>
#include <QPushButton>

using Func_NalvoGeneral::NvlNumero;
using Func_NalvoGeneral::ObtenerValorSQL;

namespace {

bool ejecutar(const QString& texto) { return FyG_Nalvo::EjecutarSQL(texto); }

}  // namespace

int frmCancelOrdenPago::anioMostrado() const { return int(Nbx0->Value().parteEntera()); }

bool frmCancelOrdenPago::PagadoRegistrado(bool MostrarMensaje) {
  const bool r = PagadoCancelacion::PagadoSegun(anioMostrado(), nroCancelacion().toLongLong(), true);
  if (r && MostrarMensaje) Func_NalvoErrores::MostrarMensaje(462);
  return r;
}

bool frmCancelOrdenPago::PagadoAnulado(bool MostrarMensaje) {
  const bool r = PagadoCancelacion::PagadoSegun(anioMostrado(), nroCancelacion().toLongLong(), false);
  if (r && MostrarMensaje) Func_NalvoErrores::MostrarMensaje(463);
  return r;
}

bool frmCancelOrdenPago::SinComprobantesPendientes(bool MostrarMensaje) {
  return PagadoCancelacion::SinComprobantesPendientes(EjercicioActual, nroCancelacion().toLongLong(), MostrarMensaje);
}

QString frmCancelOrdenPago::FechaUltimoPagado(const QString& nroCance) {
  return PagadoCancelacion::FechaUltimoPagado(EjercicioActual, NvlNumero(nroCance, QStringLiteral("0")).toLongLong());
}

bool frmCancelOrdenPago::PrepararAnulacion(bool bCancelacionCompleta) {
  long long unVoucher = 0;
  if (!bCancelacionCompleta) {
    const plataforma::Recordset* rs = clDetalles[0]->pfrecPrincipal();
    unVoucher = NvlNumero(rs && rs->abierto() && !rs->Eof() ? rs->campo(QStringLiteral("Nro_Orden")).texto() : QString(),
                          QStringLiteral("0"))
                    .toLongLong();
    if (unVoucher == 0) unVoucher = -1;
  }
  const bool registrado = PagadoRegistrado(false);
  if (!PagadoCancelacion::AnularRegistracionPagado(anioMostrado(), nroCancelacion().toLongLong(), idTipoCance.mid(1, 1),
                                                   unVoucher))
    return false;
  if (registrado) {
    bOfrecerRegistroPagado = false;
    Cbo[6]->setCurrentIndex(controles::indiceComboPorCodigo(*Cbo[6], QStringLiteral("A")));
  }
  return true;
}

void frmCancelOrdenPago::CmdRegistrar_Click() { cambiarPagado(true); }

void frmCancelOrdenPago::CmdAnular_Click() { cambiarPagado(false); }

// Registering ('T') and annulling ('F') the payment differ only in their
// checks and their calendar operation.
void frmCancelOrdenPago::cambiarPagado(bool registrar) {
  if (!cl) return;
  if (!registrar) bOfrecerRegistroPagado = true;
  QDate d;
  const int anio = anioMostrado();
  const long long numero = nroCancelacion().toLongLong();
  // The window's record: the orders the cancellation took, as "Modificar" holds them.
  const auto bloquear = [&] {
    return Bloqueos::ConAviso(Bloqueos::OrdenesDeCancelacion(
        {tablaOrdenes(), QStringLiteral("nro_op"), QStringLiteral("estado_op")}, anio, numero,
        Bloqueos::Modo::SinEspera, false));
  };
  if (PagadoCancelacion::RegistrarOAnularPagado(anio, numero, idTipoCance.mid(1, 1), registrar, bloquear, d)) {
    Cbo[6]->setCurrentIndex(controles::indiceComboPorCodigo(*Cbo[6], registrar ? QStringLiteral("R") : QStringLiteral("A")));
    Dtb[12]->setValue(d);
  }
  const bool registrado = PagadoRegistrado(false);
  boton(BotonEstandar::CmdRegistrar)->setEnabled(!registrado);
  boton(BotonEstandar::CmdAnular)->setEnabled(registrado);
}

void frmCancelOrdenPago::RefrescarDatosLocal() {
  // Refused at "Modificar" or "Anular" (busy, 59; changed since it was
  // read, 417): the cancellation as it now stands, browsing, with the
  // buttons its state gives and the focus where the clerk typed its number,
  // as before the attempt; trying again needs nothing typed again.
  QString anio = QString::number(anioMostrado());
  QString numero = nroCancelacion();
  LevantaMaestroLocal(anio, numero, false, false, false);
  Func_NalvoGeneral::DarFoco(Mtb[2]);
}

void frmCancelOrdenPago::CmdBorrar_Click() {
  if (!cl) return;
  if (!Glob_QMB::SinChequesDuplicados()) return;
  QDate d = Func_NalvoGeneral::FechaServidor(false).date();
  const int anio = anioMostrado();
  if (!Func_NalvoCalend::FechaValidaParaTarea(d, anio, QStringLiteral("CANCE_OOPP"), true)) return;
  // The row must be as it was read, and is locked until the end; refused,
  // the controller has shown the cancellation again (RefrescarDatosLocal).
  if (!cl->SetEstadoABM(kModificando, true, true)) return;
  cl->SetEstadoABM(kBuscando, true, true);
  Func_NalvoGeneral::HabilitarControl(*Mtb[2], true);

  const QString n = nroCancelacion();
  auto anular = [&]() -> bool {
    if (!PrepararAnulacion(true)) return false;
    QDate a;
    if (!frmFechaDeRegistro::PedirFecha(this, QStringLiteral("Fecha de anulación de la cancelación"),
                                        QStringLiteral("Fecha de anulación:"), a))
      return false;
    iModoEdicion = 3;
    if (!PagadoCancelacion::FechaDeAnulacionValida(anio, n.toLongLong(), a)) return false;
    if (!vNroDin.isNull()) Func_NalvoErrores::MostrarMensaje(449, {QString()});
    return PagadoCancelacion::AnularCancelacion(a, anio, NvlNumero(Mtb[4]->Text(), QStringLiteral("0")).toLongLong(),
                                                n.toLongLong(), idTipoCance.mid(1, 1));
  };
  if (anular()) {
    ejecutar(QStringLiteral("COMMIT"));
    QString ejercicio = QString::number(anio);
    QString numero = n;
    iModoEdicion = 0;
    vNroDin = QVariant();
    LevantaMaestroLocal(ejercicio, numero, false, false, false);
    return;
  }
  // Undoes a registration annulled on the way and releases the row.
  ejecutar(QStringLiteral("ROLLBACK"));
  iModoEdicion = 0;
}

void frmCancelOrdenPago::cmdHistorial_Click() {
  controles::MostrarMensajeConLista(
      QStringLiteral("Historia del pagado de la Cancelación Nº ") + Mtb[2]->Text(), QString(),
      QStringLiteral("//SELECT to_char(fecha,'yyyy') || to_char(fecha,'mm') || to_char(fecha,'dd'),FECHA,"
                     "CASE estado WHEN 'P' THEN 'Pagado' WHEN 'A' THEN 'Anulado' END FROM {egresos_pagado} "
                     "WHERE ejercicio=") +
          QString::number(EjercicioActual) + QStringLiteral(" AND nro_Cance=") + nroCancelacion() +
          QStringLiteral(" ORDER BY fecha, nro_orden"),
      QStringLiteral("<,0%,Fechao|<,35%,Fecha|>,45%,Estado"));
}
