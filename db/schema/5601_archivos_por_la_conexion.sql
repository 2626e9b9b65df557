-- Exchange files through the connection, in rows of the user's own.
--
-- A file a user imports is sent by his program with COPY FROM STDIN into
-- a table of his session, pg_temp.qb_lineas_subidas (archivo, nro, linea:
-- one row per line; the program makes the table and sets the upload's key
-- in the setting qb.archivo_intercambio, so COPY carries the lines alone);
-- the exchange package reads those lines as it read the file. No other
-- session sees them.
--
-- A file the package exports becomes the user's row of
-- qb_archivos_exportados (its whole text, lines separated by line breaks),
-- which the program reads with COPY TO STDOUT, with the options the
-- server's COPY TO a file used, so the bytes are the same, and writes on
-- the workstation; then it deletes the row. Row security keeps each user
-- to his rows.
--
-- File names are keys among the user's rows, never paths. Nothing here runs
-- with the owner's rights.

CREATE UNLOGGED TABLE qb_archivos_exportados (
  usuario numeric(5) NOT NULL,
  archivo text       NOT NULL,
  texto   text,
  PRIMARY KEY (usuario, archivo)
);
COMMENT ON TABLE qb_archivos_exportados IS 'Archivos exportados de cada usuario, hasta que su puesto los lee';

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

-- Keeps p_texto (lines separated by line breaks; NULL: no line) as the
-- user's export of that name, replacing it, or after its present text when
-- p_agregar. Returns the number of lines it holds now.
CREATE OR REPLACE FUNCTION qb_escribir_archivo_exportacion(p_archivo text, p_texto text, p_agregar boolean DEFAULT false)
  RETURNS integer
  LANGUAGE plpgsql VOLATILE SECURITY INVOKER
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  -- An administrator's session (no code of its own) writes for the user
  -- the layout runs for.
  v_usuario numeric := coalesce(qb_cod_usuario_actual(),
                                nullif(current_setting('qb.usuario_intercambio', true), '')::numeric);
  v_previo text;
BEGIN
  -- A session not enabled is refused by the table's own trigger.
  IF v_usuario IS NULL THEN
    RAISE EXCEPTION 'El usuario % no es un usuario del sistema', session_user USING ERRCODE = 'insufficient_privilege';
  END IF;
  IF NOT qb_nombre_archivo_intercambio(p_archivo) THEN
    RAISE EXCEPTION 'Nombre de archivo no admitido: %', coalesce(p_archivo, '') USING ERRCODE = 'QA185';
  END IF;
  IF coalesce(p_agregar, false) THEN
    SELECT a.texto INTO v_previo FROM qb_archivos_exportados a WHERE a.usuario = v_usuario AND a.archivo = p_archivo;
    IF v_previo IS NOT NULL THEN
      p_texto := CASE WHEN p_texto IS NULL THEN v_previo ELSE v_previo || E'\n' || p_texto END;
    END IF;
  END IF;
  INSERT INTO qb_archivos_exportados AS a (usuario, archivo, texto) VALUES (v_usuario, p_archivo, p_texto)
  ON CONFLICT (usuario, archivo) DO UPDATE SET texto = excluded.texto;
  RETURN coalesce(cardinality(string_to_array(p_texto, E'\n')), 0);
END
$$;

-- The package's entry point tells the file writer which user the run is
-- for (the layout engine has refused a program user's run for another).
CREATE OR REPLACE PROCEDURE pkg_archivo_importar_exportar_01(p_sistema text, p_codigo text, INOUT p_resultado text,
                                                  p_parametro text, p_usuario numeric,
                                                  p_condicion text DEFAULT NULL, p_archivo text DEFAULT NULL,
                                                  p_agregar boolean DEFAULT false, p_pendiente boolean DEFAULT false)
  LANGUAGE plpgsql
AS $$
DECLARE
  v text;
BEGIN
  PERFORM set_config('qb.usuario_intercambio', coalesce(p_usuario::integer::text, ''), true);
  v := owner_nalvo.qb_ejecutar_formato_intercambio(p_sistema, p_codigo, p_usuario::integer, p_condicion,
                                                   p_archivo, p_agregar, p_pendiente);
  IF v IS NOT NULL THEN
    p_resultado := left(v, 1000);
  END IF;
END
$$;

-- Only the two routines above built paths of the server's folders.
DROP FUNCTION qb_ruta_intercambio(text, text);
