-- aplicar tras: 2600_vistas_pagos.sql

-- A cancellation's registration date (its first voucher's), paid state
-- ('P' registered, 'A' annulled, 'X' not registered: the last history row)
-- and the date of that registration.
CREATE OR REPLACE VIEW qmb_vis_estado_cancelacion AS
SELECT e.ejercicio, e.nro_cance, e.tipo_cance, e.estado, e.cod_prov,
       (SELECT min(c.fecha_de_registro) FROM comprobantes c
         WHERE c.ejercicio = e.ejercicio AND c.nro_cance = e.nro_cance) AS fecha_de_registro,
       (SELECT max(c.docu_nro) FROM comprobantes c
         WHERE c.ejercicio = e.ejercicio AND c.nro_cance = e.nro_cance AND c.docu_tipo = 'REPA') AS docu_nro,
       (SELECT coalesce(sum(c.importe), 0) FROM comprobantes c
         WHERE c.ejercicio = e.ejercicio AND c.nro_cance = e.nro_cance) AS importe_total_cance,
       coalesce(p.estado, 'X') AS pagado,
       CASE WHEN p.estado = 'P' THEN p.fecha END AS fecha_de_pagado
  FROM egresos e
  LEFT JOIN LATERAL (SELECT ep.estado, ep.fecha FROM egresos_pagado ep
                      WHERE ep.ejercicio = e.ejercicio AND ep.nro_cance = e.nro_cance
                      ORDER BY ep.nro_orden DESC LIMIT 1) p ON true;
