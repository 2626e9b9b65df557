-- Bank export files of transfer-order batches and the beneficiaries' file.
--
-- Each bank's records are layouts (dov_impexp_cab / dov_impexp_item) run by
-- the exchange package: a header record, one detail record per transfer and
-- a trailer with the count and the total, every field at its width. The
-- export window passes each run's filter (the batch, or the user's prepared
-- rows) to the package; the layouts' rows are never rewritten per run.
--
-- What the layouts read:
--   qmb_vis_otb_lote        one row per batch: paying account, dates, count and total
--   qmb_vis_otb_cabecera    the batch with each export header of its paying account
--   qmb_vis_otb_pie         the batch's count and total by destination (entidad 0:
--                           accounts of the provincial bank, CBU 014; 1: the rest)
--   qmb_vis_otb_v2          one row per transfer (details)
--   qmb_vis_exp_tran_*      the user's records of the transfer file (OB_BLR), prepared
--                           by qmb_export_trans_det / qmb_export_trans_cab
--   qmb_vis_exp_inter*, qmb_vis_exp_becas*
--                           the user's prepared interbank and grants transfers
--   qmb_vis_exp_beneficiarios*, qmb_tmp_beneficiarios_cab
--                           the user's beneficiaries' file, prepared by
--                           qmb_export_beneficiarios_det / _cab

-- The transfer file's records carry their service, dates, account, count
-- and total; the beneficiaries' header its date and count.
ALTER TABLE qmb_tmp_trans_cab
  ADD COLUMN prestacion      varchar(20),
  ADD COLUMN fecha_ejecucion timestamp(0),
  ADD COLUMN cuenta_ban      varchar(30),
  ADD COLUMN cantidad        numeric(8),
  ADD COLUMN importe         numeric(15,2);

ALTER TABLE qmb_tmp_beneficiarios_cab
  ADD COLUMN fecha_generacion timestamp(0),
  ADD COLUMN cantidad         numeric(8);

-- The interbank (tipo 'IN') and grants (tipo 'BEC') transfers a user has
-- prepared for export, one row per transfer.
CREATE TABLE qmb_tmp_expor_transferencias (
  usuario         integer       NOT NULL,
  tipo            varchar(3)    NOT NULL CHECK (tipo IN ('IN', 'BEC')),
  item            numeric(6)    NOT NULL,
  ejercicio       numeric(4),
  nro_otb         numeric(8),
  fecha_ejecucion timestamp(0),
  cuenta_ban      varchar(30),
  cbu             varchar(22),
  cuit            varchar(13),
  apynom          varchar(70),
  importe         numeric(15,2),
  nro_cance       numeric(8),
  PRIMARY KEY (usuario, tipo, item)
);

-- The layouts. Fixed-width records: amounts with implied decimals, dates
-- YYYYMMDD unless the bank wants them otherwise, texts cut or padded to
-- their width; the grants file is delimited by ";".
DELETE FROM dov_impexp_item
 WHERE sistema = 'Quimbalda'
   AND codigo IN ('OTB_BP_CAB', 'OTB_BP_DET', 'OTB_BP_PIE', 'OTB_GEN_CAB', 'OTB_GEN_DET', 'OTB_GEN_PIE',
                  'TRAN_C_TR2', 'TRAN_I_TR2', 'TRAN_P_TR2', 'TRAN_INI_ARCH', 'TRAN_INI_LOTE', 'TRAN_DETALLE_DEBITO',
                  'TRAN_DETALLE_CREDITO', 'TRAN_FIN_LOTE', 'TRAN_FIN_ARCH', 'OTB_IN_DET', 'OTB_BEC_DET',
                  'BENEFICIARIOS_CAB', 'BENEFICIARIOS_DET', 'BENEFICIARIOS_FIN');

INSERT INTO dov_impexp_cab (sistema, codigo, descripcion, nombre_tabla, nombre_archivo, condicion, vaciar_destino,
                            tipo, separador) VALUES
  ('Quimbalda', 'OTB_BN_CAB', 'Órdenes de Transferencia Banco Nación - Cabecera', 'QMB_VIS_OTB_LOTE', 'otb_bn.txt', NULL, 'N', 'E', NULL),
  ('Quimbalda', 'OTB_BN_DET', 'Órdenes de Transferencia Banco Nación - Detalle', 'QMB_VIS_OTB_V2', 'otb_bn.txt', NULL, 'N', 'E', NULL),
  ('Quimbalda', 'OTB_BN_PIE', 'Órdenes de Transferencia Banco Nación - Pie', 'QMB_VIS_OTB_LOTE', 'otb_bn.txt', NULL, 'N', 'E', NULL),
  ('Quimbalda', 'OTB_BSF_CAB', 'Órdenes de Transferencia Banco de Santa Fe - Cabecera', 'QMB_VIS_OTB_LOTE', 'otb_bsf.txt', NULL, 'N', 'E', NULL),
  ('Quimbalda', 'OTB_BSF_DET', 'Órdenes de Transferencia Banco de Santa Fe - Detalle', 'QMB_VIS_OTB_V2', 'otb_bsf.txt', NULL, 'N', 'E', NULL),
  ('Quimbalda', 'OTB_BSF_PIE', 'Órdenes de Transferencia Banco de Santa Fe - Pie', 'QMB_VIS_OTB_LOTE', 'otb_bsf.txt', NULL, 'N', 'E', NULL),
  ('Quimbalda', 'OTB_BPJ_CAB', 'Pagos Judiciales Banco Provincial - Cabecera', 'QMB_VIS_OTB_CABECERA', 'otb_bpj.txt', NULL, 'N', 'E', NULL),
  ('Quimbalda', 'OTB_BPJ_DET', 'Pagos Judiciales Banco Provincial - Detalle', 'QMB_VIS_OTB_V2', 'otb_bpj.txt', NULL, 'N', 'E', NULL),
  ('Quimbalda', 'OTB_BPJ_PIE', 'Pagos Judiciales Banco Provincial - Pie', 'QMB_VIS_OTB_PIE', 'otb_bpj.txt', NULL, 'N', 'E', NULL),
  ('Quimbalda', 'OTB_IN_CAB', 'Transferencias Interbancarias - Cabecera', 'QMB_VIS_EXP_INTER_RESUMEN', 'otb_in.txt', NULL, 'N', 'E', NULL),
  ('Quimbalda', 'OTB_IN_PIE', 'Transferencias Interbancarias - Pie', 'QMB_VIS_EXP_INTER_RESUMEN', 'otb_in.txt', NULL, 'N', 'E', NULL),
  ('Quimbalda', 'OTB_BEC_CAB', 'Transferencias de Becas - Cabecera', 'QMB_VIS_EXP_BECAS_RESUMEN', 'otb_bec.txt', NULL, 'N', 'E', ';');

UPDATE dov_impexp_cab SET nombre_tabla = 'QMB_VIS_OTB_CABECERA' WHERE sistema = 'Quimbalda' AND codigo IN ('OTB_BP_CAB', 'TRAN_C_TR2');
UPDATE dov_impexp_cab SET nombre_tabla = 'QMB_VIS_OTB_LOTE' WHERE sistema = 'Quimbalda' AND codigo IN ('OTB_BP_PIE', 'OTB_GEN_CAB', 'OTB_GEN_PIE');
UPDATE dov_impexp_cab SET nombre_tabla = 'QMB_VIS_OTB_PIE' WHERE sistema = 'Quimbalda' AND codigo = 'TRAN_P_TR2';
UPDATE dov_impexp_cab SET nombre_tabla = 'QMB_VIS_EXP_TRAN_' || substr(codigo, 6)
 WHERE sistema = 'Quimbalda' AND codigo IN ('TRAN_INI_ARCH', 'TRAN_INI_LOTE', 'TRAN_FIN_LOTE', 'TRAN_FIN_ARCH');
UPDATE dov_impexp_cab SET nombre_tabla = 'QMB_VIS_EXP_INTER' WHERE sistema = 'Quimbalda' AND codigo = 'OTB_IN_DET';
UPDATE dov_impexp_cab SET nombre_tabla = 'QMB_VIS_EXP_BECAS', separador = ';' WHERE sistema = 'Quimbalda' AND codigo = 'OTB_BEC_DET';
UPDATE dov_impexp_cab SET nombre_tabla = 'QMB_VIS_EXP_BENEFICIARIOS_PIE' WHERE sistema = 'Quimbalda' AND codigo = 'BENEFICIARIOS_FIN';
-- Transfers in the order of their orders; the user's prepared rows by item.
UPDATE dov_impexp_cab SET orden_registros = 'ob_nro, nro_cance, codi_bene'
 WHERE sistema = 'Quimbalda' AND nombre_tabla = 'QMB_VIS_OTB_V2';

INSERT INTO dov_impexp_item (sistema, codigo, orden, item, nombre_campo_tabla, tipo_dato, varsistema, longitud, formato)
SELECT 'Quimbalda', c.codigo, c.orden, 1, c.campo, c.tipo, NULL, c.longitud, c.formato
  FROM (VALUES
  -- Banco Provincial (OB_BP): 80 positions.
  ('OTB_BP_CAB', 1, 'COD_CABECERA', 'C', 3, NULL),
  ('OTB_BP_CAB', 2, 'ROTULO', 'C', 30, NULL),
  ('OTB_BP_CAB', 3, 'CUENTA_BAN', 'C', 15, NULL),
  ('OTB_BP_CAB', 4, 'FECHA_EJECUCION', 'D', 8, 'YYYYMMDD'),
  ('OTB_BP_CAB', 5, 'NRO_OTB', 'N', 6, 'FM000000'),
  ('OTB_BP_CAB', 6, 'RELLENO', 'C', 18, NULL),
  ('OTB_BP_DET', 1, 'COD_INICIO', 'C', 3, NULL),
  ('OTB_BP_DET', 2, 'NRO_CTA_ORIGINAL', 'C', 10, NULL),
  ('OTB_BP_DET', 3, 'IMPORTE', 'N', 15, 'FM0000000000000V99'),
  ('OTB_BP_DET', 4, 'CUIT', 'C', 11, NULL),
  ('OTB_BP_DET', 5, 'NOMBRE_BANCO', 'C', 30, NULL),
  ('OTB_BP_DET', 6, 'OB_NRO', 'N', 8, 'FM00000000'),
  ('OTB_BP_DET', 7, 'RELLENO', 'C', 3, NULL),
  ('OTB_BP_PIE', 1, 'COD_PIE', 'C', 3, NULL),
  ('OTB_BP_PIE', 2, 'CANTIDAD', 'N', 6, 'FM000000'),
  ('OTB_BP_PIE', 3, 'IMPORTE', 'N', 15, 'FM0000000000000V99'),
  ('OTB_BP_PIE', 4, 'RELLENO', 'C', 56, NULL),
  -- Other banks (OB_OB): 100 positions, dates DDMMYYYY, amounts with a point.
  ('OTB_GEN_CAB', 1, 'COD_CABECERA', 'C', 3, NULL),
  ('OTB_GEN_CAB', 2, 'CUENTA_BAN', 'C', 20, NULL),
  ('OTB_GEN_CAB', 3, 'FECHA_EMISION', 'D', 8, 'DDMMYYYY'),
  ('OTB_GEN_CAB', 4, 'FECHA_EJECUCION', 'D', 8, 'DDMMYYYY'),
  ('OTB_GEN_CAB', 5, 'NRO_OTB', 'N', 8, 'FM00000000'),
  ('OTB_GEN_CAB', 6, 'RELLENO', 'C', 53, NULL),
  ('OTB_GEN_DET', 1, 'COD_INICIO', 'C', 3, NULL),
  ('OTB_GEN_DET', 2, 'CBU', 'C', 22, NULL),
  ('OTB_GEN_DET', 3, 'IMPORTE', 'N', 15, 'FM000000000000.00'),
  ('OTB_GEN_DET', 4, 'CUIT', 'C', 11, NULL),
  ('OTB_GEN_DET', 5, 'NOMBRE_BANCO', 'C', 40, NULL),
  ('OTB_GEN_DET', 6, 'NRO_CANCE', 'N', 8, 'FM00000000'),
  ('OTB_GEN_DET', 7, 'RELLENO', 'C', 1, NULL),
  ('OTB_GEN_PIE', 1, 'COD_PIE', 'C', 3, NULL),
  ('OTB_GEN_PIE', 2, 'CANTIDAD', 'N', 8, 'FM00000000'),
  ('OTB_GEN_PIE', 3, 'IMPORTE', 'N', 15, 'FM000000000000.00'),
  ('OTB_GEN_PIE', 4, 'RELLENO', 'C', 74, NULL),
  -- Banco Nación (OB_BN): 80 positions.
  ('OTB_BN_CAB', 1, 'COD_CABECERA', 'C', 3, NULL),
  ('OTB_BN_CAB', 2, 'CUENTA_BAN', 'C', 15, NULL),
  ('OTB_BN_CAB', 3, 'FECHA_EJECUCION', 'D', 8, 'YYYYMMDD'),
  ('OTB_BN_CAB', 4, 'NRO_OTB', 'N', 5, 'FM00000'),
  ('OTB_BN_CAB', 5, 'RELLENO', 'C', 49, NULL),
  ('OTB_BN_DET', 1, 'COD_INICIO', 'C', 3, NULL),
  ('OTB_BN_DET', 2, 'CBU', 'C', 22, NULL),
  ('OTB_BN_DET', 3, 'IMPORTE', 'N', 13, 'FM00000000000V99'),
  ('OTB_BN_DET', 4, 'CUIT', 'C', 11, NULL),
  ('OTB_BN_DET', 5, 'NOMBRE_BANCO', 'C', 31, NULL),
  ('OTB_BN_PIE', 1, 'COD_PIE', 'C', 3, NULL),
  ('OTB_BN_PIE', 2, 'CANTIDAD', 'N', 5, 'FM00000'),
  ('OTB_BN_PIE', 3, 'IMPORTE', 'N', 13, 'FM00000000000V99'),
  ('OTB_BN_PIE', 4, 'RELLENO', 'C', 59, NULL),
  -- Banco de Santa Fe (OB_BSF): 90 positions, zero-filled tail.
  ('OTB_BSF_CAB', 1, 'COD_CABECERA', 'C', 3, NULL),
  ('OTB_BSF_CAB', 2, 'FECHA_EMISION', 'D', 8, 'YYYYMMDD'),
  ('OTB_BSF_CAB', 3, 'CUENTA_BAN', 'C', 12, NULL),
  ('OTB_BSF_CAB', 4, 'NRO_OTB', 'N', 7, 'FM0000000'),
  ('OTB_BSF_CAB', 5, 'RELLENO', 'C', 60, '0'),
  ('OTB_BSF_DET', 1, 'COD_INICIO', 'C', 3, NULL),
  ('OTB_BSF_DET', 2, 'FECHA_EJECUCION', 'D', 8, 'YYYYMMDD'),
  ('OTB_BSF_DET', 3, 'CBU', 'C', 22, NULL),
  ('OTB_BSF_DET', 4, 'IMPORTE', 'N', 15, 'FM0000000000000V99'),
  ('OTB_BSF_DET', 5, 'CUIT', 'C', 11, NULL),
  ('OTB_BSF_DET', 6, 'NOMBRE_BANCO', 'C', 25, NULL),
  ('OTB_BSF_DET', 7, 'OB_NRO', 'N', 6, 'FM000000'),
  ('OTB_BSF_PIE', 1, 'COD_PIE', 'C', 3, NULL),
  ('OTB_BSF_PIE', 2, 'CANTIDAD', 'N', 7, 'FM0000000'),
  ('OTB_BSF_PIE', 3, 'IMPORTE', 'N', 15, 'FM0000000000000V99'),
  ('OTB_BSF_PIE', 4, 'RELLENO', 'C', 65, '0'),
  -- Judicial payments (OBBPJ): the provincial bank's transfers (80
  -- positions) and the other banks' (TR2, 100 positions).
  ('OTB_BPJ_CAB', 1, 'COD_CABECERA', 'C', 3, NULL),
  ('OTB_BPJ_CAB', 2, 'ROTULO', 'C', 30, NULL),
  ('OTB_BPJ_CAB', 3, 'CUENTA_BAN', 'C', 15, NULL),
  ('OTB_BPJ_CAB', 4, 'FECHA_EJECUCION', 'D', 8, 'YYYYMMDD'),
  ('OTB_BPJ_CAB', 5, 'NRO_OTB', 'N', 6, 'FM000000'),
  ('OTB_BPJ_CAB', 6, 'RELLENO', 'C', 18, NULL),
  ('OTB_BPJ_DET', 1, 'COD_INICIO', 'C', 3, NULL),
  ('OTB_BPJ_DET', 2, 'NRO_CTA_ORIGINAL', 'C', 10, NULL),
  ('OTB_BPJ_DET', 3, 'IMPORTE', 'N', 15, 'FM0000000000000V99'),
  ('OTB_BPJ_DET', 4, 'CUIT', 'C', 11, NULL),
  ('OTB_BPJ_DET', 5, 'NOMBRE_BANCO', 'C', 30, NULL),
  ('OTB_BPJ_DET', 6, 'NRO_CANCE', 'N', 8, 'FM00000000'),
  ('OTB_BPJ_DET', 7, 'RELLENO', 'C', 3, NULL),
  ('OTB_BPJ_PIE', 1, 'COD_PIE', 'C', 3, NULL),
  ('OTB_BPJ_PIE', 2, 'CANTIDAD', 'N', 6, 'FM000000'),
  ('OTB_BPJ_PIE', 3, 'IMPORTE', 'N', 15, 'FM0000000000000V99'),
  ('OTB_BPJ_PIE', 4, 'RELLENO', 'C', 56, NULL),
  ('TRAN_C_TR2', 1, 'COD_CABECERA', 'C', 3, NULL),
  ('TRAN_C_TR2', 2, 'ROTULO', 'C', 30, NULL),
  ('TRAN_C_TR2', 3, 'CUENTA_BAN', 'C', 20, NULL),
  ('TRAN_C_TR2', 4, 'FECHA_EJECUCION', 'D', 8, 'YYYYMMDD'),
  ('TRAN_C_TR2', 5, 'NRO_OTB', 'N', 8, 'FM00000000'),
  ('TRAN_C_TR2', 6, 'RELLENO', 'C', 31, NULL),
  ('TRAN_I_TR2', 1, 'COD_INICIO', 'C', 3, NULL),
  ('TRAN_I_TR2', 2, 'CBU', 'C', 22, NULL),
  ('TRAN_I_TR2', 3, 'IMPORTE', 'N', 15, 'FM0000000000000V99'),
  ('TRAN_I_TR2', 4, 'FECHA_EJECUCION', 'D', 8, 'YYYYMMDD'),
  ('TRAN_I_TR2', 5, 'CUIT', 'C', 11, NULL),
  ('TRAN_I_TR2', 6, 'NOMBRE_BANCO', 'C', 33, NULL),
  ('TRAN_I_TR2', 7, 'NRO_CANCE', 'N', 8, 'FM00000000'),
  ('TRAN_P_TR2', 1, 'COD_PIE', 'C', 3, NULL),
  ('TRAN_P_TR2', 2, 'CANTIDAD', 'N', 8, 'FM00000000'),
  ('TRAN_P_TR2', 3, 'IMPORTE', 'N', 15, 'FM0000000000000V99'),
  ('TRAN_P_TR2', 4, 'RELLENO', 'C', 74, NULL),
  -- Transfer file (OB_BLR): file and batch records, the debit of the paying
  -- account and a credit per transfer, 100 positions.
  ('TRAN_INI_ARCH', 1, 'COD_INICIO', 'C', 3, NULL),
  ('TRAN_INI_ARCH', 2, 'PRESTACION', 'C', 10, NULL),
  ('TRAN_INI_ARCH', 3, 'FECHA_EMISION', 'D', 8, 'YYYYMMDD'),
  ('TRAN_INI_ARCH', 4, 'EJERCICIO', 'N', 4, 'FM0000'),
  ('TRAN_INI_ARCH', 5, 'RELLENO', 'C', 75, NULL),
  ('TRAN_INI_LOTE', 1, 'COD_INICIO', 'C', 3, NULL),
  ('TRAN_INI_LOTE', 2, 'NRO_OTB', 'N', 8, 'FM00000000'),
  ('TRAN_INI_LOTE', 3, 'CUENTA_BAN', 'C', 20, NULL),
  ('TRAN_INI_LOTE', 4, 'FECHA_EJECUCION', 'D', 8, 'YYYYMMDD'),
  ('TRAN_INI_LOTE', 5, 'RELLENO', 'C', 61, NULL),
  ('TRAN_DETALLE_DEBITO', 1, 'COD_INICIO', 'C', 3, NULL),
  ('TRAN_DETALLE_DEBITO', 2, 'CUENTA_BAN', 'C', 20, NULL),
  ('TRAN_DETALLE_DEBITO', 3, 'IMPORTE', 'N', 15, 'FM0000000000000V99'),
  ('TRAN_DETALLE_DEBITO', 4, 'FECHA_EJECUCION', 'D', 8, 'YYYYMMDD'),
  ('TRAN_DETALLE_DEBITO', 5, 'RELLENO', 'C', 54, NULL),
  ('TRAN_DETALLE_CREDITO', 1, 'COD_INICIO', 'C', 3, NULL),
  ('TRAN_DETALLE_CREDITO', 2, 'CBU', 'C', 22, NULL),
  ('TRAN_DETALLE_CREDITO', 3, 'IMPORTE', 'N', 15, 'FM0000000000000V99'),
  ('TRAN_DETALLE_CREDITO', 4, 'CUIT', 'C', 11, NULL),
  ('TRAN_DETALLE_CREDITO', 5, 'NOMBRE_BANCO', 'C', 30, NULL),
  ('TRAN_DETALLE_CREDITO', 6, 'NRO_CANCE', 'N', 8, 'FM00000000'),
  ('TRAN_DETALLE_CREDITO', 7, 'RELLENO', 'C', 11, NULL),
  ('TRAN_FIN_LOTE', 1, 'COD_INICIO', 'C', 3, NULL),
  ('TRAN_FIN_LOTE', 2, 'NRO_OTB', 'N', 8, 'FM00000000'),
  ('TRAN_FIN_LOTE', 3, 'CANTIDAD', 'N', 6, 'FM000000'),
  ('TRAN_FIN_LOTE', 4, 'IMPORTE', 'N', 15, 'FM0000000000000V99'),
  ('TRAN_FIN_LOTE', 5, 'RELLENO', 'C', 68, NULL),
  ('TRAN_FIN_ARCH', 1, 'COD_INICIO', 'C', 3, NULL),
  ('TRAN_FIN_ARCH', 2, 'CANTIDAD', 'N', 6, 'FM000000'),
  ('TRAN_FIN_ARCH', 3, 'IMPORTE', 'N', 15, 'FM0000000000000V99'),
  ('TRAN_FIN_ARCH', 4, 'RELLENO', 'C', 76, NULL),
  -- Interbank (OB_IN): 100 positions.
  ('OTB_IN_CAB', 1, 'COD_CABECERA', 'C', 3, NULL),
  ('OTB_IN_CAB', 2, 'CUENTA_BAN', 'C', 20, NULL),
  ('OTB_IN_CAB', 3, 'FECHA_EJECUCION', 'D', 8, 'YYYYMMDD'),
  ('OTB_IN_CAB', 4, 'RELLENO', 'C', 69, NULL),
  ('OTB_IN_DET', 1, 'COD_INICIO', 'C', 3, NULL),
  ('OTB_IN_DET', 2, 'CBU', 'C', 22, NULL),
  ('OTB_IN_DET', 3, 'IMPORTE', 'N', 15, 'FM0000000000000V99'),
  ('OTB_IN_DET', 4, 'FECHA_EJECUCION', 'D', 8, 'YYYYMMDD'),
  ('OTB_IN_DET', 5, 'CUIT', 'C', 11, NULL),
  ('OTB_IN_DET', 6, 'APYNOM', 'C', 30, NULL),
  ('OTB_IN_DET', 7, 'NRO_CANCE', 'N', 8, 'FM00000000'),
  ('OTB_IN_DET', 8, 'RELLENO', 'C', 3, NULL),
  ('OTB_IN_PIE', 1, 'COD_PIE', 'C', 3, NULL),
  ('OTB_IN_PIE', 2, 'CANTIDAD', 'N', 6, 'FM000000'),
  ('OTB_IN_PIE', 3, 'IMPORTE', 'N', 15, 'FM0000000000000V99'),
  ('OTB_IN_PIE', 4, 'RELLENO', 'C', 76, NULL),
  -- Grants (OB_BEC): fields separated by ";", dates DD/MM/YYYY, plain amounts.
  ('OTB_BEC_CAB', 1, 'COD_CABECERA', 'C', 3, NULL),
  ('OTB_BEC_CAB', 2, 'FECHA_EJECUCION', 'D', 10, 'DD/MM/YYYY'),
  ('OTB_BEC_CAB', 3, 'CANTIDAD', 'N', 6, NULL),
  ('OTB_BEC_CAB', 4, 'IMPORTE', 'N', 15, 'FM999999999990.00'),
  ('OTB_BEC_DET', 1, 'CUIT', 'C', 11, NULL),
  ('OTB_BEC_DET', 2, 'APYNOM', 'C', 70, NULL),
  ('OTB_BEC_DET', 3, 'CBU', 'C', 22, NULL),
  ('OTB_BEC_DET', 4, 'IMPORTE', 'N', 15, 'FM999999999990.00'),
  -- Beneficiaries: 126 positions.
  ('BENEFICIARIOS_CAB', 1, 'COD_INICIO', 'C', 3, NULL),
  ('BENEFICIARIOS_CAB', 2, 'NOMBRE_ARCHIVO', 'C', 40, NULL),
  ('BENEFICIARIOS_CAB', 3, 'FECHA_GENERACION', 'D', 14, 'YYYYMMDDHH24MISS'),
  ('BENEFICIARIOS_CAB', 4, 'CANTIDAD', 'N', 8, 'FM00000000'),
  ('BENEFICIARIOS_CAB', 5, 'RELLENO', 'C', 61, NULL),
  ('BENEFICIARIOS_DET', 1, 'COD_INICIO', 'C', 3, NULL),
  ('BENEFICIARIOS_DET', 2, 'CUIT', 'C', 11, NULL),
  ('BENEFICIARIOS_DET', 3, 'NOMBRE_BANCO', 'C', 70, NULL),
  ('BENEFICIARIOS_DET', 4, 'CBU', 'C', 22, NULL),
  ('BENEFICIARIOS_DET', 5, 'COD_BEN', 'N', 8, 'FM00000000'),
  ('BENEFICIARIOS_DET', 6, 'RELLENO', 'C', 12, NULL),
  ('BENEFICIARIOS_FIN', 1, 'COD_INICIO', 'C', 3, NULL),
  ('BENEFICIARIOS_FIN', 2, 'CANTIDAD', 'N', 8, 'FM00000000'),
  ('BENEFICIARIOS_FIN', 3, 'RELLENO', 'C', 115, NULL)
  ) AS c (codigo, orden, campo, tipo, longitud, formato);

-- Each export code with its bank's layouts.
UPDATE qmb_ordenes_bancarias_config SET cod_cabecera = 'OTB_BN_CAB', cod_detalle = 'OTB_BN_DET', cod_pie = 'OTB_BN_PIE'
 WHERE codigo = 'OB_BN';
UPDATE qmb_ordenes_bancarias_config SET cod_cabecera = 'OTB_BSF_CAB', cod_detalle = 'OTB_BSF_DET', cod_pie = 'OTB_BSF_PIE'
 WHERE codigo = 'OB_BSF';
UPDATE qmb_ordenes_bancarias_config SET cod_cabecera = 'OTB_BPJ_CAB', cod_detalle = 'OTB_BPJ_DET', cod_pie = 'OTB_BPJ_PIE'
 WHERE codigo = 'OBBPJ';
UPDATE qmb_ordenes_bancarias_config SET cod_cabecera = 'OTB_IN_CAB', cod_pie = 'OTB_IN_PIE' WHERE codigo = 'OB_IN';
UPDATE qmb_ordenes_bancarias_config SET cod_cabecera = 'OTB_BEC_CAB' WHERE codigo = 'OB_BEC';

-- The batch exports read the labels and file names of the export headers.
UPDATE qmb_tablas_referencia SET tabla = 'QMB_EXP_CABECERA_OTB' WHERE tarea = 'TAREA_EXPORTAR_OTB';
