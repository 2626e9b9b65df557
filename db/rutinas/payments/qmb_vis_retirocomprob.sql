-- aplicar tras: 2600_vistas_pagos.sql

-- Cheques issued by payment vouchers, withdrawn or not (retirados).
CREATE OR REPLACE VIEW qmb_vis_retirocomprob AS
SELECT c.origen_tipo,
       c.origen_nro,
       t.descripcion AS origen,
       c.importe,
       c.fecha,
       c.fecha_de_registro,
       c.fecha_de_retiro,
       c.cuenta,
       c.banco,
       c.sucursal AS codsuc,
       s.nom_sucursal AS descsuc,
       c.cuenta_ban,
       c.docu_tipo,
       c.docu_nro,
       c.docu_tipo || ' ' || c.docu_nro AS documento,
       c.nro_orden,
       c.ejercicio,
       CASE WHEN c.fecha_de_retiro IS NULL THEN 'N' ELSE 'S' END AS retirados,
       c.nro_cance,
       c.tipo_ben,
       c.cod_ben
  FROM comprobantes c
  LEFT JOIN asien_tipo_ref t ON t.codigo = c.origen_tipo
  LEFT JOIN suc_bancarias s ON s.cod_banco = c.banco AND s.num_sucursal = c.sucursal
 WHERE substr(c.origen_tipo, 1, 2) IN ('CM', 'CA');
