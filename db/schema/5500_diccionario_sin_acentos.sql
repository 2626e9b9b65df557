-- ejecutar como administrador
-- The dictionary that takes the accents off bank names.
CREATE EXTENSION IF NOT EXISTS unaccent WITH SCHEMA public;
