-- The cancelled payment orders listing (task 196) and the cancelled debts of
-- previous years (task 118) read the user's rows of
-- tmp_qmb_listado_op_canceladas, which these two routines fill.
--
-- QMB_GENERAR_OP_CANCELADAS(user, year, registered from, registered to,
-- paid from, paid to) replaces the user's rows with one row per payment
-- order of the year that a cancellation paid (or paid before it was
-- annulled): the order's number, jurisdiction, total and net amounts; the
-- cancellation's number, supplier (with its business name), state ('N'
-- normal, 'A' annulled), registration date (its first voucher's) and paid
-- state ('P' registered, 'A' annulled, 'X' not registered, from the last
-- row of its payment history) with the date of that registration. The
-- dates come as 'DD/MM/YYYY' text, '' for an open end: a registration
-- range keeps the cancellations registered on those days, a paid range
-- those whose payment was registered on those days. tipo_op is 'P'
-- (budget orders: the orders carry no off-budget kind).
-- QMB_GENERAR_EA_CANCELADAS does the same over the debts of previous years
-- (orden_pagoea, cancellations of kind 'A').
--
-- Both run as the caller, so the work table's row policy keeps each user
-- to the rows of his own code; the user code must be the caller's.

CREATE FUNCTION qmb_fecha_listado(p_texto text) RETURNS date
  LANGUAGE sql IMMUTABLE
AS $$
  SELECT CASE WHEN nullif(trim(p_texto), '') IS NULL THEN NULL ELSE to_date(trim(p_texto), 'DD/MM/YYYY') END;
$$;

CREATE PROCEDURE qmb_generar_ordenes_canceladas(p_tipo text, p_usuario numeric, p_ejercicio numeric,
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
       WHERE a.ejercicio = $1)
    SELECT $2, o.ejercicio, o.nro_op, e.nro_cance, e.cod_prov, o.jurisdiccion, r.fecha, p.fecha_de_pagado,
           o.importe_total, o.importe_liquido, coalesce(p.estado, 'X'), e.estado, 'P', left(pr.razon_social, 40)
      FROM ordenes o
      JOIN egresos e ON e.ejercicio = o.ejercicio AND e.nro_cance = o.nro_cance AND e.tipo_cance = $3
      LEFT JOIN proveedores pr ON pr.cod_prov = e.cod_prov
      LEFT JOIN LATERAL (SELECT min(c.fecha_de_registro) AS fecha FROM comprobantes c
                          WHERE c.ejercicio = e.ejercicio AND c.nro_cance = e.nro_cance) r ON true
      LEFT JOIN LATERAL (SELECT ep.estado, CASE WHEN ep.estado = 'P' THEN ep.fecha END AS fecha_de_pagado
                           FROM egresos_pagado ep
                          WHERE ep.ejercicio = e.ejercicio AND ep.nro_cance = e.nro_cance
                          ORDER BY ep.nro_orden DESC LIMIT 1) p ON true
     WHERE ($4::date IS NULL OR r.fecha >= $4::date) AND ($5::date IS NULL OR r.fecha < $5::date + 1)
       AND ($6::date IS NULL OR p.fecha_de_pagado >= $6::date) AND ($7::date IS NULL OR p.fecha_de_pagado < $7::date + 1)
  $q$, v_tabla)
  USING p_ejercicio, p_usuario, CASE p_tipo WHEN 'P' THEN 'P' ELSE 'A' END,
        qmb_fecha_listado(p_reg_desde), qmb_fecha_listado(p_reg_hasta),
        qmb_fecha_listado(p_pag_desde), qmb_fecha_listado(p_pag_hasta);
END;
$$;

CREATE PROCEDURE QMB_GENERAR_OP_CANCELADAS(p_usuario numeric, p_ejercicio numeric, p_reg_desde text,
                                           p_reg_hasta text, p_pag_desde text, p_pag_hasta text)
  LANGUAGE sql
AS $$
  CALL owner_nalvo.qmb_generar_ordenes_canceladas('P', p_usuario, p_ejercicio, p_reg_desde, p_reg_hasta,
                                                  p_pag_desde, p_pag_hasta);
$$;

CREATE PROCEDURE QMB_GENERAR_EA_CANCELADAS(p_usuario numeric, p_ejercicio numeric, p_reg_desde text,
                                           p_reg_hasta text, p_pag_desde text, p_pag_hasta text)
  LANGUAGE sql
AS $$
  CALL owner_nalvo.qmb_generar_ordenes_canceladas('EA', p_usuario, p_ejercicio, p_reg_desde, p_reg_hasta,
                                                  p_pag_desde, p_pag_hasta);
$$;

REVOKE EXECUTE ON FUNCTION qmb_fecha_listado(text) FROM PUBLIC;
REVOKE EXECUTE ON PROCEDURE qmb_generar_ordenes_canceladas(text, numeric, numeric, text, text, text, text) FROM PUBLIC;
REVOKE EXECUTE ON PROCEDURE QMB_GENERAR_OP_CANCELADAS(numeric, numeric, text, text, text, text) FROM PUBLIC;
REVOKE EXECUTE ON PROCEDURE QMB_GENERAR_EA_CANCELADAS(numeric, numeric, text, text, text, text) FROM PUBLIC;

-- The devolution and regularisation listings order by their own order
-- number: their views have no nro_op.
UPDATE inf_consultas_items SET nom_campo_fisico = 'nro_devol'
 WHERE sistema = 'Quimbalda' AND nom_campo_fisico = 'nro_op'
   AND tarea IN ('CONSULTA_OD_CANCELADAS', 'CONSULTA_OR_CANCELADAS', 'CONSULTA_OR_EX_CANCELADAS');
