-- aplicar antes de: 5501_exportacion_en_una_lectura.sql

-- Whether the session's table of that name exists and is the file
-- routines' own. The routines that read and write server files run with
-- the owner's rights and keep lines in tables of the session; a table of
-- that name the user made himself (with a trigger of his, say) would run
-- his code with those rights, so it is refused.
CREATE OR REPLACE FUNCTION qb_tabla_de_sesion(p_nombre text) RETURNS boolean
  LANGUAGE plpgsql STABLE
  SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
  v_dueno oid;
  v_tipo "char";
BEGIN
  SELECT c.relowner, c.relkind INTO v_dueno, v_tipo
    FROM pg_class c WHERE c.oid = to_regclass('pg_temp.' || quote_ident(p_nombre));
  IF NOT FOUND THEN
    RETURN false;
  END IF;
  IF v_tipo <> 'r' OR v_dueno <> (SELECT r.oid FROM pg_roles r WHERE r.rolname = current_user) THEN
    RAISE EXCEPTION 'La tabla de sesión % no es la del sistema', p_nombre USING ERRCODE = '42501';
  END IF;
  RETURN true;
END
$$;
