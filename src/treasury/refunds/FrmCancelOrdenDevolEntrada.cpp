// The new entry of a devolution or regularisation payment: the supplier and
// the lock of its payable orders, the orders taken, the confirmation that
// makes the vouchers through the payment procedures, and the vouchers the
// clerk adds or changes in the payment voucher editor. Nothing is committed
// here: the save or the cancel ends the transaction.

#include "treasury/refunds/FrmCancelOrdenDevol.h"

#include "controls/MyTextBox.h"
#include "controls/numberBox.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoGeneral.h"
#include "forms/RegistroVentanas.h"
#include "lookups/Func_NalvoCalend.h"
#include "lookups/Func_NalvoInvocaciones.h"
#include "platform/Interaccion.h"
#include "platform/LiteralSQL.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "treasury/common/Bloqueos.h"
#include "treasury/refunds/FrmSeleccionOrdenDevol.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTextEdit>

using Func_NalvoGeneral::ObtenerValorSQL;
using Func_NalvoOwner::CalificarConOwner;
using plataforma::Decimal;
using plataforma::literalNumero;

namespace {

// Message numbers for MostrarMensaje. The text of kDebeIngresar takes one argument, what is still
// missing, so each use passes its own wording.
constexpr int kDebeIngresar = 169;
constexpr int kSinBeneficiarios = 415;
constexpr int kSinOrdenes = 416;
constexpr int kPreguntaDeudaInterna = 422;
// The header insert cuts the remarks to this length. grabarModificacion cuts them to 250 with its
// own literal, so the two must change together.
constexpr int kLargoObservaciones = 250;
// The two savepoints nest: the supplier's is set first and the confirmation's inside it. Rolling
// back to the supplier's therefore also undoes a confirmation that has already been released.
const QString kSavepointProveedor = QStringLiteral("ODevProv");
const QString kSavepointConfirmar = QStringLiteral("ODevConfirmar");

QString tab(const char* tabla) { return CalificarConOwner(QString::fromUtf8(tabla)); }
QString num(long long v) { return literalNumero(v); }

}  // namespace

// ---------------------------------------------------------------------------
// The supplier

bool FrmCancelOrdenDevol::ValidarProveedor(const QString& codProv, QString& nombre) {
  // Blank or non-numeric text converts to 0 and goes through the same lookup. The checks run from
  // the general to the particular (the supplier exists, has a beneficiary, has an order to pay)
  // and the first that fails shows its message. `nombre` may be filled even when the result is
  // false, so callers must look at the result first.
  const long long codigo = codProv.trimmed().toLongLong();
  nombre = ObtenerValorSQL(QStringLiteral("SELECT razon_social FROM ") + tab("proveedores") +
                           QStringLiteral(" WHERE cod_prov=") + num(codigo))
               .texto();
  if (nombre.isEmpty()) {
    Func_NalvoErrores::MostrarMensaje(196, {QStringLiteral("Proveedor")});
    return false;
  }
  if (ObtenerValorSQL(QStringLiteral("SELECT count(1) FROM ") + tab("beneficiarios") + QStringLiteral(" WHERE cod_prov=") +
                      num(codigo))
          .entero() == 0) {
    Func_NalvoErrores::MostrarMensaje(kSinBeneficiarios);
    return false;
  }
  // An order can be paid when its state is 'N', it is confirmed and no cancellation holds it.
  // SeleccionaTodasLasOrdenes repeats this condition. If only one of them changed, a supplier
  // could pass here and then load no orders, or be refused while having some.
  if (ObtenerValorSQL(QStringLiteral("SELECT count(1) FROM ") + tablaOrdenes() + QStringLiteral(" WHERE ejercicio=") +
                      num(EjercicioActual) + QStringLiteral(" AND cod_prov=") + num(codigo) + QStringLiteral(" AND ") +
                      columnaEstado() + QStringLiteral("='N' AND confirmado='S' AND nro_cance IS NULL"))
          .entero() == 0) {
    Func_NalvoErrores::MostrarMensaje(kSinOrdenes);
    return false;
  }
  return true;
}

// Locks the supplier's payable orders and then copies them to the user's rows in
// tmp_cancelaciones. The lock comes first so that the orders copied are ones already held. False
// means that the lock or a statement failed, and AceptarProveedor then leaves the entry without a
// supplier.
bool FrmCancelOrdenDevol::SeleccionaTodasLasOrdenes(int ejercicio, long long codProv) {
  const QString condicion = QStringLiteral("ejercicio=") + num(ejercicio) + QStringLiteral(" AND cod_prov=") + num(codProv) +
                            QStringLiteral(" AND ") + columnaEstado() +
                            QStringLiteral("='N' AND confirmado='S' AND nro_cance IS NULL");
  // Without waiting: another user paying this supplier gets 59 at once.
  if (!Bloqueos::ConAviso(Bloqueos::OrdenesDeProveedor({tablaOrdenes(), columnaNumero(), columnaEstado()}, ejercicio,
                                                       codProv, true, Bloqueos::Modo::SinEspera, false)))
    return false;
  const QString usuario = num(CodUsuario);
  // The work rows are told apart by user, so all of the user's rows go, whatever their year or
  // supplier. Rows left by an earlier entry would otherwise mix with this supplier's orders.
  if (!FyG_Nalvo::EjecutarSQL(QStringLiteral("DELETE FROM ") + tab("tmp_cancelaciones") + QStringLiteral(" WHERE usuario=") +
                              usuario))
    return false;
  // nro_cance is not among the columns filled, so the copied orders start as candidates and not as
  // taken ones. cmdBorrarOrdenPago_Click puts a row back in this same state.
  return FyG_Nalvo::EjecutarSQL(QStringLiteral("INSERT INTO ") + tab("tmp_cancelaciones") +
                                QStringLiteral(" (usuario,ejercicio,nro_op) SELECT ") + usuario + ',' + num(EjercicioActual) +
                                ',' + columnaNumero() + QStringLiteral(" FROM ") + tablaOrdenes() +
                                QStringLiteral(" WHERE ") + condicion);
}

// Validates the supplier, sets the savepoint, loads his orders and opens the selection at once.
// The result tells whether the orders were loaded, not whether the clerk took one.
bool FrmCancelOrdenDevol::AceptarProveedor() {
  QString nombre;
  const long long codigo = Mtb4->Text().trimmed().toLongLong();
  const bool valido = ValidarProveedor(Mtb4->Text(), nombre);
  // CambioDeProveedor returns at once while this flag is set, so writing the name cannot be taken
  // for a change of supplier and undo the entry.
  cambiandoProveedor_ = true;
  lblProveedor->setText(valido ? nombre : QString());
  cambiandoProveedor_ = false;
  if (!valido) return false;
  // A supplier without a type reads as -2, which is not 3, and so counts as external.
  // procesarCadena takes a shorter path when this flag is true.
  bProveedorInterno = ObtenerValorSQL(QStringLiteral("SELECT coalesce(tipo_prov,-2) FROM ") + tab("proveedores") +
                                      QStringLiteral(" WHERE cod_prov=") + num(codigo))
                          .entero() == 3;
  // Set before the orders are locked and copied, so that CambioDeProveedor can undo all the work
  // for this supplier with a single rollback.
  FyG_Nalvo::EjecutarSQL(QStringLiteral("SAVEPOINT ") + kSavepointProveedor);
  bSavePointProv = true;
  const bool listo = SeleccionaTodasLasOrdenes(Ejercicio(), codigo);
  // Zero stands for no supplier loaded. After a failure the savepoint flag stays true, so typing
  // another code still rolls back whatever the failed load did.
  codProvCargado_ = listo ? codigo : 0;
  habilitarEntrada();
  // Set after habilitarEntrada, so that after a failed load both buttons end disabled whatever
  // that method decided.
  for (QPushButton* b : {cmdAgregarOrdenPago, cmdConfirmarOrdenPago}) b->setEnabled(listo);
  if (listo) cmdAgregarOrdenPago_Click();
  return listo;
}

// Typing another supplier undoes everything done for the one before.
void FrmCancelOrdenDevol::CambioDeProveedor() {
  // Only a new entry (mode 1) has supplier work to undo; in the other modes the field changes as
  // payments are shown.
  if (cambiandoProveedor_ || iModo != 1) return;
  if (bSavePointProv) {
    FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK TO SAVEPOINT ") + kSavepointProveedor);
    // Cleared so that the following keystrokes do not repeat the rollback. AceptarProveedor sets a
    // new savepoint for the next supplier.
    bSavePointProv = false;
  }
  codProvCargado_ = 0;
  lblProveedor->clear();
  // Read again after the rollback, so that the lists show what is left in the tables and not the
  // previous supplier's orders.
  LevantaDetallesLocal();
  habilitarEntrada();
}

// ---------------------------------------------------------------------------
// The orders taken

void FrmCancelOrdenDevol::cmdAgregarOrdenPago_Click() {
  // Without the supplier's savepoint the orders taken could not be undone by a change of supplier,
  // so the selection does not open.
  if (iModo != 1 || !bSavePointProv) return;
  const long long codigo = Mtb4->Text().trimmed().toLongLong();
  // The supplier's row, so that no other entry confirms for him meanwhile.
  if (!Bloqueos::ConAviso(Bloqueos::Proveedor(codigo, Bloqueos::Modo::SinEspera, false))) return;
  {
    // The inner block destroys the dialog before the lists are read again. The table and column
    // names passed to it are what let one dialog serve the different kinds of order.
    FrmSeleccionOrdenDevol seleccion(this);
    seleccion.NomTabla = tablaOrdenes();
    seleccion.ColumnaNumero = columnaNumero();
    seleccion.ColumnaEstado = columnaEstado();
    seleccion.setWindowTitle(QStringLiteral("Selección de ") + cl->pfsNomLogicoTabla);
    seleccion.ProcesaItem(Ejercicio(), codigo, Cancelacion());
  }
  // Done however the dialog was closed, since what was taken is read from the tables and not from
  // a result of the dialog.
  LevantaDetallesLocal();
  habilitarEntrada();
}

void FrmCancelOrdenDevol::cmdBorrarOrdenPago_Click() {
  // A cancellation keeps at least one order.
  if (iModo != 1 || CantidadOrdenes() <= 1) return;
  // With no current row the first one is used; the check above guarantees that there are at least
  // two.
  const int fila = Grilla()->currentIndex().isValid() ? Grilla()->currentIndex().row() : 0;
  const QString orden = ordenes_.valor(fila, 1).texto();
  // The work row is kept and only its nro_cance is cleared, which makes the order a candidate
  // again for cmdAgregarOrdenPago_Click. Deleting the row would lose the order until the supplier
  // was loaded again.
  if (!FyG_Nalvo::EjecutarSQLConValores(QStringLiteral("UPDATE ") + tab("tmp_cancelaciones") +
                                            QStringLiteral(" SET nro_cance=NULL WHERE usuario=?::integer"
                                                           " AND ejercicio=?::numeric AND nro_op=?::numeric"),
                                        {QString::number(CodUsuario), QString::number(EjercicioActual), orden}))
    return;
  LevantaDetallesLocal();
  habilitarEntrada();
}

// ---------------------------------------------------------------------------
// Confirmation

void FrmCancelOrdenDevol::cmdConfirmarOrdenPago_Click() {
  // Makes the header if needed and then runs the chain of procedures, all under one savepoint. The
  // refusals for no orders or an invalid date come before that savepoint and leave nothing to
  // undo.
  if (iModo != 1) return;
  if (CantidadOrdenes() == 0) {
    Func_NalvoErrores::MostrarMensaje(kDebeIngresar, {QStringLiteral("al menos una orden de ") + DescrTipoOrden});
    return;
  }
  // The same date that passes the calendar check is handed to every procedure of the chain.
  QDate fecha = Func_NalvoGeneral::FechaServidor(false).date();
  if (!Func_NalvoCalend::FechaValidaParaTarea(fecha, Ejercicio(), QStringLiteral("CANCE_OOPP"), true)) return;

  // All or none: a failed procedure of the chain leaves no half set of vouchers.
  FyG_Nalvo::EjecutarSQL(QStringLiteral("SAVEPOINT ") + kSavepointConfirmar);
  const QString anio = QString::number(EjercicioActual);
  const QString numero = QString::number(Cancelacion());
  bool ok = true;
  // The header is inserted only when this cancellation has none, so confirming again reuses it.
  // Remarks typed in between are not written here; the save takes them from the text box.
  if (ObtenerValorSQL(QStringLiteral("SELECT count(1) FROM ") + tab("egresos") + QStringLiteral(" WHERE ejercicio=") +
                      num(EjercicioActual) + QStringLiteral(" AND nro_cance=") + num(Cancelacion()))
          .entero() == 0)
    ok = FyG_Nalvo::EjecutarSQLConValores(
        QStringLiteral("INSERT INTO ") + tab("egresos") +
            QStringLiteral(" (ejercicio,nro_cance,estado,cod_prov,tipo_cance,observaciones)"
                           " VALUES (?::numeric,?::numeric,'N',?::numeric,?,?)"),
        {anio, numero, QString::number(Mtb4->Text().trimmed().toLongLong()), idTipoCance.mid(1, 1),
         txtObservaciones->toPlainText().left(kLargoObservaciones)});
  if (ok) ok = procesarCadena(fecha);
  if (!ok) {
    // Removes the header inserted above together with any vouchers the chain had made, and keeps
    // the orders taken, which came before this savepoint.
    FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK TO SAVEPOINT ") + kSavepointConfirmar, false, -1);
    // The mode is tested again because aplicarPagoBeneficiario can cancel the whole entry from
    // inside the chain, and then there are no details of an entry to read.
    if (iModo == 1) LevantaDetallesLocal();
    habilitarEntrada();
    return;
  }
  // Releasing keeps the vouchers and drops only the marker. The supplier's savepoint remains, so a
  // change of supplier still undoes them.
  FyG_Nalvo::EjecutarSQL(QStringLiteral("RELEASE SAVEPOINT ") + kSavepointConfirmar, false, -1);
  LevantaDetallesLocal();
  habilitarEntrada();
  // Comes after habilitarEntrada so that the orders' grid ends disabled whatever that method
  // decided.
  Grilla()->setEnabled(false);
}

// An internal supplier goes through the internal debt step alone. For the others the order
// matters: the first and third steps receive the full total of the orders, while the second and
// fourth work on what the vouchers leave uncovered. With orders for 1000 and vouchers for 700
// after three steps, the last one pays 300. The first false stops the chain.
bool FrmCancelOrdenDevol::procesarCadena(const QDate& fecha) {
  const long long proveedor = Mtb4->Text().trimmed().toLongLong();
  if (bProveedorInterno) return aplicarDeudaInterna(fecha);
  return llamarSobreTotal("CancelaEmbargos", fecha, proveedor, totalOrdenes_) && aplicarDeudaInterna(fecha) &&
         llamarSobreTotal("CesionesDeCredito", fecha, proveedor, totalOrdenes_) && aplicarPagoBeneficiario(fecha);
}

// A payment procedure with the date as a date, then the year, a code, the
// cancellation and an amount (and the special-case mark).
bool FrmCancelOrdenDevol::llamarSobreTotal(const char* rutina, const QDate& fecha, long long codigo,
                                           const Decimal& importe, const std::optional<QString>& marca) {
  // The values are bound by position, so their order must match the markers of the call below.
  // `codigo` is the supplier or a beneficiary, depending on the procedure.
  std::vector<plataforma::Parametro> valores{fecha.toString(Qt::ISODate), QString::number(EjercicioActual),
                                             QString::number(codigo), QString::number(Cancelacion()),
                                             literalNumero(importe)};
  QString llamada = QStringLiteral("CALL ") + tab(rutina) +
                    QStringLiteral("(?::date::timestamp,?::numeric,?::numeric,?::numeric,?::numeric");
  // Without a mark the call has five arguments and with it six. A mark holding an empty text still
  // counts as given.
  if (marca) {
    llamada += QStringLiteral(",?::text");
    valores.emplace_back(*marca);
  }
  return FyG_Nalvo::EjecutarSQLConValores(llamada + ')', valores);
}

// Adds the vouchers whose state is neither 3 nor 4. A null state is read as 1 and so is counted; a
// bare NOT IN would drop it. Vouchers of 300 with no state, 200 in state 2 and 100 in state 3 give
// 500. With no vouchers the result is 0.
static Decimal sumaComprobantes(const char* vista, long long nroCance) {
  return ObtenerValorSQL(QStringLiteral("SELECT coalesce(sum(importe),0) FROM ") + tab(vista) +
                             QStringLiteral(" WHERE ejercicio=") + num(EjercicioActual) + QStringLiteral(" AND nro_cance=") +
                             num(nroCance) + QStringLiteral(" AND coalesce(estado,1) NOT IN (3,4)"),
                         plataforma::Valor(QStringLiteral("0")))
      .decimal();
}

// False is returned only when the DeudaInterna procedure fails. A "no", a dismissed dialog, an
// amount of zero or no beneficiary all return true, so the chain goes on and the balance is left
// for the later steps.
bool FrmCancelOrdenDevol::aplicarDeudaInterna(const QDate& fecha) {
  bTieneDeudaInterna = false;
  // Budget regularisations never carry internal debt.
  if (Sufijo == QLatin1String("Regul")) return true;
  const Decimal saldo = totalOrdenes_ - sumaComprobantes("comprobantes", Cancelacion());
  if (saldo <= Decimal()) return true;
  const int respuesta = Func_NalvoErrores::MostrarMensaje(kPreguntaDeudaInterna);
  if (respuesta != plataforma::RespSi && respuesta != plataforma::RespAceptar) return true;
  // The amount dialog belongs to the payments library: reached by name.
  QPointer<QDialog> dialogo = RegistroVentanas::Crear<QDialog>(QStringLiteral("frmImporteDeudaInterna"), this);
  if (!dialogo) {
    RegistroVentanas::AvisarNoDisponible();
    return true;
  }
  // The dialog is known here only as a QDialog, so the data cross as named properties: SaldoTexto
  // goes in, AceptoForm and ImporteTexto come out. A name changed on one side alone would read as
  // not accepted or as zero.
  dialogo->setProperty("SaldoTexto", literalNumero(saldo));
  plataforma::interaccion().ejecutarModal(*dialogo);
  // The QPointer turns null if the dialog is destroyed while it runs. That reads as not accepted,
  // and the delete below then does nothing.
  const bool acepto = dialogo && dialogo->property("AceptoForm").toBool();
  const Decimal importe = dialogo ? Decimal::desdeTextoOCero(dialogo->property("ImporteTexto").toString())
                                  : Decimal();
  delete dialogo.data();
  if (!acepto || importe <= Decimal()) return true;
  const int beneficiario =
      Func_NalvoInvocaciones::SeleccionarBeneficiarioPorProveedor(QStringLiteral("Proveedor Interno para Deuda Interna"));
  if (beneficiario == 0) return true;
  // While this is true CmdGrabar_Click refuses to save without a DIN number.
  bTieneDeudaInterna = true;
  return llamarSobreTotal("DeudaInterna", fecha, beneficiario, importe);
}

// Pays a beneficiary of the supplier what the earlier steps left uncovered. It measures the
// vouchers through VisComprobantes, whereas aplicarDeudaInterna uses comprobantes.
bool FrmCancelOrdenDevol::aplicarPagoBeneficiario(const QDate& fecha) {
  const Decimal resto = totalOrdenes_ - sumaComprobantes("VisComprobantes", Cancelacion());
  if (resto <= Decimal()) return true;
  int beneficiario = 0;
  // Zero means that nobody was chosen. The clerk is then offered to cancel the entry, and if he
  // does not, the selection opens again, so the remainder is never skipped in silence. An empty
  // answer from CancelarDatosABMLocal counts as not cancelled.
  while ((beneficiario = Func_NalvoInvocaciones::SeleccionarBeneficiarioDeProveedor(
              QString::number(Mtb4->Text().trimmed().toLongLong()), QStringLiteral("Beneficiarios para cobro"))) == 0) {
    if (CancelarDatosABMLocal(true).value_or(false)) return false;
  }
  return llamarSobreTotal("PagoABeneficiario", fecha, beneficiario, resto, QStringLiteral("N"));
}

// ---------------------------------------------------------------------------
// Checks before a voucher is added and before the save

bool FrmCancelOrdenDevol::ValidarDatosCancelacion(bool compararTotales) {
  // The totals are compared only at the save. While vouchers are being added they normally differ,
  // so CmdAgregarItem_Click passes false.
  if (CantidadOrdenes() == 0) {
    Func_NalvoErrores::MostrarMensaje(kDebeIngresar, {QStringLiteral("al menos una orden de ") + DescrTipoOrden});
    return false;
  }
  // The comparison is exact: orders for 1000.00 against vouchers for 999.99 are refused.
  if (compararTotales && NbxTotalComprobantes->Value() != totalOrdenes_) {
    Func_NalvoErrores::MostrarMensaje(437);
    return false;
  }
  return true;
}

// States 3 and 4 are left out as in sumaComprobantes, so a voucher that does not count towards the
// total cannot block the save.
bool FrmCancelOrdenDevol::ValidarComprobantesCompletos() {
  // The vouchers of the cancellation's own year only.
  const long long incompletos =
      ObtenerValorSQL(QStringLiteral("SELECT count(1) FROM ") + tab("comprobantes") + QStringLiteral(" WHERE ejercicio=") +
                      num(Ejercicio()) + QStringLiteral(" AND nro_cance=") + num(Cancelacion()) +
                      QStringLiteral(" AND coalesce(estado,1) NOT IN (3,4) AND (cuenta IS NULL OR origen_tipo IS NULL"
                                     " OR origen_nro IS NULL OR importe IS NULL)"))
          .entero();
  if (incompletos == 0) return true;
  Func_NalvoErrores::MostrarMensaje(kDebeIngresar, {QStringLiteral("todos los datos de los comprobantes")});
  return false;
}

// ---------------------------------------------------------------------------
// Vouchers: the payment voucher editor, by name

void FrmCancelOrdenDevol::CmdAgregarItem_Click() {
  if (iModo == 0 || !ValidarDatosCancelacion(false)) return;
  // The voucher editor of the payments library is opened through the
  // invokable ProcesaItemPorNombre; without it the button says so.
  QPointer<QDialog> editor = RegistroVentanas::Crear<QDialog>(QStringLiteral("frmComprOrdenPagoItems"), this);
  if (!editor) {
    RegistroVentanas::AvisarNoDisponible();
    return;
  }
  // The values are read by position, so this list and the one in CmdModificarItem_Click must keep
  // the same order and types. The leading 1 and the order number 0 are what set a new voucher
  // apart. The editor lives in this thread, so the call returns only when the method has ended and
  // the dialog can be deleted.
  QMetaObject::invokeMethod(editor.data(), "ProcesaItemPorNombre",
                            Q_ARG(QVariantList, (QVariantList{1, Ejercicio(), Cancelacion(), 0LL, true, aCuentasCheque,
                                                              aNrosCheque, iCantCuentasCheque,
                                                              QVariant::fromValue<QObject*>(this),
                                                              Mtb4->Text().trimmed().toLongLong(),
                                                              Mtb1->Text().trimmed().toLongLong(), bTieneDeudaInterna,
                                                              QVariant(), -1.0, idTipoCance.mid(1, 1)})));
  delete editor.data();
  LevantaDetallesLocal();
  habilitarEntrada();
}

void FrmCancelOrdenDevol::CmdModificarItem_Click(bool editable) {
  const QModelIndex actual = GrillaComprobantes->currentIndex();
  if (!comprobantes_.abierto() || comprobantes_.RecordCount() == 0) return;
  const int fila = actual.isValid() ? actual.row() : 0;
  // Column 9 of the vouchers' query is the voucher's nro_orden, the number that identifies it
  // within the year.
  const long long orden = comprobantes_.valor(fila, 9).entero();
  QPointer<QDialog> editor = RegistroVentanas::Crear<QDialog>(QStringLiteral("frmComprOrdenPagoItems"), this);
  if (!editor) {
    RegistroVentanas::AvisarNoDisponible();
    return;
  }
  // Both are needed, the caller's wish and a window that is not browsing. Otherwise the voucher
  // opens with 0 and false in place of 2 and true, and nothing is read again afterwards.
  const bool modifica = editable && iModo != 0;
  QMetaObject::invokeMethod(editor.data(), "ProcesaItemPorNombre",
                            Q_ARG(QVariantList, (QVariantList{modifica ? 2 : 0, Ejercicio(), Cancelacion(), orden, modifica, aCuentasCheque,
                                                              aNrosCheque, iCantCuentasCheque,
                                                              QVariant::fromValue<QObject*>(this),
                                                              Mtb4->Text().trimmed().toLongLong(),
                                                              Mtb1->Text().trimmed().toLongLong(), bTieneDeudaInterna,
                                                              QVariant(), -1.0, idTipoCance.mid(1, 1)})));
  delete editor.data();
  if (modifica) {
    LevantaDetallesLocal();
    habilitarEntrada();
  }
}

// The two lists and their count describe one set and are replaced together. The voucher editor,
// the save and the renumbering all start from them.
void FrmCancelOrdenDevol::CopiarVector(const QStringList& aCuentas, const QStringList& aNros, int tam) {
  aCuentasCheque = aCuentas;
  aNrosCheque = aNros;
  iCantCuentasCheque = tam;
}
