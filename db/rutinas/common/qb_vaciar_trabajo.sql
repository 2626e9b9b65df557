-- aplicar tras: 8630_esperas_de_las_filas_de_semaforo.sql

-- Deletes the session's own rows of the per-user work table p_tabla (of
-- the owner's schema; its user column is the one its row-security policy
-- names). With the owner's rights: program users only read work tables,
-- so that a user who may not write cannot lock one whole; a window that
-- clears its print rows on opening, whoever opens it, calls this.
CREATE OR REPLACE FUNCTION qb_vaciar_trabajo(p_tabla text) RETURNS bigint
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_tabla regclass := to_regclass('owner_nalvo.' || quote_ident(lower(btrim(p_tabla))));
  v_columna text;
  v_filas bigint;
BEGIN
  PERFORM qb_exigir_sesion_habilitada();
  SELECT obj_description(p.oid, 'pg_policy') INTO v_columna
    FROM pg_policy p WHERE p.polrelid = v_tabla AND p.polname = 'qb_trabajo';
  IF v_columna IS NULL THEN
    RAISE EXCEPTION 'No es una tabla de trabajo: %', p_tabla USING ERRCODE = 'insufficient_privilege';
  END IF;
  -- The session's user, not current_user (the owner here).
  EXECUTE format('DELETE FROM %s WHERE %I = $1', v_tabla, v_columna)
    USING (SELECT u.cod_usuario FROM usuarios u WHERE u.usuario = session_user::text AND u.estado_usuario = 'N');
  GET DIAGNOSTICS v_filas = ROW_COUNT;
  RETURN v_filas;
END
$$;
