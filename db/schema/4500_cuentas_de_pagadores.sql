-- The payees' bank accounts: the account-number format check the account
-- window asks before adding one, and the number of each new account within
-- its payee.

CREATE TRIGGER cuentas_beneficiarios_numero BEFORE INSERT ON cuentas_beneficiarios
  FOR EACH ROW EXECUTE FUNCTION qb_numerar_cuenta_pagador();
CREATE TRIGGER cuentas_cesionarios_numero BEFORE INSERT ON cuentas_cesionarios
  FOR EACH ROW EXECUTE FUNCTION qb_numerar_cuenta_pagador();
CREATE TRIGGER cuentas_embargos_numero BEFORE INSERT ON cuentas_embargos
  FOR EACH ROW EXECUTE FUNCTION qb_numerar_cuenta_pagador();
