-- aplicar antes de: 7600_programacion_de_caja.sql

-- The scheme's actual figures between two dates, every line of the layout.
CREATE OR REPLACE FUNCTION qmb_caif_lineas(p_ejercicio numeric, p_desde date, p_hasta date)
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
