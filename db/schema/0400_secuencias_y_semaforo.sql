-- Numbering domains and the lock rows of the numbered document families.

-- One row per numbering domain: a key word, a backslash and usually the
-- fiscal year ('ASIENTO_LUP\2026'); some domains carry no year. The program
-- writes rows positionally (dominio, valor, descripcion), so the column order
-- is binding. For most domains `valor` is the number the next document takes;
-- the origin-type domains of the treasury keep the last number used instead.
-- The key is what makes two workstations that create the same domain at once
-- end with one row: the second insert fails and both read that row.
CREATE TABLE secuencias (
  dominio     varchar(100)  PRIMARY KEY,
  valor       numeric(15,0) NOT NULL CHECK (valor >= 0),
  descripcion varchar(200)
);

-- Lock rows: a family that only one user at a time may number has a row
-- here, which the program locks (SELECT ... FOR UPDATE NOWAIT) before it
-- takes the number; the lock ends with the transaction. A missing row would
-- lock nothing, so every family is seeded here.
CREATE TABLE semaforo (
  codigo      varchar(60) PRIMARY KEY,
  descripcion varchar(200)
);

INSERT INTO semaforo (codigo, descripcion) VALUES
  ('QMB_CHEQUES', 'Numeración de cheques y comprobantes de pago'),
  ('QMB_INGRESOS_REDO', 'Grabación de ingresos con número de recibo tipeado'),
  ('QMB_DEPOSITOS_INGR', 'Depósitos de ingresos'),
  ('QMB_DEPOSITOS_REIM', 'Depósitos de comprobantes de retenciones'),
  ('QMB_DEPOSITOS_TRAN', 'Depósitos de comprobantes de transferencias'),
  ('QMB_NUEVA_CUENTA', 'Alta de cuentas del plan de cuentas'),
  ('QMB_SECUENCIAS_BENEFICIARIOS', 'Numeración de beneficiarios'),
  ('QMB_SECUENCIAS_CESIONARIOS', 'Numeración de cesionarios'),
  ('QMB_SECUENCIAS_EMBARGOS', 'Numeración de embargos');
