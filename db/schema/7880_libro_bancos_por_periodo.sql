-- The bank book of a period. The book of one account still read that
-- account's whole year through qmb_vis_movimientos_banco, kept it aside and
-- only then chose the movements before the period (the balance brought
-- forward) and those of the period: the dates were a CASE over the two
-- orders, which the planner cannot push into the view's branches. January
-- of the busiest account of the large municipality (18,095 rows) cost as
-- much as its year (213,245 rows). Now the period's movements and the
-- balance brought forward are two reads of the view, each bounded by the
-- date column of the book's order, and each branch reads only the account's
-- vouchers of those dates (the vouchers' index by account and registration
-- date; the annulled cancellations and the manual entries by date). The
-- balance reads only the amounts: no supplier, no description, and the
-- vouchers' amounts come from the index itself.
--
-- The view's deposits took their amount from qmb_vis_depositos, which sums
-- the items of every deposit of the municipality before the account's
-- deposits are chosen (a million clearing lines summed for the 62 deposits
-- of one account, about 2 s). Each deposit now sums its own items. The
-- rows of the view, the book and its rules do not change (db 7800, 7850,
-- 7870).

-- The vouchers of an account by registration date, with what the book's
-- balance needs of them (replaces the index of db 6200, same keys).
DROP INDEX comprobantes_cuenta_registro;
CREATE INDEX comprobantes_cuenta_registro ON comprobantes (cuenta, fecha_de_registro)
  INCLUDE (ejercicio, nro_cance, importe, origen_tipo);
-- The annulled cancellations by the date of their annulment.
CREATE INDEX egresos_anuladas ON egresos (ejercicio, fecha_anula) WHERE estado = 'A';
-- The manual entries (a few among the treasury's own) by date.
CREATE INDEX asientos_manuales ON asientos (ejercicio, fech_asien) WHERE tipo_asien = 'M';
ANALYZE comprobantes;
ANALYZE egresos;
ANALYZE asientos;

