-- Spreadsheet layouts. The spreadsheet import passes over a layout's first
-- item (the user's column, which it fills itself) and, for the version-2
-- statement sheet, reads the items up to the next-to-last one: the two
-- statement sheets get that leading item, and version 2 a closing filler,
-- so every column of the sheet reaches its field.
INSERT INTO dov_impexp_item (sistema, codigo, orden, item, nombre_campo_tabla, tipo_dato, varsistema, longitud, formato)
VALUES ('Quimbalda', 'IMP_EXT', 0, 1, 'USUARIO', 'N', NULL, 6, NULL),
       ('Quimbalda', 'IMP_EXT_V2', 0, 1, 'USUARIO', 'N', NULL, 6, NULL),
       ('Quimbalda', 'IMP_EXT_V2', 99, 1, 'RELLENO', 'C', NULL, 1, NULL);

-- Collection catalogues sent by the collecting agents (banks, payment
-- networks): one line per collected item, loaded per user before review.
CREATE TABLE qmb_tmp_catalogo_imp (
  usuario           integer       NOT NULL,
  item              numeric(6),
  nro_cat           numeric(8),
  fecha_recaudacion timestamp(0),
  boca_recauda      varchar(10),
  tipo              numeric(2),
  clase             numeric(1),
  concepto          numeric(2),
  subconcepto       numeric(2),
  contribuyente     varchar(70),
  importe           numeric(15,2)
);
CREATE INDEX qmb_tmp_catalogo_imp_usuario ON qmb_tmp_catalogo_imp (usuario, item);
