// The end of a devolution or regularisation payment: the save (a new one
// numbered and recorded with its entry, a modified one brought up to
// date), its receipt, its payment registration and the annulment of the
// payment or of one of its vouchers. The shared treasury routines do the
// work the payment-order cancellation does the same way.

#include "treasury/refunds/FrmCancelOrdenDevol.h"

#include "controls/MyTextBox.h"
#include "controls/numberBox.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoGeneral.h"
#include "lookups/Func_NalvoCalend.h"
#include "lookups/frmFechaDeRegistro.h"
#include "platform/Interaccion.h"
#include "platform/LiteralSQL.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOracle.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "treasury/common/AltaCancelacion.h"
#include "treasury/common/Bloqueos.h"
#include "treasury/common/ChequesDuplicados.h"
#include "treasury/common/LanzadoresTesoreria.h"
#include "treasury/common/NumeracionOrigen.h"
#include "treasury/common/PagadoCancelacion.h"
#include "treasury/common/ReciboCancelacion.h"
#include "treasury/common/RenumeracionComprobantes.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTextEdit>

using Func_NalvoGeneral::ObtenerValorSQL;
using plataforma::literalNumero;

namespace {

// Covers the semaphore and every statement of the save. A failed save goes back to this point with
// the entry still open, so the clerk can correct it and save again.
const QString kSavepointGrabar = QStringLiteral("CANCE_OD_GRABAR");

QString tablaDevol(const char* nombre) { return Func_NalvoOwner::CalificarConOwner(QString::fromUtf8(nombre)); }

void avisoRollback() {
  plataforma::PedidoMensaje aviso;
  aviso.texto = QStringLiteral("Rollback en Cancelacion");
  aviso.titulo = QStringLiteral("Quimbalda");
  plataforma::interaccion().mostrarMensaje(aviso);
}

}  // namespace

// ---------------------------------------------------------------------------
// Saving

void FrmCancelOrdenDevol::CmdGrabar_Click() {
  // Saves a new payment (mode 1) or a modified one (mode 2). The checks come before the savepoint,
  // so a refusal has nothing to roll back. After the commit the window returns to browsing and
  // shows the payment as it was stored.
  if (iModo != 1 && iModo != 2) return;
  // Only this payment's cheques can bring a new duplicate.
  if (!Glob_QMB::SinChequesDuplicadosEnCancelacion(Ejercicio(), Cancelacion())) return;
  // The task checked depends on the kind of order: the suffix "Regul_Ex" asks for CANCE_REGUL_EX.
  // The same date later registers a new payment as paid.
  QDate hoy = Func_NalvoGeneral::FechaServidor(false).date();
  if (!Func_NalvoCalend::FechaValidaParaTarea(hoy, Ejercicio(), QStringLiteral("CANCE_") + Sufijo.toUpper(), true))
    return;
  // The internal-debt income document is not made here yet: a payment
  // with internal debt cannot be saved without it.
  if (bTieneDeudaInterna && NroDin().isEmpty()) {
    Func_NalvoErrores::MostrarMensaje(169, {QStringLiteral("el DIN correspondiente")});
    return;
  }
  // The second check runs only when the first passes, so the clerk gets one message at a time.
  if (!ValidarDatosCancelacion(true) || !ValidarComprobantesCompletos()) return;

  if (!FyG_Nalvo::EjecutarSQL(QStringLiteral("SAVEPOINT ") + kSavepointGrabar)) return;
  // One save of cheque-bearing documents at a time.
  if (!Bloqueos::FilaSemaforo(QStringLiteral("QMB_CHEQUES"))) {
    // Without the semaphore nothing of the save has been written. The entry stays open for another
    // try.
    FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK TO SAVEPOINT ") + kSavepointGrabar);
    return;
  }
  const bool agregando = iModo == 1;
  // A modification keeps this number. For a new payment `n` is handed to AltaCancelacion::Grabar,
  // and what it holds afterwards is the number announced, reloaded and printed.
  QString n = QString::number(Cancelacion());
  bool ok;
  {
    // The statements of the save stand or fall together.
    FyG_Nalvo::BloqueSQL bloque;
    if (agregando) {
      AltaCancelacion::Datos d;
      d.anio = EjercicioActual;
      d.anioDominio = Ejercicio();
      d.provisorio = provisorio_;
      // Takes the character at index 1: from a value written 'X', quotes included, it takes X.
      // grabarModificacion puts idTipoCance whole into its SQL, so both uses depend on that form.
      d.tipo = idTipoCance.mid(1, 1);
      d.sufijo = Sufijo;
      d.ordenes = {tablaOrdenes(), columnaNumero(), columnaEstado()};
      d.observaciones = txtObservaciones->toPlainText();
      const QString din = NroDin();
      // With no number the field is left unset, which is not the same as an empty text.
      if (!din.isEmpty()) d.din = din;
      Glob_QMB::VectoresCheque v = Glob_QMB::VectoresDe(aCuentasCheque, aNrosCheque, iCantCuentasCheque);
      // The year and the type are copied so that the function below captures values and does not
      // depend on the window while the save runs.
      const int anio = Ejercicio();
      const QString tipo = d.tipo;
      // The registration as paid is passed as a function because it needs the number of the
      // payment, which it receives as text from AltaCancelacion::Grabar. Its result tells that
      // routine whether the step worked.
      ok = AltaCancelacion::Grabar(
          d, v,
          [anio, tipo, hoy](const QString& numero) {
            return PagadoCancelacion::RegistrarSiNadaPendiente(anio, numero.toLongLong(), tipo, hoy);
          },
          n);
    } else {
      ok = grabarModificacion();
    }
    // The commit runs only if the routines succeeded and the block saw no failed statement, which
    // also catches a failure that a routine did not report.
    ok = ok && !bloque.fallido() && FyG_Nalvo::EjecutarSQL(QStringLiteral("COMMIT"));
  }
  if (!ok) {
    FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK TO SAVEPOINT ") + kSavepointGrabar, false, -1);
    // Shown after the rollback, so that the half-made save is not kept pending while the clerk
    // reads the message.
    avisoRollback();
    return;
  }

  // From here on the payment is committed. The audit comes after that point so that a failed save
  // is not recorded as an addition or a change.
  ultimaGrabada_ = n.toLongLong();
  if (agregando)
    cl->RegistrarAltaEnAuditoria();
  else
    cl->RegistrarModiEnAuditoria();
  Func_NalvoErrores::MostrarMensaje(170, {QStringLiteral("la cancelación"), n});
  cl->SetEstadoABM(kBuscando, true, true);
  // The mode must be 0 before CmdImprimir_Click is called at the end, since it does nothing in any
  // other mode.
  iModo = 0;
  // The commit ended the supplier's savepoint. A flag left true would make CambioDeProveedor roll
  // back to a savepoint that no longer exists.
  bSavePointProv = false;
  bTieneDeudaInterna = false;
  Mtb2->setVisible(true);
  setWindowTitle(QStringLiteral("Cancelación de ") + cl->pfsNomLogicoTabla);
  // The receipt is made from the window's fields, so the stored payment is loaded before it is
  // printed.
  LevantaMaestroLocal(Ejercicio(), n.toLongLong(), false, false);
  CmdImprimir_Click();
}

// A modified payment: its retentions, the last cheque numbers and its remarks.
bool FrmCancelOrdenDevol::grabarModificacion() {
  // Runs inside the block and savepoint of CmdGrabar_Click and neither commits nor rolls back by
  // itself. The first step that fails returns false and the caller undoes the rest.
  const QString anio = QString::number(Ejercicio());
  const QString n = QString::number(Cancelacion());
  if (!FyG_Nalvo::EjecutarSQLSTP(tablaDevol("AGREGAR_RETENCION_CANCELACION") +
                                 QStringLiteral(" (%1, %2, %3)").arg(anio, n, idTipoCance)))
    return false;
  Glob_QMB::VectoresCheque v = Glob_QMB::VectoresDe(aCuentasCheque, aNrosCheque, iCantCuentasCheque);
  if (!Glob_QMB::ActualizarUltimosNrosComprob(Ejercicio(), Cancelacion(), QStringLiteral("CANCELACION"), v)) return false;
  // The remarks are cut to the same 250 characters as in the header insert of
  // cmdConfirmarOrdenPago_Click.
  return FyG_Nalvo::EjecutarSQLConValores(QStringLiteral("UPDATE ") + tablaDevol("egresos") +
                                              QStringLiteral(" SET observaciones=? WHERE ejercicio=?::numeric"
                                                             " AND nro_cance=?::numeric"),
                                          {txtObservaciones->toPlainText().left(250), anio, n});
}

// The label is where the window keeps the DIN number, and an empty text means that there is none.
// The save and the receipt both rely on this.
QString FrmCancelOrdenDevol::NroDin() const { return lblDin->text().trimmed(); }

void FrmCancelOrdenDevol::cmdDIN_Click() {
  // Adds only the vouchers with tipo_ben 'D'. With none of them the sum is null, and the document
  // is opened with an amount of zero.
  const plataforma::Valor suma = Func_NalvoGeneral::ObtenerValorSQL(
      QStringLiteral(" SELECT SUM(importe) FROM ") + Func_NalvoOwner::CalificarConOwner(QStringLiteral("comprobantes")) +
      QStringLiteral(" WHERE ejercicio=") + plataforma::literalNumero(EjercicioActual) +
      QStringLiteral(" AND nro_cance=") + plataforma::literalNumero(Cancelacion()) + QStringLiteral(" AND tipo_ben='D'"));
  FyG_Nalvo::EjecutarSQL(QStringLiteral("SAVEPOINT DIN"));
  // An existing number is passed on to the document's window; an empty one travels as a null value
  // and not as 0.
  const QString din = NroDin();
  // The rights are those of the task the clerk works in; the document is
  // entered as any cancellation's (its lines editable, its totals checked).
  const QVariant numero = Glob_QMB::AbrirDinCancelacion(
      QStringLiteral("frmDINCancelacionesClearing"), QStringLiteral("FrmIngresosRecaudacionItems"),
      cl ? cl->ausNombreTarea : QStringLiteral("CANCELACION_ORDEN_DEVOL"),
      din.isEmpty() ? QVariant() : QVariant(din.toLongLong()), suma.esNulo() ? plataforma::Decimal() : suma.decimal(),
      QStringLiteral("ejercicio,nro_orden,docu_tipo,docu_nro,fecha_doc,fecha_de_registro,boca_recauda,jurisdiccion,"
                     "dependencia,asiento,contribuyente,nro_contrib,fecha_anul,tipo_de_ingreso,estado"),
      iModo != 1, false);
  // A null result clears the label, and a payment with internal debt then cannot be saved until a
  // document is entered.
  lblDin->setText(numero.isNull() ? QString() : numero.toString());
}

// ---------------------------------------------------------------------------
// The receipt

void FrmCancelOrdenDevol::CmdImprimir_Click() {
  // Prints only a payment that is loaded and being browsed. CmdGrabar_Click meets this by changing
  // the mode and reloading before it calls here.
  if (iModo != 0 || codProvCargado_ == 0) return;
  ReciboCancelacion::Datos d;
  d.anio = Ejercicio();
  d.numero = Cancelacion();
  d.repa = Mtb1->Text().trimmed().toLongLong();
  d.proveedor = codProvCargado_;
  d.nombreProveedor = lblProveedor->text();
  d.proveedorInterno = bProveedorInterno;
  d.estado = bAnulada ? QStringLiteral("A") : QStringLiteral("N");
  // What the vouchers paid plus what was withheld.
  d.importe = ObtenerValorSQL(QStringLiteral("SELECT coalesce(sum(importe),0) FROM ") + tablaDevol("retenciones") +
                                  QStringLiteral(" WHERE ejercicio=%1 AND nro_cance=%2")
                                      .arg(literalNumero(static_cast<long long>(d.anio)), literalNumero(d.numero)),
                              plataforma::Valor(QStringLiteral("0")))
                  .decimal() +
              NbxTotalComprobantes->Value();
  // Decided by the DIN number and not by bTieneDeudaInterna, because the save clears that flag
  // before printing and a payment found by browsing may never have set it.
  d.hayDeudaInterna = !NroDin().isEmpty();
  if (d.hayDeudaInterna) d.din = NroDin();
  d.titulo = QStringLiteral("Cancelación de ") + cl->pfsNomLogicoTabla;
  ReciboCancelacion::Imprimir(this, cl, d);
}

// ---------------------------------------------------------------------------
// The payment state

bool FrmCancelOrdenDevol::PagadoRegistrado(bool MostrarMensaje) {
  // The last argument chooses the question: true asks whether the payment is registered as paid,
  // and false, in PagadoAnulado, whether that registration was annulled. The message appears only
  // when the answer is yes.
  const bool r = PagadoCancelacion::PagadoSegun(Ejercicio(), Cancelacion(), true);
  if (r && MostrarMensaje) Func_NalvoErrores::MostrarMensaje(462);
  return r;
}

bool FrmCancelOrdenDevol::PagadoAnulado(bool MostrarMensaje) {
  const bool r = PagadoCancelacion::PagadoSegun(Ejercicio(), Cancelacion(), false);
  if (r && MostrarMensaje) Func_NalvoErrores::MostrarMensaje(463);
  return r;
}

// `nroOrden` is the voucher concerned, or 0 for the whole payment. The header is shown again
// whatever the result, so that it matches what is stored.
bool FrmCancelOrdenDevol::AnularRegistracionPagado(long long nroOrden) {
  const bool ok = PagadoCancelacion::AnularRegistracionPagado(Ejercicio(), Cancelacion(), idTipoCance.mid(1, 1), nroOrden);
  mostrarCabecera();
  return ok;
}

// Before a voucher (or, `cancelacionEntera`, the whole payment) is
// annulled: its unprinted automatic cheques refuse (447), a registered
// payment has its registration annulled after 462 and 458.
bool FrmCancelOrdenDevol::AnularPagadoAntesDeComprobante(bool cancelacionEntera) {
  long long orden = 0;
  if (!cancelacionEntera) {
    // With no voucher to point at the answer is false, which callers take as a refusal.
    if (!comprobantes_.abierto() || comprobantes_.RecordCount() == 0) return false;
    const QModelIndex actual = GrillaComprobantes->currentIndex();
    orden = comprobantes_.valor(actual.isValid() ? actual.row() : 0, 9).entero();
  }
  return AnularRegistracionPagado(orden);
}

// Both buttons share cambiarPagado and differ only in the direction asked for.
void FrmCancelOrdenDevol::CmdRegistrar_Click() { cambiarPagado(true); }

void FrmCancelOrdenDevol::CmdAnular_Click() { cambiarPagado(false); }

// Registering ('T') and annulling ('F') the payment of the payment shown.
void FrmCancelOrdenDevol::cambiarPagado(bool registrar) {
  // Needs a loaded payment that is being browsed and is not annulled.
  if (iModo != 0 || codProvCargado_ == 0 || bAnulada) return;
  QDate fecha;
  const int anio = Ejercicio();
  const long long numero = Cancelacion();
  // The lock is passed as a function so that the routine takes it at its own moment. It does not
  // wait: if another user holds the payment, the clerk is told at once.
  PagadoCancelacion::RegistrarOAnularPagado(
      anio, numero, idTipoCance.mid(1, 1), registrar,
      [&] {
        return Bloqueos::ConAviso(Bloqueos::Cancelacion(anio, numero, Bloqueos::Modo::SinEspera, false));
      },
      fecha);
  // The result is not examined. The header and the buttons are refreshed in every case, so they
  // also show a change that was refused.
  mostrarCabecera();
  habilitarEntrada();
}

// ---------------------------------------------------------------------------
// Annulment of the payment

void FrmCancelOrdenDevol::CmdBorrar_Click() {
  // Annuls a whole saved payment in a transaction of its own: checks, lock, the steps of `anular`,
  // then a commit or a rollback, and last a reload.
  if (iModo != 0 || codProvCargado_ == 0 || bAnulada) return;
  // Called without a payment, unlike the check at the save, which is limited to the cancellation
  // being saved.
  if (!Glob_QMB::SinChequesDuplicados()) return;
  QDate hoy = Func_NalvoGeneral::FechaServidor(false).date();
  const int anio = Ejercicio();
  const long long numero = Cancelacion();
  if (!Func_NalvoCalend::FechaValidaParaTarea(hoy, anio, QStringLiteral("ANUL_CANCE_") + Sufijo.toUpper(), true)) return;
  // Looked up in ingresos by cancellation and not taken from the label. It serves only for the
  // notice given further down.
  const QString din = ObtenerValorSQL(QStringLiteral("SELECT docu_nro FROM ") + tablaDevol("ingresos") +
                                      QStringLiteral(" WHERE ejercicio=%1 AND docu_tipo='DIN' AND nro_cance=%2")
                                          .arg(literalNumero(static_cast<long long>(anio)), literalNumero(numero)))
                          .texto();
  // The payment's row, as it was read, locked until the end.
  if (!Bloqueos::ConAviso(Bloqueos::Cancelacion(anio, numero, Bloqueos::Modo::SinEspera, false))) {
    // The payment is held elsewhere, so the two actions that would need it are disabled and the
    // payment stays on screen.
    boton(BotonEstandar::CmdModificar)->setEnabled(false);
    boton(BotonEstandar::CmdBorrar)->setEnabled(false);
    return;
  }
  // Each false ends in the rollback below. The order matters: the registration as paid is annulled
  // first, and if the clerk then dismisses the date, the rollback restores it.
  auto anular = [&]() -> bool {
    if (!AnularRegistracionPagado(0)) return false;
    QDate fecha;
    if (!frmFechaDeRegistro::PedirFecha(this, QStringLiteral("Fecha de anulación de la cancelación"),
                                        QStringLiteral("Fecha de anulación:"), fecha))
      return false;
    iModo = 3;
    if (!PagadoCancelacion::FechaDeAnulacionValida(anio, numero, fecha)) return false;
    // Only tells the clerk that the payment has a DIN. The annulment goes on whatever is answered.
    if (!din.isEmpty()) Func_NalvoErrores::MostrarMensaje(650, {din});
    return PagadoCancelacion::AnularCancelacion(fecha, anio, codProvCargado_, numero, idTipoCance.mid(1, 1));
  };
  const bool ok = anular();
  // The lock, and a registration annulled on the way, end here.
  FyG_Nalvo::EjecutarSQL(ok ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"));
  // Undoes the mode 3 set by `anular`, on success and on failure alike. The reload comes after the
  // end of the transaction, so it shows what was really stored.
  iModo = 0;
  LevantaMaestroLocal(anio, numero, false, false);
}

// ---------------------------------------------------------------------------
// Annulment and deletion of a voucher

void FrmCancelOrdenDevol::cmdAnularItem_Click() {
  // Vouchers are annulled while modifying a payment (mode 2) and deleted while entering a new one
  // (mode 1, in CmdBorrarItem_Click).
  if (iModo != 2 || !comprobantes_.abierto() || comprobantes_.RecordCount() == 0) return;
  const QModelIndex actual = GrillaComprobantes->currentIndex();
  const int fila = actual.isValid() ? actual.row() : 0;
  // The columns are read by position: 3 account, 4 origin type, 5 origin number, 8 state, 9
  // nro_orden. A change in the order of the vouchers' query must be followed here and in the entry
  // code.
  const long long orden = comprobantes_.valor(fila, 9).entero();
  const long long estado = comprobantes_.valor(fila, 8).entero();
  // A voucher in state 2 or 3 is left as it is, without a message.
  if (estado == 2 || estado == 3) return;
  if (!AnularPagadoAntesDeComprobante(false)) return;
  // The annulment window opens only if this step returns true. The lists are refreshed even when
  // it does not, because the registration as paid may already have been annulled above.
  if (PagadoCancelacion::RechazoBancarioRegistrado(this, Ejercicio(), orden, comprobantes_.valor(fila, 4).texto(),
                                                   comprobantes_.valor(fila, 5).texto()))
    PagadoCancelacion::AbrirAnulacionComprobante(this, Ejercicio(), Cancelacion(), orden,
                                                 Glob_QMB::VectoresDe(aCuentasCheque, aNrosCheque, iCantCuentasCheque),
                                                 codProvCargado_);
  mostrarCabecera();
  LevantaDetallesLocal();
  habilitarEntrada();
}

void FrmCancelOrdenDevol::CmdBorrarItem_Click() {
  if (iModo != 1 || !comprobantes_.abierto() || comprobantes_.RecordCount() == 0) return;
  setTextoPanel(1, QString());
  // Only an explicit yes deletes; closing the message keeps the voucher.
  if (Func_NalvoErrores::MostrarMensaje(642) != plataforma::RespSi) return;
  const QModelIndex actual = GrillaComprobantes->currentIndex();
  const int fila = actual.isValid() ? actual.row() : 0;
  const long long orden = comprobantes_.valor(fila, 9).entero();
  // What the row held, for the gap it leaves.
  const QString cuenta = comprobantes_.valor(fila, 3).texto();
  const QString tipo = comprobantes_.valor(fila, 4).texto();
  // Kept as a Valor so that a voucher without a number stays distinct from one numbered 0 when the
  // renumbering receives it.
  const plataforma::Valor nro = comprobantes_.valor(fila, 5);
  const QString clave = QStringLiteral("ejercicio=%1 AND nro_orden=%2").arg(Ejercicio()).arg(orden);
  // The window's controller is over the payment's header, not its
  // vouchers: the deletion is audited as a change of the payment at its
  // save, and only once the voucher is gone.
  if (FyG_Nalvo::EjecutarSQL(QStringLiteral("DELETE FROM ") + tablaDevol("comprobantes") + QStringLiteral(" WHERE ") +
                             clave))
    renumerarTrasQuitar(cuenta, tipo, nro);
  // Also runs after a failed deletion, so that the grid shows what the table holds.
  LevantaDetallesLocal();
  habilitarEntrada();
}

// Closes the gap a deleted voucher leaves in the numbering. An empty type or a null number is
// passed as absent, not as an empty text or 0.
void FrmCancelOrdenDevol::renumerarTrasQuitar(const QString& cuenta, const QString& origenTipo,
                                              const plataforma::Valor& origenNro) {
  Glob_QMB::VectoresCheque v = Glob_QMB::VectoresDe(aCuentasCheque, aNrosCheque, iCantCuentasCheque);
  Glob_QMB::RenumerarTrasQuitarComprobante(
      cuenta, origenTipo.isEmpty() ? std::nullopt : std::optional<QString>(origenTipo),
      origenNro.esNulo() ? std::nullopt : std::optional<long long>(origenNro.entero()), Cancelacion(), v,
      QStringLiteral("comprobantes"), QStringLiteral("nro_cance"));
  // The renumbering works on `v`, so its contents are copied back. Without this the next voucher
  // or the save would start from the numbers held before the deletion.
  CopiarVector(v.aCuentas, v.aNros, v.iCant);
}
