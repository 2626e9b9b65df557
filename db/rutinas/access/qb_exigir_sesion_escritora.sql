-- aplicar antes de: 2050_intercambio_y_consultas.sql

-- The session of an enabled user who writes (the owner's and the
-- administrators' sessions pass).
CREATE OR REPLACE FUNCTION qb_exigir_sesion_escritora() RETURNS void
  LANGUAGE plpgsql STABLE
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  PERFORM qb_exigir_sesion_habilitada();
  IF NOT (pg_has_role(session_user, 'quimbalda_escritores', 'MEMBER')
          OR pg_has_role(session_user, 'owner_nalvo', 'USAGE')
          OR pg_has_role(session_user, 'quimbalda_administradores', 'USAGE')) THEN
    RAISE EXCEPTION 'El usuario % solo tiene permiso de consulta', session_user
      USING ERRCODE = 'insufficient_privilege';
  END IF;
END
$$;
