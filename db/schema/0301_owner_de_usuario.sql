-- The schema a user works on, resolved at login.
--
-- OwnerDeUsuario(usuario, owner): the owner given (the CONFIG row OWNER_DB of
-- system DOV), unless the user has a schema of their own in
-- owner_de_usuario (a copy for training or tests; the main window then marks
-- the status bar). Returns NULL when the chosen schema does not exist, so
-- that the login fails instead of every later statement.

CREATE TABLE owner_de_usuario (
  usuario varchar(30) PRIMARY KEY,  -- the database user, upper case
  owner   varchar(30) NOT NULL
);

CREATE FUNCTION ownerdeusuario(p_usuario varchar, p_owner varchar) RETURNS varchar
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
