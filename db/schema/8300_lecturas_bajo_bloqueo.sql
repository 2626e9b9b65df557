-- Runs and generations that read what they work on under the lock that
-- keeps other clerks out of it, once.

-- The year's numbering lock of the transfer-order batches: taken for the
-- caller's transaction, waiting up to five seconds for another clerk's
-- generation to commit or roll back. False when it is still busy. A real
-- lock wait (not a polling loop), so the next clerk goes on as soon as the
-- first one ends and the wait shows among the server's locks.
CREATE FUNCTION qb_bloquear_numeracion_otb(p_ejercicio numeric) RETURNS boolean
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
  SET lock_timeout = '5s'
AS $$
BEGIN
  PERFORM pg_advisory_xact_lock(hashtext('formulario_otb'), p_ejercicio::integer);
  RETURN true;
EXCEPTION WHEN lock_not_available THEN
  RETURN false;
END
$$;

-- The year's highest batch number before a run, read under the numbering
-- lock, which stays taken until the run commits or rolls back: every batch
-- above it up to the run's last is the run's own. -1 when another clerk's
-- generation still holds the numbering.
CREATE FUNCTION qb_nro_otb_anterior(p_ejercicio numeric) RETURNS numeric
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  IF NOT qb_bloquear_numeracion_otb(p_ejercicio) THEN
    RETURN -1;
  END IF;
  RETURN (SELECT coalesce(max(f.nro_otb), 0) FROM formulario_otb f WHERE f.ejercicio = p_ejercicio);
END
$$;

-- qb_generar_otb restated whole: the numbering lock is the shared one
-- above (the run's window has usually taken it already, reading the batch
-- before the run).
CREATE OR REPLACE FUNCTION qb_generar_otb(p_ejercicio numeric, p_emision text, p_ejecucion text, p_cuenta text,
                                          p_cuenta_ban text, p_codigo text, p_origen text, p_desde date,
                                          p_hasta date, OUT p_nro_otb numeric, OUT p_resultado text)
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_emision   date;
  v_ejecucion date;
  v_cuenta    varchar := btrim(p_cuenta);
  l           vis_lup_cuentas;
  v_cantidad  numeric;
  v_importe   numeric;
BEGIN
  p_nro_otb := NULL;
  BEGIN
    v_emision := qb_fecha_otb(p_emision);
    v_ejecucion := qb_fecha_otb(p_ejecucion);
  EXCEPTION WHEN others THEN
    p_resultado := 'Las fechas de emisión y de ejecución no son válidas.';
    RETURN;
  END;
  IF v_emision IS NULL OR v_ejecucion IS NULL THEN
    p_resultado := 'Debe ingresar las fechas de emisión y de ejecución.';
    RETURN;
  ELSIF v_ejecucion < v_emision THEN
    p_resultado := 'La fecha de Ejecución NO puede ser MENOR que la fecha de Emisión.';
    RETURN;
  END IF;
  SELECT v.* INTO l FROM vis_lup_cuentas v WHERE v.ejercicio = p_ejercicio AND v.cuenta_hijo = v_cuenta;
  IF l.cuenta IS NULL THEN
    p_resultado := format('La cuenta %s no existe en el ejercicio %s.', v_cuenta, p_ejercicio);
    RETURN;
  END IF;

  -- One numbering per year: a second generation waits for the first to
  -- end (commit or rollback), five seconds at most.
  IF NOT qb_bloquear_numeracion_otb(p_ejercicio) THEN
    p_resultado := 'Otro usuario está generando Ordenes de Transferencia del ejercicio. Intente nuevamente en unos minutos.';
    RETURN;
  END IF;

  CREATE TEMP TABLE IF NOT EXISTS qb_otb_pendientes (nro_orden numeric PRIMARY KEY, importe numeric) ON COMMIT DROP;
  TRUNCATE qb_otb_pendientes;
  INSERT INTO qb_otb_pendientes (nro_orden, importe)
  SELECT c.nro_orden, c.importe
    FROM comprobantes c
    JOIN egresos e ON e.ejercicio = c.ejercicio AND e.nro_cance = c.nro_cance
   WHERE c.ejercicio = p_ejercicio
     AND c.cuenta = v_cuenta
     AND c.origen_tipo = p_origen
     AND c.nro_otb IS NULL
     AND c.estado = 1
     AND e.estado = 'N'
     AND c.fecha < v_emision + 1
     AND (p_desde IS NULL OR c.fecha >= p_desde)
     AND (p_hasta IS NULL OR c.fecha < p_hasta + 1)
     FOR UPDATE OF c;
  SELECT count(*), coalesce(sum(importe), 0) INTO v_cantidad, v_importe FROM qb_otb_pendientes;
  IF v_cantidad = 0 THEN
    p_resultado := format('No hay Ordenes Bancarias Pendientes para la cuenta %s.', v_cuenta);
    RETURN;
  END IF;

  SELECT coalesce(max(f.nro_otb), 0) + 1 INTO p_nro_otb FROM formulario_otb f WHERE f.ejercicio = p_ejercicio;
  INSERT INTO formulario_otb (ejercicio, nro_otb, fecha_emision, fecha_ejecucion, codigo, origen_tipo, cuenta, banco,
                              sucursal, cuenta_ban, cantidad, importe, usuario, estado)
  VALUES (p_ejercicio, p_nro_otb, v_emision, v_ejecucion, p_codigo, p_origen, v_cuenta, l.cod_banco, l.num_sucursal,
          coalesce(nullif(btrim(p_cuenta_ban), ''), l.nro_cuenta), v_cantidad, v_importe, qb_cod_usuario_actual(), 'N');
  UPDATE comprobantes c SET nro_otb = p_nro_otb
    FROM qb_otb_pendientes p
   WHERE c.nro_orden = p.nro_orden;
  p_resultado := 'N';
END
$$;

-- QMB_GENERAR_REIM restated whole (its rules are written beside it in
-- 7300): the REPAD income not yet grouped is locked (NOWAIT: another
-- clerk holding one of its rows refuses the generation at once, 20125,
-- message 59) and read once; that one set gives the lines and is the set
-- marked. Read twice, income committed between the two reads was marked
-- without its retentions in the lines.
CREATE OR REPLACE PROCEDURE QMB_GENERAR_REIM(p_ejercicio numeric, p_hasta text, INOUT p_nro numeric DEFAULT NULL)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_hasta    date := qb_fecha_dmy(p_hasta);
  v_desde    date;
  v_lineas   bigint;
  v_ingresos numeric[];
  v_cances   numeric[];
BEGIN
  PERFORM owner_nalvo.qb_exigir_sesion_escritora();
  IF NOT pg_try_advisory_xact_lock(hashtext('QMB_GENERAR_REIM'), p_ejercicio::integer) THEN
    RAISE EXCEPTION 'Otro usuario está generando un REIM del ejercicio %', p_ejercicio
      USING ERRCODE = 'QA125';
  END IF;
  -- The to-date is inclusive: income of any time of that day.
  BEGIN
    SELECT coalesce(array_agg(s.nro_orden), '{}'), coalesce(array_agg(s.nro_cance), '{}')
      INTO v_ingresos, v_cances
      FROM (SELECT i.nro_orden, i.nro_cance FROM ingresos i
             WHERE i.ejercicio = p_ejercicio AND i.docu_tipo = 'REPAD' AND coalesce(i.reim_nro, 0) = 0
               AND coalesce(i.estado, 'N') <> 'A' AND i.fecha_de_registro < v_hasta + 1
               FOR UPDATE NOWAIT) s;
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
    FROM unnest(v_cances) c (nro_cance)
    JOIN retenciones r ON r.ejercicio = p_ejercicio AND r.nro_cance = c.nro_cance
   GROUP BY r.codigo
   ORDER BY r.codigo;
  GET DIAGNOSTICS v_lineas = ROW_COUNT;
  IF v_lineas = 0 THEN
    RAISE EXCEPTION 'No hay retenciones REPAD hasta el % en el ejercicio %', v_hasta, p_ejercicio
      USING ERRCODE = 'QA123';
  END IF;

  UPDATE ingresos SET reim_nro = p_nro
   WHERE ejercicio = p_ejercicio AND nro_orden = ANY (v_ingresos);
END
$$;
