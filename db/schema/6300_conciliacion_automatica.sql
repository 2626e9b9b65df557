-- Automatic reconciliation of one bank account (task 107); the rules are
-- written down in docs/conciliacion-automatica.md.

-- Every unreconciled line of the statements of bank account p_nro_cuenta
-- is paired with the one unreconciled voucher it can only be, among the
-- vouchers the manual reconciliation lists for the ledger accounts that
-- carry that number (any date): the pair is allowed (a relation row, equal
-- amounts on the sides the line's voucher type names, and a voucher number
-- on the line equal to the voucher's origin number), and neither of the two
-- has another candidate. Both sides are marked 'A' with today's date, the
-- voucher with the line's statement, the line with the voucher's origin.
-- The candidate lines and vouchers are locked first, so two runs, or a run
-- and a manual pair, never link a row twice; a second run finds nothing.
-- Nothing is committed.
CREATE PROCEDURE qmb_conciliacion_automatica_02(p_nro_cuenta text)
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_cuentas varchar[];
  v_hoy timestamp := current_date;
BEGIN
  SELECT array_agg(DISTINCT cuenta) INTO v_cuentas
    FROM lup_cuentas WHERE nro_cuenta = p_nro_cuenta AND cta_banco = 'S';
  IF v_cuentas IS NULL THEN
    PERFORM qmb_rechazar_conciliacion('QA721',
              format('La cuenta bancaria %s no es una cuenta bancaria del plan de cuentas.', p_nro_cuenta));
  END IF;

  -- The candidates, locked in one order: the lines, then each source.
  PERFORM 1 FROM qmb_resumenes_bancarios_mov m
    JOIN qmb_resumenes_bancarios r ON r.numero = m.numero
   WHERE r.cuenta_ban = p_nro_cuenta AND coalesce(m.estado, 'N') = 'N'
   ORDER BY m.numero, m.orden
     FOR UPDATE OF m;
  PERFORM 1 FROM comprobantes WHERE cuenta = ANY (v_cuentas) AND docu_tipo = 'REPA'
                                AND coalesce(conciliado, 'N') = 'N' ORDER BY nro_orden FOR UPDATE;
  PERFORM 1 FROM comprobantes_reim WHERE cuenta = ANY (v_cuentas) AND docu_tipo = 'REIM'
                                     AND (coalesce(conciliado, 'N') = 'N' OR coalesce(conciliacion_anul, 'N') = 'N')
   ORDER BY ejercicio, docu_nro, cod_ret, orden, origen_tipo, origen_nro FOR UPDATE;
  PERFORM 1 FROM comprobantes_tran WHERE cuenta = ANY (v_cuentas) AND coalesce(conciliado, 'N') = 'N'
   ORDER BY ejercicio, docu_nro FOR UPDATE;
  PERFORM 1 FROM origenes_de_ingreso WHERE cuenta = ANY (v_cuentas) AND estado_origen = 'C'
                                       AND coalesce(conciliado, 'N') = 'N'
   ORDER BY ejercicio, origen_tipo, origen_nro FOR UPDATE;
  PERFORM 1 FROM asientos_reng WHERE cuenta = ANY (v_cuentas::text[]) AND coalesce(conciliado, 'N') = 'N'
   ORDER BY ejercicio, asiento, asiento_reng FOR UPDATE;

  CREATE TEMP TABLE IF NOT EXISTS qmb_pares_automaticos (
    numero numeric, orden numeric, docu_tipo varchar, ejercicio numeric, docu_nro numeric, cuenta varchar,
    origen_tipo varchar, origen_nro numeric, egreso numeric
  ) ON COMMIT DROP;
  TRUNCATE qmb_pares_automaticos;

  INSERT INTO qmb_pares_automaticos
  SELECT p.numero, p.orden, p.docu_tipo, p.ejercicio, p.docu_nro, p.cuenta, p.origen_tipo, p.origen_nro, p.egreso
    FROM (
      SELECT l.numero, l.orden, c.docu_tipo, c.ejercicio, c.docu_nro, c.cuenta, c.origen_tipo, c.origen_nro, c.egreso,
             count(*) OVER (PARTITION BY l.numero, l.orden) AS por_linea,
             count(*) OVER (PARTITION BY c.docu_tipo, c.ejercicio, c.docu_nro, c.cuenta, c.origen_tipo, c.origen_nro,
                                         c.egreso) AS por_comprobante
        FROM (SELECT m.numero, m.orden, m.comprob_tipo, nullif(trim(m.comprob_nro), '') AS comprob_nro,
                     CASE t.concepto_ban WHEN 'Débito' THEN m.debito WHEN 'debito' THEN m.debito
                                         WHEN 'Crédito' THEN m.credito WHEN 'credito' THEN m.credito END AS importe,
                     lower(t.libro_banco) AS libro
                FROM qmb_resumenes_bancarios_mov m
                JOIN qmb_resumenes_bancarios r ON r.numero = m.numero
                JOIN qmb_tipos_comprob_banco t ON t.comprob_tipo = m.comprob_tipo
               WHERE r.cuenta_ban = p_nro_cuenta AND coalesce(m.estado, 'N') = 'N') l
        JOIN qmb_conciliacion_relaciones rel ON rel.comprob_tipo = l.comprob_tipo
        JOIN qmb_comprobantes_conciliables(v_cuentas, '-infinity', 'infinity', true, 'S', 'N', NULL, NULL) c
          ON c.origen_tipo = rel.origen_tipo
         AND coalesce(c.conciliado, 'N') = 'N'
         AND coalesce(l.importe, 0) = coalesce(CASE l.libro WHEN 'ingreso' THEN c.ingreso
                                                            WHEN 'egreso' THEN c.egreso END, 0)
         AND l.libro IN ('ingreso', 'egreso') AND l.importe IS NOT NULL
         AND (l.comprob_nro IS NULL OR l.comprob_nro = c.origen_nro::text
              OR (l.comprob_nro ~ '^[0-9]{1,18}$' AND l.comprob_nro::numeric = c.origen_nro))
    ) p
   WHERE p.por_linea = 1 AND p.por_comprobante = 1;

  -- The vouchers, each source by its own key (as the manual routine marks them).
  UPDATE comprobantes c SET conciliado = 'A', fecha_concilia = v_hoy, nro_resumen = p.numero
    FROM qmb_pares_automaticos p
   WHERE p.docu_tipo = 'REPA' AND c.ejercicio = p.ejercicio AND c.docu_tipo = 'REPA' AND c.docu_nro = p.docu_nro
     AND c.origen_tipo = p.origen_tipo AND c.origen_nro = p.origen_nro AND c.importe = p.egreso
     AND c.estado IN (1, 2) AND coalesce(c.conciliado, 'N') = 'N';
  UPDATE comprobantes_reim v SET conciliado = 'A', fecha_concilia = v_hoy, nro_resumen = p.numero
    FROM qmb_pares_automaticos p
   WHERE p.docu_tipo = 'REIM' AND p.egreso >= 0 AND v.ejercicio = p.ejercicio AND v.docu_tipo = 'REIM'
     AND v.docu_nro = p.docu_nro AND v.cuenta = p.cuenta AND v.origen_tipo = p.origen_tipo
     AND v.origen_nro = p.origen_nro AND coalesce(v.conciliado, 'N') = 'N';
  UPDATE comprobantes_reim v SET conciliacion_anul = 'A', fecha_conc_anul = v_hoy, nro_resumen_anul = p.numero
    FROM qmb_pares_automaticos p
   WHERE p.docu_tipo = 'REIM' AND p.egreso < 0 AND v.ejercicio = p.ejercicio AND v.docu_tipo = 'REIM'
     AND v.docu_nro = p.docu_nro AND v.cuenta = p.cuenta AND v.origen_tipo = p.origen_tipo
     AND v.origen_nro = p.origen_nro AND v.estado = 'D' AND coalesce(v.conciliacion_anul, 'N') = 'N';
  UPDATE comprobantes_tran t SET conciliado = 'A', fecha_concilia = v_hoy, nro_resumen = p.numero
    FROM qmb_pares_automaticos p
   WHERE p.docu_tipo = 'TRAN' AND t.ejercicio = p.ejercicio AND t.docu_tipo = 'TRAN' AND t.docu_nro = p.docu_nro
     AND t.origen_tipo = p.origen_tipo AND t.origen_nro = p.origen_nro AND coalesce(t.conciliado, 'N') = 'N';
  UPDATE origenes_de_ingreso o SET conciliado = 'A', fecha_concilia = v_hoy, nro_resumen = p.numero
    FROM qmb_pares_automaticos p
   WHERE p.docu_tipo = 'DEP' AND o.ejercicio = p.ejercicio AND o.origen_tipo = p.origen_tipo
     AND o.origen_nro = p.origen_nro AND o.estado_origen = 'C' AND coalesce(o.conciliado, 'N') = 'N';
  UPDATE asientos_reng a SET conciliado = 'A', fecha_concilia = v_hoy, nro_resumen = p.numero
    FROM qmb_pares_automaticos p
   WHERE p.docu_tipo = 'AS' AND a.ejercicio = p.ejercicio AND a.asiento = p.origen_nro
     AND a.asiento_reng = p.docu_nro AND coalesce(a.conciliado, 'N') = 'N';
  -- The lines.
  UPDATE qmb_resumenes_bancarios_mov m
     SET estado = 'A', fecha_concilia = v_hoy, origen_tipo = p.origen_tipo, origen_nro = p.origen_nro
    FROM qmb_pares_automaticos p
   WHERE m.numero = p.numero AND m.orden = p.orden AND coalesce(m.estado, 'N') = 'N';
  TRUNCATE qmb_pares_automaticos;
END
$$;
