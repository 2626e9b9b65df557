-- The annulment of one payment voucher of a cancellation and the voucher
-- that replaces it for the same amount. The program annuls the old voucher
-- (Anular_Comprobante), inserts the replacement itself with a new number
-- and then asks for the replacement's accounting entry
-- (QMB_RP_ASIENTO_COMPROB_MODI), all inside the caller's transaction.
-- An annulled voucher takes estado 3: it leaves the cancellation's entry
-- and the duplicate-number checks, and cannot be annulled again.

-- Annuls voucher p_nro_orden of cancellation p_nro_cance of p_ejercicio on
-- the date p_fecha_anul ('DD/MM/YYYY'); p_fecha is the replacement's
-- voucher date, checked as a date. Refused: a cancellation missing or
-- annulled (20170, 20171), a voucher not of that cancellation (20170),
-- already annulled (20171), no longer annullable (estado 2) or reconciled
-- (20184), an annulment date before the voucher's registration (20182).
CREATE PROCEDURE Anular_Comprobante(p_ejercicio numeric, p_nro_cance numeric, p_nro_orden numeric,
                                    p_fecha_anul text, p_fecha text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  c comprobantes;
  v_anulacion date := qb_fecha_dmy(p_fecha_anul);
BEGIN
  PERFORM qb_fecha_dmy(p_fecha);
  PERFORM qb_cancelacion(p_ejercicio, p_nro_cance);
  SELECT * INTO c FROM comprobantes
   WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance AND nro_orden = p_nro_orden
     FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'El comprobante % no es de la cancelación % del ejercicio %', p_nro_orden, p_nro_cance, p_ejercicio
      USING ERRCODE = 'QA170',
            DETAIL = format('El comprobante Nro. %s|la cancelación %s del ejercicio %s', p_nro_orden, p_nro_cance,
                            p_ejercicio);
  END IF;
  IF c.estado IN (3, 4) THEN
    RAISE EXCEPTION 'El comprobante % ya está anulado', p_nro_orden
      USING ERRCODE = 'QA171', DETAIL = format('el comprobante %s', p_nro_orden);
  END IF;
  IF c.estado = 2 THEN
    RAISE EXCEPTION 'El comprobante % ya no puede anularse', p_nro_orden
      USING ERRCODE = 'QA184', DETAIL = format('El comprobante %s ya no puede anularse.', p_nro_orden);
  END IF;
  IF c.conciliado IN ('A', 'M') AND c.fecha_concilia IS NOT NULL THEN
    RAISE EXCEPTION 'El comprobante % está conciliado', p_nro_orden
      USING ERRCODE = 'QA184', DETAIL = format('El comprobante %s está CONCILIADO.', p_nro_orden);
  END IF;
  IF v_anulacion < c.fecha_de_registro::date THEN
    RAISE EXCEPTION 'La fecha de anulación % es anterior al registro del comprobante % (%)', v_anulacion,
      p_nro_orden, c.fecha_de_registro::date
      USING ERRCODE = 'QA182', DETAIL = 'una fecha de anulación no menor que la de registro del comprobante';
  END IF;
  UPDATE comprobantes SET estado = 3
   WHERE ejercicio = p_ejercicio AND nro_orden = p_nro_orden;
END
$$;

-- The accounting entry of replacing voucher p_orden_ant of a cancellation
-- by p_orden_nueva: the old paying account gets its amount back (debit),
-- the new one pays it (credit), on the replacement's registration date,
-- under the cancellation's payment receipt. A cancellation not yet recorded
-- has no entry to correct: its recording will take the replacement. The
-- replacement keeps the entry that covers it (the old one's when both
-- accounts are the same). Refused: the old voucher not annulled, the new
-- one missing, annulled or of another amount.
CREATE PROCEDURE QMB_RP_ASIENTO_COMPROB_MODI(p_ejercicio numeric, p_nro_cance numeric, p_orden_ant numeric,
                                             p_orden_nueva numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_ant comprobantes;
  v_nuevo comprobantes;
  v_asiento numeric;
BEGIN
  PERFORM qb_cancelacion(p_ejercicio, p_nro_cance);
  SELECT * INTO v_ant FROM comprobantes
   WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance AND nro_orden = p_orden_ant;
  SELECT * INTO v_nuevo FROM comprobantes
   WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance AND nro_orden = p_orden_nueva;
  IF v_ant.nro_orden IS NULL OR v_ant.estado <> 3 THEN
    RAISE EXCEPTION 'El comprobante % de la cancelación % no está anulado', p_orden_ant, p_nro_cance
      USING ERRCODE = 'QA182', DETAIL = format('la anulación del comprobante %s', p_orden_ant);
  END IF;
  IF v_nuevo.nro_orden IS NULL OR v_nuevo.estado NOT IN (1, 2) THEN
    RAISE EXCEPTION 'El comprobante % no es de la cancelación %', p_orden_nueva, p_nro_cance
      USING ERRCODE = 'QA170',
            DETAIL = format('El comprobante Nro. %s|la cancelación %s del ejercicio %s', p_orden_nueva, p_nro_cance,
                            p_ejercicio);
  END IF;
  IF v_nuevo.importe <> v_ant.importe THEN
    RAISE EXCEPTION 'El reemplazo del comprobante % no es por el mismo importe', p_orden_ant
      USING ERRCODE = 'QA176', DETAIL = format('el importe del comprobante %s', p_orden_nueva);
  END IF;
  IF v_ant.asiento IS NULL THEN
    RETURN;
  END IF;
  v_asiento := qb_asentar(p_ejercicio, coalesce(v_nuevo.fecha_de_registro::date, clock_timestamp()::date),
                          format('Para registrar el reemplazo del comprobante %s de la cancelación %s/%s',
                                 p_orden_ant, p_nro_cance, p_ejercicio),
                          'REPA', qb_recibo(p_ejercicio, p_nro_cance),
                          ARRAY[v_ant.cuenta, v_nuevo.cuenta], ARRAY[v_ant.importe, -v_nuevo.importe]);
  UPDATE comprobantes SET asiento = coalesce(v_asiento, v_ant.asiento)
   WHERE ejercicio = p_ejercicio AND nro_orden = p_orden_nueva;
END
$$;
