-- aplicar tras: 2600_vistas_pagos.sql

-- Amounts of a cancellation paid from accounts in other currencies (moneda
-- 1 is the peso): they need an authorisation note.
CREATE OR REPLACE VIEW qmb_vis_adjunto_repa AS
SELECT c.ejercicio, c.nro_cance, c.importe, coalesce(l.moneda, 1) AS moneda, c.cuenta, c.nro_orden
  FROM comprobantes c
  LEFT JOIN lup_cuentas l ON l.ejercicio = c.ejercicio AND l.cuenta = c.cuenta
 WHERE c.estado <> 3;
