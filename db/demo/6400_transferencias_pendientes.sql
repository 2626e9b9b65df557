-- Transfers still waiting for a transfer-order batch, so the batch window
-- (task 168) has something to gather for every bank export code: eleven
-- cancellations of one order each, paid by one transfer each, with their
-- entries, on the paying accounts whose export headers the bank files need.
-- With the payments demo's OB 7 (111210002), pending since February.
--
-- Keys other demo data use (stable): orders, cancellations (REPA) and
-- origin numbers 313-323; origin types OB (111260001, 111250001), BSF
-- (111220001), OBBPJ (111270001), INT (111240001), BEC (111230001, March
-- grants).

CREATE TEMP TABLE demo_pendientes (k numeric, origen varchar(6), cod_prov numeric, cod_ben numeric,
                                   cuenta varchar(9), importe numeric(15,2), fecha date) ON COMMIT DROP;
INSERT INTO demo_pendientes VALUES
  (313, 'OB', 122, 22, '111260001', 98400.00, '2026-03-02'),
  (314, 'OB', 112, 12, '111260001', 41250.75, '2026-03-03'),
  (315, 'OB', 123, 23, '111250001', 212000.00, '2026-03-03'),
  (316, 'BSF', 106, 6, '111220001', 18300.00, '2026-03-04'),
  (317, 'BSF', 116, 16, '111220001', 77000.00, '2026-03-04'),
  (318, 'OBBPJ', 123, 23, '111270001', 64000.00, '2026-03-05'),
  (319, 'OBBPJ', 109, 9, '111270001', 35500.40, '2026-03-05'),
  (320, 'INT', 127, 27, '111240001', 120000.00, '2026-03-06'),
  (321, 'INT', 128, 28, '111240001', 86000.00, '2026-03-06'),
  (322, 'BEC', 101, 34, '111230001', 45000.00, '2026-03-02'),
  (323, 'BEC', 119, 37, '111230001', 45000.00, '2026-03-02');

INSERT INTO orden_pago (ejercicio, nro_op, nro_cance, cod_prov, fech_op, importe_total, importe_liquido,
                        importe_bonificacion, importe_deducciones, tipo_doc, nro_doc, estado_op, confirmado,
                        jurisdiccion, codigo_ue)
SELECT 2026, k, k, cod_prov, fecha - 7, importe, importe, 0, 0, 'RES', k || '/2026', 'C', 'S', '1110104000', '01'
  FROM demo_pendientes;

INSERT INTO egresos (ejercicio, nro_cance, estado, fecha_anula, cod_prov, tipo_cance, observaciones)
SELECT 2026, k, 'N', NULL, cod_prov, 'P', NULL FROM demo_pendientes;

INSERT INTO comprobantes (ejercicio, nro_cance, tipo_ben, cod_ben, fecha_de_registro, fecha, cuenta, banco, sucursal,
                          cuenta_ban, docu_tipo, docu_nro, origen_tipo, origen_nro, cod_bce_item, importe, estado,
                          nro_otb)
SELECT 2026, t.k, 'C', t.cod_ben, t.fecha, t.fecha, t.cuenta, l.cod_banco, l.num_sucursal, l.nro_cuenta, 'REPA', t.k,
       t.origen, t.k,
       (SELECT min(x.cod_bce_item) FROM cuentas_beneficiarios x WHERE x.cod_bce = t.cod_ben AND x.estado = 'A'),
       t.importe, 1, NULL
  FROM demo_pendientes t
  JOIN vis_lup_cuentas l ON l.ejercicio = 2026 AND l.cuenta_hijo = t.cuenta
 ORDER BY t.k;

-- Their entries: the supplier's liability against the paying account.
CREATE TEMP TABLE demo_asientos_pendientes ON COMMIT DROP AS
SELECT t.*, (SELECT max(asiento) FROM asientos WHERE ejercicio = 2026) + row_number() OVER (ORDER BY t.k) AS asiento,
       CASE p.tipo_prov WHEN 1 THEN '211110003' WHEN 0 THEN '211110002' ELSE '211110001' END AS pasivo
  FROM demo_pendientes t JOIN proveedores p ON p.cod_prov = t.cod_prov;

INSERT INTO asientos (ejercicio, asiento, fech_asien, encabezado, pie, est_asien, tipo_asien)
SELECT 2026, asiento, fecha, 'Para registrar la cancelación ' || k || '/2026', 'Tesorería Municipal', 'C', 'A'
  FROM demo_asientos_pendientes;
INSERT INTO asientos_reng (ejercicio, asiento, asiento_reng, cuenta, importe_debe, importe_haber, tipo_ref, nro_ref)
SELECT 2026, asiento, 1, pasivo, importe, 0, 'REPA', k::text FROM demo_asientos_pendientes
UNION ALL
SELECT 2026, asiento, 2, cuenta, 0, importe, 'REPA', k::text FROM demo_asientos_pendientes;
UPDATE comprobantes c SET asiento = a.asiento
  FROM demo_asientos_pendientes a WHERE c.ejercicio = 2026 AND c.nro_cance = a.k;

UPDATE secuencias SET valor = (SELECT max(asiento) + 1 FROM asientos WHERE ejercicio = 2026)
 WHERE dominio = 'ASIENTO_LUP\2026';
UPDATE secuencias SET valor = greatest(valor, 324) WHERE dominio IN ('CANC_OP\2026', 'REPA\2026');
UPDATE secuencias SET valor = greatest(valor, 324) WHERE dominio = 'OB\2026';

-- The other-banks file of the payments account (OB 7) needs its label.
INSERT INTO qmb_exp_cabecera_otb (cuenta, cabecera, origen_tipo, nombre_archivo, rotulo) VALUES
  ('111210002', 'OTB_GEN_CAB', 'OB', NULL, 'MUNICIPALIDAD DE VILLA SERENA - PAGOS');
