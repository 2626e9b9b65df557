-- aplicar antes de: 3020_rutinas_registro_cancelacion.sql

-- The retentions a cancellation withholds: the deductions of the orders it
-- pays (payment orders and previous-year debts have deductions).
CREATE OR REPLACE FUNCTION qb_retenciones_de_ordenes(p_ejercicio numeric, p_nro_cance numeric, p_tipo text)
  RETURNS SETOF retenciones
  LANGUAGE sql STABLE
  SET search_path = owner_nalvo, pg_temp
AS $$
  SELECT d.ejercicio, p_nro_cance, d.nro_op, d.codigo_deduc, d.importe_reten, d.cuenta
    FROM orden_pago_deduc d
    JOIN orden_pago o ON o.ejercicio = d.ejercicio AND o.nro_op = d.nro_op
   WHERE p_tipo = 'P' AND o.ejercicio = p_ejercicio AND o.nro_cance = p_nro_cance AND d.importe_reten <> 0
  UNION ALL
  SELECT d.ejercicio, p_nro_cance, d.nro_op, d.codigo_deduc, d.importe_reten, d.cuenta
    FROM orden_pagoea_deduc d
    JOIN orden_pagoea o ON o.ejercicio = d.ejercicio AND o.nro_op = d.nro_op
   WHERE p_tipo = 'A' AND o.ejercicio = p_ejercicio AND o.nro_cance = p_nro_cance AND d.importe_reten <> 0
$$;
