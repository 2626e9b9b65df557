-- Administration tables shared by the family: connection set-up statements,
-- users, configuration, the message table and the daily entry check.

-- Statements run right after every connection opens, in the order entered.
CREATE TABLE parametrosbase (
  orden          serial PRIMARY KEY,
  habilitado     varchar(1)    NOT NULL DEFAULT 'S',
  sistema        varchar(30)   NOT NULL,
  queryparametro varchar(2000) NOT NULL
);

CREATE TABLE parametrosbasexusuario (
  orden          serial PRIMARY KEY,
  habilitado     varchar(1)    NOT NULL DEFAULT 'S',
  sistema        varchar(30)   NOT NULL,
  usuario        varchar(30)   NOT NULL,
  queryparametro varchar(2000) NOT NULL
);

CREATE TABLE usuarios (
  usuario         varchar(30) PRIMARY KEY,   -- the database user, upper case
  cod_usuario     numeric(5)  NOT NULL UNIQUE,
  nombre          varchar(60),
  estado_usuario  varchar(1)  NOT NULL DEFAULT 'N',  -- 'N' active
  permiso_acceso  numeric(2)  NOT NULL DEFAULT 0,
  permiso_alta    numeric(2)  NOT NULL DEFAULT 0,
  permiso_baja    numeric(2)  NOT NULL DEFAULT 0,
  permiso_modi    numeric(2)  NOT NULL DEFAULT 0,
  tipo_usuario    varchar(10),
  grupo_usuario   varchar(30),
  seguimiento_sql varchar(1)  DEFAULT 'N'
);

CREATE TABLE config (
  sistema          varchar(30)   NOT NULL,
  nombre_parametro varchar(60)   NOT NULL,
  contenido        varchar(2000),
  descripcion      varchar(200),
  modificable      varchar(1)    DEFAULT 'S'
);
CREATE UNIQUE INDEX config_sistema_nombre ON config (upper(sistema), upper(nombre_parametro));
CREATE INDEX config_nombre ON config (nombre_parametro);

CREATE TABLE errores_vb (
  codigo_error  numeric(5) PRIMARY KEY,
  mensaje       varchar(2000) NOT NULL,
  boton         numeric(1)  NOT NULL DEFAULT 0,   -- 0..4
  boton_default numeric(3)  NOT NULL DEFAULT 0,   -- 0, 256, 512
  tipo_ventana  numeric(2)  NOT NULL DEFAULT 64,  -- 16, 32, 48, 64
  titulo        varchar(100) NOT NULL DEFAULT 'Aviso',
  help          varchar(2000),
  captions      varchar(200)
);

-- One row per start-up that ran the daily check; written positionally.
CREATE TABLE qmb_valida_asientos (
  fecha     timestamp(0) NOT NULL,
  resultado varchar(10)  NOT NULL
);
CREATE INDEX qmb_valida_asientos_fecha ON qmb_valida_asientos (fecha);
