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

