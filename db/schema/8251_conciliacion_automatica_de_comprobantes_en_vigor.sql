-- The automatic reconciliation restated whole (docs/conciliacion-automatica.md)
-- so that, as the manual marks (db/schema 8250), it pairs only vouchers in
-- force: a retention cheque of an annulled document is no candidate any
-- more (a payment voucher of an annulled cancellation is already out of
-- use, estado 4). The documents of the account's unreconciled retention
-- cheques are held (FOR SHARE) with the vouchers, so a document annulled
-- meanwhile waits for the run, or the run for it and then sees it.

