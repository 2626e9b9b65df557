-- The vouchers' state held by the database for every writer: an annulled
-- retention, transfer or payment voucher is never in a deposit nor
-- reconciled, one in a deposit or reconciled is never annulled, and an
-- annulment is never dated before what it annuls (retention documents and
-- their vouchers, transfer vouchers). The triggers judge only what a
-- statement changes, so rows an earlier release left otherwise are not
-- refused for what they already hold.
CREATE TRIGGER en_vigor BEFORE INSERT OR UPDATE ON comprobantes_reim
  FOR EACH ROW EXECUTE FUNCTION qb_comprobante_en_vigor();
CREATE TRIGGER en_vigor BEFORE INSERT OR UPDATE ON comprobantes_tran
  FOR EACH ROW EXECUTE FUNCTION qb_comprobante_en_vigor();
CREATE TRIGGER en_vigor BEFORE INSERT OR UPDATE ON comprobantes
  FOR EACH ROW EXECUTE FUNCTION qb_comprobante_pago_en_vigor();
CREATE TRIGGER anulado_en_fecha BEFORE INSERT OR UPDATE ON reim_quimbalda
  FOR EACH ROW EXECUTE FUNCTION qb_reim_anulado_en_fecha();
