#pragma once
// Small shared utilities.

#include <QString>

class QListWidget;
class QTreeWidget;

namespace Func_NalvoVarias {

// Moves the focus to the next control, as a Tab key would, without waiting.
void EnviarTab();
// Spanish month name for 1..12; empty otherwise.
QString NombreMes(int n);
// The ticked items as "(a,b,c)" for use after IN; empty when none is ticked.
QString ListaItemsMarcados(const QListWidget& lista);
QString ListaItemsMarcados(const QTreeWidget& lista);

}  // namespace Func_NalvoVarias
