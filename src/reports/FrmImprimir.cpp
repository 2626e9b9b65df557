/*
 * Builds a small modal dialog with two exclusive options, a check box and buttons to print or
 * cancel. The outcome is left in Aceptar_Cancelar and the choices in the widgets themselves, so
 * the caller reads both from the dialog object after Mostrar returns.
 */
#include "reports/FrmImprimir.h"

#include "platform/Interaccion.h"
#include "startup/Func_NalvoGeneral.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

FrmImprimir::FrmImprimir(QWidget* padre) : QDialog(padre) {
  setObjectName(QStringLiteral("FrmImprimir"));
  setWindowTitle(QStringLiteral("Imprimir"));
  setWindowIcon(QApplication::windowIcon());

  auto* opciones = new QGroupBox(this);
  // Sharing the group box as parent is what makes the two radio buttons exclude each other.
  Option1 = new QRadioButton(QString::fromUtf8("Por código"), opciones);
  Option1->setObjectName(QStringLiteral("Option1"));
  Option1->setChecked(true);
  Option2 = new QRadioButton(QString::fromUtf8("Por denominación"), opciones);
  Option2->setObjectName(QStringLiteral("Option2"));
  CheckObs = new QCheckBox(QStringLiteral("Incluir Observaciones"), this);
  CheckObs->setObjectName(QStringLiteral("CheckObs"));
  CmdImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
  CmdImprimir->setObjectName(QStringLiteral("CmdImprimir"));
  CmdImprimir->setDefault(true);
  Command1 = new QPushButton(QStringLiteral("&Cancelar"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  // Push buttons in a dialog are auto-default unless told otherwise; turning it off here keeps
  // Enter on the print button even when this one has the focus.
  Command1->setAutoDefault(false);

  auto* capaOpciones = new QVBoxLayout(opciones);
  capaOpciones->addWidget(Option1);
  capaOpciones->addWidget(Option2);
  auto* botones = new QHBoxLayout;
  botones->addStretch();
  botones->addWidget(CmdImprimir);
  botones->addWidget(Command1);
  auto* capa = new QVBoxLayout(this);
  capa->addWidget(opciones);
  capa->addWidget(CheckObs);
  capa->addLayout(botones);

  // Both buttons only hide the dialog: the caller still reads the choices.
  connect(CmdImprimir, &QPushButton::clicked, this, [this] {
    // Set before accept, so the result is in place when the modal run ends.
    Aceptar_Cancelar = 0;
    accept();
  });
  connect(Command1, &QPushButton::clicked, this, [this] {
    Aceptar_Cancelar = 1;
    reject();
  });
}

void FrmImprimir::Mostrar() {
  // Reset on each showing, so Escape or the window's close button counts as cancelling even if the
  // previous run ended in printing. The options and check box aren't reset.
  Aceptar_Cancelar = 1;
  // Fits the dialog to its present contents before it is placed, as labels or visibility may have
  // changed since construction.
  adjustSize();
  Func_NalvoGeneral::CentrarForm(*this);
  plataforma::interaccion().ejecutarModal(*this);
}
