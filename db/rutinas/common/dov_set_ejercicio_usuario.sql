-- aplicar antes de: 4000_ejercicio_del_usuario.sql

-- Stores the year for the session's own user: a program user never sets
-- another user's year (QA190 when the name given is not his). It runs with
-- the caller's rights: the table's row security and write check refuse a
-- user who is not enabled.
CREATE OR REPLACE PROCEDURE DOV_SET_EJERCICIO_USUARIO(p_usuario text, p_ejercicio numeric)
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_codigo integer;
BEGIN
  v_codigo := qb_cod_usuario_actual();
  IF v_codigo IS NULL OR upper(btrim(p_usuario)) IS DISTINCT FROM upper(current_user::text) THEN
    RAISE EXCEPTION 'El usuario % no puede fijar el ejercicio de %', current_user, p_usuario
      USING ERRCODE = 'QA190';
  END IF;
  INSERT INTO ejercicio_usuario (cod_usuario, ejercicio, fecha)
  VALUES (v_codigo, p_ejercicio, clock_timestamp()::timestamp(0))
  ON CONFLICT (cod_usuario) DO UPDATE SET ejercicio = EXCLUDED.ejercicio, fecha = EXCLUDED.fecha;
END
$$;
