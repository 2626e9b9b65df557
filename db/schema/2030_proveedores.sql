-- The suppliers' register of the purchasing system, which the treasury only
-- reads: suppliers, their types, VAT positions, ratings, lines of business.

-- Supplier types: 0 Consultor, 1 Contratista, 2 General, 3 Interno. Some
-- statements compare the type with quoted digits and others with numbers:
-- a numeric column accepts both.
CREATE TABLE tipos_proveedores (
  codigo      numeric(1)  PRIMARY KEY,
  descripcion varchar(40) NOT NULL
);

CREATE TABLE pos_iva (
  codigo      numeric(2)  PRIMARY KEY,
  descripcion varchar(60) NOT NULL
);

CREATE TABLE calificaciones (
  codigo      numeric(2)  PRIMARY KEY,
  descripcion varchar(60) NOT NULL
);

-- Lines of business.
CREATE TABLE cat_agrup (
  codigo      numeric(4)  PRIMARY KEY,
  descripcion varchar(60) NOT NULL
);

-- cod_estado: 0 Normal, 1 Suspendido, 2 Baja, 3 Bloqueado.
CREATE TABLE proveedores (
  cod_prov       numeric(5)   PRIMARY KEY,
  razon_social   varchar(40)  NOT NULL,
  tipo_prov      numeric(1)   NOT NULL REFERENCES tipos_proveedores,
  fantasia       varchar(40),
  cuit           varchar(13)  CHECK (cuit ~ '^[0-9]{2}-[0-9]{8}-[0-9]$'),
  cod_iva        numeric(2)   REFERENCES pos_iva,
  fecha_alta     timestamp(0) NOT NULL,
  fecha_ult_comp timestamp(0),
  calif_prov     numeric(2)   REFERENCES calificaciones,
  cod_estado     numeric(1)   NOT NULL DEFAULT 0 CHECK (cod_estado BETWEEN 0 AND 3),
  cod_postal     varchar(8),
  loca_postal    numeric(6)   REFERENCES localidades,
  calle_postal   varchar(60),
  nro_postal     varchar(6),
  nro_postal_med varchar(10),
  piso_postal    varchar(4),
  dept_postal    varchar(4),
  prov_postal    numeric(3)   REFERENCES provincias,
  pais_postal    varchar(30)
);
CREATE INDEX proveedores_razon_social ON proveedores (razon_social);
CREATE INDEX proveedores_tipo ON proveedores (tipo_prov);

-- Each supplier's lines (cod_rubro, also named codigo) and sub-lines of
-- business; the listings join either name to cat_agrup.
CREATE TABLE vi_subrub_prov (
  cod_prov     numeric(5) NOT NULL REFERENCES proveedores,
  codigo       numeric(4) NOT NULL REFERENCES cat_agrup,
  cod_rubro    numeric(4) NOT NULL REFERENCES cat_agrup,
  cod_subrubro numeric(4) REFERENCES cat_agrup,
  PRIMARY KEY (cod_prov, cod_rubro),
  CHECK (codigo = cod_rubro)
);

REVOKE INSERT, UPDATE, DELETE ON tipos_proveedores, pos_iva, calificaciones, cat_agrup,
  vi_subrub_prov FROM quimbalda_usuarios;
-- The payment windows lock the supplier's row while they pay it (SELECT ...
-- FOR UPDATE), which the server allows only with UPDATE rights.
REVOKE DELETE ON proveedores FROM quimbalda_usuarios;
