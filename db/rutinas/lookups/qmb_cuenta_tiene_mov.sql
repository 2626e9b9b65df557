-- aplicar antes de: 3040_rutinas_consultas.sql

-- An account's movements in a fiscal year: its own, and those of the
-- bank sub-accounts that take its bank data (non-physical bank accounts
-- that take entries, hanging from it; transit accounts hold no bank data).
-- The accounts of a rubro or of a bank hold their own bank data: their
-- movements are not the rubro's, which may still take new accounts.
CREATE OR REPLACE FUNCTION QMB_CUENTA_TIENE_MOV(p_ejercicio numeric, p_cuenta text) RETURNS text
  LANGUAGE sql STABLE
AS $$
  WITH cuentas AS (
    SELECT btrim(p_cuenta)::varchar AS cuenta
    UNION
    SELECT l.cuenta FROM owner_nalvo.lup_cuentas l
     WHERE l.ejercicio = p_ejercicio AND l.cta_padre = btrim(p_cuenta)
       AND l.cta_fisica = 'N' AND l.cta_banco = 'S' AND l.totalizadora = 'N' AND l.cuenta NOT LIKE '11128%'
  )
  SELECT CASE WHEN EXISTS (SELECT 1 FROM owner_nalvo.asientos_reng r JOIN cuentas c ON c.cuenta = r.cuenta
                            WHERE r.ejercicio = p_ejercicio)
                OR EXISTS (SELECT 1 FROM owner_nalvo.comprobantes v JOIN cuentas c ON c.cuenta = v.cuenta
                            WHERE v.ejercicio = p_ejercicio)
                OR EXISTS (SELECT 1 FROM owner_nalvo.comprobantes_tran v JOIN cuentas c ON c.cuenta = v.cuenta
                            WHERE v.ejercicio = p_ejercicio)
                OR EXISTS (SELECT 1 FROM owner_nalvo.comprobantes_reim v JOIN cuentas c ON c.cuenta = v.cuenta
                            WHERE v.ejercicio = p_ejercicio)
                OR EXISTS (SELECT 1 FROM owner_nalvo.origenes_de_ingreso v JOIN cuentas c ON c.cuenta = v.cuenta
                            WHERE v.ejercicio = p_ejercicio)
              THEN 'S' ELSE 'N' END
$$;
