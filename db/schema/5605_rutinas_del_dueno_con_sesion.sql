-- Every routine that runs with the owner's rights and that program users
-- may call checks the session first: an enabled user's (the audit
-- dictionary, the run filter of a layout, whether a password is set), and
-- for the routines that write the treasury's books and vouchers, a user
-- whose task rights let him write (quimbalda_escritores, schema 5603): a
-- user who may only consult cannot go around the table rights through
-- them. Each routine is restated whole with the check as its first step;
-- the rest of its body is as it was. A test lists these routines from the
-- catalogue and fails on one without the check.

-- The session of an enabled user who writes (the owner's and the
-- administrators' sessions pass).
CREATE FUNCTION qb_exigir_sesion_escritora() RETURNS void
  LANGUAGE plpgsql STABLE
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  PERFORM qb_exigir_sesion_habilitada();
  IF NOT (pg_has_role(session_user, 'quimbalda_escritores', 'MEMBER')
          OR pg_has_role(session_user, 'owner_nalvo', 'USAGE')
          OR pg_has_role(session_user, 'quimbalda_administradores', 'USAGE')) THEN
    RAISE EXCEPTION 'El usuario % solo tiene permiso de consulta', session_user
      USING ERRCODE = 'insufficient_privilege';
  END IF;
END
$$;

-- agr_o_anul_registracion_pagado(numeric,numeric,text,text,text)
CREATE OR REPLACE PROCEDURE owner_nalvo.agr_o_anul_registracion_pagado(IN p_ejercicio numeric, IN p_nro_cance numeric, IN p_accion text, IN p_tipo text, IN p_fecha text)
 LANGUAGE plpgsql
 SECURITY DEFINER
 SET search_path TO 'owner_nalvo', 'pg_temp'
AS $procedure$
BEGIN
  PERFORM owner_nalvo.qb_exigir_sesion_escritora();
  CALL Agr_o_Anul_Registracion_Pagado(p_ejercicio, p_nro_cance, p_accion, p_tipo, qb_fecha_dmy(p_fecha)::timestamp);
END
$procedure$;

-- agr_o_anul_registracion_pagado(numeric,numeric,text,text,timestamp without time zone)
CREATE OR REPLACE PROCEDURE owner_nalvo.agr_o_anul_registracion_pagado(IN p_ejercicio numeric, IN p_nro_cance numeric, IN p_accion text, IN p_tipo text, IN p_fecha timestamp without time zone DEFAULT NULL::timestamp without time zone)
 LANGUAGE plpgsql
 SECURITY DEFINER
 SET search_path TO 'owner_nalvo', 'pg_temp'
AS $procedure$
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
$procedure$;

-- agregar_cancelacion(numeric,numeric,numeric,text)
CREATE OR REPLACE PROCEDURE owner_nalvo.agregar_cancelacion(IN p_ejercicio numeric, IN p_nro_cance numeric, IN p_recibo numeric, IN p_tipo text)
 LANGUAGE plpgsql
 SECURITY DEFINER
 SET search_path TO 'owner_nalvo', 'pg_temp'
AS $procedure$
DECLARE
  e egresos;
  v_exceso record;
BEGIN
  PERFORM owner_nalvo.qb_exigir_sesion_escritora();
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
$procedure$;

-- agregar_retencion_cancelacion(numeric,numeric,text)
CREATE OR REPLACE PROCEDURE owner_nalvo.agregar_retencion_cancelacion(IN p_ejercicio numeric, IN p_nro_cance numeric, IN p_tipo text DEFAULT NULL::text)
 LANGUAGE plpgsql
 SECURITY DEFINER
 SET search_path TO 'owner_nalvo', 'pg_temp'
AS $procedure$
DECLARE
  e egresos;
  v_recibo text;
  v_cuentas text[];
  v_importes numeric[];
BEGIN
  PERFORM owner_nalvo.qb_exigir_sesion_escritora();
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
$procedure$;

-- anula_cancelacion_op(text,numeric,numeric,numeric,text)
CREATE OR REPLACE PROCEDURE owner_nalvo.anula_cancelacion_op(IN p_fecha text, IN p_ejercicio numeric, IN p_cod_prov numeric, IN p_nro_cance numeric, IN p_tipo text)
 LANGUAGE plpgsql
 SECURITY DEFINER
 SET search_path TO 'owner_nalvo', 'pg_temp'
AS $procedure$
BEGIN
  PERFORM owner_nalvo.qb_exigir_sesion_escritora();
  CALL Anula_Cancelacion_OP(qb_fecha_dmy(p_fecha)::timestamp, p_ejercicio, p_cod_prov, p_nro_cance, p_tipo);
END
$procedure$;

-- anula_cancelacion_op(timestamp without time zone,numeric,numeric,numeric,text)
CREATE OR REPLACE PROCEDURE owner_nalvo.anula_cancelacion_op(IN p_fecha timestamp without time zone, IN p_ejercicio numeric, IN p_cod_prov numeric, IN p_nro_cance numeric, IN p_tipo text)
 LANGUAGE plpgsql
 SECURITY DEFINER
 SET search_path TO 'owner_nalvo', 'pg_temp'
AS $procedure$
DECLARE
  e egresos;
  v_fecha date := p_fecha::date;
  v_recibo text;
  v_cuentas text[];
  v_importes numeric[];
BEGIN
  PERFORM owner_nalvo.qb_exigir_sesion_escritora();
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
$procedure$;

-- anular_comprobante(numeric,numeric,numeric,text,text)
CREATE OR REPLACE PROCEDURE owner_nalvo.anular_comprobante(IN p_ejercicio numeric, IN p_nro_cance numeric, IN p_nro_orden numeric, IN p_fecha_anul text, IN p_fecha text)
 LANGUAGE plpgsql
 SECURITY DEFINER
 SET search_path TO 'owner_nalvo', 'pg_temp'
AS $procedure$
DECLARE
  c comprobantes;
  v_anulacion date := qb_fecha_dmy(p_fecha_anul);
BEGIN
  PERFORM owner_nalvo.qb_exigir_sesion_escritora();
  PERFORM qb_fecha_dmy(p_fecha);
  PERFORM qb_cancelacion(p_ejercicio, p_nro_cance);
  SELECT * INTO c FROM comprobantes
   WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance AND nro_orden = p_nro_orden
     FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'El comprobante % no es de la cancelación % del ejercicio %', p_nro_orden, p_nro_cance, p_ejercicio
      USING ERRCODE = 'QA170',
            DETAIL = format('El comprobante Nro. %s|la cancelación %s del ejercicio %s', p_nro_orden, p_nro_cance,
                            p_ejercicio);
  END IF;
  IF c.estado IN (3, 4) THEN
    RAISE EXCEPTION 'El comprobante % ya está anulado', p_nro_orden
      USING ERRCODE = 'QA171', DETAIL = format('el comprobante %s', p_nro_orden);
  END IF;
  IF c.estado = 2 THEN
    RAISE EXCEPTION 'El comprobante % ya no puede anularse', p_nro_orden
      USING ERRCODE = 'QA184', DETAIL = format('El comprobante %s ya no puede anularse.', p_nro_orden);
  END IF;
  IF c.conciliado IN ('A', 'M') AND c.fecha_concilia IS NOT NULL THEN
    RAISE EXCEPTION 'El comprobante % está conciliado', p_nro_orden
      USING ERRCODE = 'QA184', DETAIL = format('El comprobante %s está CONCILIADO.', p_nro_orden);
  END IF;
  IF v_anulacion < c.fecha_de_registro::date THEN
    RAISE EXCEPTION 'La fecha de anulación % es anterior al registro del comprobante % (%)', v_anulacion,
      p_nro_orden, c.fecha_de_registro::date
      USING ERRCODE = 'QA182', DETAIL = 'una fecha de anulación no menor que la de registro del comprobante';
  END IF;
  UPDATE comprobantes SET estado = 3
   WHERE ejercicio = p_ejercicio AND nro_orden = p_nro_orden;
END
$procedure$;

-- cancelaembargos(text,numeric,numeric,numeric,numeric)
CREATE OR REPLACE PROCEDURE owner_nalvo.cancelaembargos(IN p_fecha text, IN p_ejercicio numeric, IN p_cod_prov numeric, IN p_nro_cance numeric, IN p_total numeric)
 LANGUAGE plpgsql
 SECURITY DEFINER
 SET search_path TO 'owner_nalvo', 'pg_temp'
AS $procedure$
BEGIN
  PERFORM owner_nalvo.qb_exigir_sesion_escritora();
  CALL CancelaEmbargos(qb_fecha_dmy(p_fecha)::timestamp, p_ejercicio, p_cod_prov, p_nro_cance, p_total);
END
$procedure$;

-- cancelaembargos(timestamp without time zone,numeric,numeric,numeric,numeric)
CREATE OR REPLACE PROCEDURE owner_nalvo.cancelaembargos(IN p_fecha timestamp without time zone, IN p_ejercicio numeric, IN p_cod_prov numeric, IN p_nro_cance numeric, IN p_total numeric)
 LANGUAGE plpgsql
 SECURITY DEFINER
 SET search_path TO 'owner_nalvo', 'pg_temp'
AS $procedure$
DECLARE
  v_codigos numeric[];
  v_saldos numeric[];
BEGIN
  PERFORM owner_nalvo.qb_exigir_sesion_escritora();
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
$procedure$;

-- cesionesdecredito(text,numeric,numeric,numeric,numeric)
CREATE OR REPLACE PROCEDURE owner_nalvo.cesionesdecredito(IN p_fecha text, IN p_ejercicio numeric, IN p_cod_prov numeric, IN p_nro_cance numeric, IN p_total numeric)
 LANGUAGE plpgsql
 SECURITY DEFINER
 SET search_path TO 'owner_nalvo', 'pg_temp'
AS $procedure$
BEGIN
  PERFORM owner_nalvo.qb_exigir_sesion_escritora();
  CALL CesionesDeCredito(qb_fecha_dmy(p_fecha)::timestamp, p_ejercicio, p_cod_prov, p_nro_cance, p_total);
END
$procedure$;

-- cesionesdecredito(timestamp without time zone,numeric,numeric,numeric,numeric)
CREATE OR REPLACE PROCEDURE owner_nalvo.cesionesdecredito(IN p_fecha timestamp without time zone, IN p_ejercicio numeric, IN p_cod_prov numeric, IN p_nro_cance numeric, IN p_total numeric)
 LANGUAGE plpgsql
 SECURITY DEFINER
 SET search_path TO 'owner_nalvo', 'pg_temp'
AS $procedure$
DECLARE
  v_disponible numeric;
  v_codigos numeric[];
  v_saldos numeric[];
BEGIN
  PERFORM owner_nalvo.qb_exigir_sesion_escritora();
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
$procedure$;

-- deudainterna(text,numeric,numeric,numeric,numeric)
CREATE OR REPLACE PROCEDURE owner_nalvo.deudainterna(IN p_fecha text, IN p_ejercicio numeric, IN p_cod_ben numeric, IN p_nro_cance numeric, IN p_importe numeric)
 LANGUAGE plpgsql
 SECURITY DEFINER
 SET search_path TO 'owner_nalvo', 'pg_temp'
AS $procedure$
BEGIN
  PERFORM owner_nalvo.qb_exigir_sesion_escritora();
  CALL DeudaInterna(qb_fecha_dmy(p_fecha)::timestamp, p_ejercicio, p_cod_ben, p_nro_cance, p_importe);
END
$procedure$;

-- deudainterna(timestamp without time zone,numeric,numeric,numeric,numeric)
CREATE OR REPLACE PROCEDURE owner_nalvo.deudainterna(IN p_fecha timestamp without time zone, IN p_ejercicio numeric, IN p_cod_ben numeric, IN p_nro_cance numeric, IN p_importe numeric)
 LANGUAGE plpgsql
 SECURITY DEFINER
 SET search_path TO 'owner_nalvo', 'pg_temp'
AS $procedure$
DECLARE
  c comprobantes;
BEGIN
  PERFORM owner_nalvo.qb_exigir_sesion_escritora();
  PERFORM qb_cancelacion(p_ejercicio, p_nro_cance, NULL, NULL, true);
  c := qb_comprobante_deuda_interna(p_fecha::date, p_ejercicio, p_cod_ben, p_nro_cance, p_importe);
  DELETE FROM comprobantes WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance AND tipo_ben = 'D';
  INSERT INTO comprobantes SELECT c.*;
END
$procedure$;

-- deudainterna_tmp(text,numeric,numeric,numeric,numeric,numeric)
CREATE OR REPLACE PROCEDURE owner_nalvo.deudainterna_tmp(IN p_fecha text, IN p_ejercicio numeric, IN p_cod_ben numeric, IN p_nro_cance numeric, IN p_importe numeric, IN p_usuario numeric)
 LANGUAGE plpgsql
 SECURITY DEFINER
 SET search_path TO 'owner_nalvo', 'pg_temp'
AS $procedure$
BEGIN
  PERFORM owner_nalvo.qb_exigir_sesion_escritora();
  CALL DeudaInterna_tmp(qb_fecha_dmy(p_fecha)::timestamp, p_ejercicio, p_cod_ben, p_nro_cance, p_importe, p_usuario);
END
$procedure$;

-- deudainterna_tmp(timestamp without time zone,numeric,numeric,numeric,numeric,numeric)
CREATE OR REPLACE PROCEDURE owner_nalvo.deudainterna_tmp(IN p_fecha timestamp without time zone, IN p_ejercicio numeric, IN p_cod_ben numeric, IN p_nro_cance numeric, IN p_importe numeric, IN p_usuario numeric)
 LANGUAGE plpgsql
 SECURITY DEFINER
 SET search_path TO 'owner_nalvo', 'pg_temp'
AS $procedure$
DECLARE
  c comprobantes;
  v_propio numeric;
BEGIN
  PERFORM owner_nalvo.qb_exigir_sesion_escritora();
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
$procedure$;

-- dov_actdiccionario_tabla(text,text,text)
CREATE OR REPLACE PROCEDURE owner_nalvo.dov_actdiccionario_tabla(IN p_tabla text, IN p_agregar text, IN p_borrar text)
 LANGUAGE plpgsql
 SECURITY DEFINER
 SET search_path TO 'owner_nalvo', 'pg_temp'
AS $procedure$
DECLARE
  v_tabla text := upper(btrim(coalesce(p_tabla, '')));
  v_oid   oid;
BEGIN
  PERFORM owner_nalvo.qb_exigir_sesion_habilitada();
  IF v_tabla = '' THEN
    RETURN;
  END IF;
  SELECT c.oid INTO v_oid
    FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
   WHERE n.nspname = 'owner_nalvo' AND c.relname = lower(v_tabla) AND c.relkind IN ('r', 'v', 'p');
  IF v_oid IS NULL THEN
    RETURN;
  END IF;
  INSERT INTO owner_nalvo.diccionario (tabla, nom_campofisico, auditoria)
  SELECT v_tabla, upper(a.attname), 'N'
    FROM pg_attribute a
   WHERE a.attrelid = v_oid AND a.attnum > 0 AND NOT a.attisdropped
  ON CONFLICT DO NOTHING;
  DELETE FROM owner_nalvo.diccionario d
   WHERE d.tabla = v_tabla
     AND NOT EXISTS (SELECT 1 FROM pg_attribute a
                      WHERE a.attrelid = v_oid AND a.attnum > 0 AND NOT a.attisdropped
                        AND upper(a.attname) = d.nom_campofisico);
END
$procedure$;

-- fijarcondicionimpexp(text,text,text,text)
CREATE OR REPLACE PROCEDURE owner_nalvo.fijarcondicionimpexp(IN p_sistema text, IN p_codigo text, IN p_condicion text, IN p_nombre_archivo text)
 LANGUAGE plpgsql
 SECURITY DEFINER
 SET search_path TO 'owner_nalvo', 'pg_temp'
AS $procedure$
BEGIN
  PERFORM owner_nalvo.qb_exigir_sesion_habilitada();
  IF NOT owner_nalvo.condicion_impexp_valida(p_condicion) THEN
    RAISE EXCEPTION 'Condición de exportación no admitida: %', p_condicion USING ERRCODE = 'QA151';
  END IF;
  IF coalesce(p_nombre_archivo, '') <> ''
     AND (p_nombre_archivo !~ '^[A-Za-z0-9_][A-Za-z0-9_. -]*$' OR strpos(p_nombre_archivo, '..') > 0) THEN
    RAISE EXCEPTION 'Nombre de archivo no admitido: %', p_nombre_archivo USING ERRCODE = 'QA151';
  END IF;
  UPDATE owner_nalvo.dov_impexp_cab
     SET condicion = nullif(p_condicion, ''),
         nombre_archivo = coalesce(nullif(p_nombre_archivo, ''), nombre_archivo)
   WHERE sistema = p_sistema AND codigo = upper(p_codigo);
  IF NOT FOUND THEN
    RAISE EXCEPTION 'No existe el formato de intercambio %', p_codigo USING ERRCODE = 'QA150';
  END IF;
END
$procedure$;

-- hayclaveconfig(text,text)
CREATE OR REPLACE FUNCTION owner_nalvo.hayclaveconfig(p_sistema text, p_parametro text)
 RETURNS integer
 LANGUAGE sql
 STABLE SECURITY DEFINER
 SET search_path TO 'pg_catalog', 'pg_temp'
AS $function$
  SELECT owner_nalvo.qb_exigir_sesion_habilitada();
  SELECT CASE WHEN EXISTS (SELECT 1 FROM owner_nalvo.config_claves
                            WHERE upper(sistema) = upper(p_sistema)
                              AND upper(nombre_parametro) = upper(p_parametro))
              THEN 1 ELSE 0 END
$function$;

-- hayclavetarea(text,text)
CREATE OR REPLACE FUNCTION owner_nalvo.hayclavetarea(p_sistema text, p_tarea text)
 RETURNS integer
 LANGUAGE sql
 STABLE SECURITY DEFINER
 SET search_path TO 'pg_catalog', 'pg_temp'
AS $function$
  SELECT owner_nalvo.qb_exigir_sesion_habilitada();
  SELECT CASE WHEN EXISTS (SELECT 1 FROM owner_nalvo.tareas_claves
                            WHERE sistema = p_sistema AND tarea = p_tarea)
              THEN 1 ELSE 0 END
$function$;

-- pagoabeneficiario(text,numeric,numeric,numeric,numeric,text)
CREATE OR REPLACE PROCEDURE owner_nalvo.pagoabeneficiario(IN p_fecha text, IN p_ejercicio numeric, IN p_cod_ben numeric, IN p_nro_cance numeric, IN p_resto numeric, IN p_caso_especial text DEFAULT 'N'::text)
 LANGUAGE plpgsql
 SECURITY DEFINER
 SET search_path TO 'owner_nalvo', 'pg_temp'
AS $procedure$
BEGIN
  PERFORM owner_nalvo.qb_exigir_sesion_escritora();
  CALL PagoABeneficiario(qb_fecha_dmy(p_fecha)::timestamp, p_ejercicio, p_cod_ben, p_nro_cance, p_resto,
                         p_caso_especial);
END
$procedure$;

-- pagoabeneficiario(timestamp without time zone,numeric,numeric,numeric,numeric,text)
CREATE OR REPLACE PROCEDURE owner_nalvo.pagoabeneficiario(IN p_fecha timestamp without time zone, IN p_ejercicio numeric, IN p_cod_ben numeric, IN p_nro_cance numeric, IN p_resto numeric, IN p_caso_especial text DEFAULT 'N'::text)
 LANGUAGE plpgsql
 SECURITY DEFINER
 SET search_path TO 'owner_nalvo', 'pg_temp'
AS $procedure$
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
  DELETE FROM comprobantes WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance AND tipo_ben = 'C';
  INSERT INTO comprobantes
  SELECT * FROM qb_comprobante_nuevo(p_fecha::date, p_ejercicio, p_nro_cance, 'C', p_cod_ben, p_resto);
END
$procedure$;

-- qmb_importar_cheques_ccoop(numeric,numeric,numeric,text,numeric)
CREATE OR REPLACE PROCEDURE owner_nalvo.qmb_importar_cheques_ccoop(IN p_ejercicio numeric, IN p_nro_cance numeric, IN p_cod_prov numeric, IN p_cuenta text, INOUT p_resultado numeric DEFAULT NULL::numeric)
 LANGUAGE plpgsql
 SECURITY DEFINER
 SET search_path TO 'owner_nalvo', 'pg_temp'
AS $procedure$
DECLARE
  v_cuenta varchar := btrim(p_cuenta);
  l vis_lup_cuentas;
  v_banco varchar;
  v_tipo text;
  v_titular numeric;
  v_malo record;
BEGIN
  PERFORM owner_nalvo.qb_exigir_sesion_escritora();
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
$procedure$;

-- qmb_ip_on_line_registracion(numeric,text,numeric,text,text)
CREATE OR REPLACE PROCEDURE owner_nalvo.qmb_ip_on_line_registracion(IN p_ejercicio numeric, IN p_docu_tipo text, IN p_docu_nro numeric, IN p_operacion text, IN p_fecha text)
 LANGUAGE plpgsql
 SECURITY DEFINER
 SET search_path TO 'owner_nalvo', 'pg_temp'
AS $procedure$
BEGIN
  PERFORM owner_nalvo.qb_exigir_sesion_escritora();
  CALL QMB_IP_ON_LINE_REGISTRACION(p_ejercicio, p_docu_tipo, p_docu_nro, p_operacion, qb_fecha_dmy(p_fecha)::timestamp);
END
$procedure$;

-- qmb_ip_on_line_registracion(numeric,text,numeric,text,timestamp without time zone)
CREATE OR REPLACE PROCEDURE owner_nalvo.qmb_ip_on_line_registracion(IN p_ejercicio numeric, IN p_docu_tipo text, IN p_docu_nro numeric, IN p_operacion text, IN p_fecha timestamp without time zone)
 LANGUAGE plpgsql
 SECURITY DEFINER
 SET search_path TO 'owner_nalvo', 'pg_temp'
AS $procedure$
DECLARE
  v_tipo text := upper(rtrim(p_docu_tipo));
  v_op text := upper(btrim(coalesce(p_operacion, '')));
  d ingresos;
  v_actual boolean;
  v_cuentas text[];
  v_importes numeric[];
  v_asiento numeric;
BEGIN
  PERFORM owner_nalvo.qb_exigir_sesion_escritora();
  IF v_op NOT IN ('A', 'M', 'B') THEN
    RAISE EXCEPTION 'Operación de registración no válida: %', p_operacion
      USING ERRCODE = 'QA183', DETAIL = format('la operación de registración del ingreso|%s', p_operacion);
  END IF;
  SELECT * INTO d FROM ingresos WHERE ejercicio = p_ejercicio AND docu_tipo = v_tipo AND docu_nro = p_docu_nro;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'El ingreso % % del ejercicio % no existe', v_tipo, p_docu_nro, p_ejercicio
      USING ERRCODE = 'QA170', DETAIL = format('El ingreso %s %s|el ejercicio %s', v_tipo, p_docu_nro, p_ejercicio);
  END IF;
  IF v_op IN ('A', 'M') AND d.estado = 'A' THEN
    RAISE EXCEPTION 'El ingreso % % del ejercicio % está anulado', v_tipo, p_docu_nro, p_ejercicio
      USING ERRCODE = 'QA171', DETAIL = format('el ingreso %s %s del ejercicio %s', v_tipo, p_docu_nro, p_ejercicio);
  END IF;
  v_actual := EXISTS (SELECT 1 FROM asientos_reng WHERE ejercicio = p_ejercicio AND tipo_ref = v_tipo
                                                    AND nro_ref = p_docu_nro::text);
  IF v_op = 'A' AND v_actual THEN
    RAISE EXCEPTION 'El ingreso % % del ejercicio % ya está registrado', v_tipo, p_docu_nro, p_ejercicio
      USING ERRCODE = 'QA180', DETAIL = format('el ingreso %s %s del ejercicio %s', v_tipo, p_docu_nro, p_ejercicio);
  END IF;

  SELECT array_agg(l.cuenta), array_agg(l.importe) INTO v_cuentas, v_importes
    FROM (-- What the entries of the document hold now, taken back.
          SELECT r.cuenta::text AS cuenta, r.importe_haber - r.importe_debe AS importe
            FROM asientos_reng r
           WHERE r.ejercicio = p_ejercicio AND r.tipo_ref = v_tipo AND r.nro_ref = p_docu_nro::text
          UNION ALL
          -- What the document says, unless it is being annulled.
          SELECT qb_cuenta_imputacion('CAJA', NULL, p_ejercicio), sum(x.importe)
            FROM recursos_percibidos x
           WHERE v_op <> 'B' AND x.ejercicio = p_ejercicio AND x.docu_tipo = v_tipo AND x.docu_nro = p_docu_nro
          HAVING count(*) > 0
          UNION ALL
          SELECT CASE WHEN g.tipo IS NULL THEN qb_cuenta_imputacion('RECURSO_AXT', g.codigo_axt, p_ejercicio)
                      ELSE qb_cuenta_imputacion('RECURSO', concat_ws('.', g.tipo, g.clase, g.concepto, g.subconcepto),
                                                p_ejercicio) END,
                 -g.importe
            FROM (SELECT x.tipo, x.clase, x.concepto, x.subconcepto, x.codigo_axt, sum(x.importe) AS importe
                    FROM recursos_percibidos x
                   WHERE v_op <> 'B' AND x.ejercicio = p_ejercicio AND x.docu_tipo = v_tipo
                     AND x.docu_nro = p_docu_nro
                   GROUP BY x.tipo, x.clase, x.concepto, x.subconcepto, x.codigo_axt) g) l;

  v_asiento := qb_asentar(p_ejercicio, p_fecha::date,
                          format('Para registrar %s %s %s/%s',
                                 CASE v_op WHEN 'A' THEN 'el' WHEN 'M' THEN 'la modificación del'
                                           ELSE 'la anulación del' END,
                                 v_tipo, p_docu_nro, p_ejercicio),
                          v_tipo, p_docu_nro::text, v_cuentas, v_importes);
  -- The document keeps the number of the entry that registered it.
  IF d.asiento IS NULL AND v_op <> 'B' AND v_asiento IS NOT NULL THEN
    UPDATE ingresos SET asiento = v_asiento WHERE ejercicio = p_ejercicio AND nro_orden = d.nro_orden;
  END IF;
END
$procedure$;

-- qmb_rp_asiento_comprob_modi(numeric,numeric,numeric,numeric)
CREATE OR REPLACE PROCEDURE owner_nalvo.qmb_rp_asiento_comprob_modi(IN p_ejercicio numeric, IN p_nro_cance numeric, IN p_orden_ant numeric, IN p_orden_nueva numeric)
 LANGUAGE plpgsql
 SECURITY DEFINER
 SET search_path TO 'owner_nalvo', 'pg_temp'
AS $procedure$
DECLARE
  v_ant comprobantes;
  v_nuevo comprobantes;
  v_asiento numeric;
BEGIN
  PERFORM owner_nalvo.qb_exigir_sesion_escritora();
  PERFORM qb_cancelacion(p_ejercicio, p_nro_cance);
  SELECT * INTO v_ant FROM comprobantes
   WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance AND nro_orden = p_orden_ant;
  SELECT * INTO v_nuevo FROM comprobantes
   WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance AND nro_orden = p_orden_nueva;
  IF v_ant.nro_orden IS NULL OR v_ant.estado <> 3 THEN
    RAISE EXCEPTION 'El comprobante % de la cancelación % no está anulado', p_orden_ant, p_nro_cance
      USING ERRCODE = 'QA182', DETAIL = format('la anulación del comprobante %s', p_orden_ant);
  END IF;
  IF v_nuevo.nro_orden IS NULL OR v_nuevo.estado NOT IN (1, 2) THEN
    RAISE EXCEPTION 'El comprobante % no es de la cancelación %', p_orden_nueva, p_nro_cance
      USING ERRCODE = 'QA170',
            DETAIL = format('El comprobante Nro. %s|la cancelación %s del ejercicio %s', p_orden_nueva, p_nro_cance,
                            p_ejercicio);
  END IF;
  IF v_nuevo.importe <> v_ant.importe THEN
    RAISE EXCEPTION 'El reemplazo del comprobante % no es por el mismo importe', p_orden_ant
      USING ERRCODE = 'QA176', DETAIL = format('el importe del comprobante %s', p_orden_nueva);
  END IF;
  IF v_ant.asiento IS NULL THEN
    RETURN;
  END IF;
  v_asiento := qb_asentar(p_ejercicio, coalesce(v_nuevo.fecha_de_registro::date, clock_timestamp()::date),
                          format('Para registrar el reemplazo del comprobante %s de la cancelación %s/%s',
                                 p_orden_ant, p_nro_cance, p_ejercicio),
                          'REPA', qb_recibo(p_ejercicio, p_nro_cance),
                          ARRAY[v_ant.cuenta, v_nuevo.cuenta], ARRAY[v_ant.importe, -v_nuevo.importe]);
  UPDATE comprobantes SET asiento = coalesce(v_asiento, v_ant.asiento)
   WHERE ejercicio = p_ejercicio AND nro_orden = p_orden_nueva;
END
$procedure$;

-- qmb_rp_asiento_comprobantes(numeric,numeric,numeric,text,numeric)
CREATE OR REPLACE PROCEDURE owner_nalvo.qmb_rp_asiento_comprobantes(IN p_ejercicio numeric, IN p_nro_cance numeric, IN p_usuario numeric, IN p_sufijo text, IN p_provisorio numeric)
 LANGUAGE plpgsql
 SECURITY DEFINER
 SET search_path TO 'owner_nalvo', 'pg_temp'
AS $procedure$
DECLARE
  e egresos;
  v_tipo text;
  v_cuentas text[];
  v_importes numeric[];
  v_fecha date;
  v_asiento numeric;
BEGIN
  PERFORM owner_nalvo.qb_exigir_sesion_escritora();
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
$procedure$;

