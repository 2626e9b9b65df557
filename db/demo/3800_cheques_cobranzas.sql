-- A new chequebook for Cobranzas Electrónicas (111260001, manual cheques):
-- its last cheque is number 1200, so the first cheque drawn on it is 1201.
-- Only the working year's row carries the counter.
UPDATE lup_cuentas SET nro_comprob = 1200 WHERE ejercicio = 2026 AND cuenta = '111260001';
