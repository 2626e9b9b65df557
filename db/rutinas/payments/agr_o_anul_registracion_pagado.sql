-- aplicar antes de: 3020_rutinas_registro_cancelacion.sql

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
  -- The vouchers held, in key order, while their pending state is read: a
  -- voucher annulled and replaced or a transfer-order run of another clerk
  -- either came before and is seen, or waits for this one.
  PERFORM qb_bloquear_comprobantes_cancelacion(p_ejercicio, p_nro_cance);
  -- History rows are numbered within the year: one registration at a time,
  -- waiting a few seconds at most for another clerk's.
  IF NOT qb_tomar_semaforo('QMB_REGISTRACION_PAGADO\' || p_ejercicio::integer, 5) THEN
    RAISE EXCEPTION 'Otro usuario está registrando el pagado de una cancelación del ejercicio %', p_ejercicio
      USING ERRCODE = 'QA125';
  END IF;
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
