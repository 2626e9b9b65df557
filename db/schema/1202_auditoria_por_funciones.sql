-- The audit is written only through these routines: program users may
-- neither read nor write the audit tables themselves. Each routine stamps
-- the session's user and the clock itself (the trigger of auditoria does
-- it for every insert) and touches only rows of the calling user.

-- Refuses an access-audit row that is not one of the caller's.
CREATE FUNCTION qb_exigir_auditoria_propia(p_cod_auditoria numeric) RETURNS void
  LANGUAGE plpgsql STABLE
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM auditoria
                  WHERE cod_auditoria = p_cod_auditoria AND usuario = session_user::text) THEN
    RAISE EXCEPTION 'La auditoría % no es de una tarea de este usuario', p_cod_auditoria
      USING ERRCODE = 'QA163';
  END IF;
END
$$;

-- Opens the access-audit row of one use of a task and answers its code.
CREATE FUNCTION AuditoriaAbrir(p_sistema text, p_tarea text, p_usr_win text) RETURNS numeric
  LANGUAGE plpgsql VOLATILE SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_cod numeric;
BEGIN
  PERFORM qb_exigir_sesion_habilitada();
  v_cod := nextval('owner_nalvo.cod_audit_seq');
  INSERT INTO auditoria (cod_auditoria, sistema, tarea, usuario, entrada, salida, estado, altas, modis, bajas,
                         impres, usr_win)
  VALUES (v_cod, p_sistema, p_tarea, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULLIF(p_usr_win, ''));
  RETURN v_cod;
END
$$;

-- Closes (state 'N') or marks as refused ('R') one of the caller's open or
-- closed rows with its counters; a refused or abandoned row stays as it is.
-- Answers the rows changed (0 or 1).
CREATE FUNCTION AuditoriaCerrar(p_cod_auditoria numeric, p_estado text, p_altas integer, p_modis integer,
                                p_bajas integer, p_impres integer) RETURNS integer
  LANGUAGE plpgsql VOLATILE SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  n integer;
BEGIN
  PERFORM qb_exigir_sesion_habilitada();
  IF p_estado IS NULL OR p_estado NOT IN ('N', 'R') THEN
    RAISE EXCEPTION 'Estado de cierre de auditoría inválido: %', p_estado USING ERRCODE = 'QA163';
  END IF;
  UPDATE auditoria
     SET estado = p_estado, altas = p_altas, modis = p_modis, bajas = p_bajas, impres = p_impres
   WHERE cod_auditoria = p_cod_auditoria
     AND usuario = session_user::text
     AND estado IN ('I', 'N');
  GET DIAGNOSTICS n = ROW_COUNT;
  RETURN n;
END
$$;

-- Marks as abandoned ('A') the caller's rows left open by earlier runs
-- from the same operating-system user. Answers how many.
CREATE FUNCTION AuditoriaAbandonar(p_usr_win text) RETURNS integer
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

-- The header of the detailed audit of one change, under one of the
-- caller's access-audit rows. Answers its number.
CREATE FUNCTION AuditoriaDetalladaCabecera(p_cod_auditoria numeric, p_tabla text, p_operacion text,
                                           p_valor_clave text) RETURNS numeric
  LANGUAGE plpgsql VOLATILE SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_secuencia numeric;
BEGIN
  PERFORM qb_exigir_sesion_habilitada();
  PERFORM qb_exigir_auditoria_propia(p_cod_auditoria);
  v_secuencia := nextval('owner_nalvo.cod_audit_detallada_seq');
  INSERT INTO valores_auditados (secuencia, cod_auditoria, tabla, operacion, valor_clave)
  VALUES (v_secuencia, p_cod_auditoria, upper(p_tabla), p_operacion, p_valor_clave);
  RETURN v_secuencia;
END
$$;

-- One changed column of a change whose header the caller wrote.
CREATE FUNCTION AuditoriaDetalladaItem(p_secuencia numeric, p_campo text, p_anterior text,
                                       p_nuevo text) RETURNS void
  LANGUAGE plpgsql VOLATILE SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  PERFORM qb_exigir_sesion_habilitada();
  PERFORM qb_exigir_auditoria_propia((SELECT v.cod_auditoria FROM valores_auditados v WHERE v.secuencia = p_secuencia));
  INSERT INTO valores_auditados_items (secuencia, nom_campofisico, valor_ant, valor_nuevo)
  VALUES (p_secuencia, p_campo, p_anterior, p_nuevo);
END
$$;
