-- aplicar antes de: 8100_ordenes_canceladas.sql

CREATE OR REPLACE FUNCTION qmb_fecha_listado(p_texto text) RETURNS date
  LANGUAGE sql IMMUTABLE
AS $$
  SELECT CASE WHEN nullif(trim(p_texto), '') IS NULL THEN NULL ELSE to_date(trim(p_texto), 'DD/MM/YYYY') END;
$$;
