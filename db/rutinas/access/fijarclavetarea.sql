-- aplicar antes de: 0501_acceso.sql

-- Sets (or with an empty text removes) a task's password. For the
-- administration only.
CREATE OR REPLACE FUNCTION FijarClaveTarea(p_sistema text, p_tarea text, p_clave text) RETURNS void
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
  IF COALESCE(p_clave, '') = '' THEN
    DELETE FROM owner_nalvo.tareas_claves WHERE sistema = p_sistema AND tarea = p_tarea;
  ELSE
    INSERT INTO owner_nalvo.tareas_claves (sistema, tarea, clave_hash)
    VALUES (p_sistema, p_tarea, public.crypt(p_clave, public.gen_salt('bf', 10)))
    ON CONFLICT (sistema, tarea) DO UPDATE SET clave_hash = EXCLUDED.clave_hash;
  END IF;
END
$$;
