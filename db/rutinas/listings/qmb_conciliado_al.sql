-- aplicar antes de: 7800_libro_bancos_y_conciliacion.sql

-- Whether a books-side or statement-side row was reconciled by a date.
CREATE OR REPLACE FUNCTION qmb_conciliado_al(p_marca text, p_fecha_concilia timestamp, p_corte date) RETURNS boolean
  LANGUAGE sql IMMUTABLE
AS $$
  SELECT p_marca IN ('A', 'M') AND p_fecha_concilia IS NOT NULL AND (p_corte IS NULL OR p_fecha_concilia < p_corte + 1)
$$;
