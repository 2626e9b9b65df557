-- ejecutar como administrador
-- Write rights in the database follow the task rights. Every program user
-- stays in quimbalda_usuarios, which now reads (and writes only his own
-- rows of the per-user work tables); the writes on business tables,
-- numbering domains, lock rows and the sequences they draw from go to
-- quimbalda_escritores, whose members are derived from the rights
-- (schema 5603): a user with no add, modify or delete right on any task is
-- not one of them.
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'quimbalda_escritores') THEN
    CREATE ROLE quimbalda_escritores NOLOGIN;
  END IF;
END $$;
-- The owner derives the membership (its routine runs with its rights).
GRANT quimbalda_escritores TO owner_nalvo WITH ADMIN OPTION;
