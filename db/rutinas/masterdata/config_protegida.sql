-- aplicar antes de: 2070_configuracion_tesoreria.sql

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
