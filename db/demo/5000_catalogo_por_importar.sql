-- A collection catalogue ready to be imported into a new collection receipt:
-- the daily file of the cash desks of collection point 1 (the Treasury at
-- the municipal palace) for 3 March 2026, with budget and off-budget
-- resources collected in cash and by cheque at 24 hours.
INSERT INTO qmb_ingresos_catalogo (nro_cat, descripcion, fecha_recaudacion, jurisdiccion, boca_recauda, reg_recursos,
                                   reg_clearing, fecha_proceso, usuario, importado) VALUES
  (3, 'Cajas de la Tesorería Municipal 03/03/2026', '2026-03-03', '1110103000', 1, 4, 2, '2026-03-04', 'DEMO', 'N');

INSERT INTO qmb_ingresos_recursos (nro_cat, renglon, anio_presup, tipo, clase, concepto, subconcepto, codigo_axt,
                                   forma_de_pago, importe) VALUES
  (3, 1, 2026, 12, 1, 1, 1, NULL, '5', 48215.50),
  (3, 2, 2026, 12, 1, 1, 2, NULL, '5', 6320.00),
  (3, 3, 2026, 12, 1, 2, 1, NULL, '1', 15780.25),
  (3, 4, 2026, NULL, NULL, NULL, NULL, '12000', '5', 2150.00);

INSERT INTO qmb_ingresos_clearing (nro_cat, clearing, importe) VALUES
  (3, 'EF.', 56685.50),
  (3, '24', 15780.25);
