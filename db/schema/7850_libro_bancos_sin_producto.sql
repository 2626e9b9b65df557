-- The bank book of every account of a large year. The rows were paired
-- with their account's bank data by a last join with the list of accounts;
-- the planner took that list for one row and compared every row of the
-- book with every account (1,272,985 rows by 834 accounts: nine minutes).
-- Each movement now carries its account's bank data from the first join,
-- and the accounts with movements in the range are gathered once rather
-- than searched for each account. The rules do not change (db 7800).
--
-- The planner also took the physical bank accounts of a year (year,
-- physical, bank, bank code) for one row, its four conditions being
-- correlated: a plain join of the movements with them ran the movements'
-- view once per account. The statistics of those columns together give
-- it the 834 of the large municipality.
CREATE STATISTICS lup_cuentas_bancarias (dependencies, mcv) ON ejercicio, cta_fisica, cta_banco, cod_banco
  FROM lup_cuentas;
ANALYZE lup_cuentas;

