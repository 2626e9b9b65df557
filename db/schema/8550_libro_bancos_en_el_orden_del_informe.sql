-- The bank book's report (task 185) reads the user's rows of the work
-- table in its own order (bank, branch, account, date, kind descending,
-- origin order, origin number) through a cursor. Without an index in that
-- order the server sorted every row before giving the first (the year's
-- book of the busiest account of the large municipality: 213,246 wide
-- rows, the sort spilling 47 MB to disk, and the account's denomination
-- looked up for each): 2.3 s and 2.6 s to the first 500 rows at load 6 to
-- 7. With it the cursor walks the index and gives them in 7 ms, the
-- denomination looked up only for the rows fetched. The fill's INSERT pays
-- for keeping it up: 3.4 s and 4.4 s with it against 3.5 s and 3.6 s
-- without, alternated in one session; fill, count and first rows together
-- 3.4 s and 4.5 s against 5.9 s and 6.3 s. The book by document date keeps
-- its sort.
CREATE INDEX qmb_tmp_libro_bcos_orden ON qmb_tmp_libro_bcos
  (usuario, ejercicio, banco, sucursal, cuenta, fecha, tipo DESC, origen_tipo_orden, origen_nro);
