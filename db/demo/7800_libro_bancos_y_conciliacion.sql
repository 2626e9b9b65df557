-- The treasury's opening balances of 2026, so that the bank and cash books
-- open each account with the balance carried over, and the
-- reconciliation balances of Rentas Generales (111210001) start from the
-- 25,000,000.00 its January statement (number 1) carries over.
--
-- Opening entry (2 January, manual, tipo_ref 'APERT'): the cash and each
-- bank account that moves in the demo are debited with their balance at
-- 31/12/2025 and
-- Capital Fiscal (311110001) credited with the total. Rentas Generales
-- (111210001) opens with the 25,000,000.00 of its January statement.

INSERT INTO asientos (ejercicio, asiento, fech_asien, encabezado, pie, est_asien, tipo_asien)
SELECT 2026, max(asiento) + 1, '2026-01-02', 'Asiento de apertura del ejercicio 2026: saldos de caja y bancos', NULL, 'C', 'M'
  FROM asientos WHERE ejercicio = 2026;

CREATE TEMP TABLE demo_apertura (cuenta varchar(9), saldo numeric(15,2)) ON COMMIT DROP;
INSERT INTO demo_apertura VALUES
  ('111100000', 850000.00),
  ('111210001', 25000000.00),
  ('111210002', 3480000.00),
  ('111210003', 1250000.00),
  ('111220001', 6420000.00),
  ('111220002', 2150000.00),
  ('111220003', 980000.00),
  ('111230001', 1345000.00),
  ('111240001', 2760000.00),
  ('111250001', 1890000.00),
  ('111250002', 4350000.00),
  ('111260001', 2230000.00),
  ('111270001', 1175000.00);

INSERT INTO asientos_reng (ejercicio, asiento, asiento_reng, cuenta, importe_debe, importe_haber, tipo_ref, nro_ref)
SELECT 2026, a.asiento, row_number() OVER (ORDER BY d.cuenta), d.cuenta, d.saldo, 0, 'APERT', '2025'
  FROM demo_apertura d, (SELECT max(asiento) AS asiento FROM asientos WHERE ejercicio = 2026) a
UNION ALL
SELECT 2026, a.asiento, (SELECT count(*) FROM demo_apertura) + 1, '311110001', 0, (SELECT sum(saldo) FROM demo_apertura),
       'APERT', '2025'
  FROM (SELECT max(asiento) AS asiento FROM asientos WHERE ejercicio = 2026) a;

UPDATE secuencias SET valor = (SELECT max(asiento) + 1 FROM asientos WHERE ejercicio = 2026)
 WHERE dominio = 'ASIENTO_LUP\2026';

