/*
 * Asks for a password in a small modal dialog and has it checked against the configuration
 * parameter that the caller names. ProcesaItems stores that parameter, lowers ClaveCorrecta and
 * runs the dialog; the caller reads the flag once it returns. The button and the Enter key both
 * lead to cmdAceptar_Click, the one place that raises the flag. A refused password leaves the
 * dialog open for another try.
 */
#include "treasury/payments/frmClaveChequeAuto.h"

#include "access/FyG_NalvoDov.h"
#include "controls/CodigosTecla.h"
#include "controls/MyPasswordChar.h"
#include "platform/Interaccion.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Globales.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

frmClaveChequeAuto::frmClaveChequeAuto(QWidget* padre) : QDialog(padre) {
  setObjectName(QStringLiteral("frmClaveChequeAuto"));
  setWindowTitle(QStringLiteral("Cheque Automático"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  auto* etiqueta = new QLabel(QStringLiteral("Contraseña:"), this);
  txtPassword = new controles::MyPasswordChar(this);
  txtPassword->setObjectName(QStringLiteral("txtPassword"));
  // Never spliced into SQL: any printable character may be part of it.
  txtPassword->setKeysValidos(controles::MyPasswordChar::kKeysValidosDefecto + QStringLiteral("'\"\\"));
  etiqueta->setBuddy(txtPassword);
  cmdAceptar = new QPushButton(QStringLiteral("Aceptar"), this);
  cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
  cmdCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
  cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
  // Otherwise QDialog would press a button by itself on Enter, beside the KeyDown handler below.
  for (QPushButton* b : {cmdAceptar, cmdCancelar}) b->setAutoDefault(false);
  auto* g = new QGridLayout(this);
  g->addWidget(etiqueta, 0, 0);
  g->addWidget(txtPassword, 0, 1);
  auto* botones = new QHBoxLayout;
  botones->addStretch(1);
  botones->addWidget(cmdAceptar);
  botones->addWidget(cmdCancelar);
  g->addLayout(botones, 1, 0, 1, 2);
  setMinimumWidth(fontMetrics().averageCharWidth() * 45);
  connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
  connect(cmdCancelar, &QPushButton::clicked, this, [this] {
    ClaveCorrecta = false;
    reject();
  });
  connect(txtPassword, &controles::MyPasswordChar::KeyDown, this, [this](int& tecla, int) {
    if (tecla != controles::kTeclaEnter) return;
    // Cleared before the check, which may open a message or close the dialog.
    tecla = 0;
    cmdAceptar_Click();
  });
}

void frmClaveChequeAuto::ProcesaItems(const QString& PasswConfig) {
  parametro_ = PasswConfig;
  // Lowered before showing, so closing by the title bar, which has no handler here, reads as not
  // validated even if an earlier call succeeded.
  ClaveCorrecta = false;
  txtPassword->setActiveControl();
  plataforma::interaccion().ejecutarModal(*this);
}

void frmClaveChequeAuto::cmdAceptar_Click() {
  if (txtPassword->Text().isEmpty()) {
    Func_NalvoErrores::MostrarMensajeError(QStringLiteral("Debe ingresar la Contraseña ."), QStringLiteral("ERROR"));
    txtPassword->setActiveControl();
    return;
  }
  if (FyG_NalvoDov::ClaveConfigCorrecta(QStringLiteral("Quimbalda"), parametro_, txtPassword->Text())) {
    ClaveCorrecta = true;
    accept();
    return;
  }
  // A password blocked by wrong tries has had the server's message.
  if (UltimoErrorNativo != FyG_NalvoDov::kNativoClaveBloqueada)
    Func_NalvoErrores::MostrarMensajeError(QStringLiteral("La contraseña no es la correcta."), QStringLiteral("ERROR"));
  // Reached only after a refusal: the box is emptied and takes the focus, and the dialog stays
  // open with ClaveCorrecta still false.
  txtPassword->setText(QString());
  txtPassword->setActiveControl();
}
