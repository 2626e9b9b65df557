-- aplicar tras: 2600_vistas_pagos.sql nivel 1

-- Cancelled devolution and regularisation orders: the same column names in
-- the three views (the regularisation number stands in nro_devol).
CREATE OR REPLACE VIEW qmb_vis_ordenes_canceladas AS
SELECT o.ejercicio, o.numero AS nro_devol, o.nro_cance, s.cod_prov, o.jurisdiccion, s.fecha_de_registro,
       s.fecha_de_pagado, o.importe_total, s.estado AS estado_cance, p.razon_social, s.tipo_cance
  FROM qmb_vis_ordenes_cancelacion o
  JOIN qmb_vis_estado_cancelacion s ON s.ejercicio = o.ejercicio AND s.nro_cance = o.nro_cance
  LEFT JOIN proveedores p ON p.cod_prov = s.cod_prov;
