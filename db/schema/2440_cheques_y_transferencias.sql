-- Print layouts of cheques, bank transfer vouchers between accounts and the
-- batches of bank transfer orders.

-- Print layouts of automatic cheques and other documents (task 183); an
-- account of the chart names its layout in config_cheque.
CREATE TABLE config_cheques (
  documento           varchar(60)  PRIMARY KEY,
  impresora           varchar(100),
  salto_pagina        varchar(1)   DEFAULT 'N' CHECK (salto_pagina IN ('S', 'N')),
  cadena              varchar(200),
  limancho            numeric(4),
  ultfecactual        varchar(1)   DEFAULT 'N' CHECK (ultfecactual IN ('S', 'N')),
  formulario_continuo varchar(1)   DEFAULT 'N' CHECK (formulario_continuo IN ('S', 'N')),
  nombre_rpt          varchar(100)
);

-- Transfer vouchers: money taken out of a paying account (cuenta and its
-- bank data) for an internal provider's beneficiary, later deposited into
-- another account (origen_tipo_dep, origen_nro_dep). The first 19 columns
-- are in the order the window binds them. docu_nro comes from "TRAN\<year>"
-- (at most 7 digits). estado: 'N' normal, 'D' annulled, 'A' to confirm, 'C'
-- deposited.
CREATE TABLE comprobantes_tran (
  ejercicio         numeric(4)    NOT NULL,
  fecha_de_registro timestamp(0)  NOT NULL,
  docu_tipo         varchar(5)    NOT NULL DEFAULT 'TRAN' CHECK (docu_tipo = 'TRAN'),
  docu_nro          numeric(7)    NOT NULL CHECK (docu_nro <> 0),
  cod_ben           numeric(5),
  cuenta            varchar(9)    NOT NULL,
  banco             varchar(5),
  sucursal          varchar(10),
  cuenta_ban        varchar(30),
  importe           numeric(15,2) NOT NULL CHECK (importe > 0),
  fecha             timestamp(0),
  origen_tipo       varchar(6),
  origen_nro        numeric(9),
  estado            varchar(1)    NOT NULL DEFAULT 'N' CHECK (estado IN ('N', 'D', 'A', 'C')),
  fecha_anul        timestamp(0),
  origen_tipo_dep   varchar(6),
  origen_nro_dep    numeric(9),
  marca_cha         varchar(1),
  observaciones     varchar(250),
  conciliado        varchar(1)    CHECK (conciliado IN ('A', 'M', 'N')),
  fecha_concilia    timestamp(0),
  nro_resumen       numeric(9),
  PRIMARY KEY (ejercicio, docu_tipo, docu_nro),
  FOREIGN KEY (ejercicio, origen_tipo_dep, origen_nro_dep)
    REFERENCES origenes_de_ingreso (ejercicio, origen_tipo, origen_nro) DEFERRABLE INITIALLY DEFERRED
);
CREATE INDEX comprobantes_tran_cheque ON comprobantes_tran (ejercicio, banco, sucursal, cuenta_ban, origen_tipo, origen_nro);
CREATE INDEX comprobantes_tran_numero ON comprobantes_tran (banco, sucursal, cuenta_ban, origen_nro);
CREATE INDEX comprobantes_tran_origen ON comprobantes_tran (ejercicio, origen_tipo, origen_nro);
CREATE INDEX comprobantes_tran_cuenta ON comprobantes_tran (ejercicio, cuenta, fecha);
CREATE INDEX comprobantes_tran_deposito ON comprobantes_tran (ejercicio, origen_tipo_dep, origen_nro_dep);
-- Depositing takes every pending voucher.
CREATE INDEX comprobantes_tran_pendientes ON comprobantes_tran (estado) WHERE estado = 'N';

-- Batches of bank transfer orders, numbered per year above the year's
-- highest number by the generating routines. codigo: the export kind
-- (QMB_ORDENES_BANCARIAS_CONFIG.codigo); the vouchers of a batch carry its
-- number in nro_otb.
CREATE TABLE formulario_otb (
  ejercicio       numeric(4)    NOT NULL,
  nro_otb         numeric(8)    NOT NULL,
  fecha_emision   timestamp(0)  NOT NULL,
  fecha_ejecucion timestamp(0),
  codigo          varchar(10),
  origen_tipo     varchar(6),
  cuenta          varchar(9),
  banco           varchar(5),
  sucursal        varchar(10),
  cuenta_ban      varchar(30),
  cantidad        numeric(6)    NOT NULL DEFAULT 0,
  importe         numeric(15,2) NOT NULL DEFAULT 0,
  usuario         integer,
  estado          varchar(1)    NOT NULL DEFAULT 'N' CHECK (estado IN ('N', 'A')),
  PRIMARY KEY (ejercicio, nro_otb)
);
CREATE INDEX formulario_otb_emision ON formulario_otb (fecha_emision);

ALTER TABLE comprobantes
  ADD FOREIGN KEY (ejercicio, nro_otb) REFERENCES formulario_otb (ejercicio, nro_otb) DEFERRABLE INITIALLY DEFERRED;

CALL qb_normalizar_vacios(ARRAY['config_cheques', 'comprobantes_tran', 'formulario_otb']);
