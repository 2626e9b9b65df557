-- aplicar antes de: 8450_listados_de_cheques.sql

CREATE OR REPLACE PROCEDURE QMB_GENERAR_COMPROBANTES_EMITIDOS(p_usuario numeric, p_ejercicio numeric, p_desde date,
                                                   p_hasta date, p_cuenta text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  -- The user's own work rows, written with the owner's rights: program
  -- users only read work tables, so a user who may not write holds no
  -- lock on them that a writer's statement waits for.
  PERFORM qb_exigir_sesion_habilitada();
  PERFORM qb_exigir_usuario_de_la_sesion(p_usuario, 'los listados');
  DELETE FROM tmp_qmb_comprobantes_emitidos WHERE usuario = p_usuario;
  INSERT INTO tmp_qmb_comprobantes_emitidos (usuario, ejercicio, fecha_emision, docu_tipo, docu_nro, nro_cance,
                                             origen_tipo, origen_nro, cuenta, denominacion, beneficiario, importe,
                                             estado)
  SELECT p_usuario, v.ejercicio, v.fecha_emision, v.docu_tipo, v.docu_nro, v.nro_cance, v.origen_tipo, v.origen_nro,
         v.cuenta, (SELECT l.denominacion FROM lup_cuentas l WHERE l.ejercicio = v.ejercicio AND l.cuenta = v.cuenta),
         v.beneficiario, v.importe, v.estado
    FROM qmb_vis_comprobantes_emitidos v
   WHERE v.ejercicio = p_ejercicio
     AND (p_desde IS NULL OR v.fecha_emision >= p_desde)
     AND (p_hasta IS NULL OR v.fecha_emision < p_hasta + 1)
     AND (nullif(trim(p_cuenta), '') IS NULL OR v.cuenta = trim(p_cuenta));
END;
$$;
