-- The voucher that replaced each annulled payment voucher. A replacement
-- on the annulled voucher's own account, of its amount, books no entry
-- (the ledger's lines net to nothing): the money left the account once,
-- with the first voucher. The bank book shows neither the annulled
-- voucher's return nor the replacement's outflow in its columns, so that
-- its totals stay the ledger's debit and credit; the reconciliation reads
-- both rows as before (the replacement is the cheque the bank pays).
--
-- Written from now on by the replacement's entry routine
-- (qmb_rp_asiento_comprob_modi). Vouchers replaced before: the voucher
-- whose replacement entry names the annulled one, else the cancellation's
-- first later voucher of the same account and amount registered on the
-- annulment's day or later (a replacement on the same account books no
-- entry of its own to name it).
ALTER TABLE comprobantes_anulados ADD COLUMN nro_orden_reemplazo numeric(10);

CREATE INDEX comprobantes_anulados_reemplazo ON comprobantes_anulados (ejercicio, nro_orden_reemplazo);

UPDATE comprobantes_anulados x
   SET nro_orden_reemplazo = coalesce(
         (SELECT min(n.nro_orden)
            FROM comprobantes n
            JOIN asientos a ON a.ejercicio = n.ejercicio AND a.asiento = n.asiento
           WHERE n.ejercicio = c.ejercicio AND n.nro_cance = c.nro_cance AND n.nro_orden <> c.nro_orden
             AND a.encabezado = format('Para registrar el reemplazo del comprobante %s de la cancelación %s/%s',
                                       c.nro_orden, c.nro_cance, c.ejercicio)),
         (SELECT min(n.nro_orden)
            FROM comprobantes n
           WHERE n.ejercicio = c.ejercicio AND n.nro_cance = c.nro_cance AND n.nro_orden > c.nro_orden
             AND n.cuenta = c.cuenta AND n.importe = c.importe
             AND n.fecha_de_registro::date >= x.fecha_anul::date))
  FROM comprobantes c
 WHERE c.ejercicio = x.ejercicio AND c.nro_orden = x.nro_orden;
