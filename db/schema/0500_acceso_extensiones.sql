-- ejecutar como administrador
-- Task passwords are kept as salted slow hashes made by pgcrypto.
CREATE EXTENSION IF NOT EXISTS pgcrypto WITH SCHEMA public;
