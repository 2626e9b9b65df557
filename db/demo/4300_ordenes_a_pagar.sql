-- More payable orders of the 2026 fiscal year for the payment-order
-- cancellation: Transportes Rápido Sur S.A. (supplier 108) has four orders
-- to pay (11 and these three), so a clerk can take them one by one.
--
-- Keys other demo data use (stable): orders 21-23 of 2026, supplier 108.

INSERT INTO orden_pago (ejercicio, nro_op, nro_cance, cod_prov, fech_op, importe_total, importe_liquido,
                        importe_bonificacion, importe_deducciones, tipo_doc, nro_doc, estado_op, confirmado,
                        jurisdiccion, codigo_ue) VALUES
  (2026, 21, NULL, 108, '2026-02-16', 412500.00, 412500.00, 0, 0, 'RES', '97/2026', 'N', 'S', '1110102000', '01'),
  (2026, 22, NULL, 108, '2026-02-18', 96300.00, 96300.00, 0, 0, 'RES', '101/2026', 'N', 'S', '1110102000', '01'),
  (2026, 23, NULL, 108, '2026-02-20', 1275000.00, 1275000.00, 0, 0, 'DEC', '63/2026', 'N', 'S', '1110102000', '01');
