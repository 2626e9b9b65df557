-- aplicar tras: 8175_listado_de_cancelaciones.sql

-- The cancellations listings of tasks 190, 115 and 116 over a large year.
--
-- A listing that names no order column read qmb_vis_egresos_cance_vales,
-- whose cancellation figures are sub-queries: for each of the year's
-- million vouchers the last payment-history row of its cancellation and
-- the sum of all the cancellation's vouchers (every voucher read again
-- once per voucher of its cancellation). This view has the same columns
-- and the same rows, with those figures worked out in the one read of the
-- vouchers: aggregates over each cancellation's vouchers (first
-- registration date, last receipt number, total) and the last history row
-- of each cancellation joined by merge or hash. Grouping the vouchers in a
-- second read instead made the planner read them twice through the
-- cancellation index, and once more in each parallel worker.
-- The window is partitioned by the cancellation and by the columns that
-- go with it (supplier, name, state, kind): the same partitions, but a
-- condition on any of them still reaches egresos and the suppliers before
-- the vouchers are read. The pick lists keep reading
-- qmb_vis_egresos_cance_vales, whose sub-queries cost little for the few
-- rows they show.
CREATE OR REPLACE VIEW qmb_vis_egresos_cance_listado AS
SELECT e.ejercicio,
       coalesce(c.docu_tipo, 'REPA') AS docu_tipo,
       coalesce(c.docu_nro, max(c.docu_nro) FILTER (WHERE c.docu_tipo = 'REPA') OVER cance) AS docu_nro,
       c.origen_tipo,
       c.origen_nro,
       e.nro_cance,
       e.cod_prov,
       p.razon_social,
       p.tipo_prov AS tipo_de_proveedor,
       coalesce(c.fecha_de_registro, min(c.fecha_de_registro) OVER cance) AS fecha_de_registro,
       e.estado,
       coalesce(h.estado, 'X') AS pagado,
       coalesce(sum(c.importe) OVER cance, 0) AS importetotalcance,
       c.importe,
       CASE e.tipo_cance WHEN 'P' THEN 'OP' WHEN 'A' THEN 'EA' WHEN 'D' THEN 'OD'
                         WHEN 'R' THEN 'OR' WHEN 'E' THEN 'ORE' END AS tipo_cance
  FROM egresos e
  LEFT JOIN proveedores p ON p.cod_prov = e.cod_prov
  LEFT JOIN (SELECT DISTINCT ON (ep.ejercicio, ep.nro_cance) ep.ejercicio, ep.nro_cance, ep.estado
               FROM egresos_pagado ep ORDER BY ep.ejercicio, ep.nro_cance, ep.nro_orden DESC) h
    ON h.ejercicio = e.ejercicio AND h.nro_cance = e.nro_cance
  LEFT JOIN comprobantes c ON c.ejercicio = e.ejercicio AND c.nro_cance = e.nro_cance
WINDOW cance AS (PARTITION BY e.ejercicio, e.nro_cance, e.cod_prov, p.razon_social, e.estado,
                              CASE e.tipo_cance WHEN 'P' THEN 'OP' WHEN 'A' THEN 'EA' WHEN 'D' THEN 'OD'
                                                WHEN 'R' THEN 'OR' WHEN 'E' THEN 'ORE' END);
