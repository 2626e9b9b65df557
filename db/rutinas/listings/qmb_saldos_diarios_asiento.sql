-- aplicar antes de: 7961_saldos_diarios_de_cuentas.sql

-- An entry whose date or state changed: its lines' sums move from the old
-- day and state to the new ones.
CREATE OR REPLACE FUNCTION qmb_saldos_diarios_asiento() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  INSERT INTO qmb_saldos_diarios (ejercicio, cuenta, fecha, confirmado, clase, debe, haber)
  SELECT x.ejercicio, r.cuenta, x.fecha, x.confirmado, qmb_clase_saldo_diario(r.tipo_ref),
         x.signo * sum(r.importe_debe), x.signo * sum(r.importe_haber)
    FROM (VALUES (OLD.ejercicio, OLD.fech_asien::date, OLD.est_asien = 'C', -1),
                 (NEW.ejercicio, NEW.fech_asien::date, NEW.est_asien = 'C', 1)) x (ejercicio, fecha, confirmado, signo)
    JOIN asientos_reng r ON r.ejercicio = OLD.ejercicio AND r.asiento = OLD.asiento
   GROUP BY x.ejercicio, r.cuenta, x.fecha, x.confirmado, qmb_clase_saldo_diario(r.tipo_ref), x.signo;
  RETURN NULL;
END
$$;
