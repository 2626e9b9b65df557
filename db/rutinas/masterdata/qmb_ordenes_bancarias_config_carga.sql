-- aplicar antes de: 2050_intercambio_y_consultas.sql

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
