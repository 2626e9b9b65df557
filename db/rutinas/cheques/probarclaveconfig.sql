-- aplicar antes de: 4600_clave_cheque_automatico.sql

-- Tries the ciphered password against the configuration parameter's
-- (outcome: claveTareaCorrecta).
CREATE OR REPLACE FUNCTION ProbarClaveConfig(p_id bigint, p_cifrada text) RETURNS void
  LANGUAGE sql VOLATILE SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$ SELECT qb_probar_clave(p_id, p_cifrada, true) $$;
