-- The banks the demo municipality works with, and the parametric tables
-- known to the code-table window.

INSERT INTO tabla_config (sistema, tabla, tarea, descripcion) VALUES
  ('Quimbalda', 'ENT_BANCARIAS', 'ENT_BANCARIAS', 'Entidades Bancarias');

INSERT INTO ent_bancarias (codigo, descripcion, fijo) VALUES
  ('007', 'Banco de Galicia y Buenos Aires S.A.U.', NULL),
  ('011', 'Banco de la Nación Argentina', 'S'),
  ('014', 'Banco de la Provincia de Buenos Aires', 'S'),
  ('015', 'Industrial and Commercial Bank of China (Argentina) S.A.U.', NULL),
  ('017', 'Banco BBVA Argentina S.A.', NULL),
  ('020', 'Banco de la Provincia de Córdoba S.A.', NULL),
  ('027', 'Banco Supervielle S.A.', NULL),
  ('029', 'Banco de la Ciudad de Buenos Aires', NULL),
  ('034', 'Banco Patagonia S.A.', NULL),
  ('044', 'Banco Hipotecario S.A.', NULL),
  ('072', 'Banco Santander Argentina S.A.', NULL),
  ('150', 'HSBC Bank Argentina S.A.', NULL),
  ('191', 'Banco Credicoop Cooperativo Limitado', NULL),
  ('285', 'Banco Macro S.A.', NULL),
  ('299', 'Banco Comafi S.A.', NULL);
