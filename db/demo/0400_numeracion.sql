-- The demo municipality's numbering domains for the 2026 fiscal year and the
-- first accounting entries the treasury registered in it.
--
-- Domains hold the number the next document takes. The demo scripts that
-- load documents of a family must advance its domain past their last number
-- (UPDATE secuencias SET valor = greatest(valor, <last> + 1) WHERE ...).

INSERT INTO secuencias (dominio, valor, descripcion) VALUES
  ('ASIENTO_LUP\2026',   4, 'Nro. de Asiento Contable ejercicio 2026'),
  ('CANC_OP\2026',       1, 'Cancelación de Ordenes de Pago'),
  ('REPA\2026',          1, 'Nro. de Recibo de Pago'),
  ('QMB\DIN\2026',       1, 'Nro. de DIN'),
  ('RECIBODOYVAL\2026',  1, 'Nro. de Recibo de Documentación y Valores'),
  ('EAIF\2026',          1, 'Esquema Ahorro-Inversión-Financiamiento'),
  ('DEUDA_EJ\2026',      1, 'Deuda Exigible del Ejercicio'),
  ('MOV_BANCARIOS\',     1, 'Nro. de Resumen Bancario'),
  ('BENEFICIARIO\',      1, 'Nro. de Beneficiario'),
  ('CESIONARIO\',        1, 'Nro. de Cesionario'),
  ('EMBARGO\',           1, 'Nro. de Embargo'),
  ('NRO_REC',            1, 'Sec.frm/Nro_Rec Depositos de Garantia'),
  ('NRO_RES',            1, 'Sec.frm/Nro_Res Depositos de Garantia');

-- Three generic two-line entries: a transfer out of the main bank account,
-- a deposit of collected income, and the annulment of the transfer.
INSERT INTO asientos (ejercicio, asiento, fech_asien, encabezado, pie, est_asien, tipo_asien) VALUES
  (2026, 1, '2026-01-12', 'Para registrar el alta de la Transferencia 1/2026', 'Tesorería Municipal', 'C', 'A'),
  (2026, 2, '2026-01-20', 'Para registrar el depósito de ingresos 3/2026', 'Tesorería Municipal', 'C', 'A'),
  (2026, 3, '2026-02-03', 'Para registrar la anulación de la Transferencia 1/2026', 'Tesorería Municipal', 'C', 'A');

INSERT INTO asientos_reng (ejercicio, asiento, asiento_reng, cuenta, importe_debe, importe_haber, tipo_ref, nro_ref) VALUES
  (2026, 1, 1, '111100000', 150000.00, 0, 'TRAN', '1'),
  (2026, 1, 2, '111210001', 0, 150000.00, 'TRAN', '1'),
  (2026, 2, 1, '111210001', 48250.75, 0, 'DEP', '3'),
  (2026, 2, 2, '111100000', 0, 48250.75, 'DEP', '3'),
  (2026, 3, 1, '111210001', 150000.00, 0, 'ATRAN', '1'),
  (2026, 3, 2, '111100000', 0, 150000.00, 'ATRAN', '1');
