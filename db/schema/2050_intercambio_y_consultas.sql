-- Configuration of the file exchange with the banks, of the generic queries
-- and of report subqueries. Several of these rows hold SQL text or table
-- names that reach statements: program users read them and never write
-- them, except through the checked routine below.

-- Import/export layouts run by the server package. condicion is SQL text
-- the package applies to the layout's table, nombre_archivo the file it
-- writes or reads in the server folder of the family.
CREATE TABLE dov_impexp_cab (
  sistema        varchar(30)  NOT NULL,
  codigo         varchar(30)  NOT NULL CHECK (codigo = upper(codigo)),
  descripcion    varchar(100) NOT NULL,
  nombre_tabla   varchar(60)  CHECK (nombre_tabla ~ '^[A-Za-z_][A-Za-z0-9_]*$'),
  nombre_archivo varchar(100) CHECK (nombre_archivo ~ '^[A-Za-z0-9_][A-Za-z0-9_. -]*$'
                                     AND strpos(nombre_archivo, '..') = 0),
  condicion      varchar(2000),
  vaciar_destino varchar(1)   CHECK (vaciar_destino IN ('S', 'N')),
  tipo           varchar(1)   NOT NULL DEFAULT 'E' CHECK (tipo IN ('E', 'I')),
  PRIMARY KEY (sistema, codigo)
);

-- The fields of a layout in file order. "RELLENO" marks a filler column.
CREATE TABLE dov_impexp_item (
  sistema            varchar(30) NOT NULL,
  codigo             varchar(30) NOT NULL,
  orden              numeric(4)  NOT NULL,
  item               numeric(4)  NOT NULL,
  nombre_campo_tabla varchar(60) NOT NULL CHECK (nombre_campo_tabla ~ '^[A-Za-z_][A-Za-z0-9_]*$'),
  tipo_dato          varchar(1)  NOT NULL CHECK (tipo_dato IN ('C', 'N', 'D')),
  varsistema         varchar(60),
  longitud           numeric(4),
  formato            varchar(30),
  PRIMARY KEY (sistema, codigo, orden, item),
  FOREIGN KEY (sistema, codigo) REFERENCES dov_impexp_cab ON DELETE CASCADE
);

-- Bank export codes: the header, detail and trailer layouts of each kind of
-- transfer order, and for EXTRACTO the statement import code. st_carga
-- names the procedure that prepares the batches of OB_IN and OB_BEC. The
-- window binds by position.
CREATE TABLE qmb_ordenes_bancarias_config (
  codigo       varchar(10)  PRIMARY KEY,
  descripcion  varchar(100) NOT NULL,
  cod_cabecera varchar(30),
  cod_detalle  varchar(30),
  cod_pie      varchar(30),
  st_carga     varchar(60)  CHECK (st_carga ~ '^[A-Za-z_][A-Za-z0-9_]*$')
);

-- Export headers per paying account: the account is a chart code, text.
CREATE TABLE qmb_exp_cabecera_otb (
  cuenta         varchar(9)   NOT NULL,
  cabecera       varchar(30)  NOT NULL,
  origen_tipo    varchar(6)   NOT NULL,
  nombre_archivo varchar(100),
  rotulo         varchar(100),
  PRIMARY KEY (cuenta, cabecera, origen_tipo)
);

-- The work table each export task uses.
CREATE TABLE qmb_tablas_referencia (
  tarea varchar(60) PRIMARY KEY,
  tabla varchar(60) NOT NULL CHECK (tabla ~ '^[A-Za-z_][A-Za-z0-9_]*$')
);

-- Generic queries of the consult tasks and their sort fields.
CREATE TABLE inf_consultas (
  sistema             varchar(30)  NOT NULL,
  tarea               varchar(60)  NOT NULL,
  orden               numeric(3)   NOT NULL,
  nom_consulta_visual varchar(100) NOT NULL,
  nom_consulta_real   varchar(60)  NOT NULL,
  usa_filtro          varchar(1)   NOT NULL DEFAULT 'S',
  descripcion         varchar(500),
  PRIMARY KEY (sistema, tarea, nom_consulta_real)
);

-- nom_campo_fisico reaches an ORDER BY: a column name, optionally with its
-- table alias.
CREATE TABLE inf_consultas_items (
  sistema           varchar(30)  NOT NULL,
  tarea             varchar(60)  NOT NULL,
  nom_consulta_real varchar(60)  NOT NULL,
  orden             numeric(3)   NOT NULL,
  nom_campo_fisico  varchar(60)  NOT NULL
                    CHECK (nom_campo_fisico ~ '^([A-Za-z_][A-Za-z0-9_]*\.)?[A-Za-z_][A-Za-z0-9_]*$'),
  nom_campo_logico  varchar(60)  NOT NULL,
  tipo_campo        varchar(2)   NOT NULL CHECK (tipo_campo IN ('OP', 'OS', 'OO')),
  PRIMARY KEY (sistema, tarea, nom_consulta_real, nom_campo_fisico),
  FOREIGN KEY (sistema, tarea, nom_consulta_real) REFERENCES inf_consultas ON DELETE CASCADE
);

-- The SQL of each subreport of a report template, for the default owner.
CREATE TABLE prop_subreportes (
  nom_rpt    varchar(60)  NOT NULL CHECK (nom_rpt = upper(nom_rpt)),
  nom_subrpt varchar(60)  NOT NULL CHECK (nom_subrpt = upper(nom_subrpt)),
  query      text         NOT NULL,
  PRIMARY KEY (nom_rpt, nom_subrpt)
);

CREATE TRIGGER qmb_ordenes_bancarias_config_carga BEFORE INSERT OR UPDATE OR DELETE
  ON qmb_ordenes_bancarias_config FOR EACH ROW EXECUTE FUNCTION qmb_ordenes_bancarias_config_carga();

REVOKE INSERT, UPDATE, DELETE ON dov_impexp_cab, dov_impexp_item,
  qmb_tablas_referencia, inf_consultas, inf_consultas_items, prop_subreportes
  FROM quimbalda_usuarios;

CALL qb_normalizar_vacios(ARRAY['qmb_exp_cabecera_otb', 'qmb_ordenes_bancarias_config']);
