-- ejecutar como administrador
-- The family's schema owner and the group every program user belongs to.
-- Roles live in the cluster, so this script tolerates finding them already.

DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'owner_nalvo') THEN
    CREATE ROLE owner_nalvo NOLOGIN;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'quimbalda_usuarios') THEN
    CREATE ROLE quimbalda_usuarios NOLOGIN;
  END IF;
END $$;

CREATE SCHEMA IF NOT EXISTS owner_nalvo AUTHORIZATION owner_nalvo;
GRANT USAGE ON SCHEMA owner_nalvo TO quimbalda_usuarios;

-- Everything the owner creates is usable by the program's users.
ALTER DEFAULT PRIVILEGES FOR ROLE owner_nalvo IN SCHEMA owner_nalvo
  GRANT SELECT, INSERT, UPDATE, DELETE ON TABLES TO quimbalda_usuarios;
ALTER DEFAULT PRIVILEGES FOR ROLE owner_nalvo IN SCHEMA owner_nalvo
  GRANT USAGE, SELECT ON SEQUENCES TO quimbalda_usuarios;
ALTER DEFAULT PRIVILEGES FOR ROLE owner_nalvo IN SCHEMA owner_nalvo
  GRANT EXECUTE ON FUNCTIONS TO quimbalda_usuarios;

-- Reads made before the owner is known resolve through the search path:
-- every login role of the program gets it (ALTER ROLE ... SET search_path);
-- the database default covers tools that connect here.
DO $$
BEGIN
  EXECUTE format('ALTER DATABASE %I SET search_path = owner_nalvo, public', current_database());
END $$;
