#pragma once

#include <QString>
// The windows of the payment-order cancellation that openers run by name,
// registered with RegistroVentanas when the program starts, and the menu
// tasks that open them.

namespace TareasPagos {

void RegistrarVentanas();
// Runs the cancellation window of one kind through a fresh controller:
// `sufijo` "" for the payment orders of the year (kind 'P'), "EA" for the
// debts of previous years ('A'). With "0" and "0" it opens empty.
void AbrirCancelacion(const QString& tarea, const QString& sufijo, const QString& ejercicio, const QString& numero);

}  // namespace TareasPagos
