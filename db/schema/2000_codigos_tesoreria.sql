-- Shared code tables of the treasury and the accounting master data: the
-- parametric tables that the code-table window maintains (code first,
-- description second, an optional fijo 'S' for rows users may not change),
-- the bank branches, and the origin, document and reference types.

-- Currencies: 1 peso, 9 Patacones, 10 LECOP, 11 BOCANOBA, 55 and 99.
CREATE TABLE monedas (
  codigo      numeric(2)  PRIMARY KEY,
  descripcion varchar(40) NOT NULL,
  fijo        varchar(1)
);

CREATE TABLE tipos_cuentas (
  codigo      varchar(3)  PRIMARY KEY,
  descripcion varchar(40) NOT NULL,
  fijo        varchar(1)
);

CREATE TABLE provincias (
  codigo      numeric(3)  PRIMARY KEY,
  descripcion varchar(60) NOT NULL,
  fijo        varchar(1)
);

CREATE TABLE localidades (
  codigo      numeric(6)  PRIMARY KEY,
  descripcion varchar(60) NOT NULL,
  fijo        varchar(1)
);

CREATE TABLE juzgados (
  codigo      numeric(4)   PRIMARY KEY,
  descripcion varchar(100) NOT NULL,
  fijo        varchar(1)
);

-- Tax-identification types (CUIT, CUIL, CDI) and personal document types.
CREATE TABLE tipo_id_tributarias (
  codigo      varchar(5)  PRIMARY KEY,
  descripcion varchar(40) NOT NULL,
  fijo        varchar(1)
);

CREATE TABLE tipo_doc_personales (
  codigo      varchar(5)  PRIMARY KEY,
  descripcion varchar(40) NOT NULL,
  fijo        varchar(1)
);

-- Ways of payment of income; '4' is never offered and '5' is the default.
CREATE TABLE formas_de_pago (
  codigo      varchar(2)  PRIMARY KEY,
  descripcion varchar(40) NOT NULL,
  fijo        varchar(1)
);

-- Clearing codes of income and deposit lines; moneda NULL counts as 1.
-- Lines refer to them by key, so a line with an unknown clearing is refused.
CREATE TABLE clearing (
  codigo      varchar(5)  PRIMARY KEY,
  descripcion varchar(60) NOT NULL,
  moneda      numeric(2)  REFERENCES monedas,
  fijo        varchar(1)
);

-- Collection points of income.
CREATE TABLE boca_recaudadora (
  codigo      numeric(4)  PRIMARY KEY,
  descripcion varchar(60) NOT NULL,
  fijo        varchar(1)
);

-- Reasons of a payee's situation or of the annulment of a bank account.
-- The lookup may add codes, so they are text of up to five characters.
CREATE TABLE motivos_situacion_qmb (
  codigo      varchar(5)   PRIMARY KEY,
  descripcion varchar(100) NOT NULL,
  fijo        varchar(1)
);

-- Guarantee deposits: guarantee types (types 1 and 2 get no accounting
-- entry), insurance companies and the character of the guarantee.
CREATE TABLE qmb_tipo_garantias (
  codigo      numeric(3)  PRIMARY KEY,
  descripcion varchar(60) NOT NULL,
  fijo        varchar(1)
);

CREATE TABLE qmb_companias (
  codigo      numeric(4)   PRIMARY KEY,
  descripcion varchar(100) NOT NULL,
  fijo        varchar(1)
);

CREATE TABLE qmb_caracter_garantia (
  codigo      numeric(3)  PRIMARY KEY,
  descripcion varchar(60) NOT NULL,
  fijo        varchar(1)
);

-- Origin types of vouchers and deposits. The treasury refuses to open its
-- deposit tasks while this table is empty.
CREATE TABLE tipo_de_origenes (
  codigo      varchar(6)  PRIMARY KEY,
  descripcion varchar(60) NOT NULL,
  egreso      varchar(1)  CHECK (egreso IN ('S', 'N')),
  ingreso     varchar(1)  CHECK (ingreso IN ('S', 'N')),
  cheque      varchar(1)  CHECK (cheque IN ('S', 'N')),   -- NULL counts as 'N'
  moneda      numeric(2)  REFERENCES monedas               -- NULL counts as 1
);

-- Types of the document that authorises an order.
CREATE TABLE tipo_doc_res (
  codigo      varchar(5)  PRIMARY KEY,
  descripcion varchar(60) NOT NULL
);

-- Deductions of a fiscal year (the cod_ret of retention lines).
CREATE TABLE deducciones (
  ejercicio   numeric(4)  NOT NULL,
  codigo      numeric(4)  NOT NULL,
  descripcion varchar(100) NOT NULL,
  PRIMARY KEY (ejercicio, codigo)
);

-- Reference types of entry lines and origin types: their descriptions.
CREATE TABLE asien_tipo_ref (
  codigo      varchar(10) PRIMARY KEY,
  descripcion varchar(100) NOT NULL
);

-- Bank branches. num_sucursal is unique only within its bank. Columns 3 to
-- 11 are the postal address; the window binds them by position.
CREATE TABLE suc_bancarias (
  cod_banco    varchar(5)  NOT NULL REFERENCES ent_bancarias,
  num_sucursal varchar(5)  NOT NULL,
  nom_sucursal varchar(60) NOT NULL,
  calle        varchar(60),
  numero       varchar(6),
  numero_ad    varchar(10),
  piso         varchar(4),
  depto        varchar(4),
  loca_pos     numeric(6)  REFERENCES localidades,
  cod_pos      varchar(8),
  provincia    numeric(3)  REFERENCES provincias,
  pais         varchar(30),
  PRIMARY KEY (cod_banco, num_sucursal)
);
-- The branch name is looked up by its number alone in some windows.
CREATE INDEX suc_bancarias_num ON suc_bancarias (num_sucursal);

CALL qb_normalizar_vacios(ARRAY['monedas', 'tipos_cuentas', 'provincias', 'localidades', 'juzgados',
  'tipo_id_tributarias', 'tipo_doc_personales', 'formas_de_pago', 'clearing', 'boca_recaudadora',
  'motivos_situacion_qmb', 'qmb_tipo_garantias', 'qmb_companias', 'qmb_caracter_garantia',
  'tipo_de_origenes', 'tipo_doc_res', 'deducciones', 'asien_tipo_ref', 'suc_bancarias', 'ent_bancarias']);

-- Code tables the program only reads: no window maintains them, or the
-- code-table window offers them for picking only.
REVOKE INSERT, UPDATE, DELETE ON tipo_de_origenes, tipo_doc_res, deducciones, asien_tipo_ref,
  tipo_id_tributarias, tipo_doc_personales, formas_de_pago, clearing
  FROM quimbalda_usuarios;
