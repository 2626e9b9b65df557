-- ejecutar como administrador
-- Exchange files are written and read by the database server itself, in
-- the folders CONFIG names (PATH_EXP_NALVO, PATH_IMP_NALVO). Only the
-- owner's two file routines (schema 3601) use these rights: each takes a
-- plain file name, never a path, and works in its own folder only.
GRANT pg_read_server_files, pg_write_server_files TO owner_nalvo;
