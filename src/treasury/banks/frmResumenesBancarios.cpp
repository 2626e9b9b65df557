/*
 * Shows, enters, modifies, deletes, prints and imports bank statements in one window, with the
 * header row under the controller cl and the lines under a second controller, clItems_, which
 * fills the grid. A number typed or looked up goes to LevantaMaestroLocal, which shows the header
 * and has LevantaDetallesLocal bring the lines, totals and button states. EstadoEdicion (0
 * viewing, 1 new, 2 modifying) decides what the handlers may do. Lines reach the database while
 * the edit is open, so the header has to be written before the first of them. CmdGrabar_Click ends
 * the edit with a COMMIT and CancelarDatosABMLocal with a ROLLBACK.
 */
#include "treasury/banks/frmResumenesBancarios.h"

#include "controls/ComboTextBox.h"
#include "controls/DateTimeBox.h"
#include "controls/MyTextBox.h"
#include "controls/numberBox.h"
#include "forms/ArmadoVentana.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoABM.h"
#include "forms/Func_NalvoBarraTeclas.h"
#include "forms/Func_NalvoCombos.h"
#include "forms/Func_NalvoConsultas.h"
#include "forms/Func_NalvoGeneral.h"
#include "forms/FyG_NalvoTimer.h"
#include "lookups/Func_NalvoInvocaciones.h"
#include "lookups/frmCtasContables.h"
#include "platform/Interaccion.h"
#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "reports/Func_NalvoImpresion.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/Func_NalvoSQL.h"
#include "startup/Func_NalvoSecuencias.h"
#include "startup/Globales.h"
#include "treasury/banks/FrmFiltroResumenBancario.h"
#include "treasury/banks/ResumenesBancarios.h"
#include "treasury/common/ListasSeleccion.h"
#include "treasury/common/ValidacionCuentas.h"
#include "treasury/banks/NombresBancos.h"
#include "treasury/banks/ImportacionExtractos.h"
#include "treasury/banks/frmOrdenRenumera.h"
#include "treasury/banks/frmResumenesBancariosItems.h"
#include "forms/RegistroVentanas.h"
#include "forms/SeleccionarRegistro.h"
#include "reports/ImportacionPlanilla.h"
#include "reports/IntercambioArchivos.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using controles::ComboTextBox;
using controles::DateTimeBox;
using controles::MyTextBox;
using controles::numberBox;
using B = BotonEstandar;
using Bancos::Q;
using Bancos::kGris;

namespace G = Func_NalvoGeneral;

namespace {



// One grid column: the field it shows, its heading and its width. A width of 0 marks a column
// whose value the code needs (estado decides whether a line may be deleted) but the clerk does not
// see.
struct ColumnaLinea {
  const char* campo;
  const char* titulo;
  int ancho;
};
// Widths in characters, wide enough for a date, a cheque number and amounts
// of millions.
constexpr ColumnaLinea kColumnasLineas[11] = {
    {"Orden", "Orden", 5},          {"Fecha", "Fecha", 10},       {"comprob_tipo", "Tipo", 5},
    {"Comprob_Nro", "Número", 10},  {"descr_movimiento", "Movimiento", 26}, {"debito", "Débito", 14},
    {"Credito", "Crédito", 14},     {"saldo", "Saldo", 15},       {"estado", "Estado", 0},
    {"origen_tipo", "Tipo", 0},     {"origen_nro", "Número", 0}};

// Position matters here: entry i is the field of the control registered with index i in
// CargarControlesLocal (0 is Mtb[0], 4 is Mtb[4], 8 is Nbx[8]), and the SELECT in
// LevantaMaestroLocal names the nine fields in the same order. A field added or moved in one place
// has to be added or moved in all three.
constexpr const char* kCamposCabecera[9] = {"Numero",   "Fecha",    "Periodo1", "Periodo2", "Cuenta_Ban",
                                            "Banco",    "Sucursal", "Cuenta",   "Saldo_Ant"};

// Hides the columns the controller gives no width.
void OcultarLineasSinAncho(ClaseForm& c) {
  QTableView* g = c.pfGrillaPrincipal;
  if (!g || !g->model()) return;
  // Both conditions count: columns 0 to 7 stay visible whatever their width, while 8 to 10
  // (estado, origen_tipo, origen_nro) disappear when their width is 0. The flag is set on each
  // column, so one that has been given a width is shown again.
  for (int i = 0; i < g->model()->columnCount(); ++i)
    g->setColumnHidden(i, c.GetItemArray(kArrayAnchos, i).toInt() == 0 && i >= 8);
}

}  // namespace

// Builds the controls first and connects them afterwards. The index of a control in Mtb, Dtb, Ctb
// or Nbx is also the position of its header field, which is why the numbering runs across the four
// arrays without repeating. clItems_ is created later, in SetVariablesABMLocal, so the handlers
// look the controllers up when they run and test them for null.
frmResumenesBancarios::frmResumenesBancarios(QWidget* padre) : VentanaABM(padre) {
  setObjectName(QStringLiteral("frmResumenesBancarios"));
  timerModif_ = new QTimer(this);
  timerModif_->setObjectName(QStringLiteral("TimerModif"));

  auto* barra = ArmadoVentana::BarraEstandar(*this);
  // Inside the constructor this local name hides the member boton, so the connections further down
  // have to write this->boton to reach a standard button.
  auto boton = [&](QBoxLayout* l, const char* nombre, const QString& texto) {
    return ArmadoVentana::CrearBoton(*this, l, QString::fromLatin1(nombre), texto);
  };

  // The header.
  auto* cabecera = new QGroupBox(this);
  cabecera->setObjectName(QStringLiteral("rec_datos"));
  auto* g = new QGridLayout(cabecera);
  auto texto = [&](int i, const QString& etiqueta, int fila, int columna, int ancho = 1) {
    MyTextBox* c = ArmadoVentana::CrearControl(Mtb, i, QStringLiteral("Mtb(%1)").arg(i), cabecera);
    lblLabels[i] = ArmadoVentana::EtiquetarControl(g, i, etiqueta, c, fila, columna, ancho);
    return c;
  };
  auto fecha = [&](int i, const QString& etiqueta, int fila, int columna) {
    DateTimeBox* c = ArmadoVentana::CrearControl(Dtb, i, QStringLiteral("Dtb(%1)").arg(i), cabecera);
    c->setPermiteValueNull(false);
    lblLabels[i] = ArmadoVentana::EtiquetarControl(g, i, etiqueta, c, fila, columna);
  };
  auto codigo = [&](int i, const QString& etiqueta, int fila) {
    ComboTextBox* c = ArmadoVentana::CrearControl(Ctb, i, QStringLiteral("Ctb(%1)").arg(i), cabecera);
    lblLabels[i] = ArmadoVentana::EtiquetarControl(g, i, etiqueta, c, fila, 0, 5);
  };
  texto(0, QStringLiteral("Resumen Bancario Nro.:"), 0, 0);
  fecha(1, QStringLiteral("Fecha:"), 0, 2);
  fecha(2, QStringLiteral("Período:"), 1, 0);
  fecha(3, QStringLiteral("al"), 1, 2);
  texto(4, QStringLiteral("Cuenta Bancaria:"), 2, 0);
  codigo(5, QStringLiteral("Banco:"), 3);
  codigo(6, QStringLiteral("Sucursal:"), 4);
  texto(7, QStringLiteral("Cuenta Contable:"), 5, 0);
  // The account's name is neither a header field nor registered with cl, so loading a row does not
  // fill it. Whatever loads, resolves or changes an account has to set or empty this box itself,
  // and CmdImportarItems_Click reads it as the sign that the account was found.
  TextFieldsDesc7 = new MyTextBox(cabecera);
  TextFieldsDesc7->setObjectName(QStringLiteral("TextFieldsDesc(7)"));
  TextFieldsDesc7->setEnabled(false);
  g->addWidget(TextFieldsDesc7, 5, 2, 1, 4);
  Nbx[8] = ArmadoVentana::CrearControl(Nbx, 8, QStringLiteral("Nbx(8)"), cabecera);
  lblLabels[8] = ArmadoVentana::EtiquetarControl(g, 8, QStringLiteral("Saldo Anterior:"), Nbx[8], 6, 0);
  g->setColumnStretch(1, 1);
  g->setColumnStretch(3, 1);
  // Nine digits keep a typed number at 999999999 or less, which also fits the int that the
  // statement lookup returns.
  Mtb[0]->setKeysValidos(QStringLiteral("0123456789"));
  Mtb[0]->setMaxLength(9);
  Mtb[7]->setKeysValidos(QStringLiteral("0123456789"));
  Mtb[7]->setMaxLength(9);
  Nbx[8]->setDecimales(2);
  // The limit is given as text so that its cents are exact; twelve whole digits and two decimals.
  Nbx[8]->setValorMax(plataforma::Decimal::desdeTextoOCero(QStringLiteral("999999999999.99")));

  // The lines: caption, position, record buttons, grid and totals.
  auto* items = new QHBoxLayout;
  auto* titulo = new QLabel(QStringLiteral("  ITEMS"), this);
  titulo->setObjectName(QStringLiteral("Label1"));
  items->addWidget(titulo);
  // Label 9 is the position within the lines, written by MostrarPosicion. It is not the caption of
  // Nbx(9), which has a label of its own in the totals row.
  lblLabels[9] = new QLabel(QStringLiteral("0 de 0"), this);
  lblLabels[9]->setObjectName(QStringLiteral("lblLabels(9)"));
  items->addWidget(lblLabels[9]);
  items->addStretch(1);
  for (const auto& [n, t] : {std::pair{"CmdPrimero", "|<"}, {"CmdAnterior", "<"}, {"CmdSiguiente", ">"},
                             {"CmdUltimo", ">|"}})
    boton(items, n, QString::fromLatin1(t));
  boton(items, "CmdBuscar", QStringLiteral("Buscar"));
  boton(items, "CmdOrden", QStringLiteral("Orden"));
  auto* grilla = new QTableView(this);
  grilla->setObjectName(QStringLiteral("Grilla"));
  grilla->setMinimumHeight(200);
  grilla->setSelectionBehavior(QAbstractItemView::SelectRows);
  grilla->setSelectionMode(QAbstractItemView::SingleSelection);
  auto* totales = new QHBoxLayout;
  auto botonItem = [&](const char* nombre, const QString& texto) {
    return ArmadoVentana::CrearBoton(*this, totales, QString::fromLatin1(nombre), texto);
  };
  CmdAgregarItem = botonItem("CmdAgregarItem", QStringLiteral("Agr&egar"));
  CmdModificarItem = botonItem("CmdModificarItem", QStringLiteral("Mod&ificar"));
  CmdDetalleItem = botonItem("CmdDetalleItem", QStringLiteral("&Detalle"));
  CmdBorrarItem = botonItem("CmdBorrarItem", QStringLiteral("B&orrar"));
  CmdRenumerarItems = botonItem("CmdRenumerarItems", QStringLiteral("&Renumerar"));
  CmdImportarItems = botonItem("CmdImportarItems", QStringLiteral("Importar Item´s"));
  totales->addStretch(1);
  auto* lblTotales = new QLabel(QStringLiteral("Totales:  Débito"), this);
  totales->addWidget(lblTotales);
  // The totals take indices 9 and 10, after the header fields, but CargarControlesLocal registers
  // only 0 to 8. They therefore take no part in reading or saving the header and are filled by
  // MostrarTotales.
  for (int i : {9, 10}) {
    if (i == 10) totales->addWidget(new QLabel(QStringLiteral("Crédito"), this));
    Nbx[i] = new numberBox(this);
    Nbx[i]->setObjectName(QStringLiteral("Nbx(%1)").arg(i));
    Nbx[i]->setDecimales(2);
    Nbx[i]->setEnabled(false);
    Nbx[i]->setMinimumWidth(130);
    totales->addWidget(Nbx[i]);
  }

  auto* principal = new QVBoxLayout(this);
  principal->addLayout(barra);
  principal->addWidget(cabecera);
  principal->addLayout(items);
  principal->addWidget(grilla, 1);
  principal->addLayout(totales);
  principal->addWidget(BarradeEstado());
  resize(1000, 660);

  connect(this->boton(B::CmdCerrar), &QAbstractButton::clicked, this, [this] { close(); });
  connect(this->boton(B::CmdAgregar), &QAbstractButton::clicked, this, [this] { CmdAgregar_Click(); });
  connect(this->boton(B::CmdModificar), &QAbstractButton::clicked, this, [this] { CmdModificar_Click(); });
  connect(this->boton(B::CmdBorrar), &QAbstractButton::clicked, this, [this] { CmdBorrar_Click(); });
  connect(this->boton(B::CmdGrabar), &QAbstractButton::clicked, this, [this] { CmdGrabar_Click(); });
  connect(this->boton(B::CmdCancel), &QAbstractButton::clicked, this, [this] { CmdCancel_Click(); });
  connect(this->boton(B::CmdConsultar), &QAbstractButton::clicked, this, [this] { CmdConsultar_Click(); });
  connect(this->boton(B::CmdImprimir), &QAbstractButton::clicked, this, [this] { CmdImprimir_Click(); });
  connect(this->boton(B::CmdHerramientas), &QAbstractButton::clicked, this, [this] {
    if (cl) cl->EjecutarBotonMenu(1);
  });
  // The record buttons walk through the lines of the statement, not through statements, so they
  // work on clItems_. It is handed over as a function because the controller does not exist yet at
  // this point.
  ArmadoVentana::ConectarBotonesRegistro(*this, [this] { return clItems_.get(); }, false, [this] { filaCambiada(); });
  connect(this->boton(B::CmdBuscar), &QAbstractButton::clicked, this, [this] {
    if (!clItems_ || !Grilla()) return;
    clItems_->pfControlBuscar = Grilla();
    clItems_->BuscarEnEstructuras();
    filaCambiada();
  });
  connect(this->boton(B::CmdOrden), &QAbstractButton::clicked, this, [this] {
    if (!clItems_) return;
    clItems_->EjecutarBotonMenu(0, QStringLiteral("Resumen Bancario"), QString());
    // The columns without width are hidden again once the order menu has run, and the position is
    // written again because the current line may now stand elsewhere.
    OcultarLineasSinAncho(*clItems_);
    MostrarPosicion();
  });

  // The number box: Enter shows the statement, a digit typed while one is
  // shown empties the display.
  connect(Mtb[0], &MyTextBox::KeyDown, this, [this](int& tecla, int shift) { teclaNumero(tecla, shift); });
  // An empty box counts as 0, which loads nothing and just moves the focus on. tecla is a
  // reference, and writing 0 to it marks the Enter as used.
  connect(Mtb[0], &MyTextBox::KeyPress, this, [this](int& tecla) {
    if (tecla != 13) return;
    tecla = 0;
    const long long n = G::NvlNumero(Mtb[0]->Text(), QStringLiteral("0")).toLongLong();
    if (n != 0) LevantaMaestroLocal(n, true, true);
    if (cl) cl->ProximoControlEditable(true, false);
  });
  // The accounts: Enter fills the bank data; a change empties it.
  for (int i : {4, 7}) {
    // Enter resolves the account only during an edit: from box 4 by its bank number, from box 7 by
    // its accounting code. When nothing is found the focus returns to the same box, so the clerk
    // cannot pass it by with Enter while the bank data is empty.
    connect(Mtb[i], &MyTextBox::KeyPress, this, [this, i](int& tecla) {
      if (tecla != 13 || EstadoEdicion == 0) return;
      tecla = 0;
      if (!CompletarCuenta(i == 4)) {
        LimpiarDatosCuenta();
        G::DarFoco(Mtb[i]);
        return;
      }
      if (cl) cl->ProximoControlEditable(true, false);
    });
    // A changed account makes the bank, the branch and the name stale, so they go at the first
    // keystroke and come back once the account is resolved. The tests keep this from happening
    // while the window loads, while code fills the boxes (bAtenderCambios down) and outside an
    // edit.
    connect(Mtb[i], &MyTextBox::Change, this, [this] {
      if (!cl || cl->pfbCargandoForm || !bAtenderCambios || EstadoEdicion == 0) return;
      G::BlanquearControl(*Ctb[5]);
      G::BlanquearControl(*Ctb[6]);
      TextFieldsDesc7->setText(QString());
    });
  }
  // These are the three boxes for which CmdConsultar_Click has a lookup.
  for (int i : {0, 4, 7}) ConectarControlAConsultar(Mtb[i]);
  // The branch list depends on the bank, so each change of bank, by hand or by code, reloads it.
  connect(Ctb[5], &ComboTextBox::Change, this, [this] { CargarSucursales(); });
  for (int i : {1, 2, 3}) {
    ArmadoVentana::EnterPasaAlSiguiente(*this, Dtb[i]);
    connect(Dtb[i], &DateTimeBox::Change, this, [this] {
      if (cl) cl->ControlDeTimer();
    });
  }
  ArmadoVentana::EnterPasaAlSiguiente(*this, Nbx[8]);
  connect(Nbx[8], &numberBox::Change, this, [this] {
    if (cl) cl->ControlDeTimer();
  });
  // A double click does what the buttons allow at that moment: it modifies the line during an edit
  // and shows its detail while viewing. HabilitarBotonesItems keeps that state, so the rule is not
  // repeated here.
  connect(grilla, &QTableView::doubleClicked, this, [this] {
    if (CmdModificarItem->isEnabled() && CmdModificarItem->isVisible())
      CmdModificarItem_Click();
    else if (CmdDetalleItem->isEnabled() && CmdDetalleItem->isVisible())
      CmdDetalleItem_Click();
  });
  connect(CmdAgregarItem, &QAbstractButton::clicked, this, [this] { CmdAgregarItem_Click(); });
  connect(CmdModificarItem, &QAbstractButton::clicked, this, [this] { CmdModificarItem_Click(); });
  connect(CmdDetalleItem, &QAbstractButton::clicked, this, [this] { CmdDetalleItem_Click(); });
  connect(CmdBorrarItem, &QAbstractButton::clicked, this, [this] { CmdBorrarItem_Click(); });
  connect(CmdRenumerarItems, &QAbstractButton::clicked, this, [this] { CmdRenumerarItems_Click(); });
  connect(CmdImportarItems, &QAbstractButton::clicked, this, [this] { CmdImportarItems_Click(); });
  // Focus decides whether the navigation buttons are open: entering the grid opens them, entering
  // a header control closes them. A focused button is neither, so pressing one of them does not
  // close the group. The signal comes for the whole application and with a null widget when focus
  // leaves it, hence the first test.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* actual) {
    if (!cl || !actual || actual->window() != this) return;
    if (actual == Grilla()) {
      setTextoPanel(1, QString());
      HabilitarNavegacion(true);
      this->boton(B::CmdOrden)->setEnabled(false);
      return;
    }
    // The focused widget can be an inner part of a control, such as the edit field inside a combo,
    // so ancestors are accepted as well as the control itself.
    if (cl->Controles)
      for (controles::ControlEdicion* c : cl->Controles->controles())
        if (c->widget() == actual || c->widget()->isAncestorOf(actual)) {
          cl->SetControlEditableActual(*c);
          HabilitarNavegacion(false);
        }
  });
}

// Defaulted here, where ClaseForm is a complete type, as the unique_ptr clItems_ needs in order to
// delete it.
frmResumenesBancarios::~frmResumenesBancarios() = default;

// The number written in the box, or 0 when it is empty. During a new statement this is the
// provisional number, even though the box is hidden.
long long frmResumenesBancarios::Numero() const {
  return G::NvlNumero(Mtb[0]->Text(), QStringLiteral("0")).toLongLong();
}

// The number of the header row that is loaded, or 0 without one. Modifying and deleting demand
// that it equals Numero(), so that with 120 loaded and 125 in the box neither statement is
// touched.
long long frmResumenesBancarios::NumeroMostrado() const {
  const plataforma::Recordset* rs = cl ? cl->pfrecPrincipal() : nullptr;
  if (!rs || rs->RecordCount() == 0 || rs->AbsolutePosition() < 1) return 0;
  return rs->campo(QStringLiteral("numero")).entero(0);
}

// ---------------------------------------------------------------------------
// Hooks

void frmResumenesBancarios::SetVariablesABMLocal() {
  // Both controllers point at the same grid, but only clItems_ is told that it has one: the rows
  // are lines, and the header lives in the controls alone.
  cl->pfbRefrescarDatosABM = false;
  cl->pfbHayGrilla = false;
  cl->pfGrillaPrincipal = Grilla();
  cl->pfiCantCamposTabla = 9;
  cl->ReDimArray(kArrayCampos, 9, false);
  for (int i = 0; i < 9; ++i) cl->SetItemArray(kArrayCampos, i, QString::fromLatin1(kCamposCabecera[i]));

  clItems_ = std::make_unique<ClaseForm>();
  clItems_->Version = 2;
  clItems_->pfGrillaPrincipal = Grilla();
  clItems_->pfbHayGrilla = true;
  clItems_->pfiCantCamposTabla = 11;
  clItems_->pfiCantCamposGrilla = 11;
  clItems_->pfsNomFisicoTabla = Q("QMB_RESUMENES_BANCARIOS_MOV");
  clItems_->pfsNomLogicoTabla = QStringLiteral("Items de Resumenes Bancarios");
  clItems_->pfsCampoOrden = QStringLiteral("Orden");
  clItems_->FormMaestro = this;
  // The arrays need their eleven places before the loop fills them; index i is then the same
  // column here, in kColumnasLineas and in the test of OcultarLineasSinAncho.
  for (int a : {kArrayTitulos, kArrayAnchos, kArrayCampos}) clItems_->ReDimArray(a, 11, false);
  for (int i = 0; i < 11; ++i)
    clItems_->SetItemArrayCampoTabla(i, QString::fromLatin1(kColumnasLineas[i].campo),
                                     QString::fromUtf8(kColumnasLineas[i].titulo), kColumnasLineas[i].ancho);
  // No header row has been written for a new statement yet. The load that follows gives the grid
  // its first recordset.
  bCabeceraInsertada = false;
  LevantaDetallesLocal(Numero());
}

void frmResumenesBancarios::PosCargarFormLocal() {
  CargarComboBancos();
  cl->SetEstadoABM(kBuscando, true, true);
  // Turned off after the change of state, so that these calls have the last word: no statement is
  // on the screen yet, and there is nothing to work on.
  for (B b : {B::CmdModificar, B::CmdBorrar, B::CmdGrabar, B::CmdCancel, B::CmdImprimir}) boton(b)->setEnabled(false);
}

void frmResumenesBancarios::CargarControlesLocal() {
  struct Registro {
    controles::ControlEdicion* control;
    int clase;
  };
  // The controls marked kSoloEscritura get their value from code during an edit: a provisional
  // number, the server's date, and the bank and branch that belong to the account. The clerk fills
  // in the others, that is, the period, the two accounts and the balance before.
  const Registro registros[9] = {{Mtb[0], kSoloEscritura}, {Dtb[1], kSoloEscritura},     {Dtb[2], kAltaYModificacion},
                                 {Dtb[3], kAltaYModificacion}, {Mtb[4], kAltaYModificacion}, {Ctb[5], kSoloEscritura},
                                 {Ctb[6], kSoloEscritura},     {Mtb[7], kAltaYModificacion}, {Nbx[8], kAltaYModificacion}};
  for (int i = 0; i < 9; ++i) cl->AgregaControl(*registros[i].control, registros[i].clase, i, i == 0, -1, i);
  cl->GetCamposINSERT();
  // The bank and branch come from the account; the controller checks
  // neither against its list (the header check says what is missing).
  for (int i : {5, 6}) cl->Controles->SetItemArrayValidacion(*Ctb[i], kSinValidacion);
  // Done after the registration, because it disables and empties the header through the controls
  // cl knows. The totals are unknown to cl and are disabled separately on the next line.
  RestablecerVentana(true);
  for (int i : {9, 10}) Nbx[i]->setEnabled(false);
  // Raised last, after the window has been emptied for the first time, so that this filling is not
  // taken for typing.
  bAtenderCambios = true;
}

// Copies the loaded header row into the controls with the account handlers silenced; otherwise
// writing the account during an edit would blank the bank and branch. The former value is put back
// instead of a plain true, so a caller that had silenced them already finds them still silent.
void frmResumenesBancarios::VisualizarDatosLocal() {
  if (!cl) return;
  const bool atender = bAtenderCambios;
  bAtenderCambios = false;
  cl->VisualizarDatosViaControles();
  CargarSucursales();
  bAtenderCambios = atender;
}

// The part after the base call runs only while pfbCargandoForm is up. Lowering it marks the end of
// loading, and from then on the Change handlers of the account boxes react.
void frmResumenesBancarios::showEvent(QShowEvent* evento) {
  VentanaABM::showEvent(evento);
  if (!cl || !cl->pfbCargandoForm) return;
  if (Mtb[0]->isEnabled()) G::DarFoco(Mtb[0]);
  cl->pfbCargandoForm = false;
}

void frmResumenesBancarios::closeEvent(QCloseEvent* evento) {
  // During an edit the window closes only through Grabar or Cancelar.
  if (isVisible() && !boton(B::CmdCerrar)->isEnabled()) {
    evento->ignore();
    return;
  }
  if (cl && cl->FormDetalle) cl->FormDetalle->hide();
  VentanaABM::closeEvent(evento);
}

// Looks at the lines loaded in the grid, not at the database, so the answer is as recent as the
// last LevantaDetallesLocal.
bool frmResumenesBancarios::HayDetallesLocal() const {
  return clItems_ && Func_NalvoGeneral::HayRegistros(clItems_->pfrecPrincipal());
}

// ---------------------------------------------------------------------------
// Loading

void frmResumenesBancarios::LevantaMaestroLocal(long long numero, bool LlamadoDesdeMaestro, bool MuestraCartel) {
  // Loads statement numero into the header and the lines. Callers pass 0 to empty the window: the
  // query is expected to find no row, and the branch for an empty result closes the buttons.
  // LlamadoDesdeMaestro also sets the buttons, the account's name and the focus; the callers that
  // pass false do that themselves. MuestraCartel decides whether a number that is not found is
  // reported.
  cl->pfsQuery = QStringLiteral(" SELECT numero,fecha,periodo1,periodo2,cuenta_ban,banco,sucursal,cuenta,saldo_ant "
                                " FROM %1 WHERE numero=%2")
                     .arg(cl->pfsNomFisicoTabla, plataforma::literalNumero(numero));
  const int blanqueo = cl->pfTipoBlanqueoControl;
  // Changed for this one query and put back right after it, so that other uses of cl keep their
  // own setting.
  cl->pfTipoBlanqueoControl = 2;
  cl->ArmarConsultaSimple(cl->pfsQuery, true);
  cl->pfTipoBlanqueoControl = blanqueo;
  VisualizarDatosLocal();
  // Runs even when no header was found, because the lines and totals of the statement shown before
  // have to go as well.
  LevantaDetallesLocal(numero);
  const plataforma::Recordset* rs = cl->pfrecPrincipal();
  if (!rs || rs->RecordCount() == 0) {
    if (MuestraCartel) Func_NalvoErrores::MostrarMensaje(172, {cl->pfsNomLogicoTabla});
    // No statement on the screen: nothing to modify, delete or print.
    for (B b : {B::CmdModificar, B::CmdBorrar, B::CmdImprimir}) boton(b)->setEnabled(false);
    if (LlamadoDesdeMaestro) {
      boton(B::CmdAgregar)->setEnabled(true);
      TextFieldsDesc7->setText(QString());
    }
  } else if (LlamadoDesdeMaestro) {
    Grilla()->setEnabled(true);
    for (B b : {B::CmdBorrar, B::CmdModificar, B::CmdImprimir}) boton(b)->setEnabled(true);
    Func_NalvoABM::PintarGrilla(*clItems_);
    // The header row holds only the account's code, so its name is looked up from the box that has
    // just been filled.
    TextFieldsDesc7->setText(Func_NalvoSQL::DenominacionCuenta(Mtb[7]->Text(), QStringLiteral("N")));
    // Moving the focus into the grid also opens the navigation buttons, through the focus handler
    // connected in the constructor.
    G::DarFoco(Grilla());
  }
  boton(B::CmdOrden)->setEnabled(false);
}

// Reads the lines again and renews what depends on them: grid, hidden columns, buttons, position
// and totals. The handlers that add, modify, delete, renumber or import lines call it after
// writing, because the grid shows its own loaded copy.
void frmResumenesBancarios::LevantaDetallesLocal(long long numero) {
  if (!clItems_) return;
  const plataforma::Recordset* previo = clItems_->pfrecPrincipal();
  const bool mostraba = !previo || previo->RecordCount() > 0;
  clItems_->pfsQuery = ResumenesBancarios::ConsultaLineas(numero);
  auto rs = std::make_shared<plataforma::Recordset>();
  // The order is added for this load only; pfsQuery itself stays without an ORDER BY.
  FyG_Nalvo::CargarRecordset(*rs, clItems_->pfsQuery + QStringLiteral(" ORDER BY orden"), QString());
  // Going from empty to empty needs no new grid, only zero totals and fresh button states.
  // mostraba is also true when there was no recordset before, so the very first load goes the long
  // way and gives the grid its columns even without lines.
  if (rs->RecordCount() == 0 && !mostraba) {
    MostrarTotales(0);
    HabilitarBotonesItems(true);
    return;
  }
  clItems_->setPfrecPrincipal(rs);
  if (QTableView* g = Grilla()) g->horizontalHeader()->setVisible(true);
  Func_NalvoABM::AnchoColumnasGrilla(*clItems_);
  Func_NalvoABM::CargaGrilla(*clItems_);
  OcultarLineasSinAncho(*clItems_);
  // A view has no selection model until it has a model, so the grid can be followed only after it
  // has been filled.
  seguirGrilla();
  HabilitarBotonesItems(true);
  MostrarPosicion();
  MostrarTotales(rs->RecordCount() > 0 ? numero : 0);
}

// Takes the totals from the database for the whole statement instead of adding up the grid. 0
// stands for no statement and gives zeros without a query.
void frmResumenesBancarios::MostrarTotales(long long numero) {
  const ResumenesBancarios::Totales t =
      numero != 0 ? ResumenesBancarios::TotalesDe(numero) : ResumenesBancarios::Totales{};
  Nbx[9]->setValue(t.debito);
  Nbx[10]->setValue(t.credito);
}

// Ties the grid to the recordset: the row the clerk selects becomes the current record, which is
// the one Linea() reads. grillaConectada_ makes the connection happen once although each load
// calls this; a second one would handle each move twice.
void frmResumenesBancarios::seguirGrilla() {
  QTableView* g = Grilla();
  if (grillaConectada_ || !g || !g->selectionModel()) return;
  grillaConectada_ = true;
  connect(g->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& actual, const QModelIndex&) {
            plataforma::Recordset* rs = clItems_ ? clItems_->pfrecPrincipal() : nullptr;
            if (!rs || !actual.isValid() || rs->RecordCount() == 0) return;
            // Rows count from 0 and positions from 1, so selecting row 2 moves to position 3. A
            // position the recordset already has is not set again.
            if (rs->AbsolutePosition() != actual.row() + 1) rs->setAbsolutePosition(actual.row() + 1);
            filaCambiada();
          });
}

// Called when the current line changes through the record buttons, the search or the grid, so work
// that depends on the line can be added in one place.
void frmResumenesBancarios::filaCambiada() { MostrarPosicion(); }

void frmResumenesBancarios::MostrarPosicion() {
  lblLabels[9]->setText(
      Func_NalvoGeneral::TextoPosicionRegistro(clItems_ ? clItems_->pfrecPrincipal() : nullptr, 1));
}

// ---------------------------------------------------------------------------
// States

void frmResumenesBancarios::RestablecerVentana(bool vaciar) {
  // Takes the window back to viewing, either emptied (vaciar) or with the statement it shows.
  // EstadoEdicion goes first because the methods called below read it: with the old value,
  // HabilitarBotonesItems would leave the line buttons open.
  EstadoEdicion = 0;
  for (B b : {B::CmdConsultar, B::CmdAgregar, B::CmdCerrar}) boton(b)->setEnabled(true);
  for (B b : {B::CmdGrabar, B::CmdCancel}) boton(b)->setEnabled(false);
  // Closes all the header controls and then opens the number again, the only one used to look for
  // a statement.
  cl->DesHabControles(false, kGris);
  G::HabilitarControl(*Mtb[0], true);
  Grilla()->setEnabled(true);
  if (vaciar) {
    for (B b : {B::CmdModificar, B::CmdImprimir}) boton(b)->setEnabled(false);
    Mtb[0]->setText(QString());
    // Emptying is a load of statement 0, which also closes CmdBorrar. The number box is cleared
    // once more after it, because showing the header through the controls may write to it.
    LevantaMaestroLocal(0, true, false);
    Mtb[0]->setText(QString());
  } else {
    for (B b : {B::CmdModificar, B::CmdImprimir, B::CmdBorrar}) boton(b)->setEnabled(true);
  }
  cl->pfControlConsultar = Mtb[0];
  HabilitarBotonesItems(true);
}

// Works out the line buttons from EstadoEdicion and the loaded lines, so it has to run after
// either changes. A new statement without lines can only add or import; with its first line it can
// also show, modify, delete and renumber, but no longer import; while viewing, only the detail
// stays open.
void frmResumenesBancarios::HabilitarBotonesItems(bool) {
  if (!CmdAgregarItem) return;
  const bool hay = HayDetallesLocal();
  const bool editando = EstadoEdicion != 0;
  Grilla()->setEnabled(true);
  CmdDetalleItem->setEnabled(hay);
  CmdAgregarItem->setEnabled(editando);
  for (QPushButton* b : {CmdModificarItem, CmdBorrarItem, CmdRenumerarItems}) b->setEnabled(editando && hay);
  // A file becomes a new statement; a stored one keeps its own lines.
  CmdImportarItems->setEnabled(EstadoEdicion == 1 && !hay);
}

// The buttons open only when they are asked for and there are lines to walk through. Before the
// first load there is no recordset, and they are left as they are.
void frmResumenesBancarios::HabilitarNavegacion(bool habilitar) {
  const plataforma::Recordset* rs = clItems_ ? clItems_->pfrecPrincipal() : nullptr;
  if (!rs) return;
  const bool hay = habilitar && rs->RecordCount() > 0;
  for (B b : {B::CmdPrimero, B::CmdAnterior, B::CmdSiguiente, B::CmdUltimo, B::CmdOrden, B::CmdBuscar})
    boton(b)->setEnabled(hay);
}

// Acts only while viewing and only for keys that edit the number; Enter is left to the KeyPress
// handler, which loads. After the first digit the recordset is empty, so the following digits
// return at the row count and cost no query.
void frmResumenesBancarios::teclaNumero(int tecla, int shift) {
  if (tecla == 13 || EstadoEdicion != 0) return;
  if (!Func_NalvoGeneral::EsTeclaDeEdicionCodigo(tecla, QStringLiteral("0123456789"), shift)) return;
  const plataforma::Recordset* rs = cl ? cl->pfrecPrincipal() : nullptr;
  if (!rs || rs->RecordCount() == 0) return;
  // Another number is being typed: what was shown goes, the text stays.
  const QString tipeado = Mtb[0]->Text();
  LevantaMaestroLocal(0, true, false);
  Mtb[0]->setText(tipeado);
  boton(B::CmdBorrar)->setEnabled(false);
}

// ---------------------------------------------------------------------------
// Banks and accounts

void frmResumenesBancarios::CargarComboBancos() {
  G::CargarComboDesdeTablaOQuery(*Ctb[5], QStringLiteral("ENT_BANCARIAS"), false);
}

// Rebuilds the branch list for the bank now in Ctb[5]. The branch text is kept aside and written
// back, because a reload of the list could lose it, and it is put back even if the new list does
// not contain it.
void frmResumenesBancarios::CargarSucursales() {
  const QString banco = Ctb[5]->Text().trimmed();
  const QString sucursal = Ctb[6]->Text();
  G::CargarComboDesdeTablaOQuery(
      *Ctb[6], {}, false,
      QStringLiteral("SELECT num_sucursal, nom_sucursal as descripcion FROM %1 WHERE cod_banco=%2")
          .arg(Q("SUC_BANCARIAS"), plataforma::literalTextoSiempre(banco)));
  Ctb[6]->setText(sucursal);
}

// Removes what an account lookup fills in, except the bank account number in Mtb[4], which stays
// as typed so that it can be corrected. The accounting code goes even when it was the one that was
// typed.
void frmResumenesBancarios::LimpiarDatosCuenta() {
  for (int i : {5, 6}) G::BlanquearControl(*Ctb[i]);
  G::BlanquearControl(*Mtb[7]);
  TextFieldsDesc7->setText(QString());
}

// Resolves the account by its bank number or, with porNumero false, by its accounting code; the
// lookups fill in the remaining values. On failure nothing on the screen changes and the result is
// false, so clearing the old data is up to the caller.
bool frmResumenesBancarios::CompletarCuenta(bool porNumero) {
  QString banco, sucursal, cuenta = Mtb[7]->Text().trimmed(), nroCuenta = Mtb[4]->Text().trimmed(), denominacion;
  bool automatico = false;
  const bool valida =
      porNumero ? Glob_QMB::CuentaBancariaPorNumero(nroCuenta, banco, sucursal, cuenta, denominacion, false)
                : Glob_QMB::ValidarCuenta(cuenta, banco, sucursal, nroCuenta, denominacion, false, false, false,
                                          Glob_QMB::kModoListaMonedas, QString(), automatico);
  if (!valida) return false;
  MostrarCuenta(nroCuenta, cuenta, banco, sucursal, denominacion);
  return true;
}

void frmResumenesBancarios::MostrarCuenta(const QString& nroCuenta, const QString& cuenta, const QString& banco,
                                          const QString& sucursal, const QString& denominacion) {
  // Filled here: the change handlers must not empty what is being filled.
  bAtenderCambios = false;
  Mtb[4]->setText(nroCuenta);
  Mtb[7]->setText(cuenta);
  Ctb[5]->setText(banco);
  // The list for the new bank is loaded before the branch is written. The other way round, the
  // branch would be set against the list of the former bank.
  CargarSucursales();
  Ctb[6]->setText(sucursal);
  TextFieldsDesc7->setText(denominacion);
  bAtenderCambios = true;
}

// The controller checks each control first; ErrorCabecera then checks bank, branch and period
// together and returns the message, empty when all is well. A date without a value reaches it as a
// null QDate.
bool frmResumenesBancarios::ValidarPeriodoYCuenta() {
  if (!cl->ValidacionDeControles()) return false;
  const QString error = ResumenesBancarios::ErrorCabecera(Ctb[5]->Text(), Ctb[6]->Text(),
                                                          Dtb[2]->Value().value_or(QDate()),
                                                          Dtb[3]->Value().value_or(QDate()));
  if (error.isEmpty()) return true;
  Func_NalvoErrores::MostrarMensaje(169, {error});
  // The focus follows the wording of the error: a text with "fecha" leads to the end of the
  // period, anything else to the accounting code. Rewording the messages of ErrorCabecera can
  // therefore move the focus.
  G::DarFoco(error.contains(QStringLiteral("fecha")) ? static_cast<QWidget*>(Dtb[3]) : Mtb[7]);
  return false;
}

// ---------------------------------------------------------------------------
// The edit cycle

void frmResumenesBancarios::CmdAgregar_Click() {
  // Empties the window before asking the controller for the new state, since RestablecerVentana
  // sets EstadoEdicion to 0. The 1 is set only once the state is granted, and before
  // InicializarEncabezado, which gives a provisional number in that state only. A refusal leaves
  // an empty window in the viewing state.
  if (!cl || EstadoEdicion != 0) return;
  RestablecerVentana(true);
  if (!cl->SetEstadoABM(kAgregando, true, true)) return;
  EstadoEdicion = 1;
  InicializarEncabezado();
  boton(B::CmdAgregar)->setEnabled(false);
  HabilitarNavegacion(true);
  setWindowTitle(QStringLiteral("Alta de ") + cl->pfsNomLogicoTabla);
  // The number is provisional until the statement is saved, so it is hidden from the clerk. The
  // code still reads it through Numero(), and saving or cancelling shows the box again.
  Mtb[0]->setVisible(false);
  lblLabels[0]->setVisible(false);
  HabilitarBotonesItems(true);
}

void frmResumenesBancarios::InicializarEncabezado() {
  if (EstadoEdicion == 1) {
    const plataforma::Recordset* rs = cl->pfrecPrincipal();
    // The lines are stored under this number until NumerarResumenNuevo replaces it during the
    // save.
    Mtb[0]->setText(QString::number(rs ? Func_NalvoSecuencias::NumeroProvisorio(*rs, 0)
                                       : Func_NalvoSecuencias::NumeroProvisorio()));
  }
  Dtb[1]->setValue(G::FechaServidor(false).date());
  TextFieldsDesc7->setText(QString());
  Grilla()->setEnabled(false);
  G::DarFoco(Dtb[2]);
  // The header exists only on the screen so far; the first line added, or an import, writes it.
  bCabeceraInsertada = false;
}

// Opens the statement on the screen for changes. EstadoEdicion becomes 2 only after the controller
// has agreed, because RefrescarDatosLocal, which serves the refusal, does nothing during an edit.
void frmResumenesBancarios::CmdModificar_Click() {
  if (!cl || EstadoEdicion != 0 || Numero() == 0 || NumeroMostrado() != Numero()) return;
  // Refused, the controller has shown the statement again (RefrescarDatosLocal).
  if (!cl->SetEstadoABM(kModificando, true, true)) return;
  cl->RegistrarAuditoriaDetallada();
  EstadoEdicion = 2;
  Grilla()->setEnabled(true);
  for (B b : {B::CmdAgregar, B::CmdModificar, B::CmdImprimir, B::CmdBorrar}) boton(b)->setEnabled(false);
  HabilitarNavegacion(true);
  HabilitarBotonesItems(true);
  setWindowTitle(QStringLiteral("Modificación de ") + cl->pfsNomLogicoTabla);
}

// Checks the header, demands at least one line, updates the header row, gives a new statement its
// final number and commits. The audit entry, the message and the return to viewing come only after
// the COMMIT. The early returns leave EstadoEdicion as it was, so the window remains in the edit
// and the clerk can correct, repeat or cancel.
void frmResumenesBancarios::CmdGrabar_Click() {
  if (!cl || EstadoEdicion == 0) return;
  if (!ValidarPeriodoYCuenta()) return;
  if (!HayDetallesLocal()) {
    Func_NalvoErrores::MostrarMensaje(173, {QStringLiteral("ítems de ") + cl->pfsNomLogicoTabla});
    return;
  }
  const bool nuevo = EstadoEdicion == 1;
  // The header row exists (written with the first line, or stored): an
  // update that finds no row fails the save.
  if (!Func_NalvoABM::ModificarDatosABM(*cl, false, false)) {
    boton(B::CmdImprimir)->setEnabled(true);
    return;
  }
  long long numero = Numero();
  if (nuevo) {
    // Exchanges the provisional number for the final one; 0 means that it failed, and ocupado
    // tells another user's numbering in progress from other errors. It runs as late as possible,
    // after the checks and the header update, so that a rejected statement takes no number.
    const ResumenesBancarios::Numeracion n = ResumenesBancarios::NumerarResumenNuevo(numero);
    if (n.numero == 0) {
      // Only the numbering was undone: the statement stays as entered.
      Func_NalvoErrores::MostrarMensajeError(
          n.ocupado ? QStringLiteral("Otro usuario está numerando un resumen bancario. Intente grabar nuevamente.")
                    : QStringLiteral("No se pudo numerar el resumen bancario. ") + n.error,
          QStringLiteral("Grabación"));
      return;
    }
    numero = n.numero;
  }
  if (!FyG_Nalvo::EjecutarSQL(QStringLiteral("COMMIT"))) {
    FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK"), false);
    plataforma::PedidoMensaje p;
    p.texto = QStringLiteral("Rollback en Asiento");
    plataforma::interaccion().mostrarMensaje(p);
    boton(B::CmdImprimir)->setEnabled(true);
    return;
  }
  // The final number reaches the box only after the COMMIT. When the numbering fails, the box
  // still holds the provisional number, under which the lines remain stored.
  Mtb[0]->setText(QString::number(numero));
  if (nuevo) {
    cl->RegistrarAltaEnAuditoria();
    Func_NalvoErrores::MostrarMensaje(170, {QStringLiteral("el ") + cl->pfsNomLogicoTabla, QString::number(numero)});
  } else {
    cl->RegistrarModiEnAuditoria();
  }
  Mtb[0]->setVisible(true);
  lblLabels[0]->setVisible(true);
  cl->SetEstadoABM(kBuscando, true, true);
  FyG_NalvoTimer::DetenerTimerModif(timerModif_);
  // The reload runs with EstadoEdicion still set, so the line buttons come out as for an edit;
  // RestablecerVentana(false) then sets it to 0 and works them out again for viewing.
  LevantaMaestroLocal(numero, false, false);
  RestablecerVentana(false);
  Func_NalvoABM::PintarGrilla(*clItems_);
  setWindowTitle(QStringLiteral("Actualización de ") + cl->pfsNomLogicoTabla);
  G::DarFoco(boton(B::CmdAgregar));
}

// Drops the edit: a new statement leaves an empty window, a modified one is read again as stored.
// The result is false without a controller or when CancelarDatosABM does not go ahead, and then
// neither the data nor the window is touched here.
std::optional<bool> frmResumenesBancarios::CancelarDatosABMLocal(bool MostrarCartel) {
  if (!cl) return false;
  // Kept aside because RestablecerVentana sets EstadoEdicion to 0 and the branches below still
  // need to know what was cancelled.
  const int estado = EstadoEdicion;
  if (!Func_NalvoABM::CancelarDatosABM(*cl, MostrarCartel, true, estado)) return false;
  // Lines were written while the edit was open, so only the database can undo them. It has to come
  // before the reload, which would otherwise show the cancelled lines.
  FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK"));
  Mtb[0]->setVisible(true);
  lblLabels[0]->setVisible(true);
  if (cl->FormDetalle && cl->FormDetalle->isVisible()) cl->FormDetalle->CancelarDatosABMLocal(false);
  FyG_NalvoTimer::DetenerTimerModif(timerModif_);
  const long long numero = Numero();
  if (estado == 1) {
    RestablecerVentana(true);
  } else {
    RestablecerVentana(false);
    LevantaMaestroLocal(numero, false, false);
    if (estado == 0) RestablecerVentana(false);
  }
  // RestablecerVentana(false) opens these buttons without looking whether a statement is there, so
  // with an empty number they are closed again.
  if (Numero() == 0) for (B b : {B::CmdModificar, B::CmdBorrar, B::CmdImprimir}) boton(b)->setEnabled(false);
  Func_NalvoABM::PintarGrilla(*clItems_);
  setWindowTitle(QStringLiteral("Actualización de ") + cl->pfsNomLogicoTabla);
  G::DarFoco(Mtb[0]);
  return true;
}

void frmResumenesBancarios::CmdCancel_Click() {
  if (EstadoEdicion == 0) return;
  // Printing opens only if the cancellation went ahead and a number remains. After a cancelled new
  // statement the box is empty, which gives 0.
  if (CancelarDatosABMLocal(true).value_or(false)) boton(B::CmdImprimir)->setEnabled(Numero() != 0);
}

void frmResumenesBancarios::RefrescarDatosLocal() {
  // Refused at "Modificar" (417, changed; 59, busy) or at "Borrar" (59):
  // the statement as it now stands, with the buttons its state gives and
  // the focus on its number, as before the attempt; the two refusals leave
  // the same window, and trying again needs nothing typed again.
  if (!cl || EstadoEdicion != 0) return;
  LevantaMaestroLocal(Numero(), true, false);
  // A load that finds the statement puts the focus on the grid, so the focus can go to the number
  // only after it.
  G::DarFoco(Mtb[0]);
}

void frmResumenesBancarios::CmdBorrar_Click() {
  // Only the statement on the screen is deleted.
  const long long numero = NumeroMostrado();
  if (!cl || EstadoEdicion != 0 || numero == 0 || numero != Numero()) return;
  // A first look before asking; the deletion looks again under its locks.
  const long long borrables =
      Func_NalvoGeneral::ObtenerValorSQL(
          QStringLiteral("SELECT CASE WHEN bool_and(COALESCE(estado, 'N') = 'N') THEN count(*) ELSE 0 END"
                         " FROM %1 WHERE numero = %2")
              .arg(Q("qmb_resumenes_bancarios_mov"), plataforma::literalNumero(numero)),
          plataforma::Valor(QStringLiteral("-1")))
          .entero(-1);
  // The query returns the number of lines if the estado of each is N or null, and 0 otherwise.
  // Five free lines give 5; the same five with one in another state give 0. Without lines bool_and
  // is null, the ELSE applies and the result is 0 as well. When no value comes back, -1 stands in,
  // so a single test refuses all these cases.
  if (borrables <= 0) {
    Func_NalvoErrores::MostrarMensaje(9014);
    return;
  }
  // The question names the statement it deletes.
  if (Func_NalvoErrores::MostrarMensaje(432, {QStringLiteral("borrar el resumen bancario %1").arg(numero)}) !=
      plataforma::RespSi)
    return;
  // Only the successful case returns from inside the switch. The others give their message and
  // break, so that the statement is read again and the clerk sees it as it now stands.
  switch (ResumenesBancarios::BorrarResumen(numero)) {
    case ResumenesBancarios::Borrado::Borrado:
      // The audit entry is made before the window is emptied, while the deleted statement is still
      // the one loaded.
      cl->RegistrarBajaEnAuditoria();
      Mtb[0]->setText(QString());
      LevantaMaestroLocal(0, true, false);
      for (B b : {B::CmdModificar, B::CmdBorrar, B::CmdImprimir}) boton(b)->setEnabled(false);
      G::DarFoco(Mtb[0]);
      return;
    case ResumenesBancarios::Borrado::NoBorrable:
      Func_NalvoErrores::MostrarMensaje(9014);
      break;
    case ResumenesBancarios::Borrado::Ocupado:
      Func_NalvoErrores::MostrarMensaje(59);
      break;
    case ResumenesBancarios::Borrado::Fallo:
      Func_NalvoErrores::MostrarMensajeError(QStringLiteral("No se pudo borrar el resumen bancario."),
                                             QStringLiteral("Error"));
      break;
  }
  RefrescarDatosLocal();
}

// ---------------------------------------------------------------------------
// Lookups and print

void frmResumenesBancarios::CmdConsultar_Click() {
  // Opens the lookup that belongs to the box in pfControlConsultar: statements only while viewing,
  // accounts only during an edit. In any other combination nothing is looked up and the box just
  // gets the focus back.
  QWidget* control = cl ? cl->pfControlConsultar.data() : nullptr;
  if (!control) return;
  if (control == Mtb[0] && EstadoEdicion == 0) {
    FrmFiltroResumenBancario filtro(this);
    const int numero = Func_NalvoInvocaciones::SeleccionarResumenBancario(filtro, QString(), QString());
    if (numero != 0) {
      Mtb[0]->setText(QString::number(numero));
      LevantaMaestroLocal(numero, true, true);
    }
  } else if (control == Mtb[4] && EstadoEdicion != 0) {
    QString banco, sucursal, cuenta, denominacion;
    const QString nro = Glob_QMB::SeleccionarCuentaBancaria(banco, sucursal, cuenta, denominacion);
    // The lookup brings all the data of the account, so it is shown at once without resolving it
    // again. An empty number means that none was chosen, and the boxes keep what they had.
    if (!nro.isEmpty()) MostrarCuenta(nro, cuenta, banco, sucursal, denominacion);
  } else if (control == Mtb[7] && EstadoEdicion != 0) {
    const QString elegida = Func_NalvoInvocaciones::SeleccionarCuentaBancariaEnArbol(
        new frmCtasContables(this), Mtb[7]->Text(), QString(), true, false, 0, QString());
    if (!elegida.isEmpty()) {
      // The tree returns only the accounting code, cut here to the nine characters of the box. The
      // bank, branch, number and name then come from CompletarCuenta, just as after Enter.
      Mtb[7]->setText(elegida.left(9));
      if (!CompletarCuenta(false)) LimpiarDatosCuenta();
    }
  }
  // The caret goes to the end, so that typing goes on after the text that has just been put in.
  if (G::DarFoco(control))
    if (auto* caja = qobject_cast<MyTextBox*>(control)) caja->setSelStart(int(caja->Text().size()));
}

void frmResumenesBancarios::CmdImprimir_Click() {
  using namespace Func_NalvoImpresion;
  const long long numero = Numero();
  if (!cl || numero == 0) return;
  // The year printed is the working fiscal year, the one the clerk works in.
  RPT_Inicializar(true);
  RPT_AgregarFormula(QStringLiteral("Ejercicio = ") + QString::number(EjercicioActual));
  RPT_AgregarFormula(QStringLiteral("Fecha='") + G::FechaServidor(false).date().toString(QStringLiteral("dd/MM/yyyy")) +
                     QStringLiteral("'"));
  // A quote inside the name would end the text of the formula early, so it is doubled: A'B becomes
  // A''B. The replacement works on a copy, because replace changes the string it is called on and
  // the global name must stay as it is.
  RPT_AgregarFormula(QStringLiteral("Municipalidad='") + QString(NombreMunicipalidad).replace('\'', QStringLiteral("''")) +
                     QStringLiteral("'"));
  RPT_SetCopias(1);
  // The report selects its own rows by this number and sorts them by line, so the order chosen in
  // the grid does not affect the print.
  RPT_SetFormulaSeleccion(QStringLiteral("{QMB_VIS_RESUMENES_SALDO.NUMERO} = ") + QString::number(numero));
  RPT_SetOrdenCampos(QStringLiteral("+{QMB_VIS_RESUMENES_SALDO.ORDEN}"));
  RPT_ImprimirReporte(this, cl, QStringLiteral("Impresión de ") + cl->pfsNomLogicoTabla,
                      QStringLiteral("QMB_ResumenesBancarios.rpt"), nullptr, 1, 0);
}

// ---------------------------------------------------------------------------
// The lines

std::optional<frmResumenesBancarios::LineaActual> frmResumenesBancarios::Linea() const {
  // Copies the values of the line the clerk stands on, or returns nothing when there are no lines
  // or no current one. It is a copy because LevantaDetallesLocal replaces the recordset, while the
  // handlers go on using the order they started with.
  plataforma::Recordset* rs = clItems_ ? clItems_->pfrecPrincipal() : nullptr;
  if (!Func_NalvoGeneral::HayRegistros(rs) || rs->AbsolutePosition() < 1) return std::nullopt;
  LineaActual l;
  l.orden = int(rs->campo(QStringLiteral("orden")).entero());
  l.saldo = rs->campo(QStringLiteral("saldo")).decimal();
  l.estado = rs->campo(QStringLiteral("estado")).texto();
  return l;
}

std::unique_ptr<frmResumenesBancariosItems> frmResumenesBancarios::Editor() {
  // Loaded for one call and unloaded after it.
  std::unique_ptr<frmResumenesBancariosItems> editor(
      RegistroVentanas::Crear<frmResumenesBancariosItems>(QStringLiteral("frmResumenesBancariosItems"), this));
  if (!editor) return editor;
  editor->Maestro = this;
  // The caller owns the editor through the unique_ptr. cl receives only its address, by which
  // closing or cancelling this window can reach an editor that is open.
  if (cl) cl->FormDetalle = editor.get();
  return editor;
}

plataforma::Decimal frmResumenesBancarios::SaldoAntesDe(int orden) {
  // Before the first line the balance is the statement's balance before.
  return ResumenesBancarios::SaldoHasta(Numero(), orden - 1).value_or(Nbx[8]->Value());
}

// Asks the database and not bCabeceraInsertada, so it holds for new and stored statements alike. A
// query without a value counts as 0, that is, not stored.
bool frmResumenesBancarios::ExisteResumenGrabado() {
  return Func_NalvoGeneral::ObtenerValorSQL(QStringLiteral("SELECT count(*) FROM %1 WHERE numero = %2")
                                                .arg(cl->pfsNomFisicoTabla, plataforma::literalNumero(Numero())),
                                            plataforma::Valor(QStringLiteral("0")))
             .entero(0) > 0;
}

// True only for a new statement whose header is still unwritten and passes the checks. The checks
// come last so that their messages appear only when a header is really about to be written.
bool frmResumenesBancarios::DebeAgregarCabecera() {
  return EstadoEdicion == 1 && !bCabeceraInsertada && ValidarPeriodoYCuenta();
}

// Writes the header before the line that hangs from its number: an existing header is brought up
// to the screen's values, a missing one is inserted together with the first line of a new
// statement.
void frmResumenesBancarios::CmdAgregarItem_Click() {
  setTextoPanel(1, QString());
  if (!cl || EstadoEdicion == 0 || !ValidarPeriodoYCuenta()) return;
  if (ExisteResumenGrabado()) {
    // The header as it is on screen, before lines are written under it.
    Func_NalvoABM::ModificarDatosABM(*cl, false, false);
  } else if (DebeAgregarCabecera()) {
    bCabeceraInsertada = Func_NalvoABM::AgregarDatosABM(*cl, false);
    if (bCabeceraInsertada) Grilla()->setEnabled(true);
  }
  // A stored statement passes because the controller is modifying, a new one only if its header
  // was written. Otherwise the line would have no header above it.
  if (!cl->IsModificando() && !bCabeceraInsertada) return;
  const std::unique_ptr<frmResumenesBancariosItems> editor = Editor();
  if (!editor) return;
  long long numero = Numero();
  int orden = 0;
  const plataforma::Decimal saldo = SaldoAntesDe(ResumenesBancarios::ProximoOrden(numero));
  editor->EstadoABMOriginal = kAgregando;
  editor->ProcesaItem(numero, orden, saldo, Dtb[2]->Value().value_or(QDate()), Dtb[3]->Value().value_or(QDate()), true);
  LevantaDetallesLocal(numero);
  HabilitarBotonesItems(false);
  Func_NalvoABM::PintarGrilla(*clItems_);
  HabilitarNavegacion(true);
}

void frmResumenesBancarios::CmdModificarItem_Click() {
  setTextoPanel(1, QString());
  if (!cl || EstadoEdicion == 0 || !ValidarPeriodoYCuenta()) return;
  const std::optional<LineaActual> linea = Linea();
  // Without a current line no editor is created, so the test that follows covers both a missing
  // line and an editor that could not be made.
  const std::unique_ptr<frmResumenesBancariosItems> editor = linea ? Editor() : nullptr;
  if (!editor) return;
  // Noted before the editor runs, because the reload replaces the recordset and with it the
  // position.
  const int fila = clItems_->pfrecPrincipal()->AbsolutePosition();
  long long numero = Numero();
  int orden = linea->orden;
  editor->EstadoABMOriginal = kModificando;
  editor->ProcesaItem(numero, orden, SaldoAntesDe(orden), Dtb[2]->Value().value_or(QDate()),
                      Dtb[3]->Value().value_or(QDate()), true);
  LevantaDetallesLocal(numero);
  // The same row as before, as far as the statement still has it.
  plataforma::Recordset* rs = clItems_->pfrecPrincipal();
  if (rs && rs->RecordCount() > 0) {
    // With the position on 5 and only four lines left, the fourth is taken. The recordset moves
    // before the grid, so the selection handler finds the position already right.
    rs->setAbsolutePosition(std::min(fila, rs->RecordCount()));
    if (Grilla()->model()) Grilla()->setCurrentIndex(Grilla()->model()->index(rs->AbsolutePosition() - 1, 0));
  }
  Func_NalvoABM::PintarGrilla(*clItems_);
  MostrarPosicion();
}

// Also works outside an edit, which is why EstadoEdicion is not tested. The editor opens in the
// kBuscando state with the line's own balance from the grid, and the lines are not read again
// afterwards, since showing one changes nothing.
void frmResumenesBancarios::CmdDetalleItem_Click() {
  const std::optional<LineaActual> linea = Linea();
  if (!linea) return;
  setTextoPanel(1, QString());
  const std::unique_ptr<frmResumenesBancariosItems> editor = Editor();
  if (!editor) return;
  long long numero = Numero();
  int orden = linea->orden;
  editor->EstadoABMOriginal = kBuscando;
  editor->ProcesaItem(numero, orden, linea->saldo, Dtb[2]->Value().value_or(QDate()),
                      Dtb[3]->Value().value_or(QDate()), false);
  Func_NalvoABM::PintarGrilla(*clItems_);
}

void frmResumenesBancarios::CmdBorrarItem_Click() {
  setTextoPanel(1, QString());
  const std::optional<LineaActual> linea = Linea();
  if (!cl || EstadoEdicion == 0 || !linea) return;
  // A reconciled line is what a voucher points at.
  if (ResumenesBancarios::EstaConciliado(linea->estado)) {
    Func_NalvoErrores::MostrarMensajeError(
        QStringLiteral("El item %1 está conciliado y no puede borrarse.").arg(linea->orden), QStringLiteral("Error"));
    return;
  }
  if (Func_NalvoErrores::MostrarMensaje(174) != plataforma::RespSi) return;
  const long long numero = Numero();
  // If the deletion fails, the grid is left as it is; it is read again only when a line has gone.
  if (!ResumenesBancarios::BorrarItemResumen(numero, linea->orden)) return;
  LevantaDetallesLocal(numero);
  HabilitarNavegacion(true);
  HabilitarBotonesItems(false);
  Func_NalvoABM::PintarGrilla(*clItems_);
}

void frmResumenesBancarios::CmdRenumerarItems_Click() {
  if (!cl || EstadoEdicion == 0) return;
  std::unique_ptr<frmOrdenRenumera> dialogo(
      RegistroVentanas::Crear<frmOrdenRenumera>(QStringLiteral("frmOrdenRenumera"), this));
  if (!dialogo) return;
  // Proposes the order of the current line. Without one Orden stays 0, and the dialog shows an
  // empty box.
  if (const std::optional<LineaActual> linea = Linea()) dialogo->Orden = linea->orden;
  dialogo->setWindowIcon(windowIcon());
  plataforma::interaccion().ejecutarModal(*dialogo);
  // Closing the dialog in any way other than accepting leaves the flag down, and then Orden is not
  // used and nothing is renumbered.
  if (!dialogo->AceptoForm) return;
  const long long numero = Numero();
  ResumenesBancarios::RenumerarDesde(numero, dialogo->Orden);
  LevantaDetallesLocal(numero);
  Func_NalvoABM::PintarGrilla(*clItems_);
}

// ---------------------------------------------------------------------------
// The statement from the bank's file

void frmResumenesBancarios::SeleccionarArchivoExtracto(QString& archivo, QString& carpeta) {
  // carpeta enters as the folder to start in and leaves as the folder chosen. Both values are
  // cleared before the answer is examined, so after a cancelled choice archivo is empty, which is
  // what the caller tests.
  plataforma::PedidoArchivo pedido;
  pedido.titulo = QStringLiteral("Archivo del extracto bancario");
  pedido.carpeta = carpeta;
  const std::optional<QString> ruta = plataforma::interaccion().elegirArchivo(pedido);
  archivo.clear();
  carpeta.clear();
  if (!ruta || ruta->trimmed().isEmpty()) return;
  const QFileInfo info(*ruta);
  archivo = info.fileName();
  // The slash at the end matches the form in which the caller passes its starting folder:
  // /datos/ext.txt is split into /datos/ and ext.txt.
  carpeta = info.absolutePath() + u'/';
}

// Chooses the loader by the file's extension, compared in capitals and without a dot. A failure
// shows its own message before returning false, so the caller has only to stop.
bool frmResumenesBancarios::CargarArchivoExtracto(const QString& carpeta, const QString& archivo,
                                                  const QString& codigo) {
  const QString extension = ImportacionExtractos::getExtension(archivo);
  if (extension == QLatin1String("TXT")) {
    if (IntercambioArchivos::ImportarArchivoEnServidor(carpeta, archivo, codigo)) return true;
    Func_NalvoErrores::MostrarMensajeError(
        QStringLiteral("- Verifique la configuración del código de Importación en: Configuración --> Códigos de "
                       "Importación/Exportación.\r- Verifique el formato del archivo seleccionado y que el mismo se "
                       "corresponda con el código de importación."),
        QStringLiteral("ERROR"));
    return false;
  }
  if (extension == QLatin1String("XLSX") || extension == QLatin1String("XLS")) {
    // Passed to the loader so that the message can name the row where it stopped.
    int fila = -1;
    if (ImportacionPlanilla::ImportarPlanilla(archivo, carpeta, codigo, fila, this)) return true;
    Func_NalvoErrores::MostrarMensajeError(
        QStringLiteral("La importación finalizó con errores. Verifique la linea %1 del archivo XLS").arg(fila),
        QStringLiteral("ERROR"));
    return false;
  }
  Func_NalvoErrores::MostrarMensajeError(QStringLiteral("Verifique el archivo seleccionado para la importación"),
                                         QStringLiteral("ERROR"));
  return false;
}

void frmResumenesBancarios::MostrarErroresExtracto() {
  Func_NalvoGeneral::ListaSeleccion lista;
  // Limited to the current user's rows, so that errors from another user's import do not appear in
  // this list.
  lista.consulta = QStringLiteral(" SELECT abrev  FROM %1 WHERE USUARIO = %2")
                       .arg(Q("QMB_ERRORES_EXT_BANC_IMP_V2"), QString::number(CodUsuario));
  lista.nombreLogico = QStringLiteral("Errores de Importación de Extracto Bancario");
  lista.tituloFijo = lista.nombreLogico;
  lista.columnas = {{QStringLiteral("Abreviatura Bancaria"), 20}};
  Func_NalvoGeneral::EjecutarListaSeleccion(lista);
}

// Fills a new statement in a fixed order: account, import code, file, conversion, count, question
// and finally the lines. The clerk confirms only after the rows have been counted, so the question
// can say how many there are. From punto onwards each early return gives up what was loaded,
// because only the last steps confirm it.
void frmResumenesBancarios::CmdImportarItems_Click() {
  namespace I = ImportacionExtractos;
  const QString kError = QStringLiteral("Error");
  const QString kSinItems = QStringLiteral("No hay item´s del para agregar al extracto bancario");
  // Only a new statement without lines is taken from a file.
  if (!cl || EstadoEdicion != 1 || HayDetallesLocal()) return;
  // The name is filled in when an account is resolved and emptied when the account changes, so an
  // empty name means that the code in the box has not been validated.
  if (TextFieldsDesc7->Text().trimmed().isEmpty() || Mtb[4]->Text().trimmed().isEmpty()) {
    Func_NalvoErrores::MostrarMensajeError(QStringLiteral("Debe ingresar Cuenta Bancaria y/o Cuenta Contable valida."),
                                           kError);
    return;
  }
  const std::optional<QString> codigo = I::CodigoImportacion();
  if (!codigo) {
    Func_NalvoErrores::MostrarMensajeError(
        QStringLiteral("Debe ingresar el código de importación para la Entidad EXTRACTO BANCARIO en la opción: "
                       "Configuración --> Códigos de Importación/Exportación"),
        kError);
    return;
  }
  // The code sets the path. IMP_EXT_BIPI loads a file and splits its records; IMP_EXT uses the
  // loaded rows as they are; the two V2 codes also convert the descriptions; IMP_EXT_TABLA asks
  // for no file and takes the rows already in the table. Any other code ends here without a
  // message.
  const bool registros = *codigo == QLatin1String("IMP_EXT_BIPI");
  const bool conArchivo = registros || *codigo == QLatin1String("IMP_EXT") || *codigo == QLatin1String("IMP_EXT_V2") ||
                          *codigo == QLatin1String("IMP_EXT_TXT_V2");
  if (!conArchivo && *codigo != QLatin1String("IMP_EXT_TABLA")) return;
  const bool convertir = *codigo == QLatin1String("IMP_EXT_V2") || *codigo == QLatin1String("IMP_EXT_TXT_V2");

  QString archivo, carpeta = QDir::homePath() + u'/';
  if (conArchivo) {
    SeleccionarArchivoExtracto(archivo, carpeta);
    // A cancelled choice leaves before the import point is taken, so there is nothing to undo.
    if (archivo.isEmpty()) return;
  }
  // Everything from here on is undone unless the statement gets its lines.
  I::PuntoImportacion punto;
  // Without the import point the steps below could not be undone, so nothing is started.
  if (!punto.tomado()) return;
  if (conArchivo && !CargarArchivoExtracto(carpeta, archivo, *codigo)) {
    if (registros) Func_NalvoErrores::MostrarMensajeError(QStringLiteral("Hubo errores en la carga del archivo"), kError);
    return;
  }
  long long filas = 0;
  if (registros) {
    if (I::FilasDelUsuario("QMB_TMP_EXT_BANC_IMP_V3") <= 0) {
      Func_NalvoErrores::MostrarMensajeError(QStringLiteral("No hay registros para procesar."), kError);
      return;
    }
    const I::Resultado r = I::SepararRegistros();
    if (!r.exito()) {
      // When r.llamada is false there is no result code to convert, and -1 takes its place in
      // choosing the message.
      Func_NalvoErrores::MostrarMensajeError(I::MensajeRegistros(r.llamada ? r.codigo.toInt() : -1), kError);
      return;
    }
    // Counted after the split and in the table of the separated records, because these are what
    // the question announces.
    filas = I::FilasDelUsuario("QMB_TMP_EXT_BANC_IMP_V3_D");
  } else {
    if (convertir) {
      const I::Resultado r = I::ConvertirDescripciones(I::getExtension(archivo));
      // Results 1 and 2 first explain which settings are missing and list the abbreviations
      // concerned. Whether the import stops is decided separately by exito(). The list is shown
      // before returning, while the work under punto is still there to be read.
      if (r.llamada && r.codigo == QLatin1String("1")) {
        Func_NalvoErrores::MostrarMensajeError(
            QStringLiteral("La importación no se pudo completar por falta de configuraciones. Las faltantes deben "
                           "agregarse en Configuración --> Movimientos Extracto Bancario."),
            kError);
        MostrarErroresExtracto();
      } else if (r.llamada && r.codigo == QLatin1String("2")) {
        Func_NalvoErrores::MostrarMensajeError(
            QStringLiteral("Verifique la configuración del Extracto Bancario para las siguientes abreviaturas."), kError);
        MostrarErroresExtracto();
      }
      if (!r.exito()) {
        Func_NalvoErrores::MostrarMensajeError(kSinItems, kError);
        return;
      }
    }
    filas = I::FilasDelUsuario("QMB_TMP_EXTRACTO_BANC_IMP");
  }
  // Covers an empty import as well as a count that gave no usable number.
  if (filas <= 0) {
    Func_NalvoErrores::MostrarMensajeError(kSinItems, kError);
    return;
  }
  // Any answer but yes returns with punto unconfirmed, so the loaded rows are dropped as after an
  // error.
  if (Func_NalvoErrores::MostrarMensaje(432, {QStringLiteral("agregar %1 item´s al extracto bancario").arg(filas)}) !=
      plataforma::RespSi)
    return;
  // The header of a new statement may exist only on the screen, so its values travel with the call
  // instead of being read from the database.
  I::DatosResumen datos;
  datos.numero = Numero();
  datos.cuenta = Mtb[7]->Text();
  datos.desde = Dtb[2]->Value().value_or(QDate());
  datos.hasta = Dtb[3]->Value().value_or(QDate());
  datos.saldoAnterior = Nbx[8]->Value();
  const I::Resultado r = I::AgregarAlResumen(registros, datos);
  if (!r.exito()) {
    const bool primeraColumna = registros || *codigo == QLatin1String("IMP_EXT_TABLA");
    Func_NalvoErrores::MostrarMensajeError(I::MensajeResultado(r.llamada ? r.codigo.toInt() : -1, r.texto,
                                                               primeraColumna),
                                           kError);
    return;
  }
  // Must come before the function ends: without it the lines just added would be undone when punto
  // is destroyed.
  punto.Confirmar();
  LevantaDetallesLocal(datos.numero);
  HabilitarBotonesItems(true);
  // The header now counts as written, so a line added by hand afterwards does not make
  // DebeAgregarCabecera ask for a second one.
  bCabeceraInsertada = true;
  Func_NalvoABM::PintarGrilla(*clItems_);
  if (convertir)
    Func_NalvoErrores::MostrarMensaje(ImportacionExtractos::kMensajeImportacionFinalizada);
}
