-- aplicar antes de: 1205_claves_con_llave.sql

-- Tries the ciphered password against the task's (outcome: claveTareaCorrecta).
CREATE OR REPLACE FUNCTION ProbarClaveTarea(p_id bigint, p_cifrada text) RETURNS void
  LANGUAGE sql VOLATILE SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$ SELECT qb_probar_clave(p_id, p_cifrada, false) $$;
