-- Payees of the treasury: the beneficiaries and powers of a supplier, the
-- assignees of a beneficiary's credits, the garnishments courts order on a
-- beneficiary, and the bank accounts of all three. The payee windows bind
-- their controls by position from SELECT *, so column order is binding.
-- Codes come from the numbering domains BENEFICIARIO\, CESIONARIO\ and
-- EMBARGO\ (five digits).

-- situacion: 'H' enabled, 'N' not enabled, 'B' deregistered. prioridad 1
-- marks the holder among a supplier's enabled beneficiaries.
CREATE TABLE beneficiarios (
  cod_prov        numeric(5)   NOT NULL REFERENCES proveedores,
  cod_ben         numeric(5)   PRIMARY KEY,
  apynom          varchar(70)  NOT NULL,
  fecha_alta      timestamp(0) NOT NULL,
  prioridad       numeric(2),
  situacion       varchar(1)   NOT NULL DEFAULT 'H' CHECK (situacion IN ('H', 'N', 'B')),
  fecha_situacion timestamp(0),
  motivo          varchar(5)   REFERENCES motivos_situacion_qmb,
  obser_situacion varchar(250),
  calle           varchar(60),
  numero          varchar(6),
  numero_ad       varchar(10),
  piso            varchar(4),
  depto           varchar(4),
  loca_pos        numeric(6)   REFERENCES localidades,
  cod_pos         varchar(8),
  provincia       numeric(3)   REFERENCES provincias,
  pais            varchar(30),
  caracter        varchar(60),
  tipo_instr      varchar(1)   CHECK (tipo_instr IN ('P', 'R')),
  copia_instr     varchar(1)   CHECK (copia_instr IN ('S', 'N')),
  fecha_desig     timestamp(0),
  copia_desig     varchar(1)   CHECK (copia_desig IN ('S', 'N')),
  solicitante1    varchar(70),
  tipo_doc11      varchar(5)   REFERENCES tipo_id_tributarias,
  num_doc11       varchar(13)  CHECK (num_doc11 ~ '^[0-9]{2}-[0-9]{8}-[0-9]$'),
  f5601           varchar(1)   CHECK (f5601 IN ('S', 'N')),
  fecha_ven1      timestamp(0),
  tipo_doc21      varchar(5)   REFERENCES tipo_doc_personales,
  num_doc21       numeric(11),
  expedida1       varchar(60),
  tipo_doc31      varchar(5)   REFERENCES tipo_doc_personales,
  num_doc31       numeric(15),
  pais_doc31      varchar(30),
  solicitante2    varchar(70),
  tipo_doc12      varchar(5)   REFERENCES tipo_id_tributarias,
  num_doc12       varchar(13)  CHECK (num_doc12 ~ '^[0-9]{2}-[0-9]{8}-[0-9]$'),
  f5602           varchar(1)   CHECK (f5602 IN ('S', 'N')),
  fecha_ven2      timestamp(0),
  tipo_doc22      varchar(5)   REFERENCES tipo_doc_personales,
  num_doc22       numeric(11),
  expedida2       varchar(60),
  tipo_doc32      varchar(5)   REFERENCES tipo_doc_personales,
  num_doc32       numeric(15),
  pais_doc32      varchar(30),
  observaciones   varchar(500),
  leyenda         varchar(1)   NOT NULL DEFAULT 'N' CHECK (leyenda IN ('S', 'N'))
);
CREATE INDEX beneficiarios_prov ON beneficiarios (cod_prov, situacion, prioridad);
CREATE INDEX beneficiarios_apynom ON beneficiarios (apynom);

CREATE TABLE cesionarios (
  cod_prov        numeric(5)    NOT NULL REFERENCES proveedores,
  cod_ben         numeric(5)    NOT NULL REFERENCES beneficiarios,
  cod_ces         numeric(5)    PRIMARY KEY,
  apynom          varchar(70)   NOT NULL,
  fecha_alta      timestamp(0)  NOT NULL,
  fecha_inicio    timestamp(0),
  prioridad       numeric(2),
  situacion       varchar(1)    NOT NULL DEFAULT 'H' CHECK (situacion IN ('H', 'N', 'B')),
  fecha_situacion timestamp(0),
  motivo          varchar(5)    REFERENCES motivos_situacion_qmb,
  obser_situacion varchar(250),
  calle           varchar(60),
  numero          varchar(6),
  numero_ad       varchar(10),
  piso            varchar(4),
  depto           varchar(4),
  loca_pos        numeric(6)    REFERENCES localidades,
  cod_pos         varchar(8),
  provincia       numeric(3)    REFERENCES provincias,
  pais            varchar(30),
  instrumento     varchar(100),
  publico         varchar(1)    CHECK (publico IN ('S', 'N')),
  escribano       varchar(70),
  registro        varchar(20),
  escritura       varchar(20),
  fecha_escritura timestamp(0),
  testimonio      varchar(60),
  privado         varchar(60),
  copia           varchar(1)    CHECK (copia IN ('S', 'N')),
  certifica       varchar(70),
  impo_cedido     numeric(13,2) NOT NULL CHECK (impo_cedido > 0),
  impo_cancelado  numeric(13,2) NOT NULL DEFAULT 0,
  observaciones   varchar(500),
  leyenda         varchar(1)    CHECK (leyenda IN ('S', 'N'))
);
CREATE INDEX cesionarios_ben ON cesionarios (cod_ben, situacion, prioridad);
CREATE INDEX cesionarios_prov ON cesionarios (cod_prov);

CREATE TABLE embargos (
  cod_prov        numeric(5)    NOT NULL REFERENCES proveedores,
  cod_ben         numeric(5)    NOT NULL REFERENCES beneficiarios,
  cod_emb         numeric(5)    PRIMARY KEY,
  autos           varchar(70)   NOT NULL,
  juzgado         numeric(4)    NOT NULL REFERENCES juzgados,
  secretaria      varchar(30),
  oficio          varchar(30),
  fecha_alta      timestamp(0)  NOT NULL,
  fecha_emb       timestamp(0),
  situacion       varchar(1)    NOT NULL DEFAULT 'H' CHECK (situacion IN ('H', 'N', 'B')),
  fecha_situacion timestamp(0),
  motivo          varchar(5)    REFERENCES motivos_situacion_qmb,
  obser_situacion varchar(250),
  calle           varchar(60),
  numero          varchar(6),
  numero_ad       varchar(10),
  piso            varchar(4),
  depto           varchar(4),
  loca_pos        numeric(6)    REFERENCES localidades,
  cod_pos         varchar(8),
  provincia       numeric(3)    REFERENCES provincias,
  pais            varchar(30),
  impo_embargado  numeric(11,2) NOT NULL CHECK (impo_embargado > 0),
  impo_cancelado  numeric(11,2) NOT NULL DEFAULT 0,
  observaciones   varchar(500),
  leyenda         varchar(1)    CHECK (leyenda IN ('S', 'N'))
);
CREATE INDEX embargos_ben ON embargos (cod_ben, situacion);
CREATE INDEX embargos_prov ON embargos (cod_prov);
CREATE INDEX embargos_juzgado ON embargos (juzgado);

-- Bank accounts of the payees, one table per kind, the same 15 columns.
-- cod_bce is the payee's code; at most one active account ('A') per payee
-- and currency (NULL counts as 1). The CBU is the 22-digit bank key.
CREATE TABLE cuentas_beneficiarios (
  cod_bce      numeric(5)   NOT NULL REFERENCES beneficiarios (cod_ben),
  cod_bce_item numeric(4)   NOT NULL,
  cod_banco    varchar(5)   NOT NULL REFERENCES ent_bancarias,
  num_sucursal varchar(5)   NOT NULL,
  num_cuenta   varchar(20)  NOT NULL,
  tipo_cuenta  varchar(3)   REFERENCES tipos_cuentas,
  moneda       numeric(2)   REFERENCES monedas,
  deno_cuenta  varchar(100),
  formulario   varchar(30),
  fecha_alta   timestamp(0) NOT NULL,
  estado       varchar(1)   NOT NULL DEFAULT 'A' CHECK (estado IN ('A', 'N')),
  fecha_anula  timestamp(0),
  motivo       varchar(5)   REFERENCES motivos_situacion_qmb,
  obser_estado varchar(250),
  cbu          varchar(22)  CHECK (cbu ~ '^[0-9]{22}$'),
  PRIMARY KEY (cod_bce, cod_bce_item),
  FOREIGN KEY (cod_banco, num_sucursal) REFERENCES suc_bancarias (cod_banco, num_sucursal)
);
CREATE TABLE cuentas_cesionarios (LIKE cuentas_beneficiarios INCLUDING DEFAULTS INCLUDING CONSTRAINTS,
  PRIMARY KEY (cod_bce, cod_bce_item),
  FOREIGN KEY (cod_bce) REFERENCES cesionarios (cod_ces),
  FOREIGN KEY (cod_banco) REFERENCES ent_bancarias,
  FOREIGN KEY (cod_banco, num_sucursal) REFERENCES suc_bancarias (cod_banco, num_sucursal),
  FOREIGN KEY (tipo_cuenta) REFERENCES tipos_cuentas,
  FOREIGN KEY (moneda) REFERENCES monedas,
  FOREIGN KEY (motivo) REFERENCES motivos_situacion_qmb);
CREATE TABLE cuentas_embargos (LIKE cuentas_beneficiarios INCLUDING DEFAULTS INCLUDING CONSTRAINTS,
  PRIMARY KEY (cod_bce, cod_bce_item),
  FOREIGN KEY (cod_bce) REFERENCES embargos (cod_emb),
  FOREIGN KEY (cod_banco) REFERENCES ent_bancarias,
  FOREIGN KEY (cod_banco, num_sucursal) REFERENCES suc_bancarias (cod_banco, num_sucursal),
  FOREIGN KEY (tipo_cuenta) REFERENCES tipos_cuentas,
  FOREIGN KEY (moneda) REFERENCES monedas,
  FOREIGN KEY (motivo) REFERENCES motivos_situacion_qmb);

CREATE UNIQUE INDEX cuentas_beneficiarios_activa ON cuentas_beneficiarios (cod_bce, coalesce(moneda, 1))
  WHERE estado = 'A';
CREATE UNIQUE INDEX cuentas_cesionarios_activa ON cuentas_cesionarios (cod_bce, coalesce(moneda, 1))
  WHERE estado = 'A';
CREATE UNIQUE INDEX cuentas_embargos_activa ON cuentas_embargos (cod_bce, coalesce(moneda, 1))
  WHERE estado = 'A';

CALL qb_normalizar_vacios(ARRAY['beneficiarios', 'cesionarios', 'embargos', 'cuentas_beneficiarios',
  'cuentas_cesionarios', 'cuentas_embargos']);
