-- The routines the recording of a cancellation, its payment registration
-- and its annulment call: the registration of the cancellation (its
-- retentions and their income document, what the payees were paid), the
-- accounting entry of its vouchers, the update of its retentions, the
-- payment registration with its history, and the annulment. Inside the
-- caller's transaction; they never commit.

-- The retentions a cancellation withholds: the deductions of the orders it
-- pays (payment orders and previous-year debts have deductions).
CREATE FUNCTION qb_retenciones_de_ordenes(p_ejercicio numeric, p_nro_cance numeric, p_tipo text)
  RETURNS SETOF retenciones
  LANGUAGE sql STABLE
  SET search_path = owner_nalvo, pg_temp
AS $$
  SELECT d.ejercicio, p_nro_cance, d.nro_op, d.codigo_deduc, d.importe_reten, d.cuenta
    FROM orden_pago_deduc d
    JOIN orden_pago o ON o.ejercicio = d.ejercicio AND o.nro_op = d.nro_op
   WHERE p_tipo = 'P' AND o.ejercicio = p_ejercicio AND o.nro_cance = p_nro_cance AND d.importe_reten <> 0
  UNION ALL
  SELECT d.ejercicio, p_nro_cance, d.nro_op, d.codigo_deduc, d.importe_reten, d.cuenta
    FROM orden_pagoea_deduc d
    JOIN orden_pagoea o ON o.ejercicio = d.ejercicio AND o.nro_op = d.nro_op
   WHERE p_tipo = 'A' AND o.ejercicio = p_ejercicio AND o.nro_cance = p_nro_cance AND d.importe_reten <> 0
$$;

-- The orders a cancellation pays, with the liquid amount of each (the
-- orders without deductions pay their total).
CREATE FUNCTION qb_ordenes_de_cancelacion(p_ejercicio numeric, p_nro_cance numeric, p_tipo text)
  RETURNS TABLE (numero numeric, importe_liquido numeric)
  LANGUAGE sql STABLE
  SET search_path = owner_nalvo, pg_temp
AS $$
  SELECT nro_op, importe_liquido FROM orden_pago
   WHERE p_tipo = 'P' AND ejercicio = p_ejercicio AND nro_cance = p_nro_cance
  UNION ALL
  SELECT nro_op, importe_liquido FROM orden_pagoea
   WHERE p_tipo = 'A' AND ejercicio = p_ejercicio AND nro_cance = p_nro_cance
  UNION ALL
  SELECT nro_devol, importe_total FROM orden_devol
   WHERE p_tipo = 'D' AND ejercicio = p_ejercicio AND nro_cance = p_nro_cance
  UNION ALL
  SELECT nro_regul, importe_total FROM regul_gastos
   WHERE p_tipo = 'R' AND ejercicio = p_ejercicio AND nro_cance = p_nro_cance
  UNION ALL
  SELECT nro_regul, importe_total FROM regul_gastos_ex
   WHERE p_tipo = 'E' AND ejercicio = p_ejercicio AND nro_cance = p_nro_cance
$$;

-- The income document of the retentions of a payment receipt ("REPAD",
-- numbered as the receipt), made once the cancellation withholds any: the
-- supplier is its contributor, the date that of the vouchers.
CREATE FUNCTION qb_repad(p_ejercicio numeric, p_nro_cance numeric, p_recibo numeric) RETURNS void
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_fecha date;
BEGIN
  IF p_recibo IS NULL
     OR NOT EXISTS (SELECT 1 FROM retenciones WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance)
     OR EXISTS (SELECT 1 FROM ingresos
                 WHERE ejercicio = p_ejercicio AND docu_tipo = 'REPAD' AND nro_cance = p_nro_cance) THEN
    RETURN;
  END IF;
  SELECT coalesce(min(fecha_de_registro)::date, clock_timestamp()::date) INTO v_fecha
    FROM comprobantes WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance;
  INSERT INTO ingresos (ejercicio, nro_orden, docu_tipo, docu_nro, fecha_doc, fecha_de_registro, tipo_de_ingreso,
                        contribuyente, nro_contrib, nro_cance)
  SELECT p_ejercicio, nextval('nroorden_ingresos_seq'), 'REPAD', p_recibo, v_fecha, v_fecha, 'N',
         p.razon_social, e.cod_prov::text, p_nro_cance
    FROM egresos e
    LEFT JOIN proveedores p ON p.cod_prov = e.cod_prov
   WHERE e.ejercicio = p_ejercicio AND e.nro_cance = p_nro_cance;
END
$$;

-- A REPAD already grouped into a retention document (REIM) freezes the
-- retentions of its cancellation: error 20186.
CREATE FUNCTION qb_exigir_repad_libre(p_ejercicio numeric, p_nro_cance numeric) RETURNS void
  LANGUAGE plpgsql STABLE
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM ingresos WHERE ejercicio = p_ejercicio AND docu_tipo = 'REPAD'
                                      AND nro_cance = p_nro_cance AND reim_nro IS NOT NULL) THEN
    RAISE EXCEPTION 'Las retenciones de la cancelación % del ejercicio % ya están en un REIM', p_nro_cance, p_ejercicio
      USING ERRCODE = 'QA186';
  END IF;
END
$$;

-- The payment receipt of a cancellation: the reference its entries carry.
CREATE FUNCTION qb_recibo(p_ejercicio numeric, p_nro_cance numeric) RETURNS text
  LANGUAGE sql STABLE
  SET search_path = owner_nalvo, pg_temp
AS $$
  SELECT max(docu_nro)::text FROM comprobantes
   WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance AND docu_tipo = 'REPA'
$$;

-- Registration of the cancellation, once numbered: its retentions (one row
-- per order and deduction), the REPAD income document that holds them, and
-- what each garnishment and assignment has received added to its
-- cancelled amount. A payee paid beyond what it is owed is error 20187; a
-- cancellation registered before is error 20180.
CREATE PROCEDURE Agregar_Cancelacion(p_ejercicio numeric, p_nro_cance numeric, p_recibo numeric, p_tipo text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  e egresos;
  v_exceso record;
BEGIN
  e := qb_cancelacion(p_ejercicio, p_nro_cance, p_tipo);
  PERFORM qb_exigir_importe(p_recibo, 'el número de recibo de pago', true);
  IF EXISTS (SELECT 1 FROM retenciones WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance)
     OR EXISTS (SELECT 1 FROM ingresos WHERE ejercicio = p_ejercicio AND docu_tipo = 'REPAD'
                                         AND nro_cance = p_nro_cance) THEN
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
END
$$;

-- The accounting entry of the vouchers of a recorded cancellation, dated
-- on the day its vouchers were registered: the debt with the supplier
-- (the liquid amount of the orders paid plus the retentions withheld) to
-- the debit; each paying account and each retention account to the credit.
-- Every voucher of the cancellation keeps the entry's number; the lines
-- carry its payment receipt. The suffix names the kind of orders ('' or
-- 'EA', 'Devol', 'Regul', 'Regul_Ex'); p_provisorio is the number the
-- cancellation had while it was entered, which no voucher may keep.
-- p_usuario is the caller's user code (the entry does not depend on it).
CREATE PROCEDURE Qmb_RP_Asiento_Comprobantes(p_ejercicio numeric, p_nro_cance numeric, p_usuario numeric,
                                             p_sufijo text, p_provisorio numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  e egresos;
  v_tipo text;
  v_cuentas text[];
  v_importes numeric[];
  v_fecha date;
  v_asiento numeric;
BEGIN
  v_tipo := CASE upper(btrim(coalesce(p_sufijo, ''))) WHEN '' THEN 'P' WHEN 'EA' THEN 'A' WHEN 'DEVOL' THEN 'D'
                                                     WHEN 'REGUL' THEN 'R' WHEN 'REGUL_EX' THEN 'E' END;
  IF v_tipo IS NULL THEN
    RAISE EXCEPTION 'Sufijo de tipo de orden no válido: %', p_sufijo
      USING ERRCODE = 'QA183', DETAIL = format('el sufijo del tipo de orden|%s', p_sufijo);
  END IF;
  e := qb_cancelacion(p_ejercicio, p_nro_cance, v_tipo);
  IF p_provisorio IS DISTINCT FROM p_nro_cance
     AND EXISTS (SELECT 1 FROM comprobantes WHERE ejercicio = p_ejercicio AND nro_cance = p_provisorio) THEN
    RAISE EXCEPTION 'La cancelación provisoria % todavía tiene comprobantes', p_provisorio
      USING ERRCODE = 'QA183',
            DETAIL = format('la cancelación provisoria|%s (todavía tiene comprobantes)', p_provisorio);
  END IF;
  IF EXISTS (SELECT 1 FROM comprobantes WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance
                                          AND asiento IS NOT NULL) THEN
    RAISE EXCEPTION 'Los comprobantes de la cancelación % del ejercicio % ya tienen asiento', p_nro_cance, p_ejercicio
      USING ERRCODE = 'QA180',
            DETAIL = format('el asiento de la cancelación %s del ejercicio %s', p_nro_cance, p_ejercicio);
  END IF;
  IF EXISTS (SELECT 1 FROM comprobantes WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance
                                          AND estado IN (1, 2) AND cuenta IS NULL) THEN
    RAISE EXCEPTION 'Hay comprobantes sin cuenta en la cancelación %', p_nro_cance
      USING ERRCODE = 'QA182', DETAIL = 'todos los datos de los comprobantes';
  END IF;
  IF EXISTS (SELECT 1 FROM retenciones WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance AND cuenta IS NULL) THEN
    RAISE EXCEPTION 'Hay retenciones sin cuenta en la cancelación %', p_nro_cance
      USING ERRCODE = 'QA182', DETAIL = 'todas las cuentas a las deducciones';
  END IF;

  SELECT array_agg(l.cuenta), array_agg(l.importe) INTO v_cuentas, v_importes
    FROM (SELECT qb_cuenta_imputacion('PROVEEDOR', p.tipo_prov::text, p_ejercicio)::text AS cuenta,
                 (SELECT coalesce(sum(o.importe_liquido), 0)
                    FROM qb_ordenes_de_cancelacion(p_ejercicio, p_nro_cance, e.tipo_cance) o)
                 + (SELECT coalesce(sum(r.importe), 0) FROM retenciones r
                     WHERE r.ejercicio = p_ejercicio AND r.nro_cance = p_nro_cance) AS importe
            FROM proveedores p WHERE p.cod_prov = e.cod_prov
          UNION ALL
          SELECT c.cuenta, -c.importe FROM comprobantes c
           WHERE c.ejercicio = p_ejercicio AND c.nro_cance = p_nro_cance AND c.estado IN (1, 2)
          UNION ALL
          SELECT r.cuenta, -r.importe FROM retenciones r
           WHERE r.ejercicio = p_ejercicio AND r.nro_cance = p_nro_cance) l;
  SELECT coalesce(min(fecha_de_registro)::date, clock_timestamp()::date) INTO v_fecha
    FROM comprobantes WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance AND estado IN (1, 2);

  v_asiento := qb_asentar(p_ejercicio, v_fecha, format('Para registrar la cancelación %s/%s', p_nro_cance, p_ejercicio),
                          'REPA', qb_recibo(p_ejercicio, p_nro_cance), v_cuentas, v_importes);
  UPDATE comprobantes SET asiento = v_asiento
   WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance AND estado IN (1, 2);
END
$$;

-- The retentions of a recorded cancellation brought up to date with the
-- deductions of its orders (their accounts change in the deductions
-- editor). When anything changed, an entry moves the amounts from the old
-- accounts to the new ones (the difference in total against the supplier's
-- debt), and the REPAD is made when the cancellation withholds for the
-- first time. Retentions already in a REIM cannot change: error 20186.
-- Without a kind, the cancellation's own is taken.
CREATE PROCEDURE AGREGAR_RETENCION_CANCELACION(p_ejercicio numeric, p_nro_cance numeric, p_tipo text DEFAULT NULL)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  e egresos;
  v_recibo text;
  v_cuentas text[];
  v_importes numeric[];
BEGIN
  e := qb_cancelacion(p_ejercicio, p_nro_cance, p_tipo);
  IF NOT EXISTS (SELECT * FROM qb_retenciones_de_ordenes(p_ejercicio, p_nro_cance, e.tipo_cance)
                 EXCEPT ALL
                 SELECT * FROM retenciones WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance)
     AND NOT EXISTS (SELECT * FROM retenciones WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance
                     EXCEPT ALL
                     SELECT * FROM qb_retenciones_de_ordenes(p_ejercicio, p_nro_cance, e.tipo_cance)) THEN
    RETURN;
  END IF;
  PERFORM qb_exigir_repad_libre(p_ejercicio, p_nro_cance);

  v_recibo := qb_recibo(p_ejercicio, p_nro_cance);
  IF EXISTS (SELECT 1 FROM asientos_reng WHERE ejercicio = p_ejercicio AND tipo_ref = 'REPA' AND nro_ref = v_recibo) THEN
    SELECT array_agg(l.cuenta), array_agg(l.importe) INTO v_cuentas, v_importes
      FROM (SELECT r.cuenta::text AS cuenta, r.importe FROM retenciones r
             WHERE r.ejercicio = p_ejercicio AND r.nro_cance = p_nro_cance
            UNION ALL
            SELECT n.cuenta, -n.importe FROM qb_retenciones_de_ordenes(p_ejercicio, p_nro_cance, e.tipo_cance) n
            UNION ALL
            SELECT qb_cuenta_imputacion('PROVEEDOR', p.tipo_prov::text, p_ejercicio),
                   (SELECT coalesce(sum(n.importe), 0)
                      FROM qb_retenciones_de_ordenes(p_ejercicio, p_nro_cance, e.tipo_cance) n)
                   - (SELECT coalesce(sum(r.importe), 0) FROM retenciones r
                       WHERE r.ejercicio = p_ejercicio AND r.nro_cance = p_nro_cance)
              FROM proveedores p WHERE p.cod_prov = e.cod_prov) l;
    PERFORM qb_asentar(p_ejercicio, clock_timestamp()::date,
                       format('Para registrar la modificación de las retenciones de la cancelación %s/%s',
                              p_nro_cance, p_ejercicio),
                       'REPA', v_recibo, v_cuentas, v_importes);
  END IF;

  DELETE FROM retenciones WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance;
  INSERT INTO retenciones SELECT * FROM qb_retenciones_de_ordenes(p_ejercicio, p_nro_cance, e.tipo_cance);
  PERFORM qb_repad(p_ejercicio, p_nro_cance, v_recibo::numeric);
END
$$;

-- The number of a cancellation's REPAD income document, or NULL.
CREATE FUNCTION QMB_NRO_REPA(p_ejercicio numeric, p_nro_cance numeric) RETURNS numeric
  LANGUAGE sql STABLE
AS $$
  SELECT min(docu_nro) FROM owner_nalvo.ingresos
   WHERE ejercicio = p_ejercicio AND docu_tipo = 'REPAD' AND nro_cance = p_nro_cance
$$;

-- Registration ('T') of the payment of a recorded cancellation, or the
-- annulment ('F') of that registration, on a date: one history row each,
-- numbered after the year's last one. Registering needs the cancellation's
-- vouchers, none of them pending (an automatic cheque not printed, a
-- transfer without its transfer order); the two acts alternate (20173,
-- 20174, 20189), and a date before the last voucher or history row is
-- refused. The ledger already holds the payment since the vouchers'
-- entry: the registration makes no entry of its own.
CREATE PROCEDURE Agr_o_Anul_Registracion_Pagado(p_ejercicio numeric, p_nro_cance numeric, p_accion text,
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
                WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance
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

CREATE PROCEDURE Agr_o_Anul_Registracion_Pagado(p_ejercicio numeric, p_nro_cance numeric, p_accion text,
                                                p_tipo text, p_fecha text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  CALL Agr_o_Anul_Registracion_Pagado(p_ejercicio, p_nro_cance, p_accion, p_tipo, qb_fecha_dmy(p_fecha)::timestamp);
END
$$;

-- 'T' when the payment of the cancellation is registered (asked with 'T')
-- or its registration annulled (asked with 'F'), by the last history row;
-- 'F' otherwise.
CREATE FUNCTION Pagado_Registrado_o_Anulado(p_ejercicio numeric, p_nro_cance numeric, p_accion text) RETURNS text
  LANGUAGE sql STABLE
AS $$
  SELECT CASE WHEN (upper(btrim(p_accion)) = 'T' AND u.estado = 'P') OR (upper(btrim(p_accion)) = 'F' AND u.estado = 'A')
              THEN 'T' ELSE 'F' END
    FROM (SELECT (SELECT estado FROM owner_nalvo.egresos_pagado
                   WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance
                   ORDER BY nro_orden DESC LIMIT 1) AS estado) u
$$;

-- Annulment of a recorded cancellation on a date: the orders it paid are
-- listed in egresos_anulaciones and payable again; its vouchers become
-- annulled with it (estado 4); garnishments and assignments get back what
-- they had been paid; its REPAD is annulled; an entry reverses, account by
-- account, every entry of its payment receipt; the header takes state 'A'
-- and the date. Refused while its payment is registered (20175), with a
-- reconciled voucher (20184), with its retentions in a REIM (20186), or
-- with a date before its last voucher (20182).
CREATE PROCEDURE Anula_Cancelacion_OP(p_fecha timestamp, p_ejercicio numeric, p_cod_prov numeric,
                                      p_nro_cance numeric, p_tipo text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  e egresos;
  v_fecha date := p_fecha::date;
  v_recibo text;
  v_cuentas text[];
  v_importes numeric[];
BEGIN
  e := qb_cancelacion(p_ejercicio, p_nro_cance, p_tipo, p_cod_prov);
  IF Pagado_Registrado_o_Anulado(p_ejercicio, p_nro_cance, 'T') = 'T' THEN
    RAISE EXCEPTION 'La cancelación % del ejercicio % tiene el pagado registrado', p_nro_cance, p_ejercicio
      USING ERRCODE = 'QA175', DETAIL = format('%s|%s', p_nro_cance, p_ejercicio);
  END IF;
  IF EXISTS (SELECT 1 FROM comprobantes WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance
                                          AND conciliado IN ('A', 'M') AND fecha_concilia IS NOT NULL) THEN
    RAISE EXCEPTION 'La cancelación % tiene comprobantes conciliados', p_nro_cance
      USING ERRCODE = 'QA184', DETAIL = 'Existen comprobantes CONCILIADOS';
  END IF;
  PERFORM qb_exigir_repad_libre(p_ejercicio, p_nro_cance);
  IF v_fecha < (SELECT max(fecha_de_registro)::date FROM comprobantes
                 WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance) THEN
    RAISE EXCEPTION 'La fecha de anulación % es anterior al último registro de la cancelación %', v_fecha, p_nro_cance
      USING ERRCODE = 'QA182', DETAIL = 'una fecha mayor o igual que la del último registro';
  END IF;

  INSERT INTO egresos_anulaciones (ejercicio, nro_cance, nro_op)
  SELECT p_ejercicio, p_nro_cance, o.numero FROM qb_ordenes_de_cancelacion(p_ejercicio, p_nro_cance, e.tipo_cance) o
  ON CONFLICT DO NOTHING;
  UPDATE orden_pago SET nro_cance = NULL, estado_op = 'N'
   WHERE e.tipo_cance = 'P' AND ejercicio = p_ejercicio AND nro_cance = p_nro_cance;
  UPDATE orden_pagoea SET nro_cance = NULL, estado_op = 'N'
   WHERE e.tipo_cance = 'A' AND ejercicio = p_ejercicio AND nro_cance = p_nro_cance;
  UPDATE orden_devol SET nro_cance = NULL, estado_devol = 'N'
   WHERE e.tipo_cance = 'D' AND ejercicio = p_ejercicio AND nro_cance = p_nro_cance;
  UPDATE regul_gastos SET nro_cance = NULL, estado_regul = 'N'
   WHERE e.tipo_cance = 'R' AND ejercicio = p_ejercicio AND nro_cance = p_nro_cance;
  UPDATE regul_gastos_ex SET nro_cance = NULL, estado_regul = 'N'
   WHERE e.tipo_cance = 'E' AND ejercicio = p_ejercicio AND nro_cance = p_nro_cance;

  -- Never below 0: amounts cancelled before the treasury recorded them stay.
  UPDATE embargos m SET impo_cancelado = greatest(m.impo_cancelado - v.total, 0)
    FROM (SELECT cod_emb, sum(importe) AS total FROM comprobantes
           WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance AND tipo_ben = 'E' AND estado IN (1, 2)
           GROUP BY cod_emb) v
   WHERE m.cod_emb = v.cod_emb;
  UPDATE cesionarios ce SET impo_cancelado = greatest(ce.impo_cancelado - v.total, 0)
    FROM (SELECT cod_ces, sum(importe) AS total FROM comprobantes
           WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance AND tipo_ben IN ('R', 'I') AND estado IN (1, 2)
           GROUP BY cod_ces) v
   WHERE ce.cod_ces = v.cod_ces;
  UPDATE comprobantes SET estado = 4
   WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance AND estado IN (1, 2);
  UPDATE ingresos SET estado = 'A', fecha_anul = v_fecha
   WHERE ejercicio = p_ejercicio AND docu_tipo = 'REPAD' AND nro_cance = p_nro_cance;

  v_recibo := qb_recibo(p_ejercicio, p_nro_cance);
  SELECT array_agg(r.cuenta), array_agg(-(r.importe_debe - r.importe_haber)) INTO v_cuentas, v_importes
    FROM asientos_reng r
   WHERE r.ejercicio = p_ejercicio AND r.tipo_ref = 'REPA' AND r.nro_ref = v_recibo;
  PERFORM qb_asentar(p_ejercicio, v_fecha,
                     format('Para registrar la anulación de la cancelación %s/%s', p_nro_cance, p_ejercicio),
                     'REPA', v_recibo, v_cuentas, v_importes);

  UPDATE egresos SET estado = 'A', fecha_anula = v_fecha WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance;
END
$$;

CREATE PROCEDURE Anula_Cancelacion_OP(p_fecha text, p_ejercicio numeric, p_cod_prov numeric, p_nro_cance numeric,
                                      p_tipo text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  CALL Anula_Cancelacion_OP(qb_fecha_dmy(p_fecha)::timestamp, p_ejercicio, p_cod_prov, p_nro_cance, p_tipo);
END
$$;

REVOKE EXECUTE ON FUNCTION qb_retenciones_de_ordenes(numeric, numeric, text) FROM PUBLIC, quimbalda_usuarios;
REVOKE EXECUTE ON FUNCTION qb_ordenes_de_cancelacion(numeric, numeric, text) FROM PUBLIC, quimbalda_usuarios;
REVOKE EXECUTE ON FUNCTION qb_repad(numeric, numeric, numeric) FROM PUBLIC, quimbalda_usuarios;
REVOKE EXECUTE ON FUNCTION qb_exigir_repad_libre(numeric, numeric) FROM PUBLIC, quimbalda_usuarios;
REVOKE EXECUTE ON FUNCTION qb_recibo(numeric, numeric) FROM PUBLIC, quimbalda_usuarios;
