-- aplicar tras: 2620_vistas_bancos_y_transferencias.sql nivel 1

CREATE OR REPLACE VIEW qmb_vis_otb_bsf AS
SELECT ejercicio, nro_otb, fecha_emision, fecha_ejecucion, mbanco, mcodsuc, mdescsuc, ob_nro, nro_cance,
       importe, cuenta_ban, beapynom, benumcuenta, besucursal, bebanco, bdescbanco, bdescsuc, codi_bene
  FROM qmb_vis_otb3 WHERE origen_tipo = 'BSF';
