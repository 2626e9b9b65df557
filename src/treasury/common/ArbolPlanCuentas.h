#pragma once
// The chart of accounts of the working fiscal year as the treasury sees it:
// one node per account, nested by the account's level, its tag the
// account's cta_fisica, coloured by the treasury's interest in it (bank
// rubros and bank accounts blue, their sub-accounts black, the rest light
// grey), with the treasury headings unfolded.

#include <QColor>
#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

namespace Glob_QMB {

// The colours of the chart tree.
inline const QColor kAzul{0, 0, 0xFF};

// The colour of an account's node, by its nine-digit code.
QColor ColorCuentaPlan(const QString& cuenta);
// Whether the node of the account is made visible (its ancestors opened).
bool CuentaSiempreVisible(const QString& cuenta);

// The one query of the tree: cuenta, denominacion, cta_fisica of the
// working year in code order, only codes beginning with `prefijo` when it
// is not empty.
QString SQLArbolPlanCuentas(const QString& prefijo);

// Fills the tree; with a prefix only its accounts, levels counted from the
// prefix's level. The first node is selected and shown open. An empty chart
// leaves the tree empty with nothing selected.
void CargarArbolPlanCuentas(QTreeWidget& Arbol, const QString& prefijo);

// The account code of a node of the chart tree (the first nine characters
// of its text); empty for no node.
QString CuentaDeNodo(const QTreeWidgetItem* nodo);

}  // namespace Glob_QMB
