-- aplicar antes de: 3020_rutinas_registro_cancelacion.sql

-- The user code a routine with the owner's rights was given must be the
-- session's own (the owner's and the administrators' sessions, which have
-- none, work for any user). p_que names what belongs to the user, for the
-- message: "Valor no admitido para <p_que>: <code>".
CREATE OR REPLACE FUNCTION qb_exigir_usuario_de_la_sesion(p_usuario numeric, p_que text) RETURNS void
  LANGUAGE plpgsql STABLE
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_propio numeric;
BEGIN
  SELECT u.cod_usuario INTO v_propio FROM usuarios u WHERE u.usuario = session_user::text;
  IF p_usuario IS NULL
     OR v_propio IS DISTINCT FROM p_usuario
        AND (v_propio IS NOT NULL
             OR NOT (pg_has_role(session_user, 'owner_nalvo', 'USAGE')
                     OR pg_has_role(session_user, 'quimbalda_administradores', 'USAGE'))) THEN
    RAISE EXCEPTION 'El usuario % no puede trabajar con % del usuario %', session_user, p_que, p_usuario
      USING ERRCODE = 'QA183', DETAIL = format('%s|%s', p_que, coalesce(p_usuario::text, 'nulo'));
  END IF;
END
$$;
