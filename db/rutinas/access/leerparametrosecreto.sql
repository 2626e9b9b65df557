-- aplicar antes de: 1204_config_secretos.sql

-- The content of a secret the program hands to another service, for an
-- enabled user; NULL when there is none.
CREATE OR REPLACE FUNCTION LeerParametroSecreto(p_nombre text) RETURNS text
  LANGUAGE plpgsql STABLE SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v text;
BEGIN
  PERFORM qb_exigir_sesion_habilitada();
  SELECT c.contenido INTO v
    FROM config c JOIN config_secretos s ON s.nombre_parametro = upper(c.nombre_parametro)
   WHERE upper(c.nombre_parametro) = upper(p_nombre)
     AND s.lo_lee_el_programa = 'S'
   ORDER BY c.sistema
   LIMIT 1;
  RETURN v;
END
$$;
