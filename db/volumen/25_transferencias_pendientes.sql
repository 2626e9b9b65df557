-- The large municipality's transfers of its last two weeks still wait for
-- their transfer-order batch (task 168 gathers them): those batches were
-- never generated, so their vouchers are in none.
CREATE TEMP TABLE vol_otb_pendientes ON COMMIT DROP AS
SELECT f.ejercicio, f.nro_otb
  FROM formulario_otb f, vol_base b
 WHERE f.ejercicio = 2026
   AND f.nro_otb > b.otb
   AND f.fecha_emision >= (SELECT max(x.fecha_emision) - interval '13 days' FROM formulario_otb x
                            WHERE x.ejercicio = 2026 AND x.nro_otb > b.otb);
UPDATE comprobantes c SET nro_otb = NULL
  FROM vol_otb_pendientes p
 WHERE c.ejercicio = p.ejercicio AND c.nro_otb = p.nro_otb;
DELETE FROM formulario_otb f USING vol_otb_pendientes p
 WHERE f.ejercicio = p.ejercicio AND f.nro_otb = p.nro_otb;
