/*
 * Builds a small dialog that asks whether to print receipts or a listing, and records which button
 * closed it. It prints nothing itself: the choice stays in the radio buttons and the outcome in
 * Aceptar_Cancelar.
 */
#include "treasury/common/FrmImpRetiroComprob.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

FrmImpRetiroComprob::FrmImpRetiroComprob(QWidget* padre) : QDialog(padre) {
  setObjectName(QStringLiteral("FrmImpRetiroComprob"));
  setWindowTitle(QStringLiteral("Impresión de Recibos de Pago"));
  auto* grupo = new QGroupBox(QStringLiteral("Imprimir con el recibo"), this);
  Option1 = new QRadioButton(QStringLiteral("Recibos"), grupo);
  Option1->setObjectName(QStringLiteral("Option1"));
  Option2 = new QRadioButton(QStringLiteral("Listado"), grupo);
  Option2->setObjectName(QStringLiteral("Option2"));
  // Radio buttons with the same parent exclude each other, so starting with one checked means that
  // a choice is always present.
  Option1->setChecked(true);
  auto* opciones = new QVBoxLayout(grupo);
  opciones->addWidget(Option1);
  opciones->addWidget(Option2);
  CmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
  CmdAceptar->setObjectName(QStringLiteral("CmdAceptar"));
  CmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
  CmdCancelar->setObjectName(QStringLiteral("CmdCancelar"));
  auto* botones = new QHBoxLayout;
  botones->addStretch(1);
  botones->addWidget(CmdAceptar);
  botones->addWidget(CmdCancelar);
  auto* principal = new QVBoxLayout(this);
  principal->addWidget(grupo);
  principal->addLayout(botones);
  // Aceptar_Cancelar is set before the dialog closes, so it is ready when exec() returns. Its
  // values run opposite to QDialog's own result: 0 here goes with Accepted, which is 1.
  connect(CmdAceptar, &QPushButton::clicked, this, [this] {
    Aceptar_Cancelar = 0;
    accept();
  });
  connect(CmdCancelar, &QPushButton::clicked, this, [this] {
    Aceptar_Cancelar = 1;
    reject();
  });
}
