-- aplicar antes de: 5300_anulacion_de_comprobantes.sql

-- The annulment of one payment voucher (5300, 5605) also keeps its day.
-- Under the voucher's lock (the lock a transfer-order run and the payment's
-- registration take on it) a transfer in a batch the bank has not rejected
-- is refused: the bank may still pay it, and its replacement would pay the
-- supplier twice; so is a voucher of a cancellation whose payment is
-- registered (its registration is annulled first).
CREATE OR REPLACE PROCEDURE Anular_Comprobante(p_ejercicio numeric, p_nro_cance numeric, p_nro_orden numeric,
                                               p_fecha_anul text, p_fecha text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  c comprobantes;
  v_anulacion date := qb_fecha_dmy(p_fecha_anul);
BEGIN
  PERFORM owner_nalvo.qb_exigir_sesion_escritora();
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
  IF Pagado_Registrado_o_Anulado(p_ejercicio, p_nro_cance, 'T') = 'T' THEN
    RAISE EXCEPTION 'La cancelación % del ejercicio % tiene el pagado registrado', p_nro_cance, p_ejercicio
      USING ERRCODE = 'QA175', DETAIL = format('%s|%s', p_nro_cance, p_ejercicio);
  END IF;
  IF c.estado IN (3, 4) THEN
    RAISE EXCEPTION 'El comprobante % ya está anulado', p_nro_orden
      USING ERRCODE = 'QA171', DETAIL = format('el comprobante %s', p_nro_orden);
  END IF;
  IF c.estado = 2 THEN
    RAISE EXCEPTION 'El comprobante % ya no puede anularse', p_nro_orden
      USING ERRCODE = 'QA184', DETAIL = format('El comprobante %s ya no puede anularse.', p_nro_orden);
  END IF;
  IF c.conciliado IN ('A', 'M') THEN
    RAISE EXCEPTION 'El comprobante % está conciliado', p_nro_orden
      USING ERRCODE = 'QA184', DETAIL = format('El comprobante %s está CONCILIADO.', p_nro_orden);
  END IF;
  IF c.nro_otb IS NOT NULL AND coalesce(btrim(c.rechazo_banco_otb), '') = '' THEN
    RAISE EXCEPTION 'El comprobante % está en la orden de transferencia %', p_nro_orden, c.nro_otb
      USING ERRCODE = 'QA184',
            DETAIL = format('El comprobante %s %s está en la orden de transferencia %s: anúlelo con el rechazo del banco.',
                            c.origen_tipo, c.origen_nro, c.nro_otb);
  END IF;
  IF v_anulacion < c.fecha_de_registro::date THEN
    RAISE EXCEPTION 'La fecha de anulación % es anterior al registro del comprobante % (%)', v_anulacion,
      p_nro_orden, c.fecha_de_registro::date
      USING ERRCODE = 'QA182', DETAIL = 'una fecha de anulación no menor que la de registro del comprobante';
  END IF;
  UPDATE comprobantes SET estado = 3
   WHERE ejercicio = p_ejercicio AND nro_orden = p_nro_orden;
  INSERT INTO comprobantes_anulados (ejercicio, nro_orden, fecha_anul)
  VALUES (p_ejercicio, p_nro_orden, v_anulacion);
END
$$;
