-- aplicar tras: 2640_vistas_garantias_caja_y_consultas.sql

-- Daily cash report of expenses: payment, retention and transfer vouchers
-- registered on the day.
CREATE OR REPLACE VIEW vispartediariocajaegresos_cl AS
SELECT c.ejercicio, c.fecha_de_registro, c.origen_tipo, c.estado::varchar AS estado, 1 AS orden,
       c.nro_cance AS nro_orden, c.nro_orden AS nro_orden_comprob, c.docu_tipo, c.docu_nro, c.origen_nro,
       c.cuenta, c.importe
  FROM comprobantes c
UNION ALL
SELECT v.ejercicio, v.fecha_de_registro, v.origen_tipo, v.estado, 2, v.docu_nro, v.orden, v.docu_tipo,
       v.docu_nro, v.origen_nro, v.cuenta, r.importe
  FROM comprobantes_reim v
  JOIN reim_composicion r ON r.ejercicio = v.ejercicio AND r.docu_tipo = v.docu_tipo AND r.docu_nro = v.docu_nro
                         AND r.cod_ret = v.cod_ret AND r.cuenta = v.cuenta AND r.orden = v.orden
UNION ALL
SELECT t.ejercicio, t.fecha_de_registro, t.origen_tipo, t.estado, 3, t.docu_nro, t.docu_nro, t.docu_tipo,
       t.docu_nro, t.origen_nro, t.cuenta, t.importe
  FROM comprobantes_tran t;
