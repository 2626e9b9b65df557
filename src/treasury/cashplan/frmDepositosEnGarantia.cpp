/*
 * Looks up, enters, modifies, annuls, returns and prints guarantee deposits, each identified by a
 * Recibo and a Resguardo number. The same controls serve browsing and editing: LevantaMaestroLocal
 * queries by the two numbers and shows the result, and BotonesSegunEstado then opens the actions
 * that the deposit's state allows. An entry or a modification sets the controller's state first,
 * is checked and committed by CmdGrabar_Click, and returns through VolverANavegar, which reads the
 * deposit again. DepositosGarantia does the numbering, the state changes and the print counts, so
 * the window rereads the stored row after them.
 */
#include "treasury/cashplan/frmDepositosEnGarantia.h"

#include "controls/AdaptadorComboBox.h"
#include "controls/ComboTextBox.h"
#include "controls/DateTimeBox.h"
#include "controls/ItemCombo.h"
#include "controls/MyTextBox.h"
#include "controls/frmMensajeLista.h"
#include "controls/numberBox.h"
#include "forms/ArmadoVentana.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoABM.h"
#include "forms/Func_NalvoBarraTeclas.h"
#include "forms/Func_NalvoCombos.h"
#include "forms/Func_NalvoGeneral.h"
#include "lookups/Func_NalvoCalend.h"
#include "lookups/Func_NalvoInvocaciones.h"
#include "platform/Interaccion.h"
#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/Func_NalvoSQL.h"
#include "startup/Globales.h"
#include "treasury/cashplan/frmEleccionGarantia.h"
#include "treasury/cashplan/frmFiltroDepositosGar.h"
#include "treasury/listings/frmFiltroProveedores.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

using B = BotonEstandar;
using controles::ComboTextBox;
using controles::DateTimeBox;
using controles::MyTextBox;
using controles::numberBox;
using DepositosGarantia::Clave;
namespace G = Func_NalvoGeneral;

namespace {

const QColor kBlancoDeposito{0xFF, 0xFF, 0xFF};
const QColor kGrisDeposito{0xE0, 0xE0, 0xE0};

// The window's query, by the positions of the controls.
const char* const kCamposDeposito[] = {"Nro_rec",     "Nro_res",      "nro_expe",  "cod_prov",     "fecha_alta",
                               "detalle",     "tipo_garan",   "compa",     "nro_garan",    "moneda",
                               "estado",      "fecha_estado", "valor",     "valor_pesos",  "cant_rec",
                               "cant_dev",    "fech_venc",    "caracter_gar"};

QString TablaDeposito(const char* tabla) { return Func_NalvoOwner::CalificarConOwner(QString::fromLatin1(tabla)); }

void avisoDeposito(const QString& texto) { Func_NalvoErrores::MostrarMensajeError(texto, QStringLiteral("Aviso")); }
void errorDeposito(const QString& texto) { Func_NalvoErrores::MostrarMensajeError(texto, QStringLiteral("Error")); }

}  // namespace

frmDepositosEnGarantia::frmDepositosEnGarantia(QWidget* padre) : VentanaABM(padre) {
  setObjectName(QStringLiteral("frmDepositosEnGarantia"));
  auto* barra = ArmadoVentana::BarraEstandar(*this);
  // Annul is the controller's delete button; return, authorise and the
  // history follow it.
  boton(B::CmdBorrar)->setText(QStringLiteral("Anular"));
  const int despues = barra->indexOf(boton(B::CmdBorrar)) + 1;
  auto* extra = new QHBoxLayout;
  // From here on CmdAnular is the button that returns a deposit, while annulling runs from
  // CmdBorrar.
  ArmadoVentana::CrearBoton(*this, extra, QStringLiteral("CmdAnular"), QStringLiteral("Devolver"),
                            QString::fromUtf8("Devolver depósito"));
  ArmadoVentana::CrearBoton(*this, extra, QStringLiteral("CmdConfirmar"), QStringLiteral("Autorizar"));
  cmdHistorial = ArmadoVentana::CrearBoton(*this, extra, QStringLiteral("cmdHistorial"), QStringLiteral("Hist. Estados"));
  barra->insertLayout(despues, extra);

  auto* datos = new QGroupBox(this);
  datos->setObjectName(QStringLiteral("RecDatos"));
  auto* g = new QGridLayout(datos);
  // The four helpers store each control under the index that is also its position in
  // kCamposDeposito and in the controller's registration. Index 12, for example, is the label
  // "Valor:", the box Nbx[12] and the column valor, so a control cannot change its number in one
  // place alone.
  const auto texto = [&](int i, QWidget* padre) {
    auto* c = ArmadoVentana::CrearControl(Mtb, i, QStringLiteral("Mtb(%1)").arg(i), padre);
    return c;
  };
  const auto fecha = [&](int i) { return ArmadoVentana::CrearControl(Dtb, i, QStringLiteral("Dtb(%1)").arg(i), datos); };
  const auto codigo = [&](int i) { return ArmadoVentana::CrearControl(Ctb, i, QStringLiteral("Ctb(%1)").arg(i), datos); };
  const auto numero = [&](int i) { return ArmadoVentana::CrearControl(Nbx, i, QStringLiteral("Nbx(%1)").arg(i), datos); };

  ArmadoVentana::EtiquetarControl(g, 0, QStringLiteral("Recibo:"), texto(0, datos), 0, 0);
  ArmadoVentana::EtiquetarControl(g, 1, QStringLiteral("Resguardo:"), texto(1, datos), 0, 2);
  ArmadoVentana::EtiquetarControl(g, 4, QStringLiteral("Fecha:"), fecha(4), 0, 4);
  ArmadoVentana::EtiquetarControl(g, 3, QStringLiteral("Proveedor:"), texto(3, datos), 1, 0);
  // The supplier's name has no column of its own, so this box stays out of Mtb and is not
  // registered with the controller. It is filled from the code and is what DatoValidoLocal checks.
  mtbAux3 = new MyTextBox(datos);
  mtbAux3->setObjectName(QStringLiteral("mtbAux(3)"));
  g->addWidget(mtbAux3, 1, 2, 1, 3);
  ArmadoVentana::EtiquetarControl(g, 2, QStringLiteral("Expediente:"), texto(2, datos), 1, 5, 1);
  ArmadoVentana::EtiquetarControl(g, 5, QStringLiteral("Detalle:"), texto(5, datos), 2, 0, 5);
  ArmadoVentana::EtiquetarControl(g, 17, QStringLiteral("Caracter de Garantia:"), codigo(17), 3, 0, 3);
  ArmadoVentana::EtiquetarControl(g, 6, QString::fromUtf8("Tipo de Garantía:"), codigo(6), 3, 4, 2);
  ArmadoVentana::EtiquetarControl(g, 7, QString::fromUtf8("Compañia:"), codigo(7), 4, 0, 6);
  ArmadoVentana::EtiquetarControl(g, 8, QString::fromUtf8("Número:"), texto(8, datos), 5, 0, 3);
  ArmadoVentana::EtiquetarControl(g, 9, QStringLiteral("Moneda:"), codigo(9), 5, 4, 2);
  ArmadoVentana::EtiquetarControl(g, 12, QStringLiteral("Valor:"), numero(12), 6, 0);
  ArmadoVentana::EtiquetarControl(g, 13, QStringLiteral("En Pesos:"), numero(13), 6, 2);
  ArmadoVentana::EtiquetarControl(g, 16, QStringLiteral("Vencimiento:"), fecha(16), 6, 4);
  Cbo10 = new QComboBox(datos);
  Cbo10->setObjectName(QStringLiteral("Cbo(10)"));
  ArmadoVentana::EtiquetarControl(g, 10, QStringLiteral("Estado:"), Cbo10, 7, 0);
  ArmadoVentana::EtiquetarControl(g, 11, QStringLiteral("Fecha de Estado:"), fecha(11), 7, 2);
  ArmadoVentana::EtiquetarControl(g, 14, QStringLiteral("Recibos impresos:"), texto(14, datos), 8, 0);
  ArmadoVentana::EtiquetarControl(g, 15, QStringLiteral("Devoluciones Impresas:"), texto(15, datos), 8, 2);
  for (int c : {1, 3, 5}) g->setColumnStretch(c, 1);
  // The rows keep one line's height; the window's spare height stays below them.
  g->setRowStretch(9, 1);
  // The adapter lets the plain combo box be registered with the controller like the other edit
  // controls. It works on Cbo10, which must therefore exist before it.
  estado_ = std::make_unique<controles::AdaptadorComboBox>(Cbo10);

  auto* principal = new QVBoxLayout(this);
  principal->addLayout(barra);
  principal->addWidget(datos, 1);
  principal->addWidget(BarradeEstado());
  resize(960, 460);
  setKeyPreview(true);

  // Closing goes through closeEvent, which can refuse it during an edit.
  connect(boton(B::CmdCerrar), &QAbstractButton::clicked, this, [this] { close(); });
  connect(boton(B::CmdAgregar), &QAbstractButton::clicked, this, [this] { CmdAgregar_Click(); });
  connect(boton(B::CmdModificar), &QAbstractButton::clicked, this, [this] { CmdModificar_Click(); });
  connect(boton(B::CmdBorrar), &QAbstractButton::clicked, this, [this] { CmdBorrar_Click(); });
  connect(boton(B::CmdAnular), &QAbstractButton::clicked, this, [this] { CmdAnular_Click(); });
  connect(boton(B::CmdGrabar), &QAbstractButton::clicked, this, [this] { CmdGrabar_Click(); });
  connect(boton(B::CmdCancel), &QAbstractButton::clicked, this, [this] { CmdCancel_Click(); });
  connect(boton(B::CmdConsultar), &QAbstractButton::clicked, this, [this] { CmdConsultar_Click(); });
  connect(boton(B::CmdImprimir), &QAbstractButton::clicked, this, [this] { CmdImprimir_Click(); });
  connect(cmdHistorial, &QAbstractButton::clicked, this, [this] { cmdHistorial_Click(); });
  connect(boton(B::CmdHerramientas), &QAbstractButton::clicked, this, [this] {
    if (cl) cl->EjecutarBotonMenu(1);
  });

  // In both key boxes KeyDown takes away the deposit shown as soon as another number is begun, and
  // Enter looks up what the two boxes hold together. Enter in the first box also moves on to the
  // second. During an edit neither handler searches.
  for (int i : {0, 1}) {
    connect(Mtb[i], &MyTextBox::KeyDown, this, [this, i](int& tecla, int shift) { teclaClave(i, tecla, shift); });
    connect(Mtb[i], &MyTextBox::KeyPress, this, [this, i](int& tecla) {
      if (tecla != 13 || (cl && cl->IsEditando())) return;
      tecla = 0;
      LevantaMaestroLocal(true);
      if (i == 0) G::DarFoco(Mtb[1]);
    });
  }
  // Enter walks a fixed chain while editing; in the supplier's code it
  // first shows the supplier's name.
  connect(Mtb[3], &MyTextBox::KeyPress, this, [this](int& tecla) {
    if (tecla != 13 || !cl || !cl->IsEditando()) return;
    QString codigo = Mtb[3]->Text().trimmed();
    if (!codigo.isEmpty())
      mtbAux3->setText(Func_NalvoSQL::ObtenerRazonSocialActiva(codigo, QString(), false, false, true));
    // The key is still 13 at this point, which enterEncadenado needs in order to move the focus
    // and swallow it.
    enterEncadenado(Mtb[3], tecla);
  });
  for (QWidget* w : std::initializer_list<QWidget*>{Mtb[2], Mtb[5], Mtb[8]})
    connect(static_cast<MyTextBox*>(w), &MyTextBox::KeyPress, this, [this, w](int& t) { enterEncadenado(w, t); });
  for (int i : {6, 7, 9, 17})
    connect(Ctb[i], &ComboTextBox::KeyPress, this, [this, i](int& t) { enterEncadenado(Ctb[i], t); });
  for (int i : {4, 11, 16})
    connect(Dtb[i], &DateTimeBox::KeyPress, this, [this, i](int& t) { enterEncadenado(Dtb[i], t); });
  for (int i : {12, 13})
    connect(Nbx[i], &numberBox::KeyPress, this, [this, i](int& t) { enterEncadenado(Nbx[i], t); });
  // The value in pesos follows the value until it is typed over.
  connect(Nbx[12], &numberBox::Change, this, [this] {
    // Only an entry copies the value. When a stored deposit is painted the controller is not
    // adding, so its own amount in pesos stays, and in a modification both boxes are disabled.
    if (cl && cl->IsAgregando()) Nbx[13]->setText(Nbx[12]->Text());
  });

  for (QWidget* w : std::initializer_list<QWidget*>{Mtb[0], Mtb[1], Mtb[3], Ctb[6], Ctb[7], Ctb[9], Ctb[17]})
    ConectarControlAConsultar(w);
  // Pressing the lookup button can take the focus off the field, so the last field with a lookup
  // that had it is remembered for CmdConsultar_Click. The focus may sit on a child widget of the
  // control, hence the ancestor test. Passing this as context ends the connection to the
  // application object when the window is destroyed.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* actual) {
    if (!actual || actual->window() != this) return;
    for (QWidget* w : std::initializer_list<QWidget*>{Mtb[0], Mtb[1], Mtb[3], Ctb[6], Ctb[7], Ctb[9], Ctb[17]})
      if (actual == w || w->isAncestorOf(actual)) consultado_ = w;
  });
}

frmDepositosEnGarantia::~frmDepositosEnGarantia() = default;

// The key comes from the current row of the recordset and not from the boxes, where another number
// may have been typed. Annulling, returning, printing and the history therefore act on the deposit
// that was read. It is empty without a controller, without rows or when the cursor stands on no
// row.
std::optional<Clave> frmDepositosEnGarantia::ClaveMostrada() const {
  const plataforma::Recordset* rs = cl ? cl->pfrecPrincipal() : nullptr;
  if (!rs || rs->RecordCount() == 0 || rs->AbsolutePosition() < 1) return std::nullopt;
  return Clave{rs->campo(0).entero(0), rs->campo(1).entero(0)};
}

// ---------------------------------------------------------------------------
// Hooks

void frmDepositosEnGarantia::SetVariablesABMLocal() {
  cl->pfbHayGrilla = false;
  cl->pfbRefrescarDatosABM = false;
  cl->Version = 2;
  // The 18 must equal the length of kCamposDeposito, and the columns must keep the positions 0 to
  // 17 used by CargarControlesLocal. LevantaMaestroLocal selects them in that same order and reads
  // the state as field 10.
  cl->pfiCantCamposTabla = 18;
  cl->ReDimArray(kArrayCampos, 18, false);
  for (int i = 0; i < 18; ++i) cl->SetItemArray(kArrayCampos, i, QString::fromLatin1(kCamposDeposito[i]));
  G::HabilitarControl(*Dtb[4], false);
}

void frmDepositosEnGarantia::PosCargarFormLocal() {
  G::CargarComboDesdeTablaOQuery(*Ctb[9], QStringLiteral("monedas"), false);
  G::CargarComboDesdeTablaOQuery(*Ctb[6], QStringLiteral("QMB_TIPO_GARANTIAS"), false);
  G::CargarComboDesdeTablaOQuery(*Ctb[7], QStringLiteral("QMB_COMPANIAS"), false);
  G::CargarComboDesdeTablaOQuery(*Ctb[17], QStringLiteral("QMB_CARACTER_GARANTIA"), false);
  Cbo10->clear();
  // The two-letter codes are what the estado column holds and what the rest of the window
  // compares. Normal has to stay first, because CmdAgregar_Click selects it by index 0.
  for (const auto& [t, c] : {std::pair{"Normal", "NO"}, {"Anulado", "AN"}, {"Autorizado", "AU"}, {"Devuelto", "DE"}})
    controles::agregarItemCombo(*Cbo10, QString::fromLatin1(t), QString::fromLatin1(c));
  Cbo10->setCurrentIndex(-1);
}

void frmDepositosEnGarantia::CargarControlesLocal() {
  // The numbers of an entry come from NumerosNuevos: CmdGrabar_Click writes them into these two
  // boxes just before the insert.
  cl->AgregaControl(*Mtb[0], kSoloEscritura, 0, true, -1, 0);
  cl->AgregaControl(*Mtb[1], kSoloEscritura, 1, true, -1, 1);
  cl->AgregaControl(*Mtb[2], kAltaYModificacion, 2, false, -1, 2);
  cl->AgregaControl(*Mtb[3], kAltaYModificacion, 3, false, -1, 3);
  cl->AgregaControl(*Dtb[4], kNoEditable, 4, false, -1, 4);
  cl->AgregaControl(*Mtb[5], kAltaYModificacion, 5, false, -1, 5);
  cl->AgregaControl(*Ctb[6], kAltaYModificacion, 6, false, -1, 6);
  cl->AgregaControl(*Ctb[7], kAltaYModificacion, 7, false, -1, 7);
  cl->AgregaControl(*Mtb[8], kAltaYModificacion, 8, false, -1, 8);
  cl->AgregaControl(*Ctb[9], kAltaYModificacion, 9, false, -1, 9);
  cl->AgregaControl(*Nbx[12], kAltaYModificacion, 12, false, -1, 12);
  cl->AgregaControl(*Nbx[13], kAltaYModificacion, 13, false, -1, 13);
  cl->AgregaControl(*estado_, kAltaYModificacion, 10, false, -1, 10);
  cl->AgregaControl(*Dtb[11], kNoEditable, 11, false, -1, 11);
  cl->AgregaControl(*Mtb[14], kNoEditable, 14, false, -1, 14);
  cl->AgregaControl(*Mtb[15], kNoEditable, 15, false, -1, 15);
  cl->AgregaControl(*Dtb[16], kAltaYModificacion, 16, false, -1, 16);
  cl->AgregaControl(*Ctb[17], kAltaYModificacion, 17, false, -1, 17);

  // The key boxes take digits only: what they hold is a number, never an
  // expression.
  for (int i : {0, 1}) {
    Mtb[i]->setKeysValidos(QStringLiteral("0123456789"));
    // Nine digits reach 999999999 at most, which still fits a 32-bit integer.
    Mtb[i]->setMaxLength(9);
  }
  Mtb[2]->setKeysValidos(QString::fromUtf8("0123456789/-ABCDEFGHIJKLMNÑOPQRSTUVWXYZ"));
  Mtb[2]->setMaxLength(20);
  Mtb[3]->setKeysValidos(QStringLiteral("0123456789"));
  Mtb[3]->setMaxLength(5);
  Mtb[5]->setMaxLength(230);
  // Insurers and banks number their documents with letters too (PC-778812).
  Mtb[8]->setKeysValidos(QString::fromUtf8("0123456789/-ABCDEFGHIJKLMNÑOPQRSTUVWXYZ"));
  Mtb[8]->setMaxLength(15);
  Mtb[14]->setMaxLength(4);
  Mtb[15]->setMaxLength(4);
  Ctb[17]->setMaxLength(5);
  for (int i : {12, 13}) {
    // The limit leaves thirteen whole digits and two decimals. The starting 0.00 is also the
    // amount in pesos that CmdGrabar_Click refuses in an entry, so the user has to give one.
    Nbx[i]->setValorMax(plataforma::Decimal::desdeTextoOCero(QStringLiteral("9999999999999.99")));
    Nbx[i]->setPermiteNegativos(true);
    Nbx[i]->setDecimales(2);
    Nbx[i]->setText(QStringLiteral("0.00"));
  }
  // The comparison is true for 16 alone: the due date may be left empty, while the deposit's date
  // and the state's date may not. DatoValidoLocal accordingly accepts a missing due date.
  for (int i : {4, 11, 16}) Dtb[i]->setPermiteValueNull(i == 16);
  cl->GetCamposINSERT();
  ClaseControles& r = *cl->Controles;
  // The supplier passes the automatic check and the window's own, and the due date further down
  // only the window's. The controls in the loop have none, and the two numbers could not have one:
  // when an entry is validated they are still empty, since they are asked for afterwards.
  r.SetItemArrayValidacion(*Mtb[3], kAutomaticaYVentana);
  for (controles::ControlEdicion* c :
       std::initializer_list<controles::ControlEdicion*>{Mtb[0], Mtb[1], Mtb[2], Mtb[8], Ctb[7]})
    r.SetItemArrayValidacion(*c, kSinValidacion);
  r.SetItemArrayValidacion(*Dtb[16], kValidacionVentana);
  DepositoCargado = false;
  mtbAux3->setEnabled(false);
}

void frmDepositosEnGarantia::VisualizarDatosLocal() {
  if (cl) cl->VisualizarDatosViaControles();
}

std::optional<bool> frmDepositosEnGarantia::DatoValidoLocal(int Index) {
  if (Index == 3) {
    // The name is tested and not the code, so a code for which no name is shown does not pass.
    if (!mtbAux3->Text().trimmed().isEmpty()) return true;
    errorDeposito(QString::fromUtf8("Debe completar el Proveedor para poder realizar la Operación."));
    G::DarFoco(Mtb[3]);
    return false;
  }
  if (Index == 16) {
    const std::optional<QDate> vence = Dtb[16]->Value();
    const std::optional<QDate> alta = Dtb[4]->Value();
    // Only an earlier day is refused. A due date equal to the deposit's date passes, which is the
    // case of the two dates CmdAgregar_Click proposes. With either date missing there is nothing
    // to compare.
    if (vence && alta && *vence < *alta) {
      errorDeposito(QStringLiteral("La fecha de Vencimiento no puede ser inferior a la fecha del Deposito en Garantia."));
      G::DarFoco(Dtb[16]);
      return false;
    }
    return true;
  }
  return true;
}

void frmDepositosEnGarantia::showEvent(QShowEvent* evento) {
  VentanaABM::showEvent(evento);
  // The first setup uses cl without checking it, so a show event without a controller leaves
  // primeraVez_ untouched and the setup waits for the next one. Once done it is not repeated, and
  // showing the window again keeps the deposit on screen.
  if (!cl || !primeraVez_) return;
  primeraVez_ = false;
  HabilitarBotonesDeposito();
  cl->pfbCargandoForm = false;
}

void frmDepositosEnGarantia::closeEvent(QCloseEvent* evento) {
  // During an edit the window closes only through Grabar or Cancelar.
  if (isVisible() && !boton(B::CmdCerrar)->isEnabled()) {
    evento->ignore();
    return;
  }
  VentanaABM::closeEvent(evento);
}

// ---------------------------------------------------------------------------
// Browsing

void frmDepositosEnGarantia::HabilitarBotonesDeposito() {
  boton(B::CmdCerrar)->setEnabled(true);
  boton(B::CmdConfirmar)->setEnabled(false);
  boton(B::CmdAnular)->setEnabled(DepositoCargado);
  boton(B::CmdImprimir)->setEnabled(false);
  boton(B::CmdCancel)->setEnabled(false);
  boton(B::CmdGrabar)->setEnabled(false);
  // Browsing: only the numbers are typed, and no deposit is shown yet.
  cl->DesHabControles(false, kGrisDeposito);
  Cbo10->setEnabled(false);
  // With false the query finds no row, which empties the window. The server's date is set after it
  // because the query repaints the controls.
  LevantaMaestroLocal(false);
  Dtb[4]->setValue(G::FechaServidor(false).date());
  mtbAux3->setEnabled(false);
  boton(B::CmdAgregar)->setEnabled(true);
  BotonesSegunEstado(QString(), false);
  setWindowTitle(QStringLiteral("Detalle de ") + cl->pfsNomLogicoTabla);
  // DesHabControles has shut the key boxes with the rest, so they are opened again and painted
  // white: they are the only way to reach a deposit by typing.
  for (int i : {1, 0}) {
    G::HabilitarControl(*Mtb[i], true);
    Mtb[i]->pintarFondo(kBlancoDeposito);
  }
  G::DarFoco(Mtb[0]);
}

// A deposit in state NO can be modified or annulled and one in AU can be returned; AN and DE leave
// only the history and printing. Without a deposit all of these are off. The print count is not
// considered here, so CmdModificar_Click may still refuse a deposit whose button is enabled.
void frmDepositosEnGarantia::BotonesSegunEstado(const QString& estado, bool hay) {
  cmdHistorial->setEnabled(hay);
  boton(B::CmdImprimir)->setEnabled(hay);
  boton(B::CmdModificar)->setEnabled(hay && estado == QLatin1String("NO"));
  boton(B::CmdBorrar)->setEnabled(hay && estado == QLatin1String("NO"));
  boton(B::CmdAnular)->setEnabled(hay && estado == QLatin1String("AU"));
  boton(B::CmdConfirmar)->setEnabled(false);
}

// Reads the deposit by the numbers in the boxes, or none when the argument is false. Recibo 12
// with Resguardo empty searches nro_rec=12, and 12 in both joins the two conditions with AND. Two
// empty boxes keep the condition false, so they do not bring the whole table.
void frmDepositosEnGarantia::LevantaMaestroLocal(bool TomaInfoDeControles) {
  QString condicion = QStringLiteral("false");
  if (TomaInfoDeControles) {
    const QString r = Mtb[0]->Text().trimmed(), s = Mtb[1]->Text().trimmed();
    const auto rec = DepositosGarantia::NumeroDeClave(r), res = DepositosGarantia::NumeroDeClave(s);
    // A box holding something that is not a number finds nothing.
    const bool validos = (r.isEmpty() || rec) && (s.isEmpty() || res) && (rec || res);
    if (validos) {
      QStringList partes;
      if (rec) partes << QStringLiteral("nro_rec=") + plataforma::literalNumero(*rec);
      if (res) partes << QStringLiteral("nro_res=") + plataforma::literalNumero(*res);
      condicion = partes.join(QStringLiteral(" AND "));
    }
  }
  QStringList campos;
  for (const char* c : kCamposDeposito) campos << QString::fromLatin1(c).toLower();
  // The query repaints the key boxes too, so what was typed is kept to be put back if nothing is
  // found.
  const QString tipeado0 = Mtb[0]->Text(), tipeado1 = Mtb[1]->Text();
  const int blanqueo = cl->pfTipoBlanqueoControl;
  // This mode belongs to the controller and is changed for this query only; the previous value
  // returns right after it, before any exit from the method.
  cl->pfTipoBlanqueoControl = cl->IsAgregando() ? 0 : 2;
  cl->ArmarConsultaSimple(QStringLiteral(" SELECT %1 FROM %2 WHERE %3 ORDER BY nro_rec, nro_res")
                              .arg(campos.join(u','), cl->pfsNomFisicoTabla, condicion),
                          true);
  cl->pfTipoBlanqueoControl = blanqueo;
  const plataforma::Recordset* rs = cl->pfrecPrincipal();
  const bool hay = rs && rs->RecordCount() > 0;
  if (!hay) {
    // While browsing, the numbers that found nothing stay visible to be corrected. An entry has no
    // numbers yet, so its boxes are left as the query leaves them.
    if (!cl->IsAgregando()) {
      Mtb[0]->setText(tipeado0);
      Mtb[1]->setText(tipeado1);
    }
    mtbAux3->setText(QString());
    BotonesSegunEstado(QString(), false);
    return;
  }
  DepositoCargado = true;
  // Field 10 is estado. It is trimmed because a code padded with blanks would not equal the
  // two-letter codes BotonesSegunEstado compares.
  BotonesSegunEstado(rs->campo(10).texto().trimmed(), true);
  MostrarProveedor();
}

void frmDepositosEnGarantia::MostrarProveedor() {
  const QString codigo = Mtb[3]->Text().trimmed();
  if (codigo.isEmpty()) {
    mtbAux3->setText(QString());
    return;
  }
  // The code is the only condition, so nothing else about the supplier keeps its name from showing
  // beside a stored deposit.
  const QString nombre =
      G::ObtenerValorSQL(QStringLiteral("SELECT razon_social FROM %1 WHERE cod_prov=%2")
                             .arg(TablaDeposito("PROVEEDORES"), plataforma::literalNumeroTexto(codigo)))
          .texto();
  mtbAux3->setText(nombre);
}

// Enter is left to the KeyPress handler, and a key that does not edit the number leaves the
// deposit on screen. The key is taken by reference but not changed, so it still acts on the box
// afterwards.
void frmDepositosEnGarantia::teclaClave(int indice, int& tecla, int shift) {
  if (tecla == 13 || !cl || cl->IsEditando()) return;
  if (!Func_NalvoGeneral::EsTeclaDeEdicionCodigo(tecla, QStringLiteral("0123456789"), shift)) return;
  // Another number is being typed: the deposit shown goes at once.
  if (!ClaveMostrada() && !boton(B::CmdModificar)->isEnabled()) return;
  const QString otro = Mtb[1 - indice]->Text();
  const QString este = Mtb[indice]->Text();
  LevantaMaestroLocal(false);
  // KeyDown comes before the key takes effect, so both texts are put back after the empty query
  // for the key to act on the number as it stood.
  Mtb[indice]->setText(este);
  Mtb[1 - indice]->setText(otro);
  G::DarFoco(Mtb[indice]);
}

void frmDepositosEnGarantia::enterEncadenado(QWidget* desde, int& tecla) {
  if (tecla != 13 || !cl || !cl->IsEditando()) return;
  // The zero swallows Enter, so the control does not handle it again after the focus has moved.
  tecla = 0;
  const std::initializer_list<QWidget*> cadena{Mtb[3],  Mtb[2], Mtb[5], Ctb[17], Ctb[7], Ctb[6],
                                               Mtb[8],  Ctb[9], Nbx[12], Nbx[13]};
  auto it = std::find(cadena.begin(), cadena.end(), desde);
  // A date box leads to the supplier.
  it = it == cadena.end() ? cadena.begin() : std::next(it);
  // Disabled controls are skipped. In a modification the type, the value and the value in pesos
  // are shut, so Enter in the company goes straight to the guarantee's number, and Enter in the
  // currency reaches the end of the chain and lands on Grabar.
  for (; it != cadena.end(); ++it)
    if ((*it)->isEnabled()) {
      G::DarFoco(*it);
      return;
    }
  G::DarFoco(boton(B::CmdGrabar));
}

// Entry, modification, annulment and return all ask this before touching anything. It goes by the
// server's date, so the workstation's clock does not decide whether the task is open.
bool frmDepositosEnGarantia::FechaDeTarea() {
  QDate hoy = G::FechaServidor(false).date();
  return Func_NalvoCalend::FechaValidaParaTarea(hoy, EjercicioActual, QStringLiteral("DEP_GARANTIA"), true);
}

// ---------------------------------------------------------------------------
// Entry and modification

void frmDepositosEnGarantia::CmdAgregar_Click() {
  if (!cl || cl->IsEditando() || !FechaDeTarea()) return;
  // The state comes first: if the controller refuses it, nothing on screen has changed. It must
  // also precede LevantaMaestroLocal, which treats its boxes and blanking differently in an entry.
  // The initial values follow the empty query, whose repaint would otherwise undo them.
  if (!cl->SetEstadoABM(kAgregando, true, true)) return;
  LevantaMaestroLocal(false);
  const QDate hoy = G::FechaServidor(false).date();
  Dtb[4]->setValue(hoy);
  Dtb[11]->setValue(hoy);
  mtbAux3->setEnabled(false);
  mtbAux3->setText(QString());
  Mtb[14]->setText(QStringLiteral("0"));
  Mtb[15]->setText(QStringLiteral("0"));
  Mtb[0]->setText(QString());
  Mtb[1]->setText(QString());
  for (int i : {12, 13}) Nbx[i]->setText(QStringLiteral("0.00"));
  // Index 0 is Normal, stored as NO. The list is shut because the state is not chosen by hand: it
  // changes through the annul and return buttons.
  Cbo10->setCurrentIndex(0);
  Cbo10->setEnabled(false);
  // Disabling CmdCerrar does more than grey a button: closeEvent reads it to refuse closing the
  // window while the edit is open.
  for (B b : {B::CmdAgregar, B::CmdModificar, B::CmdBorrar, B::CmdAnular, B::CmdImprimir, B::CmdCerrar})
    boton(b)->setEnabled(false);
  cmdHistorial->setEnabled(false);
  boton(B::CmdGrabar)->setEnabled(true);
  boton(B::CmdCancel)->setEnabled(true);
  Dtb[16]->setValue(hoy);
  G::DarFoco(Mtb[3]);
}

void frmDepositosEnGarantia::CmdModificar_Click() {
  if (!cl || cl->IsEditando() || !FechaDeTarea()) return;
  const auto rec = DepositosGarantia::NumeroDeClave(Mtb[0]->Text());
  const auto res = DepositosGarantia::NumeroDeClave(Mtb[1]->Text());
  if (!rec || !res) {
    errorDeposito(QStringLiteral("Debe completar los campos Recibo y Resguardo."));
    return;
  }
  // The row is read again because another user may have printed the deposit or changed its state
  // since it was shown.
  const DepositosGarantia::Deposito d = DepositosGarantia::Leer({*rec, *res});
  if (!d.existe) {
    errorDeposito(QStringLiteral("El deposito en garantia que intenta modificar No existe."));
    return;
  }
  // Both conditions must hold: NO with no printed receipt can be modified, while NO with one
  // printed is refused, since a paper copy already exists.
  if (d.estado != QLatin1String("NO") || d.cantRec > 0) {
    errorDeposito(QStringLiteral("El deposito en garantia que intenta modificar ya tiene impresiones o no esta en estado "
                         "normal."));
    return;
  }
  if (!cl->SetEstadoABM(kModificando, true, true)) return;
  // These are shut after SetEstadoABM, since they are registered as editable in a modification.
  // The type and the amount in pesos went to RegistrarAlta when the deposit was entered, and a
  // modification does not call it again.
  for (controles::ControlEdicion* c : std::initializer_list<controles::ControlEdicion*>{Nbx[12], Nbx[13], Ctb[6]})
    G::HabilitarControl(*c, false);
  Cbo10->setEnabled(false);
  for (B b : {B::CmdAgregar, B::CmdModificar, B::CmdBorrar, B::CmdAnular, B::CmdImprimir, B::CmdCerrar})
    boton(b)->setEnabled(false);
  cmdHistorial->setEnabled(false);
  boton(B::CmdGrabar)->setEnabled(true);
  boton(B::CmdCancel)->setEnabled(true);
  G::DarFoco(Mtb[3]);
}

void frmDepositosEnGarantia::CmdGrabar_Click() {
  if (!cl || !cl->IsEditando()) return;
  const int blanqueo = cl->pfTipoBlanqueoControl;
  // The mode is lent to the validation and put back before its result is looked at, so a failed
  // check does not leave the controller with it.
  cl->pfTipoBlanqueoControl = 3;
  const bool validos = cl->ValidacionDeControles();
  cl->pfTipoBlanqueoControl = blanqueo;
  if (!validos) return;
  const auto rollback = [] { FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK"), false); };

  if (cl->IsModificando()) {
    // COMMIT runs only if the update succeeded, and a failure of either rolls back and leaves the
    // window in edit. The audit comes after the commit, so a change that was undone is not
    // recorded.
    if (!Func_NalvoABM::ModificarDatosABM(*cl, false, true) || !FyG_Nalvo::EjecutarSQL(QStringLiteral("COMMIT"))) {
      rollback();
      return;
    }
    cl->RegistrarModiEnAuditoria();
    VolverANavegar();
    return;
  }

  // Only an entry is checked, because a modification cannot touch the amount. The check stands
  // before the numbering so that a refused entry asks for no numbers.
  if (Nbx[13]->Value().esCero()) {
    errorDeposito(QString::fromUtf8("No puede grabar un depósito en garantía con valor 'En pesos' igual a '0.00'."));
    return;
  }
  // Numbers that cannot be had (another clerk saving, or a broken domain)
  // stop the save before anything is written.
  const std::optional<Clave> clave = DepositosGarantia::NumerosNuevos();
  if (!clave) {
    // Nothing of the deposit has been written yet; this ends whatever the numbering attempt left
    // open, and the typed data stays for another try.
    rollback();
    errorDeposito(QString::fromUtf8("No se pudo numerar el depósito en garantía: intente grabarlo nuevamente."));
    return;
  }
  // The insert takes its values from the registered controls, so the numbers must be in the boxes
  // before AgregarDatosABM runs.
  Mtb[0]->setText(QString::number(clave->recibo));
  Mtb[1]->setText(QString::number(clave->resguardo));
  // Empty means that the insert or the registration failed, zero that no accounting entry has to
  // be announced, and a positive value is that entry's number. The deposit, its registration and
  // the commit stand or fall together.
  std::optional<long long> asiento;
  if (Func_NalvoABM::AgregarDatosABM(*cl, false))
    asiento = DepositosGarantia::RegistrarAlta(*clave, Ctb[6]->Text(), Nbx[13]->Value().aTexto(2), EjercicioActual);
  if (!asiento || !FyG_Nalvo::EjecutarSQL(QStringLiteral("COMMIT"))) {
    rollback();
    // The rolled-back numbers are taken off the screen; the next save asks for new ones.
    Mtb[0]->setText(QString());
    Mtb[1]->setText(QString());
    return;
  }
  cl->RegistrarAltaEnAuditoria();
  if (*asiento > 0) avisoDeposito(QStringLiteral("Se genero el asiento nro ") + QString::number(*asiento));
  avisoDeposito(QStringLiteral("Se ha ingresado el Deposito de Garantia.Recibo :%1, Resguardo :%2")
            .arg(clave->recibo)
            .arg(clave->resguardo));
  VolverANavegar();
}

// Common end of a save and of a cancelled edit. The state changes first, so that the final query
// runs as browsing. That query goes by the numbers in the boxes: after an entry it shows the new
// deposit as stored, and with empty boxes it shows none. It also sets the buttons that depend on
// the state, which is why only the others are set here.
void frmDepositosEnGarantia::VolverANavegar() {
  cl->SetEstadoABM(kBuscando, true, true);
  cl->DesHabControles(false, kGrisDeposito);
  for (int i : {0, 1}) {
    G::HabilitarControl(*Mtb[i], true);
    Mtb[i]->pintarFondo(kBlancoDeposito);
  }
  mtbAux3->setEnabled(false);
  for (B b : {B::CmdAgregar, B::CmdCerrar}) boton(b)->setEnabled(true);
  for (B b : {B::CmdGrabar, B::CmdCancel}) boton(b)->setEnabled(false);
  Cbo10->setEnabled(false);
  LevantaMaestroLocal(true);
  setWindowTitle(QStringLiteral("Detalle de ") + cl->pfsNomLogicoTabla);
  G::DarFoco(boton(B::CmdAgregar));
}

std::optional<bool> frmDepositosEnGarantia::CancelarDatosABMLocal(bool MostrarCartel) {
  if (!cl) return false;
  if (!cl->IsEditando()) return true;
  // This is noted before the cancel, which may end the adding state it asks about.
  const bool alta = cl->IsAgregando();
  if (!Func_NalvoABM::CancelarDatosABM(*cl, MostrarCartel, false)) return false;
  // The modification's row lock goes with the cancelled edit.
  FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK"), false);
  // A cancelled entry has no deposit to go back to, so empty boxes make VolverANavegar show none.
  // A cancelled modification keeps its numbers, and its stored values come back.
  if (alta) {
    Mtb[0]->setText(QString());
    Mtb[1]->setText(QString());
  }
  VolverANavegar();
  return true;
}

void frmDepositosEnGarantia::CmdCancel_Click() { CancelarDatosABMLocal(false); }

// ---------------------------------------------------------------------------
// State changes

void frmDepositosEnGarantia::CmdBorrar_Click() {
  const std::optional<Clave> clave = ClaveMostrada();
  if (!cl || cl->IsEditando() || !clave || !FechaDeTarea()) return;
  const DepositosGarantia::Deposito d = DepositosGarantia::Leer(*clave);
  // Only a missing or already annulled deposit is stopped before the question. One that has
  // meanwhile been authorised still reaches CambiarEstado, which answers EstadoDistinto and leads
  // to the message below.
  if (!d.existe || d.estado == QLatin1String("AN")) {
    errorDeposito(QStringLiteral("Verifique que la Garantia no este anulada"));
    return;
  }
  if (Func_NalvoErrores::MostrarMensaje(9010, {QStringLiteral(" ")}) != plataforma::RespSi) {
    avisoDeposito(QString::fromUtf8("La Operación de anulación fue abortada."));
    return;
  }
  // The second argument picks the change: false annuls here, and true returns the deposit in
  // CmdAnular_Click.
  const DepositosGarantia::Cambio c = DepositosGarantia::CambiarEstado(*clave, false, EjercicioActual,
                                                                       G::FechaServidor(false).date());
  if (c.resultado == DepositosGarantia::Resultado::EstadoDistinto)
    errorDeposito(QString::fromUtf8("Sólo se anula un depósito en garantía en estado Normal: verifique su estado."));
  else if (c.resultado == DepositosGarantia::Resultado::Hecho && c.asiento > 0)
    avisoDeposito(QStringLiteral("Se genero el asiento nro ") + QString::number(c.asiento));
  // The row is read again whatever the outcome, so that the buttons follow the state now stored.
  LevantaMaestroLocal(true);
}

void frmDepositosEnGarantia::CmdAnular_Click() {
  const std::optional<Clave> clave = ClaveMostrada();
  if (!cl || cl->IsEditando() || !clave || !FechaDeTarea()) return;
  if (Func_NalvoErrores::MostrarMensaje(9012, {QStringLiteral(" ")}) != plataforma::RespSi) return;
  const DepositosGarantia::Cambio c =
      DepositosGarantia::CambiarEstado(*clave, true, EjercicioActual, G::FechaServidor(false).date());
  // Only Hecho goes on to the notice and the receipts. The other results reread the deposit and
  // leave, so no receipt of a return that did not take place is printed.
  switch (c.resultado) {
    case DepositosGarantia::Resultado::Hecho:
      break;
    case DepositosGarantia::Resultado::EstadoDistinto:
      errorDeposito(QString::fromUtf8("El depósito en garantía ya no está Autorizado: no se puede devolver."));
      LevantaMaestroLocal(true);
      return;
    case DepositosGarantia::Resultado::Fallo:
      errorDeposito(QString::fromUtf8("La Operación de Devolución no se pudo completar, comuniquese con el Administrador "
                              "del Sistema."));
      [[fallthrough]];
    case DepositosGarantia::Resultado::Ocupado:
      LevantaMaestroLocal(true);
      return;
  }
  if (c.asiento > 0) avisoDeposito(QStringLiteral("Se genero el asiento nro ") + QString::number(c.asiento));
  LevantaMaestroLocal(true);
  // The receipts of a committed devolution: the deposit's own first when it
  // never was printed, then the devolution's.
  if (DepositosGarantia::Leer(*clave).cantRec < 1) {
    // The two calls are alike but do not print the same: Imprimir reads the deposit each time, and
    // the count stored by the first changes the receipt that corresponds to the second.
    Imprimir();
    Imprimir();
  } else if (Func_NalvoErrores::MostrarMensaje(9013, {QStringLiteral(" ")}) == plataforma::RespSi) {
    Imprimir();
  }
}

void frmDepositosEnGarantia::cmdHistorial_Click() {
  const std::optional<Clave> clave = ClaveMostrada();
  if (!clave) return;
  // The first column has no width and carries the date as yyyymmdd, whose text sorts in date
  // order, which the visible day-first text does not. The rows themselves come in the order of
  // renglon.
  controles::MostrarMensajeConLista(
      QString::fromUtf8("Historial de estados del depósito de garantía"),
      QString::fromUtf8("N° de Recibo: %1        N° de Resguardo: %2").arg(clave->recibo).arg(clave->resguardo),
      QStringLiteral("//SELECT to_char(fecha,'yyyymmdd'), to_char(fecha,'DD/MM/YYYY'), CASE estado_gar WHEN 'NO' THEN 'Normal' WHEN 'AN' "
                     "THEN 'Anulado' WHEN 'AU' THEN 'Autorizado' WHEN 'DE' THEN 'Devuelto' END FROM "
                     "{QMB_DEP_GARANTIAS_ESTADOS} WHERE %1 ORDER BY renglon")
          .arg(DepositosGarantia::Condicion(*clave)),
      QStringLiteral("<,0%,Fechao|<,35%,Fecha|>,45%,Estado"));
}

// ---------------------------------------------------------------------------
// Receipts

void frmDepositosEnGarantia::CmdImprimir_Click() {
  // Printing works from the stored deposit, so it is refused while the controls may hold unsaved
  // values.
  if (!cl || cl->IsEditando()) return;
  Imprimir();
}

void frmDepositosEnGarantia::Imprimir() {
  const std::optional<Clave> clave = ClaveMostrada();
  if (!clave) return;
  const DepositosGarantia::Deposito d = DepositosGarantia::Leer(*clave);
  if (!d.existe) return;
  // The stored deposit decides which receipt is due. An empty answer means that it does not settle
  // the matter, and the user is asked to choose.
  std::optional<DepositosGarantia::Recibo> recibo = DepositosGarantia::ReciboQueCorresponde(d);
  if (!recibo) {
    frmEleccionGarantia eleccion(this);
    plataforma::interaccion().ejecutarModal(eleccion);
    // Leaving the choice without picking one ends here, before anything is counted or printed.
    if (eleccion.elegido.isEmpty()) return;
    // The choice comes back as a template name, so it is compared with the one for the return; any
    // other name stands for the deposit's receipt.
    recibo = eleccion.elegido == DepositosGarantia::Plantilla(DepositosGarantia::Recibo::Devolucion)
                 ? DepositosGarantia::Recibo::Devolucion
                 : DepositosGarantia::Recibo::Deposito;
  }
  // The copy is counted before it is printed. For the deposit's own receipt this matters beyond
  // the counter: with cantRec above zero CmdModificar_Click no longer accepts the deposit.
  DepositosGarantia::ContarImpresion(*clave, *recibo);
  cl->RegistrarImpreEnAuditoria();
  DepositosGarantia::ImprimirRecibo(this, cl->pfsNomLogicoTabla, *clave, *recibo, d.valorPesos);
  // Only the two counters are refreshed from the stored row; the recordset is not read again, so
  // the deposit stays on screen as it was.
  const DepositosGarantia::Deposito despues = DepositosGarantia::Leer(*clave);
  Mtb[14]->setText(QString::number(despues.cantRec));
  Mtb[15]->setText(QString::number(despues.cantDev));
}

// ---------------------------------------------------------------------------
// Lookups

void frmDepositosEnGarantia::CmdConsultar_Click() {
  if (!cl || !consultado_) return;
  QWidget* control = consultado_;
  if (control == Mtb[0] || control == Mtb[1]) {
    // The lookups split by mode: the key boxes search only while browsing, and the supplier and
    // the code lists only during an edit.
    if (cl->IsEditando()) return;
    frmFiltroDepositosGar filtro(this);
    QString numero;
    Func_NalvoInvocaciones::SeleccionarDepositoGarantia(filtro, QStringLiteral("CONSULTA_DEPOSITOS"), numero,
                                                        QStringLiteral("LUP"));
    if (numero.isEmpty()) return;
    // The two numbers of a deposit are equal.
    Mtb[0]->setText(numero);
    Mtb[1]->setText(numero);
    LevantaMaestroLocal(true);
    return;
  }
  if (!cl->IsEditando()) return;
  if (control == Mtb[3]) {
    // An empty box converts to 0, which is also the value that means no supplier was chosen, so
    // the box is then left as it is.
    int codigo = Mtb[3]->Text().trimmed().toInt();
    frmFiltroProveedores filtro(this);
    Func_NalvoInvocaciones::SeleccionarProveedor(filtro, QStringLiteral("CONSULTA_PROVEEDORES"), codigo,
                                                 QStringLiteral("TODOS"), QStringLiteral("(h)Tipo_prov=3"));
    if (codigo != 0) {
      Mtb[3]->setText(QString::number(codigo));
      // The name has to follow the code at once, because it is what DatoValidoLocal checks on
      // saving.
      MostrarProveedor();
    }
    G::DarFoco(Mtb[3]);
    return;
  }
  struct Parametrica {
    int indice;
    const char* titulo;
    const char* tabla;
  };
  // Each row ties a code box to its table, the same one PosCargarFormLocal loads it from. A new
  // row also needs its control in the two lists of the constructor, or consultado_ will not point
  // to it.
  static const Parametrica kParametricas[] = {{6, "Tipos de Garantias", "QMB_TIPO_GARANTIAS"},
                                              {7, "COMPANIAS", "QMB_COMPANIAS"},
                                              {9, "MONEDAS", "MONEDAS"},
                                              {17, "QMB_CARACTER_GARANTIA", "QMB_CARACTER_GARANTIA"}};
  for (const Parametrica& p : kParametricas) {
    if (control != Ctb[p.indice]) continue;
    bool acepto = false;
    const QString codigo = Func_NalvoInvocaciones::SeleccionarParametrica(
        QString::fromLatin1(p.titulo), QString::fromLatin1(p.tabla), QString::fromLatin1(p.tabla), *Ctb[p.indice],
        &acepto);
    G::DarFoco(Ctb[p.indice]);
    if (acepto) {
      Ctb[p.indice]->setText(codigo);
      // An accepted code moves on as if Enter had been pressed in the box, with a variable because
      // the key is taken by reference. After a cancelled lookup the focus stays on the box and its
      // text is not set here.
      int enter = 13;
      enterEncadenado(Ctb[p.indice], enter);
    }
    return;
  }
}
