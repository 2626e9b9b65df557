#pragma once
// A treasury rule the cancellation window calls that belongs to the shared
// treasury library: the exchange-regularisation test of an order. It stands
// here, small, until that library carries it; then the call switches to it.

#include <QString>

namespace ReglasPendientes {

// Whether the order has exchange regularisations that are not annulled
// (the previous-year table for the kind "EA").
bool TieneRegulCambio(const QString& ejercicio, const QString& orden, const QString& sufijo);

}  // namespace ReglasPendientes
