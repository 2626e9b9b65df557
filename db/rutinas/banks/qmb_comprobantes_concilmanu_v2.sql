-- aplicar antes de: 6200_conciliacion_manual.sql

-- The vouchers of bank account p_cuenta_ban (LUP_CUENTAS.nro_cuenta; empty:
-- every bank account of year p_ejercicio) that moved it between p_desde and
-- p_hasta, both days included, replace user p_usuario's rows of the work
-- table. Five sources:
--   REPA payment vouchers not out of use (estado 1, 2), outflow;
--   REIM retention-deposit vouchers, one row per cheque (its retention lines
--     added up), outflow; an annulled one also as a negative outflow on its
--     annulment day, marked in the annulment columns;
--   TRAN transfer vouchers not annulled, outflow;
--   DEP confirmed deposits (estado_origen 'C'), inflow (their items added up);
--   AS entry lines on the account (debit an inflow, credit an outflow), except
--     those an entry writes for a voucher of the sources above (reference
--     TRAN, ATRAN, DEP, REPA, REIM, or a voucher's origin type and number,
--     or its annulment: 'A' and the origin type), which the voucher itself
--     stands for; their
--     origin is the entry's reference type (AS without one) and the entry
--     number, their docu_nro the entry line.
-- p_tipo_fecha 1 takes the period on the registration date, 0 on the
-- document date. Cheques of payment vouchers not yet withdrawn by the payee
-- cannot have reached the bank: they are listed only with p_emitidos 'S'.
-- With p_pagado 'S' payment-voucher cheques are listed only when withdrawn
-- between p_pagado_desde and p_pagado_hasta. Nothing is committed; the work
-- table's row security keeps every user to his own rows.
CREATE OR REPLACE PROCEDURE qmb_comprobantes_concilmanu_v2(p_usuario numeric, p_desde timestamp, p_hasta timestamp,
                                                p_cuenta_ban text, p_tipo_fecha numeric, p_emitidos text,
                                                p_pagado text, p_pagado_desde timestamp, p_pagado_hasta timestamp,
                                                p_ejercicio numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_desde timestamp := date_trunc('day', p_desde);
  v_hasta timestamp := date_trunc('day', p_hasta) + interval '1 day';
  v_pag_desde timestamp := date_trunc('day', p_pagado_desde);
  v_pag_hasta timestamp := date_trunc('day', p_pagado_hasta) + interval '1 day';
  v_registro boolean := coalesce(p_tipo_fecha, 0) = 1;
  v_cuentas varchar[];
BEGIN
  -- The user's own work rows, written with the owner's rights: program
  -- users only read work tables, so a user who may not write holds no
  -- lock on them that a writer's statement waits for.
  PERFORM qb_exigir_sesion_habilitada();
  PERFORM qb_exigir_usuario_de_la_sesion(p_usuario, 'los listados');
  IF qb_cod_usuario_actual() IS NOT NULL AND p_usuario IS DISTINCT FROM qb_cod_usuario_actual() THEN
    PERFORM qmb_rechazar_conciliacion('QA721', format('Los comprobantes a conciliar se preparan sólo para el usuario de la sesión'));
  END IF;
  IF coalesce(p_cuenta_ban, '') = '' THEN
    SELECT array_agg(DISTINCT cuenta) INTO v_cuentas
      FROM lup_cuentas WHERE ejercicio = p_ejercicio AND cta_banco = 'S';
  ELSE
    SELECT array_agg(DISTINCT cuenta) INTO v_cuentas
      FROM lup_cuentas WHERE nro_cuenta = p_cuenta_ban AND cta_banco = 'S';
  END IF;

  DELETE FROM tmp_qmb_comprob_concilmanu_v2 WHERE usuario = p_usuario;
  IF v_cuentas IS NULL OR p_desde IS NULL OR p_hasta IS NULL THEN
    RETURN;
  END IF;

  INSERT INTO tmp_qmb_comprob_concilmanu_v2
         (usuario, fecha_de_registro, fecha_docu, origen_tipo, origen_nro, ingreso, egreso, descr_conciliado,
          conciliado, nro_resumen, docu_tipo, docu_nro, ejercicio, cuenta, clave, estado_comprob, fecha_concilia)
  SELECT p_usuario, x.fecha_r, x.fecha_d, x.origen_tipo, x.origen_nro, x.ingreso, x.egreso,
         CASE WHEN x.conciliado IN ('A', 'M') THEN 'C.Man' END, coalesce(x.conciliado, 'N'), x.nro_resumen,
         x.docu_tipo, x.docu_nro, x.ejercicio, x.cuenta,
         qmb_clave_conciliacion(x.origen_tipo, x.origen_nro, coalesce(x.ingreso, x.egreso)), x.estado,
         x.fecha_concilia
    FROM qmb_comprobantes_conciliables(v_cuentas, v_desde, v_hasta, v_registro, p_emitidos, p_pagado,
                                       v_pag_desde, v_pag_hasta) x;
END
$$;
-- The manual reconciliation's listing of a large account (a year of the
-- main payments account of the large municipality: about 195,000 vouchers)
-- took two to four times its own INSERT ... SELECT run alone on the same
-- connection. After five calls in a session the procedure's INSERT ran on
-- a generic plan, made without the accounts array and the dates: it then
-- read every entry of the year (about 880,000) and looked for the
-- account's lines under each one, 3.5 to 7.6 s where the plan made for the
-- values reads the account's 3,300 candidate lines and joins their entries
-- in under a second. Each call is planned for its own values now; the rows
-- listed are the same.
ALTER PROCEDURE qmb_comprobantes_concilmanu_v2(numeric, timestamp, timestamp, text, numeric, text, text, timestamp,
                                               timestamp, numeric)
  SET plan_cache_mode = force_custom_plan;
