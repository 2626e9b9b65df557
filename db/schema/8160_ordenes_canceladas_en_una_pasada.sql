-- The cancelled payment orders (task 196) and previous-year debts (task
-- 118) filled in one pass: the routine looked up each order's registration
-- date and paid state with two sub-queries per order (750,000 orders of a
-- large year: tens of seconds); here each cancellation's first voucher
-- date and last payment-history row are read once for the year, grouped,
-- and joined to its orders. The rows written are the same as before (the
-- rules are those of db/schema/8100_ordenes_canceladas.sql); the two
-- entry routines, which call this one, stay as they are.

CREATE OR REPLACE PROCEDURE qmb_generar_ordenes_canceladas(p_tipo text, p_usuario numeric, p_ejercicio numeric,
                                                p_reg_desde text, p_reg_hasta text,
                                                p_pag_desde text, p_pag_hasta text)
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_tabla text := CASE p_tipo WHEN 'P' THEN 'orden_pago' ELSE 'orden_pagoea' END;
BEGIN
  DELETE FROM tmp_qmb_listado_op_canceladas WHERE cod_usuario = p_usuario;
  EXECUTE format($q$
    INSERT INTO tmp_qmb_listado_op_canceladas (cod_usuario, ejercicio, nro_op, nro_cance, cod_prov, jurisdiccion,
                fecha_de_registro, fecha_de_pagado, importe_total, importe_liquido, pagado, estado_cance, tipo_op,
                razon_social)
    WITH ordenes AS (
      SELECT o.ejercicio, o.nro_op, o.nro_cance, o.jurisdiccion, o.importe_total, o.importe_liquido
        FROM %1$I o WHERE o.ejercicio = $1 AND o.nro_cance IS NOT NULL
      UNION ALL
      SELECT o.ejercicio, o.nro_op, a.nro_cance, o.jurisdiccion, o.importe_total, o.importe_liquido
        FROM egresos_anulaciones a JOIN %1$I o ON o.ejercicio = a.ejercicio AND o.nro_op = a.nro_op
       WHERE a.ejercicio = $1),
    registro AS (
      SELECT c.nro_cance, min(c.fecha_de_registro) AS fecha FROM comprobantes c
       WHERE c.ejercicio = $1 GROUP BY c.nro_cance),
    pagado AS (
      SELECT DISTINCT ON (ep.nro_cance) ep.nro_cance, ep.estado,
             CASE WHEN ep.estado = 'P' THEN ep.fecha END AS fecha_de_pagado
        FROM egresos_pagado ep WHERE ep.ejercicio = $1
       ORDER BY ep.nro_cance, ep.nro_orden DESC)
    SELECT $2, o.ejercicio, o.nro_op, e.nro_cance, e.cod_prov, o.jurisdiccion, r.fecha, p.fecha_de_pagado,
           o.importe_total, o.importe_liquido, coalesce(p.estado, 'X'), e.estado, 'P', left(pr.razon_social, 40)
      FROM ordenes o
      JOIN egresos e ON e.ejercicio = o.ejercicio AND e.nro_cance = o.nro_cance AND e.tipo_cance = $3
      LEFT JOIN proveedores pr ON pr.cod_prov = e.cod_prov
      LEFT JOIN registro r ON r.nro_cance = e.nro_cance
      LEFT JOIN pagado p ON p.nro_cance = e.nro_cance
     WHERE ($4::date IS NULL OR r.fecha >= $4::date) AND ($5::date IS NULL OR r.fecha < $5::date + 1)
       AND ($6::date IS NULL OR p.fecha_de_pagado >= $6::date) AND ($7::date IS NULL OR p.fecha_de_pagado < $7::date + 1)
  $q$, v_tabla)
  USING p_ejercicio, p_usuario, CASE p_tipo WHEN 'P' THEN 'P' ELSE 'A' END,
        qmb_fecha_listado(p_reg_desde), qmb_fecha_listado(p_reg_hasta),
        qmb_fecha_listado(p_pag_desde), qmb_fecha_listado(p_pag_hasta);
END;
$$;
