-- ejecutar como administrador
-- Least privilege. Program users (quimbalda_usuarios) no longer get every
-- right on whatever the owner creates: each table, view and sequence gets
-- what its class in db/privilegios gives, and scripts/db applies those
-- lists after every run. The administrator role keeps the configuration.

ALTER DEFAULT PRIVILEGES FOR ROLE owner_nalvo IN SCHEMA owner_nalvo
  REVOKE SELECT, INSERT, UPDATE, DELETE ON TABLES FROM quimbalda_usuarios;
ALTER DEFAULT PRIVILEGES FOR ROLE owner_nalvo IN SCHEMA owner_nalvo
  REVOKE USAGE, SELECT ON SEQUENCES FROM quimbalda_usuarios;
ALTER DEFAULT PRIVILEGES FOR ROLE owner_nalvo IN SCHEMA owner_nalvo
  REVOKE EXECUTE ON FUNCTIONS FROM quimbalda_usuarios;
-- A routine the owner creates is callable by nobody until a list grants it.
ALTER DEFAULT PRIVILEGES FOR ROLE owner_nalvo REVOKE EXECUTE ON FUNCTIONS FROM PUBLIC;

-- What the defaults gave so far goes too; the lists grant it back object
-- by object.
REVOKE ALL ON ALL TABLES IN SCHEMA owner_nalvo FROM quimbalda_usuarios, PUBLIC;
REVOKE ALL ON ALL SEQUENCES IN SCHEMA owner_nalvo FROM quimbalda_usuarios, PUBLIC;
REVOKE EXECUTE ON ALL ROUTINES IN SCHEMA owner_nalvo FROM quimbalda_usuarios, PUBLIC;

-- The administrators of the family: they keep the configuration (users,
-- rights, menus, tasks, messages, set-up rows, CONFIG) with their own
-- logins, which are never program users.
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'quimbalda_administradores') THEN
    CREATE ROLE quimbalda_administradores NOLOGIN;
  END IF;
END $$;
GRANT USAGE ON SCHEMA owner_nalvo TO quimbalda_administradores;
