-- Who the session is, for row security and for the routines program users
-- call.

-- The numeric user code (USUARIOS.cod_usuario) of the role now in effect,
-- when the program knows it and it is enabled ('N'); NULL for any other
-- role. The rows of a per-user work table are those whose user column
-- equals it.
CREATE FUNCTION qb_cod_usuario_actual() RETURNS integer
  LANGUAGE sql STABLE
AS $$
  SELECT u.cod_usuario::integer
    FROM owner_nalvo.usuarios u
   WHERE u.usuario = current_user::text
     AND u.estado_usuario = 'N'
$$;

-- Whether the login of this session may work: the schema's owner, an
-- administrator, a superuser, or a program user enabled in USUARIOS. A role
-- the program does not know, or has blocked, may log in and read the
-- configuration (the login check has to tell it why it is refused), but
-- writes nothing and calls no routine of the program's work.
CREATE FUNCTION qb_sesion_habilitada() RETURNS boolean
  LANGUAGE sql STABLE SECURITY DEFINER
  SET search_path = pg_catalog, pg_temp
AS $$
  SELECT pg_has_role(session_user, 'owner_nalvo', 'USAGE')
      OR pg_has_role(session_user, 'quimbalda_administradores', 'USAGE')
      OR EXISTS (SELECT 1 FROM owner_nalvo.usuarios u
                  WHERE u.usuario = session_user::text AND u.estado_usuario = 'N')
$$;

CREATE FUNCTION qb_exigir_sesion_habilitada() RETURNS void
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

-- Statement trigger that scripts/db puts on every table program users
-- write: only an enabled user's session writes there.
CREATE FUNCTION qb_escritura_habilitada() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  PERFORM qb_exigir_sesion_habilitada();
  RETURN NULL;
END
$$;
