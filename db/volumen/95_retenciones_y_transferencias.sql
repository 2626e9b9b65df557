-- Transfer vouchers of 2026: 1,000N of them (100,000 for N = 100) to the
-- demo's internal beneficiaries 50 to 52, from the large municipality's
-- bank accounts, on working days; one in ten paid by a manual cheque
-- numbered on after each account's last cheque, the rest by bank transfer
-- (OB after the year's domain); one in fifty annulled. Each has its
-- registration entry (the cash debited, the paying account credited) and,
-- when annulled, its reversal; the domains and the accounts' last cheques
-- are brought past them. Written after the payments' numbering is set
-- (90), so they number on from it. The duplicate-cheque check and the
-- transfer list read them with the payment vouchers, and the retention
-- vouchers below.

CREATE TEMP TABLE vol_tran ON COMMIT DROP AS
WITH t AS (
  SELECT k, pg_temp.vol_dia(k * 13) AS fecha, c.cuenta, c.cod_banco, c.num_sucursal, c.nro_cuenta,
         k % 10 = 0 AS cheque, k % 50 = 7 AS anulada, 50 + k % 3 AS cod_ben,
         ((k * 7919) % 900000 + 1000)::numeric / 100 AS importe
    FROM generate_series(1::bigint, 1000 * (SELECT n FROM vol_param)) k
    JOIN vol_ctas_banco c ON c.i = 1 + k % (SELECT count(*) FROM vol_ctas_banco)
)
SELECT t.*,
       (SELECT valor FROM secuencias WHERE dominio = 'TRAN\2026') + row_number() OVER (ORDER BY t.fecha, t.k) AS docu_nro,
       CASE WHEN t.cheque
            THEN coalesce((SELECT l.nro_comprob FROM lup_cuentas l WHERE l.ejercicio = 2026 AND l.cuenta = t.cuenta), 0)
                 + row_number() OVER (PARTITION BY t.cuenta, t.cheque ORDER BY t.fecha, t.k)
            ELSE (SELECT valor FROM secuencias WHERE dominio = 'OB\2026')
                 + row_number() OVER (PARTITION BY t.cheque ORDER BY t.fecha, t.k) END AS origen_nro,
       (SELECT valor FROM secuencias WHERE dominio = 'ASIENTO_LUP\2026') + 2 * row_number() OVER (ORDER BY t.fecha, t.k)
         - 2 AS asiento
  FROM t;

INSERT INTO comprobantes_tran (ejercicio, fecha_de_registro, docu_tipo, docu_nro, cod_ben, cuenta, banco, sucursal,
                               cuenta_ban, importe, fecha, origen_tipo, origen_nro, estado, fecha_anul)
SELECT 2026, fecha, 'TRAN', docu_nro, cod_ben, cuenta, cod_banco, num_sucursal, nro_cuenta, importe, fecha,
       CASE WHEN cheque THEN 'CM' ELSE 'OB' END, origen_nro, CASE WHEN anulada THEN 'D' ELSE 'N' END,
       CASE WHEN anulada THEN fecha + 3 END
  FROM vol_tran;

INSERT INTO asientos (ejercicio, asiento, fech_asien, encabezado, pie, est_asien, tipo_asien)
SELECT 2026, asiento, fecha, 'Para registrar el alta de la Transferencia ' || docu_nro || '/2026', NULL, 'C', 'A'
  FROM vol_tran
UNION ALL
SELECT 2026, asiento + 1, fecha + 3, 'Para registrar la anulación de la Transferencia ' || docu_nro || '/2026', NULL,
       'C', 'A'
  FROM vol_tran WHERE anulada;
INSERT INTO asientos_reng (ejercicio, asiento, asiento_reng, cuenta, importe_debe, importe_haber, tipo_ref, nro_ref)
SELECT 2026, asiento, 1, '111100000', importe, 0, 'TRAN', docu_nro::text FROM vol_tran
UNION ALL
SELECT 2026, asiento, 2, cuenta, 0, importe, CASE WHEN cheque THEN 'CM' ELSE 'OB' END, origen_nro::text FROM vol_tran
UNION ALL
SELECT 2026, asiento + 1, 1, cuenta, importe, 0, CASE WHEN cheque THEN 'CM' ELSE 'OB' END, origen_nro::text
  FROM vol_tran WHERE anulada
UNION ALL
SELECT 2026, asiento + 1, 2, '111100000', 0, importe, 'ATRAN', docu_nro::text FROM vol_tran WHERE anulada;

UPDATE secuencias SET valor = (SELECT max(docu_nro) FROM vol_tran) WHERE dominio = 'TRAN\2026';
UPDATE secuencias SET valor = greatest(valor, (SELECT max(origen_nro) FROM vol_tran WHERE NOT cheque))
 WHERE dominio = 'OB\2026';
UPDATE secuencias SET valor = (SELECT max(asiento) + 1 FROM asientos WHERE ejercicio = 2026)
 WHERE dominio = 'ASIENTO_LUP\2026';
UPDATE lup_cuentas l SET nro_comprob = m.ultimo
  FROM (SELECT cuenta, max(origen_nro) AS ultimo FROM vol_tran WHERE cheque GROUP BY cuenta) m
 WHERE l.ejercicio = 2026 AND l.cuenta = m.cuenta AND coalesce(l.nro_comprob, 0) < m.ultimo;

-- Retention vouchers of 2026: 250N REIM documents (25,000 for N = 100) of
-- four retentions each, every retention paid by one voucher from a bank
-- account (1,000N vouchers); one in ten a manual cheque numbered on after
-- the transfers' cheques, the rest by bank transfer. Each voucher has its
-- entry (the deduction's liability debited, the paying account credited).
CREATE TEMP TABLE vol_reim ON COMMIT DROP AS
SELECT k, (SELECT coalesce(max(docu_nro), 0) FROM reim_quimbalda WHERE ejercicio = 2026) + k AS docu_nro,
       pg_temp.vol_dia(k * 11) AS fecha
  FROM generate_series(1::bigint, 250 * (SELECT n FROM vol_param)) k;
INSERT INTO reim_quimbalda (ejercicio, docu_tipo, docu_nro, fecha_de_registro, fecha_desde, fecha_hasta, estado)
SELECT 2026, 'REIM', docu_nro, fecha, fecha - 14, fecha - 1, 'N' FROM vol_reim;

CREATE TEMP TABLE vol_ret ON COMMIT DROP AS
WITH r AS (
  SELECT v.docu_nro, v.fecha, o.orden, 1 + (v.k + o.orden) % 8 AS cod_ret, c.cuenta, c.cod_banco, c.num_sucursal,
         c.nro_cuenta, (v.k * 4 + o.orden) % 10 = 0 AS cheque, v.k * 4 + o.orden AS g,
         ((v.k * 7919 + o.orden * 104729) % 500000 + 1000)::numeric / 100 AS importe
    FROM vol_reim v
   CROSS JOIN generate_series(1, 4) o (orden)
    JOIN vol_ctas_banco c ON c.i = 1 + (v.k * 4 + o.orden) % (SELECT count(*) FROM vol_ctas_banco)
)
SELECT r.*,
       CASE WHEN r.cheque
            THEN coalesce((SELECT l.nro_comprob FROM lup_cuentas l WHERE l.ejercicio = 2026 AND l.cuenta = r.cuenta), 0)
                 + row_number() OVER (PARTITION BY r.cuenta, r.cheque ORDER BY r.fecha, r.g)
            ELSE (SELECT valor FROM secuencias WHERE dominio = 'OB\2026')
                 + row_number() OVER (PARTITION BY r.cheque ORDER BY r.fecha, r.g) END AS origen_nro,
       (SELECT valor FROM secuencias WHERE dominio = 'ASIENTO_LUP\2026') + row_number() OVER (ORDER BY r.fecha, r.g) - 1
         AS asiento
  FROM r;

INSERT INTO reim_composicion (ejercicio, docu_tipo, docu_nro, cod_ret, cuenta, orden, importe)
SELECT 2026, 'REIM', docu_nro, cod_ret, cuenta, orden, importe FROM vol_ret;
INSERT INTO comprobantes_reim (ejercicio, docu_tipo, docu_nro, cod_ret, cuenta, orden, fecha_de_registro, banco,
                               sucursal, cuenta_ban, origen_tipo, origen_nro, fecha, estado)
SELECT 2026, 'REIM', docu_nro, cod_ret, cuenta, orden, fecha, cod_banco, num_sucursal, nro_cuenta,
       CASE WHEN cheque THEN 'CM' ELSE 'OB' END, origen_nro, fecha, 'N'
  FROM vol_ret;
INSERT INTO asientos (ejercicio, asiento, fech_asien, encabezado, pie, est_asien, tipo_asien)
SELECT 2026, asiento, fecha, 'Para registrar el pago de retenciones del REIM ' || docu_nro || '/2026', NULL, 'C', 'A'
  FROM vol_ret;
INSERT INTO asientos_reng (ejercicio, asiento, asiento_reng, cuenta, importe_debe, importe_haber, tipo_ref, nro_ref)
SELECT 2026, asiento, 1, '21149000' || cod_ret, importe, 0, CASE WHEN cheque THEN 'CM' ELSE 'OB' END,
       origen_nro::text
  FROM vol_ret
UNION ALL
SELECT 2026, asiento, 2, cuenta, 0, importe, CASE WHEN cheque THEN 'CM' ELSE 'OB' END, origen_nro::text FROM vol_ret;

UPDATE secuencias SET valor = greatest(valor, (SELECT max(origen_nro) FROM vol_ret WHERE NOT cheque))
 WHERE dominio = 'OB\2026';
UPDATE secuencias SET valor = (SELECT max(asiento) + 1 FROM asientos WHERE ejercicio = 2026)
 WHERE dominio = 'ASIENTO_LUP\2026';
UPDATE lup_cuentas l SET nro_comprob = m.ultimo
  FROM (SELECT cuenta, max(origen_nro) AS ultimo FROM vol_ret WHERE cheque GROUP BY cuenta) m
 WHERE l.ejercicio = 2026 AND l.cuenta = m.cuenta AND coalesce(l.nro_comprob, 0) < m.ultimo;
