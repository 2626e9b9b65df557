-- aplicar antes de: 7800_libro_bancos_y_conciliacion.sql

-- The date of the first movement of a bank account number: its first
-- statement line or the first movement of a ledger account carrying the
-- number, whichever is earlier; NULL when it has none.
CREATE OR REPLACE FUNCTION QMB_FechaPrimerMovCuenta(p_cuenta_ban text) RETURNS timestamp(0)
  LANGUAGE sql STABLE
  SET search_path = owner_nalvo, pg_temp
AS $$
  SELECT least((SELECT min(m.fecha) FROM qmb_resumenes_bancarios r JOIN qmb_resumenes_bancarios_mov m
                  ON m.numero = r.numero WHERE r.cuenta_ban = p_cuenta_ban),
               (SELECT min(mv.fecha) FROM qmb_vis_movimientos_banco mv
                  JOIN lup_cuentas l ON l.ejercicio = mv.ejercicio AND l.cuenta = mv.cuenta
                 WHERE l.nro_cuenta = p_cuenta_ban AND l.cta_fisica = 'S'))
$$;
