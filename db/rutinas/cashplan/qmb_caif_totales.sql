-- aplicar antes de: 7600_programacion_de_caja.sql

-- The whole scheme from its detail lines (seccion, orden > 1, amount): every
-- row of the layout, the heading of a section with lines the sum of its
-- lines, and the result sections: III = I - II, VI = I + IV, VII = II + V,
-- VIII = VI - VII. A line without an amount gives null, and so does a sum
-- or a result over nulls only.
CREATE OR REPLACE FUNCTION qmb_caif_totales(p_secciones numeric[], p_ordenes numeric[], p_importes numeric[])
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
