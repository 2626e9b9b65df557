-- Income documents with their resource and clearing lines, the collection
-- catalogues imported into them, reimbursement orders, and the deposits
-- (origins of income) that take clearing lines, retention vouchers and
-- transfer vouchers to the bank.

-- Income documents: 'DIN' other income and 'REDO' collection income are
-- entered here; 'REPAD' (retentions of a payment receipt), 'DERE', 'ORGP'
-- and 'ORGE' come from elsewhere. nro_orden is taken from
-- nroorden_ingresos_seq when a document is started (abandoned documents
-- consume numbers). A new document lives under docu_nro = minus its user's
-- code; the save copies the row under its final number keeping nro_orden,
-- moves its lines and deletes the provisional row, so for a moment two rows
-- share (ejercicio, nro_orden): that key is checked at commit. The document's
-- identity for users is (ejercicio, docu_tipo, docu_nro).
-- estado: NULL or 'N' in force, 'R' regularised, 'A' annulled, 'E' devolution.
-- tipo_de_ingreso: 'N' normal, 'R' regularising, 'D' internal debt, 'E'
-- devolution. nro_cance: the cancellation of an internal debt or of the
-- payment receipt; reim_nro: the retention document that grouped a REPAD row.
CREATE SEQUENCE nroorden_ingresos_seq;

CREATE TABLE ingresos (
  ejercicio           numeric(4)   NOT NULL,
  nro_orden           numeric(10)  NOT NULL,
  docu_tipo           varchar(5)   NOT NULL,
  docu_nro            numeric(10)  NOT NULL,
  fecha_doc           timestamp(0),
  fecha_de_registro   timestamp(0),
  boca_recauda        numeric(4),
  jurisdiccion        varchar(10),
  dependencia         varchar(10),
  docu_tipo_regulado  varchar(5),
  docu_nro_regulado   numeric(10),
  docu_tipo_regulador varchar(5),
  docu_nro_regulador  numeric(10),
  tipo_de_ingreso     varchar(1)   CHECK (tipo_de_ingreso IN ('N', 'R', 'D', 'E')),
  contribuyente       varchar(100),
  nro_contrib         varchar(20),
  estado              varchar(1)   CHECK (estado IN ('N', 'R', 'A', 'E')),
  fecha_anul          timestamp(0),
  asiento             numeric(10),
  nro_cance           numeric(8),
  reim_nro            numeric(10),
  CONSTRAINT ingresos_pkey PRIMARY KEY (ejercicio, nro_orden) DEFERRABLE INITIALLY DEFERRED,
  CONSTRAINT ingresos_documento UNIQUE (ejercicio, docu_tipo, docu_nro),
  CHECK (fecha_doc IS NULL OR fecha_de_registro IS NULL OR fecha_doc <= fecha_de_registro)
);
CREATE INDEX ingresos_registro ON ingresos (ejercicio, fecha_de_registro);
CREATE INDEX ingresos_cancelacion ON ingresos (ejercicio, nro_cance) WHERE nro_cance IS NOT NULL;
-- The retention documents group the ungrouped REPAD rows of a period.
CREATE INDEX ingresos_repad ON ingresos (ejercicio, docu_tipo, reim_nro, fecha_de_registro);

-- Resource lines of a document, in the order of the line dialog's fields.
-- nro_orden numbers the lines of the document. estado_recurso: 'N' normal,
-- 'A' to confirm, 'C' confirmed; tipo_rec 'P' budget, 'E' off-budget.
CREATE TABLE recursos_percibidos (
  ejercicio      numeric(4)    NOT NULL,
  nro_orden      numeric(5)    NOT NULL,
  docu_tipo      varchar(5)    NOT NULL,
  docu_nro       numeric(10)   NOT NULL,
  tipo           numeric(2),
  clase          numeric(1),
  concepto       numeric(2),
  subconcepto    numeric(2),
  codigo_axt     varchar(5),
  forma_de_pago  varchar(2),
  clearing       varchar(5),
  importe        numeric(15,2) NOT NULL DEFAULT 0,
  estado_recurso varchar(1)    NOT NULL DEFAULT 'N' CHECK (estado_recurso IN ('N', 'A', 'C')),
  origen_tipo    varchar(6),
  origen_nro     numeric(9),
  tipo_rec       varchar(1)    CHECK (tipo_rec IN ('P', 'E')),
  concepto_di    varchar(10),
  partida        varchar(20),
  PRIMARY KEY (ejercicio, docu_tipo, docu_nro, nro_orden),
  FOREIGN KEY (ejercicio, docu_tipo, docu_nro) REFERENCES ingresos (ejercicio, docu_tipo, docu_nro)
    DEFERRABLE INITIALLY DEFERRED
);
-- Deleting a deposit locks every pending resource line.
CREATE INDEX recursos_percibidos_pendientes ON recursos_percibidos (estado_recurso) WHERE estado_recurso = 'N';

-- Clearing lines of a document. They reach their document only through its
-- nro_orden (docu_nro_ing), which the save keeps. nro_orden_cle numbers the
-- lines of one clearing code. estado: 'N', 'A' to confirm, 'C' confirmed,
-- 'D' annulled. origen_tipo/origen_nro: the deposit that took the line.
CREATE TABLE qmb_clering_comp (
  ejercicio     numeric(4)    NOT NULL,
  docu_nro_ing  numeric(10)   NOT NULL,
  nro_orden_cle numeric(5)    NOT NULL,
  clering       varchar(5)    NOT NULL,
  importe       numeric(15,2) NOT NULL DEFAULT 0,
  estado        varchar(1)    NOT NULL DEFAULT 'N' CHECK (estado IN ('N', 'A', 'C', 'D')),
  origen_tipo   varchar(6),
  origen_nro    numeric(9),
  PRIMARY KEY (ejercicio, docu_nro_ing, clering, nro_orden_cle)
);
-- The lines of a deposit; the pending lines of a clearing code (the picker).
CREATE INDEX qmb_clering_comp_deposito ON qmb_clering_comp (ejercicio, origen_tipo, origen_nro);
CREATE INDEX qmb_clering_comp_pendientes ON qmb_clering_comp (ejercicio, clering, estado);

-- The free-text observation of a document: at most one row, none while
-- empty. Inserted without a column list: the order is binding.
CREATE TABLE qmb_ingresos_obse (
  ejercicio     numeric(4)    NOT NULL,
  docu_tipo     varchar(5)    NOT NULL,
  docu_nro      numeric(10)   NOT NULL,
  observaciones varchar(2000),
  PRIMARY KEY (ejercicio, docu_tipo, docu_nro),
  FOREIGN KEY (ejercicio, docu_tipo, docu_nro) REFERENCES ingresos (ejercicio, docu_tipo, docu_nro)
    DEFERRABLE INITIALLY DEFERRED
);

-- Collection catalogues (the collection points' daily files) and their
-- lines; a REDO imports them. The first 13 columns are in the order the
-- import writes them.
CREATE TABLE qmb_ingresos_catalogo (
  nro_cat           numeric(10)  NOT NULL PRIMARY KEY,
  descripcion       varchar(100),
  fecha_recaudacion timestamp(0),
  jurisdiccion      varchar(10),
  boca_recauda      numeric(4),
  reg_recursos      numeric(6),
  reg_clearing      numeric(6),
  fecha_proceso     timestamp(0),
  usuario           varchar(30),
  importado         varchar(1)   NOT NULL DEFAULT 'N' CHECK (importado IN ('S', 'N')),
  fecha_importado   timestamp(0),
  docu_tipo         varchar(5)   CHECK (docu_tipo IN ('DIN', 'REDO')),
  docu_nro          numeric(10),
  ejercicio         numeric(4),
  FOREIGN KEY (ejercicio, docu_tipo, docu_nro) REFERENCES ingresos (ejercicio, docu_tipo, docu_nro)
    DEFERRABLE INITIALLY DEFERRED
);
CREATE INDEX qmb_ingresos_catalogo_documento ON qmb_ingresos_catalogo (ejercicio, docu_tipo, docu_nro);

CREATE TABLE qmb_ingresos_recursos (
  nro_cat       numeric(10)   NOT NULL REFERENCES qmb_ingresos_catalogo (nro_cat) ON DELETE CASCADE,
  renglon       numeric(6)    NOT NULL,
  anio_presup   numeric(4),
  tipo          numeric(2),
  clase         numeric(1),
  concepto      numeric(2),
  subconcepto   numeric(2),
  codigo_axt    varchar(5),
  forma_de_pago varchar(5),
  importe       numeric(15,2) NOT NULL DEFAULT 0,
  PRIMARY KEY (nro_cat, renglon)
);

CREATE TABLE qmb_ingresos_clearing (
  nro_cat  numeric(10)   NOT NULL REFERENCES qmb_ingresos_catalogo (nro_cat) ON DELETE CASCADE,
  clearing varchar(5)    NOT NULL,
  importe  numeric(15,2) NOT NULL DEFAULT 0,
  PRIMARY KEY (nro_cat, clearing)
);

-- Reimbursement orders; confirming the deposit of the document that repays
-- one sets estado_reint 'D'.
CREATE TABLE orden_reint (
  ejercicio    numeric(4)    NOT NULL,
  nro_reint    numeric(10)   NOT NULL,
  fecha_reint  timestamp(0),
  cod_prov     numeric(5),
  importe      numeric(15,2) NOT NULL DEFAULT 0,
  estado_reint varchar(1)    NOT NULL DEFAULT 'N' CHECK (estado_reint IN ('N', 'A', 'D')),
  PRIMARY KEY (ejercicio, nro_reint)
);

-- Deposits and other origins of income. A deposit being entered lives under
-- its user's provisional number, 10^9 minus the user's code (9 digits); the
-- save copies it under the final number, moves its items (clearing lines,
-- retention and transfer vouchers) and deletes the provisional row.
-- estado_origen: 'A' to confirm, 'C' confirmed; only confirmed rows carry
-- the reconciliation marks.
CREATE TABLE origenes_de_ingreso (
  ejercicio      numeric(4)   NOT NULL,
  origen_tipo    varchar(6)   NOT NULL,
  origen_nro     numeric(9)   NOT NULL,
  fecha_doc      timestamp(0),
  cuenta         varchar(9),
  estado_origen  varchar(1)   NOT NULL DEFAULT 'A' CHECK (estado_origen IN ('A', 'C')),
  banco          varchar(5),
  sucursal       varchar(10),
  cuenta_ban     varchar(30),
  fecha          timestamp(0),
  clearing       varchar(5),
  conciliado     varchar(1)   CHECK (conciliado IN ('A', 'M', 'N')),
  fecha_concilia timestamp(0),
  nro_resumen    numeric(9),
  PRIMARY KEY (ejercicio, origen_tipo, origen_nro)
);
CREATE INDEX origenes_de_ingreso_cuenta ON origenes_de_ingreso (ejercicio, cuenta, fecha);

ALTER TABLE qmb_clering_comp
  ADD FOREIGN KEY (ejercicio, origen_tipo, origen_nro) REFERENCES origenes_de_ingreso (ejercicio, origen_tipo, origen_nro)
    DEFERRABLE INITIALLY DEFERRED;
ALTER TABLE recursos_percibidos
  ADD FOREIGN KEY (ejercicio, origen_tipo, origen_nro) REFERENCES origenes_de_ingreso (ejercicio, origen_tipo, origen_nro)
    DEFERRABLE INITIALLY DEFERRED;

CALL qb_normalizar_vacios(ARRAY['ingresos', 'recursos_percibidos', 'qmb_clering_comp', 'qmb_ingresos_obse',
                             'qmb_ingresos_catalogo', 'qmb_ingresos_recursos', 'qmb_ingresos_clearing',
                             'origenes_de_ingreso']);
