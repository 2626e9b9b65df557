-- aplicar antes de: 1202_auditoria_por_funciones.sql

-- The header of the detailed audit of one change, under one of the
-- caller's access-audit rows. Answers its number.
CREATE OR REPLACE FUNCTION AuditoriaDetalladaCabecera(p_cod_auditoria numeric, p_tabla text, p_operacion text,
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
