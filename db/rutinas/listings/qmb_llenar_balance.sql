-- aplicar antes de: 7920_balance_y_mayor.sql
-- comprobación de nombres: salvo pg_temp.qmb_balance_sumas (tablas temporales que la rutina crea al correr)

-- Fills the user's rows of the balance sheet. Rules:
--   * The dates are required, from not after to; the depths 1 to 4; the
--     grouping 'GPC', 'GPO' or 'GPF'; otherwise application error 20150 and
--     nothing changes.
--   * Replaces every row of p_usuario (row security lets a user write only
--     his own); a run without any included line leaves no row.
--   * Opening balance (orden 10, lines 11): the treasury accounts' lines
--     dated before p_desde and those of opening entries, by group.
--   * Budget resources (20, lines 21): by the resource key's tipo, clase,
--     concepto and subconcepto down to p_nivel_recursos (codes '12', '12.1',
--     '12.1.01', '12.1.01.01'); a key shorter than a level stops at its own.
--   * Off-budget income (30, 31): the credits of the other counterparts, by
--     account.
--   * Budget expenses (40, 41): what a cancellation's supplier lines add up
--     to is shared among the orders it paid (also those of an annulled one)
--     in proportion to their totals, rounded by cumulative shares so that
--     the parts add up to it: 'GPC' by jurisdiction (levels: the first 3, 5
--     and 7 digits and the whole code), 'GPO' by economic character (the
--     first 1 to 4 digits), 'GPF' on one line, as the orders carry no
--     funding source. What cannot be classified goes to 'S/C'.
--   * Off-budget expenses (50, 51): the debits of the other counterparts,
--     by account.
--   * Closing balance (60, 61): the opening balance plus the period's
--     treasury lines, by group.
--   * Totals (90): debe = opening + resources + off-budget income, haber =
--     expenses + off-budget expenses + closing; they are equal whenever the
--     included entries balance.
-- Headings are nivel 0; their lines nivel 1 to 4; the amount of a section
-- is in debe (10-39) or haber (40-69).
CREATE OR REPLACE FUNCTION qmb_llenar_balance(p_usuario numeric, p_ejercicio numeric, p_desde date, p_hasta date,
                                   p_nivel_recursos numeric, p_agrupacion text, p_nivel_gastos numeric,
                                   p_excluir_cierre text, p_manuales text, p_incluir_apertura text)
  RETURNS bigint
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_filas bigint;
  v_titulo_gastos text;
BEGIN
  -- The user's own work rows, written with the owner's rights: program
  -- users only read work tables, so a user who may not write holds no
  -- lock on them that a writer's statement waits for.
  PERFORM qb_exigir_sesion_habilitada();
  PERFORM qb_exigir_usuario_de_la_sesion(p_usuario, 'los listados');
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
  -- The run's sums (a few rows per account, key and cancellation), kept for
  -- the statement that lays the sheet out.
  IF to_regclass('pg_temp.qmb_balance_sumas') IS NOT NULL THEN
    DROP TABLE pg_temp.qmb_balance_sumas;
  END IF;
  CREATE TEMP TABLE qmb_balance_sumas ON COMMIT DROP AS
    SELECT * FROM qmb_sumas_balance(p_ejercicio, p_desde, p_hasta, p_excluir_cierre, p_manuales, p_incluir_apertura);
  ANALYZE pg_temp.qmb_balance_sumas;

  WITH sumas AS (
    SELECT * FROM pg_temp.qmb_balance_sumas
  ), saldos AS (
    SELECT g.grupo,
           coalesce((SELECT sum(s.debe - s.haber) FROM sumas s WHERE s.seccion = 'SI' AND s.clave = g.grupo), 0)
             AS inicial,
           coalesce((SELECT sum(s.debe - s.haber) FROM sumas s WHERE s.seccion = 'SF' AND s.clave = g.grupo), 0)
             AS final
      FROM (VALUES ('CAJA'), ('BANCOS')) g (grupo)
  ), recursos AS (
    -- The key's parts: tipo, clase, concepto, subconcepto (as many as it has).
    SELECT string_to_array(s.clave, '.') AS partes, s.haber - s.debe AS importe
      FROM sumas s WHERE s.seccion = 'R'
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
  ), cancelaciones AS (
    SELECT CASE WHEN s.clave <> '' THEN s.clave::numeric END AS nro_cance, s.debe - s.haber AS importe
      FROM sumas s WHERE s.seccion = 'G'
  ), ordenes AS (
    -- The orders each cancellation paid, of every kind (a cancellation's
    -- number is unique in the year whatever its kind), also those of an
    -- annulled one, with the classifications of the expense.
    SELECT o.* FROM (
      SELECT op.nro_cance, op.jurisdiccion, op.codigo_ga_ca_ec, 'P' AS tipo, op.nro_op AS numero, op.importe_total
        FROM orden_pago op WHERE op.ejercicio = p_ejercicio AND op.nro_cance IS NOT NULL
      UNION ALL
      SELECT ea.nro_cance, ea.jurisdiccion, NULL, 'A', ea.nro_op, ea.importe_total
        FROM orden_pagoea ea WHERE ea.ejercicio = p_ejercicio AND ea.nro_cance IS NOT NULL
      UNION ALL
      SELECT od.nro_cance, od.jurisdiccion, NULL, 'D', od.nro_devol, od.importe_total
        FROM orden_devol od WHERE od.ejercicio = p_ejercicio AND od.nro_cance IS NOT NULL
      UNION ALL
      SELECT rg.nro_cance, rg.jurisdiccion, NULL, 'R', rg.nro_regul, rg.importe_total
        FROM regul_gastos rg WHERE rg.ejercicio = p_ejercicio AND rg.nro_cance IS NOT NULL
      UNION ALL
      SELECT rx.nro_cance, rx.jurisdiccion, NULL, 'E', rx.nro_regul, rx.importe_total
        FROM regul_gastos_ex rx WHERE rx.ejercicio = p_ejercicio AND rx.nro_cance IS NOT NULL
      UNION ALL
      SELECT an.nro_cance, coalesce(op.jurisdiccion, ea.jurisdiccion, od.jurisdiccion, rg.jurisdiccion, rx.jurisdiccion),
             op.codigo_ga_ca_ec, e.tipo_cance, an.nro_op,
             coalesce(op.importe_total, ea.importe_total, od.importe_total, rg.importe_total, rx.importe_total, 0)
        FROM egresos_anulaciones an
        JOIN egresos e ON e.ejercicio = an.ejercicio AND e.nro_cance = an.nro_cance
        LEFT JOIN orden_pago op ON e.tipo_cance = 'P' AND op.ejercicio = an.ejercicio AND op.nro_op = an.nro_op
        LEFT JOIN orden_pagoea ea ON e.tipo_cance = 'A' AND ea.ejercicio = an.ejercicio AND ea.nro_op = an.nro_op
        LEFT JOIN orden_devol od ON e.tipo_cance = 'D' AND od.ejercicio = an.ejercicio AND od.nro_devol = an.nro_op
        LEFT JOIN regul_gastos rg ON e.tipo_cance = 'R' AND rg.ejercicio = an.ejercicio AND rg.nro_regul = an.nro_op
        LEFT JOIN regul_gastos_ex rx ON e.tipo_cance = 'E' AND rx.ejercicio = an.ejercicio AND rx.nro_regul = an.nro_op
       WHERE an.ejercicio = p_ejercicio) o
  ), reparto AS (
    -- Each order's share of what its cancellation adds up to, in proportion
    -- to the orders' totals (equal shares when they add up to nothing), by
    -- cumulative rounding so that the shares add up to it.
    SELECT x.jurisdiccion, x.codigo_ga_ca_ec, round(x.importe * x.hasta, 2) - round(x.importe * x.antes, 2) AS importe
      FROM (SELECT o.jurisdiccion, o.codigo_ga_ca_ec, c.importe,
                   CASE WHEN sum(o.importe_total) OVER t > 0
                        THEN sum(o.importe_total) OVER w / sum(o.importe_total) OVER t
                        ELSE (row_number() OVER w)::numeric / count(*) OVER t END AS hasta,
                   CASE WHEN sum(o.importe_total) OVER t > 0
                        THEN (sum(o.importe_total) OVER w - o.importe_total) / sum(o.importe_total) OVER t
                        ELSE (row_number() OVER w - 1)::numeric / count(*) OVER t END AS antes
              FROM cancelaciones c
              JOIN ordenes o ON o.nro_cance = c.nro_cance
            WINDOW t AS (PARTITION BY c.nro_cance),
                   w AS (PARTITION BY c.nro_cance ORDER BY o.tipo, o.numero ROWS UNBOUNDED PRECEDING)) x
  ), gastos AS (
    -- The shares by classification; what no order classifies (lines of no
    -- cancellation, cancellations without orders) on a line of its own.
    SELECT row_number() OVER () AS id, x.* FROM (
      SELECT r.jurisdiccion, r.codigo_ga_ca_ec, sum(r.importe) AS importe FROM reparto r GROUP BY 1, 2
      UNION ALL
      SELECT NULL, NULL, z.resto
        FROM (SELECT (SELECT coalesce(sum(c.importe), 0) FROM cancelaciones c)
                       - (SELECT coalesce(sum(r.importe), 0) FROM reparto r) AS resto) z
       WHERE z.resto <> 0) x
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
    SELECT s.clave AS cuenta, s.haber AS ingreso, s.debe AS egreso FROM sumas s WHERE s.seccion = 'X'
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
           coalesce((SELECT sum(importe) FROM cancelaciones), 0)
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
   WHERE EXISTS (SELECT 1 FROM sumas);
  GET DIAGNOSTICS v_filas = ROW_COUNT;
  RETURN v_filas;
END;
$$;
