-- aplicar antes de: 5603_derivacion_del_grupo_de_escritura.sql

-- The triggers wait for the commit: a change made in several statements
-- (the rows deleted and inserted again) is judged as it ends, so what ends
-- as it was changes no membership.
CREATE OR REPLACE FUNCTION qb_derivar_grupo_por_cambio() RETURNS trigger
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  PERFORM qb_derivar_grupo_escritura(CASE TG_OP WHEN 'INSERT' THEN ARRAY[NEW.usuario::text]
                                                WHEN 'DELETE' THEN ARRAY[OLD.usuario::text]
                                                ELSE ARRAY[OLD.usuario::text, NEW.usuario::text] END);
  RETURN NULL;
END
$$;
