-- aplicar antes de: 1201_usuario_de_la_sesion.sql

-- Statement trigger that scripts/db puts on every table program users
-- write: only an enabled user's session writes there.
CREATE OR REPLACE FUNCTION qb_escritura_habilitada() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  PERFORM qb_exigir_sesion_habilitada();
  RETURN NULL;
END
$$;
