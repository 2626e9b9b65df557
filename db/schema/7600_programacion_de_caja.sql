-- Cash programming: where the actual figures of a savings-investment-
-- financing scheme and of the payable-debt statement come from, and the four
-- routines the windows call. Their rules are written down in
-- docs/PROGRAMACION_CAJA.md.
--
-- The actual figures are what the treasury collected and paid: the budget
-- resource lines of the income registered in a range of dates (annulled
-- documents left out), and the payment orders whose cancellation had its
-- first payment voucher registered in the range. Each is placed on a line of
-- the scheme through caif_imputacion; a payment order carries the economic
-- classification of its expense (codigo_ga_ca_ec) for that.

ALTER TABLE orden_pago ADD COLUMN codigo_ga_ca_ec numeric(10) REFERENCES ga_ca_ec (codigo_ga_ca_ec);

-- Where a classifier code goes in the scheme. clasificador 'R': a budget
-- resource, codigo its tipo (two digits) optionally followed by its clase
-- (one digit); the longest code that begins the resource's wins. 'G': an
-- economic classification of expense, codigo its ten digits.
CREATE TABLE caif_imputacion (
  clasificador varchar(1)  NOT NULL CHECK (clasificador IN ('R', 'G')),
  codigo       varchar(10) NOT NULL,
  seccion      numeric(2)  NOT NULL,
  orden        numeric(3)  NOT NULL,
  PRIMARY KEY (clasificador, codigo),
  FOREIGN KEY (seccion, orden) REFERENCES caif_titu (seccion, orden)
);

INSERT INTO caif_imputacion (clasificador, codigo, seccion, orden) VALUES
  ('R', '11',  1, 3),  -- taxes of other jurisdictions, shared
  ('R', '111', 1, 3),
  ('R', '112', 1, 2),  -- municipal taxes
  ('R', '12',  1, 4),
  ('R', '121', 1, 2),  -- rates: municipal tributes
  ('R', '122', 1, 4),  -- rights and fines
  ('R', '13',  1, 5),
  ('R', '14',  1, 4),
  ('R', '15',  1, 4),
  ('R', '16',  1, 6),
  ('R', '17',  1, 7),
  ('R', '21',  4, 2),
  ('R', '22',  4, 3),
  ('R', '23',  4, 4),
  ('R', '31',  9, 2),
  ('R', '32',  9, 2),
  ('G', '1110000000', 2, 2),
  ('G', '1120000000', 2, 4),
  ('G', '1300000000', 2, 5),
  ('G', '1500000000', 2, 6),
  ('G', '2100000000', 5, 2),
  ('G', '2200000000', 5, 3);

-- Every payment order of a year that counts (confirmed, not annulled), with
-- the date its cancellation was paid: the registration of its first payment
-- voucher, while the cancellation stands.
CREATE VIEW qmb_caif_ordenes AS
SELECT o.ejercicio, o.nro_op, o.codigo_ga_ca_ec, o.fech_op, o.importe_total,
       (SELECT min(c.fecha_de_registro)
          FROM egresos e
          JOIN comprobantes c ON c.ejercicio = e.ejercicio AND c.nro_cance = e.nro_cance
         WHERE e.ejercicio = o.ejercicio AND e.nro_cance = o.nro_cance AND e.estado = 'N') AS fecha_pago
  FROM orden_pago o
 WHERE o.estado_op <> 'A' AND o.confirmado = 'S';

-- The detail lines' actual amounts between two dates (both included):
-- collected resources and paid orders, one row per scheme line that has any.
CREATE FUNCTION qmb_caif_importes(p_ejercicio numeric, p_desde date, p_hasta date)
  RETURNS TABLE (seccion numeric, orden numeric, importe numeric)
  LANGUAGE sql STABLE
  SET search_path = owner_nalvo, pg_temp
AS $$
  WITH cobrado AS (
    SELECT lpad(r.tipo::text, 2, '0') || r.clase::text AS codigo, sum(r.importe) AS importe
      FROM recursos_percibidos r
      JOIN ingresos i ON i.ejercicio = r.ejercicio AND i.docu_tipo = r.docu_tipo AND i.docu_nro = r.docu_nro
     WHERE r.ejercicio = p_ejercicio AND r.tipo_rec = 'P' AND r.tipo IS NOT NULL
       AND COALESCE(i.estado, 'N') <> 'A'
       AND i.fecha_de_registro >= p_desde AND i.fecha_de_registro < p_hasta + 1
     GROUP BY 1),
  recursos AS (
    SELECT (SELECT m.seccion || '.' || m.orden FROM caif_imputacion m
             WHERE m.clasificador = 'R' AND c.codigo LIKE m.codigo || '%'
             ORDER BY length(m.codigo) DESC LIMIT 1) AS linea, c.importe
      FROM cobrado c),
  pagado AS (
    SELECT m.seccion || '.' || m.orden AS linea, o.importe_total AS importe
      FROM qmb_caif_ordenes o
      JOIN caif_imputacion m ON m.clasificador = 'G' AND m.codigo = o.codigo_ga_ca_ec::text
     WHERE o.ejercicio = p_ejercicio AND o.fecha_pago >= p_desde AND o.fecha_pago < p_hasta + 1)
  SELECT split_part(linea, '.', 1)::numeric, split_part(linea, '.', 2)::numeric, sum(importe)
    FROM (SELECT * FROM recursos UNION ALL SELECT * FROM pagado) t
   WHERE linea IS NOT NULL
   GROUP BY linea
$$;

-- The whole scheme from its detail lines (seccion, orden > 1, amount): every
-- row of the layout, the heading of a section with lines the sum of its
-- lines, and the result sections: III = I - II, VI = I + IV, VII = II + V,
-- VIII = VI - VII. A line without an amount gives null, and so does a sum
-- or a result over nulls only.
CREATE FUNCTION qmb_caif_totales(p_secciones numeric[], p_ordenes numeric[], p_importes numeric[])
  RETURNS TABLE (seccion numeric, orden numeric, importe numeric)
  LANGUAGE sql IMMUTABLE
  SET search_path = owner_nalvo, pg_temp
AS $$
  WITH d AS (
    SELECT * FROM unnest(p_secciones, p_ordenes, p_importes) AS d(seccion, orden, importe) WHERE d.orden > 1),
  s AS (SELECT d.seccion, sum(d.importe) AS importe FROM d GROUP BY d.seccion),
  v AS (SELECT n, (SELECT s.importe FROM s WHERE s.seccion = n) AS importe FROM generate_series(1, 10) n),
  r AS (
    SELECT 3 AS seccion, (SELECT importe FROM v WHERE n = 1) - (SELECT importe FROM v WHERE n = 2) AS importe
    UNION ALL SELECT 6, (SELECT importe FROM v WHERE n = 1) + (SELECT importe FROM v WHERE n = 4)
    UNION ALL SELECT 7, (SELECT importe FROM v WHERE n = 2) + (SELECT importe FROM v WHERE n = 5)
    UNION ALL SELECT 8, (SELECT importe FROM v WHERE n = 1) + (SELECT importe FROM v WHERE n = 4)
                      - (SELECT importe FROM v WHERE n = 2) - (SELECT importe FROM v WHERE n = 5))
  SELECT t.seccion, t.orden,
         CASE WHEN t.orden > 1 THEN (SELECT d.importe FROM d WHERE d.seccion = t.seccion AND d.orden = t.orden)
              WHEN t.seccion IN (3, 6, 7, 8) THEN (SELECT r.importe FROM r WHERE r.seccion = t.seccion)
              ELSE (SELECT s.importe FROM s WHERE s.seccion = t.seccion) END
    FROM caif_titu t
$$;

-- The scheme's actual figures between two dates, every line of the layout.
CREATE FUNCTION qmb_caif_lineas(p_ejercicio numeric, p_desde date, p_hasta date)
  RETURNS TABLE (seccion numeric, orden numeric, importe numeric)
  LANGUAGE sql STABLE
  SET search_path = owner_nalvo, pg_temp
AS $$
  SELECT x.seccion, x.orden, x.importe
    FROM (SELECT array_agg(t.seccion) AS s, array_agg(t.orden) AS o, array_agg(COALESCE(i.importe, 0)) AS v
            FROM caif_titu t
            LEFT JOIN qmb_caif_importes(p_ejercicio, p_desde, p_hasta) i
              ON i.seccion = t.seccion AND i.orden = t.orden
           WHERE t.orden > 1) a,
         qmb_caif_totales(a.s, a.o, a.v) x
$$;

-- The value column of period k.
CREATE FUNCTION qmb_caif_columna(p_periodo integer) RETURNS text
  LANGUAGE sql IMMUTABLE
AS $$
  SELECT 'valor_' || (ARRAY['i', 'ii', 'iii', 'iv', 'v', 'vi', 'vii', 'viii', 'ix', 'x', 'xi', 'xii'])[p_periodo]
$$;

-- Brings the headings and results of scheme (ejercicio, numero) up to date
-- with its detail lines, period by period. The changed line (seccion,
-- orden) is named by the window; the whole scheme is recomputed, which
-- costs the same and never leaves a total behind.
CREATE PROCEDURE qmb_caif_actualizatotvb(p_ejercicio numeric, p_numero numeric, p_seccion numeric,
                                         p_orden numeric)
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  c text;
BEGIN
  FOR k IN 1..12 LOOP
    c := qmb_caif_columna(k);
    EXECUTE format(
      'UPDATE qmb_ahorro_det d SET %1$I = x.importe
         FROM (SELECT array_agg(seccion) AS s, array_agg(orden) AS o, array_agg(%1$I) AS v
                 FROM qmb_ahorro_det WHERE ejercicio = $1 AND numero = $2) a,
              qmb_caif_totales(a.s, a.o, a.v) x
        WHERE d.ejercicio = $1 AND d.numero = $2 AND d.seccion = x.seccion AND d.orden = x.orden
          AND (d.orden = 1) AND d.%1$I IS DISTINCT FROM x.importe', c)
      USING p_ejercicio, p_numero;
  END LOOP;
END;
$$;

-- Replaces the lines of scheme (ejercicio, numero) with one per row of the
-- layout: the periods before p_estimado hold what was collected and paid in
-- them, the later periods of the year 0, the periods the periodicity lacks
-- nothing. The header must exist (the window writes it first): without it
-- the call fails with QA182 (message 169) and writes nothing.
CREATE PROCEDURE QMB_GENERAR_EAIF(p_usuario numeric, p_ejercicio numeric, p_numero numeric, p_periodos numeric,
                                  p_estimado numeric)
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_meses integer;
  v_desde date;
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
  FOR k IN 1..least(p_estimado::int - 1, p_periodos::int) LOOP
    v_desde := make_date(p_ejercicio::int, (k - 1) * v_meses + 1, 1);
    EXECUTE format('UPDATE qmb_ahorro_det d SET %I = l.importe
                      FROM qmb_caif_lineas($1, $3, $4) l
                     WHERE d.ejercicio = $1 AND d.numero = $2 AND d.seccion = l.seccion AND d.orden = l.orden',
                   qmb_caif_columna(k))
      USING p_ejercicio, p_numero, v_desde, (v_desde + make_interval(months => v_meses))::date - 1;
  END LOOP;
END;
$$;

-- Replaces the lines of statement (ejercicio, numero) with one per economic
-- classification, for the quarters p_desde to p_hasta: the debt at the
-- start is what was ordered before the first quarter and not paid before
-- it, the instalment what was ordered in the range, the cash of the period
-- what was paid in it, the coefficient 1 and the debt at the close start +
-- instalment x coefficient - cash. A totalizing classification sums the
-- detail classifications under it (those whose code begins with its own
-- without the trailing zeros). p_actual (the quarter of the server date) is
-- not needed. A last quarter before the first fails with QA182 (message 169).
CREATE PROCEDURE QMB_GENERAR_DEUDA_EXIGIBLE_ULT(p_ejercicio numeric, p_numero numeric, p_desde numeric,
                                                p_hasta numeric, p_actual numeric)
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_desde date;
  v_hasta date;
BEGIN
  IF p_desde NOT BETWEEN 1 AND 4 OR p_hasta NOT BETWEEN 1 AND 4 OR p_hasta < p_desde THEN
    RAISE EXCEPTION 'trimestres % a % no válidos', p_desde, p_hasta
      USING ERRCODE = 'QA182', DETAIL = ' el Trimestre Desde menor o igual al Trimestre Hasta';
  END IF;
  IF NOT EXISTS (SELECT 1 FROM qmb_deuda_cab WHERE ejercicio = p_ejercicio AND numero = p_numero) THEN
    RAISE EXCEPTION 'no existe la cabecera de la deuda exigible %/%', p_ejercicio, p_numero
      USING ERRCODE = 'QA182', DETAIL = ' la cabecera de la Deuda Exigible del Ejercicio';
  END IF;
  v_desde := make_date(p_ejercicio::int, (p_desde::int - 1) * 3 + 1, 1);
  v_hasta := (make_date(p_ejercicio::int, p_hasta::int * 3, 1) + interval '1 month')::date;  -- exclusive
  DELETE FROM qmb_deuda_det WHERE ejercicio = p_ejercicio AND numero = p_numero;
  INSERT INTO qmb_deuda_det (ejercicio, numero, codigo_ga_ca_ec, deuda_inicio, cuota, coeficiente, caja_periodo,
                             deuda_cierre)
  WITH detalle AS (
    SELECT g.codigo_ga_ca_ec,
           COALESCE(sum(o.importe_total) FILTER (WHERE o.fech_op < v_desde
                                                   AND (o.fecha_pago IS NULL OR o.fecha_pago >= v_desde)), 0) AS inicio,
           COALESCE(sum(o.importe_total) FILTER (WHERE o.fech_op >= v_desde AND o.fech_op < v_hasta), 0) AS cuota,
           COALESCE(sum(o.importe_total) FILTER (WHERE o.fecha_pago >= v_desde AND o.fecha_pago < v_hasta), 0) AS caja
      FROM ga_ca_ec g
      LEFT JOIN qmb_caif_ordenes o ON o.codigo_ga_ca_ec = g.codigo_ga_ca_ec AND o.ejercicio = p_ejercicio
     WHERE g.totalizadora = 'N'
     GROUP BY g.codigo_ga_ca_ec),
  lineas AS (
    SELECT g.codigo_ga_ca_ec, sum(d.inicio) AS inicio, sum(d.cuota) AS cuota, sum(d.caja) AS caja
      FROM ga_ca_ec g
      JOIN detalle d ON CASE WHEN g.totalizadora = 'S'
                             THEN d.codigo_ga_ca_ec::text LIKE rtrim(g.codigo_ga_ca_ec::text, '0') || '%'
                             ELSE d.codigo_ga_ca_ec = g.codigo_ga_ca_ec END
     GROUP BY g.codigo_ga_ca_ec)
  SELECT p_ejercicio, p_numero, l.codigo_ga_ca_ec, l.inicio, l.cuota, 1, l.caja, l.inicio + l.cuota - l.caja
    FROM lineas l;
END;
$$;

-- The paid and collected listing: replaces the calling user's rows of
-- tmp_qmb_caif_paga_perci with every line of the scheme's layout for the
-- year, its amount what was collected (resource lines) and paid (orders)
-- between the two dates, written 'DD/MM/YYYY'. nivel 1 for a heading, 2
-- for a line; tipo 'R' resources, 'G' expenses, 'T' results; formula the
-- result's rule; codigo section.line. Nothing is committed: the listing
-- reads the rows on the same connection.
CREATE PROCEDURE QMB_CAIF_PAGADO_PERCI(p_usuario numeric, p_anio numeric, p_desde text, p_hasta text)
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  DELETE FROM tmp_qmb_caif_paga_perci WHERE usuario = p_usuario;
  INSERT INTO tmp_qmb_caif_paga_perci (usuario, anio_presup, seccion, orden, texto, importe, nivel, tipo, formula,
                                       codigo)
  SELECT p_usuario, p_anio, l.seccion, l.orden, t.texto, l.importe,
         CASE WHEN l.orden = 1 THEN 1 ELSE 2 END,
         CASE WHEN l.seccion IN (1, 4, 9) THEN 'R' WHEN l.seccion IN (2, 5, 10) THEN 'G' ELSE 'T' END,
         CASE l.seccion WHEN 3 THEN 'I-II' WHEN 6 THEN 'I+IV' WHEN 7 THEN 'II+V' WHEN 8 THEN 'VI-VII' END,
         l.seccion || '.' || l.orden
    FROM qmb_caif_lineas(p_anio, to_date(p_desde, 'DD/MM/YYYY'), to_date(p_hasta, 'DD/MM/YYYY')) l
    JOIN caif_titu t ON t.seccion = l.seccion AND t.orden = l.orden;
END;
$$;
