-- After the work of trabajo.sql, what the earlier release still allowed:
-- the vouchers of the annulled REIM 2 (OB 326 and EFP 1 of Sueldos,
-- 45,000.00) offered by task 178's picker and deposited in Rentas
-- Generales by BD 9 of 9 February, confirmed with its entry as the deposit
-- window confirms it (the receiving account debited, the cash credited);
-- the document stays annulled. With -v solo=EFP, only that voucher went to
-- the deposit (15,000.00), OB 326 stayed pending.
\set ON_ERROR_STOP 1
\if :{?solo}
\else
\set solo ''
\endif
BEGIN;
INSERT INTO owner_nalvo.origenes_de_ingreso (ejercicio, origen_tipo, origen_nro, fecha_doc, cuenta, estado_origen, banco,
                                             sucursal, cuenta_ban, fecha, clearing) VALUES
  (2026, 'BD', 9, '2026-02-09', '111210001', 'C', '011', '0220', '9430815/8', '2026-02-09', NULL);
UPDATE owner_nalvo.comprobantes_reim SET estado = 'C', origen_tipo_dep = 'BD', origen_nro_dep = 9
 WHERE ejercicio = 2026 AND docu_tipo = 'REIM' AND docu_nro = 2 AND (:'solo' = '' OR origen_tipo = :'solo');
WITH d AS (SELECT sum(c.importe) AS importe FROM owner_nalvo.comprobantes_reim v
            JOIN owner_nalvo.reim_composicion c USING (ejercicio, docu_tipo, docu_nro, cod_ret, cuenta, orden)
           WHERE v.ejercicio = 2026 AND v.origen_tipo_dep = 'BD' AND v.origen_nro_dep = 9),
     n AS (SELECT valor AS asiento FROM owner_nalvo.secuencias WHERE dominio = 'ASIENTO_LUP\2026'),
     a AS (INSERT INTO owner_nalvo.asientos (ejercicio, asiento, fech_asien, encabezado, pie, est_asien, tipo_asien)
           SELECT 2026, asiento, DATE '2026-02-09', 'Para registrar el depósito BD 9/2026', 'Tesorería Municipal', 'C',
                  'A'
             FROM n RETURNING asiento)
INSERT INTO owner_nalvo.asientos_reng (ejercicio, asiento, asiento_reng, cuenta, importe_debe, importe_haber, tipo_ref,
                                       nro_ref)
SELECT 2026, a.asiento, x.reng, x.cuenta, x.debe, x.haber, 'BD', '9'
  FROM a CROSS JOIN d
 CROSS JOIN LATERAL (VALUES (1, '111210001', d.importe, 0.00), (2, '111100000', 0.00, d.importe)) x (reng, cuenta, debe, haber);
UPDATE owner_nalvo.secuencias SET valor = valor + 1 WHERE dominio = 'ASIENTO_LUP\2026';
UPDATE owner_nalvo.secuencias SET valor = greatest(valor, 9) WHERE dominio = 'BD\2026';
COMMIT;
