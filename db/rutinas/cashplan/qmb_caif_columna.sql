-- aplicar antes de: 7600_programacion_de_caja.sql

-- The value column of period k.
CREATE OR REPLACE FUNCTION qmb_caif_columna(p_periodo integer) RETURNS text
  LANGUAGE sql IMMUTABLE
AS $$
  SELECT 'valor_' || (ARRAY['i', 'ii', 'iii', 'iv', 'v', 'vi', 'vii', 'viii', 'ix', 'x', 'xi', 'xii'])[p_periodo]
$$;
