-- aplicar antes de: 1205_claves_con_llave.sql

CREATE OR REPLACE FUNCTION qb_exigir_clave_no_bloqueada(p_usuario text, p_sistema text, p_tarea text) RETURNS void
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
