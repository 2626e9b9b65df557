-- The treasury balance sheet (tmp_qmb_balan_quim) and the general ledger's
-- balances brought forward (tmp_mayor), both from the ledger's entries.
-- The rules are written out in docs/libros-de-tesoreria.md.

-- The included entry lines of a balance sheet run, one row per line, with
-- what the sheet needs of it: the treasury group of its account ('CAJA',
-- 'BANCOS', or NULL for a counterpart), whether its entry is an opening one,
-- and the section a counterpart falls in:
--   'R' budget resources: the revenue accounts the resources post to
--       (qmb_cuentas_imputacion 'RECURSO'), with the resource key; other
--       accounts of class 4 without a key;
--   'G' budget expenses: the supplier accounts ('PROVEEDOR') and the
--       accounts of class 5;
--   'X' every other account: off-budget movements.
-- An entry enters when it is closed (est_asien 'C'), or it is an opening
-- entry (a line 'APERT') and p_incluir_apertura is 'S'; not when it is a
-- closing entry (a line 'CIERR') and p_excluir_cierre is 'S'; and only when
-- it moves a treasury account, except manual entries when p_manuales is
-- 'S'. Lines dated after p_hasta never enter.
CREATE FUNCTION qmb_lineas_balance(p_ejercicio numeric, p_hasta date, p_excluir_cierre text, p_manuales text,
                                   p_incluir_apertura text)
  RETURNS TABLE (asiento numeric, fecha timestamp(0), cuenta varchar, debe numeric, haber numeric, tipo_ref varchar,
                 nro_ref varchar, grupo text, apertura boolean, seccion text, clave varchar)
  LANGUAGE sql STABLE
  SET search_path = owner_nalvo, pg_temp
AS $$
  WITH tesoreria AS (
    SELECT l.cuenta, CASE WHEN l.cuenta LIKE '1111%' THEN 'CAJA' ELSE 'BANCOS' END AS grupo
      FROM lup_cuentas l
     WHERE l.ejercicio = p_ejercicio AND l.totalizadora = 'N'
       AND (l.cuenta LIKE '1111%' OR (l.cta_fisica = 'S' AND l.cta_banco = 'S' AND l.cod_banco IS NOT NULL))
  ), recursos AS (
    -- The key that names a revenue account (the lowest when several do).
    SELECT i.cuenta, min(i.clave) AS clave FROM qmb_cuentas_imputacion i WHERE i.concepto = 'RECURSO' GROUP BY i.cuenta
  ), proveedores AS (
    SELECT DISTINCT i.cuenta FROM qmb_cuentas_imputacion i WHERE i.concepto = 'PROVEEDOR'
  ), lineas AS (
    SELECT r.asiento, a.fech_asien, r.cuenta, r.importe_debe, r.importe_haber, r.tipo_ref, r.nro_ref, t.grupo,
           a.est_asien, a.tipo_asien
      FROM asientos_reng r
      JOIN asientos a ON a.ejercicio = r.ejercicio AND a.asiento = r.asiento
      LEFT JOIN tesoreria t ON t.cuenta = r.cuenta
     WHERE r.ejercicio = p_ejercicio AND a.fech_asien < p_hasta + 1
  ), asientos_incluidos AS (
    SELECT l.asiento, bool_or(l.tipo_ref = 'APERT') AS apertura
      FROM lineas l
     GROUP BY l.asiento
    HAVING (bool_and(l.est_asien = 'C') OR (bool_or(l.tipo_ref = 'APERT') AND p_incluir_apertura = 'S'))
       AND NOT (bool_or(l.tipo_ref = 'CIERR') AND p_excluir_cierre = 'S')
       AND (bool_or(l.grupo IS NOT NULL) OR (bool_and(l.tipo_asien = 'M') AND p_manuales = 'S'))
  )
  SELECT l.asiento, l.fech_asien, l.cuenta, l.importe_debe, l.importe_haber, l.tipo_ref, l.nro_ref, l.grupo,
         i.apertura,
         CASE WHEN l.grupo IS NOT NULL THEN NULL
              WHEN rc.cuenta IS NOT NULL OR l.cuenta LIKE '4%' THEN 'R'
              WHEN pv.cuenta IS NOT NULL OR l.cuenta LIKE '5%' THEN 'G'
              ELSE 'X' END,
         rc.clave
    FROM lineas l
    JOIN asientos_incluidos i ON i.asiento = l.asiento
    LEFT JOIN recursos rc ON rc.cuenta = l.cuenta
    LEFT JOIN proveedores pv ON pv.cuenta = l.cuenta
$$;

-- Fills the user's rows of the balance sheet. Rules:
--   * The dates are required, from not after to; the depths 1 to 4; the
--     grouping 'GPC', 'GPO' or 'GPF'; otherwise application error 20150 and
--     nothing changes.
--   * Replaces every row of p_usuario (row security lets a user write only
--     his own); a run without any included line leaves no row.
--   * Opening balance (orden 10, lines 11): the treasury accounts' lines
--     dated before p_desde and those of opening entries, by group.
--   * Budget resources (20, lines 21): the revenue lines of the period, credit
--     less debit, by the resource key's tipo, clase, concepto and
--     subconcepto down to p_nivel_recursos (codes '12', '12.1', '12.1.01',
--     '12.1.01.01'); a key shorter than a level stops at its own.
--   * Off-budget income (30, 31): the credits of the other counterparts, by
--     account.
--   * Budget expenses (40, 41): the supplier and class-5 lines, debit less
--     credit. A payment's supplier line (tipo_ref 'REPA', nro_ref the
--     cancellation) is shared among the orders the cancellation paid in
--     proportion to their totals (rounded by cumulative shares, so the
--     parts add up to the line): 'GPC' by jurisdiction (levels: the first 3,
--     5 and 7 digits and the whole code), 'GPO' by economic character
--     (the first 1 to 4 digits), 'GPF' on one line, as the orders carry
--     no funding source. What cannot be classified goes to 'S/C'.
--   * Off-budget expenses (50, 51): the debits of the other counterparts,
--     by account.
--   * Closing balance (60, 61): the opening balance plus the treasury lines
--     of the period, by group.
--   * Totals (90): debe = opening + resources + off-budget income, haber =
--     expenses + off-budget expenses + closing; they are equal whenever the
--     included entries balance.
-- Headings are nivel 0; their lines nivel 1 to 4; the amount of a section
-- is in debe (10-39) or haber (40-69).
CREATE FUNCTION qmb_llenar_balance(p_usuario numeric, p_ejercicio numeric, p_desde date, p_hasta date,
                                   p_nivel_recursos numeric, p_agrupacion text, p_nivel_gastos numeric,
                                   p_excluir_cierre text, p_manuales text, p_incluir_apertura text)
  RETURNS bigint
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_filas bigint;
  v_titulo_gastos text;
BEGIN
  IF p_desde IS NULL OR p_hasta IS NULL OR p_desde > p_hasta THEN
    RAISE EXCEPTION 'Rango de fechas del balance inválido' USING ERRCODE = 'QA150';
  END IF;
  IF p_nivel_recursos NOT BETWEEN 1 AND 4 OR p_nivel_gastos NOT BETWEEN 1 AND 4
     OR p_agrupacion IS NULL OR p_agrupacion NOT IN ('GPC', 'GPO', 'GPF') THEN
    RAISE EXCEPTION 'Niveles o agrupación del balance inválidos' USING ERRCODE = 'QA150';
  END IF;
  v_titulo_gastos := CASE p_agrupacion WHEN 'GPC' THEN 'GASTOS POR CATEGORÍA PROGRAMÁTICA'
                                       WHEN 'GPO' THEN 'GASTOS POR OBJETO'
                                       ELSE 'GASTOS POR FUENTE DE FINANCIAMIENTO' END;
  DELETE FROM tmp_qmb_balan_quim WHERE usuario = p_usuario;

  WITH lin AS (
    SELECT * FROM qmb_lineas_balance(p_ejercicio, p_hasta, p_excluir_cierre, p_manuales, p_incluir_apertura)
  ), periodo AS (
    SELECT * FROM lin WHERE NOT apertura AND fecha >= p_desde
  ), saldos AS (
    SELECT g.grupo,
           coalesce(sum(l.debe - l.haber) FILTER (WHERE l.fecha < p_desde OR l.apertura), 0) AS inicial,
           coalesce(sum(l.debe - l.haber), 0) AS final
      FROM (VALUES ('CAJA'), ('BANCOS')) g (grupo)
      LEFT JOIN lin l ON l.grupo = g.grupo
     GROUP BY g.grupo
  ), recursos AS (
    -- The key's parts: tipo, clase, concepto, subconcepto (as many as it has).
    SELECT string_to_array(coalesce(p.clave, ''), '.') AS partes, p.haber - p.debe AS importe
      FROM periodo p WHERE p.seccion = 'R'
  ), niveles_recursos AS (
    SELECT n.nivel,
           CASE WHEN cardinality(r.partes) = 0 OR r.partes[1] = '' THEN 'S/C'
                ELSE concat_ws('.', lpad(r.partes[1], 2, '0'),
                               CASE WHEN n.nivel >= 2 THEN r.partes[2] END,
                               CASE WHEN n.nivel >= 3 THEN lpad(r.partes[3], 2, '0') END,
                               CASE WHEN n.nivel >= 4 THEN lpad(r.partes[4], 2, '0') END) END AS codigo,
           r.partes[1] AS tipo, CASE WHEN n.nivel >= 2 THEN r.partes[2] END AS clase,
           CASE WHEN n.nivel >= 3 THEN r.partes[3] END AS concepto,
           CASE WHEN n.nivel >= 4 THEN r.partes[4] END AS subconcepto, r.importe
      FROM recursos r
      CROSS JOIN generate_series(1, p_nivel_recursos::int) n (nivel)
     WHERE n.nivel = 1 OR (cardinality(r.partes) >= n.nivel AND r.partes[1] <> '')
  ), filas_recursos AS (
    SELECT min(nr.nivel) AS nivel, nr.codigo, sum(nr.importe) AS importe, min(nr.tipo) AS tipo,
           min(nr.clase) AS clase, min(nr.concepto) AS concepto, min(nr.subconcepto) AS subconcepto
      FROM niveles_recursos nr
     GROUP BY nr.codigo
  ), gastos_lineas AS (
    SELECT row_number() OVER () AS id, p.debe - p.haber AS importe,
           CASE WHEN p.tipo_ref = 'REPA' AND p.nro_ref ~ '^[0-9]{1,8}$' THEN p.nro_ref::numeric END AS nro_cance
      FROM periodo p WHERE p.seccion = 'G'
  ), reparto AS (
    -- Each order's share of its cancellation's supplier line, by cumulative
    -- rounding so that the shares add up to the line.
    SELECT g.id, o.jurisdiccion, o.codigo_ga_ca_ec,
           round(g.importe * sum(o.peso) OVER w / sum(o.peso) OVER t, 2)
             - round(g.importe * (sum(o.peso) OVER w - o.peso) / sum(o.peso) OVER t, 2) AS importe
      FROM gastos_lineas g
      JOIN (SELECT v.nro_cance, v.jurisdiccion, op.codigo_ga_ca_ec, v.tipo_cance, v.numero AS nro,
                   CASE WHEN sum(v.importe_total) OVER (PARTITION BY v.nro_cance) > 0 THEN v.importe_total
                        ELSE 1 END AS peso
              FROM qmb_vis_ordenes_cancelacion v
              LEFT JOIN orden_pago op ON v.tipo_cance = 'P' AND op.ejercicio = v.ejercicio AND op.nro_op = v.numero
             WHERE v.ejercicio = p_ejercicio
               AND v.nro_cance IN (SELECT gl.nro_cance FROM gastos_lineas gl)) o ON o.nro_cance = g.nro_cance
    WINDOW t AS (PARTITION BY g.id),
           w AS (PARTITION BY g.id ORDER BY o.tipo_cance, o.nro ROWS UNBOUNDED PRECEDING)
  ), gastos AS (
    SELECT row_number() OVER () AS id, x.* FROM (
      SELECT r.jurisdiccion, r.codigo_ga_ca_ec, r.importe FROM reparto r
      UNION ALL
      SELECT NULL, NULL, g.importe FROM gastos_lineas g
       WHERE NOT EXISTS (SELECT 1 FROM reparto r WHERE r.id = g.id)) x
  ), niveles_gastos AS (
    -- A code that two levels share (a jurisdiction without sub-units)
    -- counts once, at the upper level.
    SELECT DISTINCT ON (g.id, 2) n.nivel,
           CASE p_agrupacion
             WHEN 'GPC' THEN CASE WHEN g.jurisdiccion ~ '^[0-9]{10}$'
                                  THEN rpad(left(g.jurisdiccion, (ARRAY[3, 5, 7, 10])[n.nivel]), 10, '0') END
             WHEN 'GPO' THEN CASE WHEN g.codigo_ga_ca_ec IS NOT NULL
                                  THEN rpad(left(lpad(g.codigo_ga_ca_ec::text, 10, '0'), n.nivel), 10, '0') END
             ELSE 'S/F' END AS codigo,
           g.importe
      FROM gastos g
      CROSS JOIN generate_series(1, CASE WHEN p_agrupacion = 'GPF' THEN 1 ELSE p_nivel_gastos::int END) n (nivel)
     ORDER BY g.id, 2, n.nivel
  ), filas_gastos AS (
    SELECT min(ng.nivel) AS nivel, coalesce(ng.codigo, 'S/C') AS codigo, sum(ng.importe) AS importe
      FROM niveles_gastos ng
     WHERE ng.codigo IS NOT NULL OR ng.nivel = 1
     GROUP BY coalesce(ng.codigo, 'S/C')
  ), extra AS (
    SELECT p.cuenta, sum(p.haber) AS ingreso, sum(p.debe) AS egreso
      FROM periodo p WHERE p.seccion = 'X' GROUP BY p.cuenta
  ), filas AS (
    SELECT 10 AS orden, 'SI' AS codigo, 'SALDO INICIAL DE TESORERÍA' AS descripcion, 0 AS nivel,
           (SELECT sum(inicial) FROM saldos) AS debe, NULL::numeric AS haber
    UNION ALL
    SELECT 11, s.grupo, CASE s.grupo WHEN 'CAJA' THEN 'Caja' ELSE 'Bancos' END, 1, s.inicial, NULL FROM saldos s
    UNION ALL
    SELECT 20, 'RP', 'RECURSOS PRESUPUESTARIOS', 0, coalesce((SELECT sum(importe) FROM recursos), 0), NULL
    UNION ALL
    SELECT 21, f.codigo,
           coalesce((SELECT rc.denominacion FROM owner_nalvo.recursos rc
                      WHERE rc.anio_presup = p_ejercicio AND rc.tipo::text = ltrim(f.tipo, '0')
                        AND rc.clase = coalesce(f.clase, '0')::numeric AND rc.concepto = coalesce(f.concepto, '0')::numeric
                        AND rc.subconcepto = coalesce(f.subconcepto, '0')::numeric),
                    CASE WHEN f.codigo = 'S/C' THEN 'Recursos sin clasificar' ELSE 'Rubro ' || f.codigo END),
           f.nivel, f.importe, NULL
      FROM filas_recursos f
    UNION ALL
    SELECT 30, 'IE', 'INGRESOS EXTRAPRESUPUESTARIOS', 0, coalesce((SELECT sum(ingreso) FROM extra), 0), NULL
    UNION ALL
    SELECT 31, e.cuenta, l.denominacion, 1, e.ingreso, NULL
      FROM extra e LEFT JOIN lup_cuentas l ON l.ejercicio = p_ejercicio AND l.cuenta = e.cuenta
     WHERE e.ingreso <> 0
    UNION ALL
    SELECT 40, 'GP', 'GASTOS PRESUPUESTARIOS - ' || v_titulo_gastos, 0, NULL,
           coalesce((SELECT sum(importe) FROM gastos_lineas), 0)
    UNION ALL
    SELECT 41, f.codigo,
           coalesce(CASE p_agrupacion
                      WHEN 'GPC' THEN (SELECT j.denominacion FROM jurisdicciones j WHERE j.jurisdiccion = f.codigo)
                      WHEN 'GPO' THEN (SELECT c.denominacion FROM ga_ca_ec c
                                        WHERE f.codigo ~ '^[0-9]{10}$' AND c.codigo_ga_ca_ec = f.codigo::numeric)
                      ELSE 'Fuente de financiamiento no registrada en las órdenes' END,
                    CASE WHEN f.codigo = 'S/C' THEN 'Gastos sin clasificar' ELSE 'Código ' || f.codigo END),
           f.nivel, NULL, f.importe
      FROM filas_gastos f
    UNION ALL
    SELECT 50, 'EE', 'EGRESOS EXTRAPRESUPUESTARIOS', 0, NULL, coalesce((SELECT sum(egreso) FROM extra), 0)
    UNION ALL
    SELECT 51, e.cuenta, l.denominacion, 1, NULL, e.egreso
      FROM extra e LEFT JOIN lup_cuentas l ON l.ejercicio = p_ejercicio AND l.cuenta = e.cuenta
     WHERE e.egreso <> 0
    UNION ALL
    SELECT 60, 'SF', 'SALDO FINAL DE TESORERÍA', 0, NULL, (SELECT sum(final) FROM saldos)
    UNION ALL
    SELECT 61, s.grupo, CASE s.grupo WHEN 'CAJA' THEN 'Caja' ELSE 'Bancos' END, 1, NULL, s.final FROM saldos s
  ), todas AS (
    SELECT * FROM filas
    UNION ALL
    SELECT 90, 'TOTAL', 'TOTALES', 0,
           (SELECT sum(debe) FROM filas WHERE nivel = 0), (SELECT sum(haber) FROM filas WHERE nivel = 0)
  )
  INSERT INTO tmp_qmb_balan_quim (usuario, ejercicio, orden, codigo, descripcion, nivel, debe, haber, saldo)
  SELECT p_usuario, p_ejercicio, t.orden, t.codigo, left(t.descripcion, 200), t.nivel, t.debe, t.haber, NULL
    FROM todas t
   WHERE EXISTS (SELECT 1 FROM lin);
  GET DIAGNOSTICS v_filas = ROW_COUNT;
  RETURN v_filas;
END;
$$;

CREATE PROCEDURE QMB_BAL_GENERAR_BALANCE(p_usuario numeric, p_ejercicio numeric, p_desde date, p_hasta date,
                                         p_nivel_recursos numeric, p_agrupacion text, p_nivel_gastos numeric,
                                         p_excluir_cierre text, p_manuales text, p_incluir_apertura text)
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  PERFORM qmb_llenar_balance(p_usuario, p_ejercicio, p_desde, p_hasta, p_nivel_recursos, p_agrupacion,
                             p_nivel_gastos, p_excluir_cierre, p_manuales, p_incluir_apertura);
END;
$$;

-- The general ledger's balances brought forward (the accounting system's
-- routine, in the least the ledger needs). Rules:
--   * The year and the date are required (application error 20150).
--   * Replaces every row of p_usuario in tmp_mayor: one row per account of
--     the year's chart, with the balance (debe - haber) of the closed
--     entries (est_asien 'C') of the year dated before p_desde.
--   * Runs with the caller's rights: row security keeps each user to his
--     own rows. It never commits.
CREATE PROCEDURE LUP_LIBRO_MAYOR(p_usuario numeric, p_ejercicio numeric, p_desde date)
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  IF p_ejercicio IS NULL OR p_desde IS NULL THEN
    RAISE EXCEPTION 'Falta el ejercicio o la fecha del libro mayor' USING ERRCODE = 'QA150';
  END IF;
  DELETE FROM tmp_mayor WHERE usuario = p_usuario;
  INSERT INTO tmp_mayor (usuario, cuenta, ejercicio, saldo_anterior)
  SELECT p_usuario, l.cuenta, l.ejercicio, coalesce(s.saldo, 0)
    FROM lup_cuentas l
    LEFT JOIN (SELECT r.cuenta, sum(r.importe_debe - r.importe_haber) AS saldo
                 FROM asientos_reng r
                 JOIN asientos a ON a.ejercicio = r.ejercicio AND a.asiento = r.asiento
                WHERE r.ejercicio = p_ejercicio AND a.est_asien = 'C' AND a.fech_asien < p_desde
                GROUP BY r.cuenta) s ON s.cuenta = l.cuenta
   WHERE l.ejercicio = p_ejercicio;
END;
$$;
