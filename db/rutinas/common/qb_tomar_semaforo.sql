-- aplicar tras: 8630_esperas_de_las_filas_de_semaforo.sql

-- Takes the lock row p_codigo of semaforo for the caller's transaction,
-- waiting at most p_segundos for the clerk who holds it (0: not at all, as
-- NOWAIT); false when he still does. The rows of the years' families are
-- made ahead (8630); one still missing is made here, by the caller, who is
-- a writer, unless p_crear is false (the daily totals' merge, which runs
-- with the owner's rights for any enabled user): then a missing row is
-- false too. Only a writer may lock a row of semaforo (a row lock needs
-- UPDATE on the table), so a login that may only read, a blocked user or a
-- role with no user row never holds what a save waits for, as they could
-- an advisory lock, whose key any login may take. Every lock row the
-- schema's routines and the program take goes through here.
CREATE OR REPLACE FUNCTION qb_tomar_semaforo(p_codigo text, p_segundos numeric, p_crear boolean DEFAULT true)
  RETURNS boolean
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
  -- The routine's own wait, whatever the session's; set below from the
  -- argument and restored when the routine returns.
  SET lock_timeout = '5s'
AS $$
BEGIN
  -- lock_timeout 0 would wait with no end: NOWAIT's wait is the shortest.
  PERFORM set_config('lock_timeout', greatest(round(coalesce(p_segundos, 0) * 1000), 1)::bigint || 'ms', true);
  IF coalesce(p_crear, true) THEN
    INSERT INTO semaforo (codigo) VALUES (p_codigo) ON CONFLICT (codigo) DO NOTHING;
  END IF;
  IF coalesce(p_segundos, 0) <= 0 THEN
    PERFORM 1 FROM semaforo WHERE codigo = p_codigo FOR UPDATE NOWAIT;
  ELSE
    PERFORM 1 FROM semaforo WHERE codigo = p_codigo FOR UPDATE;
  END IF;
  RETURN FOUND;
EXCEPTION WHEN lock_not_available THEN
  RETURN false;
END
$$;
