-- The configuration that reaches SQL or other services (the FTP parameters,
-- the procedure of a bank export code) is kept by the schema owner or by an
-- administrator of the family, not only by the owner.
CREATE FUNCTION qb_rol_administrador() RETURNS boolean
  LANGUAGE sql STABLE
  SET search_path = pg_catalog, pg_temp
AS $$
  SELECT pg_has_role(current_user, 'owner_nalvo', 'MEMBER')
      OR EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'quimbalda_administradores'
                   AND pg_has_role(current_user, oid, 'MEMBER'))
$$;

CREATE OR REPLACE FUNCTION config_protegida() RETURNS trigger
  LANGUAGE plpgsql
AS $$
BEGIN
  IF (TG_OP <> 'INSERT' AND upper(OLD.nombre_parametro) IN ('IP_PARA_FTP', 'USR_PARA_FTP', 'CLAVE_PARA_FTP'))
     OR (TG_OP <> 'DELETE' AND upper(NEW.nombre_parametro) IN ('IP_PARA_FTP', 'USR_PARA_FTP', 'CLAVE_PARA_FTP')) THEN
    IF NOT owner_nalvo.qb_rol_administrador() THEN
      RAISE EXCEPTION 'Sólo el administrador puede modificar el parámetro %',
        coalesce(NEW.nombre_parametro, OLD.nombre_parametro)
        USING ERRCODE = 'insufficient_privilege';
    END IF;
  END IF;
  RETURN coalesce(NEW, OLD);
END
$$;

CREATE OR REPLACE FUNCTION qmb_ordenes_bancarias_config_carga() RETURNS trigger
  LANGUAGE plpgsql
AS $$
BEGIN
  IF (TG_OP = 'INSERT' AND NEW.st_carga IS NOT NULL
      OR TG_OP = 'UPDATE' AND NEW.st_carga IS DISTINCT FROM OLD.st_carga
      OR TG_OP = 'DELETE' AND OLD.st_carga IS NOT NULL)
     AND NOT owner_nalvo.qb_rol_administrador() THEN
    RAISE EXCEPTION 'Sólo el administrador puede asignar el procedimiento de carga de un código bancario'
      USING ERRCODE = 'insufficient_privilege';
  END IF;
  RETURN coalesce(NEW, OLD);
END
$$;
