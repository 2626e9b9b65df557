/*
 * Runs the window of the revenue items of one budget year: a tree of items, the selected item's
 * names, codes and amounts, and the actions to add, modify, delete, search, print or choose one.
 * Arbol_NodeClick keeps the tree node, the row of the controller's main recordset and the boxes in
 * step. CampoActual and CodigoActual read that row and not the boxes, so during an add they still
 * describe the parent. An edit sets the controller's state first, then opens the boxes; saving
 * validates, writes in one transaction on cl->sesion(), returns to kBuscando and rebuilds the
 * tree. Deleting runs as one transaction too, under row locks.
 */
#include "treasury/masterdata/frmRecursos.h"

#include "controls/ItemCombo.h"
#include "controls/MyTextBox.h"
#include "controls/frmBuscar_EnArbol.h"
#include "controls/frmBuscar_EnGrilla.h"
#include "controls/numberBox.h"
#include "forms/ArmadoVentana.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoABM.h"
#include "forms/Func_NalvoCombos.h"
#include "forms/Func_NalvoGeneral.h"
#include "forms/FyG_NalvoTimer.h"
#include "forms/RegistroVentanas.h"
#include "forms/frmResources.h"
#include "lookups/CargaArbol.h"
#include "lookups/Func_NalvoCalend.h"
#include "lookups/Func_NalvoInvocaciones.h"
#include "platform/Conexion.h"
#include "platform/Decimal.h"
#include "platform/Interaccion.h"
#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "reports/Func_NalvoImpresion.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/Func_NalvoSQL.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "treasury/common/Bloqueos.h"
#include "treasury/masterdata/ReglasRecursos.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

using controles::MyTextBox;
using controles::numberBox;
using B = BotonEstandar;

namespace {

// Numbers given to MostrarMensaje. Both amount checks of the delete share kRecMensajeConImportes,
// and kRecMensajeCambiado is shown when the row no longer holds the values this window read.
constexpr int kRecMensajeCancelaAlta = 9;
constexpr int kRecMensajeCancelaModificacion = 10;
constexpr int kRecMensajeSinAbreviada = 12;
constexpr int kRecMensajeSinDenominacion = 13;
constexpr int kRecMensajeOrigen = 25;
constexpr int kRecMensajeCaracter = 26;
constexpr int kRecMensajeTotalizadora = 35;
constexpr int kRecMensajeConcepto = 43;
constexpr int kRecMensajeSubconcepto = 44;
constexpr int kRecMensajeConImportes = 230;
constexpr int kRecMensajeSinDatos = 249;
constexpr int kRecMensajeCambiado = 417;

const QString kRecStatus = QStringLiteral("Seleccione un Recurso");
const QColor kRecGris(0xE0, 0xE0, 0xE0);
const QColor kRecBlanco(0xFF, 0xFF, 0xFF);

// Table names go through here so that the SQL built below carries the owner prefix.
QString QRec(const char* tabla) { return Func_NalvoOwner::CalificarConOwner(QString::fromLatin1(tabla)); }

// The key of an item of `anio` by its seven-character code.
QString ClaveItemRec(const QString& anio, const QString& codigo) {
  // The code is cut by position: "1210203" gives tipo 12, clase 1, concepto 02 and subconcepto 03.
  // A shorter code would leave some of the pieces empty, so callers must pass the full seven
  // characters.
  return QStringLiteral("anio_presup = %1 AND tipo = %2 AND clase = %3 AND concepto = %4 AND subconcepto = %5")
      .arg(plataforma::literalNumeroTexto(anio), plataforma::literalNumeroTexto(codigo.mid(0, 2)),
           plataforma::literalNumeroTexto(codigo.mid(2, 1)), plataforma::literalNumeroTexto(codigo.mid(3, 2)),
           plataforma::literalNumeroTexto(codigo.mid(5, 2)));
}

// Amount boxes are for display and start disabled. Negatives are allowed because a modification
// can lower the calculated amount.
numberBox* CajaImporteRec(QWidget* padre, const char* nombre) {
  auto* n = new numberBox(padre);
  n->setObjectName(QString::fromLatin1(nombre));
  n->setDecimales(2);
  n->setSeparadorMiles(QStringLiteral(","));
  n->setPermiteNegativos(true);
  n->setValorMax(plataforma::Decimal::desdeTextoOCero(QStringLiteral("999999999.99")));
  n->setEnabled(false);
  controles::pintarCaja(n, kRecGris, Qt::black);
  return n;
}

// Code boxes take whole numbers. Whether they can be edited is left to EditableRec, which the
// constructor calls once the boxes exist.
numberBox* CajaCodigoRec(QWidget* padre, const char* nombre) {
  auto* n = new numberBox(padre);
  n->setObjectName(QString::fromLatin1(nombre));
  n->setDecimales(0);
  n->setValorMax(plataforma::Decimal::desdeTextoOCero(QStringLiteral("999999999")));
  return n;
}

// Enabling and colour change together here, so a white box is one the user can type in. The code
// box during an add is the exception: it is painted white but stays disabled.
void EditableRec(QWidget* w, bool si) {
  w->setEnabled(si);
  controles::pintarCaja(w, si ? kRecBlanco : kRecGris, Qt::black);
}

}  // namespace

// Builds the controls and wires their signals. The controller `cl` is not set up here, which is
// why the handlers test it before use.
frmRecursos::frmRecursos(QWidget* padre) : VentanaABM(padre) {
  setObjectName(QStringLiteral("frmRecursos"));
  setWindowTitle(QStringLiteral("Recursos por Rubro"));
  setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);

  auto* Picture1 = ArmadoVentana::BarraDeArbol(*this, true);

  // Counts idle time while a row is being modified. It is stopped around saving and cancelling,
  // and started again if the edit goes on.
  TimerModif = new QTimer(this);
  TimerModif->setObjectName(QStringLiteral("TimerModif"));

  // A double click means "choose" here, so the tree's own expansion is turned off and the
  // double-click handler expands the node itself when the window stays open. The event filter
  // gives Enter the same meaning.
  arbol_ = new QTreeWidget(this);
  arbol_->setObjectName(QStringLiteral("Arbol"));
  arbol_->setHeaderHidden(true);
  arbol_->setExpandsOnDoubleClick(false);
  arbol_->installEventFilter(this);

  auto* rec = new QGroupBox(this);
  rec->setObjectName(QStringLiteral("rec_datos"));
  rec_datos_ = rec;
  auto* campos = new QGridLayout(rec);
  auto etiqueta = [&](const QString& texto, QWidget* buddy, int fila, int columna) {
    auto* l = new QLabel(texto, rec);
    l->setBuddy(buddy);
    campos->addWidget(l, fila, columna);
  };
  for (int i = 0; i < 4; ++i) {
    auto* caja = new MyTextBox(rec);
    caja->setObjectName(QStringLiteral("Textfields%1").arg(i));
    Textfields << caja;
  }
  // Index 0 holds the seven-character code, 1 the short name, 2 the full name and 3 the budget
  // year. The year box stays hidden, yet the add, the block check, the formulario2 lookup and the
  // report take the year from it. The limits of the names match the widths declared in
  // SetVariablesABMLocal.
  Textfields[0]->setMaxLength(7);
  Textfields[1]->setMaxLength(25);
  Textfields[2]->setMaxLength(100);
  Textfields[3]->setMaxLength(4);
  Textfields[3]->hide();
  // A name may carry an apostrophe: it travels as a bound value.
  for (int i : {1, 2}) Textfields[i]->setKeysValidos(MyTextBox::kKeysValidosDefecto + QLatin1Char('\''));
  // Two small boxes for the last two parts of the code. They stay hidden until an add shows the
  // one that belongs to the new item's level.
  concepto = new MyTextBox(rec);
  concepto->setObjectName(QStringLiteral("concepto"));
  subconcepto = new MyTextBox(rec);
  subconcepto->setObjectName(QStringLiteral("subconcepto"));
  for (MyTextBox* c : {concepto, subconcepto}) {
    c->setMaxLength(2);
    c->setKeysValidos(QStringLiteral("0123456789"));
    c->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000")));
    c->hide();
    c->setEnabled(false);
  }
  ComboPresu = new QComboBox(rec);
  ComboPresu->setObjectName(QStringLiteral("ComboPresu"));

  auto* codigo = new QHBoxLayout;
  codigo->addWidget(Textfields[0]);
  codigo->addWidget(concepto);
  codigo->addWidget(subconcepto);
  codigo->addStretch(1);
  etiqueta(QStringLiteral("Rubro:"), Textfields[0], 0, 0);
  campos->addLayout(codigo, 0, 1);
  etiqueta(QStringLiteral("Presupuesto:"), ComboPresu, 0, 2);
  campos->addWidget(ComboPresu, 0, 3);
  etiqueta(QStringLiteral("Denominación:"), Textfields[1], 1, 0);
  campos->addWidget(Textfields[1], 1, 1, 1, 3);
  etiqueta(QStringLiteral("Detalle:"), Textfields[2], 2, 0);
  campos->addWidget(Textfields[2], 2, 1, 1, 3);

  numCodi_Ori = CajaCodigoRec(rec, "numCodi_Ori");
  txtRec_origen = new MyTextBox(rec);
  txtRec_origen->setObjectName(QStringLiteral("txtRec_origen"));
  numCarac_Eco = CajaCodigoRec(rec, "numCarac_Eco");
  txtReCaEco = new MyTextBox(rec);
  txtReCaEco->setObjectName(QStringLiteral("txtReCaEco"));
  etiqueta(QStringLiteral("Código por su origen y procedencia:"), numCodi_Ori, 3, 0);
  campos->addWidget(numCodi_Ori, 3, 1);
  campos->addWidget(txtRec_origen, 3, 2, 1, 2);
  etiqueta(QStringLiteral("Código por su carácter económico:"), numCarac_Eco, 4, 0);
  campos->addWidget(numCarac_Eco, 4, 1);
  campos->addWidget(txtReCaEco, 4, 2, 1, 2);

  numCalculado = CajaImporteRec(rec, "numCalculado");
  numModificado = CajaImporteRec(rec, "numModificado");
  numVigente = CajaImporteRec(rec, "numVigente");
  numDevengado = CajaImporteRec(rec, "numDevengado");
  numPercibido = CajaImporteRec(rec, "numPercibido");
  etiqueta(QStringLiteral("Cálculo de Recursos:"), numCalculado, 5, 0);
  campos->addWidget(numCalculado, 5, 1);
  etiqueta(QStringLiteral("Devengado:"), numDevengado, 5, 2);
  campos->addWidget(numDevengado, 5, 3);
  etiqueta(QStringLiteral("Modificaciones:"), numModificado, 6, 0);
  campos->addWidget(numModificado, 6, 1);
  etiqueta(QStringLiteral("Percibido:"), numPercibido, 6, 2);
  campos->addWidget(numPercibido, 6, 3);
  etiqueta(QStringLiteral("Recurso Vigente:"), numVigente, 7, 0);
  campos->addWidget(numVigente, 7, 1);
  campos->setColumnStretch(1, 1);
  campos->setColumnStretch(3, 1);
  // Everything starts closed. No method here opens txtRec_origen or txtReCaEco: their text is
  // looked up from the code beside them, and validation relies on that.
  for (QWidget* w : {static_cast<QWidget*>(Textfields[0]), static_cast<QWidget*>(Textfields[1]),
                     static_cast<QWidget*>(Textfields[2]), static_cast<QWidget*>(Textfields[3]),
                     static_cast<QWidget*>(numCodi_Ori), static_cast<QWidget*>(numCarac_Eco),
                     static_cast<QWidget*>(txtRec_origen), static_cast<QWidget*>(txtReCaEco)})
    EditableRec(w, false);

  auto* principal = new QVBoxLayout(this);
  principal->setContentsMargins(2, 2, 2, 2);
  principal->addLayout(Picture1);
  principal->addWidget(arbol_, 1);
  principal->addWidget(rec);
  principal->addWidget(BarradeEstado());
  resize(760, 600);
  setKeyPreview(true);

  // Buttons whose click maps directly to a method. Close, Cancelar and the tools button need other
  // actions and are connected after the loop.
  const std::pair<B, void (frmRecursos::*)()> procedimientos[] = {
      {B::CmdAgregar, &frmRecursos::CmdAgregar_Click},     {B::CmdModificar, &frmRecursos::CmdModificar_Click},
      {B::CmdBorrar, &frmRecursos::CmdBorrar_Click},       {B::CmdGrabar, &frmRecursos::CmdGrabar_Click},
      {B::CmdCancel, &frmRecursos::CmdCancel_Click},       {B::CmdBuscar, &frmRecursos::CmdBuscar_Click},
      {B::CmdArbol, &frmRecursos::CmdArbol_Click},         {B::CmdImprimir, &frmRecursos::CmdImprimir_Click},
      {B::CmdConsultar, &frmRecursos::CmdConsultar_Click}, {B::CmdAceptar, &frmRecursos::CmdAceptar_Click}};
  // `proc` is copied into the lambda because the loop's reference no longer exists when the button
  // is clicked.
  for (const auto& [b, proc] : procedimientos)
    connect(boton(b), &QAbstractButton::clicked, this, [this, proc = proc] { (this->*proc)(); });
  // close() passes through closeEvent, which can refuse it during an edit.
  connect(boton(B::CmdCerrar), &QAbstractButton::clicked, this, [this] { close(); });
  // Leaving without a choice hides the window and does not touch pfEstadoAceptarCancelar, which
  // CmdAceptar_Click sets.
  connect(boton(B::CmdCancelar), &QAbstractButton::clicked, this, [this] { hide(); });
  connect(boton(B::CmdHerramientas), &QAbstractButton::clicked, this, [this] {
    if (cl) cl->EjecutarBotonMenu(1, QString(), QString());
  });
  // The four moves walk the tree, and the row follows the node.
  Func_NalvoJurisdicciones::ConectarBotonesArbol(*this);
  connect(arbol_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* nodo) { Arbol_NodeClick(nodo); });
  // Covers moves made with the keyboard or by code. While the tree is being filled its updates are
  // off, and during an edit it is disabled; in both cases the row must stay where it is, so the
  // change is ignored. A mouse click on another node can arrive through this signal and
  // itemClicked alike, and the second call lands on the same row.
  connect(arbol_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* nodo) {
    if (nodo && arbol_->updatesEnabled() && arbol_->isEnabled()) Arbol_NodeClick(nodo);
  });
  // Choosing a detail item hides the window. On a summary item CmdAceptar_Click shows a message
  // and the window stays open, so the node is expanded instead.
  connect(arbol_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* nodo) {
    if (!botonUsable(B::CmdAceptar)) return;
    CmdAceptar_Click();
    if (isVisible() && nodo) nodo->setExpanded(true);
  });
  connect(ComboPresu, &QComboBox::currentIndexChanged, this, [this] { ComboPresu_Click(); });
  ComboPresu->installEventFilter(this);

  // The overlay boxes: digits and Backspace; two digits rewrite the code.
  for (MyTextBox* c : {concepto, subconcepto}) {
    // Enter is key 13. It is zeroed through the reference once handled, and the focus moves to the
    // short name.
    connect(c, &MyTextBox::KeyPress, this, [this](int& tecla) {
      if (tecla == 13) {
        tecla = 0;
        Func_NalvoGeneral::DarFoco(Textfields[1]);
      }
    });
    connect(c, &MyTextBox::Change, this, [this] { ActualizarCodigoDesdeCaja(); });
  }
  connect(Textfields[1], &MyTextBox::KeyPress, this, [this](int& tecla) {
    if (tecla != 13) return;
    tecla = 0;
    Func_NalvoGeneral::DarFoco(Textfields[2]);
  });
  connect(Textfields[2], &MyTextBox::KeyPress, this, [this](int& tecla) {
    if (tecla != 13) return;
    tecla = 0;
    // Enter on an empty full name copies the short name into it, so the user need not type the
    // same text twice. The focus goes on to the origin code when that box is open, which is not so
    // for every item.
    if (Textfields[2]->Text().isEmpty()) Textfields[2]->setText(Textfields[1]->Text());
    if (numCodi_Ori->isEnabled()) Func_NalvoGeneral::DarFoco(numCodi_Ori);
  });
  for (MyTextBox* t : {Textfields[1], Textfields[2]})
    connect(t, &MyTextBox::Change, this, [this] {
      if (cl && cl->IsModificando()) cl->ControlDeTimer();
    });
  // The name follows the code at each change. A code that is unknown or belongs to a summary row
  // gives an empty name, and ValidarDatosRecurso reads that empty name as an invalid code.
  connect(numCodi_Ori, &numberBox::Change, this, [this] {
    if (cl && cl->IsModificando()) cl->ControlDeTimer();
    txtRec_origen->setText(DenominacionOrigen(numCodi_Ori->Text()));
  });
  connect(numCarac_Eco, &numberBox::Change, this, [this] {
    if (cl && cl->IsModificando()) cl->ControlDeTimer();
    txtReCaEco->setText(DenominacionCaracterEconomico(numCarac_Eco->Text()));
  });
  connect(numCodi_Ori, &numberBox::KeyPress, this, [this](int& tecla) {
    if (tecla != 13) return;
    tecla = 0;
    Func_NalvoGeneral::DarFoco(numCarac_Eco);
  });
  // Enter on the last box offers to save: message 30 during an add, 31 during a modification. Any
  // answer other than yes or accept returns the focus to this box.
  connect(numCarac_Eco, &numberBox::KeyPress, this, [this](int& tecla) {
    if (tecla != 13 || !cl) return;
    tecla = 0;
    const int r = Func_NalvoErrores::MostrarMensaje(cl->IsAgregando() ? 30 : 31);
    if (r == plataforma::RespSi || r == plataforma::RespAceptar) CmdGrabar_Click();
    else Func_NalvoGeneral::DarFoco(numCarac_Eco);
  });
  ConectarControlAConsultar(numCodi_Ori);
  ConectarControlAConsultar(numCarac_Eco);
  // The filter sees these boxes gain the focus and remembers which one it was, for
  // CmdConsultar_Click.
  numCodi_Ori->installEventFilter(this);
  numCarac_Eco->installEventFilter(this);
}

// ---------------------------------------------------------------------------
// Hooks of the controller

void frmRecursos::SetVariablesABMLocal() {
  // Describes the table to the controller. The window works with a tree and no grid.
  cl->pfbHayGrilla = false;
  cl->pfbHayArbol = true;
  // This count, the three arrays below and the sizes given to ReDimArray must agree, because the
  // loop uses one index for all of them. A new column has to be added in each place and in
  // pfsCamposINSERT.
  cl->pfiCantCamposTabla = 8;
  const char* nombres[] = {"tipo", "clase", "concepto", "subconcepto", "denominacion", "denominacion_ab",
                           "totalizadora", "anio_presup"};
  const char* titulos[] = {"Tipo", "Clase", "Concepto", "Subconcepto", "Denominación", "Denominación Abreviada",
                           "Totalizadora", "Año Presupuesto"};
  // The first four widths, 2 + 1 + 2 + 2, add up to the seven characters of the code.
  const int anchos[] = {2, 1, 2, 2, 100, 25, 1, 4};
  cl->ReDimArray(kArrayCampos, 8, false);
  cl->ReDimArray(kArrayTitulos, 8, false);
  cl->ReDimArray(kArrayAnchos, 8, false);
  for (int i = 0; i < 8; ++i) cl->SetItemArrayCampoTabla(i, QString::fromLatin1(nombres[i]), QString::fromUtf8(titulos[i]), anchos[i]);
  cl->pfsCamposINSERT = QStringLiteral("tipo,clase,concepto,subconcepto,denominacion,denominacion_ab,totalizadora,anio_presup");
  setTextoPanel(1, kRecStatus);
  // Aceptar and Cancelar exist for the user only when the window was opened to choose an item.
  // Aceptar starts disabled and is enabled by Arbol_NodeClick on a detail item.
  const bool seleccion = cl->pfTipoClase == kFormABMSeleccion;
  boton(B::CmdAceptar)->setVisible(seleccion);
  boton(B::CmdAceptar)->setEnabled(false);
  boton(B::CmdCancelar)->setVisible(seleccion);
  boton(B::CmdCancelar)->setEnabled(seleccion);
}

// The year goes in first, because building the tree ends in queries that read it from
// Textfields[3].
void frmRecursos::PosCargarFormLocal() {
  Textfields[3]->setText(controles::codigoItemCombo(*ComboPresu, ComboPresu->currentIndex()));
  // Opened without the year list: the year of the rows.
  if (Textfields[3]->Text().isEmpty() && cl->pfrecPrincipal() && cl->pfrecPrincipal()->HayFilas())
    Textfields[3]->setText(cl->pfrecPrincipal()->campo(QStringLiteral("anio_presup")).texto());
  // Kept so that ComboPresu_Click can go back to this year if the next one chosen has no items.
  iIndiceAnioAnterior = ComboPresu->currentIndex();
  ReconstruirArbol(QString());
  // The state must be kBuscando before DeshabilitarEdicion: it calls HabilitarBotonesSegunNodo,
  // which does nothing in any other state.
  cl->pfEstadoABM = kBuscando;
  DeshabilitarEdicion();
  // A blocked year is closed to changes from the start.
  AplicarBloqueo(true);
}

// Gives an empty text when there is no controller, no rows or the position is off either end.
// Callers can therefore ask without checking the recordset first.
QString frmRecursos::CampoActual(const char* campo) const {
  const plataforma::Recordset* rs = cl ? cl->pfrecPrincipal() : nullptr;
  if (!rs || rs->RecordCount() == 0 || rs->Eof() || rs->Bof()) return {};
  return rs->campo(QString::fromLatin1(campo)).texto();
}

// Joins the four parts as text: "12", "1", "02" and "03" make "1210203". The result is cut by
// position elsewhere, so the recordset must deliver the parts with their leading zeros. It is
// empty when no row is selected.
QString frmRecursos::CodigoActual() const {
  return CampoActual("tipo") + CampoActual("clase") + CampoActual("concepto") + CampoActual("subconcepto");
}

// Fills the boxes from the current row. Without a row the names and codes are cleared, and the
// method returns before `rs` is used.
void frmRecursos::VisualizarDatosLocal() {
  if (!cl) return;
  const QString codigo = CodigoActual();
  if (codigo.isEmpty()) {
    for (int i = 0; i < 3; ++i) Textfields[i]->setText(QString());
    LimpiarCamposRecurso();
    return;
  }
  const plataforma::Recordset* rs = cl->pfrecPrincipal();
  auto importe = [rs](const char* campo) {
    const plataforma::Valor v = rs->campo(QString::fromLatin1(campo));
    // A null amount counts as zero.
    return v.esNulo() ? plataforma::Decimal() : v.decimal();
  };
  Textfields[0]->setText(codigo);
  Textfields[1]->setText(CampoActual("denominacion_ab"));
  Textfields[2]->setText(CampoActual("denominacion"));
  numCodi_Ori->setText(CampoActual("cod_ori"));
  txtRec_origen->setText(DenominacionOrigen(CampoActual("cod_ori")));
  numCarac_Eco->setText(CampoActual("cod_car"));
  txtReCaEco->setText(DenominacionCaracterEconomico(CampoActual("cod_car")));
  numCalculado->setValue(importe("calculado"));
  numModificado->setValue(importe("modificado"));
  numDevengado->setValue(importe("devengado"));
  numPercibido->setValue(importe("percibido"));
  // The amount in force is not read from the row but added up from the two boxes just filled, so
  // it must come after them: 1000.00 calculated and -200.00 modified show 800.00.
  numVigente->setValue(numCalculado->Value() + numModificado->Value());
}

// Leaves the code in Textfields[0] alone, because CmdAgregar_Click has already written the new
// code there when it calls this.
void frmRecursos::LimpiarCamposRecurso() {
  for (MyTextBox* t : {Textfields[1], Textfields[2], txtRec_origen, txtReCaEco}) t->setText(QString());
  for (numberBox* n : {numCodi_Ori, numCarac_Eco, numCalculado, numModificado, numVigente})
    n->setValue(plataforma::Decimal());
}

// Empty on purpose of the design here: HabilitarEdicion and DeshabilitarEdicion open and close the
// boxes one by one.
void frmRecursos::DesHabFormABMLocal(bool) {}

// The key comes from the recordset row, not from the boxes, and is also left in the controller's
// pfsClavePrimaria.
std::optional<QString> frmRecursos::ClavePrimariaRegistroLocal() {
  const QString clave = ClaveItemRec(CampoActual("anio_presup"), CodigoActual());
  if (cl) cl->pfsClavePrimaria = clave;
  return clave;
}

// Builds the condition that the row still has the three texts this window read, for example
// denominacion='Tasas' AND denominacion_ab IS NULL AND totalizadora='N'. An empty value needs IS
// NULL because in SQL a comparison with "=" is not true for a null. CmdModificar_Click uses it to
// notice a change made by someone else.
std::optional<QString> frmRecursos::DatosNoModificadosLocal() {
  QStringList partes;
  for (const char* campo : {"denominacion", "denominacion_ab", "totalizadora"}) {
    const QString valor = CampoActual(campo);
    partes << (valor.isEmpty() ? QString::fromLatin1(campo) + QStringLiteral(" IS NULL ")
                               : QString::fromLatin1(campo) + QLatin1Char('=') + plataforma::literalTextoSiempre(valor));
  }
  return partes.join(QStringLiteral(" AND "));
}

// ---------------------------------------------------------------------------
// The tree

QTreeWidgetItem* frmRecursos::NodoDeCodigo(const QString& codigo) const {
  // A node's text begins with its seven-character code, and that prefix is what is compared. The
  // result is null for an empty code or one that is not in the tree.
  if (codigo.isEmpty()) return nullptr;
  for (QTreeWidgetItem* n : controles::NodosDelArbol(*arbol_))
    if (n->text(0).left(7) == codigo) return n;
  return nullptr;
}

// Fills the tree again and selects the item with `codigo`; an empty or vanished code selects the
// first root. It ends by showing the selected item, so callers need not refresh the boxes.
void frmRecursos::ReconstruirArbol(const QString& codigo) {
  if (!cl) return;
  plataforma::CursorEspera espera;
  // A recordset the controller has just opened is used as it is, which saves a second read when
  // the window loads. Otherwise the rows are read again with the controller's current query and
  // order.
  std::shared_ptr<plataforma::Recordset> rs = cl->recordsetPrincipal();
  if (!rs || !rs->abierto() || !cl->recordsetRecienAbierto()) {
    // Read on the main connection: what this window committed is there.
    rs = std::make_shared<plataforma::Recordset>();
    FyG_Nalvo::CargarRecordset(*rs, cl->pfsQuery, cl->pfsCampoOrden);
    cl->setPfrecPrincipal(rs);
  }
  // From here on the recordset no longer counts as freshly opened, so the next rebuild reads the
  // database.
  cl->marcarRecordsetLeido();
  // Besides avoiding flicker, this silences the currentItemChanged handler, which tests
  // updatesEnabled. Without it the row would be moved for nodes of a half-filled tree.
  arbol_->setUpdatesEnabled(false);
  Func_NalvoJurisdicciones::CargarArbolRecursos(*arbol_, *rs);
  QTreeWidgetItem* nodo = NodoDeCodigo(codigo);
  if (!nodo) nodo = arbol_->topLevelItem(0);
  if (nodo) {
    // Signals are blocked so that the selection does not run Arbol_NodeClick by itself; it is
    // called once, explicitly, when the tree is ready.
    const QSignalBlocker quieto(arbol_);
    arbol_->setCurrentItem(nodo);
    arbol_->scrollToItem(nodo);
  }
  arbol_->setUpdatesEnabled(true);
  if (nodo) Arbol_NodeClick(nodo);
  else VisualizarDatosLocal();
}

// Moves the recordset to the row of `nodo`, then refreshes the boxes and buttons. The node is
// first made current with signals blocked, so this method is not entered again.
void frmRecursos::Arbol_NodeClick(QTreeWidgetItem* nodo) {
  if (!cl || !nodo) return;
  if (arbol_->currentItem() != nodo) {
    const QSignalBlocker quieto(arbol_);
    arbol_->setCurrentItem(nodo);
  }
  const QString texto = nodo->text(0);
  if (plataforma::Recordset* rs = cl->pfrecPrincipal(); rs && rs->RecordCount() > 0) {
    // Searches level by level from the first row, moving on only when a part does not match yet.
    // For "1210200": tipo 12 stops at 1200000, clase 1 moves to 1210000, concepto 02 moves to
    // 1210200, and subconcepto 00 already matches. This needs rows ordered by code with each
    // parent before its children; another order in pfsCampoOrden could stop at the wrong row.
    rs->MoveFirst();
    rs->Find(QStringLiteral("tipo = ") + plataforma::literalTextoSiempre(texto.mid(0, 2)));
    for (const auto& [campo, desde, largo] : {std::tuple{"clase", 2, 1}, {"concepto", 3, 2}, {"subconcepto", 5, 2}})
      if (!rs->Eof() && rs->campo(QString::fromLatin1(campo)).texto() != texto.mid(desde, largo))
        rs->Find(QString::fromLatin1(campo) + QStringLiteral(" = ") + plataforma::literalTextoSiempre(texto.mid(desde, largo)));
  }
  VisualizarDatosLocal();
  HabilitarBotonesSegunNodo();
  // Only a detail item, marked "N", can be chosen.
  boton(B::CmdAceptar)->setEnabled(CampoActual("totalizadora") == QLatin1String("N"));
}

void frmRecursos::SeleccionarNodoLocal(QTreeWidget*&, QTreeWidgetItem* nodo) { Arbol_NodeClick(nodo); }

// ---------------------------------------------------------------------------
// Rules of the selected item

bool frmRecursos::ExisteEnFormulario2(const QString& codigo) const {
  // Looks for the item in formulario2 by year and code. The year comes from the hidden box, so
  // that box must match the rows shown. The answer is one of the inputs that decide which edit
  // buttons are offered.
  return Func_NalvoGeneral::ObtenerValorSQL(QStringLiteral("SELECT count(*) FROM %1 WHERE %2")
                                                .arg(QRec("formulario2"), ClaveItemRec(Textfields[3]->Text(), codigo)),
                                            plataforma::Valor(0))
             .entero() > 0;
}

// A quick check on the row as it was loaded; an empty amount counts as zero. CmdBorrar_Click asks
// the database again under a lock, since these values may be old.
bool frmRecursos::RecursoConImportes() const {
  for (const char* campo : {"calculado", "modificado", "percibido", "devengado"}) {
    const QString v = CampoActual(campo);
    if (!v.isEmpty() && plataforma::Decimal::desdeTextoOCero(v) != plataforma::Decimal()) return true;
  }
  return false;
}

bool frmRecursos::HayRecursosEnAnio(const QString& anio) const {
  return Func_NalvoGeneral::ObtenerValorSQL(QStringLiteral(" SELECT count(*) FROM %1 WHERE anio_presup = %2")
                                                .arg(QRec("recursos"), plataforma::literalNumeroTexto(anio)),
                                            plataforma::Valor(0))
             .entero() > 0;
}

// Combines the rules of the item with the user's permissions: a button is enabled only when both
// allow it. During an edit it returns at once, so the buttons set by HabilitarEdicion are left
// alone.
void frmRecursos::HabilitarBotonesSegunNodo() {
  if (!cl || !cl->IsBuscando()) return;
  const QString codigo = CodigoActual();
  QTreeWidgetItem* nodo = arbol_->currentItem();
  ReglasRecursos::Botones b;
  // The rules look at the level of the code, whether it is a summary item (anything but "N"),
  // whether the tree shows children under it, and whether formulario2 uses it. That last one costs
  // a query per selected node.
  if (!codigo.isEmpty())
    b = ReglasRecursos::BotonesSegunItem(ReglasRecursos::NivelDeCodigo(codigo),
                                         CampoActual("totalizadora") != QLatin1String("N"),
                                         nodo && nodo->childCount() > 0, ExisteEnFormulario2(codigo));
  boton(B::CmdAgregar)->setEnabled(b.agregar && cl->acbPermisoAlta);
  boton(B::CmdModificar)->setEnabled(b.modificar && cl->acbPermisoModi);
  boton(B::CmdBorrar)->setEnabled(b.borrar && cl->acbPermisoBaja);
}

// Reads whether the year in Textfields[3] is blocked and keeps the answer in bloqueado_, which
// showEvent uses later.
void frmRecursos::AplicarBloqueo(bool avisar) {
  bloqueado_ = Func_NalvoSQL::AnioPresupBloqueado(Textfields[3]->Text());
  if (!cl) return;
  if (bloqueado_ && avisar) Func_NalvoCalend::HabilitarBotonesSegunBloqueo(*cl, false);
  else if (!bloqueado_) Func_NalvoCalend::HabilitarBotonesSegunBloqueo(*cl, true);
  // The buttons are hidden and not merely disabled, because HabilitarBotonesSegunNodo enables them
  // again as the user moves through the tree.
  if (bloqueado_)
    for (B b : {B::CmdAgregar, B::CmdModificar, B::CmdBorrar, B::CmdGrabar, B::CmdCancel}) boton(b)->hide();
}

// Works out the code for a new child of the current item. A level 2 parent gets a new concepto and
// a level 3 parent a new subconcepto; at other levels, or when no number is left, the result is
// empty.
QString frmRecursos::ProximoCodigoRecurso() const {
  const QString padre = CodigoActual();
  const int nivel = ReglasRecursos::NivelDeCodigo(padre);
  if (nivel != 2 && nivel != 3) return {};
  const plataforma::Recordset* actual = cl ? cl->pfrecPrincipal() : nullptr;
  if (!actual) return {};
  // The siblings are read from a copy, so the window's row stays put.
  plataforma::Recordset rs = *actual;
  // Collects the numbers taken under the parent. With parent 1210200, rows 1210201 and 1210203
  // give 1 and 3, while the parent's own row is skipped by its "00". At level 2 a number can
  // appear several times, because 1210201 and 1210203 both add concepto 2.
  QVector<int> usados;
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
    const QString codigo = rs.campo(QStringLiteral("tipo")).texto() + rs.campo(QStringLiteral("clase")).texto() +
                           rs.campo(QStringLiteral("concepto")).texto() +
                           rs.campo(QStringLiteral("subconcepto")).texto();
    if (nivel == 2 && codigo.left(3) == padre.left(3) && codigo.mid(3, 2) != QLatin1String("00"))
      usados << codigo.mid(3, 2).toInt();
    else if (nivel == 3 && codigo.left(5) == padre.left(5) && codigo.mid(5, 2) != QLatin1String("00"))
      usados << codigo.mid(5, 2).toInt();
  }
  // Zero means that no number is free, and it is passed on as an empty code.
  const int n = ReglasRecursos::ProximoNumeroLibre(usados);
  return n == 0 ? QString() : ReglasRecursos::CodigoHijo(padre, n);
}

// Gives the name shown beside the origin code, or an empty text when the code is blank, zero,
// unknown or a summary row. The validation depends on that empty text.
QString frmRecursos::DenominacionOrigen(const QString& codigo) {
  const QString c = codigo.trimmed();
  if (c.isEmpty() || c == QLatin1String("0")) return {};
  plataforma::Recordset rs;
  FyG_Nalvo::Cargar_Recordset(QStringLiteral("SELECT denominacion, totalizadora FROM %1 WHERE codigo = %2")
                                  .arg(QRec("REC_ORIG"), plataforma::literalNumeroTexto(c)),
                              rs);
  if (!rs.abierto() || rs.Eof() || rs.campo(1).texto() != QLatin1String("N")) return {};
  const QString detalle = rs.campo(0).texto();
  // The group is the row whose code is the first digit followed by 0: for code 12 it is 10. The
  // result reads "group - detail", or just the detail when the group has no name.
  const QString grupo = Func_NalvoGeneral::ObtenerValorSQL(
                            QStringLiteral("SELECT denominacion FROM %1 WHERE codigo = %2")
                                .arg(QRec("REC_ORIG"), plataforma::literalNumeroTexto(c.left(1) + QLatin1Char('0'))),
                            plataforma::Valor(QString()))
                            .texto();
  return grupo.isEmpty() ? detalle : grupo + QStringLiteral(" - ") + detalle;
}

// The same contract as DenominacionOrigen, with an empty text for a code that cannot be used, but
// without a group. The code is compared as text here and as a number there.
QString frmRecursos::DenominacionCaracterEconomico(const QString& codigo) {
  const QString c = codigo.trimmed();
  if (c.isEmpty() || c == QLatin1String("0")) return {};
  return Func_NalvoGeneral::ObtenerValorSQL(
             QStringLiteral(" SELECT denominacion FROM %1 WHERE codigo=%2 AND totalizadora = 'N'")
                 .arg(QRec("RE_CA_EC"), plataforma::literalTextoSiempre(c)),
             plataforma::Valor(QString()))
      .texto();
}

// ---------------------------------------------------------------------------
// Editing

void frmRecursos::HabilitarEdicion() {
  // Call it after the state has changed to adding or modifying, since which boxes it opens depends
  // on IsAgregando.
  rec_datos_->setEnabled(true);
  for (B b : {B::CmdAgregar, B::CmdModificar, B::CmdBorrar, B::CmdCerrar, B::CmdArbol, B::CmdBuscar})
    boton(b)->setEnabled(false);
  for (B b : {B::CmdAceptar, B::CmdCancelar}) boton(b)->hide();
  for (B b : {B::CmdGrabar, B::CmdCancel}) boton(b)->setEnabled(true);
  EditableRec(Textfields[1], true);
  EditableRec(Textfields[2], true);
  const QString codigo = CodigoActual();
  // The two classification codes open for a new item, for a detail item from level 3 down, and for
  // any level 4 item. When a summary item of level 3 is modified they stay closed, and
  // ValidarDatosRecurso then does not ask for them.
  const bool abrirCodigos = cl->IsAgregando() ||
                            (CampoActual("totalizadora") == QLatin1String("N") && ReglasRecursos::NivelDeCodigo(codigo) >= 3) ||
                            ReglasRecursos::NivelDeCodigo(codigo) == 4;
  if (abrirCodigos) {
    EditableRec(numCodi_Ori, true);
    EditableRec(numCarac_Eco, true);
  }
  // The tree and the year are locked so that the recordset stays on the same row: an add takes its
  // parent from it, and a modification its key.
  arbol_->setEnabled(false);
  ComboPresu->setEnabled(false);
}

// The reverse of HabilitarEdicion. The state must already be kBuscando, or the first call leaves
// the add, modify and delete buttons as they were.
void frmRecursos::DeshabilitarEdicion() {
  HabilitarBotonesSegunNodo();
  const bool seleccion = cl && cl->pfTipoClase == kFormABMSeleccion;
  for (B b : {B::CmdAceptar, B::CmdCancelar}) boton(b)->setVisible(seleccion);
  for (B b : {B::CmdGrabar, B::CmdCancel}) boton(b)->setEnabled(false);
  for (B b : {B::CmdCerrar, B::CmdArbol, B::CmdBuscar}) boton(b)->setEnabled(true);
  for (int i = 0; i < 4; ++i) EditableRec(Textfields[i], false);
  EditableRec(numCodi_Ori, false);
  EditableRec(numCarac_Eco, false);
  for (MyTextBox* c : {concepto, subconcepto}) {
    c->setEnabled(false);
    c->hide();
  }
  arbol_->setEnabled(true);
  ComboPresu->setEnabled(true);
  boton(B::CmdConsultar)->setEnabled(false);
}

// Puts the number typed in the visible small box into the full code. With 1210300, typing 07 as
// concepto gives "121" + "07" + "00" = 1210700; with 1210201, typing 05 as subconcepto gives
// 1210205. After a single digit nothing changes, so the code keeps its seven characters.
void frmRecursos::ActualizarCodigoDesdeCaja() {
  QString codigo = Textfields[0]->Text();
  if (concepto->isVisible() && concepto->Text().size() == 2)
    Textfields[0]->setText(codigo.left(3) + concepto->Text() + codigo.mid(5, 2));
  else if (subconcepto->isVisible() && subconcepto->Text().size() == 2)
    Textfields[0]->setText(codigo.left(5) + subconcepto->Text());
}

void frmRecursos::CmdAgregar_Click() {
  if (!cl || !cl->IsBuscando() || !botonUsable(B::CmdAgregar)) return;
  // The code is worked out before the state changes, so a full parent leaves the window as it was.
  const QString codigo = ProximoCodigoRecurso();
  if (codigo.isEmpty()) {
    // Two digits go up to 99: a full parent takes no more children.
    Func_NalvoErrores::MostrarMensajeError(QStringLiteral("El recurso ") + CodigoActual() +
                                               QStringLiteral(" ya tiene el ítem 99: no admite más recursos."),
                                           QStringLiteral("Recursos"));
    return;
  }
  // The state goes first because HabilitarEdicion reads it. The recordset is not moved: it stays
  // on the parent, where AgregarRecurso looks for it.
  cl->SetEstadoABM(kAgregando, true, true);
  HabilitarEdicion();
  Textfields[0]->setText(codigo);
  Textfields[0]->setEnabled(false);
  controles::pintarCaja(Textfields[0], kRecBlanco, Qt::black);
  // A new code ending in "00" is a concepto, so that box is shown; otherwise it is the
  // subconcepto. For 1210300 the concepto box opens with 03, for 1210204 the subconcepto box with
  // 04.
  MyTextBox* caja = codigo.mid(5, 2) == QLatin1String("00") ? concepto : subconcepto;
  {
    // The suggested number is already part of the code, so the Change signal has nothing to
    // update.
    const QSignalBlocker quieto(caja);
    caja->setText(codigo.mid(caja == concepto ? 3 : 5, 2));
  }
  caja->setEnabled(true);
  caja->show();
  LimpiarCamposRecurso();
  Func_NalvoGeneral::DarFoco(caja);
}

void frmRecursos::CmdModificar_Click() {
  if (!cl || !cl->IsBuscando() || !botonUsable(B::CmdModificar)) return;
  // Checks that the row in the database still has the values on screen before it is locked. If
  // not, the user is told and no edit starts, so nobody edits over text they have not seen.
  const QString clave = ClavePrimariaRegistroLocal().value_or(QString());
  if (!Func_NalvoErrores::ExisteRegistroSinCambios(cl->pfsNomFisicoTabla, clave,
                                                   DatosNoModificadosLocal().value_or(QString()))) {
    Func_NalvoErrores::MostrarMensaje(kRecMensajeCambiado);
    return;
  }
  // Locks the row on the window's connection and starts the idle count.
  if (!cl->AccionModificar()) return;
  cl->RegistrarAuditoriaDetallada();
  HabilitarEdicion();
  // The code identifies the item and is part of its key, so a modification cannot change it.
  EditableRec(Textfields[0], false);
  Func_NalvoGeneral::DarFoco(Textfields[1]);
}

// Stops at the first fault, shows its message and puts the focus on the box concerned. The checks
// follow the order of the boxes on screen.
bool frmRecursos::ValidarDatosRecurso() {
  auto falla = [](int mensaje, QWidget* foco) {
    Func_NalvoErrores::MostrarMensaje(mensaje);
    Func_NalvoGeneral::DarFoco(foco);
    return false;
  };
  // A number needs exactly two digits and cannot be "00", which marks the parent's level: "5" and
  // "00" are refused, "05" is accepted.
  auto numeroMal = [](MyTextBox* c) { return c->Text() == QLatin1String("00") || c->Text().size() != 2; };
  if (concepto->isEnabled() && numeroMal(concepto)) return falla(kRecMensajeConcepto, concepto);
  if (subconcepto->isEnabled() && numeroMal(subconcepto)) return falla(kRecMensajeSubconcepto, subconcepto);
  if (Textfields[1]->Text().trimmed().isEmpty()) return falla(kRecMensajeSinAbreviada, Textfields[1]);
  if (Textfields[2]->Text().trimmed().isEmpty()) return falla(kRecMensajeSinDenominacion, Textfields[2]);
  // Checked when the code boxes are open. An empty name beside a code means that the lookup found
  // no detail row for it, so a number other than zero is not enough.
  if (cl->IsAgregando() || numCodi_Ori->isEnabled()) {
    if (numCodi_Ori->Value() == plataforma::Decimal() || txtRec_origen->Text().isEmpty())
      return falla(kRecMensajeOrigen, numCodi_Ori);
    if (numCarac_Eco->Value() == plataforma::Decimal() || txtReCaEco->Text().isEmpty())
      return falla(kRecMensajeCaracter, numCarac_Eco);
  }
  return true;
}

namespace {

// Removes spaces at the end only; leading ones are kept.
QString SinBlancosFinalesRec(const QString& texto) {
  QString t = texto;
  while (t.endsWith(QLatin1Char(' '))) t.chop(1);
  return t;
}

}  // namespace

// Writes a new item and commits, or rolls everything back and returns false. Each step runs only
// if the one before succeeded, and all of them use the window's connection, as the COMMIT must.
bool frmRecursos::AgregarRecurso() {
  plataforma::Conexion& s = cl->sesion();
  const QString anio = Textfields[3]->Text();
  const QString codigo = Textfields[0]->Text();
  if (codigo.size() != 7) return false;
  // The recordset still stands on the item under which the add began, so this is the parent's
  // code.
  const QString padre = CodigoActual();
  // Year and the four parts of the code, in that order. The two link tables are filled without a
  // column list, so their first five columns must keep this order, followed by the linked code.
  const QString partes = QStringLiteral("%1, %2, %3, %4, %5")
                             .arg(plataforma::literalNumeroTexto(anio), plataforma::literalNumeroTexto(codigo.mid(0, 2)),
                                  plataforma::literalNumeroTexto(codigo.mid(2, 1)),
                                  plataforma::literalNumeroTexto(codigo.mid(3, 2)),
                                  plataforma::literalNumeroTexto(codigo.mid(5, 2)));
  // The item, its parent as a summary item, and its two links: all or none.
  bool ok = FyG_Nalvo::EjecutarSQLConValores(
      QStringLiteral("INSERT INTO %1 (anio_presup, tipo, clase, concepto, subconcepto, denominacion, denominacion_ab,"
                     " totalizadora) VALUES (%2, ?, ?, 'N')")
          .arg(cl->pfsNomFisicoTabla, partes),
      {SinBlancosFinalesRec(Textfields[2]->Text()), SinBlancosFinalesRec(Textfields[1]->Text())}, true, std::nullopt, &s);
  // Written also when it already is one, so the add holds the parent's row
  // as the delete of its last child does.
  if (ok)
    ok = FyG_Nalvo::EjecutarSQL(QStringLiteral("UPDATE %1 SET totalizadora = 'S' WHERE %2")
                                    .arg(cl->pfsNomFisicoTabla, ClaveItemRec(anio, padre)),
                                true, std::nullopt, &s);
  if (ok)
    ok = FyG_Nalvo::EjecutarSQL(QStringLiteral("INSERT INTO %1 VALUES(%2, %3)")
                                    .arg(QRec("vi_rub_ori"), partes, plataforma::literalNumeroTexto(numCodi_Ori->Text())),
                                true, std::nullopt, &s);
  if (ok)
    ok = FyG_Nalvo::EjecutarSQL(
        QStringLiteral("INSERT INTO %1 VALUES(%2, %3)")
            .arg(QRec("vi_rub_car"), partes, plataforma::literalTextoSiempre(numCarac_Eco->Text().trimmed())),
        true, std::nullopt, &s);
  if (ok) ok = FyG_Nalvo::EjecutarSQL(QStringLiteral("COMMIT"), true, std::nullopt, &s);
  // Also reached when the COMMIT itself fails, so no transaction stays open on the connection.
  if (!ok) FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK"), true, std::nullopt, &s);
  return ok;
}

// Saves the names and, when both are given, the two classification codes, in one transaction. Year
// and code come from the row and not from the boxes.
bool frmRecursos::ModificarRecurso() {
  plataforma::Conexion& s = cl->sesion();
  const QString clave = ClavePrimariaRegistroLocal().value_or(QString());
  const QString anio = CampoActual("anio_presup");
  const QString codigo = CodigoActual();
  // The row is locked by this window since the edit began, so the names
  // go as they are; a link the item lacked is written now.
  bool ok = FyG_Nalvo::EjecutarSQLConValores(
      QStringLiteral("UPDATE %1 SET denominacion_ab = ?, denominacion = ? WHERE %2").arg(cl->pfsNomFisicoTabla, clave),
      {SinBlancosFinalesRec(Textfields[1]->Text()), SinBlancosFinalesRec(Textfields[2]->Text())}, true, std::nullopt, &s);
  // With either code at zero neither link is written. This is the case of summary items that have
  // no classification, whose names can still be changed.
  const bool conCodigos = numCodi_Ori->Value() != plataforma::Decimal() && numCarac_Eco->Value() != plataforma::Decimal();
  if (ok && conCodigos) {
    const QString partes = QStringLiteral("%1, %2, %3, %4, %5")
                               .arg(plataforma::literalNumeroTexto(anio), plataforma::literalNumeroTexto(codigo.mid(0, 2)),
                                    plataforma::literalNumeroTexto(codigo.mid(2, 1)),
                                    plataforma::literalNumeroTexto(codigo.mid(3, 2)),
                                    plataforma::literalNumeroTexto(codigo.mid(5, 2)));
    // One statement covers both cases: an item without a link gets one, and an existing link has
    // its code replaced. PostgreSQL accepts the ON CONFLICT clause only if those five columns have
    // a unique constraint or index in both tables.
    const QString enlace = QStringLiteral(
        "INSERT INTO %1 VALUES(%2, %3) ON CONFLICT (anio_presup, tipo, clase, concepto, subconcepto)"
        " DO UPDATE SET codigo = EXCLUDED.codigo");
    ok = FyG_Nalvo::EjecutarSQL(enlace.arg(QRec("vi_rub_ori"), partes, plataforma::literalNumeroTexto(numCodi_Ori->Text())),
                                true, std::nullopt, &s) &&
         FyG_Nalvo::EjecutarSQL(
             enlace.arg(QRec("vi_rub_car"), partes, plataforma::literalTextoSiempre(numCarac_Eco->Text().trimmed())), true,
             std::nullopt, &s);
  }
  if (ok) ok = FyG_Nalvo::EjecutarSQL(QStringLiteral("COMMIT"), true, std::nullopt, &s);
  if (!ok) FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK"), true, std::nullopt, &s);
  return ok;
}

void frmRecursos::CmdGrabar_Click() {
  if (!cl || !cl->IsEditando()) return;
  if (!ValidarDatosRecurso()) return;
  // Taken before the state changes, because afterwards there is no telling an add from a
  // modification. A new item's code is in the box, since the recordset is still on its parent.
  const QString codigo = cl->IsAgregando() ? Textfields[0]->Text() : CodigoActual();
  if (cl->IsAgregando()) {
    // A failed add returns with the boxes still open, so what was typed is not lost.
    if (!AgregarRecurso()) return;
    cl->RegistrarAltaEnAuditoria();
  } else {
    // The idle count is stopped so that it cannot run out in the middle of the save. If the save
    // fails the edit goes on, and the count starts again.
    FyG_NalvoTimer::DetenerTimerModif(TimerModif);
    if (!ModificarRecurso()) {
      FyG_NalvoTimer::IniciarTimerModif(TimerModif, MinutosTimerABM);
      return;
    }
    cl->RegistrarModiEnAuditoria();
  }
  // The order matters: the state first, then the buttons and boxes that depend on it, then the
  // rebuild, which reads the committed rows and selects the saved item.
  cl->SetEstadoABM(kBuscando, true, true);
  setTextoPanel(1, kRecStatus);
  DeshabilitarEdicion();
  ReconstruirArbol(codigo);
  arbol_->setFocus();
}

// Returns true when the edit was given up or there was none, and false when the user chose to keep
// editing.
std::optional<bool> frmRecursos::CancelarDatosABMLocal(bool MostrarCartel) {
  if (!cl || !cl->IsEditando()) return true;
  // Stopped before the question, so the count does not run out while the message is open. It is
  // restarted if the user goes on with a modification.
  FyG_NalvoTimer::DetenerTimerModif(TimerModif);
  if (MostrarCartel) {
    const int r = Func_NalvoErrores::MostrarMensaje(cl->IsAgregando() ? kRecMensajeCancelaAlta : kRecMensajeCancelaModificacion);
    if (r != plataforma::RespSi && r != plataforma::RespAceptar) {
      if (cl->IsModificando()) FyG_NalvoTimer::IniciarTimerModif(TimerModif, MinutosTimerABM);
      Func_NalvoGeneral::DarFoco(Textfields[1]);
      return false;
    }
  }
  // Gives back the row lock of a modification.
  FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK"), true, std::nullopt, &cl->sesion());
  cl->SetEstadoABM(kBuscando, true, true);
  DeshabilitarEdicion();
  LimpiarCamposRecurso();
  setTextoPanel(1, kRecStatus);
  // The tree was disabled during the edit, so its current node is still the item the edit started
  // from. Showing it again puts back the saved values in place of the typed ones.
  Arbol_NodeClick(arbol_->currentItem());
  arbol_->setFocus();
  return true;
}

void frmRecursos::CmdCancel_Click() { CancelarDatosABMLocal(true); }

// Deletes the current item and, if it was the last child, turns its parent back into a detail
// item. Locks, checks and both writes share one transaction on the window's connection.
void frmRecursos::CmdBorrar_Click() {
  if (!cl || !cl->IsBuscando() || !botonUsable(B::CmdBorrar)) return;
  // Spares the lock and the query when the amounts on screen already rule the delete out.
  if (RecursoConImportes()) {
    Func_NalvoErrores::MostrarMensaje(kRecMensajeConImportes);
    return;
  }
  const QString codigo = CodigoActual();
  const QString anio = CampoActual("anio_presup");
  QTreeWidgetItem* nodo = arbol_->currentItem();
  QTreeWidgetItem* padre = nodo ? nodo->parent() : nullptr;
  // Kept as text because rebuilding the tree replaces the nodes, and this code is needed after
  // that to select the parent.
  const QString codigoPadre = padre ? padre->text(0).left(7) : QString();
  plataforma::Conexion& s = cl->sesion();
  // The amounts read again under the row's lock, which the delete keeps:
  // the budget may have given the item amounts since it was shown.
  const QString clave = ClaveItemRec(anio, codigo);
  // Held before the question (message 8): a "No" gives the row back.
  plataforma::TomaProvisional toma(s);
  if (!Bloqueos::ConAviso(
          Bloqueos::ItemRecurso(cl->pfsNomFisicoTabla, anio, codigo, Bloqueos::Modo::SinEspera, false, &s)))
    return;
  // Nulls count as zero, so any one amount other than zero stops the delete. The query runs on
  // `s`, the connection that holds the lock.
  if (Func_NalvoGeneral::ObtenerValorSQL(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 AND (coalesce(calculado, 0) <> 0"
                                                        " OR coalesce(modificado, 0) <> 0 OR coalesce(percibido, 0) <> 0"
                                                        " OR coalesce(devengado, 0) <> 0)")
                                             .arg(cl->pfsNomFisicoTabla, clave),
                                         plataforma::Valor(0), &s)
          .entero() > 0) {
    // Gives the row back before the message opens, so others do not wait while the user reads it.
    // The tree is then reloaded to show the new amounts.
    FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK"), true, std::nullopt, &s);
    Func_NalvoErrores::MostrarMensaje(kRecMensajeConImportes);
    ReconstruirArbol(codigo);
    return;
  }
  // Message 8, the row lock and the delete of the item (its links go with
  // it), left open.
  if (!cl->AccionBorrar(&s, false, true)) {
    toma.deshacer();
    cl->pfEstadoABM = kBuscando;
    VisualizarDatosLocal();
    return;
  }
  // The delete is done but not committed, so the lock and the change are kept for the steps that
  // follow.
  toma.conservar();
  cl->pfEstadoABM = kBuscando;
  bool ok = true;
  // The parent of an only child is a detail item again, in the same commit:
  // decided under the parent's lock (an add under it takes it too), by the
  // children the database holds then, not by the tree shown.
  if (padre && padre->childCount() == 1) {
    // The subquery looks for a remaining child at the level below the parent. For parent 1210200
    // it wants tipo 12, clase 1, concepto 2 and a subconcepto other than 0: if 1210203 still
    // exists, nothing is updated and the parent stays a summary item. The deleted child is not
    // counted, because the same transaction has already removed it.
    const QString clavePadre = ClaveItemRec(anio, codigoPadre);
    ok = Bloqueos::ConAviso(
             Bloqueos::ItemRecurso(cl->pfsNomFisicoTabla, anio, codigoPadre, Bloqueos::Modo::SinEspera, false, &s)) &&
         FyG_Nalvo::EjecutarSQL(QStringLiteral("UPDATE %1 p SET totalizadora = 'N' WHERE %2 AND NOT EXISTS (SELECT 1"
                                               " FROM %1 h WHERE h.anio_presup = p.anio_presup AND h.tipo = p.tipo AND"
                                               " (p.clase = 0 AND h.clase <> 0 OR p.clase <> 0 AND h.clase = p.clase AND"
                                               " (p.concepto = 0 AND h.concepto <> 0 OR p.concepto <> 0 AND h.concepto ="
                                               " p.concepto AND h.subconcepto <> 0)))")
                                    .arg(cl->pfsNomFisicoTabla, clavePadre),
                                true, std::nullopt, &s);
  }
  // If the parent could not be locked or updated, the delete is undone too, and the tree is
  // rebuilt on the item, which is still there.
  if (!ok || !FyG_Nalvo::EjecutarSQL(QStringLiteral("COMMIT"), true, std::nullopt, &s)) {
    FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK"), true, std::nullopt, &s);
    ReconstruirArbol(codigo);
    return;
  }
  // Audited after the commit, so a delete that was rolled back leaves no record here.
  cl->RegistrarBajaEnAuditoria();
  ReconstruirArbol(codigoPadre);
  arbol_->setFocus();
}

// Also called by a double click or Enter on the tree. The choice is accepted only for a detail
// item; on a summary item the message is shown and the window stays open.
void frmRecursos::CmdAceptar_Click() {
  if (!cl || !boton(B::CmdAceptar)->isVisible()) return;
  if (CampoActual("totalizadora") == QLatin1String("N")) {
    hide();
    cl->pfEstadoAceptarCancelar = 0;
    return;
  }
  Func_NalvoErrores::MostrarMensaje(kRecMensajeTotalizadora);
}

void frmRecursos::CmdBuscar_Click() {
  if (!cl) return;
  ClaseForm& c = *cl;
  // Lets the search window read and store the last text searched through the controller, so the
  // next search can start from it.
  const controles::EnlaceBuscador enlace{[&c] { return c.GetUltimoDatoABuscar(); },
                                         [&c](const QString& v) { c.SetUltimoDatoABuscar(v); }, [] {}};
  controles::frmBuscar_EnArbol::Buscar(*arbol_, this, QStringLiteral("Buscar"), QString(), &enlace, true, true, 99);
  arbol_->setFocus();
  // The search moves the tree's current node. This call brings the row, boxes and buttons to it,
  // whatever signals the search produced.
  Arbol_NodeClick(arbol_->currentItem());
}

void frmRecursos::CmdArbol_Click() {
  if (!cl) return;
  // Without this mark a recordset opened by the controller and not yet used would be taken as
  // fresh, and the rebuild would not read the database.
  if (cl->pfrecPrincipal()) cl->marcarRecordsetLeido();
  ReconstruirArbol(QString());
  if (arbol_->isEnabled()) arbol_->setFocus();
}

// Opens the lookup for the code box that last had the focus. The box is remembered in
// iCodigoAConsultar because clicking the button can take the focus away from it.
void frmRecursos::CmdConsultar_Click() {
  if (!cl || !cl->IsEditando()) return;
  QString denominacion;
  if (iCodigoAConsultar == 0) {
    VentanaABM* v = RegistroVentanas::Crear<VentanaABM>(QStringLiteral("frmRec_orig"), this);
    // If the window could not be created or nothing was chosen, the code is empty and the box
    // keeps its value.
    const QString codigo = v ? Func_NalvoInvocaciones::SeleccionarRecursoOrigen(v, numCodi_Ori->Text(), denominacion)
                             : QString();
    if (!codigo.isEmpty()) {
      numCodi_Ori->setText(codigo);
      // The name is looked up again and not taken from the lookup's answer, so it has the same
      // "group - detail" form as when the code is typed.
      txtRec_origen->setText(DenominacionOrigen(codigo));
      Func_NalvoGeneral::DarFoco(numCarac_Eco);
    } else {
      Func_NalvoGeneral::DarFoco(numCodi_Ori);
    }
  } else {
    VentanaABM* v = RegistroVentanas::Crear<VentanaABM>(QStringLiteral("frmRe_ca_ec"), this);
    const QString codigo =
        v ? Func_NalvoInvocaciones::SeleccionarRecursoCaracterEconomico(v, numCarac_Eco->Text(), denominacion)
          : QString();
    if (!codigo.isEmpty()) {
      numCarac_Eco->setText(codigo);
      txtReCaEco->setText(denominacion);
    }
    Func_NalvoGeneral::DarFoco(numCarac_Eco);
  }
}

void frmRecursos::CmdImprimir_Click() {
  using namespace Func_NalvoImpresion;
  if (!cl) return;
  const QString anio = Textfields[3]->Text();
  RPT_Inicializar(true);
  // The report is limited to the year on screen: for 2024 the formula is {recursos.anio_presup} =
  // 2024.
  RPT_SetFormulaSeleccion(QStringLiteral("{recursos.anio_presup} = ") + anio);
  RPT_SetFiltroYOrden(QStringLiteral("Presupuesto :") + anio, QStringLiteral("Recurso"));
  RPT_ImprimirReporte(this, cl, QStringLiteral("Impresión de Recursos por Rubro"), QStringLiteral("Hol_recursos.rpt"),
                      nullptr, 1, 0);
}

void frmRecursos::ComboPresu_Click() {
  // The combo also changes while the window is being prepared. Those changes are ignored, since
  // PosCargarFormLocal sets the first year.
  if (!cl || !isVisible()) return;
  const QString anio = controles::codigoItemCombo(*ComboPresu, ComboPresu->currentIndex());
  if (anio == Textfields[3]->Text()) return;
  if (!HayRecursosEnAnio(anio)) {
    Func_NalvoErrores::MostrarMensaje(kRecMensajeSinDatos, {QStringLiteral("Recursos")});
    // Goes back to the previous year with signals blocked, so that this method is not called again
    // by its own correction.
    const QSignalBlocker quieto(ComboPresu);
    ComboPresu->setCurrentIndex(iIndiceAnioAnterior);
    return;
  }
  // The tree and the rows follow the year: nothing is added under another
  // year's parent.
  Textfields[3]->setText(anio);
  iIndiceAnioAnterior = ComboPresu->currentIndex();
  // The query must be replaced before CmdArbol_Click, which reads the rows again with it.
  cl->pfsQuery = Func_NalvoInvocaciones::ConsultaRecursosPorRubro(anio.toInt());
  CmdArbol_Click();
  AplicarBloqueo(true);
  // Lifting the block sets the edit buttons for the window as a whole, so they are adjusted again
  // to the selected item.
  if (!bloqueado_) HabilitarBotonesSegunNodo();
}

// ---------------------------------------------------------------------------
// Window events

void frmRecursos::showEvent(QShowEvent* evento) {
  VentanaABM::showEvent(evento);
  frmResources::Instancia().GetInfoResources(*this);
  boton(B::CmdHerramientas)->hide();
  // The rest runs once per load. When the window is shown again with pfbCargandoForm already
  // cleared, the current selection is left as it is.
  if (!cl || !cl->pfbCargandoForm) return;
  // The first entry of kArrayAnchosTexto, if there is one, is a text to search for on opening. It
  // becomes the last searched text, and the tree moves to the match before the user sees the
  // window.
  const QString texto = cl->GetArrayLen(kArrayAnchosTexto) > 0 ? cl->GetItemArray(kArrayAnchosTexto, 0).toString()
                                                                : QString();
  if (!texto.trimmed().isEmpty() && arbol_->topLevelItemCount() > 0) {
    ClaseForm& c = *cl;
    cl->SetUltimoDatoABuscar(texto);
    const controles::EnlaceBuscador enlace{[&c] { return c.GetUltimoDatoABuscar(); },
                                           [&c](const QString& v) { c.SetUltimoDatoABuscar(v); }, [] {}};
    controles::frmBuscar_EnArbol::Buscar(*arbol_, this, QStringLiteral("Buscar"), QString(), &enlace, false, false, 99);
    Arbol_NodeClick(arbol_->currentItem());
  }
  // On opening, a root node cannot be accepted even if it is marked "N": the item must have a
  // parent.
  if (QTreeWidgetItem* nodo = arbol_->currentItem())
    boton(B::CmdAceptar)->setEnabled(nodo->parent() && CampoActual("totalizadora") == QLatin1String("N"));
  // The edit buttons by the item shown, once the controller is through.
  HabilitarBotonesSegunNodo();
  // Hides the buttons of a blocked year again, in case they were shown since AplicarBloqueo ran.
  if (bloqueado_)
    for (B b : {B::CmdAgregar, B::CmdModificar, B::CmdBorrar, B::CmdGrabar, B::CmdCancel}) boton(b)->hide();
  arbol_->setFocus();
  cl->pfbCargandoForm = false;
  // Each box is opened or closed by itself, not through its container.
  rec_datos_->setEnabled(true);
}

void frmRecursos::closeEvent(QCloseEvent* evento) {
  // During an edit the close is refused, so the user has to save or cancel first and no row lock
  // is left behind by closing.
  if (!boton(B::CmdCerrar)->isEnabled() || (cl && cl->IsEditando())) {
    evento->ignore();
    return;
  }
  VentanaABM::closeEvent(evento);
}

bool frmRecursos::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == arbol_ && evento->type() == QEvent::KeyPress) {
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    // Enter on the tree chooses the item, just as a double click does. Returning true keeps the
    // key from the tree, which would otherwise handle it as well.
    if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && botonUsable(B::CmdAceptar)) {
      CmdAceptar_Click();
      if (isVisible() && arbol_->currentItem()) arbol_->currentItem()->setExpanded(true);
      return true;
    }
  }
  // Remembers what had the focus: the year before the user changes it, so it can be restored, and
  // which code box the lookup button refers to (0 for the origin, 1 for the economic character).
  // The event itself is passed on.
  if (evento->type() == QEvent::FocusIn) {
    if (objeto == ComboPresu) iIndiceAnioAnterior = ComboPresu->currentIndex();
    if (objeto == numCodi_Ori) {
      iCodigoAConsultar = 0;
      setTextoPanel(1, QStringLiteral("Ingrese el Recurso por su origen  y procedencia"));
    }
    if (objeto == numCarac_Eco) {
      iCodigoAConsultar = 1;
      setTextoPanel(1, QStringLiteral("Ingrese el Recurso por su carácter económico"));
    }
  }
  return VentanaABM::eventFilter(objeto, evento);
}
