-- aplicar antes de: 3010_rutinas_confirmacion.sql

-- The liquid total of the orders taken into the cancellation being
-- entered (payment, previous-year, devolution or regularisation orders):
-- the user's work rows under its provisional number.
CREATE OR REPLACE FUNCTION qb_liquido_de_la_entrada(p_ejercicio numeric, p_nro_cance numeric, p_tipo_cance text)
  RETURNS numeric
  LANGUAGE sql STABLE
  SET search_path = owner_nalvo, pg_temp
AS $$
  SELECT coalesce(sum(o.importe_liquido), 0)
    FROM (SELECT nro_op, importe_liquido FROM orden_pago
           WHERE p_tipo_cance = 'P' AND ejercicio = p_ejercicio
          UNION ALL
          SELECT nro_op, importe_liquido FROM orden_pagoea
           WHERE p_tipo_cance = 'A' AND ejercicio = p_ejercicio
          UNION ALL
          SELECT nro_devol, importe_total FROM orden_devol
           WHERE p_tipo_cance = 'D' AND ejercicio = p_ejercicio
          UNION ALL
          SELECT nro_regul, importe_total FROM regul_gastos
           WHERE p_tipo_cance = 'R' AND ejercicio = p_ejercicio
          UNION ALL
          SELECT nro_regul, importe_total FROM regul_gastos_ex
           WHERE p_tipo_cance = 'E' AND ejercicio = p_ejercicio) o
   WHERE o.nro_op IN (SELECT t.nro_op FROM tmp_cancelaciones t
                       WHERE t.ejercicio = p_ejercicio AND t.nro_cance = p_nro_cance)
$$;
