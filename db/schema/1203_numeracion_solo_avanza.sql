-- A numbering domain only moves forward: a lower value would hand out again
-- numbers that documents already carry, and a deleted domain would start
-- over. Program users may not delete the lock rows of SEMAFORO either (their
-- class grants no DELETE).
CREATE FUNCTION secuencias_solo_avanzan() RETURNS trigger
  LANGUAGE plpgsql
AS $$
BEGIN
  IF TG_OP = 'DELETE' THEN
    RAISE EXCEPTION 'La numeración % no se puede borrar', OLD.dominio USING ERRCODE = 'QA164';
  END IF;
  IF NEW.dominio IS DISTINCT FROM OLD.dominio THEN
    RAISE EXCEPTION 'La numeración % no se puede renombrar', OLD.dominio USING ERRCODE = 'QA164';
  END IF;
  IF NEW.valor < OLD.valor THEN
    RAISE EXCEPTION 'La numeración % no puede retroceder de % a %', OLD.dominio, OLD.valor, NEW.valor
      USING ERRCODE = 'QA165';
  END IF;
  RETURN NEW;
END
$$;

CREATE TRIGGER secuencias_solo_avanzan BEFORE UPDATE OR DELETE ON secuencias
  FOR EACH ROW EXECUTE FUNCTION secuencias_solo_avanzan();
