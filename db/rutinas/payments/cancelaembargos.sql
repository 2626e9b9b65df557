-- aplicar antes de: 3010_rutinas_confirmacion.sql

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
