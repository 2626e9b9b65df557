#include "treasury/refunds/frmAnulacionDeComprobante.h"

#include "controls/AdaptadorComboBox.h"
#include "controls/ComboTextBox.h"
#include "controls/DateTimeBox.h"
#include "controls/ItemCombo.h"
#include "controls/MyTextBox.h"
#include "controls/numberBox.h"
#include "forms/ArmadoVentana.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoABM.h"
#include "forms/Func_NalvoCombos.h"
#include "forms/Func_NalvoGeneral.h"
#include "forms/frmResources.h"
#include "lookups/Func_NalvoCalend.h"
#include "platform/Interaccion.h"
#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "treasury/common/CodigosTesoreria.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QVBoxLayout>

using controles::ComboTextBox;
using controles::DateTimeBox;
using controles::MyTextBox;
using controles::numberBox;
using Func_NalvoOwner::CalificarConOwner;

namespace {

// The twenty columns of the voucher in the order of the controller's field
// array, with the index of the control that shows each, its edit class and
// whether it is part of the key.
struct Columna {
  const char* nombre;
  int control;
  int clase;
  bool clave;
};
constexpr Columna kColumnas[20] = {
    {"Ejercicio", 0, kInvisible, true},           {"nro_cance", 1, kInvisible, false},
    {"Nro_Orden", 2, kInvisible, true},           {"fecha_de_registro", 3, kSoloEscritura, false},
    {"Tipo_Ben", 4, kSoloEscritura, false},       {"Cod_Ben", 5, kSoloAlta, false},
    {"Cod_Emb", 6, kSoloEscritura, false},        {"Cod_Ces", 7, kSoloEscritura, false},
    {"Cuenta", 8, kAltaYModificacion, false},     {"Banco", 9, kSoloEscritura, false},
    {"Sucursal", 10, kSoloEscritura, false},      {"Cuenta_Ban", 11, kSoloEscritura, false},
    {"Docu_Tipo", 14, kSoloEscritura, false},     {"Docu_Nro", 15, kSoloEscritura, false},
    {"Origen_Tipo", 12, kAltaYModificacion, false}, {"Origen_Nro", 13, kSoloEscritura, false},
    {"Fecha", 16, kAltaYModificacion, false},     {"Importe", 17, kSoloEscritura, false},
    {"cod_bce_item", 18, kSoloEscritura, false},  {"estado", 19, kSoloEscritura, false},
};

const QString kCamposSelect = QStringLiteral(
    " Ejercicio,nro_cance,Nro_Orden,Fecha_De_Registro,  tipo_ben,Cod_Ben,Cod_Emb,Cod_Ces, Cuenta,Banco,Sucursal,"
    "Cuenta_Ban,Docu_Tipo, Docu_Nro,Origen_Tipo,Origen_Nro,fecha,Importe,cod_bce_item,estado");

// The caller's transaction holds what the caller did before opening the
// window; the window's work starts here and "Cancelar" goes back to it.
const QString kSavepointVentana = QStringLiteral("ANULACION_COMPROBANTE");

}  // namespace

frmAnulacionDeComprobante::frmAnulacionDeComprobante(QWidget* padre) : VentanaABM(padre) {
  setObjectName(QStringLiteral("frmAnulacionDeComprobante"));
  setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
  setWindowTitle(QStringLiteral("Anulación de Comprobantes"));

  RecDatos = new QGroupBox(this);
  RecDatos->setObjectName(QStringLiteral("RecDatos"));
  auto caja = [this](int i, QWidget* padre) {
    auto* c = new MyTextBox(padre);
    c->setObjectName(QStringLiteral("Mtb%1").arg(i));
    Mtb[size_t(i)] = c;
    return c;
  };
  auto lista = [this](int i, QWidget* padre) {
    auto* c = new QComboBox(padre);
    c->setObjectName(QStringLiteral("Cbo%1").arg(i));
    Cbo[size_t(i)] = c;
    adaptadores_[size_t(i)] = std::make_unique<controles::AdaptadorComboBox>(c);
    return c;
  };
  using ArmadoVentana::EtiquetarControl;

  // The payee: its kind, the code box of that kind and the name.
  auto* beneficiario = new QGroupBox(QStringLiteral("Beneficiario"), RecDatos);
  auto* gb = new QGridLayout(beneficiario);
  EtiquetarControl(gb, 4, QStringLiteral("Tipo:"), lista(4, beneficiario), 0);
  auto* codigos = new QWidget(beneficiario);
  auto* filaCodigos = new QHBoxLayout(codigos);
  filaCodigos->setContentsMargins(0, 0, 0, 0);
  for (int i : {5, 6, 7}) filaCodigos->addWidget(caja(i, codigos));
  EtiquetarControl(gb, 5, QStringLiteral("Número:"), codigos, 0, 2);
  TextfieldsDesc5 = new MyTextBox(beneficiario);
  TextfieldsDesc5->setObjectName(QStringLiteral("TextfieldsDesc5"));
  gb->addWidget(TextfieldsDesc5, 1, 0, 1, 4);
  gb->setColumnStretch(3, 1);

  // The instrument and its number.
  auto* origen = new QGroupBox(QStringLiteral("Origen"), RecDatos);
  auto* go = new QGridLayout(origen);
  EtiquetarControl(go, 12, QStringLiteral("Tipo:"), lista(12, origen), 0);
  EtiquetarControl(go, 13, QStringLiteral("Número:"), caja(13, origen), 0, 2);
  Cbo[12]->setMinimumContentsLength(28);
  Cbo[12]->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);

  // The payment receipt.
  auto* documento = new QGroupBox(QStringLiteral("Documento"), RecDatos);
  auto* gd = new QGridLayout(documento);
  EtiquetarControl(gd, 14, QStringLiteral("Tipo:"), lista(14, documento), 0);
  EtiquetarControl(gd, 15, QStringLiteral("Número:"), caja(15, documento), 0, 2);

  for (int i : {3, 16}) {
    Dtb[size_t(i)] = new DateTimeBox(RecDatos);
    Dtb[size_t(i)]->setObjectName(QStringLiteral("Dtb%1").arg(i));
  }
  for (int i : {9, 10}) {
    Ctb[size_t(i)] = new ComboTextBox(RecDatos);
    Ctb[size_t(i)]->setObjectName(QStringLiteral("Ctb%1").arg(i));
  }
  Nbx17 = new numberBox(RecDatos);
  Nbx17->setObjectName(QStringLiteral("Nbx17"));
  Nbx17->setDecimales(2);
  TextfieldsDesc8 = new MyTextBox(RecDatos);
  TextfieldsDesc8->setObjectName(QStringLiteral("TextfieldsDesc8"));

  auto* g = new QGridLayout(RecDatos);
  EtiquetarControl(g, 3, QStringLiteral("Fecha de registro:"), Dtb[3], 0);
  g->addWidget(beneficiario, 1, 0, 1, 4);
  EtiquetarControl(g, 8, QStringLiteral("Cuenta:"), caja(8, RecDatos), 2);
  g->addWidget(TextfieldsDesc8, 2, 2, 1, 2);
  EtiquetarControl(g, 9, QStringLiteral("Banco:"), Ctb[9], 3, 0, 3);
  EtiquetarControl(g, 10, QStringLiteral("Sucursal:"), Ctb[10], 4, 0, 3);
  EtiquetarControl(g, 11, QStringLiteral("Cuenta Bancaria:"), caja(11, RecDatos), 5);
  g->addWidget(origen, 6, 0, 1, 4);
  g->addWidget(documento, 7, 0, 1, 4);
  EtiquetarControl(g, 16, QStringLiteral("Fecha:"), Dtb[16], 8);
  EtiquetarControl(g, 17, QStringLiteral("Importe:"), Nbx17, 8, 2);
  EtiquetarControl(g, 18, QStringLiteral("Número:"), caja(18, RecDatos), 9);
  // The key, the state and a spare box travel with the row, never shown.
  for (int i : {0, 1, 2, 19, 20}) caja(i, RecDatos)->hide();
  g->setColumnStretch(3, 1);

  auto* barra = new QHBoxLayout;
  ArmadoVentana::CrearBoton(*this, barra, QStringLiteral("CmdConsultar"), QStringLiteral("Consultar"));
  ArmadoVentana::CrearBoton(*this, barra, QStringLiteral("CmdHerramientas"), QString());
  barra->addStretch(1);
  ArmadoVentana::CrearBoton(*this, barra, QStringLiteral("CmdGrabar"), QStringLiteral("Grabar"));
  ArmadoVentana::CrearBoton(*this, barra, QStringLiteral("CmdCancel"), QStringLiteral("Cancelar"));
  ArmadoVentana::CrearBoton(*this, barra, QStringLiteral("CmdCerrar"), QStringLiteral("Cerrar"));

  auto* principal = new QVBoxLayout(this);
  principal->addWidget(RecDatos);
  principal->addLayout(barra);
  principal->addWidget(BarradeEstado());

  using B = BotonEstandar;
  connect(boton(B::CmdCerrar), &QAbstractButton::clicked, this, [this] { hide(); });
  connect(boton(B::CmdCancel), &QAbstractButton::clicked, this, [this] { CancelarDatosABMLocal(false); });
  connect(boton(B::CmdGrabar), &QAbstractButton::clicked, this, [this] { CmdGrabar_Click(); });
  connect(boton(B::CmdConsultar), &QAbstractButton::clicked, this, [this] { CmdConsultar_Click(); });
  connect(Cbo[12], &QComboBox::currentIndexChanged, this, [this] { Cbo12_Click(); });
  connect(Cbo[4], &QComboBox::currentIndexChanged, this, [this] { Cbo4_Click(); });
  for (int i = 0; i < 21; ++i) {
    MyTextBox* c = Mtb[size_t(i)];
    if (!c) continue;
    connect(c, &MyTextBox::KeyPress, this, [this, i](int& tecla) { Mtb_KeyPress(i, tecla); });
    connect(c, &MyTextBox::Change, this, [this, i] { Mtb_Change(i); });
    c->installEventFilter(this);
  }
  connect(Nbx17, &numberBox::Change, this, [this] { ControlDeTimerMaestro(); });
  for (QWidget* w : {static_cast<QWidget*>(Cbo[4]), static_cast<QWidget*>(Cbo[12]), static_cast<QWidget*>(Cbo[14]),
                     static_cast<QWidget*>(Dtb[3]), static_cast<QWidget*>(Dtb[16]), static_cast<QWidget*>(Nbx17),
                     static_cast<QWidget*>(Ctb[9]), static_cast<QWidget*>(Ctb[10])})
    w->installEventFilter(this);
  for (int i : {5, 7, 8}) ConectarControlAConsultar(Mtb[size_t(i)]);
  for (int i : {9, 10}) ConectarControlAConsultar(Ctb[size_t(i)]);

  setKeyPreview(true);
  frmResources::Instancia().GetInfoResourcesItem(*this);
  boton(B::CmdHerramientas)->hide();
}

frmAnulacionDeComprobante::~frmAnulacionDeComprobante() { cl = nullptr; }

QString frmAnulacionDeComprobante::CodigoCombo(int Index) const {
  const QComboBox* c = Cbo[size_t(Index)];
  return c && c->currentIndex() >= 0 ? controles::codigoItemCombo(*c, c->currentIndex()) : QString();
}

// ---------------------------------------------------------------------------
// The caller, reached by name: either cancellation window may be it.

bool frmAnulacionDeComprobante::ProveedorInternoMaestro() const {
  return maestro_ && maestro_->property("bProveedorInterno").toBool();
}

void frmAnulacionDeComprobante::ControlDeTimerMaestro() {
  auto* m = qobject_cast<VentanaABM*>(maestro_.data());
  if (m && m->cl) m->cl->ControlDeTimer();
}

void frmAnulacionDeComprobante::CopiarVectorAlMaestro() {
  if (!maestro_) return;
  QMetaObject::invokeMethod(maestro_.data(), "CopiarVector", Qt::DirectConnection,
                            Q_ARG(QStringList, vectoresCheque.aCuentas), Q_ARG(QStringList, vectoresCheque.aNros),
                            Q_ARG(int, vectoresCheque.iCant));
}

// ---------------------------------------------------------------------------
// Opening

void frmAnulacionDeComprobante::ProcesaItem(int Ejercicio, qlonglong Cancelacion, qlonglong Orden, bool Editable,
                                            const QStringList& aCuentas, const QStringList& aNros, int tam,
                                            QWidget* frmMaestro, qlonglong codProveedor, qlonglong nroDocumento) {
  iEjercicio = Ejercicio;
  lCancelacion = Cancelacion;
  lOrden = Orden;
  bEditable = Editable;
  CodProv = codProveedor;
  vectoresCheque.aCuentas = aCuentas.isEmpty() ? QStringList{QString()} : aCuentas;
  vectoresCheque.aNros = aNros.isEmpty() ? QStringList{QString()} : aNros;
  vectoresCheque.iCant = std::max(
      0, std::min(tam, int(std::min(vectoresCheque.aCuentas.size(), vectoresCheque.aNros.size())) - 1));
  maestro_ = frmMaestro;
  bBloqueado = false;
  bAnulado = false;
  bHayDocumento = false;

  // Only what the window does is undone by "Cancelar"; the caller's own
  // uncommitted work stays.
  bEnSavepoint = bEditable && FyG_Nalvo::EjecutarSQL(QStringLiteral("SAVEPOINT ") + kSavepointVentana);

  controlador_ = std::make_unique<ClaseForm>();
  cl = controlador_.get();
  cl->pfbCargandoForm = true;
  cl->setForm(this);
  cl->FormDetalle = this;
  cl->FormMaestro = qobject_cast<VentanaABM*>(frmMaestro);
  // Leaving the last editable control asks 339 (adding) or 340 (modifying).
  cl->SetCodigoErrorAlCancelar(false);
  cl->pfbRefrescarDatosABM = false;
  cl->pfTipoBlanqueoControl = 0;
  cl->Version = 2;
  cl->pfsNomFisicoTabla = CalificarConOwner(QStringLiteral("Comprobantes"));
  cl->pfsNomLogicoTabla = QStringLiteral("Comprobantes");

  CargarListas();
  SetVariablesABMLocal();
  cl->pfsCamposSELECT = kCamposSelect;
  cl->pfsQuery = QStringLiteral(" SELECT ") + kCamposSelect + QStringLiteral(" FROM ") + cl->pfsNomFisicoTabla +
                 QStringLiteral(" WHERE Ejercicio=") + QString::number(iEjercicio) +
                 QStringLiteral(" AND nro_cance =") + QString::number(lCancelacion) +
                 QStringLiteral(" AND Nro_Orden=") + QString::number(lOrden);
  auto rs = std::make_shared<plataforma::Recordset>();
  FyG_Nalvo::CargarRecordset(*rs, cl->pfsQuery);
  cl->setPfrecPrincipal(rs);
  CargarControlesLocal();

  RecDatos->setEnabled(bEditable);
  using B = BotonEstandar;
  for (B b : {B::CmdConsultar, B::CmdGrabar, B::CmdCancel}) boton(b)->setVisible(bEditable);
  boton(B::CmdCerrar)->setEnabled(!bEditable);
  if (!bEditable) cl->DesHabControles(false);

  const bool hayFila = rs->abierto() && rs->RecordCount() > 0;
  if (hayFila) {
    const plataforma::Valor cuenta = rs->campo(QStringLiteral("cuenta"));
    Mtb[8]->setText(cuenta.esNulo() ? QString() : cuenta.texto());
    CargarTiposOrigenCuenta();
    {
      QSignalBlocker silencio(Cbo[12]);
      Cbo[12]->setCurrentIndex(-1);
    }
    Mtb[13]->setText(QString());
  }
  {
    // The origin type shown is handled once, below, not by its display.
    QSignalBlocker silencio(Cbo[12]);
    cl->VisualizarDatosViaControles();
  }
  Cbo12_Click();
  Mtb[0]->setText(QString::number(iEjercicio));

  QDate registro = Func_NalvoGeneral::FechaServidor(false).date();
  const bool abrir = Func_NalvoCalend::FechaValidaParaTarea(
      registro, int(Func_NalvoGeneral::NvlNumero(Mtb[0]->Text(), QString::number(iEjercicio)).toLongLong()),
      QStringLiteral("CANCE_OOPP"), true);
  if (abrir) {
    Dtb[3]->setValue(registro);
    if (nroDocumento > 0) Mtb[15]->setText(QString::number(nroDocumento));
    bHayDocumento = !Mtb[15]->Text().trimmed().isEmpty();
    Mtb[2]->setText(QString::number(lOrden));

    Func_NalvoGeneral::CentrarForm(*this);
    activacionPendiente_ = true;
    mostrando_ = true;
    plataforma::interaccion().ejecutarModal(*this);
    mostrando_ = false;
    activacionPendiente_ = false;
  }
  // Whatever the window did without registering the annulment (a refused
  // opening, the numbers it proposed, the voucher's lock) goes; a
  // registered annulment stays for the caller.
  if (bEnSavepoint) {
    if (!bAnulado) FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK TO SAVEPOINT ") + kSavepointVentana);
    FyG_Nalvo::EjecutarSQL(QStringLiteral("RELEASE SAVEPOINT ") + kSavepointVentana);
  }
  bEnSavepoint = false;

  cl->setPfrecPrincipal(nullptr);
  cl = nullptr;
  Func_NalvoGeneral::LiberarClaseForm(controlador_);
}

void frmAnulacionDeComprobante::SetVariablesABMLocal() {
  cl->pfbHayGrilla = false;
  cl->Version = 2;
  cl->pfiCantCamposTabla = 21;
  cl->ReDimArray(kArrayCampos, 21, false);
  for (int i = 0; i < 20; ++i) cl->SetItemArray(kArrayCampos, i, QString::fromLatin1(kColumnas[i].nombre));
  TextfieldsDesc8->setEnabled(false);
}

controles::ControlEdicion* frmAnulacionDeComprobante::ControlDeIndice(int indice) {
  if (Mtb[size_t(indice)]) return Mtb[size_t(indice)];
  if (indice < 11 && Ctb[size_t(indice)]) return Ctb[size_t(indice)];
  if (indice < 17 && Dtb[size_t(indice)]) return Dtb[size_t(indice)];
  if (indice == 17) return Nbx17;
  return adaptadores_[size_t(indice)].get();
}

void frmAnulacionDeComprobante::CargarControlesLocal() {
  for (int pos = 0; pos < 20; ++pos) {
    const Columna& c = kColumnas[pos];
    cl->AgregaControl(*ControlDeIndice(c.control), c.clase, pos, c.clave, -1, c.control);
  }
  ClaseControles& r = *cl->Controles;
  r.SetItemArrayValidacion(*adaptadores_[12], kAutomaticaYVentana);
  r.SetItemArrayValidacion(*Dtb[16], kAutomaticaYVentana);
  r.SetItemArrayValidacion(*Mtb[5], kAutomaticaYVentana);
  r.SetItemArrayValidacion(*Nbx17, kValidacionVentana);
  // The beneficiary may be left out only when the supplier is not internal.
  r.SetItemArray(5, *Mtb[5], !ProveedorInternoMaestro());
  for (int i : {6, 7, 15}) r.SetItemArray(5, *Mtb[size_t(i)], true);
  cl->GetCamposINSERT();
  Mtb[8]->setKeysValidos(QStringLiteral("0123456789"));
  TextfieldsDesc5->setEnabled(false);
}

std::optional<QString> frmAnulacionDeComprobante::ClavePrimariaRegistroLocal() {
  return QStringLiteral("Ejercicio = ") + QString::number(EjercicioActual) + QStringLiteral(" AND nro_cance = ") +
         plataforma::literalNumeroTexto(Mtb[1]->Text()) + QStringLiteral(" AND Nro_Orden = ") +
         plataforma::literalNumeroTexto(Mtb[2]->Text());
}

void frmAnulacionDeComprobante::CargarListas() {
  using Func_NalvoGeneral::CargarComboDesdeTablaOQuery;
  CargarComboDesdeTablaOQuery(*Ctb[9], QString(), false,
                              QStringLiteral("SELECT * FROM ") + CalificarConOwner(QStringLiteral("ENT_BANCARIAS")) +
                                  QStringLiteral(" ORDER BY Descripcion"));
  CargarComboDesdeTablaOQuery(*Ctb[10], QString(), false,
                              QStringLiteral("SELECT num_sucursal, nom_sucursal as descripcion FROM ") +
                                  CalificarConOwner(QStringLiteral("SUC_BANCARIAS")));
  {
    QSignalBlocker silencio(Cbo[12]);
    Cbo[12]->clear();
    CargarComboDesdeTablaOQuery(*Cbo[12], QString(), false,
                                QStringLiteral("SELECT TDO.codigo,ATR.descripcion  FROM ") +
                                    CalificarConOwner(QStringLiteral("tipo_de_origenes")) + QStringLiteral(" TDO,") +
                                    CalificarConOwner(QStringLiteral("asien_tipo_ref")) +
                                    QStringLiteral(" ATR WHERE egreso='S' AND TDO.codigo=ATR.codigo"));
    Cbo[12]->setCurrentIndex(-1);
  }
  {
    QSignalBlocker silencio(Cbo[14]);
    Cbo[14]->clear();
    controles::agregarItemCombo(*Cbo[14], QStringLiteral("Recibo de Pago"), QStringLiteral("REPA"));
    Cbo[14]->setCurrentIndex(-1);
  }
  {
    QSignalBlocker silencio(Cbo[4]);
    Glob_QMB::CargarTiposBeneficiario(*Cbo[4], true);
    Cbo[4]->setCurrentIndex(-1);
  }
}

// ---------------------------------------------------------------------------
// Activation

void frmAnulacionDeComprobante::showEvent(QShowEvent* evento) {
  VentanaABM::showEvent(evento);
  Form_Activate();
}

bool frmAnulacionDeComprobante::event(QEvent* evento) {
  const bool r = VentanaABM::event(evento);
  if (evento->type() == QEvent::WindowActivate && !activacionPendiente_) Form_Activate();
  return r;
}

void frmAnulacionDeComprobante::Form_Activate() {
  if (!cl || !isVisible()) return;
  const bool primera = activacionPendiente_ && cl->pfbCargandoForm;
  activacionPendiente_ = false;
  if (primera && bEditable) {
    // Entering the modifying state checks that nobody changed the voucher
    // since it was read and locks it until the caller's transaction ends.
    if (EstadoABMOriginal == kModificando && cl->SetEstadoABM(kModificando, true, true)) {
      bBloqueado = true;
      cl->RegistrarAuditoriaDetallada();
    }
    AjustarTipoBeneficiario();
  } else {
    MostrarClaveComprobante();
  }
  if (!primera) return;
  const QString codigo = CodigoCombo(12);
  bEsCheque = Glob_QMB::EsCheque(codigo);
  Func_NalvoGeneral::HabilitarControl(
      *Mtb[13], bEditable && (codigo.startsWith(QLatin1String("EB")) ||
                              codigo.startsWith(Glob_QMB::kPrefijoChequeManual)));
  setWindowTitle(QStringLiteral("Anulación de Comprobantes"));
  cl->pfbCargandoForm = false;
}

void frmAnulacionDeComprobante::MostrarClaveComprobante() {
  Mtb[0]->setText(QString::number(iEjercicio));
  Mtb[1]->setText(QString::number(lCancelacion));
  Mtb[2]->setText(QString::number(lOrden));
  if (!Mtb[5]->isEnabled() && Mtb[8]->isEnabled()) Func_NalvoGeneral::DarFoco(Mtb[8]);
  setWindowTitle(QStringLiteral("Anulación de ") + cl->pfsNomLogicoTabla);
}

// ---------------------------------------------------------------------------
// Closing

std::optional<bool> frmAnulacionDeComprobante::CancelarDatosABMLocal(bool MostrarCartel) {
  if (cl && !Func_NalvoABM::CancelarDatosABM(*cl, MostrarCartel, false)) return false;
  // Back to where the window started: the annulment attempts and the lock
  // of the voucher go, the caller's own work stays.
  if (bEnSavepoint) FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK TO SAVEPOINT ") + kSavepointVentana);
  hide();
  return true;
}

void frmAnulacionDeComprobante::closeEvent(QCloseEvent* evento) {
  // While editing the close box is refused: "Grabar" or "Cancelar" end it.
  if (isVisible() && !boton(BotonEstandar::CmdCerrar)->isEnabled()) {
    evento->ignore();
    return;
  }
  QDialog::closeEvent(evento);
}

bool frmAnulacionDeComprobante::eventFilter(QObject* objeto, QEvent* evento) {
  if (cl && evento->type() == QEvent::FocusIn) {
    for (int i = 0; i < 21; ++i)
      if (objeto == Mtb[size_t(i)]) {
        cl->SetControlEditableActual(*Mtb[size_t(i)]);
        if (i == 5 || i == 7 || i == 8) cl->pfControlConsultar = Mtb[size_t(i)];
      }
    for (int i : {4, 12, 14})
      if (objeto == Cbo[size_t(i)]) cl->SetControlEditableActual(*adaptadores_[size_t(i)]);
    for (int i : {3, 16})
      if (objeto == Dtb[size_t(i)]) cl->SetControlEditableActual(*Dtb[size_t(i)]);
    if (objeto == Nbx17) cl->SetControlEditableActual(*Nbx17);
    for (int i : {9, 10})
      if (objeto == Ctb[size_t(i)]) {
        cl->SetControlEditableActual(*Ctb[size_t(i)]);
        cl->pfControlConsultar = Ctb[size_t(i)];
      }
  } else if (cl && evento->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(evento);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    const bool noEsCaja = objeto == Cbo[4] || objeto == Cbo[12] || objeto == Cbo[14] || objeto == Dtb[3] ||
                          objeto == Dtb[16] || objeto == Nbx17 || objeto == Ctb[9] || objeto == Ctb[10];
    if (enter && noEsCaja) {
      cl->ProximoControlEditable(true, false);
      return true;
    }
  }
  return VentanaABM::eventFilter(objeto, evento);
}
