-- aplicar antes de: 2000_codigos_tesoreria.sql

-- The family's SQL often writes '' where it means "no value" (Oracle stores
-- it as NULL). Tables the program writes normalise every empty text to NULL
-- before it is stored, so that "IS NULL" tests and NVL defaults keep working.
CREATE OR REPLACE FUNCTION qb_vacios_a_nulo() RETURNS trigger
  LANGUAGE plpgsql
AS $$
DECLARE
  vacios jsonb;
BEGIN
  SELECT jsonb_object_agg(key, 'null'::jsonb) INTO vacios
    FROM jsonb_each(to_jsonb(NEW))
   WHERE value = '""'::jsonb;
  IF vacios IS NOT NULL THEN
    NEW := jsonb_populate_record(NEW, vacios);
  END IF;
  RETURN NEW;
END
$$;
