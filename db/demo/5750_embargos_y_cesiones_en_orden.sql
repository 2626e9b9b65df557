-- The garnishments' and assignments' books of the demo made to agree with
-- the vouchers that paid them, and with the order in which the treasury
-- pays (the supplier's garnishments in force by court order, then its
-- assignments in force that have started, then the supplier):
--
--   * each paid counter (impo_cancelado) is the sum of the live vouchers
--     paid to it;
--   * a demo cancellation that paid the supplier exhausted every
--     garnishment and assignment in force on its day: garnishment 1 and
--     assignment 1 (cancellation 1), assignment 2 (cancellation 2) and
--     garnishment 2 (cancellation 3) were for what those cancellations
--     paid them; cancellation 4 paid garnishment 6 and assignment 6 of
--     supplier 117, both settled by it and closed afterwards, and
--     garnishment 3 and assignment 3 (still owing 1,200,000.00 and
--     2,800,000.00) came into force after it;
--   * supplier 119 (Recolección Ambiental S.A., orders 13 and 14 payable,
--     5,960,000.00) shows the order of payment: garnishments 7 and 8 in
--     force, 8 with the earlier court order though its code is higher;
--     garnishment 4, lifted, still owing; assignment 7 not started yet
--     (it begins in 2027) and assignment 8 no longer in force, both owing.
--
-- Keys other demo data use (stable): garnishments 6-8, assignments 6-8.

UPDATE embargos SET impo_embargado = 250000.00, impo_cancelado = 250000.00 WHERE cod_emb = 1;
UPDATE embargos SET impo_embargado = 200000.00, impo_cancelado = 200000.00 WHERE cod_emb = 2;
UPDATE embargos SET fecha_alta = '2026-01-26' WHERE cod_emb = 3;
UPDATE embargos SET impo_cancelado = 0 WHERE cod_emb IN (4, 5);

UPDATE cesionarios SET impo_cedido = 1500000.00, impo_cancelado = 1500000.00 WHERE cod_ces = 1;
UPDATE cesionarios SET impo_cedido = 1200000.00, impo_cancelado = 1200000.00 WHERE cod_ces = 2;
UPDATE cesionarios SET fecha_inicio = '2026-01-26' WHERE cod_ces = 3;
UPDATE cesionarios SET impo_cancelado = 0 WHERE cod_ces IN (4, 5);

INSERT INTO embargos (cod_prov, cod_ben, cod_emb, autos, juzgado, secretaria, oficio, fecha_alta, fecha_emb, situacion, fecha_situacion, motivo, obser_situacion, calle, numero, numero_ad, piso, depto, loca_pos, cod_pos, provincia, pais, impo_embargado, impo_cancelado, observaciones, leyenda) VALUES
  (117, 17, 6, 'Ortiz, Carlos c/ Mantenimiento Urbano S.R.L. s/ Cobro de Pesos', 5, 'Secretaría Única', 'Oficio Nº 1207/2025', '2026-01-12', '2025-10-02', 'B', '2026-01-23', '7', 'Embargo levantado: pagado en su totalidad', '1° de Mayo', '2650', NULL, NULL, NULL, 2, '3000', 21, 'Argentina', 155000.00, 155000.00, NULL, 'N'),
  (119, 19, 7, 'Medina, Rosa Elena c/ Recolección Ambiental S.A. s/ Laboral', 5, 'Secretaría Única', 'Oficio Nº 212/2026', '2026-03-05', '2025-11-18', 'H', NULL, NULL, NULL, '1° de Mayo', '2650', NULL, NULL, NULL, 2, '3000', 21, 'Argentina', 900000.00, 0, NULL, 'N'),
  (119, 19, 8, 'API c/ Recolección Ambiental S.A. s/ Apremio Fiscal', 6, 'Secretaría Única', 'Oficio Nº 245/2026', '2026-03-04', '2025-08-04', 'H', NULL, NULL, NULL, '1° de Mayo', '2650', NULL, NULL, NULL, 2, '3000', 21, 'Argentina', 1000000.00, 0, NULL, 'N');

INSERT INTO cesionarios (cod_prov, cod_ben, cod_ces, apynom, fecha_alta, fecha_inicio, prioridad, situacion, fecha_situacion, motivo, obser_situacion, calle, numero, numero_ad, piso, depto, loca_pos, cod_pos, provincia, pais, instrumento, publico, escribano, registro, escritura, fecha_escritura, testimonio, privado, copia, certifica, impo_cedido, impo_cancelado, observaciones, leyenda) VALUES
  (117, 17, 6, 'Banco Municipal de Rosario', '2026-01-08', '2026-01-12', NULL, 'B', '2026-01-23', '6', 'Cesión cancelada: pagada en su totalidad', 'San Martín', '730', NULL, NULL, NULL, 3, '2000', 21, 'Argentina', 'Escritura pública de cesión de créditos', 'S', 'Esc. Ana María Flores', '55', '12', '2026-01-05', 'Primer testimonio', NULL, 'S', 'Colegio de Escribanos de Santa Fe', 500000.00, 500000.00, NULL, 'N'),
  (119, 19, 7, 'Fideicomiso Ambiental del Litoral', '2026-02-26', '2027-01-04', 1, 'H', NULL, NULL, NULL, 'Córdoba', '1422', NULL, NULL, NULL, 2, '3000', 21, 'Argentina', 'Escritura pública de cesión de los certificados de 2027', 'S', 'Esc. Jorge Luis Benítez', '165', '98', '2026-02-20', 'Primer testimonio', NULL, 'S', 'Colegio de Escribanos de Santa Fe', 1600000.00, 0, NULL, 'N'),
  (119, 19, 8, 'Transportes del Oeste S.R.L.', '2025-12-10', '2026-01-05', NULL, 'B', '2026-02-16', '6', 'Cesión rescindida por las partes', 'Moreno', '1180', NULL, NULL, NULL, 2, '3000', 21, 'Argentina', 'Escritura pública de cesión de créditos', 'S', 'Esc. Silvia Beatriz Acosta', '346', '901', '2025-12-02', 'Primer testimonio', NULL, 'S', 'Colegio de Escribanos de Santa Fe', 700000.00, 0, NULL, 'N');

INSERT INTO cuentas_embargos (cod_bce, cod_bce_item, cod_banco, num_sucursal, num_cuenta, tipo_cuenta, moneda, deno_cuenta, formulario, fecha_alta, estado, fecha_anula, motivo, obser_estado, cbu) VALUES
  (6, 1, '065', '0030', '5211884/0', 'CC', 1, 'Depósito judicial - Ortiz, Carlos c/ Mantenimiento Urbano S.R.L.', 'Formulario 35 Nº 1733', '2026-01-12', 'A', NULL, NULL, NULL, '0650030600000521188405'),
  (7, 1, '011', '0010', '4130722/5', 'CC', 1, 'Depósito judicial - Medina, Rosa Elena c/ Recolección Ambiental S.A.', 'Formulario 35 Nº 1790', '2026-02-24', 'A', NULL, NULL, NULL, '0110010500000413072250'),
  (8, 1, '191', '0155', '7992041/3', 'CC', 1, 'Depósito judicial - API c/ Recolección Ambiental S.A.', 'Formulario 35 Nº 1812', '2026-03-02', 'A', NULL, NULL, NULL, '1910155400000799204131');

INSERT INTO cuentas_cesionarios (cod_bce, cod_bce_item, cod_banco, num_sucursal, num_cuenta, tipo_cuenta, moneda, deno_cuenta, formulario, fecha_alta, estado, fecha_anula, motivo, obser_estado, cbu) VALUES
  (6, 1, '330', '0402', '4612093/7', 'CC', 1, 'Banco Municipal de Rosario', 'Formulario 35 Nº 7601', '2026-01-08', 'A', NULL, NULL, NULL, '3300402200000461209378'),
  (7, 1, '285', '0300', '3882156/0', 'CC', 1, 'Fideicomiso Ambiental del Litoral', 'Formulario 35 Nº 7655', '2026-02-26', 'A', NULL, NULL, NULL, '2850300200000388215603'),
  (8, 1, '029', '0005', '2745501/9', 'CC', 1, 'Transportes del Oeste S.R.L.', 'Formulario 35 Nº 7420', '2025-12-10', 'A', NULL, NULL, NULL, '0290005600000274550191');

-- Cancellation 4 paid the garnishment and the assignment settled by it.
UPDATE comprobantes SET cod_emb = 6 WHERE ejercicio = 2026 AND nro_cance = 4 AND tipo_ben = 'E';
UPDATE comprobantes SET cod_ces = 6, cod_bce_item = 1 WHERE ejercicio = 2026 AND nro_cance = 4 AND tipo_ben = 'R';

UPDATE secuencias SET valor = greatest(valor, 9) WHERE dominio IN ('CESIONARIO\', 'EMBARGO\');
