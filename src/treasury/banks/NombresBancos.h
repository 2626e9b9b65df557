#pragma once
// What the statement files of this folder write the same way: the owner's
// table names and the grey of controls closed while browsing.

#include "startup/Func_NalvoOwner.h"

#include <QColor>
#include <QString>

namespace Bancos {

inline QString Q(const char* nombre) { return Func_NalvoOwner::CalificarConOwner(QString::fromLatin1(nombre)); }
inline const QColor kGris{0xE0, 0xE0, 0xE0};

}  // namespace Bancos
