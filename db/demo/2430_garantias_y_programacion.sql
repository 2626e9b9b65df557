-- The demo municipality's guarantee deposits of 2026 (in each state) and its
-- cash programming: the first quarterly savings-investment-financing scheme
-- and the payable debt of the first quarter.

INSERT INTO qmb_depositos_garantias (nro_rec, nro_res, nro_expe, cod_prov, fecha_alta, detalle, tipo_garan, compa,
                                     nro_garan, moneda, valor, valor_pesos, estado, fecha_estado, cant_rec, cant_dev,
                                     fech_venc, caracter_gar) VALUES
  (1, 1, '4512/2025', 101, '2026-01-08', 'Garantía de oferta - Licitación Pública 12/2025 - Pavimento Barrio Norte',
   3, 1, 'PC-778812', 1, 1250000.00, 1250000.00, 'NO', '2026-01-08', 1, 0, '2026-07-08', 1),
  (2, 2, '4630/2025', 118, '2026-01-15', 'Garantía de adjudicación - Provisión de hormigón elaborado',
   1, NULL, NULL, 1, 480000.00, 480000.00, 'AU', '2026-02-02', 1, 0, NULL, 2),
  (3, 3, '3988/2024', 124, '2026-01-20', 'Fondo de reparo - Certificado final obra de desagües',
   4, NULL, 'FB-2026-0091', 1, 900000.00, 900000.00, 'DE', '2026-02-10', 1, 1, '2026-12-31', 3),
  (4, 4, '0112/2026', 112, '2026-02-03', 'Garantía de oferta - Concurso de Precios 4/2026 - Estudio de impacto ambiental',
   2, NULL, 'CHC-00451872', 1, 150000.00, 150000.00, 'AN', '2026-02-05', 1, 0, NULL, 1),
  (5, 5, '0187/2026', 107, '2026-02-09', 'Garantía de oferta - Licitación Pública 2/2026 - Equipamiento informático',
   5, 2, 'BONTE-2030', 55, 10000.00, 10450000.00, 'NO', '2026-02-09', 1, 0, '2026-08-09', 1);

INSERT INTO qmb_dep_garantias_estados (nro_rec, nro_res, renglon, fecha, estado_gar) VALUES
  (1, 1, 1, '2026-01-08', 'NO'),
  (2, 2, 1, '2026-01-15', 'NO'),
  (2, 2, 2, '2026-02-02', 'AU'),
  (3, 3, 1, '2026-01-20', 'NO'),
  (3, 3, 2, '2026-02-06', 'AU'),
  (3, 3, 3, '2026-02-10', 'DE'),
  (4, 4, 1, '2026-02-03', 'NO'),
  (4, 4, 2, '2026-02-05', 'AN'),
  (5, 5, 1, '2026-02-09', 'NO');

-- Quarterly scheme, estimates from the second quarter: one line per row of
-- the layout; headings of the detailed sections hold their section's total.
INSERT INTO qmb_ahorro_cab (ejercicio, numero, fecha_alta, periodo, estimado) VALUES (2026, 1, '2026-04-08', 4, 2);

WITH base (seccion, orden, anual) AS (VALUES
  (1, 2, 1480000000.00), (1, 3, 2150000000.00), (1, 4, 310000000.00), (1, 5, 245000000.00),
  (1, 6, 25000000.00), (1, 7, 420000000.00),
  (2, 2, 2890000000.00), (2, 3, 410000000.00), (2, 4, 960000000.00), (2, 5, 38000000.00),
  (2, 6, 190000000.00),
  (4, 2, 18000000.00), (4, 3, 96000000.00), (4, 4, 0.00),
  (5, 2, 520000000.00), (5, 3, 45000000.00), (5, 4, 0.00),
  (9, 2, 60000000.00), (9, 3, 0.00),
  (10, 2, 85000000.00), (10, 3, 0.00)),
lineas AS (
  SELECT seccion, orden, round(anual * 0.23, 2) AS q1, round(anual * 0.25, 2) AS q2,
         round(anual * 0.25, 2) AS q3, anual - round(anual * 0.23, 2) - 2 * round(anual * 0.25, 2) AS q4
    FROM base),
secciones AS (
  SELECT seccion, sum(q1) AS q1, sum(q2) AS q2, sum(q3) AS q3, sum(q4) AS q4 FROM lineas GROUP BY seccion),
totales AS (
  SELECT 3 AS seccion, i.q1 - g.q1 AS q1, i.q2 - g.q2 AS q2, i.q3 - g.q3 AS q3, i.q4 - g.q4 AS q4
    FROM secciones i, secciones g WHERE i.seccion = 1 AND g.seccion = 2
  UNION ALL
  SELECT 6, i.q1 + k.q1, i.q2 + k.q2, i.q3 + k.q3, i.q4 + k.q4
    FROM secciones i, secciones k WHERE i.seccion = 1 AND k.seccion = 4
  UNION ALL
  SELECT 7, g.q1 + k.q1, g.q2 + k.q2, g.q3 + k.q3, g.q4 + k.q4
    FROM secciones g, secciones k WHERE g.seccion = 2 AND k.seccion = 5
  UNION ALL
  SELECT 8, i.q1 + r.q1 - g.q1 - k.q1, i.q2 + r.q2 - g.q2 - k.q2, i.q3 + r.q3 - g.q3 - k.q3, i.q4 + r.q4 - g.q4 - k.q4
    FROM secciones i, secciones r, secciones g, secciones k
   WHERE i.seccion = 1 AND r.seccion = 4 AND g.seccion = 2 AND k.seccion = 5)
INSERT INTO qmb_ahorro_det (ejercicio, numero, seccion, orden, valor_i, valor_ii, valor_iii, valor_iv)
SELECT 2026, 1, seccion, orden, q1, q2, q3, q4 FROM lineas
UNION ALL
SELECT 2026, 1, seccion, 1, q1, q2, q3, q4 FROM secciones
UNION ALL
SELECT 2026, 1, seccion, 1, q1, q2, q3, q4 FROM totales;

INSERT INTO qmb_deuda_cab (ejercicio, numero, fecha_alta, trimestre_desde, trimestre_hasta) VALUES
  (2026, 1, '2026-04-10', 1, 1);

INSERT INTO qmb_deuda_det (ejercicio, numero, codigo_ga_ca_ec, deuda_inicio, cuota, coeficiente, caja_periodo,
                           deuda_cierre) VALUES
  (2026, 1, 1110000000, 215400000.00, 664700000.00, 1.0000, 668200000.00, 211900000.00),
  (2026, 1, 1120000000, 98750000.00, 315400000.00, 0.9500, 301300000.00, 112850000.00),
  (2026, 1, 1300000000, 0.00, 8740000.00, 1.0000, 8740000.00, 0.00),
  (2026, 1, 1500000000, 12300000.00, 43700000.00, 0.9000, 39900000.00, 16100000.00),
  (2026, 1, 2100000000, 64200000.00, 119600000.00, 0.8500, 98400000.00, 85400000.00),
  (2026, 1, 2200000000, 0.00, 10350000.00, 1.0000, 10350000.00, 0.00);
