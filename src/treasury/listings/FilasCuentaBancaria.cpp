/*
 * Builds the bank account rows inside a caller's grid and keeps the branch list tied to the bank.
 * Any change of bank, typed or picked, reloads the branches and empties the branch box. Code that
 * fills the rows therefore has to write the bank first, and both Mostrar and Blanquear go through
 * that order.
 */
#include "treasury/listings/FilasCuentaBancaria.h"

#include "controls/ComboTextBox.h"
#include "controls/MyTextBox.h"
#include "forms/Func_NalvoCombos.h"
#include "forms/Func_NalvoGeneral.h"
#include "platform/LiteralSQL.h"
#include "startup/Func_NalvoOwner.h"

#include <QGridLayout>

namespace {
QString consultaSucursales() {
  return QStringLiteral("SELECT num_sucursal, nom_sucursal as descripcion FROM ") +
         Func_NalvoOwner::CalificarConOwner(QStringLiteral("SUC_BANCARIAS"));
}
}  // namespace

FilasCuentaBancaria::FilasCuentaBancaria(QWidget* padre, QGridLayout* grilla, int fila) : QObject(padre) {
  CtbDesde1 = new controles::ComboTextBox(padre);
  CtbDesde1->setObjectName(QStringLiteral("CtbDesde1"));
  CtbDesde2 = new controles::ComboTextBox(padre);
  CtbDesde2->setObjectName(QStringLiteral("CtbDesde2"));
  MtbDesde3 = new controles::MyTextBox(padre);
  MtbDesde3->setObjectName(QStringLiteral("MtbDesde3"));
  MtbDesde4 = new controles::MyTextBox(padre);
  MtbDesde4->setObjectName(QStringLiteral("MtbDesde4"));
  MtbDesde4->setKeysValidos(QStringLiteral("0123456789"));
  MtbDesde4->setMaxLength(9);
  TextfieldsDesc4 = new controles::MyTextBox(padre);
  TextfieldsDesc4->setObjectName(QStringLiteral("TextfieldsDesc4"));
  Func_NalvoGeneral::HabilitarControl(*TextfieldsDesc4, false);
  // Four consecutive grid rows are taken from fila on. With fila = 2 the bank is on row 2, the
  // branch on 3, the account number on 4, and the ledger account shares row 5 with its
  // denomination.
  grilla->addWidget(CtbDesde1, fila, 1, 1, 3);
  grilla->addWidget(CtbDesde2, fila + 1, 1, 1, 3);
  grilla->addWidget(MtbDesde3, fila + 2, 1);
  grilla->addWidget(MtbDesde4, fila + 3, 1);
  grilla->addWidget(TextfieldsDesc4, fila + 3, 2, 1, 2);
  Func_NalvoGeneral::CargarComboDesdeTablaOQuery(*CtbDesde1, QStringLiteral("ENT_BANCARIAS"), false);
  // The first load has no bank condition, so the branches of all banks are offered until a bank is
  // entered.
  Func_NalvoGeneral::CargarComboDesdeTablaOQuery(*CtbDesde2, QString(), false, consultaSucursales());
  CtbDesde1->setText(QString());
  CtbDesde2->setText(QString());
  // Connected after the initial fill and clearing, so that those do not trigger a reload. Both
  // signals are needed to cover text changes and picks from the list.
  connect(CtbDesde1, &controles::ComboTextBox::Change, this, &FilasCuentaBancaria::RecargarSucursales);
  connect(CtbDesde1, &controles::ComboTextBox::Click, this, &FilasCuentaBancaria::RecargarSucursales);
}

void FilasCuentaBancaria::RecargarSucursales() {
  Func_NalvoGeneral::CargarComboDesdeTablaOQuery(
      *CtbDesde2, QString(), false,
      consultaSucursales() + QStringLiteral(" WHERE cod_banco=") + plataforma::literalTextoSiempre(CtbDesde1->Text()));
  // Drops the selection and the text together; otherwise a branch of the previous bank could stay
  // visible beside the new one.
  CtbDesde2->setListIndex(-1);
  CtbDesde2->setText(QString());
}

void FilasCuentaBancaria::Mostrar(const QString& banco, const QString& sucursal, const QString& cuenta,
                                  const QString& denominacion) {
  // Writing a different bank fires RecargarSucursales, which empties the branch box. A branch
  // written before it would be lost.
  CtbDesde1->setText(banco);
  CtbDesde2->setText(sucursal);
  MtbDesde4->setText(cuenta);
  TextfieldsDesc4->setText(denominacion);
}

void FilasCuentaBancaria::Blanquear() { Mostrar(QString(), QString(), QString(), QString()); }
