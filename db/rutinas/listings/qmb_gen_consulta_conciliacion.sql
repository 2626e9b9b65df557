-- aplicar antes de: 7800_libro_bancos_y_conciliacion.sql

-- The reconciliation query of a period. Rules:
--   * Replaces every row of p_usuario in tmp_qmb_consulta_conciliacion.
--   * One row per statement line dated in the period, with its statement's
--     account and its state ('N' for a line never marked), debito/credito as
--     the bank wrote them.
--   * With p_emitidos 'S', also the confirmed vouchers of the bank accounts
--     registered in the period (closing movements left out): numero is the
--     statement they were reconciled with, estado their mark ('N' unless
--     reconciled), an outflow in debito and an inflow in credito, as the
--     bank will show them; orden 0 tells them from the statement lines.
CREATE OR REPLACE PROCEDURE QMB_GEN_CONSULTA_CONCILIACION(p_usuario numeric, p_desde date, p_hasta date, p_emitidos text,
                                               p_ejercicio numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  -- The user's own work rows, written with the owner's rights: program
  -- users only read work tables, so a user who may not write holds no
  -- lock on them that a writer's statement waits for.
  PERFORM qb_exigir_sesion_habilitada();
  PERFORM qb_exigir_usuario_de_la_sesion(p_usuario, 'los listados');
  IF p_desde IS NULL OR p_hasta IS NULL OR p_desde > p_hasta THEN
    RAISE EXCEPTION 'El rango de fechas de la consulta no es válido' USING ERRCODE = 'QA150';
  END IF;
  DELETE FROM tmp_qmb_consulta_conciliacion WHERE usuario = p_usuario;
  INSERT INTO tmp_qmb_consulta_conciliacion (usuario, numero, banco, sucursal, cuenta_ban, cuenta, estado, fecha,
                                             orden, comprob_tipo, comprob_nro, debito, credito, origen_tipo,
                                             origen_nro)
  SELECT p_usuario, r.numero, r.banco, r.sucursal, r.cuenta_ban, r.cuenta, coalesce(m.estado, 'N'), m.fecha, m.orden,
         m.comprob_tipo, m.comprob_nro, m.debito, m.credito, m.origen_tipo, m.origen_nro
    FROM qmb_resumenes_bancarios_mov m
    JOIN qmb_resumenes_bancarios r ON r.numero = m.numero
   WHERE m.fecha >= p_desde AND m.fecha < p_hasta + 1;
  IF p_emitidos = 'S' THEN
    INSERT INTO tmp_qmb_consulta_conciliacion (usuario, numero, banco, sucursal, cuenta_ban, cuenta, estado, fecha,
                                               orden, comprob_tipo, comprob_nro, debito, credito, origen_tipo,
                                               origen_nro)
    SELECT p_usuario, mv.nro_resumen, l.cod_banco, l.num_sucursal, l.nro_cuenta, l.cuenta,
           CASE WHEN qmb_conciliado_al(mv.conciliado, mv.fecha_concilia, NULL) THEN mv.conciliado ELSE 'N' END,
           mv.fecha, 0, mv.docu_tipo, mv.docu_nro::text, mv.egreso, mv.ingreso, mv.origen_tipo, mv.origen_nro
      FROM qmb_vis_movimientos_banco mv
      JOIN lup_cuentas l ON l.ejercicio = mv.ejercicio AND l.cuenta = mv.cuenta
     WHERE mv.ejercicio = p_ejercicio AND l.cta_fisica = 'S' AND l.cod_banco IS NOT NULL
       AND mv.fecha >= p_desde AND mv.fecha < p_hasta + 1
       AND qmb_movimiento_incluido(mv.origen_tipo, mv.confirmado, 'S', 'N');
  END IF;
END;
$$;
