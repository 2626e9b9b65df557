-- aplicar antes de: 4000_ejercicio_del_usuario.sql

-- Stores the year for the session's own user: a program user never sets
-- another user's year (QA183 when the name given is not his). It runs with the owner's rights: program users only read work
-- tables (one who may not write holds no lock a writer waits for), and
-- every enabled user keeps his year.
CREATE OR REPLACE PROCEDURE DOV_SET_EJERCICIO_USUARIO(p_usuario text, p_ejercicio numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_codigo integer;
BEGIN
  PERFORM qb_exigir_sesion_habilitada();
  SELECT u.cod_usuario::integer INTO v_codigo FROM usuarios u WHERE upper(u.usuario) = upper(btrim(p_usuario));
  PERFORM qb_exigir_usuario_de_la_sesion(v_codigo, 'el ejercicio de trabajo');
  INSERT INTO ejercicio_usuario (cod_usuario, ejercicio, fecha)
  VALUES (v_codigo, p_ejercicio, clock_timestamp()::timestamp(0))
  ON CONFLICT (cod_usuario) DO UPDATE SET ejercicio = EXCLUDED.ejercicio, fecha = EXCLUDED.fecha;
END
$$;
