-- The payees' bank accounts in a second currency, the branches of the
-- demo banks that had none, and an active account for the garnishment
-- whose only account was annulled. Beneficiary 30 keeps its transfer
-- voucher of cancellation 8 without a transfer order, so its accounts
-- cannot be annulled until the order is issued.

INSERT INTO suc_bancarias (cod_banco, num_sucursal, nom_sucursal, calle, numero, numero_ad, piso, depto, loca_pos, cod_pos, provincia, pais) VALUES
  ('014', '0120', 'Rosario Centro', 'Córdoba', '1265', NULL, NULL, NULL, 3, '2000', 21, 'Argentina'),
  ('015', '0017', 'Rosario', 'Córdoba', '1020', NULL, '1', NULL, 3, '2000', 21, 'Argentina'),
  ('020', '0350', 'Rosario', 'Santa Fe', '1234', NULL, NULL, NULL, 3, '2000', 21, 'Argentina'),
  ('027', '0045', 'Santa Fe', 'San Martín', '2350', NULL, NULL, NULL, 2, '3000', 21, 'Argentina'),
  ('034', '0210', 'Santa Fe', '25 de Mayo', '2402', NULL, NULL, NULL, 2, '3000', 21, 'Argentina'),
  ('044', '0032', 'Rosario', 'Sarmiento', '701', NULL, NULL, NULL, 3, '2000', 21, 'Argentina'),
  ('299', '0011', 'Santa Fe', 'La Rioja', '2544', NULL, NULL, NULL, 2, '3000', 21, 'Argentina');

INSERT INTO cuentas_beneficiarios (cod_bce, cod_bce_item, cod_banco, num_sucursal, num_cuenta, tipo_cuenta, moneda, deno_cuenta, formulario, fecha_alta, estado, fecha_anula, motivo, obser_estado, cbu) VALUES
  (11, 2, '285', '0310', '6675290/3', 'CC', 55, 'Estudio Contable Ríos y Asociados - U$S', 'Formulario 35 Nº 4311', '2025-03-17', 'A', NULL, NULL, NULL, '2850310100000066752903'),
  (22, 2, '007', '0087', '8245024/1', 'CC', 55, 'Empresa Provincial de la Energía - U$S', 'Formulario 35 Nº 3190', '2024-10-02', 'A', NULL, NULL, NULL, '0070087000000082450241');

INSERT INTO cuentas_cesionarios (cod_bce, cod_bce_item, cod_banco, num_sucursal, num_cuenta, tipo_cuenta, moneda, deno_cuenta, formulario, fecha_alta, estado, fecha_anula, motivo, obser_estado, cbu) VALUES
  (3, 2, '330', '0402', '4158321/8', 'CC', 55, 'Cooperativa de Crédito Villa Serena Ltda. - U$S', 'Formulario 35 Nº 7522', '2023-08-09', 'A', NULL, NULL, NULL, '3300402200000041583218');

INSERT INTO cuentas_embargos (cod_bce, cod_bce_item, cod_banco, num_sucursal, num_cuenta, tipo_cuenta, moneda, deno_cuenta, formulario, fecha_alta, estado, fecha_anula, motivo, obser_estado, cbu) VALUES
  (4, 2, '065', '0030', '3300117/7', 'CC', 1, 'Depósito judicial - Gómez, Ramón c/ Recolección Ambiental S.A. s/ Daños y Perjuicios', 'Formulario 35 Nº 1602', '2025-10-06', 'A', NULL, NULL, NULL, '0650030600000033001177');
