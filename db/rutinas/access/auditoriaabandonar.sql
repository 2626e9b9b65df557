-- aplicar antes de: 1202_auditoria_por_funciones.sql

-- Marks as abandoned ('A') the caller's rows left open by earlier runs
-- from the same operating-system user. Answers how many.
CREATE OR REPLACE FUNCTION AuditoriaAbandonar(p_usr_win text) RETURNS integer
  LANGUAGE plpgsql VOLATILE SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  n integer;
BEGIN
  PERFORM qb_exigir_sesion_habilitada();
  UPDATE auditoria
     SET estado = 'A'
   WHERE salida IS NULL
     AND usuario = session_user::text
     AND usr_win = p_usr_win
     AND estado = 'I';
  GET DIAGNOSTICS n = ROW_COUNT;
  RETURN n;
END
$$;
