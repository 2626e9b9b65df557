-- The demo's transfer-order batches (1 to 9 of 2026, every bank export
-- kind) were issued the day the demo is loaded: the re-print of transfer
-- orders offers only the batches issued today, and a clerk re-exports one
-- of them to the bank. Their execution dates and vouchers stay as they were.
UPDATE formulario_otb
   SET fecha_emision = current_date
 WHERE ejercicio = 2026
   AND nro_otb BETWEEN 1 AND 9
   AND fecha_emision IS DISTINCT FROM current_date;
