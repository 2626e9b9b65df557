// Loading and display of a cancellation: its orders, head, totals, payment
// state and the two detail lists.

#include "treasury/payments/frmCancelOrdenPago.h"

#include "controls/DateTimeBox.h"
#include "controls/ItemCombo.h"
#include "controls/MyTextBox.h"
#include "controls/numberBox.h"
#include "forms/Func_NalvoABM.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QTextEdit>

using Func_NalvoGeneral::NvlNumero;
using Func_NalvoGeneral::ObtenerValorSQL;
using Func_NalvoOwner::CalificarConOwner;

namespace {

// Qualifies any database object with its owner before it is spliced into SQL; besides tables it
// also serves the database function Pagado_Registrado_o_Anulado further down.
QString q(const char* tabla) { return CalificarConOwner(QString::fromUtf8(tabla)); }

// The launcher's column list of the orders of a payment-order cancellation.
const char* kSelectOrdenes =
    " DISTINCT OP.Ejercicio,C.docu_nro,OP.Nro_Cance,E.estado,P.Cod_Prov,P.razon_social,OP.Fech_Op,OP.Nro_Op,"
    "OP.Importe_Total,OP.Importe_Liquido,importe_bonificacion,importe_deducciones,OP.tipo_doc,OP.nro_doc,"
    "E.fecha_anula";

// The receipt number of a cancellation: one value per cancellation, so that
// the orders are not repeated once per voucher. Given as numbers (the list
// of one cancellation), the year and the cancellation make it one lookup
// for the whole list instead of one per order over all the vouchers.
QString comprobanteRecibo(const QString& ejercicio, const QString& nroCance) {
  // An aggregate without GROUP BY yields exactly one row, null when there is no REPA voucher, so
  // the join neither repeats an order nor drops one. The arguments are pasted in as SQL, which is
  // why they may be literals or columns such as OP.Ejercicio; LATERAL is what lets the subquery
  // see those columns.
  return QStringLiteral(" LEFT JOIN LATERAL (SELECT max(c.docu_nro) AS docu_nro FROM ") + q("comprobantes") +
         QStringLiteral(" c WHERE c.ejercicio=") + ejercicio + QStringLiteral(" AND c.nro_cance=") + nroCance +
         QStringLiteral(" AND c.docu_tipo='REPA') C ON true");
}

}  // namespace

// Gives a bare condition to place after WHERE or AND, without the year: callers must add it,
// because a cancellation number identifies one cancellation only within its year. With "7" and
// "op" it gives "op.Nro_Cance =7"; in a new entry (mode 1) it selects the orders listed in
// tmp_cancelaciones instead.
QString frmCancelOrdenPago::CondicionOrdenesCancelacion(const QString& nroCance, const QString& alias) const {
  // An empty alias must not leave a lone dot in the SQL; ActualizarCuentaDeducciones relies on
  // this for its subquery without an alias.
  const QString a = alias.isEmpty() ? QString() : alias + '.';
  const QString numero = NvlNumero(nroCance, QStringLiteral("0"));
  if (iModoEdicion == 1)
    // Only this user's work rows: another user's entry under the same
    // provisional number is not this one.
    return a + QStringLiteral(" nro_op IN (SELECT nro_op FROM ") + q("tmp_cancelaciones") +
           QStringLiteral(" WHERE usuario=") + QString::number(CodUsuario) + QStringLiteral(" AND ejercicio=") +
           QString::number(EjercicioActual) + QStringLiteral(" AND nro_cance= ") + numero + ')';
  // Outside a new entry the order row itself says which cancellation paid it.
  return a + QStringLiteral("Nro_Cance =") + numero;
}

// Depends on two pieces of window state, the number box and bCancelacionAnulada, so both must
// already describe the cancellation wanted. The query using it has to name the orders table "op".
QString frmCancelOrdenPago::CondicionOrdenesMaestro() const {
  const QString n = NvlNumero(Mtb[2]->Text(), QStringLiteral("0"));
  // The orders of an annulled cancellation are found through egresos_anulaciones, not through the
  // number the order rows hold.
  if (bCancelacionAnulada)
    return QStringLiteral(" op.Nro_OP IN (SELECT nro_op  FROM ") + q("egresos_anulaciones") +
           QStringLiteral(" WHERE ejercicio=") + QString::number(EjercicioActual) + QStringLiteral(" AND nro_cance=") +
           n + ')';
  return CondicionOrdenesCancelacion(n, QStringLiteral("op"));
}

// The order of steps matters: resolve the number, decide whether it is annulled, open the orders,
// fill the number box, and only then ask for totals and details, whose condition reads that box
// and the annulled flag. Both string arguments are normalised in place. With nroEsRepa, numero
// stays the receipt number and the local n carries the cancellation found for it.
void frmCancelOrdenPago::LevantaMaestroLocal(QString& Ejercicio, QString& numero, bool, bool MuestraCartel,
                                             bool nroEsRepa) {
  numero = NvlNumero(numero, QStringLiteral("0"));
  plataforma::Recordset* anterior = cl->pfrecPrincipal();
  // Remembers whether the window showed anything before the reload; it must be worked out before
  // the orders recordset is reopened. With no orders recordset open yet it stays true, so the
  // first load always reaches the display.
  bool mostrabaAlgo = true;
  if (anterior && anterior->abierto()) {
    const plataforma::Recordset* comprobantes = clDetalles[0]->pfrecPrincipal();
    mostrabaAlgo = comprobantes && comprobantes->abierto()
                       ? comprobantes->RecordCount() > 0 || anterior->RecordCount() > 0
                       : false;
  }
  // A year of "0" stands for no year given: the SQL stays well formed, and the not-found message
  // below is held back.
  Ejercicio = NvlNumero(Ejercicio, QStringLiteral("0"));

  // A receipt number is translated through its first voucher: if vouchers 15 and 18 both carry
  // receipt 120, the nro_cance of 15 is used. An unknown receipt gives "0".
  QString n = numero;
  if (nroEsRepa)
    n = ObtenerValorSQL(QStringLiteral(" SELECT nro_cance FROM ") + q("comprobantes") + QStringLiteral(" WHERE ejercicio=") +
                            Ejercicio + QStringLiteral(" AND docu_tipo='REPA' AND docu_nro=") + numero +
                            QStringLiteral(" ORDER BY nro_orden LIMIT 1"),
                        plataforma::Valor(QStringLiteral("0")))
            .texto();
  n = NvlNumero(n, QStringLiteral("0"));

  // Cleared on every load, since the previous cancellation may have been an annulled one and the
  // totals, details and buttons all read it.
  bCancelacionAnulada = false;
  const long long anuladas =
      ObtenerValorSQL(QStringLiteral(" SELECT count(1) FROM ") + q("egresos_anulaciones") + QStringLiteral(" WHERE ejercicio=") +
                      Ejercicio + QStringLiteral(" AND nro_cance=") + n)
          .entero();
  // A column list set by the launcher wins; an empty one or "*" means there is none, and the
  // default list is used.
  QString lista = cl->pfsCamposSELECT.trimmed() == QStringLiteral("*") || cl->pfsCamposSELECT.isEmpty()
                      ? QString::fromUtf8(kSelectOrdenes)
                      : cl->pfsCamposSELECT;
  // For previous years' debts a constant 0 takes the place of the bonus column under the same
  // name, so readers of the list still find it. A list supplied by the launcher is left as it is.
  if (Sufijo == QStringLiteral("EA") && lista == QString::fromUtf8(kSelectOrdenes))
    lista.replace(QStringLiteral(",importe_bonificacion,"), QStringLiteral(",0 as importe_bonificacion,"));
  const QString desde = QStringLiteral(" FROM ") + tablaOrdenes() + QStringLiteral(" OP JOIN ") + q("proveedores") +
                        QStringLiteral(" P ON OP.cod_prov=P.cod_prov");
  if (anuladas > 0) {
    QString listaAnulada = lista;
    // The annulled number is written in as a literal, so that each row shows the cancellation
    // asked for and not what the order holds now: for n = 57 the list reads
    // "C.docu_nro,57,E.estado".
    listaAnulada.replace(QStringLiteral("OP.Nro_Cance"), n, Qt::CaseInsensitive);
    // The test on E.tipo_cance sits in the WHERE, so an annulled cancellation of another kind
    // returns no rows, in spite of the LEFT JOIN.
    cl->pfsQuery = QStringLiteral(" SELECT ") + listaAnulada + desde + comprobanteRecibo(Ejercicio, n) +
                   QStringLiteral(" LEFT JOIN ") + q("egresos") + QStringLiteral(" E ON E.Ejercicio=OP.Ejercicio AND E.nro_cance=") + n +
                   QStringLiteral(" WHERE OP.Ejercicio = ") + Ejercicio + QStringLiteral(" AND OP.Nro_OP IN (SELECT nro_op FROM ") +
                   q("egresos_anulaciones") + QStringLiteral(" WHERE ejercicio=") + Ejercicio + QStringLiteral(" AND nro_cance=") + n +
                   QStringLiteral(") AND E.tipo_cance=") + idTipoCance + QStringLiteral(" ORDER BY OP.Nro_Op");
    bCancelacionAnulada = true;
  } else {
    // Out of an entry the list is the orders of cancellation n of the year.
    const bool unaCancelacion = iModoEdicion != 1;
    // Here the kind is tested inside the ON, so an order without a matching egresos row stays
    // listed with an empty state, as a new entry needs. In an entry the receipt is looked up by
    // each order's own year and number.
    cl->pfsQuery = QStringLiteral(" SELECT ") + lista + desde +
                   (unaCancelacion ? comprobanteRecibo(Ejercicio, n)
                                   : comprobanteRecibo(QStringLiteral("OP.Ejercicio"), QStringLiteral("OP.Nro_Cance"))) +
                   QStringLiteral(" LEFT JOIN ") + q("egresos") +
                   QStringLiteral(" E ON E.Ejercicio=OP.Ejercicio AND E.nro_cance=OP.nro_cance AND E.tipo_cance=") +
                   idTipoCance + QStringLiteral(" WHERE OP.Ejercicio = ") + Ejercicio + QStringLiteral(" AND ") +
                   CondicionOrdenesCancelacion(n, QStringLiteral("OP")) + QStringLiteral(" ORDER BY OP.Nro_Op");
  }
  // The query brings its own ORDER BY, so a sort field left over from an earlier list is dropped
  // before opening.
  cl->pfsCampoOrden.clear();
  cl->AbrirRecordsetPrincipal();
  const plataforma::Recordset* rs = cl->pfrecPrincipal();
  const bool encontrada = rs && rs->RecordCount() > 0;

  boton(BotonEstandar::CmdImprimir)->setEnabled(encontrada && iModoEdicion != 1 && iModoEdicion != 2);
  // Finding nothing may mean that the number belongs to a cancellation of another kind, which this
  // call can tell the user.
  if (Ejercicio != QStringLiteral("0") && !encontrada && MuestraCartel)
    VerTipoDeCancelacionLocal(EjercicioActual, n.toLongLong());
  // The totals follow the number shown.
  if (iModoEdicion != 1) Mtb[2]->setText(n == QStringLiteral("0") ? QString() : n);
  MostrarTotalesOrdenes();
  // Both dates are emptied first because the code below fills them only when the database has one;
  // otherwise those of the previous cancellation would stay on view.
  Dtb[12]->setValue(QString());
  Dtb[11]->setValue(QString());

  bool registrado = false;
  // A lookup that finds nothing still goes through the display when something was on show, to
  // replace it; nothing over nothing is skipped.
  if (encontrada || mostrabaAlgo) {
    VisualizarDatosLocal();
    // In a new entry this is where the box receives the number, as the assignment above leaves
    // mode 1 out. The detail queries below need it.
    Mtb[2]->setText(n == QStringLiteral("0") ? QString() : n);
    Func_NalvoABM::CargaGrillaConsulta(*cl);
    const QString anio = QString::number(EjercicioActual);
    const plataforma::Valor anulacion = ObtenerValorSQL(QStringLiteral("SELECT fecha_anula FROM ") + q("egresos") +
                                                        QStringLiteral(" WHERE ejercicio=") + anio +
                                                        QStringLiteral(" AND nro_cance=") + n);
    if (!anulacion.esNulo()) Dtb[11]->setValue(anulacion.fecha());
    auto pagado = [&](const char* accion) {
      return ObtenerValorSQL(QStringLiteral("SELECT ") + q("Pagado_Registrado_o_Anulado") + '(' + anio + QStringLiteral(", ") + n +
                             QStringLiteral(",'") + QString::fromUtf8(accion) + QStringLiteral("') "))
                 .texto() == QStringLiteral("T");
    };
    // The date of this cancellation's last registration row.
    auto ultimoPagado = [&] {
      const plataforma::Valor f = ObtenerValorSQL(QStringLiteral("SELECT fecha FROM ") + q("egresos_pagado") +
                                                  QStringLiteral(" WHERE ejercicio=") + anio + QStringLiteral(" AND nro_cance=") +
                                                  n + QStringLiteral(" ORDER BY nro_orden DESC LIMIT 1"));
      if (!f.esNulo()) Dtb[12]->setValue(f.fecha());
    };
    registrado = pagado("T");
    // Three states: R while the payment is registered, N when egresos_pagado has no row for the
    // cancellation, A when it has rows but the payment no longer counts as registered. A
    // registration later annulled leaves its rows behind, so the count is not 0 and A is chosen. N
    // keeps the date box empty.
    if (registrado) {
      Cbo[6]->setCurrentIndex(controles::indiceComboPorCodigo(*Cbo[6], QStringLiteral("R")));
      ultimoPagado();
    } else if (ObtenerValorSQL(QStringLiteral(" SELECT count(1) FROM ") + q("egresos_pagado") + QStringLiteral(" WHERE ejercicio=") +
                               anio + QStringLiteral(" AND nro_cance=") + n)
                   .entero() == 0) {
      Cbo[6]->setCurrentIndex(controles::indiceComboPorCodigo(*Cbo[6], QStringLiteral("N")));
    } else {
      Cbo[6]->setCurrentIndex(controles::indiceComboPorCodigo(*Cbo[6], QStringLiteral("A")));
      ultimoPagado();
    }
    Nbx0->setValue(plataforma::Decimal(EjercicioActual));
    LevantaDetallesLocal(Ejercicio, n, 0);
    // Loading the vouchers sets the line buttons from whatever deductions list was there before;
    // loading the deductions second puts their change button right in a new entry.
    LevantaDetallesLocal(Ejercicio, n, 1);
    boton(BotonEstandar::CmdRegistrar)->setEnabled(iModoEdicion != 1 && encontrada && !bCancelacionAnulada && !registrado);
    // Only a registered payment has a registration to annul: never
    // registered, the button would only ask and be refused.
    boton(BotonEstandar::CmdAnular)->setEnabled(iModoEdicion != 1 && encontrada && !bCancelacionAnulada && registrado);
    cmdHistorial->setEnabled(iModoEdicion != 1);
    HabilitarNavegacion(true);
  }
  // Worked out outside the display block, so a failed lookup also turns deleting and modifying
  // off.
  const bool editable = iModoEdicion != 1 && iModoEdicion != 2 && encontrada && !bCancelacionAnulada;
  boton(BotonEstandar::CmdBorrar)->setEnabled(editable);
  boton(BotonEstandar::CmdModificar)->setEnabled(editable);
}

// Detalle 0 loads the vouchers, 1 the deductions, and a negative value the list of the tab in
// front. The deductions are chosen by CondicionOrdenesMaestro, hence by the number box and not by
// Cod_Cance, so the box must already show the same cancellation.
void frmCancelOrdenPago::LevantaDetallesLocal(QString& Ejercicio, QString& Cod_Cance, int Detalle) {
  if (Detalle < 0) Detalle = SSTab1() && SSTab1()->currentIndex() == 1 ? 1 : 0;
  Ejercicio = NvlNumero(Ejercicio, QStringLiteral("0"));
  Cod_Cance = NvlNumero(Cod_Cance, QStringLiteral("0"));
  QString query;
  if (Detalle == 0) {
    query = QStringLiteral("SELECT fecha_de_registro,tipo_ben,  trunc(nro_ben,0) as nro_ben,cuenta,docu_tipo,docu_nro, "
                           " origen_tipo,origen_nro,fecha,importe,Nro_Orden,estado,orden_vis  FROM ") +
            q("VisComprobantes") + QStringLiteral(" WHERE Ejercicio = ") + Ejercicio + QStringLiteral(" And nro_cance =") +
            Cod_Cance + QStringLiteral(" ORDER BY nro_orden");
  } else {
    const QString tabla = CalificarConOwner(QStringLiteral("Orden_Pago") + Sufijo);
    // One row per deduction, each repeating its order's amounts. "deduccion" is the order's whole
    // difference: a total of 1000 and a net of 900 with retentions of 60 and 40 give two rows,
    // both showing 100, while importe_reten holds each line's share.
    query = QStringLiteral("SELECT op.ejercicio,op.nro_op,opd.codigo_deduc,op.importe_total,op.importe_liquido, "
                           " (op.importe_total-op.importe_liquido) AS deduccion, d.descripcion,opd.comprob_deduc,"
                           "opd.importe_reten,opd.cuenta  FROM ") +
            tabla + QStringLiteral(" op, ") + CalificarConOwner(QStringLiteral("Orden_Pago") + Sufijo + QStringLiteral("_Deduc")) +
            QStringLiteral(" opd,") + q("deducciones") + QStringLiteral(" d  WHERE ") + CondicionOrdenesMaestro() +
            QStringLiteral(" AND op.Ejercicio = ") + Ejercicio + QStringLiteral(" AND opd.ejercicio = ") + Ejercicio +
            QStringLiteral(" AND op.ejercicio=d.ejercicio AND op.nro_op=opd.nro_op  AND opd.codigo_deduc = d.codigo ") +
            QStringLiteral(" ORDER BY op.nro_op");
  }
  // The observations are reread only while the controller is searching; at other times the box
  // keeps its text, including what is being typed.
  if (cl->IsBuscando())
    txtObservaciones->setPlainText(ObtenerValorSQL(QStringLiteral("SELECT observaciones FROM ") + q("EGRESOS") +
                                                   QStringLiteral(" WHERE ejercicio = ") + Ejercicio +
                                                   QStringLiteral(" AND nro_cance= ") + Cod_Cance)
                                       .texto());
  cargarDetalle(Detalle, query);
  const plataforma::Recordset* rs = clDetalles[size_t(Detalle)]->pfrecPrincipal();
  const bool hayFilas = rs && rs->RecordCount() > 0;
  if (Detalle == 0) {
    GrillaItems[0]->horizontalHeader()->setVisible(true);
    MostrarTotalComprobantes();
    const QString condicion = QStringLiteral(" WHERE Ejercicio = ") + Ejercicio + QStringLiteral(" And nro_cance = ") + Cod_Cance +
                              QStringLiteral(" AND Tipo_Ben='D'");
    // Asked only while no number is held; one already present survives reloads of the list.
    if (vNroDin.isNull()) {
      const plataforma::Valor din = ObtenerValorSQL(QStringLiteral(" SELECT din FROM ") + q("Comprobantes") + condicion);
      vNroDin = din.esNulo() ? QVariant() : QVariant(din.texto());
    }
    // In a new entry the flag keeps the value it has instead of being recounted from the vouchers.
    if (iModoEdicion != 1)
      bHayDeudaInterna = ObtenerValorSQL(QStringLiteral(" SELECT count(1) FROM ") + q("Comprobantes") + condicion).entero() > 0;
    // The general rules come first and the current row then narrows them: mode 1 allows deleting
    // for an internal supplier, but not when the row is a "Di" voucher. Reversing the order would
    // lose that restriction.
    HabilitarBotonesItems();
    if (hayFilas) {
      cmdDIN0->setEnabled(bHayDeudaInterna);
      CmdBorrarItem0->setEnabled(iModoEdicion == 1 && bProveedorInterno &&
                                 rs->campo(QStringLiteral("tipo_ben")).texto() != QStringLiteral("Di"));
    } else {
      for (QPushButton* b : {CmdBorrarItem0, CmdModificarItem[0], CmdDetalleItem0, cmdDIN0}) b->setEnabled(false);
    }
  } else if (iModoEdicion == 1) {
    // The deductions of a new entry can change once they are listed.
    CmdModificarItem[1]->setEnabled(hayFilas);
  }
  SetItemsActivo(-1);
}

// Explains an empty result: if the number exists under some kind, message 649 names that kind (a
// stored "D" gives "Orden de Devolución"); otherwise message 408 reports the number and the year.
void frmCancelOrdenPago::VerTipoDeCancelacionLocal(int ejercicio, long long numero) {
  const QString tipo = ObtenerValorSQL(QStringLiteral(" SELECT distinct (tipo_cance)  FROM ") + q("Egresos") +
                                       QStringLiteral(" WHERE EJERCICIO = ") + QString::number(ejercicio) +
                                       QStringLiteral(" AND  NRO_CANCE= ") + QString::number(numero))
                           .texto();
  static const std::pair<const char*, const char*> kTipos[] = {
      {"A", "Deudas de Ejercicios Anteriores"}, {"D", "Orden de Devolución"}, {"P", "Orden de Pago"},
      {"R", "Orden de Regulación Presupuestaria"}, {"E", "Orden de Regulación Extra Presupuestaria"}};
  // No row gives a text that matches no letter, so it falls through to the not-found message, as
  // does a letter missing from the table.
  for (const auto& [letra, texto] : kTipos)
    if (tipo == QString::fromUtf8(letra)) {
      Func_NalvoErrores::MostrarMensaje(649, {QString::fromUtf8(texto)});
      return;
    }
  Func_NalvoErrores::MostrarMensaje(408, {QStringLiteral("La cancelación Nro. ") + QString::number(numero),
                                          QStringLiteral("el ejercicio ") + QString::number(ejercicio)});
  Cbo[6]->setCurrentIndex(-1);
}

// Sums in the database over the same orders the details use, so the number box and the annulled
// flag must be set before the call.
void frmCancelOrdenPago::MostrarTotalesOrdenes() {
  const QString desde = QStringLiteral(" FROM ") + tablaOrdenes() + QStringLiteral(" op WHERE op.Ejercicio = ") +
                        QString::number(EjercicioActual) + QStringLiteral(" AND  ") + CondicionOrdenesMaestro();
  // One query for the four sums.
  plataforma::Recordset rs;
  // The constant holds the third column's place, because the results are read by position.
  const QString bonificacion = Sufijo == QStringLiteral("EA") ? QStringLiteral("0") : QStringLiteral("coalesce(sum(importe_bonificacion),0)");
  FyG_Nalvo::Cargar_Recordset(QStringLiteral("SELECT coalesce(sum(importe_total),0), coalesce(sum(importe_liquido),0), ") +
                                  bonificacion + QStringLiteral(", coalesce(sum(importe_deducciones),0) ") + desde,
                              rs);
  // Column i goes to box cajas[i]: total to 7, net to 8, bonus to 9, deductions to 10. A query
  // that returned nothing writes zeros, so no earlier sum remains. Box 8 is the one
  // VerificarDatosCancelacion compares with the vouchers.
  const std::array<int, 4> cajas{7, 8, 9, 10};
  for (size_t i = 0; i < cajas.size(); ++i)
    NbxTotal[size_t(cajas[i])]->setValue(rs.abierto() && !rs.Eof() ? rs.campo(int(i)).decimal() : plataforma::Decimal());
}

// The arguments go into the SQL unquoted and must be numbers. With a voucher of 500 in estado 3,
// its replacement of 500 and another of 300, the result is 800; with no vouchers it is 0.
plataforma::Decimal frmCancelOrdenPago::totalComprobantes(const QString& anio, const QString& numero) {
  // estado 3: annulled while the cancellation was modified, and replaced by
  // another voucher for the same amount. An annulled cancellation's own
  // vouchers (estado 4) are still what it paid.
  return ObtenerValorSQL(QStringLiteral("SELECT coalesce(sum(importe),0)  FROM %1 WHERE Ejercicio = %2 And nro_cance = %3"
                                        " AND estado<>3")
                             .arg(q("VisComprobantes"), anio, numero),
                         plataforma::Valor(QStringLiteral("0")))
      .decimal();
}

// VerificarDatosCancelacion compares the boxes and does not sum again, so this has to run after
// any change to the vouchers; reloading detail 0 does it.
void frmCancelOrdenPago::MostrarTotalComprobantes() {
  NbxTotal[4]->setValue(totalComprobantes(QString::number(EjercicioActual), NvlNumero(Mtb[2]->Text(), QStringLiteral("0"))));
}
