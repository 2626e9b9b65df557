-- aplicar antes de: 6400_generacion_de_ordenes_de_transferencia.sql
-- comprobación de nombres: salvo qb_otb_pendientes (tablas temporales que la rutina crea al correr)

-- qb_generar_otb restated whole: the numbering lock is the shared one
-- above (the run's window has usually taken it already, reading the batch
-- before the run). The vouchers are locked in key order, as a
-- cancellation's annulment takes them, and a voucher annulled meanwhile
-- (the lock waited for) is left out by the state re-read under it.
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
   ORDER BY c.nro_orden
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
