-- The password that allows changing the number of an automatic cheque (and
-- any other password of the configuration kept in config_claves) is tried
-- as a task's password is: the program asks for a one-time key
-- (PedirLlaveClave with the system and the parameter's name), sends the
-- typed text ciphered with it, commits the try and only then reads its
-- outcome (claveTareaCorrecta). Wrong tries count and block as a task's
-- do. The form that took the password in clear is dropped.

DROP FUNCTION ClaveConfigCorrecta(text, text, text);

-- 1 when the configuration has a password for the parameter, else 0.
CREATE FUNCTION hayClaveConfig(p_sistema text, p_parametro text) RETURNS integer
  LANGUAGE sql STABLE SECURITY DEFINER
  SET search_path = pg_catalog, pg_temp
AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM owner_nalvo.config_claves
                            WHERE upper(sistema) = upper(p_sistema)
                              AND upper(nombre_parametro) = upper(p_parametro))
              THEN 1 ELSE 0 END
$$;

-- A try of the ciphered password of the pending key p_id: against the
-- task's password, or with p_de_config against the configuration
-- parameter's (the key's tarea names the parameter). The outcome is kept
-- with the key and read once the caller's transaction has committed.
CREATE FUNCTION qb_probar_clave(p_id bigint, p_cifrada text, p_de_config boolean) RETURNS void
  LANGUAGE plpgsql VOLATILE
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  r intentos_clave%ROWTYPE;
  v_clave text;
  v_correcta boolean := false;
BEGIN
  PERFORM qb_exigir_sesion_habilitada();
  -- Each try must see the outcome of the one before, committed.
  IF current_setting('transaction_isolation') <> 'read committed' THEN
    RAISE EXCEPTION 'Las contraseñas se prueban en transacciones READ COMMITTED' USING ERRCODE = 'QA161';
  END IF;
  r := qb_llave_pendiente(p_id, true);
  -- Tries of one user on one password go one at a time.
  PERFORM pg_advisory_xact_lock(hashtextextended('intentos_clave|' || r.usuario || '|' || r.sistema || '|' || r.tarea, 0));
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
           WHERE upper(c.sistema) = upper(r.sistema) AND upper(c.nombre_parametro) = upper(r.tarea)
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

-- Tries the ciphered password against the task's (outcome: claveTareaCorrecta).
CREATE OR REPLACE FUNCTION ProbarClaveTarea(p_id bigint, p_cifrada text) RETURNS void
  LANGUAGE sql VOLATILE SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$ SELECT qb_probar_clave(p_id, p_cifrada, false) $$;

-- Tries the ciphered password against the configuration parameter's
-- (outcome: claveTareaCorrecta).
CREATE FUNCTION ProbarClaveConfig(p_id bigint, p_cifrada text) RETURNS void
  LANGUAGE sql VOLATILE SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$ SELECT qb_probar_clave(p_id, p_cifrada, true) $$;
