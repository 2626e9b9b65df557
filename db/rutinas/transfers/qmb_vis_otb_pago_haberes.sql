-- aplicar tras: 6400_generacion_de_ordenes_de_transferencia.sql

-- The batch print's and the listing's rows: this user's print rows with the
-- accumulated batches of the note (security invoker: the work tables'
-- row security applies).
CREATE OR REPLACE VIEW qmb_vis_otb_pago_haberes WITH (security_invoker = true) AS
SELECT a.usuario, a.nro_otb, a.acumulado, t.ejercicio, t.fecha_emision, t.fecha_ejecucion, t.ob_nro, t.nro_cance,
       t.importe, t.cuenta_ban, t.beapynom, t.benumcuenta, t.besucursal, t.bebanco, t.bdescbanco, t.bdescsuc
  FROM qmb_tmp_otb_rpt_v2 a
  JOIN tmp_qmb_otb_rpt t ON t.usuario = a.usuario AND t.nro_otb = a.nro_otb;
