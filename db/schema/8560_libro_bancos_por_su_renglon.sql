-- The bank book's report reads the user's rows by each row's place in the
-- book's order, which the fill numbers as it works out the running balance
-- (the account's place among the book's accounts in the upper digits, the
-- row's place in the account's window below them). db 8550's index held
-- the order itself: the year, the bank, branch and account texts and the
-- origin numbers, none of them at a fixed place in the index entry, so
-- each row the fill wrote was placed by comparisons that walked the entry
-- from its start, a third of the fill's processor time. An index by user
-- and row number is placed by two integers. The book by document date is
-- numbered in its own order, so its report walks the index too.
--
-- The table is a work table: its rows live from a fill to the report that
-- reads them, so they need no write-ahead log (a crash empties it, as
-- db 8170's work table).
--
-- The year's book of the busiest account of the large municipality, the
-- fill alone, six rounds alternated in one session: 2.68 s (median) with
-- db 8550's index, 2.15 s with this one, 2.02 s with it and no log; the
-- same rows with their running balance by one window-function SELECT,
-- counted on the server, 1.25 s.
ALTER TABLE qmb_tmp_libro_bcos ADD COLUMN orden bigint;
CREATE INDEX qmb_tmp_libro_bcos_renglon ON qmb_tmp_libro_bcos (usuario, orden);
DROP INDEX qmb_tmp_libro_bcos_orden;
ALTER TABLE qmb_tmp_libro_bcos SET UNLOGGED;
