-- The highest number of one series of one cancellation (the renumbering
-- after removing a voucher reads it for every removal): without this index
-- the server answers MAX(origen_nro) by walking the year's origin index
-- backwards from the highest number of the type until it meets one of the
-- cancellation, tens of milliseconds on a year of a hundred thousand
-- transfers.
CREATE INDEX comprobantes_serie ON comprobantes (ejercicio, nro_cance, origen_tipo, origen_nro);
