-- The cancellations' pick lists over a year of tens of thousands of
-- cancellations. The views read each table once with joins the planner can
-- hash: a cancellation's own figures (first registration date, REPA number,
-- total, paid state) are sub-queries evaluated only when a query reads them,
-- and the orders' union is no longer a materialised CTE, so conditions on
-- year and cancellation reach each order table's index.

CREATE OR REPLACE VIEW qmb_vis_ordenes_cancelacion AS
WITH ordenes AS NOT MATERIALIZED (
  SELECT 'P'::varchar AS tipo_cance, ejercicio, nro_op AS numero, nro_cance, tipo_doc, nro_doc,
         importe_total, importe_liquido, fech_op AS fecha, jurisdiccion FROM orden_pago
  UNION ALL
  SELECT 'A', ejercicio, nro_op, nro_cance, tipo_doc, nro_doc, importe_total, importe_liquido, fech_op,
         jurisdiccion FROM orden_pagoea
  UNION ALL
  SELECT 'D', ejercicio, nro_devol, nro_cance, tipo_doc, nro_doc, importe_total, importe_total, fech_devol,
         jurisdiccion FROM orden_devol
  UNION ALL
  SELECT 'R', ejercicio, nro_regul, nro_cance, tipo_doc, nro_doc, importe_total, importe_total, fech_regul,
         jurisdiccion FROM regul_gastos
  UNION ALL
  SELECT 'E', ejercicio, nro_regul, nro_cance, tipo_doc, nro_doc, importe_total, importe_total, fech_regul,
         jurisdiccion FROM regul_gastos_ex
)
SELECT e.ejercicio, e.nro_cance, e.tipo_cance, o.numero, o.tipo_doc, o.nro_doc, o.importe_total,
       o.importe_liquido, o.jurisdiccion
  FROM egresos e
  JOIN ordenes o ON o.tipo_cance = e.tipo_cance AND o.ejercicio = e.ejercicio AND o.nro_cance = e.nro_cance
UNION ALL
SELECT e.ejercicio, e.nro_cance, e.tipo_cance, o.numero, o.tipo_doc, o.nro_doc, o.importe_total,
       o.importe_liquido, o.jurisdiccion
  FROM egresos e
  JOIN egresos_anulaciones a ON a.ejercicio = e.ejercicio AND a.nro_cance = e.nro_cance
  JOIN ordenes o ON o.tipo_cance = e.tipo_cance AND o.ejercicio = a.ejercicio AND o.numero = a.nro_op;

-- Cancellations with their vouchers (one row per voucher, one with empty
-- voucher columns when there is none): every column of
-- qmb_vis_egresos_cance but the orders'. A list that neither shows nor
-- filters an order column reads this one and skips the orders' fan-out.
CREATE VIEW qmb_vis_egresos_cance_vales AS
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

-- The same columns, in the same order, as before: one row per voucher and order.
CREATE OR REPLACE VIEW qmb_vis_egresos_cance AS
SELECT v.ejercicio,
       v.docu_tipo,
       v.docu_nro,
       v.origen_tipo,
       v.origen_nro,
       o.tipo_doc AS tipo_doc_resp,
       o.nro_doc  AS nro_doc_resp,
       CASE WHEN v.tipo_cance IN ('OP', 'EA') THEN o.numero END AS nro_op,
       CASE WHEN v.tipo_cance = 'OD' THEN o.numero END AS nro_devol,
       CASE WHEN v.tipo_cance IN ('OR', 'ORE') THEN o.numero END AS nro_regul,
       v.nro_cance,
       v.cod_prov,
       v.razon_social,
       v.tipo_de_proveedor,
       v.fecha_de_registro,
       v.estado,
       v.pagado,
       v.importetotalcance,
       v.importe,
       v.tipo_cance
  FROM qmb_vis_egresos_cance_vales v
  LEFT JOIN qmb_vis_ordenes_cancelacion o ON o.ejercicio = v.ejercicio AND o.nro_cance = v.nro_cance;

-- The lists filter on the kind through its CASE: without statistics on the
-- expression the planner guesses a handful of rows and nests loops over
-- tens of thousands.
CREATE STATISTICS egresos_tipo_lista ON (CASE tipo_cance WHEN 'P' THEN 'OP' WHEN 'A' THEN 'EA' WHEN 'D' THEN 'OD'
                                                          WHEN 'R' THEN 'OR' WHEN 'E' THEN 'ORE' END)
  FROM egresos;
ANALYZE egresos;
