-- aplicar antes de: 1202_auditoria_por_funciones.sql

-- Refuses an access-audit row that is not one of the caller's.
CREATE OR REPLACE FUNCTION qb_exigir_auditoria_propia(p_cod_auditoria numeric) RETURNS void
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
