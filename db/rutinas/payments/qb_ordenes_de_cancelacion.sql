-- aplicar antes de: 3020_rutinas_registro_cancelacion.sql

-- The orders a cancellation pays, with the liquid amount of each (the
-- orders without deductions pay their total).
CREATE OR REPLACE FUNCTION qb_ordenes_de_cancelacion(p_ejercicio numeric, p_nro_cance numeric, p_tipo text)
  RETURNS TABLE (numero numeric, importe_liquido numeric)
  LANGUAGE sql STABLE
  SET search_path = owner_nalvo, pg_temp
AS $$
  SELECT nro_op, importe_liquido FROM orden_pago
   WHERE p_tipo = 'P' AND ejercicio = p_ejercicio AND nro_cance = p_nro_cance
  UNION ALL
  SELECT nro_op, importe_liquido FROM orden_pagoea
   WHERE p_tipo = 'A' AND ejercicio = p_ejercicio AND nro_cance = p_nro_cance
  UNION ALL
  SELECT nro_devol, importe_total FROM orden_devol
   WHERE p_tipo = 'D' AND ejercicio = p_ejercicio AND nro_cance = p_nro_cance
  UNION ALL
  SELECT nro_regul, importe_total FROM regul_gastos
   WHERE p_tipo = 'R' AND ejercicio = p_ejercicio AND nro_cance = p_nro_cance
  UNION ALL
  SELECT nro_regul, importe_total FROM regul_gastos_ex
   WHERE p_tipo = 'E' AND ejercicio = p_ejercicio AND nro_cance = p_nro_cance
$$;
