-- aplicar tras: 5501_exportacion_en_una_lectura.sql nivel 1

-- The count joined, not in the select list: a layout may read a column
-- more than once, and each reading would count again.
CREATE OR REPLACE VIEW qmb_vis_exp_beneficiarios_cab WITH (security_invoker = true) AS
SELECT h.usuario, h.cod_inicio, h.nombre_archivo, h.fecha_generacion, n.cantidad
  FROM qmb_tmp_beneficiarios_cab h
 CROSS JOIN (SELECT count(*) AS cantidad FROM qmb_vis_exp_beneficiarios_cuentas) n
 WHERE h.cod_inicio = '001';
