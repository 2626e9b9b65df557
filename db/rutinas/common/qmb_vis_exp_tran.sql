-- aplicar tras: 2500_tablas_de_trabajo.sql

CREATE OR REPLACE VIEW qmb_vis_exp_tran WITH (security_invoker = true) AS
SELECT usuario, item, cod_inicio, ejercicio, nro_otb, fecha_emision FROM qmb_tmp_trans_cab;
