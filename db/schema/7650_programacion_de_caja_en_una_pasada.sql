-- Cash programming on a year of real size: the actual figures read in one
-- pass. The rules do not change (docs/PROGRAMACION_CAJA.md); only the way
-- the amounts are gathered.
--
-- The payment date of an order (the first payment voucher of its standing
-- cancellation) was looked up order by order, twice for each order a range
-- compared it with: 47 s for one month of a year of 800,000 orders. The
-- view now joins the cancellations' first voucher dates, grouped once. The
-- scheme's generation read the year once per actual period (12 passes for
-- a monthly scheme, 3 minutes on that year); it now gathers every period's
-- amounts in one pass and applies the same totals period by period.
-- Measured in bench/caja (bench/README.md).

-- The cancellation's vouchers with their registration in the index: the
-- first voucher date of every cancellation is read from the index alone.
-- It serves the lookups by cancellation the narrower index served.
DROP INDEX comprobantes_cancelacion;
CREATE INDEX comprobantes_cancelacion ON comprobantes (ejercicio, nro_cance, fecha_de_registro);

CREATE OR REPLACE VIEW qmb_caif_ordenes AS
SELECT o.ejercicio, o.nro_op, o.codigo_ga_ca_ec, o.fech_op, o.importe_total, p.fecha_pago
  FROM orden_pago o
  LEFT JOIN (SELECT e.ejercicio, e.nro_cance, min(c.fecha_de_registro) AS fecha_pago
               FROM egresos e
               JOIN comprobantes c ON c.ejercicio = e.ejercicio AND c.nro_cance = e.nro_cance
              WHERE e.estado = 'N'
              GROUP BY e.ejercicio, e.nro_cance) p ON p.ejercicio = o.ejercicio AND p.nro_cance = o.nro_cance
 WHERE o.estado_op <> 'A' AND o.confirmado = 'S';

-- The detail lines' actual amounts between two dates (both included), per
-- period of p_meses months counted from January: period 1 + (month - 1) /
-- p_meses of the registration or payment date. Same sources and placing as
-- qmb_caif_importes, which is this with one period of twelve months.
CREATE FUNCTION qmb_caif_importes_periodos(p_ejercicio numeric, p_desde date, p_hasta date, p_meses integer)
  RETURNS TABLE (seccion numeric, orden numeric, periodo integer, importe numeric)
  LANGUAGE sql STABLE
  SET search_path = owner_nalvo, pg_temp
AS $$
  WITH cobrado AS (
    SELECT lpad(r.tipo::text, 2, '0') || r.clase::text AS codigo,
           1 + (extract(month FROM i.fecha_de_registro)::int - 1) / p_meses AS periodo, sum(r.importe) AS importe
      FROM recursos_percibidos r
      JOIN ingresos i ON i.ejercicio = r.ejercicio AND i.docu_tipo = r.docu_tipo AND i.docu_nro = r.docu_nro
     WHERE r.ejercicio = p_ejercicio AND r.tipo_rec = 'P' AND r.tipo IS NOT NULL
       AND COALESCE(i.estado, 'N') <> 'A'
       AND i.fecha_de_registro >= p_desde AND i.fecha_de_registro < p_hasta + 1
     GROUP BY 1, 2),
  recursos AS (
    SELECT (SELECT m.seccion || '.' || m.orden FROM caif_imputacion m
             WHERE m.clasificador = 'R' AND c.codigo LIKE m.codigo || '%'
             ORDER BY length(m.codigo) DESC LIMIT 1) AS linea, c.periodo, c.importe
      FROM cobrado c),
  pagado AS (
    SELECT m.seccion || '.' || m.orden AS linea, 1 + (extract(month FROM o.fecha_pago)::int - 1) / p_meses AS periodo,
           o.importe_total AS importe
      FROM qmb_caif_ordenes o
      JOIN caif_imputacion m ON m.clasificador = 'G' AND m.codigo = o.codigo_ga_ca_ec::text
     WHERE o.ejercicio = p_ejercicio AND o.fecha_pago >= p_desde AND o.fecha_pago < p_hasta + 1)
  SELECT split_part(linea, '.', 1)::numeric, split_part(linea, '.', 2)::numeric, periodo, sum(importe)
    FROM (SELECT * FROM recursos UNION ALL SELECT * FROM pagado) t
   WHERE linea IS NOT NULL
   GROUP BY linea, periodo
$$;

CREATE OR REPLACE FUNCTION qmb_caif_importes(p_ejercicio numeric, p_desde date, p_hasta date)
  RETURNS TABLE (seccion numeric, orden numeric, importe numeric)
  LANGUAGE sql STABLE
  SET search_path = owner_nalvo, pg_temp
AS $$
  SELECT i.seccion, i.orden, sum(i.importe)
    FROM qmb_caif_importes_periodos(p_ejercicio, p_desde, p_hasta, 12) i
   GROUP BY i.seccion, i.orden
$$;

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
