-- aplicar antes de: 8610_madres_de_cuentas_y_jurisdicciones.sql

-- A jurisdiction's parent (jurisdiccion_madre: its code with the last
-- segment that is not zeros set to zeros) exists while jurisdictions hang
-- from it, whoever writes: one is never added under a parent that is
-- missing (QA170, message 408), and a parent is never deleted while one
-- hangs from it (QA103, message 3). The add takes the parent's row for key
-- share, so a delete of the parent not yet committed is waited for (five
-- seconds at most, then the busy row's message) and seen once it is; a
-- delete waits on that same row for an add not yet committed, and then
-- sees the new jurisdiction.
CREATE OR REPLACE FUNCTION jurisdicciones_madre() RETURNS trigger
  LANGUAGE plpgsql
  SET lock_timeout = '5s'
AS $$
BEGIN
  IF TG_OP = 'DELETE' OR (TG_OP = 'UPDATE' AND NEW.jurisdiccion IS DISTINCT FROM OLD.jurisdiccion) THEN
    IF EXISTS (SELECT 1 FROM owner_nalvo.jurisdicciones h WHERE h.jurisdiccion_madre = OLD.jurisdiccion) THEN
      RAISE EXCEPTION 'La jurisdicción % tiene jurisdicciones que dependen de ella', OLD.jurisdiccion
        USING ERRCODE = 'QA103';
    END IF;
  END IF;
  IF TG_OP <> 'DELETE' AND NEW.jurisdiccion_madre IS NOT NULL
     AND (TG_OP = 'INSERT' OR NEW.jurisdiccion IS DISTINCT FROM OLD.jurisdiccion) THEN
    PERFORM 1 FROM owner_nalvo.jurisdicciones p WHERE p.jurisdiccion = NEW.jurisdiccion_madre FOR KEY SHARE;
    IF NOT FOUND THEN
      RAISE EXCEPTION 'La jurisdicción % no existe para la jurisdicción %', NEW.jurisdiccion_madre, NEW.jurisdiccion
        USING ERRCODE = 'QA170',
              DETAIL = format('La jurisdicción %s|la jurisdicción %s', NEW.jurisdiccion_madre, NEW.jurisdiccion);
    END IF;
  END IF;
  RETURN NULL;
END
$$;
