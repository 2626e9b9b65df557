-- The annulment of one payment voucher of a cancellation and the voucher
-- that replaces it for the same amount. The program annuls the old voucher
-- (Anular_Comprobante), inserts the replacement itself with a new number
-- and then asks for the replacement's accounting entry
-- (QMB_RP_ASIENTO_COMPROB_MODI), all inside the caller's transaction.
-- An annulled voucher takes estado 3: it leaves the cancellation's entry
-- and the duplicate-number checks, and cannot be annulled again.

