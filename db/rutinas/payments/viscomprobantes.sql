-- aplicar tras: 2600_vistas_pagos.sql

-- The vouchers of a cancellation as its lists show them, in the order of the
-- list query: the payee kind as its short text ("Di" internal debt) and the
-- payee's code whatever its column.
CREATE OR REPLACE VIEW viscomprobantes AS
SELECT c.fecha_de_registro,
       CASE c.tipo_ben WHEN 'E' THEN 'Emb' WHEN 'D' THEN 'Di' WHEN 'R' THEN 'Cre'
                       WHEN 'C' THEN 'Cob' WHEN 'I' THEN 'Cri' END AS tipo_ben,
       CASE WHEN c.tipo_ben = 'E' THEN c.cod_emb
            WHEN c.tipo_ben IN ('R', 'I') THEN c.cod_ces
            ELSE c.cod_ben END AS nro_ben,
       c.cuenta,
       c.docu_tipo,
       c.docu_nro,
       c.origen_tipo,
       c.origen_nro,
       c.fecha,
       c.importe,
       c.nro_orden,
       c.estado,
       c.nro_orden AS orden_vis,
       c.ejercicio,
       c.nro_cance
  FROM comprobantes c;
