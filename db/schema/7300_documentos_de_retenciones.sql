-- Retention documents (REIM): their generation, their accounting entry and
-- its reversal, and the relation between what a document grouped and the
-- vouchers that pay it. All run inside the caller's open transaction and
-- commit nothing.

-- QMB_GENERAR_REIM(year, to-date 'DD/MM/YYYY', out number): groups into a
-- new document of the year the REPAD income not yet in a document (reim_nro
-- 0 or NULL, not annulled) registered up to the to-date inclusive. One line
-- per retention code with the sum of those receipts' retentions, account
-- ' ' (the voucher editor gives it its paying account), orden from
-- nroorden_reim_seq. The document's number is the next of the year; its
-- from-date the to-date of the last document of the year not annulled, or
-- the oldest income grouped for the first one; its issue date today. The
-- income is marked with the number. Rules:
--   * One generation at a time per year: a second session generating while
--     the first has not ended its transaction is refused at once (20125,
--     message 59), as is any session holding one of the income rows.
--   * Nothing to group: 20123 (message 484), nothing written.
--   * A to-date before the from-date: 20182 (message 169).
CREATE PROCEDURE QMB_GENERAR_REIM(p_ejercicio numeric, p_hasta text, INOUT p_nro numeric DEFAULT NULL)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_hasta date := qb_fecha_dmy(p_hasta);
  v_desde date;
  v_lineas bigint;
BEGIN
  PERFORM owner_nalvo.qb_exigir_sesion_escritora();
  IF NOT pg_try_advisory_xact_lock(hashtext('QMB_GENERAR_REIM'), p_ejercicio::integer) THEN
    RAISE EXCEPTION 'Otro usuario está generando un REIM del ejercicio %', p_ejercicio
      USING ERRCODE = 'QA125';
  END IF;
  BEGIN
    PERFORM 1 FROM ingresos
     WHERE ejercicio = p_ejercicio AND docu_tipo = 'REPAD' AND coalesce(reim_nro, 0) = 0
       AND coalesce(estado, 'N') <> 'A' AND fecha_de_registro < v_hasta + 1
       FOR UPDATE NOWAIT;
  EXCEPTION WHEN lock_not_available THEN
    RAISE EXCEPTION 'Ingresos REPAD en uso por otro usuario' USING ERRCODE = 'QA125';
  END;

  SELECT fecha_hasta::date INTO v_desde FROM reim_quimbalda
   WHERE ejercicio = p_ejercicio AND docu_tipo = 'REIM' AND estado <> 'A'
   ORDER BY docu_nro DESC LIMIT 1;
  IF v_desde IS NULL THEN
    SELECT min(fecha_de_registro)::date INTO v_desde FROM ingresos
     WHERE ejercicio = p_ejercicio AND docu_tipo = 'REPAD' AND coalesce(reim_nro, 0) = 0
       AND coalesce(estado, 'N') <> 'A';
  END IF;
  IF v_desde IS NOT NULL AND v_hasta < v_desde THEN
    RAISE EXCEPTION 'La fecha hasta % es anterior a la fecha desde %', v_hasta, v_desde
      USING ERRCODE = 'QA182', DETAIL = 'una fecha hasta mayor a fecha desde';
  END IF;

  SELECT coalesce(max(docu_nro), 0) + 1 INTO p_nro FROM reim_quimbalda
   WHERE ejercicio = p_ejercicio AND docu_tipo = 'REIM';
  INSERT INTO reim_quimbalda (ejercicio, docu_tipo, docu_nro, fecha_de_registro, fecha_desde, fecha_hasta, estado)
  VALUES (p_ejercicio, 'REIM', p_nro, LOCALTIMESTAMP(0)::date, coalesce(v_desde, v_hasta), v_hasta, 'N');

  INSERT INTO reim_composicion (ejercicio, docu_tipo, docu_nro, cod_ret, cuenta, orden, importe)
  SELECT p_ejercicio, 'REIM', p_nro, r.codigo, ' ', nextval('nroorden_reim_seq'), sum(r.importe)
    FROM ingresos i
    JOIN retenciones r ON r.ejercicio = i.ejercicio AND r.nro_cance = i.nro_cance
   WHERE i.ejercicio = p_ejercicio AND i.docu_tipo = 'REPAD' AND coalesce(i.reim_nro, 0) = 0
     AND coalesce(i.estado, 'N') <> 'A' AND i.fecha_de_registro < v_hasta + 1
   GROUP BY r.codigo
   ORDER BY r.codigo;
  GET DIAGNOSTICS v_lineas = ROW_COUNT;
  IF v_lineas = 0 THEN
    RAISE EXCEPTION 'No hay retenciones REPAD hasta el % en el ejercicio %', v_hasta, p_ejercicio
      USING ERRCODE = 'QA123';
  END IF;

  UPDATE ingresos SET reim_nro = p_nro
   WHERE ejercicio = p_ejercicio AND docu_tipo = 'REPAD' AND coalesce(reim_nro, 0) = 0
     AND coalesce(estado, 'N') <> 'A' AND fecha_de_registro < v_hasta + 1;
END
$$;

-- The accounts and signed amounts of a document's entry: the retentions it
-- grouped to the debit, by their account; each line paid by a live voucher
-- (estado other than 'D') to the credit of the voucher's account. A line
-- whose voucher was annulled and replaced counts once, by its live voucher.
CREATE FUNCTION qb_reim_movimientos(p_ejercicio numeric, p_nro numeric)
  RETURNS TABLE (cuenta varchar, importe numeric)
  LANGUAGE sql STABLE
  SET search_path = owner_nalvo, pg_temp
AS $$
  SELECT r.cuenta::varchar, sum(r.importe)
    FROM ingresos i
    JOIN retenciones r ON r.ejercicio = i.ejercicio AND r.nro_cance = i.nro_cance
   WHERE i.ejercicio = p_ejercicio AND i.docu_tipo = 'REPAD' AND i.reim_nro = p_nro
   GROUP BY r.cuenta
  UNION ALL
  SELECT c.cuenta::varchar, -sum(l.importe)
    FROM reim_composicion l
    JOIN comprobantes_reim c ON c.ejercicio = l.ejercicio AND c.docu_tipo = l.docu_tipo AND c.docu_nro = l.docu_nro
                            AND c.cod_ret = l.cod_ret AND c.cuenta = l.cuenta AND c.orden = l.orden
   WHERE l.ejercicio = p_ejercicio AND l.docu_tipo = 'REIM' AND l.docu_nro = p_nro AND c.estado <> 'D'
   GROUP BY c.cuenta
$$;

-- QMB_REIM_ASIENTO(year, number, entry, date 'DD/MM/YYYY'): records the
-- document's entry under the number the caller took from ASIENTO_LUP\year.
-- Debits equal credits or nothing is written (20179); a document missing
-- or annulled is 20170; an entry number already used fails on its key.
CREATE PROCEDURE QMB_REIM_ASIENTO(p_ejercicio numeric, p_nro numeric, p_asiento numeric, p_fecha text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_fecha date := qb_fecha_dmy(p_fecha);
  v_encabezado text := format('Para registrar el pago de retenciones del REIM %s/%s', p_nro, p_ejercicio);
  v_debe numeric;
  v_haber numeric;
BEGIN
  PERFORM owner_nalvo.qb_exigir_sesion_escritora();
  PERFORM 1 FROM reim_quimbalda
   WHERE ejercicio = p_ejercicio AND docu_tipo = 'REIM' AND docu_nro = p_nro AND estado <> 'A';
  IF NOT FOUND OR p_asiento IS NULL OR p_asiento <= 0 THEN
    RAISE EXCEPTION 'El REIM % no existe para el ejercicio %', p_nro, p_ejercicio
      USING ERRCODE = 'QA170', DETAIL = format('El REIM Nro. %s|el ejercicio %s', p_nro, p_ejercicio);
  END IF;
  SELECT coalesce(sum(m.neto) FILTER (WHERE m.neto > 0), 0), coalesce(-sum(m.neto) FILTER (WHERE m.neto < 0), 0)
    INTO v_debe, v_haber
    FROM (SELECT x.cuenta, sum(x.importe) AS neto FROM qb_reim_movimientos(p_ejercicio, p_nro) x GROUP BY x.cuenta) m;
  IF v_debe <> v_haber OR v_debe = 0 OR EXISTS (SELECT 1 FROM qb_reim_movimientos(p_ejercicio, p_nro) x
                                                  WHERE x.cuenta IS NULL OR btrim(x.cuenta) = '') THEN
    RAISE EXCEPTION '"%" no balancea: debe %, haber %', v_encabezado, v_debe, v_haber
      USING ERRCODE = 'QA179', DETAIL = format('"%s"|%s|%s', v_encabezado, v_debe, v_haber);
  END IF;
  INSERT INTO asientos (ejercicio, asiento, fech_asien, encabezado, pie, est_asien, tipo_asien)
  VALUES (p_ejercicio, p_asiento, v_fecha, v_encabezado, 'Tesorería Municipal', 'C', 'A');
  INSERT INTO asientos_reng (ejercicio, asiento, asiento_reng, cuenta, importe_debe, importe_haber, tipo_ref, nro_ref)
  SELECT p_ejercicio, p_asiento, row_number() OVER (ORDER BY m.neto < 0, m.cuenta), m.cuenta,
         greatest(m.neto, 0), greatest(-m.neto, 0), 'REIM', p_nro::text
    FROM (SELECT x.cuenta, sum(x.importe) AS neto FROM qb_reim_movimientos(p_ejercicio, p_nro) x
           GROUP BY x.cuenta HAVING sum(x.importe) <> 0) m;
END
$$;

-- QMB_REIM_ASIENTO_ANUL(year, number, date 'DD/MM/YYYY', out entry): the
-- reverse of the document's entry as its vouchers stand now (a replaced
-- voucher by its replacement), numbered from ASIENTO_LUP\year; answers its
-- number. The document must be annulled already (the window sets 'A'
-- first): otherwise 20170.
CREATE PROCEDURE QMB_REIM_ASIENTO_ANUL(p_ejercicio numeric, p_nro numeric, p_fecha text,
                                       INOUT p_asiento numeric DEFAULT NULL)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_cuentas text[];
  v_importes numeric[];
BEGIN
  PERFORM owner_nalvo.qb_exigir_sesion_escritora();
  PERFORM 1 FROM reim_quimbalda
   WHERE ejercicio = p_ejercicio AND docu_tipo = 'REIM' AND docu_nro = p_nro AND estado = 'A';
  IF NOT FOUND THEN
    RAISE EXCEPTION 'El REIM % anulado no existe para el ejercicio %', p_nro, p_ejercicio
      USING ERRCODE = 'QA170', DETAIL = format('El REIM Nro. %s anulado|el ejercicio %s', p_nro, p_ejercicio);
  END IF;
  SELECT array_agg(x.cuenta), array_agg(-x.importe) INTO v_cuentas, v_importes
    FROM qb_reim_movimientos(p_ejercicio, p_nro) x;
  p_asiento := qb_asentar(p_ejercicio, qb_fecha_dmy(p_fecha),
                          format('Para registrar la anulación del REIM %s/%s', p_nro, p_ejercicio),
                          'AREIM', p_nro::text, coalesce(v_cuentas, '{}'), coalesce(v_importes, '{}'));
END
$$;

-- QMB_CARGA_TMP_REIM_RETI_RPT(user, year, type, number): the user's rows of
-- the relation work table become the relation of that document: each
-- retention of a receipt it grouped beside the live vouchers of the lines
-- of the same code (none while the line has no voucher).
CREATE PROCEDURE QMB_CARGA_TMP_REIM_RETI_RPT(p_usuario numeric, p_ejercicio numeric, p_docu_tipo text,
                                             p_docu_nro numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  PERFORM owner_nalvo.qb_exigir_sesion_habilitada();
  DELETE FROM tmp_qmb_reim_ri_rpt WHERE usuario = p_usuario;
  INSERT INTO tmp_qmb_reim_ri_rpt (usuario, reim, retencion, codigo, origen_tipo, origen_nro, cuenta, fecha)
  SELECT p_usuario, v.reim, v.retencion, v.codigo, c.origen_tipo, c.origen_nro, c.cuenta, v.fecha
    FROM qmb_visreimcomposicion v
    LEFT JOIN comprobantes_reim c ON c.ejercicio = v.ejercicio AND c.docu_tipo = v.docu_tipo
                                 AND c.docu_nro = v.docu_nro AND c.cod_ret = v.codigo AND c.estado <> 'D'
   WHERE v.ejercicio = p_ejercicio AND v.docu_tipo = p_docu_tipo AND v.docu_nro = p_docu_nro;
END
$$;

REVOKE EXECUTE ON FUNCTION qb_reim_movimientos(numeric, numeric) FROM PUBLIC, quimbalda_usuarios;
