-- aplicar tras: 4400_exportaciones_bancarias.sql

-- Interbank and grants files: the user's transfers, and their summary for
-- the header and the trailer.
CREATE OR REPLACE VIEW qmb_vis_exp_inter WITH (security_invoker = true) AS
SELECT usuario, item, '004'::varchar(3) AS cod_inicio, ejercicio, nro_otb, fecha_ejecucion, cuenta_ban, cbu,
       replace(cuit, '-', '') AS cuit, qb_texto_bancario(apynom) AS apynom, importe, nro_cance
  FROM qmb_tmp_expor_transferencias WHERE tipo = 'IN';
