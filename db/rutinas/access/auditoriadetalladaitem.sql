-- aplicar antes de: 1202_auditoria_por_funciones.sql

-- One changed column of a change whose header the caller wrote.
CREATE OR REPLACE FUNCTION AuditoriaDetalladaItem(p_secuencia numeric, p_campo text, p_anterior text,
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
