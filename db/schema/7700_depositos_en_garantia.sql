-- Guarantee deposits: the accounts of their entries, the routine that
-- appends a state to a deposit's history and the routine that writes the
-- entry of one step of a deposit (registration, devolution, annulment).
--
-- The entry of a deposit (rules in docs/REGLAS_TESORERIA.md, "Guarantee
-- deposits"): registration (kind 1) debits the account of the values in
-- custody (concept GARANTIA_CUSTODIA) and credits the depositors' account
-- (GARANTIA_DEPOSITANTE) with valor_pesos; devolution (kind 2) and
-- annulment (kind 3) reverse it. Both concepts are keyed by the guarantee
-- type ('*' for every type). Types 1 and 2 (cash, certified cheque) make no
-- entry: the program does not call the routine for them.

ALTER TABLE qmb_cuentas_imputacion DROP CONSTRAINT qmb_cuentas_imputacion_concepto_check;
ALTER TABLE qmb_cuentas_imputacion ADD CONSTRAINT qmb_cuentas_imputacion_concepto_check
  CHECK (concepto IN ('PROVEEDOR', 'DEUDA_INTERNA', 'CAJA', 'RECURSO', 'RECURSO_AXT', 'GARANTIA_CUSTODIA',
                      'GARANTIA_DEPOSITANTE'));


