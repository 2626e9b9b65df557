-- Work tables. Most belong to one user at a time: their user column holds
-- the user's numeric code (USUARIOS.cod_usuario), each user sees and writes
-- only his own rows, and the routine that fills a table for a report first
-- deletes the calling user's earlier rows. A report reads its rows once they
-- are committed (or on the connection that wrote them). A few tables are
-- shared by every workstation: their comment says so.

-- Orders taken into the cancellation a user is entering (nro_cance NULL:
-- offered; the provisional or final number: taken). A user's rows also say
-- that he has a cancellation in progress.
CREATE TABLE tmp_cancelaciones (
  usuario   integer    NOT NULL,
  ejercicio numeric(4) NOT NULL,
  nro_op    numeric(8) NOT NULL,
  nro_cance numeric(8),
  PRIMARY KEY (usuario, ejercicio, nro_op)
);
CREATE INDEX tmp_cancelaciones_cancelacion ON tmp_cancelaciones (ejercicio, nro_cance);

-- Backup of the vouchers of a cancellation being entered, written and
-- committed on the auxiliary connection so that an interrupted entry can be
-- rebuilt: the columns of COMPROBANTES in their order, then usuario (a
-- column added to COMPROBANTES must be added here in the same place).
CREATE TABLE tmp_qmb_comprobantes (LIKE comprobantes);
ALTER TABLE tmp_qmb_comprobantes ADD COLUMN usuario integer NOT NULL;
CREATE INDEX tmp_qmb_comprobantes_usuario ON tmp_qmb_comprobantes (usuario, ejercicio, nro_cance);

-- Backup of the last cheque number used per account during that entry.
CREATE TABLE tmp_qmb_nros_comprob (
  usuario     integer     NOT NULL,
  ejercicio   numeric(4)  NOT NULL,
  cuenta      varchar(9)  NOT NULL,
  nro_comprob numeric(9),
  PRIMARY KEY (usuario, ejercicio, cuenta)
);

-- Cheques prepared outside the program for a supplier, one voucher each
-- when imported into a cancellation. Shared by every workstation.
CREATE TABLE qmb_tmp_cheques_imp (
  cod_prov    numeric(5)    NOT NULL,
  item        numeric(6)    NOT NULL,
  tipo_ben    varchar(1),
  cod_ben     numeric(5),
  fecha       timestamp(0),
  cuenta      varchar(9),
  banco       varchar(5),
  sucursal    varchar(10),
  cuenta_ban  varchar(30),
  origen_tipo varchar(6),
  origen_nro  numeric(9),
  importe     numeric(15,2),
  PRIMARY KEY (cod_prov, item)
);

-- Documents related to a DIN (what it regularises and what regularises it).
CREATE TABLE tmp_qmb_din_relacionados (
  usuario             integer      NOT NULL,
  ejercicio           numeric(4),
  docu_tipo           varchar(5),
  docu_nro            numeric(10),
  fecha_de_registro   timestamp(0),
  fecha_doc           timestamp(0),
  docu_tipo_regulado  varchar(5),
  docu_nro_regulado   numeric(10),
  docu_tipo_regulador varchar(5),
  docu_nro_regulador  numeric(10)
);
CREATE INDEX tmp_qmb_din_relacionados_usuario ON tmp_qmb_din_relacionados (usuario);

-- The income documents the income receipt prints (alias I of its template).
CREATE TABLE tmp_qmb_ingresos_din_rpt (
  nro_usuario integer     NOT NULL,
  ejercicio   numeric(4)  NOT NULL,
  docu_tipo   varchar(5)  NOT NULL,
  docu_nro    numeric(10) NOT NULL
);
CREATE INDEX tmp_qmb_ingresos_din_rpt_usuario ON tmp_qmb_ingresos_din_rpt (nro_usuario);

-- Income lines of the income listings: every filter field is a column.
CREATE TABLE tmp_qmb_ingresos_rpt (
  usuario           integer       NOT NULL,
  ejercicio         numeric(4),
  docu_tipo         varchar(5),
  docu_nro          numeric(10),
  fecha_de_registro timestamp(0),
  fecha_doc         timestamp(0),
  boca_recauda      numeric(4),
  desc_boca_recauda varchar(60),
  jurisdiccion      varchar(10),
  desc_juris        varchar(100),
  dependencia       varchar(10),
  tipo              numeric(2),
  clase             numeric(1),
  concepto          numeric(2),
  subconcepto       numeric(2),
  codigo_axt        varchar(5),
  desc_rec_axt      varchar(100),
  desc_recurso      varchar(100),
  importe           numeric(15,2),
  tipo_rec          varchar(1),
  estado            varchar(1),
  tipo_de_ingreso   varchar(1),
  estado_dep        varchar(1),
  importe_total     numeric(15,2)
);
CREATE INDEX tmp_qmb_ingresos_rpt_usuario ON tmp_qmb_ingresos_rpt (usuario, ejercicio);

-- Transfer orders of the batches just generated, for the batch report.
-- Shared by every workstation (each generation empties it); the 17 columns
-- are in the order the views deliver them.
CREATE TABLE tmp_qmb_otb_rpt (
  ejercicio       numeric(4),
  nro_otb         numeric(8),
  fecha_emision   timestamp(0),
  fecha_ejecucion timestamp(0),
  mbanco          varchar(60),
  mcodsuc         varchar(10),
  mdescsuc        varchar(60),
  ob_nro          numeric(9),
  nro_cance       numeric(8),
  importe         numeric(15,2),
  cuenta_ban      varchar(30),
  beapynom        varchar(70),
  benumcuenta     varchar(30),
  besucursal      varchar(10),
  bebanco         varchar(5),
  bdescbanco      varchar(60),
  bdescsuc        varchar(60)
);

CREATE TABLE qmb_tmp_otb_rpt_v2 (
  usuario    integer       NOT NULL,
  nro_otb    numeric(8)    NOT NULL,
  acumulado  numeric(15,2)
);
CREATE INDEX qmb_tmp_otb_rpt_v2_usuario ON qmb_tmp_otb_rpt_v2 (usuario, nro_otb);

-- Headers of the scholarship and interbank export files. Shared.
CREATE TABLE qmb_tmp_expor_becas_cab (
  ejercicio numeric(4),
  fecha_emi timestamp(0),
  nro_otb   numeric(8)
);
CREATE TABLE qmb_tmp_expor_inter_cab (
  ejercicio numeric(4),
  fecha     timestamp(0),
  nro_sec   numeric(8)
);

-- Rows of the beneficiaries' file and of the transfer file that the export
-- routines prepare for the user and the export layouts write ('001' file
-- header, '003' debit, '004' credit...), read through the views below.
CREATE TABLE qmb_tmp_beneficiarios_cab (
  usuario        integer      NOT NULL,
  cod_inicio     varchar(3)   NOT NULL DEFAULT '001',
  nombre_archivo varchar(100)
);
CREATE INDEX qmb_tmp_beneficiarios_cab_usuario ON qmb_tmp_beneficiarios_cab (usuario);

CREATE TABLE qmb_tmp_beneficiarios_det (
  usuario      integer      NOT NULL,
  item         numeric(6)   NOT NULL,
  cod_inicio   varchar(3)   NOT NULL,
  prestacion   varchar(20),
  cod_ben      numeric(5),
  apynom       varchar(70),
  cuit         varchar(13),
  cod_banco    varchar(5),
  num_sucursal varchar(10),
  num_cuenta   varchar(30),
  cbu          varchar(22),
  PRIMARY KEY (usuario, item)
);

CREATE TABLE qmb_tmp_trans_cab (
  usuario       integer      NOT NULL,
  item          numeric(6)   NOT NULL,
  cod_inicio    varchar(3)   NOT NULL,
  ejercicio     numeric(4),
  nro_otb       numeric(8),
  fecha_emision timestamp(0),
  PRIMARY KEY (usuario, item)
);

CREATE TABLE qmb_tmp_trans_det (
  usuario         integer       NOT NULL,
  item            numeric(6)    NOT NULL,
  ejercicio       numeric(4),
  nro_otb         numeric(8),
  cod_inicio      varchar(3)    NOT NULL,
  prestacion      varchar(20),
  fecha_ejecucion timestamp(0),
  cuenta_ban      varchar(30),
  cbu             varchar(22),
  cuit            varchar(13),
  apynom          varchar(70),
  importe         numeric(15,2),
  nro_cance       numeric(8),
  PRIMARY KEY (usuario, item)
);

-- Bank statement imports: the raw records of a file, the lines extracted
-- from them, the lines ready to be added to a statement, and the movement
-- abbreviations a file carried that no movement type knows.
CREATE TABLE qmb_tmp_ext_banc_imp_v3 (
  usuario  integer       NOT NULL,
  item     numeric(6)    NOT NULL,
  registro varchar(1000),
  PRIMARY KEY (usuario, item)
);

CREATE TABLE qmb_tmp_ext_banc_imp_v3_d (
  usuario     integer       NOT NULL,
  item        numeric(6)    NOT NULL,
  fecha       timestamp(0),
  abrev       varchar(20),
  descripcion varchar(200),
  comprob_nro varchar(20),
  importe     numeric(15,2),
  saldo       numeric(15,2),
  PRIMARY KEY (usuario, item)
);

CREATE TABLE qmb_tmp_extracto_banc_imp (
  usuario     integer       NOT NULL,
  item        numeric(6),
  fecha       timestamp(0),
  concepto    varchar(200),
  comprobante varchar(20),
  debito      numeric(15,2),
  credito     numeric(15,2),
  saldo       numeric(15,2),
  abrev       varchar(20)
);
CREATE INDEX qmb_tmp_extracto_banc_imp_usuario ON qmb_tmp_extracto_banc_imp (usuario, item);

CREATE TABLE qmb_errores_ext_banc_imp_v2 (
  usuario integer     NOT NULL,
  abrev   varchar(20)
);
CREATE INDEX qmb_errores_ext_banc_imp_v2_usuario ON qmb_errores_ext_banc_imp_v2 (usuario);

-- Spreadsheet imports of a bank book and of a bank statement: six values
-- per row, inserted without a column list, so the order is binding.
CREATE TABLE qmb_tmp_libro_banco_imp (
  usuario     integer       NOT NULL,
  fecha       timestamp(0),
  comprob_nro numeric(15),
  descripcion varchar(200),
  debe        numeric(15,2),
  haber       numeric(15,2)
);
CREATE INDEX qmb_tmp_libro_banco_imp_usuario ON qmb_tmp_libro_banco_imp (usuario);

CREATE TABLE qmb_tmp_res_banco_imp (
  usuario     integer       NOT NULL,
  comprob_nro numeric(15),
  fecha       timestamp(0),
  cod_mov     numeric(10),
  debito      numeric(15,2),
  credito     numeric(15,2)
);
CREATE INDEX qmb_tmp_res_banco_imp_usuario ON qmb_tmp_res_banco_imp (usuario);

-- The vouchers of an account and period offered to manual reconciliation.
-- clave: origin type, origin number and amount run together, as the
-- statement lines' key is built.
CREATE TABLE tmp_qmb_comprob_concilmanu_v2 (
  usuario           integer       NOT NULL,
  fecha_de_registro timestamp(0),
  fecha_docu        timestamp(0),
  origen_tipo       varchar(6),
  origen_nro        numeric(9),
  ingreso           numeric(15,2),
  egreso            numeric(15,2),
  descr_conciliado  varchar(10),
  conciliado        varchar(1),
  nro_resumen       numeric(9),
  docu_tipo         varchar(5),
  docu_nro          numeric(10),
  ejercicio         numeric(4),
  cuenta            varchar(9),
  clave             varchar(60),
  estado_comprob    varchar(1),
  fecha_concilia    timestamp(0)
);
CREATE INDEX tmp_qmb_comprob_concilmanu_v2_usuario ON tmp_qmb_comprob_concilmanu_v2 (usuario, clave);

-- Receipts of documentation and values printed in one run (written
-- positionally: usuario, nro).
CREATE TABLE tmp_recibodocuyval (
  usuario integer     NOT NULL,
  nro     numeric(10) NOT NULL,
  PRIMARY KEY (usuario, nro)
);

-- Relation between the composition of a retention document and its vouchers.
CREATE TABLE tmp_qmb_reim_ri_rpt (
  usuario     integer      NOT NULL,
  reim        numeric(10),
  retencion   varchar(100),
  codigo      numeric(5),
  origen_tipo varchar(6),
  origen_nro  numeric(9),
  cuenta      varchar(9),
  fecha       timestamp(0)
);
CREATE INDEX tmp_qmb_reim_ri_rpt_usuario ON tmp_qmb_reim_ri_rpt (usuario);

-- The savings-investment-financing account of what was paid and collected.
CREATE TABLE tmp_qmb_caif_paga_perci (
  usuario     integer       NOT NULL,
  anio_presup numeric(4),
  seccion     numeric(2),
  orden       numeric(3),
  texto       varchar(100),
  importe     numeric(15,2),
  nivel       numeric(2),
  tipo        varchar(1),
  formula     varchar(200),
  codigo      varchar(20)
);
CREATE INDEX tmp_qmb_caif_paga_perci_usuario ON tmp_qmb_caif_paga_perci (usuario, anio_presup);

-- Bank book.
CREATE TABLE qmb_tmp_libro_bcos (
  usuario           integer       NOT NULL,
  ejercicio         numeric(4),
  banco             varchar(5),
  sucursal          varchar(10),
  cuenta            varchar(30),
  cuenta_log        varchar(9),
  fecha             timestamp(0),
  fecha_doc         timestamp(0),
  tipo              varchar(1),
  origen_tipo_orden numeric(3),
  origen_tipo       varchar(6),
  origen_nro        numeric(9),
  docu_tipo         varchar(5),
  docu_nro          numeric(10),
  descripcion       varchar(200),
  ingreso           numeric(15,2),
  egreso            numeric(15,2),
  saldo             numeric(15,2)
);
CREATE INDEX qmb_tmp_libro_bcos_usuario ON qmb_tmp_libro_bcos (usuario, ejercicio);

-- Cash book, in the order of nro_orden.
CREATE TABLE tmp_libro_caja (
  cod_usuario integer       NOT NULL,
  nro_orden   numeric(10)   NOT NULL,
  ejercicio   numeric(4),
  fecha       timestamp(0),
  docu_tipo   varchar(5),
  docu_nro    numeric(10),
  origen_tipo varchar(6),
  origen_nro  numeric(9),
  cuenta      varchar(9),
  descripcion varchar(200),
  ingreso     numeric(15,2),
  egreso      numeric(15,2),
  saldo       numeric(15,2),
  PRIMARY KEY (cod_usuario, nro_orden)
);

-- Ledger: the accounts (at most one row per user, account and year) whose
-- ledger is printed, with their balance before the period.
CREATE TABLE tmp_mayor (
  usuario        integer       NOT NULL,
  cuenta         varchar(9)    NOT NULL,
  ejercicio      numeric(4)    NOT NULL,
  saldo_anterior numeric(15,2),
  PRIMARY KEY (usuario, cuenta, ejercicio)
);

-- One table for the balance, the balances and the summary of balances:
-- each run replaces the user's rows of the previous one.
CREATE TABLE tmp_qmb_balan_quim (
  usuario     integer       NOT NULL,
  ejercicio   numeric(4),
  orden       numeric(6),
  codigo      varchar(20),
  descripcion varchar(200),
  nivel       numeric(2),
  debe        numeric(15,2),
  haber       numeric(15,2),
  saldo       numeric(15,2)
);
CREATE INDEX tmp_qmb_balan_quim_usuario ON tmp_qmb_balan_quim (usuario, ejercicio, orden);

CREATE TABLE qmb_tmp_composicion_saldo_caja (
  usuario     integer       NOT NULL,
  orden       numeric(6),
  fecha       timestamp(0),
  docu_tipo   varchar(5),
  docu_nro    numeric(10),
  descripcion varchar(200),
  importe     numeric(15,2)
);
CREATE INDEX qmb_tmp_composicion_saldo_caja_usuario ON qmb_tmp_composicion_saldo_caja (usuario, orden);

-- Statement lines and their reconciliation, for the reconciliation listing.
CREATE TABLE tmp_qmb_consulta_conciliacion (
  usuario      integer       NOT NULL,
  numero       numeric(9),
  banco        varchar(5),
  sucursal     varchar(10),
  cuenta_ban   varchar(30),
  cuenta       varchar(9),
  estado       varchar(1),
  fecha        timestamp(0),
  orden        smallint,
  comprob_tipo varchar(10),
  comprob_nro  varchar(20),
  debito       numeric(15,2),
  credito      numeric(15,2),
  origen_tipo  varchar(6),
  origen_nro   numeric(9)
);
CREATE INDEX tmp_qmb_consulta_conciliacion_usuario ON tmp_qmb_consulta_conciliacion (usuario);

CREATE TABLE tmp_qmb_resumen_mov_diarios (
  usuario     integer       NOT NULL,
  ejercicio   numeric(4),
  fecha       timestamp(0),
  orden       numeric(6),
  cuenta      varchar(9),
  descripcion varchar(200),
  moneda      numeric(3),
  ingreso     numeric(15,2),
  egreso      numeric(15,2),
  saldo       numeric(15,2)
);
CREATE INDEX tmp_qmb_resumen_mov_diarios_usuario ON tmp_qmb_resumen_mov_diarios (usuario, ejercicio, fecha);

-- Reconciliation balances; tipo_item 'TOTMAS', 'TOTMEN', 'TOTFIN' mark the
-- total lines.
CREATE TABLE tmp_qmb_saldos_conciliacion (
  usuario      integer       NOT NULL,
  orden        numeric(6),
  tipo_item    varchar(10),
  fecha        timestamp(0),
  comprob_tipo varchar(10),
  comprob_nro  varchar(20),
  descripcion  varchar(200),
  importe      numeric(15,2)
);
CREATE INDEX tmp_qmb_saldos_conciliacion_usuario ON tmp_qmb_saldos_conciliacion (usuario, orden);

-- Cancelled orders listing. pagado: 'P' registered, 'A' annulled, 'X' not
-- registered; tipo_op 'N' payment orders, 'E' previous-year debts.
CREATE TABLE tmp_qmb_listado_op_canceladas (
  cod_usuario       integer       NOT NULL,
  ejercicio         numeric(4),
  nro_op            numeric(8),
  nro_cance         numeric(8),
  cod_prov          numeric(5),
  jurisdiccion      varchar(10),
  fecha_de_registro timestamp(0),
  fecha_de_pagado   timestamp(0),
  importe_total     numeric(15,2),
  importe_liquido   numeric(15,2),
  pagado            varchar(1),
  estado_cance      varchar(1),
  tipo_op           varchar(1),
  razon_social      varchar(40)
);
CREATE INDEX tmp_qmb_listado_op_canceladas_usuario ON tmp_qmb_listado_op_canceladas (cod_usuario, ejercicio);

CALL qb_normalizar_vacios(ARRAY['tmp_qmb_comprobantes', 'tmp_qmb_comprob_concilmanu_v2', 'qmb_tmp_libro_banco_imp',
                             'qmb_tmp_extracto_banc_imp']);
