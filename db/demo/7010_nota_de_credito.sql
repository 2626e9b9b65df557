-- Deposits of collected income: the bank's credit note ("NOC"), a deposit
-- numbered by the treasury when it is saved (origin types beginning "NO"
-- are notes). Its numbering domain is created, at 0, by the first save.
INSERT INTO tipo_de_origenes (codigo, descripcion, egreso, ingreso, cheque, moneda) VALUES
  ('NOC', 'Nota de Crédito Bancaria', 'N', 'S', 'N', 1);
INSERT INTO asien_tipo_ref (codigo, descripcion) VALUES
  ('NOC', 'Nota de Crédito Bancaria');
