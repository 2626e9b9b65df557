-- The demo municipality's code tables and bank branches.
--
-- Keys that other demo data use (stable):
--   localidades  1 Villa Serena, 2 Santa Fe, 3 Rosario, 4 Ciudad Autónoma de Buenos Aires, 5 La Plata,
--                6 Esperanza, 7 Rafaela, 8 Santo Tomé
--   provincias   21 Santa Fe, 1 Ciudad Autónoma de Buenos Aires, 2 Buenos Aires, 3 Córdoba, 8 Entre Ríos
--   juzgados     1 to 6 (civil, labour and family courts of Santa Fe)
--   boca_recaudadora 1 Tesorería Municipal, 2 Delegación Norte, 3 Nuevo Banco de Santa Fe, 4 Pago electrónico
--   banks added: 065 Banco Municipal de Rosario, 330 Nuevo Banco de Santa Fe S.A.
--   suc_bancarias (cod_banco, num_sucursal; branch numbers are unique across banks too):
--                the municipality's accounts are at 011/0220, 011/0221,
--                330/0401, 330/0402, 065/0030, 191/0155, 285/0310, 007/0087, 017/0263

INSERT INTO ent_bancarias (codigo, descripcion, fijo) VALUES
  ('065', 'Banco Municipal de Rosario', NULL),
  ('330', 'Nuevo Banco de Santa Fe S.A.', NULL);

INSERT INTO provincias (codigo, descripcion, fijo) VALUES
  (21, 'Santa Fe', 'S'),
  (1, 'Ciudad Autónoma de Buenos Aires', NULL),
  (2, 'Buenos Aires', NULL),
  (3, 'Córdoba', NULL),
  (8, 'Entre Ríos', NULL);

INSERT INTO localidades (codigo, descripcion, fijo) VALUES
  (1, 'Villa Serena', 'S'),
  (2, 'Santa Fe', NULL),
  (3, 'Rosario', NULL),
  (4, 'Ciudad Autónoma de Buenos Aires', NULL),
  (5, 'La Plata', NULL),
  (6, 'Esperanza', NULL),
  (7, 'Rafaela', NULL),
  (8, 'Santo Tomé', NULL);

INSERT INTO juzgados (codigo, descripcion, fijo) VALUES
  (1, 'Juzgado de Primera Instancia de Distrito en lo Civil y Comercial Nº 1 - Santa Fe', NULL),
  (2, 'Juzgado de Primera Instancia de Distrito en lo Civil y Comercial Nº 6 - Santa Fe', NULL),
  (3, 'Juzgado de Primera Instancia de Distrito en lo Laboral Nº 2 - Santa Fe', NULL),
  (4, 'Juzgado de Primera Instancia de Distrito de Familia Nº 1 - Santa Fe', NULL),
  (5, 'Juzgado de Primera Instancia de Circuito Nº 25 - Villa Serena', NULL),
  (6, 'Juzgado Federal de Primera Instancia Nº 2 - Santa Fe', NULL);

INSERT INTO boca_recaudadora (codigo, descripcion, fijo) VALUES
  (1, 'Tesorería Municipal - Palacio Municipal', 'S'),
  (2, 'Delegación Municipal Barrio Norte', NULL),
  (3, 'Nuevo Banco de Santa Fe - Sucursal Villa Serena', NULL),
  (4, 'Pago electrónico', NULL);

INSERT INTO motivos_situacion_qmb (codigo, descripcion, fijo) VALUES
  ('1', 'Renuncia del apoderado', NULL),
  ('2', 'Revocación del poder', NULL),
  ('3', 'Fallecimiento', NULL),
  ('4', 'Cierre de la cuenta bancaria', NULL),
  ('5', 'Cambio de entidad bancaria', NULL),
  ('6', 'Cancelación de la cesión', NULL),
  ('7', 'Levantamiento del embargo', NULL),
  ('9', 'Otros', NULL);

INSERT INTO qmb_tipo_garantias (codigo, descripcion, fijo) VALUES
  (1, 'Efectivo', 'S'),
  (2, 'Cheque certificado', 'S'),
  (3, 'Póliza de seguro de caución', NULL),
  (4, 'Fianza bancaria', NULL),
  (5, 'Títulos públicos', NULL);

INSERT INTO qmb_companias (codigo, descripcion, fijo) VALUES
  (1, 'Aseguradora del Litoral Cooperativa de Seguros Ltda.', NULL),
  (2, 'Caución Santafesina S.A.', NULL),
  (3, 'Garantías del Paraná Compañía de Seguros S.A.', NULL),
  (4, 'Fianzas y Créditos del Centro S.A.', NULL);

INSERT INTO qmb_caracter_garantia (codigo, descripcion, fijo) VALUES
  (1, 'Garantía de oferta', NULL),
  (2, 'Garantía de adjudicación', NULL),
  (3, 'Fondo de reparo', NULL),
  (4, 'Anticipo financiero', NULL);

INSERT INTO deducciones (ejercicio, codigo, descripcion) VALUES
  (2026, 1, 'Impuesto a las Ganancias'),
  (2026, 2, 'Impuesto al Valor Agregado'),
  (2026, 3, 'Ingresos Brutos - Santa Fe'),
  (2026, 4, 'Seguridad Social (SUSS)'),
  (2026, 5, 'Derecho de Registro e Inspección'),
  (2026, 6, 'Fondo de reparo'),
  (2026, 7, 'Embargos judiciales'),
  (2026, 8, 'Cuota sindical');

INSERT INTO suc_bancarias (cod_banco, num_sucursal, nom_sucursal, calle, numero, numero_ad, piso, depto, loca_pos, cod_pos, provincia, pais) VALUES
  ('011', '0220', 'Villa Serena', 'San Martín', '1702', NULL, NULL, NULL, 1, '3016', 21, 'Argentina'),
  ('011', '0221', 'Villa Serena - Barrio Norte', 'Bv. Gálvez', '2150', NULL, NULL, NULL, 1, '3016', 21, 'Argentina'),
  ('011', '0010', 'Santa Fe Centro', 'San Jerónimo', '2201', NULL, NULL, NULL, 2, '3000', 21, 'Argentina'),
  ('330', '0401', 'Villa Serena', '25 de Mayo', '1820', NULL, NULL, NULL, 1, '3016', 21, 'Argentina'),
  ('330', '0402', 'Villa Serena - Parque Industrial', 'Ruta 11 Km', '468', NULL, NULL, NULL, 1, '3016', 21, 'Argentina'),
  ('330', '0001', 'Casa Central Santa Fe', 'Tucumán', '2545', NULL, NULL, NULL, 2, '3000', 21, 'Argentina'),
  ('065', '0030', 'Villa Serena', 'Rivadavia', '955', NULL, NULL, NULL, 1, '3016', 21, 'Argentina'),
  ('065', '0002', 'Casa Central Rosario', 'San Martín', '730', NULL, NULL, NULL, 3, '2000', 21, 'Argentina'),
  ('191', '0155', 'Villa Serena', 'Belgrano', '1130', NULL, NULL, NULL, 1, '3016', 21, 'Argentina'),
  ('191', '0042', 'Santa Fe', 'Mendoza', '2480', NULL, NULL, NULL, 2, '3000', 21, 'Argentina'),
  ('285', '0310', 'Villa Serena', 'San Martín', '1650', NULL, NULL, NULL, 1, '3016', 21, 'Argentina'),
  ('285', '0300', 'Rosario Centro', 'Córdoba', '1402', NULL, NULL, NULL, 3, '2000', 21, 'Argentina'),
  ('007', '0087', 'Villa Serena', 'Moreno', '1199', NULL, NULL, NULL, 1, '3016', 21, 'Argentina'),
  ('072', '0196', 'Santa Fe', 'San Martín', '2500', NULL, NULL, NULL, 2, '3000', 21, 'Argentina'),
  ('017', '0263', 'Villa Serena', 'Mitre', '845', NULL, NULL, NULL, 1, '3016', 21, 'Argentina'),
  ('014', '0050', 'La Plata', 'Av. 7', '726', NULL, NULL, NULL, 5, '1900', 2, 'Argentina'),
  ('029', '0005', 'Casa Central', 'Florida', '302', NULL, NULL, NULL, 4, '1005', 1, 'Argentina'),
  ('150', '0121', 'Rosario', 'Santa Fe', '1101', NULL, NULL, NULL, 3, '2000', 21, 'Argentina');
