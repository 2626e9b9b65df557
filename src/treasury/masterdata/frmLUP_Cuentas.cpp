/*
 * Shows the chart of accounts of EjercicioActual as a tree and runs adds, changes and deletes from
 * the selected node. Selecting a node leads through Arbol_NodeClick to the fields and the buttons
 * its account allows. An add or change opens the detail window, whose writes stay uncommitted
 * while BotonesDeEdicion locks the tree; Grabar then commits and Cancelar rolls back, on both the
 * main and the audit connection. A delete is locked, checked and committed in one go. A reload
 * replaces the nodes, so a selection crosses it as a code or a position, with the tree's signal
 * muted by cargando_.
 */
#include "treasury/masterdata/frmLUP_Cuentas.h"

#include "controls/MyTextBox.h"
#include "controls/frmBuscar_EnGrilla.h"
#include "forms/ArmadoVentana.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoGeneral.h"
#include "forms/frmResources.h"
#include "lookups/CargaArbol.h"
#include "platform/Interaccion.h"
#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "reports/Func_NalvoImpresion.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "treasury/common/ArbolPlanCuentas.h"
#include "treasury/common/Bloqueos.h"
#include "treasury/common/ValidacionCuentas.h"
#include "treasury/masterdata/frmLUP_CuentaDetalle.h"
#include "treasury/masterdata/ReglasPlanCuentas.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace ReglasPlanCuentas;

namespace {

// Numbers of the questions asked through MostrarMensaje; the answer to each goes through
// AceptaPlan.
constexpr int kPlanConfirmaBorrado = 8;
constexpr int kPlanCancelaAlta = 9;
constexpr int kPlanCancelaModificacion = 10;
constexpr int kPlanBorraPadre = 573;

// Yes and Accept both count as agreement, whichever buttons the message offers; any other answer
// leaves things as they were.
bool AceptaPlan(int respuesta) { return respuesta == plataforma::RespSi || respuesta == plataforma::RespAceptar; }

QString TablaCuentas() { return Func_NalvoOwner::CalificarConOwner(QStringLiteral("LUP_CUENTAS")); }

// 1-based position of a node in node order; 0 for none.
int IndiceNodo(const QTreeWidget& arbol, const QTreeWidgetItem* nodo) {
  // A node that is not in the tree gives 0 as well, because indexOf returns -1 for it. The
  // const_cast only matches the list's element type; the node is not changed.
  if (!nodo) return 0;
  return int(controles::NodosDelArbol(arbol).indexOf(const_cast<QTreeWidgetItem*>(nodo))) + 1;
}

}  // namespace

frmLUP_Cuentas::frmLUP_Cuentas(QWidget* padre) : VentanaABM(padre) {
  setObjectName(QStringLiteral("frmLUP_Cuentas"));
  setWindowTitle(QStringLiteral("Actualización de Cuentas Contables"));
  setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);

  auto* Picture1 = new QHBoxLayout;
  // Inside the constructor this lambda hides the member function boton, which is why the
  // connections further down have to write this->boton.
  auto boton = [&](const char* nombre, const QString& texto, const QString& ayuda) {
    return ArmadoVentana::CrearBoton(*this, Picture1, QString::fromLatin1(nombre), texto, ayuda);
  };
  boton("CmdCerrar", QStringLiteral("Cerrar"), QStringLiteral("Cerrar [Esc]"));
  Picture1->addSpacing(12);
  boton("CmdPrimero", QStringLiteral("|<"), QStringLiteral("Primero"));
  boton("CmdAnterior", QStringLiteral("<"), QStringLiteral("Anterior"));
  boton("CmdSiguiente", QStringLiteral(">"), QStringLiteral("Siguiente"));
  boton("CmdUltimo", QStringLiteral(">|"), QStringLiteral("Último"));
  Picture1->addSpacing(12);
  boton("CmdBuscar", QStringLiteral("Buscar"), QStringLiteral("Buscar [F4]"));
  boton("CmdArbol", QStringLiteral("Árbol"), QStringLiteral("Actualizar el árbol [F8]"));
  boton("CmdImprimir", QStringLiteral("Imprimir"), QStringLiteral("Imprimir [F9]"));
  Picture1->addSpacing(12);
  boton("CmdAgregar", QStringLiteral("Agregar"), QStringLiteral("Agregar [Alt A]"));
  boton("CmdModificar", QStringLiteral("Modificar"), QStringLiteral("Modificar [Alt M]"));
  boton("CmdBorrar", QStringLiteral("Borrar"), QStringLiteral("Borrar [Alt B]"));
  Picture1->addStretch(1);
  boton("CmdGrabar", QStringLiteral("Grabar"), QStringLiteral("Grabar [F5]"));
  boton("CmdCancel", QStringLiteral("Cancelar"), QStringLiteral("Cancelar [Esc]"));
  // Present as on every task window, without a task of their own here.
  for (const char* n : {"CmdAceptar", "CmdCancelar", "CmdOrden", "CmdConsultar", "CmdHerramientas"})
    boton(n, QString(), QString())->hide();

  ArbolCuentas = new QTreeWidget(this);
  ArbolCuentas->setObjectName(QStringLiteral("Arbol"));
  ArbolCuentas->setHeaderHidden(true);
  ArbolCuentas->setMinimumSize(560, 360);

  auto* rec_datos = new QGroupBox(this);
  rec_datos->setObjectName(QStringLiteral("rec_datos"));
  auto* campos = new QGridLayout(rec_datos);
  // Puts the label in the given column and the box in the next one, so two pairs on a row need
  // columns 0 and 2.
  auto caja = [&](const QString& nombre, const QString& etiqueta, int fila, int columna) {
    auto* c = new controles::MyTextBox(rec_datos);
    c->setObjectName(nombre);
    auto* l = new QLabel(etiqueta, rec_datos);
    l->setBuddy(c);
    campos->addWidget(l, fila, columna);
    campos->addWidget(c, fila, columna + 1);
    return c;
  };
  Mtb0 = caja(QStringLiteral("Mtb0"), QStringLiteral("Ejercicio:"), 0, 0);
  Mtb1 = caja(QStringLiteral("Mtb1"), QStringLiteral("Cuenta:"), 0, 2);
  TextfieldsDesc1 = new controles::MyTextBox(rec_datos);
  TextfieldsDesc1->setObjectName(QStringLiteral("TextfieldsDesc"));
  TextfieldsDesc1->setProperty("Index", 1);
  TextfieldsDesc1->setSoloLectura(true);
  // The denomination takes the whole second row, under both label and box pairs.
  campos->addWidget(TextfieldsDesc1, 1, 0, 1, 4);
  campos->setColumnStretch(3, 1);

  auto* principal = new QVBoxLayout(this);
  principal->addLayout(Picture1);
  principal->addWidget(ArbolCuentas, 1);
  principal->addWidget(rec_datos);
  principal->addWidget(BarradeEstado());

  using B = BotonEstandar;
  // close() ends in closeEvent, which refuses it while an edit is open.
  connect(this->boton(B::CmdCerrar), &QAbstractButton::clicked, this, [this] { close(); });
  connect(this->boton(B::CmdAgregar), &QAbstractButton::clicked, this, &frmLUP_Cuentas::CmdAgregar_Click);
  connect(this->boton(B::CmdModificar), &QAbstractButton::clicked, this, &frmLUP_Cuentas::CmdModificar_Click);
  connect(this->boton(B::CmdBorrar), &QAbstractButton::clicked, this, &frmLUP_Cuentas::CmdBorrar_Click);
  connect(this->boton(B::CmdGrabar), &QAbstractButton::clicked, this, &frmLUP_Cuentas::CmdGrabar_Click);
  connect(this->boton(B::CmdCancel), &QAbstractButton::clicked, this, &frmLUP_Cuentas::CmdCancel_Click);
  connect(this->boton(B::CmdImprimir), &QAbstractButton::clicked, this, &frmLUP_Cuentas::Imprimir);
  connect(this->boton(B::CmdBuscar), &QAbstractButton::clicked, this, [this] {
    if (!cl) return;
    ClaseForm& c = *cl;
    // The text last searched for lives in the controller and not in the dialog, so this button and
    // BusquedaSilenciosa share it.
    const controles::EnlaceBuscador enlace{[&c] { return c.GetUltimoDatoABuscar(); },
                                           [&c](const QString& v) { c.SetUltimoDatoABuscar(v); }, [] {}};
    controles::frmBuscar_EnArbol::Buscar(*ArbolCuentas, this, QStringLiteral("Buscar"), QString(), &enlace, true,
                                         true, 99);
    ArbolCuentas->setFocus();
  });
  connect(this->boton(B::CmdArbol), &QAbstractButton::clicked, this, [this] {
    ArbolCuentas->hide();
    RecargarArbol();
    ArbolCuentas->show();
    ArbolCuentas->setFocus();
  });
  // First, last, next and previous sibling of the selected node.
  const std::pair<B, int> movimientos[] = {{B::CmdPrimero, 0}, {B::CmdUltimo, 1}, {B::CmdSiguiente, 2},
                                           {B::CmdAnterior, 3}};
  // One handler serves the four buttons and tells them apart by que. It is copied with an
  // initialiser because a structured binding cannot be captured by its plain name before C++20.
  for (const auto& [b, que] : movimientos)
    connect(this->boton(b), &QAbstractButton::clicked, this, [this, que = que] {
      QTreeWidgetItem* actual = ArbolCuentas->currentItem();
      QTreeWidgetItem* destino = nullptr;
      const QList<QTreeWidgetItem*> nodos = controles::NodosDelArbol(*ArbolCuentas);
      if (que == 0) destino = nodos.value(0);
      else if (que == 1) destino = nodos.isEmpty() ? nullptr : nodos.constLast();
      else if (actual) {
        QTreeWidgetItem* padre = actual->parent();
        // The position is counted among siblings only. With three siblings, next from index 2 asks
        // for index 3 and previous from index 0 asks for -1; Qt returns null for both, so the
        // selection stays where it is.
        const int i = padre ? padre->indexOfChild(actual) : ArbolCuentas->indexOfTopLevelItem(actual);
        const int j = que == 2 ? i + 1 : i - 1;
        destino = padre ? padre->child(j) : ArbolCuentas->topLevelItem(j);
      }
      if (destino) ArbolCuentas->setCurrentItem(destino);
      ArbolCuentas->setFocus();
    });
  // While the tree is being filled or repositioned by code, cargando_ holds this back; the code
  // that set it calls Arbol_NodeClick itself when the fields must follow.
  connect(ArbolCuentas, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* actual, QTreeWidgetItem*) {
    if (!cargando_ && actual) Arbol_NodeClick(actual);
  });
  connect(ArbolCuentas, &QTreeWidget::itemDoubleClicked, this, [this] { Arbol_DblClick(); });

  frmResources::Instancia().GetInfoResources(*this);
  this->boton(B::CmdHerramientas)->hide();
  resize(720, 600);
}

QString frmLUP_Cuentas::CuentaSeleccionada() const { return Glob_QMB::CuentaDeNodo(ArbolCuentas->currentItem()); }

// The window works on a tree without a grid. The two key columns take positions 0 and 1, the same
// positions CargarControlesLocal gives to Mtb0 and Mtb1.
void frmLUP_Cuentas::SetVariablesABMLocal() {
  cl->pfbHayGrilla = false;
  cl->pfbHayArbol = true;
  cl->pfiCantCamposGrilla = 2;
  cl->ReDimArray(kArrayCampos, 2, false);
  cl->SetItemArray(kArrayCampos, 0, QStringLiteral("ejercicio"));
  cl->SetItemArray(kArrayCampos, 1, QStringLiteral("cuenta"));
  boton(BotonEstandar::CmdImprimir)->setEnabled(true);
}

void frmLUP_Cuentas::PosCargarFormLocal() {
  // The reload mutes the selection signal, so the node it leaves selected has to be passed on by
  // hand below.
  RecargarArbol();
  // The loader's selection is the first one: the fields and buttons follow it.
  if (QTreeWidgetItem* n = ArbolCuentas->currentItem()) Arbol_NodeClick(n);
  else HabilitarBotonesArbol();
}

void frmLUP_Cuentas::RecargarArbol() {
  cargando_ = true;
  // The remembered pointer belongs to the tree about to be replaced. Left in place, it could match
  // a new node at the same address and make SeleccionarNodoLocal skip it.
  ultimoNodo_ = nullptr;
  Glob_QMB::CargarArbolPlanCuentas(*ArbolCuentas, QString());
  cargando_ = false;
}

void frmLUP_Cuentas::VisualizarDatosLocal() {
  QTreeWidgetItem* nodo = ArbolCuentas->currentItem();
  if (!nodo || !cl) return;
  const QString cuenta = Glob_QMB::CuentaDeNodo(nodo);
  if (plataforma::Recordset* rs = cl->pfrecPrincipal(); rs && rs->RecordCount() > 0) {
    // The search must cover the whole set, so it starts again from the first row and not from the
    // account shown before.
    rs->MoveFirst();
    rs->Find(QStringLiteral("CUENTA = ") + plataforma::literalTextoSiempre(cuenta));
  }
  Mtb0->setText(QString::number(EjercicioActual));
  Mtb1->setText(cuenta);
  // The denomination is the node's text from its thirteenth character on; a text of twelve
  // characters or fewer leaves the box empty.
  TextfieldsDesc1->setText(nodo->text(0).mid(12));
}

void frmLUP_Cuentas::CargarControlesLocal() {
  // Both keys are registered as not editable: here they only show the selected account, and typing
  // happens in the detail window.
  cl->AgregaControl(*Mtb0, kNoEditable, 0, true, -1, 0);
  cl->AgregaControl(*Mtb1, kNoEditable, 1, true, -1, 1);
}

void frmLUP_Cuentas::SeleccionarNodoLocal(QTreeWidget*&, QTreeWidgetItem* Nodo) {
  // Selecting a node normally fires currentItemChanged first, which has already handled it; the
  // comparison avoids refreshing the fields and querying the movements twice.
  if (Nodo && Nodo != ultimoNodo_) Arbol_NodeClick(Nodo);
}

// The display and button methods read the tree's current item and not this argument, so Node must
// already be the current item when this is called.
void frmLUP_Cuentas::Arbol_NodeClick(QTreeWidgetItem* Node) {
  ultimoNodo_ = Node;
  VisualizarDatosLocal();
  HabilitarBotonesArbol();
}

void frmLUP_Cuentas::HabilitarBotonesArbol() {
  using B = BotonEstandar;
  QTreeWidgetItem* nodo = ArbolCuentas->currentItem();
  const BotonesNodo b = BotonesSegunNodo(CuentaSeleccionada(), nodo ? nodo->childCount() : 0, nodo != nullptr);
  // An account with movements cannot receive children. The movements are looked up only when the
  // node's own rule allows an add, which saves a query on the other nodes.
  boton(B::CmdAgregar)->setEnabled(b.agregar && !Glob_QMB::CuentaTieneMovimientos(EjercicioActual, CuentaSeleccionada()));
  boton(B::CmdModificar)->setEnabled(b.modificar);
  boton(B::CmdBorrar)->setEnabled(b.borrar);
  // During an edit printing and reloading stay off, since a selection made by code in the middle
  // of an edit also passes through here.
  if (cl && !cl->IsEditando()) {
    boton(B::CmdImprimir)->setEnabled(true);
    boton(B::CmdArbol)->setEnabled(true);
  }
}

// Leaving an edit switches Agregar, Modificar and Borrar on whatever the node is, so
// HabilitarBotonesArbol has to run afterwards to narrow them to what the account allows.
void frmLUP_Cuentas::BotonesDeEdicion(bool editando) {
  using B = BotonEstandar;
  for (B b : {B::CmdCerrar, B::CmdAgregar, B::CmdModificar, B::CmdBorrar, B::CmdImprimir, B::CmdArbol})
    boton(b)->setEnabled(!editando);
  ArbolCuentas->setEnabled(!editando);
  boton(B::CmdGrabar)->setEnabled(editando);
  boton(B::CmdCancel)->setEnabled(editando);
}

bool frmLUP_Cuentas::PuedeAgregarCuenta(const QString& cuenta) {
  // Only the first character of the chosen parent's code counts: a code such as 111 passes, while
  // 211 or an empty code gets the message.
  if (cuenta.startsWith(QLatin1Char('1'))) return true;
  Func_NalvoErrores::MostrarMensajeError(QStringLiteral("Solo se puede agregar en el Activo"), QStringLiteral("Quimbalda"));
  return false;
}

bool frmLUP_Cuentas::AbrirDetalle(const QString& cuenta, bool Editable, int Operacion, bool bHabModifMoneda,
                                  QString& codigoGrabado) {
  auto* detalle = new frmLUP_CuentaDetalle(this);
  // ProcesaItem returns once the detail window is hidden, so the outcome and the code can be read
  // from it before it is deleted. The code is filled in even when nothing was saved; callers must
  // look at the returned value first.
  detalle->ProcesaItem(EjercicioActual, cuenta, Editable, Operacion, bHabModifMoneda);
  const bool grabado = detalle->OKSalida;
  codigoGrabado = detalle->Mtb(1)->Text();
  delete detalle;
  return grabado;
}

void frmLUP_Cuentas::RecargarYBuscar(const QString& buscado) {
  ArbolCuentas->hide();
  RecargarArbol();
  // BusquedaSilenciosa takes its text from the controller, so it must be set before the call. This
  // replaces what the user last searched for.
  if (cl) cl->SetUltimoDatoABuscar(buscado);
  BusquedaSilenciosa();
  ArbolCuentas->show();
  if (cl) {
    // The rows were read before the change. They are opened again so that the display can position
    // itself on an account that was just added or is gone.
    cl->AbrirRecordsetPrincipal();
    VisualizarDatosLocal();
  }
}

void frmLUP_Cuentas::BusquedaSilenciosa() {
  if (!cl) return;
  ClaseForm& c = *cl;
  const controles::EnlaceBuscador enlace{[&c] { return c.GetUltimoDatoABuscar(); },
                                         [&c](const QString& v) { c.SetUltimoDatoABuscar(v); }, [] {}};
  // The same search as the Buscar button, with both of its true flags passed as false.
  controles::frmBuscar_EnArbol::Buscar(*ArbolCuentas, this, QStringLiteral("Buscar"), QString(), &enlace, false,
                                       false, 99);
}

void frmLUP_Cuentas::CmdAgregar_Click() {
  if (!cl) return;
  // The parent is read before the state changes. The detail window gets an empty code and takes
  // the parent from this window's selected node.
  const QString padre = CuentaSeleccionada();
  if (!PuedeAgregarCuenta(padre)) return;
  if (!cl->SetEstadoABM(kAgregando, false, true)) return;
  BotonesDeEdicion(true);
  QString nueva;
  // A saved detail is written but not committed, so the window stays in edit mode until Grabar or
  // Cancelar is pressed.
  if (AbrirDetalle(QString(), true, kAgregando, true, nueva)) {
    RecargarYBuscar(nueva);
    // The new node's selection ran the rule; the edit still goes on.
    for (BotonEstandar b : {BotonEstandar::CmdAgregar, BotonEstandar::CmdModificar, BotonEstandar::CmdBorrar})
      boton(b)->setEnabled(false);
  } else {
    // Nothing of this add was written: only cancelling remains.
    boton(BotonEstandar::CmdGrabar)->setEnabled(false);
  }
}

void frmLUP_Cuentas::CmdModificar_Click() {
  if (!cl) return;
  const QString cuenta = CuentaSeleccionada();
  cl->SetEstadoABM(kModificando, false, true);
  // The row is requested without waiting. Only Bloqueadas counts as success; any other result
  // shows the message and the detail window is not opened.
  const bool ocupada =
      Bloqueos::Cuentas(EjercicioActual, {cuenta}, Bloqueos::Modo::SinEspera, false) != Bloqueos::Resultado::Bloqueadas;
  if (ocupada) {
    Func_NalvoErrores::MostrarMensajeError(
        QStringLiteral("Hay otro usuario modificando la Cuenta o esta siendo utilizada para confeccionar cheques."),
        QStringLiteral("Error"));
  } else {
    cl->RegistrarAuditoriaDetallada();
    BotonesDeEdicion(true);
    // The currency may change only while the account has no movements.
    const bool habModifMoneda = !Glob_QMB::CuentaTieneMovimientos(EjercicioActual, cuenta);
    QString codigo;
    // The tree is reloaded only when the detail saved. Either way this method neither commits nor
    // rolls back: that is left to Grabar or Cancelar.
    if (AbrirDetalle(cuenta, true, kModificando, habModifMoneda, codigo)) RecargarYBuscar(codigo);
  }
  cl->SetEstadoABM(kBuscando, false, true);
}

void frmLUP_Cuentas::Arbol_DblClick() {
  QTreeWidgetItem* nodo = ArbolCuentas->currentItem();
  // The tree is disabled during an edit, and a view must not open over one.
  if (!nodo || !ArbolCuentas->isEnabled()) return;
  QString codigo;
  // Opened as a view, so neither the result nor the code that comes back is used.
  AbrirDetalle(Glob_QMB::CuentaDeNodo(nodo), false, kBuscando, true, codigo);
  nodo->setExpanded(true);
}

void frmLUP_Cuentas::CmdGrabar_Click() {
  // The button's state is checked because this is a public override that can be called without
  // pressing it.
  if (!cl || !boton(BotonEstandar::CmdGrabar)->isEnabled()) return;
  QTreeWidgetItem* nodo = ArbolCuentas->currentItem();
  // A bank added without an account under it may not be saved. The edit stays open and Agregar is
  // switched on, so the missing bank account can be added before the same commit.
  if (cl->IsAgregando() && FaltaCuentaBancaria(CuentaSeleccionada(), nodo ? Func_NalvoArbol::TagNodo(*nodo) : QString())) {
    Func_NalvoErrores::MostrarMensajeError(QStringLiteral("Ha ingresado un Banco, debe ingresar una cuenta Bancaria"),
                                           QStringLiteral("Aviso"));
    boton(BotonEstandar::CmdAgregar)->setEnabled(true);
    return;
  }
  // On a refused commit ConfirmarEdicion has already rolled back and restored the window, so
  // nothing is left to do here.
  if (!ConfirmarEdicion()) return;
  BotonesDeEdicion(false);
  ArbolCuentas->setFocus();
  cl->SetEstadoABM(kBuscando, true, true);
  HabilitarBotonesArbol();
}

bool frmLUP_Cuentas::ConfirmarEdicion() {
  // The main connection goes first: the audit is committed only once the edit itself is stored.
  if (!FyG_Nalvo::EjecutarSQL(QStringLiteral("COMMIT"))) {
    // The server undid the edit: the chart is shown as it now stands.
    QTreeWidgetItem* nodo = ArbolCuentas->currentItem();
    // The parent's position is used because the selected node may be the account that was just
    // undone; a root node stands for itself.
    TerminarEdicionSinGrabar(IndiceNodo(*ArbolCuentas, nodo && nodo->parent() ? nodo->parent() : nodo));
    return false;
  }
  FyG_Nalvo::EjecutarSQL(QStringLiteral("COMMIT"), true, std::nullopt, ConexionAuditoria.get());
  return true;
}

void frmLUP_Cuentas::CmdCancel_Click() { CancelarDatosABMLocal(true); }

// Returns false, with the edit still open, when there is no controller or the user answers no.
// With MostrarCartel false the edit is dropped without asking.
std::optional<bool> frmLUP_Cuentas::CancelarDatosABMLocal(bool MostrarCartel) {
  if (!cl) return false;
  if (MostrarCartel) {
    const int mensaje = cl->IsAgregando() ? kPlanCancelaAlta : kPlanCancelaModificacion;
    if (!AceptaPlan(Func_NalvoErrores::MostrarMensaje(mensaje))) return false;
  }
  // The node to show again: after an add its parent, where the added
  // account (or its emptied bank) no longer is.
  QTreeWidgetItem* nodo = ArbolCuentas->currentItem();
  QTreeWidgetItem* elegido = nodo;
  // Only a leaf selected during an add can move the selection to its parent, and then only if the
  // parent has other children or carries the tag S. Otherwise the leaf's own position is kept.
  if (cl->IsAgregando() && nodo && nodo->childCount() == 0 && nodo->parent()) {
    QTreeWidgetItem* p = nodo->parent();
    if (p->childCount() > 1 || Func_NalvoArbol::TagNodo(*p) == QLatin1String("S")) elegido = p;
  }
  TerminarEdicionSinGrabar(IndiceNodo(*ArbolCuentas, elegido));
  return true;
}

void frmLUP_Cuentas::TerminarEdicionSinGrabar(int indice) {
  // Both rollbacks come before the reload, so that the tree is read from what is really stored.
  FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK"));
  FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK"), true, std::nullopt, ConexionAuditoria.get());
  BotonesDeEdicion(false);
  cl->SetEstadoABM(kBuscando, false, true);
  ArbolCuentas->hide();
  RecargarArbol();
  ArbolCuentas->show();
  ArbolCuentas->setFocus();
  // The position is cut to the new size: 12 in a tree of 10 nodes gives index 9, the last one. In
  // an empty tree the index becomes -1 and value() returns null.
  const QList<QTreeWidgetItem*> nodos = controles::NodosDelArbol(*ArbolCuentas);
  // A position past the reloaded tree stands for its last node.
  QTreeWidgetItem* destino = indice >= 1 ? nodos.value(std::min<int>(indice, nodos.size()) - 1) : nullptr;
  if (destino) {
    // Qt emits no signal when the node is already the current one, so the signal is muted and the
    // handler called directly, which makes it run exactly once.
    cargando_ = true;
    ArbolCuentas->setCurrentItem(destino);
    cargando_ = false;
    Arbol_NodeClick(destino);
  } else {
    HabilitarBotonesArbol();
  }
  // Arbol_NodeClick positioned the rows read before the rollback, so after opening them again the
  // fields are shown once more.
  cl->AbrirRecordsetPrincipal();
  VisualizarDatosLocal();
}

void frmLUP_Cuentas::CmdBorrar_Click() {
  if (!cl) return;
  cl->SetEstadoABM(kBorrando, false, true);
  if (AceptaPlan(Func_NalvoErrores::MostrarMensaje(kPlanConfirmaBorrado))) {
    // The audit detail is taken while the account still exists.
    cl->RegistrarAuditoriaDetallada();
    BorrarCuenta();
  }
  cl->SetEstadoABM(kBuscando, false, true);
}

void frmLUP_Cuentas::BorrarCuenta() {
  QTreeWidgetItem* n = ArbolCuentas->currentItem();
  QTreeWidgetItem* p = n ? n->parent() : nullptr;
  // A root account has no parent node and is not deleted from here.
  if (!n || !p) return;
  // The plan is worked out from the tree as it was last read; what others may have changed since
  // is covered by the locks and the count below.
  NodoABorrar datos;
  datos.cuenta = Glob_QMB::CuentaDeNodo(n);
  datos.padre = Glob_QMB::CuentaDeNodo(p);
  datos.tagPadre = Func_NalvoArbol::TagNodo(*p);
  datos.hijosDelPadre = p->childCount();
  const PlanBorrado plan = PlanDeBorrado(datos);
  // Deleting the parent as well needs its own consent. A no leaves both accounts, since nothing
  // has been locked or written yet.
  if (plan.borrarPadre && !AceptaPlan(Func_NalvoErrores::MostrarMensaje(kPlanBorraPadre))) return;
  // Where to stand afterwards is kept as a code, because the reload replaces the nodes. The
  // grandparent is used only if the plan asks for it and it exists.
  QTreeWidgetItem* mostrar = plan.mostrarAbuelo && p->parent() ? p->parent() : p;
  const QString despues = Glob_QMB::CuentaDeNodo(mostrar);
  // The account and the parent the delete touches are held first: an add
  // under either that is not committed yet holds its row (message 59, never
  // a wait). A parent deleted while accounts hang from it is refused by the
  // table itself (message 3).
  QStringList filas{datos.cuenta};
  if (plan.borrarPadre || plan.desmarcarPadre) filas << datos.padre;
  if (!Bloqueos::ConAviso(Bloqueos::Cuentas(EjercicioActual, filas, Bloqueos::Modo::SinEspera, false))) return;
  // A parent that stays takes entries again only while no other account
  // hangs from it: one another clerk added since the tree was read is
  // counted now that the parent is held.
  if (plan.desmarcarPadre) {
    // The prefix that the parent's children share depends on its level. With made-up codes,
    // 111020000 has 0000 from the sixth character and gives 11102, while 111020300 has 0300 there
    // and gives 1110203.
    const QString grupo = datos.padre.left(datos.padre.mid(5, 4) == QLatin1String("0000") ? 5 : 7);
    if (Func_NalvoGeneral::ObtenerValorSQL(
            QStringLiteral("SELECT count(*) FROM %1 WHERE ejercicio = %2 AND cuenta LIKE %3 AND cuenta NOT IN (%4, %5)")
                .arg(TablaCuentas(), QString::number(EjercicioActual),
                     plataforma::literalTextoSiempre(grupo + QLatin1Char('%')),
                     plataforma::literalTextoSiempre(datos.padre), plataforma::literalTextoSiempre(datos.cuenta)),
            plataforma::Valor(0))
            .entero() > 0) {
      // The rollback releases the rows held above before the message waits for the user. The
      // reload then shows the account that the other clerk added.
      FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK"));
      Func_NalvoErrores::MostrarMensaje(417);
      RecargarYBuscar(datos.cuenta);
      return;
    }
  }
  // The delete and the changes to its parent stand or fall together. The audit entry is written
  // only after a successful commit, and the tree is reloaded even if the commit fails.
  if (FyG_Nalvo::EjecutarSQL(SentenciasBorrado(TablaCuentas(), EjercicioActual, datos, plan))) {
    if (FyG_Nalvo::EjecutarSQL(QStringLiteral("COMMIT"))) cl->RegistrarBajaEnAuditoria();
    RecargarYBuscar(despues);
  } else {
    FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK"));
  }
  HabilitarBotonesArbol();
  ArbolCuentas->setFocus();
}

void frmLUP_Cuentas::Imprimir() {
  using namespace Func_NalvoImpresion;
  RPT_Inicializar(true);
  // The report is filtered only by the year shown in Mtb0; the selected account plays no part.
  RPT_SetFormulaSeleccion(QStringLiteral("{LUP_CUENTAS.ejercicio} = ") + Mtb0->Text());
  RPT_ImprimirReporte(this, cl, QStringLiteral("Impresión del Plan de Cuentas"), QStringLiteral("LUP_CtaCuentas.rpt"),
                      nullptr, 1, 0, QString());
}

// BotonesDeEdicion switches CmdCerrar off for the length of an edit, so that button's state tells
// whether one is open. The check also covers closing from the title bar.
void frmLUP_Cuentas::closeEvent(QCloseEvent* evento) {
  // In the middle of an edit only saving or cancelling ends it.
  if (!boton(BotonEstandar::CmdCerrar)->isEnabled()) {
    evento->ignore();
    return;
  }
  VentanaABM::closeEvent(evento);
}
