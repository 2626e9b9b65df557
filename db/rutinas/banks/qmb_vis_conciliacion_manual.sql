-- aplicar tras: 2620_vistas_bancos_y_transferencias.sql

-- The manual reconciliation's vouchers live in the user's work rows; the
-- window names this view as the table of its vouchers list.
CREATE OR REPLACE VIEW qmb_vis_conciliacion_manual WITH (security_invoker = true) AS
SELECT * FROM tmp_qmb_comprob_concilmanu_v2;
