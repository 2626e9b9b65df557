-- What the bank reconciliation works on, in two bank accounts.
--
-- The main payments account (account 1): its statement lines (200N from
-- 30, 5,000 in December from 31) beside its payment vouchers (about
-- 2,000N, one in five of the year's), the transfer, retention and deposit
-- vouchers 95 and 96 deal round every account, 20N more transfer vouchers
-- and 10N bank-charge entries (reference 'DB', the expense debited, the
-- account credited): all five sources of the reconciliation list it. At
-- N = 100 about 195,000 vouchers and 25,000 lines in the year.
--
-- The reconciliation account (account N + 1, which 30 gives no statement):
-- 140N transfer vouchers by bank transfer and 50N bank-charge entries
-- beside what 20, 95 and 96 gave it, and one statement a month whose lines
-- mirror its vouchers by a hash of each voucher's key (h, 0 to 19):
--   h 0-11  one line of the voucher's amount on a voucher type the relations
--           allow (a cheque's line carries its number): a certain pair;
--   h 12-13 one such line already reconciled alone ('M'): never touched;
--   h 14-15 two such lines: the voucher has two candidates, left alone;
--   h 16-19 no line: the voucher waits.
-- One transfer in fifty has the amount of the one before it, so the line of
-- either has two candidate vouchers; and one line in twenty of bank taxes
-- ('IMP', under 50.00) mirrors nothing. At N = 100 about 20,000 vouchers and
-- 19,000 lines, 17,000 of them unreconciled. The automatic reconciliation
-- and the pair of the manual one are measured on it.
--
-- Written after 95 and 96, whose vouchers it mirrors, numbering on from
-- the domains they leave; the domains are brought past the new rows.

CREATE TEMP TABLE vol_conc_cuentas ON COMMIT DROP AS
SELECT CASE WHEN c.i = 1 THEN 'pagos' ELSE 'conciliacion' END AS rol, c.*
  FROM vol_ctas_banco c
 WHERE c.i IN (1, (SELECT n FROM vol_param) + 1);

-- Transfer vouchers by bank transfer: 140N on the reconciliation account,
-- 20N on the payments account; amounts rise with k (one in fifty repeats
-- the one before it).
CREATE TEMP TABLE vol_conc_tran ON COMMIT DROP AS
WITH t AS (
  SELECT k, pg_temp.vol_dia(k * 7) AS fecha, 50 + k % 3 AS cod_ben,
         CASE WHEN k <= 140 * (SELECT n FROM vol_param) THEN 'conciliacion' ELSE 'pagos' END AS rol,
         round(1000 + (k - (k % 50 = 0)::integer) * 7.31 + (k - (k % 50 = 0)::integer) % 97 / 100.0, 2) AS importe
    FROM generate_series(1::bigint, 160 * (SELECT n FROM vol_param)) k
)
SELECT t.*, c.cuenta, c.cod_banco, c.num_sucursal, c.nro_cuenta,
       (SELECT valor FROM secuencias WHERE dominio = 'TRAN\2026') + row_number() OVER (ORDER BY t.fecha, t.k) AS docu_nro,
       (SELECT valor FROM secuencias WHERE dominio = 'OB\2026') + row_number() OVER (ORDER BY t.fecha, t.k) AS origen_nro,
       (SELECT valor FROM secuencias WHERE dominio = 'ASIENTO_LUP\2026') + row_number() OVER (ORDER BY t.fecha, t.k) - 1
         AS asiento
  FROM t JOIN vol_conc_cuentas c USING (rol);

INSERT INTO comprobantes_tran (ejercicio, fecha_de_registro, docu_tipo, docu_nro, cod_ben, cuenta, banco, sucursal,
                               cuenta_ban, importe, fecha, origen_tipo, origen_nro, estado)
SELECT 2026, fecha, 'TRAN', docu_nro, cod_ben, cuenta, cod_banco, num_sucursal, nro_cuenta, importe, fecha, 'OB',
       origen_nro, 'N'
  FROM vol_conc_tran;
INSERT INTO asientos (ejercicio, asiento, fech_asien, encabezado, pie, est_asien, tipo_asien)
SELECT 2026, asiento, fecha, 'Para registrar el alta de la Transferencia ' || docu_nro || '/2026', NULL, 'C', 'A'
  FROM vol_conc_tran;
INSERT INTO asientos_reng (ejercicio, asiento, asiento_reng, cuenta, importe_debe, importe_haber, tipo_ref, nro_ref)
SELECT 2026, asiento, 1, '111100000', importe, 0, 'TRAN', docu_nro::text FROM vol_conc_tran
UNION ALL
SELECT 2026, asiento, 2, cuenta, 0, importe, 'OB', origen_nro::text FROM vol_conc_tran;

UPDATE secuencias SET valor = (SELECT max(docu_nro) FROM vol_conc_tran) WHERE dominio = 'TRAN\2026';
UPDATE secuencias SET valor = (SELECT max(origen_nro) FROM vol_conc_tran) WHERE dominio = 'OB\2026';
UPDATE secuencias SET valor = (SELECT max(asiento) + 1 FROM asientos WHERE ejercicio = 2026)
 WHERE dominio = 'ASIENTO_LUP\2026';

-- Bank charges the treasury entered by hand, as the demo's commission and
-- as the program records them: manual entries (tipo_asien 'M'), which the
-- bank book lists beside the vouchers. 50N on the reconciliation account,
-- 10N on the payments account.
CREATE TEMP TABLE vol_conc_gastos ON COMMIT DROP AS
WITH g AS (
  SELECT k, pg_temp.vol_dia(k * 29) AS fecha,
         CASE WHEN k <= 50 * (SELECT n FROM vol_param) THEN 'conciliacion' ELSE 'pagos' END AS rol,
         round(50 + k * 3.17 + k % 89 / 100.0, 2) AS importe
    FROM generate_series(1::bigint, 60 * (SELECT n FROM vol_param)) k
)
SELECT g.*, c.cuenta,
       (SELECT valor FROM secuencias WHERE dominio = 'ASIENTO_LUP\2026') + row_number() OVER (ORDER BY g.fecha, g.k) - 1
         AS asiento
  FROM g JOIN vol_conc_cuentas c USING (rol);

INSERT INTO asientos (ejercicio, asiento, fech_asien, encabezado, pie, est_asien, tipo_asien)
SELECT 2026, asiento, fecha, 'Para registrar gastos bancarios de la cuenta ' || cuenta, 'Tesorería Municipal', 'C', 'M'
  FROM vol_conc_gastos;
INSERT INTO asientos_reng (ejercicio, asiento, asiento_reng, cuenta, importe_debe, importe_haber, tipo_ref, nro_ref)
SELECT 2026, asiento, 1, '513150001', importe, 0, 'DB', NULL FROM vol_conc_gastos
UNION ALL
SELECT 2026, asiento, 2, cuenta, 0, importe, 'DB', NULL FROM vol_conc_gastos;

UPDATE secuencias SET valor = (SELECT max(asiento) + 1 FROM asientos WHERE ejercicio = 2026)
 WHERE dominio = 'ASIENTO_LUP\2026';

-- The reconciliation account's vouchers as the reconciliation lists them
-- (any date), each with its hash and the voucher type of its line: the
-- first the relations allow on the voucher's side (a cheque first).
CREATE TEMP TABLE vol_conc_espejo ON COMMIT DROP AS
SELECT x.*, abs(hashtext(x.docu_tipo || '/' || x.origen_tipo || '/' || x.origen_nro || '/' ||
                         coalesce(x.docu_nro::text, '') || '/' || x.importe)) % 20 AS h,
       t.comprob_tipo, t.concepto_ban
  FROM (SELECT v.docu_tipo, v.origen_tipo, v.origen_nro, v.docu_nro, coalesce(v.fecha_d, v.fecha_r) AS fecha,
               coalesce(v.ingreso, v.egreso) AS importe,
               CASE WHEN v.ingreso IS NOT NULL THEN 'ingreso' ELSE 'egreso' END AS libro
          FROM qmb_comprobantes_conciliables(
                 (SELECT array_agg(DISTINCT l.cuenta) FROM lup_cuentas l JOIN vol_conc_cuentas c
                     ON c.rol = 'conciliacion' AND l.nro_cuenta = c.nro_cuenta AND l.cta_banco = 'S'),
                 '-infinity', 'infinity', true, 'S', 'N', NULL, NULL) v
         WHERE coalesce(v.conciliado, 'N') = 'N' AND coalesce(v.ingreso, v.egreso) > 0) x
 CROSS JOIN LATERAL (
   SELECT r.comprob_tipo, b.concepto_ban
     FROM qmb_conciliacion_relaciones r
     JOIN qmb_tipos_comprob_banco b ON b.comprob_tipo = r.comprob_tipo
    WHERE r.origen_tipo = x.origen_tipo AND lower(b.libro_banco) = x.libro
    ORDER BY r.comprob_tipo <> 'CHQ', r.comprob_tipo
    LIMIT 1) t;

CREATE TEMP TABLE vol_conc_lineas ON COMMIT DROP AS
SELECT least(e.fecha::date + 2, DATE '2026-12-31') AS fecha, e.comprob_tipo,
       CASE WHEN e.comprob_tipo = 'CHQ' THEN e.origen_nro::text END AS comprob_nro,
       CASE WHEN e.concepto_ban = 'Débito' THEN e.importe ELSE 0 END AS debito,
       CASE WHEN e.concepto_ban = 'Crédito' THEN e.importe ELSE 0 END AS credito,
       CASE WHEN e.h IN (12, 13) THEN 'M' ELSE 'N' END AS estado, e.origen_nro AS clave
  FROM vol_conc_espejo e
 CROSS JOIN generate_series(1, 2) copia
 WHERE e.h < 14 AND copia = 1 OR e.h IN (14, 15)
UNION ALL
SELECT pg_temp.vol_dia(k * 37) + 1, 'IMP', NULL, round(7 + k % 4000 / 100.0, 2), 0, 'N', k
  FROM generate_series(1::bigint, (SELECT count(*) / 20 FROM vol_conc_espejo)) k;

CREATE TEMP TABLE vol_conc_resumenes ON COMMIT DROP AS
SELECT m.mes, (SELECT max(numero) FROM qmb_resumenes_bancarios) + m.mes AS numero
  FROM generate_series(1, 12) m (mes);

INSERT INTO qmb_resumenes_bancarios (numero, fecha, periodo1, periodo2, cuenta_ban, banco, sucursal, cuenta, saldo_ant)
SELECT r.numero, make_date(2026, r.mes, 1) + interval '1 month 3 days', make_date(2026, r.mes, 1),
       make_date(2026, r.mes, 1) + interval '1 month - 1 day', c.nro_cuenta, c.cod_banco, c.num_sucursal, c.cuenta,
       2500000 + 100000 * r.mes
  FROM vol_conc_resumenes r JOIN vol_conc_cuentas c ON c.rol = 'conciliacion';

INSERT INTO qmb_resumenes_bancarios_mov (numero, orden, fecha, comprob_tipo, comprob_nro, cod_mov, debito, credito,
                                         estado, fecha_concilia)
SELECT r.numero, row_number() OVER (PARTITION BY r.numero ORDER BY l.fecha, l.comprob_tipo, l.clave, l.debito, l.credito),
       l.fecha, l.comprob_tipo, l.comprob_nro,
       (SELECT m.codigo FROM qmb_tipo_movimientos_conc m WHERE m.codbanco = c.cod_banco AND m.comprob_tipo = l.comprob_tipo
         ORDER BY m.codigo LIMIT 1),
       l.debito, l.credito, l.estado, CASE WHEN l.estado = 'M' THEN l.fecha + 1 END
  FROM vol_conc_lineas l
  JOIN vol_conc_resumenes r ON r.mes = extract(month FROM l.fecha)
  JOIN vol_conc_cuentas c ON c.rol = 'conciliacion';

UPDATE secuencias SET valor = (SELECT max(numero) + 1 FROM qmb_resumenes_bancarios) WHERE dominio = 'MOV_BANCARIOS\';
