-- aplicar tras: 2600_vistas_pagos.sql nivel 2

CREATE OR REPLACE VIEW qmb_vis_od_canceladas AS
SELECT ejercicio, nro_devol, nro_cance, cod_prov, jurisdiccion, fecha_de_registro, fecha_de_pagado,
       importe_total, estado_cance, razon_social
  FROM qmb_vis_ordenes_canceladas WHERE tipo_cance = 'D';
