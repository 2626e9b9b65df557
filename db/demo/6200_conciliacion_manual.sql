-- The manual reconciliation of the main account (task 108, 9430815/8,
-- January 2026): the bank's commission of January entered by the
-- accounting office (a manual entry), reconciled alone like the statement's line 12 that
-- shows it, so the vouchers grid lists an entry line among the vouchers.
-- What is left to reconcile is in db/README.md ("where to find what").

CREATE TEMP TABLE demo_comision AS
SELECT (SELECT max(asiento) FROM asientos WHERE ejercicio = 2026) + 1 AS asiento;

INSERT INTO asientos (ejercicio, asiento, fech_asien, encabezado, pie, est_asien, tipo_asien)
SELECT 2026, asiento, '2026-01-30', 'Para registrar las comisiones bancarias de enero de 2026', 'Tesorería Municipal',
       'C', 'M'
  FROM demo_comision;

INSERT INTO asientos_reng (ejercicio, asiento, asiento_reng, cuenta, importe_debe, importe_haber, tipo_ref, nro_ref,
                           conciliado, fecha_concilia, nro_resumen)
SELECT 2026, asiento, 1, '513150001', 3850.00, 0, 'DB', NULL, NULL, NULL::timestamp, NULL::numeric FROM demo_comision
UNION ALL
SELECT 2026, asiento, 2, '111210001', 0, 3850.00, 'DB', NULL, 'M', '2026-02-05'::timestamp, NULL FROM demo_comision;

UPDATE secuencias SET valor = (SELECT max(asiento) + 1 FROM asientos WHERE ejercicio = 2026)
 WHERE dominio = 'ASIENTO_LUP\2026';
