-- The exchange-file package: a layout of dov_impexp_cab / dov_impexp_item
-- is exported from its table (or view) into a text file of the server's
-- export folder, or a text file of the import folder is loaded into the
-- layout's table.
--
-- Records are fixed width (the items' longitud, in item order, fillers
-- included) or, when the layout has a separador, delimited (one field per
-- item). By type:
--   C  text; written padded (fixed) or as is, without line breaks or the
--      separator; read trimmed, blank as NULL.
--   N  number; formato NULL is the plain number with "." ("1234.50"); a
--      formato with V (e.g. 'FM0000000000000V99') writes and reads implied
--      decimals; any other formato is a to_char/to_number pattern. A number
--      that does not fit its width is an error, never cut.
--   D  date in formato (default DD/MM/YYYY).
-- An import fills the table's usuario column with the importing user and,
-- when the table has an item column the layout does not name, the line's
-- number; with vaciar_destino 'S' it first deletes that user's rows only.
-- Blank lines are passed over. An import is whole or nothing: a bad line
-- stops it, and the answer names the line and how many were read before it.
--
-- File access is split off: the two SECURITY DEFINER routines below read
-- and write files, only plain names, only in their CONFIG folder; the rows
-- are read and written by the calling user with his own rights (row
-- security of the work tables included).

ALTER TABLE dov_impexp_cab
  ADD COLUMN separador varchar(3) CHECK (separador ~ '^[^\r\n\x01\x02]+$'),
  ADD COLUMN orden_registros varchar(200)
    CHECK (orden_registros ~ '^[A-Za-z_][A-Za-z0-9_]*( *, *[A-Za-z_][A-Za-z0-9_]*)*$');

COMMENT ON COLUMN dov_impexp_cab.separador IS 'Separador de campos; NULL: registros de ancho fijo';
COMMENT ON COLUMN dov_impexp_cab.orden_registros IS 'Columnas por las que se ordenan los registros exportados';

-- A plain name of a file of the exchange folders.
CREATE FUNCTION qb_nombre_archivo_intercambio(p_archivo text) RETURNS boolean
  LANGUAGE sql IMMUTABLE
AS $$
  SELECT coalesce(p_archivo, '') ~ '^[A-Za-z0-9_][A-Za-z0-9_. -]*$'
         AND strpos(p_archivo, '..') = 0 AND length(p_archivo) <= 100
$$;

-- The path of an exchange file: the folder of the CONFIG parameter (system
-- DOV, an absolute path; "/" added when missing) and the plain name.
-- Application errors 20185 (name refused), 20186 (folder not configured).
CREATE FUNCTION qb_ruta_intercambio(p_parametro text, p_archivo text) RETURNS text
  LANGUAGE plpgsql STABLE
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_carpeta text;
BEGIN
  IF NOT qb_nombre_archivo_intercambio(p_archivo) THEN
    RAISE EXCEPTION 'Nombre de archivo no admitido: %', coalesce(p_archivo, '') USING ERRCODE = 'QA185';
  END IF;
  SELECT c.contenido INTO v_carpeta
    FROM config c
   WHERE upper(c.sistema) = 'DOV' AND upper(c.nombre_parametro) = upper(p_parametro);
  IF coalesce(v_carpeta, '') !~ '^/' OR strpos(v_carpeta, '..') > 0 THEN
    RAISE EXCEPTION 'Falta definir la carpeta % en la tabla CONFIG', p_parametro USING ERRCODE = 'QA186';
  END IF;
  IF right(v_carpeta, 1) <> '/' THEN
    v_carpeta := v_carpeta || '/';
  END IF;
  RETURN v_carpeta || p_archivo;
END
$$;

-- The lines of a file of the import folder, numbered from 1.
CREATE FUNCTION qb_leer_archivo_importacion(p_archivo text)
  RETURNS TABLE (n integer, t text)
  LANGUAGE plpgsql VOLATILE SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_ruta text;
BEGIN
  PERFORM qb_exigir_sesion_habilitada();
  v_ruta := qb_ruta_intercambio('PATH_IMP_NALVO', p_archivo);
  CREATE TEMP TABLE IF NOT EXISTS qb_lineas_importadas (nro bigserial, linea text) ON COMMIT DROP;
  TRUNCATE pg_temp.qb_lineas_importadas;
  -- One field per line: delimiter and quote are characters no text file has.
  EXECUTE format('COPY pg_temp.qb_lineas_importadas (linea) FROM %L WITH (FORMAT csv, DELIMITER %L, QUOTE %L)',
                 v_ruta, E'\x01', E'\x02');
  RETURN QUERY SELECT (row_number() OVER (ORDER BY l.nro))::integer, l.linea
                 FROM pg_temp.qb_lineas_importadas l ORDER BY l.nro;
END
$$;

-- Writes the lines into a file of the export folder, replacing it, or
-- after its present lines when p_agregar (the header, details and trailer
-- of one file are three runs).
CREATE FUNCTION qb_escribir_archivo_exportacion(p_archivo text, p_lineas text[], p_agregar boolean DEFAULT false)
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
  CREATE TEMP TABLE IF NOT EXISTS qb_lineas_exportadas (nro bigserial, linea text) ON COMMIT DROP;
  TRUNCATE pg_temp.qb_lineas_exportadas;
  IF p_agregar THEN
    BEGIN
      EXECUTE format('COPY pg_temp.qb_lineas_exportadas (linea) FROM %L', v_ruta) || v_opciones;
    EXCEPTION WHEN undefined_file THEN
      NULL;
    END;
  END IF;
  INSERT INTO pg_temp.qb_lineas_exportadas (linea)
  SELECT nullif(regexp_replace(u.l, '[\r\n\x01\x02]', ' ', 'g'), '')
    FROM unnest(p_lineas) WITH ORDINALITY AS u(l, k)
   ORDER BY u.k;
  EXECUTE format('COPY (SELECT linea FROM pg_temp.qb_lineas_exportadas ORDER BY nro) TO %L', v_ruta) || v_opciones;
  RETURN coalesce(cardinality(p_lineas), 0);
END
$$;

-- A number written into a fixed-width field: right aligned, or error 20187
-- when it does not fit (to_char marks an overflow with "#").
CREATE FUNCTION qb_ajustar_numero(p_valor text, p_ancho integer, p_campo text) RETURNS text
  LANGUAGE plpgsql IMMUTABLE
AS $$
BEGIN
  IF p_valor IS NULL THEN
    RETURN repeat(' ', p_ancho);
  END IF;
  IF length(p_valor) > p_ancho OR strpos(p_valor, '#') > 0 THEN
    RAISE EXCEPTION 'El valor % del campo % no cabe en % posiciones', p_valor, p_campo, p_ancho
      USING ERRCODE = 'QA187';
  END IF;
  RETURN lpad(p_valor, p_ancho);
END
$$;

-- Runs one layout for a user: NULL when it ran, else the text that says
-- why not (nothing of the run is left then). p_condicion and p_archivo,
-- when given, are this run's filter and file name; else the layout's.
CREATE FUNCTION qb_ejecutar_formato_intercambio(p_sistema text, p_codigo text, p_usuario integer,
                                                p_condicion text DEFAULT NULL, p_archivo text DEFAULT NULL,
                                                p_agregar boolean DEFAULT false)
  RETURNS text
  LANGUAGE plpgsql VOLATILE
  SET search_path = owner_nalvo, pg_temp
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
      v_pieza := CASE
        WHEN it.relleno THEN format('%L', repeat(coalesce(left(it.formato, 1), ' '), coalesce(it.ancho, 0)))
        WHEN it.tipo_dato = 'N' AND v_sep IS NULL
          THEN format('owner_nalvo.qb_ajustar_numero(%s, %s, %L)',
                      CASE WHEN it.formato IS NULL THEN v_valor || '::text'
                           ELSE format('to_char(%s, %L)', v_valor, it.formato) END, it.ancho, it.campo)
        WHEN it.tipo_dato = 'N'
          THEN format('coalesce(%s, %L)', CASE WHEN it.formato IS NULL THEN v_valor || '::text'
                                               ELSE format('to_char(%s, %L)', v_valor, it.formato) END, '')
        WHEN it.tipo_dato = 'D' THEN format('coalesce(to_char(%s, %L), %L)', v_valor,
                                            coalesce(it.formato, 'DD/MM/YYYY'), '')
        ELSE format('regexp_replace(coalesce(%s::text, %L), %L, %L, %L)', v_valor, '', '[\r\n\x01\x02]', ' ', 'g')
      END;
      IF v_sep IS NOT NULL AND it.tipo_dato = 'C' AND NOT it.relleno THEN
        v_pieza := format('replace(%s, %L, %L)', v_pieza, v_sep, ' ');
      ELSIF v_sep IS NULL AND it.tipo_dato <> 'N' THEN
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
    v_sql := format('SELECT array_agg(%s%s) FROM %s t WHERE %s',
                    CASE WHEN v_sep IS NULL THEN array_to_string(v_piezas, ' || ')
                         ELSE format('concat_ws(%L, %s)', v_sep, array_to_string(v_piezas, ', ')) END,
                    CASE WHEN v_cab.orden_registros IS NOT NULL THEN ' ORDER BY ' || v_cab.orden_registros
                         WHEN EXISTS (SELECT 1 FROM pg_attribute a WHERE a.attrelid = v_oid AND a.attname = 'item'
                                         AND NOT a.attisdropped) THEN ' ORDER BY t.item'
                         ELSE '' END,
                    v_tabla, coalesce(v_condicion, 'true'));
    BEGIN
      EXECUTE v_sql INTO v_lineas;
      PERFORM qb_escribir_archivo_exportacion(v_archivo, coalesce(v_lineas, '{}'), coalesce(p_agregar, false));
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

-- The package's two entry points as the program calls them. The in/out
-- text comes back as it went when the run succeeded, else with the error.
-- The fourth argument has no meaning. The run's own filter, file name and
-- whether to add to the file go as the named arguments after the user, so
-- no run writes into the shared layout rows.
CREATE PROCEDURE pkg_archivo_importar_exportar_01(p_sistema text, p_codigo text, INOUT p_resultado text,
                                                  p_parametro text, p_usuario numeric,
                                                  p_condicion text DEFAULT NULL, p_archivo text DEFAULT NULL,
                                                  p_agregar boolean DEFAULT false)
  LANGUAGE plpgsql
AS $$
DECLARE
  v text;
BEGIN
  v := owner_nalvo.qb_ejecutar_formato_intercambio(p_sistema, p_codigo, p_usuario::integer, p_condicion,
                                                   p_archivo, p_agregar);
  IF v IS NOT NULL THEN
    p_resultado := left(v, 1000);
  END IF;
END
$$;

CREATE PROCEDURE pkg_archivo_importar_exportar(p_sistema text, p_codigo text, INOUT p_resultado text,
                                               p_modo text, p_usuario text, p_archivo text DEFAULT NULL)
  LANGUAGE plpgsql
AS $$
DECLARE
  v text;
BEGIN
  IF coalesce(p_usuario, '') !~ '^[0-9]{1,9}$' THEN
    p_resultado := format('Código de usuario no válido: %s', coalesce(p_usuario, ''));
    RETURN;
  END IF;
  v := owner_nalvo.qb_ejecutar_formato_intercambio(p_sistema, p_codigo, p_usuario::integer, NULL, p_archivo, false);
  IF v IS NOT NULL THEN
    p_resultado := left(v, 200);
  END IF;
END
$$;
