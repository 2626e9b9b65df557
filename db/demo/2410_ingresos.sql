-- The demo municipality's income of the 2026 fiscal year: other income
-- (DIN), collection income (REDO) typed from the collection points and
-- imported from a bank's catalogue, the internal debt of cancellation 6, an
-- annulled receipt, the retentions of three payment receipts (REPAD), and
-- the deposits that took their clearing lines.
--
-- Keys other demo data use (stable):
--   DIN 1-3 (DIN 3: internal debt of cancellation 6), REDO 1000-1003 (1003 annulled),
--   REPAD 1, 2 (grouped by retention document 1) and 4
--   deposits BD 1-3 confirmed into 111210001, BD 4 to confirm, ID 1 into 111220003,
--   DF 1 into the transit account 111280001; DT 1 and DT 2 take retention and transfer vouchers

INSERT INTO ingresos (ejercicio, nro_orden, docu_tipo, docu_nro, fecha_doc, fecha_de_registro, boca_recauda,
                      jurisdiccion, dependencia, tipo_de_ingreso, contribuyente, nro_contrib, estado, fecha_anul,
                      nro_cance, reim_nro) VALUES
  (2026,  1, 'REDO',  1000, '2026-01-05', '2026-01-05', 1, '1110103000', '01',   'N', 'Contribuyentes varios - Caja 1', NULL, NULL, NULL, NULL, NULL),
  (2026,  2, 'DIN',      1, '2026-01-19', '2026-01-19', 1, '1110103000', '01',   'N', 'Contribuyentes varios - Cementerio y Tránsito', NULL, NULL, NULL, NULL, NULL),
  (2026,  3, 'REDO',  1001, '2026-01-14', '2026-01-15', 3, '1110103000', '0101', 'N', 'Recaudación Nuevo Banco de Santa Fe 14/01/2026', NULL, NULL, NULL, NULL, NULL),
  (2026,  4, 'DIN',      3, '2026-01-23', '2026-01-23', 1, '1110103000', '01',   'D', 'Municipalidad de Villa Serena - Sueldos', '900', NULL, NULL, 6, NULL),
  (2026,  5, 'DIN',      2, '2026-01-26', '2026-01-26', 2, '1110104000', '01',   'N', 'Gómez, Ramón Alberto', '20-17845963-1', NULL, NULL, NULL, NULL),
  (2026,  6, 'REDO',  1002, '2026-01-30', '2026-02-02', 4, '1110103000', '0101', 'N', 'Pago electrónico 30/01/2026', NULL, NULL, NULL, NULL, NULL),
  (2026,  7, 'REDO',  1003, '2026-02-03', '2026-02-03', 1, '1110103000', '01',   'N', 'Fernández, Alicia', '27-22334455-6', 'A', '2026-02-04', NULL, NULL),
  (2026,  8, 'REPAD',    1, '2026-01-09', '2026-01-09', NULL, NULL, NULL,        'N', 'Construcciones del Litoral S.A.', '101', NULL, NULL, 1, 1),
  (2026,  9, 'REPAD',    2, '2026-01-13', '2026-01-13', NULL, NULL, NULL,        'N', 'Vialidad Santafesina S.R.L.', '102', NULL, NULL, 2, 1),
  (2026, 10, 'REPAD',    4, '2026-01-19', '2026-01-19', NULL, NULL, NULL,        'N', 'Mantenimiento Urbano S.R.L.', '117', NULL, NULL, 4, NULL);
SELECT setval('nroorden_ingresos_seq', 10);

INSERT INTO recursos_percibidos (ejercicio, nro_orden, docu_tipo, docu_nro, tipo, clase, concepto, subconcepto,
                                 codigo_axt, forma_de_pago, clearing, importe, estado_recurso, origen_tipo, origen_nro,
                                 tipo_rec, concepto_di, partida) VALUES
  (2026, 1, 'REDO', 1000, 12, 1, 1, 1, NULL, '5', 'EF.', 9800.00, 'C', NULL, NULL, 'P', NULL, NULL),
  (2026, 2, 'REDO', 1000, 12, 1, 3, 1, NULL, '5', 'EF.', 12350.00, 'C', NULL, NULL, 'P', NULL, NULL),
  (2026, 1, 'DIN', 1, 12, 1, 3, 1, NULL, '5', 'EF.', 35400.00, 'C', NULL, NULL, 'P', NULL, NULL),
  (2026, 2, 'DIN', 1, 12, 2, 1, 1, NULL, '5', 'EF.', 12850.75, 'C', NULL, NULL, 'P', NULL, NULL),
  (2026, 1, 'REDO', 1001, 12, 1, 1, 1, NULL, '6', 'SC', 1245300.00, 'C', NULL, NULL, 'P', NULL, NULL),
  (2026, 2, 'REDO', 1001, 12, 1, 2, 1, NULL, '6', 'SC', 389750.40, 'C', NULL, NULL, 'P', NULL, NULL),
  (2026, 1, 'DIN', 3, NULL, NULL, NULL, NULL, NULL, '4', 'SC', 5200000.00, 'C', NULL, NULL, 'E', 'DI-01', NULL),
  (2026, 1, 'DIN', 2, 12, 2, 2, 1, NULL, '1', '24', 18600.00, 'A', NULL, NULL, 'P', NULL, NULL),
  (2026, 1, 'REDO', 1002, 12, 1, 1, 1, NULL, '2', 'SC', 612480.00, 'N', NULL, NULL, 'P', NULL, NULL),
  (2026, 2, 'REDO', 1002, 12, 1, 2, 1, NULL, '2', 'SC', 201115.60, 'N', NULL, NULL, 'P', NULL, NULL),
  (2026, 1, 'REDO', 1003, 12, 1, 1, 1, NULL, '5', 'EF.', 10000.00, 'N', NULL, NULL, 'P', NULL, NULL);

INSERT INTO qmb_ingresos_obse (ejercicio, docu_tipo, docu_nro, observaciones) VALUES
  (2026, 'DIN', 1, 'Derechos de inhumación y multas de tránsito cobrados en la Tesorería del 12 al 19 de enero.'),
  (2026, 'REDO', 1003, 'Anulado: recibo emitido por duplicado.');

INSERT INTO origenes_de_ingreso (ejercicio, origen_tipo, origen_nro, fecha_doc, cuenta, estado_origen, banco, sucursal,
                                 cuenta_ban, fecha, clearing) VALUES
  (2026, 'BD', 1, '2026-01-06', '111210001', 'C', '011', '0220', '9430815/8', '2026-01-06', 'EF.'),
  (2026, 'BD', 2, '2026-01-08', '111210001', 'C', '011', '0220', '9430815/8', '2026-01-08', 'EF.'),
  (2026, 'BD', 3, '2026-01-20', '111210001', 'C', '011', '0220', '9430815/8', '2026-01-20', 'EF.'),
  (2026, 'BD', 4, '2026-01-27', '111210001', 'A', '011', '0220', '9430815/8', NULL, '24'),
  (2026, 'ID', 1, '2026-01-16', '111220003', 'C', '330', '0401', '9225646/5', '2026-01-16', 'SC'),
  (2026, 'DF', 1, '2026-01-23', '111280001', 'C', NULL, NULL, NULL, '2026-01-23', 'SC'),
  (2026, 'DT', 1, '2026-01-20', '111210003', 'C', '011', '0220', '8056747/9', '2026-01-20', NULL),
  (2026, 'DT', 2, '2026-02-05', '111210001', 'C', '011', '0220', '9430815/8', '2026-02-05', NULL);

INSERT INTO qmb_clering_comp (ejercicio, docu_nro_ing, nro_orden_cle, clering, importe, estado, origen_tipo, origen_nro) VALUES
  (2026, 1, 1, 'EF.', 9800.00, 'C', 'BD', 1),
  (2026, 1, 2, 'EF.', 12350.00, 'C', 'BD', 2),
  (2026, 2, 1, 'EF.', 48250.75, 'C', 'BD', 3),
  (2026, 3, 1, 'SC', 1635050.40, 'C', 'ID', 1),
  (2026, 4, 1, 'SC', 5200000.00, 'C', 'DF', 1),
  (2026, 5, 1, '24', 18600.00, 'A', 'BD', 4),
  (2026, 6, 1, 'SC', 813595.60, 'N', NULL, NULL),
  (2026, 7, 1, 'EF.', 10000.00, 'D', NULL, NULL);

-- The bank's collection files: the first one imported into REDO 1001.
INSERT INTO qmb_ingresos_catalogo (nro_cat, descripcion, fecha_recaudacion, jurisdiccion, boca_recauda, reg_recursos,
                                   reg_clearing, fecha_proceso, usuario, importado, fecha_importado, docu_tipo,
                                   docu_nro, ejercicio) VALUES
  (1, 'Recaudación Nuevo Banco de Santa Fe 14/01/2026', '2026-01-14', '1110103000', 3, 2, 1, '2026-01-15', 'DEMO', 'S',
   '2026-01-15', 'REDO', 1001, 2026),
  (2, 'Recaudación Nuevo Banco de Santa Fe 02/02/2026', '2026-02-02', '1110103000', 3, 2, 1, '2026-02-03', 'DEMO', 'N',
   NULL, NULL, NULL, 2026);

INSERT INTO qmb_ingresos_recursos (nro_cat, renglon, anio_presup, tipo, clase, concepto, subconcepto, codigo_axt,
                                   forma_de_pago, importe) VALUES
  (1, 1, 2026, 12, 1, 1, 1, NULL, '6', 1245300.00),
  (1, 2, 2026, 12, 1, 2, 1, NULL, '6', 389750.40),
  (2, 1, 2026, 12, 1, 1, 1, NULL, '6', 933120.00),
  (2, 2, 2026, 12, 1, 2, 2, NULL, '6', 104870.25);

INSERT INTO qmb_ingresos_clearing (nro_cat, clearing, importe) VALUES
  (1, 'SC', 1635050.40),
  (2, 'SC', 1037990.25);

INSERT INTO orden_reint (ejercicio, nro_reint, fecha_reint, cod_prov, importe, estado_reint) VALUES
  (2026, 1, '2026-01-30', 127, 25000.00, 'N');
