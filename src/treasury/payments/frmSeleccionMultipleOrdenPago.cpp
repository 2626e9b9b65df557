/*
 * Offers the pending payment orders in a grid and takes them one at a time into a cancellation. An
 * order is on offer while this user's row for it in tmp_cancelaciones has a null nro_cance; taking
 * it writes the cancellation's number there. ProcesaItem locks the offered rows, loads the list
 * and waits in the modal run. In that run CmdGrabar_Click checks and marks the current order
 * through tomarOrden, has the master form reload and then rebuilds the list, closing when it is
 * empty. The controller exists only within ProcesaItem, so handlers test cl before using it.
 */
#include "treasury/payments/frmSeleccionMultipleOrdenPago.h"

#include "forms/ArmadoVentana.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoABM.h"
#include "forms/Func_NalvoGeneral.h"
#include "forms/frmResources.h"
#include "platform/Interaccion.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "treasury/common/Bloqueos.h"
#include "treasury/common/ParametrosTesoreria.h"
#include "treasury/common/ReglasTesoreria.h"
#include "treasury/payments/frmCancelOrdenPago.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

using Func_NalvoOwner::CalificarConOwner;

namespace {

QString tmpCancelaciones() { return CalificarConOwner(QStringLiteral("tmp_cancelaciones")); }

}  // namespace

frmSeleccionMultipleOrdenPago::frmSeleccionMultipleOrdenPago(QWidget* padre) : VentanaABM(padre) {
  setObjectName(QStringLiteral("frmSeleccionMultipleOrdenPago"));
  setWindowTitle(QStringLiteral("Selección de Ordenes de Pago"));
  auto* barra = new QHBoxLayout;
  auto agregar = [&](const char* nombre, const char* texto) {
    return ArmadoVentana::CrearBoton(*this, barra, QString::fromUtf8(nombre), QString::fromUtf8(texto));
  };
  agregar("CmdPrimero", "|<");
  agregar("CmdAnterior", "<");
  agregar("CmdSiguiente", ">");
  agregar("CmdUltimo", ">|");
  agregar("CmdBuscar", "Buscar");
  agregar("CmdOrden", "Orden");
  agregar("CmdHerramientas", "Herramientas");
  barra->addStretch(1);
  agregar("CmdGrabar", "Grabar");
  agregar("CmdCancel", "Cancelar");
  agregar("CmdCerrar", "Cerrar");
  auto* grilla = new QTableView(this);
  grilla->setObjectName(QStringLiteral("Grilla"));
  lblPosicion = new QLabel(this);
  lblPosicion->setObjectName(QStringLiteral("lblLabels0"));
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(barra);
  principal->addWidget(grilla, 1);
  principal->addWidget(lblPosicion);
  principal->addWidget(BarradeEstado());
  resize(760, 420);
  // The key map works wherever the focus is: F5 takes the order, Esc gives up.
  setKeyPreview(true);

  using B = BotonEstandar;
  connect(boton(B::CmdGrabar), &QAbstractButton::clicked, this, [this] { CmdGrabar_Click(); });
  connect(boton(B::CmdCancel), &QAbstractButton::clicked, this, [this] { CancelarDatosABMLocal(false); });
  connect(boton(B::CmdCerrar), &QAbstractButton::clicked, this, [this] { hide(); });
  // The controller is passed as a function, not as a pointer: none exists yet at this point, and
  // each ProcesaItem creates a new one.
  ArmadoVentana::ConectarBotonesRegistro(*this, [this] { return cl; }, true, [this] { mostrarPosicion(); });
  connect(boton(B::CmdOrden), &QAbstractButton::clicked, this, [this] {
    if (cl) cl->EjecutarBotonMenu(0);
  });
  connect(boton(B::CmdHerramientas), &QAbstractButton::clicked, this, [this] {
    if (cl) cl->EjecutarBotonMenu(1);
  });
}

frmSeleccionMultipleOrdenPago::~frmSeleccionMultipleOrdenPago() {
  // ProcesaItem normally releases the controller before it returns. If one is still alive here, it
  // is detached first so that it does not refer to a form being destroyed.
  if (controlador_) controlador_->setForm(nullptr);
  cl = nullptr;
}

// Creates the controller as well as configuring it, so it must run before anything in ProcesaItem
// that uses cl.
void frmSeleccionMultipleOrdenPago::SetVariablesABMLocal() {
  controlador_ = std::make_unique<ClaseForm>();
  cl = controlador_.get();
  cl->Version = 2;
  cl->setForm(this);
  cl->pfGrillaPrincipal = Grilla();
  cl->FormDetalle = this;
  cl->FormMaestro = qobject_cast<VentanaABM*>(parentWidget());
  cl->pfbHayGrilla = true;
  cl->pfsNomFisicoTabla = tmpCancelaciones();
  cl->pfiCantCamposTabla = 9;
  cl->pfiCantCamposGrilla = 9;
  for (int codigo : {kArrayCampos, kArrayTitulos, kArrayAnchos}) cl->ReDimArray(codigo, 9, false);
  // These nine entries match, position by position, the columns selected in
  // CargarOrdenesPendientes; a change in one list needs the same change in the other. The year has
  // no title and width 0 because its column is hidden.
  const std::tuple<const char*, const char*, int> columnas[9] = {
      {"ejercicio", "", 0},          {"Nro_OP", "Nro. de Orden", 8},       {"Fech_Op", "Fecha", 6},
      {"Importe_Total", "Total", 8}, {"Importe_Liquido", "Líquido", 8},    {"importe_bonificacion", "Bonificación", 8},
      {"importe_deducciones", "Deducciones", 8}, {"desc_docu_resp", "Doc. Resp.", 7},
      {"nro_docu_resp", "Nro Doc. Resp.", 9}};
  for (int i = 0; i < 9; ++i)
    cl->SetItemArrayCampoTabla(i, QString::fromUtf8(std::get<0>(columnas[i])), QString::fromUtf8(std::get<1>(columnas[i])),
                               std::get<2>(columnas[i]));
}

// bloqueado is only ever set to true, when the offered rows cannot be locked, so the caller must
// initialise it. An empty list returns without showing a window and leaves it untouched.
void frmSeleccionMultipleOrdenPago::ProcesaItem(int ejercicio, const QString& nroCance, bool& bloqueado) {
  // The year and number kept here identify the cancellation. The offered orders are locked and
  // listed by EjercicioActual instead.
  ejercicio_ = ejercicio;
  nroCance_ = Func_NalvoGeneral::NvlNumero(nroCance, QStringLiteral("0"));
  SetVariablesABMLocal();
  frmResources::Instancia().GetInfoResources(*this);
  // Only this user's offered rows: the other users' belong to their entries.
  const bool bloqueo = Bloqueos::OrdenesOfrecidas(EjercicioActual, CodUsuario, Bloqueos::Modo::SinEspera, false) ==
                       Bloqueos::Resultado::Bloqueadas;
  if (bloqueo) {
    if (CargarOrdenesPendientes()) {
      // closeEvent reads this button's state: while it is disabled the title bar cannot close the
      // window, which leaves saving and cancelling as the ways out.
      boton(BotonEstandar::CmdCerrar)->setEnabled(false);
      boton(BotonEstandar::CmdGrabar)->setVisible(true);
      boton(BotonEstandar::CmdCancel)->setVisible(true);
      // Every column in sight, the authorising document's number too.
      Func_NalvoGeneral::EnsancharParaGrilla(*this, *Grilla());
      Func_NalvoGeneral::CentrarForm(*this);
      // The clerk starts on the list, at its first order: the arrows move
      // along the orders, not along the buttons.
      enfocarLista();
      // Set only around the modal run; closeEvent refuses to close just during that time.
      mostrando_ = true;
      plataforma::interaccion().ejecutarModal(*this);
      mostrando_ = false;
    }
  } else {
    Func_NalvoErrores::MostrarMensaje(59);
    bloqueado = true;
  }
  // Reached on each path, shown or not: the form is detached, the controller freed and cl cleared,
  // so no handler can use it afterwards.
  if (controlador_) controlador_->setForm(nullptr);
  controlador_.reset();
  cl = nullptr;
}

bool frmSeleccionMultipleOrdenPago::CargarOrdenesPendientes() {
  // For the suffix "EA" the discount is a constant 0 under the same alias, so both variants return
  // the same nine columns and the grid needs no special case.
  const QString columnas =
      Sufijo != QStringLiteral("EA")
          ? QStringLiteral("OP.Ejercicio,OP.Nro_Op,OP.Fech_Op,OP.Importe_Total,OP.Importe_Liquido,importe_bonificacion,"
                           "OP.importe_deducciones,TDR.descripcion as desc_docu_resp,op.nro_doc as nro_docu_resp")
          : QStringLiteral("OP.Ejercicio,OP.Nro_Op,OP.Fech_Op,OP.Importe_Total,OP.Importe_Liquido,0 as importe_bonificacion,"
                           "OP.importe_deducciones,TDR.descripcion as desc_docu_resp,op.nro_doc as nro_docu_resp ");
  cl->pfsCamposSELECT = columnas;
  const QString anio = QString::number(EjercicioActual);
  // The subquery limits the list to this user's rows without a cancellation number. An order
  // marked by tomarOrden therefore drops out at the next load.
  cl->pfsQuery = QStringLiteral(" SELECT ") + columnas + QStringLiteral(" FROM ") + NomTabla + QStringLiteral(" OP LEFT JOIN ") +
                 CalificarConOwner(QStringLiteral("TIPO_DOC_RES")) +
                 QStringLiteral(" TDR ON OP.TIPO_DOC=TDR.codigo WHERE OP.Ejercicio = ") + anio +
                 QStringLiteral(" AND OP.Nro_OP IN (SELECT nro_op FROM ") + tmpCancelaciones() + QStringLiteral(" WHERE usuario=") +
                 QString::number(CodUsuario) + QStringLiteral(" AND ejercicio=") + anio +
                 QStringLiteral(" AND nro_cance IS NULL) ORDER BY nro_op ");
  auto rs = std::make_shared<plataforma::Recordset>();
  FyG_Nalvo::CargarRecordset(*rs, cl->pfsQuery);
  // A query that failed to open and one without rows both give false. The test precedes
  // setPfrecPrincipal, so in either case the controller keeps its previous recordset.
  if (!rs->abierto() || rs->RecordCount() == 0) return false;
  cl->setPfrecPrincipal(rs);
  Func_NalvoABM::AnchoColumnasGrilla(*cl);
  Func_NalvoABM::CargaGrilla(*cl);
  // Hidden only from view: CmdGrabar_Click still reads the year from the recordset.
  Grilla()->setColumnHidden(0, true);
  Func_NalvoABM::PintarGrilla(*cl);
  mostrarPosicion();
  for (BotonEstandar b : {BotonEstandar::CmdPrimero, BotonEstandar::CmdAnterior, BotonEstandar::CmdSiguiente,
                          BotonEstandar::CmdUltimo, BotonEstandar::CmdOrden, BotonEstandar::CmdBuscar})
    boton(b)->setEnabled(true);
  return true;
}

void frmSeleccionMultipleOrdenPago::enfocarLista() {
  QTableView* g = Grilla();
  const plataforma::Recordset* rs = cl ? cl->pfrecPrincipal() : nullptr;
  if (!g || !g->model() || !rs) return;
  // The recordset counts from 1 and the grid from 0, so position 3 is row 2. A position below 1 is
  // raised to 1 and gives row 0.
  const int fila = std::max(rs->AbsolutePosition(), 1) - 1;
  // The first column is the hidden year: the current cell is the order's number.
  if (fila < g->model()->rowCount()) g->setCurrentIndex(g->model()->index(fila, 1));
  g->setFocus(Qt::OtherFocusReason);
}

void frmSeleccionMultipleOrdenPago::Grilla_RowColChange() { mostrarPosicion(); }

void frmSeleccionMultipleOrdenPago::mostrarPosicion() {
  const plataforma::Recordset* rs = cl ? cl->pfrecPrincipal() : nullptr;
  if (!rs) return;
  lblPosicion->setText(QStringLiteral("Item ") + QString::number(rs->AbsolutePosition()) + QStringLiteral(" de ") +
                       QString::number(rs->RecordCount()));
}

// Takes the order in three steps whose sequence matters: lock it, check that it is still free,
// then mark it. Checking before locking would let another session change the order between the
// check and the update. False means the order was not taken.
bool frmSeleccionMultipleOrdenPago::tomarOrden(const QString& ejercicio, const QString& orden) {
  const QString clave = QStringLiteral("Ejercicio=") + ejercicio + QStringLiteral(" AND Nro_OP=") + orden;
  if (!Bloqueos::ConAviso(Bloqueos::Orden({NomTabla, QStringLiteral("nro_op"), QStringLiteral("estado_op")},
                                          ejercicio.toInt(), orden.toLongLong(), Bloqueos::Modo::SinEspera, false)))
    return false;
  // Still payable and not taken into another user's entry in the meantime.
  const long long libre = Func_NalvoGeneral::ObtenerValorSQL(
                              QStringLiteral("SELECT count(1) FROM ") + NomTabla + QStringLiteral(" WHERE ") + clave +
                              QStringLiteral(" AND estado_op='N' AND confirmado='S' AND nro_cance IS NULL AND NOT EXISTS "
                                             "(SELECT 1 FROM ") +
                              tmpCancelaciones() + QStringLiteral(" t WHERE t.ejercicio=") + ejercicio +
                              QStringLiteral(" AND t.nro_op=") + orden + QStringLiteral(" AND t.usuario<>") +
                              QString::number(CodUsuario) + QStringLiteral(" AND t.nro_cance IS NOT NULL)"))
                              .entero();
  // Zero means that the order is no longer in state 'N', is not confirmed, already has a
  // cancellation, or has been marked in another user's row.
  if (libre == 0) {
    Func_NalvoErrores::MostrarMensaje(59);
    return false;
  }
  // Restricted to this user's row, because other users may have the same order on offer with rows
  // of their own.
  return FyG_Nalvo::EjecutarSQL(QStringLiteral("UPDATE ") + tmpCancelaciones() + QStringLiteral(" SET nro_cance=") + nroCance_ +
                                QStringLiteral("   WHERE ejercicio = ") + ejercicio + QStringLiteral(" AND         nro_op=") +
                                orden + QStringLiteral(" AND         usuario=") + QString::number(CodUsuario));
}

void frmSeleccionMultipleOrdenPago::CmdGrabar_Click() {
  plataforma::Recordset* rs = cl ? cl->pfrecPrincipal() : nullptr;
  if (!rs || rs->Bof() || rs->Eof()) return;
  // Year and number are copied out now, since the reload further down replaces the recordset they
  // come from.
  const QString ejercicio = rs->campo(QStringLiteral("ejercicio")).texto();
  const QString orden = rs->campo(QStringLiteral("nro_op")).texto();
  // Tested before tomarOrden, so a refused order is neither locked nor marked.
  if (Glob_QMB::TieneRegulCambio(ejercicio, orden, Sufijo)) {
    Func_NalvoErrores::MostrarMensajeError(QStringLiteral("La Orden de Pago seleccionada tiene regularizaciones de cambio"),
                                           QStringLiteral("Error"));
    return;
  }
  // The position is remembered because the reload builds a new recordset with its own position.
  const int marca = rs->AbsolutePosition();
  if (!tomarOrden(ejercicio, orden)) return;
  auto* maestro = qobject_cast<frmCancelOrdenPago*>(cl->FormMaestro.data());
  if (Glob_QMB::ResguardaCancelaciones) {
    // The order taken survives an interruption of the program.
    if (maestro) maestro->bSavePointCanceEstablecido = false;
    // A COMMIT ends the transaction and discards its savepoints, which is why the master's
    // savepoint flag is cleared just before it.
    FyG_Nalvo::EjecutarSQL(QStringLiteral("COMMIT"));
  }
  if (maestro) {
    QString anio = QString::number(ejercicio_);
    QString cance = nroCance_;
    // Runs after the order has been marked, so that the master's reload can already find it under
    // this cancellation.
    maestro->LevantaMaestroLocal(anio, cance, false, false, false);
  }
  if (!CargarOrdenesPendientes()) {
    accept();
    return;
  }
  // The recordset is fetched again because rs belongs to the list before the reload. n is at least
  // 1, since an empty list has returned above, so the modulo cannot divide by zero.
  const int n = cl->pfrecPrincipal()->RecordCount();
  // Stays at the same position, which now holds the following order. Taking item 3 of 5 leaves n =
  // 4 and (2 % 4) + 1 = 3; taking item 5 of 5 gives (4 % 4) + 1 = 1, back to the first.
  cl->pfrecPrincipal()->setAbsolutePosition(((marca - 1) % n) + 1);
  Func_NalvoABM::PintarGrilla(*cl);
  mostrarPosicion();
  // F5 went through the button: the clerk goes on in the list.
  enfocarLista();
  cl->GrabarAuditoriaDetallada(false);
}

std::optional<bool> frmSeleccionMultipleOrdenPago::CancelarDatosABMLocal(bool) {
  // If the controller does not complete the cancel, the window stays open. Without a controller
  // there is nothing to undo and the dialog is simply rejected.
  if (cl && !Func_NalvoABM::CancelarDatosABM(*cl, false, false)) return false;
  reject();
  return true;
}

void frmSeleccionMultipleOrdenPago::closeEvent(QCloseEvent* evento) {
  // The close is refused only while the modal run is active and CmdCerrar is disabled; outside
  // ProcesaItem the window may close normally.
  if (isVisible() && !boton(BotonEstandar::CmdCerrar)->isEnabled() && mostrando_) {
    evento->ignore();
    return;
  }
  QDialog::closeEvent(evento);
}
