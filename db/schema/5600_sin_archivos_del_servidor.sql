-- ejecutar como administrador
-- Exchange files no longer touch the database server's disk: they travel
-- through each user's connection into rows of his own (schema 5601). The
-- owner gives back the server-file rights, so no routine of the schema,
-- whatever a configuration row says, can open a file of the server.
-- Revoked only where held: a REVOKE of a role not granted warns ("is not
-- a member"), and on a fresh cluster the owner never held them.
DO $$
DECLARE
  v_rol text;
BEGIN
  FOREACH v_rol IN ARRAY ARRAY['pg_read_server_files', 'pg_write_server_files'] LOOP
    IF EXISTS (SELECT 1 FROM pg_auth_members m
                WHERE m.roleid = v_rol::regrole AND m.member = 'owner_nalvo'::regrole) THEN
      EXECUTE format('REVOKE %I FROM owner_nalvo', v_rol);
    END IF;
  END LOOP;
END
$$;
