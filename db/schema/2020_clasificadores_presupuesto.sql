-- Budget master data that income documents and listings classify by:
-- revenue items, their origin and economic-character classifiers, the
-- savings-investment-financing items, the jurisdictions with their issuing
-- units, and the budget's programme structure.

-- Revenue items of a budget year. A resource code is tipo (2 digits),
-- clase (1), concepto (2) and subconcepto (2); the parts are compared as
-- unquoted numbers.
CREATE TABLE recursos (
  anio_presup     numeric(4)    NOT NULL,
  tipo            numeric(2)    NOT NULL,
  clase           numeric(1)    NOT NULL,
  concepto        numeric(2)    NOT NULL,
  subconcepto     numeric(2)    NOT NULL,
  denominacion    varchar(100)  NOT NULL,
  denominacion_ab varchar(25)   NOT NULL,
  totalizadora    varchar(1)    NOT NULL DEFAULT 'N' CHECK (totalizadora IN ('S', 'N')),
  calculado       numeric(15,2) NOT NULL DEFAULT 0,
  modificado      numeric(15,2) NOT NULL DEFAULT 0,
  devengado       numeric(15,2) NOT NULL DEFAULT 0,
  percibido       numeric(15,2) NOT NULL DEFAULT 0,
  PRIMARY KEY (anio_presup, tipo, clase, concepto, subconcepto)
);

-- Origin of the resources: a group row's code is its first digit and "0".
CREATE TABLE rec_orig (
  codigo       numeric(2)   PRIMARY KEY,
  denominacion varchar(100) NOT NULL,
  totalizadora varchar(1)   NOT NULL DEFAULT 'N' CHECK (totalizadora IN ('S', 'N'))
);

-- Economic character of the resources: seven-digit codes kept as text.
CREATE TABLE re_ca_ec (
  codigo       varchar(7)   PRIMARY KEY CHECK (codigo ~ '^[0-9]{7}$'),
  denominacion varchar(100) NOT NULL,
  totalizadora varchar(1)   NOT NULL DEFAULT 'N' CHECK (totalizadora IN ('S', 'N'))
);

-- Each resource's origin and economic character. The classifier window
-- inserts them without a column list, so the column order is binding.
CREATE TABLE vi_rub_ori (
  anio_presup numeric(4) NOT NULL,
  tipo        numeric(2) NOT NULL,
  clase       numeric(1) NOT NULL,
  concepto    numeric(2) NOT NULL,
  subconcepto numeric(2) NOT NULL,
  codigo      numeric(2) NOT NULL REFERENCES rec_orig,
  PRIMARY KEY (anio_presup, tipo, clase, concepto, subconcepto),
  FOREIGN KEY (anio_presup, tipo, clase, concepto, subconcepto) REFERENCES recursos ON DELETE CASCADE
);

CREATE TABLE vi_rub_car (
  anio_presup numeric(4) NOT NULL,
  tipo        numeric(2) NOT NULL,
  clase       numeric(1) NOT NULL,
  concepto    numeric(2) NOT NULL,
  subconcepto numeric(2) NOT NULL,
  codigo      varchar(7) NOT NULL REFERENCES re_ca_ec,
  PRIMARY KEY (anio_presup, tipo, clase, concepto, subconcepto),
  FOREIGN KEY (anio_presup, tipo, clase, concepto, subconcepto) REFERENCES recursos ON DELETE CASCADE
);

-- Savings-investment-financing items of the income side, per fiscal year.
CREATE TABLE axt_recursos (
  ejercicio    numeric(4)   NOT NULL,
  codigo_axt   varchar(5)   NOT NULL,
  descripcion  varchar(100) NOT NULL,
  totalizadora varchar(1)   NOT NULL DEFAULT 'N' CHECK (totalizadora IN ('S', 'N')),
  PRIMARY KEY (ejercicio, codigo_axt)
);

-- The budget system's approved resources of each year (read only here).
CREATE TABLE formulario2 (
  anio_presup numeric(4) NOT NULL,
  tipo        numeric(2) NOT NULL,
  clase       numeric(1) NOT NULL,
  concepto    numeric(2) NOT NULL,
  subconcepto numeric(2) NOT NULL,
  PRIMARY KEY (anio_presup, tipo, clase, concepto, subconcepto)
);

-- Economic character of expenditure (cash programming).
CREATE TABLE ga_ca_ec (
  codigo_ga_ca_ec numeric(10)  PRIMARY KEY,
  denominacion    varchar(100) NOT NULL,
  totalizadora    varchar(1)   NOT NULL DEFAULT 'N' CHECK (totalizadora IN ('S', 'N'))
);

-- Jurisdictions: ten-digit codes under the fixed roots 1110100000,
-- 1110200000, 1120000000, 1130000000, 1200000000 and 2000000000. The
-- validity years are compared with quoted years, so they are text.
CREATE TABLE jurisdicciones (
  jurisdiccion  varchar(10)  PRIMARY KEY CHECK (jurisdiccion ~ '^[0-9]{10}$'),
  denominacion  varchar(100) NOT NULL,
  seleccionable varchar(1)   NOT NULL DEFAULT 'S' CHECK (seleccionable IN ('S', 'N')),
  vigente_desde varchar(4)   CHECK (vigente_desde ~ '^[0-9]{4}$'),
  vigente_hasta varchar(4)   CHECK (vigente_hasta ~ '^[0-9]{4}$')
);

-- Issuing units of a jurisdiction, a tree through padre.
CREATE TABLE dependencias (
  jurisdiccion varchar(10)  NOT NULL REFERENCES jurisdicciones,
  codigo       varchar(10)  NOT NULL,
  descripcion  varchar(100) NOT NULL,
  padre        varchar(10),
  PRIMARY KEY (jurisdiccion, codigo),
  FOREIGN KEY (jurisdiccion, padre) REFERENCES dependencias (jurisdiccion, codigo)
);
CREATE INDEX dependencias_padre ON dependencias (jurisdiccion, padre);

-- The budget's programme structure: which jurisdictions have programmes in
-- a budget year.
CREATE TABLE estruc_prog (
  jurisdiccion varchar(10) NOT NULL REFERENCES jurisdicciones,
  anio_presup  numeric(4)  NOT NULL,
  PRIMARY KEY (jurisdiccion, anio_presup)
);
CREATE INDEX estruc_prog_anio ON estruc_prog (anio_presup, jurisdiccion);

CALL qb_normalizar_vacios(ARRAY['recursos', 'rec_orig', 're_ca_ec', 'axt_recursos', 'ga_ca_ec',
  'jurisdicciones', 'dependencias']);

-- Owned by the budget system: the treasury only reads them.
REVOKE INSERT, UPDATE, DELETE ON axt_recursos, formulario2, ga_ca_ec, estruc_prog, dependencias
  FROM quimbalda_usuarios;
