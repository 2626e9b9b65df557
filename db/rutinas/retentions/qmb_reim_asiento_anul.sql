-- aplicar antes de: 7300_documentos_de_retenciones.sql

-- QMB_REIM_ASIENTO_ANUL (7300) restated: the reversal as the document's
-- vouchers stand now, then those vouchers annulled on the same date and
-- the REPAD income it grouped freed, all in the caller's transaction.
-- The document and then its vouchers are locked in key order (the order of
-- the deposits and the reconciliation), and the annulment is refused
-- (20184, message 447) when a voucher is in a deposit ('A' or 'C'),
-- reconciled or an automatic cheque not yet printed, or when the document
-- was already reversed: whoever calls it, the vouchers of a deposit or of
-- a bank statement are never annulled behind them.
CREATE OR REPLACE PROCEDURE QMB_REIM_ASIENTO_ANUL(p_ejercicio numeric, p_nro numeric, p_fecha text,
                                                  INOUT p_asiento numeric DEFAULT NULL)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_fecha date := qb_fecha_dmy(p_fecha);
  v_cuentas text[];
  v_importes numeric[];
  v_motivo text;
  v_registro date;
BEGIN
  PERFORM owner_nalvo.qb_exigir_sesion_escritora();
  SELECT fecha_de_registro::date INTO v_registro FROM reim_quimbalda
   WHERE ejercicio = p_ejercicio AND docu_tipo = 'REIM' AND docu_nro = p_nro AND estado = 'A'
     FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'El REIM % anulado no existe para el ejercicio %', p_nro, p_ejercicio
      USING ERRCODE = 'QA170', DETAIL = format('El REIM Nro. %s anulado|el ejercicio %s', p_nro, p_ejercicio);
  END IF;
  IF v_fecha < v_registro THEN
    RAISE EXCEPTION 'La fecha de anulación % es anterior al registro del REIM % (%)', v_fecha, p_nro, v_registro
      USING ERRCODE = 'QA182', DETAIL = 'una fecha mayor o igual que la del registro del REIM';
  END IF;
  PERFORM 1 FROM comprobantes_reim
   WHERE ejercicio = p_ejercicio AND docu_tipo = 'REIM' AND docu_nro = p_nro
   ORDER BY ejercicio, docu_tipo, docu_nro, cod_ret, cuenta, origen_tipo, origen_nro, orden
     FOR UPDATE;
  SELECT CASE
           WHEN EXISTS (SELECT 1 FROM asientos_reng WHERE ejercicio = p_ejercicio AND tipo_ref = 'AREIM'
                                                     AND nro_ref = p_nro::text)
             THEN 'El REIM está anulado'
           WHEN bool_or(estado IN ('A', 'C')) THEN 'Existen comprobantes Confirmados o A confirmar.'
           WHEN bool_or(coalesce(conciliado, 'N') IN ('A', 'M'))
             THEN 'Existen comprobantes CONCILIADOS'
           WHEN bool_or(origen_tipo = 'CA' AND marca_cha IS NULL) THEN 'Faltan imprimir comprobantes.'
         END
    INTO v_motivo
    FROM comprobantes_reim
   WHERE ejercicio = p_ejercicio AND docu_tipo = 'REIM' AND docu_nro = p_nro;
  IF v_motivo IS NOT NULL THEN
    RAISE EXCEPTION 'El REIM % no se anula: %', p_nro, v_motivo USING ERRCODE = 'QA184', DETAIL = v_motivo;
  END IF;
  SELECT array_agg(x.cuenta), array_agg(-x.importe) INTO v_cuentas, v_importes
    FROM qb_reim_movimientos(p_ejercicio, p_nro) x;
  p_asiento := qb_asentar(p_ejercicio, v_fecha,
                          format('Para registrar la anulación del REIM %s/%s', p_nro, p_ejercicio),
                          'AREIM', p_nro::text, coalesce(v_cuentas, '{}'), coalesce(v_importes, '{}'));
  UPDATE comprobantes_reim SET estado = 'D', fecha_anul = v_fecha
   WHERE ejercicio = p_ejercicio AND docu_tipo = 'REIM' AND docu_nro = p_nro AND estado = 'N';
  UPDATE ingresos SET reim_nro = NULL
   WHERE ejercicio = p_ejercicio AND docu_tipo = 'REPAD' AND reim_nro = p_nro;
END
$$;
