-- ejecutar como administrador
-- Exchange files no longer touch the database server's disk: they travel
-- through each user's connection into rows of his own (schema 5601). The
-- owner gives back the server-file rights, so no routine of the schema,
-- whatever a configuration row says, can open a file of the server.
REVOKE pg_read_server_files, pg_write_server_files FROM owner_nalvo;
