-- aplicar antes de: 7300_documentos_de_retenciones.sql

-- QMB_REIM_ASIENTO(year, number, entry, date 'DD/MM/YYYY'): records the
-- document's entry under the number the caller took from ASIENTO_LUP\year.
-- Debits equal credits or nothing is written (20179); a document missing
-- or annulled is 20170; an entry number already used fails on its key.
CREATE OR REPLACE PROCEDURE QMB_REIM_ASIENTO(p_ejercicio numeric, p_nro numeric, p_asiento numeric, p_fecha text)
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
