-- aplicar antes de: 3040_rutinas_consultas.sql

-- 1 when the value is empty (NULL, or a text without characters), else 0:
-- the payee lookups show a payee's tax number when it has one (0) and its
-- personal document otherwise.
CREATE OR REPLACE FUNCTION DatoEsNulo(p_valor anycompatible) RETURNS integer
  LANGUAGE sql IMMUTABLE
AS $$
  SELECT CASE WHEN p_valor IS NULL OR p_valor::text = '' THEN 1 ELSE 0 END
$$;
