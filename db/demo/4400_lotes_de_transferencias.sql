-- A transfer-order batch of every bank export kind, so each bank file can
-- be exported from the demo: twelve cancellations of one order each, paid
-- by one transfer each, in six batches, with the export headers of their
-- paying accounts, and DEMO's interbank and grants transfers prepared for
-- export (as the batch generation leaves them).
--
-- Keys other demo data use (stable): batches 4 OB_BP (111250001), 5 OB_OB
-- (111260001), 6 OB_BSF (111220001), 7 OBBPJ (111270001; a transfer to the
-- provincial bank and one to another), 8 OB_IN (111240001), 9 OB_BEC
-- (111230001); batches 1 and 3 are OB_BN and 2 OB_BLR (payments demo).
-- Orders, cancellations (REPA) and OB numbers 301-312, a block of their
-- own so other demo scripts' next numbers stay free.

CREATE TEMP TABLE demo_transferencias (k numeric, nro_otb numeric, cod_prov numeric, cod_ben numeric,
                                       cuenta varchar(9), importe numeric(15,2), fecha date) ON COMMIT DROP;
INSERT INTO demo_transferencias VALUES
  (301, 4, 123, 23, '111250001', 318450.00, '2026-02-13'),
  (302, 4, 104, 4, '111250001', 96200.50, '2026-02-13'),
  (303, 5, 122, 22, '111260001', 1204300.00, '2026-02-16'),
  (304, 5, 112, 12, '111260001', 57890.25, '2026-02-16'),
  (305, 6, 106, 6, '111220001', 42750.00, '2026-02-17'),
  (306, 6, 116, 16, '111220001', 385000.00, '2026-02-17'),
  (307, 7, 123, 23, '111270001', 150000.00, '2026-02-18'),
  (308, 7, 109, 9, '111270001', 88320.40, '2026-02-18'),
  (309, 8, 127, 27, '111240001', 640000.00, '2026-02-19'),
  (310, 8, 128, 28, '111240001', 215500.00, '2026-02-19'),
  (311, 9, 101, 34, '111230001', 45000.00, '2026-02-20'),
  (312, 9, 119, 37, '111230001', 45000.00, '2026-02-20');

INSERT INTO orden_pago (ejercicio, nro_op, nro_cance, cod_prov, fech_op, importe_total, importe_liquido,
                        importe_bonificacion, importe_deducciones, tipo_doc, nro_doc, estado_op, confirmado,
                        jurisdiccion, codigo_ue)
SELECT 2026, k, k, cod_prov, fecha - 7, importe, importe, 0, 0, 'RES', k || '/2026', 'C', 'S', '1110104000', '01'
  FROM demo_transferencias;

INSERT INTO egresos (ejercicio, nro_cance, estado, fecha_anula, cod_prov, tipo_cance, observaciones)
SELECT 2026, k, 'N', NULL, cod_prov, 'P', NULL FROM demo_transferencias;

INSERT INTO formulario_otb (ejercicio, nro_otb, fecha_emision, fecha_ejecucion, codigo, origen_tipo, cuenta, banco,
                            sucursal, cuenta_ban, cantidad, importe, usuario, estado)
SELECT 2026, t.nro_otb, min(t.fecha), min(t.fecha) + 1, b.codigo, 'OB', min(t.cuenta), min(l.cod_banco),
       min(l.num_sucursal), min(l.nro_cuenta), count(*), sum(t.importe), 1, 'N'
  FROM demo_transferencias t
  JOIN (VALUES (4, 'OB_BP'), (5, 'OB_OB'), (6, 'OB_BSF'), (7, 'OBBPJ'), (8, 'OB_IN'), (9, 'OB_BEC')) b (nro_otb, codigo)
    ON b.nro_otb = t.nro_otb
  JOIN vis_lup_cuentas l ON l.ejercicio = 2026 AND l.cuenta_hijo = t.cuenta
 GROUP BY t.nro_otb, b.codigo;

INSERT INTO comprobantes (ejercicio, nro_cance, tipo_ben, cod_ben, fecha_de_registro, fecha, cuenta, banco, sucursal,
                          cuenta_ban, docu_tipo, docu_nro, origen_tipo, origen_nro, cod_bce_item, importe, estado,
                          nro_otb)
SELECT 2026, t.k, 'C', t.cod_ben, t.fecha, t.fecha, t.cuenta, l.cod_banco, l.num_sucursal, l.nro_cuenta, 'REPA', t.k,
       'OB', t.k, (SELECT min(x.cod_bce_item) FROM cuentas_beneficiarios x WHERE x.cod_bce = t.cod_ben AND x.estado = 'A'),
       t.importe, 1, t.nro_otb
  FROM demo_transferencias t
  JOIN vis_lup_cuentas l ON l.ejercicio = 2026 AND l.cuenta_hijo = t.cuenta
 ORDER BY t.k;

-- Their entries: the supplier's liability against the paying account.
CREATE TEMP TABLE demo_asientos_otb ON COMMIT DROP AS
SELECT t.*, (SELECT max(asiento) FROM asientos WHERE ejercicio = 2026) + row_number() OVER (ORDER BY t.k) AS asiento,
       CASE p.tipo_prov WHEN 1 THEN '211110003' WHEN 0 THEN '211110002' ELSE '211110001' END AS pasivo
  FROM demo_transferencias t JOIN proveedores p ON p.cod_prov = t.cod_prov;

INSERT INTO asientos (ejercicio, asiento, fech_asien, encabezado, pie, est_asien, tipo_asien)
SELECT 2026, asiento, fecha, 'Para registrar la cancelación ' || k || '/2026', 'Tesorería Municipal', 'C', 'A'
  FROM demo_asientos_otb;
INSERT INTO asientos_reng (ejercicio, asiento, asiento_reng, cuenta, importe_debe, importe_haber, tipo_ref, nro_ref)
SELECT 2026, asiento, 1, pasivo, importe, 0, 'REPA', k::text FROM demo_asientos_otb
UNION ALL
SELECT 2026, asiento, 2, cuenta, 0, importe, 'REPA', k::text FROM demo_asientos_otb;
UPDATE comprobantes c SET asiento = a.asiento
  FROM demo_asientos_otb a WHERE c.ejercicio = 2026 AND c.nro_cance = a.k;

UPDATE secuencias SET valor = (SELECT max(asiento) + 1 FROM asientos WHERE ejercicio = 2026)
 WHERE dominio = 'ASIENTO_LUP\2026';
UPDATE secuencias SET valor = greatest(valor, 313) WHERE dominio IN ('CANC_OP\2026', 'REPA\2026');
UPDATE secuencias SET valor = greatest(valor, 312) WHERE dominio = 'OB\2026';

-- Export headers of the paying accounts: the label the bank prints and,
-- where the bank wants one, the file's name.
INSERT INTO qmb_exp_cabecera_otb (cuenta, cabecera, origen_tipo, nombre_archivo, rotulo) VALUES
  ('111250001', 'OTB_BP_CAB', 'OB', 'PROVINCIAL.TXT', 'MUNICIPALIDAD DE VILLA SERENA'),
  ('111260001', 'OTB_GEN_CAB', 'OB', NULL, 'MUNICIPALIDAD DE VILLA SERENA - PAGOS'),
  ('111270001', 'OTB_BPJ_CAB', 'OBBPJ', 'JUDICIALES.TXT', 'MUNICIPALIDAD V. SERENA - JUDICIALES'),
  ('111270001', 'TRAN_C_TR2', 'OBBPJ', NULL, 'MUNICIPALIDAD V. SERENA - OTROS BANCOS');

-- DEMO's interbank and grants transfers, ready for their files.
INSERT INTO qmb_tmp_expor_transferencias (usuario, tipo, item, ejercicio, nro_otb, fecha_ejecucion, cuenta_ban, cbu,
                                          cuit, apynom, importe, nro_cance)
SELECT 1, CASE v.nro_otb WHEN 8 THEN 'IN' ELSE 'BEC' END,
       row_number() OVER (PARTITION BY v.nro_otb ORDER BY v.ob_nro), v.ejercicio, v.nro_otb, v.fecha_ejecucion,
       f.cuenta_ban, v.cbu, v.cuit, v.beapynom, v.importe, v.nro_cance
  FROM qmb_vis_otb3 v
  JOIN formulario_otb f ON f.ejercicio = v.ejercicio AND f.nro_otb = v.nro_otb
 WHERE v.ejercicio = 2026 AND v.nro_otb IN (8, 9);
