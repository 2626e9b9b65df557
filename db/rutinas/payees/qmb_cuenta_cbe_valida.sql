-- aplicar antes de: 4500_cuentas_de_pagadores.sql

-- Whether an account number has the format the banks' transfer files take,
-- "1111111/2": seven digits, a slash and the check digit. Answers 'S' or
-- 'N' (an empty or missing number is refused). The bank is passed so a bank
-- with a format of its own can be told apart here without touching the
-- program.
CREATE OR REPLACE FUNCTION QMB_CUENTA_CBE_VALIDA(p_banco text, p_cuenta text) RETURNS text
  LANGUAGE sql IMMUTABLE
  SET search_path = owner_nalvo, pg_temp
AS $$
  SELECT CASE WHEN p_cuenta ~ '^[0-9]{7}/[0-9]$' THEN 'S' ELSE 'N' END
$$;
