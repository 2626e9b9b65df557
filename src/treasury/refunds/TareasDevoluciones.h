#pragma once
// The windows of the refund orders and payment vouchers that other windows
// open by name (the cancellation windows open the voucher annulment),
// registered with RegistroVentanas when the program starts.

namespace TareasDevoluciones {

void RegistrarVentanas();

}  // namespace TareasDevoluciones
