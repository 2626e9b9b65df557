#pragma once
// Names of the owner's tables as the treasury rules write them into SQL.

#include "startup/Func_NalvoOwner.h"

#include <QString>

namespace Glob_QMB::interno {

inline QString q(const QString& nombre) { return Func_NalvoOwner::CalificarConOwner(nombre); }

}  // namespace Glob_QMB::interno
