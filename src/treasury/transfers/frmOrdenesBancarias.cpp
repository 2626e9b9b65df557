/*
 * Drives the generation of bank transfer orders for a paying account, from the data entry to the
 * bank file, the save and the prints. CmdProceso_Click validates the data, runs the generator of
 * the export code and exports the file, all in one database transaction that stays open
 * afterwards. CmdGrabar_Click commits it and CmdCancel_Click or closing the window rolls it back.
 * NroOTBAnterior marks where the run's batches begin, ExportacionRealizada tells whether the file
 * was written, and grabada_ tells whether the commit went through, after which nothing is rolled
 * back on leaving. Controls are known by number across Mtb, Dtb, Cbo and Check.
 */
#include "treasury/transfers/frmOrdenesBancarias.h"

#include "access/FyG_NalvoDov.h"
#include "controls/AdaptadorComboBox.h"
#include "controls/DateTimeBox.h"
#include "controls/ItemCombo.h"
#include "controls/MyTextBox.h"
#include "forms/ArmadoVentana.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoCombos.h"
#include "forms/Func_NalvoGeneral.h"
#include "forms/SeleccionarRegistro.h"
#include "forms/frmResources.h"
#include "lookups/Func_NalvoInvocaciones.h"
#include "lookups/frmCtasContables.h"
#include "platform/Interaccion.h"
#include "platform/LiteralSQL.h"
#include "reports/Func_NalvoImpresion.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/Func_NalvoSQL.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "treasury/common/ValidacionCuentas.h"
#include "treasury/transfers/OrdenesTransferencia.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

using controles::DateTimeBox;
using controles::MyTextBox;
using Func_NalvoErrores::MostrarMensajeError;
using Func_NalvoOwner::CalificarConOwner;
using namespace Func_NalvoImpresion;
using B = BotonEstandar;

namespace {

// The question put before the commit; an answer other than yes or accept rolls the generation
// back.
constexpr int kMensajeGrabar = 193;
const QString kLetras = QString::fromUtf8("ABCDEFGHIJKLMNÑOPQRSTUVWXYZabcdefghijklmnñopqrstuvwxyzÁÉÍÓÚÜáéíóúü");

// A null result becomes an empty text, so callers test isEmpty() to learn that a lookup found
// nothing.
QString Valor(const QString& sql) {
  const plataforma::Valor v = Func_NalvoGeneral::ObtenerValorSQL(sql);
  return v.esNulo() ? QString() : v.texto();
}

}  // namespace

frmOrdenesBancarias::frmOrdenesBancarias(QWidget* padre) : VentanaABM(padre) {
  setObjectName(QStringLiteral("frmOrdenesBancarias"));
  setWindowTitle(QStringLiteral("Ordenes Bancarias"));
  setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
  construir();
}

frmOrdenesBancarias::~frmOrdenesBancarias() = default;

// Creates the controls first, then the two combo adapters, then the signal connections, which
// index Mtb, Dtb, Check and the buttons directly and so need them to exist. The numbers given here
// are the keys used by every other method.
void frmOrdenesBancarias::construir() {
  auto* botones = new QHBoxLayout;
  botones->setSpacing(2);
  auto crear = [&](const char* nombre, const QString& texto) {
    return ArmadoVentana::CrearBoton(*this, botones, QString::fromLatin1(nombre), texto);
  };
  crear("CmdCerrar", QStringLiteral("Cerrar"));
  botones->addSpacing(8);
  crear("CmdConsultar", QStringLiteral("Consultar"));
  crear("CmdImprimir", QStringLiteral("Imprimir"));
  crear("CmdHerramientas", QStringLiteral("Herramientas"))->hide();
  botones->addStretch(1);
  crear("CmdGrabar", QStringLiteral("Grabar"));
  crear("CmdCancel", QStringLiteral("Cancelar"));
  crear("CmdCancelar", QString())->hide();

  auto* datos = new QWidget(this);
  datos->setObjectName(QStringLiteral("rec_datos"));
  auto* rejilla = new QGridLayout(datos);
  auto caja = [&](int i, QWidget* padre) {
    auto* c = ArmadoVentana::CrearControl(Mtb, i, QStringLiteral("Mtb%1").arg(i), padre);
    return c;
  };
  auto fecha = [&](int i) { return ArmadoVentana::CrearControl(Dtb, i, QStringLiteral("Dtb%1").arg(i), datos); };

  ArmadoVentana::EtiquetarControl(rejilla, 0, QStringLiteral("Ejercicio:"), caja(0, datos), 0, 0);
  auto* cbo4 = ArmadoVentana::CrearControl(Cbo, 4, QStringLiteral("Cbo4"), datos);
  ArmadoVentana::EtiquetarControl(rejilla, 4, QStringLiteral("Tipo de Emisión:"), cbo4, 0, 2, 2);
  ArmadoVentana::EtiquetarControl(rejilla, 1, QStringLiteral("OTB Número:"), caja(1, datos), 1, 0);
  ArmadoVentana::EtiquetarControl(rejilla, 5, QStringLiteral("al"), caja(5, datos), 1, 2);
  ArmadoVentana::EtiquetarControl(rejilla, 2, QStringLiteral("Fecha de emisión:"), fecha(2), 2, 0);
  ArmadoVentana::EtiquetarControl(rejilla, 3, QStringLiteral("Fecha de ejecución:"), fecha(3), 2, 2);

  // The paying account: each check box enables (or names) the box beside
  // it; the labels the prompts read stay behind them.
  const std::pair<int, QString> cuentas[] = {{6, QStringLiteral("Cuenta Contable")},
                                             {7, QStringLiteral("&Banco")},
                                             {8, QStringLiteral("&Sucursal")},
                                             {9, QStringLiteral("&Cuenta Bancaria")}};
  const QString etiquetas[] = {QStringLiteral("Cuenta Contable:"), QStringLiteral("Banco:"),
                               QStringLiteral("Sucursal:"), QStringLiteral("Cuenta Bancaria:")};
  int fila = 3;
  // The box numbers run from 6 to 9, so the hidden label is taken at i - 6: "Cuenta Bancaria", 9,
  // takes label 3. fila starts at 3 and leaves the loop at 7, the row of the group box below.
  for (const auto& [i, texto] : cuentas) {
    auto* check = new QCheckBox(texto, datos);
    check->setObjectName(QStringLiteral("Check%1").arg(i));
    Check[i] = check;
    rejilla->addWidget(check, fila, 0);
    auto* c = caja(i, datos);
    auto* etiqueta = new QLabel(etiquetas[i - 6], datos);
    etiqueta->setObjectName(QStringLiteral("lblLabels%1").arg(i));
    etiqueta->setBuddy(c);
    etiqueta->hide();
    rejilla->addWidget(c, fila, 1);
    ++fila;
  }
  TextfieldsDesc6 = new MyTextBox(datos);
  TextfieldsDesc6->setObjectName(QStringLiteral("TextfieldsDesc6"));
  rejilla->addWidget(TextfieldsDesc6, 3, 2, 1, 2);
  rejilla->addWidget(caja(507, datos), 4, 2, 1, 2);
  rejilla->addWidget(caja(508, datos), 5, 2, 1, 2);
  // Boxes 507 and 508 show the names for boxes 7 and 8, that is 500 plus the number of the code
  // box. The Change handlers below fill them, and the clerk cannot type in them.
  for (int i : {507, 508}) {
    Mtb[i]->setEnabled(false);
    controles::pintarCaja(Mtb[i], QColor(0xE0, 0xE0, 0xE0), Qt::black);
  }
  TextfieldsDesc6->setEnabled(false);

  auto* marco = new QGroupBox(QStringLiteral("Genera transferencia para cuentas de:"), datos);
  marco->setObjectName(QStringLiteral("Frame1"));
  auto* capaMarco = new QGridLayout(marco);
  radioBP = new QRadioButton(QStringLiteral("Banco Provincia"), marco);
  radioBP->setObjectName(QStringLiteral("radioBP"));
  radioOB = new QRadioButton(QStringLiteral("Otros Bancos"), marco);
  radioOB->setObjectName(QStringLiteral("radioOB"));
  capaMarco->addWidget(radioBP, 0, 0);
  capaMarco->addWidget(radioOB, 1, 0);
  auto* cbo10 = ArmadoVentana::CrearControl(Cbo, 10, QStringLiteral("Cbo10"), marco);
  cbo10->setMinimumContentsLength(34);
  ArmadoVentana::EtiquetarControl(capaMarco, 10, QStringLiteral("Entidad:"), cbo10, 0, 1);
  ArmadoVentana::EtiquetarControl(capaMarco, 13, QStringLiteral("Nro. de Envío:"), caja(13, marco), 1, 1);
  capaMarco->setColumnStretch(2, 1);
  rejilla->addWidget(marco, fila++, 0, 1, 4);
  ArmadoVentana::EtiquetarControl(rejilla, 11, QStringLiteral("Fecha Inicio:"), fecha(11), fila, 0);
  ArmadoVentana::EtiquetarControl(rejilla, 12, QStringLiteral("Fecha Fin:"), fecha(12), fila++, 2);
  rejilla->setColumnStretch(3, 1);

  auto* proceso = new QHBoxLayout;
  proceso->addStretch(1);
  CmdProceso = new QPushButton(QStringLiteral("Generar &OTB"), this);
  CmdProceso->setObjectName(QStringLiteral("CmdProceso"));
  // A push button in a Qt dialog can be pressed by Enter when it is an auto-default one. Enter
  // moves between the boxes here, so it must not start a generation by accident.
  CmdProceso->setAutoDefault(false);
  proceso->addWidget(CmdProceso);

  auto* principal = new QVBoxLayout(this);
  principal->setContentsMargins(4, 4, 4, 4);
  principal->addLayout(botones);
  principal->addWidget(datos);
  principal->addLayout(proceso);
  principal->addWidget(BarradeEstado());

  cbo4_ = std::make_unique<controles::AdaptadorComboBox>(cbo4);
  cbo10_ = std::make_unique<controles::AdaptadorComboBox>(cbo10);

  connect(CmdProceso, &QPushButton::clicked, this, &frmOrdenesBancarias::CmdProceso_Click);
  connect(boton(B::CmdImprimir), &QAbstractButton::clicked, this, &frmOrdenesBancarias::CmdImprimir_Click);
  connect(boton(B::CmdGrabar), &QAbstractButton::clicked, this, &frmOrdenesBancarias::CmdGrabar_Click);
  connect(boton(B::CmdCancel), &QAbstractButton::clicked, this, &frmOrdenesBancarias::CmdCancel_Click);
  connect(boton(B::CmdCerrar), &QAbstractButton::clicked, this, &frmOrdenesBancarias::CmdCancel_Click);
  connect(boton(B::CmdConsultar), &QAbstractButton::clicked, this, &frmOrdenesBancarias::CmdConsultar_Click);
  connect(cbo10, &QComboBox::currentIndexChanged, this, [this] { CambioEntidad(); });
  // clicked is emitted for the clerk's click but not for setChecked, so code that ticks these
  // boxes has to call TildarCheck itself. Boxes 7 and 8 have no handler: their check boxes are
  // disabled in showEvent and follow the account.
  for (int i : {6, 9})
    connect(Check[i], &QCheckBox::clicked, this, [this, i] { TildarCheck(i); });
  connect(Mtb[6], &MyTextBox::Change, this, [this] { CambioCuenta(); });
  connect(Mtb[7], &MyTextBox::Change, this, [this] {
    Mtb[507]->setText(Valor(QStringLiteral("SELECT descripcion FROM ") + CalificarConOwner(QStringLiteral("ENT_BANCARIAS")) +
                            QStringLiteral(" WHERE codigo = ") + plataforma::literalTexto(Mtb[7]->Text().toUpper())));
  });
  connect(Mtb[8], &MyTextBox::Change, this, [this] {
    Mtb[508]->setText(Valor(QStringLiteral("SELECT nom_sucursal FROM ") +
                            CalificarConOwner(QStringLiteral("SUC_BANCARIAS")) + QStringLiteral(" WHERE num_sucursal = ") +
                            plataforma::literalTexto(Mtb[8]->Text().toUpper()) + QStringLiteral(" LIMIT 1")));
  });
  // Enter moves on; in this window no other key reaches the key map.
  for (int i : {0, 1, 5, 6, 7, 8, 9, 13}) ArmadoVentana::EnterPasaAlSiguiente(*this, Mtb[i], false);
  // The four dates restart cl's timer control on each change; cl is tested because it may be null.
  for (int i : {2, 3, 11, 12}) {
    ArmadoVentana::EnterPasaAlSiguiente(*this, Dtb[i], false);
    connect(Dtb[i], &DateTimeBox::Change, this, [this] {
      if (cl) cl->ControlDeTimer();
    });
  }
  // activated comes from a choice by the user, not from code that sets the index, so loading or
  // clearing the combo does not pull the focus to the execution date.
  connect(cbo10, &QComboBox::activated, this, [this] { Func_NalvoGeneral::DarFoco(Dtb[3]); });
  // The lookup acts on the last of the account's boxes that had the focus.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* actual) {
    // The focus may sit on a child widget of a box, hence the isAncestorOf test. When it goes on
    // to the Consultar button no box matches, so ControlConsulta still holds the box the clerk
    // came from.
    for (int i : {6, 7, 8, 9})
      if (actual && (actual == Mtb[i] || Mtb[i]->isAncestorOf(actual))) {
        ControlConsulta = Mtb[i];
        if (cl) cl->SetControlEditableActual(*Mtb[i]);
        if (auto* b = boton(B::CmdConsultar)) b->setEnabled(true);
      }
  });
  resize(640, 420);
}

// The window works without a grid. The field count, the array size and the loop bound are all 9
// and must change together with the list of names.
void frmOrdenesBancarias::SetVariablesABMLocal() {
  cl->pfbHayGrilla = false;
  cl->pfiCantCamposTabla = 9;
  cl->ReDimArray(kArrayCampos, 9, false);
  const char* campos[] = {"Ejercicio", "Formulario_OGTB", "Fecha_Emision_OGTB", "Fecha_Ejecucion_OGTB", "Cuenta",
                          "Banco", "Sucursal", "Cuenta_ban", "nro_envio"};
  for (int i = 0; i < 9; ++i) cl->SetItemArray(kArrayCampos, i, QString::fromLatin1(campos[i]));
}

void frmOrdenesBancarias::CargarControlesLocal() {
  struct Registro {
    controles::ControlEdicion* control;
    int posicion;
    int clase;
    int validacion;
    int indice;
  };
  // Each row gives the control, its position, its edit class, its validation and, last, the number
  // it is known by in the window. Box 13 alone is marked for validation by the window; the dates
  // have none. Box 5 and the emission type are not registered with cl.
  const Registro registros[] = {
      {Mtb[0], 0, kSoloEscritura, kValidacionAutomatica, 0},   {Mtb[1], 1, kSoloEscritura, kValidacionAutomatica, 1},
      {Dtb[2], 2, kSoloModificacion, kSinValidacion, 2},      {Dtb[3], 2, kSoloModificacion, kSinValidacion, 3},
      {Mtb[6], 11, kSoloModificacion, kValidacionAutomatica, 6}, {Mtb[7], 12, kNoEditable, kValidacionAutomatica, 7},
      {Mtb[8], 13, kNoEditable, kValidacionAutomatica, 8},       {Mtb[9], 14, kSoloModificacion, kValidacionAutomatica, 9},
      {cbo10_.get(), 15, kSoloEscritura, kValidacionAutomatica, 10}, {Dtb[11], 16, kSoloModificacion, kSinValidacion, 11},
      {Dtb[12], 17, kSoloModificacion, kSinValidacion, 12},     {Mtb[13], 18, kSoloModificacion, kValidacionVentana, 13},
  };
  // Each control is added to cl first and then gets its validation, which is set through the same
  // control reference.
  for (const Registro& r : registros) {
    cl->AgregaControl(*r.control, r.clase, r.posicion, false, -1, r.indice);
    cl->Controles->SetItemArrayValidacion(*r.control, r.validacion);
  }
  // The emission types and the bank export codes.
  QComboBox* tipo = Cbo[4];
  tipo->clear();
  controles::agregarItemCombo(*tipo, QString::fromUtf8("Impresión"), QStringLiteral("I"));
  controles::agregarItemCombo(*tipo, QString::fromUtf8("Reimpresión"), QStringLiteral("R"));
  {
    // Filling the combo would fire currentIndexChanged and run CambioEntidad for a code nobody
    // chose. The blocker lasts to the end of this block, so it also covers the reset to -1, which
    // leaves no export code selected.
    QSignalBlocker silencio(Cbo[10]);
    Cbo[10]->clear();
    Func_NalvoGeneral::CargarComboDesdeTablaOQuery(
        *Cbo[10], QString(), false,
        QStringLiteral(" SELECT codigo,descripcion FROM ") + CalificarConOwner(QStringLiteral("QMB_ORDENES_BANCARIAS_CONFIG")) +
            QStringLiteral(" ORDER BY codigo"));
    Cbo[10]->setCurrentIndex(-1);
  }
  // The emission and execution dates must hold a value; the start and end dates may be left empty
  // and then reach the generation data without one.
  for (int i : {2, 3}) Dtb[i]->setPermiteValueNull(false);
  for (int i : {11, 12}) Dtb[i]->setPermiteValueNull(true);
}

void frmOrdenesBancarias::VisualizarDatosLocal() { cl->VisualizarDatosViaControles(); }

// Runs the first-time setup once, and not before cl exists; a window shown again keeps the state
// it had. InicializarVentana comes after the calls to cl, so that its values and enabled states
// are the ones that remain. The loading flag is lowered after that.
void frmOrdenesBancarias::showEvent(QShowEvent* evento) {
  VentanaABM::showEvent(evento);
  frmResources::Instancia().GetInfoResources(*this);
  if (inicializada_ || !cl) return;
  inicializada_ = true;
  OrdenBancariaInexistente = false;
  radioBP->setChecked(true);
  // Bank and branch come from the chosen account, so the clerk cannot tick or untick them.
  Check[7]->setEnabled(false);
  Check[8]->setEnabled(false);
  cl->DesHabControles(false);
  cl->VisualizarDatosViaControles();
  InicializarVentana();
  cl->pfbCargandoForm = false;
  ConfigurarTeclasValidas();
}

// Sets the starting values and the enabled state of each control for the two modes. A
// TipoImpresion other than "R", an empty one included, counts as a first emission. The emission
// type combo is disabled in both modes, so the mode cannot change while the window is open.
void frmOrdenesBancarias::InicializarVentana() {
  const QDate hoy = Func_NalvoGeneral::FechaServidor(false).date();
  Mtb[0]->setText(QString::number(EjercicioActual));
  Mtb[5]->setText(QString());
  Dtb[2]->setValue(hoy);
  // The execution date starts equal to the emission date, with the server's date as a fallback
  // should that box give no value.
  Dtb[3]->setValue(Dtb[2]->Value().value_or(hoy));
  Func_NalvoGeneral::HabilitarControl(*cbo4_, false);
  const bool emision = TipoImpresion != QLatin1String("R");
  cbo4_->setValor(emision ? QStringLiteral("I") : QStringLiteral("R"));
  if (emision) {
    boton(B::CmdImprimir)->setEnabled(false);
    // On a first emission the numbers are not typed, since the generator assigns them, and the
    // account box waits until its check box is ticked.
    for (int i : {1, 5, 6}) Func_NalvoGeneral::HabilitarControl(*Mtb[i], false);
    for (int i : {3, 2, 11, 12}) Func_NalvoGeneral::HabilitarControl(*Dtb[i], true);
    // The generate button appears just for users with full permissions on the bank orders; in the
    // reprint mode below it is hidden for everyone.
    CmdProceso->setVisible(FyG_NalvoDov::TienePermisosCompletos(QStringLiteral("Quimbalda"), UsuarioActual,
                                                  QStringLiteral("ORDENES_BANCARIAS")));
  } else {
    CmdProceso->setVisible(false);
    Func_NalvoGeneral::HabilitarControl(*Dtb[3], false);
    Func_NalvoGeneral::HabilitarControl(*Mtb[5], false);
    Func_NalvoGeneral::HabilitarControl(*Mtb[1], true);
    Func_NalvoGeneral::HabilitarControl(*Dtb[2], true);
  }
  // Grabar and Cancelar have nothing to act on until CmdProceso_Click ends well and enables them.
  // Consultar waits for one of the account's boxes to take the focus.
  boton(B::CmdGrabar)->setEnabled(false);
  boton(B::CmdCancel)->setEnabled(false);
  CmdProceso->setEnabled(true);
  boton(B::CmdCerrar)->setEnabled(true);
  boton(B::CmdConsultar)->setEnabled(false);
  Check[6]->setEnabled(true);
  Check[9]->setEnabled(true);
}

void frmOrdenesBancarias::ConfigurarTeclasValidas() {
  const QString digitos = QStringLiteral("0123456789");
  struct Teclas {
    int indice;
    QString validas;
    int largo;
  };
  // Each row is a box number, the keys it accepts and its maximum length. The 9 of box 6 is also
  // the length to which CmdConsultar_Click cuts an account picked in the tree.
  const Teclas teclas[] = {
      {6, digitos, 9},
      {7, kLetras + digitos + u' ', 5},
      {8, digitos, 5},
      {9, kLetras + QString::fromUtf8(" .,;:0123456789.,;:+-*/=!¡#$()¿?´\\%&@[]<>_°º|^{}¦") + u'"', 20},
      {13, digitos, 3},
  };
  for (const Teclas& t : teclas) {
    Mtb[t.indice]->setKeysValidos(t.validas);
    Mtb[t.indice]->setMaxLength(t.largo);
    Mtb[t.indice]->setAlignment(1);
  }
}

// With no code selected the adapter is not asked and the result is empty, so callers can compare
// it without checking the index first.
QString frmOrdenesBancarias::CodigoExportacion() const {
  return Cbo[10]->currentIndex() < 0 ? QString() : cbo10_->valor();
}

// Of the export codes, OB_BEC alone takes a shipment number. For another code the box is emptied
// as well as disabled, since Datos reads its text whether or not it is enabled.
void frmOrdenesBancarias::CambioEntidad() {
  if (CodigoExportacion() == QLatin1String("OB_BEC")) {
    Func_NalvoGeneral::HabilitarControl(*Mtb[13], true);
  } else {
    Mtb[13]->setText(QString());
    Func_NalvoGeneral::HabilitarControl(*Mtb[13], false);
  }
}

// Unticking also blanks the box, so an account the clerk has dropped does not stay behind for
// Datos to read.
void frmOrdenesBancarias::TildarCheck(int indice) {
  const bool tildado = Check[indice]->isChecked();
  Func_NalvoGeneral::HabilitarControl(*Mtb[indice], tildado);
  if (!tildado) Func_NalvoGeneral::BlanquearControl(*Mtb[indice]);
}

// Copies the bank data of a validated account into boxes 7 to 9 and ticks them. setChecked emits
// no clicked signal, which is why TildarCheck is called for box 9 by hand. Having an account also
// enables the export code combo.
void frmOrdenesBancarias::AplicarCuenta(const QString& banco, const QString& sucursal, const QString& cuentaBanco) {
  Mtb[7]->setText(banco);
  Mtb[8]->setText(sucursal);
  Mtb[9]->setText(cuentaBanco);
  for (int i : {7, 8, 9}) Check[i]->setChecked(true);
  // Ticked by the account, "Cuenta Bancaria" acts as when the clerk ticks it.
  TildarCheck(9);
  Func_NalvoGeneral::HabilitarControl(*cbo10_, true);
}

// Runs at each change of the account box. It looks the account's name up in the working year; an
// unknown or half-typed account gives no name and clears the bank boxes, a known one goes to
// ValidarCuenta, which returns bank, branch and bank account through its arguments. Imprimir is
// disabled because the account on screen has changed.
void frmOrdenesBancarias::CambioCuenta() {
  boton(B::CmdImprimir)->setEnabled(false);
  const QString denominacion =
      Valor(QStringLiteral("SELECT denominacion FROM ") + CalificarConOwner(QStringLiteral("LUP_CUENTAS")) +
            QStringLiteral(" WHERE ejercicio = ") + plataforma::literalNumero(EjercicioActual) +
            QStringLiteral(" AND cuenta = ") + plataforma::literalTexto(Mtb[6]->Text()));
  TextfieldsDesc6->setText(denominacion);
  if (denominacion.isEmpty()) {
    for (int i : {7, 8, 9}) {
      Mtb[i]->setText(QString());
      Check[i]->setChecked(false);
    }
    // Check 9 has just been unticked, so this call disables box 9 and blanks it.
    TildarCheck(9);
    return;
  }
  QString banco, sucursal, cuentaBanco, deno;
  bool automatico = false;
  if (Glob_QMB::ValidarCuenta(Mtb[6]->Text(), banco, sucursal, cuentaBanco, deno, true, false, false,
                              Glob_QMB::kModoListaMonedas, QString(), automatico))
    AplicarCuenta(banco, sucursal, cuentaBanco);
}

// Opens one of two lookups, depending on the box that last had the focus: a list of bank accounts
// for boxes 7, 8 and 9, or the account tree for box 6. Without a remembered box it does nothing.
void frmOrdenesBancarias::CmdConsultar_Click() {
  auto* caja = qobject_cast<MyTextBox*>(ControlConsulta);
  if (!caja) return;
  if (caja == Mtb[7] || caja == Mtb[8] || caja == Mtb[9]) {
    // The list fills these through the pointers in the column table; the bank's name has a null
    // pointer because it is displayed but not returned. The condition keeps accounts marked
    // cta_fisica 'S' of the year in box 0 and joins each to its bank.
    QString banco, sucursal, cuentaBanco, cuenta;
    QString tablas = QStringLiteral("//{lup_cuentas} CC, {ent_bancarias} b");
    const bool elegida = Func_NalvoGeneral::SeleccionarRegistro(
                             QStringLiteral("Banco, Sucursal y Cuenta"), tablas,
                             QStringLiteral("cc.cod_banco, cc.num_sucursal, cc.nro_cuenta,cc.cuenta "), 0, QVariant(),
                             true,
                             QStringLiteral("cta_fisica='S' and b.Codigo = cc.cod_banco AND cc.Ejercicio=") +
                                 plataforma::literalNumero(Mtb[0]->Text().toLongLong()),
                             0,
                             {{&banco, QStringLiteral("cc.cod_banco banco"), 10, QString::fromUtf8("Cód. Banco")},
                              {nullptr, QStringLiteral("b.descripcion"), 20, QStringLiteral("Nombre Banco")},
                              {&sucursal, QStringLiteral("cc.num_sucursal sucursal"), 6, QStringLiteral("Sucursal")},
                              {&cuentaBanco, QStringLiteral("cc.nro_cuenta"), 11, QStringLiteral("Cuenta")},
                              {&cuenta, QStringLiteral("cc.cuenta"), 7, QStringLiteral("Cuenta Cont.")}})
                             .toBool();
    if (elegida) {
      Mtb[7]->setText(banco);
      Mtb[8]->setText(sucursal);
      Mtb[9]->setText(cuentaBanco);
      Mtb[6]->setText(cuenta);
      // Ticking from code does not fire clicked, so the two calls below enable boxes 6 and 9 as a
      // click would.
      for (int i : {7, 8, 9, 6}) Check[i]->setChecked(true);
      TildarCheck(6);
      TildarCheck(9);
    }
  } else if (caja == Mtb[6]) {
    const QString elegida = Func_NalvoInvocaciones::SeleccionarCuentaBancariaEnArbol(
        new frmCtasContables(this), Mtb[6]->Text(), QString(), false, false, 0, QString());
    if (!elegida.isEmpty()) {
      // Cut to the 9 characters box 6 is configured to hold.
      Mtb[6]->setText(elegida.left(9));
      QString banco, sucursal, cuentaBanco, denominacion;
      bool automatico = false;
      // The account from the tree is validated before its bank data is used; when it fails, the
      // focus returns to box 6 for the clerk to correct it.
      if (Glob_QMB::ValidarCuenta(Mtb[6]->Text(), banco, sucursal, cuentaBanco, denominacion, true, false, false,
                                  Glob_QMB::kModoListaMonedas, QString(), automatico)) {
        AplicarCuenta(banco, sucursal, cuentaBanco);
        TextfieldsDesc6->setText(denominacion);
      } else {
        Func_NalvoGeneral::DarFoco(Mtb[6]);
      }
    }
  }
  // The lookup may have left the box disabled or hidden, and then the focus is not moved to it.
  if (caja->isVisible() && caja->isEnabled()) Func_NalvoGeneral::DarFoco(caja);
}

// Takes a snapshot of the boxes as they stand, with 0 for an empty year and no value for an empty
// date. Each call reads the controls anew, so a caller that needs steady values must keep its
// copy, as CmdProceso_Click does with d.
GeneracionOTB::DatosGeneracion frmOrdenesBancarias::Datos() const {
  GeneracionOTB::DatosGeneracion d;
  d.ejercicio = int(Func_NalvoGeneral::NvlNumero(Mtb[0]->Text(), QStringLiteral("0")).toLongLong());
  d.emision = Dtb[2]->Value();
  d.ejecucion = Dtb[3]->Value();
  d.desde = Dtb[11]->Value();
  d.hasta = Dtb[12]->Value();
  d.cuenta = Mtb[6]->Text();
  d.cuentaBan = Mtb[9]->Text();
  d.codigo = CodigoExportacion();
  d.nroEnvio = Mtb[13]->Text();
  d.cuentaTildada = Check[6]->isChecked();
  return d;
}

QString frmOrdenesBancarias::UltimoNroOTB() const { return GeneracionOTB::UltimoNroOTB(Datos().ejercicio); }

// Shows every notice about the data, one message each, before it gives up, so the clerk can
// correct them all in one go. The controls' own validation runs when there are no notices.
bool frmOrdenesBancarias::ValidarDatosGeneracion() {
  const auto avisos = GeneracionOTB::ValidarDatos(Datos(), Func_NalvoGeneral::FechaServidor(false).date());
  for (const auto& a : avisos) MostrarMensajeError(a.texto, a.titulo);
  if (!avisos.empty()) return false;
  return cl->ValidacionDeControles();
}

// Brings the window back to the state before a generation. The rollback drops the batches of the
// run and ends the hold on the year's numbering; the buttons then allow a new generation and
// neither a save nor a print.
void frmOrdenesBancarias::DeshacerGeneracion() {
  FyG_Nalvo::EjecutarSQL(QStringLiteral(" ROLLBACK "));
  ExportacionRealizada = false;
  CmdProceso->setEnabled(true);
  boton(B::CmdImprimir)->setEnabled(false);
  boton(B::CmdGrabar)->setEnabled(false);
  boton(B::CmdCancel)->setEnabled(false);
}

// Runs one generation in fixed order: validate, find the generator, read the last number under the
// lock, generate, check the accounts, copy to the listing, export. A failure once the numbering
// has been read ends in DeshacerGeneracion, so no partial run stays in the open transaction. On
// success the transaction is left open on purpose for CmdGrabar_Click or CmdCancel_Click to end.
void frmOrdenesBancarias::CmdProceso_Click() {
  if (cbo4_->valor() != QLatin1String("I")) return;
  if (!ValidarDatosGeneracion()) return;
  const GeneracionOTB::DatosGeneracion d = Datos();
  const GeneracionOTB::Generador g = GeneracionOTB::GeneradorDeCodigo(d.codigo);
  bool exito = false;
  // A code without a generator leaves exito false and goes straight to the undo at the end.
  if (g.tipo != GeneracionOTB::TipoGenerador::Ninguno) {
    QString cargador;
    if (g.tipo == GeneracionOTB::TipoGenerador::Cargador) {
      // The loader's name is checked before the numbering lock is taken, so this exit has nothing
      // to roll back.
      cargador = GeneracionOTB::ProcedimientoDeCarga(d.codigo);
      if (cargador == GeneracionOTB::kObjetoInvalido) {
        MostrarMensajeError(QString::fromUtf8("El procedimiento definido en: Configuración --> Códigos de Exportación, "
                                              "no es un Objeto válido."),
                            QStringLiteral("Error"));
        return;
      }
    }
    // The batch before the run is read under the year's numbering lock,
    // held from here to the save or the rollback: a batch another clerk
    // committed while this one waited is never taken for this run's.
    bool ocupada = false;
    const auto anterior = GeneracionOTB::NroOTBAnterior(d.ejercicio, &ocupada);
    if (!anterior) {
      DeshacerGeneracion();
      if (ocupada) MostrarMensajeError(GeneracionOTB::kNumeracionOcupada, QStringLiteral("Error"));
      return;
    }
    // Kept in the window because the prints need it later: with 41 here, the batches of this run
    // are those from 42 on.
    NroOTBAnterior = *anterior;
    QString resultado;
    // Two outcomes are told apart: a call that could not be made returns false and falls to the
    // undo at the end, while a call that was made leaves "N" in resultado for success or the text
    // of the error to show.
    const bool llamada = GeneracionOTB::LlamarGenerador(g, cargador, d, resultado);
    if (llamada && resultado != QLatin1String("N")) {
      // Whatever the generator may have left goes at once: a later save
      // never commits half a batch.
      DeshacerGeneracion();
      MostrarMensajeError(resultado, QStringLiteral("Error"));
      return;
    }
    if (llamada) {
      CmdProceso->setEnabled(false);
      // One rejected account among the new batches cancels the whole run, not just its own batch.
      if (const auto rechazada = GeneracionOTB::PrimeraCuentaRechazada(g, d.ejercicio, NroOTBAnterior, d.codigo)) {
        DeshacerGeneracion();
        MostrarMensajeError(GeneracionOTB::MensajeCuentaRechazada(*rechazada), QStringLiteral("Quimbalda"));
        return;
      }
      // Copying no rows counts as failure: a run that produced nothing is undone and no file is
      // written.
      exito = GeneracionOTB::CopiarAlListado(g, d.ejercicio, NroOTBAnterior, d.codigo) > 0;
    }
  }
  // The data are validated a second time just before the export. When that fails, the flag is
  // lowered so that the test below cannot take an earlier value for this run's result.
  if (exito && ValidarDatosGeneracion()) {
    TareaExportacion = QStringLiteral("TAREA_EXPORTAR_OTB");
    ExportarOTB();
  } else {
    ExportacionRealizada = false;
  }
  if (exito && ExportacionRealizada) {
    // Generar OTB stays disabled here, so a second run cannot start on top of the one waiting to
    // be saved or cancelled.
    boton(B::CmdImprimir)->setEnabled(true);
    boton(B::CmdConsultar)->setEnabled(false);
    boton(B::CmdGrabar)->setEnabled(true);
    boton(B::CmdCancel)->setEnabled(true);
  } else {
    DeshacerGeneracion();
  }
}

// Exports the batch with the year's last number, which at this point is one the run has just
// created and not yet committed. Without a proposed file name nothing is exported. ExportarLote's
// answer goes to ExportacionRealizada, on which CmdProceso_Click decides whether to keep the run.
void frmOrdenesBancarias::ExportarOTB() {
  const GeneracionOTB::DatosGeneracion d = Datos();
  const QString nro = UltimoNroOTB();
  const auto nombre =
      GeneracionOTB::NombreArchivoPropuesto(d.codigo, nro, d.cuenta, Func_NalvoGeneral::FechaServidor(false).date());
  if (!nombre) return;
  OrdenesTransferencia::LoteOTB lote;
  lote.ejercicio = d.ejercicio;
  lote.nro = nro.toLongLong();
  lote.codigo = d.codigo;
  lote.cuenta = d.cuenta;
  ExportacionRealizada = OrdenesTransferencia::ExportarLote(
      lote, QStringLiteral("frmOrdenesBancarias"), this, *nombre,
      GeneracionOTB::ParametrosExportacion(d.codigo, nro, d.ejercicio, d.desde, d.hasta),
      OrdenesTransferencia::TablaReferencia(TareaExportacion));
}

void frmOrdenesBancarias::CmdImprimir_Click() {
  RPT_Inicializar(true);
  // Mode "G" is set by AcumularEImprimir for the final print; in any other mode the report carries
  // the preliminary legend.
  const QString leyenda = ModoImpresion == QLatin1String("G") ? QString() : QStringLiteral("IMPRESION PRELIMINAR");
  // Selects by "greater than" the number read before the run: with 41 stored, batches 42 and 43
  // are printed and 41 is not. Year and user keep other rows of the print table out.
  RPT_SetFormulaSeleccion(QStringLiteral("{TMP_QMB_OTB_RPT.NRO_OTB}>%1 AND {TMP_QMB_OTB_RPT.EJERCICIO}=%2 AND "
                                         "{TMP_QMB_OTB_RPT.USUARIO}=%3")
                              .arg(NroOTBAnterior)
                              .arg(Func_NalvoGeneral::NvlNumero(Mtb[0]->Text(), QStringLiteral("0")))
                              .arg(CodUsuario));
  RPT_AgregarFormula(QStringLiteral("TipoImpresion='") + leyenda + u'\'');
  RPT_ImprimirReporte(this, cl, QString::fromUtf8("Impresión Preliminar de Orden de Transferencia Bancaria"),
                      QStringLiteral("QMB_OTB_ImpresionPreliminar.rpt"));
}

// Has two uses, told apart by grabada_. The first press asks, commits and goes on to the prints;
// after a commit whose note could not be prepared, a further press skips the question and the
// commit and tries the prints again. A refusal rolls back and closes the window.
void frmOrdenesBancarias::CmdGrabar_Click() {
  boton(B::CmdCerrar)->setEnabled(true);
  if (!grabada_) {
    const int r = Func_NalvoErrores::MostrarMensaje(kMensajeGrabar);
    if (r != plataforma::RespSi && r != plataforma::RespAceptar) {
      FyG_Nalvo::EjecutarSQL(QStringLiteral(" ROLLBACK "));
      Terminar();
      return;
    }
    // A commit that did not go through leaves nothing to print.
    if (!FyG_Nalvo::EjecutarSQL(QStringLiteral(" COMMIT "))) {
      FyG_Nalvo::EjecutarSQL(QStringLiteral(" ROLLBACK "), false, -1);
      Terminar();
      return;
    }
    // Set once the commit has gone through; from here on, cancelling or closing issues no
    // rollback.
    grabada_ = true;
  }
  // The note and listings depend on the NOTA_TRAN parameter being "S"; with another value the
  // window closes right after the commit. When the preparation fails it stays open for another
  // try.
  if (Func_NalvoSQL::LeerParametroConfig(QStringLiteral("Quimbalda"), QStringLiteral("NOTA_TRAN"), QString()) ==
          QLatin1String("S") &&
      !AcumularEImprimir())
    return;
  Terminar();
}

// Calls the accumulation procedure for the user, last batch number, year and export code, and
// commits that work in a transaction of its own, apart from the batches. The commit is tried just
// when the procedure succeeds. Returns false, with no print made, when either step fails.
bool frmOrdenesBancarias::AcumularEImprimir() {
  const QString nro = UltimoNroOTB();
  const bool acumulado =
      FyG_Nalvo::EjecutarSQLSTP(CalificarConOwner(QStringLiteral("QMB_OTB_ACUMULA")) + u'(' +
                                    plataforma::literalTextoSiempre(QString::number(CodUsuario)) + QStringLiteral(", ") +
                                    plataforma::literalNumero(nro.toLongLong()) + QStringLiteral(", ") +
                                    plataforma::literalNumero(Mtb[0]->Text().toLongLong()) + QStringLiteral(", ") +
                                    plataforma::literalTexto(CodigoExportacion()) + u')',
                                false, -1) &&
      FyG_Nalvo::EjecutarSQL(QStringLiteral(" COMMIT "));
  if (!acumulado) {
    // The batches are saved: the clerk may try the prints again.
    FyG_Nalvo::EjecutarSQL(QStringLiteral(" ROLLBACK "), false, -1);
    MostrarMensajeError(QString::fromUtf8("Las órdenes de transferencia quedaron grabadas, pero no se pudo preparar la "
                                          "nota al banco. Presione Grabar para intentar nuevamente las impresiones."),
                        QStringLiteral("Aviso"));
    // The batches are already saved, so generating again and cancelling are closed off, and Grabar
    // is left as the way to retry.
    CmdProceso->setEnabled(false);
    boton(B::CmdCancel)->setEnabled(false);
    boton(B::CmdGrabar)->setEnabled(true);
    return false;
  }
  Imprimir_Nota();
  Imprimir_Listado();
  // The mode applies to this one print; it is cleared right after, so a later press of Imprimir
  // gives a preliminary copy again.
  ModoImpresion = QStringLiteral("G");
  CmdImprimir_Click();
  ModoImpresion.clear();
  return true;
}

// Gathers the texts of the letter to the bank from the configuration parameters, the account table
// and the accumulated rows of the user, then passes them to the report as formulas. It needs
// NroOTBAnterior from the generation and the accumulated rows in place, so it runs after the
// accumulation.
void frmOrdenesBancarias::Imprimir_Nota() {
  const auto parametro = [](const QString& sistema, const QString& nombre) {
    return Func_NalvoSQL::LeerParametroConfig(sistema, nombre, QString());
  };
  QString ctaFiscal = parametro(QStringLiteral("Quimbalda"), QStringLiteral("DENO_CTA_OTB"));
  // A parameter holding a single space stands for no text.
  if (ctaFiscal == QLatin1String(" ")) ctaFiscal.clear();
  const QString deno = Valor(QStringLiteral("SELECT deno_cuenta FROM ") + CalificarConOwner(QStringLiteral("LUP_CUENTAS")) +
                             QStringLiteral(" WHERE num_sucursal = ") + plataforma::literalTexto(Mtb[8]->Text()) +
                             QStringLiteral(" AND nro_cuenta = ") + plataforma::literalTexto(Mtb[9]->Text()) +
                             QStringLiteral(" AND ejercicio = ") + plataforma::literalNumero(EjercicioActual));
  const QString ciudad = parametro(QStringLiteral("DOV"), QStringLiteral("CIUDAD"));
  // Falls back to "0" when the user has no accumulated rows, so the conversion to words below
  // still gets a number.
  const QString acumulado =
      Func_NalvoGeneral::NvlNumero(Valor(QStringLiteral("SELECT max(acumulado) FROM ") +
                                         CalificarConOwner(QStringLiteral("QMB_TMP_OTB_RPT_V2")) +
                                         QStringLiteral(" WHERE usuario = ") + plataforma::literalNumero(CodUsuario)),
                                   QStringLiteral("0"));
  const QString letras = Valor(QStringLiteral("SELECT ") + CalificarConOwner(QStringLiteral("importealetras")) + u'(' +
                               plataforma::literalNumeroTexto(acumulado) + QStringLiteral(",'pesos')"));
  // The date is the earliest among the batches of this run, taken above the previous number and up
  // to the last: with 41 and 43, batches 42 and 43 count.
  const QString emision =
      Valor(QStringLiteral("SELECT min(fecha_emision) FROM ") + CalificarConOwner(QStringLiteral("FORMULARIO_OTB")) +
            QStringLiteral(" WHERE ejercicio = ") + plataforma::literalNumero(Mtb[0]->Text().toLongLong()) +
            QStringLiteral(" AND nro_otb > ") + plataforma::literalNumero(NroOTBAnterior) +
            QStringLiteral(" AND nro_otb <= ") + plataforma::literalNumero(UltimoNroOTB().toLongLong()));
  // The first ten characters hold the ISO date: "2024-03-05 00:00:00" is cut to 2024-03-05 and
  // sent on as 05/03/2024. An empty result gives an invalid date, whose text is empty.
  const QDate fechaEmision = QDate::fromString(emision.left(10), Qt::ISODate);
  const QString larga = Valor(QStringLiteral("SELECT ") + CalificarConOwner(QStringLiteral("QMB_GET_FECHA_LARGA")) +
                              u'(' + plataforma::literalTexto(fechaEmision.toString(QStringLiteral("dd/MM/yyyy"))) +
                              QStringLiteral(",'N') as fecha"));
  const QString dirigido = parametro(QStringLiteral("Quimbalda"), QStringLiteral("GERENTE_BANCO"));
  // The caller's name includes its equals sign, and the value is quoted here, so a formula is the
  // two joined together.
  const auto formula = [](const QString& nombre, const QString& valor) {
    RPT_AgregarFormula(nombre + RPT_EntrecomillarFormula(valor, QStringLiteral(" ")));
  };
  RPT_Inicializar(true);
  formula(QStringLiteral("CtaBancaria="), Mtb[9]->Text());
  formula(QStringLiteral("DescAcumulado="), QStringLiteral("( ") + letras + u')');
  // The comma is added just when there is a name, so that an empty one leaves no stray
  // punctuation; the city below works the same way.
  formula(QStringLiteral("DescCtaBancaria="), deno.isEmpty() ? QString() : deno + QStringLiteral(", "));
  formula(QStringLiteral("ctaFiscal= "), ctaFiscal);
  formula(QStringLiteral("Fecha= "), larga);
  formula(QStringLiteral("Ciudad= "), ciudad.isEmpty() ? QString() : ciudad + QStringLiteral(", "));
  formula(QStringLiteral("Soporte= "), parametro(QStringLiteral("Quimbalda"), QStringLiteral("SOPORTE_DIGITAL_OTB")));
  formula(QStringLiteral("DirigidoA= "), dirigido);
  RPT_SetFormulaSeleccion(QStringLiteral("{QMB_TMP_OTB_RPT_V2.usuario}=") + QString::number(CodUsuario));
  RPT_ImprimirReporte(this, cl, QStringLiteral("Nota"), QStringLiteral("QMB_Nota_tran.rpt"));
}

// Prints from the same accumulated rows as the note, filtered by user, so it too depends on the
// accumulation having run.
void frmOrdenesBancarias::Imprimir_Listado() {
  RPT_Inicializar(true);
  RPT_AgregarFormula(QStringLiteral("ejercicio=") + RPT_EntrecomillarFormula(Mtb[0]->Text(), QStringLiteral(" ")));
  RPT_AgregarFormula(QStringLiteral("Titulo='TRANSFERENCIAS'"));
  RPT_SetFormulaSeleccion(QStringLiteral("{QMB_TMP_OTB_RPT_V2.usuario} = ") + QString::number(CodUsuario));
  RPT_ImprimirReporte(this, cl, QStringLiteral("Listado de Pago de Haberes"), QStringLiteral("QMB_PagoHaberes.rpt"));
}

// Serves both Cancelar and Cerrar, and reject as well.
void frmOrdenesBancarias::CmdCancel_Click() {
  // What the generation left uncommitted goes with the window.
  if (!grabada_) FyG_Nalvo::EjecutarSQL(QStringLiteral(" ROLLBACK "));
  Terminar();
}

// Cerrar is enabled first because reject and closeEvent refuse to act while it is disabled. The
// result is Rejected even after a save, so a caller cannot learn from it whether batches were
// stored. done() is added for a modal window, to end its exec loop.
void frmOrdenesBancarias::Terminar() {
  boton(B::CmdCerrar)->setEnabled(true);
  hide();
  setResult(QDialog::Rejected);
  if (isModal()) done(QDialog::Rejected);
}

// Escape reaches a dialog here, and it takes the same road as Cancelar, rollback included. While
// Cerrar is disabled it is ignored.
void frmOrdenesBancarias::reject() {
  if (auto* cerrar = boton(B::CmdCerrar); cerrar && !cerrar->isEnabled()) return;
  CmdCancel_Click();
}

// Accepts the event itself and does not call the base class. The visibility test matters after
// Terminar, which has already hidden the window when a close may arrive: the rollback has then
// been dealt with and is not sent twice.
void frmOrdenesBancarias::closeEvent(QCloseEvent* evento) {
  auto* cerrar = boton(B::CmdCerrar);
  if (cerrar && !cerrar->isEnabled()) {
    evento->ignore();
    return;
  }
  // Closed from its frame like Cerrar: nothing generated stays open.
  if (isVisible() && !grabada_) FyG_Nalvo::EjecutarSQL(QStringLiteral(" ROLLBACK "));
  evento->accept();
}
