-- aplicar antes de: 6400_generacion_de_ordenes_de_transferencia.sql

-- A date the window sends as text (dd/mm/yyyy; ISO also read).
CREATE OR REPLACE FUNCTION qb_fecha_otb(p_texto text) RETURNS date
  LANGUAGE plpgsql IMMUTABLE
AS $$
BEGIN
  IF p_texto IS NULL OR btrim(p_texto) = '' THEN
    RETURN NULL;
  ELSIF btrim(p_texto) ~ '^\d{4}-\d{2}-\d{2}' THEN
    RETURN to_date(left(btrim(p_texto), 10), 'YYYY-MM-DD');
  END IF;
  RETURN to_date(btrim(p_texto), 'DD/MM/YYYY');
END
$$;
