-- aplicar antes de: 7300_documentos_de_retenciones.sql

-- QMB_CARGA_TMP_REIM_RETI_RPT restated whole (as in 7330) with the user's
-- check after the session's.
CREATE OR REPLACE PROCEDURE QMB_CARGA_TMP_REIM_RETI_RPT(p_usuario numeric, p_ejercicio numeric, p_docu_tipo text,
                                                        p_docu_nro numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  PERFORM owner_nalvo.qb_exigir_sesion_habilitada();
  PERFORM qb_exigir_usuario_de_la_sesion(p_usuario, 'la relación de retenciones');
  DELETE FROM tmp_qmb_reim_ri_rpt WHERE usuario = p_usuario;
  INSERT INTO tmp_qmb_reim_ri_rpt (usuario, reim, retencion, codigo, origen_tipo, origen_nro, cuenta, fecha)
  SELECT p_usuario, i.docu_nro, t.retencion, t.codigo, c.origen_tipo, c.origen_nro, c.cuenta, i.fecha_de_registro
    FROM reim_quimbalda q
    JOIN ingresos i ON i.ejercicio = q.ejercicio AND i.docu_tipo = 'REPAD' AND i.reim_nro = q.docu_nro
    CROSS JOIN LATERAL (SELECT r.codigo, (SELECT d.descripcion FROM deducciones d
                                            WHERE d.ejercicio = r.ejercicio AND d.codigo = r.codigo) AS retencion
                          FROM retenciones r
                         WHERE r.ejercicio = i.ejercicio AND r.nro_cance = i.nro_cance OFFSET 0) t
    LEFT JOIN LATERAL (SELECT x.origen_tipo, x.origen_nro, x.cuenta FROM comprobantes_reim x
                        WHERE x.ejercicio = q.ejercicio AND x.docu_tipo = q.docu_tipo AND x.docu_nro = q.docu_nro
                          AND x.cod_ret = t.codigo AND x.estado <> 'D' OFFSET 0) c ON true
   WHERE q.ejercicio = p_ejercicio AND q.docu_tipo = p_docu_tipo AND q.docu_nro = p_docu_nro;
END
$$;
