-- aplicar antes de: 7920_balance_y_mayor.sql

-- The general ledger's balances brought forward (the accounting system's
-- routine, in the least the ledger needs). Rules:
--   * The year and the date are required (application error 20150).
--   * Replaces every row of p_usuario in tmp_mayor: one row per account of
--     the year's chart, with the balance (debe - haber) of the closed
--     entries (est_asien 'C') of the year dated before p_desde.
--   * Runs with the caller's rights: row security keeps each user to his
--     own rows. It never commits.
CREATE OR REPLACE PROCEDURE LUP_LIBRO_MAYOR(p_usuario numeric, p_ejercicio numeric, p_desde date)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  -- The user's own work rows, written with the owner's rights: program
  -- users only read work tables, so a user who may not write holds no
  -- lock on them that a writer's statement waits for.
  PERFORM qb_exigir_sesion_habilitada();
  PERFORM qb_exigir_usuario_de_la_sesion(p_usuario, 'los listados');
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
