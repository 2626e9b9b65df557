-- aplicar antes de: 8401_topes_de_toda_numeracion.sql

-- A bound that changes reaches the domains of its kind (refused, as any
-- other change, where a domain already stands past the new bound).
CREATE OR REPLACE FUNCTION topes_numeracion_a_dominios() RETURNS trigger
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  UPDATE secuencias s SET tope = qb_tope_de_dominio(s.dominio) WHERE s.tope IS DISTINCT FROM qb_tope_de_dominio(s.dominio);
  RETURN NULL;
END
$$;
