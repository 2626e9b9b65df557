-- aplicar antes de: 8610_madres_de_cuentas_y_jurisdicciones.sql

-- An account's parent (cta_padre, in the same year) exists while accounts
-- name it, whoever writes: an account is never added, nor moved, under a
-- parent that is missing (QA170, message 408), and a parent is never
-- deleted, nor its code changed, while an account names it (QA103,
-- message 3). The add takes the parent's row for key share, so a delete of
-- the parent not yet committed is waited for (five seconds at most, then
-- the busy row's message) and seen once it is; a delete waits on that same
-- row for an add not yet committed, and then sees the new account.
CREATE OR REPLACE FUNCTION lup_cuentas_madre() RETURNS trigger
  LANGUAGE plpgsql
  SET lock_timeout = '5s'
AS $$
BEGIN
  IF TG_OP = 'DELETE' OR (TG_OP = 'UPDATE' AND (NEW.ejercicio, NEW.cuenta) IS DISTINCT FROM (OLD.ejercicio, OLD.cuenta)) THEN
    IF EXISTS (SELECT 1 FROM owner_nalvo.lup_cuentas h
                WHERE h.ejercicio = OLD.ejercicio AND h.cta_padre = OLD.cuenta) THEN
      RAISE EXCEPTION 'La cuenta % del ejercicio % tiene cuentas que dependen de ella', OLD.cuenta, OLD.ejercicio
        USING ERRCODE = 'QA103';
    END IF;
  END IF;
  IF TG_OP <> 'DELETE' AND NEW.cta_padre IS NOT NULL
     AND (TG_OP = 'INSERT' OR (NEW.ejercicio, NEW.cta_padre) IS DISTINCT FROM (OLD.ejercicio, OLD.cta_padre)) THEN
    PERFORM 1 FROM owner_nalvo.lup_cuentas p
      WHERE p.ejercicio = NEW.ejercicio AND p.cuenta = NEW.cta_padre
      FOR KEY SHARE;
    IF NOT FOUND THEN
      RAISE EXCEPTION 'La cuenta madre % no existe para el ejercicio %', NEW.cta_padre, NEW.ejercicio
        USING ERRCODE = 'QA170', DETAIL = format('La cuenta madre %s|el ejercicio %s', NEW.cta_padre, NEW.ejercicio);
    END IF;
  END IF;
  RETURN NULL;
END
$$;
