-- aplicar antes de: 0501_acceso.sql

-- Whether the login of this session may work: the schema's owner, an
-- administrator, a superuser, or a program user enabled in USUARIOS. A role
-- the program does not know, or has blocked, may log in and read the
-- configuration (the login check has to tell it why it is refused), but
-- writes nothing and calls no routine of the program's work.
CREATE OR REPLACE FUNCTION qb_sesion_habilitada() RETURNS boolean
  LANGUAGE sql STABLE SECURITY DEFINER
  SET search_path = pg_catalog, pg_temp
AS $$
  SELECT pg_has_role(session_user, 'owner_nalvo', 'USAGE')
      OR pg_has_role(session_user, 'quimbalda_administradores', 'USAGE')
      OR EXISTS (SELECT 1 FROM owner_nalvo.usuarios u
                  WHERE u.usuario = session_user::text AND u.estado_usuario = 'N')
$$;
