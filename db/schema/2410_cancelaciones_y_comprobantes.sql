-- Cancellations (the payment of a set of orders of one supplier), their
-- annulments and paid registrations, the deductions they withheld, and the
-- payment vouchers that pay them.

-- One row per cancellation. nro_cance is unique in the year across every
-- kind ('P' payment orders, 'A' previous-year debts, 'D' devolutions, 'R'
-- budget and 'E' off-budget regularisations). While a cancellation is being
-- entered it lives under its user's provisional number, 10^8 minus the
-- user's code (the column holds 8 digits); the save copies the row under the
-- final number, moves the vouchers and deletes the provisional row.
CREATE TABLE egresos (
  ejercicio     numeric(4)   NOT NULL,
  nro_cance     numeric(8)   NOT NULL,
  estado        varchar(1)   NOT NULL DEFAULT 'N' CHECK (estado IN ('N', 'A')),
  fecha_anula   timestamp(0),
  cod_prov      numeric(5),
  tipo_cance    varchar(1)   NOT NULL CHECK (tipo_cance IN ('P', 'A', 'D', 'R', 'E')),
  observaciones varchar(250),
  PRIMARY KEY (ejercicio, nro_cance)
);
CREATE INDEX egresos_proveedor ON egresos (cod_prov, ejercicio);

-- The orders an annulled cancellation had paid (their nro_cance no longer
-- points to it).
CREATE TABLE egresos_anulaciones (
  ejercicio numeric(4) NOT NULL,
  nro_cance numeric(8) NOT NULL,
  nro_op    numeric(8) NOT NULL,
  PRIMARY KEY (ejercicio, nro_cance, nro_op),
  FOREIGN KEY (ejercicio, nro_cance) REFERENCES egresos (ejercicio, nro_cance)
    DEFERRABLE INITIALLY DEFERRED
);

-- History of the registration of the payment of a cancellation: 'P'
-- registered, 'A' annulled; nro_orden ascends within the year.
CREATE TABLE egresos_pagado (
  ejercicio numeric(4)   NOT NULL,
  nro_cance numeric(8)   NOT NULL,
  nro_orden numeric(8)   NOT NULL,
  fecha     timestamp(0) NOT NULL,
  estado    varchar(1)   NOT NULL CHECK (estado IN ('P', 'A')),
  PRIMARY KEY (ejercicio, nro_orden),
  FOREIGN KEY (ejercicio, nro_cance) REFERENCES egresos (ejercicio, nro_cance)
    DEFERRABLE INITIALLY DEFERRED
);
CREATE INDEX egresos_pagado_cancelacion ON egresos_pagado (ejercicio, nro_cance);

-- Deductions withheld by a cancellation, one row per order and deduction
-- code; the receipt counts them and the retention documents group them.
CREATE TABLE retenciones (
  ejercicio numeric(4)    NOT NULL,
  nro_cance numeric(8)    NOT NULL,
  nro_op    numeric(8)    NOT NULL,
  codigo    numeric(5)    NOT NULL,
  importe   numeric(15,2) NOT NULL DEFAULT 0,
  cuenta    varchar(9),
  PRIMARY KEY (ejercicio, nro_cance, nro_op, codigo),
  FOREIGN KEY (ejercicio, nro_cance) REFERENCES egresos (ejercicio, nro_cance)
    DEFERRABLE INITIALLY DEFERRED
);

-- Payment vouchers. Their key is the number from nroorden_comprobantes,
-- unique across the years; the editor that adds the remainder voucher leaves
-- it out, so the column takes the sequence by default. The 29 columns are in
-- the order the backup table copies them (restores insert without a column
-- list). tipo_ben: 'C' beneficiary and 'D' internal debt (cod_ben), 'E'
-- garnishment (cod_emb), 'R' and 'I' assignee (cod_ces). estado: 1 written by
-- the treasury, 2 and 3 no longer annullable, 3 and 4 set by routines and
-- left out of the duplicate-number checks. conciliado: 'A' reconciled as a
-- pair, 'M' alone, 'N' not reconciled, NULL never marked.
CREATE SEQUENCE nroorden_comprobantes;

CREATE TABLE comprobantes (
  ejercicio         numeric(4)    NOT NULL,
  nro_cance         numeric(8)    NOT NULL,
  nro_orden         numeric(10)   NOT NULL DEFAULT nextval('nroorden_comprobantes'),
  tipo_ben          varchar(1)    CHECK (tipo_ben IN ('C', 'D', 'E', 'R', 'I')),
  cod_ben           numeric(5),
  cod_emb           numeric(5),
  cod_ces           numeric(5),
  fecha_de_registro timestamp(0),
  fecha             timestamp(0),
  cuenta            varchar(9),
  banco             varchar(5),
  sucursal          varchar(10),
  cuenta_ban        varchar(30),
  docu_tipo         varchar(5),
  docu_nro          numeric(10),
  origen_tipo       varchar(6),
  origen_nro        numeric(9),
  cod_bce_item      numeric(4),
  importe           numeric(15,2) NOT NULL DEFAULT 0,
  estado            numeric(1)    NOT NULL DEFAULT 1 CHECK (estado BETWEEN 1 AND 4),
  nro_otb           numeric(8),
  rechazo_banco_otb varchar(10),
  marca_cha         varchar(1),
  din               numeric(10),
  fecha_de_retiro   timestamp(0),
  asiento           numeric(10),
  conciliado        varchar(1)    CHECK (conciliado IN ('A', 'M', 'N')),
  fecha_concilia    timestamp(0),
  nro_resumen       numeric(9),
  PRIMARY KEY (ejercicio, nro_orden),
  UNIQUE (nro_orden),
  FOREIGN KEY (ejercicio, nro_cance) REFERENCES egresos (ejercicio, nro_cance)
    DEFERRABLE INITIALLY DEFERRED
);
ALTER SEQUENCE nroorden_comprobantes OWNED BY comprobantes.nro_orden;

-- The vouchers of a cancellation; the duplicate-cheque check of the year
-- (bank, branch, account, type and number); the receipts of the year; the
-- vouchers of an account (reconciliation, account use); the vouchers of a
-- payee still waiting for a transfer-order batch.
CREATE INDEX comprobantes_cancelacion ON comprobantes (ejercicio, nro_cance);
CREATE INDEX comprobantes_cheque ON comprobantes (ejercicio, banco, sucursal, cuenta_ban, origen_tipo, origen_nro);
CREATE INDEX comprobantes_numero ON comprobantes (banco, sucursal, cuenta_ban, origen_nro);
CREATE INDEX comprobantes_origen ON comprobantes (ejercicio, origen_tipo, origen_nro);
CREATE INDEX comprobantes_documento ON comprobantes (ejercicio, docu_tipo, docu_nro);
CREATE INDEX comprobantes_cuenta ON comprobantes (ejercicio, cuenta, fecha);
CREATE INDEX comprobantes_otb ON comprobantes (ejercicio, nro_otb);
CREATE INDEX comprobantes_beneficiario ON comprobantes (cod_ben) WHERE cod_ben IS NOT NULL;
CREATE INDEX comprobantes_cesionario ON comprobantes (cod_ces) WHERE cod_ces IS NOT NULL;
CREATE INDEX comprobantes_embargo ON comprobantes (cod_emb) WHERE cod_emb IS NOT NULL;

CALL qb_normalizar_vacios(ARRAY['egresos', 'retenciones', 'comprobantes']);
