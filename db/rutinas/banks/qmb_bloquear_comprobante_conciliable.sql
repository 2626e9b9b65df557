-- aplicar antes de: 6200_conciliacion_manual.sql

-- Locks the voucher the reconciliation lists as the row of p_docu_tipo with
-- these values (its key, as qmb_comprobantes_conciliables gives it), as
-- every flow takes it: a retention cheque's document first, held for share
-- (its annulment takes it, then its vouchers, and refuses a reconciled
-- one), then every row of the voucher FOR UPDATE in key order (a
-- retention cheque's every row for its payment and for its annulment
-- alike, so that the two sides of one cheque are taken in one order). Then
-- says how the voucher stands under the lock, which holds until the
-- transaction ends: its rows (o_filas), those in force (o_vigentes), their
-- mark, statement and ledger account (for the negative row of an annulled
-- retention cheque, its annulled rows and their annulment's mark and
-- statement). Waits at most the session's lock timeout; a type the
-- reconciliation does not mark is refused (QA722).
CREATE OR REPLACE FUNCTION qmb_bloquear_comprobante_conciliable(p_docu_tipo text, p_ejercicio numeric,
                                                                p_docu_nro numeric, p_cuenta text,
                                                                p_origen_tipo text, p_origen_nro numeric,
                                                                p_egreso numeric, OUT o_filas integer,
                                                                OUT o_vigentes integer, OUT o_marca text,
                                                                OUT o_nro_resumen numeric, OUT o_cuenta text)
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_anulacion boolean := p_docu_tipo = 'REIM' AND p_egreso < 0;
BEGIN
  IF p_docu_tipo = 'REPA' THEN
    PERFORM 1 FROM comprobantes
     WHERE ejercicio = p_ejercicio AND docu_tipo = 'REPA' AND docu_nro = p_docu_nro
       AND origen_tipo = p_origen_tipo AND origen_nro = p_origen_nro AND importe = p_egreso
     ORDER BY nro_orden
       FOR UPDATE;
    SELECT count(*),
           count(*) FILTER (WHERE c.estado IN (1, 2)
                              AND NOT EXISTS (SELECT 1 FROM egresos e WHERE e.ejercicio = c.ejercicio
                                                 AND e.nro_cance = c.nro_cance AND e.estado = 'A')),
           min(coalesce(c.conciliado, 'N')), min(c.nro_resumen), min(c.cuenta)
      INTO o_filas, o_vigentes, o_marca, o_nro_resumen, o_cuenta
      FROM comprobantes c
     WHERE c.ejercicio = p_ejercicio AND c.docu_tipo = 'REPA' AND c.docu_nro = p_docu_nro
       AND c.origen_tipo = p_origen_tipo AND c.origen_nro = p_origen_nro AND c.importe = p_egreso;
  ELSIF p_docu_tipo = 'REIM' THEN
    PERFORM 1 FROM reim_quimbalda
     WHERE ejercicio = p_ejercicio AND docu_tipo = 'REIM' AND docu_nro = p_docu_nro
       FOR SHARE;
    PERFORM 1 FROM comprobantes_reim
     WHERE ejercicio = p_ejercicio AND docu_tipo = 'REIM' AND docu_nro = p_docu_nro AND cuenta = p_cuenta
       AND origen_tipo = p_origen_tipo AND origen_nro = p_origen_nro
     ORDER BY cod_ret, orden
       FOR UPDATE;
    -- The annulment row of a cheque stands for the annulment itself
    -- (estado 'D'); the cheque's own row must belong to a document in force.
    SELECT count(*),
           count(*) FILTER (WHERE v_anulacion
                               OR NOT EXISTS (SELECT 1 FROM reim_quimbalda d WHERE d.ejercicio = v.ejercicio
                                                 AND d.docu_tipo = v.docu_tipo AND d.docu_nro = v.docu_nro
                                                 AND d.estado = 'A')),
           min(coalesce(CASE WHEN v_anulacion THEN v.conciliacion_anul ELSE v.conciliado END, 'N')),
           min(CASE WHEN v_anulacion THEN v.nro_resumen_anul ELSE v.nro_resumen END), min(v.cuenta)
      INTO o_filas, o_vigentes, o_marca, o_nro_resumen, o_cuenta
      FROM comprobantes_reim v
     WHERE v.ejercicio = p_ejercicio AND v.docu_tipo = 'REIM' AND v.docu_nro = p_docu_nro AND v.cuenta = p_cuenta
       AND v.origen_tipo = p_origen_tipo AND v.origen_nro = p_origen_nro AND (NOT v_anulacion OR v.estado = 'D');
  ELSIF p_docu_tipo = 'TRAN' THEN
    PERFORM 1 FROM comprobantes_tran
     WHERE ejercicio = p_ejercicio AND docu_tipo = 'TRAN' AND docu_nro = p_docu_nro
       AND origen_tipo = p_origen_tipo AND origen_nro = p_origen_nro
       FOR UPDATE;
    SELECT count(*), count(*) FILTER (WHERE estado <> 'D'), min(coalesce(conciliado, 'N')), min(nro_resumen),
           min(cuenta)
      INTO o_filas, o_vigentes, o_marca, o_nro_resumen, o_cuenta
      FROM comprobantes_tran
     WHERE ejercicio = p_ejercicio AND docu_tipo = 'TRAN' AND docu_nro = p_docu_nro
       AND origen_tipo = p_origen_tipo AND origen_nro = p_origen_nro;
  ELSIF p_docu_tipo = 'DEP' THEN
    PERFORM 1 FROM origenes_de_ingreso
     WHERE ejercicio = p_ejercicio AND origen_tipo = p_origen_tipo AND origen_nro = p_origen_nro
       AND estado_origen = 'C'
       FOR UPDATE;
    SELECT count(*), count(*), min(coalesce(conciliado, 'N')), min(nro_resumen), min(cuenta)
      INTO o_filas, o_vigentes, o_marca, o_nro_resumen, o_cuenta
      FROM origenes_de_ingreso
     WHERE ejercicio = p_ejercicio AND origen_tipo = p_origen_tipo AND origen_nro = p_origen_nro
       AND estado_origen = 'C';
  ELSIF p_docu_tipo = 'AS' THEN
    -- Entries are not annulled: a reversing entry stands for it.
    PERFORM 1 FROM asientos_reng
     WHERE ejercicio = p_ejercicio AND asiento = p_origen_nro AND asiento_reng = p_docu_nro
       FOR UPDATE;
    SELECT count(*), count(*), min(coalesce(conciliado, 'N')), min(nro_resumen), min(cuenta)
      INTO o_filas, o_vigentes, o_marca, o_nro_resumen, o_cuenta
      FROM asientos_reng
     WHERE ejercicio = p_ejercicio AND asiento = p_origen_nro AND asiento_reng = p_docu_nro;
  ELSE
    PERFORM qmb_rechazar_conciliacion('QA722', format('El comprobante de tipo %s no se concilia', p_docu_tipo));
  END IF;
END
$$;
