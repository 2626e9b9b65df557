-- A payable order of an internal supplier of the 2026 fiscal year, so that a
-- clerk can enter a cancellation whose payment vouchers he adds himself in
-- the voucher editor: Municipalidad de Villa Serena - Fondos F (supplier
-- 901, beneficiary 51), paid by cheques of a manual-cheque account such as
-- 111250002 (last cheque 51002347) or 111210001 (40012875), or of the
-- automatic 111220001 (20533921 once demo 8600 printed its cheques; number
-- changed only with the automatic-cheque password "cambiocheque").
--
-- Keys other demo data use (stable): order 24 of 2026, supplier 901.

INSERT INTO orden_pago (ejercicio, nro_op, nro_cance, cod_prov, fech_op, importe_total, importe_liquido,
                        importe_bonificacion, importe_deducciones, tipo_doc, nro_doc, estado_op, confirmado,
                        jurisdiccion, codigo_ue) VALUES
  (2026, 24, NULL, 901, '2026-03-02', 850000.00, 850000.00, 0, 0, 'DEC', '71/2026', 'N', 'S', '1110103000', '01');
