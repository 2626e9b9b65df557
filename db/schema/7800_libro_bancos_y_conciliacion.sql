-- The bank book, the reconciliation query and the reconciliation balances.
--
-- Every movement of the municipality's bank accounts comes from one view,
-- qmb_vis_movimientos_banco, over the five tables that carry the books side
-- of the reconciliation marks:
--   REPA  payment vouchers (comprobantes): an outflow at their registration;
--         the annulment of their cancellation (egresos.estado 'A') is an
--         inflow at fecha_anula.
--   TRAN  transfer vouchers: an outflow; an annulled one ('D') also an
--         inflow at fecha_anul.
--   REIM  retention-payment vouchers, at the amount of their composition
--         line: an outflow; an annulled one also an inflow at fecha_anul,
--         whose reconciliation lives in conciliacion_anul/fecha_conc_anul.
--   DEP   deposits (origenes_de_ingreso with their amount from
--         qmb_vis_depositos): an inflow; confirmado 'N' while the deposit is
--         still to confirm.
--   AS    lines of manual entries (tipo_asien 'M') on the account: the debit
--         an inflow, the credit an outflow; the treasury's own entries
--         repeat the vouchers above and are not read. confirmado 'N' while
--         the entry is not closed (est_asien other than 'C').
-- origen_tipo 'CIERR' marks closing movements and 'APERT' opening ones. A
-- movement counts in a book when it is confirmed, or when it is an
-- unconfirmed opening movement and the caller asks for those; closing
-- movements go when the caller excludes them. conciliado is the mark only
-- when the row carries a reconciliation date (a row counts as reconciled
-- when its mark is 'A' or 'M' and it has a date).
CREATE VIEW qmb_vis_movimientos_banco AS
SELECT c.ejercicio, c.cuenta, c.fecha_de_registro AS fecha, coalesce(c.fecha, c.fecha_de_registro) AS fecha_doc,
       c.origen_tipo, c.origen_nro, 'REPA'::varchar(5) AS docu_tipo, c.docu_nro,
       ('Cancelación ' || c.nro_cance || coalesce(' - ' || p.razon_social, ''))::varchar(200) AS descripcion,
       0::numeric(15,2) AS ingreso, c.importe AS egreso, 'S'::varchar(1) AS confirmado,
       c.conciliado, c.fecha_concilia, c.nro_resumen, 5 AS orden_tipo
  FROM comprobantes c
  JOIN egresos e ON e.ejercicio = c.ejercicio AND e.nro_cance = c.nro_cance
  LEFT JOIN proveedores p ON p.cod_prov = e.cod_prov
 WHERE c.fecha_de_registro IS NOT NULL AND c.cuenta IS NOT NULL
UNION ALL
SELECT c.ejercicio, c.cuenta, e.fecha_anula, e.fecha_anula, c.origen_tipo, c.origen_nro, 'REPA', c.docu_nro,
       'Anulación de la cancelación ' || e.nro_cance, c.importe, 0, 'S', NULL, NULL, NULL, 5
  FROM comprobantes c
  JOIN egresos e ON e.ejercicio = c.ejercicio AND e.nro_cance = c.nro_cance
 WHERE e.estado = 'A' AND e.fecha_anula IS NOT NULL AND c.fecha_de_registro IS NOT NULL AND c.cuenta IS NOT NULL
UNION ALL
SELECT t.ejercicio, t.cuenta, t.fecha_de_registro, coalesce(t.fecha, t.fecha_de_registro), t.origen_tipo,
       t.origen_nro, t.docu_tipo, t.docu_nro, 'Transferencia ' || t.docu_nro || coalesce(' - ' || t.observaciones, ''),
       0, t.importe, 'S', t.conciliado, t.fecha_concilia, t.nro_resumen, 3
  FROM comprobantes_tran t
UNION ALL
SELECT t.ejercicio, t.cuenta, t.fecha_anul, t.fecha_anul, t.origen_tipo, t.origen_nro, t.docu_tipo, t.docu_nro,
       'Anulación de la transferencia ' || t.docu_nro, t.importe, 0, 'S', NULL, NULL, NULL, 3
  FROM comprobantes_tran t
 WHERE t.estado = 'D' AND t.fecha_anul IS NOT NULL
UNION ALL
SELECT v.ejercicio, v.cuenta, v.fecha_de_registro, coalesce(v.fecha, v.fecha_de_registro), v.origen_tipo,
       v.origen_nro, v.docu_tipo, v.docu_nro, 'Pago de retenciones ' || v.docu_tipo || ' ' || v.docu_nro,
       0, r.importe, 'S', v.conciliado, v.fecha_concilia, v.nro_resumen, 4
  FROM comprobantes_reim v
  JOIN reim_composicion r ON r.ejercicio = v.ejercicio AND r.docu_tipo = v.docu_tipo AND r.docu_nro = v.docu_nro
                         AND r.cod_ret = v.cod_ret AND r.cuenta = v.cuenta AND r.orden = v.orden
 WHERE v.fecha_de_registro IS NOT NULL
UNION ALL
SELECT v.ejercicio, v.cuenta, v.fecha_anul, v.fecha_anul, v.origen_tipo, v.origen_nro, v.docu_tipo, v.docu_nro,
       'Anulación del pago de retenciones ' || v.docu_tipo || ' ' || v.docu_nro, r.importe, 0, 'S',
       v.conciliacion_anul, v.fecha_conc_anul, v.nro_resumen, 4
  FROM comprobantes_reim v
  JOIN reim_composicion r ON r.ejercicio = v.ejercicio AND r.docu_tipo = v.docu_tipo AND r.docu_nro = v.docu_nro
                         AND r.cod_ret = v.cod_ret AND r.cuenta = v.cuenta AND r.orden = v.orden
 WHERE v.estado = 'D' AND v.fecha_anul IS NOT NULL AND v.fecha_de_registro IS NOT NULL
UNION ALL
SELECT d.ejercicio, d.cuenta, d.fecha, coalesce(d.fecha_doc, d.fecha), d.origen_tipo, d.origen_nro, 'DEP',
       d.origen_nro, 'Depósito ' || d.origen_tipo || ' ' || d.origen_nro, d.monto_dep, 0,
       CASE WHEN d.estado_origen = 'C' THEN 'S' ELSE 'N' END, o.conciliado, o.fecha_concilia, o.nro_resumen, 1
  FROM qmb_vis_depositos d
  JOIN origenes_de_ingreso o ON o.ejercicio = d.ejercicio AND o.origen_tipo = d.origen_tipo
                            AND o.origen_nro = d.origen_nro
 WHERE d.fecha IS NOT NULL AND d.cuenta IS NOT NULL
UNION ALL
SELECT r.ejercicio, r.cuenta::varchar(9), a.fech_asien, a.fech_asien, coalesce(r.tipo_ref, 'AS')::varchar(6),
       r.asiento::numeric(9), 'AS', r.asiento_reng,
       coalesce(substr(a.encabezado, 1, 200), 'Asiento ' || r.asiento), r.importe_debe, r.importe_haber,
       CASE WHEN a.est_asien = 'C' THEN 'S' ELSE 'N' END, r.conciliado, r.fecha_concilia, r.nro_resumen, 2
  FROM asientos_reng r
  JOIN asientos a ON a.ejercicio = r.ejercicio AND a.asiento = r.asiento
 WHERE a.tipo_asien = 'M';

-- Whether a movement enters a book under the caller's two flags.
CREATE FUNCTION qmb_movimiento_incluido(p_origen_tipo text, p_confirmado text, p_excluir_cierre text,
                                        p_incluir_apertura text) RETURNS boolean
  LANGUAGE sql IMMUTABLE
AS $$
  SELECT (p_confirmado = 'S' OR (p_origen_tipo = 'APERT' AND p_incluir_apertura = 'S'))
     AND NOT (p_origen_tipo = 'CIERR' AND p_excluir_cierre = 'S')
$$;

-- The bank book of the user (both orders). Rules:
--   * Replaces every row of p_usuario in qmb_tmp_libro_bcos (row security
--     lets a user write only his own).
--   * The accounts: the physical bank accounts of the year with bank data,
--     or only p_cuenta when it is not empty.
--   * Dates bound the registration date (p_por_documento false) or the
--     document date (true); the movements before p_desde in the year make
--     each account's balance brought forward, a row of tipo 'S' dated
--     p_desde; then one row per movement, tipo 'I' inflow or 'E' outflow,
--     with the running balance in saldo in the report's order (date, tipo
--     descending, origin kind, origin number).
--   * With p_excluir_sin_mov 'S' an account without movements in the range
--     gets no row; otherwise it gets its balance row.
CREATE FUNCTION qmb_llenar_libro_banco(p_usuario numeric, p_ejercicio numeric, p_desde date, p_hasta date,
                                       p_cuenta text, p_excluir_sin_mov text, p_excluir_cierre text,
                                       p_incluir_apertura text, p_por_documento boolean) RETURNS bigint
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_filas bigint;
BEGIN
  IF p_desde IS NULL OR p_hasta IS NULL OR p_desde > p_hasta THEN
    RAISE EXCEPTION 'El rango de fechas del libro banco no es válido' USING ERRCODE = 'QA150';
  END IF;
  DELETE FROM qmb_tmp_libro_bcos WHERE usuario = p_usuario;
  WITH cuentas AS (
    SELECT l.cuenta, l.cod_banco, l.num_sucursal, l.nro_cuenta
      FROM lup_cuentas l
     WHERE l.ejercicio = p_ejercicio AND l.cta_fisica = 'S' AND l.cta_banco = 'S' AND l.cod_banco IS NOT NULL
       AND (coalesce(btrim(p_cuenta), '') = '' OR l.cuenta = btrim(p_cuenta))
  ), movs AS (
    SELECT m.*, CASE WHEN p_por_documento THEN m.fecha_doc ELSE m.fecha END AS dia
      FROM qmb_vis_movimientos_banco m
      JOIN cuentas c ON c.cuenta = m.cuenta
     WHERE m.ejercicio = p_ejercicio
       AND qmb_movimiento_incluido(m.origen_tipo, m.confirmado, p_excluir_cierre, p_incluir_apertura)
  ), anteriores AS (
    SELECT cuenta, sum(ingreso - egreso) AS saldo FROM movs WHERE dia < p_desde GROUP BY cuenta
  ), del_rango AS (
    SELECT * FROM movs WHERE dia >= p_desde AND dia < p_hasta + 1
  ), filas AS (
    SELECT c.cuenta, p_desde::timestamp AS fecha, p_desde::timestamp AS fecha_doc, 'S' AS tipo, 0 AS orden_tipo,
           NULL::varchar AS origen_tipo, NULL::numeric AS origen_nro, NULL::varchar AS docu_tipo,
           NULL::numeric AS docu_nro, 'Saldo anterior'::varchar AS descripcion, 0::numeric AS ingreso,
           0::numeric AS egreso, coalesce(a.saldo, 0) AS importe
      FROM cuentas c
      LEFT JOIN anteriores a ON a.cuenta = c.cuenta
     WHERE p_excluir_sin_mov <> 'S' OR EXISTS (SELECT 1 FROM del_rango r WHERE r.cuenta = c.cuenta)
    UNION ALL
    SELECT r.cuenta, r.fecha, r.fecha_doc, CASE WHEN r.ingreso <> 0 THEN 'I' ELSE 'E' END, r.orden_tipo,
           r.origen_tipo, r.origen_nro, r.docu_tipo, r.docu_nro, r.descripcion, r.ingreso, r.egreso,
           r.ingreso - r.egreso
      FROM del_rango r
  )
  INSERT INTO qmb_tmp_libro_bcos (usuario, ejercicio, banco, sucursal, cuenta, cuenta_log, fecha, fecha_doc, tipo,
                                  origen_tipo_orden, origen_tipo, origen_nro, docu_tipo, docu_nro, descripcion,
                                  ingreso, egreso, saldo)
  SELECT p_usuario, p_ejercicio, c.cod_banco, c.num_sucursal, c.nro_cuenta, f.cuenta, f.fecha, f.fecha_doc, f.tipo,
         f.orden_tipo, f.origen_tipo, f.origen_nro, f.docu_tipo, f.docu_nro, f.descripcion, f.ingreso, f.egreso,
         sum(f.importe) OVER (PARTITION BY f.cuenta
                              ORDER BY CASE WHEN p_por_documento THEN f.fecha_doc ELSE f.fecha END, f.tipo DESC,
                                       f.orden_tipo, f.origen_nro, f.docu_nro
                              ROWS UNBOUNDED PRECEDING)
    FROM filas f
    JOIN cuentas c ON c.cuenta = f.cuenta;
  GET DIAGNOSTICS v_filas = ROW_COUNT;
  RETURN v_filas;
END;
$$;

CREATE PROCEDURE QMB_GENERAR_LIBRO_BANCO(p_usuario numeric, p_ejercicio numeric, p_desde date, p_hasta date,
                                         p_cuenta text, p_excluir_sin_mov text, p_excluir_cierre text,
                                         p_incluir_apertura text)
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  PERFORM qmb_llenar_libro_banco(p_usuario, p_ejercicio, p_desde, p_hasta, p_cuenta, p_excluir_sin_mov,
                                 p_excluir_cierre, p_incluir_apertura, false);
END;
$$;

CREATE PROCEDURE QMB_GENERAR_LIBRO_BANCO_FDOCU(p_usuario numeric, p_ejercicio numeric, p_desde date, p_hasta date,
                                               p_cuenta text, p_excluir_sin_mov text, p_excluir_cierre text,
                                               p_incluir_apertura text)
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  PERFORM qmb_llenar_libro_banco(p_usuario, p_ejercicio, p_desde, p_hasta, p_cuenta, p_excluir_sin_mov,
                                 p_excluir_cierre, p_incluir_apertura, true);
END;
$$;

-- Whether a books-side or statement-side row was reconciled by a date.
CREATE FUNCTION qmb_conciliado_al(p_marca text, p_fecha_concilia timestamp, p_corte date) RETURNS boolean
  LANGUAGE sql IMMUTABLE
AS $$
  SELECT p_marca IN ('A', 'M') AND p_fecha_concilia IS NOT NULL AND (p_corte IS NULL OR p_fecha_concilia < p_corte + 1)
$$;

-- The reconciliation query of a period. Rules:
--   * Replaces every row of p_usuario in tmp_qmb_consulta_conciliacion.
--   * One row per statement line dated in the period, with its statement's
--     account and its state ('N' for a line never marked), debito/credito as
--     the bank wrote them.
--   * With p_emitidos 'S', also the confirmed vouchers of the bank accounts
--     registered in the period (closing movements left out): numero is the
--     statement they were reconciled with, estado their mark ('N' unless
--     reconciled), an outflow in debito and an inflow in credito, as the
--     bank will show them; orden 0 tells them from the statement lines.
CREATE PROCEDURE QMB_GEN_CONSULTA_CONCILIACION(p_usuario numeric, p_desde date, p_hasta date, p_emitidos text,
                                               p_ejercicio numeric)
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  IF p_desde IS NULL OR p_hasta IS NULL OR p_desde > p_hasta THEN
    RAISE EXCEPTION 'El rango de fechas de la consulta no es válido' USING ERRCODE = 'QA150';
  END IF;
  DELETE FROM tmp_qmb_consulta_conciliacion WHERE usuario = p_usuario;
  INSERT INTO tmp_qmb_consulta_conciliacion (usuario, numero, banco, sucursal, cuenta_ban, cuenta, estado, fecha,
                                             orden, comprob_tipo, comprob_nro, debito, credito, origen_tipo,
                                             origen_nro)
  SELECT p_usuario, r.numero, r.banco, r.sucursal, r.cuenta_ban, r.cuenta, coalesce(m.estado, 'N'), m.fecha, m.orden,
         m.comprob_tipo, m.comprob_nro, m.debito, m.credito, m.origen_tipo, m.origen_nro
    FROM qmb_resumenes_bancarios_mov m
    JOIN qmb_resumenes_bancarios r ON r.numero = m.numero
   WHERE m.fecha >= p_desde AND m.fecha < p_hasta + 1;
  IF p_emitidos = 'S' THEN
    INSERT INTO tmp_qmb_consulta_conciliacion (usuario, numero, banco, sucursal, cuenta_ban, cuenta, estado, fecha,
                                               orden, comprob_tipo, comprob_nro, debito, credito, origen_tipo,
                                               origen_nro)
    SELECT p_usuario, mv.nro_resumen, l.cod_banco, l.num_sucursal, l.nro_cuenta, l.cuenta,
           CASE WHEN qmb_conciliado_al(mv.conciliado, mv.fecha_concilia, NULL) THEN mv.conciliado ELSE 'N' END,
           mv.fecha, 0, mv.docu_tipo, mv.docu_nro::text, mv.egreso, mv.ingreso, mv.origen_tipo, mv.origen_nro
      FROM qmb_vis_movimientos_banco mv
      JOIN lup_cuentas l ON l.ejercicio = mv.ejercicio AND l.cuenta = mv.cuenta
     WHERE mv.ejercicio = p_ejercicio AND l.cta_fisica = 'S' AND l.cod_banco IS NOT NULL
       AND mv.fecha >= p_desde AND mv.fecha < p_hasta + 1
       AND qmb_movimiento_incluido(mv.origen_tipo, mv.confirmado, 'S', 'N');
  END IF;
END;
$$;

-- The bank's balance of an account at a date, from its statements: the
-- last statement of the bank account number that began on or before the
-- date, its previous balance plus its lines up to the date. NULL when the
-- account has no such statement.
CREATE FUNCTION qmb_saldo_inicial_conc_IN_FH(p_fecha date, p_cuenta_ban text) RETURNS numeric
  LANGUAGE sql STABLE
  SET search_path = owner_nalvo, pg_temp
AS $$
  SELECT r.saldo_ant + coalesce((SELECT sum(m.credito - m.debito) FROM qmb_resumenes_bancarios_mov m
                                  WHERE m.numero = r.numero AND m.fecha < p_fecha + 1), 0)
    FROM qmb_resumenes_bancarios r
   WHERE r.cuenta_ban = p_cuenta_ban AND r.periodo1 < p_fecha + 1
   ORDER BY r.periodo1 DESC, r.numero DESC
   LIMIT 1
$$;

-- The date of the first movement of a bank account number: its first
-- statement line or the first movement of a ledger account carrying the
-- number, whichever is earlier; NULL when it has none.
CREATE FUNCTION QMB_FechaPrimerMovCuenta(p_cuenta_ban text) RETURNS timestamp(0)
  LANGUAGE sql STABLE
  SET search_path = owner_nalvo, pg_temp
AS $$
  SELECT least((SELECT min(m.fecha) FROM qmb_resumenes_bancarios r JOIN qmb_resumenes_bancarios_mov m
                  ON m.numero = r.numero WHERE r.cuenta_ban = p_cuenta_ban),
               (SELECT min(mv.fecha) FROM qmb_vis_movimientos_banco mv
                  JOIN lup_cuentas l ON l.ejercicio = mv.ejercicio AND l.cuenta = mv.cuenta
                 WHERE l.nro_cuenta = p_cuenta_ban AND l.cta_fisica = 'S'))
$$;

-- The book movements of a bank account number in a period (by document
-- date with p_tipo_fecha 0, else by registration date): confirmed, closing
-- ones left out, each saying whether it was reconciled by p_corte (the
-- opening balance is: the bank carried it over in its own statement).
CREATE FUNCTION qmb_movimientos_cuenta_ban(p_ejercicio numeric, p_cuenta_ban text, p_desde date, p_hasta date,
                                           p_tipo_fecha numeric, p_corte date)
  RETURNS TABLE (fecha timestamp(0), fecha_doc timestamp(0), origen_tipo varchar, origen_nro numeric,
                 docu_tipo varchar, docu_nro numeric, descripcion varchar, ingreso numeric, egreso numeric,
                 conciliado boolean)
  LANGUAGE sql STABLE
  SET search_path = owner_nalvo, pg_temp
AS $$
  SELECT mv.fecha, mv.fecha_doc, mv.origen_tipo, mv.origen_nro, mv.docu_tipo, mv.docu_nro, mv.descripcion,
         mv.ingreso, mv.egreso,
         mv.origen_tipo = 'APERT' OR qmb_conciliado_al(mv.conciliado, mv.fecha_concilia, p_corte)
    FROM qmb_vis_movimientos_banco mv
    JOIN lup_cuentas l ON l.ejercicio = mv.ejercicio AND l.cuenta = mv.cuenta
   WHERE mv.ejercicio = p_ejercicio AND l.nro_cuenta = p_cuenta_ban AND l.cta_fisica = 'S'
     AND qmb_movimiento_incluido(mv.origen_tipo, mv.confirmado, 'S', 'N')
     AND CASE WHEN p_tipo_fecha = 0 THEN mv.fecha_doc ELSE mv.fecha END >= p_desde
     AND CASE WHEN p_tipo_fecha = 0 THEN mv.fecha_doc ELSE mv.fecha END < p_hasta + 1
$$;

-- The reconciliation balances of one bank account. Rules:
--   * Replaces every row of p_usuario in tmp_qmb_saldos_conciliacion.
--   * The book balance (orden 1, tipo_item 'SALDO'): the account's
--     confirmed movements with closing ones left out, dated (by document
--     date with p_tipo_fecha 0, by registration date otherwise) from
--     p_desde to p_hasta.
--   * Items not reconciled by the cut-off date p_corte (a row reconciled
--     later counts as pending), each with its date, voucher and amount:
--       orden 2, added: 'EMITIDO' outflows of the book the bank has not
--       debited (only with p_emitidos 'S'; with p_pagado 'S' only those whose
--       document date is in p_pag_desde..p_pag_hasta), 'CREDBCO' statement
--       credits not in the book;
--       orden 4, taken away: 'DEPOSITO' inflows of the book the bank has not
--       credited, 'DEBBCO' statement debits not in the book.
--     The statement lines are those of the account's statements dated up to
--     p_hasta.
--   * Total lines: orden 3 'TOTMAS' and orden 5 'TOTMEN' (the sums of the
--     items), orden 6 'TOTFIN' = book balance + TOTMAS - TOTMEN, which is
--     the balance the bank should show. importe of every row is positive
--     but the balance's.
--   * p_saldo is the balance the user confirmed; it is printed by the
--     report from the caller's formula, and kept here in the 'SALDO'
--     row's description for the trace.
CREATE PROCEDURE QMB_GENERAR_SALDOS_CONCILIA_V2(p_usuario numeric, p_desde date, p_hasta date, p_cuenta_ban text,
                                                p_saldo numeric, p_tipo_fecha numeric, p_corte date,
                                                p_emitidos text, p_pagado text, p_pag_desde date, p_pag_hasta date,
                                                p_ejercicio numeric)
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_saldo numeric(15,2);
  v_mas   numeric(15,2);
  v_menos numeric(15,2);
BEGIN
  IF p_desde IS NULL OR p_hasta IS NULL OR p_desde > p_hasta THEN
    RAISE EXCEPTION 'El rango de fechas de la conciliación no es válido' USING ERRCODE = 'QA150';
  END IF;
  IF p_pagado = 'S' AND (p_pag_desde IS NULL OR p_pag_hasta IS NULL) THEN
    RAISE EXCEPTION 'Falta el rango de fechas de pagado' USING ERRCODE = 'QA150';
  END IF;
  DELETE FROM tmp_qmb_saldos_conciliacion WHERE usuario = p_usuario;

  SELECT coalesce(sum(ingreso - egreso), 0) INTO v_saldo
    FROM qmb_movimientos_cuenta_ban(p_ejercicio, p_cuenta_ban, p_desde, p_hasta, p_tipo_fecha, p_corte);
  INSERT INTO tmp_qmb_saldos_conciliacion (usuario, orden, tipo_item, fecha, comprob_tipo, comprob_nro, descripcion,
                                           importe)
  VALUES (p_usuario, 1, 'SALDO', p_hasta, NULL, NULL, 'Saldo según libros (saldo informado: ' || p_saldo || ')',
          v_saldo);

  INSERT INTO tmp_qmb_saldos_conciliacion (usuario, orden, tipo_item, fecha, comprob_tipo, comprob_nro, descripcion,
                                           importe)
  SELECT p_usuario, 2, 'EMITIDO', m.fecha, m.docu_tipo, m.docu_nro::text,
         coalesce(m.origen_tipo || ' ' || m.origen_nro || ' - ', '') || m.descripcion, m.egreso
    FROM qmb_movimientos_cuenta_ban(p_ejercicio, p_cuenta_ban, p_desde, p_hasta, p_tipo_fecha, p_corte) m
   WHERE NOT m.conciliado AND m.egreso > 0 AND p_emitidos = 'S'
     AND (p_pagado <> 'S' OR (m.fecha_doc >= p_pag_desde AND m.fecha_doc < p_pag_hasta + 1))
  UNION ALL
  SELECT p_usuario, 2, 'CREDBCO', l.fecha, l.comprob_tipo, l.comprob_nro,
         'Resumen ' || r.numero || ' ítem ' || l.orden || coalesce(' - ' || t.descripcion, ''), l.credito
    FROM qmb_resumenes_bancarios r
    JOIN qmb_resumenes_bancarios_mov l ON l.numero = r.numero
    LEFT JOIN qmb_tipo_movimientos_conc t ON t.codigo = l.cod_mov
   WHERE r.cuenta_ban = p_cuenta_ban AND l.fecha < p_hasta + 1 AND l.credito > 0
     AND NOT qmb_conciliado_al(l.estado, l.fecha_concilia, p_corte)
  UNION ALL
  SELECT p_usuario, 4, 'DEPOSITO', m.fecha, m.docu_tipo, m.docu_nro::text,
         coalesce(m.origen_tipo || ' ' || m.origen_nro || ' - ', '') || m.descripcion, m.ingreso
    FROM qmb_movimientos_cuenta_ban(p_ejercicio, p_cuenta_ban, p_desde, p_hasta, p_tipo_fecha, p_corte) m
   WHERE NOT m.conciliado AND m.ingreso > 0
  UNION ALL
  SELECT p_usuario, 4, 'DEBBCO', l.fecha, l.comprob_tipo, l.comprob_nro,
         'Resumen ' || r.numero || ' ítem ' || l.orden || coalesce(' - ' || t.descripcion, ''), l.debito
    FROM qmb_resumenes_bancarios r
    JOIN qmb_resumenes_bancarios_mov l ON l.numero = r.numero
    LEFT JOIN qmb_tipo_movimientos_conc t ON t.codigo = l.cod_mov
   WHERE r.cuenta_ban = p_cuenta_ban AND l.fecha < p_hasta + 1 AND l.debito > 0
     AND NOT qmb_conciliado_al(l.estado, l.fecha_concilia, p_corte);

  SELECT coalesce(sum(importe) FILTER (WHERE orden = 2), 0), coalesce(sum(importe) FILTER (WHERE orden = 4), 0)
    INTO v_mas, v_menos
    FROM tmp_qmb_saldos_conciliacion WHERE usuario = p_usuario;
  INSERT INTO tmp_qmb_saldos_conciliacion (usuario, orden, tipo_item, fecha, descripcion, importe) VALUES
    (p_usuario, 3, 'TOTMAS', p_hasta, 'Total a sumar', v_mas),
    (p_usuario, 5, 'TOTMEN', p_hasta, 'Total a restar', v_menos),
    (p_usuario, 6, 'TOTFIN', p_hasta, 'Saldo según banco conciliado', v_saldo + v_mas - v_menos);
END;
$$;
