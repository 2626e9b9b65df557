-- aplicar antes de: 3020_rutinas_registro_cancelacion.sql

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

-- The annulment of a cancellation (5605): its vouchers locked in key
-- order (the order of a transfer-order run), refused while a transfer of
-- it, in force or annulled and replaced, is in a batch the bank has not
-- rejected, its REPAD locked before checking it is in no document.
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
  v_ob numeric;
  v_otb numeric;
BEGIN
  PERFORM owner_nalvo.qb_exigir_sesion_escritora();
  e := qb_cancelacion(p_ejercicio, p_nro_cance, p_tipo, p_cod_prov);
  -- The vouchers held against a transfer-order run until this ends.
  PERFORM qb_bloquear_comprobantes_cancelacion(p_ejercicio, p_nro_cance);
  IF Pagado_Registrado_o_Anulado(p_ejercicio, p_nro_cance, 'T') = 'T' THEN
    RAISE EXCEPTION 'La cancelación % del ejercicio % tiene el pagado registrado', p_nro_cance, p_ejercicio
      USING ERRCODE = 'QA175', DETAIL = format('%s|%s', p_nro_cance, p_ejercicio);
  END IF;
  IF EXISTS (SELECT 1 FROM comprobantes WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance
                                          AND conciliado IN ('A', 'M')) THEN
    RAISE EXCEPTION 'La cancelación % tiene comprobantes conciliados', p_nro_cance
      USING ERRCODE = 'QA184', DETAIL = 'Existen comprobantes CONCILIADOS';
  END IF;
  -- A transfer in a batch the bank has not rejected is still being paid.
  SELECT c.origen_nro, c.nro_otb INTO v_ob, v_otb FROM comprobantes c
   WHERE c.ejercicio = p_ejercicio AND c.nro_cance = p_nro_cance AND c.estado IN (1, 2, 3) AND c.nro_otb IS NOT NULL
     AND coalesce(btrim(c.rechazo_banco_otb), '') = ''
   ORDER BY c.nro_orden LIMIT 1;
  IF FOUND THEN
    RAISE EXCEPTION 'La transferencia OB % de la cancelación % está en la orden de transferencia %', v_ob,
      p_nro_cance, v_otb
      USING ERRCODE = 'QA184',
            DETAIL = format('El comprobante OB %s está en la orden de transferencia %s: anúlelo con el rechazo del banco.',
                            v_ob, v_otb);
  END IF;
  PERFORM qb_bloquear_repad_libre(p_ejercicio, p_nro_cance);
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
