// The supplier of a new cancellation and the choice of its orders: the
// supplier checks, the lock of its payable orders, the user's work rows and
// the header boxes' keys.

#include "treasury/payments/frmCancelOrdenPago.h"

#include "controls/MyTextBox.h"
#include "controls/numberBox.h"
#include "forms/Func_NalvoBarraTeclas.h"
#include "forms/Func_NalvoGeneral.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/Func_NalvoSQL.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "treasury/common/Bloqueos.h"
#include "treasury/common/ParametrosTesoreria.h"
#include "treasury/payments/frmSeleccionMultipleOrdenPago.h"

#include <QPushButton>

using Func_NalvoGeneral::NvlNumero;
using Func_NalvoGeneral::ObtenerValorSQL;
using Func_NalvoOwner::CalificarConOwner;

namespace {

// Enter in the supplier box of a new entry leads to AceptarProveedor, which validates the
// supplier, sets a savepoint, locks the payable orders, copies them into the user's rows of
// tmp_cancelaciones and opens the selection window. A work row with nro_cance belongs to the
// entry, and clearing that column takes the order out again. Editing the supplier afterwards
// undoes this through the savepoint and empties the window, with cambiandoProveedor_ stopping the
// handler from re-entering. The other key handlers load a recorded cancellation or clear the one
// shown.
QString numero(const QString& texto) { return NvlNumero(texto.trimmed(), QStringLiteral("0")); }

// The orders another user has taken into an entry of his and committed
// (with backups on): reserved for that entry until it ends.
QString ordenesReservadas(const QString& ejercicio) {
  // The year filter matters because the caller compares nro_op alone. Rows of other users without
  // nro_cance were merely offered to them and reserve nothing.
  return QStringLiteral("SELECT nro_op FROM ") + CalificarConOwner(QStringLiteral("tmp_cancelaciones")) +
         QStringLiteral(" WHERE ejercicio=") + ejercicio + QStringLiteral(" AND usuario<>") + QString::number(CodUsuario) +
         QStringLiteral(" AND nro_cance IS NOT NULL");
}

}  // namespace

// An unknown supplier returns false with nombre empty and no message, and AceptarProveedor reports
// it from that empty name. The other two refusals show their own message and leave nombre filled,
// so the clerk sees one message, not two.
bool frmCancelOrdenPago::ValidarProveedorCancelacion(const QString& codProv, QString& nombre) {
  const QString codigo = numero(codProv);
  nombre = ObtenerValorSQL(QStringLiteral("SELECT razon_social FROM ") + CalificarConOwner(QStringLiteral("proveedores")) +
                           QStringLiteral(" WHERE cod_prov=") + codigo)
               .texto();
  if (nombre.isEmpty()) return false;
  if (ObtenerValorSQL(QStringLiteral("SELECT count(1) FROM ") + CalificarConOwner(QStringLiteral("beneficiarios")) +
                      QStringLiteral(" WHERE cod_prov=") + codigo)
          .entero() == 0) {
    Func_NalvoErrores::MostrarMensaje(415);
    return false;
  }
  // A quick test that some confirmed order in state N exists. It ignores amounts and reservations,
  // so passing it doesn't promise that SeleccionaTodasLasOrdenes will find rows to insert.
  if (ObtenerValorSQL(QStringLiteral("SELECT count(1) FROM ") + tablaOrdenes() + QStringLiteral(" WHERE ejercicio=") +
                      QString::number(EjercicioActual) + QStringLiteral(" AND cod_prov=") + codigo +
                      QStringLiteral(" AND estado_op='N' AND confirmado='S'"))
          .entero() == 0) {
    Func_NalvoErrores::MostrarMensaje(416);
    return false;
  }
  return true;
}

// A supplier without a type counts as -2 and one that doesn't exist gives a null value; both
// answer false, as only type 3 is internal.
bool frmCancelOrdenPago::esProveedorInterno(long long codProv) const {
  const plataforma::Valor v = ObtenerValorSQL(QStringLiteral("SELECT coalesce(tipo_prov,-2) FROM ") +
                                              CalificarConOwner(QStringLiteral("proveedores")) +
                                              QStringLiteral(" WHERE cod_prov=") + QString::number(codProv));
  return !v.esNulo() && v.entero() == 3;
}

void frmCancelOrdenPago::SetDatosAdicionalesProveedor() {
  QString codigo = numero(Mtb[4]->Text());
  TextfieldsDesc4->setText(Func_NalvoSQL::ObtenerRazonSocial(codigo, QString()));
}

// The order of steps matters: the orders are locked first, so a busy one refuses the supplier
// before the user's work rows are touched. The delete then clears the user's rows of any year, and
// the insert starts from an empty set. Any step that fails returns false.
bool frmCancelOrdenPago::SeleccionaTodasLasOrdenes(const QString& ejercicio, const QString& codProv) {
  const QString anio = numero(ejercicio);
  const QString codigo = numero(codProv);
  const QString condicion = QStringLiteral("Ejercicio=") + anio + QStringLiteral(" AND Cod_Prov=") + codigo +
                            QStringLiteral(" AND estado_op='N' AND confirmado='S'");
  if (!Bloqueos::ConAviso(Bloqueos::OrdenesDeProveedor({tablaOrdenes(), QStringLiteral("nro_op"), QStringLiteral("estado_op")},
                                                       anio.toInt(), codigo.toLongLong(), false,
                                                       Bloqueos::Modo::SinEspera, false)))
    return false;
  if (!FyG_Nalvo::EjecutarSQL(QStringLiteral(" DELETE FROM ") + CalificarConOwner(QStringLiteral("tmp_cancelaciones")) +
                              QStringLiteral(" WHERE usuario=") + QString::number(CodUsuario)))
    return false;
  // Takes orders with a net amount of zero or more, not yet in a cancellation and not reserved by
  // another user. An order of 0 is offered; one of -50 is left out.
  return FyG_Nalvo::EjecutarSQL(QStringLiteral(" INSERT INTO ") + CalificarConOwner(QStringLiteral("tmp_cancelaciones")) +
                                QStringLiteral(" (usuario,ejercicio,nro_op)  SELECT ") + QString::number(CodUsuario) + ',' +
                                QString::number(EjercicioActual) + QStringLiteral(",nro_op  FROM ") + tablaOrdenes() +
                                QStringLiteral(" WHERE ") + condicion + QStringLiteral(" and importe_liquido>=0") +
                                QStringLiteral(" AND nro_cance IS NULL AND nro_op NOT IN (") + ordenesReservadas(anio) + ')');
}

void frmCancelOrdenPago::HabilitarBotonesOrden(bool habilitar) {
  for (QPushButton* b : {cmdAgregarOrdenPago, cmdBorrarOrdenPago, cmdConfirmarOrdenPago}) b->setEnabled(habilitar);
}

bool frmCancelOrdenPago::AceptarProveedor() {
  QString nombre;
  const bool valido = ValidarProveedorCancelacion(Mtb[4]->Text(), nombre);
  // Set only for a valid supplier; a refused one leaves the previous value in place.
  if (valido) bProveedorInterno = esProveedorInterno(numero(Mtb[4]->Text()).toLongLong());
  // Held while the name is written, so a call to Mtb4_Change in the meantime returns at once.
  cambiandoProveedor_ = true;
  TextfieldsDesc4->setText(nombre);
  cambiandoProveedor_ = false;
  if (nombre.isEmpty()) Func_NalvoErrores::MostrarMensaje(196, {QStringLiteral("Proveedor")});
  bool resultado = false;
  if (valido) {
    // The savepoint comes before the locks and the work rows, so rolling back to it covers both.
    // The flag stays set even if the selection fails, which lets Mtb4_Change undo a half-done
    // attempt.
    bSavePointCanceEstablecido = true;
    FyG_Nalvo::EjecutarSQL(QStringLiteral("SAVEPOINT OPProv"));
    resultado = SeleccionaTodasLasOrdenes(Nbx0->Text(), Mtb[4]->Text());
  }
  HabilitarBotonesOrden(resultado);
  if (resultado) cmdAgregarOrdenPago_Click();
  return resultado;
}

// Reached from its button as well as from AceptarProveedor, so it validates the supplier again and
// locks it before opening the selection.
void frmCancelOrdenPago::cmdAgregarOrdenPago_Click() {
  QString nombre;
  if (!ValidarProveedorCancelacion(Mtb[4]->Text(), nombre)) return;
  if (!Bloqueos::ConAviso(
          Bloqueos::Proveedor(numero(Mtb[4]->Text()).toLongLong(), Bloqueos::Modo::SinEspera, false)))
    return;
  {
    // The inner block destroys the selection window before the master is loaded again. The reload
    // happens whatever the clerk did there, since no result is checked.
    frmSeleccionMultipleOrdenPago seleccion(this);
    seleccion.Sufijo = Sufijo;
    seleccion.NomTabla = cl->pfsNomFisicoTabla.isEmpty() ? tablaOrdenes() : cl->pfsNomFisicoTabla;
    bool bloqueado = false;
    seleccion.ProcesaItem(int(numero(Nbx0->Text()).toInt()), numero(Mtb[2]->Text()), bloqueado);
  }
  QString anio = Nbx0->Text();
  QString cance = Mtb[2]->Text();
  LevantaMaestroLocal(anio, cance, true, false, false);
}

void frmCancelOrdenPago::cmdBorrarOrdenPago_Click() {
  plataforma::Recordset* rs = cl->pfrecPrincipal();
  // The last order can't be removed: with two in the entry one may go, with one nothing happens.
  if (!rs || rs->RecordCount() <= 1 || rs->Bof() || rs->Eof()) return;
  QString anio = rs->campo(QStringLiteral("ejercicio")).texto();
  const QString orden = rs->campo(QStringLiteral("nro_op")).texto();
  QString cance = Mtb[2]->Text();
  // The work row is kept and only loses its nro_cance, so the order can be chosen again. The user
  // filter keeps other users' rows out of the update.
  if (!FyG_Nalvo::EjecutarSQL(QStringLiteral(" UPDATE ") + CalificarConOwner(QStringLiteral("tmp_cancelaciones")) +
                              QStringLiteral(" SET nro_cance=NULL WHERE ejercicio=") + anio + QStringLiteral(" AND nro_op=") +
                              orden + QStringLiteral(" AND usuario=") + QString::number(CodUsuario)))
    return;
  LevantaMaestroLocal(anio, cance, true, false, false);
  MostrarTotalComprobantes();
}

void frmCancelOrdenPago::Mtb4_Change() {
  // Acts only on edits to a new entry with the box enabled; changes made by the window itself are
  // ignored.
  if (cambiandoProveedor_ || !Mtb[4]->isEnabled() || iModoEdicion != 1) return;
  cambiandoProveedor_ = true;
  // With backups on, the entry's work is committed, and a commit ends its savepoints, so there is
  // nothing to roll back to.
  if (bSavePointCanceEstablecido && !Glob_QMB::ResguardaCancelaciones) {
    FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK TO SAVEPOINT OPProv"));
    bSavePointCanceEstablecido = false;
  }
  TextfieldsDesc4->setText(QString());
  HabilitarBotonesOrden(false);
  QString anio = QStringLiteral("0");
  QString cance = Mtb[2]->Text();
  LevantaMaestroLocal(anio, cance, false, false, false);
  Func_NalvoGeneral::DarFoco(Mtb[4]);
  cambiandoProveedor_ = false;
}

void frmCancelOrdenPago::Mtb_KeyPress(int indice, int& tecla) {
  if (tecla != 13) return;
  // Enter is consumed here for every box, including those with no action below.
  tecla = 0;
  QString anio = Nbx0->Text();
  if (indice == 4) {
    if (iModoEdicion == 1) AceptarProveedor();
  } else if (indice == 2) {
    // Forgets the value held for the previous cancellation before another one is loaded.
    vNroDin = QVariant();
    QString cance = Mtb[2]->Text();
    LevantaMaestroLocal(anio, cance, false, true, false);
    Func_NalvoGeneral::DarFoco(Mtb[2]);
  } else if (indice == 1) {
    QString repa = Mtb[1]->Text();
    LevantaMaestroLocal(anio, repa, false, false, true);
    Func_NalvoGeneral::DarFoco(Mtb[1]);
  }
}

void frmCancelOrdenPago::Mtb_KeyDown(int indice, int& tecla, int shift) {
  if (indice != 2 || tecla == 13 || iModoEdicion != 0) return;
  // Keys that don't edit the text, such as the arrows, leave the cancellation on screen.
  if (!Func_NalvoGeneral::EsTeclaDeEdicion(tecla, QString(), Qt::KeyboardModifiers(shift))) return;
  const plataforma::Recordset* rs = cl ? cl->pfrecPrincipal() : nullptr;
  // With nothing loaded there is nothing to clear, so once the first digit of a number has emptied
  // the window, the following ones pass straight through.
  if (!rs || rs->RecordCount() == 0) return;
  // Typing another number empties what was shown.
  boton(BotonEstandar::CmdModificar)->setEnabled(false);
  QString anio = QStringLiteral("0");
  QString cero = QStringLiteral("0");
  LevantaMaestroLocal(anio, cero, true, false, true);
  // The reload ran with year 0, so the current year is put back for the next search to read from
  // this box.
  Nbx0->setValue(plataforma::Decimal(EjercicioActual));
  Func_NalvoGeneral::DarFoco(Mtb[2]);
  cmdHistorial->setEnabled(false);
}

// Whatever the key, vNroDin is dropped and the focus moves to the number box; Enter also loads the
// cancellation first.
void frmCancelOrdenPago::Nbx0_KeyDown(int& tecla) {
  vNroDin = QVariant();
  if (tecla == 13) {
    QString anio = Nbx0->Text();
    QString cance = Mtb[2]->Text();
    LevantaMaestroLocal(anio, cance, false, true, false);
  }
  Func_NalvoGeneral::DarFoco(Mtb[2]);
}
