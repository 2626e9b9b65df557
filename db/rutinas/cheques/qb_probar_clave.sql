-- aplicar antes de: 1205_claves_con_llave.sql

-- A try of the ciphered password of the pending key p_id: against the
-- task's password, or with p_de_config against the configuration
-- parameter's (the key's tarea names the parameter). The outcome is kept
-- with the key and read once the caller's transaction has committed.
CREATE OR REPLACE FUNCTION qb_probar_clave(p_id bigint, p_cifrada text, p_de_config boolean) RETURNS void
  LANGUAGE plpgsql VOLATILE
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  r intentos_clave%ROWTYPE;
  v_clave text;
  v_correcta boolean := false;
  v_sistema text;
  v_parametro text;
BEGIN
  PERFORM qb_exigir_sesion_habilitada();
  -- Each try must see the outcome of the one before, committed.
  IF current_setting('transaction_isolation') <> 'read committed' THEN
    RAISE EXCEPTION 'Las contraseñas se prueban en transacciones READ COMMITTED' USING ERRCODE = 'QA161';
  END IF;
  r := qb_llave_pendiente(p_id, true);
  IF p_de_config THEN
    -- The parameter is found whatever the case of its name; its tries are
    -- counted, blocked and recorded under the name of the row the check
    -- reads, so no spelling of it gets three more.
    SELECT c.sistema, c.nombre_parametro INTO v_sistema, v_parametro FROM config_claves c
     WHERE upper(c.sistema) = upper(r.sistema) AND upper(c.nombre_parametro) = upper(r.tarea)
     ORDER BY c.sistema, c.nombre_parametro LIMIT 1;
    r.sistema := coalesce(v_sistema, upper(r.sistema));
    r.tarea := coalesce(v_parametro, upper(r.tarea));
    UPDATE intentos_clave SET sistema = r.sistema, tarea = r.tarea WHERE id = p_id;
  END IF;
  -- Tries of one user on one password go one at a time, on a row no
  -- program role may lock (an advisory key any login could hold).
  INSERT INTO turnos_de_clave (usuario, sistema, tarea)
  VALUES (r.usuario, coalesce(r.sistema, ''), coalesce(r.tarea, '')) ON CONFLICT DO NOTHING;
  PERFORM 1 FROM turnos_de_clave
   WHERE usuario = r.usuario AND sistema = coalesce(r.sistema, '') AND tarea = coalesce(r.tarea, '') FOR UPDATE;
  IF qb_minutos_bloqueo_clave(r.usuario, r.sistema, r.tarea) > 0 THEN
    PERFORM qb_usar_llave(p_id, 'B');
    RETURN;
  END IF;
  IF length(p_cifrada) <= 2048 THEN
    BEGIN
      v_clave := convert_from(qb_descifrar(r.llave, decode(p_cifrada, 'hex')), 'UTF8');
      IF p_de_config THEN
        v_correcta := EXISTS (
          SELECT 1 FROM config_claves c
           WHERE c.sistema = r.sistema AND c.nombre_parametro = r.tarea
             AND c.clave_hash = public.crypt(v_clave, c.clave_hash));
      ELSE
        v_correcta := EXISTS (
          SELECT 1 FROM tareas_claves c
           WHERE c.sistema = r.sistema AND c.tarea = r.tarea AND c.clave_hash = public.crypt(v_clave, c.clave_hash));
      END IF;
    EXCEPTION WHEN OTHERS THEN
      v_correcta := false;  -- not hex, not text: a wrong password like any other
    END;
  END IF;
  PERFORM qb_usar_llave(p_id, CASE WHEN v_correcta THEN 'C' ELSE 'F' END);
END
$$;
