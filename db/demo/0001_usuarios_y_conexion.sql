-- ejecutar como administrador
-- The demo municipality's users. A database password is the typed one
-- transformed by the program: '#', the text, the text reversed.

DO $$
DECLARE
  u record;
BEGIN
  FOR u IN SELECT * FROM (VALUES ('DEMO', '#demoomed'), ('CONSULTA', '#consultaatlusnoc')) AS t(nombre, clave) LOOP
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = u.nombre) THEN
      EXECUTE format('CREATE ROLE %I LOGIN PASSWORD %L IN ROLE quimbalda_usuarios', u.nombre, u.clave);
    END IF;
    -- Reads made before the owner is known resolve through the search path.
    EXECUTE format('ALTER ROLE %I SET search_path = owner_nalvo, public', u.nombre);
  END LOOP;
END $$;
