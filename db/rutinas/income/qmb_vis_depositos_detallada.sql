-- aplicar tras: 2610_vistas_ingresos_y_depositos.sql nivel 1

-- One row per item of a deposit, for the deposits listing.
CREATE OR REPLACE VIEW qmb_vis_depositos_detallada AS
SELECT o.ejercicio, o.fecha, it.fecha_de_registro, o.origen_tipo, o.origen_nro, o.estado_origen,
       it.moneda AS cod_moneda, it.importe AS monto_dep, it.docu_tipo, it.docu_nro, o.cuenta, it.operacion
  FROM origenes_de_ingreso o
  JOIN qmb_vis_items_deposito it
    ON it.ejercicio = o.ejercicio AND it.origen_tipo = o.origen_tipo AND it.origen_nro = o.origen_nro;
