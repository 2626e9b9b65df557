-- aplicar antes de: 1203_numeracion_solo_avanza.sql

-- The guard of every domain (restated): no delete, no new name; a lower
-- value only for an origin domain, and never below the highest number of
-- its type in use. It runs as the owner, who reads every voucher table.
CREATE OR REPLACE FUNCTION secuencias_solo_avanzan() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  s record;
  v_usado numeric;
BEGIN
  IF TG_OP = 'DELETE' THEN
    RAISE EXCEPTION 'La numeración % no se puede borrar', OLD.dominio USING ERRCODE = 'QA164';
  END IF;
  IF NEW.dominio IS DISTINCT FROM OLD.dominio THEN
    RAISE EXCEPTION 'La numeración % no se puede renombrar', OLD.dominio USING ERRCODE = 'QA164';
  END IF;
  IF NEW.valor < OLD.valor THEN
    -- Blank receipts of documentation and values are recorded nowhere: a
    -- spoilt run gives its numbers back (the window does it only while
    -- nobody has taken the following ones).
    IF left(OLD.dominio, 13) = 'RECIBODOYVAL\' THEN
      RETURN NEW;
    END IF;
    SELECT * INTO s FROM qb_serie_de_origen(OLD.dominio);
    IF s.tipo IS NULL THEN
      RAISE EXCEPTION 'La numeración % no puede retroceder de % a %', OLD.dominio, OLD.valor, NEW.valor
        USING ERRCODE = 'QA165';
    END IF;
    v_usado := qb_mayor_nro_origen(s.tipo, s.ejercicio);
    IF NEW.valor < v_usado THEN
      RAISE EXCEPTION 'La numeración % no puede bajar a %: el número % de % ya está usado', OLD.dominio, NEW.valor,
        v_usado, s.tipo
        USING ERRCODE = 'QA165';
    END IF;
  END IF;
  RETURN NEW;
END
$$;
