-- aplicar tras: 2610_vistas_ingresos_y_depositos.sql

-- The items of every deposit: clearing lines of income ('I'), retention
-- vouchers ('R', the amount of their line) and transfer vouchers ('T').
CREATE OR REPLACE VIEW qmb_vis_items_deposito AS
SELECT l.ejercicio, l.origen_tipo, l.origen_nro, 'I'::varchar AS operacion, i.docu_tipo, i.docu_nro,
       i.fecha_de_registro, l.importe, coalesce(cl.moneda, 1) AS moneda
  FROM qmb_clering_comp l
  JOIN ingresos i ON i.ejercicio = l.ejercicio AND i.nro_orden = l.docu_nro_ing
  LEFT JOIN clearing cl ON cl.codigo = l.clering
 WHERE l.origen_nro IS NOT NULL AND l.estado <> 'D'
UNION ALL
SELECT v.ejercicio, v.origen_tipo_dep, v.origen_nro_dep, 'R', v.docu_tipo, v.docu_nro,
       v.fecha_de_registro, r.importe, 1
  FROM comprobantes_reim v
  JOIN reim_composicion r ON r.ejercicio = v.ejercicio AND r.docu_tipo = v.docu_tipo AND r.docu_nro = v.docu_nro
                         AND r.cod_ret = v.cod_ret AND r.cuenta = v.cuenta AND r.orden = v.orden
 WHERE v.origen_nro_dep IS NOT NULL AND v.estado <> 'D'
UNION ALL
SELECT t.ejercicio, t.origen_tipo_dep, t.origen_nro_dep, 'T', t.docu_tipo, t.docu_nro,
       t.fecha_de_registro, t.importe, 1
  FROM comprobantes_tran t
 WHERE t.origen_nro_dep IS NOT NULL AND t.estado <> 'D';
