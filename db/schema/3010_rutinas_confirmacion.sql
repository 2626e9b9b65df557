-- The routines the confirmation of a cancellation calls, in this order:
-- garnishments, internal debt (and its backup copy), assignees, the
-- remainder to a beneficiary; and the import of prepared cheques. They work
-- on the cancellation being entered (its provisional number), inside the
-- caller's transaction, and never commit. Called again for the same
-- cancellation, each replaces the vouchers it made instead of adding more.
--
-- Each routine taking a date has two forms: the date as the program writes
-- it ('DD/MM/YYYY' text) and a date or timestamp value.
--
-- They run as the schema owner because they use the private checks of
-- script 3000; DeudaInterna_tmp checks by itself that the backup rows it
-- writes are the calling user's.

-- A payment voucher as the confirmation makes it: the payee, the amount and
-- the date; the paying account and the cheque or transfer are completed in
-- the voucher editor. The receipt is a payment receipt, numbered when the
-- cancellation is recorded. cod_bce_item: the payee's active account in
-- pesos, for a transfer.
CREATE FUNCTION qb_comprobante_nuevo(p_fecha date, p_ejercicio numeric, p_nro_cance numeric, p_tipo_ben text,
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
      SELECT x.cod_bce_item INTO c.cod_bce_item FROM cuentas_embargos x
       WHERE x.cod_bce = p_cod_payee AND x.estado = 'A' AND coalesce(x.moneda, 1) = 1;
    WHEN 'R' THEN
      c.cod_ces := p_cod_payee;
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

-- An amount a routine was given: NULL or below its floor is error 20176.
CREATE FUNCTION qb_exigir_importe(p_importe numeric, p_que text, p_mayor_que_cero boolean) RETURNS void
  LANGUAGE plpgsql IMMUTABLE
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  IF p_importe IS NULL OR p_importe < 0 OR (p_mayor_que_cero AND p_importe = 0) THEN
    RAISE EXCEPTION 'Importe % no válido para %', coalesce(p_importe::text, 'nulo'), p_que
      USING ERRCODE = 'QA176', DETAIL = format('%s|%s', coalesce(p_importe::text, 'nulo'), p_que);
  END IF;
END
$$;

-- The internal-debt voucher (kind 'D') for a beneficiary of an internal
-- supplier: drawn on the internal-debt transit account ('IN', a movement in
-- a transitory account) when the imputations name one.
CREATE FUNCTION qb_comprobante_deuda_interna(p_fecha date, p_ejercicio numeric, p_cod_ben numeric,
                                             p_nro_cance numeric, p_importe numeric)
  RETURNS comprobantes
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  c comprobantes;
BEGIN
  PERFORM qb_exigir_importe(p_importe, 'la deuda interna', true);
  IF NOT EXISTS (SELECT 1 FROM beneficiarios b JOIN proveedores p ON p.cod_prov = b.cod_prov
                  WHERE b.cod_ben = p_cod_ben AND b.situacion = 'H' AND p.tipo_prov = 3) THEN
    RAISE EXCEPTION 'El beneficiario % no es un beneficiario habilitado de un proveedor interno', p_cod_ben
      USING ERRCODE = 'QA181', DETAIL = format('%s|como proveedor interno para la deuda interna', p_cod_ben);
  END IF;
  c := qb_comprobante_nuevo(p_fecha, p_ejercicio, p_nro_cance, 'D', p_cod_ben, p_importe);
  c.cuenta := qb_cuenta_imputacion('DEUDA_INTERNA', NULL, p_ejercicio, false);
  c.origen_tipo := 'IN';
  RETURN c;
END
$$;

-- Payees of one kind paid out of what is available, in the order given:
-- each up to what it is still owed, until nothing is left.
CREATE FUNCTION qb_pagar_en_orden(p_fecha date, p_ejercicio numeric, p_nro_cance numeric, p_tipo_ben text,
                                  p_codigos numeric[], p_saldos numeric[], p_disponible numeric)
  RETURNS void
  LANGUAGE sql
  SET search_path = owner_nalvo, pg_temp
AS $$
  INSERT INTO comprobantes
  SELECT c.*
    FROM (SELECT u.codigo, u.saldo, u.orden,
                 coalesce(sum(u.saldo) OVER (ORDER BY u.orden ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING), 0)
                   AS antes
            FROM unnest(p_codigos, p_saldos) WITH ORDINALITY AS u (codigo, saldo, orden)) x
   CROSS JOIN LATERAL qb_comprobante_nuevo(p_fecha, p_ejercicio, p_nro_cance, p_tipo_ben, x.codigo,
                                           least(x.saldo, p_disponible - x.antes)) c
   WHERE x.antes < p_disponible
   ORDER BY x.orden;
$$;

-- Garnishments: the supplier's garnishments in force are paid out of the
-- liquid total in order of priority (the earlier court order first, then
-- the lower code), each up to what it still owes, until the total runs
-- out. This is the first step of a confirmation: the vouchers an earlier
-- confirmation of the same cancellation made go first.
CREATE PROCEDURE CancelaEmbargos(p_fecha timestamp, p_ejercicio numeric, p_cod_prov numeric, p_nro_cance numeric,
                                 p_total numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_codigos numeric[];
  v_saldos numeric[];
BEGIN
  PERFORM qb_exigir_importe(p_total, 'el total líquido de las órdenes', false);
  PERFORM qb_cancelacion(p_ejercicio, p_nro_cance, NULL, p_cod_prov, true);
  DELETE FROM comprobantes WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance;
  SELECT array_agg(m.cod_emb ORDER BY m.fecha_emb NULLS LAST, m.cod_emb),
         array_agg(m.impo_embargado - m.impo_cancelado ORDER BY m.fecha_emb NULLS LAST, m.cod_emb)
    INTO v_codigos, v_saldos
    FROM embargos m
   WHERE m.cod_prov = p_cod_prov AND m.situacion = 'H' AND m.impo_embargado > m.impo_cancelado;
  PERFORM qb_pagar_en_orden(p_fecha::date, p_ejercicio, p_nro_cance, 'E', v_codigos, v_saldos, p_total);
END
$$;

CREATE PROCEDURE CancelaEmbargos(p_fecha text, p_ejercicio numeric, p_cod_prov numeric, p_nro_cance numeric,
                                 p_total numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  CALL CancelaEmbargos(qb_fecha_dmy(p_fecha)::timestamp, p_ejercicio, p_cod_prov, p_nro_cance, p_total);
END
$$;

-- Assignees: what the liquid total leaves after the garnishments and the
-- internal debt goes to the supplier's assignments in force (started on or
-- before the date) by priority (then the earlier start, then the lower
-- code), each up to what is still owed on it; the beneficiary is paid after
-- them.
CREATE PROCEDURE CesionesDeCredito(p_fecha timestamp, p_ejercicio numeric, p_cod_prov numeric, p_nro_cance numeric,
                                   p_total numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_disponible numeric;
  v_codigos numeric[];
  v_saldos numeric[];
BEGIN
  PERFORM qb_exigir_importe(p_total, 'el total líquido de las órdenes', false);
  PERFORM qb_cancelacion(p_ejercicio, p_nro_cance, NULL, p_cod_prov, true);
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

CREATE PROCEDURE CesionesDeCredito(p_fecha text, p_ejercicio numeric, p_cod_prov numeric, p_nro_cance numeric,
                                   p_total numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  CALL CesionesDeCredito(qb_fecha_dmy(p_fecha)::timestamp, p_ejercicio, p_cod_prov, p_nro_cance, p_total);
END
$$;

-- Internal debt: the amount the user chose to withhold becomes one voucher
-- of kind 'D' to a beneficiary of an internal supplier; a new choice
-- replaces the earlier one.
CREATE PROCEDURE DeudaInterna(p_fecha timestamp, p_ejercicio numeric, p_cod_ben numeric, p_nro_cance numeric,
                              p_importe numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  c comprobantes;
BEGIN
  PERFORM qb_cancelacion(p_ejercicio, p_nro_cance, NULL, NULL, true);
  c := qb_comprobante_deuda_interna(p_fecha::date, p_ejercicio, p_cod_ben, p_nro_cance, p_importe);
  DELETE FROM comprobantes WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance AND tipo_ben = 'D';
  INSERT INTO comprobantes SELECT c.*;
END
$$;

CREATE PROCEDURE DeudaInterna(p_fecha text, p_ejercicio numeric, p_cod_ben numeric, p_nro_cance numeric,
                              p_importe numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  CALL DeudaInterna(qb_fecha_dmy(p_fecha)::timestamp, p_ejercicio, p_cod_ben, p_nro_cance, p_importe);
END
$$;

-- The backup copy of the internal-debt voucher, written on the connection
-- whose work is committed at once, so that an interrupted entry can be
-- rebuilt: it replaces the user's earlier copy for that cancellation. The
-- cancellation being entered is not visible there, so only the beneficiary
-- and the amount are checked. A program user writes only his own copies.
CREATE PROCEDURE DeudaInterna_tmp(p_fecha timestamp, p_ejercicio numeric, p_cod_ben numeric, p_nro_cance numeric,
                                  p_importe numeric, p_usuario numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  c comprobantes;
  v_propio numeric;
BEGIN
  SELECT u.cod_usuario INTO v_propio FROM usuarios u WHERE u.usuario = session_user::text;
  IF p_usuario IS NULL OR (v_propio IS NOT NULL AND v_propio <> p_usuario) THEN
    RAISE EXCEPTION 'El resguardo de la deuda interna es del usuario %, no del %', v_propio, p_usuario
      USING ERRCODE = 'QA183', DETAIL = format('el usuario del resguardo|%s', coalesce(p_usuario::text, 'nulo'));
  END IF;
  c := qb_comprobante_deuda_interna(p_fecha::date, p_ejercicio, p_cod_ben, p_nro_cance, p_importe);
  DELETE FROM tmp_qmb_comprobantes
   WHERE usuario = p_usuario AND ejercicio = p_ejercicio AND nro_cance = p_nro_cance AND tipo_ben = 'D';
  INSERT INTO tmp_qmb_comprobantes SELECT c.*, p_usuario;
END
$$;

CREATE PROCEDURE DeudaInterna_tmp(p_fecha text, p_ejercicio numeric, p_cod_ben numeric, p_nro_cance numeric,
                                  p_importe numeric, p_usuario numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  CALL DeudaInterna_tmp(qb_fecha_dmy(p_fecha)::timestamp, p_ejercicio, p_cod_ben, p_nro_cance, p_importe, p_usuario);
END
$$;

-- The remainder goes to the beneficiary the user chose among the
-- supplier's enabled ones. Flag 'S' is the special case of orders without
-- a liquid amount: a voucher of 0 (completed later on a transitory
-- account); 'N' wants a remainder above 0. A new payment replaces the
-- earlier one.
CREATE PROCEDURE PagoABeneficiario(p_fecha timestamp, p_ejercicio numeric, p_cod_ben numeric, p_nro_cance numeric,
                                   p_resto numeric, p_caso_especial text DEFAULT 'N')
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  e egresos;
  v_especial text := upper(btrim(coalesce(p_caso_especial, 'N')));
BEGIN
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
  DELETE FROM comprobantes WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance AND tipo_ben = 'C';
  INSERT INTO comprobantes
  SELECT * FROM qb_comprobante_nuevo(p_fecha::date, p_ejercicio, p_nro_cance, 'C', p_cod_ben, p_resto);
END
$$;

CREATE PROCEDURE PagoABeneficiario(p_fecha text, p_ejercicio numeric, p_cod_ben numeric, p_nro_cance numeric,
                                   p_resto numeric, p_caso_especial text DEFAULT 'N')
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  CALL PagoABeneficiario(qb_fecha_dmy(p_fecha)::timestamp, p_ejercicio, p_cod_ben, p_nro_cance, p_resto,
                         p_caso_especial);
END
$$;

-- The cheques prepared for an internal supplier become the vouchers of the
-- cancellation being entered, one each in the order of their items, drawn
-- on the given bank account with the numbers that follow its last cheque
-- number (automatic or manual cheques as the account issues them); the
-- prepared rows are used up. p_resultado is 0 on success; every refusal is
-- an application error, so a second import finds nothing to import.
CREATE PROCEDURE QMB_IMPORTAR_CHEQUES_CCOOP(p_ejercicio numeric, p_nro_cance numeric, p_cod_prov numeric,
                                           p_cuenta text, INOUT p_resultado numeric DEFAULT NULL)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_cuenta varchar := btrim(p_cuenta);
  l vis_lup_cuentas;
  v_banco varchar;
  v_tipo text;
  v_titular numeric;
  v_malo record;
BEGIN
  PERFORM qb_cancelacion(p_ejercicio, p_nro_cance, NULL, p_cod_prov, true);
  SELECT v.* INTO l FROM vis_lup_cuentas v WHERE v.ejercicio = p_ejercicio AND v.cuenta_hijo = v_cuenta;
  SELECT c.cta_banco INTO v_banco FROM lup_cuentas c WHERE c.ejercicio = p_ejercicio AND c.cuenta = v_cuenta;
  IF v_banco IS DISTINCT FROM 'S' OR l.cuenta IS NULL THEN
    RAISE EXCEPTION 'La cuenta % no es bancaria en el ejercicio %', v_cuenta, p_ejercicio
      USING ERRCODE = 'QA188',
            DETAIL = format('la cuenta %s no es bancaria o de movimientos transitorios en el ejercicio %s',
                            v_cuenta, p_ejercicio);
  END IF;
  IF coalesce(l.nro_comprob, 0) <= 0 THEN
    RAISE EXCEPTION 'La cuenta % no tiene número de comprobante', v_cuenta
      USING ERRCODE = 'QA188', DETAIL = format('la cuenta %s no tiene número de comprobante', v_cuenta);
  END IF;
  IF NOT EXISTS (SELECT 1 FROM qmb_tmp_cheques_imp WHERE cod_prov = p_cod_prov) THEN
    RAISE EXCEPTION 'El proveedor % no tiene cheques preparados', p_cod_prov
      USING ERRCODE = 'QA188', DETAIL = format('el proveedor %s no tiene cheques preparados', p_cod_prov);
  END IF;

  -- Each cheque pays an enabled beneficiary of the supplier (its holder
  -- when the row names none) an amount above 0.
  SELECT b.cod_ben INTO v_titular FROM beneficiarios b
   WHERE b.cod_prov = p_cod_prov AND b.situacion = 'H'
   ORDER BY b.prioridad NULLS LAST, b.cod_ben LIMIT 1;
  SELECT t.item, t.importe, coalesce(t.tipo_ben, 'C') AS tipo_ben, coalesce(t.cod_ben, v_titular) AS cod_ben
    INTO v_malo
    FROM qmb_tmp_cheques_imp t
   WHERE t.cod_prov = p_cod_prov
     AND (coalesce(t.importe, 0) <= 0 OR coalesce(t.tipo_ben, 'C') NOT IN ('C', 'D')
          OR NOT EXISTS (SELECT 1 FROM beneficiarios b
                          WHERE b.cod_ben = coalesce(t.cod_ben, v_titular) AND b.cod_prov = p_cod_prov
                            AND b.situacion = 'H'))
   ORDER BY t.item
   LIMIT 1;
  IF FOUND THEN
    RAISE EXCEPTION 'El cheque preparado % del proveedor % no se puede importar', v_malo.item, p_cod_prov
      USING ERRCODE = 'QA188',
            DETAIL = format('el cheque %s (beneficiario %s, %s, importe %s) no es un pago a un beneficiario habilitado '
                            'del proveedor %s', v_malo.item, coalesce(v_malo.cod_ben::text, 'ninguno'), v_malo.tipo_ben,
                            coalesce(v_malo.importe::text, 'nulo'), p_cod_prov);
  END IF;

  v_tipo := CASE WHEN l.automatico = 'S' THEN 'CA' ELSE 'CM' END
            || CASE l.moneda WHEN 9 THEN 'P' WHEN 10 THEN 'L' WHEN 11 THEN 'B' ELSE '' END;
  INSERT INTO comprobantes (ejercicio, nro_cance, tipo_ben, cod_ben, fecha_de_registro, fecha, cuenta, banco, sucursal,
                            cuenta_ban, docu_tipo, origen_tipo, origen_nro, importe, estado)
  SELECT p_ejercicio, p_nro_cance, coalesce(t.tipo_ben, 'C'), coalesce(t.cod_ben, v_titular),
         clock_timestamp()::date, coalesce(t.fecha::date, clock_timestamp()::date), v_cuenta, l.cod_banco,
         l.num_sucursal, l.nro_cuenta, 'REPA', v_tipo, l.nro_comprob + row_number() OVER (ORDER BY t.item),
         t.importe, 1
    FROM qmb_tmp_cheques_imp t
   WHERE t.cod_prov = p_cod_prov
   ORDER BY t.item;
  DELETE FROM qmb_tmp_cheques_imp WHERE cod_prov = p_cod_prov;
  p_resultado := 0;
END
$$;

REVOKE EXECUTE ON FUNCTION qb_comprobante_nuevo(date, numeric, numeric, text, numeric, numeric)
  FROM PUBLIC, quimbalda_usuarios;
REVOKE EXECUTE ON FUNCTION qb_pagar_en_orden(date, numeric, numeric, text, numeric[], numeric[], numeric)
  FROM PUBLIC, quimbalda_usuarios;
REVOKE EXECUTE ON FUNCTION qb_exigir_importe(numeric, text, boolean) FROM PUBLIC, quimbalda_usuarios;
REVOKE EXECUTE ON FUNCTION qb_comprobante_deuda_interna(date, numeric, numeric, numeric, numeric)
  FROM PUBLIC, quimbalda_usuarios;
