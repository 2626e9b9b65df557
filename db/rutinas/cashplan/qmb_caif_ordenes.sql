-- aplicar tras: 7600_programacion_de_caja.sql

CREATE OR REPLACE VIEW qmb_caif_ordenes AS
SELECT o.ejercicio, o.nro_op, o.codigo_ga_ca_ec, o.fech_op, o.importe_total, p.fecha_pago
  FROM orden_pago o
  LEFT JOIN (SELECT e.ejercicio, e.nro_cance, min(c.fecha_de_registro) AS fecha_pago
               FROM egresos e
               JOIN comprobantes c ON c.ejercicio = e.ejercicio AND c.nro_cance = e.nro_cance
              WHERE e.estado = 'N'
              GROUP BY e.ejercicio, e.nro_cance) p ON p.ejercicio = o.ejercicio AND p.nro_cance = o.nro_cance
 WHERE o.estado_op <> 'A' AND o.confirmado = 'S';
