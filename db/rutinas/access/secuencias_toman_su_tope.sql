-- aplicar antes de: 8401_topes_de_toda_numeracion.sql

-- A new domain takes its bound, whatever the insert said.
CREATE OR REPLACE FUNCTION secuencias_toman_su_tope() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  NEW.tope := qb_tope_de_dominio(NEW.dominio);
  RETURN NEW;
END
$$;
