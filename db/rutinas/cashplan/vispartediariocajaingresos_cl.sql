-- aplicar tras: 2640_vistas_garantias_caja_y_consultas.sql

-- Daily cash report of income: the clearing lines of the income documents
-- of the day, with the deposit that took each one (origen_tipo 'APERT' and
-- 'CIERR' are opening and closing movements; estado 'C' confirmed).
CREATE OR REPLACE VIEW vispartediariocajaingresos_cl AS
SELECT i.ejercicio, i.fecha_de_registro, o.origen_tipo, coalesce(o.estado_origen, l.estado) AS estado,
       CASE i.docu_tipo WHEN 'DIN' THEN 1 WHEN 'REDO' THEN 2 ELSE 3 END AS orden,
       i.nro_orden, i.docu_tipo, i.docu_nro, l.origen_nro, l.clering AS clearing, cl.descripcion AS desc_clearing,
       l.importe, i.boca_recauda, i.jurisdiccion, i.contribuyente
  FROM ingresos i
  JOIN qmb_clering_comp l ON l.ejercicio = i.ejercicio AND l.docu_nro_ing = i.nro_orden
  LEFT JOIN origenes_de_ingreso o ON o.ejercicio = l.ejercicio AND o.origen_tipo = l.origen_tipo
                                 AND o.origen_nro = l.origen_nro
  LEFT JOIN clearing cl ON cl.codigo = l.clering
 WHERE l.estado <> 'D' AND coalesce(i.estado, 'N') <> 'A';
