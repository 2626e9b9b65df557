-- aplicar tras: 4400_exportaciones_bancarias.sql nivel 1

CREATE OR REPLACE VIEW qmb_vis_otb_cabecera AS
SELECT l.ejercicio, l.nro_otb, l.codigo, l.cuenta, l.banco, l.sucursal, l.cuenta_ban, l.fecha_emision,
       l.fecha_ejecucion, l.cod_cabecera, l.cantidad, l.importe, h.cabecera, h.origen_tipo,
       qb_texto_bancario(h.rotulo) AS rotulo, h.nombre_archivo
  FROM qmb_vis_otb_lote l
  JOIN qmb_exp_cabecera_otb h ON h.cuenta = l.cuenta;
