-- aplicar tras: 2610_vistas_ingresos_y_depositos.sql

-- The retention and transfer vouchers that deposits take, for the deposit
-- report.
CREATE OR REPLACE VIEW qmb_vis_depositos_reim_tran AS
SELECT v.ejercicio, v.origen_tipo_dep, v.origen_nro_dep, v.docu_tipo, v.docu_nro, v.origen_tipo,
       v.origen_nro, v.cuenta, r.importe, v.fecha, v.estado, o.fecha AS fecha_deposito, o.cuenta AS cuenta_deposito,
       o.estado_origen
  FROM comprobantes_reim v
  JOIN reim_composicion r ON r.ejercicio = v.ejercicio AND r.docu_tipo = v.docu_tipo AND r.docu_nro = v.docu_nro
                         AND r.cod_ret = v.cod_ret AND r.cuenta = v.cuenta AND r.orden = v.orden
  JOIN origenes_de_ingreso o ON o.ejercicio = v.ejercicio AND o.origen_tipo = v.origen_tipo_dep
                            AND o.origen_nro = v.origen_nro_dep
UNION ALL
SELECT t.ejercicio, t.origen_tipo_dep, t.origen_nro_dep, t.docu_tipo, t.docu_nro, t.origen_tipo,
       t.origen_nro, t.cuenta, t.importe, t.fecha, t.estado, o.fecha, o.cuenta, o.estado_origen
  FROM comprobantes_tran t
  JOIN origenes_de_ingreso o ON o.ejercicio = t.ejercicio AND o.origen_tipo = t.origen_tipo_dep
                            AND o.origen_nro = t.origen_nro_dep;
