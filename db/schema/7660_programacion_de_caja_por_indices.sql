-- Cash programming on a year of real size: the actual figures read from
-- covering indexes, in the order they are joined. The rules do not change
-- (docs/PROGRAMACION_CAJA.md); only the way the amounts are read.
--
-- After db 7650 the year's amounts still took 4 to 8 s (a monthly scheme
-- estimated from July 3.4 to 4.8 s, the listing's fill 6 to 10 s, psql, load
-- 10 to 20 on 8 cores): the 1,100,000 resource lines were hashed against
-- their income documents, and the orders were probed one cancellation at a
-- time, 480,000 index probes, because the payment date's filter on a
-- grouped minimum was estimated at a few hundred rows. Now each side is
-- read once, in key order, from indexes that carry what is summed:
--
-- - collected: the resource lines and their documents merged by document
--   (both index-only), summed per resource and day;
-- - paid: the vouchers' first registration per cancellation (the index of
--   db 7650), the standing cancellations and the orders merged by
--   cancellation (all three index-only), summed per classification and day.
--
-- Codes, lines and periods are worked out on those sums (a few hundred
-- rows), not per resource line or per order. Measured in bench/caja
-- (bench/README.md).

-- The year's confirmed resource lines by document, carrying what the scheme
-- sums.
CREATE INDEX recursos_percibidos_caif ON recursos_percibidos (ejercicio, docu_tipo, docu_nro)
  INCLUDE (tipo, clase, importe) WHERE tipo_rec = 'P' AND tipo IS NOT NULL;

-- The income documents by document, with their registration and state.
CREATE INDEX ingresos_caif ON ingresos (ejercicio, docu_tipo, docu_nro) INCLUDE (fecha_de_registro, estado);

-- The standing cancellations.
CREATE INDEX egresos_vigentes ON egresos (ejercicio, nro_cance) WHERE estado = 'N';

-- The orders that count (confirmed, not annulled) by cancellation, with their
-- classification, total and date.
CREATE INDEX orden_pago_caif ON orden_pago (ejercicio, nro_cance)
  INCLUDE (codigo_ga_ca_ec, importe_total, fech_op) WHERE estado_op <> 'A' AND confirmado = 'S';

