/*
 * Holds one digits-only box in a modal dialog. Each showing loads Orden into the box, and
 * accepting writes the checked number back to Orden and raises AceptoForm, which the caller reads
 * once the dialog has closed.
 */
#include "treasury/banks/frmOrdenRenumera.h"

#include "controls/MyTextBox.h"
#include "startup/Func_NalvoErrores.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

frmOrdenRenumera::frmOrdenRenumera(QWidget* padre) : QDialog(padre) {
  setObjectName(QStringLiteral("frmOrdenRenumera"));
  setWindowTitle(QStringLiteral("Renumerar"));
  auto* g = new QGridLayout(this);
  g->addWidget(new QLabel(QStringLiteral("Desde Orden:"), this), 0, 0);
  MtbOrden = new controles::MyTextBox(this);
  MtbOrden->setObjectName(QStringLiteral("MtbOrden"));
  MtbOrden->setKeysValidos(QStringLiteral("0123456789"));
  // Five digits are enough for 32767 but would also let 99999 through, so Aceptar still checks the
  // range.
  MtbOrden->setMaxLength(5);
  g->addWidget(MtbOrden, 0, 1);
  CmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
  CmdAceptar->setObjectName(QStringLiteral("CmdAceptar"));
  CmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
  CmdCancelar->setObjectName(QStringLiteral("CmdCancelar"));
  g->addWidget(CmdAceptar, 1, 0);
  g->addWidget(CmdCancelar, 1, 1);
  connect(CmdAceptar, &QPushButton::clicked, this, [this] { Aceptar(); });
  connect(CmdCancelar, &QPushButton::clicked, this, [this] {
    AceptoForm = false;
    reject();
  });
}

void frmOrdenRenumera::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  // Lowered at each showing, so a dialog object shown again does not keep an earlier acceptance.
  AceptoForm = false;
  MtbOrden->setText(Orden > 0 ? QString::number(Orden) : QString());
  CmdAceptar->setFocus();
}

void frmOrdenRenumera::Aceptar() {
  bool ok = false;
  const int orden = MtbOrden->Text().trimmed().toInt(&ok);
  // An empty box leaves ok false and is refused like 0 or 40000; Orden keeps its former value.
  if (!ok || orden < 1 || orden > 32767) {
    Func_NalvoErrores::MostrarMensaje(169, {QStringLiteral("un número de orden entre 1 y 32767")});
    MtbOrden->setFocus();
    return;
  }
  Orden = orden;
  AceptoForm = true;
  accept();
}
