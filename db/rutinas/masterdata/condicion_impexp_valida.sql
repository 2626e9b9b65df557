-- aplicar antes de: 2050_intercambio_y_consultas.sql

-- Before each run the program sets a layout's filter and, for some, the
-- name of the file. The filter is a conjunction of simple comparisons of a
-- column (or substr of one) with a number or a plain quoted word, which is
-- all the exports write; anything else is refused, so that a value typed in
-- a window cannot become SQL on the server. An empty or NULL file name
-- leaves the stored one. Application error 20150 when the layout does not
-- exist, 20151 when the filter or the file name is refused.
CREATE OR REPLACE FUNCTION condicion_impexp_valida(p_condicion text) RETURNS boolean
  LANGUAGE sql IMMUTABLE
AS $$
  SELECT coalesce(p_condicion, '') ~*
    ('^\s*' || t || '(\s*and\s+' || t || ')*\s*$')
  FROM (SELECT '(substr\(\s*[a-z_][a-z0-9_]*\s*,\s*[0-9]+\s*,\s*[0-9]+\s*\)|[a-z_][a-z0-9_]*)'
               || '\s*(=|<>|<=|>=|<|>)\s*([0-9]+|''[a-z0-9_ .-]*'')' AS t) AS termino
$$;
