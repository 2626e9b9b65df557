-- aplicar tras: 4400_exportaciones_bancarias.sql

CREATE OR REPLACE VIEW qmb_vis_exp_becas_resumen WITH (security_invoker = true) AS
SELECT usuario, '001'::varchar(3) AS cod_cabecera, '009'::varchar(3) AS cod_pie, min(cuenta_ban) AS cuenta_ban,
       min(fecha_ejecucion) AS fecha_ejecucion, count(*) AS cantidad, sum(importe) AS importe
  FROM qmb_tmp_expor_transferencias WHERE tipo = 'BEC' GROUP BY usuario;
