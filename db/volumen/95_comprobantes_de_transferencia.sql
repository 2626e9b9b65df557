-- Transfer vouchers of 2026: 1,000N of them (100,000 for N = 100) to the
-- demo's internal beneficiaries 50 to 52, from the large municipality's
-- bank accounts, on working days; one in ten paid by a manual cheque
-- numbered on after each account's last cheque, the rest by bank transfer
-- (OB after the year's domain); one in fifty annulled. Each has its
-- registration entry (the cash debited, the paying account credited) and,
-- when annulled, its reversal; the domains and the accounts' last cheques
-- are brought past them. Written after the payments' numbering is set
-- (90), so they number on from it. The duplicate-cheque check and the
-- transfer list read them with the payment vouchers.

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
