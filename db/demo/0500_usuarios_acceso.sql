-- ejecutar como administrador
-- Demo users for trying the login checks and the rights. Each one's typed
-- password is its name in lower case; the database knows it transformed
-- ('#', the text, the text reversed).
--   BLOQUEADO    not enabled (refused at login)
--   SINMENU      enabled, no menu in this system (refused at login)
--   AJENO        a database user unknown to the family's tables (refused)
--   SINPERMISOS  enabled with a menu but no rights: sees no task
--   PARCIAL      general rights, narrowed on some tasks

DO $$
DECLARE
  nombre text;
  clave text;
BEGIN
  FOREACH nombre IN ARRAY ARRAY['BLOQUEADO', 'SINMENU', 'AJENO', 'SINPERMISOS', 'PARCIAL'] LOOP
    clave := '#' || lower(nombre) || reverse(lower(nombre));
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = nombre) THEN
      EXECUTE format('CREATE ROLE %I LOGIN PASSWORD %L IN ROLE quimbalda_usuarios', nombre, clave);
    END IF;
    EXECUTE format('ALTER ROLE %I SET search_path = owner_nalvo, public', nombre);
  END LOOP;
END $$;
