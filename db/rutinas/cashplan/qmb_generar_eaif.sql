-- aplicar antes de: 7600_programacion_de_caja.sql

-- Replaces the lines of scheme (ejercicio, numero) with one per row of the
-- layout: the periods before p_estimado hold what was collected and paid in
-- them, the later periods of the year 0, the periods the periodicity lacks
-- nothing. The header must exist (the window writes it first): without it
-- the call fails with QA182 (message 169) and writes nothing. The actual
-- periods' amounts are gathered in one pass, then each period gets its
-- lines, headings and results as qmb_caif_lineas gives them.
CREATE OR REPLACE PROCEDURE QMB_GENERAR_EAIF(p_usuario numeric, p_ejercicio numeric, p_numero numeric,
                                             p_periodos numeric, p_estimado numeric)
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_meses integer;
  v_reales integer;
  v_s numeric[];
  v_o numeric[];
  v_p integer[];
  v_i numeric[];
BEGIN
  IF p_periodos NOT IN (2, 3, 4, 6, 12) OR p_estimado < 1 THEN
    RAISE EXCEPTION 'periodicidad % o estimado % no válidos', p_periodos, p_estimado
      USING ERRCODE = 'QA182', DETAIL = ' la periodicidad y el período desde el que se estima';
  END IF;
  IF NOT EXISTS (SELECT 1 FROM qmb_ahorro_cab WHERE ejercicio = p_ejercicio AND numero = p_numero) THEN
    RAISE EXCEPTION 'no existe la cabecera del esquema %/%', p_ejercicio, p_numero
      USING ERRCODE = 'QA182', DETAIL = ' la cabecera del Esquema Ahorro - Inversión - Financiamiento';
  END IF;
  DELETE FROM qmb_ahorro_det WHERE ejercicio = p_ejercicio AND numero = p_numero;
  EXECUTE format('INSERT INTO qmb_ahorro_det (ejercicio, numero, seccion, orden, %s)
                  SELECT $1, $2, seccion, orden, %s FROM caif_titu',
                 (SELECT string_agg(qmb_caif_columna(k), ', ') FROM generate_series(1, p_periodos::int) k),
                 (SELECT string_agg('0', ', ') FROM generate_series(1, p_periodos::int) k))
    USING p_ejercicio, p_numero;
  v_meses := 12 / p_periodos::int;
  v_reales := least(p_estimado::int - 1, p_periodos::int);
  IF v_reales < 1 THEN
    RETURN;
  END IF;
  SELECT array_agg(i.seccion), array_agg(i.orden), array_agg(i.periodo), array_agg(i.importe)
    INTO v_s, v_o, v_p, v_i
    FROM qmb_caif_importes_periodos(p_ejercicio, make_date(p_ejercicio::int, 1, 1),
                                    (make_date(p_ejercicio::int, 1, 1)
                                     + make_interval(months => v_reales * v_meses))::date - 1, v_meses) i;
  FOR k IN 1..v_reales LOOP
    EXECUTE format('UPDATE qmb_ahorro_det d SET %I = x.importe
                      FROM (SELECT array_agg(t.seccion) AS s, array_agg(t.orden) AS o,
                                   array_agg(COALESCE(i.importe, 0)) AS v
                              FROM caif_titu t
                              LEFT JOIN unnest($3, $4, $5, $6) AS i(seccion, orden, periodo, importe)
                                ON i.seccion = t.seccion AND i.orden = t.orden AND i.periodo = $7
                             WHERE t.orden > 1) a,
                           qmb_caif_totales(a.s, a.o, a.v) x
                     WHERE d.ejercicio = $1 AND d.numero = $2 AND d.seccion = x.seccion AND d.orden = x.orden',
                   qmb_caif_columna(k))
      USING p_ejercicio, p_numero, v_s, v_o, v_p, v_i, k;
  END LOOP;
END;
$$;
