-- The demo municipality's transfers between accounts, its first retention
-- document and the January statement of its main account with the
-- movement types of its banks.
--
-- Keys other demo data use (stable):
--   TRAN 1 (annulled; entries 1 and 3 of the year) and TRAN 2 (deposited in DT 2)
--   REIM 1 (1 to 15 January: REPAD 1 and 2): IIBB paid by CA 40012873 (deposited in DT 1);
--     Ganancias by CA 40012874, annulled and replaced by CA 40012875
--   statement 1: 111210001, January 2026

INSERT INTO comprobantes_tran (ejercicio, fecha_de_registro, docu_tipo, docu_nro, cod_ben, cuenta, banco, sucursal,
                               cuenta_ban, importe, fecha, origen_tipo, origen_nro, estado, fecha_anul, origen_tipo_dep,
                               origen_nro_dep, marca_cha, observaciones) VALUES
  (2026, '2026-01-12', 'TRAN', 1, 50, '111210001', '011', '0220', '9430815/8', 150000.00, '2026-01-12', 'BS', 1, 'D',
   '2026-02-03', NULL, NULL, NULL, 'Anulada: la transferencia se imputó a una cuenta equivocada.'),
  (2026, '2026-02-04', 'TRAN', 2, 50, '111220003', '330', '0401', '9225646/5', 80000.00, '2026-02-04', 'BS', 2, 'C',
   NULL, 'DT', 2, NULL, 'Fondos de recaudación a Rentas Generales.');

INSERT INTO reim_quimbalda (ejercicio, docu_tipo, docu_nro, fecha_de_registro, fecha_desde, fecha_hasta, estado) VALUES
  (2026, 'REIM', 1, '2026-01-16', '2026-01-01', '2026-01-15', 'N');

INSERT INTO reim_composicion (ejercicio, docu_tipo, docu_nro, cod_ret, cuenta, orden, importe) VALUES
  (2026, 'REIM', 1, 3, '111210001', 1, 225900.00),
  (2026, 'REIM', 1, 1, '111210001', 2, 78000.00);
SELECT setval('nroorden_reim_seq', 2);

INSERT INTO comprobantes_reim (ejercicio, docu_tipo, docu_nro, cod_ret, cuenta, orden, fecha_de_registro, cod_ben,
                               banco, sucursal, cuenta_ban, origen_tipo, origen_nro, fecha, estado, origen_tipo_dep,
                               origen_nro_dep, marca_cha, fecha_anul) VALUES
  (2026, 'REIM', 1, 3, '111210001', 1, '2026-01-19', NULL, '011', '0220', '9430815/8', 'CA', 40012873, '2026-01-19',
   'C', 'DT', 1, 'E', NULL),
  (2026, 'REIM', 1, 1, '111210001', 2, '2026-01-19', NULL, '011', '0220', '9430815/8', 'CA', 40012874, '2026-01-19',
   'D', NULL, NULL, 'E', '2026-01-21'),
  (2026, 'REIM', 1, 1, '111210001', 2, '2026-01-21', NULL, '011', '0220', '9430815/8', 'CA', 40012875, '2026-01-21',
   'N', NULL, NULL, 'E', NULL);

INSERT INTO qmb_tipo_movimientos_conc (codigo, descripcion, abrev_bancaria, codbanco, comprob_tipo) VALUES
  ('N01', 'Cheque pagado por cámara', 'CHEQUE', '011', 'CHQ'),
  ('N02', 'Transferencia a terceros', 'TRANSF', '011', 'TRD'),
  ('N03', 'Depósito en efectivo', 'DEP EFVO', '011', 'DEP'),
  ('N04', 'Comisión por mantenimiento de cuenta', 'COMISION', '011', 'COM'),
  ('N05', 'Impuesto a los débitos y créditos', 'IMP LEY 25413', '011', 'IMP'),
  ('N06', 'Transferencia recibida', 'TRANSF REC', '011', 'TRC'),
  ('S01', 'Cheque pagado', 'CHQ PAGADO', '330', 'CHQ'),
  ('S02', 'Transferencia emitida', 'TRF EMITIDA', '330', 'TRD'),
  ('S03', 'Depósito', 'DEPOSITO', '330', 'DEP'),
  ('S04', 'Recaudación por convenio', 'REC CONVENIO', '330', 'CRE'),
  ('S05', 'Gastos bancarios', 'GASTOS', '330', 'COM');

INSERT INTO qmb_resumenes_bancarios (numero, fecha, periodo1, periodo2, cuenta_ban, banco, sucursal, cuenta, saldo_ant) VALUES
  (1, '2026-02-05', '2026-01-01', '2026-01-31', '9430815/8', '011', '0220', '111210001', 25000000.00);

INSERT INTO qmb_resumenes_bancarios_mov (numero, orden, fecha, comprob_tipo, comprob_nro, cod_mov, debito, credito,
                                         estado, origen_tipo, origen_nro, fecha_concilia) VALUES
  (1,  1, '2026-01-06', 'DEP', '1',        'N03', 0, 9800.00, 'A', 'BD', 1, '2026-02-05'),
  (1,  2, '2026-01-08', 'DEP', '2',        'N03', 0, 12350.00, 'A', 'BD', 2, '2026-02-05'),
  (1,  3, '2026-01-15', 'TRD', '1',        'N02', 1500000.00, 0, 'A', 'OB', 1, '2026-02-05'),
  (1,  4, '2026-01-15', 'TRD', '2',        'N02', 1200000.00, 0, 'A', 'OB', 2, '2026-02-05'),
  (1,  5, '2026-01-15', 'TRD', '3',        'N02', 2505000.00, 0, 'A', 'OB', 3, '2026-02-05'),
  (1,  6, '2026-01-16', 'CHQ', '40012871', 'N01', 250000.00, 0, 'A', 'CA', 40012871, '2026-02-05'),
  (1,  7, '2026-01-19', 'CHQ', '40012872', 'N01', 1771100.00, 0, 'A', 'CA', 40012872, '2026-02-05'),
  (1,  8, '2026-01-20', 'DEP', '3',        'N03', 0, 48250.75, 'A', 'BD', 3, '2026-02-05'),
  (1,  9, '2026-01-21', 'TRD', '5',        'N02', 500000.00, 0, 'N', NULL, NULL, NULL),
  (1, 10, '2026-01-21', 'TRD', '6',        'N02', 800000.00, 0, 'N', NULL, NULL, NULL),
  (1, 11, '2026-01-22', 'CHQ', '40012873', 'N01', 225900.00, 0, 'N', NULL, NULL, NULL),
  (1, 12, '2026-01-30', 'COM', NULL,       'N04', 3850.00, 0, 'M', NULL, NULL, '2026-02-05'),
  (1, 13, '2026-01-31', 'IMP', NULL,       'N05', 12440.12, 0, 'N', NULL, NULL, NULL);

-- The vouchers and deposits paired with the statement's lines.
UPDATE comprobantes c
   SET conciliado = 'A', fecha_concilia = '2026-02-05', nro_resumen = 1
  FROM qmb_resumenes_bancarios_mov m
 WHERE m.numero = 1 AND m.estado = 'A' AND c.ejercicio = 2026 AND c.cuenta = '111210001'
   AND c.origen_tipo = m.origen_tipo AND c.origen_nro = m.origen_nro;
UPDATE origenes_de_ingreso o
   SET conciliado = 'A', fecha_concilia = '2026-02-05', nro_resumen = 1
  FROM qmb_resumenes_bancarios_mov m
 WHERE m.numero = 1 AND m.estado = 'A' AND o.ejercicio = 2026 AND o.origen_tipo = m.origen_tipo
   AND o.origen_nro = m.origen_nro;
