-- Manual reconciliation: the vouchers of one bank account listed for the
-- user (qmb_comprobantes_concilmanu_v2), the key both grids locate a
-- counterpart by, the pair check, and the only two routines that write the
-- reconciliation marks (qmb_conciliar_comprobante, qmb_conciliar_linea).
--
-- The marks (read by the bank book, the reconciliation listings and the
-- annulment of payment vouchers):
--   conciliado / estado 'A' paired with a counterpart, 'M' reconciled alone,
--   'N' not reconciled (every annulment writes it), NULL never marked (read
--   as 'N'). A row counts as reconciled when its mark is 'A' or 'M' and its
--   date (fecha_concilia) is set.
--   Books side: conciliado, fecha_concilia and nro_resumen (the statement of
--   the paired line; NULL for 'M' and 'N').
--   Statement line: estado, fecha_concilia, origen_tipo and origen_nro (the
--   paired voucher's origin; NULL for 'M' and 'N').
--   The annulment row of a retention-deposit voucher (listed with a negative
--   outflow) is marked in conciliacion_anul, fecha_conc_anul and
--   nro_resumen_anul: the voucher's own link in nro_resumen stays.

ALTER TABLE comprobantes_reim ADD COLUMN nro_resumen_anul numeric(9);

INSERT INTO errores_vb (codigo_error, mensaje, boton, boton_default, tipo_ventana, titulo) VALUES
  (6200, '@', 0, 0, 48, 'Conciliación');

-- What the listing of an account's vouchers reads: each source by its
-- ledger account and date, the statements by bank account.
CREATE INDEX comprobantes_cuenta_registro ON comprobantes (cuenta, fecha_de_registro);
CREATE INDEX comprobantes_cuenta_fecha ON comprobantes (cuenta, fecha);
CREATE INDEX comprobantes_reim_cuenta_registro ON comprobantes_reim (cuenta, fecha_de_registro);
CREATE INDEX comprobantes_tran_cuenta_registro ON comprobantes_tran (cuenta, fecha_de_registro);
CREATE INDEX origenes_de_ingreso_cuenta_fecha ON origenes_de_ingreso (cuenta, fecha);
CREATE INDEX asientos_reng_cuenta_conciliacion ON asientos_reng (cuenta);
CREATE INDEX qmb_resumenes_bancarios_cuenta_ban ON qmb_resumenes_bancarios (cuenta_ban);
