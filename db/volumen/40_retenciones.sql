-- The retentions withheld by the payments: 1,000N payment receipts with a
-- gross-income deduction get their REPAD income row (numbered with the
-- receipt, on its date, in no retention document yet), about 8,000 a month
-- at N = 100. The retentions themselves are the cancellations' rows of
-- `retenciones` (20_pagos.sql).

INSERT INTO ingresos (ejercicio, nro_orden, docu_tipo, docu_nro, fecha_doc, fecha_de_registro, estado,
                      tipo_de_ingreso, contribuyente, nro_cance, reim_nro)
SELECT 2026, nextval('nroorden_ingresos_seq'), 'REPAD', c.repa, c.fecha, c.fecha, 'N', 'N',
       'Retenciones del recibo ' || c.repa, c.nro_cance, NULL
  FROM (SELECT c.*
          FROM vol_cance c
         WHERE NOT c.anulada AND NOT c.grande
           AND EXISTS (SELECT 1 FROM vol_ordenes o WHERE o.k = c.k AND o.deduccion > 0)
         ORDER BY c.k
         LIMIT 1000 * (SELECT n FROM vol_param)) c
 ORDER BY c.fecha, c.repa;
