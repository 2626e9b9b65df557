-- aplicar antes de: 6000_resumenes_bancarios.sql

-- The balance after line p_orden of statement p_numero: the balance before
-- the statement plus its credits less its debits up to that line, in line
-- order; null when the statement has no line up to p_orden. The statement
-- window reads the balances of a whole statement from
-- qmb_vis_resumenes_saldo in one windowed sum; this serves single lines
-- (the balance before a line being added).
CREATE OR REPLACE FUNCTION QMB_SALDO_MOV_RESUMEN(p_numero numeric, p_orden numeric) RETURNS numeric
  LANGUAGE sql STABLE
  SET search_path = owner_nalvo, pg_temp
AS $$
  SELECT r.saldo_ant + sum(m.credito - m.debito)
    FROM qmb_resumenes_bancarios r
    JOIN qmb_resumenes_bancarios_mov m ON m.numero = r.numero AND m.orden <= p_orden
   WHERE r.numero = p_numero
   GROUP BY r.saldo_ant
$$;
