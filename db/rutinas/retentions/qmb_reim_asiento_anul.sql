-- aplicar antes de: 7300_documentos_de_retenciones.sql

-- QMB_REIM_ASIENTO_ANUL (7300) restated: the reversal as the document's
-- vouchers stand now, then those vouchers annulled on the same date and
-- the REPAD income it grouped freed, all in the caller's transaction.
CREATE OR REPLACE PROCEDURE QMB_REIM_ASIENTO_ANUL(p_ejercicio numeric, p_nro numeric, p_fecha text,
                                                  INOUT p_asiento numeric DEFAULT NULL)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_fecha date := qb_fecha_dmy(p_fecha);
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
  p_asiento := qb_asentar(p_ejercicio, v_fecha,
                          format('Para registrar la anulación del REIM %s/%s', p_nro, p_ejercicio),
                          'AREIM', p_nro::text, coalesce(v_cuentas, '{}'), coalesce(v_importes, '{}'));
  UPDATE comprobantes_reim SET estado = 'D', fecha_anul = v_fecha
   WHERE ejercicio = p_ejercicio AND docu_tipo = 'REIM' AND docu_nro = p_nro AND estado <> 'D';
  UPDATE ingresos SET reim_nro = NULL
   WHERE ejercicio = p_ejercicio AND docu_tipo = 'REPAD' AND reim_nro = p_nro;
END
$$;
