-- The cancelled payment orders (task 196) and previous-year debts (task 118)
-- of a large year: what the fill paid for besides reading the year.
--
-- The work table. Its rows are a clerk's listing, written again by every
-- print: nothing of them has to survive a server crash, so the table keeps
-- no write-ahead log (each of the year's 755,000 rows wrote a heap and an
-- index record to it: 186 MB a fill). The b-tree on (user, year) cost as
-- much to keep up as the rows themselves and served only to pick one
-- clerk's rows out of the table, which the reads and the delete do by the
-- user code alone: a block-range index on it costs nearly nothing and
-- skips the page ranges of other clerks' fills.
ALTER TABLE tmp_qmb_listado_op_canceladas SET UNLOGGED;
DROP INDEX tmp_qmb_listado_op_canceladas_usuario;
CREATE INDEX tmp_qmb_listado_op_canceladas_usuario ON tmp_qmb_listado_op_canceladas
  USING brin (cod_usuario) WITH (autosummarize = on);

