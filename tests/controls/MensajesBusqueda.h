#pragma once
// The two notices of the grid and tree searches (messages 81 and 82).

#include <QString>

namespace pruebas {
inline const QString kVolvio = QStringLiteral("La búsqueda volvió al primer dato encontrado.");
inline const QString kNoHay = QStringLiteral("No se encontró el dato buscado.");
}  // namespace pruebas
