-- Export files written in one pass. A file of several layouts (header,
-- details, trailer) was written by each run again: the later runs read the
-- whole file back and wrote it anew, so the trailer after 50,000 details
-- copied them all twice more. Now each run's lines wait in the session
-- (p_pendiente: more layouts of this file follow) and the file's last run
-- writes them all with one COPY; nothing is read back. A run that fails
-- writes nothing, so the file is left as it was.
--
-- The records are formatted set-based: a number is checked for its width
-- inline (the routine that raises is called only for a value that does not
-- fit), and the line breaks, delimiter and quote of COPY are replaced once
-- per file, only when a line holds one, instead of per field.

DROP PROCEDURE pkg_archivo_importar_exportar_01(text, text, text, text, numeric, text, text, boolean);
DROP FUNCTION qb_ejecutar_formato_intercambio(text, text, integer, text, text, boolean);
DROP FUNCTION qb_escribir_archivo_exportacion(text, text[], boolean);

-- Writes lines into a file of the export folder. The lines of a file wait
-- in the session while p_pendiente (more runs of the file follow); the run
-- without it writes the file, replacing it, with the waiting lines first.
-- p_agregar adds to the waiting lines of the file or, when none wait, to
-- the lines the file has; without it a new file starts.
CREATE FUNCTION qb_escribir_archivo_exportacion(p_archivo text, p_lineas text[], p_agregar boolean DEFAULT false,
                                                p_pendiente boolean DEFAULT false)
  RETURNS integer
  LANGUAGE plpgsql VOLATILE SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_ruta text;
  v_opciones text := format(' WITH (FORMAT csv, DELIMITER %L, QUOTE %L)', E'\x01', E'\x02');
BEGIN
  PERFORM qb_exigir_sesion_habilitada();
  v_ruta := qb_ruta_intercambio('PATH_EXP_NALVO', p_archivo);
  IF to_regclass('pg_temp.qb_archivo_en_curso') IS NULL THEN
    -- One row per run of a file not yet written, its lines in file order.
    CREATE TEMP TABLE qb_archivo_en_curso (archivo text NOT NULL, grupo integer NOT NULL, lineas text[] NOT NULL);
    -- The lines of a large file are kept compressed by lz4 where the server
    -- has it (ten times cheaper than the default compression, and the
    -- session's buffers hold them), else as they are.
    BEGIN
      ALTER TABLE pg_temp.qb_archivo_en_curso ALTER COLUMN lineas SET COMPRESSION lz4;
    EXCEPTION WHEN feature_not_supported THEN
      ALTER TABLE pg_temp.qb_archivo_en_curso ALTER COLUMN lineas SET STORAGE EXTERNAL;
    END;
  END IF;

  IF NOT coalesce(p_agregar, false) THEN
    DELETE FROM pg_temp.qb_archivo_en_curso WHERE archivo = p_archivo;
  ELSIF NOT EXISTS (SELECT 1 FROM pg_temp.qb_archivo_en_curso WHERE archivo = p_archivo) THEN
    -- Adding to a file written before: its present lines go first.
    IF to_regclass('pg_temp.qb_lineas_del_archivo') IS NULL THEN
      CREATE TEMP TABLE qb_lineas_del_archivo (nro bigserial, linea text) ON COMMIT DROP;
    END IF;
    TRUNCATE pg_temp.qb_lineas_del_archivo;
    BEGIN
      EXECUTE format('COPY pg_temp.qb_lineas_del_archivo (linea) FROM %L', v_ruta) || v_opciones;
    EXCEPTION WHEN undefined_file THEN
      NULL;
    END;
    INSERT INTO pg_temp.qb_archivo_en_curso (archivo, grupo, lineas)
    VALUES (p_archivo, 0, ARRAY(SELECT l.linea FROM pg_temp.qb_lineas_del_archivo l ORDER BY l.nro));
  END IF;

  INSERT INTO pg_temp.qb_archivo_en_curso (archivo, grupo, lineas)
  SELECT p_archivo, coalesce(max(c.grupo), 0) + 1, coalesce(p_lineas, '{}')
    FROM pg_temp.qb_archivo_en_curso c WHERE c.archivo = p_archivo;
  IF coalesce(p_pendiente, false) THEN
    RETURN coalesce(cardinality(p_lineas), 0);
  END IF;

  -- A line never breaks in two nor holds COPY's delimiter or quote: each
  -- such character becomes a blank, so the record keeps its width. An
  -- empty line is written empty.
  EXECUTE format('COPY (SELECT nullif(replace(replace(replace(replace(c.l, %L, %L), %L, %L), %L, %L), %L, %L), %L)'
                 ' FROM (SELECT unnest(e.lineas) AS l FROM (SELECT a.lineas FROM pg_temp.qb_archivo_en_curso a'
                 ' WHERE a.archivo = %L ORDER BY a.grupo) e) c) TO %L',
                 E'\n', ' ', E'\r', ' ', E'\x01', ' ', E'\x02', ' ', '', p_archivo, v_ruta) || v_opciones;
  -- Emptied at once when no other file waits, so the session's table does not grow.
  IF EXISTS (SELECT 1 FROM pg_temp.qb_archivo_en_curso WHERE archivo <> p_archivo) THEN
    DELETE FROM pg_temp.qb_archivo_en_curso WHERE archivo = p_archivo;
  ELSE
    TRUNCATE pg_temp.qb_archivo_en_curso;
  END IF;
  RETURN coalesce(cardinality(p_lineas), 0);
END
$$;

-- Runs one layout for a user: NULL when it ran, else the text that says
-- why not (nothing of the run is left then). p_condicion and p_archivo,
-- when given, are this run's filter and file name; else the layout's.
-- p_agregar and p_pendiente go to the file writer.
CREATE FUNCTION qb_ejecutar_formato_intercambio(p_sistema text, p_codigo text, p_usuario integer,
                                                p_condicion text DEFAULT NULL, p_archivo text DEFAULT NULL,
                                                p_agregar boolean DEFAULT false, p_pendiente boolean DEFAULT false)
  RETURNS text
  LANGUAGE plpgsql VOLATILE
  SET search_path = owner_nalvo, pg_temp
  -- A file's records are sorted in memory, not on disk (50,000 records of
  -- 126 characters take about 10 MB).
  SET work_mem = '64MB'
AS $$
DECLARE
  v_cab dov_impexp_cab%ROWTYPE;
  v_propio integer := qb_cod_usuario_actual();
  v_archivo text;
  v_condicion text;
  v_tabla text;
  v_oid regclass;
  v_sep text;
  v_pos integer := 1;
  v_k integer := 0;
  v_columnas text := '';
  v_valores text := '';
  v_piezas text[] := '{}';
  v_crudo text;
  v_valor text;
  v_numero text;
  v_pieza text;
  v_decimales integer;
  v_con_item boolean := false;
  v_sql text;
  v_una text;
  v_lineas text[];
  v_error text;
  v_estado text;
  v_leidas integer := 0;
  it record;
  r record;
BEGIN
  SELECT * INTO v_cab FROM dov_impexp_cab WHERE sistema = p_sistema AND codigo = upper(p_codigo);
  IF NOT FOUND THEN
    RETURN format('No existe el formato de intercambio %s del sistema %s', p_codigo, p_sistema);
  END IF;
  IF p_usuario IS NULL OR (v_propio IS NOT NULL AND v_propio <> p_usuario) THEN
    RETURN format('El usuario %s no es el de la sesión', coalesce(p_usuario::text, ''));
  END IF;
  v_archivo := coalesce(nullif(p_archivo, ''), v_cab.nombre_archivo);
  IF NOT qb_nombre_archivo_intercambio(v_archivo) THEN
    RETURN format('Nombre de archivo no admitido: %s', coalesce(v_archivo, ''));
  END IF;
  v_oid := to_regclass('owner_nalvo.' || quote_ident(lower(coalesce(v_cab.nombre_tabla, ''))));
  IF v_oid IS NULL THEN
    RETURN format('No existe la tabla %s del formato %s', coalesce(v_cab.nombre_tabla, ''), v_cab.codigo);
  END IF;
  v_tabla := 'owner_nalvo.' || quote_ident(lower(v_cab.nombre_tabla));
  v_sep := v_cab.separador;

  FOR it IN SELECT lower(i.nombre_campo_tabla) AS campo, upper(i.nombre_campo_tabla) = 'RELLENO' AS relleno,
                   i.tipo_dato, i.longitud::integer AS ancho, i.formato
              FROM dov_impexp_item i
             WHERE i.sistema = v_cab.sistema AND i.codigo = v_cab.codigo
             ORDER BY i.orden, i.item LOOP
    v_k := v_k + 1;
    IF v_sep IS NULL AND coalesce(it.ancho, 0) <= 0 THEN
      RETURN format('El campo %s del formato %s no tiene longitud', it.campo, v_cab.codigo);
    END IF;
    v_decimales := length(substring(coalesce(it.formato, '') FROM '[Vv]([09]+)'));

    IF v_cab.tipo = 'I' THEN
      -- The user's column is the run's to fill, never the file's.
      IF NOT it.relleno AND it.campo <> 'usuario' THEN
        v_crudo := CASE WHEN v_sep IS NULL THEN format('substr(l.t, %s, %s)', v_pos, it.ancho)
                        ELSE format('split_part(l.t, %L, %s)', v_sep, v_k) END;
        v_crudo := format('nullif(btrim(%s), %L)', v_crudo, '');
        v_valor := CASE it.tipo_dato
          WHEN 'C' THEN v_crudo
          WHEN 'N' THEN CASE WHEN v_decimales IS NOT NULL THEN format('(%s)::numeric / %s', v_crudo, 10 ^ v_decimales)
                             WHEN it.formato IS NULL THEN format('(%s)::numeric', v_crudo)
                             ELSE format('to_number(%s, %L)', v_crudo, it.formato) END
          ELSE format('to_date(%s, %L)::timestamp(0)', v_crudo, coalesce(it.formato, 'DD/MM/YYYY')) END;
        v_columnas := v_columnas || ', ' || quote_ident(it.campo);
        v_valores := v_valores || ', ' || v_valor;
        v_con_item := v_con_item OR it.campo = 'item';
      END IF;
    ELSE
      v_valor := format('t.%I', it.campo);
      v_numero := CASE WHEN it.formato IS NULL THEN v_valor || '::text'
                       ELSE format('to_char(%s, %L)', v_valor, it.formato) END;
      -- Line breaks and COPY's characters are the file writer's to replace,
      -- one for one, so fixed-width fields keep their widths; a delimited
      -- text replaces them first, as blanks that never join a separator.
      v_pieza := CASE
        WHEN it.relleno THEN format('%L', repeat(coalesce(left(it.formato, 1), ' '), coalesce(it.ancho, 0)))
        -- A number that does not fit its width (longer, or to_char's "#")
        -- goes to the routine that raises; the rest is padded inline.
        WHEN it.tipo_dato = 'N' AND v_sep IS NULL
          THEN format('CASE WHEN length(%1$s) > %2$s OR strpos(%1$s, %3$L) > 0'
                      ' THEN owner_nalvo.qb_ajustar_numero(%1$s, %2$s, %4$L) ELSE lpad(coalesce(%1$s, %5$L), %2$s) END',
                      v_numero, it.ancho, '#', it.campo, '')
        WHEN it.tipo_dato = 'N' THEN format('coalesce(%s, %L)', v_numero, '')
        WHEN it.tipo_dato = 'D' THEN format('coalesce(to_char(%s, %L), %L)', v_valor,
                                            coalesce(it.formato, 'DD/MM/YYYY'), '')
        WHEN v_sep IS NULL THEN format('coalesce(%s::text, %L)', v_valor, '')
        ELSE format('replace(regexp_replace(coalesce(%s::text, %L), %L, %L, %L), %L, %L)', v_valor, '',
                    '[\r\n\x01\x02]', ' ', 'g', v_sep, ' ')
      END;
      IF v_sep IS NULL AND it.tipo_dato <> 'N' THEN
        v_pieza := format('rpad(%s, %s)', v_pieza, it.ancho);
      END IF;
      v_piezas := v_piezas || v_pieza;
    END IF;
    v_pos := v_pos + coalesce(it.ancho, 0);
  END LOOP;
  IF v_k = 0 THEN
    RETURN format('El formato %s no tiene campos', v_cab.codigo);
  END IF;

  IF v_cab.tipo = 'E' THEN
    v_condicion := coalesce(nullif(p_condicion, ''), v_cab.condicion);
    IF v_condicion IS NOT NULL AND NOT condicion_impexp_valida(v_condicion) THEN
      RETURN format('Condición de exportación no admitida: %s', v_condicion);
    END IF;
    v_sql := format('SELECT ARRAY(SELECT %s FROM %s t WHERE %s%s)',
                    CASE WHEN v_sep IS NULL THEN array_to_string(v_piezas, ' || ')
                         ELSE format('concat_ws(%L, %s)', v_sep, array_to_string(v_piezas, ', ')) END,
                    v_tabla, coalesce(v_condicion, 'true'),
                    CASE WHEN v_cab.orden_registros IS NOT NULL THEN ' ORDER BY ' || v_cab.orden_registros
                         WHEN EXISTS (SELECT 1 FROM pg_attribute a WHERE a.attrelid = v_oid AND a.attname = 'item'
                                         AND NOT a.attisdropped) THEN ' ORDER BY t.item'
                         ELSE '' END);
    BEGIN
      EXECUTE v_sql INTO v_lineas;
      PERFORM qb_escribir_archivo_exportacion(v_archivo, v_lineas, coalesce(p_agregar, false),
                                              coalesce(p_pendiente, false));
    EXCEPTION WHEN OTHERS THEN
      GET STACKED DIAGNOSTICS v_error = MESSAGE_TEXT;
      RETURN format('No se pudo exportar el formato %s: %s', v_cab.codigo, v_error);
    END;
    RETURN NULL;
  END IF;

  IF NOT EXISTS (SELECT 1 FROM pg_attribute a WHERE a.attrelid = v_oid AND a.attname = 'usuario'
                    AND NOT a.attisdropped) THEN
    RETURN format('La tabla %s no tiene la columna USUARIO', v_cab.nombre_tabla);
  END IF;
  IF NOT v_con_item AND EXISTS (SELECT 1 FROM pg_attribute a WHERE a.attrelid = v_oid AND a.attname = 'item'
                                   AND NOT a.attisdropped) THEN
    v_columnas := v_columnas || ', item';
    v_valores := v_valores || ', l.n';
  END IF;
  v_sql := format('INSERT INTO %s (usuario%s) SELECT $1%s FROM owner_nalvo.qb_leer_archivo_importacion($2) l'
                  ' WHERE btrim(coalesce(l.t, %L)) <> %L', v_tabla, v_columnas, v_valores, '', '');
  v_una := format('INSERT INTO %s (usuario%s) SELECT $1%s FROM (SELECT $2::integer AS n, $3::text AS t) l',
                  v_tabla, v_columnas, v_valores);
  BEGIN
    IF v_cab.vaciar_destino = 'S' THEN
      EXECUTE format('DELETE FROM %s WHERE usuario = $1', v_tabla) USING p_usuario;
    END IF;
    EXECUTE v_sql USING p_usuario, v_archivo;
    RETURN NULL;
  EXCEPTION WHEN OTHERS THEN
    GET STACKED DIAGNOSTICS v_error = MESSAGE_TEXT, v_estado = RETURNED_SQLSTATE;
  END;
  IF v_estado IN ('58P01', 'QA185', 'QA186') OR v_estado LIKE '58%' THEN
    RETURN format('No se pudo leer el archivo %s: %s', v_archivo, v_error);
  END IF;
  -- Which line stopped it: each line is tried alone and undone.
  FOR r IN SELECT l.n, l.t FROM qb_leer_archivo_importacion(v_archivo) l
            WHERE btrim(coalesce(l.t, '')) <> '' ORDER BY l.n LOOP
    BEGIN
      EXECUTE v_una USING p_usuario, r.n, r.t;
      RAISE EXCEPTION USING ERRCODE = 'QA000';
    EXCEPTION
      WHEN SQLSTATE 'QA000' THEN
        v_leidas := v_leidas + 1;
      WHEN OTHERS THEN
        GET STACKED DIAGNOSTICS v_error = MESSAGE_TEXT;
        RETURN format('Error en la línea %s del archivo %s: %s. Se leyeron %s líneas correctas antes; '
                      'no se importó ninguna.', r.n, v_archivo, v_error, v_leidas);
    END;
  END LOOP;
  RETURN format('No se pudo importar el archivo %s: %s', v_archivo, v_error);
END
$$;

-- The package's export entry point as the program calls it, with
-- p_pendiente for every layout of a file but its last.
CREATE PROCEDURE pkg_archivo_importar_exportar_01(p_sistema text, p_codigo text, INOUT p_resultado text,
                                                  p_parametro text, p_usuario numeric,
                                                  p_condicion text DEFAULT NULL, p_archivo text DEFAULT NULL,
                                                  p_agregar boolean DEFAULT false, p_pendiente boolean DEFAULT false)
  LANGUAGE plpgsql
AS $$
DECLARE
  v text;
BEGIN
  v := owner_nalvo.qb_ejecutar_formato_intercambio(p_sistema, p_codigo, p_usuario::integer, p_condicion,
                                                   p_archivo, p_agregar, p_pendiente);
  IF v IS NOT NULL THEN
    p_resultado := left(v, 1000);
  END IF;
END
$$;

-- The preparations sort the rows they number in memory too.
ALTER PROCEDURE qmb_export_beneficiarios_det(numeric) SET work_mem = '64MB';
ALTER PROCEDURE qmb_export_trans_det(numeric, numeric, numeric) SET work_mem = '64MB';

-- Names as the banks take them, as before, and faster: a name of plain
-- printable ASCII is only put in upper case, and one whose other letters
-- are all accented vowels, ñ or ç loses its accents by decomposition; any
-- other name goes through the whole translation.
CREATE OR REPLACE FUNCTION qb_texto_bancario(p_texto text) RETURNS text
  LANGUAGE sql IMMUTABLE
AS $$
  SELECT CASE
           WHEN p_texto ~ '^[ -~]*$' THEN upper(p_texto COLLATE "C")
           WHEN p_texto ~ '^[ -~áàäâãéèëêíìïîóòöôõúùüûñçÁÀÄÂÃÉÈËÊÍÌÏÎÓÒÖÔÕÚÙÜÛÑÇ]*$'
             THEN upper(regexp_replace(normalize(p_texto, NFD), '[\u0300-\u036F]', '', 'g') COLLATE "C")
           ELSE regexp_replace(upper(translate(p_texto, 'áàäâãéèëêíìïîóòöôõúùüûñçÁÀÄÂÃÉÈËÊÍÌÏÎÓÒÖÔÕÚÙÜÛÑÇºª',
                                               'aaaaaeeeeiiiiooooouuuuncAAAAAEEEEIIIIOOOOOUUUUNCoa')),
                               '[^\x20-\x7E]', ' ', 'g')
         END
$$;
