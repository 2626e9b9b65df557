-- The cancelled payment orders (task 196) and previous-year debts (task
-- 118) filled in one pass: the routine looked up each order's registration
-- date and paid state with two sub-queries per order (750,000 orders of a
-- large year: tens of seconds); here each cancellation's first voucher
-- date and last payment-history row are read once for the year, grouped,
-- and joined to its orders. The rows written are the same as before (the
-- rules are those of db/schema/8100_ordenes_canceladas.sql); the two
-- entry routines, which call this one, stay as they are.

