-- The regularising DIN of REDO 1001 as a treasury clerk makes one: the
-- January collection's real money was deposited (ID 1), so the DIN moves its
-- Tasa General de Inmuebles from the urban to the rural item instead of
-- taking the whole REDO back out of the cash box (which left the cash book
-- negative from 12 February on, for money already in the bank).
-- Its lines: the copied urban line, negated, and the rural line for the same
-- amount (the copied Derecho de Registro e Inspección line was removed, as
-- the window lets the clerk do). Its entry, the same one, moves the amount
-- between the two resources' accounts; the cash box is not touched.

DO $$
DECLARE
  d ingresos;
  v_urbano varchar := qb_cuenta_imputacion('RECURSO', '12.1.1.1', 2026);
  v_rural varchar := qb_cuenta_imputacion('RECURSO', '12.1.1.2', 2026);
BEGIN
  SELECT * INTO d FROM ingresos
   WHERE ejercicio = 2026 AND docu_tipo = 'DIN' AND tipo_de_ingreso = 'R'
     AND docu_tipo_regulado = 'REDO' AND docu_nro_regulado = 1001;
  IF NOT FOUND OR d.asiento IS NULL THEN
    RAISE EXCEPTION 'La demo no tiene el DIN que regulariza el REDO 1001';
  END IF;

  DELETE FROM recursos_percibidos
   WHERE ejercicio = 2026 AND docu_tipo = 'DIN' AND docu_nro = d.docu_nro
     AND NOT (tipo = 12 AND clase = 1 AND concepto = 1 AND subconcepto = 1);
  INSERT INTO recursos_percibidos (ejercicio, nro_orden, docu_tipo, docu_nro, tipo, clase, concepto, subconcepto,
                                   codigo_axt, forma_de_pago, clearing, importe, estado_recurso, origen_tipo,
                                   origen_nro, tipo_rec, concepto_di, partida)
  SELECT ejercicio, (SELECT max(nro_orden) + 1 FROM recursos_percibidos
                      WHERE ejercicio = 2026 AND docu_tipo = 'DIN' AND docu_nro = d.docu_nro),
         'DIN', docu_nro, 12, 1, 1, 2, NULL, forma_de_pago, clearing, -importe, 'N', NULL, NULL, tipo_rec,
         concepto_di, partida
    FROM recursos_percibidos
   WHERE ejercicio = 2026 AND docu_tipo = 'DIN' AND docu_nro = d.docu_nro;
  UPDATE qmb_ingresos_obse
     SET observaciones = 'Regulariza el REDO 1001: la Tasa General de Inmuebles cobrada el 14 de enero era de'
                         ' inmuebles rurales y se imputó a la de urbanos.'
   WHERE ejercicio = 2026 AND docu_tipo = 'DIN' AND docu_nro = d.docu_nro;

  -- The entry that registered it, restated as the registration writes one
  -- for these lines.
  DELETE FROM asientos_reng WHERE ejercicio = 2026 AND asiento = d.asiento;
  INSERT INTO asientos_reng (ejercicio, asiento, asiento_reng, cuenta, importe_debe, importe_haber, tipo_ref, nro_ref)
  SELECT 2026, d.asiento, 1, v_urbano, -sum(importe), 0, 'DIN', d.docu_nro::text
    FROM recursos_percibidos
   WHERE ejercicio = 2026 AND docu_tipo = 'DIN' AND docu_nro = d.docu_nro AND importe < 0
  UNION ALL
  SELECT 2026, d.asiento, 2, v_rural, 0, sum(importe), 'DIN', d.docu_nro::text
    FROM recursos_percibidos
   WHERE ejercicio = 2026 AND docu_tipo = 'DIN' AND docu_nro = d.docu_nro AND importe > 0;
END
$$;
