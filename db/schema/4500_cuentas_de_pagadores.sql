-- The payees' bank accounts: the account-number format check the account
-- window asks before adding one, and the number of each new account within
-- its payee.

-- Whether an account number has the format the banks' transfer files take,
-- "1111111/2": seven digits, a slash and the check digit. Answers 'S' or
-- 'N' (an empty or missing number is refused). The bank is passed so a bank
-- with a format of its own can be told apart here without touching the
-- program.
CREATE FUNCTION QMB_CUENTA_CBE_VALIDA(p_banco text, p_cuenta text) RETURNS text
  LANGUAGE sql IMMUTABLE
  SET search_path = owner_nalvo, pg_temp
AS $$
  SELECT CASE WHEN p_cuenta ~ '^[0-9]{7}/[0-9]$' THEN 'S' ELSE 'N' END
$$;

-- The account window inserts every new account with number 0: the next
-- number of that payee is given here. The payee's row is locked while its
-- accounts are edited, so two windows never number the same payee at once;
-- the key still refuses a duplicate.
CREATE FUNCTION qb_numerar_cuenta_pagador() RETURNS trigger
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

CREATE TRIGGER cuentas_beneficiarios_numero BEFORE INSERT ON cuentas_beneficiarios
  FOR EACH ROW EXECUTE FUNCTION qb_numerar_cuenta_pagador();
CREATE TRIGGER cuentas_cesionarios_numero BEFORE INSERT ON cuentas_cesionarios
  FOR EACH ROW EXECUTE FUNCTION qb_numerar_cuenta_pagador();
CREATE TRIGGER cuentas_embargos_numero BEFORE INSERT ON cuentas_embargos
  FOR EACH ROW EXECUTE FUNCTION qb_numerar_cuenta_pagador();
