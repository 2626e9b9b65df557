-- aplicar antes de: 3601_paquete_archivo.sql
-- comprobación de nombres: salvo pg_temp.qb_lineas_subidas (la tabla temporal en que el programa sube las líneas)

-- The lines of the session's upload of that name, numbered from 1. An
-- upload that brought no line (a file never sent, or empty) is refused as
-- a file that cannot be read was (SQLSTATE 58P01): an import of nothing is
-- no success.
CREATE OR REPLACE FUNCTION qb_leer_archivo_importacion(p_archivo text)
  RETURNS TABLE (n integer, t text)
  LANGUAGE plpgsql STABLE SECURITY INVOKER
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  IF to_regclass('pg_temp.qb_lineas_subidas') IS NOT NULL THEN
    RETURN QUERY EXECUTE
      'SELECT (row_number() OVER (ORDER BY s.nro))::integer, s.linea FROM pg_temp.qb_lineas_subidas s'
      ' WHERE s.archivo = $1 ORDER BY s.nro' USING p_archivo;
  END IF;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'no llegó ninguna línea del archivo %', p_archivo USING ERRCODE = '58P01';
  END IF;
END
$$;
