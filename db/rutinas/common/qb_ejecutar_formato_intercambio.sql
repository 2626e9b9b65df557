-- aplicar antes de: 3601_paquete_archivo.sql
-- comprobación de nombres: salvo pg_temp.qb_formatos_en_curso (tablas temporales que la rutina crea al correr)

-- Runs one layout for a user: NULL when it ran, else the text that says
-- why not (nothing of the run is left then). p_condicion and p_archivo,
-- when given, are this run's filter and file name; else the layout's.
-- p_agregar and p_pendiente go to the file writer.
CREATE OR REPLACE FUNCTION qb_ejecutar_formato_intercambio(p_sistema text, p_codigo text, p_usuario integer,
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
  v_escala integer;
  v_con_item boolean := false;
  v_sql text;
  v_una text;
  v_error text;
  v_estado text;
  v_leidas integer := 0;
  v_agregar boolean;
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
        -- A number in the layout's plain form, with no more decimals than
        -- its column keeps.
        SELECT CASE WHEN a.atttypid = 'numeric'::regtype AND a.atttypmod >= 4 THEN (a.atttypmod - 4) & 65535 END
          INTO v_escala FROM pg_attribute a WHERE a.attrelid = v_oid AND a.attname = it.campo AND NOT a.attisdropped;
        v_valor := CASE it.tipo_dato
          WHEN 'C' THEN v_crudo
          WHEN 'N' THEN CASE WHEN v_decimales IS NOT NULL OR it.formato IS NULL
                               THEN format('owner_nalvo.qb_numero_de_archivo(%s, %s, %s)', v_crudo,
                                           coalesce(v_escala::text, 'NULL'), coalesce(v_decimales::text, 'NULL'))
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
    v_sql := format('SELECT %s AS l FROM %s t WHERE %s%s',
                    CASE WHEN v_sep IS NULL THEN array_to_string(v_piezas, ' || ')
                         ELSE format('concat_ws(%L, %s)', v_sep, array_to_string(v_piezas, ', ')) END,
                    v_tabla, coalesce(v_condicion, 'true'),
                    CASE WHEN v_cab.orden_registros IS NOT NULL THEN ' ORDER BY ' || v_cab.orden_registros
                         WHEN EXISTS (SELECT 1 FROM pg_attribute a WHERE a.attrelid = v_oid AND a.attname = 'item'
                                         AND NOT a.attisdropped) THEN ' ORDER BY t.item'
                         ELSE '' END);
    -- Planned now, so that a wrong name, filter or right fails this run.
    BEGIN
      EXECUTE 'EXPLAIN ' || v_sql;
    EXCEPTION WHEN OTHERS THEN
      GET STACKED DIAGNOSTICS v_error = MESSAGE_TEXT;
      RETURN format('No se pudo exportar el formato %s: %s', v_cab.codigo, v_error);
    END;
    IF to_regclass('pg_temp.qb_formatos_en_curso') IS NULL THEN
      -- The runs of a file not yet written: their queries, in file order.
      CREATE TEMP TABLE qb_formatos_en_curso (archivo text NOT NULL, grupo integer NOT NULL, codigo text NOT NULL,
                                              consulta text NOT NULL, agregar boolean NOT NULL);
    END IF;
    IF NOT coalesce(p_agregar, false) THEN
      DELETE FROM pg_temp.qb_formatos_en_curso WHERE archivo = v_archivo;
    END IF;
    INSERT INTO pg_temp.qb_formatos_en_curso (archivo, grupo, codigo, consulta, agregar)
    SELECT v_archivo, coalesce(max(c.grupo), 0) + 1, v_cab.codigo, v_sql, coalesce(p_agregar, false)
      FROM pg_temp.qb_formatos_en_curso c WHERE c.archivo = v_archivo;
    IF coalesce(p_pendiente, false) THEN
      RETURN NULL;
    END IF;

    -- The file's last run reads every run's records in one statement, so
    -- the header's and trailer's counts and totals and the details are
    -- taken from the same data; each run keeps its own order. A line never
    -- breaks in two nor holds COPY's delimiter or quote: such a character
    -- becomes a blank, so the record keeps its width.
    SELECT format('SELECT owner_nalvo.qb_escribir_archivo_exportacion($1, (SELECT string_agg(v.texto, %L ORDER BY v.grupo)'
                  ' FROM (VALUES %s) v (grupo, texto)), $2)', E'\n',
                  string_agg(format('(%s, (SELECT string_agg(CASE WHEN s.l ~ %L THEN translate(s.l, %L, %L) ELSE s.l END,'
                                    ' %L) FROM (%s) s))', c.grupo, E'[\n\r\x01\x02]', E'\n\r\x01\x02', '    ',
                                    E'\n', c.consulta),
                             ', ' ORDER BY c.grupo)),
           (array_agg(c.agregar ORDER BY c.grupo))[1]
      INTO v_una, v_agregar
      FROM pg_temp.qb_formatos_en_curso c WHERE c.archivo = v_archivo;
    BEGIN
      EXECUTE v_una USING v_archivo, v_agregar;
    EXCEPTION WHEN OTHERS THEN
      GET STACKED DIAGNOSTICS v_error = MESSAGE_TEXT;
      -- Which run's records failed: each is read again alone.
      FOR r IN SELECT c.codigo, c.consulta FROM pg_temp.qb_formatos_en_curso c
                WHERE c.archivo = v_archivo ORDER BY c.grupo LOOP
        BEGIN
          EXECUTE format('SELECT string_agg(s.l, %L) FROM (%s) s', '', r.consulta);
        EXCEPTION WHEN OTHERS THEN
          GET STACKED DIAGNOSTICS v_error = MESSAGE_TEXT;
          v_cab.codigo := r.codigo;
          EXIT;
        END;
      END LOOP;
      -- This run waits no more; the runs before it still do.
      DELETE FROM pg_temp.qb_formatos_en_curso WHERE archivo = v_archivo AND grupo = (
        SELECT max(c.grupo) FROM pg_temp.qb_formatos_en_curso c WHERE c.archivo = v_archivo);
      RETURN format('No se pudo exportar el formato %s: %s', v_cab.codigo, v_error);
    END;
    DELETE FROM pg_temp.qb_formatos_en_curso WHERE archivo = v_archivo;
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
