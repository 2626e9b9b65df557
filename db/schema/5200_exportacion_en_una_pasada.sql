-- Export files written in one pass. A file of several layouts (header,
-- details, trailer) was written by each run again: the later runs read the
-- whole file back and wrote it anew, so the trailer after 50,000 details
-- copied them all twice more. Now each run's lines wait in the session
-- (p_pendiente: more layouts of this file follow) and the file's last run
-- writes them all with one COPY; nothing is read back. A run that fails
-- writes nothing, so the file is left as it was.
--
-- The records are formatted set-based: a number is checked for its width
-- inline (the routine that raises is called only for a value that does not
-- fit), and the line breaks, delimiter and quote of COPY are replaced once
-- per file, only when a line holds one, instead of per field.

DROP PROCEDURE IF EXISTS pkg_archivo_importar_exportar_01(text, text, text, text, numeric, text, text, boolean);
DROP FUNCTION IF EXISTS qb_ejecutar_formato_intercambio(text, text, integer, text, text, boolean);
DROP FUNCTION IF EXISTS qb_escribir_archivo_exportacion(text, text[], boolean);

