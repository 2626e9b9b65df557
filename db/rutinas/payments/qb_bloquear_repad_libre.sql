-- aplicar antes de: 3020_rutinas_registro_cancelacion.sql

-- The REPAD of a cancellation locked, waiting for a generation that holds
-- it, and then checked free (20186).
CREATE OR REPLACE FUNCTION qb_bloquear_repad_libre(p_ejercicio numeric, p_nro_cance numeric) RETURNS void
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  PERFORM 1 FROM ingresos
   WHERE ejercicio = p_ejercicio AND docu_tipo = 'REPAD' AND nro_cance = p_nro_cance
     FOR UPDATE;
  PERFORM qb_exigir_repad_libre(p_ejercicio, p_nro_cance);
END
$$;
