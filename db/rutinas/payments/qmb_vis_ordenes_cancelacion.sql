-- aplicar tras: 2600_vistas_pagos.sql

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
