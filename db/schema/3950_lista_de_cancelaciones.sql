-- The cancellations' pick lists over a year of tens of thousands of
-- cancellations. The views read each table once with joins the planner can
-- hash: a cancellation's own figures (first registration date, REPA number,
-- total, paid state) are sub-queries evaluated only when a query reads them,
-- and the orders' union is no longer a materialised CTE, so conditions on
-- year and cancellation reach each order table's index.

-- The lists filter on the kind through its CASE: without statistics on the
-- expression the planner guesses a handful of rows and nests loops over
-- tens of thousands.
CREATE STATISTICS egresos_tipo_lista ON (CASE tipo_cance WHEN 'P' THEN 'OP' WHEN 'A' THEN 'EA' WHEN 'D' THEN 'OD'
                                                          WHEN 'R' THEN 'OR' WHEN 'E' THEN 'ORE' END)
  FROM egresos;
ANALYZE egresos;
