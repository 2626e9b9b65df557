-- The confirmation and the registration of a cancellation, mended:
-- - a confirmation never makes more than the liquid total of the orders
--   taken: each routine refuses an amount above what the cancellation still
--   has to pay (error 20176), whatever the caller computed;
-- - the garnishment and assignee vouchers carry the beneficiary they are
--   withheld from, which a transfer to them needs (its tax number);
-- - a cancellation is registered once: Agregar_Cancelacion marks it, and
--   refuses one already registered whatever its deductions (error 20180);
-- - a voucher annulled and replaced (estado 3) counts nowhere: not in the
--   receipt, its authorisation notes, nor the pending-instruments check of
--   the payment registration.
-- Each procedure checks first that the session is an enabled user's who
-- writes (qb_exigir_sesion_escritora). The routines not named here stay
-- as scripts 3000-3020 left them.

-- When Agregar_Cancelacion registered the cancellation; NULL before (and
-- for cancellations registered before this column, which their entry,
-- retentions or REPAD tell).
ALTER TABLE egresos ADD COLUMN registrada timestamp(0);

-- Whether the cancellation has been registered: marked so, or with a
-- voucher carrying its entry, retentions or a REPAD.
CREATE FUNCTION qb_cancelacion_registrada(p_ejercicio numeric, p_nro_cance numeric) RETURNS boolean
  LANGUAGE sql STABLE
  SET search_path = owner_nalvo, pg_temp
AS $$
  SELECT EXISTS (SELECT 1 FROM egresos WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance
                                         AND registrada IS NOT NULL)
      OR EXISTS (SELECT 1 FROM comprobantes WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance
                                              AND asiento IS NOT NULL)
      OR EXISTS (SELECT 1 FROM retenciones WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance)
      OR EXISTS (SELECT 1 FROM ingresos WHERE ejercicio = p_ejercicio AND docu_tipo = 'REPAD'
                                          AND nro_cance = p_nro_cance)
$$;

-- (Restated: the recorded check is qb_cancelacion_registrada.) The
-- cancellation (year, number) as its routines may use it. A missing one is
-- error 20170, an annulled one 20171; with a kind letter or a supplier, a
-- cancellation of another kind or supplier is error 20172. With
-- p_provisoria, a cancellation already registered is error 20180: the
-- confirmation routines work only on the cancellation being entered.
CREATE OR REPLACE FUNCTION qb_cancelacion(p_ejercicio numeric, p_nro_cance numeric, p_tipo text DEFAULT NULL,
                                          p_cod_prov numeric DEFAULT NULL, p_provisoria boolean DEFAULT false)
  RETURNS egresos
  LANGUAGE plpgsql STABLE
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  e egresos;
  v_tipo text := upper(btrim(p_tipo, ' '''));
BEGIN
  SELECT * INTO e FROM egresos WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'La cancelación % del ejercicio % no existe', p_nro_cance, p_ejercicio
      USING ERRCODE = 'QA170', DETAIL = format('La cancelación Nro. %s|el ejercicio %s', p_nro_cance, p_ejercicio);
  END IF;
  IF e.estado = 'A' THEN
    RAISE EXCEPTION 'La cancelación % del ejercicio % está anulada', p_nro_cance, p_ejercicio
      USING ERRCODE = 'QA171', DETAIL = format('la cancelación %s del ejercicio %s', p_nro_cance, p_ejercicio);
  END IF;
  IF coalesce(v_tipo, '') <> '' AND v_tipo IS DISTINCT FROM e.tipo_cance THEN
    RAISE EXCEPTION 'La cancelación % del ejercicio % es de tipo %, no %', p_nro_cance, p_ejercicio, e.tipo_cance, v_tipo
      USING ERRCODE = 'QA172',
            DETAIL = format('%s|%s|a %s', p_nro_cance, p_ejercicio,
                            CASE v_tipo WHEN 'P' THEN 'Órdenes de Pago' WHEN 'A' THEN 'Deudas de Ejercicios Anteriores'
                                        WHEN 'D' THEN 'Órdenes de Devolución'
                                        WHEN 'R' THEN 'Regularizaciones Presupuestarias'
                                        WHEN 'E' THEN 'Regularizaciones Extrapresupuestarias'
                                        ELSE 'cancelaciones de tipo ' || v_tipo END);
  END IF;
  IF p_cod_prov IS NOT NULL AND p_cod_prov IS DISTINCT FROM e.cod_prov THEN
    RAISE EXCEPTION 'La cancelación % del ejercicio % es del proveedor %, no del %', p_nro_cance, p_ejercicio,
      e.cod_prov, p_cod_prov
      USING ERRCODE = 'QA172', DETAIL = format('%s|%s|al proveedor %s', p_nro_cance, p_ejercicio, p_cod_prov);
  END IF;
  IF p_provisoria AND qb_cancelacion_registrada(p_ejercicio, p_nro_cance) THEN
    RAISE EXCEPTION 'La cancelación % del ejercicio % ya está registrada', p_nro_cance, p_ejercicio
      USING ERRCODE = 'QA180', DETAIL = format('la cancelación %s del ejercicio %s', p_nro_cance, p_ejercicio);
  END IF;
  RETURN e;
END
$$;

-- The liquid total of the orders taken into the cancellation being
-- entered (payment, previous-year, devolution or regularisation orders):
-- the user's work rows under its provisional number.
CREATE FUNCTION qb_liquido_de_la_entrada(p_ejercicio numeric, p_nro_cance numeric, p_tipo_cance text)
  RETURNS numeric
  LANGUAGE sql STABLE
  SET search_path = owner_nalvo, pg_temp
AS $$
  SELECT coalesce(sum(o.importe_liquido), 0)
    FROM (SELECT nro_op, importe_liquido FROM orden_pago
           WHERE p_tipo_cance = 'P' AND ejercicio = p_ejercicio
          UNION ALL
          SELECT nro_op, importe_liquido FROM orden_pagoea
           WHERE p_tipo_cance = 'A' AND ejercicio = p_ejercicio
          UNION ALL
          SELECT nro_devol, importe_total FROM orden_devol
           WHERE p_tipo_cance = 'D' AND ejercicio = p_ejercicio
          UNION ALL
          SELECT nro_regul, importe_total FROM regul_gastos
           WHERE p_tipo_cance = 'R' AND ejercicio = p_ejercicio
          UNION ALL
          SELECT nro_regul, importe_total FROM regul_gastos_ex
           WHERE p_tipo_cance = 'E' AND ejercicio = p_ejercicio) o
   WHERE o.nro_op IN (SELECT t.nro_op FROM tmp_cancelaciones t
                       WHERE t.ejercicio = p_ejercicio AND t.nro_cance = p_nro_cance)
$$;

-- What the cancellation being entered still has to pay: that liquid total
-- less the vouchers in force it holds, those of kind p_excepto (the ones
-- the caller is about to replace) left aside.
CREATE FUNCTION qb_saldo_de_la_entrada(p_ejercicio numeric, p_nro_cance numeric, p_tipo_cance text, p_excepto text)
  RETURNS numeric
  LANGUAGE sql STABLE
  SET search_path = owner_nalvo, pg_temp
AS $$
  SELECT qb_liquido_de_la_entrada(p_ejercicio, p_nro_cance, p_tipo_cance)
         - (SELECT coalesce(sum(c.importe), 0) FROM comprobantes c
             WHERE c.ejercicio = p_ejercicio AND c.nro_cance = p_nro_cance AND c.estado IN (1, 2)
               AND c.tipo_ben IS DISTINCT FROM p_excepto)
$$;

-- An amount a confirmation routine was given, above what the cancellation
-- still has to pay: error 20176.
CREATE FUNCTION qb_exigir_dentro_del_saldo(p_importe numeric, p_saldo numeric, p_que text) RETURNS void
  LANGUAGE plpgsql IMMUTABLE
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  IF p_importe > greatest(p_saldo, 0) THEN
    RAISE EXCEPTION 'Importe % mayor que el saldo % para %', p_importe, p_saldo, p_que
      USING ERRCODE = 'QA176',
            DETAIL = format('%s|%s: supera lo que la cancelación tiene por pagar (%s)', p_importe, p_que,
                            greatest(p_saldo, 0));
  END IF;
END
$$;

-- (Restated: garnishment and assignee vouchers carry the beneficiary they
-- are withheld from.) A payment voucher as the confirmation makes it: the
-- payee, the amount and the date; the paying account and the cheque or
-- transfer are completed in the voucher editor. cod_bce_item: the payee's
-- active account in pesos, for a transfer.
CREATE OR REPLACE FUNCTION qb_comprobante_nuevo(p_fecha date, p_ejercicio numeric, p_nro_cance numeric, p_tipo_ben text,
                                                p_cod_payee numeric, p_importe numeric)
  RETURNS comprobantes
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  c comprobantes;
BEGIN
  c.nro_orden := nextval('nroorden_comprobantes');
  c.ejercicio := p_ejercicio;
  c.nro_cance := p_nro_cance;
  c.tipo_ben := p_tipo_ben;
  c.fecha_de_registro := p_fecha;
  c.fecha := p_fecha;
  c.docu_tipo := 'REPA';
  c.importe := p_importe;
  c.estado := 1;
  CASE p_tipo_ben
    WHEN 'E' THEN
      c.cod_emb := p_cod_payee;
      SELECT m.cod_ben INTO c.cod_ben FROM embargos m WHERE m.cod_emb = p_cod_payee;
      SELECT x.cod_bce_item INTO c.cod_bce_item FROM cuentas_embargos x
       WHERE x.cod_bce = p_cod_payee AND x.estado = 'A' AND coalesce(x.moneda, 1) = 1;
    WHEN 'R' THEN
      c.cod_ces := p_cod_payee;
      SELECT ce.cod_ben INTO c.cod_ben FROM cesionarios ce WHERE ce.cod_ces = p_cod_payee;
      SELECT x.cod_bce_item INTO c.cod_bce_item FROM cuentas_cesionarios x
       WHERE x.cod_bce = p_cod_payee AND x.estado = 'A' AND coalesce(x.moneda, 1) = 1;
    ELSE
      c.cod_ben := p_cod_payee;
      IF p_tipo_ben = 'C' THEN
        SELECT x.cod_bce_item INTO c.cod_bce_item FROM cuentas_beneficiarios x
         WHERE x.cod_bce = p_cod_payee AND x.estado = 'A' AND coalesce(x.moneda, 1) = 1;
      END IF;
  END CASE;
  RETURN c;
END
$$;

-- (Restated: a total above the liquid total of the orders taken is
-- refused.) Garnishments: the supplier's garnishments in force are paid
-- out of the liquid total in order of priority (the earlier court order
-- first, then the lower code), each up to what it still owes, until the
-- total runs out. This is the first step of a confirmation: the vouchers an
-- earlier confirmation of the same cancellation made go first.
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

-- (Restated: without the vouchers annulled and replaced, estado 3; an
-- annulled cancellation keeps its vouchers, estado 4, on its reprint.)
-- The payment receipt: the vouchers (tipo_item 'C') and the deductions
-- (tipo_item 'D') of a cancellation.
CREATE OR REPLACE VIEW qmb_vis_comprobydeduc AS
SELECT c.ejercicio, c.nro_cance, 'C'::varchar AS tipo_item, c.nro_orden AS orden,
       c.docu_tipo, c.docu_nro, c.tipo_ben,
       CASE WHEN c.tipo_ben = 'E' THEN c.cod_emb WHEN c.tipo_ben IN ('R', 'I') THEN c.cod_ces
            ELSE c.cod_ben END AS codigo,
       CASE WHEN c.tipo_ben = 'E' THEN em.autos WHEN c.tipo_ben IN ('R', 'I') THEN ce.apynom
            ELSE b.apynom END AS descripcion,
       c.cuenta, c.banco, c.sucursal, c.cuenta_ban, c.origen_tipo, c.origen_nro, c.fecha, c.importe
  FROM comprobantes c
  LEFT JOIN beneficiarios b ON b.cod_ben = c.cod_ben
  LEFT JOIN cesionarios ce ON ce.cod_ces = c.cod_ces
  LEFT JOIN embargos em ON em.cod_emb = c.cod_emb
 WHERE c.estado <> 3
UNION ALL
SELECT r.ejercicio, r.nro_cance, 'D', r.nro_op, NULL, NULL, NULL, r.codigo, d.descripcion,
       r.cuenta, NULL, NULL, NULL, NULL, NULL, NULL, r.importe
  FROM retenciones r
  LEFT JOIN deducciones d ON d.ejercicio = r.ejercicio AND d.codigo = r.codigo;

-- Amounts of a cancellation paid from accounts in other currencies (moneda
-- 1 is the peso): they need an authorisation note.
CREATE OR REPLACE VIEW qmb_vis_adjunto_repa AS
SELECT c.ejercicio, c.nro_cance, c.importe, coalesce(l.moneda, 1) AS moneda, c.cuenta, c.nro_orden
  FROM comprobantes c
  LEFT JOIN lup_cuentas l ON l.ejercicio = c.ejercicio AND l.cuenta = c.cuenta
 WHERE c.estado <> 3;

REVOKE EXECUTE ON FUNCTION qb_cancelacion_registrada(numeric, numeric) FROM PUBLIC, quimbalda_usuarios;
REVOKE EXECUTE ON FUNCTION qb_liquido_de_la_entrada(numeric, numeric, text) FROM PUBLIC, quimbalda_usuarios;
REVOKE EXECUTE ON FUNCTION qb_saldo_de_la_entrada(numeric, numeric, text, text) FROM PUBLIC, quimbalda_usuarios;
REVOKE EXECUTE ON FUNCTION qb_exigir_dentro_del_saldo(numeric, numeric, text) FROM PUBLIC, quimbalda_usuarios;
