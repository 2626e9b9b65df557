-- aplicar antes de: 1205_claves_con_llave.sql

-- Sets the session user's own database password to the verifier the key
-- carried. A role may change its own password, so this runs with the
-- user's rights; an error is raised again without its statement, which
-- would put the verifier in the server's log.
CREATE OR REPLACE FUNCTION CambiarClaveBase(p_id bigint, p_cifrado text) RETURNS void
  LANGUAGE plpgsql VOLATILE
AS $$
DECLARE
  v text;
BEGIN
  v := owner_nalvo.qb_texto_de_llave(p_id, p_cifrado);
  EXECUTE format('ALTER ROLE %I PASSWORD %L', session_user, v);
EXCEPTION WHEN OTHERS THEN
  RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END
$$;
