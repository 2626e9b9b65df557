-- aplicar antes de: 8100_ordenes_canceladas.sql

-- The fill. The rules are those of db/schema/8100_ordenes_canceladas.sql;
-- the rows written are the same as with db/schema/8160. Two changes:
-- - Each cancellation of the kind is put together first (its first voucher
--   date, last payment-history row, supplier name), the date ranges are
--   applied to the cancellations, and only then are their orders joined:
--   one hash join of the year's orders with the year's cancellations.
--   Before, a ticked date range made the planner guess a few dozen
--   cancellations where there were tens of thousands and nest loops over
--   them (March's registrations with a paid range: over nine minutes on
--   the large municipality). The joins here are year-wide by nature, so
--   the routine plans them without nested loops, with the memory to hash
--   the year once, and without JIT compilation (it paid for none of it).
-- - The user's earlier rows are deleted by the integer user code, so the
--   condition can use the table's index.
CREATE OR REPLACE PROCEDURE qmb_generar_ordenes_canceladas(p_tipo text, p_usuario numeric, p_ejercicio numeric,
                                                p_reg_desde text, p_reg_hasta text,
                                                p_pag_desde text, p_pag_hasta text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
  SET work_mem = '64MB'
  SET enable_nestloop = off
  SET jit = off
AS $$
DECLARE
  v_tabla text := CASE p_tipo WHEN 'P' THEN 'orden_pago' ELSE 'orden_pagoea' END;
BEGIN
  -- The user's own work rows, written with the owner's rights: program
  -- users only read work tables, so a user who may not write holds no
  -- lock on them that a writer's statement waits for.
  PERFORM qb_exigir_sesion_habilitada();
  PERFORM qb_exigir_usuario_de_la_sesion(p_usuario, 'los listados');
  DELETE FROM tmp_qmb_listado_op_canceladas WHERE cod_usuario = p_usuario::integer;
  EXECUTE format($q$
    INSERT INTO tmp_qmb_listado_op_canceladas (cod_usuario, ejercicio, nro_op, nro_cance, cod_prov, jurisdiccion,
                fecha_de_registro, fecha_de_pagado, importe_total, importe_liquido, pagado, estado_cance, tipo_op,
                razon_social)
    WITH cancelaciones AS (
      SELECT e.nro_cance, e.cod_prov, e.estado, r.fecha, p.estado AS pagado, p.fecha_de_pagado,
             left(pr.razon_social, 40) AS razon_social
        FROM egresos e
        LEFT JOIN (SELECT c.nro_cance, min(c.fecha_de_registro) AS fecha FROM comprobantes c
                    WHERE c.ejercicio = $1 GROUP BY c.nro_cance) r ON r.nro_cance = e.nro_cance
        LEFT JOIN (SELECT DISTINCT ON (ep.nro_cance) ep.nro_cance, ep.estado,
                          CASE WHEN ep.estado = 'P' THEN ep.fecha END AS fecha_de_pagado
                     FROM egresos_pagado ep WHERE ep.ejercicio = $1
                    ORDER BY ep.nro_cance, ep.nro_orden DESC) p ON p.nro_cance = e.nro_cance
        LEFT JOIN proveedores pr ON pr.cod_prov = e.cod_prov
       WHERE e.ejercicio = $1 AND e.tipo_cance = $3
         AND ($4::date IS NULL OR r.fecha >= $4::date) AND ($5::date IS NULL OR r.fecha < $5::date + 1)
         AND ($6::date IS NULL OR p.fecha_de_pagado >= $6::date)
         AND ($7::date IS NULL OR p.fecha_de_pagado < $7::date + 1)),
    ordenes AS (
      SELECT o.nro_op, o.nro_cance, o.jurisdiccion, o.importe_total, o.importe_liquido
        FROM %1$I o WHERE o.ejercicio = $1 AND o.nro_cance IS NOT NULL
      UNION ALL
      SELECT o.nro_op, a.nro_cance, o.jurisdiccion, o.importe_total, o.importe_liquido
        FROM egresos_anulaciones a JOIN %1$I o ON o.ejercicio = a.ejercicio AND o.nro_op = a.nro_op
       WHERE a.ejercicio = $1)
    SELECT $2, $1, o.nro_op, c.nro_cance, c.cod_prov, o.jurisdiccion, c.fecha, c.fecha_de_pagado,
           o.importe_total, o.importe_liquido, coalesce(c.pagado, 'X'), c.estado, 'P', c.razon_social
      FROM ordenes o JOIN cancelaciones c ON c.nro_cance = o.nro_cance
  $q$, v_tabla)
  USING p_ejercicio, p_usuario, CASE p_tipo WHEN 'P' THEN 'P' ELSE 'A' END,
        qmb_fecha_listado(p_reg_desde), qmb_fecha_listado(p_reg_hasta),
        qmb_fecha_listado(p_pag_desde), qmb_fecha_listado(p_pag_hasta);
END;
$$;
