/*
 * Maintains the rows of a layout table in a single window: a grid lists them and eight controls
 * below show and edit the current one. The table kCampos drives it all, since its index is the
 * field number, the control index and the grid column. The constructor builds the widgets, the
 * overrides describe the table and controls to the shared object cl, and the first show event
 * calls Listar. Add, modify, save, delete and cancel act through cl after checking its state, and
 * Listar brings the window back to browsing.
 */
#include "treasury/cheques/frmConfigCheques.h"

#include "controls/AdaptadorComboBox.h"
#include "controls/ItemCombo.h"
#include "controls/MyTextBox.h"
#include "forms/ArmadoVentana.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoABM.h"
#include "forms/Func_NalvoConsultas.h"
#include "forms/Func_NalvoGeneral.h"
#include "startup/Func_NalvoGeneral.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QStatusBar>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QShowEvent>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using controles::MyTextBox;
using B = BotonEstandar;
namespace G = Func_NalvoGeneral;

namespace {

// One column of the table, described for both the grid and the edit panel. Reordering kCampos also
// means changing every place that uses a fixed index, such as esLista, the length limits and
// CargarControlesLocal.
struct Campo {
  const char* campo;
  const char* titulo;   // in the grid; empty: not shown there
  const char* etiqueta;
  // Width in the grid; 0 marks a column that Listar hides.
  int ancho;
};
constexpr Campo kCampos[8] = {
    {"documento", "Documento", "Documento:", 14},  {"impresora", "Impresora", "Impresora:", 14},
    {"salto_pagina", "", "Salto de página:", 0},    {"cadena", "", "Cadena de control:", 0},
    {"LimAncho", "Ancho", "Ancho de línea:", 5},    {"UltFecActual", "", "Actualiza la última fecha:", 0},
    {"Formulario_Continuo", "", "Formulario continuo:", 0}, {"Nombre_RPT", "Plantilla", "Plantilla del informe:", 14}};

// Fields 2, 5 and 6 hold S or N and are edited with a list; the other five use text boxes.
bool esLista(int i) { return i == 2 || i == 5 || i == 6; }
// Maps fields 2, 5 and 6 to slots 0, 1 and 2 of listas_. Any other index also falls into slot 2,
// so esLista has to be checked first.
int indiceLista(int i) { return i == 2 ? 0 : i == 5 ? 1 : 2; }

}  // namespace

frmConfigCheques::frmConfigCheques(QWidget* padre) : VentanaABM(padre) {
  setObjectName(QStringLiteral("frmConfigCheques"));
  timerModif_ = new QTimer(this);
  timerModif_->setObjectName(QStringLiteral("TimerModif"));

  auto* barra = new QHBoxLayout;
  // This local helper hides the member boton() for the rest of the constructor, which is why the
  // connections below write this->boton.
  auto boton = [&](const char* nombre, const QString& texto) {
    ArmadoVentana::CrearBoton(*this, barra, QString::fromLatin1(nombre), texto);
  };
  boton("CmdCerrar", QStringLiteral("Cerrar"));
  for (const auto& [n, t] : {std::pair{"CmdPrimero", "|<"}, {"CmdAnterior", "<"}, {"CmdSiguiente", ">"},
                             {"CmdUltimo", ">|"}})
    boton(n, QString::fromLatin1(t));
  barra->addSpacing(8);
  boton("CmdAgregar", QStringLiteral("Agregar"));
  boton("CmdModificar", QStringLiteral("Modificar"));
  boton("CmdBorrar", QStringLiteral("Borrar"));
  barra->addSpacing(8);
  boton("CmdBuscar", QStringLiteral("Buscar"));
  boton("CmdHerramientas", QStringLiteral("Herramientas"));
  barra->addStretch(1);
  boton("CmdGrabar", QStringLiteral("Grabar"));
  boton("CmdCancel", QStringLiteral("Cancelar"));

  auto* grilla = new QTableView(this);
  grilla->setObjectName(QStringLiteral("Grilla"));
  grilla->setMinimumHeight(140);

  auto* datos = new QGroupBox(this);
  datos->setObjectName(QStringLiteral("RecDatos"));
  auto* g = new QGridLayout(datos);
  g->setColumnStretch(1, 1);
  for (int i = 0; i < 8; ++i) {
    QWidget* c = nullptr;
    if (esLista(i)) {
      auto* lista = new QComboBox(datos);
      lista->setObjectName(QStringLiteral("Cbo(%1)").arg(i));
      controles::agregarItemCombo(*lista, QStringLiteral("Si"), QStringLiteral("S"));
      controles::agregarItemCombo(*lista, QStringLiteral("No"), QStringLiteral("N"));
      Cbo[i] = lista;
      // The combo belongs to its parent widget, while its adapter belongs to listas_. The adapter
      // is what cl receives as the field's control.
      listas_[size_t(indiceLista(i))] = std::make_unique<controles::AdaptadorComboBox>(lista);
      c = lista;
    } else {
      c = ArmadoVentana::CrearControl(Mtb, i, QStringLiteral("Mtb(%1)").arg(i), datos);
    }
    ArmadoVentana::EtiquetarControl(g, i, QString::fromUtf8(kCampos[i].etiqueta), c, i);
  }
  Mtb[0]->setMaxLength(60);
  Mtb[1]->setMaxLength(100);
  Mtb[3]->setMaxLength(200);
  Mtb[4]->setMaxLength(4);
  // Four digits at most, so the line width goes up to 9999.
  Mtb[4]->setKeysValidos(QStringLiteral("0123456789"));
  Mtb[7]->setMaxLength(100);

  auto* principal = new QVBoxLayout(this);
  principal->addLayout(barra);
  principal->addWidget(grilla, 1);
  principal->addWidget(datos);
  principal->addWidget(BarradeEstado());
  resize(720, 560);

  connect(this->boton(B::CmdCerrar), &QAbstractButton::clicked, this, [this] { close(); });
  // The lambda reads cl when it is called, not when the button is connected, so cl may still be
  // unset while the constructor runs.
  ArmadoVentana::ConectarBotonesRegistro(*this, [this] { return cl; }, true);
  connect(this->boton(B::CmdAgregar), &QAbstractButton::clicked, this, [this] { CmdAgregar_Click(); });
  connect(this->boton(B::CmdModificar), &QAbstractButton::clicked, this, [this] { CmdModificar_Click(); });
  connect(this->boton(B::CmdBorrar), &QAbstractButton::clicked, this, [this] { CmdBorrar_Click(); });
  connect(this->boton(B::CmdGrabar), &QAbstractButton::clicked, this, [this] { CmdGrabar_Click(); });
  connect(this->boton(B::CmdCancel), &QAbstractButton::clicked, this, [this] { CmdCancel_Click(); });
  connect(this->boton(B::CmdBuscar), &QAbstractButton::clicked, this, [this] {
    if (!cl || !Grilla()) return;
    cl->pfControlBuscar = Grilla();
    cl->BuscarEnEstructuras();
    VisualizarDatosLocal();
  });
  connect(this->boton(B::CmdHerramientas), &QAbstractButton::clicked, this, [this] {
    if (cl) cl->EjecutarBotonMenu(1);
  });
  for (MyTextBox* c : Mtb) {
    ArmadoVentana::EnterPasaAlSiguiente(*this, c);
    // Text can change before cl exists, hence the test inside the handler.
    connect(c, &MyTextBox::Change, this, [this] {
      if (cl) cl->ControlDeTimer();
    });
  }
}

frmConfigCheques::~frmConfigCheques() = default;

// Gives both kinds of field as one control type, so the loops over the eight fields need not tell
// them apart. The index must be 0 to 7: outside that range Mtb.value returns null, and the callers
// dereference the result.
controles::ControlEdicion* frmConfigCheques::control(int indice) const {
  if (esLista(indice)) return listas_[size_t(indiceLista(indice))].get();
  return Mtb.value(indice);
}

// The counts and array sizes are 8 to match kCampos, and the arrays are sized before the loop
// fills them. A new field means changing these figures and the loop limits together.
void frmConfigCheques::SetVariablesABMLocal() {
  cl->pfbHayGrilla = true;
  cl->pfGrillaPrincipal = Grilla();
  cl->pfiCantCamposTabla = 8;
  cl->pfiCantCamposGrilla = 8;
  cl->pfsCampoOrden = QStringLiteral("documento");
  for (int a : {kArrayTitulos, kArrayAnchos, kArrayCampos}) cl->ReDimArray(a, 8, false);
  for (int i = 0; i < 8; ++i)
    cl->SetItemArrayCampoTabla(i, QString::fromLatin1(kCampos[i].campo), QString::fromUtf8(kCampos[i].titulo),
                               kCampos[i].ancho);
}

void frmConfigCheques::PosCargarFormLocal() {
  cl->pfTipoBlanqueoControl = 2;
}

// Registers the controls in field order, then sets their validation. The document name can be
// entered only when adding, because it identifies the row, and it alone is validated
// automatically. The last loop lets quotes into the free-text boxes that restrict their keys; a
// box that already accepts the apostrophe is skipped, so a second call adds nothing. Field 4 is
// left out and keeps its digits.
void frmConfigCheques::CargarControlesLocal() {
  for (int i = 0; i < 8; ++i)
    cl->AgregaControl(*control(i), i == 0 ? int(kSoloAlta) : int(kAltaYModificacion), i, i == 0, -1, i);
  cl->GetCamposINSERT();
  for (int i = 0; i < 8; ++i)
    cl->Controles->SetItemArrayValidacion(*control(i), i == 0 ? int(kValidacionAutomatica) : int(kSinValidacion));
  // Printer names, control strings and templates are free text; they reach SQL escaped.
  for (int i : {0, 1, 3, 7})
    if (!Mtb[i]->KeysValidos().isEmpty() && !Mtb[i]->KeysValidos().contains(u'\''))
      Mtb[i]->setKeysValidos(Mtb[i]->KeysValidos() + QStringLiteral("'\""));
}

void frmConfigCheques::VisualizarDatosLocal() {
  if (cl) cl->VisualizarDatosViaControles();
}

void frmConfigCheques::DesHabFormABMLocal(bool Habilitar) {
  if (Habilitar) Func_NalvoABM::HabilitarBotonesABM(*cl);
  else Func_NalvoABM::DeshabilitarBotonesABM(*cl);
}

std::optional<bool> frmConfigCheques::DatosValidosLocal() { return cl->ValidacionDeControles(); }

// The loading flag makes the first show fill the list and later shows leave it alone, so showing
// the window again does not disturb an edit. It is cleared before Listar, so a show event raised
// meanwhile returns early.
void frmConfigCheques::showEvent(QShowEvent* evento) {
  VentanaABM::showEvent(evento);
  if (!cl || !cl->pfbCargandoForm) return;
  cl->pfbCargandoForm = false;
  Listar();
}

// Every layout, in document order: the launcher opens the window on none
// (its query asks for an empty document), so the list reads the whole table.
void frmConfigCheques::Listar() {
  cl->pfsCondWhere.clear();
  cl->pfsQuery = QStringLiteral("SELECT ") + cl->pfsCamposSELECT + QStringLiteral(" FROM ") + cl->pfsNomFisicoTabla;
  cl->ArmarConsulta(true, true);
  // Read only after ArmarConsulta has run the query, because the row test decides which buttons
  // are enabled.
  const plataforma::Recordset* rs = cl->pfrecPrincipal();
  const bool hay = G::HayRegistros(rs);
  cl->SetEstadoABM(kBuscando, true, true);
  cl->DesHabControles(false);
  // Set after the state change so that these values stand: adding is possible on an empty table,
  // modifying and deleting need a row, and save and cancel wait for an edit.
  boton(B::CmdAgregar)->setEnabled(true);
  for (B b : {B::CmdModificar, B::CmdBorrar}) boton(b)->setEnabled(hay);
  for (B b : {B::CmdGrabar, B::CmdCancel}) boton(b)->setEnabled(false);
  VisualizarDatosLocal();
  // Painting comes before the column loop, which then hides columns 2, 3, 5 and 6 and leaves 0, 1,
  // 4 and 7 in view.
  Func_NalvoABM::PintarGrilla(*cl);
  // Painted, the grid shows every column again: those with no title stay hidden.
  for (int i = 0; i < 8; ++i) Grilla()->setColumnHidden(i, kCampos[i].ancho == 0);
}

// Works only while browsing. If the add cannot start, the list is rebuilt to return to a known
// state.
void frmConfigCheques::CmdAgregar_Click() {
  if (!cl || !cl->IsBuscando()) return;
  cl->pfTipoBlanqueoControl = 1;
  if (!cl->AccionAgregar()) Listar();
}

void frmConfigCheques::CmdModificar_Click() {
  if (!cl || !cl->IsBuscando() || !G::HayRegistros(cl->pfrecPrincipal())) return;
  if (!cl->AccionModificar()) Listar();
}

void frmConfigCheques::CmdGrabar_Click() {
  if (!cl || !cl->IsEditando()) return;
  // Noted before saving, since the save may end the adding state and the audit entry depends on
  // it.
  const bool agregando = cl->IsAgregando();
  // A failed save returns here with no audit entry and no new listing, so what the user typed is
  // not replaced by a reload.
  if (!cl->AccionGrabar(&cl->sesion(), true)) return;
  if (agregando) cl->RegistrarAltaEnAuditoria();
  else cl->RegistrarModiEnAuditoria();
  cl->pfTipoBlanqueoControl = 2;
  Listar();
}

void frmConfigCheques::CmdBorrar_Click() {
  if (!cl || !cl->IsBuscando() || !G::HayRegistros(cl->pfrecPrincipal())) return;
  cl->pfTipoBlanqueoControl = 2;
  // The list is read again only when the deletion succeeded.
  if (cl->AccionBorrar(&cl->sesion(), true, true)) Listar();
}

// Returns true only when the edit was really dropped and the list rebuilt. If
// AccionCancelarEdicion gives false, the window stays as it is.
std::optional<bool> frmConfigCheques::CancelarDatosABMLocal(bool MostrarCartel) {
  if (!cl) return false;
  if (!cl->AccionCancelarEdicion(MostrarCartel, true, &cl->sesion())) return false;
  cl->pfTipoBlanqueoControl = 2;
  Listar();
  return true;
}

void frmConfigCheques::CmdCancel_Click() {
  if (cl && cl->IsEditando()) CancelarDatosABMLocal(true);
}
