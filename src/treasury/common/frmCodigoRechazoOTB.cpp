/*
 * Asks the user for a bank's rejection code in a small modal dialog and hands it back to the
 * caller. PedirCodigo runs the whole exchange: it builds the dialog, sets the order number, blocks
 * until the dialog closes and copies the code out only after an acceptance. The buttons, Enter,
 * Esc and the title bar all end in one of two handlers, which record the outcome in AceptoForm,
 * the flag that PedirCodigo reads.
 */
#include "treasury/common/frmCodigoRechazoOTB.h"

#include "controls/CodigosTecla.h"
#include "controls/MyTextBox.h"
#include "forms/ArmadoVentana.h"
#include "forms/frmResources.h"
#include "platform/Interaccion.h"
#include "startup/Func_NalvoGeneral.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The width of the column that keeps it (comprobantes.rechazo_banco_otb).
constexpr int kLargoCodigo = 10;
}  // namespace

frmCodigoRechazoOTB::frmCodigoRechazoOTB(QWidget* padre) : QDialog(padre) {
  setObjectName(QStringLiteral("frmCodigoRechazoOTB"));
  setWindowTitle(QStringLiteral("Código de rechazo bancario"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
  auto* principal = new QVBoxLayout(this);
  lblLabels0 = new QLabel(this);
  lblLabels0->setObjectName(QStringLiteral("lblLabels(0)"));
  txtCodigo = new controles::MyTextBox(this);
  txtCodigo->setObjectName(QStringLiteral("txtCodigo"));
  txtCodigo->setMaxLength(kLargoCodigo);
  // Kept escaped: any character of the bank's code is taken.
  txtCodigo->setKeysValidos(controles::MyTextBox::kKeysValidosDefecto + QStringLiteral("'\""));
  lblLabels0->setBuddy(txtCodigo);
  principal->addWidget(lblLabels0);
  principal->addWidget(txtCodigo);
  principal->addLayout(ArmadoVentana::BotonesAceptarCancelar(*this, CmdAceptar, CmdCancelar));
  connect(CmdAceptar, &QPushButton::clicked, this, &frmCodigoRechazoOTB::CmdAceptar_Click);
  connect(CmdCancelar, &QPushButton::clicked, this, &frmCodigoRechazoOTB::CmdCancelar_Click);
  // Enter in the box accepts, as the only field of the dialog.
  connect(txtCodigo, &controles::MyTextBox::KeyDown, this, [this](int& tecla, int) {
    if (tecla != controles::kTeclaEnter) return;
    tecla = 0;
    CmdAceptar_Click();
  });
  frmResources::Instancia().GetInfoResourcesItem(*this);
  setMinimumWidth(fontMetrics().averageCharWidth() * 55);
}

void frmCodigoRechazoOTB::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  // The label is filled here and not in the constructor, because nroOtb is set only after the
  // dialog has been built.
  lblLabels0->setText(QStringLiteral("Ingrese el código de rechazo  del banco para la OB ") + nroOtb + ':');
  txtCodigo->setActiveControl();
}

void frmCodigoRechazoOTB::CmdAceptar_Click() {
  codigo = txtCodigo->Text();
  AceptoForm = true;
  accept();
}

void frmCodigoRechazoOTB::CmdCancelar_Click() {
  AceptoForm = false;
  // The base class is named on purpose: the override of reject() calls this handler, so an
  // unqualified call would recurse without end.
  QDialog::reject();
}

// Esc and the title bar's button cancel.
void frmCodigoRechazoOTB::reject() { CmdCancelar_Click(); }

bool frmCodigoRechazoOTB::PedirCodigo(QWidget* padre, const QString& numeroOtb, QString& codigoRechazo) {
  frmCodigoRechazoOTB dialogo(padre);
  dialogo.setWindowIcon(QApplication::windowIcon());
  dialogo.nroOtb = numeroOtb;
  Func_NalvoGeneral::CentrarForm(dialogo);
  plataforma::interaccion().ejecutarModal(dialogo);
  // On a cancel the caller's codigoRechazo keeps its former value. True means accepted, not that
  // something was typed: an empty box gives an empty code.
  if (!dialogo.AceptoForm) return false;
  codigoRechazo = dialogo.codigo;
  return true;
}
