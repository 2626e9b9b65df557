/*
 * Runs the automatic reconciliation procedure for one bank account. The account is typed in either
 * of two boxes and confirmed with Enter (CuentaIngresada), or picked through CmdConsultar_Click;
 * both ways use Llenar to fill in the other box, bank, branch and name. The flag llenado_ is true
 * while those details belong to the account shown, so that an edit blanks them, and is lowered
 * while the code itself writes. CmdAceptar_Click checks the number again before it runs the
 * procedure and ends the transaction.
 */
#include "treasury/banks/frmConciliacionAutomatica.h"

#include "access/FyG_NalvoDov.h"
#include "controls/ComboTextBox.h"
#include "controls/ControlEdicion.h"
#include "controls/DateTimeBox.h"
#include "controls/MyTextBox.h"
#include "forms/ArmadoVentana.h"
#include "forms/Func_NalvoCombos.h"
#include "forms/Func_NalvoGeneral.h"
#include "platform/Interaccion.h"
#include "platform/LiteralSQL.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Globales.h"
#include "treasury/banks/ConciliacionManual.h"
#include "treasury/banks/NombresBancos.h"
#include "treasury/common/ListasSeleccion.h"
#include "treasury/common/ValidacionCuentas.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

using controles::ComboTextBox;
using controles::DateTimeBox;
using controles::MyTextBox;
using B = BotonEstandar;
using Bancos::Q;

namespace G = Func_NalvoGeneral;

frmConciliacionAutomatica::frmConciliacionAutomatica(QWidget* padre) : VentanaABM(padre) {
  setObjectName(QStringLiteral("frmConciliacionAutomatica"));
  setWindowTitle(QStringLiteral("Proceso de Conciliación Automática"));
  auto* arriba = new QHBoxLayout;
  ArmadoVentana::CrearBoton(*this, arriba, QStringLiteral("CmdCerrar"), QString(), QStringLiteral("Cerrar [Esc]"));
  ArmadoVentana::CrearBoton(*this, arriba, QStringLiteral("CmdConsultar"), QString(),
                            QStringLiteral("Consultar [F3]"));
  arriba->addStretch(1);

  auto* datos = new QGroupBox(this);
  auto* g = new QGridLayout(datos);
  for (int i : {2, 3}) {
    MyTextBox* c = ArmadoVentana::CrearControl(Mtb, i, QStringLiteral("Mtb(%1)").arg(i), datos);
    ArmadoVentana::EtiquetarControl(g, i, i == 2 ? QStringLiteral("Cuenta Bancaria:") : QStringLiteral("Cuenta Contable:"),
                                    c, i - 2, 0);
    ConectarControlAConsultar(c);
  }
  Mtb[3]->setKeysValidos(QStringLiteral("1234567890"));
  Mtb[3]->setMaxLength(9);
  TextfieldsDesc3 = new MyTextBox(datos);
  TextfieldsDesc3->setObjectName(QStringLiteral("TextfieldsDesc(3)"));
  TextfieldsDesc3->setEnabled(false);
  g->addWidget(TextfieldsDesc3, 1, 2);
  for (int i : {0, 1}) {
    ComboTextBox* c = ArmadoVentana::CrearControl(Ctb, i, QStringLiteral("Ctb(%1)").arg(i), datos);
    ArmadoVentana::EtiquetarControl(g, i == 0 ? 0 : 98, i == 0 ? QStringLiteral("Banco:") : QStringLiteral("Sucursal:"), c,
                                    2 + i, 0, 2);
  }
  DateTimeBox* hoy = ArmadoVentana::CrearControl(Dtb, 4, QStringLiteral("Dtb(4)"), datos);
  hoy->setPermiteValueNull(false);
  ArmadoVentana::EtiquetarControl(g, 4, QStringLiteral("Fecha:"), hoy, 4, 0);
  g->setColumnStretch(2, 1);

  QPushButton* aceptar = nullptr;
  QPushButton* cancelar = nullptr;
  QHBoxLayout* abajo = ArmadoVentana::BotonesAceptarCancelar(*this, aceptar, cancelar);
  CmdAceptar = aceptar;
  CmdCancelar = cancelar;
  CmdAceptar->setToolTip(QStringLiteral("Aceptar [F5]"));
  CmdCancelar->setToolTip(QStringLiteral("Cancelar [Esc]"));

  auto* principal = new QVBoxLayout(this);
  principal->addLayout(arriba);
  principal->addWidget(datos);
  principal->addLayout(abajo);
  principal->addWidget(BarradeEstado());
  resize(620, 300);
  setTextoPanel(1, QStringLiteral("Seleccione Datos"));

  G::CargarComboDesdeTablaOQuery(*Ctb[0], QStringLiteral("ENT_BANCARIAS"), false);
  CargarSucursales();
  hoy->setValue(G::FechaServidor(false).date());
  // Bank, branch and date are never typed: the first two follow from the account and the date is
  // for display.
  for (auto* c : std::initializer_list<controles::ControlEdicion*>{Ctb[0], Ctb[1], hoy}) G::HabilitarControl(*c, false);
  // No bank nor branch until an account is chosen (a bound list shows its
  // first item by itself).
  for (int k : {0, 1}) G::BlanquearControl(*Ctb[k]);
  Mtb[3]->setText(QString());
  // The window only looks accounts up for a user without full rights.
  CmdAceptar->setVisible(FyG_NalvoDov::TienePermisosCompletos(QStringLiteral("Quimbalda"), UsuarioActual,
                                                               QStringLiteral("CONCILIACION_AUTOMATICA")));
  boton(B::CmdConsultar)->setEnabled(false);
  setKeyPreview(true);

  connect(boton(B::CmdCerrar), &QAbstractButton::clicked, this, [this] {
    AceptoForm = false;
    close();
  });
  connect(CmdCancelar, &QAbstractButton::clicked, this, [this] {
    AceptoForm = false;
    close();
  });
  connect(CmdAceptar, &QAbstractButton::clicked, this, [this] { CmdAceptar_Click(); });
  connect(boton(B::CmdConsultar), &QAbstractButton::clicked, this, [this] { CmdConsultar_Click(); });
  connect(Ctb[0], &ComboTextBox::Change, this, [this] { CargarSucursales(); });
  for (int i : {2, 3}) {
    // Setting the key to 0 swallows Enter, because CuentaIngresada decides itself where the focus
    // goes: onward for a valid account, back to the same box otherwise.
    connect(Mtb[i], &MyTextBox::KeyPress, this, [this, i](int& tecla) {
      if (tecla != 13) return;
      tecla = 0;
      CuentaIngresada(i);
    });
    // Once an account has been filled in, editing either number makes the bank, branch and name
    // stale, so they are blanked. Without the llenado_ test, Llenar's own writes would wipe what
    // it had just set.
    connect(Mtb[i], &MyTextBox::Change, this, [this] {
      if (!llenado_) return;
      for (int k : {0, 1}) G::BlanquearControl(*Ctb[k]);
      TextfieldsDesc3->setText(QString());
    });
  }
  // Clicking the Consultar button takes the focus from the account box, so the last account box
  // that had it is remembered here for CmdConsultar_Click. With `this` as context, the connection
  // to the application ends with the window.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* actual) {
    if (actual == Mtb[2] || actual == Mtb[3]) cuentaConFoco_ = actual;
  });
}

frmConciliacionAutomatica::~frmConciliacionAutomatica() = default;

void frmConciliacionAutomatica::showEvent(QShowEvent* evento) {
  VentanaABM::showEvent(evento);
  AceptoForm = false;
  boton(B::CmdConsultar)->setEnabled(false);
  G::DarFoco(Mtb[2]);
}

bool frmConciliacionAutomatica::Form_KeyDown(QKeyEvent* evento) {
  switch (evento->key()) {
    case Qt::Key_Escape:
      AceptoForm = false;
      close();
      return true;
    case Qt::Key_F3:
      if (botonUsable(B::CmdConsultar)) CmdConsultar_Click();
      return true;
    case Qt::Key_F5:
      // F5 obeys the same condition as the button, which is hidden from users without full rights.
      // The focus moves to the button first, as a mouse click would do, so the box being edited is
      // left before the process starts.
      if (CmdAceptar->isVisible() && CmdAceptar->isEnabled()) {
        CmdAceptar->setFocus();
        CmdAceptar_Click();
      }
      return true;
    default:
      return false;
  }
}

// Reloading the list can change the selected branch, so its text is kept and put back afterwards.
// Without a bank the query has no condition and lists the branches of all banks.
void frmConciliacionAutomatica::CargarSucursales() {
  const QString sucursal = Ctb[1]->Text();
  const QString banco = Ctb[0]->Text().trimmed();
  QString sql = QStringLiteral("SELECT num_sucursal, nom_sucursal as descripcion FROM %1").arg(Q("SUC_BANCARIAS"));
  if (!banco.isEmpty()) sql += QStringLiteral(" WHERE cod_banco=") + plataforma::literalTextoSiempre(banco);
  G::CargarComboDesdeTablaOQuery(*Ctb[1], {}, false, sql);
  Ctb[1]->setText(sucursal);
}

// `otra` is the account box the user did not fill: 3 after typing in box 2, and 2 after typing in
// box 3. The bank must be set before CargarSucursales, which reads it, and the branch after, once
// its list is loaded.
void frmConciliacionAutomatica::Llenar(const QString& banco, const QString& sucursal, int otra, const QString& texto,
                                       const QString& denominacion) {
  llenado_ = false;
  Ctb[0]->setText(banco);
  CargarSucursales();
  Ctb[1]->setText(sucursal);
  Mtb[otra]->setText(texto);
  TextfieldsDesc3->setText(denominacion);
  llenado_ = true;
}

void frmConciliacionAutomatica::CuentaIngresada(int indice) {
  const auto c = ConciliacionManual::CuentaTipeada(Mtb[2]->Text(), Mtb[3]->Text(), indice == 2, true);
  // The typed number stays in its box to be corrected; only the details are blanked, and llenado_
  // gets its former value back.
  if (!c) {
    const bool antes = llenado_;
    llenado_ = false;
    for (int k : {0, 1}) G::BlanquearControl(*Ctb[k]);
    TextfieldsDesc3->setText(QString());
    llenado_ = antes;
    G::DarFoco(Mtb[indice]);
    return;
  }
  if (indice == 2)
    Llenar(c->banco, c->sucursal, 3, c->cuenta, c->denominacion);
  else
    Llenar(c->banco, c->sucursal, 2, c->nro, c->denominacion);
  focusNextChild();
}

void frmConciliacionAutomatica::CmdConsultar_Click() {
  QWidget* control = cuentaConFoco_ ? cuentaConFoco_ : Mtb[2];
  if (control == Mtb[2]) {
    QString banco, sucursal, cuenta, denominacion;
    const QString nro = Glob_QMB::SeleccionarCuentaBancaria(banco, sucursal, cuenta, denominacion);
    if (!nro.isEmpty()) {
      // The flag is lowered before the number is written, or the Change handler would react to it.
      // CuentaIngresada then puts the chosen number through the same check as a typed one; it
      // moves the focus on, so the line after this block brings it back.
      llenado_ = false;
      Mtb[2]->setText(nro);
      Llenar(banco, sucursal, 3, cuenta, denominacion);
      CuentaIngresada(2);
    }
    G::DarFoco(Mtb[2]);
  } else if (const auto c = ConciliacionManual::CuentaDelArbol(this, Mtb[3]->Text())) {
    llenado_ = false;
    Mtb[2]->setText(c->nro);
    Mtb[3]->setText(c->cuenta);
    Llenar(c->banco, c->sucursal, 3, c->cuenta, c->denominacion);
  }
}

void frmConciliacionAutomatica::CmdAceptar_Click() {
  const QString nro = Mtb[2]->Text().trimmed();
  // F5 can be pressed without confirming the number with Enter, so it is checked here by itself,
  // whatever the other box holds.
  if (!ConciliacionManual::CuentaTipeada(nro, QString(), true, true)) {
    Func_NalvoErrores::MostrarMensaje(169, {QStringLiteral(" una cuenta válida")});
    G::DarFoco(Mtb[2]);
    return;
  }
  plataforma::CursorEspera cursor;
  QStringList salidas;
  // A failed procedure and a failed COMMIT both fall through to the ROLLBACK below, so no
  // half-done transaction stays open; success returns before it.
  if (FyG_Nalvo::EjecutarSQLSTPValores(Q("QMB_CONCILIACION_AUTOMATICA_02") + QStringLiteral("(?)"), {nro}, salidas)) {
    if (FyG_Nalvo::EjecutarSQL(QStringLiteral("COMMIT"))) {
      Func_NalvoErrores::MostrarMensaje(661);
      return;
    }
  }
  FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK"));
}
