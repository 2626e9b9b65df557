-- aplicar antes de: 5606_topes_de_numeracion.sql

-- The guard (restated): the bound a domain carries is its kind's; a jump to
-- it or past it, a step past it and a new domain at it or past it are
-- refused.
CREATE OR REPLACE FUNCTION secuencias_con_tope() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  t topes_numeracion%ROWTYPE;
  v_tope numeric := qb_tope_de_dominio(NEW.dominio);
BEGIN
  IF NEW.tope IS DISTINCT FROM v_tope THEN
    RAISE EXCEPTION 'El tope de la numeración % es %', NEW.dominio, v_tope USING ERRCODE = 'QA166';
  END IF;
  IF NEW.valor > v_tope OR (NEW.valor = v_tope AND (TG_OP = 'INSERT' OR NEW.valor > OLD.valor + 1)) THEN
    SELECT * INTO t FROM topes_numeracion WHERE prefijo = split_part(NEW.dominio, E'\\', 1);
    RAISE EXCEPTION 'La numeración % no puede pasar a %: su columna %.% admite hasta %', NEW.dominio, NEW.valor,
      coalesce(t.tabla, 'secuencias'), coalesce(t.columna, 'valor'), v_tope USING ERRCODE = 'QA166';
  END IF;
  RETURN NULL;
END
$$;
