-- aplicar antes de: 2010_plan_de_cuentas.sql

-- An account that entry lines use may not be deleted; the chart window
-- relies on the database refusing it. Entry lines may carry '0' for "no
-- account", so they cannot hold a foreign key: this trigger stands in for
-- it, with the same error.
CREATE OR REPLACE FUNCTION lup_cuentas_en_uso() RETURNS trigger
  LANGUAGE plpgsql
AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM owner_nalvo.asientos_reng r
              WHERE r.ejercicio = OLD.ejercicio AND r.cuenta = OLD.cuenta) THEN
    RAISE EXCEPTION 'La cuenta % del ejercicio % tiene asientos', OLD.cuenta, OLD.ejercicio
      USING ERRCODE = 'foreign_key_violation';
  END IF;
  RETURN OLD;
END
$$;
