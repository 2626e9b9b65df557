-- aplicar antes de: 7961_saldos_diarios_de_cuentas.sql

-- A line whose year, entry, account, amounts or reference kind changed:
-- its old sums out, its new sums in.
CREATE OR REPLACE FUNCTION qmb_saldos_diarios_linea() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  INSERT INTO qmb_saldos_diarios (ejercicio, cuenta, fecha, confirmado, clase, debe, haber)
  SELECT OLD.ejercicio, OLD.cuenta, a.fech_asien::date, a.est_asien = 'C', qmb_clase_saldo_diario(OLD.tipo_ref),
         -OLD.importe_debe, -OLD.importe_haber
    FROM asientos a WHERE a.ejercicio = OLD.ejercicio AND a.asiento = OLD.asiento
  UNION ALL
  SELECT NEW.ejercicio, NEW.cuenta, a.fech_asien::date, a.est_asien = 'C', qmb_clase_saldo_diario(NEW.tipo_ref),
         NEW.importe_debe, NEW.importe_haber
    FROM asientos a WHERE a.ejercicio = NEW.ejercicio AND a.asiento = NEW.asiento;
  RETURN NULL;
END
$$;
