-- Accounting entries of the ledger that treasury operations register, and
-- the accounting system's correction of negative amounts.

-- Entry header: numbered per fiscal year from the domain 'ASIENTO_LUP\<year>'.
-- EST_ASIEN 'C'; TIPO_ASIEN 'A' for the generic two-line entry, 'M' manual.
CREATE TABLE asientos (
  ejercicio  numeric(4)   NOT NULL,
  asiento    numeric(10)  NOT NULL,
  fech_asien timestamp(0) NOT NULL,
  encabezado varchar(500),
  pie        varchar(500),
  est_asien  varchar(1)   NOT NULL DEFAULT 'C',
  tipo_asien varchar(1)   NOT NULL DEFAULT 'A',
  PRIMARY KEY (ejercicio, asiento)
);

-- Entry lines. The generic entry writes line 1 (debit) and line 2 (credit)
-- with the same amount. The reconciliation marks (conciliado 'A' paired,
-- 'M' alone, 'N' not reconciled, NULL never marked) are set by the bank
-- reconciliation.
CREATE TABLE asientos_reng (
  ejercicio      numeric(4)    NOT NULL,
  asiento        numeric(10)   NOT NULL,
  asiento_reng   numeric(5)    NOT NULL,
  cuenta         varchar(20)   NOT NULL,
  importe_debe   numeric(15,2) NOT NULL DEFAULT 0,
  importe_haber  numeric(15,2) NOT NULL DEFAULT 0,
  tipo_ref       varchar(10),
  nro_ref        varchar(20),
  conciliado     varchar(1),
  fecha_concilia timestamp(0),
  nro_resumen    numeric(10),
  PRIMARY KEY (ejercicio, asiento, asiento_reng),
  FOREIGN KEY (ejercicio, asiento) REFERENCES asientos (ejercicio, asiento)
);
CREATE INDEX asientos_reng_cuenta ON asientos_reng (ejercicio, cuenta);

