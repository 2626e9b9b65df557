-- The book of one account sorted its rows for the running balance by the
-- account first: every row of that sort has the same account, so each of
-- the comparisons (a quarter of a million rows for the busiest account of
-- the large municipality) compared that text before reaching the date, and
-- the sort could not abbreviate its first key. The book of one account now
-- orders its window by the date and the rest of the book's order alone; the
-- book of every account keeps its partition. Both sort the kind of row and
-- the origin and document numbers as integers, in the same order. The rows,
-- the balances and the rules do not change (db 7800, 7880).

