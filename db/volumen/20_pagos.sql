-- The payments of 2026: 4,900N cancellations of one or two payment orders
-- each (one order in four with a gross-income deduction), paid by one to
-- three vouchers: nine in ten transfers to the holder's account, grouped
-- in one transfer-order batch per account and day, and one in ten cheques
-- numbered per account (automatic accounts print theirs). One cancellation in fifty is
-- annulled (its orders payable again, its vouchers in state 4, its entry
-- reversed); four in five have their payment registered. Each of suppliers
-- 10001..10000+N also has a cancellation of 200 orders paid by 200
-- transfers and 200 payable orders; a few more orders are payable, not
-- confirmed or annulled. Every cancellation has its balanced entry.

CREATE TEMP TABLE vol_base ON COMMIT DROP AS
SELECT (SELECT valor FROM secuencias WHERE dominio = 'CANC_OP\2026') AS cance,
       (SELECT valor FROM secuencias WHERE dominio = 'REPA\2026') AS repa,
       (SELECT valor FROM secuencias WHERE dominio = 'ASIENTO_LUP\2026') AS asiento,
       (SELECT valor FROM secuencias WHERE dominio = 'OB\2026') AS ob,
       (SELECT coalesce(max(nro_op), 0) FROM orden_pago WHERE ejercicio = 2026) AS op,
       (SELECT coalesce(max(nro_otb), 0) FROM formulario_otb WHERE ejercicio = 2026) AS otb,
       (SELECT coalesce(max(nro_orden), 0) FROM egresos_pagado WHERE ejercicio = 2026) AS pagado,
       (SELECT count(*)::integer FROM vol_ctas_banco) AS cuentas,
       (SELECT count(*)::integer FROM vol_jurisdicciones) AS jurisdicciones,
       500 * (SELECT n FROM vol_param) AS proveedores,
       4900 * (SELECT n FROM vol_param) AS regulares;

-- Cancellations, numbered by date; entry numbers follow the date too.
CREATE TEMP TABLE vol_cance ON COMMIT DROP AS
WITH c AS (
  SELECT k, 10001 + (k * 7919) % b.proveedores AS cod_prov, pg_temp.vol_dia(k) AS fecha,
         1 + k % 3 AS comprobantes, 1 + k % 2 AS ordenes, k % 50 = 0 AS anulada, false AS grande
    FROM vol_base b, generate_series(1::bigint, b.regulares) k
  UNION ALL
  SELECT b.regulares + g, 10000 + g, pg_temp.vol_dia(g * 17 + 3), 200, 200, false, true
    FROM vol_base b, generate_series(1::bigint, (SELECT n FROM vol_param)) g
)
SELECT c.*, b.cance + row_number() OVER (ORDER BY c.fecha, c.k) - 1 AS nro_cance,
       b.repa + row_number() OVER (ORDER BY c.fecha, c.k) - 1 AS repa,
       b.asiento + row_number() OVER (ORDER BY c.fecha, c.k) - 1 AS asiento
  FROM c, vol_base b;
CREATE UNIQUE INDEX ON vol_cance (k);

-- Orders of the cancellations, then the payable and other orders.
CREATE TEMP TABLE vol_ordenes ON COMMIT DROP AS
SELECT c.k, c.nro_cance, c.cod_prov, c.fecha, c.anulada, i,
       b.op + row_number() OVER (ORDER BY c.nro_cance, i) AS nro_op,
       round(5000 + (c.k * 104729 + i * 7877) % 3000000 + (c.k * 13 + i) % 100 / 100.0, 2) AS total,
       CASE WHEN (c.k + i) % 4 = 0
            THEN round((5000 + (c.k * 104729 + i * 7877) % 3000000 + (c.k * 13 + i) % 100 / 100.0) * 0.03, 2)
            ELSE 0 END AS deduccion
  FROM vol_cance c CROSS JOIN LATERAL generate_series(1, c.ordenes) i, vol_base b;

INSERT INTO orden_pago (ejercicio, nro_op, nro_cance, cod_prov, fech_op, importe_total, importe_liquido,
                        importe_bonificacion, importe_deducciones, tipo_doc, nro_doc, estado_op, confirmado,
                        jurisdiccion, codigo_ue)
SELECT 2026, o.nro_op, CASE WHEN o.anulada THEN NULL ELSE o.nro_cance END, o.cod_prov, o.fecha - 10, o.total,
       o.total - o.deduccion, 0, o.deduccion, CASE WHEN o.i % 3 = 0 THEN 'RES' ELSE 'DEC' END,
       (o.nro_op % 9000 + 1) || '/2026', CASE WHEN o.anulada THEN 'N' ELSE 'C' END, 'S', j.jurisdiccion, '01'
  FROM vol_ordenes o
 CROSS JOIN vol_base b
  JOIN vol_jurisdicciones j ON j.i = 1 + o.nro_op % b.jurisdicciones;

-- Payable orders: 200 of each of the first N suppliers, 200N of others;
-- 50N not confirmed and 50N annulled.
INSERT INTO orden_pago (ejercicio, nro_op, nro_cance, cod_prov, fech_op, importe_total, importe_liquido,
                        importe_bonificacion, importe_deducciones, tipo_doc, nro_doc, estado_op, confirmado,
                        jurisdiccion, codigo_ue)
SELECT 2026, m.op + g, NULL, x.cod_prov, DATE '2026-11-02' + (g % 25)::integer, x.total, x.total, 0, 0, 'DEC',
       ((m.op + g) % 9000 + 1) || '/2026', x.estado, x.confirmado, j.jurisdiccion, '01'
  FROM (SELECT max(nro_op) AS op FROM vol_ordenes) m
 CROSS JOIN vol_base b
 CROSS JOIN generate_series(1::bigint, 500 * (SELECT n FROM vol_param)) g
 CROSS JOIN LATERAL (SELECT CASE WHEN g <= 200 * (SELECT n FROM vol_param) THEN 10001 + (g - 1) / 200
                                 ELSE 10001 + (g * 7907) % b.proveedores END AS cod_prov,
                            round(8000 + (g * 15485863::bigint) % 900000 + g % 100 / 100.0, 2) AS total,
                            CASE WHEN g > 450 * (SELECT n FROM vol_param) THEN 'A' ELSE 'N' END AS estado,
                            CASE WHEN g BETWEEN 400 * (SELECT n FROM vol_param) + 1 AND 450 * (SELECT n FROM vol_param)
                                 THEN 'N' ELSE 'S' END AS confirmado) x
  JOIN vol_jurisdicciones j ON j.i = 1 + g % b.jurisdicciones;

INSERT INTO orden_pago_deduc (ejercicio, nro_op, codigo_deduc, comprob_deduc, importe_reten, cuenta)
SELECT 2026, nro_op, 3, 'IIBB-' || lpad(nro_op::text, 8, '0'), deduccion, '211490003'
  FROM vol_ordenes WHERE deduccion > 0;

INSERT INTO egresos (ejercicio, nro_cance, estado, fecha_anula, cod_prov, tipo_cance, observaciones)
SELECT 2026, nro_cance, CASE WHEN anulada THEN 'A' ELSE 'N' END, CASE WHEN anulada THEN fecha + 5 END, cod_prov, 'P',
       CASE WHEN anulada THEN 'Anulada: los cheques no fueron retirados.'
            WHEN grande THEN 'Certificados de obra del ejercicio.' END
  FROM vol_cance;

INSERT INTO egresos_anulaciones (ejercicio, nro_cance, nro_op)
SELECT 2026, nro_cance, nro_op FROM vol_ordenes WHERE anulada;

INSERT INTO retenciones (ejercicio, nro_cance, nro_op, codigo, importe, cuenta)
SELECT 2026, nro_cance, nro_op, 3, deduccion, '211490003' FROM vol_ordenes WHERE deduccion > 0;

-- What each cancellation pays: its orders' total and liquid amounts.
CREATE TEMP TABLE vol_totales ON COMMIT DROP AS
SELECT k, sum(total) AS total, sum(total - deduccion) AS liquido, sum(deduccion) AS deduccion
  FROM vol_ordenes GROUP BY k;
CREATE UNIQUE INDEX ON vol_totales (k);

-- Vouchers. One in five is drawn on the main payments account (account
-- 1); the others are spread over the bank accounts. The liquid amount is
-- split evenly, the last voucher taking the cents.
INSERT INTO comprobantes (ejercicio, nro_cance, tipo_ben, cod_ben, fecha_de_registro, fecha, cuenta, banco, sucursal,
                          cuenta_ban, docu_tipo, docu_nro, origen_tipo, origen_nro, cod_bce_item, importe, estado,
                          nro_otb, marca_cha, fecha_de_retiro, asiento)
WITH v AS (
  SELECT c.k, c.nro_cance, c.repa, c.asiento, c.cod_prov, c.fecha, c.anulada, c.grande, c.comprobantes, j, t.liquido,
         CASE WHEN (c.k + j) % 5 = 0 THEN 1 ELSE 1 + (c.k * 31 + j * 17) % b.cuentas END AS a
    FROM vol_cance c
    JOIN vol_totales t USING (k)
   CROSS JOIN LATERAL generate_series(0, c.comprobantes - 1) j
   CROSS JOIN vol_base b
), w AS (
  SELECT v.*, cb.cuenta, cb.cod_banco, cb.num_sucursal, cb.nro_cuenta,
         CASE WHEN v.grande OR (NOT v.anulada AND (v.k + 2 * v.j) % 10 < 9) THEN 'OB'
              WHEN cb.automatico = 'S' THEN 'CA' ELSE 'CM' END AS tipo,
         CASE WHEN v.j < v.comprobantes - 1 THEN round(v.liquido / v.comprobantes, 2)
              ELSE v.liquido - (v.comprobantes - 1) * round(v.liquido / v.comprobantes, 2) END AS importe
    FROM v JOIN vol_ctas_banco cb ON cb.i = v.a
)
SELECT 2026, w.nro_cance, 'C', w.cod_prov, w.fecha, w.fecha, w.cuenta, w.cod_banco, w.num_sucursal, w.nro_cuenta,
       'REPA', w.repa, w.tipo,
       CASE WHEN w.tipo = 'OB' THEN b.ob + row_number() OVER (PARTITION BY w.tipo = 'OB' ORDER BY w.nro_cance, w.j)
            ELSE 30000000 + w.a * 100000 + row_number() OVER (PARTITION BY w.tipo = 'OB', w.a ORDER BY w.nro_cance, w.j)
       END,
       CASE WHEN w.tipo = 'OB' THEN 1 END, w.importe,
       CASE WHEN w.anulada THEN 4 WHEN w.tipo <> 'OB' AND w.k % 10 < 7 THEN 2 ELSE 1 END,
       CASE WHEN w.tipo = 'OB' THEN b.otb + dense_rank() OVER (PARTITION BY w.tipo = 'OB' ORDER BY w.fecha, w.a) END,
       CASE WHEN w.tipo = 'CA' THEN 'E' END,
       CASE WHEN NOT w.anulada AND w.tipo <> 'OB' AND w.k % 10 < 7 THEN w.fecha + 3 END,
       w.asiento
  FROM w, vol_base b;

-- One transfer-order batch per account and day.
INSERT INTO formulario_otb (ejercicio, nro_otb, fecha_emision, fecha_ejecucion, codigo, origen_tipo, cuenta, banco,
                            sucursal, cuenta_ban, cantidad, importe, usuario, estado)
SELECT 2026, c.nro_otb, min(c.fecha), min(c.fecha) + interval '1 day', 'OB_BN', 'OB', c.cuenta, c.banco, c.sucursal, c.cuenta_ban,
       count(*), sum(c.importe), 1, 'N'
  FROM comprobantes c, vol_base b
 WHERE c.ejercicio = 2026 AND c.nro_otb > b.otb
 GROUP BY c.nro_otb, c.cuenta, c.banco, c.sucursal, c.cuenta_ban;

-- Payment registered three days after the cancellation.
INSERT INTO egresos_pagado (ejercicio, nro_cance, nro_orden, fecha, estado)
SELECT 2026, c.nro_cance, b.pagado + row_number() OVER (ORDER BY c.fecha, c.nro_cance), c.fecha + 3, 'P'
  FROM vol_cance c, vol_base b
 WHERE NOT c.anulada AND c.k % 5 <> 0;

-- Entries: the supplier's liability debited with the orders, each paying
-- account and the deductions' account credited; an annulment reverses it.
CREATE TEMP TABLE vol_renglones ON COMMIT DROP AS
SELECT c.k, CASE p.tipo_prov WHEN 1 THEN '211110003' WHEN 0 THEN '211110002' ELSE '211110001' END::varchar AS cuenta,
       t.total AS debe, 0::numeric AS haber
  FROM vol_cance c JOIN vol_totales t USING (k) JOIN proveedores p USING (cod_prov)
UNION ALL
SELECT c.k, v.cuenta, 0, v.importe
  FROM (SELECT nro_cance, cuenta, sum(importe) AS importe FROM comprobantes, vol_base b
         WHERE ejercicio = 2026 AND nro_cance >= b.cance GROUP BY nro_cance, cuenta) v
  JOIN vol_cance c USING (nro_cance)
UNION ALL
SELECT k, '211490003', 0, deduccion FROM vol_totales WHERE deduccion > 0;

CREATE TEMP TABLE vol_asientos ON COMMIT DROP AS
SELECT k, asiento, fecha, 'Para registrar la cancelación ' || nro_cance || '/2026' AS encabezado, repa, false AS reversa
  FROM vol_cance
UNION ALL
SELECT k, (SELECT max(asiento) FROM vol_cance) + row_number() OVER (ORDER BY fecha + 5, k), fecha + 5,
       'Para registrar la anulación de la cancelación ' || nro_cance || '/2026', repa, true
  FROM vol_cance WHERE anulada;

INSERT INTO asientos (ejercicio, asiento, fech_asien, encabezado, pie, est_asien, tipo_asien)
SELECT 2026, asiento, fecha, encabezado, 'Tesorería Municipal', 'C', 'A' FROM vol_asientos;

INSERT INTO asientos_reng (ejercicio, asiento, asiento_reng, cuenta, importe_debe, importe_haber, tipo_ref, nro_ref)
SELECT 2026, a.asiento, row_number() OVER (PARTITION BY a.asiento ORDER BY x.haber, x.debe DESC, x.cuenta), x.cuenta,
       x.debe, x.haber, 'REPA', a.repa::text
  FROM vol_asientos a
  JOIN vol_renglones r USING (k)
 CROSS JOIN LATERAL (SELECT r.cuenta, CASE WHEN a.reversa THEN r.haber ELSE r.debe END AS debe,
                            CASE WHEN a.reversa THEN r.debe ELSE r.haber END AS haber) x;
