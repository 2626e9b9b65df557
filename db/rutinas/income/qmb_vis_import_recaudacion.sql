-- aplicar tras: 2610_vistas_ingresos_y_depositos.sql

-- Collection catalogues to import (imp "No" while not imported).
CREATE OR REPLACE VIEW qmb_vis_import_recaudacion AS
SELECT c.nro_cat, c.descripcion, c.fecha_recaudacion, c.jurisdiccion, c.boca_recauda,
       b.descripcion AS descr_boca_recauda, c.fecha_proceso, c.usuario, c.importado,
       CASE WHEN c.importado = 'S' THEN 'Si' ELSE 'No' END AS imp,
       coalesce(c.ejercicio, extract(year FROM c.fecha_recaudacion)::numeric(4)) AS ejercicio,
       c.docu_tipo, c.docu_nro
  FROM qmb_ingresos_catalogo c
  LEFT JOIN boca_recaudadora b ON b.codigo = c.boca_recauda;
