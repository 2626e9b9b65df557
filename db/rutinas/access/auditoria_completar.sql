-- aplicar antes de: 0501_acceso.sql

-- The program sends usuario, entrada and estado as NULL: the row always
-- names the session's user, its moment of opening and the open state.
-- Closing it ('N' or 'R') stamps salida; an abandoned row keeps it empty,
-- since when it was left is unknown. The times come from the clock, not
-- from the start of the transaction: the program's connections begin their
-- next transaction right after each commit.
CREATE OR REPLACE FUNCTION auditoria_completar() RETURNS trigger
  LANGUAGE plpgsql
AS $$
BEGIN
  IF TG_OP = 'INSERT' THEN
    NEW.usuario := session_user;
    NEW.entrada := clock_timestamp()::timestamp(0);
    NEW.estado := 'I';
    NEW.salida := NULL;
  ELSIF OLD.estado = 'I' AND NEW.estado IN ('N', 'R') AND NEW.salida IS NULL THEN
    NEW.salida := clock_timestamp()::timestamp(0);
  END IF;
  RETURN NEW;
END
$$;
