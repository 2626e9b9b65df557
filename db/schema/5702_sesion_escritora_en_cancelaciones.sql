-- The confirmation and registration procedures of the payment-order
-- cancellation, restated whole as 5701 left them with the session check
-- of the owner's-rights routines as their first step: only an enabled
-- session of a user with write rights runs them (5605 added the check to
-- their earlier versions, which 5701 replaced).

CREATE OR REPLACE PROCEDURE CancelaEmbargos(p_fecha timestamp, p_ejercicio numeric, p_cod_prov numeric,
                                            p_nro_cance numeric, p_total numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  e egresos;
  v_codigos numeric[];
  v_saldos numeric[];
BEGIN
  PERFORM owner_nalvo.qb_exigir_sesion_escritora();
  PERFORM qb_exigir_importe(p_total, 'el total líquido de las órdenes', false);
  e := qb_cancelacion(p_ejercicio, p_nro_cance, NULL, p_cod_prov, true);
  PERFORM qb_exigir_dentro_del_saldo(p_total, qb_liquido_de_la_entrada(p_ejercicio, p_nro_cance, e.tipo_cance),
                                     'el total líquido de las órdenes');
  DELETE FROM comprobantes WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance;
  SELECT array_agg(m.cod_emb ORDER BY m.fecha_emb NULLS LAST, m.cod_emb),
         array_agg(m.impo_embargado - m.impo_cancelado ORDER BY m.fecha_emb NULLS LAST, m.cod_emb)
    INTO v_codigos, v_saldos
    FROM embargos m
   WHERE m.cod_prov = p_cod_prov AND m.situacion = 'H' AND m.impo_embargado > m.impo_cancelado;
  PERFORM qb_pagar_en_orden(p_fecha::date, p_ejercicio, p_nro_cance, 'E', v_codigos, v_saldos, p_total);
END
$$;

-- (Restated: a total above the liquid total of the orders taken is
-- refused.) Assignees: what the liquid total leaves after the garnishments
-- and the internal debt goes to the supplier's assignments in force
-- (started on or before the date) by priority (then the earlier start,
-- then the lower code), each up to what is still owed on it; the
-- beneficiary is paid after them.
CREATE OR REPLACE PROCEDURE CesionesDeCredito(p_fecha timestamp, p_ejercicio numeric, p_cod_prov numeric,
                                              p_nro_cance numeric, p_total numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  e egresos;
  v_disponible numeric;
  v_codigos numeric[];
  v_saldos numeric[];
BEGIN
  PERFORM owner_nalvo.qb_exigir_sesion_escritora();
  PERFORM qb_exigir_importe(p_total, 'el total líquido de las órdenes', false);
  e := qb_cancelacion(p_ejercicio, p_nro_cance, NULL, p_cod_prov, true);
  PERFORM qb_exigir_dentro_del_saldo(p_total, qb_liquido_de_la_entrada(p_ejercicio, p_nro_cance, e.tipo_cance),
                                     'el total líquido de las órdenes');
  DELETE FROM comprobantes WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance AND tipo_ben = 'R';
  SELECT p_total - coalesce(sum(importe), 0) INTO v_disponible
    FROM comprobantes WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance AND estado IN (1, 2);
  SELECT array_agg(ce.cod_ces ORDER BY ce.prioridad NULLS LAST, ce.fecha_inicio NULLS FIRST, ce.cod_ces),
         array_agg(ce.impo_cedido - ce.impo_cancelado ORDER BY ce.prioridad NULLS LAST, ce.fecha_inicio NULLS FIRST,
                   ce.cod_ces)
    INTO v_codigos, v_saldos
    FROM cesionarios ce
   WHERE ce.cod_prov = p_cod_prov AND ce.situacion = 'H' AND ce.impo_cedido > ce.impo_cancelado
     AND (ce.fecha_inicio IS NULL OR ce.fecha_inicio <= p_fecha);
  PERFORM qb_pagar_en_orden(p_fecha::date, p_ejercicio, p_nro_cance, 'R', v_codigos, v_saldos, v_disponible);
END
$$;

-- (Restated: an amount above what the cancellation still has to pay is
-- refused.) Internal debt: the amount the user chose to withhold becomes
-- one voucher of kind 'D' to a beneficiary of an internal supplier; a new
-- choice replaces the earlier one.
CREATE OR REPLACE PROCEDURE DeudaInterna(p_fecha timestamp, p_ejercicio numeric, p_cod_ben numeric,
                                         p_nro_cance numeric, p_importe numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  e egresos;
  c comprobantes;
BEGIN
  PERFORM owner_nalvo.qb_exigir_sesion_escritora();
  e := qb_cancelacion(p_ejercicio, p_nro_cance, NULL, NULL, true);
  c := qb_comprobante_deuda_interna(p_fecha::date, p_ejercicio, p_cod_ben, p_nro_cance, p_importe);
  PERFORM qb_exigir_dentro_del_saldo(p_importe, qb_saldo_de_la_entrada(p_ejercicio, p_nro_cance, e.tipo_cance, 'D'),
                                     'la deuda interna');
  DELETE FROM comprobantes WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance AND tipo_ben = 'D';
  INSERT INTO comprobantes SELECT c.*;
END
$$;

-- (Restated: a remainder above what the cancellation still has to pay is
-- refused.) The remainder goes to the beneficiary the user chose among the
-- supplier's enabled ones. Flag 'S' is the special case of orders without
-- a liquid amount: a voucher of 0 (completed later on a transitory
-- account); 'N' wants a remainder above 0. A new payment replaces the
-- earlier one.
CREATE OR REPLACE PROCEDURE PagoABeneficiario(p_fecha timestamp, p_ejercicio numeric, p_cod_ben numeric,
                                              p_nro_cance numeric, p_resto numeric, p_caso_especial text DEFAULT 'N')
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  e egresos;
  v_especial text := upper(btrim(coalesce(p_caso_especial, 'N')));
BEGIN
  PERFORM owner_nalvo.qb_exigir_sesion_escritora();
  IF v_especial NOT IN ('S', 'N') THEN
    RAISE EXCEPTION 'Indicador de caso especial no válido: %', p_caso_especial
      USING ERRCODE = 'QA183', DETAIL = format('el indicador de caso especial|%s', p_caso_especial);
  END IF;
  IF v_especial = 'S' AND p_resto IS DISTINCT FROM 0 THEN
    RAISE EXCEPTION 'En el caso especial el resto a pagar es 0, no %', p_resto
      USING ERRCODE = 'QA176', DETAIL = format('%s|el pago del caso especial (órdenes sin importe líquido)',
                                               coalesce(p_resto::text, 'nulo'));
  END IF;
  PERFORM qb_exigir_importe(p_resto, 'el resto a pagar al beneficiario', v_especial = 'N');
  e := qb_cancelacion(p_ejercicio, p_nro_cance, NULL, NULL, true);
  IF NOT EXISTS (SELECT 1 FROM beneficiarios b
                  WHERE b.cod_ben = p_cod_ben AND b.cod_prov = e.cod_prov AND b.situacion = 'H') THEN
    RAISE EXCEPTION 'El beneficiario % no está habilitado para cobrar del proveedor %', p_cod_ben, e.cod_prov
      USING ERRCODE = 'QA181', DETAIL = format('%s|para cobrar del proveedor %s', p_cod_ben, e.cod_prov);
  END IF;
  PERFORM qb_exigir_dentro_del_saldo(p_resto, qb_saldo_de_la_entrada(p_ejercicio, p_nro_cance, e.tipo_cance, 'C'),
                                     'el resto a pagar al beneficiario');
  DELETE FROM comprobantes WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance AND tipo_ben = 'C';
  INSERT INTO comprobantes
  SELECT * FROM qb_comprobante_nuevo(p_fecha::date, p_ejercicio, p_nro_cance, 'C', p_cod_ben, p_resto);
END
$$;

-- (Restated: a cancellation is registered once, whatever its deductions,
-- and is marked so.) Registration of the cancellation, once numbered: its
-- retentions (one row per order and deduction), the REPAD income document
-- that holds them, and what each garnishment and assignment has received
-- added to its cancelled amount. A payee paid beyond what it is owed is
-- error 20187; a cancellation registered before is error 20180.
CREATE OR REPLACE PROCEDURE Agregar_Cancelacion(p_ejercicio numeric, p_nro_cance numeric, p_recibo numeric, p_tipo text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  e egresos;
  v_exceso record;
BEGIN
  PERFORM owner_nalvo.qb_exigir_sesion_escritora();
  e := qb_cancelacion(p_ejercicio, p_nro_cance, p_tipo);
  PERFORM qb_exigir_importe(p_recibo, 'el número de recibo de pago', true);
  -- The header row stays locked until the caller ends: a second
  -- registration waits for the first and then finds it marked.
  PERFORM 1 FROM egresos WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance FOR UPDATE;
  IF qb_cancelacion_registrada(p_ejercicio, p_nro_cance) THEN
    RAISE EXCEPTION 'La cancelación % del ejercicio % ya está registrada', p_nro_cance, p_ejercicio
      USING ERRCODE = 'QA180', DETAIL = format('la cancelación %s del ejercicio %s', p_nro_cance, p_ejercicio);
  END IF;
  -- The receipt is the one every voucher carries since the numbering.
  IF EXISTS (SELECT 1 FROM comprobantes WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance
                                          AND (docu_tipo IS DISTINCT FROM 'REPA' OR docu_nro IS DISTINCT FROM p_recibo)) THEN
    RAISE EXCEPTION 'Los comprobantes de la cancelación % no llevan el recibo %', p_nro_cance, p_recibo
      USING ERRCODE = 'QA183',
            DETAIL = format('el recibo de pago|%s (los comprobantes de la cancelación llevan otro)', p_recibo);
  END IF;

  INSERT INTO retenciones SELECT * FROM qb_retenciones_de_ordenes(p_ejercicio, p_nro_cance, e.tipo_cance);
  PERFORM qb_repad(p_ejercicio, p_nro_cance, p_recibo);

  SELECT x.tipo, x.codigo, x.pagado, x.saldo INTO v_exceso
    FROM (SELECT 'al embargo' AS tipo, m.cod_emb AS codigo, sum(c.importe) AS pagado,
                 m.impo_embargado - m.impo_cancelado AS saldo
            FROM comprobantes c JOIN embargos m ON m.cod_emb = c.cod_emb
           WHERE c.ejercicio = p_ejercicio AND c.nro_cance = p_nro_cance AND c.tipo_ben = 'E' AND c.estado IN (1, 2)
           GROUP BY m.cod_emb, m.impo_embargado, m.impo_cancelado
          UNION ALL
          SELECT 'a la cesión', ce.cod_ces, sum(c.importe), ce.impo_cedido - ce.impo_cancelado
            FROM comprobantes c JOIN cesionarios ce ON ce.cod_ces = c.cod_ces
           WHERE c.ejercicio = p_ejercicio AND c.nro_cance = p_nro_cance AND c.tipo_ben IN ('R', 'I')
             AND c.estado IN (1, 2)
           GROUP BY ce.cod_ces, ce.impo_cedido, ce.impo_cancelado) x
   WHERE x.pagado > x.saldo
   LIMIT 1;
  IF FOUND THEN
    RAISE EXCEPTION 'La cancelación % paga % % más que su saldo', p_nro_cance, v_exceso.tipo, v_exceso.codigo
      USING ERRCODE = 'QA187', DETAIL = format('%s %s (saldo %s, pagado %s)', v_exceso.tipo, v_exceso.codigo,
                                               v_exceso.saldo, v_exceso.pagado);
  END IF;
  UPDATE embargos m SET impo_cancelado = m.impo_cancelado + v.total
    FROM (SELECT cod_emb, sum(importe) AS total FROM comprobantes
           WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance AND tipo_ben = 'E' AND estado IN (1, 2)
           GROUP BY cod_emb) v
   WHERE m.cod_emb = v.cod_emb;
  UPDATE cesionarios ce SET impo_cancelado = ce.impo_cancelado + v.total
    FROM (SELECT cod_ces, sum(importe) AS total FROM comprobantes
           WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance AND tipo_ben IN ('R', 'I') AND estado IN (1, 2)
           GROUP BY cod_ces) v
   WHERE ce.cod_ces = v.cod_ces;
  UPDATE egresos SET registrada = clock_timestamp()::timestamp(0)
   WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance;
END
$$;

-- (Restated: a voucher annulled and replaced is never pending.)
-- Registration ('T') of the payment of a recorded cancellation, or the
-- annulment ('F') of that registration, on a date: one history row each,
-- numbered after the year's last one. Registering needs the cancellation's
-- vouchers, none of them pending (an automatic cheque not printed, a
-- transfer without its transfer order); the two acts alternate (20173,
-- 20174, 20189), and a date before the last voucher or history row is
-- refused. The ledger already holds the payment since the vouchers'
-- entry: the registration makes no entry of its own.
CREATE OR REPLACE PROCEDURE Agr_o_Anul_Registracion_Pagado(p_ejercicio numeric, p_nro_cance numeric, p_accion text,
                                                p_tipo text, p_fecha timestamp DEFAULT NULL)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_accion text := upper(btrim(coalesce(p_accion, '')));
  v_fecha date := coalesce(p_fecha::date, clock_timestamp()::date);
  v_ultimo egresos_pagado;
  v_desde date;
BEGIN
  PERFORM owner_nalvo.qb_exigir_sesion_escritora();
  IF v_accion NOT IN ('T', 'F') THEN
    RAISE EXCEPTION 'Acción de la registración del pagado no válida: %', p_accion
      USING ERRCODE = 'QA183', DETAIL = format('la registración del pagado|%s', p_accion);
  END IF;
  PERFORM qb_cancelacion(p_ejercicio, p_nro_cance, p_tipo);
  -- History rows are numbered within the year: one registration at a time.
  PERFORM pg_advisory_xact_lock(hashtext('owner_nalvo.egresos_pagado'), p_ejercicio::integer);
  SELECT * INTO v_ultimo FROM egresos_pagado
   WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance ORDER BY nro_orden DESC LIMIT 1;

  IF v_accion = 'T' THEN
    IF v_ultimo.estado = 'P' THEN
      RAISE EXCEPTION 'El pagado de la cancelación % ya está registrado', p_nro_cance USING ERRCODE = 'QA173';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM comprobantes WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance
                                                AND estado IN (1, 2)) THEN
      RAISE EXCEPTION 'La cancelación % no tiene comprobantes', p_nro_cance
        USING ERRCODE = 'QA182', DETAIL = 'los comprobantes';
    END IF;
    IF EXISTS (SELECT 1 FROM comprobantes
                WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance AND estado IN (1, 2)
                  AND ((origen_tipo IN ('CA', 'CAP') AND marca_cha IS NULL)
                       OR ((origen_tipo LIKE 'OB%' OR substr(origen_tipo, 1, 3) IN ('BEC', 'INT', 'BSF'))
                           AND nro_otb IS NULL AND estado = 1))) THEN
      RAISE EXCEPTION 'La cancelación % tiene comprobantes pendientes', p_nro_cance
        USING ERRCODE = 'QA184',
              DETAIL = 'Existen comprobantes pendientes: cheques sin imprimir o transferencias sin orden bancaria.';
    END IF;
  ELSIF v_ultimo.estado IS NULL THEN
    RAISE EXCEPTION 'El pagado de la cancelación % no está registrado', p_nro_cance
      USING ERRCODE = 'QA189', DETAIL = format('%s|%s', p_nro_cance, p_ejercicio);
  ELSIF v_ultimo.estado = 'A' THEN
    RAISE EXCEPTION 'La registración del pagado de la cancelación % ya está anulada', p_nro_cance
      USING ERRCODE = 'QA174';
  END IF;

  SELECT greatest(v_ultimo.fecha::date, max(fecha_de_registro)::date) INTO v_desde
    FROM comprobantes WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance;
  IF v_fecha < v_desde THEN
    RAISE EXCEPTION 'La fecha % es anterior al último registro de la cancelación % (%)', v_fecha, p_nro_cance, v_desde
      USING ERRCODE = 'QA182', DETAIL = 'una fecha mayor o igual que la del último registro';
  END IF;

  INSERT INTO egresos_pagado (ejercicio, nro_cance, nro_orden, fecha, estado)
  SELECT p_ejercicio, p_nro_cance, coalesce(max(nro_orden), 0) + 1, v_fecha,
         CASE v_accion WHEN 'T' THEN 'P' ELSE 'A' END
    FROM egresos_pagado WHERE ejercicio = p_ejercicio;
END
$$;
