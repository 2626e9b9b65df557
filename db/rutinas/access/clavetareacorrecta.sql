-- aplicar antes de: 1205_claves_con_llave.sql

-- 1 when the try was the task's password, 0 when it was not; refused until
-- the try is committed, and while the task is blocked for the user.
CREATE OR REPLACE FUNCTION claveTareaCorrecta(p_id bigint) RETURNS integer
  LANGUAGE plpgsql STABLE SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  r record;
BEGIN
  PERFORM qb_exigir_sesion_habilitada();
  SELECT i.resultado, i.xact, i.sistema, i.tarea INTO r FROM intentos_clave i
   WHERE i.id = p_id AND i.usuario = session_user::text AND i.tarea IS NOT NULL;
  IF NOT FOUND OR r.xact IS NULL OR pg_xact_status(r.xact) IS DISTINCT FROM 'committed' THEN
    RAISE EXCEPTION 'La prueba de contraseña % no está confirmada', p_id USING ERRCODE = 'QA161';
  END IF;
  IF r.resultado = 'B' THEN
    PERFORM qb_exigir_clave_no_bloqueada(session_user, r.sistema, r.tarea);
    RETURN 0;
  END IF;
  RETURN CASE WHEN r.resultado = 'C' THEN 1 ELSE 0 END;
END
$$;
