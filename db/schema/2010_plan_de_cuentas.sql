-- The chart of accounts: one row per fiscal year and account. The account
-- window binds its controls by position, so the column order is binding.
-- Codes are nine digits kept as text: level 1 to 5 one digit each, digits
-- 6-7 level 6 and digits 8-9 level 7. Bank accounts live under 1112 (the
-- rubros 111210000 to 111290000), transit accounts under 11128; 111100000
-- is the counter-account of deposit, transfer and annulment entries.
-- A physical bank account (cta_fisica 'S') carries the bank, branch and
-- number of its account at the bank; a level-7 account below it takes its
-- parent's bank data.
CREATE TABLE lup_cuentas (
  ejercicio     numeric(4)    NOT NULL,
  cuenta        varchar(9)    NOT NULL CHECK (cuenta ~ '^[0-9]{9}$'),
  denominacion  varchar(100)  NOT NULL,
  cta_fisica    varchar(1)    NOT NULL DEFAULT 'N' CHECK (cta_fisica IN ('S', 'N')),
  moneda        numeric(2)    REFERENCES monedas,          -- NULL counts as 1
  cod_banco     varchar(5)    REFERENCES ent_bancarias,
  num_sucursal  varchar(5),
  nro_cuenta    varchar(20),
  tipo_cuenta   varchar(3)    REFERENCES tipos_cuentas,
  cbu           varchar(22),
  cbu_b1_dv     varchar(1),
  cbu_b2        varchar(13),
  cbu_b2_dv     varchar(1),
  deno_cuenta   varchar(100),
  nro_comprob   numeric(10),                               -- last cheque number used
  automatico    varchar(1)    NOT NULL DEFAULT 'N' CHECK (automatico IN ('S', 'N')),
  cta_banco     varchar(1)    NOT NULL DEFAULT 'N' CHECK (cta_banco IN ('S', 'N')),
  cta_padre     varchar(9),
  totalizadora  varchar(1)    NOT NULL DEFAULT 'N' CHECK (totalizadora IN ('S', 'N')),
  config_cheque varchar(30),                               -- config_cheques.documento
  PRIMARY KEY (ejercicio, cuenta),
  FOREIGN KEY (cod_banco, num_sucursal) REFERENCES suc_bancarias (cod_banco, num_sucursal)
);
-- The bank account of a statement or a voucher is found by its number; the
-- last cheque number is copied to every year's row of the same account.
CREATE INDEX lup_cuentas_nro_cuenta ON lup_cuentas (nro_cuenta);
CREATE INDEX lup_cuentas_banco ON lup_cuentas (cod_banco, num_sucursal, nro_cuenta);
CREATE INDEX lup_cuentas_padre ON lup_cuentas (ejercicio, cta_padre);

CALL qb_normalizar_vacios(ARRAY['lup_cuentas']);

CREATE TRIGGER lup_cuentas_en_uso BEFORE DELETE ON lup_cuentas
  FOR EACH ROW EXECUTE FUNCTION lup_cuentas_en_uso();
