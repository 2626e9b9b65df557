-- The calendar window names itself by its task key (text), which is what the
-- check before closing a day compares with Tarea; a numeric column would
-- make that check fail for every day.
ALTER TABLE calendario_deshabtablas ALTER COLUMN tarea TYPE varchar(60) USING tarea::text;

-- A day with accounting entries of its fiscal year cannot be closed. The
-- document tables add their own rows.
INSERT INTO calendario_deshabtablas (sistema, tarea, nom_tabla, habilitado, nom_campoejercicio,
                                     nom_campofecha, descripcion) VALUES
  ('Contabilidad', 'CALENDARIO_CONTABLE', 'ASIENTOS', 'S', 'EJERCICIO', 'FECH_ASIEN', 'Asientos Contables');
