-- Cash programming: where the actual figures of a savings-investment-
-- financing scheme and of the payable-debt statement come from, and the four
-- routines the windows call. Their rules are written down in
-- docs/PROGRAMACION_CAJA.md.
--
-- The actual figures are what the treasury collected and paid: the budget
-- resource lines of the income registered in a range of dates (annulled
-- documents left out), and the payment orders whose cancellation had its
-- first payment voucher registered in the range. Each is placed on a line of
-- the scheme through caif_imputacion; a payment order carries the economic
-- classification of its expense (codigo_ga_ca_ec) for that.

ALTER TABLE orden_pago ADD COLUMN codigo_ga_ca_ec numeric(10) REFERENCES ga_ca_ec (codigo_ga_ca_ec);

-- Where a classifier code goes in the scheme. clasificador 'R': a budget
-- resource, codigo its tipo (two digits) optionally followed by its clase
-- (one digit); the longest code that begins the resource's wins. 'G': an
-- economic classification of expense, codigo its ten digits.
CREATE TABLE caif_imputacion (
  clasificador varchar(1)  NOT NULL CHECK (clasificador IN ('R', 'G')),
  codigo       varchar(10) NOT NULL,
  seccion      numeric(2)  NOT NULL,
  orden        numeric(3)  NOT NULL,
  PRIMARY KEY (clasificador, codigo),
  FOREIGN KEY (seccion, orden) REFERENCES caif_titu (seccion, orden)
);

INSERT INTO caif_imputacion (clasificador, codigo, seccion, orden) VALUES
  ('R', '11',  1, 3),  -- taxes of other jurisdictions, shared
  ('R', '111', 1, 3),
  ('R', '112', 1, 2),  -- municipal taxes
  ('R', '12',  1, 4),
  ('R', '121', 1, 2),  -- rates: municipal tributes
  ('R', '122', 1, 4),  -- rights and fines
  ('R', '13',  1, 5),
  ('R', '14',  1, 4),
  ('R', '15',  1, 4),
  ('R', '16',  1, 6),
  ('R', '17',  1, 7),
  ('R', '21',  4, 2),
  ('R', '22',  4, 3),
  ('R', '23',  4, 4),
  ('R', '31',  9, 2),
  ('R', '32',  9, 2),
  ('G', '1110000000', 2, 2),
  ('G', '1120000000', 2, 4),
  ('G', '1300000000', 2, 5),
  ('G', '1500000000', 2, 6),
  ('G', '2100000000', 5, 2),
  ('G', '2200000000', 5, 3);

