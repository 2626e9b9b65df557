-- Cash programming: savings-investment-financing schemes and statements of
-- the payable debt of the year. A new document lives under its user's
-- provisional number, 10^6 minus the user's code (numero holds 6 digits);
-- the save moves header and lines to the final number in one block.

-- Layout of a scheme: the title of each line; orden 1 heads its section.
CREATE TABLE caif_titu (
  seccion numeric(2)   NOT NULL,
  orden   numeric(3)   NOT NULL,
  texto   varchar(100) NOT NULL,
  PRIMARY KEY (seccion, orden)
);

-- periodo: 2, 3, 4, 6 or 12 periods in the year; estimado: the first period
-- whose figures are estimates (periods + 2 = "Todos").
CREATE TABLE qmb_ahorro_cab (
  ejercicio  numeric(4)   NOT NULL,
  numero     numeric(6)   NOT NULL,
  fecha_alta timestamp(0) NOT NULL,
  periodo    numeric(2)   NOT NULL CHECK (periodo IN (2, 3, 4, 6, 12)),
  estimado   numeric(2)   NOT NULL CHECK (estimado BETWEEN 1 AND 14),
  PRIMARY KEY (ejercicio, numero)
);

-- One line per layout row; a scheme of n periods uses the first n values.
-- The first 16 columns are in the order the generation writes them.
CREATE TABLE qmb_ahorro_det (
  ejercicio  numeric(4)    NOT NULL,
  numero     numeric(6)    NOT NULL,
  seccion    numeric(2)    NOT NULL,
  orden      numeric(3)    NOT NULL,
  valor_i    numeric(15,2),
  valor_ii   numeric(15,2),
  valor_iii  numeric(15,2),
  valor_iv   numeric(15,2),
  valor_v    numeric(15,2),
  valor_vi   numeric(15,2),
  valor_vii  numeric(15,2),
  valor_viii numeric(15,2),
  valor_ix   numeric(15,2),
  valor_x    numeric(15,2),
  valor_xi   numeric(15,2),
  valor_xii  numeric(15,2),
  PRIMARY KEY (ejercicio, numero, seccion, orden),
  FOREIGN KEY (ejercicio, numero) REFERENCES qmb_ahorro_cab (ejercicio, numero) DEFERRABLE INITIALLY DEFERRED,
  FOREIGN KEY (seccion, orden) REFERENCES caif_titu (seccion, orden)
);

-- Payable debt of the year between two quarters (1 to 4).
CREATE TABLE qmb_deuda_cab (
  ejercicio       numeric(4)   NOT NULL,
  numero          numeric(6)   NOT NULL,
  fecha_alta      timestamp(0) NOT NULL,
  trimestre_desde numeric(1)   NOT NULL CHECK (trimestre_desde BETWEEN 1 AND 4),
  trimestre_hasta numeric(1)   NOT NULL CHECK (trimestre_hasta BETWEEN 1 AND 4),
  PRIMARY KEY (ejercicio, numero),
  CHECK (trimestre_desde <= trimestre_hasta)
);

-- One line per economic classification (GA_CA_EC); the first 8 columns are
-- in the order the generation writes them.
CREATE TABLE qmb_deuda_det (
  ejercicio       numeric(4)    NOT NULL,
  numero          numeric(6)    NOT NULL,
  codigo_ga_ca_ec numeric(10)   NOT NULL,
  deuda_inicio    numeric(15,2),
  cuota           numeric(15,2),
  coeficiente     numeric(9,4),
  caja_periodo    numeric(15,2),
  deuda_cierre    numeric(15,2),
  PRIMARY KEY (ejercicio, numero, codigo_ga_ca_ec),
  FOREIGN KEY (ejercicio, numero) REFERENCES qmb_deuda_cab (ejercicio, numero) DEFERRABLE INITIALLY DEFERRED
);

-- The scheme of the savings-investment-financing account.
INSERT INTO caif_titu (seccion, orden, texto) VALUES
  (1, 1, 'I. INGRESOS CORRIENTES'),
  (1, 2, 'Tributarios de jurisdicción municipal'),
  (1, 3, 'Tributarios de otras jurisdicciones'),
  (1, 4, 'No tributarios'),
  (1, 5, 'Venta de bienes y servicios'),
  (1, 6, 'Rentas de la propiedad'),
  (1, 7, 'Transferencias corrientes'),
  (2, 1, 'II. GASTOS CORRIENTES'),
  (2, 2, 'Gastos en personal'),
  (2, 3, 'Bienes de consumo'),
  (2, 4, 'Servicios no personales'),
  (2, 5, 'Intereses de la deuda'),
  (2, 6, 'Transferencias corrientes'),
  (3, 1, 'III. RESULTADO ECONÓMICO: AHORRO/DESAHORRO (I-II)'),
  (4, 1, 'IV. RECURSOS DE CAPITAL'),
  (4, 2, 'Venta de activos'),
  (4, 3, 'Transferencias de capital'),
  (4, 4, 'Disminución de la inversión financiera'),
  (5, 1, 'V. GASTOS DE CAPITAL'),
  (5, 2, 'Inversión real directa'),
  (5, 3, 'Transferencias de capital'),
  (5, 4, 'Inversión financiera'),
  (6, 1, 'VI. RECURSOS TOTALES (I+IV)'),
  (7, 1, 'VII. GASTOS TOTALES (II+V)'),
  (8, 1, 'VIII. RESULTADO FINANCIERO (VI-VII)'),
  (9, 1, 'IX. FUENTES FINANCIERAS'),
  (9, 2, 'Uso del crédito'),
  (9, 3, 'Disminución de saldos de caja y bancos'),
  (10, 1, 'X. APLICACIONES FINANCIERAS'),
  (10, 2, 'Amortización de la deuda'),
  (10, 3, 'Aumento de saldos de caja y bancos');
