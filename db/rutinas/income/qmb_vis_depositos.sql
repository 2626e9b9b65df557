-- aplicar tras: 2610_vistas_ingresos_y_depositos.sql nivel 1

-- Deposits with their amount and what they deposit.
CREATE OR REPLACE VIEW qmb_vis_depositos AS
SELECT o.ejercicio, o.origen_tipo, o.origen_nro, o.fecha, o.cuenta, o.estado_origen,
       coalesce(sum(it.importe), 0) AS monto_dep,
       coalesce(min(it.operacion), 'I') AS operacion,
       o.fecha_doc, o.banco, o.sucursal, o.cuenta_ban, o.clearing
  FROM origenes_de_ingreso o
  LEFT JOIN qmb_vis_items_deposito it
         ON it.ejercicio = o.ejercicio AND it.origen_tipo = o.origen_tipo AND it.origen_nro = o.origen_nro
 GROUP BY o.ejercicio, o.origen_tipo, o.origen_nro;
