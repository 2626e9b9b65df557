-- aplicar antes de: 3020_rutinas_registro_cancelacion.sql

-- The payment receipt of a cancellation: the reference its entries carry.
CREATE OR REPLACE FUNCTION qb_recibo(p_ejercicio numeric, p_nro_cance numeric) RETURNS text
  LANGUAGE sql STABLE
  SET search_path = owner_nalvo, pg_temp
AS $$
  SELECT max(docu_nro)::text FROM comprobantes
   WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance AND docu_tipo = 'REPA'
$$;
