-- The revenue classifier of budget year 2027 and the collection catalogues
-- of 2026 of a large municipality. The classifier: ceil(N/2) tipos
-- (01 on) of one hundred items each (a tipo, three clases, four
-- conceptos in each, seven subconceptos in each concepto), every item with
-- its origin and economic-character links; 5,000 items at N = 100. The
-- catalogues: 20N files (numbers 100001 on) of collection points 1 to 4,
-- none imported yet, each of 500 resource lines on the 2026 budget's
-- detail items and two clearing lines that add up to them.

INSERT INTO recursos (anio_presup, tipo, clase, concepto, subconcepto, denominacion, denominacion_ab, totalizadora,
                      calculado, modificado, devengado, percibido)
SELECT 2027, t, c, k, s,
       CASE WHEN c = 0 THEN 'Tipo ' || t WHEN k = 0 THEN 'Clase ' || t || '.' || c
            WHEN s = 0 THEN 'Concepto ' || t || '.' || c || '.' || k
            ELSE 'Subconcepto ' || t || '.' || c || '.' || k || '.' || s END,
       'Recurso ' || t || c || k || s,
       CASE WHEN s = 0 THEN 'S' ELSE 'N' END,
       CASE WHEN s = 0 THEN 0 ELSE 100000 * s END, 0, 0, 0
  FROM vol_param, generate_series(1, (n + 1) / 2) t,
       LATERAL (SELECT 0 AS c, 0 AS k, 0 AS s
                UNION ALL SELECT c, 0, 0 FROM generate_series(1, 3) c
                UNION ALL SELECT c, k, 0 FROM generate_series(1, 3) c, generate_series(1, 4) k
                UNION ALL SELECT c, k, s FROM generate_series(1, 3) c, generate_series(1, 4) k,
                                              generate_series(1, 7) s) i;

INSERT INTO vi_rub_ori (anio_presup, tipo, clase, concepto, subconcepto, codigo)
SELECT anio_presup, tipo, clase, concepto, subconcepto, CASE WHEN subconcepto % 2 = 0 THEN 12 ELSE 11 END
  FROM recursos WHERE anio_presup = 2027;
INSERT INTO vi_rub_car (anio_presup, tipo, clase, concepto, subconcepto, codigo)
SELECT anio_presup, tipo, clase, concepto, subconcepto, '1120000' FROM recursos WHERE anio_presup = 2027;

INSERT INTO qmb_ingresos_catalogo (nro_cat, descripcion, fecha_recaudacion, jurisdiccion, boca_recauda, reg_recursos,
                                   reg_clearing, fecha_proceso, usuario, importado, ejercicio)
SELECT 100000 + i, 'Recaudación ' || i, date '2026-02-01' + i % 200, '1110103000', 1 + i % 4, 500, 2,
       date '2026-02-02' + i % 200, 'DEMO', 'N', 2026
  FROM vol_param, generate_series(1, 20 * n) i;

CREATE TEMP TABLE vol_detalles ON COMMIT DROP AS
SELECT row_number() OVER (ORDER BY tipo, clase, concepto, subconcepto) - 1 AS k, tipo, clase, concepto, subconcepto
  FROM recursos WHERE anio_presup = 2026 AND totalizadora = 'N';

INSERT INTO qmb_ingresos_recursos (nro_cat, renglon, anio_presup, tipo, clase, concepto, subconcepto, codigo_axt,
                                   forma_de_pago, importe)
SELECT 100000 + i, r, 2026, d.tipo, d.clase, d.concepto, d.subconcepto, NULL, CASE WHEN r % 5 = 0 THEN '1' ELSE '5' END,
       100 + r
  FROM vol_param, generate_series(1, 20 * n) i, generate_series(1, 500) r
  JOIN vol_detalles d ON d.k = r % (SELECT count(*) FROM vol_detalles);

INSERT INTO qmb_ingresos_clearing (nro_cat, clearing, importe)
SELECT nro_cat, CASE WHEN forma_de_pago = '1' THEN '24' ELSE 'EF.' END, sum(importe)
  FROM qmb_ingresos_recursos WHERE nro_cat > 100000
 GROUP BY nro_cat, CASE WHEN forma_de_pago = '1' THEN '24' ELSE 'EF.' END;
