-- aplicar antes de: 7600_programacion_de_caja.sql

-- Replaces the lines of statement (ejercicio, numero) with one per economic
-- classification, for the quarters p_desde to p_hasta: the debt at the
-- start is what was ordered before the first quarter and not paid before
-- it, the instalment what was ordered in the range, the cash of the period
-- what was paid in it, the coefficient 1 and the debt at the close start +
-- instalment x coefficient - cash. A totalizing classification sums the
-- detail classifications under it (those whose code begins with its own
-- without the trailing zeros). p_actual (the quarter of the server date) is
-- not needed. A last quarter before the first fails with QA182 (message 169).
CREATE OR REPLACE PROCEDURE QMB_GENERAR_DEUDA_EXIGIBLE_ULT(p_ejercicio numeric, p_numero numeric, p_desde numeric,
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
