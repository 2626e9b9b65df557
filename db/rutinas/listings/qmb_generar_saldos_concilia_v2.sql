-- aplicar antes de: 7800_libro_bancos_y_conciliacion.sql

-- The reconciliation balances of one bank account on a large year. The
-- routine read the account's book movements three times (balance, issued
-- vouchers, deposits) through a function that joined every movement of
-- every account with the account's number: a minute for an account of the
-- large municipality. The account's ledger accounts are now looked up
-- first and the movements' view read once, narrowed to them (each branch
-- of the view then reads only those accounts' rows), for the balance and
-- both kinds of items. The rules do not change (db 7800): the same rows,
-- amounts and totals.
CREATE OR REPLACE PROCEDURE QMB_GENERAR_SALDOS_CONCILIA_V2(p_usuario numeric, p_desde date, p_hasta date,
                                                           p_cuenta_ban text, p_saldo numeric, p_tipo_fecha numeric,
                                                           p_corte date, p_emitidos text, p_pagado text,
                                                           p_pag_desde date, p_pag_hasta date, p_ejercicio numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_cuentas varchar[];
  v_saldo numeric(15,2);
  v_mas   numeric(15,2);
  v_menos numeric(15,2);
BEGIN
  -- The user's own work rows, written with the owner's rights: program
  -- users only read work tables, so a user who may not write holds no
  -- lock on them that a writer's statement waits for.
  PERFORM qb_exigir_sesion_habilitada();
  PERFORM qb_exigir_usuario_de_la_sesion(p_usuario, 'los listados');
  IF p_desde IS NULL OR p_hasta IS NULL OR p_desde > p_hasta THEN
    RAISE EXCEPTION 'El rango de fechas de la conciliación no es válido' USING ERRCODE = 'QA150';
  END IF;
  IF p_pagado = 'S' AND (p_pag_desde IS NULL OR p_pag_hasta IS NULL) THEN
    RAISE EXCEPTION 'Falta el rango de fechas de pagado' USING ERRCODE = 'QA150';
  END IF;
  DELETE FROM tmp_qmb_saldos_conciliacion WHERE usuario = p_usuario;

  -- The ledger accounts that carry the bank account number.
  SELECT coalesce(array_agg(l.cuenta), '{}') INTO v_cuentas
    FROM lup_cuentas l
   WHERE l.ejercicio = p_ejercicio AND l.nro_cuenta = p_cuenta_ban AND l.cta_fisica = 'S';

  INSERT INTO tmp_qmb_saldos_conciliacion (usuario, orden, tipo_item, fecha, comprob_tipo, comprob_nro, descripcion,
                                           importe)
  WITH m AS MATERIALIZED (
    SELECT mv.fecha, mv.fecha_doc, mv.origen_tipo, mv.origen_nro, mv.docu_tipo, mv.docu_nro, mv.descripcion,
           mv.ingreso, mv.egreso,
           mv.origen_tipo = 'APERT' OR qmb_conciliado_al(mv.conciliado, mv.fecha_concilia, p_corte) AS conciliado
      FROM qmb_vis_movimientos_banco mv
     WHERE mv.ejercicio = p_ejercicio AND mv.cuenta = ANY (v_cuentas)
       AND qmb_movimiento_incluido(mv.origen_tipo, mv.confirmado, 'S', 'N')
       AND CASE WHEN p_tipo_fecha = 0 THEN mv.fecha_doc ELSE mv.fecha END >= p_desde
       AND CASE WHEN p_tipo_fecha = 0 THEN mv.fecha_doc ELSE mv.fecha END < p_hasta + 1
  )
  SELECT p_usuario, 1, 'SALDO', p_hasta, NULL, NULL, 'Saldo según libros (saldo informado: ' || p_saldo || ')',
         coalesce(sum(m.ingreso - m.egreso), 0)
    FROM m
  UNION ALL
  SELECT p_usuario, 2, 'EMITIDO', m.fecha, m.docu_tipo, m.docu_nro::text,
         coalesce(m.origen_tipo || ' ' || m.origen_nro || ' - ', '') || m.descripcion, m.egreso
    FROM m
   WHERE NOT m.conciliado AND m.egreso > 0 AND p_emitidos = 'S'
     AND (p_pagado <> 'S' OR (m.fecha_doc >= p_pag_desde AND m.fecha_doc < p_pag_hasta + 1))
  UNION ALL
  SELECT p_usuario, 2, 'CREDBCO', l.fecha, l.comprob_tipo, l.comprob_nro,
         'Resumen ' || r.numero || ' ítem ' || l.orden || coalesce(' - ' || t.descripcion, ''), l.credito
    FROM qmb_resumenes_bancarios r
    JOIN qmb_resumenes_bancarios_mov l ON l.numero = r.numero
    LEFT JOIN qmb_tipo_movimientos_conc t ON t.codigo = l.cod_mov
   WHERE r.cuenta_ban = p_cuenta_ban AND l.fecha < p_hasta + 1 AND l.credito > 0
     AND NOT qmb_conciliado_al(l.estado, l.fecha_concilia, p_corte)
  UNION ALL
  SELECT p_usuario, 4, 'DEPOSITO', m.fecha, m.docu_tipo, m.docu_nro::text,
         coalesce(m.origen_tipo || ' ' || m.origen_nro || ' - ', '') || m.descripcion, m.ingreso
    FROM m
   WHERE NOT m.conciliado AND m.ingreso > 0
  UNION ALL
  SELECT p_usuario, 4, 'DEBBCO', l.fecha, l.comprob_tipo, l.comprob_nro,
         'Resumen ' || r.numero || ' ítem ' || l.orden || coalesce(' - ' || t.descripcion, ''), l.debito
    FROM qmb_resumenes_bancarios r
    JOIN qmb_resumenes_bancarios_mov l ON l.numero = r.numero
    LEFT JOIN qmb_tipo_movimientos_conc t ON t.codigo = l.cod_mov
   WHERE r.cuenta_ban = p_cuenta_ban AND l.fecha < p_hasta + 1 AND l.debito > 0
     AND NOT qmb_conciliado_al(l.estado, l.fecha_concilia, p_corte);

  SELECT coalesce(sum(importe) FILTER (WHERE orden = 1), 0), coalesce(sum(importe) FILTER (WHERE orden = 2), 0),
         coalesce(sum(importe) FILTER (WHERE orden = 4), 0)
    INTO v_saldo, v_mas, v_menos
    FROM tmp_qmb_saldos_conciliacion WHERE usuario = p_usuario;
  INSERT INTO tmp_qmb_saldos_conciliacion (usuario, orden, tipo_item, fecha, descripcion, importe) VALUES
    (p_usuario, 3, 'TOTMAS', p_hasta, 'Total a sumar', v_mas),
    (p_usuario, 5, 'TOTMEN', p_hasta, 'Total a restar', v_menos),
    (p_usuario, 6, 'TOTFIN', p_hasta, 'Saldo según banco conciliado', v_saldo + v_mas - v_menos);
END;
$$;
