-- The exchange-file package: a layout of dov_impexp_cab / dov_impexp_item
-- is exported from its table (or view) into a text file of the server's
-- export folder, or a text file of the import folder is loaded into the
-- layout's table.
--
-- Records are fixed width (the items' longitud, in item order, fillers
-- included) or, when the layout has a separador, delimited (one field per
-- item). By type:
--   C  text; written padded (fixed) or as is, without line breaks or the
--      separator; read trimmed, blank as NULL.
--   N  number; formato NULL is the plain number with "." ("1234.50"); a
--      formato with V (e.g. 'FM0000000000000V99') writes and reads implied
--      decimals; any other formato is a to_char/to_number pattern. A number
--      that does not fit its width is an error, never cut.
--   D  date in formato (default DD/MM/YYYY).
-- An import fills the table's usuario column with the importing user and,
-- when the table has an item column the layout does not name, the line's
-- number; with vaciar_destino 'S' it first deletes that user's rows only.
-- Blank lines are passed over. An import is whole or nothing: a bad line
-- stops it, and the answer names the line and how many were read before it.
--
-- File access is split off: the two SECURITY DEFINER routines below read
-- and write files, only plain names, only in their CONFIG folder; the rows
-- are read and written by the calling user with his own rights (row
-- security of the work tables included).

ALTER TABLE dov_impexp_cab
  ADD COLUMN separador varchar(3) CHECK (separador ~ '^[^\r\n\x01\x02]+$'),
  ADD COLUMN orden_registros varchar(200)
    CHECK (orden_registros ~ '^[A-Za-z_][A-Za-z0-9_]*( *, *[A-Za-z_][A-Za-z0-9_]*)*$');

COMMENT ON COLUMN dov_impexp_cab.separador IS 'Separador de campos; NULL: registros de ancho fijo';
COMMENT ON COLUMN dov_impexp_cab.orden_registros IS 'Columnas por las que se ordenan los registros exportados';

