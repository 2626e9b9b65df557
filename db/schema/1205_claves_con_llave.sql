-- Passwords never travel in clear: not in a statement's text, nor as a bound
-- value (a server that logs statements writes both to its log). The program
-- asks for a one-time key (PedirLlaveClave), sends the text ciphered with it
-- and the key is cleared once used; the key itself only ever travels in a
-- result, which no log holds.
--
-- Cipher: byte i of the text is XORed with byte (i mod 32) of
-- SHA-256(key || i / 32 as four bytes, big-endian), the key being 32 random
-- bytes; the cipher travels in hex.
--
-- Task passwords: every try is a row of intentos_clave (the audit of tries).
-- The answer to a try is given only once the try is committed, so rolling
-- back does not undo a wrong try; after three wrong tries in a row the task
-- refuses that user's tries until fifteen minutes after the last one.

CREATE SEQUENCE intentos_clave_seq;

CREATE TABLE intentos_clave (
  id        bigint       PRIMARY KEY,
  usuario   varchar(30)  NOT NULL,            -- the session's user
  sistema   varchar(30),
  tarea     varchar(60),                      -- NULL: a new database password of the user
  pedido    timestamp(0) with time zone NOT NULL,  -- when the key was given
  intento   timestamp(0) with time zone,      -- when it was used
  -- P key given, C right password, F wrong password, B refused while the
  -- task was blocked, U database password sent
  resultado varchar(1)   NOT NULL DEFAULT 'P' CHECK (resultado IN ('P', 'C', 'F', 'B', 'U')),
  llave     bytea,                            -- cleared when used
  xact      xid8                              -- transaction that used it
);
CREATE INDEX intentos_clave_tarea ON intentos_clave (usuario, sistema, tarea, resultado);

-- The text a cipher holds, for the key it was made with.
CREATE FUNCTION qb_descifrar(p_llave bytea, p_cifrado bytea) RETURNS bytea
  LANGUAGE plpgsql IMMUTABLE STRICT
  SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
  r bytea := p_cifrado;
  bloque bytea;
BEGIN
  FOR i IN 0 .. length(p_cifrado) - 1 LOOP
    IF i % 32 = 0 THEN
      bloque := public.digest(p_llave || int4send(i / 32), 'sha256');
    END IF;
    r := set_byte(r, i, get_byte(p_cifrado, i) # get_byte(bloque, i % 32));
  END LOOP;
  RETURN r;
END
$$;

-- Minutes the task's password still refuses tries of the user (0: none).
CREATE FUNCTION qb_minutos_bloqueo_clave(p_usuario text, p_sistema text, p_tarea text) RETURNS integer
  LANGUAGE sql STABLE
  SET search_path = owner_nalvo, pg_temp
AS $$
  WITH acierto AS (
    SELECT max(intento) AS momento FROM intentos_clave
     WHERE usuario = p_usuario AND sistema = p_sistema AND tarea = p_tarea AND resultado = 'C'),
  fallos AS (
    SELECT count(*) AS cuantos, max(i.intento) AS ultimo FROM intentos_clave i, acierto a
     WHERE i.usuario = p_usuario AND i.sistema = p_sistema AND i.tarea = p_tarea AND i.resultado = 'F'
       AND i.intento > coalesce(a.momento, '-infinity'))
  SELECT CASE WHEN cuantos >= 3 AND ultimo + interval '15 minutes' > clock_timestamp()
              THEN ceil(extract(epoch FROM ultimo + interval '15 minutes' - clock_timestamp()) / 60)::integer
              ELSE 0 END
    FROM fallos
$$;

CREATE FUNCTION qb_exigir_clave_no_bloqueada(p_usuario text, p_sistema text, p_tarea text) RETURNS void
  LANGUAGE plpgsql STABLE
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  minutos integer := qb_minutos_bloqueo_clave(p_usuario, p_sistema, p_tarea);
BEGIN
  IF minutos > 0 THEN
    RAISE EXCEPTION 'La contraseña de la tarea quedó bloqueada por intentos fallidos: vuelva a intentarlo en % minuto(s).',
      minutos USING ERRCODE = 'QA160';
  END IF;
END
$$;

-- The caller's pending key `p_id` (of a task's password, or of his own
-- database password), locked; refused when it is another's, used or older
-- than ten minutes.
CREATE FUNCTION qb_llave_pendiente(p_id bigint, p_de_tarea boolean) RETURNS intentos_clave
  LANGUAGE plpgsql VOLATILE
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  r intentos_clave%ROWTYPE;
BEGIN
  SELECT * INTO r FROM intentos_clave i
   WHERE i.id = p_id AND i.usuario = session_user::text AND i.resultado = 'P'
     AND (i.tarea IS NOT NULL) = p_de_tarea
     AND i.llave IS NOT NULL AND i.pedido > clock_timestamp() - interval '10 minutes'
     FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'El pedido de contraseña % no es válido', p_id USING ERRCODE = 'QA161';
  END IF;
  RETURN r;
END
$$;

-- Marks a key used, with the outcome, the moment and the transaction that
-- used it (the outcome is given only once that transaction has committed).
CREATE FUNCTION qb_usar_llave(p_id bigint, p_resultado text) RETURNS void
  LANGUAGE sql VOLATILE
  SET search_path = owner_nalvo, pg_temp
AS $$
  UPDATE intentos_clave
     SET resultado = p_resultado, intento = clock_timestamp(), llave = NULL, xact = pg_current_xact_id()
   WHERE id = p_id
$$;

-- A one-time key for a try of a task's password (or, with both NULL, for
-- a new database password of the user). One pending key per user and use.
CREATE FUNCTION PedirLlaveClave(p_sistema text, p_tarea text) RETURNS TABLE (id bigint, llave text)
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

-- Tries the ciphered password against the task's. Answers nothing: the
-- outcome is read with claveTareaCorrecta once this transaction commits.
CREATE FUNCTION ProbarClaveTarea(p_id bigint, p_cifrada text) RETURNS void
  LANGUAGE plpgsql VOLATILE SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  r intentos_clave%ROWTYPE;
  v_correcta boolean := false;
BEGIN
  PERFORM qb_exigir_sesion_habilitada();
  -- Each try must see the outcome of the one before, committed.
  IF current_setting('transaction_isolation') <> 'read committed' THEN
    RAISE EXCEPTION 'Las contraseñas se prueban en transacciones READ COMMITTED' USING ERRCODE = 'QA161';
  END IF;
  r := qb_llave_pendiente(p_id, true);
  -- Tries of one user on one task go one at a time.
  PERFORM pg_advisory_xact_lock(hashtextextended('intentos_clave|' || r.usuario || '|' || r.sistema || '|' || r.tarea, 0));
  IF qb_minutos_bloqueo_clave(r.usuario, r.sistema, r.tarea) > 0 THEN
    PERFORM qb_usar_llave(p_id, 'B');
    RETURN;
  END IF;
  IF length(p_cifrada) <= 2048 THEN
    BEGIN
      v_correcta := EXISTS (
        SELECT 1 FROM tareas_claves c
         WHERE c.sistema = r.sistema AND c.tarea = r.tarea
           AND c.clave_hash = public.crypt(convert_from(qb_descifrar(r.llave, decode(p_cifrada, 'hex')), 'UTF8'),
                                           c.clave_hash));
    EXCEPTION WHEN OTHERS THEN
      v_correcta := false;  -- not hex, not text: a wrong password like any other
    END;
  END IF;
  PERFORM qb_usar_llave(p_id, CASE WHEN v_correcta THEN 'C' ELSE 'F' END);
END
$$;

-- The old form took the password in clear and answered at once.
DROP FUNCTION claveTareaCorrecta(text, text, text);

-- 1 when the try was the task's password, 0 when it was not; refused until
-- the try is committed, and while the task is blocked for the user.
CREATE FUNCTION claveTareaCorrecta(p_id bigint) RETURNS integer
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

-- The text a key of the user's own (both NULL) carried; the key is used
-- up. Called by CambiarClaveBase, which runs with the user's rights.
CREATE FUNCTION qb_texto_de_llave(p_id bigint, p_cifrado text) RETURNS text
  LANGUAGE plpgsql VOLATILE SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  r intentos_clave%ROWTYPE;
BEGIN
  PERFORM qb_exigir_sesion_habilitada();
  r := qb_llave_pendiente(p_id, false);
  PERFORM qb_usar_llave(p_id, 'U');
  RETURN convert_from(qb_descifrar(r.llave, decode(p_cifrado, 'hex')), 'UTF8');
END
$$;

-- Sets the session user's own database password to the verifier the key
-- carried. A role may change its own password, so this runs with the
-- user's rights; an error is raised again without its statement, which
-- would put the verifier in the server's log.
CREATE FUNCTION CambiarClaveBase(p_id bigint, p_cifrado text) RETURNS void
  LANGUAGE plpgsql VOLATILE
AS $$
DECLARE
  v text;
BEGIN
  v := owner_nalvo.qb_texto_de_llave(p_id, p_cifrado);
  EXECUTE format('ALTER ROLE %I PASSWORD %L', session_user, v);
EXCEPTION WHEN OTHERS THEN
  RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END
$$;
