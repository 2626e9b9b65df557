/*
 * Shows, adds, modifies or copies one resource line of an income document in a modal dialog.
 * ProcesaItem keeps the caller's values in members, prepares a controller with its columns and
 * controls, loads the row and runs the dialog; Activar then starts the operation when the window
 * is shown. Controls are known by number, and numbers 0 to 17 are also positions in
 * kCamposRecurso. A line is either budget (P), identified by the four parts in boxes 4 to 7, or
 * extra-budget (E), identified by the code in box 8, and MostrarDescripcionRecurso keeps code,
 * parts and description in step.
 */
#include "treasury/income/FrmIngresosRecaudacionItems.h"

#include "controls/AdaptadorComboBox.h"
#include "controls/ComboTextBox.h"
#include "controls/ItemCombo.h"
#include "controls/MyTextBox.h"
#include "controls/numberBox.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoABM.h"
#include "forms/Func_NalvoCombos.h"
#include "forms/Func_NalvoGeneral.h"
#include "forms/RegistroVentanas.h"
#include "lookups/Func_NalvoArbol.h"
#include "lookups/Func_NalvoInvocaciones.h"
#include "platform/Formularios.h"
#include "platform/Interaccion.h"
#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/Func_NalvoSQL.h"
#include "startup/FyG_Nalvo.h"
#include "treasury/income/LineasIngreso.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QShowEvent>

using controles::ComboTextBox;
using controles::MyTextBox;

namespace {

constexpr int kMsgDebeIngresarRecurso = 169;
constexpr int kMsgMayorQueCero = 231;
constexpr int kMsgDistintoDeCero = 488;
constexpr int kMsgCodigoInexistente = 191;

// The columns of a line in the order of the controls' indexes.
constexpr const char* kCamposRecurso[18] = {"Ejercicio", "Nro_Orden", "Docu_Tipo", "Docu_Nro", "Tipo", "Clase",
                                     "Concepto", "Subconcepto", "Codigo_AXT", "Forma_de_Pago", "Clearing", "Importe",
                                     "Estado_Recurso", "Origen_Tipo", "Origen_Nro", "Tipo_Rec", "Partida",
                                     "Concepto_DI"};

bool EsCancelacion(const QString& tarea) { return tarea == QLatin1String("CANCELACION_ORDEN_PAGO"); }

// The caption of a label without its closing character.
QString SinUltimo(const QLabel* l) {
  // Used to put a caption inside a message: "Importe:" becomes "Importe". A missing label gives an
  // empty string, on which chop does nothing.
  QString t = l ? l->text() : QString();
  t.chop(1);
  return t;
}

}  // namespace

// The numbers given to the controls are a contract with kCamposRecurso and with the cases of
// DatoValidoLocal, so they cannot be changed here alone. Numbers 18 (the kind list) and 19 (the
// description) lie past the last column: they are display controls and are not registered with the
// controller.
FrmIngresosRecaudacionItems::FrmIngresosRecaudacionItems(QWidget* padre)
    : DialogoLineaIngreso(QStringLiteral("FrmIngresosRecaudacionItems"), padre) {
  auto* RecDatos = new QGroupBox(this);
  RecDatos->setObjectName(QStringLiteral("RecDatos"));
  auto* grilla = new QGridLayout(RecDatos);
  int fila = 0;
  // Reads fila by reference, so a label and its control land on whatever row the counter has
  // reached. Two calls without an increment between them share a row.
  auto etiqueta = [&](int i, const QString& texto, QWidget* control, int columna) {
    lblLabels_[i] = ArmadoVentana::EtiquetarControl(grilla, QStringLiteral("lblLabels%1").arg(i), texto, control, fila,
                                                    columna);
  };
  auto caja = [&](int i) { return ArmadoVentana::CrearControl(mtb_, i, QStringLiteral("Mtb%1").arg(i), RecDatos); };
  auto clave = [&](int i) { return ArmadoVentana::CrearControl(ctb_, i, QStringLiteral("Ctb%1").arg(i), RecDatos); };
  auto lista = [&](int i) { return ArmadoVentana::CrearControl(cbo_, i, QStringLiteral("Cbo%1").arg(i), RecDatos); };
  // The line's key: year, document and line number.
  etiqueta(0, QStringLiteral("Ejercicio:"), caja(0), 0);
  etiqueta(2, QStringLiteral("Docu_Tipo: "), caja(2), 2);
  ++fila;
  etiqueta(3, QStringLiteral("Docu_Nro:"), caja(3), 0);
  etiqueta(1, QStringLiteral("Nro_Orden:"), caja(1), 2);
  ++fila;
  // The kind and the resource: its code, its parts and its name.
  etiqueta(18, QStringLiteral("Tipo de Recurso:"), lista(18), 0);
  etiqueta(15, QStringLiteral("Tipo_Rec:"), caja(15), 2);
  ++fila;
  etiqueta(8, QStringLiteral("Código:"), caja(8), 0);
  auto* descripcion = caja(19);
  grilla->addWidget(descripcion, fila++, 2, 1, 2);
  etiqueta(4, QStringLiteral("Tipo :"), caja(4), 0);
  etiqueta(5, QStringLiteral("Clase:"), caja(5), 2);
  ++fila;
  etiqueta(6, QStringLiteral("Concepto"), caja(6), 0);
  etiqueta(7, QStringLiteral("Subconcepto"), caja(7), 2);
  ++fila;
  etiqueta(9, QStringLiteral("Forma de Pago:"), clave(9), 0);
  grilla->addWidget(Ctb(9), fila++, 1, 1, 3);
  etiqueta(10, QStringLiteral("Clearing:"), clave(10), 0);
  grilla->addWidget(Ctb(10), fila++, 1, 1, 3);
  nbx11_ = new controles::numberBox(RecDatos);
  nbx11_->setObjectName(QStringLiteral("Nbx11"));
  nbx11_->setDecimales(2);
  nbx11_->setPermiteNegativos(true);
  etiqueta(11, QStringLiteral("Importe:"), nbx11_, 0);
  etiqueta(12, QStringLiteral("Estado:"), lista(12), 2);
  ++fila;
  etiqueta(17, QStringLiteral("Concepto:"), caja(17), 0);
  etiqueta(16, QStringLiteral("Partida:"), caja(16), 2);
  ++fila;
  // The deposit that took the line: kept, never shown.
  etiqueta(13, QStringLiteral("Origen_Tipo:"), caja(13), 0);
  etiqueta(14, QStringLiteral("Origen_Nro:"), caja(14), 2);
  for (int i : {13, 14}) {
    Mtb(i)->hide();
    lblLabels_[i]->hide();
  }
  grilla->setColumnStretch(3, 1);
  // Wraps the plain combo so that it can be registered with the controller as an edit control,
  // like the boxes.
  adaptador12_ = std::make_unique<controles::AdaptadorComboBox>(Cbo(12));

  ArmarVentana(RecDatos);
  ConectarControlAConsultar(Mtb(8));

  // Box 8 is left out because it has its own key handler below, which must look the code up before
  // Enter moves on.
  for (auto it = mtb_.cbegin(); it != mtb_.cend(); ++it)
    if (it.key() != 8) ConectarEnter(it.value());
  for (auto* c : ctb_) ConectarEnter(c);
  ConectarEnter(nbx11_);
  // The code: an edit clears the description looked up for the former
  // code; Enter looks the new one up.
  connect(Mtb(8), &MyTextBox::KeyPress, this, [this](int& t) {
    if (t == 13) {
      // The lookup runs before the focus moves because the check of box 8 looks at the
      // description, not at the code. False keeps the code just typed; true would rebuild it from
      // the parts of the former resource.
      MostrarDescripcionRecurso(false);
      if (!cl) return;
      // The key is passed by reference, and setting it to zero marks Enter as consumed.
      t = 0;
      cl->SetControlEditableActual(*Mtb(8));
      cl->ProximoControlEditable(true, false);
    } else if (!Mtb(8)->Text().isEmpty() && (QChar(t).isDigit() || t == 8)) {
      Mtb(19)->setText(QString());
    }
  });
}


FrmIngresosRecaudacionItems::~FrmIngresosRecaudacionItems() = default;

// Registers a factory under the window's name, so that other code can create the dialog through
// RegistroVentanas by name.
void FrmIngresosRecaudacionItems::Registrar() {
  RegistroVentanas::Registrar(QStringLiteral("FrmIngresosRecaudacionItems"),
                              [](QWidget* padre) { return new FrmIngresosRecaudacionItems(padre); });
}

QString FrmIngresosRecaudacionItems::TipoRec() const { return Mtb(15)->Text().trimmed(); }

// Selects one row by its four-part key. The values come from the members and not from the
// controls, so ProcesaItem must have stored them first. The column order is that of
// kCamposRecurso.
QString FrmIngresosRecaudacionItems::MainQuery() const {
  QStringList campos;
  for (const char* c : kCamposRecurso) campos << QString::fromLatin1(c);
  return QStringLiteral("SELECT ") + campos.join(QLatin1Char(',')) + QStringLiteral(" FROM ") + Tabla_ +
         QStringLiteral(" WHERE Ejercicio = ") + plataforma::literalNumero(Ejercicio_) +
         QStringLiteral(" AND Docu_Tipo = ") + plataforma::literalTextoSiempre(DocuTipo_) +
         QStringLiteral(" AND Docu_Nro = ") + plataforma::literalNumero(DocuNro_) +
         QStringLiteral(" AND Nro_Orden = ") + plataforma::literalNumero(NroOrden_);
}

// Entry point for one call; it returns when the dialog has closed. Operacion is "D" to show, "A"
// to add, "M" to modify or "C" to copy, and Tipo is 0 for a budget line or 1 for an extra-budget
// one. The members are stored before anything else because the query, the registration of controls
// and Activar all read them.
void FrmIngresosRecaudacionItems::ProcesaItem(const QString& Tarea, int Ejercicio, const QString& DocuTipo,
                                              long long DocuNro, long long NroOrden, int Tipo, const QString& Tabla,
                                              const QString& Operacion, const QString& TipoDocumento) {
  Tarea_ = Tarea;
  Ejercicio_ = Ejercicio;
  DocuTipo_ = DocuTipo;
  DocuNro_ = DocuNro;
  NroOrden_ = NroOrden;
  Tipo_ = Tipo;
  Tabla_ = Tabla;
  Operacion_ = Operacion;
  TipoDocumento_ = TipoDocumento;

  NuevoControlador();
  // The master window of the task, among the loaded windows; any other task
  // has none and may only show a line.
  QString nombreMaestro;
  if (Tarea == QLatin1String("INGRESOS")) nombreMaestro = QStringLiteral("frmIngresosRecaudacionClearing");
  else if (Tarea == QLatin1String("OTROS_INGRESOS")) nombreMaestro = QStringLiteral("frmIngresosDINClearing");
  else if (EsCancelacion(Tarea)) nombreMaestro = QStringLiteral("frmDINCancelacionesClearing");
  if (!nombreMaestro.isEmpty()) {
    const QList<QWidget*> cargados = plataforma::formulariosCargados();
    // Walks the loaded windows from last to first, so that with several windows of that name the
    // last in the list is taken. The search ends at the first match by name, even if it is not a
    // VentanaABM; the cast then leaves FormMaestro null.
    for (auto it = cargados.crbegin(); it != cargados.crend(); ++it) {
      if ((*it)->objectName().compare(nombreMaestro, Qt::CaseInsensitive) == 0) {
        cl->FormMaestro = qobject_cast<VentanaABM*>(*it);
        break;
      }
    }
  }
  cl->pfsNomFisicoTabla = Tabla;
  cl->pfsNomLogicoTabla = QStringLiteral("Items Ingresos por recaudación");
  SetVariablesABMLocal();
  // The lists are filled before the row is displayed, because a stored code can only be matched to
  // an entry that is already there.
  PosCargarFormLocal();
  cl->ArmarConsultaSimple(MainQuery(), false);
  CargarControlesLocal();
  Mtb(3)->setKeysValidos(QStringLiteral("0123456789-"));

  ArmadoVentana::AbrirItem(*this, Operacion != QLatin1String("D"));
  // First the row's values go into the controls; then MostrarDatosItem writes the key given by the
  // caller over them and derives the kind, the code and the description.
  cl->VisualizarDatosViaControles();
  MostrarDatosItem();

  EjecutarYLiberar();
}

// Position and control number are the same: 8 is Codigo_AXT, 11 is Importe and 15 is Tipo_Rec. A
// column inserted in the middle would shift every later control to the wrong column.
void FrmIngresosRecaudacionItems::SetVariablesABMLocal() { DefinirCampos(kCamposRecurso); }

void FrmIngresosRecaudacionItems::PosCargarFormLocal() { CargarCombosRecurso(); }

// Runs once per call, so the lists built here by hand are emptied first; otherwise a dialog used
// twice would show its entries twice.
void FrmIngresosRecaudacionItems::CargarCombosRecurso() {
  using Func_NalvoGeneral::CargarComboDesdeTablaOQuery;
  // Payment form 4 is never offered on a resource line.
  CargarComboDesdeTablaOQuery(*Ctb(9), QString(), false,
                              QStringLiteral("SELECT codigo, descripcion FROM ") +
                                  Func_NalvoOwner::CalificarConOwner(QStringLiteral("FORMAS_DE_PAGO")) +
                                  QStringLiteral(" WHERE codigo <> '4' order by codigo "));
  CargarComboDesdeTablaOQuery(*Ctb(10), QStringLiteral("CLEARING"), false);
  for (int i : {18, 12}) {
    // Blocks the signals of this list while it is cleared. The blocker ends with each turn of the
    // loop, so the entries added afterwards signal normally.
    QSignalBlocker silencio(Cbo(i));
    Cbo(i)->clear();
  }
  controles::agregarItemCombo(*Cbo(18), QStringLiteral("Presupuestario"), QStringLiteral("P"));
  controles::agregarItemCombo(*Cbo(18), QStringLiteral("Extra presupuestario"), QStringLiteral("E"));
  AgregarEstados(*Cbo(12));
}

// Registers the controls with the controller, saying for each when it can be edited, whether it
// belongs to the key and who validates it. The controls marked kValidacionVentana are 8, 10 and
// 11, the same three that have a case in DatoValidoLocal; a new one needs a case there too, or it
// falls into the default and is accepted.
void FrmIngresosRecaudacionItems::CargarControlesLocal() {
  // Boxes 16 and 17 (Partida and Concepto_DI) can be edited and are validated when a payment order
  // is being cancelled. In other tasks they are registered as not editable and without validation.
  const bool cancelacion = EsCancelacion(Tarea_);
  struct Registro {
    controles::ControlEdicion* control;
    int indice;
    int clase;
    bool clave;
    int validacion;
  };
  const Registro registros[] = {
      {Mtb(0), 0, kSoloEscritura, true, kValidacionAutomatica},
      {Mtb(2), 2, kSoloEscritura, true, kValidacionAutomatica},
      {Mtb(3), 3, kSoloEscritura, true, kValidacionAutomatica},
      {Mtb(1), 1, kSoloEscritura, true, kValidacionAutomatica},
      {Mtb(4), 4, kSoloEscritura, false, kSinValidacion},
      {Mtb(5), 5, kSoloEscritura, false, kSinValidacion},
      {Mtb(6), 6, kSoloEscritura, false, kSinValidacion},
      {Mtb(7), 7, kSoloEscritura, false, kSinValidacion},
      {Mtb(13), 13, kInvisible, false, kSinValidacion},
      {Mtb(14), 14, kInvisible, false, kSinValidacion},
      {Mtb(15), 15, kSoloEscritura, false, kValidacionAutomatica},
      {Mtb(17), 17, cancelacion ? kAltaYModificacion : kNoEditable, false,
       cancelacion ? kValidacionAutomatica : kSinValidacion},
      {Mtb(16), 16, cancelacion ? kAltaYModificacion : kNoEditable, false,
       cancelacion ? kValidacionAutomatica : kSinValidacion},
      {Mtb(8), 8, kAltaYModificacion, false, kValidacionVentana},
      {Ctb(9), 9, kAltaYModificacion, false, kValidacionAutomatica},
      {Ctb(10), 10, kSoloEscritura, false, kValidacionVentana},
      {Nbx(11), 11, kAltaYModificacion, false, kValidacionVentana},
      {adaptador12_.get(), 12, kSoloEscritura, false, kValidacionAutomatica},
  };
  for (const Registro& r : registros) {
    cl->AgregaControl(*r.control, r.clase, r.indice, r.clave, -1, r.indice);
    cl->Controles->SetItemArrayValidacion(*r.control, r.validacion);
  }
  // The payment form is a code that must name a row of its list.
  cl->Controles->SetItemArray(4, *Ctb(9), true);
  cl->Controles->SetItemArray(6, *Ctb(9), kMsgCodigoInexistente);
  cl->GetCamposINSERT();
}

// Activar hangs on the show event, so it runs after ProcesaItem has loaded the row and the window
// is about to appear.
void FrmIngresosRecaudacionItems::showEvent(QShowEvent* evento) {
  VentanaABM::showEvent(evento);
  Activar();
}

// Starts the operation asked for. Adding and copying both put the controller in its adding state;
// modifying asks for its state and may be refused, and showing leaves before any editing begins.
// Without a controller there is no call in progress and nothing is done.
void FrmIngresosRecaudacionItems::Activar() {
  if (!cl) return;
  cl->pfbCargandoForm = false;
  Cbo(18)->setEnabled(false);
  Mtb(19)->setEnabled(false);
  if (Operacion_ == QLatin1String("D")) {
    MostrarDatosItem();
    setWindowTitle(QStringLiteral("Detalle de ") + cl->pfsNomLogicoTabla);
    return;
  }
  // A message box or a lookup closing does not start the entry again.
  if (cl->IsEditando()) return;
  if (Operacion_ == QLatin1String("A")) {
    cl->SetEstadoABM(kAgregando, true, true);
    MostrarDatosItem();
    InicializarItemNuevo();
  } else if (Operacion_ == QLatin1String("M")) {
    // If the controller does not grant the modification, the close button is enabled and the
    // method leaves before the audit is started or the focus is moved.
    if (!cl->SetEstadoABM(kModificando, true, true)) {
      SoloSalir();
      return;
    }
    // Paired with GrabarAuditoriaDetallada in CmdGrabar_Click. It comes before the user can change
    // anything.
    cl->RegistrarAuditoriaDetallada();
    MostrarDatosItem();
  } else if (Operacion_ == QLatin1String("C")) {
    // The source line must be saved first: InicializarItemNuevo, two steps below, clears the code,
    // the payment form and the clearing. The values go back in after it, over the blank line with
    // its new number.
    GuardarDatosCopia();
    cl->SetEstadoABM(kAgregando, true, true);
    MostrarDatosItem();
    InicializarItemNuevo();
    RestaurarDatosCopia();
  }
  Func_NalvoGeneral::DarFoco(Mtb(8));
}

// Writes the key of the call and what depends on the kind of line. It can run more than once for
// one opening, from ProcesaItem and again from Activar, so it sets values and accumulates nothing.
void FrmIngresosRecaudacionItems::MostrarDatosItem() {
  Mtb(0)->setText(QString::number(Ejercicio_));
  Mtb(2)->setText(DocuTipo_);
  Mtb(3)->setText(QString::number(DocuNro_));
  Mtb(1)->setText(QString::number(NroOrden_));
  if (Tipo_ == 0) {
    Cbo(18)->setCurrentIndex(controles::indiceComboPorCodigo(*Cbo(18), QStringLiteral("P")));
    // A budget code has seven characters, the 2 + 1 + 2 + 2 of its four parts; an extra-budget
    // code has five.
    Mtb(8)->setMaxLength(7);
  } else if (Tipo_ == 1) {
    Cbo(18)->setCurrentIndex(controles::indiceComboPorCodigo(*Cbo(18), QStringLiteral("E")));
    Mtb(8)->setMaxLength(5);
  } else {
    Cbo(18)->setCurrentIndex(-1);
  }
  // A copy starts as a normal line with a zero amount. The state and the amount of the source are
  // not carried over, and Copia has no place for them.
  if (Operacion_ == QLatin1String("C")) {
    Cbo(12)->setCurrentIndex(controles::indiceComboPorCodigo(*Cbo(12), QStringLiteral("N")));
    Mtb(15)->setText(controles::codigoItemCombo(*Cbo(18), Cbo(18)->currentIndex()));
    nbx11_->setValue(plataforma::Decimal());
  }
  // Documents of type RO have their clearing fixed at "SC", and the box is closed.
  if (TipoDocumento_ == QLatin1String("RO")) {
    Func_NalvoGeneral::HabilitarControl(*Ctb(10), false);
    Ctb(10)->setText(QStringLiteral("SC"));
  }
  // Goes last because it needs the kind in box 15. True rebuilds the code from the parts, since a
  // budget row is saved with its code column blank.
  MostrarDescripcionRecurso(true);
}

long long FrmIngresosRecaudacionItems::ProximoNroOrden() {
  return LineasIngreso::ProximoNroOrdenRecurso(Tabla_, Ejercicio_, DocuTipo_, DocuNro_);
}

// Prepares an empty line for adding, for copying and for the next line after a save. Defaults are
// payment form 5, clearing "SC" with its box closed, a zero amount and the normal state. The kind
// is copied from list 18 into box 15, so that list must be positioned earlier, which
// MostrarDatosItem does.
void FrmIngresosRecaudacionItems::InicializarItemNuevo() {
  // The number is worked out at this moment, so a call made after an insert counts the line just
  // written.
  Mtb(1)->setText(QString::number(ProximoNroOrden()));
  Mtb(8)->setText(QString());
  Ctb(9)->setText(QStringLiteral("5"));
  Ctb(10)->setText(QStringLiteral("SC"));
  Func_NalvoGeneral::HabilitarControl(*Ctb(10), false);
  nbx11_->setValue(plataforma::Decimal());
  Mtb(19)->setText(QString());
  Cbo(12)->setCurrentIndex(controles::indiceComboPorCodigo(*Cbo(12), QStringLiteral("N")));
  Mtb(15)->setText(controles::codigoItemCombo(*Cbo(18), Cbo(18)->currentIndex()));
  Mtb(17)->setText(QString());
  Mtb(16)->setText(QString());
}

// Starts from an empty Copia so that nothing remains from an earlier copy. The four parts are kept
// for a budget line only. The code is already in box 8 by then, because ProcesaItem has had it
// rebuilt from the parts.
void FrmIngresosRecaudacionItems::GuardarDatosCopia() {
  copia_ = Copia{};
  if (TipoRec() == QLatin1String("P"))
    for (int i = 0; i < 4; ++i) copia_.partes[i] = Mtb(4 + i)->Text();
  copia_.codigo = Mtb(8)->Text();
  copia_.formaDePago = Ctb(9)->Text();
  copia_.clearing = Ctb(10)->Text();
}

void FrmIngresosRecaudacionItems::RestaurarDatosCopia() {
  Mtb(8)->setText(copia_.codigo);
  Ctb(9)->setText(copia_.formaDePago);
  Ctb(10)->setText(copia_.clearing);
  // False makes the lookup use the code just restored. With true, a budget code would be replaced
  // by one built from whatever boxes 4 to 7 hold at this point, and those are restored afterwards.
  MostrarDescripcionRecurso(false);
  if (TipoRec() == QLatin1String("P"))
    for (int i = 0; i < 4; ++i) Mtb(4 + i)->setText(copia_.partes[i]);
  // A regularising document keeps its lines without clearing.
  if (TipoDocumento_ == QLatin1String("RO")) Ctb(10)->setText(QStringLiteral("SC"));
}

// Looks up the name of the resource and leaves box 19 empty when nothing is found, which is how
// DatoValidoLocal recognises a wrong code. With Reconstruir a budget code is first built from its
// parts; an extra-budget code is taken as it stands. A kind other than P or E has no lookup and
// also ends with an empty description.
void FrmIngresosRecaudacionItems::MostrarDescripcionRecurso(bool Reconstruir) {
  const QString tipoRec = TipoRec();
  QString descripcion;
  if (tipoRec == QLatin1String("P")) {
    if (Reconstruir)
      Mtb(8)->setText(LineasIngreso::CodigoRecurso(Mtb(4)->Text(), Mtb(5)->Text(), Mtb(6)->Text(), Mtb(7)->Text()));
    const QString codigo = Mtb(8)->Text();
    descripcion = Func_NalvoSQL::DenominacionRecurso(codigo, Mtb(0)->Text().toInt());
    // The parts are split only from a code that exists: "1210905" gives "12", "1", "09" and "05".
    // An unknown code leaves the former parts in their boxes, and the empty description stops the
    // line from being saved with them.
    if (!descripcion.isEmpty()) {
      Mtb(4)->setText(codigo.mid(0, 2));
      Mtb(5)->setText(codigo.mid(2, 1));
      Mtb(6)->setText(codigo.mid(3, 2));
      Mtb(7)->setText(codigo.mid(5, 2));
    }
  } else if (tipoRec == QLatin1String("E")) {
    // The test on totalizadora admits codes with 'N' only; any other code finds no row and counts
    // as wrong. The year comes from box 0, as the same code may exist in several years.
    descripcion = Func_NalvoGeneral::ObtenerValorSQL(
                      QStringLiteral("SELECT descripcion FROM ") +
                      Func_NalvoOwner::CalificarConOwner(QStringLiteral("Axt_Recursos")) +
                      QStringLiteral(" WHERE ejercicio = ") + plataforma::literalNumeroTexto(Mtb(0)->Text()) +
                      QStringLiteral(" AND        codigo_axt = ") + plataforma::literalTextoSiempre(Mtb(8)->Text()) +
                      QStringLiteral(" AND        totalizadora = 'N'"),
                      plataforma::Valor(QString()))
                      .texto();
  }
  Mtb(19)->setText(descripcion);
}

// Serves box 8 alone and opens the lookup that suits the kind of line. An empty answer, from a
// cancelled lookup or a window that could not be created, changes no box and returns the focus to
// the code; a chosen resource moves it on to the payment form.
void FrmIngresosRecaudacionItems::Consultar() {
  if (!cl || cl->pfControlConsultar != Mtb(8)) return;
  const QString tipoRec = TipoRec();
  QString respuesta;
  if (tipoRec == QLatin1String("P")) {
    VentanaABM* ventana = RegistroVentanas::Crear<VentanaABM>(QStringLiteral("frmRecursos"), this);
    if (ventana)
      respuesta = Func_NalvoInvocaciones::SeleccionarRecursoPorRubro(ventana, QStringLiteral("RECURSOS"),
                                                                     Mtb(8)->Text(), true, Mtb(0)->Text().toInt());
    if (!respuesta.isEmpty()) {
      // The answer carries the code in its first seven characters and the name from position 10;
      // the three in between are skipped. The name is taken from there, so no further query is
      // needed.
      Mtb(8)->setText(respuesta.left(7));
      Mtb(4)->setText(respuesta.mid(0, 2));
      Mtb(5)->setText(respuesta.mid(2, 1));
      Mtb(6)->setText(respuesta.mid(3, 2));
      Mtb(7)->setText(respuesta.mid(5, 2));
      Mtb(19)->setText(respuesta.mid(10));
    }
  } else if (tipoRec == QLatin1String("E")) {
    respuesta = Func_NalvoArbol::SeleccionarCodigoAxt(QStringLiteral("Axt_Recursos"),
                                                      QStringLiteral("Recursos Extra presupuestarios"),
                                                      QStringLiteral("Ejercicio=") +
                                                          plataforma::literalNumeroTexto(Mtb(0)->Text()),
                                                      false);
    if (!respuesta.isEmpty()) {
      // Here the code takes five characters and the name starts at position 7, so two characters
      // are skipped.
      Mtb(8)->setText(respuesta.left(5));
      Mtb(19)->setText(respuesta.mid(7));
    }
  }
  Func_NalvoGeneral::DarFoco(respuesta.isEmpty() ? static_cast<QWidget*>(Mtb(8)) : static_cast<QWidget*>(Ctb(9)));
}

// Index is the control's number. A false answer comes after its message has been shown, so the
// caller need not add one. Numbers without a case are accepted.
std::optional<bool> FrmIngresosRecaudacionItems::DatoValidoLocal(int Index) {
  using Func_NalvoErrores::MostrarMensaje;
  using Func_NalvoErrores::MostrarMensajeError;
  switch (Index) {
    case 8:
      // The description stands as proof of the code: it is filled by a successful lookup and
      // emptied when the code is edited.
      if (!Mtb(19)->Text().trimmed().isEmpty()) return true;
      Func_NalvoGeneral::DarFoco(Mtb(8));
      MostrarMensaje(kMsgDebeIngresarRecurso, {SinUltimo(lblLabels_.value(8)) + QStringLiteral(" correcto")});
      return false;
    case 10:
      // When the caller gave a document type, the clearing is accepted without looking at it.
      // Otherwise it must be present and must match an entry with a description.
      if (!TipoDocumento_.isEmpty()) return true;
      if (Ctb(10)->Text().trimmed().isEmpty()) {
        MostrarMensajeError(QStringLiteral("Debe ingresar Clearing"), QStringLiteral("Error"));
        return false;
      }
      if (Ctb(10)->codigoSinDescripcion() || Ctb(10)->TextCombo().isEmpty()) {
        MostrarMensajeError(QStringLiteral("El código de Clearing es incorrecto"), QStringLiteral("Error"));
        return false;
      }
      return true;
    case 11: {
      // The rule depends on the task. For INGRESOS, 0 and -5 are both refused; for OTROS_INGRESOS
      // and cancellations, -5 passes and 0 is refused. Any other task accepts every amount.
      const plataforma::Decimal importe = nbx11_->Value();
      int mensaje = 0;
      if (Tarea_ == QLatin1String("INGRESOS")) {
        if (importe <= plataforma::Decimal()) mensaje = kMsgMayorQueCero;
      } else if (Tarea_ == QLatin1String("OTROS_INGRESOS") || EsCancelacion(Tarea_)) {
        if (importe.esCero()) mensaje = kMsgDistintoDeCero;
      }
      if (mensaje == 0) return true;
      Func_NalvoGeneral::DarFoco(nbx11_);
      MostrarMensaje(mensaje, {SinUltimo(lblLabels_.value(11))});
      return false;
    }
    default:
      return true;
  }
}

// Saves the line being edited. The checks run while the code is still in its box; a budget code is
// blanked just before writing, so each path that fails after that must bring it back. A
// modification ends by closing the dialog, while an insert goes on to prepare the next line.
void FrmIngresosRecaudacionItems::CmdGrabar_Click() {
  if (!cl || !cl->IsEditando()) return;
  if (!cl->ValidacionDeControles()) return;
  // A budget line keeps its resource in the four parts, never in the code.
  if (TipoRec() == QLatin1String("P")) Mtb(8)->setText(QString());
  if (cl->IsModificando()) {
    if (!Func_NalvoABM::ModificarDatosABM(*cl, false, true)) {
      // The write failed and the dialog stays open, so the code blanked above is rebuilt from the
      // four parts for the user to go on.
      MostrarDescripcionRecurso(true);
      return;
    }
    // Written only after the modification has succeeded, so a refused change leaves no audit entry
    // from here.
    cl->GrabarAuditoriaDetallada(false);
    hide();
    return;
  }
  if (!Func_NalvoABM::AgregarDatosABM(*cl, false)) {
    MostrarDescripcionRecurso(true);
    return;
  }
  // The line just written becomes the controller's row.
  auto rs = std::make_shared<plataforma::Recordset>();
  cl->pfsQuery = MainQuery();
  cl->setPfrecPrincipal(nullptr);
  FyG_Nalvo::CargarRecordset(*rs, cl->pfsQuery);
  cl->setPfrecPrincipal(rs);
  // Tells the master window found by ProcesaItem which document has changed. FormMaestro may be
  // null when that window was not loaded.
  LineasIngreso::LevantarMaestro(cl->FormMaestro, Mtb(0)->Text().toInt(), Mtb(2)->Text(), Mtb(3)->Text().toLongLong());
  // Must follow the insert, because the next line number is worked out from the lines already in
  // the table.
  InicializarItemNuevo();
  Func_NalvoGeneral::DarFoco(Mtb(8));
  // A copy makes one line and closes. With "A" the dialog stays open on a blank line, ready for
  // another.
  if (Operacion_ == QLatin1String("C")) hide();
}
