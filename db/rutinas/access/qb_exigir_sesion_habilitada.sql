-- aplicar antes de: 0501_acceso.sql

CREATE OR REPLACE FUNCTION qb_exigir_sesion_habilitada() RETURNS void
  LANGUAGE plpgsql STABLE SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  IF NOT qb_sesion_habilitada() THEN
    RAISE EXCEPTION 'El usuario % no está habilitado en el sistema', session_user
      USING ERRCODE = 'insufficient_privilege';
  END IF;
END
$$;
