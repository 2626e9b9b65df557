-- aplicar antes de: 3020_rutinas_registro_cancelacion.sql

-- Takes the lock row p_codigo of semaforo for the caller's transaction
-- (the row is made the first time it is asked for: a family's year),
-- waiting at most five seconds for the clerk who holds it; false when he
-- still does. Only a writer may lock a row of semaforo (a row lock needs
-- UPDATE on the table), so a login that may only read, a blocked user or a
-- role with no user row never holds what a save waits for, as they could
-- an advisory lock, whose key any login may take.
CREATE OR REPLACE FUNCTION qb_tomar_semaforo(p_codigo text) RETURNS boolean
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
  SET lock_timeout = '5s'
AS $$
BEGIN
  INSERT INTO semaforo (codigo) VALUES (p_codigo) ON CONFLICT (codigo) DO NOTHING;
  PERFORM 1 FROM semaforo WHERE codigo = p_codigo FOR UPDATE;
  RETURN true;
EXCEPTION WHEN lock_not_available THEN
  RETURN false;
END
$$;
