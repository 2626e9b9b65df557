-- aplicar antes de: 1202_auditoria_por_funciones.sql

-- Closes (state 'N') or marks as refused ('R') one of the caller's open
-- rows with its counters; a closed, refused or abandoned row stays as it
-- is, counters and all (the program closes a row once). Answers the rows
-- changed (0 or 1).
CREATE OR REPLACE FUNCTION AuditoriaCerrar(p_cod_auditoria numeric, p_estado text, p_altas integer, p_modis integer,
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
     AND estado = 'I';
  GET DIAGNOSTICS n = ROW_COUNT;
  RETURN n;
END
$$;
