-- aplicar antes de: 1205_claves_con_llave.sql

-- A one-time key for a try of a task's password (or, with both NULL, for
-- a new database password of the user). One pending key per user and use.
CREATE OR REPLACE FUNCTION PedirLlaveClave(p_sistema text, p_tarea text) RETURNS TABLE (id bigint, llave text)
  LANGUAGE plpgsql VOLATILE SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_id bigint;
  v_llave bytea;
BEGIN
  PERFORM qb_exigir_sesion_habilitada();
  IF (p_sistema IS NULL) <> (p_tarea IS NULL) THEN
    RAISE EXCEPTION 'Falta el sistema o la tarea de la contraseña' USING ERRCODE = 'QA161';
  END IF;
  IF p_tarea IS NOT NULL THEN
    PERFORM qb_exigir_clave_no_bloqueada(session_user, p_sistema, p_tarea);
  END IF;
  DELETE FROM intentos_clave i
   WHERE i.usuario = session_user::text AND i.resultado = 'P'
     AND i.sistema IS NOT DISTINCT FROM p_sistema AND i.tarea IS NOT DISTINCT FROM p_tarea;
  v_id := nextval('owner_nalvo.intentos_clave_seq');
  v_llave := public.gen_random_bytes(32);
  INSERT INTO intentos_clave (id, usuario, sistema, tarea, pedido, llave)
  VALUES (v_id, session_user, p_sistema, p_tarea, clock_timestamp(), v_llave);
  RETURN QUERY SELECT v_id, encode(v_llave, 'hex');
END
$$;
