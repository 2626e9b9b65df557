#pragma once
// The installed versions of a system of the family, as the main window
// lists them.

#include <QDateTime>
#include <QString>

namespace Func_NalvoGeneral {

// The query of the versions of the system with that prefix.
QString ConsultaVersionesSistema(const QString& prefijo);
// The text above the list: the system and the moment it was asked.
QString TextoVersionesSistema(const QString& nombre, const QDateTime& momento);
// Shows the list, titled with the system's name.
void MostrarVersionesSistema(const QString& prefijo, const QString& nombre);

}  // namespace Func_NalvoGeneral
