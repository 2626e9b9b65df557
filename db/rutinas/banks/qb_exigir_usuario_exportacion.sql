-- aplicar antes de: 4400_exportaciones_bancarias.sql

-- The routines that prepare the user's rows. Each works on the calling
-- user's rows only (the work tables' row security) and refuses another
-- user's code; a failure raises, so no export goes on with stale rows.
CREATE OR REPLACE FUNCTION qb_exigir_usuario_exportacion(p_usuario numeric) RETURNS void
  LANGUAGE plpgsql STABLE
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_propio integer := qb_cod_usuario_actual();
BEGIN
  IF p_usuario IS NULL OR (v_propio IS NOT NULL AND v_propio <> p_usuario) THEN
    RAISE EXCEPTION 'El usuario % no es el de la sesión', coalesce(p_usuario::text, '') USING ERRCODE = 'QA440';
  END IF;
END
$$;
