/*
 * Shows a modal list of pending lines and moves the chosen ones into a deposit. ProcesaItem is the
 * entry point: it stores the deposit's key, creates a new controller, locks and loads the lines,
 * runs the window modally and releases the controller afterwards. Taking one line refreshes the
 * deposits window first and then drops the row from the list in memory, while taking all of them
 * closes the window. The grid row, the recordset position and the counter label are kept in step
 * by the selection signal. Derived pickers change what is locked, read, taken and printed through
 * the virtual methods.
 */
#include "treasury/income/frmOrigenes_IngresoItems.h"

#include "controls/numberBox.h"
#include "forms/ArmadoVentana.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoABM.h"
#include "forms/Func_NalvoBarraTeclas.h"
#include "forms/Func_NalvoGeneral.h"
#include "forms/FyG_NalvoTimer.h"
#include "forms/ModeloRecordset.h"
#include "platform/Interaccion.h"
#include "platform/Recordset.h"
#include "reports/Func_NalvoImpresion.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/Globales.h"
#include "treasury/common/VentanaDeposito.h"
#include "treasury/income/DepositosIngreso.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

using B = BotonEstandar;
namespace G = Func_NalvoGeneral;

namespace {

struct ColumnaPendiente {
  const char* campo;
  const char* titulo;
  int ancho;
};
// The last two columns have width 0, so they end up hidden, yet they must stay in the list read:
// TomarActual identifies the line to take by them.
constexpr ColumnaPendiente kColumnasPendientes[8] = {{"boca_recauda", "Boca", 4},        {"docu_tipo", "Doc. Tipo", 6},
                                  {"docu_nro", "Doc. Nro.", 5},        {"fecha_de_registro", "F.Registro", 6},
                                  {"importe", "Importe", 7},           {"clearing", "Clearing", 8},
                                  {"docu_nro_ing", "", 0},             {"nro_orden_cle", "", 0}};

}  // namespace

frmOrigenes_IngresoItems::frmOrigenes_IngresoItems(QWidget* padre)
    : frmOrigenes_IngresoItems(QStringLiteral("frmOrigenes_IngresoItems"), QStringLiteral("Origenes de Ingresos Items"),
                               padre) {}

frmOrigenes_IngresoItems::frmOrigenes_IngresoItems(const QString& nombre, const QString& titulo, QWidget* padre)
    : VentanaABM(padre) {
  setObjectName(nombre);
  setWindowTitle(titulo);
  auto* barra = new QHBoxLayout;
  auto boton = [&](const char* nombre, const QString& texto) {
    return ArmadoVentana::CrearBoton(*this, barra, QString::fromLatin1(nombre), texto);
  };
  boton("CmdCerrar", QStringLiteral("Cerrar"));
  for (const auto& [n, t] : {std::pair{"CmdPrimero", "|<"}, {"CmdAnterior", "<"}, {"CmdSiguiente", ">"},
                             {"CmdUltimo", ">|"}})
    boton(n, QString::fromLatin1(t));
  boton("CmdOrden", QStringLiteral("Orden"));
  boton("CmdBuscar", QStringLiteral("Buscar"));
  boton("CmdHerramientas", QStringLiteral("Herramientas"));
  barra->addStretch(1);
  boton("CmdImprimir", QStringLiteral("Imprimir"));
  cmdSeleccionarTodo = boton("cmdSeleccionarTodo", QStringLiteral("Todo"));
  boton("CmdGrabar", QStringLiteral("Grabar"));
  boton("CmdCancel", QStringLiteral("Cancelar"));

  auto* grilla = new QTableView(this);
  grilla->setObjectName(QStringLiteral("Grilla"));
  grilla->setSelectionBehavior(QAbstractItemView::SelectRows);
  grilla->setMinimumSize(520, 260);
  // The grid needs its model before the connect to selectionModel() below: a QTableView has no
  // selection model until a model is set, and setting another one later would leave that
  // connection on the old selection model.
  Func_NalvoABM::ModeloDeGrilla(*grilla);

  auto* pie = new QHBoxLayout;
  lblLabels0 = new QLabel(QStringLiteral("0 de 0"), this);
  lblLabels0->setObjectName(QStringLiteral("lblLabels0"));
  LblNbx = new QLabel(QStringLiteral("0.00"), this);
  LblNbx->setObjectName(QStringLiteral("LblNbx"));
  LblNbx->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  LblNbx->setMinimumWidth(110);
  pie->addWidget(lblLabels0);
  pie->addStretch(1);
  pie->addWidget(new QLabel(QStringLiteral("TOTAL:"), this));
  pie->addWidget(LblNbx);

  auto* principal = new QVBoxLayout(this);
  principal->addLayout(barra);
  principal->addWidget(grilla, 1);
  principal->addLayout(pie);
  principal->addWidget(BarradeEstado());

  // `this->` is required in these connects because the local lambda `boton` hides the inherited
  // method of the same name.
  connect(this->boton(B::CmdCerrar), &QAbstractButton::clicked, this, [this] { hide(); });
  connect(this->boton(B::CmdGrabar), &QAbstractButton::clicked, this, [this] { CmdGrabar_Click(); });
  connect(this->boton(B::CmdCancel), &QAbstractButton::clicked, this, [this] { CancelarDatosABMLocal(false); });
  connect(this->boton(B::CmdImprimir), &QAbstractButton::clicked, this, [this] { CmdImprimir_Click(); });
  connect(cmdSeleccionarTodo, &QAbstractButton::clicked, this, [this] { cmdSeleccionarTodo_Click(); });
  // The controller exists only while ProcesaItem runs, so the handlers test `cl` before using it.
  connect(this->boton(B::CmdOrden), &QAbstractButton::clicked, this, [this] {
    if (cl) cl->EjecutarBotonMenu(0, QStringLiteral("Origenes de Ingreso"));
  });
  connect(this->boton(B::CmdHerramientas), &QAbstractButton::clicked, this, [this] {
    if (cl) cl->EjecutarBotonMenu(1);
  });
  connect(this->boton(B::CmdBuscar), &QAbstractButton::clicked, this, [this] {
    if (!cl) return;
    cl->pfControlBuscar = Grilla();
    cl->BuscarEnEstructuras();
  });
  // The controller is passed as a lambda, not as a pointer, because each ProcesaItem call creates
  // another one after this connection has been made.
  ArmadoVentana::ConectarBotonesRegistro(*this, [this] { return cl; }, true, [this] {
    if (cl) lblLabels0->setText(TextoPosicion());
  });
  // A double click takes the row as the save button does; with all codes on view the list is
  // read-only, so it does nothing.
  connect(grilla, &QTableView::doubleClicked, this, [this] {
    if (!verTodos_) CmdGrabar_Click();
  });
  connect(grilla->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& actual, const QModelIndex&) {
            plataforma::Recordset* rs = cl ? cl->pfrecPrincipal() : nullptr;
            // Grid rows count from 0 and recordset positions from 1, so row 4 is position 5. The
            // comparison skips the move when the recordset is already there.
            if (rs && actual.isValid() && rs->AbsolutePosition() != actual.row() + 1)
              rs->setAbsolutePosition(actual.row() + 1);
            if (rs) lblLabels0->setText(TextoPosicion());
          });
  resize(640, 420);
}

// The members, `controlador_` among them, are destroyed before the base class destructor runs;
// clearing the inherited pointer keeps the base from seeing a controller that is gone.
frmOrigenes_IngresoItems::~frmOrigenes_IngresoItems() { cl = nullptr; }

// Needs `cl`, `verTodos_` and `maestro_` already set, which is why ProcesaItem stores its
// arguments and creates the controller before calling it.
void frmOrigenes_IngresoItems::SetVariablesABMLocal() {
  cl->Version = 2;
  cl->SetTipoDeClase(kFormABM);
  cl->setForm(this);
  cl->FormDetalle = this;
  cl->FormMaestro = maestro_;
  cl->pfbHayGrilla = true;
  cl->pfGrillaPrincipal = Grilla();
  cl->pfsNomFisicoTabla = Func_NalvoOwner::CalificarConOwner(QStringLiteral("qmb_clering_comp"));
  cl->pfsNomLogicoTabla = QStringLiteral("Origenes de Ingreso");
  cl->pfiCantCamposTabla = 14;
  cl->pfiCantCamposGrilla = 8;
  // The arrays get 14 entries to match pfiCantCamposTabla, though the loop below fills just the 8
  // that the grid shows or carries hidden.
  for (int a : {kArrayTitulos, kArrayAnchos, kArrayCampos}) cl->ReDimArray(a, 14, false);
  for (int i = 0; i < 8; ++i) {
    // Index 5 is the clearing code. In a picker for one code it would repeat the same value on
    // each row, so its title is blanked and its width set to 0, which hides the column later.
    const bool clearing = i == 5;
    cl->SetItemArrayCampoTabla(i, QString::fromLatin1(kColumnasPendientes[i].campo),
                               clearing && !verTodos_ ? QString() : QString::fromUtf8(kColumnasPendientes[i].titulo),
                               clearing && !verTodos_ ? 0 : kColumnasPendientes[i].ancho);
  }
}

// Each path returns false, so the result tells the caller nothing. A lock held elsewhere is
// reported through `Bloqueado`, which is written only in that case: the caller must set it to
// false beforehand.
bool frmOrigenes_IngresoItems::ProcesaItem(int Ejercicio, const QString& OrigenTipo, long long OrigenNro,
                                           const QString& Clearing, bool* Bloqueado, int Posicion, bool VerTodos,
                                           VentanaABM* Maestro) {
  ejercicio_ = Ejercicio;
  tipo_ = OrigenTipo;
  nro_ = OrigenNro;
  clearing_ = Clearing.trimmed();
  // Positions start at 1, so 0 or a negative value becomes 1; one past the end is dealt with when
  // the list is loaded.
  posicion_ = Posicion < 1 ? 1 : Posicion;
  verTodos_ = VerTodos;
  maestro_ = Maestro;
  controlador_ = std::make_unique<ClaseForm>();
  cl = controlador_.get();
  SetVariablesABMLocal();
  // The lines of the code are ours until the deposit's edit ends: nobody
  // else takes them meanwhile.
  if (!verTodos_ && !BloquearPendientes()) {
    // The window was not shown yet, so the controller is released here and the caller decides what
    // to tell the user.
    if (Bloqueado) *Bloqueado = true;
    Func_NalvoGeneral::LiberarClaseForm(controlador_);
    cl = nullptr;
    return false;
  }
  // View all locks nothing, so the deposit's inactivity count is left as it was in that mode.
  if (!verTodos_) ContarInactividadDelDeposito();
  if (CargarPendientesClearing()) {
    // Loading comes first because the visibility of the columns and buttons matters only when
    // there are rows; an empty or failed load shows a notice instead of the window.
    boton(B::CmdCerrar)->setEnabled(false);
    boton(B::CmdGrabar)->setVisible(!verTodos_);
    boton(B::CmdGrabar)->setEnabled(true);
    cmdSeleccionarTodo->setVisible(!verTodos_ && PermiteTomarTodo());
    boton(B::CmdImprimir)->setVisible(verTodos_);
    boton(B::CmdCancel)->setEnabled(true);
    // Width 0 is the mark for a hidden column; the column still exists in the model.
    for (int i = 0; i < cl->pfiCantCamposTabla; ++i)
      Grilla()->setColumnHidden(i, cl->GetItemArray(kArrayAnchos, i).toInt() == 0);
    Func_NalvoGeneral::CentrarForm(*this);
    // Blocks until the window is hidden. The button handlers run inside this call and use `cl`, so
    // the controller may be released only after it returns.
    plataforma::interaccion().ejecutarModal(*this);
  } else {
    Func_NalvoErrores::MostrarMensajeError(TextoSinPendientes(), QStringLiteral("Aviso"));
  }
  Func_NalvoGeneral::LiberarClaseForm(controlador_);
  cl = nullptr;
  return false;
}

// The lines are chosen by current year and clearing code; the deposit's own key plays no part
// until a line is taken.
bool frmOrigenes_IngresoItems::BloquearPendientes() {
  return DepositosIngreso::BloquearPendientes(EjercicioActual, clearing_);
}

// The lines of the clearing code are read by parts (their count and total
// come with the first); those of every code (view all) at once, their
// total added up from the lines read.
bool frmOrigenes_IngresoItems::LeerPendientes(plataforma::Recordset& rs) {
  // The count is cleared so that CargarPendientesClearing falls back to RecordCount; a count left
  // from an earlier partial read would otherwise be shown.
  if (verTodos_) {
    cantidadLeida_.reset();
    return DepositosIngreso::CargarPendientes(rs, EjercicioActual, QString(), &totalLeido_);
  }
  DepositosIngreso::Resumen resumen;
  // On failure the method leaves before touching the count and total of the last good read.
  if (!DepositosIngreso::AbrirPendientes(rs, EjercicioActual, clearing_, resumen)) return false;
  cantidadLeida_ = resumen.cantidad;
  totalLeido_ = resumen.total;
  return true;
}

QString frmOrigenes_IngresoItems::TextoPosicion() const {
  plataforma::Recordset* rs = cl ? cl->pfrecPrincipal() : nullptr;
  // A position below 1 is shown as 0, so with 12 lines and no current row the text is "Item 0 de
  // 12"; without an open recordset it is "Item 0 de 0".
  const int posicion = rs && rs->abierto() ? std::max(rs->AbsolutePosition(), 0) : 0;
  return QStringLiteral("Item %1 de %2").arg(posicion).arg(rs && rs->abierto() ? cantidad_ : 0);
}

plataforma::Decimal frmOrigenes_IngresoItems::TotalPendientesMostrado() { return totalLeido_; }

bool frmOrigenes_IngresoItems::TomarActual(const plataforma::Recordset& rs) {
  return DepositosIngreso::TomarLinea({ejercicio_, tipo_, nro_}, clearing_,
                                      rs.campo(QStringLiteral("docu_nro_ing")).entero(),
                                      rs.campo(QStringLiteral("nro_orden_cle")).entero());
}

bool frmOrigenes_IngresoItems::CargarPendientesClearing() {
  auto rs = std::make_shared<plataforma::Recordset>();
  if (!LeerPendientes(*rs)) return false;
  if (!rs->HayFilas()) return false;
  // A list read by parts may not hold all its rows yet, so the count that came with it is
  // preferred over RecordCount.
  cantidad_ = cantidadLeida_ ? *cantidadLeida_ : rs->RecordCount();
  cl->setPfrecPrincipal(rs);
  // A requested row beyond the end falls back to the last one: position 7 in a list of 5 shows row
  // 5.
  if (rs->ExistePosicion(posicion_)) rs->setAbsolutePosition(posicion_);
  else rs->MoveLast();
  Func_NalvoABM::AnchoColumnasGrilla(*cl);
  Func_NalvoABM::CargaGrilla(*cl);
  Func_NalvoABM::PintarGrilla(*cl);
  lblLabels0->setText(TextoPosicion());
  // The total is kept as a number, not just as label text, because QuitarTomada subtracts from it
  // as rows leave.
  totalMostrado_ = TotalPendientesMostrado();
  LblNbx->setText(controles::textoNumero(totalMostrado_, 2));
  for (B b : {B::CmdPrimero, B::CmdAnterior, B::CmdSiguiente, B::CmdUltimo, B::CmdOrden, B::CmdBuscar})
    boton(b)->setEnabled(true);
  return true;
}

bool frmOrigenes_IngresoItems::QuitarTomada() {
  plataforma::Recordset* rs = cl ? cl->pfrecPrincipal() : nullptr;
  // Position 3 is grid row 2. With no recordset or no current row the result is negative and
  // nothing is removed.
  const int fila = rs ? rs->AbsolutePosition() - 1 : -1;
  if (fila < 0) return false;
  // The amount has to be read before the row goes, while the recordset still stands on it.
  totalMostrado_ = totalMostrado_ - rs->campo(QStringLiteral("importe")).decimal();
  Grilla()->selectionModel()->clearSelection();
  if (!Func_NalvoABM::ModeloDeGrilla(*Grilla()).quitarFila(fila)) return false;
  // The count is lowered by hand, as it may have come from the summary and not from the rows
  // loaded.
  --cantidad_;
  if (!rs->HayFilas()) return false;
  // The row that took its place, or the last one when it was the last.
  if (rs->ExistePosicion(posicion_)) rs->setAbsolutePosition(posicion_);
  else rs->MoveLast();
  Func_NalvoABM::PintarGrilla(*cl);
  lblLabels0->setText(TextoPosicion());
  LblNbx->setText(controles::textoNumero(totalMostrado_, 2));
  return true;
}

void frmOrigenes_IngresoItems::RefrescarMaestro() {
  // The cast gives null when there is no master or it is not a deposit window, and then the reload
  // is skipped. The two false arguments leave that window's navigation buttons and focus alone and
  // show no message.
  if (auto* deposito = qobject_cast<VentanaDeposito*>(maestro_))
    deposito->LevantaMaestroLocal(ejercicio_, tipo_, nro_, false, false);
  ContarInactividadDelDeposito();
}

void frmOrigenes_IngresoItems::ContarInactividadDelDeposito() {
  // Every pending line of the kind stays locked while the picker is open,
  // and those taken until the deposit's edit ends: like a record held in
  // "Modificar", they end with the deposit window's edit-inactivity timer,
  // which starts counting again here (its cancel closes the picker).
  if (maestro_) FyG_NalvoTimer::IniciarTimerModif(maestro_->TimerModif(), MinutosTimerABM);
}

void frmOrigenes_IngresoItems::CmdGrabar_Click() {
  plataforma::Recordset* rs = cl ? cl->pfrecPrincipal() : nullptr;
  if (verTodos_ || !rs || rs->AbsolutePosition() < 1) return;
  // When the line can't be taken, the list, the total and the deposits window stay as they were.
  if (!TomarActual(*rs)) return;
  // Saved before the row is removed, so the list resumes at the same place: with 5 rows, taking
  // row 3 leaves the former row 4 current, and taking row 5 leaves the new last row, 4.
  posicion_ = rs->AbsolutePosition();
  RefrescarMaestro();
  // Hiding ends the modal run, but ProcesaItem releases the controller only after this handler
  // returns, so `cl` is still valid for the audit line.
  if (!QuitarTomada()) hide();
  cl->GrabarAuditoriaDetallada(false);
}

void frmOrigenes_IngresoItems::cmdSeleccionarTodo_Click() {
  // A negative result means failure and keeps the picker open; zero or more refreshes the deposit
  // and closes it. The row by row update of the list is not needed, as the window goes away.
  if (verTodos_ || !PermiteTomarTodo() || DepositosIngreso::TomarTodo({ejercicio_, tipo_, nro_}, clearing_) < 0) return;
  RefrescarMaestro();
  hide();
  if (cl) cl->GrabarAuditoriaDetallada(false);
}

QString frmOrigenes_IngresoItems::ConsultaInforme() const {
  return DepositosIngreso::ConsultaIngresosSinDepositar(EjercicioActual);
}

void frmOrigenes_IngresoItems::CmdImprimir_Click() {
  if (!verTodos_) return;
  using namespace Func_NalvoImpresion;
  RPT_Inicializar(true);
  // The year goes in as quoted text: 2024 gives Ejercicio='2024'.
  RPT_AgregarFormula(QStringLiteral("Ejercicio='%1'").arg(EjercicioActual));
  RPT_SetSQLQuery(ConsultaInforme());
  RPT_ImprimirReporte(this, cl, TituloInforme(), PlantillaInforme(), nullptr, 1, 0, {});
}

// Just hides the window. Lines taken earlier in this session stay in the deposit, since nothing
// here gives them back.
std::optional<bool> frmOrigenes_IngresoItems::CancelarDatosABMLocal(bool) {
  hide();
  return true;
}
