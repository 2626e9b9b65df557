-- A budget expense regularisation still to be paid, so a clerk has an
-- order to take in each variant of the devolution payment window: task
-- 199 pays supplier 131's devolution order 2 (payments demo), task 119
-- supplier 125's off-budget regularisation 1, and task 112 this order of
-- supplier 103, paid to its beneficiary 3. No entry: an order becomes an
-- entry only with its payment.

INSERT INTO regul_gastos (ejercicio, nro_regul, fech_regul, importe_total, tipo_doc, nro_doc, nro_cance, cod_prov,
                          estado_regul, confirmado, jurisdiccion, codigo_ue) VALUES
  (2026, 2, '2026-03-10', 84500.00, 'DIS', '12/2026', NULL, 103, 'N', 'S', '1110104000', '01');
