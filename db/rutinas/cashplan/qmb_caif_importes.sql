-- aplicar antes de: 7600_programacion_de_caja.sql

CREATE OR REPLACE FUNCTION qmb_caif_importes(p_ejercicio numeric, p_desde date, p_hasta date)
  RETURNS TABLE (seccion numeric, orden numeric, importe numeric)
  LANGUAGE sql STABLE
  SET search_path = owner_nalvo, pg_temp
AS $$
  SELECT i.seccion, i.orden, sum(i.importe)
    FROM qmb_caif_importes_periodos(p_ejercicio, p_desde, p_hasta, 12) i
   GROUP BY i.seccion, i.orden
$$;
