-- Manual reconciliation: the vouchers of one bank account listed for the
-- user (qmb_comprobantes_concilmanu_v2), the key both grids locate a
-- counterpart by, the pair check, and the only two routines that write the
-- reconciliation marks (qmb_conciliar_comprobante, qmb_conciliar_linea).
--
-- The marks (read by the bank book, the reconciliation listings and the
-- annulment of payment vouchers):
--   conciliado / estado 'A' paired with a counterpart, 'M' reconciled alone,
--   'N' not reconciled (every annulment writes it), NULL never marked (read
--   as 'N'). A row counts as reconciled when its mark is 'A' or 'M' and its
--   date (fecha_concilia) is set.
--   Books side: conciliado, fecha_concilia and nro_resumen (the statement of
--   the paired line; NULL for 'M' and 'N').
--   Statement line: estado, fecha_concilia, origen_tipo and origen_nro (the
--   paired voucher's origin; NULL for 'M' and 'N').
--   The annulment row of a retention-deposit voucher (listed with a negative
--   outflow) is marked in conciliacion_anul, fecha_conc_anul and
--   nro_resumen_anul: the voucher's own link in nro_resumen stays.

ALTER TABLE comprobantes_reim ADD COLUMN nro_resumen_anul numeric(9);

-- A refusal of the reconciliation routines: the text travels as the
-- error's message and its detail, which the program shows (message 6200).
CREATE FUNCTION qmb_rechazar_conciliacion(p_codigo text, p_texto text) RETURNS void
  LANGUAGE plpgsql
AS $$
BEGIN
  RAISE EXCEPTION USING MESSAGE = p_texto, DETAIL = p_texto, ERRCODE = p_codigo;
END
$$;

INSERT INTO errores_vb (codigo_error, mensaje, boton, boton_default, tipo_ventana, titulo) VALUES
  (6200, '@', 0, 0, 48, 'Conciliación');


-- The key a voucher and a statement line share once they are paired: origin
-- type, origin number and amount written together, the amount always with
-- two decimals ("OB5500000.00"), so that both sides write it alike.
CREATE FUNCTION qmb_clave_conciliacion(p_tipo text, p_nro numeric, p_importe numeric) RETURNS text
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$
  SELECT p_tipo || p_nro::text || to_char(p_importe, 'FM999999999999990.00')
$$;

-- Whether a statement line of voucher type p_comprob_tipo may be paired with
-- a voucher of origin type p_origen_tipo: a relation row allows it, and the
-- line's amount on the side its voucher type names (concepto_ban: 'Débito'
-- the debit, 'Crédito' the credit) equals the voucher's amount in the column
-- libro_banco names ('ingreso' or 'egreso'), a missing amount counting as 0.
-- Amounts are compared as numbers. A voucher type without a row, or naming
-- another column, allows no pair.
CREATE FUNCTION qmb_conciliacion_par_valido(p_comprob_tipo text, p_origen_tipo text, p_ingreso numeric,
                                            p_egreso numeric, p_debito numeric, p_credito numeric) RETURNS boolean
  LANGUAGE sql STABLE
  SET search_path = owner_nalvo, pg_temp
AS $$
  SELECT coalesce(bool_or(coalesce(CASE t.concepto_ban WHEN 'Débito' THEN p_debito
                                                       WHEN 'debito' THEN p_debito
                                                       WHEN 'Crédito' THEN p_credito
                                                       WHEN 'credito' THEN p_credito END, 0)
                          = coalesce(CASE lower(t.libro_banco) WHEN 'ingreso' THEN p_ingreso
                                                               WHEN 'egreso' THEN p_egreso END, 0)
                          AND lower(t.libro_banco) IN ('ingreso', 'egreso')
                          AND t.concepto_ban IN ('Débito', 'debito', 'Crédito', 'credito')), false)
    FROM qmb_tipos_comprob_banco t
    JOIN qmb_conciliacion_relaciones r ON r.comprob_tipo = t.comprob_tipo AND r.origen_tipo = p_origen_tipo
   WHERE t.comprob_tipo = p_comprob_tipo
$$;

-- The vouchers of ledger accounts p_cuentas from p_desde to before p_hasta,
-- whatever their mark, as the reconciliation lists them (the sources and
-- rules are those of qmb_comprobantes_concilmanu_v2 below): dates, origin,
-- inflow or outflow, the mark, date and statement (of the annulment for
-- the negative row of an annulled retention cheque), the key of the row in
-- its own table, and the voucher's state. Written without its own
-- search_path (names qualified) so that the planner inlines it into the
-- caller's statement with the caller's values.
CREATE FUNCTION qmb_comprobantes_conciliables(p_cuentas varchar[], p_desde timestamp, p_hasta timestamp,
                                              p_registro boolean, p_emitidos text, p_pagado text,
                                              p_pag_desde timestamp, p_pag_hasta timestamp)
  RETURNS TABLE (fecha_r timestamp, fecha_d timestamp, origen_tipo varchar, origen_nro numeric, ingreso numeric,
                 egreso numeric, conciliado varchar, nro_resumen numeric, docu_tipo varchar, docu_nro numeric,
                 ejercicio numeric, cuenta varchar, estado text, fecha_concilia timestamp)
  LANGUAGE sql STABLE
AS $$
  SELECT c.fecha_de_registro AS fecha_r, c.fecha AS fecha_d, c.origen_tipo, c.origen_nro,
         NULL::numeric AS ingreso, c.importe AS egreso, c.conciliado, c.nro_resumen, c.docu_tipo,
         c.docu_nro, c.ejercicio, c.cuenta, c.estado::text AS estado, c.fecha_concilia
    FROM owner_nalvo.comprobantes c
    LEFT JOIN owner_nalvo.tipo_de_origenes t ON t.codigo = c.origen_tipo
   WHERE c.cuenta = ANY (p_cuentas) AND c.docu_tipo = 'REPA' AND c.estado IN (1, 2)
     AND ((p_registro AND c.fecha_de_registro >= p_desde AND c.fecha_de_registro < p_hasta)
          OR (NOT p_registro AND c.fecha >= p_desde AND c.fecha < p_hasta))
     AND (coalesce(t.cheque, 'N') <> 'S' OR c.fecha_de_retiro IS NOT NULL OR p_emitidos = 'S')
     AND (p_pagado IS DISTINCT FROM 'S' OR coalesce(t.cheque, 'N') <> 'S'
          OR (c.fecha_de_retiro >= p_pag_desde AND c.fecha_de_retiro < p_pag_hasta))
  UNION ALL
  SELECT min(v.fecha_de_registro), min(v.fecha), v.origen_tipo, v.origen_nro, NULL, sum(r.importe),
         min(v.conciliado), min(v.nro_resumen), v.docu_tipo, v.docu_nro, v.ejercicio, v.cuenta, min(v.estado),
         min(v.fecha_concilia)
    FROM owner_nalvo.comprobantes_reim v
    JOIN owner_nalvo.reim_composicion r ON r.ejercicio = v.ejercicio AND r.docu_tipo = v.docu_tipo AND r.docu_nro = v.docu_nro
                           AND r.cod_ret = v.cod_ret AND r.cuenta = v.cuenta AND r.orden = v.orden
   WHERE v.cuenta = ANY (p_cuentas) AND v.docu_tipo = 'REIM'
     AND ((p_registro AND v.fecha_de_registro >= p_desde AND v.fecha_de_registro < p_hasta)
          OR (NOT p_registro AND v.fecha >= p_desde AND v.fecha < p_hasta))
   GROUP BY v.ejercicio, v.docu_tipo, v.docu_nro, v.cuenta, v.origen_tipo, v.origen_nro
  UNION ALL
  SELECT min(v.fecha_anul), min(v.fecha_anul), v.origen_tipo, v.origen_nro, NULL, -sum(r.importe),
         min(v.conciliacion_anul), min(v.nro_resumen_anul), v.docu_tipo, v.docu_nro, v.ejercicio, v.cuenta,
         min(v.estado), min(v.fecha_conc_anul)
    FROM owner_nalvo.comprobantes_reim v
    JOIN owner_nalvo.reim_composicion r ON r.ejercicio = v.ejercicio AND r.docu_tipo = v.docu_tipo AND r.docu_nro = v.docu_nro
                           AND r.cod_ret = v.cod_ret AND r.cuenta = v.cuenta AND r.orden = v.orden
   WHERE v.cuenta = ANY (p_cuentas) AND v.docu_tipo = 'REIM' AND v.estado = 'D'
     AND v.fecha_anul >= p_desde AND v.fecha_anul < p_hasta
   GROUP BY v.ejercicio, v.docu_tipo, v.docu_nro, v.cuenta, v.origen_tipo, v.origen_nro
  UNION ALL
  SELECT t.fecha_de_registro, t.fecha, t.origen_tipo, t.origen_nro, NULL, t.importe, t.conciliado,
         t.nro_resumen, t.docu_tipo, t.docu_nro, t.ejercicio, t.cuenta, t.estado, t.fecha_concilia
    FROM owner_nalvo.comprobantes_tran t
   WHERE t.cuenta = ANY (p_cuentas) AND t.estado <> 'D'
     AND ((p_registro AND t.fecha_de_registro >= p_desde AND t.fecha_de_registro < p_hasta)
          OR (NOT p_registro AND t.fecha >= p_desde AND t.fecha < p_hasta))
  UNION ALL
  SELECT o.fecha, o.fecha_doc, o.origen_tipo, o.origen_nro,
         (SELECT coalesce(sum(it.importe), 0) FROM owner_nalvo.qmb_vis_items_deposito it
           WHERE it.ejercicio = o.ejercicio AND it.origen_tipo = o.origen_tipo AND it.origen_nro = o.origen_nro),
         NULL, o.conciliado, o.nro_resumen, 'DEP', NULL, o.ejercicio, o.cuenta, o.estado_origen,
         o.fecha_concilia
    FROM owner_nalvo.origenes_de_ingreso o
   WHERE o.cuenta = ANY (p_cuentas) AND o.estado_origen = 'C'
     AND ((p_registro AND o.fecha >= p_desde AND o.fecha < p_hasta)
          OR (NOT p_registro AND o.fecha_doc >= p_desde AND o.fecha_doc < p_hasta))
  UNION ALL
  SELECT a.fech_asien, a.fech_asien, left(coalesce(nullif(l.tipo_ref, ''), 'AS'), 6), l.asiento,
         nullif(l.importe_debe, 0), nullif(l.importe_haber, 0), l.conciliado, l.nro_resumen, 'AS',
         l.asiento_reng, l.ejercicio, l.cuenta, a.est_asien, l.fecha_concilia
    FROM owner_nalvo.asientos_reng l
    JOIN owner_nalvo.asientos a ON a.ejercicio = l.ejercicio AND a.asiento = l.asiento
   WHERE l.cuenta = ANY (p_cuentas::text[])
     AND a.fech_asien >= p_desde AND a.fech_asien < p_hasta
     AND coalesce(l.tipo_ref, '') NOT IN ('TRAN', 'ATRAN', 'DEP', 'REPA', 'REIM')
     AND NOT EXISTS (
           SELECT 1
             FROM (SELECT CASE WHEN l.nro_ref ~ '^[0-9]{1,9}$' THEN l.nro_ref::numeric END AS nro) r,
                  LATERAL (SELECT c.ejercicio FROM owner_nalvo.comprobantes c
                            WHERE c.ejercicio = l.ejercicio AND c.origen_nro = r.nro
                              AND c.origen_tipo IN (l.tipo_ref, substr(l.tipo_ref, 2))
                           UNION ALL
                           SELECT v.ejercicio FROM owner_nalvo.comprobantes_reim v
                            WHERE v.ejercicio = l.ejercicio AND v.origen_nro = r.nro
                              AND v.origen_tipo IN (l.tipo_ref, substr(l.tipo_ref, 2))
                           UNION ALL
                           SELECT t.ejercicio FROM owner_nalvo.comprobantes_tran t
                            WHERE t.ejercicio = l.ejercicio AND t.origen_nro = r.nro
                              AND t.origen_tipo IN (l.tipo_ref, substr(l.tipo_ref, 2))
                           UNION ALL
                           SELECT o.ejercicio FROM owner_nalvo.origenes_de_ingreso o
                            WHERE o.ejercicio = l.ejercicio AND o.origen_nro = r.nro
                              AND o.origen_tipo IN (l.tipo_ref, substr(l.tipo_ref, 2))) v)
$$;

-- The vouchers of bank account p_cuenta_ban (LUP_CUENTAS.nro_cuenta; empty:
-- every bank account of year p_ejercicio) that moved it between p_desde and
-- p_hasta, both days included, replace user p_usuario's rows of the work
-- table. Five sources:
--   REPA payment vouchers not out of use (estado 1, 2), outflow;
--   REIM retention-deposit vouchers, one row per cheque (its retention lines
--     added up), outflow; an annulled one also as a negative outflow on its
--     annulment day, marked in the annulment columns;
--   TRAN transfer vouchers not annulled, outflow;
--   DEP confirmed deposits (estado_origen 'C'), inflow (their items added up);
--   AS entry lines on the account (debit an inflow, credit an outflow), except
--     those an entry writes for a voucher of the sources above (reference
--     TRAN, ATRAN, DEP, REPA, REIM, or a voucher's origin type and number,
--     or its annulment: 'A' and the origin type), which the voucher itself
--     stands for; their
--     origin is the entry's reference type (AS without one) and the entry
--     number, their docu_nro the entry line.
-- p_tipo_fecha 1 takes the period on the registration date, 0 on the
-- document date. Cheques of payment vouchers not yet withdrawn by the payee
-- cannot have reached the bank: they are listed only with p_emitidos 'S'.
-- With p_pagado 'S' payment-voucher cheques are listed only when withdrawn
-- between p_pagado_desde and p_pagado_hasta. Nothing is committed; the work
-- table's row security keeps every user to his own rows.
CREATE PROCEDURE qmb_comprobantes_concilmanu_v2(p_usuario numeric, p_desde timestamp, p_hasta timestamp,
                                                p_cuenta_ban text, p_tipo_fecha numeric, p_emitidos text,
                                                p_pagado text, p_pagado_desde timestamp, p_pagado_hasta timestamp,
                                                p_ejercicio numeric)
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_desde timestamp := date_trunc('day', p_desde);
  v_hasta timestamp := date_trunc('day', p_hasta) + interval '1 day';
  v_pag_desde timestamp := date_trunc('day', p_pagado_desde);
  v_pag_hasta timestamp := date_trunc('day', p_pagado_hasta) + interval '1 day';
  v_registro boolean := coalesce(p_tipo_fecha, 0) = 1;
  v_cuentas varchar[];
BEGIN
  IF qb_cod_usuario_actual() IS NOT NULL AND p_usuario IS DISTINCT FROM qb_cod_usuario_actual() THEN
    PERFORM qmb_rechazar_conciliacion('QA721', format('Los comprobantes a conciliar se preparan sólo para el usuario de la sesión'));
  END IF;
  IF coalesce(p_cuenta_ban, '') = '' THEN
    SELECT array_agg(DISTINCT cuenta) INTO v_cuentas
      FROM lup_cuentas WHERE ejercicio = p_ejercicio AND cta_banco = 'S';
  ELSE
    SELECT array_agg(DISTINCT cuenta) INTO v_cuentas
      FROM lup_cuentas WHERE nro_cuenta = p_cuenta_ban AND cta_banco = 'S';
  END IF;

  DELETE FROM tmp_qmb_comprob_concilmanu_v2 WHERE usuario = p_usuario;
  IF v_cuentas IS NULL OR p_desde IS NULL OR p_hasta IS NULL THEN
    RETURN;
  END IF;

  INSERT INTO tmp_qmb_comprob_concilmanu_v2
         (usuario, fecha_de_registro, fecha_docu, origen_tipo, origen_nro, ingreso, egreso, descr_conciliado,
          conciliado, nro_resumen, docu_tipo, docu_nro, ejercicio, cuenta, clave, estado_comprob, fecha_concilia)
  SELECT p_usuario, x.fecha_r, x.fecha_d, x.origen_tipo, x.origen_nro, x.ingreso, x.egreso,
         CASE WHEN x.conciliado IN ('A', 'M') THEN 'C.Man' END, coalesce(x.conciliado, 'N'), x.nro_resumen,
         x.docu_tipo, x.docu_nro, x.ejercicio, x.cuenta,
         qmb_clave_conciliacion(x.origen_tipo, x.origen_nro, coalesce(x.ingreso, x.egreso)), x.estado,
         x.fecha_concilia
    FROM qmb_comprobantes_conciliables(v_cuentas, v_desde, v_hasta, v_registro, p_emitidos, p_pagado,
                                       v_pag_desde, v_pag_hasta) x;
END
$$;

-- Marks the voucher the manual reconciliation lists as the work row of
-- p_docu_tipo with these values (its key, as the work table holds it):
-- p_marca 'A' with the date and statement p_nro_resumen, 'M' with the date
-- alone, 'N' clearing both. A reconciliation reaches only rows still not
-- reconciled and an annulment only reconciled ones; for an annulment,
-- p_nro_resumen (when given) is the statement the voucher must be linked to.
-- Every row of the voucher must take the mark (a retention cheque paying
-- several lines is one voucher), else nothing changes and the error says
-- why: another user reconciled or changed it since it was listed. The
-- caller's work row follows. Nothing is committed.
CREATE FUNCTION qmb_conciliar_comprobante(p_docu_tipo text, p_ejercicio numeric, p_docu_nro numeric, p_cuenta text,
                                          p_origen_tipo text, p_origen_nro numeric, p_egreso numeric, p_marca text,
                                          p_fecha timestamp, p_nro_resumen numeric) RETURNS void
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_conciliar boolean := p_marca IN ('A', 'M');
  v_fecha timestamp := CASE WHEN p_marca IN ('A', 'M') THEN date_trunc('day', p_fecha) END;
  v_resumen numeric := CASE WHEN p_marca = 'A' THEN p_nro_resumen END;
  v_anulacion boolean := p_docu_tipo = 'REIM' AND p_egreso < 0;
  v_filas integer;
  v_marcadas integer;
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

  IF p_docu_tipo = 'REPA' THEN
    SELECT count(*) INTO v_filas FROM (
      SELECT 1 FROM comprobantes
       WHERE ejercicio = p_ejercicio AND docu_tipo = 'REPA' AND docu_nro = p_docu_nro
         AND origen_tipo = p_origen_tipo AND origen_nro = p_origen_nro AND importe = p_egreso
         FOR UPDATE) x;
    UPDATE comprobantes SET conciliado = p_marca, fecha_concilia = v_fecha, nro_resumen = v_resumen
     WHERE ejercicio = p_ejercicio AND docu_tipo = 'REPA' AND docu_nro = p_docu_nro
       AND origen_tipo = p_origen_tipo AND origen_nro = p_origen_nro AND importe = p_egreso
       AND CASE WHEN v_conciliar THEN coalesce(conciliado, 'N') = 'N'
                ELSE conciliado IN ('A', 'M') AND (p_nro_resumen IS NULL OR nro_resumen = p_nro_resumen) END;
  ELSIF p_docu_tipo = 'REIM' AND v_anulacion THEN
    SELECT count(*) INTO v_filas FROM (
      SELECT 1 FROM comprobantes_reim
       WHERE ejercicio = p_ejercicio AND docu_tipo = 'REIM' AND docu_nro = p_docu_nro AND cuenta = p_cuenta
         AND origen_tipo = p_origen_tipo AND origen_nro = p_origen_nro AND estado = 'D'
         FOR UPDATE) x;
    UPDATE comprobantes_reim SET conciliacion_anul = p_marca, fecha_conc_anul = v_fecha, nro_resumen_anul = v_resumen
     WHERE ejercicio = p_ejercicio AND docu_tipo = 'REIM' AND docu_nro = p_docu_nro AND cuenta = p_cuenta
       AND origen_tipo = p_origen_tipo AND origen_nro = p_origen_nro AND estado = 'D'
       AND CASE WHEN v_conciliar THEN coalesce(conciliacion_anul, 'N') = 'N'
                ELSE conciliacion_anul IN ('A', 'M')
                     AND (p_nro_resumen IS NULL OR nro_resumen_anul = p_nro_resumen) END;
  ELSIF p_docu_tipo = 'REIM' THEN
    SELECT count(*) INTO v_filas FROM (
      SELECT 1 FROM comprobantes_reim
       WHERE ejercicio = p_ejercicio AND docu_tipo = 'REIM' AND docu_nro = p_docu_nro AND cuenta = p_cuenta
         AND origen_tipo = p_origen_tipo AND origen_nro = p_origen_nro
         FOR UPDATE) x;
    UPDATE comprobantes_reim SET conciliado = p_marca, fecha_concilia = v_fecha, nro_resumen = v_resumen
     WHERE ejercicio = p_ejercicio AND docu_tipo = 'REIM' AND docu_nro = p_docu_nro AND cuenta = p_cuenta
       AND origen_tipo = p_origen_tipo AND origen_nro = p_origen_nro
       AND CASE WHEN v_conciliar THEN coalesce(conciliado, 'N') = 'N'
                ELSE conciliado IN ('A', 'M') AND (p_nro_resumen IS NULL OR nro_resumen = p_nro_resumen) END;
  ELSIF p_docu_tipo = 'TRAN' THEN
    SELECT count(*) INTO v_filas FROM (
      SELECT 1 FROM comprobantes_tran
       WHERE ejercicio = p_ejercicio AND docu_tipo = 'TRAN' AND docu_nro = p_docu_nro
         AND origen_tipo = p_origen_tipo AND origen_nro = p_origen_nro
         FOR UPDATE) x;
    UPDATE comprobantes_tran SET conciliado = p_marca, fecha_concilia = v_fecha, nro_resumen = v_resumen
     WHERE ejercicio = p_ejercicio AND docu_tipo = 'TRAN' AND docu_nro = p_docu_nro
       AND origen_tipo = p_origen_tipo AND origen_nro = p_origen_nro
       AND CASE WHEN v_conciliar THEN coalesce(conciliado, 'N') = 'N'
                ELSE conciliado IN ('A', 'M') AND (p_nro_resumen IS NULL OR nro_resumen = p_nro_resumen) END;
  ELSIF p_docu_tipo = 'DEP' THEN
    SELECT count(*) INTO v_filas FROM (
      SELECT 1 FROM origenes_de_ingreso
       WHERE ejercicio = p_ejercicio AND origen_tipo = p_origen_tipo AND origen_nro = p_origen_nro
         AND estado_origen = 'C'
         FOR UPDATE) x;
    UPDATE origenes_de_ingreso SET conciliado = p_marca, fecha_concilia = v_fecha, nro_resumen = v_resumen
     WHERE ejercicio = p_ejercicio AND origen_tipo = p_origen_tipo AND origen_nro = p_origen_nro
       AND estado_origen = 'C'
       AND CASE WHEN v_conciliar THEN coalesce(conciliado, 'N') = 'N'
                ELSE conciliado IN ('A', 'M') AND (p_nro_resumen IS NULL OR nro_resumen = p_nro_resumen) END;
  ELSIF p_docu_tipo = 'AS' THEN
    SELECT count(*) INTO v_filas FROM (
      SELECT 1 FROM asientos_reng
       WHERE ejercicio = p_ejercicio AND asiento = p_origen_nro AND asiento_reng = p_docu_nro
         FOR UPDATE) x;
    UPDATE asientos_reng SET conciliado = p_marca, fecha_concilia = v_fecha, nro_resumen = v_resumen
     WHERE ejercicio = p_ejercicio AND asiento = p_origen_nro AND asiento_reng = p_docu_nro
       AND CASE WHEN v_conciliar THEN coalesce(conciliado, 'N') = 'N'
                ELSE conciliado IN ('A', 'M') AND (p_nro_resumen IS NULL OR nro_resumen = p_nro_resumen) END;
  ELSE
    PERFORM qmb_rechazar_conciliacion('QA722', format('El comprobante de tipo %s no se concilia', p_docu_tipo));
  END IF;
  GET DIAGNOSTICS v_marcadas = ROW_COUNT;

  IF v_filas = 0 THEN
    PERFORM qmb_rechazar_conciliacion('QA723', format('El comprobante %s %s ya no existe como se mostró (otro usuario lo cambió o no está confirmado). Vuelva a mostrar los comprobantes.', p_origen_tipo, p_origen_nro));
  END IF;
  IF v_marcadas <> v_filas THEN
    IF v_conciliar THEN
      PERFORM qmb_rechazar_conciliacion('QA724', format('El comprobante %s %s ya está conciliado (otro usuario lo concilió). Vuelva a mostrar los comprobantes.', p_origen_tipo, p_origen_nro));
    ELSIF p_nro_resumen IS NOT NULL THEN
      PERFORM qmb_rechazar_conciliacion('QA725', format('El comprobante %s %s no está conciliado con el resumen bancario %s. Vuelva a mostrar los comprobantes.', p_origen_tipo, p_origen_nro, p_nro_resumen));
    ELSE
      PERFORM qmb_rechazar_conciliacion('QA725', format('El comprobante %s %s no está conciliado (otro usuario anuló su conciliación). Vuelva a mostrar los comprobantes.', p_origen_tipo, p_origen_nro));
    END IF;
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

-- Marks statement line (p_numero, p_orden): 'A' with the date and the
-- voucher's origin p_origen_tipo/p_origen_nro, 'M' with the date alone, 'N'
-- clearing all three. As for the vouchers a reconciliation reaches only a
-- line still not reconciled and an annulment only a reconciled one; for an
-- annulment p_origen_tipo/p_origen_nro (when given) is the voucher the line
-- must be paired with. Anything else changes nothing and says why.
CREATE FUNCTION qmb_conciliar_linea(p_numero numeric, p_orden numeric, p_marca text, p_fecha timestamp,
                                    p_origen_tipo text, p_origen_nro numeric) RETURNS void
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_conciliar boolean := p_marca IN ('A', 'M');
  v_estado text;
  v_tipo text;
  v_nro numeric;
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
  SELECT coalesce(estado, 'N'), origen_tipo, origen_nro INTO v_estado, v_tipo, v_nro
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
  UPDATE qmb_resumenes_bancarios_mov
     SET estado = p_marca,
         fecha_concilia = CASE WHEN v_conciliar THEN date_trunc('day', p_fecha) END,
         origen_tipo = CASE WHEN p_marca = 'A' THEN p_origen_tipo END,
         origen_nro = CASE WHEN p_marca = 'A' THEN p_origen_nro END
   WHERE numero = p_numero AND orden = p_orden;
END
$$;

-- What the listing of an account's vouchers reads: each source by its
-- ledger account and date, the statements by bank account.
CREATE INDEX comprobantes_cuenta_registro ON comprobantes (cuenta, fecha_de_registro);
CREATE INDEX comprobantes_cuenta_fecha ON comprobantes (cuenta, fecha);
CREATE INDEX comprobantes_reim_cuenta_registro ON comprobantes_reim (cuenta, fecha_de_registro);
CREATE INDEX comprobantes_tran_cuenta_registro ON comprobantes_tran (cuenta, fecha_de_registro);
CREATE INDEX origenes_de_ingreso_cuenta_fecha ON origenes_de_ingreso (cuenta, fecha);
CREATE INDEX asientos_reng_cuenta_conciliacion ON asientos_reng (cuenta);
CREATE INDEX qmb_resumenes_bancarios_cuenta_ban ON qmb_resumenes_bancarios (cuenta_ban);
