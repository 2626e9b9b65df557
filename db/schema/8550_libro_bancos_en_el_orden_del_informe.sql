-- The bank book's report (task 185) reads the user's rows of the work
-- table in its own order (bank, branch, account, date, kind descending,
-- origin order, origin number) through a cursor. Without an index in that
-- order the server sorted every row before giving the first (the year's
-- book of the busiest account of the large municipality: 213,246 rows,
-- 2.8 s to the first 500 at load 30, the sort spilling 47 MB to disk); with
-- it the cursor walks the index and the first page's rows come at once.
-- The fill's INSERT maintains it at no cost measurable beside the fill
-- (4.8 s and 4.8 s with it, 6.0 s and 4.5 s without, alternated, same load).
-- The book by document date keeps its sort.
CREATE INDEX qmb_tmp_libro_bcos_orden ON qmb_tmp_libro_bcos
  (usuario, ejercicio, banco, sucursal, cuenta, fecha, tipo DESC, origen_tipo_orden, origen_nro);
