-- aplicar tras: 2620_vistas_bancos_y_transferencias.sql

-- Batches of the one-bank export kind: their dates name the file.
CREATE OR REPLACE VIEW qmb_vis_otb_santafe AS
SELECT f.ejercicio, f.nro_otb, f.fecha_emision, f.fecha_ejecucion, f.cantidad, f.importe
  FROM formulario_otb f
 WHERE f.codigo = 'OB_BSF' OR f.origen_tipo = 'BSF';
