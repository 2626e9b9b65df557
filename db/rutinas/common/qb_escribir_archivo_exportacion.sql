-- aplicar antes de: 3601_paquete_archivo.sql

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
