-- aplicar tras: 8620_reemplazos_en_la_misma_cuenta.sql

-- The bank book's movements (7880) with the annulled and replaced payment
-- vouchers' inflow; the annulment of a cancellation returns only the
-- vouchers it annulled itself. `anulacion` is 1 on the rows that give back
-- what an earlier row of the view took out (an annulment), so that within
-- a day the book lists them after what they annul. `sin_movimiento` marks
-- the two rows of a voucher replaced on its own account (the annulled
-- one's return and the replacement's outflow): the ledger books neither,
-- the money left once with the first voucher; the bank book shows them
-- without amounts, the reconciliation reads them as they are.
CREATE OR REPLACE VIEW qmb_vis_movimientos_banco AS
SELECT c.ejercicio, c.cuenta, c.fecha_de_registro AS fecha, coalesce(c.fecha, c.fecha_de_registro) AS fecha_doc,
       c.origen_tipo, c.origen_nro, 'REPA'::varchar(5) AS docu_tipo, c.docu_nro,
       ('Cancelación ' || c.nro_cance || coalesce(' - ' || p.razon_social, ''))::varchar(200) AS descripcion,
       0::numeric(15,2) AS ingreso, c.importe AS egreso, 'S'::varchar(1) AS confirmado,
       c.conciliado, c.fecha_concilia, c.nro_resumen, 5 AS orden_tipo, 0 AS anulacion,
       r.nro_orden IS NOT NULL AS sin_movimiento
  FROM comprobantes c
  JOIN egresos e ON e.ejercicio = c.ejercicio AND e.nro_cance = c.nro_cance
  LEFT JOIN proveedores p ON p.cod_prov = e.cod_prov
  LEFT JOIN (SELECT x.ejercicio, x.nro_orden_reemplazo AS nro_orden, a.cuenta, a.importe
               FROM comprobantes_anulados x
               JOIN comprobantes a ON a.ejercicio = x.ejercicio AND a.nro_orden = x.nro_orden
              WHERE x.nro_orden_reemplazo IS NOT NULL
              GROUP BY 1, 2, 3, 4) r
         ON r.ejercicio = c.ejercicio AND r.nro_orden = c.nro_orden AND r.cuenta = c.cuenta AND r.importe = c.importe
 WHERE c.fecha_de_registro IS NOT NULL AND c.cuenta IS NOT NULL
UNION ALL
SELECT c.ejercicio, c.cuenta, e.fecha_anula, e.fecha_anula, c.origen_tipo, c.origen_nro, 'REPA', c.docu_nro,
       'Anulación de la cancelación ' || e.nro_cance, c.importe, 0, 'S', NULL, NULL, NULL, 5, 1, false
  FROM comprobantes c
  JOIN egresos e ON e.ejercicio = c.ejercicio AND e.nro_cance = c.nro_cance
 WHERE e.estado = 'A' AND e.fecha_anula IS NOT NULL AND c.estado <> 3 AND c.fecha_de_registro IS NOT NULL
   AND c.cuenta IS NOT NULL
UNION ALL
SELECT c.ejercicio, c.cuenta, x.fecha_anul, x.fecha_anul, c.origen_tipo, c.origen_nro, 'REPA', c.docu_nro,
       'Anulación del comprobante ' || c.origen_tipo || ' ' || c.origen_nro || ' de la cancelación ' || c.nro_cance,
       c.importe, 0, 'S', NULL, NULL, NULL, 5, 1, coalesce(n.cuenta = c.cuenta AND n.importe = c.importe, false)
  FROM comprobantes_anulados x
  JOIN comprobantes c ON c.ejercicio = x.ejercicio AND c.nro_orden = x.nro_orden
  LEFT JOIN comprobantes n ON n.ejercicio = x.ejercicio AND n.nro_orden = x.nro_orden_reemplazo
 WHERE c.estado = 3 AND c.fecha_de_registro IS NOT NULL AND c.cuenta IS NOT NULL
UNION ALL
SELECT t.ejercicio, t.cuenta, t.fecha_de_registro, coalesce(t.fecha, t.fecha_de_registro), t.origen_tipo,
       t.origen_nro, t.docu_tipo, t.docu_nro, 'Transferencia ' || t.docu_nro || coalesce(' - ' || t.observaciones, ''),
       0, t.importe, 'S', t.conciliado, t.fecha_concilia, t.nro_resumen, 3, 0, false
  FROM comprobantes_tran t
UNION ALL
SELECT t.ejercicio, t.cuenta, t.fecha_anul, t.fecha_anul, t.origen_tipo, t.origen_nro, t.docu_tipo, t.docu_nro,
       'Anulación de la transferencia ' || t.docu_nro, t.importe, 0, 'S', NULL, NULL, NULL, 3, 1, false
  FROM comprobantes_tran t
 WHERE t.estado = 'D' AND t.fecha_anul IS NOT NULL
UNION ALL
SELECT v.ejercicio, v.cuenta, v.fecha_de_registro, coalesce(v.fecha, v.fecha_de_registro), v.origen_tipo,
       v.origen_nro, v.docu_tipo, v.docu_nro, 'Pago de retenciones ' || v.docu_tipo || ' ' || v.docu_nro,
       0, r.importe, 'S', v.conciliado, v.fecha_concilia, v.nro_resumen, 4, 0, false
  FROM comprobantes_reim v
  JOIN reim_composicion r ON r.ejercicio = v.ejercicio AND r.docu_tipo = v.docu_tipo AND r.docu_nro = v.docu_nro
                         AND r.cod_ret = v.cod_ret AND r.cuenta = v.cuenta AND r.orden = v.orden
 WHERE v.fecha_de_registro IS NOT NULL
UNION ALL
SELECT v.ejercicio, v.cuenta, v.fecha_anul, v.fecha_anul, v.origen_tipo, v.origen_nro, v.docu_tipo, v.docu_nro,
       'Anulación del pago de retenciones ' || v.docu_tipo || ' ' || v.docu_nro, r.importe, 0, 'S',
       v.conciliacion_anul, v.fecha_conc_anul, v.nro_resumen, 4, 1, false
  FROM comprobantes_reim v
  JOIN reim_composicion r ON r.ejercicio = v.ejercicio AND r.docu_tipo = v.docu_tipo AND r.docu_nro = v.docu_nro
                         AND r.cod_ret = v.cod_ret AND r.cuenta = v.cuenta AND r.orden = v.orden
 WHERE v.estado = 'D' AND v.fecha_anul IS NOT NULL AND v.fecha_de_registro IS NOT NULL
UNION ALL
-- A deposit's amount is the sum of its items (qmb_vis_depositos' monto_dep),
-- summed for that deposit alone.
SELECT o.ejercicio, o.cuenta, o.fecha, coalesce(o.fecha_doc, o.fecha), o.origen_tipo, o.origen_nro, 'DEP',
       o.origen_nro, 'Depósito ' || o.origen_tipo || ' ' || o.origen_nro,
       coalesce((SELECT sum(it.importe) FROM qmb_vis_items_deposito it
                  WHERE it.ejercicio = o.ejercicio AND it.origen_tipo = o.origen_tipo AND it.origen_nro = o.origen_nro),
                0),
       0, CASE WHEN o.estado_origen = 'C' THEN 'S' ELSE 'N' END, o.conciliado, o.fecha_concilia, o.nro_resumen, 1, 0,
       false
  FROM origenes_de_ingreso o
 WHERE o.fecha IS NOT NULL AND o.cuenta IS NOT NULL
UNION ALL
SELECT r.ejercicio, r.cuenta::varchar(9), a.fech_asien, a.fech_asien, coalesce(r.tipo_ref, 'AS')::varchar(6),
       r.asiento::numeric(9), 'AS', r.asiento_reng,
       coalesce(substr(a.encabezado, 1, 200), 'Asiento ' || r.asiento), r.importe_debe, r.importe_haber,
       CASE WHEN a.est_asien = 'C' THEN 'S' ELSE 'N' END, r.conciliado, r.fecha_concilia, r.nro_resumen, 2, 0, false
  FROM asientos_reng r
  JOIN asientos a ON a.ejercicio = r.ejercicio AND a.asiento = r.asiento
 WHERE a.tipo_asien = 'M';
