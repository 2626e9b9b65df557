#include "treasury/payments/frmComprOrdenPagoItems.h"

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
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

using controles::ComboTextBox;
using controles::DateTimeBox;
using controles::MyTextBox;
using controles::numberBox;
using Func_NalvoOwner::CalificarConOwner;

namespace {

// The twenty columns of the voucher, in the order of the controller's field
// array and of the registered controls, with their edit class and key flag.
struct ColumnaComprobante {
  const char* nombre;
  int clase;
  bool clave;     // key of the voucher's controller
  bool claveAux;  // key of the backup's controller
};
constexpr ColumnaComprobante kColumnas[20] = {
    {"Ejercicio", kInvisible, true, true},          {"nro_cance", kInvisible, false, true},
    {"Nro_Orden", kInvisible, true, false},         {"fecha_de_registro", kSoloEscritura, false, true},
    {"Tipo_Ben", kSoloEscritura, false, true},      {"Cod_Ben", kAltaYModificacion, false, false},
    {"Cod_Emb", kSoloEscritura, false, false},      {"Cod_Ces", kSoloEscritura, false, false},
    {"Cuenta", kAltaYModificacion, false, false},   {"Banco", kSoloEscritura, false, false},
    {"Sucursal", kSoloEscritura, false, false},     {"Cuenta_Ban", kSoloEscritura, false, false},
    {"Docu_Tipo", kSoloEscritura, false, false},    {"Docu_Nro", kSoloEscritura, false, false},
    {"Origen_Tipo", kAltaYModificacion, false, false}, {"Origen_Nro", kSoloEscritura, false, false},
    {"Fecha", kAltaYModificacion, false, false},    {"Importe", kAltaYModificacion, false, true},
    {"cod_bce_item", kSoloEscritura, false, false}, {"estado", kSoloEscritura, false, false},
};

// The control of each column position: the index of its box in the
// window's control arrays (the document type and number, and the origin
// type and number, sit at other indexes than their columns).
constexpr int kIndiceControl[20] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 15, 12, 13, 16, 17, 18, 19};

const QString kCamposSelect = QStringLiteral(
    " Ejercicio,nro_cance,Nro_Orden,Fecha_De_Registro,  tipo_ben,Cod_Ben,Cod_Emb,Cod_Ces, Cuenta,Banco,Sucursal,"
    "Cuenta_Ban,Docu_Tipo, Docu_Nro,Origen_Tipo,Origen_Nro,fecha,Importe,cod_bce_item,estado");

}  // namespace

frmComprOrdenPagoItems::frmComprOrdenPagoItems(QWidget* padre) : VentanaABM(padre) {
  setObjectName(QStringLiteral("frmComprOrdenPagoItems"));
  setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
  setWindowTitle(QStringLiteral("Detalle de Comprobantes"));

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

  // Payee.
  auto* beneficiario = new QGroupBox(QStringLiteral("Beneficiario"), RecDatos);
  auto* gb = new QGridLayout(beneficiario);
  ArmadoVentana::EtiquetarControl(gb, QString(), QStringLiteral("Tipo:"), lista(4, beneficiario), 0, 0);
  auto* codigos = new QHBoxLayout;
  for (int i : {5, 6, 7}) codigos->addWidget(caja(i, beneficiario));
  auto* numero = new QLabel(QStringLiteral("Número:"), beneficiario);
  numero->setBuddy(Mtb[5]);
  gb->addWidget(numero, 0, 2);
  gb->addLayout(codigos, 0, 3);
  TextfieldsDesc5 = new MyTextBox(beneficiario);
  TextfieldsDesc5->setObjectName(QStringLiteral("TextfieldsDesc5"));
  gb->addWidget(TextfieldsDesc5, 1, 0, 1, 4);
  gb->setColumnStretch(3, 1);

  // Origin.
  auto* origen = new QGroupBox(QStringLiteral("Origen"), RecDatos);
  auto* go = new QGridLayout(origen);
  ArmadoVentana::EtiquetarControl(go, QString(), QStringLiteral("Tipo:"), lista(12, origen), 0, 0);
  ArmadoVentana::EtiquetarControl(go, QString(), QStringLiteral("Número:"), caja(13, origen), 0, 2);
  lblInformaCuenta = new QLabel(QStringLiteral("El Beneficiario no posee cuenta bancaria"), origen);
  lblInformaCuenta->setObjectName(QStringLiteral("lblInformaCuenta"));
  go->addWidget(lblInformaCuenta, 1, 0, 1, 4);
  Cbo[12]->setMinimumContentsLength(28);
  Cbo[12]->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);

  // Document.
  auto* documento = new QGroupBox(QStringLiteral("Documento"), RecDatos);
  auto* gd = new QGridLayout(documento);
  ArmadoVentana::EtiquetarControl(gd, QString(), QStringLiteral("Tipo:"), lista(14, documento), 0, 0);
  ArmadoVentana::EtiquetarControl(gd, QString(), QStringLiteral("Número:"), caja(15, documento), 0, 2);

  // The panel itself.
  auto* g = new QGridLayout(RecDatos);
  int fila = 0;
  for (int i : {3, 16}) {
    Dtb[size_t(i)] = new DateTimeBox(RecDatos);
    Dtb[size_t(i)]->setObjectName(QStringLiteral("Dtb%1").arg(i));
  }
  ArmadoVentana::EtiquetarControl(g, QString(), QStringLiteral("Fecha de registro:"), Dtb[3], fila++, 0);
  g->addWidget(beneficiario, fila++, 0, 1, 4);
  ArmadoVentana::EtiquetarControl(g, QString(), QStringLiteral("Cuenta:"), caja(8, RecDatos), fila, 0);
  TextfieldsDesc8 = new MyTextBox(RecDatos);
  TextfieldsDesc8->setObjectName(QStringLiteral("TextfieldsDesc8"));
  g->addWidget(TextfieldsDesc8, fila++, 2, 1, 2);
  for (int i : {9, 10}) {
    Ctb[size_t(i)] = new ComboTextBox(RecDatos);
    Ctb[size_t(i)]->setObjectName(QStringLiteral("Ctb%1").arg(i));
  }
  ArmadoVentana::EtiquetarControl(g, QString(), QStringLiteral("Banco:"), Ctb[9], fila++, 0, 3);
  ArmadoVentana::EtiquetarControl(g, QString(), QStringLiteral("Sucursal:"), Ctb[10], fila++, 0, 3);
  ArmadoVentana::EtiquetarControl(g, QString(), QStringLiteral("Cuenta Bancaria:"), caja(11, RecDatos), fila++, 0);
  g->addWidget(origen, fila++, 0, 1, 4);
  g->addWidget(documento, fila++, 0, 1, 4);
  ArmadoVentana::EtiquetarControl(g, QString(), QStringLiteral("Fecha:"), Dtb[16], fila, 0);
  Nbx17 = new numberBox(RecDatos);
  Nbx17->setObjectName(QStringLiteral("Nbx17"));
  Nbx17->setDecimales(2);
  ArmadoVentana::EtiquetarControl(g, QString(), QStringLiteral("Importe:"), Nbx17, fila++, 2);
  ArmadoVentana::EtiquetarControl(g, QString(), QStringLiteral("Número:"), caja(18, RecDatos), fila++, 0);
  // The keys and the status travel with the row, never shown.
  for (int i : {0, 1, 2, 19}) caja(i, RecDatos)->hide();
  g->setColumnStretch(3, 1);

  // Its own order: the lookup first, close last.
  auto* Picture1 = new QHBoxLayout;
  ArmadoVentana::CrearBoton(*this, Picture1, QStringLiteral("CmdConsultar"), QStringLiteral("Consultar"));
  ArmadoVentana::CrearBoton(*this, Picture1, QStringLiteral("CmdHerramientas"), QString());
  Picture1->addStretch(1);
  ArmadoVentana::CrearBoton(*this, Picture1, QStringLiteral("CmdGrabar"), QStringLiteral("Grabar"));
  ArmadoVentana::CrearBoton(*this, Picture1, QStringLiteral("CmdCancel"), QStringLiteral("Cancelar"));
  ArmadoVentana::CrearBoton(*this, Picture1, QStringLiteral("CmdCerrar"), QStringLiteral("Cerrar"));
  ArmadoVentana::ArmarItem(*this, RecDatos, Picture1, [this] { CmdConsultar_Click(); }, false);

  connect(Cbo[12], &QComboBox::currentIndexChanged, this, [this] { Cbo_Click(12); });
  for (int i = 0; i < 20; ++i) {
    MyTextBox* c = Mtb[size_t(i)];
    if (!c) continue;
    connect(c, &MyTextBox::KeyPress, this, [this, i](int& tecla) { Mtb_KeyPress(i, tecla); });
    connect(c, &MyTextBox::Change, this, [this, i] { Mtb_Change(i); });
    c->installEventFilter(this);
  }
  connect(Mtb[13], &MyTextBox::KeyDown, this, [this](int& tecla, int) { Mtb13_KeyDown(tecla); });
  connect(Nbx17, &numberBox::Change, this, [this] { ControlDeTimerMaestro(); });
  for (QWidget* w : {static_cast<QWidget*>(Cbo[4]), static_cast<QWidget*>(Cbo[12]), static_cast<QWidget*>(Cbo[14]),
                     static_cast<QWidget*>(Dtb[3]), static_cast<QWidget*>(Dtb[16]), static_cast<QWidget*>(Nbx17),
                     static_cast<QWidget*>(Ctb[9]), static_cast<QWidget*>(Ctb[10])})
    w->installEventFilter(this);
  for (int i : {5, 8}) ConectarControlAConsultar(Mtb[size_t(i)]);

  setKeyPreview(true);
}

frmComprOrdenPagoItems::~frmComprOrdenPagoItems() {
  cl = nullptr;
  clAux = nullptr;
}

QString frmComprOrdenPagoItems::CodigoCombo(int Index) const {
  const QComboBox* c = Cbo[size_t(Index)];
  return c && c->currentIndex() >= 0 ? controles::codigoItemCombo(*c, c->currentIndex()) : QString();
}

// ---------------------------------------------------------------------------
// The master, reached by name: any cancellation window may be it.

bool frmComprOrdenPagoItems::ProveedorInternoMaestro() const {
  return maestro_ && maestro_->property("bProveedorInterno").toBool();
}

void frmComprOrdenPagoItems::CopiarVectorAlMaestro() {
  if (!maestro_) return;
  QMetaObject::invokeMethod(maestro_.data(), "CopiarVector", Qt::DirectConnection,
                            Q_ARG(QStringList, vectoresCheque.aCuentas), Q_ARG(QStringList, vectoresCheque.aNros),
                            Q_ARG(int, vectoresCheque.iCant));
}

void frmComprOrdenPagoItems::ControlDeTimerMaestro() {
  if (maestro_ && maestro_->cl) maestro_->cl->ControlDeTimer();
}

// ---------------------------------------------------------------------------
// Opening

void frmComprOrdenPagoItems::ProcesaItem(int Ejercicio, long long Cancelacion, long long Orden, bool Editable,
                                         const QStringList& aCuentas, const QStringList& aNros, int tam,
                                         VentanaABM* frmMaestro, long long codProveedor, long long nroDocumento,
                                         bool dInterna, const QVariant& Cuenta, double origenNroAnt,
                                         const QString& TipoCance, bool bCasoEspecialOP) {
  iEjercicio = Ejercicio;
  lCancelacion = Cancelacion;
  lOrden = Orden;
  bEditable = Editable;
  sTipoCance = TipoCance;
  dOrigenNroAnterior = origenNroAnt;
  vectoresCheque.aCuentas = aCuentas.isEmpty() ? QStringList{QString()} : aCuentas;
  vectoresCheque.aNros = aNros.isEmpty() ? QStringList{QString()} : aNros;
  vectoresCheque.iCant = std::min(tam, int(std::min(vectoresCheque.aCuentas.size(), vectoresCheque.aNros.size())) - 1);
  CodProv = codProveedor;
  CuentaInterna = Cuenta;
  bDeudaInterna = dInterna;
  bCasoEspecialOPInterno = bCasoEspecialOP;
  bClaveChequeAutoValidada = false;
  maestro_ = frmMaestro;

  controlador_ = std::make_unique<ClaseForm>();
  controladorAux_ = std::make_unique<ClaseForm>();
  cl = controlador_.get();
  clAux = controladorAux_.get();
  cl->pfbCargandoForm = true;
  for (ClaseForm* c : {cl, clAux}) {
    c->setForm(this);
    c->FormDetalle = this;
    c->FormMaestro = frmMaestro;
    c->pfbRefrescarDatosABM = false;
    c->Version = 2;
  }
  // Leaving the last editable control asks 339 (adding) or 340 (modifying).
  cl->SetCodigoErrorAlCancelar(false);
  cl->pfTipoBlanqueoControl = 0;
  cl->pfsNomFisicoTabla = CalificarConOwner(QStringLiteral("Comprobantes"));
  clAux->pfsNomFisicoTabla = CalificarConOwner(QStringLiteral("Tmp_Qmb_Comprobantes"));
  cl->pfsNomLogicoTabla = QStringLiteral("Comprobantes");

  CargarCombosComprobante();
  SetVariablesABMLocal();
  const QString query = QStringLiteral(" SELECT ") + kCamposSelect + QStringLiteral(" FROM ") + cl->pfsNomFisicoTabla +
                        QStringLiteral(" WHERE Ejercicio=") + QString::number(iEjercicio) +
                        QStringLiteral(" AND nro_cance =") + QString::number(lCancelacion) +
                        QStringLiteral(" AND Nro_Orden=") + QString::number(lOrden);
  for (ClaseForm* c : {cl, clAux}) {
    c->pfsCamposSELECT = kCamposSelect;
    c->pfsQuery = query;
    auto rs = std::make_shared<plataforma::Recordset>();
    FyG_Nalvo::CargarRecordset(*rs, query);
    c->setPfrecPrincipal(rs);
  }
  CargarControlesLocal();

  ArmadoVentana::AbrirItem(*this, bEditable, RecDatos);

  const plataforma::Recordset* rs = cl->pfrecPrincipal();
  const bool hayFila = rs && rs->abierto() && rs->RecordCount() > 0;
  if (hayFila) cargarTiposOrigenFila();
  cl->VisualizarDatosViaControles();
  MostrarCuentaBeneficiario();
  if (nroDocumento > 0) Mtb[15]->setText(QString::number(nroDocumento));
  bDocuNroRecibido = !Mtb[15]->Text().trimmed().isEmpty();
  if (bDocuNroRecibido) iDocuNro = Func_NalvoGeneral::NvlNumero(Mtb[15]->Text(), QStringLiteral("0")).toLongLong();
  dImporteOriginal = Nbx17->Value();
  Mtb[2]->setText(QString::number(lOrden));

  Func_NalvoGeneral::CentrarForm(*this);
  activacionPendiente_ = true;
  mostrando_ = true;
  plataforma::interaccion().ejecutarModal(*this);
  mostrando_ = false;
  activacionPendiente_ = false;

  cl->setPfrecPrincipal(nullptr);
  clAux->setPfrecPrincipal(nullptr);
  cl = nullptr;
  clAux = nullptr;
  Func_NalvoGeneral::LiberarClaseForm(controlador_);
  Func_NalvoGeneral::LiberarClaseForm(controladorAux_);
}

void frmComprOrdenPagoItems::SetVariablesABMLocal() {
  cl->pfbHayGrilla = false;
  cl->Version = 2;
  for (ClaseForm* c : {cl, clAux}) {
    c->pfiCantCamposTabla = 20;
    c->ReDimArray(kArrayCampos, 20, false);
    for (int i = 0; i < 20; ++i) c->SetItemArray(kArrayCampos, i, QString::fromLatin1(kColumnas[i].nombre));
  }
  TextfieldsDesc8->setEnabled(false);
}

controles::ControlEdicion* frmComprOrdenPagoItems::ControlDeIndice(int indice) {
  if (Mtb[size_t(indice)]) return Mtb[size_t(indice)];
  if (indice < 11 && Ctb[size_t(indice)]) return Ctb[size_t(indice)];
  if (indice < 17 && Dtb[size_t(indice)]) return Dtb[size_t(indice)];
  if (indice == 17) return Nbx17;
  return adaptadores_[size_t(indice)].get();
}

void frmComprOrdenPagoItems::CargarControlesLocal() {
  for (ClaseForm* c : {cl, clAux}) {
    for (int pos = 0; pos < 20; ++pos) {
      const int indice = kIndiceControl[pos];
      controles::ControlEdicion* control = ControlDeIndice(indice);
      c->AgregaControl(*control, kColumnas[pos].clase, pos, c == cl ? kColumnas[pos].clave : kColumnas[pos].claveAux,
                       -1, indice);
    }
  }
  ClaseControles& r = *cl->Controles;
  r.SetItemArrayValidacion(*adaptadores_[12], kAutomaticaYVentana);
  r.SetItemArrayValidacion(*Dtb[16], kVentanaYAutomatica);
  r.SetItemArrayValidacion(*Mtb[5], kAutomaticaYVentana);
  r.SetItemArrayValidacion(*Nbx17, kAutomaticaYVentana);
  // The beneficiary may be left out only when the supplier is not internal.
  r.SetItemArray(5, *Mtb[5], !ProveedorInternoMaestro());
  for (int i : {6, 7, 15}) r.SetItemArray(5, *Mtb[size_t(i)], true);
  for (ClaseForm* c : {cl, clAux}) c->GetCamposINSERT();
  Mtb[8]->setKeysValidos(QStringLiteral("0123456789"));
  if (EstadoABMOriginal == 1) Mtb[5]->raise();
  TextfieldsDesc5->setEnabled(false);
}

void frmComprOrdenPagoItems::PosCargarFormLocal() { CargarCombosComprobante(); }

std::optional<QString> frmComprOrdenPagoItems::ClavePrimariaRegistroLocal() {
  return QStringLiteral("Ejercicio = ") + QString::number(EjercicioActual) + QStringLiteral(" AND Nro_Orden = ") +
         plataforma::literalNumeroTexto(Mtb[2]->Text());
}

void frmComprOrdenPagoItems::CargarCombosComprobante() {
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
    if (bDeudaInterna) {
      controles::agregarItemCombo(*Cbo[12], QStringLiteral("Cheque Manual"), QStringLiteral("CM"));
      controles::agregarItemCombo(*Cbo[12], QStringLiteral("Cheque Automático"), QStringLiteral("CA"));
    } else {
      CargarComboDesdeTablaOQuery(*Cbo[12], QString(), false,
                                  QStringLiteral("SELECT TDO.codigo,ATR.descripcion  FROM ") +
                                      CalificarConOwner(QStringLiteral("tipo_de_origenes")) + QStringLiteral(" TDO,") +
                                      CalificarConOwner(QStringLiteral("asien_tipo_ref")) +
                                      QStringLiteral(" ATR WHERE egreso='S' AND TDO.codigo=ATR.codigo"));
    }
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
    Cbo[4]->clear();
    for (const Glob_QMB::TipoBeneficiario& t : Glob_QMB::TiposBeneficiario(false))
      controles::agregarItemCombo(*Cbo[4], t.texto, t.codigo);
    Cbo[4]->setCurrentIndex(-1);
  }
}

long long frmComprOrdenPagoItems::ObtenerNroOrdenComprobante() {
  return Func_NalvoGeneral::ObtenerValorSQL(QStringLiteral("SELECT nextval(") +
                                            plataforma::literalTextoSiempre(
                                                CalificarConOwner(QStringLiteral("nroorden_comprobantes"))) +
                                            QStringLiteral(")"))
      .entero();
}

void frmComprOrdenPagoItems::cargarTiposOrigenFila() {
  const plataforma::Recordset* rs = cl->pfrecPrincipal();
  const plataforma::Valor cuenta = rs->campo(QStringLiteral("cuenta"));
  bool error = false;
  QSignalBlocker silencio(Cbo[12]);
  Glob_QMB::CargarTiposOrigen(*Cbo[12], cuenta.esNulo() ? QString() : cuenta.texto(), *Mtb[13], false, true,
                              sTipoCance == QLatin1String("R"), error, false);
}

// ---------------------------------------------------------------------------
// Activation

void frmComprOrdenPagoItems::showEvent(QShowEvent* evento) {
  VentanaABM::showEvent(evento);
  Form_Activate();
}

bool frmComprOrdenPagoItems::event(QEvent* evento) {
  const bool r = VentanaABM::event(evento);
  if (evento->type() == QEvent::WindowActivate && !activacionPendiente_) Form_Activate();
  return r;
}

void frmComprOrdenPagoItems::Form_Activate() {
  if (!cl) return;
  const bool primera = activacionPendiente_;
  activacionPendiente_ = false;
  if (!isVisible() || !bEditable || !cl->pfbCargandoForm || !primera) {
    if (isVisible()) setWindowTitle(QStringLiteral("Detalle de ") + cl->pfsNomLogicoTabla);
    if (!primera || !cl->pfbCargandoForm) return;
  } else if (EstadoABMOriginal == 2) {
    if (!cl->SetEstadoABM(kModificando, true, true)) {
      hide();
      return;
    }
    cl->RegistrarAuditoriaDetallada();
    const std::optional<QDate> pago = Dtb[16]->Value();
    if (!pago || !Func_NalvoCalend::FechaHabilitadaCalendario(*pago, EjercicioActual, false, true)) {
      QDate hoy = Func_NalvoGeneral::FechaServidor(false).date();
      const int anio = int(Func_NalvoGeneral::NvlNumero(Mtb[0]->Text(), QString::number(EjercicioActual)).toLongLong());
      // A failed check ends the loading: the next activation does not ask
      // again, the user cancels or saves what is shown.
      if (!Func_NalvoCalend::FechaValidaParaTarea(hoy, anio, QStringLiteral("CANCE_OOPP"), true)) {
        cl->pfbCargandoForm = false;
        return;
      }
      Dtb[16]->setValue(hoy);
    }
    if (Mtb[8]->Text().isEmpty() && !CuentaInterna.isNull() && !CuentaInterna.toString().isEmpty()) {
      Mtb[8]->setText(CuentaInterna.toString());
      EnterEnCuenta();
    }
    const QString tipo = CodigoCombo(4);
    if (tipo == QLatin1String("R") || tipo == QLatin1String("E") || tipo == QLatin1String("D"))
      Func_NalvoGeneral::HabilitarControl(*Mtb[5], false);
  } else if (EstadoABMOriginal == 1) {
    if (!cl->SetEstadoABM(kAgregando, true, true)) {
      hide();
      return;
    }
    CompletarDatosCancelacion();
    InicializarNuevoComprobante();
  }
  if (!cl->pfbCargandoForm) return;
  const QString codigo = CodigoCombo(12);
  bNroChequePropuesto = Glob_QMB::EsCheque(codigo);
  Func_NalvoGeneral::HabilitarControl(*Mtb[13], bEditable && bNroChequePropuesto);
  Func_NalvoGeneral::HabilitarControl(*adaptadores_[12], false);
  cl->pfbCargandoForm = false;
  if (EstadoABMOriginal == 1) CargarCuentaPagadora();
}

void frmComprOrdenPagoItems::CompletarDatosCancelacion() {
  const QString numero = Mtb[13]->Text();
  CargarCuentaPagadora();
  Mtb[13]->setText(numero);
  Mtb[0]->setText(QString::number(iEjercicio));
  Mtb[1]->setText(QString::number(lCancelacion));
  Dtb[16]->setValue(Func_NalvoGeneral::FechaServidor(false).date());
  if (!Mtb[5]->isEnabled() && Mtb[8]->isEnabled()) Func_NalvoGeneral::DarFoco(Mtb[8]);
}

void frmComprOrdenPagoItems::InicializarNuevoComprobante() {
  Mtb[0]->setText(QString::number(iEjercicio));
  QDate hoy = Func_NalvoGeneral::FechaServidor(false).date();
  if (!Func_NalvoCalend::FechaValidaParaTarea(hoy, int(Mtb[0]->Text().toLongLong()), QStringLiteral("CANCE_OOPP"), true))
    return;
  TextfieldsDesc8->setText(QString());
  Cbo[4]->setCurrentIndex(controles::indiceComboPorCodigo(*Cbo[4], QStringLiteral("C")));
  Mtb[2]->setText(QString::number(ObtenerNroOrdenComprobante()));
  Mtb[19]->setText(QStringLiteral("1"));
  Dtb[3]->setValue(hoy);
  Dtb[16]->setValue(hoy);
  if (bDocuNroRecibido) {
    Mtb[15]->setText(QString::number(iDocuNro));
    Cbo[14]->setCurrentIndex(0);
  }
  Func_NalvoGeneral::DarFoco(Mtb[5]);
  if (!CuentaInterna.isNull() && !CuentaInterna.toString().isEmpty()) {
    Mtb[8]->setText(CuentaInterna.toString());
    EnterEnCuenta();
  }
}

// ---------------------------------------------------------------------------
// Closing

std::optional<bool> frmComprOrdenPagoItems::CancelarDatosABMLocal(bool MostrarCartel) {
  if (cl && !Func_NalvoABM::CancelarDatosABM(*cl, MostrarCartel, false)) return false;
  hide();
  return true;
}

void frmComprOrdenPagoItems::closeEvent(QCloseEvent* evento) {
  // While editing the close box is refused: Cancel or save end the edit.
  if (isVisible() && !boton(BotonEstandar::CmdCerrar)->isEnabled()) {
    evento->ignore();
    return;
  }
  QDialog::closeEvent(evento);
}

bool frmComprOrdenPagoItems::eventFilter(QObject* objeto, QEvent* evento) {
  if (cl && evento->type() == QEvent::FocusIn) {
    for (int i = 0; i < 20; ++i) {
      if (objeto != Mtb[size_t(i)]) continue;
      // While the paying account loads, the focus waits on the beneficiary.
      if (bCargandoCuenta && i != 5) {
        Func_NalvoGeneral::DarFoco(Mtb[5]);
        return VentanaABM::eventFilter(objeto, evento);
      }
      cl->SetControlEditableActual(*Mtb[size_t(i)]);
      if (i == 5 || i == 8) cl->pfControlConsultar = Mtb[size_t(i)];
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
    const bool esCombo = objeto == Cbo[4] || objeto == Cbo[12] || objeto == Cbo[14] || objeto == Dtb[3] ||
                         objeto == Dtb[16] || objeto == Nbx17 || objeto == Ctb[9] || objeto == Ctb[10];
    if (enter && esCombo) {
      cl->ProximoControlEditable(true, false);
      return true;
    }
  }
  return VentanaABM::eventFilter(objeto, evento);
}
