-- Printed automatic cheques of Coparticipación Provincial (111220001), the
-- demo's one account set for automatic cheques. Their printing belongs to
-- the cheque emission, which this program does not hold: the cheques stand
-- here as it leaves them, marked printed (marca_cha 'E'), so a payment by
-- automatic cheque can be annulled and registered as paid like any other.
-- The account's book continues 2025's, whose last cheque was 20533918:
--   cancellation 325, supplier 111 (Estudio Contable Ríos y Asociados),
--     order 325 (486,000.00), paid on 24 February by CA 20533919, withdrawn
--     on 26 February and registered as paid that day;
--   cancellation 326, supplier 114 (Carnicería y Almacén Don Pedro), orders
--     326 and 327 (213,450.00 and 189,320.00), paid on 4 March by CA
--     20533920 and 20533921, one cheque an order: printed, not withdrawn,
--     not reconciled, in no batch, its payment not registered, so a clerk
--     can register it as paid, or annul a cheque or the whole cancellation.
-- Each cancellation has its entry (the supplier's liability against the
-- account); no deductions.
--
-- Keys other demo data use (stable): orders and cancellations (REPA)
-- 325-327 as above, cheques CA 20533919-20533921 of 111220001 (the
-- account's last number).

CREATE TEMP TABLE demo_cheques_auto (nro_cance numeric, nro_op numeric, cod_prov numeric, fech_op date,
                                     nro_doc text, importe numeric(15,2), cheque numeric, fecha date,
                                     fecha_de_retiro date) ON COMMIT DROP;
INSERT INTO demo_cheques_auto VALUES
  (325, 325, 111, '2026-02-19', '104/2026', 486000.00, 20533919, '2026-02-24', '2026-02-26'),
  (326, 326, 114, '2026-02-25', '108/2026', 213450.00, 20533920, '2026-03-04', NULL),
  (326, 327, 114, '2026-02-27', '112/2026', 189320.00, 20533921, '2026-03-04', NULL);

INSERT INTO orden_pago (ejercicio, nro_op, nro_cance, cod_prov, fech_op, importe_total, importe_liquido,
                        importe_bonificacion, importe_deducciones, tipo_doc, nro_doc, estado_op, confirmado,
                        jurisdiccion, codigo_ue, codigo_ga_ca_ec)
SELECT 2026, nro_op, nro_cance, cod_prov, fech_op, importe, importe, 0, 0, 'RES', nro_doc, 'C', 'S', '1110101000', '01',
       1120000000
  FROM demo_cheques_auto;

INSERT INTO egresos (ejercicio, nro_cance, estado, fecha_anula, cod_prov, tipo_cance, observaciones, registrada) VALUES
  (2026, 325, 'N', NULL, 111, 'P', 'Honorarios por asesoramiento contable de enero.', '2026-02-24 10:42:00'),
  (2026, 326, 'N', NULL, 114, 'P', 'Provisión de alimentos para el comedor comunitario, febrero. Un cheque por orden.',
   '2026-03-04 11:15:00');

-- The cheques carry the account's bank data, the holder as payee.
INSERT INTO comprobantes (ejercicio, nro_cance, tipo_ben, cod_ben, fecha_de_registro, fecha, cuenta, banco, sucursal,
                          cuenta_ban, docu_tipo, docu_nro, origen_tipo, origen_nro, importe, estado, marca_cha,
                          fecha_de_retiro)
SELECT 2026, d.nro_cance, 'C', d.cod_prov - 100, d.fecha, d.fecha, l.cuenta_hijo, l.cod_banco, l.num_sucursal,
       l.nro_cuenta, 'REPA', d.nro_cance, 'CA', d.cheque, d.importe, 1, 'E', d.fecha_de_retiro
  FROM demo_cheques_auto d
  JOIN vis_lup_cuentas l ON l.ejercicio = 2026 AND l.cuenta_hijo = '111220001'
 ORDER BY d.cheque;

UPDATE lup_cuentas SET nro_comprob = 20533921 WHERE ejercicio = 2026 AND cuenta = '111220001';

INSERT INTO egresos_pagado (ejercicio, nro_cance, nro_orden, fecha, estado)
SELECT 2026, 325, coalesce(max(nro_orden), 0) + 1, '2026-02-26', 'P' FROM egresos_pagado WHERE ejercicio = 2026;

-- The entries: the supplier's liability (by its kind) against the account,
-- on the cheques' day.
CREATE TEMP TABLE demo_asientos_cheques_auto ON COMMIT DROP AS
SELECT d.nro_cance, min(d.fecha) AS fecha, sum(d.importe) AS importe,
       CASE min(p.tipo_prov) WHEN 1 THEN '211110003' WHEN 0 THEN '211110002' ELSE '211110001' END AS pasivo,
       (SELECT max(asiento) FROM asientos WHERE ejercicio = 2026) + row_number() OVER (ORDER BY d.nro_cance) AS asiento
  FROM demo_cheques_auto d JOIN proveedores p ON p.cod_prov = d.cod_prov
 GROUP BY d.nro_cance;

INSERT INTO asientos (ejercicio, asiento, fech_asien, encabezado, pie, est_asien, tipo_asien)
SELECT 2026, asiento, fecha, 'Para registrar la cancelación ' || nro_cance || '/2026', 'Tesorería Municipal', 'C', 'A'
  FROM demo_asientos_cheques_auto;
INSERT INTO asientos_reng (ejercicio, asiento, asiento_reng, cuenta, importe_debe, importe_haber, tipo_ref, nro_ref)
SELECT 2026, asiento, 1, pasivo, importe, 0, 'REPA', nro_cance::text FROM demo_asientos_cheques_auto
UNION ALL
SELECT 2026, asiento, 2, '111220001', 0, importe, 'REPA', nro_cance::text FROM demo_asientos_cheques_auto;
UPDATE comprobantes c SET asiento = a.asiento
  FROM demo_asientos_cheques_auto a WHERE c.ejercicio = 2026 AND c.nro_cance = a.nro_cance;

UPDATE secuencias SET valor = (SELECT max(asiento) + 1 FROM asientos WHERE ejercicio = 2026)
 WHERE dominio = 'ASIENTO_LUP\2026';
UPDATE secuencias SET valor = greatest(valor, 327) WHERE dominio IN ('CANC_OP\2026', 'REPA\2026');
