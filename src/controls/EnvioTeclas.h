#pragma once
// Key strokes queued for the application without waiting, in the send-keys
// notation the controls use: "{Tab}", "+{Tab}" (Shift+Tab), "{Home}",
// "{End}". Each reaches the widget that has the focus when its turn comes,
// after the current key has been handled: Tab moves the focus along the
// window's tab order, and a Home or End queued after it lands in the control
// that received the focus.

#include <QString>

namespace controles {

void encolarTeclas(const QString& teclas);

}  // namespace controles
