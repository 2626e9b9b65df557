-- The file name and the label of an export header become the names of the
-- bank files on the workstation (the label plus ".TXT" for the judicial
-- files): each is a plain name, the rule of task 130's window, now kept by
-- the table for any writer. Not "." nor "..", no folder separator ("/" or
-- "\") nor line break; either may be left empty.
--
-- Rows written past the window are mended first, and named: a file name
-- keeps its last part (the name the file would have had), a label its
-- text with "-" for each separator; what is left empty, "." or ".." is
-- cleared, and the export then asks the clerk to load it in task 130.

DO $$
DECLARE
  r record;
BEGIN
  FOR r IN SELECT c.cuenta, c.cabecera, c.origen_tipo, c.nombre_archivo, c.rotulo FROM qmb_exp_cabecera_otb c
            WHERE c.nombre_archivo ~ '[/\\\r\n]' OR btrim(c.nombre_archivo) IN ('.', '..')
               OR c.rotulo ~ '[/\\\r\n]' OR btrim(c.rotulo) IN ('.', '..')
            ORDER BY 1, 2, 3 LOOP
    RAISE INFO 'Cabecera de exportación % % % corregida: nombre de archivo "%", rótulo "%"',
      r.cuenta, r.cabecera, r.origen_tipo, r.nombre_archivo, r.rotulo;
  END LOOP;
END
$$;

UPDATE qmb_exp_cabecera_otb
   SET nombre_archivo = nullif(nullif(nullif(btrim(translate(regexp_replace(nombre_archivo, '^.*[/\\]', ''), E'\r\n', '')),
                                             ''), '.'), '..')
 WHERE nombre_archivo ~ '[/\\\r\n]' OR btrim(nombre_archivo) IN ('.', '..');

UPDATE qmb_exp_cabecera_otb
   SET rotulo = nullif(nullif(nullif(btrim(translate(rotulo, E'/\\\r\n', '--  ')), ''), '.'), '..')
 WHERE rotulo ~ '[/\\\r\n]' OR btrim(rotulo) IN ('.', '..');

ALTER TABLE qmb_exp_cabecera_otb ADD CONSTRAINT qmb_exp_cabecera_otb_nombres CHECK (
  (nombre_archivo IS NULL OR (nombre_archivo !~ '[/\\\r\n]' AND btrim(nombre_archivo) NOT IN ('.', '..')))
  AND (rotulo IS NULL OR (rotulo !~ '[/\\\r\n]' AND btrim(rotulo) NOT IN ('.', '..'))));
