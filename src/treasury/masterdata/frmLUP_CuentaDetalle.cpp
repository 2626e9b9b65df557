/*
 * Shows one bank account of a budget year in a modal window, for viewing, adding or changing it.
 * ProcesaItem drives a run: it builds a controller, reads the row, fills the controls, sets what
 * may be edited and then opens the window. Controls are found by column number, so the column
 * table, the query and the four control maps share one numbering. The reactions of the combos and
 * of the bank box keep dependent fields enabled or blank, both for user choices and for values set
 * from code. Saving validates first, then works under a savepoint so that a failed step undoes the
 * earlier ones. The controller exists only during a run, which is why handlers test it before use.
 */
#include "treasury/masterdata/frmLUP_CuentaDetalle.h"

#include "controls/AdaptadorComboBox.h"
#include "controls/ComboTextBox.h"
#include "controls/ItemCombo.h"
#include "controls/MyTextBox.h"
#include "forms/ArmadoVentana.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoABM.h"
#include "forms/Func_NalvoCombos.h"
#include "forms/Func_NalvoGeneral.h"
#include "lookups/Func_NalvoInvocaciones.h"
#include "platform/Interaccion.h"
#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "treasury/common/ArbolPlanCuentas.h"
#include "treasury/common/Bloqueos.h"
#include "treasury/common/ValidacionCuentas.h"
#include "treasury/masterdata/ReglasPlanCuentas.h"
#include "treasury/masterdata/frmLUP_Cuentas.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTreeWidget>

using controles::ComboTextBox;
using controles::MyTextBox;

namespace {

// Numbers passed to MostrarMensaje. 169 and 190 are shown with a parameter naming the field at
// fault, 176 without one.
constexpr int kDetalleDebeIngresar = 169;
constexpr int kDetalleFaltaDenominacion = 176;
constexpr int kDetalleNoExiste = 190;
// Grabar sets the savepoint and RollbackASavepoint returns to it, so both must use this one name.
constexpr const char* kSavepointCuentas = "cuentas";

QString TablaDetalle(const char* nombre) { return Func_NalvoOwner::CalificarConOwner(QString::fromLatin1(nombre)); }

// A key box whose code names a row of its list.
bool CodigoDeLista(const ComboTextBox& c) { return !c.Text().trimmed().isEmpty() && !c.TextCombo().isEmpty(); }

// The twenty columns in window order, with their edit class.
struct ColumnaCuenta {
  const char* nombre;
  int clase;
};
// The position in this table is the index of the control that edits the column: 3 is CTA_FISICA
// and Cbo(3), 14 is NRO_COMPROB and Mtb(14). The SELECT in ProcesaItem follows the same order, and
// CmdGrabar_Click reads column 14 by number, so a column moved here has to move there and in the
// constructor too.
constexpr ColumnaCuenta kColumnasCuenta[20] = {
    {"EJERCICIO", kNoEditable},         {"CUENTA", kNoEditable},           {"DENOMINACION", kAltaYModificacion},
    {"CTA_FISICA", kSoloAlta},          {"MONEDA", kAltaYModificacion},    {"COD_BANCO", kAltaYModificacion},
    {"NUM_SUCURSAL", kAltaYModificacion}, {"NRO_CUENTA", kAltaYModificacion}, {"TIPO_CUENTA", kAltaYModificacion},
    {"CBU", kAltaYModificacion},        {"CBU_B1_DV", kAltaYModificacion}, {"CBU_B2", kAltaYModificacion},
    {"CBU_B2_DV", kAltaYModificacion},  {"DENO_CUENTA", kAltaYModificacion}, {"NRO_COMPROB", kAltaYModificacion},
    {"AUTOMATICO", kAltaYModificacion}, {"CTA_BANCO", kSoloEscritura},     {"CTA_PADRE", kInvisible},
    {"TOTALIZADORA", kInvisible},       {"CONFIG_CHEQUE", kSoloEscritura},
};

}  // namespace

// Builds the controls once; data comes later, through ProcesaItem. Every index from 0 to 19 is
// created in exactly one map: plain boxes in mtb_, the bank key in mtbCBU_, key boxes with a list
// in ctb_, and combos in cbo_.
frmLUP_CuentaDetalle::frmLUP_CuentaDetalle(frmLUP_Cuentas* maestro) : VentanaABM(maestro), maestro_(maestro) {
  setObjectName(QStringLiteral("frmLUP_CuentaDetalle"));
  setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);

  QHBoxLayout* Picture1 = ArmadoVentana::BotonesDeItem(*this);

  auto* RecDatos = new QGroupBox(this);
  RecDatos->setObjectName(QStringLiteral("RecDatos"));
  auto* grilla = new QGridLayout(RecDatos);
  int fila = 0;
  // Captures the row counter by reference, so a label and its control land on whatever row is
  // current at the call. The counter has to be advanced by hand between rows.
  auto etiqueta = [&](const QString& texto, QWidget* control, int columna = 0, int ancho = 1) {
    ArmadoVentana::EtiquetarControl(grilla, QString(), texto, control, fila, columna, ancho);
  };
  auto caja = [&](QMap<int, MyTextBox*>& mapa, const char* nombre, int i) {
    return ArmadoVentana::CrearControl(mapa, i, QString::fromLatin1(nombre) + QString::number(i), RecDatos);
  };
  auto clave = [&](int i) { return ArmadoVentana::CrearControl(ctb_, i, QStringLiteral("Ctb%1").arg(i), RecDatos); };
  auto lista = [&](int i) {
    QComboBox* c = ArmadoVentana::CrearControl(cbo_, i, QStringLiteral("Cbo%1").arg(i), RecDatos);
    // The adapter lets a plain combo be handled as a ControlEdicion, which AgregaControl and
    // HabilitarControl work with. This window owns it and deletes it in the destructor.
    adaptadores_[i] = new controles::AdaptadorComboBox(c);
    return c;
  };
  // Year and code, name, then the bank data.
  etiqueta(QStringLiteral("Ejercicio:"), caja(mtb_, "Mtb", 0));
  etiqueta(QStringLiteral("Cuenta:"), caja(mtb_, "Mtb", 1), 2);
  ++fila;
  etiqueta(QStringLiteral("Denominación:"), caja(mtb_, "Mtb", 2), 0, 5);
  ++fila;
  etiqueta(QStringLiteral("Cuenta Física:"), lista(3));
  etiqueta(QStringLiteral("Cuenta Banco:"), lista(16), 2);
  ++fila;
  etiqueta(QStringLiteral("Moneda:"), clave(4), 0, 5);
  ++fila;
  etiqueta(QStringLiteral("Banco:"), clave(5), 0, 5);
  ++fila;
  etiqueta(QStringLiteral("Sucursal:"), clave(6), 0, 5);
  ++fila;
  etiqueta(QStringLiteral("Nro. Cuenta:"), caja(mtb_, "Mtb", 7));
  etiqueta(QStringLiteral("Tipo de Cuenta:"), clave(8), 2, 3);
  ++fila;
  // The bank key and its three parts, separated by "-".
  MyTextBox* cbu = caja(mtbCBU_, "MtbCBU", 9);
  auto* lblCbu = new QLabel(QStringLiteral("C.B.U.:"), RecDatos);
  lblCbu->setBuddy(cbu);
  grilla->addWidget(lblCbu, fila, 0);
  auto* claveBancaria = new QHBoxLayout;
  claveBancaria->addWidget(MtbCBU(9), 4);
  for (int i = 10; i <= 12; ++i) {
    claveBancaria->addWidget(new QLabel(QStringLiteral("-"), RecDatos));
    claveBancaria->addWidget(caja(mtbCBU_, "MtbCBU", i), i == 11 ? 3 : 1);
  }
  // The row advances inside this call, so no separate increment follows as it does for the other
  // rows.
  grilla->addLayout(claveBancaria, fila++, 1, 1, 5);
  etiqueta(QStringLiteral("Denominación de Cuenta:"), caja(mtb_, "Mtb", 13), 0, 5);
  ++fila;
  etiqueta(QStringLiteral("Nro. Comprobante:"), caja(mtb_, "Mtb", 14));
  etiqueta(QStringLiteral("Automático:"), lista(15), 2);
  ++fila;
  etiqueta(QStringLiteral("Formato de Impresión:"), lista(19), 0, 5);
  ++fila;
  // Parent and totalling flag: kept, never shown.
  caja(mtb_, "Mtb", 17)->hide();
  caja(mtb_, "Mtb", 18)->hide();
  grilla->setColumnStretch(5, 1);
  MtbCBU(9)->setMinimumWidth(fontMetrics().horizontalAdvance(QString(24, QLatin1Char('0'))));

  ArmadoVentana::ArmarItem(*this, RecDatos, Picture1, [this] { Consultar(); }, false);
  // Combo 19 is left out because no other field depends on it.
  for (int i : {3, 15, 16})
    connect(Cbo(i), &QComboBox::currentIndexChanged, this, [this, i] { Cbo_Click(i); });
  // A pick from the list and a typed change arrive separately: the first counts as a valid bank at
  // once, the second only if the code is in the list.
  connect(Ctb(5), &ComboTextBox::Click, this, [this] { Ctb5_Cambio(true); });
  connect(Ctb(5), &ComboTextBox::Change, this, [this] { Ctb5_Cambio(false); });
  for (int i : {5, 8}) ConectarControlAConsultar(Ctb(i));
  // Enter goes on to the next control that may be edited now.
  for (auto* c : mtb_) ArmadoVentana::EnterPasaAlSiguiente(*this, c, false);
  for (auto* c : mtbCBU_) ArmadoVentana::EnterPasaAlSiguiente(*this, c, false);
  for (auto* c : ctb_) ArmadoVentana::EnterPasaAlSiguiente(*this, c, false);

  // Every key reaches the window's key map first (Esc closes, F5 saves...).
  setKeyPreview(true);
  Func_NalvoGeneral::CentrarForm(*this);
}

// The child widgets outlive this body, since the base class destroys them afterwards. Clearing cl
// first makes a late Cbo_Click or Ctb5_Cambio return at once, and the adapters go while their
// combos still exist.
frmLUP_CuentaDetalle::~frmLUP_CuentaDetalle() {
  cl = nullptr;
  qDeleteAll(adaptadores_);
}

// Gives the stored code of the selected item, such as "S", rather than its visible text "Si". An
// index without a combo gives an empty string.
QString frmLUP_CuentaDetalle::CodigoCombo(int indice) const {
  const QComboBox* c = Cbo(indice);
  return c ? controles::codigoItemCombo(*c, c->currentIndex()) : QString();
}

// Relies on the order in which CargarCombosCuenta adds the items: "Si" at 0 and "No" at 1. Qt
// emits no change signal when the index stays the same, so in that case Cbo_Click is called
// directly; otherwise the dependent fields would keep their old state.
void frmLUP_CuentaDetalle::FijarSiNo(int indice, bool si) {
  QComboBox* c = Cbo(indice);
  const int nuevo = si ? 0 : 1;
  // Setting the box runs its reaction, as the user's choice would.
  if (c->currentIndex() == nuevo) Cbo_Click(indice);
  else c->setCurrentIndex(nuevo);
}

// Runs the window for one account and returns when the modal run is over. Operacion selects the
// adding or modifying rules, which apply only if Editable is true. bHabModifMoneda decides whether
// the currency may be opened for a physical account.
void frmLUP_CuentaDetalle::ProcesaItem(int inEjercicio, const QString& inCuenta, bool Editable, int Operacion,
                                       bool bHabModifMoneda) {
  // Stored before any control is loaded, because Cbo_Click and HabilitarDatosBancarios consult
  // these values and can already run while the row is being displayed.
  Editable_ = Editable;
  bHabModifMoneda_ = bHabModifMoneda;
  inEjercicio_ = inEjercicio;
  controlador_ = std::make_unique<ClaseForm>();
  cl = controlador_.get();
  cl->FormMaestro = maestro_;
  // Stays set while the controls are filled; showEvent clears it once an editable window appears.
  cl->pfbCargandoForm = true;
  cl->Version = 2;
  cl->SetTipoDeClase(kFormABM);
  cl->pfsNomFisicoTabla = TablaDetalle("LUP_CUENTAS");
  cl->setForm(this);
  cl->pfbRefrescarDatosABM = false;
  cl->pfsNomLogicoTabla = QStringLiteral("Cuentas Bancarias");
  setWindowTitle(cl->pfsNomLogicoTabla);
  // Fills the combo lists before the row is displayed, so that the codes read from it have items
  // to match.
  SetVariablesABMLocal();
  cl->pfsQuery = QStringLiteral(
                     "SELECT  ejercicio, cuenta, denominacion, cta_fisica, moneda, cod_banco,         num_sucursal,"
                     " nro_cuenta, tipo_cuenta,         cbu, cbu_b1_dv, cbu_b2, cbu_b2_dv, deno_cuenta ,        "
                     " Nro_Comprob, automatico, cta_banco, cta_padre,         totalizadora,config_cheque  FROM ") +
                 cl->pfsNomFisicoTabla + QStringLiteral(" WHERE ejercicio = ") + QString::number(inEjercicio) +
                 QStringLiteral("   AND cuenta = ") + plataforma::literalTextoSiempre(inCuenta);
  cl->AbrirRecordsetPrincipal();
  // As designed: only the name, cuenta física and the print layout enabled.
  for (int i = 0; i < 20; ++i) {
    // Takes whichever map holds this index. The accessors give null for an index that is not
    // theirs, so the order of the tests does not matter.
    QWidget* w = Mtb(i) ? static_cast<QWidget*>(Mtb(i)) : MtbCBU(i) ? static_cast<QWidget*>(MtbCBU(i))
                 : Cbo(i) ? static_cast<QWidget*>(Cbo(i)) : static_cast<QWidget*>(Ctb(i));
    if (w) w->setEnabled(i == 2 || i == 3 || i == 19);
  }
  CargarControlesLocal();
  // Close stays at hand while editing too.
  ArmadoVentana::AbrirItem(*this, Editable, findChild<QWidget*>(QStringLiteral("RecDatos")), false);
  cl->VisualizarDatosViaControles();
  // Must come before PrepararControlesSegunOperacion, which branches on the operation under way.
  cl->pfEstadoABM = Operacion;
  bool abrir = true;
  if (Editable) {
    PrepararControlesSegunOperacion();
    // An empty account code is how PrepararControlesSegunOperacion reports that the level is full;
    // the window then never opens, as the user has already seen the message.
    abrir = !Mtb(1)->Text().isEmpty();
  }
  if (abrir) plataforma::interaccion().ejecutarModal(*this);
  // Cleared before the controller is destroyed, so a handler running from here on finds null
  // instead of a dangling pointer.
  cl = nullptr;
  controlador_.reset();
}

void frmLUP_CuentaDetalle::SetVariablesABMLocal() {
  cl->pfbHayGrilla = false;
  cl->Version = 2;
  cl->pfiCantCamposTabla = 20;
  cl->ReDimArray(kArrayCampos, 20, false);
  for (int i = 0; i < 20; ++i) cl->SetItemArray(kArrayCampos, i, QString::fromLatin1(kColumnasCuenta[i].nombre));
  CargarCombosCuenta();
}

void frmLUP_CuentaDetalle::CargarCombosCuenta() {
  for (int i : {3, 16, 15}) {
    // Without the blocker, clearing and filling would run Cbo_Click and change other fields before
    // any account is shown.
    QSignalBlocker silencio(Cbo(i));
    Cbo(i)->clear();
    controles::agregarItemCombo(*Cbo(i), QStringLiteral("Si"), QStringLiteral("S"));
    controles::agregarItemCombo(*Cbo(i), QStringLiteral("No"), QStringLiteral("N"));
    Cbo(i)->setCurrentIndex(-1);
  }
  using Func_NalvoGeneral::CargarComboDesdeTablaOQuery;
  CargarComboDesdeTablaOQuery(*Ctb(5), QStringLiteral("ENT_BANCARIAS"), false);
  CargarComboDesdeTablaOQuery(*Ctb(4), QString(), false,
                              QStringLiteral(" SELECT * FROM ") + TablaDetalle("MONEDAS") + QStringLiteral(" ORDER BY codigo"));
  CargarComboDesdeTablaOQuery(*Ctb(8), QStringLiteral("TIPOS_CUENTAS"), false);
  QSignalBlocker silencio(Cbo(19));
  // The document name is selected twice because it serves both as the code and as the text of the
  // item.
  CargarComboDesdeTablaOQuery(*Cbo(19), QString(), false,
                              QStringLiteral("SELECT documento,documento FROM ") + TablaDetalle("config_cheques"));
  Cbo(19)->setCurrentIndex(-1);
}

void frmLUP_CuentaDetalle::CargarControlesLocal() {
  for (int i = 0; i < 20; ++i) {
    controles::ControlEdicion* c = Mtb(i)      ? static_cast<controles::ControlEdicion*>(Mtb(i))
                                   : MtbCBU(i) ? static_cast<controles::ControlEdicion*>(MtbCBU(i))
                                   : Ctb(i)    ? static_cast<controles::ControlEdicion*>(Ctb(i))
                                               : static_cast<controles::ControlEdicion*>(adaptadores_.value(i));
    // The condition i <= 1 is true just for EJERCICIO and CUENTA, the two columns by which
    // ProcesaItem finds the row.
    cl->AgregaControl(*c, kColumnasCuenta[i].clase, i, i <= 1, -1, i);
  }
  // Currency and print layout start locked. HabilitarDatosBancarios opens the first for a physical
  // account, and Cbo_Click(15) opens the second when automatic is "S".
  Func_NalvoGeneral::HabilitarControl(*Ctb(4), false);
  Func_NalvoGeneral::HabilitarControl(*adaptadores_.value(19), false);
  // Account types are short codes shown in a narrow key box.
  Ctb(8)->setMaxLength(5);
  // Comes last, when the twenty controls have been registered.
  cl->GetCamposINSERT();
}

// The first showing of an editable window ends the loading phase and puts the cursor on the name.
// activado_ keeps a later show event from repeating this. For a modification the detailed audit is
// registered here, and Grabar writes it after the updates.
void frmLUP_CuentaDetalle::showEvent(QShowEvent* evento) {
  VentanaABM::showEvent(evento);
  if (activado_ || !Editable_ || !cl) return;
  activado_ = true;
  Mtb(2)->setFocus();
  cl->pfbCargandoForm = false;
  if (cl->IsModificando()) cl->RegistrarAuditoriaDetallada();
}

// Applies the rules that depend on the operation, after the row has been displayed. For an
// addition it also proposes the code and blanks the bank data. The master window supplies the
// parent account and whether that parent is physical; without a current master row that answer is
// empty and counts as neither "S" nor "N".
void frmLUP_CuentaDetalle::PrepararControlesSegunOperacion() {
  using Func_NalvoGeneral::HabilitarControl;
  const plataforma::Recordset* filaMaestro = maestro_ && maestro_->cl ? maestro_->cl->pfrecPrincipal() : nullptr;
  const QString fisicaMaestro =
      filaMaestro && !filaMaestro->Eof() && !filaMaestro->Bof() ? filaMaestro->campo(QStringLiteral("cta_fisica")).texto()
                                                                 : QString();
  if (cl->IsAgregando()) {
    const QString padre = maestro_ ? Glob_QMB::CuentaDeNodo(maestro_->ArbolCuentas->currentItem()) : QString();
    const std::optional<QString> nueva = ReglasPlanCuentas::ProximoNumeroCuenta(inEjercicio_, cl->pfsNomFisicoTabla, padre);
    if (!nueva) {
      Func_NalvoErrores::MostrarMensajeError(
          QStringLiteral("No se pueden agregar más cuentas bajo la cuenta ") + padre + QStringLiteral(": el nivel está completo."),
          QStringLiteral("Aviso"));
      // This blank code is the signal ProcesaItem tests before opening the window.
      Mtb(1)->setText(QString());
      return;
    }
    Mtb(0)->setText(QString::number(inEjercicio_));
    Mtb(1)->setText(*nueva);
    Mtb(17)->setText(padre);
    FijarSiNo(15, false);
    // Through Cbo_Click this also fills the hidden totalizing flag: a new 211490100 gets "No" here
    // and "S" there, while a new 111210100 gets "Si" and "N".
    FijarSiNo(16, !nueva->startsWith(QLatin1String("21149")));
    for (int i : {5, 6, 8}) Ctb(i)->setText(QString());
    // Answering "No" runs HabilitarDatosBancarios(false), which blanks and locks the bank fields.
    // It has to precede the branches below, since one of them turns the answer to "Si" and opens
    // those fields again.
    FijarSiNo(3, false);
    for (int i = 9; i <= 12; ++i) MtbCBU(i)->setText(QString());
    // Under these two prefixes the answer stays at the "No" just set and the user cannot change
    // it.
    if (padre.startsWith(QLatin1String("11128")) || padre.startsWith(QLatin1String("21149"))) {
      HabilitarControl(*adaptadores_.value(3), false);
    } else if (nueva->mid(7, 2) != QLatin1String("00")) {
      // Under a bank: the new account holds the bank data unless its parent does.
      if (fisicaMaestro == QLatin1String("S")) {
        HabilitarControl(*adaptadores_.value(3), false);
      } else if (fisicaMaestro == QLatin1String("N")) {
        HabilitarControl(*adaptadores_.value(3), false);
        FijarSiNo(3, true);
        // HabilitarDatosBancarios opens only box 9 of the bank key, so its three parts are enabled
        // here.
        for (int i = 9; i <= 12; ++i) HabilitarControl(*MtbCBU(i), true);
      }
    } else {
      HabilitarControl(*adaptadores_.value(3), true);
    }
  } else if (cl->IsModificando()) {
    HabilitarControl(*adaptadores_.value(3), false);
    if (fisicaMaestro == QLatin1String("S"))
      for (int i = 9; i <= 12; ++i) HabilitarControl(*MtbCBU(i), true);
    // The prefix is tested first, so accounts under 21149 skip the query. For the others, one
    // voucher is enough to lock currency, bank, branch and account number, which identify the
    // account already used.
    if (!Mtb(1)->Text().startsWith(QLatin1String("21149")) && CuentaUsadaEnComprobantes()) {
      for (controles::ControlEdicion* c : {static_cast<controles::ControlEdicion*>(Ctb(4)),
                                           static_cast<controles::ControlEdicion*>(Ctb(5)),
                                           static_cast<controles::ControlEdicion*>(Ctb(6)),
                                           static_cast<controles::ControlEdicion*>(Mtb(7))})
        HabilitarControl(*c, false);
    }
  }
}

// Opens or closes the bank fields according to whether the account is physical. Closing also
// blanks number, holder name, last voucher, bank, branch, type and currency. In both cases
// automatic returns to "No", which in turn clears and locks the print layout.
void frmLUP_CuentaDetalle::HabilitarDatosBancarios(bool fisica) {
  using Func_NalvoGeneral::HabilitarControl;
  if (fisica) {
    for (controles::ControlEdicion* c : {static_cast<controles::ControlEdicion*>(Mtb(7)),
                                         static_cast<controles::ControlEdicion*>(Mtb(13)),
                                         static_cast<controles::ControlEdicion*>(Mtb(14)),
                                         static_cast<controles::ControlEdicion*>(adaptadores_.value(15)),
                                         static_cast<controles::ControlEdicion*>(MtbCBU(9))})
      HabilitarControl(*c, true);
    // The branch box is not opened in this block: Ctb5_Cambio does that once a bank is known.
    if (bHabModifMoneda_) HabilitarControl(*Ctb(4), true);
    HabilitarControl(*Ctb(5), true);
    HabilitarControl(*Ctb(8), true);
    FijarSiNo(15, false);
    return;
  }
  for (controles::ControlEdicion* c :
       {static_cast<controles::ControlEdicion*>(Mtb(7)), static_cast<controles::ControlEdicion*>(Mtb(13)),
        static_cast<controles::ControlEdicion*>(Mtb(14)), static_cast<controles::ControlEdicion*>(adaptadores_.value(15)),
        static_cast<controles::ControlEdicion*>(Ctb(5)), static_cast<controles::ControlEdicion*>(Ctb(6)),
        static_cast<controles::ControlEdicion*>(Ctb(8)), static_cast<controles::ControlEdicion*>(MtbCBU(9)),
        static_cast<controles::ControlEdicion*>(Ctb(4))})
    HabilitarControl(*c, false);
  for (int i : {7, 13, 14}) Mtb(i)->setText(QString());
  FijarSiNo(15, false);
  for (int i : {5, 6, 8, 4}) Ctb(i)->setText(QString());
}

// Carries a change in a yes/no combo to the fields that depend on it. It runs for the user's
// choice, for values set from code and through FijarSiNo.
void frmLUP_CuentaDetalle::Cbo_Click(int indice) {
  if (!cl) return;
  const QString codigo = CodigoCombo(indice);
  if (indice == 3) {
    // In a read-only window the bank fields must keep the data on display, so the blanking in
    // HabilitarDatosBancarios is skipped.
    if (Editable_) HabilitarDatosBancarios(codigo == QLatin1String("S"));
  } else if (indice == 16) {
    // A bank account takes entries; the save makes its parent a totalizer.
    Mtb(18)->setText(codigo == QLatin1String("S") ? QStringLiteral("N") : QStringLiteral("S"));
  } else if (indice == 15) {
    if (codigo != QLatin1String("S")) {
      // The layout has a meaning only for automatic numbering, so any answer but "S", even no
      // selection, removes it; ValidarDatosCuenta then does not ask for one.
      Cbo(19)->setCurrentIndex(-1);
      Func_NalvoGeneral::HabilitarControl(*adaptadores_.value(19), false);
    } else {
      Func_NalvoGeneral::HabilitarControl(*adaptadores_.value(19), Editable_);
    }
  }
}

// Branch numbers belong to a bank, so the list is read again for the code now in box 5.
void frmLUP_CuentaDetalle::CargarSucursales() {
  Func_NalvoGeneral::CargarComboDesdeTablaOQuery(
      *Ctb(6), QString(), false,
      QStringLiteral(" SELECT num_sucursal, nom_sucursal AS descripcion FROM ") + TablaDetalle("SUC_BANCARIAS") +
          QStringLiteral(" WHERE cod_banco = ") + plataforma::literalTexto(Ctb(5)->Text().trimmed()));
}

// Keeps the branch in step with the bank. With elegido true the code is taken as valid; otherwise
// it must be in the list. A half-typed code therefore empties and locks the branch until it
// matches a bank. The list is also loaded when only viewing, but the box is opened only while
// editing.
void frmLUP_CuentaDetalle::Ctb5_Cambio(bool elegido) {
  if (!cl) return;
  const bool editando = cl->IsEditando();
  if (elegido || CodigoDeLista(*Ctb(5))) {
    CargarSucursales();
    if (editando) Func_NalvoGeneral::HabilitarControl(*Ctb(6), true);
  } else {
    Ctb(6)->setText(QString());
    Func_NalvoGeneral::HabilitarControl(*Ctb(6), false);
  }
}

// Opens the lookup for the control that asked for it, either bank or account type; with any other
// control nothing happens.
void frmLUP_CuentaDetalle::Consultar() {
  QWidget* control = cl ? cl->pfControlConsultar.data() : nullptr;
  bool acepto = false;
  if (control == Ctb(5)) {
    const QString codigo = Func_NalvoInvocaciones::SeleccionarParametrica(
        QStringLiteral("Entidades Bancarias"), QStringLiteral("ENT_BANCARIAS"), QStringLiteral("ENT_BANCARIAS"),
        *Ctb(5), &acepto, true);
    Ctb(5)->setText(codigo);
    // A bank chosen in the lookup is treated like a pick from the list, so its branches are
    // loaded.
    if (!codigo.isEmpty()) Ctb5_Cambio(true);
    Ctb(5)->setFocus();
  } else if (control == Ctb(8)) {
    const QString codigo = Func_NalvoInvocaciones::SeleccionarParametrica(
        QStringLiteral("Tipo de Cuentas"), QStringLiteral("TIPOS_CUENTAS"), QStringLiteral("TIPOS_CUENTAS"), *Ctb(8),
        &acepto, false);
    Ctb(8)->setText(codigo);
    Ctb(8)->setFocus();
  }
}

// Moves the focus before showing the message, so the user returns to the field at fault. The
// result is false in every case, which lets a check return this call directly.
bool frmLUP_CuentaDetalle::Falla(controles::ControlEdicion& control, int mensaje, const QString& parametro) {
  if (QWidget* w = control.widget()) w->setFocus();
  Func_NalvoErrores::MostrarMensaje(mensaje, parametro.isEmpty() ? QStringList() : QStringList{parametro});
  return false;
}

// Stops at the first failure. The name is required for any account; the remaining checks apply
// only to a physical one, so a "No" or an unanswered cuenta física passes after the first line.
bool frmLUP_CuentaDetalle::ValidarDatosCuenta() {
  if (Mtb(2)->Text().trimmed().isEmpty()) return Falla(*Mtb(2), kDetalleFaltaDenominacion, QString());
  if (CodigoCombo(3) != QLatin1String("S")) return true;
  if (!CodigoDeLista(*Ctb(5))) return Falla(*Ctb(5), kDetalleDebeIngresar, QStringLiteral("Código de Banco correcto"));
  if (!CodigoDeLista(*Ctb(6))) return Falla(*Ctb(6), kDetalleDebeIngresar, QStringLiteral("Sucursal Bancaria correcta"));
  if (Mtb(7)->Text().trimmed().isEmpty()) return Falla(*Mtb(7), kDetalleDebeIngresar, QStringLiteral("Número de Cuenta"));
  if (!CodigoDeLista(*Ctb(8))) return Falla(*Ctb(8), kDetalleDebeIngresar, QStringLiteral("Tipo de Cuenta correcta"));
  if (CodigoCombo(16) == QLatin1String("N")) {
    if (Cbo(16)->isEnabled()) Cbo(16)->setFocus();
    Func_NalvoErrores::MostrarMensajeError(QStringLiteral("Siendo una Cuenta Física, Cuenta Banco debe ser 'SI'"),
                                           QStringLiteral("Error"));
    return false;
  }
  if (Ctb(4)->Text().trimmed().isEmpty()) return Falla(*Ctb(4), kDetalleDebeIngresar, QStringLiteral("un Clearing correcto"));
  // An index of -1 means no layout is selected. The layout is demanded only with automatic
  // numbering, because Cbo_Click keeps the combo locked otherwise.
  if (CodigoCombo(15) == QLatin1String("S") && Cbo(19)->currentIndex() < 0)
    return Falla(*adaptadores_.value(19), kDetalleDebeIngresar,
                 QStringLiteral("un formato de impresión para Cheques Automáticos"));
  if (!IsCBUValido(MtbCBU(9)->Text())) return Falla(*MtbCBU(9), kDetalleNoExiste, QStringLiteral("CBU"));
  return true;
}

bool frmLUP_CuentaDetalle::IsCBUValido(const QString& pCBU) { return Glob_QMB::CBUValido(pCBU, false); }

// Adds up the rows that name this account and year in four tables; a single one makes it used. If
// the recordset cannot be opened the answer is false.
bool frmLUP_CuentaDetalle::CuentaUsadaEnComprobantes() {
  QStringList partes;
  for (const char* t : {"COMPROBANTES", "COMPROBANTES_REIM", "COMPROBANTES_TRAN", "ORIGENES_DE_INGRESO"})
    partes << QStringLiteral("  SELECT cuenta FROM ") + TablaDetalle(t) + QStringLiteral("  WHERE ejercicio = ") +
                  plataforma::literalNumeroTexto(Mtb(0)->Text()) + QStringLiteral("    AND cuenta = ") +
                  plataforma::literalTextoSiempre(Mtb(1)->Text());
  plataforma::Recordset rs;
  FyG_Nalvo::CargarRecordset(rs, QStringLiteral(" SELECT COALESCE(COUNT(cuenta),0) AS canti FROM (") +
                                     partes.join(QStringLiteral("      UNION ALL ")) + QStringLiteral(" ) usadas"));
  return rs.abierto() && !rs.Eof() && rs.campo(QStringLiteral("canti")).entero() != 0;
}

std::optional<bool> frmLUP_CuentaDetalle::CancelarDatosABMLocal(bool) {
  // Forgets the savepoint without rolling back, so a later RollbackASavepoint does nothing.
  bSavepointEstablecido = false;
  // Blanking can run the reactions of the controls, which need cl; this happens while the
  // controller is still alive.
  if (cl) Func_NalvoGeneral::BlanquearControles(cl->Controles->controles());
  hide();
  OKSalida = false;
  return true;
}

// Undoes only what was done since Grabar set the savepoint and leaves earlier work in the
// transaction. Clearing the flag makes a second call harmless.
void frmLUP_CuentaDetalle::RollbackASavepoint() {
  if (!bSavepointEstablecido) return;
  FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK TO SAVEPOINT ") + QLatin1String(kSavepointCuentas));
  bSavepointEstablecido = false;
}

// Derives the parent from the code by zeroing its last level in use: 111210203 gives 111210200,
// and 111210200 gives 111210000. An account with children adds up their amounts, hence the "S".
void frmLUP_CuentaDetalle::MarcarPadreTotalizadora() {
  const QString c = Mtb(1)->Text();
  const QString padre = c.mid(7, 2) != QLatin1String("00") ? c.left(7) + QStringLiteral("00")
                                                            : c.left(5) + QStringLiteral("0000");
  FyG_Nalvo::EjecutarSQL(QStringLiteral(" UPDATE ") + TablaDetalle("LUP_CUENTAS") +
                             QStringLiteral(" SET totalizadora = 'S' WHERE ejercicio = ") +
                             plataforma::literalNumeroTexto(Mtb(0)->Text()) + QStringLiteral("   AND cuenta = ") +
                             plataforma::literalTextoSiempre(padre),
                         false);
}

// Returns true only if the whole save succeeded; after the savepoint is set, each failure goes
// back to it. It issues no COMMIT of its own.
bool frmLUP_CuentaDetalle::Grabar() {
  if (!ValidarDatosCuenta()) return false;
  if (!FyG_Nalvo::EjecutarSQL(QStringLiteral("SAVEPOINT ") + QLatin1String(kSavepointCuentas))) return false;
  bSavepointEstablecido = true;
  if (cl->IsAgregando()) {
    // The semaphore row has to be obtained before the insert; if it is not, the addition is
    // abandoned.
    if (!Bloqueos::FilaSemaforo(QStringLiteral("QMB_NUEVA_CUENTA"))) {
      RollbackASavepoint();
      return false;
    }
    if (!Func_NalvoABM::AgregarDatosABM(*cl, false)) {
      RollbackASavepoint();
      return false;
    }
    // Runs only after the insert has succeeded, so a rejected account does not turn its parent
    // into a totalizer.
    MarcarPadreTotalizadora();
    return true;
  }
  const QString cuenta = maestro_ ? Glob_QMB::CuentaDeNodo(maestro_->ArbolCuentas->currentItem()) : Mtb(1)->Text();
  // The account is locked first, and the cheque semaphore is requested only if that worked. When
  // either is refused, the update below is skipped and the save fails.
  const bool ocupada =
      !Bloqueos::ConAviso(Bloqueos::Cuentas(inEjercicio_, {cuenta}, Bloqueos::Modo::SinEspera, false)) ||
      !Bloqueos::FilaSemaforo(QStringLiteral("QMB_CHEQUES"));
  bool resultado = !ocupada && Func_NalvoABM::ModificarDatosABM(*cl, false, true);
  // The last cheque number the user changed goes to every year's row of the
  // same bank account; a number only shown is not written back.
  if (resultado && CodigoCombo(3) == QLatin1String("S") && bNroComprobModificado_) {
    // The filter names bank, branch and account number but no year, which is how the number
    // reaches the other years' rows.
    resultado = FyG_Nalvo::EjecutarSQL(
        QStringLiteral(" UPDATE ") + TablaDetalle("lup_cuentas") + QStringLiteral(" SET nro_comprob=") +
        plataforma::literalNumeroTexto(Mtb(14)->Text().trimmed()) + QStringLiteral(" WHERE cod_banco=") +
        plataforma::literalTexto(Ctb(5)->Text().trimmed()) + QStringLiteral(" AND   num_sucursal=") +
        plataforma::literalTexto(Ctb(6)->Text().trimmed()) + QStringLiteral(" AND   nro_cuenta=") +
        plataforma::literalTexto(Mtb(7)->Text().trimmed()));
  }
  // The audit is written only when the updates went through, and its own failure also undoes them.
  if (resultado) resultado = cl->GrabarAuditoriaDetallada(false);
  if (!resultado) RollbackASavepoint();
  return resultado;
}

// Ignores the button unless an edit is under way. After a failed save the window stays open with
// the typed data, so the user can correct it and try again.
void frmLUP_CuentaDetalle::CmdGrabar_Click() {
  if (!cl || !cl->IsEditando()) return;
  // The number shown when the account was opened, against what the box holds now.
  const plataforma::Recordset* rs = cl->pfrecPrincipal();
  const QString leido = rs && rs->RecordCount() > 0 ? rs->valor(0, 14).texto() : QString();
  // Compares text without outer blanks: "125 " equals "125", but "0125" counts as a change. With
  // no row read, the old value is empty, so any number typed is a change.
  bNroComprobModificado_ = Mtb(14)->Text().trimmed() != leido.trimmed();
  OKSalida = Grabar();
  if (OKSalida) hide();
}
