-- The vouchers' state held by the database for every writer: an annulled
-- retention, transfer or payment voucher is never in a deposit nor
-- reconciled; one in a deposit or reconciled is never annulled, nor is the
-- retention document that holds it; an annulment is never dated before
-- what it annuls (retention documents and their vouchers, transfer
-- vouchers). The triggers judge only what a statement changes, so rows an
-- earlier release left otherwise are not refused for what they already
-- hold; they fire only when a statement writes a column the rule reads
-- (the printing and batching of cheques do not wake them).
CREATE TRIGGER en_vigor
  BEFORE INSERT OR UPDATE OF estado, fecha_anul, fecha_de_registro, origen_tipo_dep, origen_nro_dep, conciliado,
                             fecha_concilia
  ON comprobantes_reim
  FOR EACH ROW EXECUTE FUNCTION qb_comprobante_en_vigor();
CREATE TRIGGER en_vigor
  BEFORE INSERT OR UPDATE OF estado, fecha_anul, fecha_de_registro, origen_tipo_dep, origen_nro_dep, conciliado,
                             fecha_concilia
  ON comprobantes_tran
  FOR EACH ROW EXECUTE FUNCTION qb_comprobante_en_vigor();
CREATE TRIGGER en_vigor BEFORE INSERT OR UPDATE OF estado, conciliado, fecha_concilia ON comprobantes
  FOR EACH ROW EXECUTE FUNCTION qb_comprobante_pago_en_vigor();
CREATE TRIGGER anulacion_en_regla BEFORE INSERT OR UPDATE OF estado, fecha_anula, fecha_de_registro ON reim_quimbalda
  FOR EACH ROW EXECUTE FUNCTION qb_reim_anulacion_en_regla();
