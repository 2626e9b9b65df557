-- aplicar antes de: 3010_rutinas_confirmacion.sql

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
