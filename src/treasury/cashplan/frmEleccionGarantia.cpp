/*
 * Lets the user pick one of two receipts and leaves the template to print in elegido, which the
 * caller reads once the dialog has ended.
 */
#include "treasury/cashplan/frmEleccionGarantia.h"

#include "forms/ArmadoVentana.h"
#include "startup/Func_NalvoGeneral.h"
#include "treasury/cashplan/DepositosGarantia.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmEleccionGarantia::frmEleccionGarantia(QWidget* padre) : QDialog(padre) {
  setObjectName(QStringLiteral("frmEleccionGarantia"));
  setWindowTitle(QStringLiteral("Elija el Recibo a imprimir"));
  OElegido1 = new QRadioButton(QString::fromUtf8("Recibo de Depósito"), this);
  OElegido1->setObjectName(QStringLiteral("OElegido1"));
  OElegido2 = new QRadioButton(QString::fromUtf8("Devolucion de Depósito"), this);
  OElegido2->setObjectName(QStringLiteral("OElegido2"));
  // One option is checked from the start, and radio buttons with the same parent exclude each
  // other, so Imprimir finds a choice even if the user touches nothing.
  OElegido1->setChecked(true);
  auto* botones = new QHBoxLayout;
  botones->addStretch(1);
  CmdImprimir = ArmadoVentana::CrearBoton(*this, botones, QStringLiteral("CmdImprimir"), QStringLiteral("Imprimir"));
  CmdCancelar = ArmadoVentana::CrearBoton(*this, botones, QStringLiteral("CmdCancelar"), QStringLiteral("Cancelar"));
  auto* v = new QVBoxLayout(this);
  v->addWidget(OElegido1);
  v->addWidget(OElegido2);
  v->addLayout(botones);
  connect(CmdImprimir, &QPushButton::clicked, this, [this] {
    // elegido is filled before accept() ends the dialog, so the caller finds the template in
    // place. Testing the first button is enough: if it is off, the second is on.
    elegido = DepositosGarantia::Plantilla(OElegido1->isChecked() ? DepositosGarantia::Recibo::Deposito
                                                                   : DepositosGarantia::Recibo::Devolucion);
    accept();
  });
  connect(CmdCancelar, &QPushButton::clicked, this, [this] {
    // Clearing the text makes an empty elegido the sign that nothing is to be printed.
    elegido.clear();
    reject();
  });
  resize(320, 130);
}
