-- aplicar tras: 2630_vistas_retenciones.sql

-- The relation between the composition and the vouchers lives in the
-- user's work rows; the window names this view as its third list's table.
CREATE OR REPLACE VIEW qmb_visreimcomposicionrel WITH (security_invoker = true) AS
SELECT usuario, reim, retencion, codigo, origen_tipo, origen_nro, cuenta, fecha
  FROM tmp_qmb_reim_ri_rpt;
