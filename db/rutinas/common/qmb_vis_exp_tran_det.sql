-- aplicar tras: 4400_exportaciones_bancarias.sql

CREATE OR REPLACE VIEW qmb_vis_exp_tran_det WITH (security_invoker = true) AS
SELECT usuario, item, ejercicio, nro_otb, cod_inicio, prestacion, cbu, importe, fecha_ejecucion,
       replace(cuit, '-', '') AS cuit, nro_cance, apynom, cuenta_ban, qb_texto_bancario(apynom) AS nombre_banco
  FROM qmb_tmp_trans_det;
