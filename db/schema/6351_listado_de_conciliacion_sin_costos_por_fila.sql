-- What the manual reconciliation's listing of a large account paid for
-- nothing (a year of the main payments account of the large municipality:
-- about 200,000 vouchers).
--
-- The work rows went one by one through the trigger that turns empty texts
-- into NULL, which reads every row as jsonb and builds it again: two thirds
-- of the listing's time. The listing writes no empty text, so the trigger
-- now runs only for a row that holds one (the same result for every row).
DROP TRIGGER tmp_qmb_comprob_concilmanu_v2_vacios ON tmp_qmb_comprob_concilmanu_v2;
CREATE TRIGGER tmp_qmb_comprob_concilmanu_v2_vacios BEFORE INSERT OR UPDATE ON tmp_qmb_comprob_concilmanu_v2
  FOR EACH ROW
  WHEN (NEW.origen_tipo = '' OR NEW.descr_conciliado = '' OR NEW.conciliado = '' OR NEW.docu_tipo = ''
        OR NEW.cuenta = '' OR NEW.clave = '' OR NEW.estado_comprob = '')
  EXECUTE FUNCTION qb_vacios_a_nulo();

-- The entry lines a voucher stands for (its reference names one) are never
-- listed, yet the listing read every entry line of the account to drop
-- them (at the main payments account, 210,000 lines for the 1,000 it
-- lists); the automatic reconciliation locked them all. Those it may list,
-- by account.
CREATE INDEX asientos_reng_cuenta_sin_comprobante ON asientos_reng (cuenta)
  WHERE coalesce(tipo_ref, '') NOT IN ('TRAN', 'ATRAN', 'DEP', 'REPA', 'REIM');
