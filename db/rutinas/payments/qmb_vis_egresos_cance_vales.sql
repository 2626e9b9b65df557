-- aplicar tras: 3950_lista_de_cancelaciones.sql

-- Cancellations with their vouchers (one row per voucher, one with empty
-- voucher columns when there is none): every column of
-- qmb_vis_egresos_cance but the orders'. A list that neither shows nor
-- filters an order column reads this one and skips the orders' fan-out.
CREATE OR REPLACE VIEW qmb_vis_egresos_cance_vales AS
SELECT e.ejercicio,
       coalesce(c.docu_tipo, 'REPA') AS docu_tipo,
       coalesce(c.docu_nro, (SELECT max(r.docu_nro) FROM comprobantes r
                              WHERE r.ejercicio = e.ejercicio AND r.nro_cance = e.nro_cance
                                AND r.docu_tipo = 'REPA')) AS docu_nro,
       c.origen_tipo,
       c.origen_nro,
       e.nro_cance,
       e.cod_prov,
       p.razon_social,
       p.tipo_prov AS tipo_de_proveedor,
       coalesce(c.fecha_de_registro, (SELECT min(r.fecha_de_registro) FROM comprobantes r
                                       WHERE r.ejercicio = e.ejercicio AND r.nro_cance = e.nro_cance))
         AS fecha_de_registro,
       e.estado,
       coalesce((SELECT ep.estado FROM egresos_pagado ep
                  WHERE ep.ejercicio = e.ejercicio AND ep.nro_cance = e.nro_cance
                  ORDER BY ep.nro_orden DESC LIMIT 1), 'X') AS pagado,
       (SELECT coalesce(sum(r.importe), 0) FROM comprobantes r
         WHERE r.ejercicio = e.ejercicio AND r.nro_cance = e.nro_cance) AS importetotalcance,
       c.importe,
       CASE e.tipo_cance WHEN 'P' THEN 'OP' WHEN 'A' THEN 'EA' WHEN 'D' THEN 'OD'
                         WHEN 'R' THEN 'OR' WHEN 'E' THEN 'ORE' END AS tipo_cance
  FROM egresos e
  LEFT JOIN proveedores p ON p.cod_prov = e.cod_prov
  LEFT JOIN comprobantes c ON c.ejercicio = e.ejercicio AND c.nro_cance = e.nro_cance;
