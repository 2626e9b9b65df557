-- Codes the program knows by value: currencies, account and document
-- types, ways of payment, clearing codes, origin types, reference types and
-- supplier types. Municipalities may add rows; these must exist.

INSERT INTO monedas (codigo, descripcion, fijo) VALUES
  (1,  'Pesos', 'S'),
  (9,  'Patacones', 'S'),
  (10, 'LECOP', 'S'),
  (11, 'BOCANOBA', 'S'),
  (55, 'Dólares Estadounidenses', 'S'),
  (99, 'Otras Monedas', 'S');

INSERT INTO tipos_cuentas (codigo, descripcion, fijo) VALUES
  ('CC', 'Cuenta Corriente', 'S'),
  ('CA', 'Caja de Ahorro', 'S'),
  ('CE', 'Cuenta Especial', NULL);

INSERT INTO tipo_id_tributarias (codigo, descripcion, fijo) VALUES
  ('CUIT', 'Clave Única de Identificación Tributaria', 'S'),
  ('CUIL', 'Código Único de Identificación Laboral', 'S'),
  ('CDI',  'Clave de Identificación', 'S');

INSERT INTO tipo_doc_personales (codigo, descripcion, fijo) VALUES
  ('DNI', 'Documento Nacional de Identidad', 'S'),
  ('LE',  'Libreta de Enrolamiento', 'S'),
  ('LC',  'Libreta Cívica', 'S'),
  ('CI',  'Cédula de Identidad', 'S'),
  ('PAS', 'Pasaporte', 'S');

-- '4' is never offered by the income windows; '5' is their default.
INSERT INTO formas_de_pago (codigo, descripcion, fijo) VALUES
  ('1', 'Cheque', 'S'),
  ('2', 'Transferencia Bancaria', 'S'),
  ('3', 'Tarjeta de Débito', 'S'),
  ('4', 'Compensación', 'S'),
  ('5', 'Efectivo', 'S'),
  ('6', 'Depósito Bancario', 'S');

INSERT INTO clearing (codigo, descripcion, moneda, fijo) VALUES
  ('EF.', 'Efectivo', 1, 'S'),
  ('SC',  'Sin Clearing (regularizaciones y depósitos directos)', 1, 'S'),
  ('24',  'Clearing 24 horas', 1, 'S'),
  ('PAT', 'Patacones', 9, 'S'),
  ('LEC', 'LECOP', 10, 'S'),
  ('BOC', 'BOCANOBA', 11, 'S'),
  ('BON', 'Bonos', 1, 'S');

-- Origin types of vouchers (egreso), of deposits (ingreso) and whether they
-- are cheques. The third letter P, L or B of a cheque type marks currency
-- 9, 10 or 11.
INSERT INTO tipo_de_origenes (codigo, descripcion, egreso, ingreso, cheque, moneda) VALUES
  ('CA',    'Cheque Automático', 'S', 'N', 'S', 1),
  ('CM',    'Cheque Manual', 'S', 'N', 'S', 1),
  ('CAP',   'Cheque Automático en Patacones', 'S', 'N', 'S', 9),
  ('CMP',   'Cheque Manual en Patacones', 'S', 'N', 'S', 9),
  ('CAL',   'Cheque Automático en LECOP', 'S', 'N', 'S', 10),
  ('CML',   'Cheque Manual en LECOP', 'S', 'N', 'S', 10),
  ('CAB',   'Cheque Automático en BOCANOBA', 'S', 'N', 'S', 11),
  ('CMB',   'Cheque Manual en BOCANOBA', 'S', 'N', 'S', 11),
  ('OB',    'Orden de Transferencia Bancaria', 'S', 'N', 'N', 1),
  ('OBBPJ', 'Orden de Transferencia Bancaria - Pago Judicial', 'S', 'N', 'N', 1),
  ('INT',   'Transferencia Interbancaria', 'S', 'N', 'N', 1),
  ('BEC',   'Transferencia de Becas', 'S', 'N', 'N', 1),
  ('BLR',   'Transferencia Banco Municipal', 'S', 'N', 'N', 1),
  ('BSF',   'Transferencia Banco Provincial', 'S', 'N', 'N', 1),
  ('IN',    'Movimiento en Cuenta Transitoria', 'S', 'S', 'N', 1),
  ('INP',   'Movimiento en Cuenta Transitoria en Patacones', 'S', 'S', 'N', 9),
  ('EB',    'Extracción Bancaria', 'S', 'N', 'N', 1),
  ('EFP',   'Pago en Efectivo', 'S', 'N', 'N', 1),
  ('PEF',   'Pago en Efectivo por Caja', 'S', 'N', 'N', 1),
  ('BONO',  'Pago con Bonos', 'S', 'N', 'N', 1),
  ('NO',    'Nota de Débito', 'S', 'N', 'N', 1),
  ('NOP',   'Nota de Débito en Patacones', 'S', 'N', 'N', 9),
  ('BS',    'Débito Bancario', 'S', 'N', 'N', 1),
  ('CTD',   'Compensación - Débito', 'S', 'N', 'N', 1),
  ('CTC',   'Compensación - Crédito', 'N', 'S', 'N', 1),
  ('BD',    'Boleta de Depósito', 'N', 'S', 'N', 1),
  ('DF',    'Depósito Directo', 'N', 'S', 'N', 1),
  ('DT',    'Depósito por Transferencia', 'N', 'S', 'N', 1),
  ('ID',    'Ingreso Directo', 'N', 'S', 'N', 1),
  ('DB',    'Débito Directo', 'N', 'S', 'N', 1),
  ('BO',    'Depósito de Bonos', 'N', 'S', 'N', 1);

INSERT INTO tipo_doc_res (codigo, descripcion) VALUES
  ('DEC', 'Decreto'),
  ('RES', 'Resolución'),
  ('ORD', 'Ordenanza'),
  ('DIS', 'Disposición'),
  ('EXP', 'Expediente');

-- Reference types of entry lines, and the descriptions of the origin types.
INSERT INTO asien_tipo_ref (codigo, descripcion)
SELECT codigo, descripcion FROM tipo_de_origenes;
INSERT INTO asien_tipo_ref (codigo, descripcion) VALUES
  ('REPA',  'Recibo de Pago'),
  ('REPAD', 'Retención de Recibo de Pago'),
  ('REIM',  'Retención Impositiva'),
  ('TRAN',  'Transferencia Bancaria'),
  ('ATRAN', 'Anulación de Transferencia Bancaria'),
  ('DIN',   'Documento de Ingreso'),
  ('REDO',  'Recibo Oficial'),
  ('DERE',  'Devolución de Recursos'),
  ('ORGP',  'Orden de Regularización Presupuestaria'),
  ('ORGE',  'Orden de Regularización Extrapresupuestaria'),
  ('DEP',   'Depósito'),
  ('AS',    'Asiento Manual');

-- Supplier types of the purchasing register (3 = internal).
INSERT INTO tipos_proveedores (codigo, descripcion) VALUES
  (0, 'Consultor'),
  (1, 'Contratista'),
  (2, 'General'),
  (3, 'Interno');
