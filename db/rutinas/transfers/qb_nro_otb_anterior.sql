-- aplicar antes de: 8300_lecturas_bajo_bloqueo.sql

-- The year's highest batch number before a run, read under the numbering
-- lock, which stays taken until the run commits or rolls back: every batch
-- above it up to the run's last is the run's own. -1 when another clerk's
-- generation still holds the numbering.
CREATE OR REPLACE FUNCTION qb_nro_otb_anterior(p_ejercicio numeric) RETURNS numeric
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  IF NOT qb_bloquear_numeracion_otb(p_ejercicio) THEN
    RETURN -1;
  END IF;
  RETURN (SELECT coalesce(max(f.nro_otb), 0) FROM formulario_otb f WHERE f.ejercicio = p_ejercicio);
END
$$;
