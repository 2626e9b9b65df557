-- aplicar antes de: 2000_codigos_tesoreria.sql

-- Adds the normalising trigger to each named table of the owner schema.
CREATE OR REPLACE PROCEDURE qb_normalizar_vacios(p_tablas text[])
  LANGUAGE plpgsql
AS $$
DECLARE
  t text;
BEGIN
  FOREACH t IN ARRAY p_tablas LOOP
    EXECUTE format('CREATE TRIGGER %I BEFORE INSERT OR UPDATE ON owner_nalvo.%I '
                   'FOR EACH ROW EXECUTE FUNCTION owner_nalvo.qb_vacios_a_nulo()',
                   t || '_vacios', t);
  END LOOP;
END
$$;
