-- Marking a voucher of the manual reconciliation also marks the user's work
-- row that lists it, found by its origin among the user's rows. The work
-- table's only index (user, key) gave the whole listing for it: after a
-- year's listing of a large account (about 195,000 rows, and as many dead
-- ones each time it is listed again) one pair reconciled spent more on
-- that row than on the voucher and the line. The work rows by user and
-- origin number.
CREATE INDEX tmp_qmb_comprob_concilmanu_v2_origen ON tmp_qmb_comprob_concilmanu_v2 (usuario, origen_nro);
