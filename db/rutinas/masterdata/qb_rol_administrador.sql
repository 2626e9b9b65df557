-- aplicar antes de: 2050_intercambio_y_consultas.sql

-- The configuration that reaches SQL or other services (the FTP parameters,
-- the procedure of a bank export code) is kept by the schema owner or by an
-- administrator of the family, not only by the owner.
CREATE OR REPLACE FUNCTION qb_rol_administrador() RETURNS boolean
  LANGUAGE sql STABLE
  SET search_path = pg_catalog, pg_temp
AS $$
  SELECT pg_has_role(current_user, 'owner_nalvo', 'MEMBER')
      OR EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'quimbalda_administradores'
                   AND pg_has_role(current_user, oid, 'MEMBER'))
$$;
