-- aplicar antes de: 3020_rutinas_registro_cancelacion.sql

-- The number of a cancellation's REPAD income document, or NULL.
CREATE OR REPLACE FUNCTION QMB_NRO_REPA(p_ejercicio numeric, p_nro_cance numeric) RETURNS numeric
  LANGUAGE sql STABLE
AS $$
  SELECT min(docu_nro) FROM owner_nalvo.ingresos
   WHERE ejercicio = p_ejercicio AND docu_tipo = 'REPAD' AND nro_cance = p_nro_cance
$$;
