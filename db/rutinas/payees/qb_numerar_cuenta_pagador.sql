-- aplicar antes de: 4500_cuentas_de_pagadores.sql

-- The account window inserts every new account with number 0: the next
-- number of that payee is given here. The payee's row is locked while its
-- accounts are edited, so two windows never number the same payee at once;
-- the key still refuses a duplicate.
CREATE OR REPLACE FUNCTION qb_numerar_cuenta_pagador() RETURNS trigger
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  IF NEW.cod_bce_item IS NULL OR NEW.cod_bce_item = 0 THEN
    EXECUTE format('SELECT coalesce(max(cod_bce_item), 0) + 1 FROM %I WHERE cod_bce = $1', TG_TABLE_NAME)
      INTO NEW.cod_bce_item USING NEW.cod_bce;
  END IF;
  RETURN NEW;
END
$$;
