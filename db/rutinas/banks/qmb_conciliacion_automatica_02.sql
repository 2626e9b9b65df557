-- aplicar antes de: 6300_conciliacion_automatica.sql
-- comprobación de nombres: salvo qmb_pares_automaticos, qmb_lineas_automaticas, qmb_candidatos_automaticos, qmb_bloqueados_automaticos (tablas temporales que la rutina crea al correr)

CREATE OR REPLACE PROCEDURE qmb_conciliacion_automatica_02(p_nro_cuenta text)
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

  CREATE TEMP TABLE IF NOT EXISTS qmb_pares_automaticos (
    numero numeric, orden numeric, docu_tipo varchar, ejercicio numeric, docu_nro numeric, cuenta varchar,
    origen_tipo varchar, origen_nro numeric, egreso numeric
  ) ON COMMIT DROP;
  -- The candidates apart, with their statistics: each unreconciled line
  -- with its amount on the side its voucher type names (none when the type
  -- names no side of the book: such a line pairs with nothing), and each
  -- unreconciled voucher once on each side of the book (its inflow, its
  -- outflow, a missing one as 0). A line then meets its candidates by
  -- relation, side and amount in one hash join; estimated blind (the
  -- marks' coalesce, the listing's union), the planner took a few rows of
  -- each and met every line with every voucher.
  CREATE TEMP TABLE IF NOT EXISTS qmb_lineas_automaticas (
    numero numeric, orden numeric, comprob_tipo varchar, comprob_nro text, libro text, importe numeric
  ) ON COMMIT DROP;
  CREATE TEMP TABLE IF NOT EXISTS qmb_candidatos_automaticos (
    docu_tipo varchar, ejercicio numeric, docu_nro numeric, cuenta varchar, origen_tipo varchar, origen_nro numeric,
    egreso numeric, libro text, importe numeric
  ) ON COMMIT DROP;
  -- The vouchers this run locked, each as the candidates name it and by
  -- its row's own key: a voucher another clerk frees once they are taken
  -- is read again by the later statements, but it is nobody's candidate
  -- and no mark is written on it (it waits for the next run). Marking it
  -- would take its row after the lines, against the order every flow
  -- keeps: a clerk pairing it by hand holds it and waits for a line this
  -- run holds, and the two deadlock.
  CREATE TEMP TABLE IF NOT EXISTS qmb_bloqueados_automaticos (
    docu_tipo varchar, ejercicio numeric, docu_nro numeric, cuenta varchar, origen_tipo varchar, origen_nro numeric,
    importe numeric, pago boolean, anulacion boolean, nro_orden numeric, cod_ret numeric, orden numeric
  ) ON COMMIT DROP;
  TRUNCATE qmb_pares_automaticos, qmb_lineas_automaticas, qmb_candidatos_automaticos, qmb_bloqueados_automaticos;

  -- The candidates, locked in the order every flow takes them: the
  -- retention documents, then each source's vouchers, then the statement
  -- lines (a manual pair or a document's annulment waits, never deadlocks).
  PERFORM 1 FROM reim_quimbalda d
   WHERE d.docu_tipo = 'REIM'
     AND EXISTS (SELECT 1 FROM comprobantes_reim v
                  WHERE v.ejercicio = d.ejercicio AND v.docu_tipo = d.docu_tipo AND v.docu_nro = d.docu_nro
                    AND v.cuenta = ANY (v_cuentas) AND coalesce(v.conciliado, 'N') = 'N')
   ORDER BY d.ejercicio, d.docu_nro FOR SHARE;
  INSERT INTO qmb_bloqueados_automaticos (docu_tipo, ejercicio, docu_nro, cuenta, origen_tipo, origen_nro, importe,
                                          pago, nro_orden)
  SELECT 'REPA', ejercicio, docu_nro, cuenta, origen_tipo, origen_nro, importe, true, nro_orden
    FROM comprobantes WHERE cuenta = ANY (v_cuentas) AND docu_tipo = 'REPA' AND coalesce(conciliado, 'N') = 'N'
   ORDER BY nro_orden FOR UPDATE;
  -- A retention cheque's row once for its payment and once for its
  -- annulment, each side as it stands under the lock. An annulled row
  -- ('D') is free on its annulment's side only: its payment is money that
  -- never moved, and its mark would be refused (and the whole run with it).
  INSERT INTO qmb_bloqueados_automaticos (docu_tipo, ejercicio, docu_nro, cuenta, origen_tipo, origen_nro, pago,
                                          anulacion, cod_ret, orden)
  SELECT 'REIM', ejercicio, docu_nro, cuenta, origen_tipo, origen_nro,
         estado <> 'D' AND coalesce(conciliado, 'N') = 'N',
         estado = 'D' AND coalesce(conciliacion_anul, 'N') = 'N', cod_ret, orden
    FROM comprobantes_reim WHERE cuenta = ANY (v_cuentas) AND docu_tipo = 'REIM'
                             AND (coalesce(conciliado, 'N') = 'N' OR coalesce(conciliacion_anul, 'N') = 'N')
   ORDER BY ejercicio, docu_tipo, docu_nro, cod_ret, cuenta, origen_tipo, origen_nro, orden FOR UPDATE;
  INSERT INTO qmb_bloqueados_automaticos (docu_tipo, ejercicio, docu_nro, cuenta, origen_tipo, origen_nro, pago)
  SELECT docu_tipo, ejercicio, docu_nro, cuenta, origen_tipo, origen_nro, true
    FROM comprobantes_tran WHERE cuenta = ANY (v_cuentas) AND coalesce(conciliado, 'N') = 'N'
   ORDER BY ejercicio, docu_nro FOR UPDATE;
  INSERT INTO qmb_bloqueados_automaticos (docu_tipo, ejercicio, cuenta, origen_tipo, origen_nro, pago)
  SELECT 'DEP', ejercicio, cuenta, origen_tipo, origen_nro, true
    FROM origenes_de_ingreso WHERE cuenta = ANY (v_cuentas) AND estado_origen = 'C' AND coalesce(conciliado, 'N') = 'N'
   ORDER BY ejercicio, origen_tipo, origen_nro FOR UPDATE;
  INSERT INTO qmb_bloqueados_automaticos (docu_tipo, ejercicio, docu_nro, cuenta, origen_tipo, origen_nro, pago)
  SELECT 'AS', ejercicio, asiento_reng, cuenta, left(coalesce(nullif(tipo_ref, ''), 'AS'), 6), asiento, true
    FROM asientos_reng WHERE cuenta = ANY (v_cuentas::text[]) AND coalesce(conciliado, 'N') = 'N'
                         AND coalesce(tipo_ref, '') NOT IN ('TRAN', 'ATRAN', 'DEP', 'REPA', 'REIM')
   ORDER BY ejercicio, asiento, asiento_reng FOR UPDATE;
  ANALYZE qmb_bloqueados_automaticos;

  -- Then the lines (read as they are locked, in one pass).
  INSERT INTO qmb_lineas_automaticas
  SELECT m.numero, m.orden, m.comprob_tipo, nullif(trim(m.comprob_nro), ''),
         CASE WHEN lower(t.libro_banco) IN ('ingreso', 'egreso') THEN lower(t.libro_banco) END,
         CASE t.concepto_ban WHEN 'Débito' THEN m.debito WHEN 'debito' THEN m.debito
                             WHEN 'Crédito' THEN m.credito WHEN 'credito' THEN m.credito END
    FROM qmb_resumenes_bancarios_mov m
    JOIN qmb_resumenes_bancarios r ON r.numero = m.numero
    LEFT JOIN qmb_tipos_comprob_banco t ON t.comprob_tipo = m.comprob_tipo
   WHERE r.cuenta_ban = p_nro_cuenta AND coalesce(m.estado, 'N') = 'N'
   ORDER BY m.numero, m.orden
     FOR UPDATE OF m;

  INSERT INTO qmb_candidatos_automaticos
  SELECT c.docu_tipo, c.ejercicio, c.docu_nro, c.cuenta, c.origen_tipo, c.origen_nro, c.egreso, s.libro, s.importe
    FROM qmb_comprobantes_conciliables(v_cuentas, '-infinity', 'infinity', true, 'S', 'N', NULL, NULL) c
   CROSS JOIN LATERAL (VALUES ('ingreso', coalesce(c.ingreso, 0)), ('egreso', coalesce(c.egreso, 0))) s (libro, importe)
   WHERE coalesce(c.conciliado, 'N') = 'N'
     AND NOT (c.docu_tipo = 'REIM' AND c.egreso >= 0
              AND EXISTS (SELECT 1 FROM reim_quimbalda d
                           WHERE d.ejercicio = c.ejercicio AND d.docu_tipo = 'REIM' AND d.docu_nro = c.docu_nro
                             AND d.estado = 'A'));
  -- Only what the run locked stays a candidate: the voucher's row (a
  -- retention cheque's every row), free on the side the candidate stands
  -- for. Apart, with the statistics of both tables, so that the two meet
  -- in one hash join.
  ANALYZE qmb_candidatos_automaticos (docu_tipo, ejercicio, docu_nro, cuenta, origen_tipo, origen_nro);
  DELETE FROM qmb_candidatos_automaticos c
   WHERE NOT EXISTS (SELECT 1 FROM qmb_bloqueados_automaticos b
                      WHERE b.docu_tipo = c.docu_tipo AND b.ejercicio = c.ejercicio
                        AND coalesce(b.docu_nro, -1) = coalesce(c.docu_nro, -1) AND b.cuenta = c.cuenta
                        AND b.origen_tipo = c.origen_tipo AND b.origen_nro = c.origen_nro
                        AND (b.importe IS NULL OR b.importe = c.egreso)
                        AND CASE WHEN c.docu_tipo = 'REIM' AND c.egreso < 0 THEN b.anulacion ELSE b.pago END);
  -- A retention cheque is taken whole on its side or not at all: every row
  -- of its payment (every row of the cheque), every annulled row of its
  -- annulment, locked and free on that side. A cheque with one row
  -- annulled is no candidate for its payment. The rows meet their locks
  -- apart from the candidates (one join, then one semi join), not once
  -- for each candidate.
  DELETE FROM qmb_candidatos_automaticos c
   WHERE c.docu_tipo = 'REIM'
     AND EXISTS (SELECT 1 FROM comprobantes_reim v
                   LEFT JOIN qmb_bloqueados_automaticos b
                     ON b.docu_tipo = 'REIM' AND b.ejercicio = v.ejercicio AND b.docu_nro = v.docu_nro
                    AND b.cod_ret = v.cod_ret AND b.cuenta = v.cuenta AND b.origen_tipo = v.origen_tipo
                    AND b.origen_nro = v.origen_nro AND b.orden = v.orden
                  WHERE v.ejercicio = c.ejercicio AND v.docu_tipo = 'REIM' AND v.docu_nro = c.docu_nro
                    AND v.cuenta = c.cuenta AND v.origen_tipo = c.origen_tipo AND v.origen_nro = c.origen_nro
                    AND (c.egreso >= 0 OR v.estado = 'D')
                    AND NOT coalesce(CASE WHEN c.egreso < 0 THEN b.anulacion ELSE b.pago END, false));
  -- Statistics of what the join compares only.
  ANALYZE qmb_lineas_automaticas (comprob_tipo, libro, importe);
  ANALYZE qmb_candidatos_automaticos (origen_tipo, libro, importe);

  INSERT INTO qmb_pares_automaticos
  SELECT p.numero, p.orden, p.docu_tipo, p.ejercicio, p.docu_nro, p.cuenta, p.origen_tipo, p.origen_nro, p.egreso
    FROM (
      SELECT l.numero, l.orden, c.docu_tipo, c.ejercicio, c.docu_nro, c.cuenta, c.origen_tipo, c.origen_nro, c.egreso,
             count(*) OVER (PARTITION BY l.numero, l.orden) AS por_linea,
             count(*) OVER (PARTITION BY c.docu_tipo, c.ejercicio, c.docu_nro, c.cuenta, c.origen_tipo, c.origen_nro,
                                         c.egreso) AS por_comprobante
        FROM qmb_lineas_automaticas l
        JOIN qmb_conciliacion_relaciones rel ON rel.comprob_tipo = l.comprob_tipo
        JOIN qmb_candidatos_automaticos c
          ON c.origen_tipo = rel.origen_tipo AND c.libro = l.libro AND c.importe = l.importe
         AND (l.comprob_nro IS NULL OR l.comprob_nro = c.origen_nro::text
              OR (l.comprob_nro ~ '^[0-9]{1,18}$' AND l.comprob_nro::numeric = c.origen_nro))
       WHERE l.importe IS NOT NULL AND l.libro IS NOT NULL
    ) p
   WHERE p.por_linea = 1 AND p.por_comprobante = 1;
  ANALYZE qmb_pares_automaticos;

  -- The vouchers, each source by its own key (as the manual routine marks
  -- them), and only rows locked above: a payment voucher and a retention
  -- cheque by their rows' keys too (a twin of the same origin and amount
  -- freed meanwhile stays as it is); the other sources' keys are their rows'.
  UPDATE comprobantes c SET conciliado = 'A', fecha_concilia = v_hoy, nro_resumen = p.numero
    FROM qmb_pares_automaticos p
   WHERE p.docu_tipo = 'REPA' AND c.ejercicio = p.ejercicio AND c.docu_tipo = 'REPA' AND c.docu_nro = p.docu_nro
     AND c.origen_tipo = p.origen_tipo AND c.origen_nro = p.origen_nro AND c.importe = p.egreso
     AND c.estado IN (1, 2) AND coalesce(c.conciliado, 'N') = 'N'
     AND EXISTS (SELECT 1 FROM qmb_bloqueados_automaticos b
                  WHERE b.docu_tipo = 'REPA' AND b.ejercicio = c.ejercicio AND b.nro_orden = c.nro_orden);
  UPDATE comprobantes_reim v SET conciliado = 'A', fecha_concilia = v_hoy, nro_resumen = p.numero
    FROM qmb_pares_automaticos p
   WHERE p.docu_tipo = 'REIM' AND p.egreso >= 0 AND v.ejercicio = p.ejercicio AND v.docu_tipo = 'REIM'
     AND v.docu_nro = p.docu_nro AND v.cuenta = p.cuenta AND v.origen_tipo = p.origen_tipo
     AND v.origen_nro = p.origen_nro AND coalesce(v.conciliado, 'N') = 'N'
     AND EXISTS (SELECT 1 FROM qmb_bloqueados_automaticos b
                  WHERE b.docu_tipo = 'REIM' AND b.pago AND b.ejercicio = v.ejercicio AND b.docu_nro = v.docu_nro
                    AND b.cod_ret = v.cod_ret AND b.cuenta = v.cuenta AND b.origen_tipo = v.origen_tipo
                    AND b.origen_nro = v.origen_nro AND b.orden = v.orden);
  UPDATE comprobantes_reim v SET conciliacion_anul = 'A', fecha_conc_anul = v_hoy, nro_resumen_anul = p.numero
    FROM qmb_pares_automaticos p
   WHERE p.docu_tipo = 'REIM' AND p.egreso < 0 AND v.ejercicio = p.ejercicio AND v.docu_tipo = 'REIM'
     AND v.docu_nro = p.docu_nro AND v.cuenta = p.cuenta AND v.origen_tipo = p.origen_tipo
     AND v.origen_nro = p.origen_nro AND v.estado = 'D' AND coalesce(v.conciliacion_anul, 'N') = 'N'
     AND EXISTS (SELECT 1 FROM qmb_bloqueados_automaticos b
                  WHERE b.docu_tipo = 'REIM' AND b.anulacion AND b.ejercicio = v.ejercicio
                    AND b.docu_nro = v.docu_nro AND b.cod_ret = v.cod_ret AND b.cuenta = v.cuenta
                    AND b.origen_tipo = v.origen_tipo AND b.origen_nro = v.origen_nro AND b.orden = v.orden);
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
  TRUNCATE qmb_pares_automaticos, qmb_lineas_automaticas, qmb_candidatos_automaticos, qmb_bloqueados_automaticos;
END
$$;
