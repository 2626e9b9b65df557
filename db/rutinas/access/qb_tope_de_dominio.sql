-- aplicar antes de: 5606_topes_de_numeracion.sql

-- The bound of a domain's name.
CREATE OR REPLACE FUNCTION qb_tope_de_dominio(p_dominio text) RETURNS numeric
  LANGUAGE sql STABLE
  SET search_path = owner_nalvo, pg_temp
AS $$
  SELECT coalesce((SELECT t.tope FROM topes_numeracion t WHERE t.prefijo = split_part(p_dominio, E'\\', 1)),
                  999999999999999)
$$;
