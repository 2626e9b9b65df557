-- The composition of the cash balance (task 154) and the daily movements
-- summary (task 197).
--
-- Both read the treasury's movements as the cash book does: the cash
-- accounts (1111...) from the ledger (qmb_movimientos_caja, closed entries,
-- unconfirmed opening lines when asked, closing lines left out when asked)
-- and, for the summary, the bank accounts' movements from
-- qmb_vis_movimientos_banco, which also knows each movement's document date
-- and whether a deposit is still to confirm.

-- The entries of a period (the summary's cash side, the cash book of a
-- day and its balance brought forward), read from the index alone.
CREATE INDEX asientos_fecha ON asientos (ejercicio, fech_asien) INCLUDE (asiento, est_asien);

ALTER TABLE qmb_tmp_composicion_saldo_caja
  ALTER COLUMN docu_tipo TYPE varchar(10),
  ADD COLUMN ejercicio numeric(4),
  ADD COLUMN nro_ref varchar(20),
  ADD COLUMN cantidad integer;

ALTER TABLE tmp_qmb_resumen_mov_diarios
  ADD COLUMN grupo varchar(20),
  ADD COLUMN docu_tipo varchar(10),
  ADD COLUMN desc_moneda varchar(40),
  ADD COLUMN cantidad integer;

