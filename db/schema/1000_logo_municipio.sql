-- The municipality's logo, printed in the heading of the reports through
-- the logo template (DOV_LOGOMUNI.RPT), which reads the row of lowest code.

CREATE TABLE IF NOT EXISTS logo_municipio (
  codigo      integer     PRIMARY KEY,
  descripcion varchar(60) NOT NULL,
  imagen      bytea       NOT NULL  -- PNG or JPEG
);
