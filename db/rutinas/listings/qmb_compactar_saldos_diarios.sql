-- aplicar antes de: 7900_libro_caja.sql

-- Merges the rows of each key of the year that has more than one into a
-- single row (none when its sums are both zero). Only one session merges
-- at a time; another one that asks meanwhile, or asks for a year with no
-- lock row, goes on without merging (its
-- reads are right either way: a key's sums are the sums of its rows).
-- Rows added by transactions that have not committed yet are not seen and
-- stay as they are.
CREATE OR REPLACE FUNCTION qmb_compactar_saldos_diarios(p_ejercicio numeric) RETURNS void
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  PERFORM qb_exigir_sesion_habilitada();
  -- The year's row of semaforo, not an advisory key: any login may take
  -- an advisory key and keep every session from merging. The row is made
  -- ahead (8630), never here (false: not made): this routine runs with the
  -- owner's rights for any enabled user, and a row a reader inserted and
  -- kept uncommitted would make the next session wait for him. Skipped,
  -- not waited for (0), when another session merges.
  IF NOT qb_tomar_semaforo('QMB_SALDOS_DIARIOS\' || p_ejercicio::integer, 0, false) THEN
    RETURN;
  END IF;
  WITH repetidas AS (
    SELECT s.cuenta, s.fecha, s.confirmado, s.clase
      FROM qmb_saldos_diarios s
     WHERE s.ejercicio = p_ejercicio
     GROUP BY 1, 2, 3, 4
    HAVING count(*) > 1 OR (sum(s.debe) = 0 AND sum(s.haber) = 0)
  ), quitadas AS (
    DELETE FROM qmb_saldos_diarios s
     USING repetidas x
     WHERE s.ejercicio = p_ejercicio AND s.cuenta = x.cuenta AND s.fecha = x.fecha
       AND s.confirmado = x.confirmado AND s.clase = x.clase
    RETURNING s.*
  )
  INSERT INTO qmb_saldos_diarios (ejercicio, cuenta, fecha, confirmado, clase, debe, haber)
  SELECT q.ejercicio, q.cuenta, q.fecha, q.confirmado, q.clase, sum(q.debe), sum(q.haber)
    FROM quitadas q
   GROUP BY 1, 2, 3, 4, 5
  HAVING sum(q.debe) <> 0 OR sum(q.haber) <> 0;
END
$$;
