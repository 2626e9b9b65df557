-- aplicar antes de: 0301_owner_de_usuario.sql

CREATE OR REPLACE FUNCTION ownerdeusuario(p_usuario varchar, p_owner varchar) RETURNS varchar
  LANGUAGE plpgsql STABLE
AS $$
DECLARE
  v_owner varchar;
BEGIN
  SELECT o.owner INTO v_owner FROM owner_nalvo.owner_de_usuario o WHERE o.usuario = p_usuario;
  v_owner := coalesce(v_owner, p_owner);
  IF v_owner IS NULL OR NOT EXISTS (SELECT 1 FROM pg_namespace WHERE nspname = lower(v_owner)) THEN
    RETURN NULL;
  END IF;
  RETURN v_owner;
END $$;
