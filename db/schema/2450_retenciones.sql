-- Retention documents (REIM): the deductions withheld by payment receipts
-- over a period, grouped per deduction code and account, and the vouchers
-- that pay each line.

-- estado: 'N' normal, 'A' annulled, 'D' deposited (here 'D' does not mean
-- annulled as it does for vouchers).
CREATE TABLE reim_quimbalda (
  ejercicio         numeric(4)   NOT NULL,
  docu_tipo         varchar(5)   NOT NULL DEFAULT 'REIM' CHECK (docu_tipo = 'REIM'),
  docu_nro          numeric(7)   NOT NULL,
  fecha_de_registro timestamp(0) NOT NULL,
  fecha_desde       timestamp(0) NOT NULL,
  fecha_hasta       timestamp(0) NOT NULL,
  estado            varchar(1)   NOT NULL DEFAULT 'N' CHECK (estado IN ('N', 'A', 'D')),
  fecha_anula       timestamp(0),
  PRIMARY KEY (ejercicio, docu_tipo, docu_nro),
  CHECK (fecha_hasta >= fecha_desde)
);

-- Lines of a document: one per deduction code (DEDUCCIONES.codigo of the
-- year) and account. Splitting a line leaves the split-off part with the
-- account ' ' (one blank); split lines and lines for a new account take
-- their orden from nroorden_reim_seq.
CREATE SEQUENCE nroorden_reim_seq;
CREATE TABLE reim_composicion (
  ejercicio numeric(4)    NOT NULL,
  docu_tipo varchar(5)    NOT NULL,
  docu_nro  numeric(7)    NOT NULL,
  cod_ret   numeric(5)    NOT NULL,
  cuenta    varchar(9)    NOT NULL DEFAULT ' ',
  orden     numeric(10)   NOT NULL DEFAULT nextval('nroorden_reim_seq'),
  importe   numeric(15,2) NOT NULL DEFAULT 0,
  PRIMARY KEY (ejercicio, docu_tipo, docu_nro, cod_ret, cuenta, orden),
  FOREIGN KEY (ejercicio, docu_tipo, docu_nro) REFERENCES reim_quimbalda (ejercicio, docu_tipo, docu_nro)
);

-- One voucher per line (an annulled voucher and its replacement share the
-- line, so the origin is part of the key). There is no amount: it is the
-- line's. estado: 'N' normal, 'A' to confirm, 'C' confirmed (deposited),
-- 'D' annulled. A voucher paying a negative line reconciles its annulment
-- apart (conciliacion_anul, fecha_conc_anul). Removing a voucher closes its
-- series with origen_nro=origen_nro-1, so the key is checked at commit.
CREATE TABLE comprobantes_reim (
  ejercicio         numeric(4)   NOT NULL,
  docu_tipo         varchar(5)   NOT NULL,
  docu_nro          numeric(7)   NOT NULL,
  cod_ret           numeric(5)   NOT NULL,
  cuenta            varchar(9)   NOT NULL,
  orden             numeric(10)  NOT NULL,
  fecha_de_registro timestamp(0),
  cod_ben           numeric(5),
  banco             varchar(5),
  sucursal          varchar(10),
  cuenta_ban        varchar(30),
  origen_tipo       varchar(6)   NOT NULL,
  origen_nro        numeric(9)   NOT NULL,
  fecha             timestamp(0),
  estado            varchar(1)   NOT NULL DEFAULT 'N' CHECK (estado IN ('N', 'A', 'C', 'D')),
  origen_tipo_dep   varchar(6),
  origen_nro_dep    numeric(9),
  marca_cha         varchar(1),
  fecha_anul        timestamp(0),
  conciliado        varchar(1)   CHECK (conciliado IN ('A', 'M', 'N')),
  fecha_concilia    timestamp(0),
  nro_resumen       numeric(9),
  conciliacion_anul varchar(1)   CHECK (conciliacion_anul IN ('A', 'M', 'N')),
  fecha_conc_anul   timestamp(0),
  CONSTRAINT comprobantes_reim_pkey PRIMARY KEY (ejercicio, docu_tipo, docu_nro, cod_ret, cuenta, origen_tipo, origen_nro, orden)
    DEFERRABLE INITIALLY DEFERRED,
  FOREIGN KEY (ejercicio, docu_tipo, docu_nro, cod_ret, cuenta, orden)
    REFERENCES reim_composicion (ejercicio, docu_tipo, docu_nro, cod_ret, cuenta, orden) DEFERRABLE INITIALLY DEFERRED,
  FOREIGN KEY (ejercicio, origen_tipo_dep, origen_nro_dep)
    REFERENCES origenes_de_ingreso (ejercicio, origen_tipo, origen_nro) DEFERRABLE INITIALLY DEFERRED
);
CREATE INDEX comprobantes_reim_documento ON comprobantes_reim (ejercicio, docu_tipo, docu_nro);
CREATE INDEX comprobantes_reim_cheque ON comprobantes_reim (ejercicio, banco, sucursal, cuenta_ban, origen_tipo, origen_nro);
CREATE INDEX comprobantes_reim_numero ON comprobantes_reim (banco, sucursal, cuenta_ban, origen_nro);
CREATE INDEX comprobantes_reim_origen ON comprobantes_reim (ejercicio, origen_tipo, origen_nro);
CREATE INDEX comprobantes_reim_cuenta ON comprobantes_reim (ejercicio, cuenta, fecha);
CREATE INDEX comprobantes_reim_deposito ON comprobantes_reim (ejercicio, origen_tipo_dep, origen_nro_dep);
CREATE INDEX comprobantes_reim_pendientes ON comprobantes_reim (estado) WHERE estado = 'N';

CALL qb_normalizar_vacios(ARRAY['reim_quimbalda', 'comprobantes_reim']);
