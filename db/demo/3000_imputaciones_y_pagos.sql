-- The demo municipality's accounting imputations of the treasury routines,
-- and payments waiting for the treasury:
--   orders 101 and 102 of supplier 117 (Mantenimiento Urbano S.R.L., with
--   garnishment 3 and assignee 3), payable; order 101 withholds gross income
--   tax. Their liquid total, 5,343,000.00, covers the garnishment's
--   1,200,000.00 and the assignment's 2,800,000.00 and leaves 1,343,000.00
--   for the supplier's holder (beneficiary 17);
--   three cheques prepared for the internal supplier 900 (Sueldos), to be
--   imported into a cancellation of order 103.

INSERT INTO qmb_cuentas_imputacion (concepto, clave, cuenta, descripcion) VALUES
  ('PROVEEDOR', '*', '211110001', 'Proveedores de bienes, y todo proveedor sin cuenta propia'),
  ('PROVEEDOR', '0', '211110002', 'Consultores: proveedores de servicios'),
  ('PROVEEDOR', '1', '211110003', 'Contratistas de obras públicas'),
  ('DEUDA_INTERNA', '*', '111280002', 'Transferencias en tránsito: la deuda interna retenida'),
  ('CAJA', '*', '111100000', 'Caja - Tesorería Municipal'),
  ('RECURSO', '11.1.1', '411210002', 'Coparticipación Impuesto Inmobiliario'),
  ('RECURSO', '11.1.2', '411210003', 'Coparticipación Patente Automotor'),
  ('RECURSO', '12.1.1.1', '411110001', 'Tasa General de Inmuebles Urbanos'),
  ('RECURSO', '12.1.1.2', '411110002', 'Tasa General de Inmuebles Rurales'),
  ('RECURSO', '12.1.2', '411110003', 'Derecho de Registro e Inspección'),
  ('RECURSO', '12.1.3', '411110004', 'Derecho de Cementerio'),
  ('RECURSO', '12.2.1.1', '411110009', 'Multas de Tránsito'),
  ('RECURSO', '12.2.1.2', '412110001', 'Multas por Infracciones'),
  ('RECURSO', '12.2.2', '411110007', 'Derecho de Ocupación del Dominio Público'),
  ('RECURSO', '13', '412210001', 'Servicio de Agua Potable'),
  ('RECURSO', '16', '413110001', 'Intereses por Plazos Fijos'),
  ('RECURSO', '17.1.1.1', '411210001', 'Coparticipación Provincial de Impuestos'),
  ('RECURSO', '17.1.1.2', '411210004', 'Fondo de Obras Menores'),
  ('RECURSO', '17.2', '421110001', 'Programas Nacionales'),
  ('RECURSO', '22.1', '411210005', 'Fondo Federal Solidario'),
  ('RECURSO', '22.2', '421110002', 'Venta de activos'),
  ('RECURSO_AXT', '*', '211420001', 'Fondos de terceros a rendir');

INSERT INTO orden_pago (ejercicio, nro_op, nro_cance, cod_prov, fech_op, importe_total, importe_liquido,
                        importe_bonificacion, importe_deducciones, tipo_doc, nro_doc, estado_op, confirmado,
                        jurisdiccion, codigo_ue) VALUES
  (2026, 101, NULL, 117, '2026-02-16', 1900000.00, 1843000.00, 0, 57000.00, 'DEC', '71/2026', 'N', 'S',
   '1110104000', '02'),
  (2026, 102, NULL, 117, '2026-02-17', 3500000.00, 3500000.00, 0, 0, 'DEC', '72/2026', 'N', 'S',
   '1110104000', '02'),
  (2026, 103, NULL, 900, '2026-02-18', 1275400.00, 1275400.00, 0, 0, 'DEC', '75/2026', 'N', 'S',
   '1110103000', '01');

INSERT INTO orden_pago_deduc (ejercicio, nro_op, codigo_deduc, comprob_deduc, importe_reten, cuenta) VALUES
  (2026, 101, 3, 'IIBB-000140', 57000.00, '211490003');

INSERT INTO qmb_tmp_cheques_imp (cod_prov, item, tipo_ben, cod_ben, fecha, cuenta, banco, sucursal, cuenta_ban,
                                 origen_tipo, origen_nro, importe) VALUES
  (900, 1, 'C', 50, '2026-02-20', NULL, NULL, NULL, NULL, NULL, NULL, 612300.00),
  (900, 2, 'C', 50, '2026-02-20', NULL, NULL, NULL, NULL, NULL, NULL, 498100.00),
  (900, 3, 'C', 50, '2026-02-20', NULL, NULL, NULL, NULL, NULL, NULL, 165000.00);
