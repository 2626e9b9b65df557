#pragma once
// Treasury rules the cancellation window calls that belong to the shared
// treasury library: the guard that keeps a second user out while one
// enters a cancellation, and the exchange-regularisation test of an order.
// They stand here, small, until that library carries them; then these calls
// switch to it.

#include <QString>

namespace ReglasPendientes {

// True when no other user has an unfinished cancellation in progress;
// otherwise says so and answers false. Without backups: true.
bool SinOtroUsuarioCancelando();
// Whether the order has exchange regularisations that are not annulled
// (the previous-year table for the kind "EA").
bool TieneRegulCambio(const QString& ejercicio, const QString& orden, const QString& sufijo);

}  // namespace ReglasPendientes
