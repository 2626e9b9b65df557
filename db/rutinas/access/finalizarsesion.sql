-- aplicar antes de: 0501_acceso.sql

-- Ends one session of the caller's own user, named by the sid and serial
-- that vis_conecciones shows. It runs with the caller's rights, so the
-- server's own rule applies too: a user may end only backends of its role.
-- Returns 1 when the session has ended (or was already gone), else 0.
CREATE OR REPLACE FUNCTION FinalizarSesion(p_sid integer, p_serial bigint) RETURNS integer
  LANGUAGE plpgsql VOLATILE
  SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
  r record;
BEGIN
  PERFORM pg_stat_clear_snapshot();
  SELECT a.usename, (extract(epoch FROM a.backend_start) * 1000000)::bigint AS serial INTO r
    FROM pg_stat_activity a
   WHERE a.pid = p_sid;
  IF NOT FOUND THEN
    RETURN 1;
  END IF;
  IF r.usename IS DISTINCT FROM session_user OR p_sid = pg_backend_pid() THEN
    RAISE EXCEPTION 'Solo se pueden finalizar otras sesiones del mismo usuario'
      USING ERRCODE = 'insufficient_privilege';
  END IF;
  -- The process now serves a newer session: the one named is gone.
  IF r.serial IS DISTINCT FROM p_serial THEN
    RETURN 1;
  END IF;
  RETURN CASE WHEN pg_terminate_backend(p_sid, 5000) THEN 1 ELSE 0 END;
END
$$;
