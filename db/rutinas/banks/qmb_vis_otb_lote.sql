-- aplicar tras: 4400_exportaciones_bancarias.sql

CREATE OR REPLACE VIEW qmb_vis_otb_lote AS
SELECT f.ejercicio, f.nro_otb, f.codigo, f.cuenta, f.banco, f.sucursal, f.cuenta_ban, f.fecha_emision,
       f.fecha_ejecucion, '001'::varchar(3) AS cod_cabecera, '009'::varchar(3) AS cod_pie, t.cantidad, t.importe
  FROM formulario_otb f
  CROSS JOIN LATERAL (SELECT count(*) AS cantidad, coalesce(sum(c.importe), 0) AS importe
                        FROM comprobantes c WHERE c.ejercicio = f.ejercicio AND c.nro_otb = f.nro_otb) t;
