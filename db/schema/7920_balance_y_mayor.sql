-- The treasury balance sheet (tmp_qmb_balan_quim) and the general ledger's
-- balances brought forward (tmp_mayor), both from the ledger's entries.
-- The rules are written out in docs/LIBROS_TESORERIA.md.

