-- Exchange files through the connection, in rows of the user's own.
--
-- A file a user imports is sent by his program with COPY FROM STDIN into
-- a table of his session, pg_temp.qb_lineas_subidas (archivo, nro, linea:
-- one row per line; the program makes the table and sets the upload's key
-- in the setting qb.archivo_intercambio, so COPY carries the lines alone);
-- the exchange package reads those lines as it read the file. No other
-- session sees them.
--
-- A file the package exports becomes the user's row of
-- qb_archivos_exportados (its whole text, lines separated by line breaks),
-- which the program reads with COPY TO STDOUT, with the options the
-- server's COPY TO a file used, so the bytes are the same, and writes on
-- the workstation; then it deletes the row. Row security keeps each user
-- to his rows.
--
-- File names are keys among the user's rows, never paths. Nothing here runs
-- with the owner's rights.

CREATE UNLOGGED TABLE qb_archivos_exportados (
  usuario numeric(5) NOT NULL,
  archivo text       NOT NULL,
  texto   text,
  PRIMARY KEY (usuario, archivo)
);
COMMENT ON TABLE qb_archivos_exportados IS 'Archivos exportados de cada usuario, hasta que su puesto los lee';

-- Only the two routines above built paths of the server's folders.
DROP FUNCTION IF EXISTS qb_ruta_intercambio(text, text);
