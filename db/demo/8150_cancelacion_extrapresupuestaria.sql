-- A paid off-budget regularisation, so the cancellations of that kind (the
-- cancellation lookup of task 119, the cancelled off-budget orders of task
-- 114) have a row: supplier 125's second off-budget regularisation, paid by
-- cancellation 324 with a manual cheque of the minor works account, and its
-- entry. Its first regularisation (60,000.00) stays payable.
--
-- Keys other demo data use (stable): off-budget regularisation 2,
-- cancellation and REPA 324, cheque CM 20710045 of 111220004.

INSERT INTO regul_gastos_ex (ejercicio, nro_regul, fech_regul, importe_total, tipo_doc, nro_doc, nro_cance, cod_prov,
                             estado_regul, confirmado, jurisdiccion, codigo_ue) VALUES
  (2026, 2, '2026-02-16', 38500.00, 'DIS', '11/2026', 324, 125, 'C', 'S', '1110105000', '01');

INSERT INTO egresos (ejercicio, nro_cance, estado, fecha_anula, cod_prov, tipo_cance, observaciones) VALUES
  (2026, 324, 'N', NULL, 125, 'E', 'Reintegro de fondos de terceros - Fiesta del Barrio Norte.');

INSERT INTO comprobantes (ejercicio, nro_cance, tipo_ben, cod_ben, fecha_de_registro, fecha, cuenta, banco, sucursal,
                          cuenta_ban, docu_tipo, docu_nro, origen_tipo, origen_nro, importe, estado)
SELECT 2026, 324, 'C', 25, DATE '2026-02-18', DATE '2026-02-18', l.cuenta_hijo, l.cod_banco, l.num_sucursal,
       l.nro_cuenta, 'REPA', 324, 'CM', 20710045, 38500.00, 1
  FROM vis_lup_cuentas l WHERE l.ejercicio = 2026 AND l.cuenta_hijo = '111220004';

UPDATE lup_cuentas SET nro_comprob = 20710045 WHERE ejercicio = 2026 AND cuenta = '111220004';

-- The entry: the supplier's liability (a non-profit, type 2) against the
-- paying account.
INSERT INTO asientos (ejercicio, asiento, fech_asien, encabezado, pie, est_asien, tipo_asien)
SELECT 2026, max(asiento) + 1, DATE '2026-02-18', 'Para registrar la cancelación 324/2026', 'Tesorería Municipal', 'C',
       'A'
  FROM asientos WHERE ejercicio = 2026;
INSERT INTO asientos_reng (ejercicio, asiento, asiento_reng, cuenta, importe_debe, importe_haber, tipo_ref, nro_ref)
SELECT 2026, a.asiento, x.reng, x.cuenta, x.debe, x.haber, 'REPA', '324'
  FROM (SELECT max(asiento) AS asiento FROM asientos WHERE ejercicio = 2026) a
 CROSS JOIN (VALUES (1, '211110001'::varchar, 38500.00, 0.00), (2, '111220004', 0.00, 38500.00)) x (reng, cuenta, debe, haber);
UPDATE comprobantes SET asiento = (SELECT max(asiento) FROM asientos WHERE ejercicio = 2026)
 WHERE ejercicio = 2026 AND nro_cance = 324;

UPDATE secuencias SET valor = (SELECT max(asiento) + 1 FROM asientos WHERE ejercicio = 2026)
 WHERE dominio = 'ASIENTO_LUP\2026';
UPDATE secuencias SET valor = greatest(valor, 325) WHERE dominio IN ('CANC_OP\2026', 'REPA\2026');
