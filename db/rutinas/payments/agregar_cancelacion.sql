-- aplicar antes de: 3020_rutinas_registro_cancelacion.sql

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
