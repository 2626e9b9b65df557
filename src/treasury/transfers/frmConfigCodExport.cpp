/*
 * Edits the rows that tie a bank code to its layouts and loader. The constructor builds and
 * connects the controls; the overridden methods then give the shared form object cl its table,
 * fields and controls. Showing a row fills the boxes through cl and looks up the layout
 * descriptions separately. An edit starts in CmdModificar_Click and ends in CmdGrabar_Click or
 * CancelarDatosABMLocal, which both put the buttons back. EstadoABMOriginal is 0 outside an edit
 * and 2 during one, and decides whether the controls are validated.
 */
#include "treasury/transfers/frmConfigCodExport.h"

#include "controls/AdaptadorComboBox.h"
#include "controls/MyTextBox.h"
#include "forms/ArmadoVentana.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoABM.h"
#include "forms/Func_NalvoCombos.h"
#include "forms/Func_NalvoGeneral.h"
#include "forms/frmResources.h"
#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "reports/IntercambioArchivos.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/Func_NalvoSQL.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using controles::MyTextBox;
using B = BotonEstandar;

namespace {

const QString kNombreLogico = QString::fromUtf8("Códigos de Importación/Exportación");

// The main query, the table name given to cl and the entity combo all take the qualified name from
// here, so they cannot drift apart.
QString Tabla() { return Func_NalvoOwner::CalificarConOwner(QStringLiteral("QMB_ORDENES_BANCARIAS_CONFIG")); }

}  // namespace

// Controls are created first and connected last, because the connections look up buttons and boxes
// that must already exist.
frmConfigCodExport::frmConfigCodExport(QWidget* padre) : VentanaABM(padre) {
  setObjectName(QStringLiteral("frmConfigCodExport"));
  setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);

  auto* botones = new QHBoxLayout;
  botones->setSpacing(2);
  // This local lambda hides the inherited boton() for the rest of the constructor, which is why
  // the connections below write this->boton.
  auto boton = [&](const char* nombre, const QString& texto) {
    return ArmadoVentana::CrearBoton(*this, botones, QString::fromLatin1(nombre), texto);
  };
  boton("CmdCerrar", QStringLiteral("Cerrar"));
  botones->addSpacing(8);
  boton("CmdPrimero", QStringLiteral("|<"));
  boton("CmdAnterior", QStringLiteral("<"));
  boton("CmdSiguiente", QStringLiteral(">"));
  boton("CmdUltimo", QStringLiteral(">|"));
  botones->addSpacing(8);
  boton("CmdBuscar", QStringLiteral("Buscar"));
  boton("CmdOrden", QStringLiteral("Orden"));
  boton("CmdConsultar", QStringLiteral("Consultar"));
  // Imprimir, Agregar and Borrar are created and then hidden, not left out: later methods call
  // setEnabled on them without testing for null.
  boton("CmdImprimir", QStringLiteral("Imprimir"))->hide();
  botones->addSpacing(8);
  boton("CmdAgregar", QStringLiteral("Agregar"))->hide();
  boton("CmdModificar", QStringLiteral("Modificar"));
  boton("CmdBorrar", QStringLiteral("Borrar"))->hide();
  botones->addStretch(1);
  boton("CmdGrabar", QStringLiteral("Grabar"));
  boton("CmdCancel", QStringLiteral("Cancelar"));

  TimerModif = new QTimer(this);
  TimerModif->setObjectName(QStringLiteral("TimerModif"));

  auto* datos = new QWidget(this);
  datos->setObjectName(QStringLiteral("rec_datos"));
  auto* rejilla = new QGridLayout(datos);
  Cbo0 = new QComboBox(datos);
  Cbo0->setObjectName(QStringLiteral("Cbo0"));
  ArmadoVentana::EtiquetarControl(rejilla, 0, QStringLiteral("Entidad:"), Cbo0, 0, 0, 2);
  // Box numbers start at 1 because position 0 belongs to the combo; CargarControlesLocal registers
  // the controls with the same numbers.
  auto caja = [&](int i, QWidget* padre) {
    return ArmadoVentana::CrearControl(Mtb, i, QStringLiteral("Mtb%1").arg(i), padre);
  };
  ArmadoVentana::EtiquetarControl(rejilla, 1, QString::fromUtf8("Descripción:"), caja(1, datos), 1, 0, 2);
  auto* marco = new QGroupBox(QString::fromUtf8("Códigos de Configuración de Impor/Expor"), datos);
  marco->setObjectName(QStringLiteral("Frame1"));
  auto* capaMarco = new QGridLayout(marco);
  const QString titulos[] = {QStringLiteral("Cabecera:"), QStringLiteral("Detalle:"), QStringLiteral("Pie:")};
  // Boxes 2 to 4 map to titles and rows 0 to 2: i = 2 gives "Cabecera:" in row 0 and i = 4 gives
  // "Pie:" in row 2. The disabled box in column 2 shows the description of the layout typed beside
  // it.
  for (int i = 2; i <= 4; ++i) {
    ArmadoVentana::EtiquetarControl(capaMarco, i, titulos[i - 2], caja(i, marco), i - 2, 0);
    Mtb[i]->setMaxLength(30);
    auto* desc = ArmadoVentana::CrearControl(MtbDesc, i, QStringLiteral("MtbDesc%1").arg(i), marco);
    desc->setEnabled(false);
    controles::pintarCaja(desc, QColor(0xE0, 0xE0, 0xE0), Qt::black);
    capaMarco->addWidget(desc, i - 2, 2);
  }
  capaMarco->setColumnStretch(2, 1);
  rejilla->addWidget(marco, 2, 0, 1, 3);
  ArmadoVentana::EtiquetarControl(rejilla, 5, QStringLiteral("Procedimiento:"), caja(5, datos), 3, 0, 2);
  Mtb[1]->setMaxLength(100);
  Mtb[5]->setMaxLength(60);
  rejilla->setColumnStretch(2, 1);

  auto* titulo = new QLabel(QStringLiteral("  CAMPOS"), this);
  titulo->setObjectName(QStringLiteral("lblGrilla"));
  auto* grilla = new QTableView(this);
  grilla->setObjectName(QStringLiteral("Grilla"));
  grilla->setMinimumHeight(180);

  auto* principal = new QVBoxLayout(this);
  principal->setContentsMargins(4, 4, 4, 4);
  principal->addLayout(botones);
  principal->addWidget(datos);
  principal->addWidget(titulo);
  principal->addWidget(grilla, 1);
  principal->addWidget(BarradeEstado());
  resize(720, 520);
  setKeyPreview(true);

  // Wraps the combo so that it can be registered with cl as an edit control like the text boxes;
  // CargarControlesLocal needs it to exist.
  cbo0_ = std::make_unique<controles::AdaptadorComboBox>(Cbo0);

  connect(this->boton(B::CmdCerrar), &QAbstractButton::clicked, this, [this] { close(); });
  // The lambda reads cl when a button is pressed, so it does not matter that cl may still be unset
  // while the constructor runs.
  ArmadoVentana::ConectarBotonesRegistro(*this, [this] { return cl; }, true);
  connect(this->boton(B::CmdModificar), &QAbstractButton::clicked, this, &frmConfigCodExport::CmdModificar_Click);
  connect(this->boton(B::CmdGrabar), &QAbstractButton::clicked, this, &frmConfigCodExport::CmdGrabar_Click);
  connect(this->boton(B::CmdCancel), &QAbstractButton::clicked, this, [this] {
    if (cl && cl->IsModificando()) CancelarDatosABMLocal(true);
  });
  connect(this->boton(B::CmdConsultar), &QAbstractButton::clicked, this, &frmConfigCodExport::CmdConsultar_Click);
  // Searching moves to another row, so it is ignored during an edit; the same holds for Orden
  // below. Both redraw afterwards because the layout descriptions do not come with the row.
  connect(this->boton(B::CmdBuscar), &QAbstractButton::clicked, this, [this] {
    if (!cl || cl->IsEditando() || !Grilla()) return;
    cl->pfControlBuscar = Grilla();
    cl->BuscarEnEstructuras();
    VisualizarDatosLocal();
  });
  connect(this->boton(B::CmdOrden), &QAbstractButton::clicked, this, [this] {
    if (!cl || cl->IsEditando()) return;
    cl->EjecutarBotonMenu(0);
    VisualizarDatosLocal();
  });
  for (int i = 1; i <= 5; ++i) {
    // The timer call is limited to an edit, but the description follows its layout box in any
    // state. Boxes 1 and 5 have no description, hence the range test.
    connect(Mtb[i], &MyTextBox::Change, this, [this, i] {
      if (cl && cl->IsModificando()) cl->ControlDeTimer();
      if (i >= 2 && i <= 4) DescripcionFormato(i);
    });
    ArmadoVentana::EnterPasaAlSiguiente(*this, Mtb[i]);
  }
  // The lookup acts on the last layout box that had the focus.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* actual) {
    // The ancestor test also counts focus on a child widget inside a box. Having this window as
    // context ends the connection when the window is destroyed, although the signal belongs to the
    // application.
    for (int i = 1; i <= 5; ++i)
      if (actual && (actual == Mtb[i] || Mtb[i]->isAncestorOf(actual))) {
        // Kept when the focus moves on to the Consultar button, so the click still knows its
        // target. Boxes 1 and 5 are recorded too, and CmdConsultar_Click turns them down.
        ControlConsulta = Mtb[i];
        if (auto* b = this->boton(B::CmdConsultar)) b->setEnabled(cl && cl->IsModificando());
      }
  });
}

// Defined here and not in the header, where AdaptadorComboBox is merely declared: unique_ptr needs
// the complete type to delete it.
frmConfigCodExport::~frmConfigCodExport() = default;

void frmConfigCodExport::SetVariablesABMLocal() {
  cl->Version = 2;
  cl->pfbFormMaestroDetalle = true;
  cl->pfbRefrescarDatosABM = false;
  cl->pfbHayGrilla = true;
  cl->pfGrillaPrincipal = Grilla();
  cl->pfsNomFisicoTabla = Tabla();
  cl->pfsNomLogicoTabla = kNombreLogico;
  cl->pfsQuery = QStringLiteral("      SELECT  * ") + QStringLiteral(" FROM ") + Tabla();
  // The grid count is one below the table count; st_carga, which has no title and width 0, stands
  // last in the field list.
  cl->pfiCantCamposGrilla = 5;
  cl->pfiCantCamposTabla = 6;
  cl->pfiCantControlesEditables = 6;
  // The order must match the campos array below and the positions in CargarControlesLocal.
  // Position 2, for example, is cod_cabecera in both lists and Mtb[2] on screen; moving a field in
  // one place alone would pair a box with the wrong column.
  cl->pfsCamposINSERT = QStringLiteral("codigo,descripcion,cod_cabecera,cod_detalle,cod_pie,st_carga");
  cl->ReDimArray(kArrayCampos, 6, false);
  cl->ReDimArray(kArrayTitulos, 6, false);
  cl->ReDimArray(kArrayAnchos, 6, false);
  const struct {
    const char* campo;
    const char* titulo;
    int ancho;
  } campos[] = {{"codigo", "Entidad", 0},      {"descripcion", "Descripción", 20}, {"cod_cabecera", "Cabecera", 12},
                {"cod_detalle", "Detalle", 12}, {"cod_pie", "Pie", 12},              {"st_carga", "", 0}};
  // Titles are read as UTF-8 because of the accent in "Descripción"; the field names are plain
  // ASCII.
  for (int i = 0; i < 6; ++i)
    cl->SetItemArrayCampoTabla(i, QString::fromLatin1(campos[i].campo), QString::fromUtf8(campos[i].titulo),
                               campos[i].ancho);
}

void frmConfigCodExport::CargarComboEntidades() {
  // Keeps the clearing and refilling from reaching the combo's listeners as if the clerk had
  // picked an entity; signals return when the method ends.
  QSignalBlocker silencio(Cbo0);
  Cbo0->clear();
  Func_NalvoGeneral::CargarComboDesdeTablaOQuery(
      *Cbo0, QString(), false, QStringLiteral(" SELECT codigo,descripcion FROM ") + Tabla() + QStringLiteral(" ORDER BY codigo"));
}

void frmConfigCodExport::PosCargarFormLocal() {
  CargarComboEntidades();
  cl->SetEstadoABM(kBuscando, false, true);
  // Done after the state change, so these five buttons start disabled whatever that change did to
  // them. Modificar is left out because VisualizarDatosLocal sets it from the number of rows.
  for (B b : {B::CmdImprimir, B::CmdBorrar, B::CmdGrabar, B::CmdCancel, B::CmdConsultar}) boton(b)->setEnabled(false);
}

void frmConfigCodExport::CargarControlesLocal() {
  struct Registro {
    controles::ControlEdicion* control;
    int clase;
    bool clave;
    int validacion;
  };
  // The code is the key and is registered for additions alone, so a modification cannot change it.
  // Of the three layout boxes, the header's is the one registered with validation, carried out by
  // DatoValidoLocal; detail and footer have none.
  const Registro registros[] = {
      {cbo0_.get(), kSoloAlta, true, kVentanaYAutomatica},     {Mtb[1], kSoloModificacion, false, kVentanaYAutomatica},
      {Mtb[2], kAltaYModificacion, false, kVentanaYAutomatica}, {Mtb[3], kSoloModificacion, false, kSinValidacion},
      {Mtb[4], kSoloModificacion, false, kSinValidacion},      {Mtb[5], kSoloModificacion, false, kSinValidacion},
  };
  // The loop index serves as field position and as control index, so the order of the rows above
  // matters.
  for (int i = 0; i < 6; ++i) {
    cl->AgregaControl(*registros[i].control, registros[i].clase, i, registros[i].clave, -1, i);
    cl->Controles->SetItemArrayValidacion(*registros[i].control, registros[i].validacion);
  }
  EstadoABMOriginal = 0;
  cl->DesHabControles(false, QColor(0xE0, 0xE0, 0xE0));
  VisualizarDatosLocal();
}

void frmConfigCodExport::VisualizarDatosLocal() {
  cl->VisualizarDatosViaControles();
  // Descriptions live in another table, so showing a row costs three more lookups. They come after
  // the boxes are filled, since the lookup uses the text in them.
  for (int i = 2; i <= 4; ++i) DescripcionFormato(i);
  const plataforma::Recordset* rs = cl->pfrecPrincipal();
  const bool hayFilas = rs && rs->RecordCount() > 0;
  // Touched only while searching, so a redraw during an edit cannot switch Modificar back on.
  if (cl->IsBuscando()) boton(B::CmdModificar)->setEnabled(hayFilas);
}

// A layout typed as "imp_ext" is looked up as "IMP_EXT". The result also serves as the existence
// test: DatoValidoLocal takes an empty description box as an unknown layout.
void frmConfigCodExport::DescripcionFormato(int indice) {
  // The layout's code as typed, compared in capitals.
  MtbDesc[indice]->setText(Func_NalvoSQL::ValorCampoTabla(
      QStringLiteral("DOV_IMPEXP_CAB"), QStringLiteral("descripcion"),
      QStringLiteral("codigo = UPPER(") + plataforma::literalTextoSiempre(Mtb[indice]->Text()) + u')'));
}

// Asking to enable is not enough: without rows, or before cl exists, the buttons and the grid stay
// disabled even when true is passed.
void frmConfigCodExport::HabilitarNavegacion(bool habilitar) {
  const plataforma::Recordset* rs = cl ? cl->pfrecPrincipal() : nullptr;
  const bool hayFilas = rs && rs->RecordCount() > 0;
  for (B b : {B::CmdPrimero, B::CmdAnterior, B::CmdSiguiente, B::CmdUltimo, B::CmdOrden, B::CmdBuscar})
    if (auto* w = boton(b)) w->setEnabled(habilitar && hayFilas);
  if (QTableView* g = Grilla()) g->setEnabled(habilitar && hayFilas);
}

void frmConfigCodExport::DesHabFormABMLocal(bool Habilitar) {
  // While a code is modified the grid and the record buttons stay still.
  HabilitarNavegacion(Habilitar);
  boton(B::CmdCerrar)->setEnabled(Habilitar);
  // Consultar is only switched off here. During an edit it is the focus handler of the constructor
  // that switches it on, once a box has the focus.
  if (Habilitar) boton(B::CmdConsultar)->setEnabled(false);
}

void frmConfigCodExport::CmdModificar_Click() {
  if (!cl || !cl->IsBuscando()) return;
  const plataforma::Recordset* rs = cl->pfrecPrincipal();
  if (!rs || rs->RecordCount() == 0) return;
  // A refusal leaves before any button or state changes, so the window remains in search mode.
  if (!cl->AccionModificar()) return;
  EstadoABMOriginal = 2;
  // Locks the entity so that the code shown remains that of the row being edited.
  Func_NalvoGeneral::HabilitarControl(*cbo0_, false);
  HabilitarNavegacion(false);
  for (B b : {B::CmdAgregar, B::CmdModificar, B::CmdBorrar, B::CmdCerrar, B::CmdImprimir}) boton(b)->setEnabled(false);
  boton(B::CmdGrabar)->setEnabled(true);
  boton(B::CmdCancel)->setEnabled(true);
  setWindowTitle(QString::fromUtf8("Modificación de ") + kNombreLogico);
  // Focus moves last, with the edit already under way, so the focus handler finds IsModificando
  // true and enables Consultar.
  Func_NalvoGeneral::DarFoco(Mtb[1]);
}

std::optional<bool> frmConfigCodExport::DatosValidosLocal() {
  return EstadoABMOriginal == 0 ? true : cl->ValidacionDeControles();
}

std::optional<bool> frmConfigCodExport::DatoValidoLocal(int Index) {
  // Runs no query of its own: it trusts the description that DescripcionFormato last wrote, so
  // that must be refreshed whenever the header code changes. An empty header code fails too if its
  // lookup finds nothing.
  if (Index != 2 || !MtbDesc[2]->Text().isEmpty()) return true;
  Func_NalvoErrores::MostrarMensajeError(QString::fromUtf8("Debe ingresar un código de importación existente."),
                                         QStringLiteral("Error"));
  return false;
}

void frmConfigCodExport::CmdGrabar_Click() {
  if (!cl || !cl->IsModificando()) return;
  // The update's outcome decides: a refused or lost update keeps the edit.
  if (!cl->AccionGrabar(&cl->sesion(), true)) return;
  // Reached after a successful update, so a refused one leaves no audit entry.
  cl->RegistrarModiEnAuditoria();
  EstadoABMOriginal = 0;
  // The combo and the grid both show descriptions that may just have changed, so both are
  // reloaded. The recordset is reopened before the grid and boxes are filled, or they would show
  // the old values.
  CargarComboEntidades();
  cl->AbrirRecordsetPrincipal();
  Func_NalvoABM::CargaGrillaConsulta(*cl);
  VisualizarDatosLocal();
  HabilitarNavegacion(true);
  boton(B::CmdCerrar)->setEnabled(true);
  boton(B::CmdGrabar)->setEnabled(false);
  boton(B::CmdCancel)->setEnabled(false);
  setWindowTitle(QString::fromUtf8("Actualización de ") + kNombreLogico);
}

std::optional<bool> frmConfigCodExport::CancelarDatosABMLocal(bool MostrarCartel) {
  // When the cancellation does not go through, false is returned with the edit, its buttons and
  // EstadoABMOriginal untouched.
  if (!cl->AccionCancelarEdicion(MostrarCartel, true, &cl->sesion())) return false;
  EstadoABMOriginal = 0;
  // Puts the record's values back in the boxes over whatever was typed.
  VisualizarDatosLocal();
  HabilitarNavegacion(true);
  boton(B::CmdCerrar)->setEnabled(true);
  boton(B::CmdGrabar)->setEnabled(false);
  boton(B::CmdCancel)->setEnabled(false);
  setWindowTitle(QString::fromUtf8("Actualización de ") + kNombreLogico);
  if (Cbo0->isEnabled()) Func_NalvoGeneral::DarFoco(Cbo0);
  return true;
}

void frmConfigCodExport::CmdConsultar_Click() {
  auto* caja = qobject_cast<MyTextBox*>(ControlConsulta);
  // With no box focused yet the cast gives null, which matches none of the three layout boxes, so
  // the click does nothing.
  if (!cl || !cl->IsModificando() || !(caja == Mtb[2] || caja == Mtb[3] || caja == Mtb[4])) return;
  // The entity decides which layouts are offered: EXTRACTO gets a fixed list of five codes, while
  // another entity, such as OB_BEC, gets those of type 'E'.
  const QString condicion = cbo0_->valor() == QLatin1String("EXTRACTO")
                                ? QStringLiteral(" CODIGO IN('IMP_EXT', 'IMP_EXT_TXT_V2','IMP_EXT_V2','IMP_EXT_BIPI',"
                                                 "'IMP_EXT_TABLA')")
                                : QStringLiteral(" TIPO = 'E'");
  QString descripcion;
  const QString codigo = IntercambioArchivos::SeleccionarCodigoImpExp(QStringLiteral("Quimbalda"), descripcion, condicion);
  // An empty answer keeps the code already in the box.
  if (!codigo.isEmpty()) caja->setText(codigo);
  Func_NalvoGeneral::DarFoco(caja);
}

void frmConfigCodExport::showEvent(QShowEvent* evento) {
  VentanaABM::showEvent(evento);
  frmResources::Instancia().GetInfoResources(*this);
  // A window can be shown more than once; the flag lets the first-time setup below run a single
  // time per load.
  if (!cl || !cl->pfbCargandoForm) return;
  cl->pfbCargandoForm = false;
  setWindowTitle(QString::fromUtf8("Actualización de ") + kNombreLogico);
  for (B b : {B::CmdAgregar, B::CmdBorrar, B::CmdImprimir}) boton(b)->setEnabled(false);
}
