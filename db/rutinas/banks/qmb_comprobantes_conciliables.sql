-- aplicar antes de: 6200_conciliacion_manual.sql

-- The vouchers of ledger accounts p_cuentas from p_desde to before p_hasta,
-- whatever their mark, as the reconciliation lists them (the sources and
-- rules are those of qmb_comprobantes_concilmanu_v2 below): dates, origin,
-- inflow or outflow, the mark, date and statement (of the annulment for
-- the negative row of an annulled retention cheque), the key of the row in
-- its own table, and the voucher's state. Written without its own
-- search_path (names qualified) so that the planner inlines it into the
-- caller's statement with the caller's values.
CREATE OR REPLACE FUNCTION qmb_comprobantes_conciliables(p_cuentas varchar[], p_desde timestamp, p_hasta timestamp,
                                              p_registro boolean, p_emitidos text, p_pagado text,
                                              p_pag_desde timestamp, p_pag_hasta timestamp)
  RETURNS TABLE (fecha_r timestamp, fecha_d timestamp, origen_tipo varchar, origen_nro numeric, ingreso numeric,
                 egreso numeric, conciliado varchar, nro_resumen numeric, docu_tipo varchar, docu_nro numeric,
                 ejercicio numeric, cuenta varchar, estado text, fecha_concilia timestamp)
  LANGUAGE sql STABLE
AS $$
  SELECT c.fecha_de_registro AS fecha_r, c.fecha AS fecha_d, c.origen_tipo, c.origen_nro,
         NULL::numeric AS ingreso, c.importe AS egreso, c.conciliado, c.nro_resumen, c.docu_tipo,
         c.docu_nro, c.ejercicio, c.cuenta, c.estado::text AS estado, c.fecha_concilia
    FROM owner_nalvo.comprobantes c
    LEFT JOIN owner_nalvo.tipo_de_origenes t ON t.codigo = c.origen_tipo
   WHERE c.cuenta = ANY (p_cuentas) AND c.docu_tipo = 'REPA' AND c.estado IN (1, 2)
     AND ((p_registro AND c.fecha_de_registro >= p_desde AND c.fecha_de_registro < p_hasta)
          OR (NOT p_registro AND c.fecha >= p_desde AND c.fecha < p_hasta))
     AND (coalesce(t.cheque, 'N') <> 'S' OR c.fecha_de_retiro IS NOT NULL OR p_emitidos = 'S')
     AND (p_pagado IS DISTINCT FROM 'S' OR coalesce(t.cheque, 'N') <> 'S'
          OR (c.fecha_de_retiro >= p_pag_desde AND c.fecha_de_retiro < p_pag_hasta))
  UNION ALL
  SELECT min(v.fecha_de_registro), min(v.fecha), v.origen_tipo, v.origen_nro, NULL, sum(r.importe),
         min(v.conciliado), min(v.nro_resumen), v.docu_tipo, v.docu_nro, v.ejercicio, v.cuenta, min(v.estado),
         min(v.fecha_concilia)
    FROM owner_nalvo.comprobantes_reim v
    JOIN owner_nalvo.reim_composicion r ON r.ejercicio = v.ejercicio AND r.docu_tipo = v.docu_tipo AND r.docu_nro = v.docu_nro
                           AND r.cod_ret = v.cod_ret AND r.cuenta = v.cuenta AND r.orden = v.orden
   WHERE v.cuenta = ANY (p_cuentas) AND v.docu_tipo = 'REIM'
     AND ((p_registro AND v.fecha_de_registro >= p_desde AND v.fecha_de_registro < p_hasta)
          OR (NOT p_registro AND v.fecha >= p_desde AND v.fecha < p_hasta))
   GROUP BY v.ejercicio, v.docu_tipo, v.docu_nro, v.cuenta, v.origen_tipo, v.origen_nro
  UNION ALL
  SELECT min(v.fecha_anul), min(v.fecha_anul), v.origen_tipo, v.origen_nro, NULL, -sum(r.importe),
         min(v.conciliacion_anul), min(v.nro_resumen_anul), v.docu_tipo, v.docu_nro, v.ejercicio, v.cuenta,
         min(v.estado), min(v.fecha_conc_anul)
    FROM owner_nalvo.comprobantes_reim v
    JOIN owner_nalvo.reim_composicion r ON r.ejercicio = v.ejercicio AND r.docu_tipo = v.docu_tipo AND r.docu_nro = v.docu_nro
                           AND r.cod_ret = v.cod_ret AND r.cuenta = v.cuenta AND r.orden = v.orden
   WHERE v.cuenta = ANY (p_cuentas) AND v.docu_tipo = 'REIM' AND v.estado = 'D'
     AND v.fecha_anul >= p_desde AND v.fecha_anul < p_hasta
   GROUP BY v.ejercicio, v.docu_tipo, v.docu_nro, v.cuenta, v.origen_tipo, v.origen_nro
  UNION ALL
  SELECT t.fecha_de_registro, t.fecha, t.origen_tipo, t.origen_nro, NULL, t.importe, t.conciliado,
         t.nro_resumen, t.docu_tipo, t.docu_nro, t.ejercicio, t.cuenta, t.estado, t.fecha_concilia
    FROM owner_nalvo.comprobantes_tran t
   WHERE t.cuenta = ANY (p_cuentas) AND t.estado <> 'D'
     AND ((p_registro AND t.fecha_de_registro >= p_desde AND t.fecha_de_registro < p_hasta)
          OR (NOT p_registro AND t.fecha >= p_desde AND t.fecha < p_hasta))
  UNION ALL
  SELECT o.fecha, o.fecha_doc, o.origen_tipo, o.origen_nro,
         (SELECT coalesce(sum(it.importe), 0) FROM owner_nalvo.qmb_vis_items_deposito it
           WHERE it.ejercicio = o.ejercicio AND it.origen_tipo = o.origen_tipo AND it.origen_nro = o.origen_nro),
         NULL, o.conciliado, o.nro_resumen, 'DEP', NULL, o.ejercicio, o.cuenta, o.estado_origen,
         o.fecha_concilia
    FROM owner_nalvo.origenes_de_ingreso o
   WHERE o.cuenta = ANY (p_cuentas) AND o.estado_origen = 'C'
     AND ((p_registro AND o.fecha >= p_desde AND o.fecha < p_hasta)
          OR (NOT p_registro AND o.fecha_doc >= p_desde AND o.fecha_doc < p_hasta))
  UNION ALL
  SELECT a.fech_asien, a.fech_asien, left(coalesce(nullif(l.tipo_ref, ''), 'AS'), 6), l.asiento,
         nullif(l.importe_debe, 0), nullif(l.importe_haber, 0), l.conciliado, l.nro_resumen, 'AS',
         l.asiento_reng, l.ejercicio, l.cuenta, a.est_asien, l.fecha_concilia
    FROM owner_nalvo.asientos_reng l
    JOIN owner_nalvo.asientos a ON a.ejercicio = l.ejercicio AND a.asiento = l.asiento
   WHERE l.cuenta = ANY (p_cuentas::text[])
     AND a.fech_asien >= p_desde AND a.fech_asien < p_hasta
     AND coalesce(l.tipo_ref, '') NOT IN ('TRAN', 'ATRAN', 'DEP', 'REPA', 'REIM')
     AND NOT EXISTS (
           SELECT 1
             FROM (SELECT CASE WHEN l.nro_ref ~ '^[0-9]{1,9}$' THEN l.nro_ref::numeric END AS nro) r,
                  LATERAL (SELECT c.ejercicio FROM owner_nalvo.comprobantes c
                            WHERE c.ejercicio = l.ejercicio AND c.origen_nro = r.nro
                              AND c.origen_tipo IN (l.tipo_ref, substr(l.tipo_ref, 2))
                           UNION ALL
                           SELECT v.ejercicio FROM owner_nalvo.comprobantes_reim v
                            WHERE v.ejercicio = l.ejercicio AND v.origen_nro = r.nro
                              AND v.origen_tipo IN (l.tipo_ref, substr(l.tipo_ref, 2))
                           UNION ALL
                           SELECT t.ejercicio FROM owner_nalvo.comprobantes_tran t
                            WHERE t.ejercicio = l.ejercicio AND t.origen_nro = r.nro
                              AND t.origen_tipo IN (l.tipo_ref, substr(l.tipo_ref, 2))
                           UNION ALL
                           SELECT o.ejercicio FROM owner_nalvo.origenes_de_ingreso o
                            WHERE o.ejercicio = l.ejercicio AND o.origen_nro = r.nro
                              AND o.origen_tipo IN (l.tipo_ref, substr(l.tipo_ref, 2))) v)
$$;
