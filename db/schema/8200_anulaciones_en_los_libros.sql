-- Annulments the bank book follows as the ledger does, and the checks that
-- keep an annulment from undoing what another document still holds.
--
-- * A payment voucher annulled and replaced (estado 3) leaves its account
--   on the day of its annulment: the ledger's replacement entry gives the
--   old account the amount back and takes it from the new one. The day is
--   kept in comprobantes_anulados (the vouchers' table keeps the column
--   order its cancellation backup copies), and the bank book's view gives
--   the old voucher an inflow on it. The annulment of its cancellation no
--   longer returns that voucher a second time.
-- * A retention document (REIM) annulled: its reversal entry takes back
--   what its vouchers paid, so its live vouchers are annulled with it ('D'
--   on the annulment's date, the view's existing inflow of an annulled
--   retention voucher), and no deposit, reconciliation or listing takes
--   them as in force any more. Its REPAD income is freed for the next
--   generation in the same transaction.
-- * Annulling a cancellation locks its REPAD before checking it is in no
--   document (a generation that holds it and commits first is waited for,
--   then refused with 20186), and refuses while a transfer voucher of it
--   is in a transfer-order batch without the bank's rejection (20184).
--   Changing a cancellation's retentions locks the REPAD the same way.

-- The day each payment voucher was annulled and replaced.
CREATE TABLE comprobantes_anulados (
  ejercicio  numeric(4)   NOT NULL,
  nro_orden  numeric(10)  NOT NULL,
  fecha_anul timestamp(0) NOT NULL,
  PRIMARY KEY (ejercicio, nro_orden),
  FOREIGN KEY (ejercicio, nro_orden) REFERENCES comprobantes (ejercicio, nro_orden) DEFERRABLE INITIALLY DEFERRED
);

-- Indexed before the back-fill: the rows' foreign-key checks wait for the
-- commit, and a table with checks pending takes no index (SQLSTATE 55006).
CREATE INDEX comprobantes_anulados_fecha ON comprobantes_anulados (ejercicio, fecha_anul);

-- Vouchers annulled before: the day of their replacement's entry, else the
-- registration of the cancellation's first later voucher of the same
-- amount (a replacement in the same account books no entry), else their own.
INSERT INTO comprobantes_anulados (ejercicio, nro_orden, fecha_anul)
SELECT c.ejercicio, c.nro_orden,
       coalesce((SELECT min(a.fech_asien) FROM asientos a
                  WHERE a.ejercicio = c.ejercicio
                    AND a.encabezado = format('Para registrar el reemplazo del comprobante %s de la cancelación %s/%s',
                                              c.nro_orden, c.nro_cance, c.ejercicio)),
                (SELECT min(n.fecha_de_registro) FROM comprobantes n
                  WHERE n.ejercicio = c.ejercicio AND n.nro_cance = c.nro_cance AND n.nro_orden > c.nro_orden
                    AND n.importe = c.importe),
                c.fecha_de_registro, c.fecha, LOCALTIMESTAMP(0))
  FROM comprobantes c
 WHERE c.estado = 3;


