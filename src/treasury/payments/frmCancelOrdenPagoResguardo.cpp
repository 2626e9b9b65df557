// Starting, cancelling and closing an entry, and the backup of an entry in
// progress: with backups on, an entry lost when the program stops is
// offered to its user for rebuilding the next time he starts one.

#include "treasury/payments/frmCancelOrdenPago.h"

#include "controls/MyTextBox.h"
#include "controls/numberBox.h"
#include "forms/Func_NalvoABM.h"
#include "forms/Func_NalvoGeneral.h"
#include "forms/FyG_NalvoTimer.h"
#include "lookups/Func_NalvoCalend.h"
#include "platform/Interaccion.h"
#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "treasury/common/GuardasCancelacion.h"
#include "treasury/common/ParametrosTesoreria.h"

#include <QPushButton>
#include <QTableView>
#include <QTextEdit>

using Func_NalvoGeneral::NvlNumero;
using Func_NalvoGeneral::ObtenerValorSQL;
using Func_NalvoOwner::CalificarConOwner;

namespace {

// Starts with a space because it is glued straight onto a table name. The backup tables hold rows
// of several users, so every statement on them here needs this condition or one like it.
QString delUsuario() { return QStringLiteral(" WHERE usuario=") + QString::number(CodUsuario); }

}  // namespace

void frmCancelOrdenPago::CmdAgregar_Click() {
  // Done before the checks, so a refused date or another user's cancellation in progress leaves
  // the window in query mode and not half way into an entry.
  EstablecerModoConsulta();
  QDate hoy = Func_NalvoGeneral::FechaServidor(false).date();
  bOfrecerRegistroPagado = true;
  // The second check runs only when the date passes. Both come before SetEstadoABM, so a refusal
  // changes no editing state.
  if (!Func_NalvoCalend::FechaValidaParaTarea(hoy, int(Nbx0->Value().parteEntera()), QStringLiteral("CANCE_OOPP2"), true) ||
      !Glob_QMB::SinOtroUsuarioCancelando())
    return;
  if (!cl->SetEstadoABM(kAgregando, true, true)) return;
  // Values left by the previous entry must not leak into the new one.
  vNroDin = QVariant();
  vCuentaInterna = QVariant();
  Grilla()->setEnabled(true);
  // 1 stands for adding and 2 for modifying; CmdCancel_Click puts it back to 0, and
  // CancelarDatosABMLocal reads it to decide whether the master must be loaded again.
  iModoEdicion = 1;
  PrepararAlta();
  boton(BotonEstandar::CmdAgregar)->setEnabled(false);
  boton(BotonEstandar::CmdCerrar)->setEnabled(false);
  HabilitarNavegacion(true);
  boton(BotonEstandar::CmdImprimir)->setEnabled(false);
  cmdAnularItem0->setEnabled(false);
  setWindowTitle(QStringLiteral("Cancelación de ") + cl->pfsNomLogicoTabla);
  // During an entry this box holds only a provisional number, so it is hidden;
  // CancelarDatosABMLocal shows it again.
  Mtb[2]->setVisible(false);
  for (QAbstractButton* b : {boton(BotonEstandar::CmdAnular), boton(BotonEstandar::CmdRegistrar),
                             static_cast<QAbstractButton*>(cmdHistorial)})
    b->setEnabled(false);
  txtObservaciones->clear();
  // Must stay last: a rebuild fills the controls that PrepararAlta and the lines above have just
  // reset, and it needs the adding state already in force.
  VerificarDatosAnteriores();
}

// Same order as CmdAgregar_Click: date, other users, then the controller's state. The buttons are
// touched only after all three agree, so a refusal leaves them as they were.
void frmCancelOrdenPago::CmdModificar_Click() {
  QDate hoy = Func_NalvoGeneral::FechaServidor(false).date();
  if (!Func_NalvoCalend::FechaValidaParaTarea(hoy, int(Nbx0->Value().parteEntera()), Sufijo + QStringLiteral("CANCE_OOPP"), true) ||
      !Glob_QMB::SinOtroUsuarioCancelando())
    return;
  // Refused, the controller has shown the cancellation again (RefrescarDatosLocal).
  if (!cl->SetEstadoABM(kModificando, true, true)) return;
  iModoEdicion = 2;
  boton(BotonEstandar::CmdCerrar)->setEnabled(false);
  bOfrecerRegistroPagado = false;
  HabilitarBotonesDetalle(false);
  HabilitarBotonesItems();
  boton(BotonEstandar::CmdRegistrar)->setEnabled(false);
  boton(BotonEstandar::CmdAnular)->setEnabled(false);
  Grilla()->setEnabled(true);
  HabilitarNavegacion(true);
  setWindowTitle(QStringLiteral("Modificación de ") + cl->pfsNomLogicoTabla);
  cl->RegistrarAuditoriaDetallada();
}

// Asks whether this user has a backed-up entry and either throws it away or rebuilds it. With
// backups off, or with no row for the user, the new entry simply goes on empty.
void frmCancelOrdenPago::VerificarDatosAnteriores() {
  if (!Glob_QMB::ResguardaCancelaciones) return;
  // One order number is enough: it tells that a backup exists, and ReconstruirEntrada uses it to
  // find the supplier. Rows without a cancellation number sort last.
  const plataforma::Valor o = ObtenerValorSQL(QStringLiteral(" SELECT nro_op FROM ") +
                                              CalificarConOwner(QStringLiteral("tmp_cancelaciones")) + delUsuario() +
                                              QStringLiteral(" ORDER BY nro_cance NULLS LAST, ejercicio, nro_op LIMIT 1"));
  if (o.esNulo()) return;
  // Any answer other than yes discards the backup, so the question is not repeated for the same
  // rows once the deletes are committed.
  if (Func_NalvoErrores::MostrarMensaje(769) != plataforma::RespSi) {
    // Thrown away, all or nothing, on the third connection.
    plataforma::Conexion* aux = ConexionAuxiliar.get();
    if (FyG_Nalvo::EjecutarSQL(QStringLiteral("DELETE FROM ") + CalificarConOwner(QStringLiteral("tmp_cancelaciones")) + delUsuario(),
                               true, std::nullopt, aux) &&
        FyG_Nalvo::EjecutarSQL(QStringLiteral("DELETE FROM ") + CalificarConOwner(QStringLiteral("TMP_QMB_COMPROBANTES")) +
                                   delUsuario(),
                               true, std::nullopt, aux) &&
        FyG_Nalvo::EjecutarSQL(QStringLiteral("DELETE FROM ") + CalificarConOwner(QStringLiteral("TMP_QMB_NROS_COMPROB")) +
                                   delUsuario(),
                               true, std::nullopt, aux))
      FyG_Nalvo::EjecutarSQL(QStringLiteral("COMMIT"), true, std::nullopt, aux);
    else
      FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK"), true, std::nullopt, aux);
    // The entry just started stays open and empty.
    return;
  }
  ReconstruirEntrada(o.texto());
}

// Puts the backed-up entry back in steps that depend on each other: supplier, master,
// confirmation, vouchers, cheque vectors, numbering, and the master once more. Runs inside the new
// entry's state, with its provisional number in Mtb[2]; nroOp is any one of the backed-up orders.
void frmCancelOrdenPago::ReconstruirEntrada(const QString& nroOp) {
  const QString anio = QString::number(EjercicioActual);
  const QString p = NvlNumero(Mtb[2]->Text(), QStringLiteral("0"));
  // The supplier of the backed-up orders.
  const QString codProv = ObtenerValorSQL(QStringLiteral("SELECT cod_prov FROM ") + tablaOrdenes() +
                                          QStringLiteral(" WHERE ejercicio=") + anio + QStringLiteral(" AND nro_op=") + nroOp)
                              .texto();
  // Raised around the whole change of supplier, so that code and description are set as one step;
  // lower it only after the description is in place.
  cambiandoProveedor_ = true;
  Mtb[4]->setText(codProv);
  QString nombre;
  ValidarProveedorCancelacion(codProv, nombre);
  TextfieldsDesc4->setText(nombre);
  cambiandoProveedor_ = false;
  bProveedorInterno = esProveedorInterno(codProv.toLongLong());
  // Working copies for LevantaMaestroLocal. They are filled again before the second call, so both
  // calls start from the same year and number whatever the first did to them.
  QString a = anio;
  QString n = p;
  LevantaMaestroLocal(a, n, false, false, false);

  // The confirmation as it stood: the provisional header, the orders fixed.
  RestablecerConfirmacion();

  // The INSERT names no columns, so the SELECT must follow the column order of COMPROBANTES
  // exactly. The value after Docu_Tipo is restored as NULL, not as it was backed up. No COMMIT
  // follows in this method, so the rows stay part of the entry's open work.
  FyG_Nalvo::EjecutarSQL(
      QStringLiteral(" INSERT INTO ") + CalificarConOwner(QStringLiteral("COMPROBANTES")) +
      QStringLiteral(" SELECT Ejercicio, Nro_Cance, Nro_Orden, Tipo_Ben, Cod_Ben, Cod_Emb, Cod_Ces, Fecha_De_Registro, Fecha, "
                     "Cuenta, Banco, Sucursal, Cuenta_Ban, Docu_Tipo, NULL, Origen_Tipo, Origen_Nro, Cod_Bce_Item, Importe, "
                     "Estado, Nro_Otb, Rechazo_Banco_Otb, Marca_Cha, Din, Fecha_De_Retiro, Asiento, Conciliado, "
                     "Fecha_Concilia, Nro_Resumen FROM ") +
      CalificarConOwner(QStringLiteral("TMP_QMB_COMPROBANTES")) + delUsuario());

  plataforma::Recordset vectores;
  FyG_Nalvo::CargarRecordset(vectores, QStringLiteral("SELECT cuenta, nro_comprob FROM ") +
                                           CalificarConOwner(QStringLiteral("TMP_QMB_NROS_COMPROB")) + delUsuario());
  // The vectors count from 1 and leave index 0 unused. With two backed-up rows, k is 2, both lists
  // grow to at least three places, rows 0 and 1 land in places 1 and 2, and the count becomes 2.
  // With no rows the vectors stay untouched.
  if (vectores.abierto() && vectores.RecordCount() > 0) {
    const int k = vectores.RecordCount();
    while (aCuentasCheque.size() < k + 1) aCuentasCheque << QString();
    while (aNrosCheque.size() < k + 1) aNrosCheque << QString();
    for (int i = 0; i < k; ++i) {
      aCuentasCheque[i + 1] = vectores.valor(i, 0).texto();
      aNrosCheque[i + 1] = vectores.valor(i, 1).texto();
    }
    iCantCuentasCheque = k;
  }

  // The numbering of the other origin types reaches the restored numbers;
  // a domain never moves back.
  plataforma::Recordset origenes;
  // Gives the highest restored number of each origin type. The NOT NULL conditions matter for the
  // loop below, which splices the number into SQL as bare text.
  FyG_Nalvo::CargarRecordset(origenes, QStringLiteral(" SELECT origen_tipo,max(origen_nro) as nro From ") +
                                           CalificarConOwner(QStringLiteral("tmp_qmb_comprobantes")) +
                                           QStringLiteral(" Where usuario = ") + QString::number(CodUsuario) +
                                           QStringLiteral(" AND origen_tipo IS NOT NULL AND origen_nro IS NOT NULL"
                                                          " AND NOT origen_tipo IN ('CM','CA','CMP','CAP') group by origen_tipo "));
  for (int i = 0; origenes.abierto() && i < origenes.RecordCount(); ++i) {
    const QString tipo = origenes.valor(i, 0).texto();
    // Types beginning with EB keep their numbering in a domain of their own for cancellations. In
    // year 2024, EB becomes EB\CANCE\2024, while a type XX becomes XX\2024.
    const QString dominio = tipo.startsWith(QStringLiteral("EB")) ? tipo + QStringLiteral("\\CANCE") : tipo;
    // With a stored value of 15, a restored 12 leaves 15 and a restored 18 raises it to 18. A
    // domain without a row is not created.
    FyG_Nalvo::EjecutarSQL(QStringLiteral(" UPDATE ") + CalificarConOwner(QStringLiteral("secuencias")) +
                           QStringLiteral(" SET valor=GREATEST(valor,") + origenes.valor(i, 1).texto() +
                           QStringLiteral(") WHERE dominio=") + plataforma::literalTexto(dominio + '\\' + anio));
  }
  // The second load comes after the vouchers are back in COMPROBANTES, which the first one could
  // not yet find there.
  a = anio;
  n = p;
  LevantaMaestroLocal(a, n, false, false, false);
}

// Undoes an entry or a modification and returns the window to viewing. False means that the
// controller did not cancel; nothing else has been changed then, and the caller must stop too.
std::optional<bool> frmCancelOrdenPago::CancelarDatosABMLocal(bool MostrarCartel) {
  if (!Func_NalvoABM::CancelarDatosABM(*cl, MostrarCartel, true)) return false;
  Mtb[2]->setVisible(true);
  FyG_NalvoTimer::DetenerTimerModif(TimerModif());
  // Read before EstablecerModoConsulta, so the decision rests on the mode being left.
  const bool editaba = iModoEdicion == 1 || iModoEdicion == 2;
  EstablecerModoConsulta();
  if (editaba) {
    QString anio = Nbx0->Text();
    // The limit below works out to 99900000: a number such as 99900005 is cleared and the load
    // gets an empty one, while 1234 is loaded again as stored.
    QString cance = Mtb[2]->Text();
    // A new entry's provisional number names nothing stored.
    if (NvlNumero(cance, QStringLiteral("0")).toLongLong() >= 100000000LL - 100000) cance.clear();
    LevantaMaestroLocal(anio, cance, false, false, false);
  }
  VisualizarDatosLocal();
  // An entry cancelled on purpose must not be offered for rebuilding the next time.
  BorrarResguardo();
  setWindowTitle(QStringLiteral("Actualización de ") + cl->pfsNomLogicoTabla);
  // Only now, because the load above still needed the year that was on screen.
  Nbx0->setValue(plataforma::Decimal(EjercicioActual));
  bHayDeudaInterna = false;
  Func_NalvoGeneral::DarFoco(Mtb[2]);
  return true;
}

// Removes the user's backup. The two voucher tables go together on the auxiliary connection and
// are committed only when both deletes succeed.
void frmCancelOrdenPago::BorrarResguardo() {
  plataforma::Conexion* aux = ConexionAuxiliar.get();
  if (FyG_Nalvo::EjecutarSQL(QStringLiteral("DELETE FROM ") + CalificarConOwner(QStringLiteral("TMP_QMB_COMPROBANTES")) + delUsuario(),
                             true, std::nullopt, aux) &&
      FyG_Nalvo::EjecutarSQL(QStringLiteral("DELETE FROM ") + CalificarConOwner(QStringLiteral("TMP_QMB_NROS_COMPROB")) + delUsuario(),
                             true, std::nullopt, aux))
    FyG_Nalvo::EjecutarSQL(QStringLiteral("COMMIT"), true, std::nullopt, aux);
  // No connection is passed here, unlike above, so this delete needs its own COMMIT. That COMMIT
  // also ends whatever is pending on the same connection, so the entry must be finished or undone
  // before this method is called.
  if (FyG_Nalvo::EjecutarSQL(QStringLiteral("DELETE FROM ") + CalificarConOwner(QStringLiteral("tmp_cancelaciones")) + delUsuario()))
    FyG_Nalvo::EjecutarSQL(QStringLiteral("COMMIT"));
}

void frmCancelOrdenPago::CmdCancel_Click() {
  // An empty result counts as a refusal, and then the entry goes on untouched.
  if (!CancelarDatosABMLocal(true).value_or(false)) return;
  CmdAgregarItem0->setEnabled(false);
  cmdImportarCheq0->setEnabled(false);
  boton(BotonEstandar::CmdImprimir)->setEnabled(false);
  HabilitarBotonesOrden(false);
  tituloSegunTipo();
  bSavePointCanceEstablecido = false;
  iModoEdicion = 0;
  iCantCuentasCheque = 0;
  // One empty element each, not empty lists: index 0 is never used, and code that fills the
  // vectors starts at 1.
  aCuentasCheque = {QString()};
  aNrosCheque = {QString()};
}

void frmCancelOrdenPago::CmdCerrar_Click() {
  // Discards what is still uncommitted before the window goes away.
  FyG_Nalvo::EjecutarSQL(QStringLiteral("RollBack"));
  close();
}
