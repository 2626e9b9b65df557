-- The vouchers' rules as states a row does not leave, whatever sequence of
-- statements a writer sends: the triggers of 8600 wake too on a deletion,
-- a move to another document or line and a statement number (their bodies
-- judge such a move as a row leaving and another entering, and reconciled
-- as the mark alone);
-- a statement line is never paired anew with an annulled voucher (the
-- trigger of 6100 wakes on an insert too); and three rules of the
-- payments that only their routines held are held for every writer: a
-- payment voucher is not annulled while in a transfer order the bank has
-- not rejected, and a voucher annulled and replaced, or a cancellation
-- annulled, is never annulled on a day before its registration.
DROP TRIGGER en_vigor ON comprobantes_reim;
CREATE TRIGGER en_vigor
  BEFORE INSERT OR DELETE OR UPDATE OF ejercicio, docu_tipo, docu_nro, cod_ret, cuenta, orden, estado, fecha_anul,
                                       fecha_de_registro, origen_tipo_dep, origen_nro_dep, conciliado, fecha_concilia,
                                       nro_resumen
  ON comprobantes_reim
  FOR EACH ROW EXECUTE FUNCTION qb_comprobante_en_vigor();
DROP TRIGGER en_vigor ON comprobantes_tran;
CREATE TRIGGER en_vigor
  BEFORE INSERT OR DELETE OR UPDATE OF ejercicio, docu_tipo, docu_nro, estado, fecha_anul, fecha_de_registro,
                                       origen_tipo_dep, origen_nro_dep, conciliado, fecha_concilia, nro_resumen
  ON comprobantes_tran
  FOR EACH ROW EXECUTE FUNCTION qb_comprobante_en_vigor();
DROP TRIGGER en_vigor ON comprobantes;
CREATE TRIGGER en_vigor
  BEFORE INSERT OR DELETE OR UPDATE OF ejercicio, nro_orden, estado, conciliado, fecha_concilia, nro_resumen,
                                       fecha_de_registro
  ON comprobantes
  FOR EACH ROW EXECUTE FUNCTION qb_comprobante_pago_en_vigor();
CREATE TRIGGER anulacion_en_regla BEFORE INSERT OR UPDATE ON comprobantes_anulados
  FOR EACH ROW EXECUTE FUNCTION qb_comprobante_anulado_en_regla();
CREATE TRIGGER anulacion_en_regla BEFORE INSERT OR UPDATE OF estado, fecha_anula ON egresos
  FOR EACH ROW EXECUTE FUNCTION qb_cancelacion_anulada_en_regla();
DROP TRIGGER conciliado_no_cambia ON qmb_resumenes_bancarios_mov;
CREATE TRIGGER conciliado_no_cambia BEFORE INSERT OR UPDATE OR DELETE ON qmb_resumenes_bancarios_mov
  FOR EACH ROW EXECUTE FUNCTION qmb_resumen_mov_conciliado();
