-- aplicar antes de: 6400_generacion_de_ordenes_de_transferencia.sql

-- A date written out in Spanish ("14 de diciembre de 2026"); with 'S' the
-- weekday first ("lunes, 14 de diciembre de 2026").
CREATE OR REPLACE FUNCTION QMB_GET_FECHA_LARGA(p_fecha text, p_con_dia text) RETURNS text
  LANGUAGE plpgsql IMMUTABLE
AS $$
DECLARE
  v date := qb_fecha_otb(p_fecha);
  v_meses text[] := ARRAY['enero', 'febrero', 'marzo', 'abril', 'mayo', 'junio', 'julio', 'agosto', 'septiembre',
                          'octubre', 'noviembre', 'diciembre'];
  v_dias text[] := ARRAY['domingo', 'lunes', 'martes', 'miércoles', 'jueves', 'viernes', 'sábado'];
  v_texto text;
BEGIN
  IF v IS NULL THEN
    RETURN NULL;
  END IF;
  v_texto := extract(day FROM v)::integer || ' de ' || v_meses[extract(month FROM v)::integer] || ' de ' ||
             extract(year FROM v)::integer;
  IF upper(coalesce(p_con_dia, 'N')) = 'S' THEN
    v_texto := v_dias[extract(dow FROM v)::integer + 1] || ', ' || v_texto;
  END IF;
  RETURN v_texto;
END
$$;
