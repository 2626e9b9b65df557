-- Payment orders and the other orders the treasury pays, as the accounting
-- side leaves them; the treasury reads them and writes only the cancellation
-- that paid each one (nro_cance) and its state.
--
-- Every treasury table the program writes with literal SQL gets the trigger
-- that turns '' into NULL (qb_normalizar_vacios), so that a text column
-- never keeps ''.

-- Payment orders of the year. An order can be paid when estado_op is 'N'
-- and confirmado 'S'; the cancellation that pays it sets nro_cance and
-- estado_op 'C'. The numbers are the accounting system's.
CREATE TABLE orden_pago (
  ejercicio            numeric(4)    NOT NULL,
  nro_op               numeric(8)    NOT NULL,
  nro_cance            numeric(8),
  cod_prov             numeric(5)    NOT NULL,
  fech_op              timestamp(0)  NOT NULL,
  importe_total        numeric(15,2) NOT NULL DEFAULT 0,
  importe_liquido      numeric(15,2) NOT NULL DEFAULT 0,
  importe_bonificacion numeric(15,2) NOT NULL DEFAULT 0,
  importe_deducciones  numeric(15,2) NOT NULL DEFAULT 0,
  tipo_doc             varchar(5),
  nro_doc              varchar(20),
  estado_op            varchar(1)    NOT NULL DEFAULT 'N' CHECK (estado_op IN ('A', 'N', 'C')),
  confirmado           varchar(1)    NOT NULL DEFAULT 'N' CHECK (confirmado IN ('S', 'N')),
  jurisdiccion         varchar(10),
  codigo_ue            varchar(10),
  PRIMARY KEY (ejercicio, nro_op)
);

-- Debts of previous years paid in this one (kind "EA"): the same shape
-- without the bonus.
CREATE TABLE orden_pagoea (
  ejercicio            numeric(4)    NOT NULL,
  nro_op               numeric(8)    NOT NULL,
  nro_cance            numeric(8),
  cod_prov             numeric(5)    NOT NULL,
  fech_op              timestamp(0)  NOT NULL,
  importe_total        numeric(15,2) NOT NULL DEFAULT 0,
  importe_liquido      numeric(15,2) NOT NULL DEFAULT 0,
  importe_deducciones  numeric(15,2) NOT NULL DEFAULT 0,
  tipo_doc             varchar(5),
  nro_doc              varchar(20),
  estado_op            varchar(1)    NOT NULL DEFAULT 'N' CHECK (estado_op IN ('A', 'N', 'C')),
  confirmado           varchar(1)    NOT NULL DEFAULT 'N' CHECK (confirmado IN ('S', 'N')),
  jurisdiccion         varchar(10),
  codigo_ue            varchar(10),
  PRIMARY KEY (ejercicio, nro_op)
);

-- Deductions withheld from an order (the order table's name + "_deduc").
CREATE TABLE orden_pago_deduc (
  ejercicio     numeric(4)    NOT NULL,
  nro_op        numeric(8)    NOT NULL,
  codigo_deduc  numeric(5)    NOT NULL,
  comprob_deduc varchar(20),
  importe_reten numeric(15,2) NOT NULL DEFAULT 0,
  cuenta        varchar(9),
  PRIMARY KEY (ejercicio, nro_op, codigo_deduc),
  FOREIGN KEY (ejercicio, nro_op) REFERENCES orden_pago (ejercicio, nro_op)
);

CREATE TABLE orden_pagoea_deduc (LIKE orden_pago_deduc INCLUDING ALL,
  FOREIGN KEY (ejercicio, nro_op) REFERENCES orden_pagoea (ejercicio, nro_op)
);

-- Devolution orders ('N' payable, 'C' cancelled, 'A' annulled).
CREATE TABLE orden_devol (
  ejercicio     numeric(4)    NOT NULL,
  nro_devol     numeric(8)    NOT NULL,
  fech_devol    timestamp(0)  NOT NULL,
  importe_total numeric(15,2) NOT NULL DEFAULT 0,
  tipo_doc      varchar(5),
  nro_doc       varchar(20),
  nro_cance     numeric(8),
  cod_prov      numeric(5)    NOT NULL,
  estado_devol  varchar(1)    NOT NULL DEFAULT 'N' CHECK (estado_devol IN ('A', 'N', 'C')),
  confirmado    varchar(1)    NOT NULL DEFAULT 'N' CHECK (confirmado IN ('S', 'N')),
  jurisdiccion  varchar(10),
  codigo_ue     varchar(10),
  PRIMARY KEY (ejercicio, nro_devol)
);

-- Budget and off-budget expense regularisations. The off-budget table keeps
-- the column names of the budget one (the program drops "_Ex" to name them).
CREATE TABLE regul_gastos (
  ejercicio     numeric(4)    NOT NULL,
  nro_regul     numeric(8)    NOT NULL,
  fech_regul    timestamp(0)  NOT NULL,
  importe_total numeric(15,2) NOT NULL DEFAULT 0,
  tipo_doc      varchar(5),
  nro_doc       varchar(20),
  nro_cance     numeric(8),
  cod_prov      numeric(5)    NOT NULL,
  estado_regul  varchar(1)    NOT NULL DEFAULT 'N' CHECK (estado_regul IN ('A', 'N', 'C')),
  confirmado    varchar(1)    NOT NULL DEFAULT 'N' CHECK (confirmado IN ('S', 'N')),
  jurisdiccion  varchar(10),
  codigo_ue     varchar(10),
  PRIMARY KEY (ejercicio, nro_regul)
);

-- Exchange regularisations of an order: an order with one not annulled
-- cannot be taken into a cancellation.
CREATE TABLE regul_cambio (
  ejercicio    numeric(4)    NOT NULL,
  nro_regul    numeric(8)    NOT NULL,
  nro_op       numeric(8)    NOT NULL,
  fecha        timestamp(0),
  importe      numeric(15,2) NOT NULL DEFAULT 0,
  estado_regul varchar(1)    NOT NULL DEFAULT 'N' CHECK (estado_regul IN ('A', 'N')),
  PRIMARY KEY (ejercicio, nro_regul)
);
CREATE INDEX regul_cambio_orden ON regul_cambio (ejercicio, nro_op);

CREATE TABLE regul_cambio_ocea (LIKE regul_cambio INCLUDING ALL);

-- The orders of a supplier that can be paid, and the orders of a
-- cancellation, are the lookups that grow with the years.
CREATE INDEX orden_pago_proveedor ON orden_pago (cod_prov, ejercicio, estado_op);
CREATE INDEX orden_pago_cancelacion ON orden_pago (ejercicio, nro_cance);
CREATE INDEX orden_pagoea_proveedor ON orden_pagoea (cod_prov, ejercicio, estado_op);
CREATE INDEX orden_pagoea_cancelacion ON orden_pagoea (ejercicio, nro_cance);
CREATE INDEX orden_devol_proveedor ON orden_devol (cod_prov, ejercicio, estado_devol);
CREATE INDEX orden_devol_cancelacion ON orden_devol (ejercicio, nro_cance);
CREATE INDEX regul_gastos_proveedor ON regul_gastos (cod_prov, ejercicio, estado_regul);
CREATE INDEX regul_gastos_cancelacion ON regul_gastos (ejercicio, nro_cance);

-- Off-budget regularisations: the same table, keys and indexes.
CREATE TABLE regul_gastos_ex (LIKE regul_gastos INCLUDING ALL);

CALL qb_normalizar_vacios(ARRAY['orden_pago', 'orden_pagoea', 'orden_pago_deduc', 'orden_pagoea_deduc',
                             'orden_devol', 'regul_gastos', 'regul_gastos_ex']);
