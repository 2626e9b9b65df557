-- Cash programming on a year of real size: the actual figures read in one
-- pass. The rules do not change (docs/PROGRAMACION_CAJA.md); only the way
-- the amounts are gathered.
--
-- The payment date of an order (the first payment voucher of its standing
-- cancellation) was looked up order by order, twice for each order a range
-- compared it with: 47 s for one month of a year of 800,000 orders. The
-- view now joins the cancellations' first voucher dates, grouped once. The
-- scheme's generation read the year once per actual period (12 passes for
-- a monthly scheme, 3 minutes on that year); it now gathers every period's
-- amounts in one pass and applies the same totals period by period.
-- Measured in bench/caja (bench/README.md).

-- The cancellation's vouchers with their registration in the index: the
-- first voucher date of every cancellation is read from the index alone.
-- It serves the lookups by cancellation the narrower index served.
DROP INDEX comprobantes_cancelacion;
CREATE INDEX comprobantes_cancelacion ON comprobantes (ejercicio, nro_cance, fecha_de_registro);

