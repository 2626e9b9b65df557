#pragma once
// A clerk's deposit picker taking the demo's REIM 2 voucher EFP 1 into a new
// cash deposit of Rentas Generales, as tests of two clerks meeting on that
// voucher need it.

#include "startup/Globales.h"
#include "support/BaseDePruebas.h"
#include "treasury/income/DepositosComprobantes.h"
#include "treasury/income/DepositosIngreso.h"
#include "treasury/income/GrabacionDepositos.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace pruebas {

// REIM 2's EFP 1 as the picker names it, read on the program's connection.
inline DepositosComprobantes::Comprobante ComprobanteEfp1() {
  DepositosComprobantes::Comprobante v;
  v.ejercicio = 2026;
  v.docuTipo = QStringLiteral("REIM");
  const QStringList f = valorSQL(*ConexionPrincipal,
                                 QStringLiteral("SELECT docu_nro || '|' || cod_ret || '|' || cuenta || '|' || orden FROM"
                                                " owner_nalvo.comprobantes_reim WHERE origen_tipo='EFP' AND origen_nro=1"))
                            .split('|');
  v.docuNro = f.value(0).toLongLong();
  v.codRet = f.value(1);
  v.cuenta = f.value(2);
  v.orden = f.value(3).toLongLong();
  v.origenTipo = QStringLiteral("EFP");
  v.origenNro = 1;
  return v;
}

// On the connection the program works on: the pending retention vouchers
// locked, the new deposit's header written and EFP 1 taken into it; nothing
// committed. `pedido` is left ready for its save.
inline ::testing::AssertionResult TomarEfp1EnDepositoNuevo(DepositosIngreso::PedidoGrabacion& pedido,
                                                           GuionInteraccion& g) {
  namespace C = DepositosComprobantes;
  namespace D = DepositosIngreso;
  const auto fallo = [&g](const char* paso) {
    return ::testing::AssertionFailure() << paso << ": " << g->textos().join('|').toStdString();
  };
  if (!C::BloquearPendientes(C::Clase::Retenciones)) return fallo("los comprobantes pendientes");
  pedido = {};
  pedido.alta = true;
  pedido.cabecera.clave = {2026, QStringLiteral("BD"), D::NumeroProvisorio()};
  pedido.cabecera.fechaDoc = QDate(2026, 3, 9);
  pedido.cabecera.cuenta = QStringLiteral("111210001");
  pedido.cabecera.banco = QStringLiteral("011");
  pedido.cabecera.sucursal = QStringLiteral("0220");
  pedido.cabecera.cuentaBancaria = QStringLiteral("9430815/8");
  pedido.cabecera.clearing = QStringLiteral("EF.");
  if (!D::EscribirCabecera(pedido.cabecera)) return fallo("la cabecera");
  if (!C::Tomar(C::Clase::Retenciones, pedido.cabecera.clave, ComprobanteEfp1())) return fallo("EFP 1");
  return ::testing::AssertionSuccess();
}

}  // namespace pruebas
