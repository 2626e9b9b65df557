-- The marks of the manual reconciliation restated (db/schema 6200) so that:
--   - only a voucher in force takes a mark: a payment voucher in use (estado
--     1 or 2) of a cancellation not annulled, a retention cheque of a
--     document not annulled, a transfer voucher not annulled ('D'), a
--     confirmed deposit. The voucher is locked first, so a clerk whose list
--     was shown before another clerk annulled the payment is refused as for
--     a voucher changed since it was listed;
--   - a voucher and a statement line of different bank accounts are never
--     paired: the voucher takes 'A' only with a statement of its own bank
--     account, and the line only when a voucher of its statement's account
--     is already paired with its statement and has no other line;
--   - annulling either side of a pair ('A') annuls both, in the same call:
--     a side freed alone would leave the other naming it, and the freed one
--     could then be paired a second time. A lone 'M' is annulled alone.

-- Whether statement p_numero is of the bank account that ledger account
-- p_cuenta carries (any year's chart, as the listing takes it).
CREATE FUNCTION qmb_resumen_de_la_cuenta(p_numero numeric, p_cuenta text) RETURNS boolean
  LANGUAGE sql STABLE
  SET search_path = owner_nalvo, pg_temp
AS $$
  SELECT EXISTS (SELECT 1
                   FROM qmb_resumenes_bancarios r
                   JOIN lup_cuentas c ON c.nro_cuenta = r.cuenta_ban AND c.cta_banco = 'S'
                  WHERE r.numero = p_numero AND c.cuenta = p_cuenta)
$$;

-- The mark of a voucher, as qmb_conciliar_comprobante (below) describes
-- it. When the voucher was paired ('A') and is annulled, the statement
-- line of its pair is annulled with it: line p_orden_linea of the
-- voucher's statement when given (it must be the one paired with the
-- voucher's origin, else nothing changes), otherwise the line of that
-- statement paired with the voucher's origin, the one of the voucher's
-- amount first. Nothing is committed.
CREATE FUNCTION qmb_conciliar_comprobante_par(p_docu_tipo text, p_ejercicio numeric, p_docu_nro numeric,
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

  -- Each source: its rows locked, then counted (all, and those in force)
  -- with the mark, statement and ledger account they hold now.
  IF p_docu_tipo = 'REPA' THEN
    PERFORM 1 FROM comprobantes
     WHERE ejercicio = p_ejercicio AND docu_tipo = 'REPA' AND docu_nro = p_docu_nro
       AND origen_tipo = p_origen_tipo AND origen_nro = p_origen_nro AND importe = p_egreso
       FOR UPDATE;
    SELECT count(*),
           count(*) FILTER (WHERE c.estado IN (1, 2)
                              AND NOT EXISTS (SELECT 1 FROM egresos e WHERE e.ejercicio = c.ejercicio
                                                 AND e.nro_cance = c.nro_cance AND e.estado = 'A')),
           min(coalesce(c.conciliado, 'N')), min(c.nro_resumen), min(c.cuenta)
      INTO v_filas, v_vigentes, v_antes, v_resumen_antes, v_cuenta
      FROM comprobantes c
     WHERE c.ejercicio = p_ejercicio AND c.docu_tipo = 'REPA' AND c.docu_nro = p_docu_nro
       AND c.origen_tipo = p_origen_tipo AND c.origen_nro = p_origen_nro AND c.importe = p_egreso;
  ELSIF p_docu_tipo = 'REIM' THEN
    -- The annulment row of a cheque stands for the annulment itself
    -- (estado 'D'); the cheque's own row must belong to a document in force.
    PERFORM 1 FROM comprobantes_reim
     WHERE ejercicio = p_ejercicio AND docu_tipo = 'REIM' AND docu_nro = p_docu_nro AND cuenta = p_cuenta
       AND origen_tipo = p_origen_tipo AND origen_nro = p_origen_nro AND (NOT v_anulacion OR estado = 'D')
       FOR UPDATE;
    -- The document held too: its annulment does not touch the vouchers.
    PERFORM 1 FROM reim_quimbalda
     WHERE ejercicio = p_ejercicio AND docu_tipo = 'REIM' AND docu_nro = p_docu_nro
       FOR SHARE;
    SELECT count(*),
           count(*) FILTER (WHERE v_anulacion
                               OR NOT EXISTS (SELECT 1 FROM reim_quimbalda d WHERE d.ejercicio = v.ejercicio
                                                 AND d.docu_tipo = v.docu_tipo AND d.docu_nro = v.docu_nro
                                                 AND d.estado = 'A')),
           min(coalesce(CASE WHEN v_anulacion THEN v.conciliacion_anul ELSE v.conciliado END, 'N')),
           min(CASE WHEN v_anulacion THEN v.nro_resumen_anul ELSE v.nro_resumen END), min(v.cuenta)
      INTO v_filas, v_vigentes, v_antes, v_resumen_antes, v_cuenta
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
      INTO v_filas, v_vigentes, v_antes, v_resumen_antes, v_cuenta
      FROM comprobantes_tran
     WHERE ejercicio = p_ejercicio AND docu_tipo = 'TRAN' AND docu_nro = p_docu_nro
       AND origen_tipo = p_origen_tipo AND origen_nro = p_origen_nro;
  ELSIF p_docu_tipo = 'DEP' THEN
    PERFORM 1 FROM origenes_de_ingreso
     WHERE ejercicio = p_ejercicio AND origen_tipo = p_origen_tipo AND origen_nro = p_origen_nro
       AND estado_origen = 'C'
       FOR UPDATE;
    SELECT count(*), count(*), min(coalesce(conciliado, 'N')), min(nro_resumen), min(cuenta)
      INTO v_filas, v_vigentes, v_antes, v_resumen_antes, v_cuenta
      FROM origenes_de_ingreso
     WHERE ejercicio = p_ejercicio AND origen_tipo = p_origen_tipo AND origen_nro = p_origen_nro
       AND estado_origen = 'C';
  ELSIF p_docu_tipo = 'AS' THEN
    -- Entries are not annulled: a reversing entry stands for it.
    PERFORM 1 FROM asientos_reng
     WHERE ejercicio = p_ejercicio AND asiento = p_origen_nro AND asiento_reng = p_docu_nro
       FOR UPDATE;
    SELECT count(*), count(*), min(coalesce(conciliado, 'N')), min(nro_resumen), min(cuenta)
      INTO v_filas, v_vigentes, v_antes, v_resumen_antes, v_cuenta
      FROM asientos_reng
     WHERE ejercicio = p_ejercicio AND asiento = p_origen_nro AND asiento_reng = p_docu_nro;
  ELSE
    PERFORM qmb_rechazar_conciliacion('QA722', format('El comprobante de tipo %s no se concilia', p_docu_tipo));
  END IF;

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

-- Marks the voucher the manual reconciliation lists as the work row of
-- p_docu_tipo with these values (its key, as the work table holds it):
-- p_marca 'A' with the date and statement p_nro_resumen (a statement of the
-- voucher's own bank account), 'M' with the date alone, 'N' clearing both.
-- A reconciliation reaches only a voucher in force and still not
-- reconciled, an annulment only a reconciled one; for an annulment,
-- p_nro_resumen (when given) is the statement the voucher must be linked
-- to, and a pair's line is annulled with its voucher. Every row of the
-- voucher must take the mark (a retention cheque paying several lines is
-- one voucher), else nothing changes and the error says why: another user
-- annulled, reconciled or changed it since it was listed. The caller's
-- work row follows. Nothing is committed.
CREATE OR REPLACE FUNCTION qmb_conciliar_comprobante(p_docu_tipo text, p_ejercicio numeric, p_docu_nro numeric,
                                                     p_cuenta text, p_origen_tipo text, p_origen_nro numeric,
                                                     p_egreso numeric, p_marca text, p_fecha timestamp,
                                                     p_nro_resumen numeric) RETURNS void
  LANGUAGE sql
  SET search_path = owner_nalvo, pg_temp
AS $$
  SELECT qmb_conciliar_comprobante_par(p_docu_tipo, p_ejercicio, p_docu_nro, p_cuenta, p_origen_tipo, p_origen_nro,
                                       p_egreso, p_marca, p_fecha, p_nro_resumen, NULL)
$$;

-- Marks statement line (p_numero, p_orden): 'A' with the date and the
-- voucher's origin p_origen_tipo/p_origen_nro, 'M' with the date alone, 'N'
-- clearing all three. A reconciliation reaches only a line still not
-- reconciled, and a pair only when a voucher of that origin, of the bank
-- account of the line's statement, is already paired with the statement
-- (the voucher is marked first) and no other line of the statement holds
-- it. An annulment reaches only a reconciled line; for an annulment
-- p_origen_tipo/p_origen_nro (when given) is the voucher the line must be
-- paired with, and the voucher of a pair is annulled with its line.
-- Anything else changes nothing and says why.
CREATE OR REPLACE FUNCTION qmb_conciliar_linea(p_numero numeric, p_orden numeric, p_marca text, p_fecha timestamp,
                                               p_origen_tipo text, p_origen_nro numeric) RETURNS void
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_conciliar boolean := p_marca IN ('A', 'M');
  v_estado text;
  v_tipo text;
  v_nro numeric;
  v_importe numeric;
  v_cuentas varchar[];
  v_comprobantes integer;
  v_lineas integer;
  c record;
BEGIN
  IF p_marca IS NULL OR p_marca NOT IN ('A', 'M', 'N') THEN
    PERFORM qmb_rechazar_conciliacion('QA722', format('Marca de conciliación desconocida: %s', p_marca));
  END IF;
  IF v_conciliar AND p_fecha IS NULL THEN
    PERFORM qmb_rechazar_conciliacion('QA722', format('Debe ingresar la fecha de conciliación'));
  END IF;
  IF p_marca = 'A' AND (p_origen_tipo IS NULL OR p_origen_nro IS NULL) THEN
    PERFORM qmb_rechazar_conciliacion('QA722', format('Un par se concilia con el origen de su comprobante'));
  END IF;
  SELECT coalesce(estado, 'N'), origen_tipo, origen_nro,
         CASE WHEN coalesce(credito, 0) = 0 THEN debito ELSE credito END
    INTO v_estado, v_tipo, v_nro, v_importe
    FROM qmb_resumenes_bancarios_mov WHERE numero = p_numero AND orden = p_orden FOR UPDATE;
  IF NOT FOUND THEN
    PERFORM qmb_rechazar_conciliacion('QA723', format('El ítem %s del resumen bancario %s ya no existe. Vuelva a mostrar los comprobantes.', p_orden, p_numero));
  END IF;
  IF v_conciliar AND v_estado <> 'N' THEN
    PERFORM qmb_rechazar_conciliacion('QA724', format('El ítem %s del resumen bancario %s ya está conciliado (otro usuario lo concilió). Vuelva a mostrar los comprobantes.', p_orden, p_numero));
  END IF;
  IF NOT v_conciliar AND v_estado = 'N' THEN
    PERFORM qmb_rechazar_conciliacion('QA725', format('El ítem %s del resumen bancario %s no está conciliado (otro usuario anuló su conciliación). Vuelva a mostrar los comprobantes.', p_orden, p_numero));
  END IF;
  IF NOT v_conciliar AND p_origen_tipo IS NOT NULL
     AND (v_tipo IS DISTINCT FROM p_origen_tipo OR v_nro IS DISTINCT FROM p_origen_nro) THEN
    PERFORM qmb_rechazar_conciliacion('QA725', format('El ítem %s del resumen bancario %s no está conciliado con el comprobante %s %s. Vuelva a mostrar los comprobantes.', p_orden, p_numero, p_origen_tipo, p_origen_nro));
  END IF;

  IF p_marca = 'A' OR (p_marca = 'N' AND v_estado = 'A' AND v_tipo IS NOT NULL) THEN
    SELECT array_agg(DISTINCT l.cuenta) INTO v_cuentas
      FROM qmb_resumenes_bancarios r
      JOIN lup_cuentas l ON l.nro_cuenta = r.cuenta_ban AND l.cta_banco = 'S'
     WHERE r.numero = p_numero;
  END IF;
  IF p_marca = 'A' THEN
    -- The vouchers of the statement's account paired with the statement
    -- under this origin, against the other lines that already hold one.
    SELECT count(*) INTO v_comprobantes
      FROM qmb_comprobantes_conciliables(coalesce(v_cuentas, '{}'), '-infinity', 'infinity', true, 'S', 'N',
                                         NULL, NULL) x
     WHERE x.origen_tipo = p_origen_tipo AND x.origen_nro = p_origen_nro AND x.conciliado = 'A'
       AND x.nro_resumen = p_numero;
    SELECT count(*) INTO v_lineas FROM qmb_resumenes_bancarios_mov
     WHERE numero = p_numero AND orden <> p_orden AND estado = 'A'
       AND origen_tipo = p_origen_tipo AND origen_nro = p_origen_nro;
    IF v_comprobantes <= v_lineas THEN
      PERFORM qmb_rechazar_conciliacion('QA722', format('El ítem %s del resumen bancario %s no se concilia con el comprobante %s %s: el comprobante no es de la cuenta bancaria del resumen, no está conciliado con él o ya tiene su ítem.', p_orden, p_numero, p_origen_tipo, p_origen_nro));
    END IF;
  ELSIF p_marca = 'N' AND v_estado = 'A' AND v_tipo IS NOT NULL THEN
    -- A pair annulled from its line: its voucher (the one of the line's
    -- amount first) goes with it, and takes this very line.
    SELECT x.docu_tipo, x.ejercicio, x.docu_nro, x.cuenta, x.origen_tipo, x.origen_nro, x.egreso INTO c
      FROM qmb_comprobantes_conciliables(coalesce(v_cuentas, '{}'), '-infinity', 'infinity', true, 'S', 'N',
                                         NULL, NULL) x
     WHERE x.origen_tipo = v_tipo AND x.origen_nro = v_nro AND x.conciliado = 'A' AND x.nro_resumen = p_numero
     ORDER BY coalesce(x.ingreso, x.egreso) IS NOT DISTINCT FROM v_importe DESC, x.ejercicio, x.docu_tipo, x.docu_nro
     LIMIT 1;
    IF FOUND THEN
      PERFORM qmb_conciliar_comprobante_par(c.docu_tipo, c.ejercicio, c.docu_nro, c.cuenta, c.origen_tipo,
                                            c.origen_nro, c.egreso, 'N', NULL, p_numero, p_orden);
    END IF;
  END IF;

  UPDATE qmb_resumenes_bancarios_mov
     SET estado = p_marca,
         fecha_concilia = CASE WHEN v_conciliar THEN date_trunc('day', p_fecha) END,
         origen_tipo = CASE WHEN p_marca = 'A' THEN p_origen_tipo END,
         origen_nro = CASE WHEN p_marca = 'A' THEN p_origen_nro END
   WHERE numero = p_numero AND orden = p_orden;
END
$$;
