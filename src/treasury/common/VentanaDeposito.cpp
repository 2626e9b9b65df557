/*
 * Builds the header shared by the deposit windows and leads the user through it. The constructor
 * creates the controls; RegistrarCabecera, which needs `cl` set, registers them and fills the
 * lists. Keys and clicks end in EntradaEnSeccion, which checks one section and opens the next:
 * number, date and clearing, account, then the items. In a new deposit Mtb[2] holds a provisional
 * key while MtbTapa, laid over it, holds the number the user sees. ModoDeposito, 0 while browsing
 * and 1 for a new deposit, tells whether a changed type clears the deposit shown or suggests a
 * number.
 */
#include "treasury/common/VentanaDeposito.h"

#include "controls/AdaptadorComboBox.h"
#include "controls/ComboTextBox.h"
#include "controls/DateTimeBox.h"
#include "controls/ItemCombo.h"
#include "controls/MyTextBox.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoCombos.h"
#include "forms/Func_NalvoGeneral.h"
#include "lookups/Func_NalvoCalend.h"
#include "platform/Conexion.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "treasury/common/Calificar.h"
#include "treasury/common/SeccionesDeposito.h"
#include "treasury/common/ValidacionCuentas.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>

using controles::ComboTextBox;
using controles::DateTimeBox;
using controles::MyTextBox;
using Glob_QMB::interno::q;
namespace G = Func_NalvoGeneral;
namespace S = SeccionesDeposito;

namespace {

const QColor kGrisClaro{224, 224, 224};
constexpr const char* kDigitos = "0123456789";

// Empty text, or text that is not a whole number, reads as 0. Callers can treat 0 as "no number",
// and NumeroAceptable refuses it.
long long numeroDe(const QString& texto) {
  bool ok = false;
  const long long v = texto.trimmed().toLongLong(&ok);
  return ok ? v : 0;
}

void habilitar(controles::ControlEdicion* c, bool h) {
  if (c) G::HabilitarControl(*c, h);
}

}  // namespace

// `cl` is not used during construction. The handlers connected here test it before use, because
// events can arrive while it is still null.
VentanaDeposito::VentanaDeposito(const QString& nombre, QWidget* padre) : VentanaABM(padre) {
  setObjectName(nombre);
  armarCabecera();
}

VentanaDeposito::~VentanaDeposito() = default;

// One index identifies a field everywhere: in the control arrays, the object names, registrado,
// Mtb_Enter and DatoValidoLocal. The array tells the kind of control, so each array has gaps.
// Changing an index here means changing it in all those places.
void VentanaDeposito::armarCabecera() {
  cabecera_ = new QGroupBox(this);
  cabecera_->setObjectName(QStringLiteral("rec_cabecera"));
  auto* g = new QGridLayout(cabecera_);
  auto caja = [&](int i) {
    auto* c = new MyTextBox(cabecera_);
    c->setObjectName(QStringLiteral("Mtb(%1)").arg(i));
    Mtb[size_t(i)] = c;
    return c;
  };
  auto lista = [&](int i) {
    auto* c = new QComboBox(cabecera_);
    c->setObjectName(QStringLiteral("Cbo(%1)").arg(i));
    Cbo[size_t(i)] = c;
    // The adapter lets a plain QComboBox be handled as a ControlEdicion; registrado hands out the
    // adapter, not the combo.
    adaptadores_[size_t(i)] = std::make_unique<controles::AdaptadorComboBox>(c);
    // The combo has no KeyPress signal like the project's own controls, so eventFilter catches its
    // Enter key.
    c->installEventFilter(this);
    return c;
  };
  auto codigo = [&](int i) {
    auto* c = new ComboTextBox(cabecera_);
    c->setObjectName(QStringLiteral("Ctb(%1)").arg(i));
    Ctb[size_t(i)] = c;
    return c;
  };
  auto fecha = [&](int i) {
    auto* c = new DateTimeBox(cabecera_);
    c->setObjectName(QStringLiteral("Dtb(%1)").arg(i));
    Dtb[size_t(i)] = c;
    return c;
  };
  // The label goes in `columna` and the control in the next one, spanning `ancho` columns. Calls
  // such as caja(0) in the argument list create the control before it is placed.
  auto etiqueta = [&](int i, const QString& texto, QWidget* control, int fila, int columna, int ancho = 1) {
    auto* l = new QLabel(texto, cabecera_);
    l->setObjectName(QStringLiteral("lblLabels%1").arg(i));
    l->setBuddy(control);
    lblLabels[size_t(i)] = l;
    g->addWidget(l, fila, columna);
    g->addWidget(control, fila, columna + 1, 1, ancho);
  };
  etiqueta(0, QStringLiteral("Ejercicio:"), caja(0), 0, 0);
  etiqueta(1, QStringLiteral("Origen Tipo:"), lista(1), 0, 2, 3);
  // The number and, over it while editing, the cover number.
  auto* numero = new QWidget(cabecera_);
  auto* capas = new QGridLayout(numero);
  capas->setContentsMargins(0, 0, 0, 0);
  // Both boxes share cell (0, 0), so they lie on top of each other; HabilitarSeccion shows one and
  // hides the other.
  capas->addWidget(caja(2), 0, 0);
  MtbTapa = new MyTextBox(numero);
  MtbTapa->setObjectName(QStringLiteral("MtbTapa(13)"));
  capas->addWidget(MtbTapa, 0, 0);
  etiqueta(2, QString::fromUtf8("Nº:"), numero, 0, 6);
  MtbNota = new MyTextBox(cabecera_);
  MtbNota->setObjectName(QStringLiteral("MtbNota(14)"));
  g->addWidget(MtbNota, 0, 8);
  etiqueta(3, QStringLiteral("Fecha Documento:"), fecha(3), 1, 0);
  etiqueta(10, QStringLiteral("Clearing:"), codigo(10), 1, 2, 3);
  etiqueta(5, QStringLiteral("Estado:"), lista(5), 1, 6);
  etiqueta(4, QStringLiteral("Cuenta:"), caja(4), 2, 0);
  // Field 12 shows the account's denomination. It is not registered with `cl`, so code that blanks
  // the registered controls does not reach it.
  g->addWidget(caja(12), 2, 2, 1, 7);
  etiqueta(6, QStringLiteral("Banco:"), codigo(6), 3, 0, 3);
  etiqueta(7, QStringLiteral("Sucursal:"), codigo(7), 3, 4, 3);
  etiqueta(8, QStringLiteral("Cuenta Bancaria:"), caja(8), 4, 0, 3);
  auto* registro = new QWidget(cabecera_);
  auto* capasFecha = new QGridLayout(registro);
  capasFecha->setContentsMargins(0, 0, 0, 0);
  capasFecha->addWidget(fecha(9), 0, 0);
  DtbFechaTapa = new DateTimeBox(registro);
  DtbFechaTapa->setObjectName(QStringLiteral("DtbFechaTapa(9)"));
  // The cover date is set to accept a null value, so it can stand empty over the registration
  // date.
  DtbFechaTapa->setPermiteValueNull(true);
  capasFecha->addWidget(DtbFechaTapa, 0, 0);
  etiqueta(9, QStringLiteral("Fecha de Registro:"), registro, 4, 4, 3);
  g->setColumnStretch(3, 1);
  g->setColumnStretch(5, 1);

  Mtb[0]->setMaxLength(4);
  for (MyTextBox* c : {Mtb[2], Mtb[4], MtbTapa}) c->setKeysValidos(QString::fromLatin1(kDigitos));
  // Nine digits is the width of origen_nro, and the cover number has the same limit because it
  // ends up in that column.
  Mtb[2]->setMaxLength(9);
  MtbTapa->setMaxLength(9);
  Mtb[4]->setMaxLength(9);
  // Stays hidden until EntradaEnSeccion meets a note type, whose number is not typed.
  MtbNota->setVisible(false);

  for (int i : {2, 4}) {
    MyTextBox* c = Mtb[size_t(i)];
    // 13 is Enter. The key is set to 0 through the reference before the section runs, so the
    // control finds no Enter left to process when the handler returns.
    connect(c, &MyTextBox::KeyPress, this, [this, i](int& tecla) {
      if (tecla != 13) return;
      tecla = 0;
      Mtb_Enter(i);
    });
    ConectarControlAConsultar(c);
  }
  // 13 is the cover number's index in Mtb_Enter; it has no place in the Mtb array.
  connect(MtbTapa, &MyTextBox::KeyPress, this, [this](int& tecla) {
    if (tecla != 13) return;
    tecla = 0;
    Mtb_Enter(13);
  });
  // A key that changes the number while a deposit is shown starts a new lookup.
  connect(Mtb[2], &MyTextBox::KeyDown, this, [this](int& tecla, int) {
    if (tecla >= Qt::Key_0 && tecla <= Qt::Key_9) Mtb_EdicionEnNumero();
    if (tecla == Qt::Key_Backspace || tecla == Qt::Key_Delete) Mtb_EdicionEnNumero();
  });
  // Bank, branch, bank account and denomination derive from the account, so they are emptied as
  // soon as its code is edited and stay empty until the account is accepted again.
  connect(Mtb[4], &MyTextBox::KeyDown, this, [this](int& tecla, int) {
    if ((tecla >= Qt::Key_0 && tecla <= Qt::Key_9) || tecla == Qt::Key_Backspace || tecla == Qt::Key_Delete)
      BlanquearDatosBancarios();
  });
  connect(Ctb[10], &ComboTextBox::KeyPress, this, [this](int& tecla) {
    if (tecla != 13) return;
    tecla = 0;
    EntradaEnSeccion(S::kFechaYClearing, true, true, true);
    // While searching, the focus returns to the clearing instead of moving on to the account.
    if (cl && cl->IsBuscando()) G::DarFoco(Ctb[10]);
  });
  connect(Dtb[3], &DateTimeBox::KeyPress, this, [this](int& tecla) {
    if (tecla != 13) return;
    tecla = 0;
    // A disabled clearing in a new deposit means the type forced it: there is nothing to type
    // there, so Enter on the date goes straight on and opens the account.
    if (cl && cl->IsAgregando() && !Ctb[10]->isEnabled()) EntradaEnSeccion(S::kFechaYClearing, true, true, true);
    else G::DarFoco(Ctb[10]);
  });
  // `activated` fires for choices made by the user, not for setCurrentIndex. elegirTipo can
  // therefore select the type of a loaded deposit without Cbo_Click clearing it again.
  connect(Cbo[1], qOverload<int>(&QComboBox::activated), this, [this](int) { Cbo_Click(1); });
  for (ComboTextBox* c : {Ctb[6], Ctb[7], Ctb[10]})
    connect(c, &ComboTextBox::Change, this, [this] {
      if (cl) cl->ControlDeTimer();
    });
}

bool VentanaDeposito::eventFilter(QObject* objeto, QEvent* evento) {
  if (evento->type() == QEvent::KeyPress && objeto == Cbo[1]) {
    auto* k = static_cast<QKeyEvent*>(evento);
    // Return and the keypad's Enter are separate keys in Qt. Answering true keeps the combo from
    // handling the key too.
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      Cbo_Enter(1);
      return true;
    }
  }
  return VentanaABM::eventFilter(objeto, evento);
}

// Maps a field index to the object that is registered and enabled. The default branch serves the
// plain text boxes 0, 2, 4 and 8; an index outside the arrays must not be passed.
controles::ControlEdicion* VentanaDeposito::registrado(int i) const {
  switch (i) {
    case 1:
    case 5:
      return adaptadores_[size_t(i)].get();
    case 3:
    case 9:
      return Dtb[size_t(i)];
    case 6:
    case 7:
    case 10:
      return Ctb[size_t(i)];
    default:
      return Mtb[size_t(i)];
  }
}

void VentanaDeposito::RegistrarCabecera() {
  struct R {
    int indice, clase;
    bool clave;
    int modo;
  };
  // The rows flagged `clave` are the three parts of the deposit's key: year, type and number. The
  // last column sets how each field is validated, and the fields whose mode includes the window's
  // check have their own case in DatoValidoLocal.
  const R registro[] = {{0, kSoloEscritura, true, kValidacionAutomatica},
                        {1, kSoloAlta, true, kValidacionAutomatica},
                        {2, kSoloAlta, true, kValidacionAutomatica},
                        {3, kAltaYModificacion, false, kAutomaticaYVentana},
                        {4, kAltaYModificacion, false, kAutomaticaYVentana},
                        {5, kSoloEscritura, false, kValidacionAutomatica},
                        {6, kSoloEscritura, false, kVentanaYAutomatica},
                        {7, kSoloEscritura, false, kValidacionAutomatica},
                        {8, kSoloEscritura, false, kVentanaYAutomatica},
                        {9, kSoloEscritura, false, kAutomaticaYVentana},
                        {10, kSoloEscritura, false, kValidacionAutomatica}};
  for (const R& r : registro) {
    cl->AgregaControl(*registrado(r.indice), r.clase, r.indice, r.clave, -1, r.indice);
    cl->Controles->SetItemArrayValidacion(*registrado(r.indice), r.modo);
  }
  // Called after the loop, when all eleven fields are registered.
  cl->GetCamposINSERT();
  using G::CargarComboDesdeTablaOQuery;
  CargarComboDesdeTablaOQuery(*Ctb[10], QStringLiteral("CLEARING"), false);
  CargarComboDesdeTablaOQuery(*Ctb[6], QStringLiteral("ENT_BANCARIAS"), false);
  CargarComboDesdeTablaOQuery(*Ctb[7], QString(), false,
                              QStringLiteral("SELECT num_sucursal, nom_sucursal as descripcion FROM ") +
                                  q(QStringLiteral("SUC_BANCARIAS")));
  Cbo[1]->clear();
  CargarComboDesdeTablaOQuery(*Cbo[1], QString(), false, ConsultaTiposDeOrigen());
  Cbo[5]->clear();
  controles::agregarItemCombo(*Cbo[5], QStringLiteral("A confirmar"), QStringLiteral("A"));
  controles::agregarItemCombo(*Cbo[5], QStringLiteral("Confirmado"), QStringLiteral("C"));
  // No state selected means no deposit is shown. Cbo_Click and Mtb_EdicionEnNumero rely on this to
  // tell an empty header from a loaded one.
  Cbo[5]->setCurrentIndex(-1);
}

// ---------------------------------------------------------------------------
// Header values

QString VentanaDeposito::codigoTipo() const {
  // Without a selection the index is -1, which must not be looked up; the type then reads as
  // empty.
  return Cbo[1]->currentIndex() < 0 ? QString() : controles::codigoItemCombo(*Cbo[1], Cbo[1]->currentIndex());
}
QString VentanaDeposito::descripcionTipo() const {
  return Cbo[1]->currentIndex() < 0 ? QString()
                                    : controles::descripcionItemCombo(*Cbo[1], Cbo[1]->currentIndex()).trimmed();
}
QString VentanaDeposito::estadoMostrado() const {
  return Cbo[5]->currentIndex() < 0 ? QString() : controles::codigoItemCombo(*Cbo[5], Cbo[5]->currentIndex());
}
void VentanaDeposito::elegirTipo(const QString& codigo) {
  Cbo[1]->setCurrentIndex(controles::indiceComboPorCodigo(*Cbo[1], codigo));
}
void VentanaDeposito::elegirEstado(const QString& codigo) {
  Cbo[5]->setCurrentIndex(controles::indiceComboPorCodigo(*Cbo[5], codigo));
}

void VentanaDeposito::BlanquearControlesDeposito(int TipoBlanqueo) {
  if (cl) G::BlanquearControles(cl->Controles->controles(), TipoBlanqueo);
  // The year is written back after blanking because the lookups and the number suggestion read it
  // from this box.
  Mtb[0]->setText(QString::number(EjercicioActual));
  BlanquearDatosBancarios();
}

// Empties the controls alone: BancoDeCuenta and the other members keep their last values until an
// account is validated again.
void VentanaDeposito::BlanquearDatosBancarios() {
  for (ComboTextBox* c : {Ctb[6], Ctb[7]}) c->Blanquea();
  Mtb[8]->setText(QString());
  Mtb[12]->setText(QString());
}

void VentanaDeposito::MostrarDenominacionCuenta() {
  std::shared_ptr<plataforma::ResultadoSQL> res;
  // Emptied before the query, so an unknown account or a failed read shows no name instead of the
  // previous one. The year comes from the header, not from EjercicioActual.
  DenominacionDeCuenta.clear();
  if (FyG_Nalvo::EjecutarSQLConValores(
          QStringLiteral("SELECT denominacion FROM ") + q(QStringLiteral("LUP_CUENTAS")) +
              QStringLiteral(" WHERE ejercicio = ? AND cuenta = ?"),
          {QString::number(numeroDe(Mtb[0]->Text())), Mtb[4]->Text().trimmed()}, true, std::nullopt, nullptr, &res) &&
      res && res->filas() > 0)
    DenominacionDeCuenta = res->texto(0, 0);
  Mtb[12]->setText(DenominacionDeCuenta);
}

// Copies the key on screen into the members that LevantaMaestroLocal receives, so it must run
// before that call. It reads Mtb[2], which in a new deposit holds the provisional number.
void VentanaDeposito::TomarClaveDeposito() {
  EjercicioDeposito = int(numeroDe(Mtb[0]->Text()));
  OrigenTipoDeposito = codigoTipo();
  OrigenNroDeposito = numeroDe(Mtb[2]->Text());
}

bool VentanaDeposito::ExisteNumeroDeposito() {
  // Reads the cover box: in a new deposit the number typed is there, and Mtb[2] has the
  // provisional one.
  return S::ExisteNumero(int(numeroDe(Mtb[0]->Text())), codigoTipo(), numeroDe(MtbTapa->Text()));
}

// ---------------------------------------------------------------------------
// Sections

void VentanaDeposito::HabilitarSeccion(int Seccion, bool Habilitar, bool DeshabilitarOtras, bool DarFocoSeccion) {
  // The recursive call passes false for `DeshabilitarOtras`, so it goes one level deep and does
  // not come back to the section being opened.
  if (DeshabilitarOtras)
    for (int s : {0, 1, 2})
      if (s != Seccion) HabilitarSeccion(s, false, false, true);
  const bool editando = cl && cl->IsEditando();
  switch (Seccion) {
    case S::kClave:
      for (controles::ControlEdicion* c : {registrado(1), registrado(2)}) habilitar(c, Habilitar);
      // In a new deposit the cover number stays open even when the section is closed, so it can be
      // corrected later. For notes the box is left as EntradaEnSeccion set it.
      if (!S::EsNota(codigoTipo())) habilitar(MtbTapa, ModoDeposito == 1 ? true : Habilitar);
      Mtb[2]->setVisible(!editando);
      MtbTapa->setVisible(editando);
      break;
    case S::kFechaYClearing:
      habilitar(Ctb[10], Habilitar);
      habilitar(Dtb[3], Habilitar);
      // A date box that is not visible yet gets no focus, although it is still enabled.
      if (Dtb[3]->isVisible() && Habilitar && DarFocoSeccion) G::DarFoco(Dtb[3]);
      break;
    case S::kCuenta:
      habilitar(Mtb[4], Habilitar);
      if (Habilitar && DarFocoSeccion) G::DarFoco(Mtb[4]);
      break;
    default:
      break;
  }
}

void VentanaDeposito::EntradaEnSeccion(int Seccion, bool MuestraCartel) {
  EntradaEnSeccion(Seccion, MuestraCartel, false, false);
}

// Each case checks its own section and then opens the next. An early return after a refusal leaves
// the user on the field to correct, with the later sections unopened. `LlamadoDesdeMaestro` is
// just passed on to LevantaMaestroLocal, and `SetearFocoLocal` matters to the new number alone.
void VentanaDeposito::EntradaEnSeccion(int Seccion, bool MuestraCartel, bool LlamadoDesdeMaestro,
                                       bool SetearFocoLocal) {
  const QString tipo = codigoTipo();
  switch (Seccion) {
    case S::kNumeroNuevo: {
      if (ModoDeposito != 1) return;
      // Clicking Grabar or Cancelar never replaces the number typed.
      QWidget* activo = QApplication::focusWidget();
      const QString nombre = activo ? activo->objectName().toUpper() : QString();
      if (nombre == QLatin1String("CMDGRABAR") || nombre == QLatin1String("CMDCANCEL")) return;
      const long long sugerido = S::SugerirNumero(int(numeroDe(Mtb[0]->Text())), tipo);
      // Covers both 0 (domain at its top) and -1 (not read). The emptied cover then keeps the key
      // section from accepting the new deposit.
      if (sugerido < 1) {
        MtbTapa->setText(QString());
        return;
      }
      NroSugerido = QString::number(sugerido);
      // The real number goes to the cover and the provisional one to the key. With user code 7 and
      // 41 as the last number used, Mtb[2] gets 999999993 and MtbTapa 42.
      Mtb[2]->setText(QString::number(S::NumeroProvisorio()));
      habilitar(MtbTapa, !S::EsNota(tipo));
      MtbTapa->setText(NroSugerido);
      MtbNota->setVisible(S::EsNota(tipo));
      if (SetearFocoLocal && MtbTapa->isVisible() && MtbTapa->isEnabled()) G::DarFoco(MtbTapa);
      return;
    }
    case S::kClave:
      if (cl && cl->IsAgregando() && !MtbTapa->Text().trimmed().isEmpty()) {
        const long long nro = numeroDe(MtbTapa->Text());
        // Checked before any section changes, so a refused number leaves the header as it was.
        if (!S::NumeroAceptable(int(numeroDe(Mtb[0]->Text())), tipo, nro)) {
          G::DarFoco(MtbTapa);
          return;
        }
        // The account stays closed at this point; it opens once the date and clearing section has
        // been passed.
        HabilitarSeccion(S::kClave, false, false, true);
        HabilitarSeccion(S::kFechaYClearing, true, false, true);
        HabilitarSeccion(S::kCuenta, false, false, true);
        HabilitarBotonesDeposito();
        G::DarFoco(Dtb[3]);
        // Must follow the opening of the date and clearing section, which enables Ctb[10] and
        // would undo the lock on a forced clearing.
        if (S::FuerzaPatacones(tipo)) {
          Ctb[10]->setText(S::ClearingForzado(tipo));
          habilitar(Ctb[10], false);
        }
      } else if (cl && cl->IsBuscando() && !Mtb[2]->Text().trimmed().isEmpty()) {
        TomarClaveDeposito();
        LevantaMaestroLocal(EjercicioDeposito, OrigenTipoDeposito, OrigenNroDeposito, LlamadoDesdeMaestro,
                            MuestraCartel);
      } else if (cl && cl->IsModificando()) {
        // When modifying, the clearing is closed and the deposit is read again by its key.
        habilitar(Ctb[10], false);
        TomarClaveDeposito();
        LevantaMaestroLocal(EjercicioDeposito, OrigenTipoDeposito, OrigenNroDeposito, LlamadoDesdeMaestro,
                            MuestraCartel);
      }
      return;
    case S::kFechaYClearing:
      // The account is checked against the clearing's currency, so the clearing is closed before
      // the account opens. The account section reopens it if it turns out empty.
      habilitar(Ctb[10], false);
      HabilitarSeccion(S::kCuenta, true, false, true);
      return;
    case S::kCuenta: {
      if (!cl || !cl->IsEditando()) return;
      // The button is looked up by name, so the result is tested for null before use.
      if (QWidget* agregar = miembro(QStringLiteral("CmdAgregarItem"))) agregar->setEnabled(true);
      // The clearing must come first, because ValidarCuentaDeposito takes the required currency
      // from it.
      if (Ctb[10]->TextCombo().trimmed().isEmpty()) {
        Func_NalvoErrores::MostrarMensaje(169, {QStringLiteral("Clearing")});
        habilitar(Ctb[10], true);
        G::DarFoco(Ctb[10]);
        return;
      }
      const auto datos = S::ValidarCuentaDeposito(tipo, Mtb[4]->Text(), Ctb[10]->Text(), true);
      if (!datos) {
        // Bank data of an earlier account must not stay beside a refused one.
        BlanquearDatosBancarios();
        G::DarFoco(Mtb[4]);
        return;
      }
      // The data is kept in the members as well as shown in the controls.
      BancoDeCuenta = datos->banco;
      SucursalDeCuenta = datos->sucursal;
      CuentaBancariaDeCuenta = datos->cuentaBancaria;
      DenominacionDeCuenta = datos->denominacion;
      Ctb[6]->setText(BancoDeCuenta);
      Ctb[7]->setText(SucursalDeCuenta);
      Mtb[8]->setText(CuentaBancariaDeCuenta);
      Mtb[12]->setText(DenominacionDeCuenta);
      G::DarFoco(miembro(QStringLiteral("CmdAgregarItem")));
      return;
    }
    default:
      return;
  }
}

// ---------------------------------------------------------------------------
// Header events

void VentanaDeposito::Cbo_Click(int Index) {
  if (cl) cl->ControlDeTimer();
  if (Index != 1) return;
  // A state on screen means a deposit is loaded. With an empty header nothing needs clearing, and
  // the new type simply stands.
  if (!estadoMostrado().isEmpty() && ModoDeposito == 0) {
    // Another type while browsing: the deposit shown goes.
    BlanquearControlesDeposito(2);
    // The empty key (0, no type, 0) names no deposit.
    LevantaMaestroLocal(0, QString(), 0, true, false);
    HabilitarBotonesDeposito();
    G::DarFoco(Cbo[1]);
  } else if (ModoDeposito == 1) {
    // The number is renewed for the new type, but the focus stays on the list; Cbo_Enter is what
    // moves it to the number.
    EntradaEnSeccion(S::kNumeroNuevo, true, true, false);
  }
}

void VentanaDeposito::Cbo_Enter(int Index) {
  if (Index != 1 || !cl) return;
  if (cl->IsBuscando()) {
    cl->ProximoControlEditable(true, false);
    return;
  }
  // A note has no number to type, so Enter goes straight to the key section; other types get a
  // suggested number first.
  EntradaEnSeccion(S::EsNota(codigoTipo()) ? S::kClave : S::kNumeroNuevo, true, true, true);
}

void VentanaDeposito::Mtb_Enter(int Index) {
  // Read before the section is entered, because loading a deposit there may change the mode.
  const bool buscando = cl && cl->IsBuscando();
  switch (Index) {
    case 2:
    case 13:
      EntradaEnSeccion(S::kClave, true, true, true);
      // Leaves the user on the number, ready to search for another deposit.
      if (buscando && Index == 2) G::DarFoco(Mtb[2]);
      return;
    case 4:
      EntradaEnSeccion(S::kCuenta, true, true, true);
      if (buscando) G::DarFoco(Mtb[4]);
      return;
    default:
      if (cl) cl->ProximoControlEditable(true, true);
  }
}

void VentanaDeposito::Mtb_EdicionEnNumero() {
  // With no deposit on screen, or outside browsing, typing a number has nothing to clear.
  if (estadoMostrado().isEmpty() || ModoDeposito != 0) return;
  // Saved because blanking covers the registered number box too, and put back once the old deposit
  // is gone, so the user goes on editing the same digits.
  const QString texto = Mtb[2]->Text();
  BlanquearControlesDeposito(2);
  LevantaMaestroLocal(0, QString(), 0, true, false);
  Mtb[2]->setText(texto);
  HabilitarBotonesDeposito();
  G::DarFoco(Mtb[2]);
}

// ---------------------------------------------------------------------------
// The window's checks of the registered controls

std::optional<bool> VentanaDeposito::DatoValidoLocal(int Index) {
  // Each path gives a definite true or false. A refusal also moves the focus to the field where
  // the user can correct the value.
  const int anio = int(numeroDe(Mtb[0]->Text()));
  switch (Index) {
    case 4: {
      bool chequeAutomatico = false;
      const bool transito = S::EsDepositoEnTransito(codigoTipo());
      // Uses the list of treasury currencies, not the clearing's own currency, which
      // EntradaEnSeccion compares. The results go straight into the members, and the bank controls
      // are not rewritten here.
      if (Glob_QMB::ValidarCuenta(Mtb[4]->Text(), BancoDeCuenta, SucursalDeCuenta, CuentaBancariaDeCuenta,
                                  DenominacionDeCuenta, true, false, transito, Glob_QMB::kModoListaMonedas, QString(),
                                  chequeAutomatico))
        return true;
      G::DarFoco(Mtb[4]);
      return false;
    }
    case 3:
    case 9: {
      const auto f = Dtb[size_t(Index)]->Value();
      // An empty date fails before the calendar is asked, since there is no value to pass.
      if (f && Func_NalvoCalend::FechaHabilitadaCalendario(*f, anio, true, true)) return true;
      G::DarFoco(Dtb[size_t(Index)]);
      return false;
    }
    case 6:
      // A transit deposit may go without a bank. For other types the focus goes to the account,
      // because the bank is filled from it and cannot be corrected on its own.
      if (!Ctb[6]->Text().trimmed().isEmpty() || S::EsDepositoEnTransito(codigoTipo())) return true;
      Func_NalvoErrores::MostrarMensajeError(QStringLiteral("Banco no existente"), QStringLiteral("Error"));
      G::DarFoco(Mtb[4]);
      return false;
    case 8:
      // Same rule for the bank account number, which also comes from the account.
      if (!Mtb[8]->Text().trimmed().isEmpty() || S::EsDepositoEnTransito(codigoTipo())) return true;
      Func_NalvoErrores::MostrarMensajeError(QStringLiteral("Cuenta bancaria no existente"), QStringLiteral("Error"));
      G::DarFoco(Mtb[4]);
      return false;
    default:
      return true;
  }
}
