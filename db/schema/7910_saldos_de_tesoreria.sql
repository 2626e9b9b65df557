-- The treasury balances and their summary (tmp_qmb_balan_quim), from the
-- same movements as the cash book (qmb_movimientos_caja: the entry lines of
-- the cash and physical bank accounts under the two flags).
--
-- Rows of a run, in orden:
--   orden 10 / 20, nivel 1: the cash accounts ('CAJA') and the bank accounts
--     ('BANCOS'), debe and haber of the period and saldo at its end;
--   orden 11 / 21, nivel 2: one row per account of the group (balances only);
--   orden 90, nivel 0: 'TOTAL', the sum of the groups.
-- saldo is the balance at p_hasta (the year's movements up to it); the
-- balance before the period is saldo - debe + haber.

CREATE FUNCTION qmb_llenar_saldos_tesoreria(p_usuario numeric, p_ejercicio numeric, p_desde date, p_hasta date,
                                            p_excluir_cierre text, p_incluir_apertura text, p_detalle boolean)
  RETURNS bigint
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_filas bigint;
BEGIN
  IF p_desde IS NULL OR p_hasta IS NULL THEN
    RAISE EXCEPTION 'Falta el rango de fechas de los saldos' USING ERRCODE = 'QA150';
  END IF;
  DELETE FROM tmp_qmb_balan_quim WHERE usuario = p_usuario;
  WITH cuentas AS (
    SELECT m.cuenta,
           sum(m.ingreso) FILTER (WHERE m.fecha >= p_desde AND m.fecha < p_hasta + 1) AS debe,
           sum(m.egreso) FILTER (WHERE m.fecha >= p_desde AND m.fecha < p_hasta + 1) AS haber,
           sum(m.ingreso - m.egreso) FILTER (WHERE m.fecha < p_hasta + 1) AS saldo
      FROM qmb_movimientos_caja(p_ejercicio, p_excluir_cierre, p_incluir_apertura) m
     GROUP BY m.cuenta
  ), porcuenta AS (
    SELECT CASE WHEN c.cuenta LIKE '1111%' THEN 10 ELSE 20 END AS grupo, c.cuenta, l.denominacion,
           coalesce(c.debe, 0) AS debe, coalesce(c.haber, 0) AS haber, coalesce(c.saldo, 0) AS saldo
      FROM cuentas c
      JOIN lup_cuentas l ON l.ejercicio = p_ejercicio AND l.cuenta = c.cuenta
  )
  INSERT INTO tmp_qmb_balan_quim (usuario, ejercicio, orden, codigo, descripcion, nivel, debe, haber, saldo)
  SELECT p_usuario, p_ejercicio, grupo, CASE grupo WHEN 10 THEN 'CAJA' ELSE 'BANCOS' END,
         CASE grupo WHEN 10 THEN 'Caja' ELSE 'Bancos' END, 1, sum(debe), sum(haber), sum(saldo)
    FROM porcuenta GROUP BY grupo
  UNION ALL
  SELECT p_usuario, p_ejercicio, grupo + 1, cuenta, denominacion, 2, debe, haber, saldo
    FROM porcuenta WHERE p_detalle
  UNION ALL
  SELECT p_usuario, p_ejercicio, 90, 'TOTAL', 'Total de la Tesorería', 0, sum(debe), sum(haber), sum(saldo)
    FROM porcuenta HAVING count(*) > 0;
  GET DIAGNOSTICS v_filas = ROW_COUNT;
  RETURN v_filas;
END;
$$;

CREATE PROCEDURE QMB_BAL_GENERAR_SALDOS(p_usuario numeric, p_ejercicio numeric, p_desde date, p_hasta date,
                                        p_excluir_cierre text, p_incluir_apertura text)
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  PERFORM qmb_llenar_saldos_tesoreria(p_usuario, p_ejercicio, p_desde, p_hasta, p_excluir_cierre, p_incluir_apertura,
                                      true);
END;
$$;

CREATE PROCEDURE QMB_BAL_GENERAR_RESUMEN_SALDOS(p_usuario numeric, p_ejercicio numeric, p_desde date, p_hasta date,
                                                p_excluir_cierre text, p_incluir_apertura text)
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  PERFORM qmb_llenar_saldos_tesoreria(p_usuario, p_ejercicio, p_desde, p_hasta, p_excluir_cierre, p_incluir_apertura,
                                      false);
END;
$$;
