-- aplicar antes de: 6200_conciliacion_manual.sql

-- Whether a statement line of voucher type p_comprob_tipo may be paired with
-- a voucher of origin type p_origen_tipo: a relation row allows it, and the
-- line's amount on the side its voucher type names (concepto_ban: 'Débito'
-- the debit, 'Crédito' the credit) equals the voucher's amount in the column
-- libro_banco names ('ingreso' or 'egreso'), a missing amount counting as 0.
-- Amounts are compared as numbers. A voucher type without a row, or naming
-- another column, allows no pair.
CREATE OR REPLACE FUNCTION qmb_conciliacion_par_valido(p_comprob_tipo text, p_origen_tipo text, p_ingreso numeric,
                                            p_egreso numeric, p_debito numeric, p_credito numeric) RETURNS boolean
  LANGUAGE sql STABLE
  SET search_path = owner_nalvo, pg_temp
AS $$
  SELECT coalesce(bool_or(coalesce(CASE t.concepto_ban WHEN 'Débito' THEN p_debito
                                                       WHEN 'debito' THEN p_debito
                                                       WHEN 'Crédito' THEN p_credito
                                                       WHEN 'credito' THEN p_credito END, 0)
                          = coalesce(CASE lower(t.libro_banco) WHEN 'ingreso' THEN p_ingreso
                                                               WHEN 'egreso' THEN p_egreso END, 0)
                          AND lower(t.libro_banco) IN ('ingreso', 'egreso')
                          AND t.concepto_ban IN ('Débito', 'debito', 'Crédito', 'credito')), false)
    FROM qmb_tipos_comprob_banco t
    JOIN qmb_conciliacion_relaciones r ON r.comprob_tipo = t.comprob_tipo AND r.origen_tipo = p_origen_tipo
   WHERE t.comprob_tipo = p_comprob_tipo
$$;
