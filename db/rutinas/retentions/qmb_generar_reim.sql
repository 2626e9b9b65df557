-- aplicar antes de: 7300_documentos_de_retenciones.sql

-- QMB_GENERAR_REIM (the document's period and lines are told in
-- src/treasury/retentions/README.md, "Main flow"): one generation of the
-- year at a time (another clerk's refuses it at once, 20125, message 59:
-- the year stays taken while that clerk enters the generated document, so
-- a wait would always run out); the REPAD income not yet
-- grouped is locked (NOWAIT: another clerk holding one of its rows refuses
-- the generation at once, 20125) and read once; that one set gives the
-- lines and is the set marked. Read twice, income committed between the
-- two reads was marked without its retentions in the lines.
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
  IF NOT qb_tomar_semaforo('QMB_GENERAR_REIM\' || p_ejercicio::integer, 0) THEN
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
