-- aplicar antes de: 7800_libro_bancos_y_conciliacion.sql

-- The bank's balance of an account at a date, from its statements: the
-- last statement of the bank account number that began on or before the
-- date, its previous balance plus its lines up to the date. NULL when the
-- account has no such statement.
CREATE OR REPLACE FUNCTION qmb_saldo_inicial_conc_IN_FH(p_fecha date, p_cuenta_ban text) RETURNS numeric
  LANGUAGE sql STABLE
  SET search_path = owner_nalvo, pg_temp
AS $$
  SELECT r.saldo_ant + coalesce((SELECT sum(m.credito - m.debito) FROM qmb_resumenes_bancarios_mov m
                                  WHERE m.numero = r.numero AND m.fecha < p_fecha + 1), 0)
    FROM qmb_resumenes_bancarios r
   WHERE r.cuenta_ban = p_cuenta_ban AND r.periodo1 < p_fecha + 1
   ORDER BY r.periodo1 DESC, r.numero DESC
   LIMIT 1
$$;
