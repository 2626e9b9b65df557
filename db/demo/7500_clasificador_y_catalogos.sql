-- The revenue classifier as the treasury keeps it, and more collection
-- catalogues to look at before importing.
--
--   recursos 2026, not yet in the budget's formulario2, so the classifier
--   window offers its edit buttons on them:
--     12 3 00 00 Otros Ingresos No Tributarios (clase, summary)
--     12 3 01 00 Venta de Pliegos (concepto, detail: takes a first child)
--     12 3 02 00 Recupero de Gastos (concepto, summary) with subconceptos
--                01 (with a budget: not deleted), 02 and 04 (03 is free)
--   recursos 2025: the classifier of the closed year (BLOQ_2025 is 'S'),
--     a copy of 2026's budget items without amounts collected.
--   qmb_ingresos_catalogo 4 and 5: two daily files of collection point 2
--     (Delegación Norte) not imported yet, with resource and clearing
--     lines (catalogue 1 shows an imported one).

INSERT INTO recursos (anio_presup, tipo, clase, concepto, subconcepto, denominacion, denominacion_ab, totalizadora,
                      calculado, modificado, devengado, percibido) VALUES
  (2026, 12, 3, 0, 0, 'Otros Ingresos No Tributarios', 'Otros No Tributarios', 'S', 0, 0, 0, 0),
  (2026, 12, 3, 1, 0, 'Venta de Pliegos de Licitación', 'Venta de Pliegos', 'N', 0, 0, 0, 0),
  (2026, 12, 3, 2, 0, 'Recupero de Gastos', 'Recupero de Gastos', 'S', 0, 0, 0, 0),
  (2026, 12, 3, 2, 1, 'Recupero de Gastos de Notificación', 'Gastos Notificación', 'N', 1800000, 0, 142350.00, 142350.00),
  (2026, 12, 3, 2, 2, 'Recupero de Gastos de Publicación', 'Gastos Publicación', 'N', 0, 0, 0, 0),
  (2026, 12, 3, 2, 4, 'Recupero de Gastos de Remoción de Vehículos', 'Remoción Vehículos', 'N', 0, 0, 0, 0);

INSERT INTO vi_rub_ori (anio_presup, tipo, clase, concepto, subconcepto, codigo) VALUES
  (2026, 12, 3, 1, 0, 11),
  (2026, 12, 3, 2, 1, 11),
  (2026, 12, 3, 2, 2, 11),
  (2026, 12, 3, 2, 4, 12);

INSERT INTO vi_rub_car (anio_presup, tipo, clase, concepto, subconcepto, codigo) VALUES
  (2026, 12, 3, 1, 0, '1130000'),
  (2026, 12, 3, 2, 1, '1120000'),
  (2026, 12, 3, 2, 2, '1120000'),
  (2026, 12, 3, 2, 4, '1120000');

INSERT INTO recursos (anio_presup, tipo, clase, concepto, subconcepto, denominacion, denominacion_ab, totalizadora,
                      calculado, modificado, devengado, percibido)
SELECT 2025, tipo, clase, concepto, subconcepto, denominacion, denominacion_ab, totalizadora,
       round(calculado * 0.8, 2), 0, round(calculado * 0.78, 2), round(calculado * 0.78, 2)
  FROM recursos
 WHERE anio_presup = 2026 AND NOT (tipo = 12 AND clase = 3);

INSERT INTO vi_rub_ori (anio_presup, tipo, clase, concepto, subconcepto, codigo)
SELECT 2025, tipo, clase, concepto, subconcepto, codigo FROM vi_rub_ori WHERE anio_presup = 2026
   AND NOT (tipo = 12 AND clase = 3);
INSERT INTO vi_rub_car (anio_presup, tipo, clase, concepto, subconcepto, codigo)
SELECT 2025, tipo, clase, concepto, subconcepto, codigo FROM vi_rub_car WHERE anio_presup = 2026
   AND NOT (tipo = 12 AND clase = 3);

INSERT INTO qmb_ingresos_catalogo (nro_cat, descripcion, fecha_recaudacion, jurisdiccion, boca_recauda, reg_recursos,
                                   reg_clearing, fecha_proceso, usuario, importado, fecha_importado, docu_tipo,
                                   docu_nro, ejercicio) VALUES
  (4, 'Cajas Delegación Norte 04/03/2026', '2026-03-04', '1110103000', 2, 3, 2, '2026-03-05', 'DEMO', 'N',
   NULL, NULL, NULL, 2026),
  (5, 'Cajas Delegación Norte 05/03/2026', '2026-03-05', '1110103000', 2, 2, 1, '2026-03-06', 'DEMO', 'N',
   NULL, NULL, NULL, 2026);

INSERT INTO qmb_ingresos_recursos (nro_cat, renglon, anio_presup, tipo, clase, concepto, subconcepto, codigo_axt,
                                   forma_de_pago, importe) VALUES
  (4, 1, 2026, 12, 1, 1, 1, NULL, '5', 21430.00),
  (4, 2, 2026, 12, 2, 1, 1, NULL, '5', 8650.00),
  (4, 3, 2026, 12, 1, 3, 2, NULL, '1', 12400.00),
  (5, 1, 2026, 12, 1, 1, 2, NULL, '5', 3120.50),
  (5, 2, 2026, 12, 2, 2, 1, NULL, '5', 1980.00);

INSERT INTO qmb_ingresos_clearing (nro_cat, clearing, importe) VALUES
  (4, 'EF.', 30080.00),
  (4, '24', 12400.00),
  (5, 'EF.', 5100.50);
