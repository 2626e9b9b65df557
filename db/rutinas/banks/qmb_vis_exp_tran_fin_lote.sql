-- aplicar tras: 4400_exportaciones_bancarias.sql

CREATE OR REPLACE VIEW qmb_vis_exp_tran_fin_lote WITH (security_invoker = true) AS
SELECT usuario, item, cod_inicio, prestacion, ejercicio, nro_otb, fecha_emision, fecha_ejecucion, cuenta_ban,
       cantidad, importe
  FROM qmb_tmp_trans_cab WHERE cod_inicio = '008';
