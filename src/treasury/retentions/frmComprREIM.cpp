/*
 * Edits one voucher of a REIM line in a modal window, or prepares its replacement when built in
 * annulment mode. ProcesaItem stores the line, creates the controller, loads the row and blocks
 * until the window is hidden; Form_Activate finishes the setup on the first activation. The
 * account drives the rest: a valid one fills the bank data and the list of origin kinds, and the
 * chosen kind in turn suggests the number. The flag cargando_ and the pointer cl tell the handlers
 * whether a change comes from loading or from the clerk.
 */
#include "treasury/retentions/frmComprREIM.h"

#include "controls/AdaptadorComboBox.h"
#include "controls/ComboTextBox.h"
#include "controls/DateTimeBox.h"
#include "controls/ItemCombo.h"
#include "controls/MyTextBox.h"
#include "controls/numberBox.h"
#include "forms/ArmadoVentana.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoCombos.h"
#include "forms/Func_NalvoGeneral.h"
#include "lookups/Func_NalvoCalend.h"
#include "lookups/Func_NalvoInvocaciones.h"
#include "lookups/frmCtasContables.h"
#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/Func_NalvoSQL.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "treasury/common/CodigosTesoreria.h"
#include "treasury/common/ParametrosTesoreria.h"
#include "treasury/common/ReglasComprobante.h"
#include "treasury/common/ValidacionCuentas.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

using controles::ComboTextBox;
using controles::DateTimeBox;
using controles::MyTextBox;
using controles::numberBox;
using Func_NalvoGeneral::NvlNumero;
using Func_NalvoOwner::CalificarConOwner;

namespace {

constexpr int kComprobanteDebeIngresar = 169;
constexpr int kBeneficiarioNoEncontrado = 408;
// Positions of the fifteen columns of COMPROBANTES_REIM in the controller.
const char* const kCampos[15] = {"Ejercicio", "docu_tipo", "docu_nro", "cod_ret", "fecha_de_registro",
                                 "cod_ben",   "cuenta",    "banco",    "sucursal", "cuenta_ban",
                                 "origen_tipo", "origen_nro", "fecha",  "estado",   "orden"};

// Matches by prefix, so currency variants such as CAP or CML count as cheques along with plain CA
// and CM.
bool esCheque(const QString& codigo) { return codigo.startsWith(QLatin1String("CA")) || codigo.startsWith(QLatin1String("CM")); }

}  // namespace

frmComprREIM::frmComprREIM(QWidget* padre, bool anulacion) : VentanaItemModal(padre), anulacion_(anulacion) {
  setObjectName(anulacion ? QStringLiteral("frmAnulComprREIM") : QStringLiteral("frmComprREIM"));
  RecDatos = new QGroupBox(this);
  RecDatos->setObjectName(QStringLiteral("RecDatos"));
  auto* g = new QGridLayout(RecDatos);
  // The index of each box is the position of its column in kCampos: Mtb[6] holds cuenta, Ctb[7]
  // banco, Dtb[12] fecha. CargarControlesLocal and DatoValidoLocal rely on the same numbers, so a
  // column that moves must move in all of these places. Nbx15 lies past the last position because
  // the amount is not one of the fifteen columns.
  for (int i : {0, 1, 2, 3, 5, 6, 9, 11, 13, 14}) {
    Mtb[size_t(i)] = new MyTextBox(RecDatos);
    Mtb[size_t(i)]->setObjectName(QStringLiteral("Mtb%1").arg(i));
  }
  for (int i : {4, 12}) {
    Dtb[size_t(i)] = new DateTimeBox(RecDatos);
    Dtb[size_t(i)]->setObjectName(QStringLiteral("Dtb%1").arg(i));
  }
  for (int i : {7, 8}) {
    Ctb[size_t(i)] = new ComboTextBox(RecDatos);
    Ctb[size_t(i)]->setObjectName(QStringLiteral("Ctb%1").arg(i));
  }
  Cbo10 = new QComboBox(RecDatos);
  Cbo10->setObjectName(QStringLiteral("Cbo10"));
  // The adapter lets the plain combo be registered in the controller next to the edit boxes, in
  // the same table of controls.
  adaptador10_ = std::make_unique<controles::AdaptadorComboBox>(Cbo10);
  Nbx15 = new numberBox(RecDatos);
  Nbx15->setObjectName(QStringLiteral("Nbx15"));
  Nbx15->setDecimales(2);
  TextfieldsDesc5 = new MyTextBox(RecDatos);
  TextfieldsDesc5->setObjectName(QStringLiteral("TextfieldsDesc5"));
  TextfieldsDesc6 = new MyTextBox(RecDatos);
  TextfieldsDesc6->setObjectName(QStringLiteral("TextfieldsDesc6"));

  using ArmadoVentana::EtiquetarControl;
  EtiquetarControl(g, 4, QStringLiteral("Fecha de registro:"), Dtb[4], 0, 0);
  auto* beneficiario = new QGroupBox(QStringLiteral("Beneficiario"), RecDatos);
  auto* gb = new QGridLayout(beneficiario);
  EtiquetarControl(gb, 5, QStringLiteral("Número:"), Mtb[5], 0, 0);
  gb->addWidget(TextfieldsDesc5, 0, 2, 1, 3);
  // The numbers are as wide as their digits; the names and the origin's
  // kind take the rest.
  const int cifra = fontMetrics().horizontalAdvance(QLatin1Char('0'));
  Mtb[5]->setMaximumWidth(cifra * 10 + 16);
  gb->setColumnStretch(2, 1);
  g->addWidget(beneficiario, 1, 0, 1, 4);
  EtiquetarControl(g, 6, QStringLiteral("Cuenta:"), Mtb[6], 2, 0);
  g->addWidget(TextfieldsDesc6, 2, 2, 1, 2);
  EtiquetarControl(g, 7, QStringLiteral("Banco:"), Ctb[7], 3, 0);
  EtiquetarControl(g, 8, QStringLiteral("Sucursal:"), Ctb[8], 3, 2);
  EtiquetarControl(g, 9, QStringLiteral("Cuenta Bancaria:"), Mtb[9], 4, 0);
  auto* origen = new QGroupBox(QStringLiteral("Origen"), RecDatos);
  auto* go = new QGridLayout(origen);
  EtiquetarControl(go, 10, QStringLiteral("Tipo:"), Cbo10, 0, 0);
  EtiquetarControl(go, 11, QStringLiteral("Número:"), Mtb[11], 0, 2);
  Mtb[11]->setMaximumWidth(cifra * 14 + 16);
  Cbo10->setMinimumContentsLength(28);
  Cbo10->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  go->setColumnStretch(1, 1);
  g->addWidget(origen, 5, 0, 1, 4);
  EtiquetarControl(g, 12, QStringLiteral("Fecha:"), Dtb[12], 6, 0);
  EtiquetarControl(g, 15, QStringLiteral("Importe:"), Nbx15, 6, 2);
  // The line's key, the state and the orden travel in boxes the clerk
  // never sees.
  for (int i : {0, 1, 2, 3, 13, 14}) Mtb[size_t(i)]->setVisible(false);

  auto* botones = ArmadoVentana::BotonesDeItem(*this);
  ArmadoVentana::ArmarItem(*this, RecDatos, botones, [this] { CmdConsultar_Click(); }, true);

  for (int i : {0, 1, 2, 3, 5, 6, 9, 11, 13, 14}) {
    MyTextBox* c = Mtb[size_t(i)];
    connect(c, &MyTextBox::Change, this, [this, i] {
      Glob_QMB::ControlDeTimerDelMaestro(maestro_);
      // The name follows the number on every change, whoever makes it. The bank data are cleared
      // only when the clerk changes the account: while a row is loading, cargando_ keeps the
      // values just read from being wiped.
      if (i == 5) NombreBeneficiario();
      if (i == 6 && !cargando_ && cl && cl->IsEditando()) LimpiarDatosCuenta();
    });
    connect(c, &MyTextBox::KeyPress, this, [this, i, c](int& tecla) {
      // 13 is the Enter key. In the account box it is swallowed and handled by EnterEnCuenta,
      // which decides itself whether the focus moves on; in the other boxes Enter simply goes to
      // the next control.
      if (tecla != 13) return;
      if (i == 6) {
        tecla = 0;
        EnterEnCuenta();
        return;
      }
      ArmadoVentana::EnterAlSiguiente(*this, *c, tecla);
    });
  }
  connect(Nbx15, &numberBox::Change, this, [this] { Glob_QMB::ControlDeTimerDelMaestro(maestro_); });
  // Qt emits activated only when the user picks an item, not when code sets the index. For that
  // reason the methods that select a kind themselves call Cbo10_Click directly.
  connect(Cbo10, qOverload<int>(&QComboBox::activated), this, [this](int) { Cbo10_Click(); });
  for (QWidget* w : {static_cast<QWidget*>(Mtb[5]), static_cast<QWidget*>(Mtb[6])}) ConectarControlAConsultar(w);
  resize(620, 420);
}

frmComprREIM::~frmComprREIM() = default;

QString frmComprREIM::CodigoOrigen() const {
  return Cbo10->currentIndex() < 0 ? QString() : controles::codigoItemCombo(*Cbo10, Cbo10->currentIndex());
}

QString frmComprREIM::sql(const QString& tabla) const { return CalificarConOwner(tabla); }

// ---------------------------------------------------------------------------
// Opening

void frmComprREIM::ProcesaItemPorNombre(const QVariantList& a) {
  // The arguments go by position: the state, eight values of the line, its orden at 9, the
  // editable flag at 10 and the cheque vectors at 11 to 13. A shorter list opens nothing, and the
  // master at 14 may be left out.
  if (a.size() < 14) return;
  EstadoABMOriginal = a[0].toInt();
  Linea l;
  l.ejercicio = a[1].toInt();
  l.docuTipo = a[2].toString();
  l.docuNro = a[3].toLongLong();
  l.codRet = a[4].toLongLong();
  l.origenTipo = a[5].toString();
  l.origenNro = a[6].toLongLong();
  // The amount arrives as text. One that cannot be parsed becomes a default Decimal and does not
  // stop the window from opening.
  l.importe = plataforma::Decimal::desdeTexto(a[7].toString()).value_or(plataforma::Decimal());
  l.cuenta = a[8].toString();
  l.orden = a[9].toString();
  Glob_QMB::VectoresCheque v;
  v.aCuentas = a[11].toStringList();
  v.aNros = a[12].toStringList();
  v.iCant = a[13].toInt();
  ProcesaItem(l, a[10].toBool(), v, a.size() > 14 ? a[14].value<QObject*>() : nullptr);
}

QString frmComprREIM::condicionComprobante(const QString& cuenta) const {
  // All eight key columns are needed to single out one voucher, since a line may hold an annulled
  // voucher beside its replacement. The account comes as a parameter and the other seven values
  // from linea_, which must therefore be set first.
  return QStringLiteral(" WHERE Ejercicio=%1 AND docu_tipo =%2 AND docu_nro=%3 AND cod_ret=%4 AND cuenta=%5"
                        " AND origen_tipo=%6 AND origen_nro=%7  AND orden=%8")
      .arg(QString::number(linea_.ejercicio), plataforma::literalTextoSiempre(linea_.docuTipo),
           QString::number(linea_.docuNro), QString::number(linea_.codRet), plataforma::literalTextoSiempre(cuenta),
           plataforma::literalTextoSiempre(linea_.origenTipo), QString::number(linea_.origenNro),
           plataforma::literalNumeroTexto(linea_.orden));
}

void frmComprREIM::ProcesaItem(const Linea& linea, bool editable, const Glob_QMB::VectoresCheque& vectores,
                               QObject* maestro) {
  // The line, the mode and the flags are set before anything else, as the query, the controls and
  // the defaults below read them. Clearing defaultsAplicados_ lets the same window object prepare
  // a new replacement each time it is opened.
  linea_ = linea;
  editable_ = editable;
  vectores_ = vectores;
  maestro_ = maestro;
  CuentaSeleccionada.clear();
  OrigenTipoSeleccionado.clear();
  defaultsAplicados_ = false;

  controlador_ = std::make_unique<ClaseForm>();
  cl = controlador_.get();
  cl->pfbCargandoForm = true;
  // Stays on until Form_Activate ends, so that putting the account in its box below does not count
  // as typing and clear the bank data.
  cargando_ = true;
  cl->setForm(this);
  cl->FormDetalle = this;
  cl->FormMaestro = qobject_cast<VentanaABM*>(maestro);
  cl->SetCodigoErrorAlCancelar(false);
  cl->pfbRefrescarDatosABM = false;
  cl->pfTipoBlanqueoControl = 0;
  cl->Version = 2;
  cl->pfsNomFisicoTabla = sql(QStringLiteral("Comprobantes_REIM"));
  cl->pfsNomLogicoTabla = QStringLiteral("Comprobantes del REIM");
  using Func_NalvoGeneral::CargarComboDesdeTablaOQuery;
  CargarComboDesdeTablaOQuery(*Ctb[7], QString(), false,
                              QStringLiteral("SELECT * FROM ") + sql(QStringLiteral("ENT_BANCARIAS")) +
                                  QStringLiteral(" ORDER BY Descripcion"));
  CargarComboDesdeTablaOQuery(*Ctb[8], QString(), false,
                              QStringLiteral("SELECT num_sucursal, nom_sucursal as descripcion FROM ") +
                                  sql(QStringLiteral("SUC_BANCARIAS")));
  SetVariablesABMLocal();
  // The columns follow the order of kCampos. The amount is added as a literal taken from the line,
  // so the row shows what the caller passed and not a value read from the table.
  cl->pfsCamposSELECT = QStringLiteral(" Ejercicio,docu_tipo,docu_nro,cod_ret,  fecha_de_registro,Cod_Ben,Cuenta,Banco,"
                                       "Sucursal,Cuenta_Ban,Origen_Tipo, Origen_Nro,fecha,estado,orden,") +
                        plataforma::literalNumero(linea_.importe) + QStringLiteral(" AS importe");
  cl->pfsQuery = QStringLiteral(" SELECT ") + cl->pfsCamposSELECT + QStringLiteral(" FROM ") + cl->pfsNomFisicoTabla +
                 condicionComprobante(linea_.cuenta);
  auto rs = std::make_shared<plataforma::Recordset>();
  FyG_Nalvo::CargarRecordset(*rs, cl->pfsQuery);
  cl->setPfrecPrincipal(rs);
  CargarControlesLocal();
  ArmadoVentana::AbrirItem(*this, editable_, RecDatos);
  if (anulacion_) boton(BotonEstandar::CmdCerrar)->setVisible(!editable_);

  const bool hayFila = rs->abierto() && rs->RecordCount() > 0;
  if (hayFila) {
    const plataforma::Valor cuenta = rs->campo(QStringLiteral("cuenta"));
    // The account goes into its box before the row is displayed because the list of kinds depends
    // on it. Without that list the combo would have no item to match the voucher's own kind.
    Mtb[6]->setText(cuenta.esNulo() ? QString() : cuenta.texto());
    CargarTiposOrigenCuenta(!anulacion_);
  }
  {
    const QSignalBlocker silencio(Cbo10);
    // Runs after the list has been loaded, because loading it with a selection may have suggested
    // a new number through Cbo10_Click; the voucher's stored values have to be the last ones
    // written.
    cl->VisualizarDatosViaControles();
  }
  if (anulacion_) {
    PrepararReemplazo();
  } else {
    // Remembers the kind, number and account as they were read. With cheque 1234 loaded, a clerk
    // who tries another kind and comes back gets 1234 again and not the next free number, and
    // ValidarComprobante can tell that nothing was changed.
    bModificaConOrigen = EstadoABMOriginal == kModificando && Cbo10->currentIndex() >= 0;
    if (bModificaConOrigen) {
      iIndiceOrigenCargado = Cbo10->currentIndex();
      lNroOrigenCargado = NvlNumero(Mtb[11]->Text(), QStringLiteral("0")).toLongLong();
      sCuentaCargada = Mtb[6]->Text();
    }
  }
  MostrarModal();
  // Execution gets here once the window is hidden. The recordset is detached and cl set to null
  // before the controller is released, so an activation or signal that arrives late finds no
  // controller and does nothing.
  cl->setPfrecPrincipal(nullptr);
  cl = nullptr;
  Func_NalvoGeneral::LiberarClaseForm(controlador_);
}

void frmComprREIM::SetVariablesABMLocal() {
  cl->pfbHayGrilla = false;
  cl->Version = 2;
  cl->pfiCantCamposTabla = 15;
  // The array gets its size before the names are put in, and 15 must equal both the length of
  // kCampos and the number of controls registered in CargarControlesLocal.
  cl->ReDimArray(kArrayCampos, 15, false);
  for (int i = 0; i < 15; ++i) cl->SetItemArray(kArrayCampos, i, QString::fromUtf8(kCampos[i]));
  TextfieldsDesc6->setEnabled(false);
}

void frmComprREIM::CargarControlesLocal() {
  // Edit classes: the key never shown, the bank data read-only, the rest
  // typed while adding or modifying; the annulment's orden is its own.
  struct Registro {
    controles::ControlEdicion* control;
    int clase;
    bool clave;
  };
  const Registro r[15] = {{Mtb[0], kInvisible, true},      {Mtb[1], kInvisible, true},
                          {Mtb[2], kInvisible, true},      {Mtb[3], kInvisible, true},
                          {Dtb[4], kSoloEscritura, false}, {Mtb[5], kAltaYModificacion, false},
                          {Mtb[6], kAltaYModificacion, true}, {Ctb[7], kSoloEscritura, false},
                          {Ctb[8], kSoloEscritura, false}, {Mtb[9], kSoloEscritura, false},
                          {adaptador10_.get(), kAltaYModificacion, true}, {Mtb[11], kSoloEscritura, true},
                          {Dtb[12], kAltaYModificacion, false}, {Mtb[13], kSoloEscritura, false},
                          {Mtb[14], anulacion_ ? kSoloEscritura : kAltaYModificacion, !anulacion_}};
  // The row number is passed as the column position, so the order of the table above is what ties
  // each control to its column.
  for (int i = 0; i < 15; ++i) cl->AgregaControl(*r[i].control, r[i].clase, i, r[i].clave);
  ClaseControles& reg = *cl->Controles;
  // Besides the automatic check, these two controls have a check of the window's own:
  // DatoValidoLocal answers for position 12, the date, and position 5, the beneficiary.
  reg.SetItemArrayValidacion(*Dtb[12], kAutomaticaYVentana);
  reg.SetItemArrayValidacion(*Mtb[5], kAutomaticaYVentana);
  // The beneficiary may be empty for the automatic check only when the
  // master says the supplier is not internal; BeneficiarioValido decides.
  reg.SetItemArray(5, *Mtb[5], anulacion_ && !Glob_QMB::MaestroConProveedorInterno(maestro_));
  cl->GetCamposINSERT();
  Mtb[6]->setKeysValidos(QStringLiteral("0123456789"));
  Mtb[5]->setKeysValidos(QStringLiteral("0123456789"));
  TextfieldsDesc5->setEnabled(false);
  TextfieldsDesc6->setEnabled(false);
  // The amount stays closed in annulment mode, where the replacement takes the line's amount
  // unchanged from PrepararReemplazo.
  Func_NalvoGeneral::HabilitarControl(*Nbx15, !anulacion_ && (EstadoABMOriginal == 1 || EstadoABMOriginal == 2));
}

// ---------------------------------------------------------------------------
// Activation

void frmComprREIM::Form_Activate() {
  activacionPendiente_ = false;
  // An activation that arrives once ProcesaItem has let go of the controller, or while the window
  // is hidden, must not touch either.
  if (!cl || !isVisible()) return;
  if (!cl->pfbCargandoForm) {
    // Later activations only title the window: the replacement's defaults
    // were applied once, when it opened (a message box closing is an
    // activation too, and must not bring the calendar's message back).
    setWindowTitle(QStringLiteral("Detalle de ") + cl->pfsNomLogicoTabla);
    if (anulacion_) setWindowTitle(QStringLiteral("Anulación de comprobante"));
    return;
  }
  if (editable_) {
    if (EstadoABMOriginal == kModificando) {
      cl->SetEstadoABM(kModificando, true, true);
      // The replacement needs a number of its own, so the kind already shown is treated as if it
      // had just been picked. With an account that is not valid this clears the kind and says so,
      // even though the window is still loading.
      if (anulacion_) Cbo10_Click();
      cl->RegistrarAuditoriaDetallada();
      MostrarDatosLinea();
    } else if (EstadoABMOriginal == kAgregando) {
      cl->SetEstadoABM(kAgregando, true, true);
      MostrarDatosLinea();
      if (!anulacion_) InicializarComprobanteNuevo();
    }
  } else {
    setWindowTitle(QStringLiteral("Detalle de ") + cl->pfsNomLogicoTabla);
  }
  // Reached by the read-only window too, which has not had the line's values written by the
  // branches above.
  MostrarDatosLinea();
  bEsCheque = esCheque(CodigoOrigen());
  // Only the CM kinds take a typed number. For the others it is the one loaded or suggested, and
  // the box stays closed.
  Func_NalvoGeneral::HabilitarControl(
      *Mtb[11], CodigoOrigen().startsWith(QLatin1String("CM")) && (anulacion_ || editable_));
  if (anulacion_) setWindowTitle(QStringLiteral("Anulación de comprobante"));
  // Loading ends here: from now on a change of account clears its bank data, and later activations
  // only set the title.
  cl->pfbCargandoForm = false;
  cargando_ = false;
}

void frmComprREIM::MostrarDatosLinea() {
  Mtb[0]->setText(QString::number(linea_.ejercicio));
  Mtb[1]->setText(linea_.docuTipo);
  Mtb[2]->setText(QString::number(linea_.docuNro));
  Mtb[3]->setText(QString::number(linea_.codRet));
  Nbx15->setValue(linea_.importe);
  // In annulment mode the orden was already written by PrepararReemplazo and is left alone here,
  // since this method runs more than once.
  if (!anulacion_) Mtb[14]->setText(linea_.orden);
  NombreBeneficiario();
  // When the beneficiary is closed, the account is the first box the clerk can fill, so the focus
  // goes there.
  if (!Mtb[5]->isEnabled() && Mtb[6]->isEnabled()) Func_NalvoGeneral::DarFoco(Mtb[6]);
}

void frmComprREIM::InicializarComprobanteNuevo() {
  Mtb[0]->setText(QString::number(linea_.ejercicio));
  QDate fecha = Func_NalvoGeneral::FechaServidor(false).date();
  // A date refused for the year and this task ends the method early: the state, account and dates
  // then get no defaults.
  if (!Func_NalvoCalend::FechaValidaParaTarea(fecha, linea_.ejercicio, QStringLiteral("CANCE_OOPP"), true)) return;
  TextfieldsDesc6->setText(QString());
  Func_NalvoGeneral::DarFoco(Mtb[5]);
  Mtb[13]->setText(QStringLiteral("N"));
  // The account is set as if by loading, so the Change handler does not clear anything. It must be
  // in the box before ChequearCuenta, which reads it from there to fill the bank data.
  cargando_ = true;
  Mtb[6]->setText(linea_.cuenta.trimmed());
  cargando_ = false;
  Dtb[4]->setValue(fecha);
  // Both dates start on the same day, which satisfies the rule in DatoValidoLocal that the
  // voucher's date may not be later than its registration.
  Dtb[12]->setValue(fecha);
  if (ChequearCuenta(false)) CargarTiposOrigenCuenta(true);
  else LimpiarDatosCuenta();
}

void frmComprREIM::PrepararReemplazo() {
  // The defaults of the replacement, applied once when the window opens.
  if (defaultsAplicados_) return;
  QDate fecha = Func_NalvoGeneral::FechaServidor(false).date();
  if (!Func_NalvoCalend::FechaValidaParaTarea(fecha, linea_.ejercicio, QStringLiteral("REG_DEVEN"), true)) return;
  // Set only after the date was accepted, so the flag means the defaults really are in the boxes.
  defaultsAplicados_ = true;
  Mtb[0]->setText(QString::number(linea_.ejercicio));
  Mtb[1]->setText(linea_.docuTipo);
  Mtb[2]->setText(QString::number(linea_.docuNro));
  Mtb[3]->setText(QString::number(linea_.codRet));
  Nbx15->setValue(linea_.importe);
  Mtb[14]->setText(linea_.orden);
  Mtb[13]->setText(QStringLiteral("N"));
  NombreBeneficiario();
  if (!Mtb[5]->isEnabled() && Mtb[6]->isEnabled()) Func_NalvoGeneral::DarFoco(Mtb[6]);
  // Only the registration date is renewed. The account, the kind and Dtb[12] keep what was loaded
  // from the annulled voucher until the clerk changes them.
  Dtb[4]->setValue(fecha);
}

// ---------------------------------------------------------------------------
// Account, origin type, beneficiary

bool frmComprREIM::ChequearCuenta(bool mostrarMensaje) {
  QString banco, sucursal, nroCuenta, deno;
  bool automatico = false;
  // On failure the method returns before writing to any box, so the data of the previous account
  // would stay on screen. Callers that refuse the account therefore clear them, with
  // LimpiarDatosCuenta or by hand as Cbo10_Click does.
  if (!Glob_QMB::ValidarCuenta(Mtb[6]->Text(), banco, sucursal, nroCuenta, deno, mostrarMensaje, false, false, 0,
                               QString(), automatico))
    return false;
  Ctb[7]->setValor(banco);
  Ctb[8]->setValor(sucursal);
  Mtb[9]->setText(nroCuenta);
  TextfieldsDesc6->setText(deno);
  return true;
}

void frmComprREIM::CargarTiposOrigenCuenta(bool seleccionar) {
  bool error = false;
  {
    const QSignalBlocker silencio(Cbo10);
    Glob_QMB::CargarTiposOrigen(*Cbo10, Mtb[6]->Text(), *Mtb[11], true, seleccionar, false, error, false);
  }
  // The list is filled with its signals blocked, then the selected kind is handled by one explicit
  // call, which looks for the number a single time.
  if (seleccionar && Cbo10->currentIndex() >= 0) Cbo10_Click();
}

void frmComprREIM::LimpiarDatosCuenta() {
  // Clears everything that depends on the account but not the account box itself, so the clerk can
  // go on typing. The kinds go too, as they belong to the account, and the number stays closed
  // until a kind is chosen again.
  Ctb[7]->setValor(QString());
  Ctb[8]->setValor(QString());
  Mtb[9]->setText(QString());
  TextfieldsDesc6->setText(QString());
  {
    const QSignalBlocker silencio(Cbo10);
    Cbo10->clear();
  }
  Mtb[11]->setText(QString());
  Func_NalvoGeneral::HabilitarControl(*Mtb[11], false);
}

void frmComprREIM::EnterEnCuenta() {
  // The account is checked without a message. A valid one loads its kinds and moves to the next
  // control; any other leaves the clerk in the account box with its dependent data cleared.
  if (ChequearCuenta(false)) {
    CargarTiposOrigenCuenta(true);
    if (cl) cl->ProximoControlEditable(true, false);
    return;
  }
  LimpiarDatosCuenta();
  Func_NalvoGeneral::DarFoco(Mtb[6]);
}

void frmComprREIM::NombreBeneficiario() {
  const QString codigo = Mtb[5]->Text().trimmed();
  // An empty code would leave the SQL condition without a value, so the name is simply cleared and
  // no query is run.
  if (codigo.isEmpty()) {
    TextfieldsDesc5->setText(QString());
    return;
  }
  TextfieldsDesc5->setText(
      Func_NalvoGeneral::ObtenerValorSQL(QStringLiteral("SELECT apynom FROM ") + sql(QStringLiteral("beneficiarios")) +
                                         QStringLiteral(" WHERE cod_ben=") + plataforma::literalNumeroTexto(codigo))
          .texto());
}

void frmComprREIM::Cbo10_Click() {
  if (eligiendo_) return;
  const QString codigo = CodigoOrigen();
  if (!ChequearCuenta(false)) {
    // The message appears only when a kind was actually selected. During the loading of an
    // ordinary voucher it is held back, while in annulment mode it is shown in any case.
    if (Cbo10->currentIndex() >= 0 && (anulacion_ || !cargando_))
      Func_NalvoErrores::MostrarMensaje(kComprobanteDebeIngresar, {QStringLiteral("una cuenta válida")});
    Cbo10->setCurrentIndex(-1);
    Ctb[7]->setValor(QString());
    Ctb[8]->setValor(QString());
    Mtb[9]->setText(QString());
    TextfieldsDesc6->setText(QString());
  } else if (esCheque(codigo)) {
    // Going back to the voucher's original account and kind restores its own number. Asking for
    // the next one would spend a new cheque number on a voucher that did not change.
    if (!anulacion_ && bModificaConOrigen && Mtb[6]->Text() == sCuentaCargada &&
        Cbo10->currentIndex() == iIndiceOrigenCargado) {
      Mtb[11]->setText(QString::number(lNroOrigenCargado));
    } else {
      const QString nro = Glob_QMB::ProximoNroCheque(codigo, Mtb[6]->Text(), vectores_, false);
      if (nro.isEmpty()) {
        // The account issues the other kind of cheque (its message shown):
        // the list moves once, to the other kind.
        bEsCheque = false;
        // While the list is being moved, any call back into this method returns at its first line,
        // so the move is not taken for a new choice.
        eligiendo_ = true;
        Cbo10->setCurrentIndex(codigo.startsWith(QLatin1String("CA")) ? 0 : 1);
        eligiendo_ = false;
        if (CodigoOrigen() != codigo) Cbo10_Click();
        return;
      }
      Mtb[11]->setText(nro);
    }
    bEsCheque = true;
  } else if (!codigo.isEmpty()) {
    // The call works on a copy, so codigo keeps the kind selected by the clerk.
    QString tipo = codigo;
    Mtb[11]->setText(Glob_QMB::SugerirNroOrigen(EjercicioActual, tipo));
    bEsCheque = false;
  } else {
    Mtb[11]->setText(QString());
  }
  // The box opens for a CM kind in an editable or annulling window, provided there is a number to
  // correct: CM with 1235 can be edited, CA with 1235 cannot, and -1 counts as no number and keeps
  // it closed.
  Func_NalvoGeneral::HabilitarControl(*Mtb[11], CodigoOrigen().startsWith(QLatin1String("CM")) &&
                                                    (anulacion_ || editable_) &&
                                                    NvlNumero(Mtb[11]->Text(), QStringLiteral("-1")) != QLatin1String("-1"));
}

bool frmComprREIM::BeneficiarioValido() {
  // An empty box is searched as -1, which keeps the SQL complete and sends the clerk to the same
  // refusal as an unknown code.
  const QString codigo = Mtb[5]->Text().trimmed().isEmpty() ? QStringLiteral("-1") : Mtb[5]->Text().trimmed();
  const long long n =
      Func_NalvoGeneral::ObtenerValorSQL(QStringLiteral("SELECT count(1) FROM %1 P,%2 B WHERE P.tipo_prov=3 "
                                                        " AND P.cod_prov=B.cod_prov AND B.cod_ben=%3")
                                             .arg(sql(QStringLiteral("proveedores")), sql(QStringLiteral("beneficiarios")),
                                                  plataforma::literalNumeroTexto(codigo)))
          .entero(0);
  // One match is enough: a supplier of type 3 tied to this beneficiary. A count that cannot be
  // read falls back to 0 and is refused.
  if (n != 0) return true;
  Func_NalvoErrores::MostrarMensaje(kBeneficiarioNoEncontrado,
                                    {QStringLiteral("El beneficiario ingresado"), QStringLiteral("los proveedores internos")});
  return false;
}

std::optional<bool> frmComprREIM::DatoValidoLocal(int Index) {
  if (Index == 12) {
    const std::optional<QDate> fecha = Dtb[12]->Value();
    // An empty date is refused before the calendar is asked, as the calendar check needs a real
    // day to judge.
    if (!fecha || !Func_NalvoCalend::FechaHabilitadaCalendario(*fecha, EjercicioActual, true, true)) return false;
    const std::optional<QDate> registro = Dtb[4]->Value();
    // The same day is accepted: with registration on 10 May, a voucher dated 10 May passes and one
    // dated 11 May is refused. Without a registration date there is nothing to compare, and the
    // date passes.
    if (registro && *fecha > *registro) {
      Func_NalvoErrores::MostrarMensaje(kComprobanteDebeIngresar, {QStringLiteral("una fecha no mayor que la fecha de registro")});
      Func_NalvoGeneral::DarFoco(Dtb[12]);
      return false;
    }
    return true;
  }
  if (Index == 5) return BeneficiarioValido();
  return true;
}

bool frmComprREIM::ValidarComprobante() {
  // A voucher kept as it was read (its kind, account and number) is not
  // a new choice of its kind; an annulment's replacement always is.
  const bool elMismo = !anulacion_ && bModificaConOrigen && Mtb[6]->Text() == sCuentaCargada &&
                       Cbo10->currentIndex() == iIndiceOrigenCargado &&
                       NvlNumero(Mtb[11]->Text(), QStringLiteral("0")).toLongLong() == lNroOrigenCargado;
  if (!Glob_QMB::OrigenQueSeTermina(CodigoOrigen(), elMismo, Cbo10)) return false;
  const QString regla = Glob_QMB::ReglaImporteComprobante(
      Nbx15->Value(), CodigoOrigen(), Glob_QMB::MonedaCuenta(Mtb[6]->Text()), true,
      {{{QStringLiteral("CAP"), QStringLiteral("CMP")}, QStringLiteral("9"), Glob_QMB::PermiteCentavosPatacones,
        QStringLiteral("Patacones")},
       {{QStringLiteral("CAL"), QStringLiteral("CML")}, QStringLiteral("10"), Glob_QMB::PermiteCentavosLecop,
        QStringLiteral("LECOP")},
       {{QStringLiteral("CAB"), QStringLiteral("CMB")}, QStringLiteral("11"), Glob_QMB::PermiteCentavosBocanoba,
        QStringLiteral("BOCANOBA")}},
      Glob_QMB::kOrigenEfectivo);
  // The rule comes back as text, empty when the amount suits the kind and the currency of the
  // account. The text completes message 169, so it has to read as the thing the clerk must enter.
  if (!regla.isEmpty()) {
    Func_NalvoErrores::MostrarMensaje(kComprobanteDebeIngresar, {regla});
    return false;
  }
  // An amount above the line's would pay more than was withheld.
  if (Nbx15->Value() > linea_.importe) {
    // An equal amount passes: for a line of 1500.00, 1500.00 is accepted and 1500.01 is refused.
    Func_NalvoErrores::MostrarMensaje(kComprobanteDebeIngresar, {QStringLiteral("un importe menor o igual al de la retención")});
    return false;
  }
  // The registered controls are checked last, so the clerk first hears about the kind and the
  // amount.
  return cl->ValidacionDeControles();
}

void frmComprREIM::CmdConsultar_Click() {
  if (!cl || !editable_) return;
  // The control noted by the controller comes first, and the window's own record is used when the
  // controller has none. Only the beneficiary and the account have a list to choose from.
  QWidget* control = cl->pfControlConsultar ? cl->pfControlConsultar.data() : ControlConsultar.data();
  if (control == Mtb[5]) {
    const int codigo = Func_NalvoInvocaciones::SeleccionarBeneficiarioPorProveedor(QStringLiteral("Proveedores Internos"));
    // 0 means the clerk left the list without choosing, and the box keeps its number.
    if (codigo == 0) return;
    Mtb[5]->setText(QString::number(codigo));
  } else if (control == Mtb[6]) {
    const QString elegida = Func_NalvoInvocaciones::SeleccionarCuentaBancariaEnArbol(
        new frmCtasContables(this), Mtb[6]->Text(), QString(), true, false, 0, QString());
    if (elegida.isEmpty()) return;
    // Only the first nine characters of the answer go into the box. Setting them fires Change,
    // which clears the old bank data while editing, so ChequearCuenta has to come afterwards to
    // fill in the new ones.
    Mtb[6]->setText(elegida.left(9));
    if (!ChequearCuenta(true)) {
      LimpiarDatosCuenta();
      Func_NalvoGeneral::DarFoco(Mtb[6]);
      return;
    }
    CargarTiposOrigenCuenta(true);
  } else {
    return;
  }
  // After a choice the focus moves on, except in annulment mode, where it stays where it is.
  if (!anulacion_) cl->ProximoControlEditable(false, false);
}

std::optional<bool> frmComprREIM::CancelarDatosABMLocal(bool MostrarCartel) {
  if (!cl) return false;
  // When the controller does not carry out the cancel, the window stays open with its data and the
  // caller gets false.
  if (!cl->AccionCancelarEdicion(MostrarCartel, false)) return false;
  // Hiding the window is what lets MostrarModal return in ProcesaItem, where the controller is
  // then released; nothing is freed here.
  hide();
  return true;
}
