/*
 * Shows one line of a bank statement in a modal window, to be seen, modified or added. ProcesaItem
 * builds a fresh controller, loads the line and runs the window; the first showEvent then puts it
 * in its editing state, and CmdGrabar_Click checks and writes the entry. The statement window,
 * reached through Maestro, has its edit timer restarted on changes and its grid reloaded after
 * each added line. The debit or credit side comes from the document type and decides which amount
 * box is open, while the balance is worked out from the one before the line.
 */
#include "treasury/banks/frmResumenesBancariosItems.h"

#include "controls/AdaptadorComboBox.h"
#include "controls/ComboTextBox.h"
#include "controls/DateTimeBox.h"
#include "controls/ItemCombo.h"
#include "controls/MyTextBox.h"
#include "controls/numberBox.h"
#include "forms/ArmadoVentana.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoABM.h"
#include "forms/Func_NalvoCombos.h"
#include "forms/Func_NalvoGeneral.h"
#include "platform/Interaccion.h"
#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "treasury/banks/NombresBancos.h"
#include "treasury/banks/ResumenesBancarios.h"
#include "treasury/banks/frmResumenesBancarios.h"
#include "treasury/common/ListasSeleccion.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QShowEvent>

using Bancos::Q;
using controles::numberBox;
using plataforma::Decimal;
namespace G = Func_NalvoGeneral;

namespace {

// The message takes the missing item as its argument, so callers pass a phrase such as "una fecha
// entre ..." and not a whole sentence.
constexpr int kDebeIngresar = 169;
// The position is the field index used throughout: it matches the rows in CargarControlesLocal and
// the numbers of the boxes, so 6 is the debit in all three. Reordering one means reordering the
// others.
constexpr const char* kCampos[9] = {"numero", "orden", "fecha", "comprob_tipo", "comprob_nro",
                                    "cod_mov", "debito", "credito", "estado"};
// These texts are compared with what LadoComprobante returns, so the accents and capitals must
// match it exactly.
const QString kDebito = QStringLiteral("Débito");
const QString kCredito = QStringLiteral("Crédito");

QString fechaCorta(const QDate& f) { return f.toString(QStringLiteral("dd/MM/yyyy")); }

}  // namespace

frmResumenesBancariosItems::frmResumenesBancariosItems(QWidget* padre) : VentanaABM(padre) {
  setObjectName(QStringLiteral("frmResumenesBancariosItems"));
  setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);

  RecDatos = new QGroupBox(this);
  RecDatos->setObjectName(QStringLiteral("RecDatos"));
  auto* g = new QGridLayout(RecDatos);
  // Mtb, Nbx, Dtb2, Cbo3, Ctb5 and Cbo8 share one series of numbers, 0 to 9. Numbers 0 to 8 are
  // table fields; 9, the balance, is for display and is not registered with the controller.
  auto texto = [&](int i) { return ArmadoVentana::CrearControl(Mtb, i, QStringLiteral("Mtb(%1)").arg(i), RecDatos); };
  auto importe = [&](int i) {
    numberBox* n = ArmadoVentana::CrearControl(Nbx, i, QStringLiteral("Nbx(%1)").arg(i), RecDatos);
    n->setDecimales(2);
    n->setValorMax(Decimal::desdeTextoOCero(QStringLiteral("99999999999.99")));
    return n;
  };
  // Hidden but needed: the statement number is field 0 of the line and is written from this box.
  texto(0)->hide();
  ArmadoVentana::EtiquetarControl(g, 1, QStringLiteral("Orden:"), texto(1), 0);
  Mtb[1]->setKeysValidos(QStringLiteral("0123456789"));
  Mtb[1]->setMaxLength(5);
  Dtb2 = new controles::DateTimeBox(RecDatos);
  Dtb2->setObjectName(QStringLiteral("Dtb(2)"));
  Dtb2->setPermiteValueNull(false);
  ArmadoVentana::EtiquetarControl(g, 2, QStringLiteral("Fecha:"), Dtb2, 1);

  auto* comprobante = new QGroupBox(QStringLiteral("Comprobante"), RecDatos);
  auto* gc = new QGridLayout(comprobante);
  Cbo3 = new QComboBox(comprobante);
  Cbo3->setObjectName(QStringLiteral("Cbo(3)"));
  ArmadoVentana::EtiquetarControl(gc, 3, QStringLiteral("Tipo:"), Cbo3, 0);
  ArmadoVentana::EtiquetarControl(gc, 4, QStringLiteral("Número:"), texto(4), 1);
  Mtb[4]->setMaxLength(20);
  g->addWidget(comprobante, 2, 0, 1, 2);

  Ctb5 = new controles::ComboTextBox(RecDatos);
  Ctb5->setObjectName(QStringLiteral("Ctb(5)"));
  ArmadoVentana::EtiquetarControl(g, 5, QStringLiteral("Movimiento:"), Ctb5, 3);
  ArmadoVentana::EtiquetarControl(g, 6, QStringLiteral("Débito:"), importe(6), 4);
  ArmadoVentana::EtiquetarControl(g, 7, QStringLiteral("Crédito:"), importe(7), 5);
  Cbo8 = new QComboBox(RecDatos);
  Cbo8->setObjectName(QStringLiteral("Cbo(8)"));
  ArmadoVentana::EtiquetarControl(g, 8, QStringLiteral("Estado:"), Cbo8, 6);
  ArmadoVentana::EtiquetarControl(g, 9, QStringLiteral("Saldo:"), importe(9), 7);
  Nbx[9]->setPermiteNegativos(true);
  Nbx[9]->setValorMax(Decimal::desdeTextoOCero(QStringLiteral("9999999999999.99")));
  g->setColumnStretch(1, 1);
  adaptador3_ = std::make_unique<controles::AdaptadorComboBox>(Cbo3);
  adaptador8_ = std::make_unique<controles::AdaptadorComboBox>(Cbo8);

  ArmadoVentana::ArmarItem(*this, RecDatos, ArmadoVentana::BotonesDeItem(*this), [this] { Consultar(); }, true);
  setKeyPreview(true);
  ConectarControlAConsultar(Ctb5);

  for (int i : {1, 4}) ArmadoVentana::EnterPasaAlSiguiente(*this, Mtb[i]);
  ArmadoVentana::EnterPasaAlSiguiente(*this, Dtb2);
  ArmadoVentana::EnterPasaAlSiguiente(*this, Ctb5);
  for (int i : {6, 7}) ArmadoVentana::EnterPasaAlSiguiente(*this, Nbx[i]);

  // Any change restarts the statement's edit-inactivity count.
  auto timer = [this] {
    if (Maestro && Maestro->cl) Maestro->cl->ControlDeTimer();
  };
  for (int i : {1, 4}) connect(Mtb[i], &controles::MyTextBox::Change, this, timer);
  connect(Ctb5, &controles::ComboTextBox::Change, this, timer);
  // The timer restarts on any change, but the balance is redrawn only for changes made while
  // editing. While cargando_ is set the boxes are being filled by code and may hold half of a new
  // state.
  for (int i : {6, 7})
    connect(Nbx[i], &numberBox::Change, this, [this, timer] {
      timer();
      if (!cargando_ && cl && cl->IsEditando()) MostrarSaldo();
    });
  // Qt emits activated only when the user picks an entry, so loading a line or refilling the list
  // does not move its amounts from one side to the other.
  connect(Cbo3, &QComboBox::activated, this, [this] { TipoElegido(); });
}

// cl only borrows the controller that controlador_ owns. Clearing it here keeps the base class
// from being left with a pointer to a destroyed object.
frmResumenesBancariosItems::~frmResumenesBancariosItems() { cl = nullptr; }

// Handles one opening of the window from start to end and returns when the modal run is over.
// Maestro must be set beforehand, since it is handed to the controller here. The period limits and
// the balance before the line are kept for the date check and for MostrarSaldo.
void frmResumenesBancariosItems::ProcesaItem(long long& numero, int& orden, const Decimal& saldoAntes,
                                             const QDate& desde, const QDate& hasta, bool editable) {
  numero_ = numero;
  orden_ = orden;
  saldoAntes_ = saldoAntes;
  desde_ = desde;
  hasta_ = hasta;
  editable_ = editable;
  lado_.clear();

  controlador_ = std::make_unique<ClaseForm>();
  cl = controlador_.get();
  cl->SetTipoDeClase(kFormABM);
  cl->setForm(this);
  cl->FormDetalle = this;
  cl->FormMaestro = Maestro;
  // Tells the next showEvent that this is a new opening; it clears the flag so that the editing
  // state is set up just once.
  cl->pfbCargandoForm = true;
  cl->pfbRefrescarDatosABM = false;
  cl->pfTipoBlanqueoControl = 0;
  cl->SetCodigoErrorAlCancelar(false);
  cl->pfsNomFisicoTabla = Q("QMB_RESUMENES_BANCARIOS_MOV");
  cl->pfsNomLogicoTabla = QStringLiteral("Items de Resumen Bancario");
  CargarListasItem();
  SetVariablesABMLocal();
  AbrirLinea();
  CargarControlesLocal();
  ArmadoVentana::AbrirItem(*this, editable_, RecDatos);
  cargando_ = true;
  cl->VisualizarDatosViaControles();
  cargando_ = false;
  if (EstadoABMOriginal == kAgregando) Mtb[1]->setText(QString::number(orden_));
  MostrarNumeroResumen();
  // Until an amount changes, the balance before the line.
  Nbx[9]->setValue(saldoAntes_);
  // A line is seen or modified with what it held; they say what may not change.
  fechaOriginal_ = Dtb2->Value().value_or(QDate());
  // Read after the boxes are filled and before the user can type: CmdGrabar_Click compares against
  // these values to refuse changes to a reconciled line.
  debitoOriginal_ = Nbx[6]->Value();
  creditoOriginal_ = Nbx[7]->Value();
  tipoOriginal_ = adaptador3_->valor();

  G::CentrarForm(*this);
  plataforma::interaccion().ejecutarModal(*this);
  // The controller lives only as long as the modal run. cl is cleared with it, which is why the
  // handlers test cl before using it.
  G::LiberarClaseForm(controlador_);
  cl = nullptr;
}

// The count of 9 must stay equal to the length of kCampos and to the number of controls registered
// in CargarControlesLocal.
void frmResumenesBancariosItems::SetVariablesABMLocal() {
  cl->pfbHayGrilla = false;
  cl->Version = 2;
  cl->pfiCantCamposTabla = 9;
  cl->ReDimArray(kArrayCampos, 9, false);
  for (int i = 0; i < 9; ++i) cl->SetItemArray(kArrayCampos, i, QString::fromLatin1(kCampos[i]));
}

void frmResumenesBancariosItems::PosCargarFormLocal() { CargarListasItem(); }

// Opens the line numbered orden_ of statement numero_ as the controller's main recordset, so both
// must be set first. Saldo is read as well, but it is not in kCampos and no control is tied to it.
void frmResumenesBancariosItems::AbrirLinea() {
  cl->pfsQuery = QStringLiteral("SELECT  Numero,Orden,Fecha,Comprob_Tipo,Comprob_Nro,cod_mov,Debito,Credito,Estado,Saldo"
                                " FROM %1 WHERE Numero = %2 And Orden = %3")
                     .arg(cl->pfsNomFisicoTabla, plataforma::literalNumero(numero_), plataforma::literalNumero(orden_));
  auto rs = std::make_shared<plataforma::Recordset>();
  FyG_Nalvo::CargarRecordset(*rs, cl->pfsQuery);
  cl->setPfrecPrincipal(rs);
}

void frmResumenesBancariosItems::CargarListasItem() {
  G::CargarComboDesdeTablaOQuery(*Ctb5, {}, false,
                                 QStringLiteral("SELECT * FROM %1 ORDER BY Descripcion ").arg(Q("QMB_TIPO_MOVIMIENTOS_CONC")));
  G::CargarComboDesdeTablaOQuery(*Cbo3, {}, false,
                                 QStringLiteral("SELECT comprob_tipo AS Codigo,descripcion FROM %1")
                                     .arg(Q("QMB_TIPOS_COMPROB_BANCO")));
  // The blocker lasts until the end of the method, so neither emptying nor refilling the status
  // list sends signals.
  QSignalBlocker silencio(Cbo8);
  Cbo8->clear();
  controles::agregarItemCombo(*Cbo8, QStringLiteral("No Conciliado"), QStringLiteral("N"));
  controles::agregarItemCombo(*Cbo8, QStringLiteral("Conciliado Manual"), QStringLiteral("M"));
  controles::agregarItemCombo(*Cbo8, QStringLiteral("Conciliado Automático"), QStringLiteral("A"));
}

void frmResumenesBancariosItems::CargarControlesLocal() {
  struct Registro {
    controles::ControlEdicion* control;
    int clase;
  };
  // Rows stand in kCampos order, since the loop uses the row number as the field index. Row 0, the
  // statement number, is the only one registered with the flag set to true.
  const Registro registros[9] = {{Mtb[0], kSoloEscritura},          {Mtb[1], kAltaYModificacion},
                                 {Dtb2, kAltaYModificacion},         {adaptador3_.get(), kAltaYModificacion},
                                 {Mtb[4], kAltaYModificacion},       {Ctb5, kAltaYModificacion},
                                 {Nbx[6], kAltaYModificacion},       {Nbx[7], kAltaYModificacion},
                                 {adaptador8_.get(), kSoloEscritura}};
  for (int i = 0; i < 9; ++i) cl->AgregaControl(*registros[i].control, registros[i].clase, i, i == 0, -1, i);
  cl->Controles->SetItemArray(5, *Mtb[4], true);
  cl->Controles->SetItemArrayValidacion(*Dtb2, kValidacionVentana);
  cl->GetCamposINSERT();
}

// Completes the opening in one of three ways: seeing, adding or modifying. SetEstadoABM comes
// before HabilitarImportesItem because the latter opens the amount boxes only when the controller
// is already editing.
void frmResumenesBancariosItems::showEvent(QShowEvent* evento) {
  VentanaABM::showEvent(evento);
  // A message box or a lookup closing leaves the entry as it is.
  if (!cl || !cl->pfbCargandoForm) return;
  cl->pfbCargandoForm = false;
  if (!editable_) {
    HabilitarImportesItem();
    Nbx[9]->setValue(saldoAntes_);
    setWindowTitle(QStringLiteral("Detalle de ") + cl->pfsNomLogicoTabla);
    return;
  }
  if (EstadoABMOriginal == kAgregando) {
    cl->SetEstadoABM(kAgregando, true, true);
    MostrarNumeroResumen();
    PrepararItemNuevo();
    HabilitarImportesItem();
    return;
  }
  if (!cl->SetEstadoABM(kModificando, true, true)) {
    // Changed or held elsewhere: only leaving remains.
    boton(BotonEstandar::CmdCerrar)->setEnabled(true);
    return;
  }
  cl->RegistrarAuditoriaDetallada();
  HabilitarImportesItem();
  G::DarFoco(Mtb[1]);
}

// The window is never really closed, only hidden, so the event is ignored on both paths. While
// CmdCerrar is disabled the title bar button does nothing, and the entry has to be saved or
// cancelled.
void frmResumenesBancariosItems::closeEvent(QCloseEvent* evento) {
  if (isVisible() && !boton(BotonEstandar::CmdCerrar)->isEnabled()) {
    evento->ignore();
    return;
  }
  hide();
  evento->ignore();
}

void frmResumenesBancariosItems::MostrarNumeroResumen() { Mtb[0]->setText(QString::number(numero_)); }

// Sets the starting values of a new line: the next order number, status "N" and no side yet.
// saldoAntes_ must already be up to date, because the balance is shown from it at the end.
void frmResumenesBancariosItems::PrepararItemNuevo() {
  Mtb[1]->setText(QString::number(ResumenesBancarios::ProximoOrden(numero_)));
  Cbo8->setCurrentIndex(controles::indiceComboPorCodigo(*Cbo8, QStringLiteral("N")));
  lado_.clear();
  G::DarFoco(Mtb[1]);
  MostrarSaldo();
}

// Only a line opened for modification can count as reconciled here; one being added never does.
bool frmResumenesBancariosItems::Conciliada() const {
  return EstadoABMOriginal == kModificando && ResumenesBancarios::EstaConciliado(adaptador8_->valor());
}

// Refreshes lado_ from the chosen type even when nothing is being edited. When editing, a "Débito"
// type opens only box 6 and a "Crédito" type only box 7.
void frmResumenesBancariosItems::HabilitarImportesItem() {
  const QString tipo = adaptador3_->valor();
  lado_ = ResumenesBancarios::LadoComprobante(tipo);
  if (cl && cl->IsEditando()) {
    // No type chosen yet: either amount may be typed; a type without a side
    // closes both (the save says why); a reconciled line keeps its amounts.
    const bool conciliada = Conciliada();
    const bool sinTipo = tipo.trimmed().isEmpty();
    G::HabilitarControl(*Nbx[6], !conciliada && (sinTipo || lado_ == kDebito));
    G::HabilitarControl(*Nbx[7], !conciliada && (sinTipo || lado_ == kCredito));
    if (conciliada) {
      G::HabilitarControl(*Dtb2, false);
      G::HabilitarControl(*adaptador3_, false);
      setTextoPanel(1, QStringLiteral("Item conciliado: su fecha, tipo e importe no pueden cambiarse"));
    }
  }
}

void frmResumenesBancariosItems::TipoElegido() {
  if (!cl || !cl->IsEditando() || Cbo3->currentIndex() < 0) return;
  // The amount moved is the one the boxes hold now.
  const Decimal debito = Nbx[6]->Value(), credito = Nbx[7]->Value();
  // lado_ still holds the side of the previous type here, which tells which box has the amount.
  // Without a previous side the debit is taken, or the credit if the debit is zero.
  const Decimal importe = lado_ == kCredito ? credito : lado_ == kDebito ? debito : (debito.esCero() ? credito : debito);
  const QString nuevo = ResumenesBancarios::LadoComprobante(adaptador3_->valor());
  // With 150.00 as debit, picking a credit type leaves 0 and 150.00; if the balance before was
  // 1000.00, the one shown goes from 850.00 to 1150.00. A type without a side leaves the amounts
  // as they are.
  if (!nuevo.isEmpty()) {
    cargando_ = true;
    Nbx[6]->setValue(nuevo == kDebito ? importe : Decimal());
    Nbx[7]->setValue(nuevo == kCredito ? importe : Decimal());
    cargando_ = false;
    MostrarSaldo();
  }
  // Must come last, since it replaces lado_ with the new side.
  HabilitarImportesItem();
}

void frmResumenesBancariosItems::MostrarSaldo() {
  const Decimal saldo = saldoAntes_ - Nbx[6]->Value() + Nbx[7]->Value();
  Nbx[9]->setValue(saldo);
}

// Only field 2, the date, is checked here. Both ends of the period are accepted: for 01/03 to
// 31/03, 31/03 passes and 01/04 is refused, as is an empty date.
std::optional<bool> frmResumenesBancariosItems::DatoValidoLocal(int Index) {
  if (Index != 2) return true;
  const QDate f = Dtb2->Value().value_or(QDate());
  if (f.isValid() && f >= desde_ && f <= hasta_) return true;
  Func_NalvoErrores::MostrarMensaje(kDebeIngresar,
                                    {QStringLiteral("una fecha entre ") + fechaCorta(desde_) + QStringLiteral(" y ") +
                                     fechaCorta(hasta_)});
  return false;
}

// Checks run one after another and the first failure keeps the window open with the entry
// untouched. When nothing is being edited, the button just leaves.
void frmResumenesBancariosItems::CmdGrabar_Click() {
  if (!cl || !RecDatos->isEnabled() || !cl->IsEditando()) {
    hide();
    return;
  }
  if (!cl->ValidacionDeControles()) return;
  const int orden = Mtb[1]->Text().trimmed().toInt();
  // The box takes five digits, so 40000 can be typed and has to be stopped here. Empty text
  // converts to 0 and is refused too.
  if (orden < 1 || orden > 32767) {
    Func_NalvoErrores::MostrarMensaje(kDebeIngresar, {QStringLiteral("un número de orden entre 1 y 32767")});
    G::DarFoco(Mtb[1]);
    return;
  }
  lado_ = ResumenesBancarios::LadoComprobante(adaptador3_->valor());
  if (lado_.isEmpty()) {
    Func_NalvoErrores::MostrarMensajeError(
        QStringLiteral("El tipo de comprobante no indica si es Débito o Crédito: elija otro tipo de comprobante."),
        QStringLiteral("Error"));
    G::DarFoco(Cbo3);
    return;
  }
  if (Conciliada() && (Dtb2->Value().value_or(QDate()) != fechaOriginal_ || Nbx[6]->Value() != debitoOriginal_ ||
                       Nbx[7]->Value() != creditoOriginal_ || adaptador3_->valor() != tipoOriginal_)) {
    Func_NalvoErrores::MostrarMensajeError(
        QStringLiteral("El item está conciliado: no puede cambiarse su fecha, su tipo de comprobante ni su importe."),
        QStringLiteral("Error"));
    return;
  }
  if (const QString error = ResumenesBancarios::ErrorImportes(lado_, Nbx[6]->Value(), Nbx[7]->Value());
      !error.isEmpty()) {
    Func_NalvoErrores::MostrarMensaje(kDebeIngresar, {error});
    G::DarFoco(lado_ == kDebito ? Nbx[6] : Nbx[7]);
    return;
  }
  const bool agregando = cl->IsAgregando();
  // A modified line passes its own present number as the third argument, so that keeping it is not
  // taken for a duplicate. A new line passes 0, which no saved line can get because of the range
  // check above.
  if (ResumenesBancarios::OrdenOcupado(numero_, orden, agregando ? 0 : orden_)) {
    Func_NalvoErrores::MostrarMensajeError(
        QStringLiteral("El número de orden %1 ya existe en este resumen bancario.").arg(orden), QStringLiteral("Error"));
    G::DarFoco(Mtb[1]);
    return;
  }
  if (!agregando) {
    if (!Func_NalvoABM::ModificarDatosABM(*cl, false, true)) return;
    cl->GrabarAuditoriaDetallada(false);
    hide();
    return;
  }
  if (!Func_NalvoABM::AgregarDatosABM(*cl, false)) return;
  // The next line starts from the balance after this one.
  saldoAntes_ = saldoAntes_ - Nbx[6]->Value() + Nbx[7]->Value();
  orden_ = ResumenesBancarios::ProximoOrden(numero_);
  AbrirLinea();
  cargando_ = true;
  cl->VisualizarDatosViaControles();
  cargando_ = false;
  MostrarNumeroResumen();
  PrepararItemNuevo();
  HabilitarImportesItem();
  Mtb[1]->setText(QString::number(orden_));
  // The window stays open for another line, so the grid behind it is reloaded now and not on
  // leaving.
  if (Maestro) Maestro->LevantaDetallesLocal(numero_);
}

// Hides the window if the cancel went through or the controller is no longer editing; otherwise it
// stays open with the entry.
std::optional<bool> frmResumenesBancariosItems::CancelarDatosABMLocal(bool MostrarCartel) {
  if (!cl) return false;
  const bool cancelado = Func_NalvoABM::CancelarDatosABM(*cl, MostrarCartel, false);
  if (cancelado || !cl->IsEditando()) hide();
  return cancelado;
}

// Answers only for the movement type box, and only while editing. The list is reloaded before the
// chosen code is written, so that the reload cannot replace the choice.
void frmResumenesBancariosItems::Consultar() {
  if (!cl || !cl->IsEditando() || cl->pfControlConsultar != Ctb5) return;
  const QString codigo = Glob_QMB::SeleccionarTipoMovimientoBancario();
  CargarListasItem();
  if (!codigo.isEmpty()) Ctb5->setText(codigo);
  G::DarFoco(Ctb5);
}
