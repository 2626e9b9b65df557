-- Bank statements, their lines and what the reconciliation needs to pair a
-- statement line with a voucher.

-- Kinds of voucher a bank statement line can carry. concepto_ban says on
-- which side the bank moves ('Débito'/'Crédito'); libro_banco names the
-- column of the vouchers grid ('ingreso'/'egreso') whose amount must equal
-- the line's. No window maintains them.
CREATE TABLE qmb_tipos_comprob_banco (
  comprob_tipo varchar(10) PRIMARY KEY,
  descripcion  varchar(60) NOT NULL,
  concepto_ban varchar(20) NOT NULL,
  libro_banco  varchar(20) NOT NULL
);

-- Movement types of the statements of each bank (task 105). The editor
-- reads the table with SELECT *: codigo first, descripcion second.
CREATE TABLE qmb_tipo_movimientos_conc (
  codigo         varchar(10) PRIMARY KEY,
  descripcion    varchar(60) NOT NULL,
  abrev_bancaria varchar(20),
  codbanco       varchar(5)  NOT NULL REFERENCES ent_bancarias (codigo),
  comprob_tipo   varchar(10) REFERENCES qmb_tipos_comprob_banco (comprob_tipo)
);
CREATE UNIQUE INDEX qmb_tipo_movimientos_conc_abrev ON qmb_tipo_movimientos_conc (codbanco, abrev_bancaria)
  WHERE abrev_bancaria IS NOT NULL;

-- Which statement voucher types may be paired with which voucher origin types.
CREATE TABLE qmb_conciliacion_relaciones (
  comprob_tipo varchar(10) NOT NULL REFERENCES qmb_tipos_comprob_banco (comprob_tipo),
  origen_tipo  varchar(6)  NOT NULL,
  PRIMARY KEY (comprob_tipo, origen_tipo)
);

-- Where the movement type and the voucher number stand inside the
-- description of the lines of a statement file (task 200). The window adds
-- rows with an empty code: the table numbers them.
CREATE SEQUENCE qmb_configura_conciliacion_seq;
CREATE TABLE qmb_configura_conciliacion (
  codigo           varchar(10) NOT NULL,
  campo_archivo    varchar(30) NOT NULL DEFAULT 'DESCRIPCION',
  tipo_movimiento  varchar(30) NOT NULL UNIQUE,
  tipo_pos_inicial numeric(4)  NOT NULL CHECK (tipo_pos_inicial > 0),
  tipo_cantidad    numeric(4)  NOT NULL CHECK (tipo_cantidad > 0),
  nro_pos_inicial  numeric(4)  CHECK (nro_pos_inicial > 0),
  nro_cantidad     numeric(4)  CHECK (nro_cantidad > 0),
  PRIMARY KEY (codigo, campo_archivo),
  CHECK ((nro_pos_inicial IS NULL) = (nro_cantidad IS NULL))
);
ALTER SEQUENCE qmb_configura_conciliacion_seq OWNED BY qmb_configura_conciliacion.codigo;

CREATE TRIGGER numerar_codigo BEFORE INSERT ON qmb_configura_conciliacion
  FOR EACH ROW EXECUTE FUNCTION qmb_configura_conciliacion_codigo();

-- Statement header. The window binds its controls by position and the save
-- copies every column, so the order is binding. A new statement lives under
-- its user's provisional number, 10^9 minus the user's code (numero holds 9
-- digits, a 32-bit number in the program); the save copies it under the
-- number from "MOV_BANCARIOS\", moves the lines and deletes the provisional
-- row.
CREATE TABLE qmb_resumenes_bancarios (
  numero     numeric(9)    NOT NULL PRIMARY KEY,
  fecha      timestamp(0)  NOT NULL,
  periodo1   timestamp(0)  NOT NULL,
  periodo2   timestamp(0)  NOT NULL,
  cuenta_ban varchar(30)   NOT NULL,
  banco      varchar(5)    NOT NULL REFERENCES ent_bancarias (codigo),
  sucursal   varchar(10)   NOT NULL,
  cuenta     varchar(9)    NOT NULL,
  saldo_ant  numeric(14,2) NOT NULL,
  CHECK (periodo2 >= periodo1)
);
CREATE INDEX qmb_resumenes_bancarios_cuenta ON qmb_resumenes_bancarios (banco, sucursal, cuenta_ban, periodo1);
CREATE INDEX qmb_resumenes_bancarios_contable ON qmb_resumenes_bancarios (cuenta, periodo1);

-- Statement lines. orden numbers the lines of a statement (MAX+1, gaps
-- kept); inserting a line in between shifts the later ones with
-- SET orden=orden+1, so the key is checked at commit. estado: 'N' or NULL not
-- reconciled, 'M' reconciled alone, 'A' reconciled as a pair (origen_tipo
-- and origen_nro then name the voucher). saldo is shown, never written.
CREATE TABLE qmb_resumenes_bancarios_mov (
  numero         numeric(9)    NOT NULL,
  orden          smallint      NOT NULL CHECK (orden > 0),
  fecha          timestamp(0)  NOT NULL,
  comprob_tipo   varchar(10)   REFERENCES qmb_tipos_comprob_banco (comprob_tipo),
  comprob_nro    varchar(20),
  cod_mov        varchar(10)   REFERENCES qmb_tipo_movimientos_conc (codigo),
  debito         numeric(13,2) NOT NULL DEFAULT 0 CHECK (debito BETWEEN 0 AND 99999999999.99),
  credito        numeric(13,2) NOT NULL DEFAULT 0 CHECK (credito BETWEEN 0 AND 99999999999.99),
  estado         varchar(1)    CHECK (estado IN ('N', 'M', 'A')),
  origen_tipo    varchar(6),
  origen_nro     numeric(9),
  fecha_concilia timestamp(0),
  saldo          numeric(15,2),
  CONSTRAINT qmb_resumenes_bancarios_mov_pkey PRIMARY KEY (numero, orden) DEFERRABLE INITIALLY DEFERRED,
  FOREIGN KEY (numero) REFERENCES qmb_resumenes_bancarios (numero) DEFERRABLE INITIALLY DEFERRED
);
CREATE INDEX qmb_resumenes_bancarios_mov_fecha ON qmb_resumenes_bancarios_mov (numero, fecha);
CREATE INDEX qmb_resumenes_bancarios_mov_origen ON qmb_resumenes_bancarios_mov (origen_tipo, origen_nro)
  WHERE origen_tipo IS NOT NULL;

INSERT INTO qmb_tipos_comprob_banco (comprob_tipo, descripcion, concepto_ban, libro_banco) VALUES
  ('CHQ', 'Cheque pagado', 'Débito', 'egreso'),
  ('TRD', 'Transferencia debitada', 'Débito', 'egreso'),
  ('DEB', 'Débito bancario', 'Débito', 'egreso'),
  ('COM', 'Comisiones y gastos bancarios', 'Débito', 'egreso'),
  ('IMP', 'Impuestos bancarios', 'Débito', 'egreso'),
  ('DEP', 'Depósito', 'Crédito', 'ingreso'),
  ('TRC', 'Transferencia acreditada', 'Crédito', 'ingreso'),
  ('CRE', 'Crédito bancario', 'Crédito', 'ingreso');

-- Cheques and transfers that leave the account pair with the debits; the
-- deposits of income, retentions and transfers with the credits.
INSERT INTO qmb_conciliacion_relaciones (comprob_tipo, origen_tipo)
SELECT 'CHQ', t FROM unnest(ARRAY['CA', 'CAP', 'CAL', 'CAB', 'CM', 'CMP', 'CML', 'CMB']) AS t
UNION ALL
SELECT 'TRD', t FROM unnest(ARRAY['OB', 'OBP', 'OBBPJ', 'INT', 'BEC', 'BLR', 'BSF', 'BD', 'DB', 'DT']) AS t
UNION ALL
SELECT 'DEB', t FROM unnest(ARRAY['DB', 'BD', 'PEF', 'EFP', 'ID']) AS t
UNION ALL
SELECT 'COM', t FROM unnest(ARRAY['DB', 'ID']) AS t
UNION ALL
SELECT 'IMP', t FROM unnest(ARRAY['DB', 'ID']) AS t
UNION ALL
SELECT 'DEP', t FROM unnest(ARRAY['BD', 'DF', 'EFP', 'DT', 'BO', 'BONO']) AS t
UNION ALL
SELECT 'TRC', t FROM unnest(ARRAY['BD', 'DT', 'OB', 'INT']) AS t
UNION ALL
SELECT 'CRE', t FROM unnest(ARRAY['BD', 'DT', 'ID']) AS t;

CALL qb_normalizar_vacios(ARRAY['qmb_tipo_movimientos_conc', 'qmb_configura_conciliacion',
                             'qmb_resumenes_bancarios', 'qmb_resumenes_bancarios_mov']);
