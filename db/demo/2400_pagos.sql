-- The demo municipality's payments of the 2026 fiscal year: payment orders
-- in every state, their cancellations with the vouchers that pay them
-- (cheques, transfers in three batches and one pending, an internal debt),
-- the deductions withheld, an annulled cancellation and the history of paid
-- registrations.
--
-- Keys other demo data use (stable):
--   cancellations 1-9 (REPA 1-9): 1 supplier 101 (assignee, garnishment and holder; paid registered),
--     2 supplier 102 (assignee and holder by transfer; deductions; paid registered), 3 supplier 105
--     (garnishment), 4 supplier 117 (assignee, garnishment, holder), 5 supplier 104 (annulled),
--     6 supplier 900 (internal debt, DIN 3), 7 a debt of 2025 (registered, then the registration
--     annulled), 8 a devolution (transfer still pending for a batch), 9 a budget regularisation
--   transfer batches 1-3 (OB 1-6); OB 7 pending
--   cheques: 111210001 CA 40012871-40012872; 111250002 CM 51002341-51002344; 111210002 CM 40100305

INSERT INTO config_cheques (documento, impresora, salto_pagina, cadena, limancho, ultfecactual,
                            formulario_continuo, nombre_rpt) VALUES
  ('CH_NACION', 'Cheques Tesorería', 'S', NULL, 80, 'S', 'N', 'QMB_ChequeNacion.rpt'),
  ('CH_NBSF', 'Cheques Tesorería', 'S', NULL, 80, 'S', 'N', 'QMB_ChequeNBSF.rpt');

INSERT INTO orden_pago (ejercicio, nro_op, nro_cance, cod_prov, fech_op, importe_total, importe_liquido,
                        importe_bonificacion, importe_deducciones, tipo_doc, nro_doc, estado_op, confirmado,
                        jurisdiccion, codigo_ue) VALUES
  (2026,  1, 1, 101, '2026-01-05', 2450000.00, 2376500.00, 0, 73500.00, 'DEC', '12/2026', 'C', 'S', '1110104000', '01'),
  (2026,  2, 1, 101, '2026-01-06', 1180000.00, 1144600.00, 0, 35400.00, 'DEC', '13/2026', 'C', 'S', '1110104000', '01'),
  (2026,  3, 2, 102, '2026-01-08', 3900000.00, 3705000.00, 0, 195000.00, 'DEC', '18/2026', 'C', 'S', '1110104000', '01'),
  (2026,  4, 3, 105, '2026-01-12', 860000.00, 860000.00, 0, 0, 'RES', '45/2026', 'C', 'S', '1110102000', '01'),
  (2026,  5, 4, 117, '2026-01-14', 1500000.00, 1455000.00, 0, 45000.00, 'DEC', '22/2026', 'C', 'S', '1110104000', '02'),
  (2026,  6, NULL, 104, '2026-01-15', 420000.00, 420000.00, 0, 0, 'RES', '51/2026', 'N', 'S', '1110105000', '01'),
  (2026,  7, 6, 900, '2026-01-20', 5200000.00, 5200000.00, 0, 0, 'DEC', '30/2026', 'C', 'S', '1110103000', '01'),
  (2026,  8, NULL, 103, '2026-02-02', 640000.00, 640000.00, 0, 0, 'RES', '77/2026', 'N', 'S', '1110104000', '01'),
  (2026,  9, NULL, 106, '2026-02-02', 155300.50, 155300.50, 0, 0, 'RES', '78/2026', 'N', 'S', '1110101000', '01'),
  (2026, 10, NULL, 107, '2026-02-03', 1248900.00, 1248900.00, 0, 0, 'DEC', '41/2026', 'N', 'S', '1110103000', '02'),
  (2026, 11, NULL, 108, '2026-02-04', 388000.00, 388000.00, 0, 0, 'RES', '80/2026', 'N', 'S', '1110102000', '01'),
  (2026, 12, NULL, 110, '2026-02-05', 912450.00, 912450.00, 0, 0, 'RES', '83/2026', 'N', 'S', '1110104000', '02'),
  (2026, 13, NULL, 119, '2026-02-05', 2980000.00, 2980000.00, 0, 0, 'DEC', '44/2026', 'N', 'S', '1110108000', '01'),
  (2026, 14, NULL, 119, '2026-02-09', 2980000.00, 2980000.00, 0, 0, 'DEC', '52/2026', 'N', 'S', '1110108000', '01'),
  (2026, 15, NULL, 122, '2026-02-10', 1760320.15, 1760320.15, 0, 0, 'RES', '90/2026', 'N', 'S', '1110104000', '01'),
  (2026, 16, NULL, 123, '2026-02-10', 654210.80, 654210.80, 0, 0, 'RES', '91/2026', 'N', 'S', '1110104000', '01'),
  (2026, 17, NULL, 124, '2026-02-11', 1320000.00, 1320000.00, 0, 0, 'DEC', '58/2026', 'N', 'N', '1110105000', '01'),
  (2026, 18, NULL, 126, '2026-02-12', 250000.00, 250000.00, 0, 0, 'DEC', '60/2026', 'N', 'N', '1110107000', '01'),
  (2026, 19, NULL, 112, '2026-01-27', 830000.00, 830000.00, 0, 0, 'RES', '66/2026', 'A', 'S', '1110108000', '01'),
  (2026, 20, NULL, 115, '2026-01-29', 97500.00, 97500.00, 0, 0, 'RES', '70/2026', 'A', 'N', '1110101000', '01');

INSERT INTO orden_pago_deduc (ejercicio, nro_op, codigo_deduc, comprob_deduc, importe_reten, cuenta) VALUES
  (2026, 1, 3, 'IIBB-000118', 73500.00, '211490003'),
  (2026, 2, 3, 'IIBB-000119', 35400.00, '211490003'),
  (2026, 3, 3, 'IIBB-000124', 117000.00, '211490003'),
  (2026, 3, 1, 'GAN-000031', 78000.00, '211490001'),
  (2026, 5, 3, 'IIBB-000131', 45000.00, '211490003');

INSERT INTO orden_pagoea (ejercicio, nro_op, nro_cance, cod_prov, fech_op, importe_total, importe_liquido,
                          importe_deducciones, tipo_doc, nro_doc, estado_op, confirmado, jurisdiccion, codigo_ue) VALUES
  (2026, 1, 7, 110, '2026-02-02', 780000.00, 780000.00, 0, 'DEC', '1410/2025', 'C', 'S', '1110104000', '02'),
  (2026, 2, NULL, 121, '2026-02-02', 96400.00, 96400.00, 0, 'DEC', '1422/2025', 'N', 'S', '1110101000', '01');

INSERT INTO orden_devol (ejercicio, nro_devol, fech_devol, importe_total, tipo_doc, nro_doc, nro_cance, cod_prov,
                         estado_devol, confirmado, jurisdiccion, codigo_ue) VALUES
  (2026, 1, '2026-02-06', 45800.00, 'RES', '88/2026', 8, 130, 'C', 'S', '1110103000', '01'),
  (2026, 2, '2026-02-11', 12300.00, 'RES', '95/2026', NULL, 131, 'N', 'S', '1110103000', '01');

INSERT INTO regul_gastos (ejercicio, nro_regul, fech_regul, importe_total, tipo_doc, nro_doc, nro_cance, cod_prov,
                          estado_regul, confirmado, jurisdiccion, codigo_ue) VALUES
  (2026, 1, '2026-02-09', 230000.00, 'DIS', '7/2026', 9, 103, 'C', 'S', '1110104000', '01');

INSERT INTO regul_gastos_ex (ejercicio, nro_regul, fech_regul, importe_total, tipo_doc, nro_doc, nro_cance, cod_prov,
                             estado_regul, confirmado, jurisdiccion, codigo_ue) VALUES
  (2026, 1, '2026-02-12', 60000.00, 'DIS', '9/2026', NULL, 125, 'N', 'S', '1110105000', '01');

-- An exchange regularisation of order 15, annulled: the order can be paid.
INSERT INTO regul_cambio (ejercicio, nro_regul, nro_op, fecha, importe, estado_regul) VALUES
  (2026, 1, 15, '2026-02-11', 1250.40, 'A');

INSERT INTO egresos (ejercicio, nro_cance, estado, fecha_anula, cod_prov, tipo_cance, observaciones) VALUES
  (2026, 1, 'N', NULL, 101, 'P', 'Certificados 1 y 2 - Pavimento Barrio Norte. Cesión de créditos y embargo según oficio.'),
  (2026, 2, 'N', NULL, 102, 'P', 'Certificado 3 - Bacheo. Cesión a Financiera del Litoral S.A.'),
  (2026, 3, 'N', NULL, 105, 'P', 'Combustible enero. Embargo Fisco Nacional.'),
  (2026, 4, 'N', NULL, 117, 'P', NULL),
  (2026, 5, 'A', '2026-01-28', 104, 'P', 'Anulada: el cheque no fue retirado y la orden se paga por transferencia.'),
  (2026, 6, 'N', NULL, 900, 'P', 'Aportes y contribuciones de enero. Deuda interna.'),
  (2026, 7, 'N', NULL, 110, 'A', 'Deuda del ejercicio 2025.'),
  (2026, 8, 'N', NULL, 130, 'D', 'Devolución de tasa abonada en exceso.'),
  (2026, 9, 'N', NULL, 103, 'R', NULL);

INSERT INTO egresos_anulaciones (ejercicio, nro_cance, nro_op) VALUES (2026, 5, 6);

INSERT INTO egresos_pagado (ejercicio, nro_cance, nro_orden, fecha, estado) VALUES
  (2026, 1, 1, '2026-01-12', 'P'),
  (2026, 2, 2, '2026-01-16', 'P'),
  (2026, 7, 3, '2026-02-06', 'P'),
  (2026, 7, 4, '2026-02-09', 'A');

INSERT INTO retenciones (ejercicio, nro_cance, nro_op, codigo, importe, cuenta)
SELECT d.ejercicio, o.nro_cance, d.nro_op, d.codigo_deduc, d.importe_reten, d.cuenta
  FROM orden_pago_deduc d
  JOIN orden_pago o ON o.ejercicio = d.ejercicio AND o.nro_op = d.nro_op;

INSERT INTO formulario_otb (ejercicio, nro_otb, fecha_emision, fecha_ejecucion, codigo, origen_tipo, cuenta, banco,
                            sucursal, cuenta_ban, cantidad, importe, usuario, estado) VALUES
  (2026, 1, '2026-01-14', '2026-01-15', 'OB_BN', 'OB', '111210001', '011', '0220', '9430815/8', 3, 5205000.00, 1, 'N'),
  (2026, 2, '2026-01-16', '2026-01-19', 'OB_BLR', 'OB', '111250002', '285', '0310', '2521428/6', 1, 660000.00, 1, 'N'),
  (2026, 3, '2026-01-20', '2026-01-21', 'OB_BN', 'OB', '111210001', '011', '0220', '9430815/8', 2, 1300000.00, 1, 'N');

-- The vouchers carry the bank data of their paying account, and a transfer
-- the payee's active bank account.
WITH v (nro_cance, docu_nro, fecha, tipo_ben, cod_ben, cod_emb, cod_ces, cuenta, origen_tipo, origen_nro,
        importe, estado, nro_otb, fecha_de_retiro, marca_cha) AS (VALUES
  (1, 1, DATE '2026-01-09', 'R', NULL, NULL, 1, '111210001', 'OB', 1, 1500000.00, 1, 1, NULL::date, NULL),
  (1, 1, DATE '2026-01-09', 'E', NULL, 1, NULL, '111210001', 'CA', 40012871, 250000.00, 2, NULL, DATE '2026-01-14', 'E'),
  (1, 1, DATE '2026-01-09', 'C', 1, NULL, NULL, '111210001', 'CA', 40012872, 1771100.00, 2, NULL, DATE '2026-01-14', 'E'),
  (2, 2, DATE '2026-01-13', 'R', NULL, NULL, 2, '111210001', 'OB', 2, 1200000.00, 1, 1, NULL, NULL),
  (2, 2, DATE '2026-01-13', 'C', 2, NULL, NULL, '111210001', 'OB', 3, 2505000.00, 1, 1, NULL, NULL),
  (3, 3, DATE '2026-01-15', 'E', NULL, 2, NULL, '111250002', 'CM', 51002341, 200000.00, 1, NULL, DATE '2026-01-22', NULL),
  (3, 3, DATE '2026-01-15', 'C', 5, NULL, NULL, '111250002', 'OB', 4, 660000.00, 1, 2, NULL, NULL),
  (4, 4, DATE '2026-01-19', 'R', NULL, NULL, 3, '111210001', 'OB', 5, 500000.00, 1, 3, NULL, NULL),
  (4, 4, DATE '2026-01-19', 'E', NULL, 3, NULL, '111250002', 'CM', 51002342, 155000.00, 1, NULL, NULL, NULL),
  (4, 4, DATE '2026-01-19', 'C', 17, NULL, NULL, '111210001', 'OB', 6, 800000.00, 1, 3, NULL, NULL),
  (5, 5, DATE '2026-01-21', 'C', 4, NULL, NULL, '111250002', 'CM', 51002343, 420000.00, 4, NULL, NULL, NULL),
  (6, 6, DATE '2026-01-23', 'D', 50, NULL, NULL, '111280002', 'IN', 1, 5200000.00, 1, NULL, NULL, NULL),
  (7, 7, DATE '2026-02-04', 'C', 10, NULL, NULL, '111250002', 'CM', 51002344, 780000.00, 1, NULL, DATE '2026-02-06', NULL),
  (8, 8, DATE '2026-02-10', 'C', 30, NULL, NULL, '111210002', 'OB', 7, 45800.00, 1, NULL, NULL, NULL),
  (9, 9, DATE '2026-02-12', 'C', 3, NULL, NULL, '111210002', 'CM', 40100305, 230000.00, 1, NULL, NULL, NULL))
INSERT INTO comprobantes (ejercicio, nro_cance, tipo_ben, cod_ben, cod_emb, cod_ces, fecha_de_registro, fecha,
                          cuenta, banco, sucursal, cuenta_ban, docu_tipo, docu_nro, origen_tipo, origen_nro,
                          cod_bce_item, importe, estado, nro_otb, marca_cha, din, fecha_de_retiro)
SELECT 2026, v.nro_cance, v.tipo_ben, v.cod_ben, v.cod_emb, v.cod_ces, v.fecha, v.fecha,
       v.cuenta, l.cod_banco, l.num_sucursal, l.nro_cuenta, 'REPA', v.docu_nro, v.origen_tipo, v.origen_nro,
       CASE WHEN v.origen_tipo = 'OB' THEN
         coalesce((SELECT min(x.cod_bce_item) FROM cuentas_cesionarios x WHERE x.cod_bce = v.cod_ces AND x.estado = 'A'),
                  (SELECT min(x.cod_bce_item) FROM cuentas_embargos x WHERE x.cod_bce = v.cod_emb AND x.estado = 'A'),
                  (SELECT min(x.cod_bce_item) FROM cuentas_beneficiarios x WHERE x.cod_bce = v.cod_ben AND x.estado = 'A'))
       END,
       v.importe, v.estado, v.nro_otb, v.marca_cha, CASE WHEN v.tipo_ben = 'D' THEN 3 END, v.fecha_de_retiro
  FROM v
  JOIN vis_lup_cuentas l ON l.ejercicio = 2026 AND l.cuenta_hijo = v.cuenta
 ORDER BY v.nro_cance, v.origen_tipo, v.origen_nro;
