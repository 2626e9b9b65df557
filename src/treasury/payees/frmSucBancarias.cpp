/*
 * Lists the branches of one bank in a grid, lets the user add, change, delete and print them, and
 * in lookup mode hands the chosen one back. FiltrarPorBanco is the centre: it turns the bank box
 * into the query's condition, reloads the grid and sets the buttons, and the handlers that end an
 * edit return to browsing through it. cl holds the recordset and the browse or edit state that the
 * handlers test before acting. In lookup mode codBanco must be set before the first show, and
 * cbSal and codSucu hold the result once the window hides.
 */
#include "treasury/payees/frmSucBancarias.h"

#include "controls/ComboTextBox.h"
#include "controls/MyTextBox.h"
#include "forms/ArmadoVentana.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoABM.h"
#include "forms/Func_NalvoBarraTeclas.h"
#include "forms/Func_NalvoCombos.h"
#include "forms/Func_NalvoGeneral.h"
#include "lookups/Func_NalvoInvocaciones.h"
#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "reports/Func_NalvoImpresion.h"
#include "startup/Func_NalvoGeneral.h"
#include "treasury/payees/CuentasPagadores.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using controles::ComboTextBox;
using controles::MyTextBox;
using B = BotonEstandar;
namespace G = Func_NalvoGeneral;

namespace {

// Titles and sizes of the grid's visible columns; the others are kept out of sight.
struct ColumnaSucursal {
  int columna;
  const char* titulo;
  int tamano;
};
// columna is the field's position in the main recordset and also the key of its control in Mtb or
// Ctb: 8 is the locality in both. A change in the order of the query's fields has to be followed
// here and in the control numbers.
constexpr ColumnaSucursal kColumnasSucursal[] = {
    {1, "Num. Sucursal", 8}, {2, "Nombre Sucursal", 10}, {3, "Calle", 13}, {8, "Localidad", 7}, {10, "Provincia", 7}};

}  // namespace

frmSucBancarias::frmSucBancarias(QWidget* padre) : VentanaABM(padre) {
  setObjectName(QStringLiteral("frmSucBancarias"));
  timerModif_ = new QTimer(this);
  timerModif_->setObjectName(QStringLiteral("TimerModif"));

  auto* barra = new QHBoxLayout;
  // This local name hides the member boton() for the rest of the constructor, which is why the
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
  boton("CmdOrden", QStringLiteral("Orden"));
  boton("CmdConsultar", QStringLiteral("Consultar"));
  boton("CmdImprimir", QStringLiteral("Imprimir"));
  boton("CmdHerramientas", QStringLiteral("Herramientas"));
  barra->addStretch(1);
  boton("CmdGrabar", QStringLiteral("Grabar"));
  boton("CmdCancel", QStringLiteral("Cancelar"));
  boton("CmdAceptar", QStringLiteral("Aceptar"));
  boton("CmdCancelar", QStringLiteral("Salir"));

  auto* cabecera = new QHBoxLayout;
  auto* lblBanco = new QLabel(QStringLiteral("Banco:"), this);
  lblBanco->setObjectName(QStringLiteral("lblLabels(0)"));
  Ctb[0] = new ComboTextBox(this);
  Ctb[0]->setObjectName(QStringLiteral("Ctb(0)"));
  lblBanco->setBuddy(Ctb[0]);
  cabecera->addWidget(lblBanco);
  cabecera->addWidget(Ctb[0], 1);

  auto* grilla = new QTableView(this);
  grilla->setObjectName(QStringLiteral("Grilla"));
  grilla->setMinimumHeight(180);

  auto* datos = new QGroupBox(this);
  datos->setObjectName(QStringLiteral("RecDatos"));
  auto* g = new QGridLayout(datos);
  // texto and codigo capture g by reference, so they place a control in whichever layout g points
  // to at the time of the call.
  auto texto = [&](int i, const QString& etiqueta, int fila, int columna, int ancho = 1) {
    MyTextBox* c = ArmadoVentana::CrearControl(Mtb, i, QStringLiteral("Mtb(%1)").arg(i), datos);
    ArmadoVentana::EtiquetarControl(g, i, etiqueta, c, fila, columna, ancho);
  };
  auto codigo = [&](int i, const QString& etiqueta, int fila) {
    ComboTextBox* c = ArmadoVentana::CrearControl(Ctb, i, QStringLiteral("Ctb(%1)").arg(i), datos);
    ArmadoVentana::EtiquetarControl(g, i, etiqueta, c, fila, 0, 5);
  };
  texto(1, QStringLiteral("Nro:"), 0, 0);
  texto(2, QStringLiteral("Nombre:"), 0, 2, 3);
  auto* domicilio = new QGroupBox(QStringLiteral("Domicilio Postal"), datos);
  domicilio->setObjectName(QStringLiteral("Frame1"));
  g->addWidget(domicilio, 1, 0, 1, 6);
  // From here on the two helpers fill the postal address frame instead of the outer group; rows
  // start again at 0.
  g = new QGridLayout(domicilio);
  texto(3, QStringLiteral("Calle:"), 0, 0, 5);
  texto(4, QStringLiteral("Nº:"), 1, 0);
  texto(5, QStringLiteral("Nº Ad"), 1, 2);
  texto(6, QStringLiteral("Piso:"), 2, 0);
  texto(7, QStringLiteral("Dpto:"), 2, 2);
  codigo(8, QStringLiteral("Localidad:"), 3);
  texto(9, QStringLiteral("Código Postal:"), 4, 0);
  codigo(10, QStringLiteral("Provincia:"), 5);
  texto(11, QStringLiteral("País:"), 6, 0, 5);

  auto* principal = new QVBoxLayout(this);
  principal->addLayout(barra);
  principal->addLayout(cabecera);
  principal->addWidget(grilla, 1);
  principal->addWidget(datos);
  principal->addWidget(BarradeEstado());
  resize(820, 620);

  connect(this->boton(B::CmdCerrar), &QAbstractButton::clicked, this, [this] { close(); });
  // cl is handed over as a function, so its value is read when that function is called and not
  // fixed while the window is being built.
  ArmadoVentana::ConectarBotonesRegistro(*this, [this] { return cl; }, true, [this] { MostrarPosicion(); });
  connect(this->boton(B::CmdAgregar), &QAbstractButton::clicked, this, [this] { CmdAgregar_Click(); });
  connect(this->boton(B::CmdModificar), &QAbstractButton::clicked, this, [this] { CmdModificar_Click(); });
  connect(this->boton(B::CmdBorrar), &QAbstractButton::clicked, this, [this] { CmdBorrar_Click(); });
  connect(this->boton(B::CmdGrabar), &QAbstractButton::clicked, this, [this] { CmdGrabar_Click(); });
  connect(this->boton(B::CmdCancel), &QAbstractButton::clicked, this, [this] { CmdCancel_Click(); });
  connect(this->boton(B::CmdAceptar), &QAbstractButton::clicked, this, [this] { CmdAceptar_Click(); });
  connect(this->boton(B::CmdCancelar), &QAbstractButton::clicked, this, [this] { CmdCancelar_Click(); });
  connect(this->boton(B::CmdConsultar), &QAbstractButton::clicked, this, [this] { CmdConsultar_Click(); });
  connect(this->boton(B::CmdImprimir), &QAbstractButton::clicked, this, [this] { CmdImprimir_Click(); });
  connect(this->boton(B::CmdBuscar), &QAbstractButton::clicked, this, [this] {
    if (!cl || !Grilla()) return;
    // The search works on the control named here, so the grid is set before the call. The fields
    // are redrawn afterwards because the current row may have moved.
    cl->pfControlBuscar = Grilla();
    cl->BuscarEnEstructuras();
    VisualizarDatosLocal();
  });
  connect(this->boton(B::CmdOrden), &QAbstractButton::clicked, this, [this] {
    if (!cl) return;
    cl->EjecutarBotonMenu(0);
    VisualizarDatosLocal();
  });
  connect(this->boton(B::CmdHerramientas), &QAbstractButton::clicked, this, [this] {
    if (cl) cl->EjecutarBotonMenu(1);
  });
  // In the lookup a double click on a branch accepts it; in the plain mode it does nothing.
  connect(grilla, &QTableView::doubleClicked, this, [this] {
    if (EsSeleccion() && cl && cl->IsBuscando()) CmdAceptar_Click();
  });

  // The bank: Enter or a pick from its list shows its branches; a key that
  // edits the code empties the list until the code is entered.
  connect(Ctb[0], &ComboTextBox::KeyPress, this, [this](int& tecla) {
    if (tecla != 13) return;
    // tecla is a reference: setting it to 0 tells the sender that Enter has been used up.
    tecla = 0;
    FiltrarPorBanco(true);
    // Must follow FiltrarPorBanco, which decides whether Agregar is enabled and puts the focus
    // back on the bank box.
    if (cl && BancoConocido() && botonUsable(B::CmdAgregar)) G::DarFoco(this->boton(B::CmdAgregar));
  });
  connect(Ctb[0], &ComboTextBox::Click, this, [this] { FiltrarPorBanco(true); });
  connect(Ctb[0], &ComboTextBox::KeyDown, this, [this](int& tecla, int shift) {
    if (timerModif_) timerModif_->stop();
    const bool edita = tecla != 13 && G::EsTeclaDeEdicionCodigo(tecla, QStringLiteral("0123456789"), shift);
    // Queued so that the list is emptied after the key event has finished, not in the middle of
    // it. During an edit the keys leave the list alone.
    if (edita && cl && cl->IsBuscando()) QMetaObject::invokeMethod(this, [this] { FiltrarPorBanco(false); },
                                                                     Qt::QueuedConnection);
  });
  // Enter in the other fields goes on to the next editable one; after the
  // last one the window asks whether to save. Typing keeps an edit alive.
  for (MyTextBox* c : Mtb) {
    ArmadoVentana::EnterPasaAlSiguiente(*this, c);
    connect(c, &MyTextBox::Change, this, [this] {
      if (cl) cl->ControlDeTimer();
    });
  }
  for (int i : {8, 10}) {
    connect(Ctb[i], &ComboTextBox::KeyPress, this, [this](int&) {
      if (timerModif_ && cl && cl->IsModificando()) cl->ControlDeTimer();
    });
    ArmadoVentana::EnterPasaAlSiguiente(*this, Ctb[i]);
  }
  for (ComboTextBox* c : Ctb) ConectarControlAConsultar(c);
  // The record buttons follow the list while it has the focus, not while a
  // code box has it.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* actual) {
    // The signal covers the whole application, so other windows and a lost focus are left out.
    if (!cl || !actual || actual->window() != this) return;
    if (actual == Grilla()) {
      setTextoPanel(1, QString());
      HabilitarNavegacion(true);
      return;
    }
    for (ComboTextBox* c : Ctb)
      if (c == actual || c->isAncestorOf(actual)) HabilitarNavegacion(false);
    // The registered control that has the focus, itself or through an inner widget, becomes the
    // current one for cl.
    if (cl->Controles)
      for (controles::ControlEdicion* c : cl->Controles->controles())
        if (c->widget() == actual || c->widget()->isAncestorOf(actual)) cl->SetControlEditableActual(*c);
  });
}

bool frmSucBancarias::EsSeleccion() const { return cl && cl->pfTipoClase == kFormABMSeleccion; }

// A code counts as known when it is not blank and the box also shows a text from its list. A code
// typed but not found therefore fails, and FiltrarPorBanco then lists nothing and keeps Agregar
// off.
bool frmSucBancarias::BancoConocido() const {
  return !Ctb[0]->Text().trimmed().isEmpty() && !Ctb[0]->TextCombo().isEmpty();
}

// Describes the grid to cl from the fields of the main recordset. Each field first gets no title
// and width 0, then the entries of kColumnasSucursal overwrite theirs. With 12 fields, column 8
// ends as "Localidad" with size 7 while column 9 stays at 0 and is hidden later. Without a
// recordset campos is 0 and neither loop touches rs.
void frmSucBancarias::SetVariablesABMLocal() {
  cl->pfbHayGrilla = true;
  cl->pfGrillaPrincipal = Grilla();
  const plataforma::Recordset* rs = cl->pfrecPrincipal();
  const int campos = rs ? rs->cantidadCampos() : 0;
  cl->pfiCantCamposGrilla = campos;
  cl->pfiCantCamposTabla = campos;
  for (int a : {kArrayTitulos, kArrayAnchos, kArrayCampos}) cl->ReDimArray(a, campos, false);
  for (int i = 0; i < campos; ++i) cl->SetItemArrayCampoTabla(i, rs->nombreCampo(i), QString(), 0);
  // The bound matters when the query returns fewer fields: with 9 of them, column 10 is skipped
  // instead of being written past the arrays.
  for (const ColumnaSucursal& c : kColumnasSucursal)
    if (c.columna < campos)
      cl->SetItemArrayCampoTabla(c.columna, rs->nombreCampo(c.columna), QString::fromUtf8(c.titulo), c.tamano);
}

void frmSucBancarias::PosCargarFormLocal() {
  // The value is 2 while browsing and 1 only during an add. CmdAgregar_Click sets 1, and saving,
  // cancelling or a failed start puts 2 back.
  cl->pfTipoBlanqueoControl = 2;
  boton(B::CmdImprimir)->setEnabled(false);
  CuentasPagadores::OcultarColumnasSinAncho(*cl);
}

// Registers the controls with cl under the same index they have in Mtb and Ctb, then sets their
// checks and loads the three code lists. A new field needs a row in this table and a control
// created under that index in the constructor.
void frmSucBancarias::CargarControlesLocal() {
  struct Registro {
    int indice;
    int clase;
    int validacion;
  };
  const Registro registros[] = {
      {0, kSoloEscritura, kSinValidacion}, {1, kSoloAlta, kValidacionAutomatica},
      {2, kAltaYModificacion, kValidacionAutomatica}, {3, kAltaYModificacion, kSinValidacion},
      {4, kAltaYModificacion, kSinValidacion}, {5, kAltaYModificacion, kSinValidacion},
      {6, kAltaYModificacion, kSinValidacion}, {7, kAltaYModificacion, kSinValidacion},
      {8, kAltaYModificacion, kValidacionAutomatica}, {9, kAltaYModificacion, kSinValidacion},
      {10, kAltaYModificacion, kValidacionAutomatica}, {11, kAltaYModificacion, kValidacionAutomatica}};
  for (const Registro& r : registros) {
    // contains is asked first because operator[] on a QMap inserts a null entry for a missing key.
    // Indexes 0, 8 and 10 are the ones that fall to Ctb.
    controles::ControlEdicion* c = Mtb.contains(r.indice) ? static_cast<controles::ControlEdicion*>(Mtb[r.indice])
                                                          : static_cast<controles::ControlEdicion*>(Ctb[r.indice]);
    // The flag r.indice <= 1 is true for the bank and the branch number and false for 2 to 11.
    cl->AgregaControl(*c, r.clase, r.indice, r.indice <= 1, -1, r.indice);
  }
  cl->GetCamposINSERT();
  // A second pass, because the check is assigned to a control that must already be registered.
  for (const Registro& r : registros) {
    controles::ControlEdicion* c = Mtb.contains(r.indice) ? static_cast<controles::ControlEdicion*>(Mtb[r.indice])
                                                          : static_cast<controles::ControlEdicion*>(Ctb[r.indice]);
    cl->Controles->SetItemArrayValidacion(*c, r.validacion);
  }
  // The locality: 169 when empty, 190 when its code names none.
  cl->Controles->SetItemArray(4, *Ctb[8], true);
  cl->Controles->SetItemArray(6, *Ctb[8], 190);
  // Street names and branch names may carry quotes; they reach SQL escaped.
  for (MyTextBox* t : Mtb)
    if (!t->KeysValidos().isEmpty() && !t->KeysValidos().contains(u'\'') &&
        t->KeysValidos() != QLatin1String("0123456789"))
      t->setKeysValidos(t->KeysValidos() + QStringLiteral("'\""));
  // BancoConocido depends on this list, so it has to be loaded before the first bank is filtered.
  G::CargarComboDesdeTablaOQuery(*Ctb[0], QStringLiteral("ENT_BANCARIAS"), false);
  G::CargarComboDesdeTablaOQuery(*Ctb[8], QStringLiteral("LOCALIDADES"), false);
  G::CargarComboDesdeTablaOQuery(*Ctb[10], QStringLiteral("PROVINCIAS"), false);
}

// Copies the current row into the fields through cl and then updates the position panel. Call it
// after anything that moves the current row.
void frmSucBancarias::VisualizarDatosLocal() {
  if (!cl) return;
  cl->VisualizarDatosViaControles();
  MostrarPosicion();
}

void frmSucBancarias::DesHabFormABMLocal(bool Habilitar) {
  if (Habilitar) Func_NalvoABM::HabilitarBotonesABM(*cl);
  else Func_NalvoABM::DeshabilitarBotonesABM(*cl);
}

std::optional<bool> frmSucBancarias::DatosValidosLocal() { return cl->ValidacionDeControles(); }

// The block under pfbCargandoForm runs on the first show only; later shows just repaint the grid
// and the position.
void frmSucBancarias::showEvent(QShowEvent* evento) {
  VentanaABM::showEvent(evento);
  if (!cl) return;
  if (cl->pfbCargandoForm) {
    // Cleared at the start, so that closing the window by any way other than accepting leaves an
    // empty result.
    setProperty("cbSal", QString());
    setProperty("codSucu", QString());
    MostrarPosicion();
    if (QTableView* g = Grilla()) G::AjustarAnchoGrilla(this, *g, true, true, 250);
    cl->SetEstadoABM(kBuscando, false, true);
    HabilitarSeleccionBanco();
    // HabilitarSeleccionBanco has just enabled it, but no bank is chosen yet; FiltrarPorBanco
    // below enables it again if codBanco names a known one.
    boton(B::CmdAgregar)->setEnabled(false);
    const bool seleccion = EsSeleccion();
    if (!seleccion)
      for (B b : {B::CmdAceptar, B::CmdCancelar}) boton(b)->setVisible(false);
    Ctb[0]->setText(seleccion ? property("codBanco").toString() : QString());
    // The plain mode passes false and starts with an empty list; the lookup lists the bank it was
    // handed.
    FiltrarPorBanco(seleccion);
    // Cleared last: while it is set, FiltrarPorBanco does not move the focus.
    cl->pfbCargandoForm = false;
  }
  Func_NalvoABM::PintarGrilla(*cl);
  MostrarPosicion();
}

void frmSucBancarias::HabilitarSeleccionBanco() {
  boton(B::CmdAgregar)->setEnabled(true);
  boton(B::CmdGrabar)->setEnabled(false);
  boton(B::CmdCancel)->setEnabled(false);
  // Disables the registered controls first; the bank box is one of them, so it is enabled again
  // afterwards.
  cl->DesHabControles(false);
  G::HabilitarControl(*Ctb[0], true);
  G::DarFoco(Ctb[0]);
}

// Needs both hayBanco and a known code to list anything. With the box at " 011 " and that code in
// the list, the condition compares Cod_Banco with the trimmed 011; with an unknown code, or
// hayBanco false, it becomes Cod_Banco IS NULL. The buttons set at the end follow from the same
// two facts, known bank and rows found, so callers need not set them.
void frmSucBancarias::FiltrarPorBanco(bool hayBanco) {
  if (!cl) return;
  const bool conocido = BancoConocido();
  // An unknown code or no bank lists nothing.
  cl->pfsCondWhere = hayBanco && conocido
                         ? QStringLiteral("Cod_Banco = ") + plataforma::literalTextoSiempre(Ctb[0]->Text().trimmed())
                         : QStringLiteral("Cod_Banco IS NULL");
  cl->ArmarConsulta(true, true);
  CuentasPagadores::OcultarColumnasSinAncho(*cl);
  // Read after ArmarConsulta, since the query just built decides which rows are there.
  const plataforma::Recordset* rs = cl->pfrecPrincipal();
  const bool hayFilas = rs && rs->RecordCount() > 0;
  if (!hayFilas) {
    // The previous bank's rows are not left on the screen.
    cl->pfsQuery = QString(cl->pfsQueryAux).replace(QLatin1Char('@'), cl->pfsCondWhere);
    cl->AbrirRecordsetPrincipal();
    Func_NalvoABM::CargaGrillaConsulta(*cl);
    CuentasPagadores::OcultarColumnasSinAncho(*cl);
    VisualizarDatosLocal();
  }
  // Adding needs only a known bank, even one without branches; modifying, deleting, accepting and
  // printing need a row.
  boton(B::CmdAgregar)->setEnabled(hayBanco && conocido);
  boton(B::CmdConsultar)->setEnabled(true);
  for (B b : {B::CmdModificar, B::CmdBorrar}) boton(b)->setEnabled(hayFilas);
  // Undoes BotonesDeEdicion once the lookup is back to browsing.
  if (EsSeleccion()) G::MostrarBotonesGrabar(*cl, false);
  boton(B::CmdAceptar)->setEnabled(hayFilas);
  // Leaving the lookup without a choice is always possible.
  boton(B::CmdCancelar)->setEnabled(true);
  boton(B::CmdImprimir)->setEnabled(hayFilas);
  G::HabilitarControl(*Ctb[0], true);
  if (!cl->pfbCargandoForm) G::DarFoco(Ctb[0]);
  MostrarPosicion();
}

// The buttons come on only when asked for, with rows present and no edit open: giving the grid the
// focus during an edit still leaves them off. Without a recordset they keep their state.
void frmSucBancarias::HabilitarNavegacion(bool habilitar) {
  const plataforma::Recordset* rs = cl ? cl->pfrecPrincipal() : nullptr;
  if (!rs) return;
  const bool hay = habilitar && rs->RecordCount() > 0 && cl->IsBuscando();
  for (B b : {B::CmdPrimero, B::CmdAnterior, B::CmdSiguiente, B::CmdUltimo, B::CmdOrden, B::CmdBuscar})
    boton(b)->setEnabled(hay);
}

void frmSucBancarias::MostrarPosicion() {
  const plataforma::Recordset* rs = cl ? cl->pfrecPrincipal() : nullptr;
  // On the third of twelve rows the panel shows "3 de 12"; with no rows it is blank.
  setTextoPanel(2, rs && rs->RecordCount() > 0 ? QString::number(rs->AbsolutePosition()) + QStringLiteral(" de ") +
                                                      QString::number(rs->RecordCount())
                                                : QString());
}

void frmSucBancarias::BotonesDeEdicion() {
  if (EsSeleccion()) G::MostrarBotonesGrabar(*cl, true);
}

// Refused during an edit or without a known bank, since the new branch belongs to the bank in the
// box.
void frmSucBancarias::CmdAgregar_Click() {
  if (!cl || !cl->IsBuscando() || !BancoConocido()) return;
  BotonesDeEdicion();
  // Set before AccionAgregar so that it is in force while the add starts. If the add does not
  // start, the value goes back to 2 and FiltrarPorBanco restores the browse buttons.
  cl->pfTipoBlanqueoControl = 1;
  if (!cl->AccionAgregar()) {
    cl->pfTipoBlanqueoControl = 2;
    FiltrarPorBanco(true);
  }
}

void frmSucBancarias::CmdModificar_Click() {
  const plataforma::Recordset* rs = cl ? cl->pfrecPrincipal() : nullptr;
  if (!cl || !cl->IsBuscando() || !rs || rs->RecordCount() == 0) return;
  BotonesDeEdicion();
  // An edit that could not start returns to the list, which also brings back the lookup's own
  // buttons.
  if (!cl->AccionModificar()) FiltrarPorBanco(true);
}

void frmSucBancarias::CmdGrabar_Click() {
  if (!cl || !cl->IsEditando()) return;
  // Read before saving, because the save can end the edit state that tells an add from a
  // modification, and the audit entry depends on it.
  const bool agregando = cl->IsAgregando();
  // On failure nothing is audited or reloaded, and the handler leaves the edit as AccionGrabar
  // left it.
  if (!cl->AccionGrabar(&cl->sesion(), true)) return;
  if (agregando) cl->RegistrarAltaEnAuditoria();
  else cl->RegistrarModiEnAuditoria();
  cl->pfTipoBlanqueoControl = 2;
  FiltrarPorBanco(true);
}

void frmSucBancarias::CmdBorrar_Click() {
  const plataforma::Recordset* rs = cl ? cl->pfrecPrincipal() : nullptr;
  if (!cl || !cl->IsBuscando() || !rs || rs->RecordCount() == 0) return;
  cl->pfTipoBlanqueoControl = 2;
  // The list is reloaded only after a deletion that went through; otherwise the grid stays as it
  // was.
  if (cl->AccionBorrar(&cl->sesion(), true, true)) FiltrarPorBanco(true);
}

// Returns false when there is no cl or the cancellation was not carried out, and then changes
// nothing here. Returns true once the window is back to browsing the bank's branches.
std::optional<bool> frmSucBancarias::CancelarDatosABMLocal(bool MostrarCartel) {
  if (!cl) return false;
  if (!cl->AccionCancelarEdicion(MostrarCartel, true, &cl->sesion())) return false;
  cl->pfTipoBlanqueoControl = 2;
  G::HabilitarControl(*Ctb[0], true);
  FiltrarPorBanco(true);
  return true;
}

void frmSucBancarias::CmdCancel_Click() {
  if (cl && cl->IsEditando()) CancelarDatosABMLocal(true);
}

// Takes the bank from its box and the branch from field 1, so the fields must be showing the
// grid's current row. The window is hidden, not closed, and both values stay readable as
// properties.
void frmSucBancarias::CmdAceptar_Click() {
  const plataforma::Recordset* rs = cl ? cl->pfrecPrincipal() : nullptr;
  if (!cl || !cl->IsBuscando() || !rs || rs->RecordCount() == 0) return;
  setProperty("cbSal", Ctb[0]->Text().trimmed());
  setProperty("codSucu", Mtb[1]->Text().trimmed());
  cl->pfEstadoAceptarCancelar = 0;
  hide();
}

void frmSucBancarias::CmdCancelar_Click() {
  setProperty("cbSal", QString());
  setProperty("codSucu", QString());
  // 1 marks leaving without a choice; CmdAceptar_Click writes 0.
  if (cl) cl->pfEstadoAceptarCancelar = 1;
  hide();
}

// Opens the code list that belongs to the control recorded in pfControlConsultar; with none
// recorded, or one that is not a code box of this window, nothing happens.
void frmSucBancarias::CmdConsultar_Click() {
  QWidget* control = cl ? cl->pfControlConsultar.data() : nullptr;
  if (!control) return;
  // The code lists are only read here: a code list that saved would end the
  // edit open in this window.
  if (control == Ctb[0]) {
    Func_NalvoInvocaciones::SeleccionarParametrica(QStringLiteral("Entidades Bancarias"), QStringLiteral("ENT_BANCARIAS"),
                                                   QStringLiteral("ENT_BANCARIAS"), *Ctb[0], nullptr, true);
    G::DarFoco(Ctb[0]);
    // Only the bank decides which branches are listed, so only this choice reloads the grid.
    FiltrarPorBanco(true);
  } else if (control == Ctb[8]) {
    Func_NalvoInvocaciones::SeleccionarParametrica(QStringLiteral("Localidades"), QStringLiteral("LOCALIDADES"),
                                                   QStringLiteral("LOCALIDADES"), *Ctb[8], nullptr, true);
    G::DarFoco(Ctb[8]);
  } else if (control == Ctb[10]) {
    Func_NalvoInvocaciones::SeleccionarParametrica(QStringLiteral("Provincias"), QStringLiteral("PROVINCIAS"),
                                                   QStringLiteral("PROVINCIAS"), *Ctb[10], nullptr, true);
    G::DarFoco(Ctb[10]);
  }
}

void frmSucBancarias::CmdImprimir_Click() {
  using namespace Func_NalvoImpresion;
  const plataforma::Recordset* rs = cl ? cl->pfrecPrincipal() : nullptr;
  // The bank is checked as well as the rows because the report selects by the code in the box.
  if (!cl || !rs || rs->RecordCount() == 0 || !BancoConocido()) return;
  const QDate hoy = G::FechaServidor(false).date();
  RPT_Inicializar(true);
  RPT_AgregarFormula(QStringLiteral("Ejercicio = ") + QString::number(hoy.year()));
  // The day and month are padded to two digits: the 5th of March is written as 05/03 followed by
  // the four-digit year.
  RPT_AgregarFormula(QStringLiteral("Fecha='") + hoy.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("'"));
  RPT_SetCopias(1);
  // Limits the report to the bank in the box; the grid's current row plays no part in the
  // selection.
  RPT_SetFormulaSeleccion(QStringLiteral("{eb.codigo} = ") + plataforma::literalTextoSiempre(Ctb[0]->Text().trimmed()));
  RPT_ImprimirReporte(this, cl, QStringLiteral("Impresión de ") + cl->pfsNomLogicoTabla,
                      QStringLiteral("QMB_Suc_Bancarias.rpt"), nullptr, 1, 0);
}
