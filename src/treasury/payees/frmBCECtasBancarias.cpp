/*
 * Looks up a payee by kind and code, lists his bank accounts, and lets them be added, changed or
 * annulled in a transaction that Grabar commits and Cancelar rolls back. Two controllers share the
 * window: cl holds the payee row, clDetalle the accounts behind the grid. Choosing a kind points
 * both at that kind's tables; LevantaMaestroLocal then reads the payee and hands his code to
 * LevantaDetallesLocal for the accounts. EstadoEdicion is 0 while consulting and 2 while
 * modifying, and the button rules follow it. Each account is worked on in a frmBCEItems window,
 * which is given the payee, the item, the accounts table and a mode letter.
 */
#include "treasury/payees/frmBCECtasBancarias.h"

#include "controls/ItemCombo.h"
#include "controls/MyTextBox.h"
#include "controls/frmBuscar_EnGrilla.h"
#include "forms/ArmadoVentana.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoABM.h"
#include "forms/Func_NalvoBarraTeclas.h"
#include "forms/Func_NalvoConsultas.h"
#include "forms/Func_NalvoGeneral.h"
#include "forms/FyG_NalvoTimer.h"
#include "forms/RegistroVentanas.h"
#include "forms/VentanaFiltro.h"
#include "lookups/Func_NalvoInvocaciones.h"
#include "platform/Interaccion.h"
#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "reports/Func_NalvoImpresion.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/FyG_Nalvo.h"
#include "treasury/payees/CuentasPagadores.h"
#include "treasury/payees/frmBCEItems.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using controles::MyTextBox;
using B = BotonEstandar;
namespace G = Func_NalvoGeneral;

namespace {

const QColor kGrisCuentas(0xE0, 0xE0, 0xE0);

// One column of the accounts grid: the field in the query, its heading and its width. A width of 0
// goes with an empty heading and marks a field the grid carries without showing it; Cod_BCE_Item
// and Estado are such fields, and the item commands and button rules read them from the current
// row.
struct ColumnaCuenta {
  const char* campo;
  const char* titulo;
  int tamano;
};
// The entries have the names and the order of the SELECT list in LevantaDetallesLocal. A column
// added to that query needs its entry here, and the size 9 used in SetVariablesABMLocal has to
// grow with it.
constexpr ColumnaCuenta kColumnasCuentas[9] = {
    {"Cod_BCE_Item", "", 0}, {"Fecha_Alta", "Alta", 6},       {"Cod_Banco", "", 0},
    {"Desc_Banco", "Banco", 17}, {"Sucursal", "Sucursal", 10}, {"Num_Cuenta", "Cuenta", 7},
    {"Estado", "", 0},       {"EstadoDesc", "Estado", 7},     {"moneda", "Moneda", 7}};

}  // namespace

// Builds the widgets and connects them. clDetalle does not exist yet at this point,
// SetVariablesABMLocal creates it, so the handlers look it up when they run instead of capturing
// its value here.
frmBCECtasBancarias::frmBCECtasBancarias(QWidget* padre) : VentanaABM(padre) {
  setObjectName(QStringLiteral("frmBCECtasBancarias"));
  timerModif_ = new QTimer(this);
  timerModif_->setObjectName(QStringLiteral("TimerModif"));

  auto* barra = ArmadoVentana::BarraEstandar(*this);
  // This local name hides the member function boton, which is why the standard buttons are reached
  // through this->boton further down.
  auto boton = [&](QBoxLayout* l, const char* nombre, const QString& texto) {
    return ArmadoVentana::CrearBoton(*this, l, QString::fromLatin1(nombre), texto);
  };

  auto* lineaTope = new QFrame(this);
  lineaTope->setObjectName(QStringLiteral("LineaTope"));
  lineaTope->setFrameShape(QFrame::HLine);
  // Kept as a member because its vertical position is handed to CambiarTamanioControl when the
  // grid is expanded or contracted.
  lineaTope_ = lineaTope;

  // The payee: kind, code, name, supplier and situation.
  auto* cabecera = new QGroupBox(this);
  cabecera->setObjectName(QStringLiteral("Picture2"));
  auto* g = new QGridLayout(cabecera);
  auto* lblTipo = new QLabel(QStringLiteral("Tipo de Beneficiario:"), cabecera);
  lblTipo->setObjectName(QStringLiteral("lblTipo"));
  CboTipo = new QComboBox(cabecera);
  CboTipo->setObjectName(QStringLiteral("CboTipo"));
  lblTipo->setBuddy(CboTipo);
  g->addWidget(lblTipo, 0, 0);
  g->addWidget(CboTipo, 0, 1);
  // Field and label share the index i: Mtb[i] and lblLabels[i] belong together. Other methods rely
  // on these numbers, with 0 as the code, 1 as the name, whose label changes with the kind, and 4
  // as the situation that decides whether Modificar is allowed.
  auto texto = [&](QWidget* padre, QGridLayout* rejilla, int i, const QString& etiqueta, int fila, int columna,
                   int ancho) {
    MyTextBox* c = ArmadoVentana::CrearControl(Mtb, i, QStringLiteral("Mtb(%1)").arg(i), padre);
    lblLabels[i] = ArmadoVentana::EtiquetarControl(rejilla, i, etiqueta, c, fila, columna, ancho);
  };
  texto(cabecera, g, 0, QStringLiteral("Código:"), 1, 0, 1);
  texto(cabecera, g, 1, QStringLiteral("Ap y Nombre: "), 1, 2, 3);
  auto* proveedor = new QGroupBox(QStringLiteral("Proveedor"), cabecera);
  proveedor->setObjectName(QStringLiteral("Frame1"));
  auto* gp = new QGridLayout(proveedor);
  texto(proveedor, gp, 2, QStringLiteral("Razón Social:"), 0, 0, 1);
  texto(proveedor, gp, 3, QStringLiteral("Tipo:"), 0, 2, 1);
  gp->setColumnStretch(1, 3);
  gp->setColumnStretch(3, 1);
  g->addWidget(proveedor, 2, 0, 1, 6);
  texto(cabecera, g, 4, QStringLiteral("Situación:"), 3, 0, 1);
  g->setColumnStretch(3, 1);

  // The accounts list with its counter and its item commands.
  auto* items = new QHBoxLayout;
  auto* titulo = new QLabel(QStringLiteral("  ITEMS"), this);
  titulo->setObjectName(QStringLiteral("Label1"));
  items->addWidget(titulo);
  auto* contador = new QLabel(QStringLiteral("0 de 0"), this);
  contador->setObjectName(QStringLiteral("lblLabels(7)"));
  // Index 7 lies outside the 0 to 4 used by the payee's fields; MostrarPosicionItems writes the
  // row position here.
  lblLabels[7] = contador;
  items->addWidget(contador);
  items->addStretch(1);
  for (const auto& [n, t] : {std::pair{"CmdPrimero", "|<"}, {"CmdAnterior", "<"}, {"CmdSiguiente", ">"},
                             {"CmdUltimo", ">|"}})
    boton(items, n, QString::fromLatin1(t));
  boton(items, "CmdBuscar", QStringLiteral("Buscar"));
  boton(items, "CmdOrden", QStringLiteral("Orden"));
  boton(items, "CmdExpandirControl", QStringLiteral("+"));
  boton(items, "CmdContraerControl", QStringLiteral("-"));
  auto* grilla = new QTableView(this);
  grilla->setObjectName(QStringLiteral("Grilla"));
  grilla->setMinimumHeight(160);
  auto* comandos = new QHBoxLayout;
  CmdAgregarItem = boton(comandos, "CmdAgregarItem", QStringLiteral("Agr&egar"));
  CmdModificarItem = boton(comandos, "CmdModificarItem", QStringLiteral("Mod&ificar"));
  CmdBorrarItem = boton(comandos, "CmdBorrarItem", QStringLiteral("A&nular"));
  CmdDetalleItem = boton(comandos, "CmdDetalleItem", QStringLiteral("&Detalle"));
  comandos->addStretch(1);

  auto* principal = new QVBoxLayout(this);
  principal->addLayout(barra);
  principal->addWidget(lineaTope);
  principal->addWidget(cabecera);
  principal->addLayout(items);
  principal->addWidget(grilla, 1);
  principal->addLayout(comandos);
  principal->addWidget(BarradeEstado());
  resize(780, 560);

  connect(this->boton(B::CmdCerrar), &QAbstractButton::clicked, this, [this] { close(); });
  connect(this->boton(B::CmdModificar), &QAbstractButton::clicked, this, [this] { CmdModificar_Click(); });
  connect(this->boton(B::CmdGrabar), &QAbstractButton::clicked, this, [this] { CmdGrabar_Click(); });
  connect(this->boton(B::CmdCancel), &QAbstractButton::clicked, this, [this] { CmdCancel_Click(); });
  connect(this->boton(B::CmdConsultar), &QAbstractButton::clicked, this, [this] { CmdConsultar_Click(); });
  connect(this->boton(B::CmdImprimir), &QAbstractButton::clicked, this, [this] { CmdImprimir_Click(); });
  connect(this->boton(B::CmdHerramientas), &QAbstractButton::clicked, this, [this] {
    if (cl) cl->EjecutarBotonMenu(1);
  });
  // The record buttons move along the accounts list.
  ArmadoVentana::ConectarBotonesRegistro(*this, [this] { return clDetalle.get(); }, false, [this] {
    MostrarPosicionItems();
    HabilitarItemsSegunEstado();
  });
  connect(this->boton(B::CmdBuscar), &QAbstractButton::clicked, this, [this] {
    plataforma::Recordset* rs = clDetalle ? clDetalle->pfrecPrincipal() : nullptr;
    if (!rs || !Grilla()) return;
    ClaseForm& c = *clDetalle;
    // These callbacks keep the last searched text in the accounts controller and repaint its grid.
    // They hold a reference to that controller, so clDetalle must not be replaced while the search
    // is running.
    const controles::EnlaceBuscador enlace{[&c] { return c.GetUltimoDatoABuscar(); },
                                           [&c](const QString& v) { c.SetUltimoDatoABuscar(v); },
                                           [&c] { Func_NalvoABM::PintarGrilla(c); }};
    QStringList campos, titulos;
    for (const QVariant& v : c.GetArray(kArrayCampos)) campos << v.toString();
    for (const QVariant& v : c.GetArray(kArrayTitulos)) titulos << v.toString();
    controles::frmBuscar_EnGrilla::Buscar(*rs, *Grilla(), campos, titulos, &enlace, true);
    MostrarPosicionItems();
    HabilitarItemsSegunEstado();
  });
  connect(this->boton(B::CmdOrden), &QAbstractButton::clicked, this, [this] {
    if (!clDetalle || !cl) return;
    // A chosen order lasts until the next LevantaDetallesLocal, whose query brings its own ORDER
    // BY. The columns of width 0 are hidden again afterwards, as that method does after filling
    // the grid.
    clDetalle->EjecutarBotonMenu(0, cl->pfsNomLogicoTabla, QString());
    CuentasPagadores::OcultarColumnasSinAncho(*clDetalle);
    MostrarPosicionItems();
  });
  // The pointer returned when this button was created was not kept, so it is fetched by object
  // name. If the name changes in one place alone, the cast gives null and the button is left
  // unconnected.
  connect(qobject_cast<QPushButton*>(miembro(QStringLiteral("CmdExpandirControl"))), &QAbstractButton::clicked, this,
          [this] {
            if (cl) cl->CambiarTamanioControl(Grilla(), lineaTope_->y(), true, true, 1);
          });
  connect(qobject_cast<QPushButton*>(miembro(QStringLiteral("CmdContraerControl"))), &QAbstractButton::clicked, this,
          [this] {
            // Same call as for the expand button except for the last argument, which is 1 there
            // and 0 here.
            if (cl) cl->CambiarTamanioControl(Grilla(), lineaTope_->y(), true, true, 0);
          });
  connect(CmdAgregarItem, &QAbstractButton::clicked, this, [this] { CmdAgregarItem_Click(); });
  connect(CmdModificarItem, &QAbstractButton::clicked, this, [this] { CmdModificarItem_Click(); });
  connect(CmdBorrarItem, &QAbstractButton::clicked, this, [this] { CmdBorrarItem_Click(); });
  connect(CmdDetalleItem, &QAbstractButton::clicked, this, [this] { CmdDetalleItem_Click(); });
  // A double click stands for the Detalle button, so it respects that button's enabled state and
  // does nothing when there is no account to show.
  connect(grilla, &QTableView::doubleClicked, this, [this] {
    if (CmdDetalleItem->isEnabled()) CmdDetalleItem_Click();
  });

  // activated is emitted for a choice made by the user, not for setCurrentIndex. That is why
  // CargarControlesLocal calls CambiarTipoBeneficiario itself after setting the first kind.
  connect(CboTipo, qOverload<int>(&QComboBox::activated), this, [this](int) { CambiarTipoBeneficiario(); });
  Mtb[0]->setKeysValidos(QStringLiteral("0123456789"));
  connect(Mtb[0], &MyTextBox::KeyDown, this, [this](int& tecla, int shift) { teclaCodigo(tecla, shift); });
  connect(Mtb[0], &MyTextBox::KeyPress, this, [this](int& tecla) {
    // 13 is Enter. It is set to 0 to consume the key, and the typed code is then looked up with
    // the message for an unknown payee switched on.
    if (tecla != 13) return;
    tecla = 0;
    LevantaMaestroLocal(G::NvlNumero(Mtb[0]->Text(), QStringLiteral("0")).toLongLong(), true, true);
  });
  ConectarControlAConsultar(Mtb[0]);
  // The signal covers the whole application, so focus changes in other windows are dropped first.
  // The grid turns the record buttons on, the kind and the text fields turn them off. Focus on a
  // button matches none of the cases and leaves them alone; otherwise clicking a record button
  // would disable it.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* actual) {
    if (!cl || !actual || actual->window() != this) return;
    if (actual == Grilla()) {
      setTextoPanel(1, QString());
      HabilitarNavegacionItems(true);
      HabilitarItemsSegunEstado();
    } else if (actual == CboTipo) {
      HabilitarNavegacionItems(false);
      setTextoPanel(1, QStringLiteral("Ingrese Tipo de Beneficiario"));
    } else {
      // The widget that really gets the focus may be a child inside the MyTextBox, hence the
      // ancestor test.
      for (MyTextBox* c : Mtb)
        if (c == actual || c->isAncestorOf(actual)) {
          HabilitarNavegacionItems(false);
          if (cl->Controles && cl->Controles->indiceDe(*c) >= 0) cl->SetControlEditableActual(*c);
        }
    }
  });
}

// Defined here, where ClaseForm is a complete type, because destroying the unique_ptr clDetalle
// requires it.
frmBCECtasBancarias::~frmBCECtasBancarias() = default;

// The code is taken from the text field, not from the loaded row, with 0 as the fallback. The
// window uses 0 to mean no payee. While modifying, the field is locked, so the value cannot drift
// away from the payee being edited.
long long frmBCECtasBancarias::CodigoPayee() const {
  return G::NvlNumero(Mtb[0]->Text(), QStringLiteral("0")).toLongLong();
}

// ---------------------------------------------------------------------------
// Set-up

void frmBCECtasBancarias::SetVariablesABMLocal() {
  cl->pfbRefrescarDatosABM = false;
  // The payee's accounts are what a transfer naming him relies on
  // (Glob_QMB::TomarPagador): their edit keeps such saves out while it lasts.
  cl->pfbModificarExcluyeReferencias = true;
  // The grid is run by clDetalle, which sets this flag to true; the payee's controller merely
  // knows which grid it is.
  cl->pfbHayGrilla = false;
  cl->pfGrillaPrincipal = Grilla();
  cl->pfiCantCamposTabla = 6;
  cl->ReDimArray(kArrayCampos, 6, false);
  const char* campos[] = {"cod_ben", "apellido", "razon_social", "Descripcion", "SituacionDesc", "Situacion"};
  // Entry 0 is a starting value. CambiarTipoBeneficiario and LevantaMaestroLocal overwrite it with
  // the key column of the chosen kind.
  for (int i = 0; i < 6; ++i) cl->SetItemArray(kArrayCampos, i, QString::fromLatin1(campos[i]));

  clDetalle = std::make_unique<ClaseForm>();
  clDetalle->Version = 2;
  clDetalle->pfGrillaPrincipal = Grilla();
  clDetalle->pfiCantCamposTabla = 9;
  clDetalle->pfiCantCamposGrilla = 9;
  // Also a starting value: CambiarTipoBeneficiario puts the accounts table of the chosen kind
  // here.
  clDetalle->pfsNomFisicoTabla = CuentasPagadores::Tabla(QStringLiteral("Cuentas_Beneficiarios"));
  clDetalle->pfsNomLogicoTabla = QStringLiteral("Cuentas de Beneficiarios");
  clDetalle->pfbHayGrilla = true;
  clDetalle->pfsCampoOrden = QStringLiteral("Fecha_Alta");
  // The grid follows the accounts, not the payee: the detail controller is
  // not bound to the window, whose controller is the payee's.
  clDetalle->FormMaestro = this;
  // The three arrays get their size before SetItemArrayCampoTabla fills them in the loop below.
  for (int a : {kArrayTitulos, kArrayAnchos, kArrayCampos}) clDetalle->ReDimArray(a, 9, false);
  for (int i = 0; i < 9; ++i)
    clDetalle->SetItemArrayCampoTabla(i, QString::fromLatin1(kColumnasCuentas[i].campo),
                                      QString::fromUtf8(kColumnasCuentas[i].titulo), kColumnasCuentas[i].tamano);
}

// Starts in consult mode with nothing to save. Agregar and Borrar of the standard bar are hidden
// because payees are not created or deleted in this window; the accounts have their own commands
// under the grid.
void frmBCECtasBancarias::PosCargarFormLocal() {
  cl->SetEstadoABM(kBuscando, true, true);
  for (B b : {B::CmdModificar, B::CmdBorrar, B::CmdGrabar, B::CmdCancel}) boton(b)->setEnabled(false);
  HabilitarNavegacionItems(false);
  boton(B::CmdAgregar)->setVisible(false);
  boton(B::CmdBorrar)->setVisible(false);
}

void frmBCECtasBancarias::CargarControlesLocal() {
  // All five payee fields are registered as not editable, since Modificar in this window works on
  // the accounts and leaves the payee's own data alone.
  for (int i = 0; i <= 4; ++i) cl->AgregaControl(*Mtb[i], kNoEditable, i, i == 0, -1, i);
  // The payee row is locked by its key alone: the other fields are not its columns.
  cl->pfsCamposINSERT = cl->GetItemArray(kArrayCampos, 0).toString();
  Mtb[0]->setKeysValidos(QStringLiteral("0123456789"));
  CboTipo->clear();
  // The combo must keep the order of Tipos(), because CambiarTipoBeneficiario uses the current
  // index of the combo as an index into that list.
  for (const CuentasPagadores::TipoPagador& t : CuentasPagadores::Tipos())
    controles::agregarItemCombo(*CboTipo, t.descripcion, t.codigo);
  CboTipo->setCurrentIndex(0);
  CambiarTipoBeneficiario();
  // Has to follow CambiarTipoBeneficiario: it loads payee 0, and the query for that needs the
  // table and description column which the kind supplies.
  RestablecerModoConsulta(true);
}

void frmBCECtasBancarias::VisualizarDatosLocal() {
  if (cl) cl->VisualizarDatosViaControles();
}

void frmBCECtasBancarias::showEvent(QShowEvent* evento) {
  VentanaABM::showEvent(evento);
  // The flag is cleared on the first show, so later shows of the window leave the focus where the
  // user had it.
  if (!cl || !cl->pfbCargandoForm) return;
  G::DarFoco(CboTipo);
  cl->pfbCargandoForm = false;
}

void frmBCECtasBancarias::closeEvent(QCloseEvent* evento) {
  // While modifying the window closes only through Grabar or Cancelar.
  if (isVisible() && !boton(B::CmdCerrar)->isEnabled()) {
    evento->ignore();
    return;
  }
  // A detail view may have left its item window loaded, so it is unloaded before the window
  // closes.
  DescargarEditor();
  VentanaABM::closeEvent(evento);
}

// ---------------------------------------------------------------------------
// Kind, payee and accounts

void frmBCECtasBancarias::CambiarTipoBeneficiario() {
  // All that the queries depend on is switched first: active kind, both table names, description
  // column and key column. The load with code 0 after that clears the payee and accounts of the
  // previous kind, without a message.
  sTipoActivo = controles::codigoItemCombo(*CboTipo, CboTipo->currentIndex());
  boton(B::CmdModificar)->setEnabled(false);
  const int i = CboTipo->currentIndex();
  // currentIndex is -1 when nothing is selected; the tables and columns then stay as they were.
  if (i >= 0 && i < int(CuentasPagadores::Tipos().size())) {
    const CuentasPagadores::TipoPagador& t = CuentasPagadores::Tipos()[size_t(i)];
    cl->pfsNomFisicoTabla = CuentasPagadores::Tabla(t.tablaMaestra);
    if (clDetalle) clDetalle->pfsNomFisicoTabla = CuentasPagadores::Tabla(t.tablaCuentas);
    sNomCampoDescripcion = t.campoDescripcion;
    lblLabels[1]->setText(t.etiquetaDescripcion);
    cl->SetItemArray(kArrayCampos, 0, t.columnaClave.toLower());
    // Kept equal to the key column of the kind, because the payee row is locked by this column
    // alone.
    cl->pfsCamposINSERT = t.columnaClave.toLower();
  }
  LevantaMaestroLocal(0, true, false);
  G::DarFoco(Mtb[0]);
  Mtb[0]->setText(QString());
}

// Reads the payee and then his accounts. LlamadoDesdeMaestro true means a fresh lookup, which also
// sets the buttons and moves the focus to the grid; false is for reloads during or after an edit,
// where the caller looks after both. MuestraCartel decides whether an unknown code is reported.
void frmBCECtasBancarias::LevantaMaestroLocal(long long codigo, bool LlamadoDesdeMaestro, bool MuestraCartel) {
  const CuentasPagadores::TipoPagador& t = CuentasPagadores::TipoDe(sTipoActivo);
  cl->SetItemArray(kArrayCampos, 0, t.columnaClave.toLower());
  // The joins drop a payee whose supplier or supplier type has no matching row. Unqualified names
  // such as the key column must exist in just one of the three tables. The text 'Habilitado'
  // produced here is what the rule for Modificar compares in upper case, so changing it would
  // leave that button disabled.
  const QString sql =
      QStringLiteral("SELECT ") + t.columnaClave + QStringLiteral(" , ") + sNomCampoDescripcion +
      QStringLiteral(" Descripcion,") +
      QStringLiteral("razon_social, tp.descripcion DescripcionProv, CASE Situacion WHEN 'H' THEN 'Habilitado' WHEN 'N' "
                     "THEN 'No Habilitado' WHEN 'B' THEN 'Baja' END as SituacionDesc,situacion FROM ") +
      CuentasPagadores::Tabla(QStringLiteral("Proveedores")) + QStringLiteral(" p , ") + CuentasPagadores::Tabla(QStringLiteral("tipos_proveedores")) +
      QStringLiteral(" tp,") + cl->pfsNomFisicoTabla + QStringLiteral(" tb") +
      QStringLiteral("  WHERE (tipo_prov = codigo AND ") + QStringLiteral("  tb.cod_prov= p.cod_prov) AND (") +
      t.columnaClave + QStringLiteral(" = ") + plataforma::literalNumero(codigo) + QStringLiteral(")");
  // The value 2 is meant for this one load, so the previous setting is saved and put back
  // afterwards.
  const int blanqueo = cl->pfTipoBlanqueoControl;
  cl->pfTipoBlanqueoControl = 2;
  cl->ArmarConsultaSimple(sql, true);
  cl->pfTipoBlanqueoControl = blanqueo;
  // Runs before the payee is checked, so that a code which finds nobody also removes the accounts
  // of the payee shown before.
  LevantaDetallesLocal(codigo);
  const plataforma::Recordset* rs = cl->pfrecPrincipal();
  const bool hay = rs && rs->RecordCount() > 0;
  if (!hay) {
    if (MuestraCartel) Func_NalvoErrores::MostrarMensaje(393, {QStringLiteral("Beneficiario Inexistente")});
    if (LlamadoDesdeMaestro) boton(B::CmdImprimir)->setEnabled(false);
    return;
  }
  if (!LlamadoDesdeMaestro) return;
  boton(B::CmdImprimir)->setEnabled(true);
  // Provisional: the last statement of the method sets it again from the situation. 'Habilitado'
  // leaves the button enabled, while 'No Habilitado' and 'Baja' disable it.
  boton(B::CmdModificar)->setEnabled(true);
  Grilla()->setEnabled(true);
  G::DarFoco(Grilla());
  Func_NalvoABM::PintarGrilla(*clDetalle);
  // Only an enabled payee may have its accounts changed.
  boton(B::CmdModificar)->setEnabled(Mtb[4]->Text().toUpper() == QLatin1String("HABILITADO"));
}

void frmBCECtasBancarias::LevantaDetallesLocal(long long codigo) {
  if (!clDetalle) return;
  // On the first load there is no previous recordset, so previoVacio is false and the grid gets
  // its columns even when the payee has no accounts.
  const plataforma::Recordset* previo = clDetalle->pfrecPrincipal();
  const bool previoVacio = previo && previo->RecordCount() == 0;
  // A branch is matched by number and bank together. An account without a currency is listed with
  // the currency of code 1, through the COALESCE. No condition on Estado is set, so annulled
  // accounts appear too.
  clDetalle->pfsQuery =
      QStringLiteral(" SELECT cbce.Cod_BCE_Item,cbce.Fecha_alta,cbce.Cod_Banco,b.Descripcion Desc_Banco,"
                     "sb.Nom_Sucursal Sucursal,Num_Cuenta, Estado,CASE Estado WHEN 'A' THEN 'Activa' WHEN 'N' THEN "
                     "'Anulada' END as EstadoDesc,m.descripcion as moneda ") +
      QStringLiteral(" FROM ") + clDetalle->pfsNomFisicoTabla + QStringLiteral(" cbce  , ") +
      CuentasPagadores::Tabla(QStringLiteral("Ent_Bancarias")) + QStringLiteral(" b ,") + CuentasPagadores::Tabla(QStringLiteral("suc_bancarias")) +
      QStringLiteral(" sb, ") + CuentasPagadores::Tabla(QStringLiteral("monedas")) + QStringLiteral(" m ") +
      QStringLiteral(" WHERE (cbce.cod_Banco=b.Codigo) AND (cbce.num_sucursal = sb.num_sucursal) and  cbce.cod_banco = "
                     "sb.cod_banco and Cod_BCE = ") +
      plataforma::literalNumero(codigo) + QStringLiteral(" AND COALESCE(cbce.moneda,1)=m.codigo");
  auto rs = std::make_shared<plataforma::Recordset>();
  // Newest accounts come first; on the same date 'Activa' sorts before 'Anulada'. The order is
  // added for this load alone and is not stored in pfsQuery.
  FyG_Nalvo::CargarRecordset(*rs, clDetalle->pfsQuery + QStringLiteral(" ORDER BY Fecha_Alta desc ,EstadoDesc"),
                             QString());
  // An empty list followed by an empty list needs no redraw, so the old recordset stays and only
  // the Detalle button is adjusted. This happens, for example, when an unknown code follows a
  // cleared window.
  if (rs->RecordCount() == 0 && previoVacio) {
    CmdDetalleItem->setEnabled(false);
    return;
  }
  // Each load that gets here installs a new recordset. Callers must fetch pfrecPrincipal() again
  // after a reload instead of using a pointer taken before it.
  clDetalle->setPfrecPrincipal(rs);
  Func_NalvoABM::AnchoColumnasGrilla(*clDetalle);
  Func_NalvoABM::CargaGrilla(*clDetalle);
  CuentasPagadores::OcultarColumnasSinAncho(*clDetalle);
  // Comes after the grid is filled, because the view has no selection model to connect to until it
  // has a model.
  seguirGrilla();
  HabilitarDetalleItems();
  MostrarPosicionItems();
}

// The grid's current row moves the accounts' current row.
void frmBCECtasBancarias::seguirGrilla() {
  QTableView* g = Grilla();
  // Connects once. The flag is set only when a selection model was found, so an earlier call
  // without one is simply tried again at the next load. In Qt a new model on the view brings a new
  // selection model, which this connection would not follow.
  if (grillaConectada_ || !g || !g->selectionModel()) return;
  grillaConectada_ = true;
  connect(g->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& actual, const QModelIndex&) {
            plataforma::Recordset* rs = clDetalle ? clDetalle->pfrecPrincipal() : nullptr;
            if (!rs || !actual.isValid() || rs->RecordCount() == 0) return;
            // Grid rows count from 0 and the recordset from 1, so row 0 is position 1. The
            // comparison avoids moving the recordset when it already stands on that row, as when
            // the recordset moved first and the grid followed.
            if (rs->AbsolutePosition() != actual.row() + 1) rs->setAbsolutePosition(actual.row() + 1);
            MostrarPosicionItems();
            HabilitarItemsSegunEstado();
          });
}

bool frmBCECtasBancarias::HayDetallesLocal() const {
  return clDetalle && Func_NalvoGeneral::HayRegistros(clDetalle->pfrecPrincipal());
}

bool frmBCECtasBancarias::TieneOTBPendientes(const QString& tipo, long long codigo) const {
  return CuentasPagadores::TieneOTBPendientes(tipo, codigo);
}

void frmBCECtasBancarias::MostrarPosicionItems() {
  lblLabels[7]->setText(Func_NalvoGeneral::TextoPosicionRegistro(clDetalle ? clDetalle->pfrecPrincipal() : nullptr, 1));
}

// ---------------------------------------------------------------------------
// Button rules

void frmBCECtasBancarias::RestablecerModoConsulta(bool Limpiar) {
  // Set before anything else: the load below ends in HabilitarItemsSegunEstado, which acts on the
  // item buttons while this is 2 and leaves them alone at 0.
  EstadoEdicion = 0;
  for (B b : {B::CmdConsultar, B::CmdAgregar, B::CmdCerrar}) boton(b)->setEnabled(true);
  for (QAbstractButton* b : {boton(B::CmdGrabar), boton(B::CmdCancel), static_cast<QAbstractButton*>(CmdAgregarItem),
                             static_cast<QAbstractButton*>(CmdModificarItem),
                             static_cast<QAbstractButton*>(CmdBorrarItem)})
    b->setEnabled(false);
  cl->DesHabControles(false, kGrisCuentas);
  // Must come after DesHabControles, which works on the registered fields, the code among them; in
  // consult mode the code has to accept typing.
  G::HabilitarControl(*Mtb[0], true);
  // Without Limpiar the payee stays on screen, and the buttons follow from his accounts and his
  // situation. With it, code and name are emptied and payee 0 is loaded to clear the rest.
  if (!Limpiar) {
    Grilla()->setEnabled(true);
    CmdDetalleItem->setEnabled(HayDetallesLocal());
    boton(B::CmdModificar)->setEnabled(Mtb[4]->Text().toUpper() == QLatin1String("HABILITADO"));
    return;
  }
  boton(B::CmdModificar)->setEnabled(false);
  Grilla()->setEnabled(true);
  Mtb[0]->setText(QString());
  Mtb[1]->setText(QString());
  CmdDetalleItem->setEnabled(false);
  LevantaMaestroLocal(0, true, false);
}

void frmBCECtasBancarias::HabilitarDetalleItems() {
  const bool hay = HayDetallesLocal();
  CmdDetalleItem->setEnabled(hay);
  // An empty grid is disabled while consulting but stays enabled while modifying.
  Grilla()->setEnabled(hay || EstadoEdicion == 2);
  HabilitarItemsSegunEstado();
}

void frmBCECtasBancarias::HabilitarItemsSegunEstado() {
  // Outside an edit, or with no accounts, the buttons are left exactly as the caller set them.
  // CmdModificar_Click depends on this for a payee who has no accounts yet.
  if (!HayDetallesLocal() || EstadoEdicion != 2) return;
  const plataforma::Recordset* rs = clDetalle->pfrecPrincipal();
  // The position is tested before the field is read, as there is no current row at either end of
  // the recordset. On a row with Estado 'N', Modificar and Anular go off while Agregar stays on.
  const bool activa = !rs->Eof() && !rs->Bof() && rs->campo(QStringLiteral("Estado")).texto() == QLatin1String("A");
  CmdModificarItem->setEnabled(activa);
  CmdBorrarItem->setEnabled(activa);
  CmdAgregarItem->setEnabled(true);
}

void frmBCECtasBancarias::HabilitarNavegacionItems(bool Habilitar) {
  const plataforma::Recordset* rs = clDetalle ? clDetalle->pfrecPrincipal() : nullptr;
  if (!rs) return;
  // Habilitar is a request: with an empty list the six buttons go off even when it is true.
  const bool hay = Habilitar && rs->RecordCount() > 0;
  for (B b : {B::CmdPrimero, B::CmdAnterior, B::CmdSiguiente, B::CmdUltimo, B::CmdOrden, B::CmdBuscar})
    boton(b)->setEnabled(hay);
}

void frmBCECtasBancarias::teclaCodigo(int tecla, int shift) {
  // Enter is left to the KeyPress handler, which does the lookup. While modifying, the payee must
  // not be cleared, so the key is ignored here.
  if (tecla == 13 || EstadoEdicion != 0) return;
  if (!Func_NalvoGeneral::EsTeclaDeEdicionCodigo(tecla, QStringLiteral("0123456789"), shift)) return;
  const plataforma::Recordset* rs = cl ? cl->pfrecPrincipal() : nullptr;
  // Clearing happens once per payee. With one on screen, the first digit typed empties the
  // recordset; the following digits find it empty and stop here, without another query.
  if (!rs || rs->RecordCount() == 0) return;
  // A new code is being typed: what was shown goes, the code stays.
  boton(B::CmdModificar)->setEnabled(false);
  boton(B::CmdBorrar)->setEnabled(false);
  LevantaMaestroLocal(0, true, false);
  G::DarFoco(Mtb[0]);
}

// ---------------------------------------------------------------------------
// Edit of the accounts

void frmBCECtasBancarias::RefrescarDatosLocal() {
  // Refused at "Modificar" (417, changed; 59, busy): the payee and his
  // accounts as they now stand, with the buttons his state gives and the
  // focus on his code, as before the attempt; trying again needs nothing
  // typed again.
  if (!cl || EstadoEdicion != 0) return;
  LevantaMaestroLocal(CodigoPayee(), true, false);
  // The load above moves the focus to the grid when it finds the payee, so the focus is set after
  // it.
  G::DarFoco(Mtb[0]);
}

void frmBCECtasBancarias::CmdModificar_Click() {
  if (!cl || EstadoEdicion != 0 || !boton(B::CmdModificar)->isEnabled()) return;
  // Refused, the controller has shown the payee again (RefrescarDatosLocal).
  if (!cl->SetEstadoABM(kModificando, true, true)) return;
  cl->RegistrarAuditoriaDetallada();
  // Must be 2 before the button rules at the end of the method run, since
  // HabilitarItemsSegunEstado does nothing otherwise.
  EstadoEdicion = 2;
  const bool hay = HayDetallesLocal();
  // A first setting by whether there are accounts; HabilitarItemsSegunEstado then narrows it by
  // the current row. For a payee without accounts that call returns early, so these stay off and
  // Agregar is the one item command available.
  CmdModificarItem->setEnabled(hay);
  CmdDetalleItem->setEnabled(hay);
  CmdBorrarItem->setEnabled(hay);
  Grilla()->setEnabled(true);
  CmdAgregarItem->setEnabled(true);
  boton(B::CmdModificar)->setEnabled(false);
  HabilitarNavegacionItems(true);
  HabilitarItemsSegunEstado();
  setWindowTitle(QStringLiteral("Modificación de ") + cl->pfsNomLogicoTabla);
  // Code and kind are locked for the whole edit, because CodigoPayee and both table names are read
  // again at each item command and on saving.
  G::HabilitarControl(*Mtb[0], false);
  CboTipo->setEnabled(false);
}

// Both outcomes of Grabar end here: the payee and accounts are read again from the database, so
// the window shows what was really stored.
void frmBCECtasBancarias::VolverAConsulta(long long codigo) {
  cl->SetEstadoABM(kBuscando, true, true);
  LevantaMaestroLocal(codigo, false, false);
  VisualizarDatosLocal();
  HabilitarItemsSegunEstado();
  CboTipo->setEnabled(true);
  Func_NalvoABM::PintarGrilla(*clDetalle);
  // EstadoEdicion is still 2 during the reload above, which may therefore enable item commands;
  // this call turns them off. It also reads the situation field, so the payee must already be on
  // screen.
  RestablecerModoConsulta(false);
  setWindowTitle(QStringLiteral("Actualización de ") + cl->pfsNomLogicoTabla);
}

void frmBCECtasBancarias::CmdGrabar_Click() {
  // Grabar writes no account itself, it only commits. What the item windows wrote has to be part
  // of the open transaction by then.
  if (!cl || EstadoEdicion != 2) return;
  if (!cl->ValidacionDeControles()) return;
  // At least one account is required. Annulled ones count as well, because the list contains
  // accounts in any state.
  if (!HayDetallesLocal()) {
    Func_NalvoErrores::MostrarMensaje(173, {QStringLiteral("ítems de ") + cl->pfsNomLogicoTabla});
    G::DarFoco(CmdAgregarItem);
    return;
  }
  const long long codigo = CodigoPayee();
  if (!FyG_Nalvo::EjecutarSQL(QStringLiteral("COMMIT"))) {
    FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK"));
    plataforma::PedidoMensaje p;
    p.texto = QStringLiteral("Rollback en Cuentas Bancarias");
    plataforma::interaccion().mostrarMensaje(p);
    // Nothing of the edit is left: the window shows the payee as it is.
    FyG_NalvoTimer::DetenerTimerModif(timerModif_);
    VolverAConsulta(codigo);
    return;
  }
  // Reached only after a successful COMMIT; a failed one has already returned above, so it is not
  // audited as a change.
  cl->RegistrarModiEnAuditoria();
  VolverAConsulta(codigo);
}

std::optional<bool> frmBCECtasBancarias::CancelarDatosABMLocal(bool MostrarCartel) {
  if (!cl) return false;
  // Saved because RestablecerModoConsulta sets EstadoEdicion to 0, while the reload further down
  // still has to know that an edit was open.
  const int estado = EstadoEdicion;
  // When this returns false, nothing has been rolled back here and the edit continues.
  if (!Func_NalvoABM::CancelarDatosABM(*cl, MostrarCartel, true, estado)) return false;
  repaint();
  // The rollback precedes the reload, so that the accounts are read as they were before the edit.
  FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK"));
  CboTipo->setEnabled(true);
  // An item window that is still open is cancelled along with the edit, without asking a second
  // time.
  if (cl->FormDetalle && cl->FormDetalle->isVisible()) cl->FormDetalle->CancelarDatosABMLocal(false);
  FyG_NalvoTimer::DetenerTimerModif(timerModif_);
  RestablecerModoConsulta(false);
  if (estado == 2) LevantaMaestroLocal(CodigoPayee(), false, false);
  VisualizarDatosLocal();
  Func_NalvoABM::PintarGrilla(*clDetalle);
  HabilitarDetalleItems();
  setWindowTitle(QStringLiteral("Actualización de ") + cl->pfsNomLogicoTabla);
  G::HabilitarControl(*Mtb[0], true);
  G::DarFoco(Mtb[0]);
  return true;
}

void frmBCECtasBancarias::CmdCancel_Click() {
  if (EstadoEdicion != 2) return;
  if (CancelarDatosABMLocal(true).value_or(false)) boton(B::CmdImprimir)->setEnabled(true);
}

// ---------------------------------------------------------------------------
// Item commands

void frmBCECtasBancarias::ProcesarItem(long long item, const QString& modo) {
  // modo is passed on to the item window: "A" adds, "M" changes, "B" annuls and "D" shows the
  // detail. An add has no account yet and passes item 0.
  if (!cl) return;
  // An add, change or annulment gets an item window of its own, unloaded
  // when it ends; a detail view keeps its window loaded until then.
  const bool propio = modo != QLatin1String("D");
  if (propio) DescargarEditor();
  if (!cl->FormDetalle) cl->FormDetalle = new frmBCEItems(this);
  auto* editor = qobject_cast<frmBCEItems*>(cl->FormDetalle.data());
  if (!editor) {
    RegistroVentanas::AvisarNoDisponible();
    return;
  }
  long long codigo = CodigoPayee();
  // The accounts table goes along because it depends on the kind of payee. For "A", "M" and "B"
  // the window is deleted right after this call, so ProcesaItem must be finished with it when it
  // returns.
  editor->ProcesaItem(codigo, item, clDetalle->pfsNomFisicoTabla, modo);
  if (propio) DescargarEditor();
}

void frmBCECtasBancarias::DescargarEditor() {
  if (!cl || !cl->FormDetalle) return;
  VentanaABM* editor = cl->FormDetalle;
  // The shared pointer is cleared before the window is hidden and deleted, so that code running
  // meanwhile finds no item window instead of one being destroyed.
  cl->FormDetalle = nullptr;
  editor->hide();
  delete editor;
}

void frmBCECtasBancarias::CmdAgregarItem_Click() {
  setTextoPanel(1, QString());
  if (!cl || !cl->ValidacionDeControles() || !cl->IsModificando()) return;
  ProcesarItem(0, QStringLiteral("A"));
}

void frmBCECtasBancarias::ProcesarItemSeleccionado(const QString& modo) {
  setTextoPanel(1, QString());
  if (!cl || !cl->ValidacionDeControles() || !HayDetallesLocal()) return;
  plataforma::Recordset* rs = clDetalle->pfrecPrincipal();
  // Position, item and code are read before the item window opens, because the reload afterwards
  // replaces the recordset and rs must not be used from then on.
  const int posicion = rs->AbsolutePosition();
  const long long item = rs->campo(QStringLiteral("Cod_BCE_Item")).entero();
  const long long codigo = CodigoPayee();
  ProcesarItem(item, modo);
  LevantaMaestroLocal(codigo, false, false);
  plataforma::Recordset* nuevo = clDetalle->pfrecPrincipal();
  // Goes back to the same position, not to the same account. From row 3 of 5 it returns to row 3;
  // if just 2 rows were left, the position given by the load would stand.
  if (nuevo && posicion >= 1 && posicion <= nuevo->RecordCount()) nuevo->setAbsolutePosition(posicion);
  Func_NalvoABM::PintarGrilla(*clDetalle);
  MostrarPosicionItems();
  HabilitarItemsSegunEstado();
}

void frmBCECtasBancarias::CmdModificarItem_Click() {
  if (EstadoEdicion == 2) ProcesarItemSeleccionado(QStringLiteral("M"));
}

void frmBCECtasBancarias::CmdBorrarItem_Click() {
  if (EstadoEdicion != 2) return;
  // The check is on the payee as a whole, not on the selected account: while it holds, none of his
  // accounts can be annulled.
  if (TieneOTBPendientes(sTipoActivo, CodigoPayee())) {
    Func_NalvoErrores::MostrarMensaje(492, {QStringLiteral("Beneficiario")});
    return;
  }
  ProcesarItemSeleccionado(QStringLiteral("B"));
}

void frmBCECtasBancarias::CmdDetalleItem_Click() {
  // Works while consulting as well as while modifying. Nothing in the payee's own data can change
  // through a detail view, so just the accounts are reloaded afterwards.
  if (!HayDetallesLocal()) return;
  setTextoPanel(1, QString());
  const long long item = clDetalle->pfrecPrincipal()->campo(QStringLiteral("Cod_BCE_Item")).entero();
  ProcesarItem(item, QStringLiteral("D"));
  LevantaDetallesLocal(CodigoPayee());
  Func_NalvoABM::PintarGrilla(*clDetalle);
}

// ---------------------------------------------------------------------------
// Lookup and print

void frmBCECtasBancarias::CmdConsultar_Click() {
  // Runs only when the code is the field marked for lookup, and not during an edit, where another
  // payee must not be brought in.
  if (!cl || cl->pfControlConsultar.data() != Mtb[0] || EstadoEdicion != 0) return;
  // Kinds "B" and "C" have their own filter window; any other kind falls to frmFiltroEmbargos, so
  // a new kind needs its case here.
  const QString filtro = sTipoActivo == QLatin1String("B")   ? QStringLiteral("frmFiltroBeneficiarios")
                         : sTipoActivo == QLatin1String("C") ? QStringLiteral("frmFiltroCesionarios")
                                                             : QStringLiteral("frmFiltroEmbargos");
  VentanaFiltro* ventana = RegistroVentanas::Crear<VentanaFiltro>(filtro, this);
  if (!ventana) {
    RegistroVentanas::AvisarNoDisponible();
    G::DarFoco(Mtb[0]);
    return;
  }
  int codigo = 0;
  QString condicion;
  Func_NalvoInvocaciones::SeleccionarBeneficiarioCesionarioEmbargo(*ventana, sTipoActivo, codigo, QString(), false,
                                                                 condicion);
  // The filter window belongs to this method and is deleted as soon as the selection is over,
  // before the payee is loaded.
  delete ventana;
  // codigo starts at 0, so a selection that sets nothing leaves the payee on screen as he was.
  if (codigo != 0) {
    Mtb[0]->setText(QString::number(codigo));
    LevantaMaestroLocal(codigo, true, true);
  }
  if (!G::DarFoco(Mtb[0])) return;
  // Puts the cursor behind the last digit of the code.
  Mtb[0]->setSelStart(int(Mtb[0]->Text().size()));
}

void frmBCECtasBancarias::CmdImprimir_Click() {
  using namespace Func_NalvoImpresion;
  // Only the beneficiaries' accounts have a listing.
  if (!cl || EstadoEdicion != 0 || sTipoActivo != QLatin1String("B") || CodigoPayee() == 0) return;
  const QString anio = QString::number(G::FechaServidor(false).date().year());
  // Comes before the formulas and the filter, so that they are added to a fresh report. For payee
  // 12 the second formula reads "codigobce = 12".
  RPT_Inicializar(true);
  RPT_AgregarFormula(QStringLiteral("Ejercicio = ") + anio);
  RPT_AgregarFormula(QStringLiteral("codigobce = ") + QString::number(CodigoPayee()));
  RPT_SetFiltroYOrden(QStringLiteral("Beneficiario"), QString());
  RPT_ImprimirReporte(this, cl, QStringLiteral("Cuentas Bancarias"), QStringLiteral("qmb_ctasbancbenef.rpt"), nullptr,
                      1, 0);
}
