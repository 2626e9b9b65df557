-- Income documents of the demo in the states the annulment, the
-- regularisation and the listings work on, each registered in the accounts
-- as the windows register them:
--   the next three DIN numbers of the year (taken from its domain, which
--   moves past them): a DIN in force whose clearing line no deposit took
--   yet (it may be annulled), a DIN annulled with its clearing line, and a
--   regularising DIN that reverses REDO 1001 (which becomes regularised).
-- Internal numbers come from the documents' sequence.

DO $$
DECLARE
  n integer := (SELECT valor FROM secuencias WHERE dominio = 'QMB\DIN\2026');
  o integer;
BEGIN
  -- In force, clearing line free: the annulment's case.
  o := nextval('nroorden_ingresos_seq');
  INSERT INTO ingresos (ejercicio, nro_orden, docu_tipo, docu_nro, fecha_doc, fecha_de_registro, boca_recauda,
                        jurisdiccion, dependencia, tipo_de_ingreso, contribuyente, nro_contrib)
  VALUES (2026, o, 'DIN', n, '2026-02-09', '2026-02-09', 1, '1110103000', '01', 'N',
          'Feria de emprendedores - cánones de puestos', NULL);
  INSERT INTO recursos_percibidos (ejercicio, nro_orden, docu_tipo, docu_nro, tipo, clase, concepto, subconcepto,
                                   forma_de_pago, clearing, importe, estado_recurso, tipo_rec)
  VALUES (2026, 1, 'DIN', n, 12, 1, 3, 1, '5', 'EF.', 14200.00, 'N', 'P'),
         (2026, 2, 'DIN', n, 12, 2, 1, 1, '5', 'EF.', 3150.50, 'N', 'P');
  INSERT INTO qmb_clering_comp (ejercicio, docu_nro_ing, nro_orden_cle, clering, importe, estado)
  VALUES (2026, o, 1, 'EF.', 17350.50, 'N');
  INSERT INTO qmb_ingresos_obse (ejercicio, docu_tipo, docu_nro, observaciones)
  VALUES (2026, 'DIN', n, 'Cánones de la feria del 7 y 8 de febrero, cobrados en la Tesorería.');
  CALL QMB_IP_ON_LINE_REGISTRACION(2026, 'DIN', n, 'A', '09/02/2026');

  -- Annulled on the day after, its clearing line annulled with it.
  o := nextval('nroorden_ingresos_seq');
  INSERT INTO ingresos (ejercicio, nro_orden, docu_tipo, docu_nro, fecha_doc, fecha_de_registro, boca_recauda,
                        jurisdiccion, dependencia, tipo_de_ingreso, contribuyente, nro_contrib)
  VALUES (2026, o, 'DIN', n + 1, '2026-02-10', '2026-02-10', 2, '1110104000', '01', 'N',
          'Pérez, Juana Inés', '27-28765432-9');
  INSERT INTO recursos_percibidos (ejercicio, nro_orden, docu_tipo, docu_nro, tipo, clase, concepto, subconcepto,
                                   forma_de_pago, clearing, importe, estado_recurso, tipo_rec)
  VALUES (2026, 1, 'DIN', n + 1, 12, 2, 2, 1, '5', 'EF.', 2500.00, 'N', 'P');
  INSERT INTO qmb_clering_comp (ejercicio, docu_nro_ing, nro_orden_cle, clering, importe, estado)
  VALUES (2026, o, 1, 'EF.', 2500.00, 'N');
  INSERT INTO qmb_ingresos_obse (ejercicio, docu_tipo, docu_nro, observaciones)
  VALUES (2026, 'DIN', n + 1, 'Anulado: la multa se pagó en el juzgado de faltas.');
  CALL QMB_IP_ON_LINE_REGISTRACION(2026, 'DIN', n + 1, 'A', '10/02/2026');
  CALL QMB_IP_ON_LINE_REGISTRACION(2026, 'DIN', n + 1, 'B', '11/02/2026');
  UPDATE ingresos SET estado = 'A', fecha_anul = '2026-02-11' WHERE ejercicio = 2026 AND nro_orden = o;
  UPDATE qmb_clering_comp SET estado = 'D' WHERE ejercicio = 2026 AND docu_nro_ing = o;

  -- REDO 1001 (all its clearing confirmed) reversed by a regularising DIN:
  -- its lines negated, clearing "SC", no deposit.
  o := nextval('nroorden_ingresos_seq');
  INSERT INTO ingresos (ejercicio, nro_orden, docu_tipo, docu_nro, fecha_doc, fecha_de_registro, boca_recauda,
                        jurisdiccion, dependencia, docu_tipo_regulado, docu_nro_regulado, tipo_de_ingreso,
                        contribuyente)
  VALUES (2026, o, 'DIN', n + 2, '2026-02-12', '2026-02-12', 3, '1110103000', '0101', 'REDO', 1001, 'R',
          'Recaudación Nuevo Banco de Santa Fe 14/01/2026');
  INSERT INTO recursos_percibidos (ejercicio, nro_orden, docu_tipo, docu_nro, tipo, clase, concepto, subconcepto,
                                   codigo_axt, forma_de_pago, clearing, importe, estado_recurso, origen_tipo,
                                   origen_nro, tipo_rec, concepto_di, partida)
  SELECT ejercicio, nro_orden, 'DIN', n + 2, tipo, clase, concepto, subconcepto, codigo_axt, forma_de_pago, 'SC',
         -importe, 'N', NULL, NULL, tipo_rec, concepto_di, partida
    FROM recursos_percibidos WHERE ejercicio = 2026 AND docu_tipo = 'REDO' AND docu_nro = 1001;
  INSERT INTO qmb_ingresos_obse (ejercicio, docu_tipo, docu_nro, observaciones)
  VALUES (2026, 'DIN', n + 2, 'Regulariza el REDO 1001: el banco informó dos veces la recaudación del 14 de enero.');
  UPDATE ingresos SET estado = 'R', docu_tipo_regulador = 'DIN', docu_nro_regulador = n + 2
   WHERE ejercicio = 2026 AND docu_tipo = 'REDO' AND docu_nro = 1001;
  CALL QMB_IP_ON_LINE_REGISTRACION(2026, 'DIN', n + 2, 'A', '12/02/2026');

  UPDATE secuencias SET valor = greatest(valor, n + 3) WHERE dominio = 'QMB\DIN\2026';
END
$$;
