-- aplicar antes de: 6200_conciliacion_manual.sql

-- Marks the voucher the manual reconciliation lists as the work row of
-- p_docu_tipo with these values (its key, as the work table holds it):
-- p_marca 'A' with the date and statement p_nro_resumen (a statement of the
-- voucher's own bank account), 'M' with the date alone, 'N' clearing both.
-- A reconciliation reaches only a voucher in force and still not
-- reconciled, an annulment only a reconciled one; for an annulment,
-- p_nro_resumen (when given) is the statement the voucher must be linked
-- to, and a pair's line is annulled with its voucher. Every row of the
-- voucher must take the mark (a retention cheque paying several lines is
-- one voucher), else nothing changes and the error says why: another user
-- annulled, reconciled or changed it since it was listed. The caller's
-- work row follows. Nothing is committed.
CREATE OR REPLACE FUNCTION qmb_conciliar_comprobante(p_docu_tipo text, p_ejercicio numeric, p_docu_nro numeric,
                                                     p_cuenta text, p_origen_tipo text, p_origen_nro numeric,
                                                     p_egreso numeric, p_marca text, p_fecha timestamp,
                                                     p_nro_resumen numeric) RETURNS void
  LANGUAGE sql
  SET search_path = owner_nalvo, pg_temp
AS $$
  SELECT qmb_conciliar_comprobante_par(p_docu_tipo, p_ejercicio, p_docu_nro, p_cuenta, p_origen_tipo, p_origen_nro,
                                       p_egreso, p_marca, p_fecha, p_nro_resumen, NULL)
$$;
