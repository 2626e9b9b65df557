/*
 * Edits the amount of a single clearing line of a deposit. ProcesaItem keeps the line's key,
 * builds a controller over that one row, fills the boxes and runs the dialog. When the window is
 * first shown it passes to modifying, which holds the line, and closes if that is refused. Saving
 * hands the kept key and the new amount to DepositosIngreso::ReducirItem, and the dialog hides
 * only if the reduction was made.
 */
#include "treasury/income/frmOrigenes_de_ingresoModifImporteClearing.h"

#include "controls/DateTimeBox.h"
#include "controls/ItemCombo.h"
#include "controls/MyTextBox.h"
#include "controls/numberBox.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoGeneral.h"
#include "platform/LiteralSQL.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "treasury/income/DepositosIngreso.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QShowEvent>

namespace {

// The order is a contract: CargarControlesLocal registers its controls by these positions, 0 to 3
// for the key and 4 for the amount. The last two fields have no control. The SELECT in ProcesaItem
// lists its columns in the same order.
constexpr const char* kCamposItemDeposito[7] = {"Ejercicio", "Docu_Nro_Ing", "Nro_Orden_Cle", "Clering",
                                    "Importe",   "origen_tipo",  "origen_nro"};

}  // namespace

frmOrigenes_de_ingresoModifImporteClearing::frmOrigenes_de_ingresoModifImporteClearing(QWidget* padre)
    : DialogoLineaIngreso(QStringLiteral("frmOrigenes_de_ingresoModifImporteClearing"), padre) {
  setWindowTitle(QStringLiteral("Clearing de Ingresos por recaudación"));
  auto* datos = new QGroupBox(this);
  datos->setObjectName(QStringLiteral("RecDatos"));
  auto* g = new QGridLayout(datos);
  int fila = 0;
  // Each call takes the next grid row, so the order of the calls is the order on screen.
  auto etiqueta = [&](int i, const QString& texto, QWidget* control) {
    ArmadoVentana::EtiquetarControl(g, QStringLiteral("lblLabels%1").arg(i), texto, control, fila++);
  };
  // Box numbers follow the label numbers. Numbers 4 to 6 belong to Nbx4, Dtb5 and Cbo6, so mtb_
  // gets only 0 to 3 and 7.
  auto caja = [&](int i) { return ArmadoVentana::CrearControl(mtb_, i, QStringLiteral("Mtb%1").arg(i), datos); };
  etiqueta(0, QStringLiteral("Ejercicio:"), caja(0));
  etiqueta(1, QStringLiteral("DocuNroIng: "), caja(1));
  etiqueta(2, QStringLiteral("nroOrdenCle:"), caja(2));
  etiqueta(3, QStringLiteral("Clering:"), caja(3));
  Nbx4 = new controles::numberBox(datos);
  Nbx4->setObjectName(QStringLiteral("Nbx4"));
  Nbx4->setDecimales(2);
  etiqueta(4, QStringLiteral("Importe:"), Nbx4);
  Dtb5 = new controles::DateTimeBox(datos);
  Dtb5->setObjectName(QStringLiteral("Dtb5"));
  etiqueta(5, QStringLiteral("Fecha de registro:"), Dtb5);
  Cbo6 = new QComboBox(datos);
  Cbo6->setObjectName(QStringLiteral("Cbo6"));
  etiqueta(6, QStringLiteral("Tipo de Documento:"), Cbo6);
  etiqueta(7, QStringLiteral("Nro. de Documento:"), caja(7));
  g->setColumnStretch(1, 1);
  ArmarVentana(datos);
  ConectarEnter(Nbx4);
}

frmOrigenes_de_ingresoModifImporteClearing::~frmOrigenes_de_ingresoModifImporteClearing() = default;

// The caller passes the date, document type and document number because the query doesn't read
// them; they are there only to be seen. The result is false on every path, so it says nothing
// about whether the amount changed.
bool frmOrigenes_de_ingresoModifImporteClearing::ProcesaItem(int Ejercicio, const QString& DocuNroIng,
                                                             long long NroOrdenCle, const QString& Clearing,
                                                             const QDate& FechaRegistro, const QString& DocuTipo,
                                                             const QString& DocuNro, VentanaABM* FormMaestro) {
  // The key is kept in fields because CmdGrabar_Click builds the item from them, not from the
  // boxes.
  ejercicio_ = Ejercicio;
  docuNroIng_ = Func_NalvoGeneral::NvlNumero(DocuNroIng, QStringLiteral("0"));
  nroOrdenCle_ = QString::number(NroOrdenCle);
  clearing_ = Clearing.trimmed();
  // The controller must exist before the lines below set its table and query.
  NuevoControlador();
  cl->FormMaestro = FormMaestro;
  cl->pfsNomFisicoTabla = Func_NalvoOwner::CalificarConOwner(QStringLiteral("qmb_clering_comp"));
  cl->pfsNomLogicoTabla = QStringLiteral("Clearing de Ingresos por recaudación");
  // The combo has to be filled here, before the document type is looked up in it further down.
  PosCargarFormLocal();
  SetVariablesABMLocal();
  // All four key columns are needed to reach one line, since a document can have several order
  // numbers and clearings.
  cl->ArmarConsultaSimple(
      QStringLiteral("SELECT ejercicio,docu_nro_ing,nro_orden_cle,clering,importe,origen_tipo,origen_nro FROM ") +
          cl->pfsNomFisicoTabla + QStringLiteral(" WHERE Ejercicio = ") + plataforma::literalNumero(Ejercicio) +
          QStringLiteral(" AND Docu_Nro_Ing = ") + plataforma::literalNumeroTexto(docuNroIng_) +
          QStringLiteral(" AND Nro_Orden_Cle = ") + plataforma::literalNumero(NroOrdenCle) +
          QStringLiteral(" AND clering = ") + plataforma::literalTextoSiempre(clearing_),
      false);
  CargarControlesLocal();
  cl->VisualizarDatosViaControles();
  // These values are set after the controller has shown its row, so they are the ones that stay in
  // the boxes.
  Mtb(0)->setText(QString::number(Ejercicio));
  Mtb(1)->setText(docuNroIng_);
  Dtb5->setValue(FechaRegistro);
  Cbo6->setCurrentIndex(controles::indiceComboPorCodigo(*Cbo6, DocuTipo));
  Mtb(7)->setText(DocuNro);
  for (controles::ControlEdicion* c : std::initializer_list<controles::ControlEdicion*>{Dtb5, Mtb(7)})
    Func_NalvoGeneral::HabilitarControl(*c, false);
  Cbo6->setEnabled(false);
  EjecutarYLiberar();
  return false;
}

void frmOrigenes_de_ingresoModifImporteClearing::SetVariablesABMLocal() { DefinirCampos(kCamposItemDeposito); }

void frmOrigenes_de_ingresoModifImporteClearing::PosCargarFormLocal() {
  // Keeps the combo silent while it is emptied and filled, so no selection change is signalled.
  QSignalBlocker silencio(Cbo6);
  Cbo6->clear();
  for (const char* t : {"DIN", "REDO"})
    controles::agregarItemCombo(*Cbo6, QString::fromLatin1(t), QString::fromLatin1(t));
}

void frmOrigenes_de_ingresoModifImporteClearing::CargarControlesLocal() {
  for (int i = 0; i < 4; ++i) {
    // The field index is also the box index, so box 2 goes with field 2, Nro_Orden_Cle. The amount
    // is registered apart because Nbx4 isn't one of the mtb_ boxes.
    cl->AgregaControl(*Mtb(i), kSoloEscritura, i, true, -1, i);
    cl->Controles->SetItemArrayValidacion(*Mtb(i), kValidacionAutomatica);
  }
  cl->AgregaControl(*Nbx4, kSoloModificacion, 4, false, -1, 4);
  cl->GetCamposINSERT();
}

void frmOrigenes_de_ingresoModifImporteClearing::showEvent(QShowEvent* evento) {
  VentanaABM::showEvent(evento);
  // A window can be shown more than once; pfbCargandoForm lets the start of the edit run a single
  // time, and an edit already open isn't started again.
  if (!cl || cl->IsEditando() || !cl->pfbCargandoForm) return;
  cl->pfbCargandoForm = false;
  // The item is held from here until the deposit's edit ends.
  if (!cl->SetEstadoABM(kModificando, true, true)) {
    // Without the hold on the line there is nothing to edit, so the dialog leaves and the amount
    // never gets the focus.
    SoloSalir();
    return;
  }
  Func_NalvoGeneral::DarFoco(Nbx4);
}

void frmOrigenes_de_ingresoModifImporteClearing::CmdGrabar_Click() {
  if (!cl || !cl->IsEditando()) return;
  const DepositosIngreso::ItemDeposito item{ejercicio_, docuNroIng_.toLongLong(), nroOrdenCle_.toLongLong(),
                                            clearing_};
  // Any result but Reducida keeps the dialog open and still editing, with the focus on the amount
  // so another can be typed.
  if (DepositosIngreso::ReducirItem(item, Nbx4->Value()) != DepositosIngreso::ResultadoReduccion::Reducida) {
    Func_NalvoGeneral::DarFoco(Nbx4);
    return;
  }
  // Ends only this dialog's edit; the deposit's own edit goes on in the window that opened it.
  cl->SetEstadoABM(kBuscando, false, false);
  hide();
}
