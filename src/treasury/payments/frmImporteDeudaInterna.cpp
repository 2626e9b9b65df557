/*
 * Asks in a modal dialog how much of a balance to withhold. The caller's Saldo reaches the
 * disabled first box when the window is shown, and accepting copies the second box into Importe
 * and checks it against Saldo. Cancel, Esc and a zero amount all end in CmdCancelar_Click, which
 * leaves AceptoForm false.
 */
#include "treasury/payments/frmImporteDeudaInterna.h"

#include "controls/numberBox.h"
#include "forms/ArmadoVentana.h"
#include "forms/Func_NalvoGeneral.h"
#include "forms/frmResources.h"
#include "startup/Func_NalvoErrores.h"

#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kSuperaSaldo = 425;
}

frmImporteDeudaInterna::frmImporteDeudaInterna(QWidget* padre) : QDialog(padre) {
  setObjectName(QStringLiteral("frmImporteDeudaInterna"));
  setWindowTitle(QStringLiteral("Deuda interna"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
  auto* principal = new QVBoxLayout(this);
  auto* grilla = new QGridLayout;
  principal->addLayout(grilla);
  const QString etiquetas[2] = {QStringLiteral("Saldo:"), QStringLiteral("Ingrese el importe a retener:")};
  for (int i = 0; i < 2; ++i) {
    auto* n = new controles::numberBox(this);
    n->setObjectName(QStringLiteral("nbxImporte%1").arg(i));
    n->setDecimales(2);
    n->setPermiteNegativos(true);
    n->setValorMax(plataforma::Decimal::desdeTextoOCero(QStringLiteral("999999999")));
    n->setValue(plataforma::Decimal());
    nbxImporte[size_t(i)] = n;
    ArmadoVentana::EtiquetarControl(grilla, QString(), etiquetas[i], n, i);
  }
  principal->addLayout(ArmadoVentana::BotonesAceptarCancelar(*this, CmdAceptar, CmdCancelar));
  connect(CmdAceptar, &QPushButton::clicked, this, &frmImporteDeudaInterna::CmdAceptar_Click);
  connect(CmdCancelar, &QPushButton::clicked, this, &frmImporteDeudaInterna::CmdCancelar_Click);
  frmResources::Instancia().GetInfoResourcesItem(*this);
  AceptoForm = false;
  Func_NalvoGeneral::HabilitarControl(*nbxImporte[0], false);
}

void frmImporteDeudaInterna::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  // The caller assigns Saldo after construction, so the box is filled here; in the constructor it
  // would still be zero.
  nbxImporte[0]->setValue(Saldo);
  Func_NalvoGeneral::DarFoco(nbxImporte[1]);
}

void frmImporteDeudaInterna::CmdAceptar_Click() {
  // Importe is written before the checks and may hold a refused amount, so AceptoForm decides
  // whether it counts. With a Saldo of 100.00, 100.00 is accepted, while 100.01 brings the message
  // and keeps the dialog open.
  Importe = nbxImporte[1]->Value();
  if (Importe > Saldo) {
    Func_NalvoErrores::MostrarMensaje(kSuperaSaldo);
    Func_NalvoGeneral::DarFoco(nbxImporte[1]);
    return;
  }
  // No amount to withhold is the same as no internal debt.
  if (Importe == plataforma::Decimal()) {
    CmdCancelar_Click();
    return;
  }
  AceptoForm = true;
  accept();
}

void frmImporteDeudaInterna::CmdCancelar_Click() {
  AceptoForm = false;
  // The base class is named because reject() is overridden to call this method; an unqualified
  // call would recurse without end.
  QDialog::reject();
}

// Esc and the title bar's button cancel.
void frmImporteDeudaInterna::reject() { CmdCancelar_Click(); }
