-- aplicar antes de: 6200_conciliacion_manual.sql

-- Locks the voucher the reconciliation lists as the row of p_docu_tipo with
-- these values (its key, as qmb_comprobantes_conciliables gives it), as
-- every flow takes it: a retention cheque's document first, held for share
-- (its annulment takes it, then its vouchers, and refuses a reconciled
-- one), then every row of the voucher FOR UPDATE in key order (a
-- retention cheque's every row for its payment and for its annulment
-- alike, so that the two sides of one cheque are taken in one order).
-- Waits at most the session's lock timeout; a type the reconciliation does
-- not mark is refused (QA722).
CREATE OR REPLACE FUNCTION qmb_bloquear_comprobante_conciliable(p_docu_tipo text, p_ejercicio numeric,
                                                                p_docu_nro numeric, p_cuenta text,
                                                                p_origen_tipo text, p_origen_nro numeric,
                                                                p_egreso numeric) RETURNS void
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  IF p_docu_tipo = 'REPA' THEN
    PERFORM 1 FROM comprobantes
     WHERE ejercicio = p_ejercicio AND docu_tipo = 'REPA' AND docu_nro = p_docu_nro
       AND origen_tipo = p_origen_tipo AND origen_nro = p_origen_nro AND importe = p_egreso
     ORDER BY nro_orden
       FOR UPDATE;
  ELSIF p_docu_tipo = 'REIM' THEN
    PERFORM 1 FROM reim_quimbalda
     WHERE ejercicio = p_ejercicio AND docu_tipo = 'REIM' AND docu_nro = p_docu_nro
       FOR SHARE;
    PERFORM 1 FROM comprobantes_reim
     WHERE ejercicio = p_ejercicio AND docu_tipo = 'REIM' AND docu_nro = p_docu_nro AND cuenta = p_cuenta
       AND origen_tipo = p_origen_tipo AND origen_nro = p_origen_nro
     ORDER BY cod_ret, orden
       FOR UPDATE;
  ELSIF p_docu_tipo = 'TRAN' THEN
    PERFORM 1 FROM comprobantes_tran
     WHERE ejercicio = p_ejercicio AND docu_tipo = 'TRAN' AND docu_nro = p_docu_nro
       AND origen_tipo = p_origen_tipo AND origen_nro = p_origen_nro
       FOR UPDATE;
  ELSIF p_docu_tipo = 'DEP' THEN
    PERFORM 1 FROM origenes_de_ingreso
     WHERE ejercicio = p_ejercicio AND origen_tipo = p_origen_tipo AND origen_nro = p_origen_nro
       AND estado_origen = 'C'
       FOR UPDATE;
  ELSIF p_docu_tipo = 'AS' THEN
    PERFORM 1 FROM asientos_reng
     WHERE ejercicio = p_ejercicio AND asiento = p_origen_nro AND asiento_reng = p_docu_nro
       FOR UPDATE;
  ELSE
    PERFORM qmb_rechazar_conciliacion('QA722', format('El comprobante de tipo %s no se concilia', p_docu_tipo));
  END IF;
END
$$;
