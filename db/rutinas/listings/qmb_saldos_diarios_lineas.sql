-- aplicar antes de: 7961_saldos_diarios_de_cuentas.sql

-- Inserted or deleted lines (the statement's transition table, "lineas"
-- in both triggers): their sums, with the sign of the change, by the key of
-- their entries as they are now.
CREATE OR REPLACE FUNCTION qmb_saldos_diarios_lineas() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
-- @plpgsql_check_options: newtable = lineas
DECLARE
  v_signo integer := CASE TG_OP WHEN 'INSERT' THEN 1 ELSE -1 END;
BEGIN
  INSERT INTO qmb_saldos_diarios (ejercicio, cuenta, fecha, confirmado, clase, debe, haber)
  SELECT l.ejercicio, l.cuenta, a.fech_asien::date, a.est_asien = 'C', qmb_clase_saldo_diario(l.tipo_ref),
         v_signo * sum(l.importe_debe), v_signo * sum(l.importe_haber)
    FROM lineas l
    JOIN asientos a ON a.ejercicio = l.ejercicio AND a.asiento = l.asiento
   GROUP BY 1, 2, 3, 4, 5;
  RETURN NULL;
END
$$;
