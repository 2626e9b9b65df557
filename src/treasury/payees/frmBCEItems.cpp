/*
 * Edits one account row in a modal window that is built once and reused: each call to ProcesaItem
 * makes a fresh controller, fills the lists, loads the row and then blocks until the window is
 * hidden. While it blocks, showEvent puts the controller into its adding or modifying state, and
 * CmdGrabar_Click or CancelarDatosABMLocal ends the edit by hiding the window. The mode letter in
 * modo_ decides which controls can be edited, which checks run and what saving does. The pointer
 * cl is set only during ProcesaItem, so handlers that can run at other times test it first.
 */
#include "treasury/payees/frmBCEItems.h"

#include "controls/AdaptadorComboBox.h"
#include "controls/ComboTextBox.h"
#include "controls/DateTimeBox.h"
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
#include "treasury/common/ValidacionCuentas.h"
#include "treasury/payees/CuentasPagadores.h"
#include "treasury/payees/frmBCECtasBancarias.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

using controles::ComboTextBox;
using controles::DateTimeBox;
using controles::MyTextBox;
using B = BotonEstandar;
namespace G = Func_NalvoGeneral;

namespace {

const QString kTituloItem = QStringLiteral("Quimbalda");

// The controls in the order of registration (also that of Enter and Tab).
constexpr int kOrdenRegistro[] = {0, 1, 4, 8, 7, 5, 6, 2, 3, 9, 10, 13, 14, 11, 12};

// The position here is also the number of the control and the column's place in the SELECT of
// ProcesaItem: entry 4 is Num_Cuenta, shown in Mtb[4], and entry 14 is CBU, shown in Mtb[14].
// Moving one entry means moving all three together.
const char* const kCamposItem[] = {"Cod_BCE",  "Cod_BCE_Item", "Cod_Banco", "Num_Sucursal", "Num_Cuenta",
                               "Tipo_Cuenta", "Moneda",     "Deno_Cuenta", "Formulario", "Fecha_Alta",
                               "Estado",   "Fecha_Anula", "Motivo",    "Obser_Estado", "CBU"};

// The result is always false, so a check can show its message and fail in one return statement.
bool rechazarItem(const QString& texto) {
  Func_NalvoErrores::MostrarMensaje(393, {texto});
  return false;
}

}  // namespace

frmBCEItems::frmBCEItems(QWidget* padre) : VentanaABM(padre) {
  setObjectName(QStringLiteral("frmBCEItems"));
  setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);

  QHBoxLayout* barra = ArmadoVentana::BotonesDeItem(*this);

  RecDatos = new QGroupBox(this);
  RecDatos->setObjectName(QStringLiteral("RecDatos"));
  auto* datos = new QVBoxLayout(RecDatos);
  auto marco = [&](const QString& titulo) {
    auto* m = new QGroupBox(titulo, RecDatos);
    datos->addWidget(m);
    auto* g = new QGridLayout(m);
    g->setColumnStretch(1, 1);
    return g;
  };
  // With an empty caption the control is created but not placed in the grid. Controls 0 and 1 use
  // this: they exist to carry the row's key and are hidden at once.
  auto texto = [&](QGridLayout* g, int i, const QString& e, int fila) {
    MyTextBox* c = ArmadoVentana::CrearControl(Mtb, i, QStringLiteral("Mtb(%1)").arg(i), g->parentWidget());
    if (!e.isEmpty()) ArmadoVentana::EtiquetarControl(g, i, e, c, fila);
    return c;
  };
  auto codigo = [&](QGridLayout* g, int i, const QString& e, int fila) {
    ComboTextBox* c = ArmadoVentana::CrearControl(Ctb, i, QStringLiteral("Ctb(%1)").arg(i), g->parentWidget());
    ArmadoVentana::EtiquetarControl(g, i, e, c, fila);
  };
  // `vacia` lets the date be null. The annulment date (11) needs it because an active account has
  // none; the opening date (9) is built without it.
  auto fecha = [&](QGridLayout* g, int i, const QString& e, int fila, bool vacia) {
    DateTimeBox* c = ArmadoVentana::CrearControl(Dtb, i, QStringLiteral("Dtb(%1)").arg(i), g->parentWidget());
    c->setCheckBox(vacia);
    c->setPermiteValueNull(vacia);
    ArmadoVentana::EtiquetarControl(g, i, e, c, fila);
  };
  QGridLayout* cuenta = marco(QStringLiteral("Cuenta"));
  // The payee and the account number within it are kept, never shown.
  texto(cuenta, 0, QString(), 0)->hide();
  texto(cuenta, 1, QString(), 0)->hide();
  codigo(cuenta, 2, QStringLiteral("Banco :"), 0);
  codigo(cuenta, 3, QStringLiteral("Sucursal :"), 1);
  texto(cuenta, 4, QStringLiteral("Número :"), 2);
  codigo(cuenta, 5, QStringLiteral("Tipo :"), 3);
  codigo(cuenta, 6, QStringLiteral("Moneda :"), 4);
  texto(cuenta, 7, QStringLiteral("Denominación :"), 5);
  texto(cuenta, 8, QStringLiteral("Formulario 35: "), 6);
  texto(cuenta, 14, QStringLiteral("CBU: "), 7);
  QGridLayout* alta = marco(QString());
  fecha(alta, 9, QStringLiteral("Fecha de Alta :"), 0, false);
  auto* estado = new QComboBox(RecDatos);
  estado->setObjectName(QStringLiteral("Cbo(10)"));
  Cbo[10] = estado;
  // The state is a plain QComboBox, so the adapter gives it the ControlEdicion interface under
  // which control() hands out the boxes of the other three maps.
  adaptadorEstado_ = std::make_unique<controles::AdaptadorComboBox>(estado);
  ArmadoVentana::EtiquetarControl(alta, 10, QStringLiteral("Estado :"), estado, 1);
  texto(alta, 13, QStringLiteral("Observaciones :"), 2);
  QGridLayout* anulacion = marco(QStringLiteral("Anulación"));
  fecha(anulacion, 11, QStringLiteral("Fecha:"), 0, true);
  codigo(anulacion, 12, QStringLiteral("Motivo:"), 1);

  ArmadoVentana::ArmarItem(*this, RecDatos, barra, [this] { Consultar(); }, true);
  resize(620, 560);

  for (int i : {2, 3, 5, 12}) ConectarControlAConsultar(Ctb[i]);

  // The bank decides the branches offered.
  connect(Ctb[2], &ComboTextBox::Change, this, [this] {
    // While the form loads, ProcesaItem fills the branches itself, so changes made by the load are
    // ignored. An emptied bank is passed as "-1" because a blank one would drop the filter and
    // list the branches of every bank.
    if (!cl || cl->pfbCargandoForm) return;
    const QString banco = Ctb[2]->GetValorClavePrimaria();
    CargarSucursales(banco.isEmpty() ? QStringLiteral("-1") : banco);
  });
  connect(Ctb[2], &ComboTextBox::Click, this, [this] {
    if (cl) CargarSucursales(Ctb[2]->GetValorClavePrimaria());
  });
  // Enter goes on to the next control editable now; typing keeps the
  // accounts window's edit alive.
  for (MyTextBox* c : Mtb) {
    ArmadoVentana::EnterPasaAlSiguiente(*this, c);
    connect(c, &MyTextBox::Change, this, [this] { ControlDeTimerMaestro(); });
  }
  for (ComboTextBox* c : Ctb) {
    ArmadoVentana::EnterPasaAlSiguiente(*this, c);
    connect(c, &ComboTextBox::Change, this, [this] {
      if (cl && !cl->pfbCargandoForm) ControlDeTimerMaestro();
    });
  }
  for (DateTimeBox* c : Dtb) ArmadoVentana::EnterPasaAlSiguiente(*this, c);

  // A CBU has 22 digits, so the length is limited to that and the box is made wide enough for 24
  // characters, leaving a little room around them.
  Mtb[14]->setKeysValidos(QStringLiteral("0123456789"));
  Mtb[14]->setMaxLength(22);
  Mtb[14]->setMinimumWidth(fontMetrics().horizontalAdvance(QString(24, QLatin1Char('0'))));
}

// cl points into controlador_, which is destroyed with the members after this body. Clearing it
// first keeps handlers that test cl away from a controller that is going.
frmBCEItems::~frmBCEItems() { cl = nullptr; }

// value() returns null for a missing index without inserting an entry, which operator[] would do.
// Index 10 resolves to the adapter, and an unknown index gives nullptr.
controles::ControlEdicion* frmBCEItems::control(int indice) const {
  if (auto* c = Mtb.value(indice)) return c;
  if (auto* c = Ctb.value(indice)) return c;
  if (auto* c = Dtb.value(indice)) return c;
  return indice == 10 ? adaptadorEstado_.get() : nullptr;
}

void frmBCEItems::ControlDeTimerMaestro() {
  if (cl && cl->FormMaestro && cl->FormMaestro->cl) cl->FormMaestro->cl->ControlDeTimer();
}

// Both references are only read here. The call returns when the nested modal loop ends, so the
// caller finds the edit finished or abandoned but learns nothing of which from the result.
bool frmBCEItems::ProcesaItem(long long& codigo, long long& orden, const QString& tabla, const QString& modo) {
  modo_ = modo;
  codigo_ = codigo;
  orden_ = int(orden);
  tabla_ = tabla;
  activado_ = false;
  controlador_ = std::make_unique<ClaseForm>();
  cl = controlador_.get();
  // This stays true until showEvent, so that filling the lists and showing the row do not count as
  // typing in the code boxes nor reload the branches.
  cl->pfbCargandoForm = true;
  cl->SetTipoDeClase(kFormABM);
  cl->setForm(this);
  cl->pfiCodErrorAlCancelar_Agregar = 339;
  cl->pfiCodErrorAlCancelar_Modificar = 340;
  cl->FormDetalle = this;
  // The cast gives null when the parent is not a VentanaABM; the code that uses FormMaestro tests
  // for that and then skips the timer and the refresh.
  cl->FormMaestro = qobject_cast<VentanaABM*>(parentWidget());
  cl->pfbRefrescarDatosABM = false;
  cl->pfTipoBlanqueoControl = 0;
  cl->Version = 2;
  cl->pfsNomFisicoTabla = tabla;
  cl->pfsNomLogicoTabla = QStringLiteral("Cuentas Bancarias");
  setWindowTitle(cl->pfsNomLogicoTabla);
  SetVariablesABMLocal();
  CargarCombos();
  cl->pfsQuery = QStringLiteral(
                     "SELECT cod_bce,cod_bce_item,cod_banco,num_sucursal,num_cuenta,tipo_cuenta,moneda,deno_cuenta,   ") +
                 QStringLiteral("formulario,fecha_alta,estado,fecha_anula,motivo,obser_estado, cbu") +
                 QStringLiteral(" FROM ") + tabla + QStringLiteral(" WHERE cod_bce=") + plataforma::literalNumero(codigo) +
                 QStringLiteral(" AND cod_bce_item =") + plataforma::literalNumero(orden_);
  cl->AbrirRecordsetPrincipal();
  // The branch shown is the one of the account's own bank.
  const plataforma::Recordset* rs = cl->pfrecPrincipal();
  if (modo_ != QLatin1String("A") && rs && rs->RecordCount() > 0) CargarSucursales(rs->campo(2).texto());
  CargarControlesLocal();
  ArmadoVentana::AbrirItem(*this, modo_ != QLatin1String("D"), RecDatos);
  cl->VisualizarDatosViaControles();
  G::CentrarForm(*this);
  plataforma::interaccion().ejecutarModal(*this);
  // The order matters: the recordset is detached while the controller still exists, and cl is
  // cleared before reset() frees what it points to.
  cl->setPfrecPrincipal(nullptr);
  cl = nullptr;
  controlador_.reset();
  return false;
}

void frmBCEItems::SetVariablesABMLocal() {
  cl->pfbHayGrilla = false;
  cl->Version = 2;
  // 14 is the highest index, not the count: fields 0 to 14 make fifteen columns, the length of
  // kCamposItem.
  cl->pfiCantCamposTabla = 14;
  cl->ReDimArray(kArrayCampos, 14, false);
  for (int i = 0; i <= 14; ++i) cl->SetItemArray(kArrayCampos, i, QString::fromLatin1(kCamposItem[i]));
}

void frmBCEItems::CargarCombos() {
  G::CargarComboDesdeTablaOQuery(*Ctb[2], QStringLiteral("Ent_Bancarias"), false);
  G::CargarComboDesdeTablaOQuery(*Ctb[5], QStringLiteral("Tipos_Cuentas"), false);
  G::CargarComboDesdeTablaOQuery(*Ctb[12], QStringLiteral("Motivos_Situacion_Qmb"), false);
  // A new account has no bank yet, so the branch list starts empty and is filled once a bank is
  // chosen.
  if (modo_ == QLatin1String("A")) CargarSucursales(QStringLiteral("-1"));
  QSignalBlocker silencio(Cbo[10]);
  Cbo[10]->clear();
  // The order of these two items is relied upon elsewhere: showEvent selects index 0 for a new
  // account and CargarClaveItem index 1 for an annulment.
  controles::agregarItemCombo(*Cbo[10], QStringLiteral("Activa"), QStringLiteral("A"));
  controles::agregarItemCombo(*Cbo[10], QStringLiteral("Anulada"), QStringLiteral("N"));
  G::CargarComboDesdeTablaOQuery(*Ctb[6], QString(), false,
                                 QStringLiteral(" SELECT * FROM ") + CuentasPagadores::Tabla(QStringLiteral("MONEDAS")) +
                                     QStringLiteral(" ORDER BY codigo"));
}

// A blank bank leaves the query without WHERE, so the branches of all banks are listed; any other
// value restricts it, as "7" gives where cod_banco = '7'.
void frmBCEItems::CargarSucursales(const QString& banco) {
  QString sql = QStringLiteral("SELECT NUM_SUCURSAL Codigo, NOM_SUCURSAL Descripcion FROM ") +
                CuentasPagadores::Tabla(QStringLiteral("Suc_Bancarias"));
  if (!banco.trimmed().isEmpty()) sql += QStringLiteral(" where cod_banco = ") + plataforma::literalTextoSiempre(banco);
  // The branch typed or loaded is put back after the list is replaced, so a reload does not lose
  // it. It is kept even when the new list does not contain it, as after a change of bank.
  const QString texto = Ctb[3]->Text();
  G::CargarComboDesdeTablaOQuery(*Ctb[3], QString(), false, sql);
  Ctb[3]->setText(texto);
  const plataforma::Recordset* filas = Ctb[3]->recDatos().get();
  // Only when adding, and only if the bank has branches, is the branch box opened. The focus moves
  // there just for a change made by the user, not during loading.
  if (filas && filas->RecordCount() > 0 && cl && cl->IsAgregando()) {
    G::HabilitarControl(*Ctb[3], true);
    if (!cl->pfbCargandoForm) G::DarFoco(Ctb[3]);
  }
}

void frmBCEItems::CargarControlesLocal() {
  const bool aOM = modo_ == QLatin1String("A") || modo_ == QLatin1String("M");
  const bool anula = modo_ == QLatin1String("B");
  // Gives each control the states in which it can be edited. In "M" the bank, branch, number, type
  // and currency (2 to 6) stay fixed because they are add-only, while 7, 8, 13 and 14 are open. In
  // "B" those four close too, and only the annulment date and reason (11 and 12) accept changes.
  auto clase = [&](int i) {
    switch (i) {
      case 0: case 1: return int(kInvisible);
      case 2: case 3: case 4: case 5: case 6: return int(kSoloAlta);
      case 7: case 8: case 13: case 14: return aOM ? int(kAltaYModificacion) : int(kNoEditable);
      case 9: return modo_ == QLatin1String("A") ? int(kSoloAlta) : int(kNoEditable);
      case 10: return int(kSoloEscritura);
      default: return anula ? int(kSoloModificacion) : int(kNoEditable);  // 11, 12
    }
  };
  // Registration follows kOrdenRegistro, so changing that array changes the order of Enter and
  // Tab. The flag i <= 1 marks 0 and 1, the two columns by which ProcesaItem finds the row.
  for (int i : kOrdenRegistro) cl->AgregaControl(*control(i), clase(i), i, i <= 1, -1, i);
  cl->GetCamposINSERT();
  // kValidacionVentana sends the check to DatoValidoLocal, which therefore has cases for 9, 11 and
  // 14. The annulment date and reason are checked only in "B", since in the other modes they may
  // rightly be empty.
  auto validacion = [&](int i) {
    switch (i) {
      case 7: case 8: case 10: case 13: return int(kSinValidacion);
      case 9: case 14: return int(kValidacionVentana);
      case 11: return anula ? int(kValidacionVentana) : int(kSinValidacion);
      case 12: return anula ? int(kValidacionAutomatica) : int(kSinValidacion);
      default: return int(kValidacionAutomatica);
    }
  };
  for (int i : kOrdenRegistro) cl->Controles->SetItemArrayValidacion(*control(i), validacion(i));
  // Denominations and remarks may carry quotes; they reach SQL escaped.
  for (int i : {7, 8, 13})
    if (!Mtb[i]->KeysValidos().isEmpty() && !Mtb[i]->KeysValidos().contains(u'\''))
      Mtb[i]->setKeysValidos(Mtb[i]->KeysValidos() + QStringLiteral("'\""));
  Mtb[14]->setKeysValidos(QStringLiteral("0123456789"));
}

// Puts the key into the hidden boxes; showEvent calls it after SetEstadoABM when editing, so the
// values stand whatever the change of state did to the controls. In "B" it also selects Anulada,
// and that is how the annulment reaches the saved row.
void frmBCEItems::CargarClaveItem() {
  Mtb[0]->setText(QString::number(codigo_));
  Mtb[1]->setText(QString::number(orden_));
  if (modo_ == QLatin1String("B")) Cbo[10]->setCurrentIndex(1);
}

void frmBCEItems::showEvent(QShowEvent* evento) {
  VentanaABM::showEvent(evento);
  if (!cl) return;
  cl->pfbCargandoForm = false;
  const QDate hoy = G::FechaServidor(false).date();
  // The set-up runs once for each ProcesaItem, which resets the flag. A later show of the same
  // item must not start the edit again over what was already typed.
  if (!activado_) {
    activado_ = true;
    if (modo_ == QLatin1String("D")) {
      CargarClaveItem();
      setWindowTitle(QStringLiteral("Detalle de ") + cl->pfsNomLogicoTabla);
    } else if (modo_ != QLatin1String("A") && !Mtb[1]->Text().trimmed().isEmpty()) {
      // An existing account: unchanged since it was listed, and locked
      // until the accounts window ends its edit.
      cl->RegistrarAuditoriaDetallada();
      if (!cl->SetEstadoABM(kModificando, true, true)) {
        // The window is still in the middle of being shown, so the hide is queued and runs from
        // the event loop, where it also ends the modal wait.
        QMetaObject::invokeMethod(this, [this] { hide(); }, Qt::QueuedConnection);
        return;
      }
      CargarClaveItem();
    } else {
      // A new account is always added, whatever number the list had.
      cl->SetEstadoABM(kAgregando, true, true);
      CargarClaveItem();
      Mtb[1]->setText(QStringLiteral("0"));
      Dtb[9]->setValue(hoy);
      Cbo[10]->setCurrentIndex(0);
      CargarSucursales(QStringLiteral("-1"));
      G::DarFoco(Mtb[4]);
    }
  }
  // The proposed annulment date is the server's, the one value that DatoValidoLocal accepts for
  // control 11.
  if (modo_ == QLatin1String("B")) Dtb[11]->setValue(hoy);
}

void frmBCEItems::closeEvent(QCloseEvent* evento) {
  // Only the detail view closes by its close box; an edit ends with its buttons.
  if (isVisible() && !boton(B::CmdCerrar)->isEnabled()) {
    evento->ignore();
    return;
  }
  QDialog::closeEvent(evento);
}

// ---------------------------------------------------------------------------
// Checks

std::optional<bool> frmBCEItems::DatoValidoLocal(int Index) {
  // The server's date is read again at each check, not kept from the opening. A window opened on
  // the 3rd and saved after midnight still holds the 3rd, is compared with the 4th and is refused.
  const QDate hoy = G::FechaServidor(false).date();
  if (Index == 9) {
    if (modo_ != QLatin1String("A")) return true;
    // Value() is an optional, and an empty one differs from any date, so a missing opening date is
    // refused here as well.
    if (Dtb[9]->Value() != hoy) return rechazarItem(QStringLiteral("La Fecha de Alta debe coincidir con la del servidor"));
    return true;
  }
  if (Index == 11) {
    if (modo_ != QLatin1String("B")) return true;
    const std::optional<QDate> f = Dtb[11]->Value();
    // Tested apart from the comparison below to give its own message, and because *f may be read
    // only when there is a date.
    if (!f) {
      G::DarFoco(Dtb[11]);
      return rechazarItem(QStringLiteral("La Fecha de Anulación no puede ser nula"));
    }
    if (*f != hoy) {
      G::DarFoco(Dtb[11]);
      return rechazarItem(QStringLiteral("La Fecha de Anulación no coincide con la del servidor"));
    }
    return true;
  }
  if (Index == 14) {
    // The bank key is checked where it is typed; an annulment does not
    // stop on a key stored before the check existed.
    const QString cbu = Mtb[14]->Text().trimmed();
    if (cbu.isEmpty() || modo_ == QLatin1String("B")) return true;
    if (!Glob_QMB::CBUValido(cbu, true)) {
      G::DarFoco(Mtb[14]);
      return false;
    }
    return true;
  }
  return true;
}

// An account without currency counts as currency 1 through the COALESCE. A payee with one active
// account whose moneda is null can therefore add one in currency 2, but not another in currency 1.
// Changes and annulments skip the check because the currency is add-only.
bool frmBCEItems::ValidarMonedaActiva() {
  if (modo_ != QLatin1String("A")) return true;
  const long long moneda = Ctb[6]->Text().trimmed().toLongLong();
  const QString sql = QStringLiteral(" SELECT count(1) ") + QStringLiteral(" FROM ") + tabla_ + QStringLiteral(" cb") +
                      QStringLiteral(" WHERE cb.cod_bce = ") + plataforma::literalNumero(codigo_) +
                      QStringLiteral(" AND cb.estado = 'A'") + QStringLiteral(" AND COALESCE(cb.moneda,1) = ") +
                      plataforma::literalNumero(moneda);
  if (G::ObtenerValorSQL(sql, plataforma::Valor(QStringLiteral("0"))).entero() == 0) return true;
  Func_NalvoErrores::MostrarMensajeError(QStringLiteral("Ya existe una cuenta activa con la moneda seleccionada"), kTituloItem);
  G::DarFoco(Ctb[6]);
  return false;
}

// The database function decides on the bank and number together. Only "N", in either case,
// refuses, but "N" is also the default, so a query that yields no value refuses the account
// instead of letting it through.
bool frmBCEItems::ValidarFormatoCuenta() {
  if (modo_ != QLatin1String("A")) return true;
  const QString sql = QStringLiteral("SELECT ") + CuentasPagadores::Tabla(QStringLiteral("Qmb_Cuenta_Cbe_Valida")) + QStringLiteral("(") +
                      plataforma::literalTextoSiempre(Ctb[2]->Text().trimmed()) + QStringLiteral(", ") +
                      plataforma::literalTextoSiempre(Mtb[4]->Text().trimmed()) + QStringLiteral(")");
  if (G::ObtenerValorSQL(sql, plataforma::Valor(QStringLiteral("N"))).texto().toUpper() != QLatin1String("N"))
    return true;
  Func_NalvoErrores::MostrarMensajeError(
      QStringLiteral("Formato incorrecto del número de cuenta.") + QChar(13) + QStringLiteral("El formato debe ser 1111111/2."),
      kTituloItem);
  G::DarFoco(Mtb[4]);
  return false;
}

// The && stops at the first failure, so one message is shown. The control checks go first, and the
// two that query the database run only on values that passed them.
bool frmBCEItems::ValidarCuentaBancaria() {
  return cl->ValidacionDeControles() && ValidarMonedaActiva() && ValidarFormatoCuenta();
}

// ---------------------------------------------------------------------------
// Save, cancel, lookups

void frmBCEItems::CmdGrabar_Click() {
  if (!cl) return;
  // With the data frame disabled there is nothing to save, and the button only closes the window.
  if (!RecDatos->isEnabled()) {
    hide();
    return;
  }
  if (!cl->IsEditando() || !ValidarCuentaBancaria()) return;
  if (cl->IsAgregando()) {
    if (!Func_NalvoABM::AgregarDatosABM(*cl, false)) return;
    // An added account is missing from the list behind, so the payee is loaded again before
    // hiding. Changes and annulments do not reload it here.
    if (auto* maestro = qobject_cast<frmBCECtasBancarias*>(cl->FormMaestro.data()))
      maestro->LevantaMaestroLocal(Mtb[0]->Text().toLongLong(), false, false);
    hide();
    return;
  }
  if (modo_ == QLatin1String("B")) {
    // The question comes after all the checks and before the update; any other answer leaves the
    // window open with the edit still going.
    const int r = Func_NalvoErrores::MostrarMensaje(392);
    // The question asks Yes or No: Yes (or an OK) annuls.
    if (r != plataforma::RespSi && r != plataforma::RespAceptar) return;
  }
  if (!Func_NalvoABM::ModificarDatosABM(*cl, false, true)) return;
  // Completes the audit begun by RegistrarAuditoriaDetallada in showEvent, and is reached only
  // when the update succeeded.
  cl->GrabarAuditoriaDetallada(false);
  hide();
}

// An edit whose cancellation fails keeps the window open and returns false; without an edit, as in
// the detail view, it simply hides.
std::optional<bool> frmBCEItems::CancelarDatosABMLocal(bool) {
  if (!cl) return false;
  if (cl->IsEditando() && !Func_NalvoABM::CancelarDatosABM(*cl, false, false)) return false;
  hide();
  return true;
}

// One handler serves the four boxes connected in the constructor and tells them apart by the
// control recorded in cl. A new lookup needs both the connection there and a branch here.
void frmBCEItems::Consultar() {
  QWidget* actual = cl ? cl->pfControlConsultar.data() : nullptr;
  if (!actual) return;
  if (actual == Ctb[2]) {
    Func_NalvoInvocaciones::SeleccionarParametrica(QStringLiteral("Entidades Bancarias"), QStringLiteral("ENT_BANCARIAS"),
                                                   QStringLiteral("ENT_BANCARIAS"), *Ctb[2]);
    CargarSucursales(Ctb[2]->GetValorClavePrimaria().isEmpty() ? QStringLiteral("-1") : Ctb[2]->GetValorClavePrimaria());
    G::DarFoco(Ctb[2]);
  } else if (actual == Ctb[5]) {
    Func_NalvoInvocaciones::SeleccionarParametrica(QStringLiteral("Tipo de Cuentas"), QStringLiteral("TIPOS_CUENTAS"),
                                                   QStringLiteral("TIPOS_CUENTAS"), *Ctb[5]);
    G::DarFoco(Ctb[5]);
  } else if (actual == Ctb[12]) {
    Func_NalvoInvocaciones::SeleccionarParametrica(QStringLiteral("Motivos"), QStringLiteral("MOTIVOS_SITUACION_QMB"),
                                                   QStringLiteral("MOTIVOS_SITUACION_QMB"), *Ctb[12]);
    G::DarFoco(Ctb[12]);
  } else if (actual == Ctb[3]) {
    QString banco, sucursal;
    Func_NalvoInvocaciones::AbrirSucursalesBancarias(QStringLiteral("frmSucBancarias"), QStringLiteral("SUC_BANCARIAS"),
                                                     kFormABMSeleccion, Ctb[2]->Text().trimmed(), banco, sucursal);
    // No bank means nothing was picked, so the current bank and branch are left untouched.
    if (banco.isEmpty()) return;
    // The lookup returns a bank with the branch, which may differ from the bank on screen. The
    // branch is written last because setting the bank can reload the list, and CargarSucursales
    // puts back whatever branch text it finds.
    CargarSucursales(banco);
    Ctb[2]->setText(banco);
    Ctb[3]->setText(sucursal);
    G::DarFoco(Ctb[3]);
  }
}
