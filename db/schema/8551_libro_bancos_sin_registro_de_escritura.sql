-- The bank book's work table: its rows are a clerk's book, written again by
-- every print, and nothing of them has to survive a server crash, so the
-- table keeps no write-ahead log (as the cancelled-orders listing's, db
-- 8170). The year's book of the busiest account of the large municipality
-- writes 213,246 rows and their two index entries each: its fill took
-- 4.3 s and 5.2 s without the log against 7.7 s and 6.6 s with it
-- (alternated in one session, load 20 to 22), and the preview's first page
-- waits for the whole fill.
ALTER TABLE qmb_tmp_libro_bcos SET UNLOGGED;
