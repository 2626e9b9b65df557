-- aplicar tras: 2610_vistas_ingresos_y_depositos.sql

-- Income documents. The selection list binds its grid by position: dates,
-- collection point, type, number, kind, state and jurisdiction first.
-- estado_dep: 'N' some clearing line not yet deposited, 'A' all deposited and
-- some deposit to confirm, 'C' all confirmed; NULL without clearing lines.
CREATE OR REPLACE VIEW qmb_vis_ingresos AS
SELECT i.fecha_de_registro,
       i.fecha_doc,
       i.boca_recauda,
       i.docu_tipo,
       i.docu_nro,
       i.tipo_de_ingreso,
       i.estado,
       i.jurisdiccion,
       (SELECT CASE WHEN bool_or(l.estado = 'N') THEN 'N'
                    WHEN bool_or(l.estado = 'A') THEN 'A'
                    WHEN bool_or(l.estado = 'C') THEN 'C' END
          FROM qmb_clering_comp l
         WHERE l.ejercicio = i.ejercicio AND l.docu_nro_ing = i.nro_orden AND l.estado <> 'D') AS estado_dep,
       i.dependencia,
       i.ejercicio,
       (SELECT coalesce(sum(r.importe), 0) FROM recursos_percibidos r
         WHERE r.ejercicio = i.ejercicio AND r.docu_tipo = i.docu_tipo AND r.docu_nro = i.docu_nro) AS importe_total,
       i.nro_orden,
       b.descripcion AS desc_boca_recauda,
       j.denominacion AS desc_juris,
       i.contribuyente,
       i.nro_cance
  FROM ingresos i
  LEFT JOIN boca_recaudadora b ON b.codigo = i.boca_recauda
  LEFT JOIN jurisdicciones j ON j.jurisdiccion = i.jurisdiccion;
