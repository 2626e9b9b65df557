-- aplicar tras: 2600_vistas_pagos.sql

-- (Restated: without the vouchers annulled and replaced, estado 3; an
-- annulled cancellation keeps its vouchers, estado 4, on its reprint.)
-- The payment receipt: the vouchers (tipo_item 'C') and the deductions
-- (tipo_item 'D') of a cancellation.
CREATE OR REPLACE VIEW qmb_vis_comprobydeduc AS
SELECT c.ejercicio, c.nro_cance, 'C'::varchar AS tipo_item, c.nro_orden AS orden,
       c.docu_tipo, c.docu_nro, c.tipo_ben,
       CASE WHEN c.tipo_ben = 'E' THEN c.cod_emb WHEN c.tipo_ben IN ('R', 'I') THEN c.cod_ces
            ELSE c.cod_ben END AS codigo,
       CASE WHEN c.tipo_ben = 'E' THEN em.autos WHEN c.tipo_ben IN ('R', 'I') THEN ce.apynom
            ELSE b.apynom END AS descripcion,
       c.cuenta, c.banco, c.sucursal, c.cuenta_ban, c.origen_tipo, c.origen_nro, c.fecha, c.importe
  FROM comprobantes c
  LEFT JOIN beneficiarios b ON b.cod_ben = c.cod_ben
  LEFT JOIN cesionarios ce ON ce.cod_ces = c.cod_ces
  LEFT JOIN embargos em ON em.cod_emb = c.cod_emb
 WHERE c.estado <> 3
UNION ALL
SELECT r.ejercicio, r.nro_cance, 'D', r.nro_op, NULL, NULL, NULL, r.codigo, d.descripcion,
       r.cuenta, NULL, NULL, NULL, NULL, NULL, NULL, r.importe
  FROM retenciones r
  LEFT JOIN deducciones d ON d.ejercicio = r.ejercicio AND d.codigo = r.codigo;
