-- Retention document 2 paid and waiting for its deposit (task 175
-- "Depósito de Retenciones").
--
-- REIM 2 (2 February, 15 to 31 January) groups REPAD 4 (45,000.00 of
-- Ingresos Brutos, code 3). Its line was paid in two vouchers from account
-- 111210002: a bank transfer OB 326 of 30,000.00 and, for the rest split
-- off to a line of its own, cash EFP 1 of 15,000.00. Both are pending of
-- deposit ("N", in no deposit): "Agr&egar" on a deposit in clearing "EF."
-- offers EFP 1, on a deposit with a peso clearing OB 326. The document
-- records its entry (the retention debited, the paying account credited)
-- as the document window saves it; it stays "Normal" until both vouchers
-- are deposited and confirmed, so task 173 asks for that deposit before
-- the next document (483).

UPDATE ingresos SET reim_nro = 2 WHERE ejercicio = 2026 AND docu_tipo = 'REPAD' AND docu_nro = 4;

INSERT INTO reim_quimbalda (ejercicio, docu_tipo, docu_nro, fecha_de_registro, fecha_desde, fecha_hasta, estado) VALUES
  (2026, 'REIM', 2, '2026-02-02', '2026-01-15', '2026-01-31', 'N');

INSERT INTO reim_composicion (ejercicio, docu_tipo, docu_nro, cod_ret, cuenta, orden, importe) VALUES
  (2026, 'REIM', 2, 3, '111210002', 3, 30000.00),
  (2026, 'REIM', 2, 3, '111210002', 4, 15000.00);
SELECT setval('nroorden_reim_seq', 4);

INSERT INTO comprobantes_reim (ejercicio, docu_tipo, docu_nro, cod_ret, cuenta, orden, fecha_de_registro, cod_ben,
                               banco, sucursal, cuenta_ban, origen_tipo, origen_nro, fecha, estado, origen_tipo_dep,
                               origen_nro_dep, marca_cha, fecha_anul) VALUES
  (2026, 'REIM', 2, 3, '111210002', 3, '2026-02-02', NULL, '011', '0220', '4746093/9', 'OB', 326, '2026-02-02',
   'N', NULL, NULL, NULL, NULL),
  (2026, 'REIM', 2, 3, '111210002', 4, '2026-02-02', NULL, '011', '0220', '4746093/9', 'EFP', 1, '2026-02-02',
   'N', NULL, NULL, NULL, NULL);

-- The document's entry, numbered from the year's domain.
WITH n AS (SELECT valor AS asiento FROM secuencias WHERE dominio = 'ASIENTO_LUP\2026'),
     a AS (INSERT INTO asientos (ejercicio, asiento, fech_asien, encabezado, pie, est_asien, tipo_asien)
           SELECT 2026, asiento, DATE '2026-02-02', 'Para registrar el pago de retenciones del REIM 2/2026',
                  'Tesorería Municipal', 'C', 'A'
             FROM n RETURNING asiento)
INSERT INTO asientos_reng (ejercicio, asiento, asiento_reng, cuenta, importe_debe, importe_haber, tipo_ref, nro_ref)
SELECT 2026, a.asiento, x.reng, x.cuenta, x.debe, x.haber, 'REIM', '2'
  FROM a CROSS JOIN (VALUES (1, '211490003', 45000.00, 0.00), (2, '111210002', 0.00, 45000.00)) x (reng, cuenta, debe, haber);

UPDATE secuencias SET valor = valor + 1 WHERE dominio = 'ASIENTO_LUP\2026';
UPDATE secuencias SET valor = greatest(valor, 326) WHERE dominio = 'OB\2026';
INSERT INTO secuencias (dominio, valor, descripcion) VALUES ('EFP\2026', 1, 'Nro. último deposito EFP\2026')
ON CONFLICT (dominio) DO UPDATE SET valor = greatest(secuencias.valor, 1);
