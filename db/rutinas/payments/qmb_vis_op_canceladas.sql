-- aplicar tras: 2600_vistas_pagos.sql nivel 1

-- Cancelled payment orders (the cancelled-orders listing fills its work
-- table from here).
CREATE OR REPLACE VIEW qmb_vis_op_canceladas AS
SELECT s.ejercicio, s.nro_cance, s.fecha_de_registro, s.cod_prov, s.estado AS estado_cance, s.pagado,
       s.fecha_de_pagado
  FROM qmb_vis_estado_cancelacion s
 WHERE s.tipo_cance IN ('P', 'A');
