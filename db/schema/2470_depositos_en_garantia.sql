-- Guarantee deposits received from suppliers and the history of their
-- states. Rows are never deleted. A deposit being entered lives under its
-- user's provisional numbers, 10^9 minus the user's code (9 digits).

-- nro_rec and nro_res come from the domains "NRO_REC" and "NRO_RES", which
-- advance together. estado: 'NO' normal, 'AN' annulled, 'AU' authorised,
-- 'DE' returned. Guarantee types 1 and 2 carry no accounting entry.
CREATE TABLE qmb_depositos_garantias (
  nro_rec      numeric(9)    NOT NULL,
  nro_res      numeric(9)    NOT NULL,
  nro_expe     varchar(20),
  cod_prov     numeric(5)    NOT NULL,
  fecha_alta   timestamp(0)  NOT NULL,
  detalle      varchar(230),
  tipo_garan   numeric(3)    NOT NULL,
  compa        numeric(4),
  nro_garan    varchar(15),
  moneda       numeric(2)    NOT NULL,
  valor        numeric(15,2) NOT NULL CHECK (valor BETWEEN -9999999999999.99 AND 9999999999999.99),
  valor_pesos  numeric(15,2) NOT NULL CHECK (valor_pesos BETWEEN -9999999999999.99 AND 9999999999999.99),
  estado       varchar(2)    NOT NULL DEFAULT 'NO' CHECK (estado IN ('NO', 'AN', 'AU', 'DE')),
  fecha_estado timestamp(0),
  cant_rec     numeric(4)    NOT NULL DEFAULT 0,
  cant_dev     numeric(4)    NOT NULL DEFAULT 0,
  fech_venc    timestamp(0),
  caracter_gar numeric(3),
  PRIMARY KEY (nro_rec, nro_res),
  CHECK (nro_expe ~ '^[0-9A-Z/-]+$'),
  CHECK (fech_venc IS NULL OR fech_venc >= fecha_alta)
);
CREATE INDEX qmb_depositos_garantias_proveedor ON qmb_depositos_garantias (cod_prov, fecha_alta);

CREATE TABLE qmb_dep_garantias_estados (
  nro_rec    numeric(9)   NOT NULL,
  nro_res    numeric(9)   NOT NULL,
  renglon    numeric(4)   NOT NULL,
  fecha      timestamp(0) NOT NULL,
  estado_gar varchar(2)   NOT NULL CHECK (estado_gar IN ('NO', 'AN', 'AU', 'DE')),
  PRIMARY KEY (nro_rec, nro_res, renglon),
  FOREIGN KEY (nro_rec, nro_res) REFERENCES qmb_depositos_garantias (nro_rec, nro_res) DEFERRABLE INITIALLY DEFERRED
);

CALL qb_normalizar_vacios(ARRAY['qmb_depositos_garantias']);
