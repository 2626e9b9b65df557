-- aplicar antes de: 7910_saldos_de_tesoreria.sql

CREATE OR REPLACE FUNCTION qmb_llenar_saldos_tesoreria(p_usuario numeric, p_ejercicio numeric, p_desde date, p_hasta date,
                                            p_excluir_cierre text, p_incluir_apertura text, p_detalle boolean)
  RETURNS bigint
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_filas bigint;
BEGIN
  -- The user's own work rows, written with the owner's rights: program
  -- users only read work tables, so a user who may not write holds no
  -- lock on them that a writer's statement waits for.
  PERFORM qb_exigir_sesion_habilitada();
  PERFORM qb_exigir_usuario_de_la_sesion(p_usuario, 'los listados');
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
