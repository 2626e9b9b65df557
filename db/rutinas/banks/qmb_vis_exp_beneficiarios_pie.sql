-- aplicar tras: 5501_exportacion_en_una_lectura.sql nivel 1

CREATE OR REPLACE VIEW qmb_vis_exp_beneficiarios_pie WITH (security_invoker = true) AS
SELECT h.usuario, '009'::varchar(3) AS cod_inicio, n.cantidad
  FROM qmb_tmp_beneficiarios_cab h
 CROSS JOIN (SELECT count(*) AS cantidad FROM qmb_vis_exp_beneficiarios_cuentas) n
 WHERE h.cod_inicio = '001';
