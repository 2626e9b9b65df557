-- aplicar tras: 4400_exportaciones_bancarias.sql

CREATE OR REPLACE VIEW qmb_vis_otb_pie AS
SELECT v.ejercicio, v.nro_otb, CASE WHEN substr(v.cbu, 1, 3) = '014' THEN 0 ELSE 1 END AS entidad,
       '009'::varchar(3) AS cod_pie, count(*) AS cantidad, sum(v.importe) AS importe
  FROM qmb_vis_otb3 v
 GROUP BY v.ejercicio, v.nro_otb, 3;
