-- aplicar antes de: 6200_conciliacion_manual.sql

-- Whether statement p_numero is of the bank account that ledger account
-- p_cuenta carries (any year's chart, as the listing takes it).
CREATE OR REPLACE FUNCTION qmb_resumen_de_la_cuenta(p_numero numeric, p_cuenta text) RETURNS boolean
  LANGUAGE sql STABLE
  SET search_path = owner_nalvo, pg_temp
AS $$
  SELECT EXISTS (SELECT 1
                   FROM qmb_resumenes_bancarios r
                   JOIN lup_cuentas c ON c.nro_cuenta = r.cuenta_ban AND c.cta_banco = 'S'
                  WHERE r.numero = p_numero AND c.cuenta = p_cuenta)
$$;
