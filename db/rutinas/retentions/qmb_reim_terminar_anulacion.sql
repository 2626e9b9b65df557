-- aplicar antes de: 8710_reim_anulados_en_depositos.sql

-- Finishes the annulment of a retention document an earlier release
-- annulled while its vouchers stayed in force (listed by 8210 and 8710):
-- its reversal entry is in the ledger, but its vouchers are still paid in
-- the bank book, some held by a deposit, and its REPAD income still
-- grouped. In the caller's transaction, as the treasurer (a writer) asks.
-- p_fecha meets the calendar as every operation of the year does, before
-- anything else: a day of the document's fiscal year (20202, message 202)
-- that its calendar opens (20203, message 203). Then the document, the
-- deposits holding its vouchers and the vouchers, locked in key order;
-- refused (20184, message 447) when a voucher or such a deposit is
-- reconciled, or nothing is left to finish; then for each confirmed
-- deposit a storno of its entry for those vouchers' amount, an entry of
-- the document's year on p_fecha (never before the deposit: 20182,
-- message 169): its own lines with negative amounts, so its account's
-- debit and credit are what its bank book shows once the deposit no
-- longer holds them; the vouchers taken out of their deposits and
-- annulled on the day of the document's reversal (the day the ledger took
-- them back, or their registration when later), which must lie in the
-- year too (20202, nothing done); and the REPAD income freed for the next
-- document. Every book then ends where the ledger ends.
-- p_asiento: the last deposit reversal's entry number, NULL when no
-- deposit was confirmed.
CREATE OR REPLACE PROCEDURE qmb_reim_terminar_anulacion(p_ejercicio numeric, p_nro numeric, p_fecha text,
                                                        INOUT p_asiento numeric DEFAULT NULL)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_fecha date := qb_fecha_dmy(p_fecha);
  v_reverso date;
  v_motivo text;
  d record;
  v_contrapartida text;
BEGIN
  PERFORM owner_nalvo.qb_exigir_sesion_escritora();
  PERFORM qb_exigir_fecha_del_ejercicio(p_ejercicio, v_fecha);
  PERFORM 1 FROM reim_quimbalda
   WHERE ejercicio = p_ejercicio AND docu_tipo = 'REIM' AND docu_nro = p_nro AND estado = 'A'
     FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'El REIM % anulado no existe para el ejercicio %', p_nro, p_ejercicio
      USING ERRCODE = 'QA170', DETAIL = format('El REIM Nro. %s anulado|el ejercicio %s', p_nro, p_ejercicio);
  END IF;
  SELECT min(a.fech_asien)::date INTO v_reverso
    FROM asientos_reng r JOIN asientos a ON a.ejercicio = r.ejercicio AND a.asiento = r.asiento
   WHERE r.ejercicio = p_ejercicio AND r.tipo_ref = 'AREIM' AND r.nro_ref = p_nro::text;
  PERFORM 1 FROM origenes_de_ingreso o
   WHERE (o.ejercicio, o.origen_tipo, o.origen_nro) IN
         (SELECT v.ejercicio, v.origen_tipo_dep, v.origen_nro_dep FROM comprobantes_reim v
           WHERE v.ejercicio = p_ejercicio AND v.docu_tipo = 'REIM' AND v.docu_nro = p_nro AND v.estado <> 'D')
   ORDER BY o.ejercicio, o.origen_tipo, o.origen_nro
     FOR UPDATE;
  PERFORM 1 FROM comprobantes_reim
   WHERE ejercicio = p_ejercicio AND docu_tipo = 'REIM' AND docu_nro = p_nro
   ORDER BY ejercicio, docu_tipo, docu_nro, cod_ret, cuenta, origen_tipo, origen_nro, orden
     FOR UPDATE;
  SELECT CASE
           WHEN v_reverso IS NULL THEN 'El REIM no tiene su asiento de anulación.'
           WHEN NOT bool_or(v.estado <> 'D') THEN 'El REIM está anulado'
           WHEN bool_or(v.estado <> 'D' AND v.conciliado IN ('A', 'M')) THEN 'Existen comprobantes CONCILIADOS'
           WHEN bool_or(v.estado <> 'D' AND o.conciliado IN ('A', 'M'))
             THEN format('El depósito %s %s está CONCILIADO.',
                         min(o.origen_tipo) FILTER (WHERE o.conciliado IN ('A', 'M')),
                         min(o.origen_nro) FILTER (WHERE o.conciliado IN ('A', 'M')))
         END
    INTO v_motivo
    FROM comprobantes_reim v
    LEFT JOIN origenes_de_ingreso o ON o.ejercicio = v.ejercicio AND o.origen_tipo = v.origen_tipo_dep
                                   AND o.origen_nro = v.origen_nro_dep
   WHERE v.ejercicio = p_ejercicio AND v.docu_tipo = 'REIM' AND v.docu_nro = p_nro;
  IF v_motivo IS NOT NULL THEN
    RAISE EXCEPTION 'La anulación del REIM % no se termina: %', p_nro, v_motivo
      USING ERRCODE = 'QA184', DETAIL = v_motivo;
  END IF;
  -- The annulment's day is the ledger's, not chosen here: only its year
  -- is judged (a reversal an earlier release dated past its year).
  PERFORM qb_exigir_fecha_del_ejercicio(p_ejercicio, greatest(v_reverso, v.fecha_de_registro::date), false)
     FROM comprobantes_reim v
    WHERE v.ejercicio = p_ejercicio AND v.docu_tipo = 'REIM' AND v.docu_nro = p_nro AND v.estado <> 'D';

  -- Each confirmed deposit gives back what it took of these vouchers: its
  -- entry's lines for their amount, negative (its account debited, what it
  -- credited credited, on the sides they were booked).
  FOR d IN SELECT o.origen_tipo, o.origen_nro, o.cuenta, o.fecha::date AS fecha, sum(c.importe) AS importe
             FROM comprobantes_reim v
             JOIN reim_composicion c ON c.ejercicio = v.ejercicio AND c.docu_tipo = v.docu_tipo
                                    AND c.docu_nro = v.docu_nro AND c.cod_ret = v.cod_ret AND c.cuenta = v.cuenta
                                    AND c.orden = v.orden
             JOIN origenes_de_ingreso o ON o.ejercicio = v.ejercicio AND o.origen_tipo = v.origen_tipo_dep
                                       AND o.origen_nro = v.origen_nro_dep
            WHERE v.ejercicio = p_ejercicio AND v.docu_tipo = 'REIM' AND v.docu_nro = p_nro AND v.estado <> 'D'
              AND o.estado_origen = 'C'
            GROUP BY o.origen_tipo, o.origen_nro, o.cuenta, o.fecha
            ORDER BY o.origen_tipo, o.origen_nro
  LOOP
    IF v_fecha < d.fecha THEN
      RAISE EXCEPTION 'La fecha % es anterior al depósito % % (%)', v_fecha, d.origen_tipo, d.origen_nro, d.fecha
        USING ERRCODE = 'QA182', DETAIL = 'una fecha mayor o igual que la del depósito';
    END IF;
    SELECT r.cuenta INTO v_contrapartida
      FROM asientos_reng r
     WHERE r.ejercicio = p_ejercicio AND r.tipo_ref = d.origen_tipo AND r.nro_ref = d.origen_nro::text
       AND r.importe_haber > 0 AND r.cuenta <> d.cuenta
     ORDER BY r.importe_haber DESC, r.asiento, r.asiento_reng
     LIMIT 1;
    IF v_contrapartida IS NULL THEN
      RAISE EXCEPTION 'El depósito % % no tiene su asiento', d.origen_tipo, d.origen_nro
        USING ERRCODE = 'QA184', DETAIL = format('El depósito %s %s no tiene su asiento.', d.origen_tipo, d.origen_nro);
    END IF;
    p_asiento := qb_asentar(p_ejercicio, v_fecha,
                            format('Para registrar la anulación del REIM %s/%s en el depósito %s %s', p_nro,
                                   p_ejercicio, d.origen_tipo, d.origen_nro),
                            d.origen_tipo, d.origen_nro::text, ARRAY[v_contrapartida, d.cuenta],
                            ARRAY[d.importe, -d.importe]);
    UPDATE asientos_reng SET importe_debe = -importe_haber, importe_haber = -importe_debe
     WHERE ejercicio = p_ejercicio AND asiento = p_asiento;
  END LOOP;

  -- The one way out of a confirmed deposit the voucher rules let through:
  -- named for this document, for this statement only.
  PERFORM set_config('qb.terminar_anulacion_reim', format('%s/REIM/%s', p_ejercicio, p_nro), true);
  UPDATE comprobantes_reim
     SET estado = 'D', fecha_anul = greatest(v_reverso, fecha_de_registro::date), origen_tipo_dep = NULL,
         origen_nro_dep = NULL
   WHERE ejercicio = p_ejercicio AND docu_tipo = 'REIM' AND docu_nro = p_nro AND estado <> 'D';
  PERFORM set_config('qb.terminar_anulacion_reim', '', true);
  UPDATE ingresos SET reim_nro = NULL
   WHERE ejercicio = p_ejercicio AND docu_tipo = 'REPAD' AND reim_nro = p_nro;
END
$$;
