-- aplicar antes de: 3020_rutinas_registro_cancelacion.sql

-- The vouchers of a cancellation locked in key order, waiting (at most the
-- session's lock timeout) for a transfer-order run or a clerk that holds
-- one: the routines that register, annul or undo a cancellation's payment
-- take them before their guards read them.
CREATE OR REPLACE FUNCTION qb_bloquear_comprobantes_cancelacion(p_ejercicio numeric, p_nro_cance numeric) RETURNS void
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  PERFORM 1 FROM comprobantes WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance ORDER BY nro_orden FOR UPDATE;
END
$$;
