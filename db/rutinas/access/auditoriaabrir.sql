-- aplicar antes de: 1202_auditoria_por_funciones.sql

-- Opens the access-audit row of one use of a task and answers its code.
CREATE OR REPLACE FUNCTION AuditoriaAbrir(p_sistema text, p_tarea text, p_usr_win text) RETURNS numeric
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
