/*
 * Runs the modal dialog that adds or modifies one clearing line, from the query that finds its row
 * to the save. ProcesaItem stores the line's key in members, builds a new controller cl, describes
 * table, fields and controls to it, loads the row and then shows the window. showEvent reads
 * EstadoABMOriginal and puts the controller in add or modify state, so the caller must set that
 * field before calling ProcesaItem. CmdGrabar_Click validates, writes through cl and has the
 * master window read its document again. A modification closes the dialog once saved, while an
 * addition clears the entry for the next line.
 */
#include "treasury/income/frmIngresosRecClrItems.h"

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
#include "lookups/Func_NalvoInvocaciones.h"
#include "platform/Interaccion.h"
#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/FyG_Nalvo.h"
#include "treasury/income/LineasIngreso.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QShowEvent>

using controles::MyTextBox;

namespace {

constexpr int kMsgDebeIngresarClearing = 169;
// A field's position here is the index used for its control in CargarControlesLocal and for its
// check in DatoValidoLocal: 3 is the clearing code, 4 the amount. MainQuery selects its first six
// columns in the same order, so a change in one place must be made in all of them.
constexpr const char* kCamposClearing[6] = {"Ejercicio", "Docu_Nro_Ing", "Nro_Orden_Cle", "Clering", "Importe", "Estado"};

}  // namespace

frmIngresosRecClrItems::frmIngresosRecClrItems(QWidget* padre)
    : DialogoLineaIngreso(QStringLiteral("frmIngresosRecClrItems"), padre) {
  auto* RecDatos = new QGroupBox(this);
  RecDatos->setObjectName(QStringLiteral("RecDatos"));
  auto* grilla = new QGridLayout(RecDatos);
  int fila = 0;
  // Each call takes the next grid row through fila++, so the order of the calls below is the order
  // on screen: the year lands on row 0 and the state on row 5.
  auto etiqueta = [&](int i, const QString& texto, QWidget* control) {
    ArmadoVentana::EtiquetarControl(grilla, QStringLiteral("lblLabels%1").arg(i), texto, control, fila++);
  };
  auto caja = [&](int i) { return ArmadoVentana::CrearControl(mtb_, i, QStringLiteral("Mtb%1").arg(i), RecDatos); };
  etiqueta(0, QStringLiteral("Ejercicio:"), caja(0));
  etiqueta(1, QStringLiteral("DocuNroIng: "), caja(1));
  etiqueta(2, QStringLiteral("nroOrdenCle:"), caja(2));
  ctb3_ = new controles::ComboTextBox(RecDatos);
  ctb3_->setObjectName(QStringLiteral("Ctb3"));
  etiqueta(3, QStringLiteral("Clearing:"), ctb3_);
  nbx4_ = new controles::numberBox(RecDatos);
  nbx4_->setObjectName(QStringLiteral("Nbx4"));
  nbx4_->setDecimales(2);
  nbx4_->setPermiteNegativos(true);
  etiqueta(4, QStringLiteral("Importe:"), nbx4_);
  cbo5_ = new QComboBox(RecDatos);
  cbo5_->setObjectName(QStringLiteral("Cbo5"));
  etiqueta(5, QStringLiteral("Estado:"), cbo5_);
  grilla->setColumnStretch(1, 1);
  // Wraps the plain combo so that it can be registered with the controller as an edit control;
  // CargarControlesLocal dereferences it, so it must exist before ProcesaItem runs.
  adaptador5_ = std::make_unique<controles::AdaptadorComboBox>(cbo5_);

  ArmarVentana(RecDatos);
  // The clearing code offers its lookup while it may be typed.
  ConectarControlAConsultar(ctb3_);

  for (auto* c : mtb_) ConectarEnter(c);
  ConectarEnter(ctb3_);
  ConectarEnter(nbx4_);
}

// Defaulted here and not in the header, where AdaptadorComboBox is only forward-declared:
// unique_ptr needs the complete type to delete it.
frmIngresosRecClrItems::~frmIngresosRecClrItems() = default;

void frmIngresosRecClrItems::Registrar() {
  RegistroVentanas::Registrar(QStringLiteral("frmIngresosRecClrItems"),
                              [](QWidget* padre) { return new frmIngresosRecClrItems(padre); });
}

QString frmIngresosRecClrItems::MainQuery() const {
  // Picks one row by its four key values, taken from the members and not from the boxes.
  // descr_estado turns the state letter into words, 'A' into "A confirmar" for instance, and is
  // NULL for a letter outside the four.
  return QStringLiteral("SELECT ejercicio,docu_nro_ing,nro_orden_cle,clering,importe,estado, "
                        " CASE estado WHEN 'N' THEN 'Normal' WHEN 'A' THEN 'A confirmar' WHEN 'C' THEN 'Confirmado'"
                        " WHEN 'D' THEN 'Anulado' END descr_estado ") +
         QStringLiteral(" FROM ") + Func_NalvoOwner::CalificarConOwner(QStringLiteral("qmb_clering_comp")) +
         QStringLiteral(" WHERE Ejercicio = ") + plataforma::literalNumero(Ejercicio_) +
         QStringLiteral(" AND Docu_Nro_Ing = ") + plataforma::literalNumeroTexto(DocuNroIng_) +
         QStringLiteral(" AND Nro_Orden_Cle = ") + plataforma::literalNumeroTexto(NroOrdenCle_) +
         QStringLiteral(" AND clering = ") + plataforma::literalTextoSiempre(Clearing_);
}

void frmIngresosRecClrItems::ProcesaItem(int Ejercicio, const QString& DocuNroIng, long long NroOrdenCle,
                                         const QString& Clearing, const QString& DocuTipo, const QString& DocuNro,
                                         VentanaABM* FormMaestro) {
  // The key goes into the members first because MainQuery and MostrarClaveClearing read them
  // further down. A blank DocuNroIng becomes "0" so that the condition on Docu_Nro_Ing still
  // compares with a number.
  Ejercicio_ = Ejercicio;
  DocuNroIng_ = Func_NalvoGeneral::NvlNumero(DocuNroIng, QStringLiteral("0"));
  NroOrdenCle_ = QString::number(NroOrdenCle);
  Clearing_ = Clearing;
  DocuTipo_ = DocuTipo;
  DocuNro_ = DocuNro;

  // Everything after this works on the new controller, so nothing may be set on cl before it.
  NuevoControlador();
  cl->FormMaestro = FormMaestro;
  cl->pfsNomFisicoTabla = Func_NalvoOwner::CalificarConOwner(QStringLiteral("qmb_clering_comp"));
  cl->pfsNomLogicoTabla = QStringLiteral("Clearing de Ingresos por recaudación");
  SetVariablesABMLocal();
  PosCargarFormLocal();
  cl->ArmarConsultaSimple(MainQuery(), false);
  CargarControlesLocal();
  cl->VisualizarDatosViaControles();
  // An addition opens with number 0 and an empty code, which is no stored line to take the key
  // from; the year and document number are therefore written from the members.
  MostrarClaveClearing();
  EjecutarYLiberar();
}

void frmIngresosRecClrItems::SetVariablesABMLocal() { DefinirCampos(kCamposClearing); }

void frmIngresosRecClrItems::PosCargarFormLocal() { CargarCombosClearing(); }

void frmIngresosRecClrItems::CargarCombosClearing() {
  Func_NalvoGeneral::CargarComboDesdeTablaOQuery(*ctb3_, QStringLiteral("CLEARING"), false);
  // Keeps the state combo from emitting signals while it is emptied and refilled; the block ends
  // with the method.
  QSignalBlocker silencio(cbo5_);
  cbo5_->clear();
  AgregarEstados(*cbo5_);
}

void frmIngresosRecClrItems::CargarControlesLocal() {
  struct Registro {
    controles::ControlEdicion* control;
    int indice;
    int clase;
    bool clave;
    int validacion;
  };
  // The code is kSoloAlta because it is part of the key: it can be typed for a new line but not
  // changed on a stored one. Only the code and the amount ask for the window's own validation,
  // which DatoValidoLocal gives.
  const Registro registros[] = {
      {Mtb(0), 0, kSoloEscritura, true, kValidacionAutomatica},
      {Mtb(1), 1, kSoloEscritura, true, kValidacionAutomatica},
      {Mtb(2), 2, kSoloEscritura, true, kValidacionAutomatica},
      {ctb3_, 3, kSoloAlta, true, kValidacionVentana},
      {nbx4_, 4, kAltaYModificacion, false, kValidacionVentana},
      {adaptador5_.get(), 5, kSoloEscritura, false, kValidacionAutomatica},
  };
  for (const Registro& r : registros) {
    cl->AgregaControl(*r.control, r.clase, r.indice, r.clave, -1, r.indice);
    cl->Controles->SetItemArrayValidacion(*r.control, r.validacion);
  }
  cl->GetCamposINSERT();
}

void frmIngresosRecClrItems::showEvent(QShowEvent* evento) {
  VentanaABM::showEvent(evento);
  // A message box or a lookup closing leaves the entry as it is.
  if (!cl || cl->IsEditando()) return;
  cl->pfbCargandoForm = false;
  if (EstadoABMOriginal == kAgregando) {
    cl->SetEstadoABM(kAgregando, true, true);
    MostrarClaveClearing();
    InicializarClearingNuevo();
  } else if (EstadoABMOriginal == kModificando) {
    // If the modify state is refused, the dialog is left with only its exit and no audit is
    // started.
    if (!cl->SetEstadoABM(kModificando, true, true)) {
      SoloSalir();
      return;
    }
    // Taken before the user can edit, so that CmdGrabar_Click can complete the detailed audit
    // after a successful save.
    cl->RegistrarAuditoriaDetallada();
    MostrarClaveClearing();
    Func_NalvoGeneral::DarFoco(nbx4_);
  }
}

void frmIngresosRecClrItems::MostrarClaveClearing() {
  Mtb(0)->setText(QString::number(Ejercicio_));
  Mtb(1)->setText(DocuNroIng_);
}

// Leaves the year and document boxes alone, since the next line belongs to the same document. The
// state starts at "N", which must already be in the combo, so CargarCombosClearing has to run
// first.
void frmIngresosRecClrItems::InicializarClearingNuevo() {
  ctb3_->setText(QString());
  nbx4_->setValue(plataforma::Decimal());
  cbo5_->setCurrentIndex(controles::indiceComboPorCodigo(*cbo5_, QStringLiteral("N")));
  Func_NalvoGeneral::DarFoco(ctb3_);
}

// Checks code and amount together first; a rejection carries the text that completes message 169.
// Only if that passes are the controls validated one by one.
bool frmIngresosRecClrItems::ValidarImporteClearing() {
  if (const auto rechazo = LineasIngreso::ImporteClearingRechazado(ctb3_->Text(), nbx4_->Value())) {
    Func_NalvoErrores::MostrarMensaje(kMsgDebeIngresarClearing, {*rechazo});
    return false;
  }
  return cl->ValidacionDeControles();
}

std::optional<bool> frmIngresosRecClrItems::DatoValidoLocal(int Index) {
  if (Index == 3) {
    QString error;
    if (ctb3_->Text().trimmed().isEmpty()) error = QStringLiteral("Debe ingresar Clearing");
    else if (ctb3_->codigoSinDescripcion() || ctb3_->TextCombo().isEmpty())
      error = QStringLiteral("El código de Clearing es incorrecto");
    if (error.isEmpty()) return true;
    // The code box takes focus only while adding, the one state in which it can be edited.
    if (cl && cl->IsAgregando()) Func_NalvoGeneral::DarFoco(ctb3_);
    Func_NalvoErrores::MostrarMensajeError(error, QStringLiteral("Error"));
    return false;
  }
  if (Index == 4 && nbx4_->Value().esCero()) {
    Func_NalvoGeneral::DarFoco(nbx4_);
    Func_NalvoErrores::MostrarMensaje(kMsgDebeIngresarClearing, {QStringLiteral("un imprte mayor que cero")});
    return false;
  }
  return true;
}

void frmIngresosRecClrItems::RefrescarMaestro() {
  LineasIngreso::LevantarMaestro(cl->FormMaestro, Mtb(0)->Text().toInt(), DocuTipo_,
                                 Func_NalvoGeneral::NvlNumero(DocuNro_, QStringLiteral("0")).toLongLong());
}

void frmIngresosRecClrItems::CmdGrabar_Click() {
  if (!cl || !cl->IsEditando()) return;
  if (!ValidarImporteClearing()) return;
  if (cl->IsModificando()) {
    const bool grabado = Func_NalvoABM::ModificarDatosABM(*cl, false, true);
    if (grabado) cl->GrabarAuditoriaDetallada(false);
    RefrescarMaestro();
    if (grabado) hide();
    return;
  }
  // The order number is worked out at the moment of saving, from the year, the document and the
  // code in the boxes, and has to be in box 2 before the insert reads it. A failed insert returns
  // with the entry still on screen.
  Mtb(2)->setText(QString::number(LineasIngreso::ProximoNroOrdenClearing(
      cl->pfsNomFisicoTabla, Mtb(0)->Text().toInt(), Mtb(1)->Text(), ctb3_->Text().trimmed())));
  if (!Func_NalvoABM::AgregarDatosABM(*cl, false)) return;
  auto rs = std::make_shared<plataforma::Recordset>();
  cl->pfsQuery = MainQuery();
  cl->setPfrecPrincipal(nullptr);
  FyG_Nalvo::CargarRecordset(*rs, cl->pfsQuery);
  cl->setPfrecPrincipal(rs);
  RefrescarMaestro();
  InicializarClearingNuevo();
}

void frmIngresosRecClrItems::Consultar() {
  // The lookup opens only for the code box and only while adding, so it cannot replace the key of
  // a stored line. Focus returns to the code whether or not something was chosen.
  if (!cl || cl->pfControlConsultar != ctb3_ || !cl->IsAgregando()) return;
  bool acepto = false;
  Func_NalvoInvocaciones::SeleccionarParametrica(QStringLiteral("Clearing"), QStringLiteral("CLEARING"),
                                                 QStringLiteral("CLEARING"), *ctb3_, &acepto, true);
  Func_NalvoGeneral::DarFoco(ctb3_);
}
