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
#include "startup/Func_NalvoOracle.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "treasury/common/ChequesDuplicados.h"

#include <QComboBox>
#include <QPushButton>

using Func_NalvoGeneral::NvlNumero;
using Func_NalvoGeneral::ObtenerValorSQL;
using Func_NalvoOwner::CalificarConOwner;

namespace {

QString tablaPagado(const char* nombre) { return CalificarConOwner(QString::fromUtf8(nombre)); }
bool ejecutar(const QString& texto) { return FyG_Nalvo::EjecutarSQL(texto); }

// A refused step of the payment registration gives back the row lock it took.
const QString kSavepointPagado = QStringLiteral("QB_PAGADO");

// Vouchers not yet paid out: automatic cheques not printed, transfers not
// yet in a transfer order; a voucher annulled and replaced (estado 3) is
// never pending.
const char* kPendientes =
    " AND estado<>3 AND ((origen_tipo IN ('CA','CAP') AND marca_cha IS NULL)"
    " OR ((substr(origen_tipo,1,2)='OB' OR substr(origen_tipo,1,3) IN ('BEC','INT','BSF'))"
    " AND nro_otb IS NULL AND estado=1))";

}  // namespace

// 'T' of the database asked with 'T' (registered) or with 'F' (annulled);
// anything else, or no answer, is no.
static bool pagadoSegun(const QString& anio, const QString& numero, const char* accion) {
  return ObtenerValorSQL(QStringLiteral("SELECT ") + tablaPagado("Pagado_Registrado_o_Anulado") + '(' + anio +
                         QStringLiteral(", ") + numero + QStringLiteral(",'") + QString::fromLatin1(accion) +
                         QStringLiteral("') "))
             .texto() == QStringLiteral("T");
}

bool frmCancelOrdenPago::PagadoRegistrado(bool MostrarMensaje) {
  const bool r = pagadoSegun(QString::number(int(Nbx0->Value().parteEntera())), nroCancelacion(), "T");
  if (r && MostrarMensaje) Func_NalvoErrores::MostrarMensaje(462);
  return r;
}

bool frmCancelOrdenPago::PagadoAnulado(bool MostrarMensaje) {
  const bool r = pagadoSegun(QString::number(int(Nbx0->Value().parteEntera())), nroCancelacion(), "F");
  if (r && MostrarMensaje) Func_NalvoErrores::MostrarMensaje(463);
  return r;
}

bool frmCancelOrdenPago::SinComprobantesPendientes(bool MostrarMensaje) {
  const plataforma::Valor v = ObtenerValorSQL(
      QStringLiteral(" SELECT count(1) FROM ") + tablaPagado("comprobantes") + QStringLiteral(" WHERE ejercicio=") +
      QString::number(EjercicioActual) + QStringLiteral("   AND nro_cance=") + nroCancelacion() +
      QString::fromUtf8(kPendientes));
  if (v.esNulo() || v.entero() <= 0) return true;
  if (MostrarMensaje) Func_NalvoErrores::MostrarMensaje(579);
  return false;
}

QString frmCancelOrdenPago::FechaUltimoPagado(const QString& nroCance) {
  // The cancellation's own last row (the history rows are numbered in the year).
  return ObtenerValorSQL(QStringLiteral("SELECT to_char(fecha,'DD/MM/YYYY') FROM ") + tablaPagado("egresos_pagado") +
                         QStringLiteral(" WHERE ejercicio=") + QString::number(EjercicioActual) +
                         QStringLiteral(" AND nro_cance=") + NvlNumero(nroCance, QStringLiteral("0")) +
                         QStringLiteral(" ORDER BY nro_orden DESC LIMIT 1"))
      .texto();
}

bool frmCancelOrdenPago::PrepararAnulacion(bool bCancelacionCompleta) {
  QDate d = Func_NalvoGeneral::FechaServidor(false).date();
  const int anio = int(Nbx0->Value().parteEntera());
  if (!Func_NalvoCalend::FechaValidaParaTarea(d, anio, QStringLiteral("CANCE_OOPP"), true)) return false;
  const QString condicion = QStringLiteral(" WHERE ejercicio=") + QString::number(EjercicioActual) +
                            QStringLiteral(" AND  nro_cance=") + nroCancelacion();
  QString unVoucher;
  if (!bCancelacionCompleta) {
    const plataforma::Recordset* rs = clDetalles[0]->pfrecPrincipal();
    unVoucher = QStringLiteral(" AND nro_orden=") +
                NvlNumero(rs && rs->abierto() && !rs->Eof() ? rs->campo(QStringLiteral("Nro_Orden")).texto() : QString(),
                          QStringLiteral("0"));
  }
  if (ObtenerValorSQL(QStringLiteral(" SELECT count(1) FROM ") + tablaPagado("comprobantes") + condicion +
                      QStringLiteral(" AND  (substr(origen_tipo,1,2)='CA') AND marca_cha IS NULL AND estado<>3") +
                      unVoucher)
          .entero() > 0) {
    Func_NalvoErrores::MostrarMensaje(447, {bCancelacionCompleta ? QStringLiteral("Faltan imprimir comprobantes.")
                                                                 : QStringLiteral("Falta imprimir el comprobante.")});
    return false;
  }
  if (ObtenerValorSQL(QStringLiteral(" SELECT count(1) FROM ") + tablaPagado("comprobantes") + condicion +
                      QStringLiteral(" AND conciliado in('A','M') and fecha_concilia is not null") + unVoucher)
          .entero() > 0) {
    Func_NalvoErrores::MostrarMensaje(447, {bCancelacionCompleta ? QStringLiteral("Existen comprobantes CONCILIADOS")
                                                                 : QStringLiteral("El comprobante esta CONCILIADO")});
    return false;
  }
  if (!PagadoRegistrado(true)) return true;
  bOfrecerRegistroPagado = false;
  if (Func_NalvoErrores::MostrarMensaje(458, {QStringLiteral("anular")}) != plataforma::RespSi) return false;
  if (!FyG_Nalvo::EjecutarSQLSTP(tablaPagado("Agr_o_Anul_Registracion_Pagado") + QStringLiteral(" (") +
                                 QString::number(anio) + QStringLiteral(", ") + nroCancelacion() +
                                 QStringLiteral(",'F',") + idTipoCance + QStringLiteral(",'") +
                                 d.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("')")))
    return false;
  Cbo[6]->setCurrentIndex(controles::indiceComboPorCodigo(*Cbo[6], QStringLiteral("A")));
  return true;
}

void frmCancelOrdenPago::CmdRegistrar_Click() { cambiarPagado(true); }

void frmCancelOrdenPago::CmdAnular_Click() { cambiarPagado(false); }

// Registering ('T') and annulling ('F') the payment differ only in their
// checks and their calendar operation.
void frmCancelOrdenPago::cambiarPagado(bool registrar) {
  if (!cl) return;
  if (!registrar) {
    bOfrecerRegistroPagado = true;
    if (!Glob_QMB::SinChequesDuplicados()) return;
  }
  QDate d = Func_NalvoGeneral::FechaServidor(false).date();
  const int anio = int(Nbx0->Value().parteEntera());
  if (!Func_NalvoCalend::FechaValidaParaTarea(d, anio, registrar ? QStringLiteral("CANCE_OOPP")
                                                                 : QStringLiteral("CANCE_OOPP_R"),
                                              true))
    return;
  ejecutar(QStringLiteral("SAVEPOINT ") + kSavepointPagado);
  auto soltar = [] { ejecutar(QStringLiteral("ROLLBACK TO SAVEPOINT ") + kSavepointPagado); };
  if (Func_NalvoOracle::BloquearTabla(cl->pfsNomFisicoTabla, cl->pfsCamposINSERT, cl->GetClavePrimariaRegistro(),
                                      true)) {
    soltar();
    return;
  }
  if ((registrar && !SinComprobantesPendientes(true)) ||
      Func_NalvoErrores::MostrarMensaje(458, {registrar ? QStringLiteral("registrar") : QStringLiteral("anular")}) !=
          plataforma::RespSi) {
    soltar();
    return;
  }
  if (registrar ? PagadoRegistrado(false) : PagadoAnulado(false)) {
    Func_NalvoErrores::MostrarMensaje(registrar ? 462 : 463);
    soltar();
  } else if (FyG_Nalvo::EjecutarSQLSTP(tablaPagado("Agr_o_Anul_Registracion_Pagado") + QStringLiteral(" (") +
                                       QString::number(anio) + QStringLiteral(", ") + nroCancelacion() +
                                       (registrar ? QStringLiteral(",'T',") : QStringLiteral(",'F',")) + idTipoCance +
                                       QStringLiteral(",'") + d.toString(QStringLiteral("dd/MM/yyyy")) +
                                       QStringLiteral("')"))) {
    ejecutar(QStringLiteral("Commit"));
    Cbo[6]->setCurrentIndex(controles::indiceComboPorCodigo(*Cbo[6], registrar ? QStringLiteral("R") : QStringLiteral("A")));
    Dtb[12]->setValue(d);
  } else {
    ejecutar(QStringLiteral("Rollback"));
  }
  boton(BotonEstandar::CmdRegistrar)->setEnabled(!PagadoRegistrado(false));
  boton(BotonEstandar::CmdAnular)->setEnabled(!PagadoAnulado(false));
}

void frmCancelOrdenPago::CmdBorrar_Click() {
  if (!cl) return;
  if (!Glob_QMB::SinChequesDuplicados()) return;
  QDate d = Func_NalvoGeneral::FechaServidor(false).date();
  const int anio = int(Nbx0->Value().parteEntera());
  if (!Func_NalvoCalend::FechaValidaParaTarea(d, anio, QStringLiteral("CANCE_OOPP"), true)) return;
  // The row must be as it was read, and is locked until the end.
  if (!cl->SetEstadoABM(kModificando, true, true)) {
    boton(BotonEstandar::CmdModificar)->setEnabled(false);
    boton(BotonEstandar::CmdBorrar)->setEnabled(false);
    return;
  }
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
    const plataforma::Valor ultimo = ObtenerValorSQL(QStringLiteral(" SELECT max(fecha_de_registro)  FROM ") +
                                                     tablaPagado("comprobantes") + QStringLiteral(" WHERE ejercicio=") +
                                                     QString::number(anio) + QStringLiteral("   AND nro_cance=") + n);
    if (!ultimo.esNulo() && ultimo.fechaHora() > QDateTime(a, QTime(23, 59, 0))) {
      Func_NalvoErrores::MostrarMensaje(169, {QStringLiteral("una fecha mayor o igual que la del último registro")});
      return false;
    }
    if (!vNroDin.isNull()) Func_NalvoErrores::MostrarMensaje(449, {QString()});
    return FyG_Nalvo::EjecutarSQLSTP(tablaPagado("Anula_Cancelacion_OP") + QStringLiteral(" ('") +
                                     a.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("',") +
                                     QString::number(anio) + QStringLiteral(", ") +
                                     NvlNumero(Mtb[4]->Text(), QStringLiteral("0")) + QStringLiteral(", ") + n + ',' +
                                     idTipoCance + ')');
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
