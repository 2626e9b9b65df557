-- aplicar antes de: 6200_conciliacion_manual.sql

-- The mark of a voucher, as qmb_conciliar_comprobante (below) describes
-- it. When the voucher was paired ('A') and is annulled, the statement
-- line of its pair is annulled with it: line p_orden_linea of the
-- voucher's statement when given (it must be the one paired with the
-- voucher's origin, else nothing changes), otherwise the line of that
-- statement paired with the voucher's origin, the one of the voucher's
-- amount first. Nothing is committed.
CREATE OR REPLACE FUNCTION qmb_conciliar_comprobante_par(p_docu_tipo text, p_ejercicio numeric, p_docu_nro numeric,
                                              p_cuenta text, p_origen_tipo text, p_origen_nro numeric,
                                              p_egreso numeric, p_marca text, p_fecha timestamp,
                                              p_nro_resumen numeric, p_orden_linea numeric) RETURNS void
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_conciliar boolean := p_marca IN ('A', 'M');
  v_fecha timestamp := CASE WHEN p_marca IN ('A', 'M') THEN date_trunc('day', p_fecha) END;
  v_resumen numeric := CASE WHEN p_marca = 'A' THEN p_nro_resumen END;
  v_anulacion boolean := p_docu_tipo = 'REIM' AND p_egreso < 0;
  v_filas integer;
  v_vigentes integer;
  v_marcadas integer;
  v_antes text;
  v_resumen_antes numeric;
  v_cuenta text;
  v_linea numeric;
BEGIN
  IF p_marca IS NULL OR p_marca NOT IN ('A', 'M', 'N') THEN
    PERFORM qmb_rechazar_conciliacion('QA722', format('Marca de conciliación desconocida: %s', p_marca));
  END IF;
  IF v_conciliar AND v_fecha IS NULL THEN
    PERFORM qmb_rechazar_conciliacion('QA722', format('Debe ingresar la fecha de conciliación'));
  END IF;
  IF p_marca = 'A' AND p_nro_resumen IS NULL THEN
    PERFORM qmb_rechazar_conciliacion('QA722', format('Un par se concilia con el número de su resumen bancario'));
  END IF;

  -- The voucher locked as every flow takes it, and its rows counted (all,
  -- and those in force) with the mark, statement and ledger account they
  -- hold under the lock.
  SELECT o_filas, o_vigentes, o_marca, o_nro_resumen, o_cuenta
    INTO v_filas, v_vigentes, v_antes, v_resumen_antes, v_cuenta
    FROM qmb_bloquear_comprobante_conciliable(p_docu_tipo, p_ejercicio, p_docu_nro, p_cuenta, p_origen_tipo,
                                              p_origen_nro, p_egreso);

  IF v_filas = 0 OR (v_conciliar AND v_vigentes < v_filas) THEN
    PERFORM qmb_rechazar_conciliacion('QA723', format('El comprobante %s %s ya no existe como se mostró (otro usuario lo cambió o no está confirmado). Vuelva a mostrar los comprobantes.', p_origen_tipo, p_origen_nro));
  END IF;
  IF p_marca = 'A' AND NOT qmb_resumen_de_la_cuenta(p_nro_resumen, v_cuenta) THEN
    PERFORM qmb_rechazar_conciliacion('QA722', format('El comprobante %s %s no es de la cuenta bancaria del resumen bancario %s: no se concilian.', p_origen_tipo, p_origen_nro, p_nro_resumen));
  END IF;

  IF p_docu_tipo = 'REPA' THEN
    UPDATE comprobantes SET conciliado = p_marca, fecha_concilia = v_fecha, nro_resumen = v_resumen
     WHERE ejercicio = p_ejercicio AND docu_tipo = 'REPA' AND docu_nro = p_docu_nro
       AND origen_tipo = p_origen_tipo AND origen_nro = p_origen_nro AND importe = p_egreso
       AND CASE WHEN v_conciliar THEN coalesce(conciliado, 'N') = 'N'
                ELSE conciliado IN ('A', 'M') AND (p_nro_resumen IS NULL OR nro_resumen = p_nro_resumen) END;
  ELSIF v_anulacion THEN
    UPDATE comprobantes_reim SET conciliacion_anul = p_marca, fecha_conc_anul = v_fecha, nro_resumen_anul = v_resumen
     WHERE ejercicio = p_ejercicio AND docu_tipo = 'REIM' AND docu_nro = p_docu_nro AND cuenta = p_cuenta
       AND origen_tipo = p_origen_tipo AND origen_nro = p_origen_nro AND estado = 'D'
       AND CASE WHEN v_conciliar THEN coalesce(conciliacion_anul, 'N') = 'N'
                ELSE conciliacion_anul IN ('A', 'M')
                     AND (p_nro_resumen IS NULL OR nro_resumen_anul = p_nro_resumen) END;
  ELSIF p_docu_tipo = 'REIM' THEN
    UPDATE comprobantes_reim SET conciliado = p_marca, fecha_concilia = v_fecha, nro_resumen = v_resumen
     WHERE ejercicio = p_ejercicio AND docu_tipo = 'REIM' AND docu_nro = p_docu_nro AND cuenta = p_cuenta
       AND origen_tipo = p_origen_tipo AND origen_nro = p_origen_nro
       AND CASE WHEN v_conciliar THEN coalesce(conciliado, 'N') = 'N'
                ELSE conciliado IN ('A', 'M') AND (p_nro_resumen IS NULL OR nro_resumen = p_nro_resumen) END;
  ELSIF p_docu_tipo = 'TRAN' THEN
    UPDATE comprobantes_tran SET conciliado = p_marca, fecha_concilia = v_fecha, nro_resumen = v_resumen
     WHERE ejercicio = p_ejercicio AND docu_tipo = 'TRAN' AND docu_nro = p_docu_nro
       AND origen_tipo = p_origen_tipo AND origen_nro = p_origen_nro
       AND CASE WHEN v_conciliar THEN coalesce(conciliado, 'N') = 'N'
                ELSE conciliado IN ('A', 'M') AND (p_nro_resumen IS NULL OR nro_resumen = p_nro_resumen) END;
  ELSIF p_docu_tipo = 'DEP' THEN
    UPDATE origenes_de_ingreso SET conciliado = p_marca, fecha_concilia = v_fecha, nro_resumen = v_resumen
     WHERE ejercicio = p_ejercicio AND origen_tipo = p_origen_tipo AND origen_nro = p_origen_nro
       AND estado_origen = 'C'
       AND CASE WHEN v_conciliar THEN coalesce(conciliado, 'N') = 'N'
                ELSE conciliado IN ('A', 'M') AND (p_nro_resumen IS NULL OR nro_resumen = p_nro_resumen) END;
  ELSE
    UPDATE asientos_reng SET conciliado = p_marca, fecha_concilia = v_fecha, nro_resumen = v_resumen
     WHERE ejercicio = p_ejercicio AND asiento = p_origen_nro AND asiento_reng = p_docu_nro
       AND CASE WHEN v_conciliar THEN coalesce(conciliado, 'N') = 'N'
                ELSE conciliado IN ('A', 'M') AND (p_nro_resumen IS NULL OR nro_resumen = p_nro_resumen) END;
  END IF;
  GET DIAGNOSTICS v_marcadas = ROW_COUNT;

  IF v_marcadas <> v_filas THEN
    IF v_conciliar THEN
      PERFORM qmb_rechazar_conciliacion('QA724', format('El comprobante %s %s ya está conciliado (otro usuario lo concilió). Vuelva a mostrar los comprobantes.', p_origen_tipo, p_origen_nro));
    ELSIF p_nro_resumen IS NOT NULL THEN
      PERFORM qmb_rechazar_conciliacion('QA725', format('El comprobante %s %s no está conciliado con el resumen bancario %s. Vuelva a mostrar los comprobantes.', p_origen_tipo, p_origen_nro, p_nro_resumen));
    ELSE
      PERFORM qmb_rechazar_conciliacion('QA725', format('El comprobante %s %s no está conciliado (otro usuario anuló su conciliación). Vuelva a mostrar los comprobantes.', p_origen_tipo, p_origen_nro));
    END IF;
  END IF;

  -- A pair annulled from its voucher: its line goes with it.
  IF NOT v_conciliar AND v_antes = 'A' AND v_resumen_antes IS NOT NULL THEN
    IF p_orden_linea IS NOT NULL THEN
      SELECT orden INTO v_linea FROM qmb_resumenes_bancarios_mov
       WHERE numero = v_resumen_antes AND orden = p_orden_linea AND estado = 'A'
         AND origen_tipo = p_origen_tipo AND origen_nro = p_origen_nro
         FOR UPDATE;
      IF NOT FOUND THEN
        PERFORM qmb_rechazar_conciliacion('QA725', format('El ítem %s del resumen bancario %s no está conciliado con el comprobante %s %s. Vuelva a mostrar los comprobantes.', p_orden_linea, v_resumen_antes, p_origen_tipo, p_origen_nro));
      END IF;
    ELSE
      SELECT orden INTO v_linea FROM qmb_resumenes_bancarios_mov
       WHERE numero = v_resumen_antes AND estado = 'A' AND origen_tipo = p_origen_tipo AND origen_nro = p_origen_nro
       ORDER BY (CASE WHEN coalesce(credito, 0) = 0 THEN debito ELSE credito END) IS NOT DISTINCT FROM abs(p_egreso) DESC,
                orden
       LIMIT 1
         FOR UPDATE;
    END IF;
    UPDATE qmb_resumenes_bancarios_mov SET estado = 'N', fecha_concilia = NULL, origen_tipo = NULL, origen_nro = NULL
     WHERE numero = v_resumen_antes AND orden = v_linea;
  END IF;

  UPDATE tmp_qmb_comprob_concilmanu_v2
     SET conciliado = p_marca, descr_conciliado = CASE WHEN v_conciliar THEN 'C.Man' END,
         fecha_concilia = v_fecha, nro_resumen = v_resumen
   WHERE usuario = qb_cod_usuario_actual() AND ejercicio = p_ejercicio AND docu_tipo = p_docu_tipo
     AND origen_tipo IS NOT DISTINCT FROM p_origen_tipo AND origen_nro = p_origen_nro
     AND docu_nro IS NOT DISTINCT FROM p_docu_nro AND cuenta IS NOT DISTINCT FROM p_cuenta
     AND egreso IS NOT DISTINCT FROM p_egreso;
END
$$;
